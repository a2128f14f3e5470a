#include "shell/help.h"

#include "shell/state.h"

HelpFunction HelpCall = WinHelpA;

void OpenHelp(HWND owner, UINT command, ULONG_PTR data)
{
    HelpUsed = true;
    HelpCall(owner, HelpPath, command, data);
}
