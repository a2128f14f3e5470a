// The reading rules of one line of a settings file and of the values on it,
// as the Windows profile functions read them.  A line is UTF-8 (the
// tokenizer decodes every other encoding first), so every character that
// gives it its shape ("[", "]", "=", blanks) is a byte below 0x80 that no
// other character holds.  Internal to data/.
#ifndef TQ_DATA_INI_LINES_H
#define TQ_DATA_INI_LINES_H

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "data/entry.h"
#include "data/utf8.h"

namespace ini {

// The blanks the profile functions trim: white space and Ctrl-Z.
inline bool IsBlank(unsigned char c)
{
    return c == ' ' || (c >= '\t' && c <= '\r') || c == 0x1a;
}

// Names match without regard to the case of ASCII letters.
inline unsigned char Fold(unsigned char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<unsigned char>(c - 'A' + 'a') : c;
}

inline bool SameName(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    if (std::memcmp(a.data(), b.data(), a.size()) == 0)
        return true; // names are mostly spelt alike
    for (size_t i = 0; i < a.size(); ++i)
        if (Fold((unsigned char)a[i]) != Fold((unsigned char)b[i]))
            return false;
    return true;
}

// Moves begin and end of text inward past the blanks.
inline void Trim(const char* text, size_t& begin, size_t& end)
{
    while (begin < end && IsBlank((unsigned char)text[begin]))
        ++begin;
    while (end > begin && IsBlank((unsigned char)text[end - 1]))
        --end;
}

// The part of text from begin to end without the blanks around it.
inline std::string_view Part(const char* text, size_t begin, size_t end)
{
    Trim(text, begin, end);
    return std::string_view(text + begin, end - begin);
}

// Text without the blanks around it, as names are read and looked up.
inline std::string_view Trimmed(std::string_view text)
{
    return Part(text.data(), 0, text.size());
}

// The first CR or LF of text, or length.
inline size_t LineEndOf(const char* text, size_t length)
{
    // Eight bytes at a time: a byte is CR or LF when, xored with that
    // character, it becomes zero.  The lowest marked byte is exact (the
    // borrow that can mark a byte above a true match never reaches below
    // it); bytes are in little-endian order only where the machine is, so
    // the scan falls back to bytes elsewhere.
    const unsigned char* bytes = reinterpret_cast<const unsigned char*>(text);
    size_t end = 0;
    constexpr uint64_t ones = 0x0101010101010101ull, highs = 0x8080808080808080ull;
    if (__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__) {
        for (; end + 8 <= length; end += 8) {
            uint64_t word;
            std::memcpy(&word, bytes + end, 8);
            uint64_t cr = word ^ (ones * '\r');
            uint64_t lf = word ^ (ones * '\n');
            uint64_t found = ((cr - ones) & ~cr & highs) | ((lf - ones) & ~lf & highs);
            if (found)
                return end + size_t(__builtin_ctzll(found) / 8);
        }
    }
    while (end < length && bytes[end] != '\r' && bytes[end] != '\n')
        ++end;
    return end;
}

// The number a section name stands for when it is one as "%d" writes it
// (digits without a sign or a leading zero) from 1 to largest, else 0.
inline uint32_t DecimalName(std::string_view name, uint32_t largest)
{
    if (name.empty() || name.size() > 9 || name[0] == '0')
        return 0; // nine digits never overflow
    uint32_t number = 0;
    for (char c : name) {
        if (c < '0' || c > '9')
            return 0;
        number = number * 10 + uint32_t(c - '0');
    }
    return number <= largest ? number : 0;
}

enum class LineKind : uint8_t { Blank, Header, Key };

// What one line holds, its line end not included.  "[name]" is a header, the
// name standing between "[" and the line's last "]"; any other line that is
// not blank is a key, "name=value" or a bare name without a value (comments
// included).  Blanks around names, values and the line are dropped.  The
// views point into the line; every search stays within it.
struct LineParts {
    LineKind Kind = LineKind::Blank;
    bool HasValue = false; // a key line with "="
    std::string_view Name;
    std::string_view Value;
};

inline LineParts ParseLine(const char* text, size_t length)
{
    LineParts parts;
    size_t begin = 0;
    size_t end = length;
    Trim(text, begin, end);
    if (begin == end)
        return parts;
    if (text[begin] == '[') {
        size_t close = end; // one past the last "]"
        while (close > begin + 1 && text[close - 1] != ']')
            --close;
        if (close > begin + 1) {
            parts.Kind = LineKind::Header;
            parts.Name = Part(text, begin + 1, close - 1);
            return parts;
        }
    }
    parts.Kind = LineKind::Key;
    const void* found = std::memchr(text + begin, '=', end - begin);
    if (!found) {
        parts.Name = std::string_view(text + begin, end - begin);
        return parts;
    }
    size_t equals = size_t(static_cast<const char*>(found) - text);
    parts.HasValue = true;
    parts.Name = Part(text, begin, equals);
    parts.Value = Part(text, equals + 1, end);
    return parts;
}

// What the profile functions make of a value read into a buffer of size
// characters: one pair of enclosing quotes is dropped, and at most size - 1
// characters are kept; the closing quote is cut off only when the text after
// the opening quote fits the buffer whole.  Characters are bytes, or with
// units the UTF-16 units of UTF-8 text (as the "W" profile functions and the
// edit controls count them; a cut never falls inside a character).  Gives
// the part of text to keep, in bytes.
inline void ProfileText(const char* text, size_t length, int size, size_t& begin, size_t& kept, bool units = false)
{
    begin = 0;
    kept = 0;
    if (size <= 0)
        return;
    bool quoted = length >= 2 && (text[0] == '"' || text[0] == '\'') && text[length - 1] == text[0];
    begin = quoted ? 1 : 0;
    const char* rest = text + begin;
    const size_t restLength = length - begin;
    if (restLength < size_t(size)) {
        // Fits whole, in bytes and so in units (no character takes more
        // units than bytes); a closing quote is one byte.
        kept = quoted ? restLength - 1 : restLength;
        return;
    }
    size_t count = units ? Utf16Length(rest, restLength) : restLength;
    bool fits = count <= size_t(size);
    if (count > size_t(size - 1))
        count = size_t(size - 1);
    if (quoted && fits && count > 0)
        --count;
    kept = units ? BytesWithinUnits(rest, restLength, count) : count;
}

// The number at the start of text, as GetPrivateProfileIntA reads it (see
// ProfileNumber).
inline uint32_t ParseProfileNumber(const char* text, size_t length)
{
    size_t i = 0;
    while (i < length && (unsigned char)text[i] <= ' ')
        ++i;
    bool minus = false;
    if (i < length && (text[i] == '+' || text[i] == '-')) {
        minus = text[i] == '-';
        ++i;
    }
    uint32_t base = 10;
    if (i + 1 < length && text[i] == '0') {
        char prefix = text[i + 1];
        if (prefix == 'x' || prefix == 'o' || prefix == 'b') {
            base = prefix == 'x' ? 16 : prefix == 'o' ? 8 : 2;
            i += 2;
        }
    }
    uint32_t total = 0;
    for (; i < length; ++i) {
        char c = text[i];
        uint32_t digit;
        if (c >= '0' && c <= '9')
            digit = uint32_t(c - '0');
        else if (c >= 'a' && c <= 'z')
            digit = uint32_t(c - 'a' + 10);
        else if (c >= 'A' && c <= 'Z')
            digit = uint32_t(c - 'A' + 10);
        else
            break;
        if (digit >= base)
            break;
        total = total * base + digit;
    }
    return minus ? 0u - total : total;
}

// GetPrivateProfileIntA on a value as text: read through a buffer of 30
// characters; the default when that leaves nothing.  Then leading control
// characters and blanks skipped, one sign, a 0x/0o/0b prefix, then digits of
// that base up to the first character that is none; the value wraps at 32
// bits.
inline uint32_t ProfileNumber(const char* text, size_t length, int32_t fallback)
{
    size_t begin, kept;
    ProfileText(text, length, 30, begin, kept);
    if (kept == 0)
        return uint32_t(fallback);
    return ParseProfileNumber(text + begin, kept);
}

// The message a value holds, as GetPrivateProfileStringW reads it into the
// 256 units of the message (data/entry.h), still escaped.
inline std::string_view ProfileMessage(std::string_view value)
{
    size_t begin, kept;
    ProfileText(value.data(), value.size(), int(MessageUnits + 1), begin, kept, true);
    return value.substr(begin, kept);
}

} // namespace ini

#endif
