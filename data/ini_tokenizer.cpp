#include "data/ini_tokenizer.h"

ini::LineParts ParseLineOf(TextEncoding encoding, const char* bytes, size_t length, std::string& decoded)
{
    if (!IsUtf16(encoding))
        return ini::ParseLine(bytes, length);
    Utf16BytesToUtf8(bytes, length, encoding == TextEncoding::Utf16Be, decoded);
    return ini::ParseLine(decoded.data(), decoded.size());
}

void ini_pieces::StartText(IniTokenizer& t, const char* bytes, size_t length)
{
    t.Encoding = EncodingOfMark(bytes, length, t.MarkLength);
    t.Started = true;
    t.Offset = t.MarkLength;
}

void ini_pieces::FinishText(IniTokenizer& t)
{
    t.Finished = true;
    if (t.MarkLength == 0 && t.Utf8.Valid && t.Utf8.NonAscii)
        t.Encoding = TextEncoding::Utf8;
}

int TakeOtherKey(KeyMatcher& keys, std::string_view name)
{
    size_t k = keys.Next;
    for (size_t tried = 0; tried < keys.Count; ++tried, ++k) {
        if (k >= keys.Count)
            k = 0;
        if (!ini::SameName(keys.Names[k], name))
            continue;
        if (keys.Taken & (1u << k))
            return -1; // a later line of a key already met
        keys.Taken |= 1u << k;
        keys.Next = k + 1;
        return int(k);
    }
    return -1;
}
