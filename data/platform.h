// What the reminder data needs from the platform: declared here, carried out
// by shell/ once for Windows and once for the native build and the console
// lister (the string texts and the error box of the GUI program or of a
// console, files, code pages, memory).  Only the two whole-file and
// piece-by-piece readers at the end are written once, in data/file_read.cpp,
// over the platform's open and read.
#ifndef TQ_DATA_PLATFORM_H
#define TQ_DATA_PLATFORM_H

#include <cstddef>
#include <cstdint>
#include <string>

#include "data/dates.h"

// Copies string-table text id into buffer (at most size - 1 characters and a
// terminator); an id the table does not hold gives an empty text.  Returns
// the length copied.
int LoadTextInto(int id, char* buffer, int size);

// The shared 256-byte text buffer, holding string id.  Each call overwrites
// the text of the call before.
char* LoadText(int id);

// The error box, captioned "TQ fatal error", with string id or with a text
// of any length.  When fatal is set the main window is destroyed and
// the process ends with exit code 1.
void ShowError(int id, bool fatal);
void ShowErrorText(const char* text, bool fatal);

// The local date from the clock.
CalendarDate ReadLocalDate();

// The folders a bare settings file name may stand in.
struct SettingsFolders {
    std::string System;       // the Windows directory; the current directory in the native build
    std::string PerUser;      // "%APPDATA%\TQ", used when System cannot be written; empty: none
    std::string VirtualStore; // "%LOCALAPPDATA%\VirtualStore\Windows": where Windows put older
                              // 32-bit programs' writes into System; empty: none
};
SettingsFolders ReadSettingsFolders();

// Whether a new file can be created in folder (tried with a file that is
// removed again at once).
bool CanCreateFilesIn(const std::string& folder);

bool FileExists(const std::string& path);

// Creates a folder whose parent exists; true when it exists afterwards.
bool CreateFolder(const std::string& path);

// Storage for the entry table: a block of bytes that is zero when it comes,
// resized keeping what both sizes hold (the new part zero), and released
// with the size it has.  Null when the storage cannot be had.
void* AllocateZeroed(size_t bytes);
void* ResizeZeroed(void* block, size_t oldBytes, size_t newBytes);
void ReleaseZeroed(void* block, size_t bytes);

#ifdef _WIN32
constexpr char PathSeparator = '\\';
#else
constexpr char PathSeparator = '/';
#endif

// Text in the system's legacy ANSI code page as UTF-8, decoded as the
// system decodes it, and UTF-8 in that code page: false when the code page
// cannot hold every character exactly (a "?" or a look-alike letter would
// stand for it).  On Windows the legacy code page is the system's default
// ANSI code page, also when the program itself runs with UTF-8; in the
// native build it is Windows-1252, or the one a test gives.
void LegacyToUtf8(const char* text, size_t length, std::string& out);
bool Utf8ToLegacy(const char* text, size_t length, std::string& out);

#ifndef _WIN32
struct LegacyCodePage {
    void (*Decode)(const char* text, size_t length, std::string& out);
    bool (*Encode)(const char* text, size_t length, std::string& out);
};
void SetLegacyCodePage(const LegacyCodePage* page); // null: Windows-1252
#endif

// UTF-8 and UTF-16, both ways, as the platform converts them (an ill-formed
// sequence becomes U+FFFD).
void Utf8ToUtf16(const char* text, size_t length, std::u16string& out);
void Utf16ToUtf8(const char16_t* text, size_t length, std::string& out);

// Larger settings files are not read: positions in the settings document
// are 32-bit.
constexpr size_t MaxSettingsFileSize = size_t(1) << 30;

// What a file operation ended with: done, or the reason it failed, as the
// platform words it ("Access is denied.").
struct FileResult {
    bool Ok = false;
    std::string Reason;
};

// Opens a file for reading, with its size: 1 when open, 0 when there is no
// such file, -1 when it cannot be read (reason says why; a file larger than
// 1 GiB is not read).  A file held open for a moment by another process is
// tried again for about a second.  ReadSome gives the bytes read, 0 at the
// end, -1 on failure.
int OpenToRead(const char* path, intptr_t& handle, size_t& size, std::string* reason);
int64_t ReadSome(intptr_t handle, char* into, size_t room, std::string* reason);
void CloseRead(intptr_t handle);

// Reads the file at path from its start in pieces of at most pieceSize
// bytes, handing each to take in order, and then a last call with null
// bytes; take returns false to stop the reading there.  Returns 1 when read,
// 0 when there is no such file, -1 when it cannot be read (reason says why; a
// file larger than 1 GiB is not read).  A file held open for a moment by
// another process is tried again for about a second.
using TakePieceFunction = bool (*)(void* context, const char* bytes, size_t length);
int ReadFilePieces(const char* path, size_t pieceSize, TakePieceFunction take, void* context, std::string* reason);

// The same, the whole file into bytes at once.
int ReadWholeFile(const char* path, std::string& bytes, std::string* reason);

// Replaces the file that path names with bytes, whole or not at all.  Links
// are followed, so a linked settings file stays linked and its target gets
// the new text.  The bytes go to a new temporary file beside the target,
// created exclusively under a name no other process uses, flushed, and then
// moved over the target.  A file marked read-only is not replaced.  A file
// held open for a moment by another process is tried again for about a
// second.  On failure the old file is as it was.
FileResult ReplaceWholeFile(const char* path, const std::string& bytes);

#endif
