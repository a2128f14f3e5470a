// Every call into the help system goes through OpenHelp, so that a test can
// put a recorder in place of WinHelpW (which would wait for a help window).
#ifndef TQ_SHELL_HELP_H
#define TQ_SHELL_HELP_H

#include <windows.h>

using HelpFunction = BOOL(WINAPI*)(HWND owner, LPCWSTR file, UINT command, ULONG_PTR data);
extern HelpFunction HelpCall; // WinHelpW unless a test replaced it

// Marks the help file as used and asks the help system for it.
void OpenHelp(HWND owner, UINT command, ULONG_PTR data);

// Tells the help system the program no longer needs the help file.
void CloseHelp(HWND owner);

#endif
