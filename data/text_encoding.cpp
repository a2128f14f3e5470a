/*
 * Tells a file's encoding from its byte-order mark, or, for an unmarked file, from whether its
 * bytes check as UTF-8, and converts between that file text and the program's UTF-8. Reading goes
 * through FileTextToUtf8, which copies bytes unchanged when IsPlainText allows, pairs UTF-16 bytes
 * into units, and passes legacy text and ill-formed UTF-8 to the platform. Utf8ToFileText goes the
 * other way and returns false only when the legacy code page cannot hold the text.
 */
#include "data/text_encoding.h"

#include <cstdint>
#include <cstring>

#include "data/platform.h"
#include "data/utf8.h"

TextEncoding EncodingOfMark(const char* bytes, size_t length, size_t& markLength)
{
    const unsigned char* b = reinterpret_cast<const unsigned char*>(bytes);
    // markLength tells the caller how many leading bytes to skip; 0 when there is no mark.
    markLength = 0;
    if (length >= 3 && b[0] == 0xEF && b[1] == 0xBB && b[2] == 0xBF) {
        markLength = 3;
        return TextEncoding::Utf8;
    }
    // FF FE is little-endian UTF-16 and FE FF big-endian, each a two-byte mark.
    if (length >= 2 && ((b[0] == 0xFF && b[1] == 0xFE) || (b[0] == 0xFE && b[1] == 0xFF))) {
        markLength = 2;
        return b[0] == 0xFF ? TextEncoding::Utf16Le : TextEncoding::Utf16Be;
    }
    return TextEncoding::Ansi;
}

TextEncoding EncodingOfFile(const char* bytes, size_t length, size_t& markLength)
{
    TextEncoding marked = EncodingOfMark(bytes, length, markLength);
    if (markLength > 0)
        return marked;
    bool nonAscii;
    // Without a mark, bytes that check as UTF-8 are UTF-8, and anything else is the legacy code
    // page.
    return CheckUtf8(bytes, length, nonAscii) ? TextEncoding::Utf8 : TextEncoding::Ansi;
}

bool IsAscii(const char* bytes, size_t length)
{
    const unsigned char* text = reinterpret_cast<const unsigned char*>(bytes);
    size_t i = 0;
    // Eight bytes per step: a set high bit in any byte meets the mask, and memcpy avoids an
    // unaligned load; length 13 checks bytes 0 to 7 at once, then 8 to 12 singly.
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
    // An odd trailing byte is dropped: 5 bytes give 2 units.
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

bool IsPlainText(TextEncoding encoding, const char* bytes, size_t length)
{
    // ASCII bytes are already UTF-8 or legacy text, but UTF-16 bytes still need pairing.
    if (IsAscii(bytes, length))
        return !IsUtf16(encoding);
    bool nonAscii;
    return encoding == TextEncoding::Utf8 && CheckUtf8(bytes, length, nonAscii);
}

void FileTextToUtf8(TextEncoding encoding, const char* bytes, size_t length, std::string& out)
{
    if (IsPlainText(encoding, bytes, length)) {
        out.assign(bytes, length);
    } else if (IsUtf16(encoding)) {
        Utf16BytesToUtf8(bytes, length, encoding == TextEncoding::Utf16Be, out);
    } else if (encoding == TextEncoding::Ansi) {
        LegacyToUtf8(bytes, length, out);
    } else {
        // Ill-formed UTF-8 (after a mark) is decoded as the platform decodes
        // it, each ill-formed part a U+FFFD.
        std::u16string units;
        Utf8ToUtf16(bytes, length, units);
        Utf16ToUtf8(units.data(), units.size(), out);
    }
}

bool Utf8ToFileText(TextEncoding encoding, const char* text, size_t length, std::string& out)
{
    if (IsUtf16(encoding)) {
        out = Utf8ToUtf16Bytes(text, length, encoding == TextEncoding::Utf16Be);
        return true;
    }
    // ASCII reads the same in the legacy code page, so only non-ASCII text takes the conversion
    // that can fail.
    if (encoding == TextEncoding::Ansi && !IsAscii(text, length))
        return Utf8ToLegacy(text, length, out);
    out.assign(text, length);
    return true;
}
