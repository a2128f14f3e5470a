// The tokenizer's pass over the pieces of a file (data/ini_tokenizer.h),
// written as templates over the reader and the width of the file's units.
#ifndef TQ_DATA_INI_TOKENIZER_PIECES_H
#define TQ_DATA_INI_TOKENIZER_PIECES_H

namespace ini_pieces {

// The units of a file's text: bytes, or UTF-16 in either byte order.
struct ByteUnits {
    static constexpr size_t Width = 1;
    static unsigned At(const char* text, size_t i) { return (unsigned char)text[i]; }
    static size_t LineEnd(const char* text, size_t length) { return ini::LineEndOf(text, length); }
};
template <bool Big> struct Utf16Units {
    static constexpr size_t Width = 2;
    static unsigned At(const char* text, size_t i)
    {
        unsigned first = (unsigned char)text[i], second = (unsigned char)text[i + 1];
        return Big ? first << 8 | second : second << 8 | first;
    }
    static size_t LineEnd(const char* text, size_t length)
    {
        for (size_t i = 0; i + 2 <= length; i += 2) {
            unsigned unit = At(text, i);
            if (unit == '\r' || unit == '\n')
                return i;
        }
        return length;
    }
};

// Whether end, found by LineEnd, is a whole line end within length.
template <class U> bool Found(size_t end, size_t length)
{
    return end < length && end + U::Width <= length;
}

// The bytes of the line end at end: CR LF, or a CR or an LF on its own.  A CR
// whose LF would lie beyond length counts alone.
template <class U> size_t LineEndLength(const char* text, size_t end, size_t length)
{
    size_t next = end + U::Width;
    if (U::At(text, end) == '\r' && next + U::Width <= length && U::At(text, next) == '\n')
        return 2 * U::Width;
    return U::Width;
}

// Every line passes here: kept inline in the loop over the lines, so that
// the parts of a line are taken apart in registers.
template <class U, class Reader>
[[gnu::always_inline]] inline void Emit(IniTokenizer& t, Reader& reader, const char* text, size_t length, size_t start, size_t endLength)
{
    IniLine line;
    // A file without a mark read as UTF-8 is valid UTF-8, or will be read
    // again: its lines are taken as they stand.
    if (U::Width == 1 && t.Encoding == TextEncoding::Utf8 && t.MarkLength == 0)
        line.Parts = ini::ParseLine(text, length);
    else
        line.Parts = ParseLineOf(t.Encoding, text, length, t.Decoded);
    line.Start = start;
    line.Length = length + endLength;
    line.EndLength = endLength;
    if (!reader.TakeLine(line))
        t.Stopped = true;
}

// Hands on every whole line of text, which starts a line at file offset
// start, and at the end of the file the last one too.  Returns the bytes
// used; the rest starts a line whose end is not there yet.
template <class U, class Reader>
size_t EmitLines(IniTokenizer& t, Reader& reader, const char* text, size_t length, size_t start, bool last)
{
    size_t position = 0;
    while (position < length && !t.Stopped) {
        size_t end = position + U::LineEnd(text + position, length - position);
        if (!Found<U>(end, length)) {
            if (!last)
                return position;
            // The last line has no line end; a lone last byte of UTF-16 is
            // no part of it.
            Emit<U>(t, reader, text + position, (length - position) / U::Width * U::Width, start + position, 0);
            return length;
        }
        size_t endLength = LineEndLength<U>(text, end, length);
        Emit<U>(t, reader, text + position, end - position, start + position, endLength);
        position = end + endLength;
    }
    return position;
}

// A piece at file offset t.Offset, after the mark.
template <class U, class Reader>
void TakeText(IniTokenizer& t, Reader& reader, const char* bytes, size_t length, bool last)
{
    size_t position = 0;
    if (!t.Carry.empty()) {
        // The carried line ends in this piece, or it grows by all of it.
        // Units stay whole: a lone byte waits for its partner.
        if (U::Width == 2 && t.Carry.size() % 2 == 1 && length > 0) {
            t.Carry += bytes[0];
            position = 1;
        }
        size_t end = position + U::LineEnd(bytes + position, length - position);
        if (!Found<U>(end, length)) {
            t.Carry.append(bytes + position, length - position);
            if (last)
                EmitLines<U>(t, reader, t.Carry.data(), t.Carry.size(), t.CarryStart, true);
            t.Offset += length;
            return;
        }
        size_t next = end + LineEndLength<U>(bytes, end, length);
        t.Carry.append(bytes + position, next - position);
        EmitLines<U>(t, reader, t.Carry.data(), t.Carry.size(), t.CarryStart, false);
        t.Carry.clear();
        position = next;
    }
    size_t used = position + EmitLines<U>(t, reader, bytes + position, length - position, t.Offset + position, last);
    if (!t.Stopped && used < length) {
        t.Carry.assign(bytes + used, length - used);
        t.CarryStart = t.Offset + used;
    }
    t.Offset += length;
}

template <class Reader> void TakeText(IniTokenizer& t, Reader& reader, const char* bytes, size_t length, bool last)
{
    if (t.MarkLength == 0 && !t.Given)
        CheckUtf8Piece(t.Utf8, bytes, length, last);
    switch (t.Encoding) {
    case TextEncoding::Utf16Le: TakeText<Utf16Units<false>>(t, reader, bytes, length, last); break;
    case TextEncoding::Utf16Be: TakeText<Utf16Units<true>>(t, reader, bytes, length, last); break;
    default: TakeText<ByteUnits>(t, reader, bytes, length, last); break;
    }
}

// Before the first piece is taken: the mark, if bytes start with one.  The
// mark's bytes are passed over.
void StartText(IniTokenizer& t, const char* bytes, size_t length);

// After the last piece: for a file without a mark, whether it is UTF-8.
void FinishText(IniTokenizer& t);

} // namespace ini_pieces

template <class Reader> bool TakeIniPiece(IniTokenizer& t, Reader& reader, const char* bytes, size_t length)
{
    const bool last = bytes == nullptr;
    if (last)
        bytes = "";
    if (t.Stopped || t.Finished)
        return false;
    if (t.Started) {
        ini_pieces::TakeText(t, reader, bytes, length, last);
    } else if (t.Carry.empty() && length >= 3) {
        ini_pieces::StartText(t, bytes, length);
        ini_pieces::TakeText(t, reader, bytes + t.MarkLength, length - t.MarkLength, last);
    } else {
        // The mark is looked for in the first three bytes, gathered first
        // in the rare case that the first piece is shorter.
        t.Carry.append(bytes, length);
        if (t.Carry.size() < 3 && !last)
            return true;
        std::string start;
        start.swap(t.Carry);
        ini_pieces::StartText(t, start.data(), start.size());
        ini_pieces::TakeText(t, reader, start.data() + t.MarkLength, start.size() - t.MarkLength, last);
    }
    if (last)
        ini_pieces::FinishText(t);
    return !t.Stopped;
}

#endif
