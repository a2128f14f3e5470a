/*
 * Holds the tokenizer's out-of-line steps: parsing one line in its file's encoding, noting the
 * start mark, settling the encoding at the end, and the slower search for a wanted key.
 */
#include "data/ini_tokenizer.h"

ini::LineParts ParseLineOf(TextEncoding encoding, const char* bytes, size_t length, std::string& decoded)
{
    if (IsPlainText(encoding, bytes, length))
        return ini::ParseLine(bytes, length);
    // The returned parts point into decoded, so they last only until it is reused.
    FileTextToUtf8(encoding, bytes, length, decoded);
    return ini::ParseLine(decoded.data(), decoded.size());
}

void ini_pieces::StartText(IniTokenizer& t, const char* bytes, size_t length)
{
    TextEncoding marked = EncodingOfMark(bytes, length, t.MarkLength);
    // Only a mark overrides Encoding, so an encoding given earlier stays for a file without one.
    if (t.MarkLength > 0)
        t.Encoding = marked;
    t.Started = true;
    t.Offset = t.MarkLength;
}

void ini_pieces::FinishText(IniTokenizer& t)
{
    t.Finished = true;
    if (t.MarkLength == 0 && !t.Given && !t.Utf8.Valid)
        t.Encoding = TextEncoding::Ansi;
}

int TakeOtherKey(KeyMatcher& keys, std::string_view name)
{
    size_t k = keys.Next;
    // A circular search from Next: with Count 3 and Next 2, keys 2, 0, 1 are tried.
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
