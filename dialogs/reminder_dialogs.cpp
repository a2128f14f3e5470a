// Routines shared by the message dialog and the entry editor.
#include <windows.h>
#include <commctrl.h>

#include <algorithm>

#include "dialogs/dialogs.h"
#include "resources/ids.h"
#include "shell/dpi.h"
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
    // Help for a control; a menu has none.
    if (info->iContextType == HELPINFO_WINDOW)
        ShowControlHelp(static_cast<HWND>(info->hItemHandle));
    return TRUE;
}

void LocalHourMinute(UINT& hour, UINT& minute)
{
    SYSTEMTIME now;
    GetLocalTime(&now);
    hour = now.wHour;
    minute = now.wMinute;
}

// A control's rectangle in its dialog's client coordinates.
static RECT PlaceOf(HWND dialog, HWND control)
{
    RECT rect;
    GetWindowRect(control, &rect);
    MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

// Shares room (what the buddy field had before its spin) between the field
// and the spin at its right edge, 18 pixels wide at 96 DPI, scaled to the
// dialog's DPI.  (Windows takes the width given at the creation, Wine 16
// pixels at any DPI, and the look of today's controls lets the spin cover
// the field's border: placed here, it is the same everywhere.)
static void PlaceSpin(HWND spin, HWND buddy, const RECT& room, UINT dpi)
{
    const int width = std::min(ScaleToDpi(18, dpi), int(room.right - room.left) / 2);
    const int height = room.bottom - room.top;
    SetWindowPos(buddy, nullptr, room.left, room.top, room.right - room.left - width, height,
                 SWP_NOZORDER | SWP_NOACTIVATE);
    SetWindowPos(spin, nullptr, room.right - width, room.top, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
}

HWND CreateSpin(HWND dialog, int spinId, int buddyId, int upper, int position)
{
    // Aligned to the right edge of its buddy, which it narrows; the given
    // position does not show.
    const DWORD style = WS_CHILD | WS_VISIBLE | WS_BORDER | UDS_SETBUDDYINT | UDS_ALIGNRIGHT | UDS_ARROWKEYS;
    HWND buddy = GetDlgItem(dialog, buddyId);
    const RECT room = PlaceOf(dialog, buddy);
    const UINT dpi = WindowDpi(dialog);
    const int size = ScaleToDpi(18, dpi);
    HWND spin = CreateUpDownControl(style, 10, 10, size, size, dialog, spinId, InstanceHandle, buddy, upper, 0, position);
    if (spin)
        PlaceSpin(spin, buddy, room, dpi);
    return spin;
}

void PlaceSpins(HWND dialog, UINT dpi)
{
    static const int spins[][2] = {{IDC_BEFORE_SPIN, IDC_BEFORE},
                                   {IDC_AFTER_SPIN, IDC_AFTER},
                                   {IDC_HOUR_SPIN, IDC_HOUR},
                                   {IDC_MINUTE_SPIN, IDC_MINUTE}};
    for (const auto& pair : spins) {
        HWND spin = GetDlgItem(dialog, pair[0]);
        HWND buddy = GetDlgItem(dialog, pair[1]);
        if (!spin || !buddy)
            continue;
        // The dialog manager has scaled both: together they are the room.
        RECT room, field = PlaceOf(dialog, buddy), arrows = PlaceOf(dialog, spin);
        UnionRect(&room, &field, &arrows);
        PlaceSpin(spin, buddy, room, dpi);
    }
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
    case WM_DPICHANGED:
        // Moved to a monitor of another scale: the dialog manager has laid
        // the template out anew; the spins follow.  The default handling
        // goes on.
        PlaceSpins(dialog, LOWORD(wParam));
        return FALSE;
    case WM_DESTROY:
        ActiveDialog = nullptr;
        return TRUE;
    default:
        return FALSE;
    }
}
