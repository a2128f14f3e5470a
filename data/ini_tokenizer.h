// The one reader of the settings format.  It takes a file's bytes, whole or
// piece by piece, finds the file's encoding (data/text_encoding.h), splits
// the text into lines and hands each line, taken apart by the rules of
// data/ini_lines.h, to its reader.  The settings loader (one pass straight
// into the entry table) and the settings document (the file kept for
// editing) are its two readers.  A reader is any type with a member
//     bool TakeLine(const IniLine& line)
// that returns false to stop the reading there; it is called directly, so
// that a pass over a large file costs no more than one written for it.
//
// The profile functions read only the first section of a name and, in it,
// only the first line of a key name.  That rule is written once: for
// sections in the section index (data/ini_sections.h), for keys in
// KeyMatcher below.  Internal to data/.
#ifndef TQ_DATA_INI_TOKENIZER_H
#define TQ_DATA_INI_TOKENIZER_H

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "data/ini_lines.h"
#include "data/text_encoding.h"
#include "data/utf8.h"

// One line.  Its names and values are UTF-8 in every file: the bytes of a
// UTF-8 file as they stand (ill-formed ones included), a UTF-16 line or a
// line of the legacy code page with bytes beyond ASCII decoded (so that no
// byte inside a character is taken for "[", "]", "=" or "\").  They are
// valid until the reader returns.
struct IniLine {
    ini::LineParts Parts;
    size_t Start;     // where the line starts in the file, in bytes
    size_t Length;    // its bytes, line end included
    size_t EndLength; // the bytes of its line end (CR, LF or CR LF), 0 for none
};

// One line of a file in that encoding (its line end may be included: it
// reads as a blank), taken apart; a line that needs decoding is decoded
// into decoded first, which the parts then point into.
ini::LineParts ParseLineOf(TextEncoding encoding, const char* bytes, size_t length, std::string& decoded);

struct IniTokenizer {
    // Known from the mark at the start.  A file without one is read as UTF-8
    // until its end, which shows whether it is (then Encoding stays Utf8)
    // or is text of the legacy code page (then it becomes Ansi, and a reader
    // that met bytes beyond ASCII reads it again, with that encoding given);
    // unless the reader gave the encoding of such a file before the start.
    TextEncoding Encoding = TextEncoding::Utf8;
    bool Given = false;
    size_t MarkLength = 0;
    bool Started = false;
    bool Finished = false;
    bool Stopped = false;
    Utf8Check Utf8;
    size_t Offset = 0;     // where the next piece starts in the file
    std::string Carry;     // a line whose end is in a later piece (or the first bytes, until a mark can be seen)
    size_t CarryStart = 0; // where it starts in the file
    std::string Decoded;   // a line of a UTF-16 file as UTF-8
};

// Gives the encoding of a file without a mark before its first piece, for a
// reader that knows it (the whole file at hand, or a second pass).
inline void GiveEncoding(IniTokenizer& tokenizer, TextEncoding encoding)
{
    tokenizer.Encoding = encoding;
    tokenizer.Given = true;
}

// The next piece of the file (null bytes: the end, after which the encoding
// is known).  Every whole line goes to the reader; a line whose end is not
// there yet waits for the next piece.  A CR LF split between two pieces
// reads as a line end and a blank line.  Returns false once the reader
// stopped.
template <class Reader> bool TakeIniPiece(IniTokenizer& tokenizer, Reader& reader, const char* bytes, size_t length);

// The first-wins rule for keys.  A reader that wants some keys (at most 32)
// asks, for each key line of a section, which of them it names: the answer
// is that key's number the first time in the section, -1 for every other
// line.  Keys are tried from the one after the last met, so that a section
// written by the program, whose keys stand in the order they are wanted,
// costs one comparison a line.
struct KeyMatcher {
    const std::string_view* Names = nullptr;
    size_t Count = 0;
    uint32_t Taken = 0;
    size_t Next = 0;
};

int TakeOtherKey(KeyMatcher& keys, std::string_view name);

inline int TakeKey(KeyMatcher& keys, std::string_view name)
{
    // The key after the last one met: the common case, tried inline.
    size_t k = keys.Next < keys.Count ? keys.Next : 0;
    if (ini::SameName(keys.Names[k], name) && !(keys.Taken & (1u << k))) {
        keys.Taken |= 1u << k;
        keys.Next = k + 1;
        return int(k);
    }
    return TakeOtherKey(keys, name);
}

#include "data/ini_tokenizer_pieces.h"

#endif
