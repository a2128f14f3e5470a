// Routines shared by the message dialog and the entry editor.
#include <windows.h>
#include <commctrl.h>


#include "dialogs/dialogs.h"
#include "shell/help.h"
#include "shell/state.h"
#include "shell/wide_text.h"

// One flag for both fields of both dialogs: the write below raises another
// EN_CHANGE, which must not pad again.
static bool Padding;

void PadTimeField(HWND field)
{
    if (Padding)
        return;
    wchar_t text[16];
    GetWindowTextW(field, text, 16);
    if (lstrlenW(text) >= 2)
        return;
    wchar_t padded[16] = L"0";
    lstrcpynW(padded + 1, text, 15);
    Padding = true;
    SetWindowTextW(field, padded);
    Padding = false;
}

std::string ControlText(HWND dialog, int id)
{
    HWND control = GetDlgItem(dialog, id);
    std::wstring text(size_t(GetWindowTextLengthW(control)) + 1, L'\0');
    int length = GetWindowTextW(control, text.data(), int(text.size()));
    // A field at its limit may have taken the first half of a character
    // pasted at its end: that half is no character, and is left out.
    if (length > 0 && text[size_t(length - 1)] >= 0xD800 && text[size_t(length - 1)] <= 0xDBFF)
        --length;
    return Utf8(text.data(), size_t(length > 0 ? length : 0));
}

void SetControlText(HWND dialog, int id, std::string_view text)
{
    SetDlgItemTextW(dialog, id, Wide(text).c_str());
}

BOOL ShowContextHelp(const HELPINFO* info)
{
    // Pairs of (control, context), ended by a zero pair; only the first pair
    // is ever written.
    static DWORD contexts[4];
    HWND item = static_cast<HWND>(info->hItemHandle);
    DWORD id = DWORD(GetDlgCtrlID(item));
    contexts[0] = id;
    contexts[1] = id;
    OpenHelp(item, HELP_WM_HELP, reinterpret_cast<ULONG_PTR>(contexts));
    return TRUE;
}

void LocalHourMinute(UINT& hour, UINT& minute)
{
    SYSTEMTIME now;
    GetLocalTime(&now);
    hour = now.wHour;
    minute = now.wMinute;
}

HWND CreateSpin(HWND dialog, int spinId, int buddyId, int upper, int position)
{
    // Aligned to the right edge of its buddy, which it narrows; the given
    // position does not show.
    const DWORD style = WS_CHILD | WS_VISIBLE | WS_BORDER | UDS_SETBUDDYINT | UDS_ALIGNRIGHT | UDS_ARROWKEYS;
    return CreateUpDownControl(style, 10, 10, 18, 18, dialog, spinId, InstanceHandle, GetDlgItem(dialog, buddyId),
                               upper, 0, position);
}

INT_PTR DispatchReminderDialog(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam, DialogInitHandler onInit,
                               DialogCommandHandler onCommand)
{
    switch (message) {
    case WM_INITDIALOG:
        return onInit(dialog);
    case WM_COMMAND:
        return onCommand(dialog, LOWORD(wParam), HIWORD(wParam), reinterpret_cast<HWND>(lParam));
    case WM_HELP:
        return ShowContextHelp(reinterpret_cast<const HELPINFO*>(lParam));
    case WM_DESTROY:
        ActiveDialog = nullptr;
        return TRUE;
    default:
        return FALSE;
    }
}
