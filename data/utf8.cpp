#include "data/utf8.h"

#include <algorithm>

#include <cstdint>
#include <cstring>

namespace {

constexpr char32_t Replacement = 0xFFFD;

// The length of the well-formed sequence that starts at bytes[i], or the
// length of its maximal ill-formed part (at least 1) as a negative number.
// code receives the character of a well-formed sequence.
int NextSequence(const unsigned char* bytes, size_t length, size_t i, char32_t& code)
{
    unsigned char lead = bytes[i];
    if (lead < 0x80) {
        code = lead;
        return 1;
    }
    // The range allowed for the second byte depends on the lead byte; the
    // later bytes are always 80..BF.
    int count;
    unsigned char low = 0x80, high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        count = 2;
        code = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        count = 3;
        code = lead & 0x0F;
        if (lead == 0xE0)
            low = 0xA0; // no overlong forms
        else if (lead == 0xED)
            high = 0x9F; // no surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        count = 4;
        code = lead & 0x07;
        if (lead == 0xF0)
            low = 0x90;
        else if (lead == 0xF4)
            high = 0x8F; // nothing above U+10FFFF
    } else {
        return -1;
    }
    for (int k = 1; k < count; ++k) {
        if (i + size_t(k) >= length)
            return -k;
        unsigned char next = bytes[i + size_t(k)];
        if (next < low || next > high)
            return -k;
        code = code << 6 | (next & 0x3F);
        low = 0x80;
        high = 0xBF;
    }
    return count;
}

void AppendUtf8(char32_t code, std::string& out)
{
    if (code < 0x80) {
        out += char(code);
    } else if (code < 0x800) {
        out += char(0xC0 | code >> 6);
        out += char(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += char(0xE0 | code >> 12);
        out += char(0x80 | (code >> 6 & 0x3F));
        out += char(0x80 | (code & 0x3F));
    } else {
        out += char(0xF0 | code >> 18);
        out += char(0x80 | (code >> 12 & 0x3F));
        out += char(0x80 | (code >> 6 & 0x3F));
        out += char(0x80 | (code & 0x3F));
    }
}

// How many bytes the sequence that starts with lead takes when well formed
// (1 for ASCII and for bytes that start no sequence).
size_t SequenceLength(unsigned char lead)
{
    return lead >= 0xC2 && lead <= 0xDF ? 2 : lead >= 0xE0 && lead <= 0xEF ? 3 : lead >= 0xF0 && lead <= 0xF4 ? 4 : 1;
}

void CheckWhole(Utf8Check& check, const char* bytes, size_t length)
{
    bool nonAscii = false;
    check.Valid = CheckUtf8(bytes, length, nonAscii);
    check.NonAscii = check.NonAscii || nonAscii;
}

} // namespace

bool CheckUtf8(const char* bytes, size_t length, bool& nonAscii)
{
    const unsigned char* text = reinterpret_cast<const unsigned char*>(bytes);
    nonAscii = false;
    size_t i = 0;
    while (i < length) {
        // Runs of ASCII eight bytes at a time.
        uint64_t word;
        if (i + 8 <= length && (std::memcpy(&word, text + i, 8), !(word & 0x8080808080808080ull))) {
            i += 8;
            continue;
        }
        if (text[i] < 0x80) {
            ++i;
            continue;
        }
        char32_t code;
        int step = NextSequence(text, length, i, code);
        if (step < 0)
            return false;
        nonAscii = true;
        i += size_t(step);
    }
    return true;
}

size_t NextUtf8Character(const char* text, size_t length, size_t i, size_t& units)
{
    char32_t code;
    int step = NextSequence(reinterpret_cast<const unsigned char*>(text), length, i, code);
    units = step > 0 && code >= 0x10000 ? 2 : 1;
    return size_t(step > 0 ? step : -step);
}

size_t Utf16Length(const char* text, size_t length)
{
    size_t total = 0;
    for (size_t i = 0, units; i < length; total += units)
        i += NextUtf8Character(text, length, i, units);
    return total;
}

size_t BytesWithinUnits(const char* text, size_t length, size_t units)
{
    // No character takes more units than bytes: text no longer than units
    // fits whole.
    if (length <= units)
        return length;
    size_t i = 0;
    size_t taken = 0;
    while (i < length) {
        size_t next;
        size_t step = NextUtf8Character(text, length, i, next);
        if (taken + next > units)
            break;
        taken += next;
        i += step;
    }
    return i;
}

void DecodeUtf8(const char* bytes, size_t length, std::u16string& out)
{
    const unsigned char* text = reinterpret_cast<const unsigned char*>(bytes);
    out.clear();
    out.reserve(length);
    size_t i = 0;
    while (i < length) {
        char32_t code;
        int step = NextSequence(text, length, i, code);
        if (step < 0) {
            out += char16_t(Replacement);
            i += size_t(-step);
            continue;
        }
        i += size_t(step);
        if (code < 0x10000) {
            out += char16_t(code);
        } else {
            code -= 0x10000;
            out += char16_t(0xD800 | code >> 10);
            out += char16_t(0xDC00 | (code & 0x3FF));
        }
    }
}

void EncodeUtf8(const char16_t* units, size_t length, std::string& out)
{
    out.clear();
    out.reserve(length);
    for (size_t i = 0; i < length; ++i) {
        char32_t code = units[i];
        if (code >= 0xD800 && code <= 0xDBFF && i + 1 < length && units[i + 1] >= 0xDC00 && units[i + 1] <= 0xDFFF) {
            code = 0x10000 + ((code - 0xD800) << 10) + (units[i + 1] - 0xDC00);
            ++i;
        } else if (code >= 0xD800 && code <= 0xDFFF) {
            code = Replacement;
        }
        AppendUtf8(code, out);
    }
}

void CheckUtf8Piece(Utf8Check& check, const char* bytes, size_t length, bool last)
{
    if (!check.Valid)
        return;
    const unsigned char* text = reinterpret_cast<const unsigned char*>(bytes);
    size_t start = 0;
    if (!check.Pending.empty()) {
        size_t need = SequenceLength((unsigned char)check.Pending[0]) - check.Pending.size();
        size_t take = std::min(need, length);
        check.Pending.append(bytes, take);
        if (take < need && !last)
            return; // a piece shorter than the rest of the sequence
        std::string sequence;
        sequence.swap(check.Pending);
        CheckWhole(check, sequence.data(), sequence.size());
        if (!check.Valid)
            return;
        start = take;
    }
    // A sequence that the piece's end cuts waits for the next piece.
    size_t end = length;
    if (!last) {
        size_t back = 0;
        while (back < 3 && back < length - start && (text[length - 1 - back] & 0xC0) == 0x80)
            ++back;
        if (back < length - start) {
            unsigned char lead = text[length - 1 - back];
            if (lead >= 0xC0 && SequenceLength(lead) > back + 1)
                end = length - 1 - back;
        }
    }
    CheckWhole(check, bytes + start, end - start);
    check.Pending.assign(bytes + end, length - end);
}
