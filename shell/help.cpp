#include "shell/help.h"

#include "shell/state.h"
#include "shell/wide_text.h"

HelpFunction HelpCall = WinHelpW;

void OpenHelp(HWND owner, UINT command, ULONG_PTR data)
{
    HelpUsed = true;
    HelpCall(owner, Wide(HelpPath).c_str(), command, data);
}

void CloseHelp(HWND owner)
{
    HelpCall(owner, Wide(HelpPath).c_str(), HELP_QUIT, 0);
}
