// The encodings a settings file comes in, and its text turned into the
// program's text and back.  A file is UTF-8 or UTF-16 (either byte order)
// when it starts with the byte-order mark of one, UTF-8 without a mark when
// it is valid UTF-8 (what editors save today; ASCII alone reads the same
// either way), and text in the system's legacy ANSI code page otherwise
// (data/platform.h).  The program's text is UTF-8 whatever the file's.
#ifndef TQ_DATA_TEXT_ENCODING_H
#define TQ_DATA_TEXT_ENCODING_H

#include <cstddef>
#include <string>

enum class TextEncoding { Ansi, Utf8, Utf16Le, Utf16Be }; // Ansi: the legacy code page

inline bool IsUtf16(TextEncoding encoding)
{
    return encoding == TextEncoding::Utf16Le || encoding == TextEncoding::Utf16Be;
}

// The encoding the byte-order mark at the start of bytes announces, and the
// mark's length; Ansi and 0 when they start with none.
TextEncoding EncodingOfMark(const char* bytes, size_t length, size_t& markLength);

// The encoding of a whole file: its mark's, or for a file without one UTF-8
// when it is valid UTF-8, else the legacy code page.  (The tokenizer, which
// may have only a piece at a time, decides the same at the file's end.)
TextEncoding EncodingOfFile(const char* bytes, size_t length, size_t& markLength);

// Whether bytes hold nothing beyond ASCII (eight at a time).
bool IsAscii(const char* bytes, size_t length);

// UTF-16 text of a file (bytes in that byte order; a lone last byte is not
// taken) as UTF-8, an unpaired surrogate as U+FFFD; and back.
void Utf16BytesToUtf8(const char* bytes, size_t length, bool bigEndian, std::string& out);
std::string Utf8ToUtf16Bytes(const char* text, size_t length, bool bigEndian);

// Whether text of a file in that encoding is UTF-8 as it stands: ASCII (but
// in UTF-16), or valid UTF-8 in a UTF-8 file.
bool IsPlainText(TextEncoding encoding, const char* bytes, size_t length);

// Text of a file in that encoding as UTF-8, decoded as the system decodes
// it; ill-formed UTF-8 (only a file with a mark can hold it) gives a U+FFFD
// for each ill-formed part.
void FileTextToUtf8(TextEncoding encoding, const char* bytes, size_t length, std::string& out);

// UTF-8 text in that encoding: false when the encoding cannot hold every
// character exactly (only the legacy code page may not).
bool Utf8ToFileText(TextEncoding encoding, const char* text, size_t length, std::string& out);

#endif
