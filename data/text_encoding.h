// The encodings a settings file comes in, and its text turned into the
// program's text and back.  A file is UTF-8 or UTF-16 (either byte order)
// when it starts with the byte-order mark of one, UTF-8 without a mark when
// it is valid UTF-8 holding a character beyond ASCII (what editors save
// today), and ANSI text otherwise.  The program's text is ANSI.
//
// The tokenizer (data/ini_tokenizer.h) gives the text of a line as it stands
// in an ANSI or UTF-8 file, and as UTF-8 in a UTF-16 file; so the text of a
// line is ANSI in an ANSI file and UTF-8 in every other.
#ifndef TQ_DATA_TEXT_ENCODING_H
#define TQ_DATA_TEXT_ENCODING_H

#include <cstddef>
#include <string>

enum class TextEncoding { Ansi, Utf8, Utf16Le, Utf16Be };

inline bool IsUtf16(TextEncoding encoding)
{
    return encoding == TextEncoding::Utf16Le || encoding == TextEncoding::Utf16Be;
}

// The encoding the byte-order mark at the start of bytes announces, and the
// mark's length; Ansi and 0 when they start with none.
TextEncoding EncodingOfMark(const char* bytes, size_t length, size_t& markLength);

// Whether bytes hold nothing beyond ASCII (eight at a time).
bool IsAscii(const char* bytes, size_t length);

// UTF-16 text of a file (bytes in that byte order; a lone last byte is not
// taken) as UTF-8, an unpaired surrogate as U+FFFD; and back.
void Utf16BytesToUtf8(const char* bytes, size_t length, bool bigEndian, std::string& out);
std::string Utf8ToUtf16Bytes(const char* text, size_t length, bool bigEndian);

// The program's ANSI text as UTF-8, and back (a character the code page
// lacks as "?").
std::string AnsiToUtf8(const char* text, size_t length);
std::string Utf8ToAnsi(const char* text, size_t length);

#endif
