// What the Windows file access decides on its own, for its tests, and the
// system's words for an error.
#ifndef TQ_SHELL_FILES_WIN32_H
#define TQ_SHELL_FILES_WIN32_H

#include <string>

// Whether trying again for a moment can help after a file operation on path
// failed with error: a sharing or lock violation, or a denial on a file
// another process may be holding (one that exists as a file, not read-only).
// A folder, a missing folder or a read-only file fail at once.
bool RetryCanHelp(unsigned long error, const std::wstring& path);

// The system's text for an error code, without its line end ("Access is
// denied."), or "Error N." when the system has none.
std::string SystemErrorText(unsigned long error);

#endif
