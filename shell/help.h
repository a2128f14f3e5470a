// Help.  With a WinHelp file beside the program (HelpPath), every request
// goes to WinHelp.  Without one, the Help buttons and the menu's Help open
// the user's guide (GuidePath) in the browser at the topic's anchor, and
// context help shows the control's text in a pop-up beside it; the texts
// are the guide's own (resources/guide.md).
//
// WinHelp and the start of the browser go through HelpCall and BrowseCall,
// so that a test can record them instead.
#ifndef TQ_SHELL_HELP_H
#define TQ_SHELL_HELP_H

#include <windows.h>

#include <string>

using HelpFunction = BOOL(WINAPI*)(HWND owner, LPCWSTR file, UINT command, ULONG_PTR data);
extern HelpFunction HelpCall; // WinHelpW unless a test replaced it

// Starts a command line as a process of its own, without waiting for it;
// false (with the error in GetLastError) when it could not be started.
using BrowseFunction = bool (*)(const std::wstring& commandLine);
extern BrowseFunction BrowseCall; // StartProcess unless a test replaced it
bool StartProcess(const std::wstring& commandLine);

// Whether the WinHelp file is there.
bool HelpFileBeside();

// Marks the help file as used and asks WinHelp for it.
void OpenHelp(HWND owner, UINT command, ULONG_PTR data);

// Tells WinHelp the program no longer needs the help file.
void CloseHelp(HWND owner);

// The Help buttons (HELP_CONTEXT_BUTTON) and the menu's Help
// (HELP_CONTEXT_MENU): WinHelp at that context, or the guide at its anchor.
// A guide that is missing or cannot be opened is reported in a box that
// names it.  Never waits for the browser.
void OpenHelpTopic(HWND owner, UINT context);

// The command line that opens the guide at context: the browser the system
// associates with pages (.htm files, or else "htmlfile") and the guide's
// file: URL with the anchor.  Empty when the system knows no such browser.
std::wstring GuideCommandLine(UINT context);

// Context help for a control of a dialog (F1, or the caption's "?" and a
// click): WinHelp's pop-up with the help file, or else the guide's text for
// the control in a pop-up beside it.
void ShowControlHelp(HWND control);

// The help context of a control: its identifier; for a spin control that of
// its field; for a label without an identifier that of the field it names
// (the one after it when it has a mnemonic, else the one before it).  0 for
// none.
int HelpContextOf(HWND control);

// The guide's text for a help context (UTF-8), or null when it has none.
const char* HelpTextOf(int context);

// Shows text beside control in a help pop-up and returns when a click or a
// key closed it; that click or key does nothing else.
void ShowHelpPopup(HWND control, const char* text);

// The pop-up while it is shown, for tests; null otherwise.
HWND HelpPopup();

#endif
