// The legacy code page and Unicode in the native build: Windows-1252, the
// ANSI code page of western Windows, so that tests and tqlist read a file
// the way TQ does there; a test may put another code page in its place.
#include <string>

#include "data/platform.h"
#include "data/utf8.h"

namespace {

// Bytes 0x80..0x9F; the five the code page leaves undefined map to the C1
// control of the same number, as Windows maps them.
const char16_t High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// The byte for a UTF-16 unit, or -1 when Windows-1252 has none.
int FromUnicode(char16_t unit)
{
    if (unit < 0x80 || (unit >= 0xA0 && unit <= 0xFF))
        return unit;
    for (int i = 0; i < 32; ++i)
        if (High[i] == unit)
            return 0x80 + i;
    return -1;
}

void DecodeWindows1252(const char* text, size_t length, std::string& out)
{
    std::u16string wide;
    wide.reserve(length);
    for (size_t i = 0; i < length; ++i) {
        unsigned char byte = (unsigned char)text[i];
        wide += byte >= 0x80 && byte < 0xA0 ? High[byte - 0x80] : char16_t(byte);
    }
    EncodeUtf8(wide.data(), wide.size(), out);
}

bool EncodeWindows1252(const char* text, size_t length, std::string& out)
{
    std::u16string wide;
    DecodeUtf8(text, length, wide);
    out.clear();
    out.reserve(wide.size());
    bool exact = true;
    for (char16_t unit : wide) {
        int byte = FromUnicode(unit);
        exact = exact && byte >= 0;
        out += char(byte >= 0 ? byte : '?');
    }
    return exact;
}

const LegacyCodePage Windows1252 = {DecodeWindows1252, EncodeWindows1252};
const LegacyCodePage* Legacy = &Windows1252;

} // namespace

void SetLegacyCodePage(const LegacyCodePage* page)
{
    Legacy = page ? page : &Windows1252;
}

void LegacyToUtf8(const char* text, size_t length, std::string& out)
{
    Legacy->Decode(text, length, out);
}

bool Utf8ToLegacy(const char* text, size_t length, std::string& out)
{
    return Legacy->Encode(text, length, out);
}

void Utf8ToUtf16(const char* text, size_t length, std::u16string& out)
{
    DecodeUtf8(text, length, out);
}

void Utf16ToUtf8(const char16_t* text, size_t length, std::string& out)
{
    EncodeUtf8(text, length, out);
}
