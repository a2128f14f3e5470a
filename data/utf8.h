// UTF-8 as a settings file may hold it: the test that tells UTF-8 without a
// byte-order mark from ANSI text (whole, or piece by piece as a file is
// read), and a portable conversion to and from UTF-16 (the native build
// converts with it; Windows with its own functions, data/platform.h).
#ifndef TQ_DATA_UTF8_H
#define TQ_DATA_UTF8_H

#include <cstddef>
#include <string>

// Whether bytes are valid UTF-8 (shortest forms, no surrogates, nothing
// above U+10FFFF); nonAscii tells whether they hold a character beyond
// ASCII.
bool CheckUtf8(const char* bytes, size_t length, bool& nonAscii);

// The same test over a file read piece by piece: a sequence split between
// two pieces is checked as a whole.
struct Utf8Check {
    bool Valid = true;
    bool NonAscii = false;
    std::string Pending; // the start of a sequence whose end is in the next piece
};
void CheckUtf8Piece(Utf8Check& check, const char* bytes, size_t length, bool last);

// The next character of text at byte i: its bytes (an ill-formed part, each
// maximal one taken as one character, as it becomes U+FFFD), and in units
// the UTF-16 units it takes (2 beyond U+FFFF, else 1).
size_t NextUtf8Character(const char* text, size_t length, size_t i, size_t& units);

// The UTF-16 units UTF-8 text takes, and how many of its bytes the longest
// start of it within units takes, cut where a character ends.
size_t Utf16Length(const char* text, size_t length);
size_t BytesWithinUnits(const char* text, size_t length, size_t units);

// UTF-8 to UTF-16.  Each maximal ill-formed part becomes U+FFFD.
void DecodeUtf8(const char* bytes, size_t length, std::u16string& out);

// UTF-16 to UTF-8.  An unpaired surrogate becomes U+FFFD.
void EncodeUtf8(const char16_t* units, size_t length, std::string& out);

#endif
