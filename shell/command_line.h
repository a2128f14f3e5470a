// The command line, the paths of the help file and of the user's guide, and
// the command line a file association makes, as plain functions.
#ifndef TQ_SHELL_COMMAND_LINE_H
#define TQ_SHELL_COMMAND_LINE_H

#include <cstddef>
#include <string>

enum class CommandLineResult { Ok, PathTooLong };

// The command tail within the process's whole command line: what follows
// the program name and the blanks and tabs after it.  Leading blanks and tabs
// are skipped first; a program name that begins with a double quote ends at
// the closing quote or at a tab, any other at the first blank or tab.
const char* CommandTail(const char* commandLine);

// Reads the command tail: an optional edit switch ("/e" or "/E", after
// spaces), then the settings path, taken whole.  A path wrapped in one pair
// of double quotes is unquoted; an empty path means "TQ.INI".  A path of
// more than 259 characters (UTF-16 units), or one that does not fit the
// buffer, is refused, never cut.  The tail is UTF-8.
CommandLineResult ParseCommandTail(const char* tail, char* settingsPath, size_t size, int& editRequest);

// The help file beside the program: the program's path with its extension
// replaced by ".HLP" (appended when it has none).  Returns false, leaving
// out empty, when the result does not fit.
bool MakeHelpPath(const char* programPath, char* out, size_t size);

// The user's guide beside the program: "TQ.HTM" in the program's folder.
// Returns false, leaving out empty, when the result does not fit.
bool MakeGuidePath(const char* programPath, char* out, size_t size);

// The command line that a file association's command, as the registry holds
// it ("C:\...\browser.exe" --single-argument %1), makes for one argument:
// %1, %0 and %L (or %l) become the argument, %* and the other
// numbered places nothing, %% a percent sign.  A command without a place
// for the argument gets it appended, quoted.
std::wstring FillAssociationCommand(const std::wstring& command, const std::wstring& argument);

#endif
