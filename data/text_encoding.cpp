#include "data/text_encoding.h"

#include <cstdint>
#include <cstring>

#include "data/platform.h"
#include "data/utf8.h"

TextEncoding EncodingOfMark(const char* bytes, size_t length, size_t& markLength)
{
    const unsigned char* b = reinterpret_cast<const unsigned char*>(bytes);
    markLength = 0;
    if (length >= 3 && b[0] == 0xEF && b[1] == 0xBB && b[2] == 0xBF) {
        markLength = 3;
        return TextEncoding::Utf8;
    }
    if (length >= 2 && ((b[0] == 0xFF && b[1] == 0xFE) || (b[0] == 0xFE && b[1] == 0xFF))) {
        markLength = 2;
        return b[0] == 0xFF ? TextEncoding::Utf16Le : TextEncoding::Utf16Be;
    }
    return TextEncoding::Ansi;
}

bool IsAscii(const char* bytes, size_t length)
{
    const unsigned char* text = reinterpret_cast<const unsigned char*>(bytes);
    size_t i = 0;
    for (; i + 8 <= length; i += 8) {
        uint64_t word;
        std::memcpy(&word, text + i, 8);
        if (word & 0x8080808080808080ull)
            return false;
    }
    for (; i < length; ++i)
        if (text[i] & 0x80)
            return false;
    return true;
}

void Utf16BytesToUtf8(const char* bytes, size_t length, bool bigEndian, std::string& out)
{
    const unsigned char* b = reinterpret_cast<const unsigned char*>(bytes);
    std::u16string units(length / 2, u'\0');
    for (size_t i = 0; i < units.size(); ++i) {
        unsigned first = b[2 * i], second = b[2 * i + 1];
        units[i] = char16_t(bigEndian ? first << 8 | second : second << 8 | first);
    }
    EncodeUtf8(units.data(), units.size(), out);
}

std::string Utf8ToUtf16Bytes(const char* text, size_t length, bool bigEndian)
{
    std::u16string units;
    DecodeUtf8(text, length, units);
    std::string bytes;
    bytes.reserve(2 * units.size());
    for (char16_t unit : units) {
        char low = char(unit & 0xFF);
        char high = char(unit >> 8);
        bytes += bigEndian ? high : low;
        bytes += bigEndian ? low : high;
    }
    return bytes;
}

std::string AnsiToUtf8(const char* text, size_t length)
{
    if (IsAscii(text, length))
        return std::string(text, length);
    std::u16string wide;
    AnsiToUtf16(text, length, wide);
    std::string out;
    Utf16ToUtf8(wide.data(), wide.size(), out);
    return out;
}

std::string Utf8ToAnsi(const char* text, size_t length)
{
    if (IsAscii(text, length))
        return std::string(text, length);
    std::u16string wide;
    Utf8ToUtf16(text, length, wide);
    std::string out;
    Utf16ToAnsi(wide.data(), wide.size(), out);
    return out;
}
