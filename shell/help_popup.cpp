// The help pop-up: a control's help text in a small framed window with a
// shadow, in the colours of the system's pop-up help and the dialog's font,
// just below the control (above it where the screen ends).  It holds the
// mouse and runs its own loop until a click or a key, which it takes: the
// Esc that closes it does not also cancel the dialog.  Other messages (the
// timer, painting) go on as usual.
#include <windows.h>

#include <algorithm>
#include <string>

#include "shell/dpi.h"
#include "shell/help.h"
#include "shell/state.h"
#include "shell/wide_text.h"

namespace {

const wchar_t PopupClass[] = L"TQHelpPopup";
HWND Popup;
bool Closing;

// Its extra bytes: the font, and the margin round the text in pixels.
constexpr int FontSlot = 0;
constexpr int MarginSlot = sizeof(LONG_PTR);

LRESULT CALLBACK PopupProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_PAINT: {
        PAINTSTRUCT paint;
        HDC dc = BeginPaint(window, &paint);
        RECT rect;
        GetClientRect(window, &rect);
        FillRect(dc, &rect, GetSysColorBrush(COLOR_INFOBK));
        const int margin = int(GetWindowLongPtrW(window, MarginSlot));
        InflateRect(&rect, -margin, -margin);
        HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(GetWindowLongPtrW(window, FontSlot)));
        SetTextColor(dc, GetSysColor(COLOR_INFOTEXT));
        SetBkMode(dc, TRANSPARENT);
        std::wstring text(size_t(GetWindowTextLengthW(window)) + 1, L'\0');
        text.resize(size_t(GetWindowTextW(window, text.data(), int(text.size()))));
        DrawTextW(dc, text.c_str(), int(text.size()), &rect, DT_WORDBREAK | DT_NOPREFIX);
        SelectObject(dc, old);
        EndPaint(window, &paint);
        return 0;
    }
    case WM_SETFONT:
        SetWindowLongPtrW(window, FontSlot, LONG_PTR(wParam));
        return 0;
    case WM_GETFONT:
        return GetWindowLongPtrW(window, FontSlot);
    case WM_MOUSEACTIVATE:
        return MA_NOACTIVATE;
    case WM_CAPTURECHANGED:
    case WM_CANCELMODE:
        // Another window took the mouse, or the system ends every mode.
        Closing = true;
        PostMessageW(window, WM_NULL, 0, 0); // wakes the loop
        break;
    case WM_ACTIVATEAPP:
        if (!wParam) {
            Closing = true; // another program came to the front
            PostMessageW(window, WM_NULL, 0, 0);
        }
        break;
    default:
        break;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

bool RegisterPopupClass()
{
    static ATOM registered;
    if (!registered) {
        WNDCLASSW popupClass = {};
        popupClass.style = CS_DROPSHADOW | CS_SAVEBITS;
        popupClass.lpfnWndProc = PopupProc;
        popupClass.cbWndExtra = 2 * sizeof(LONG_PTR);
        popupClass.hInstance = InstanceHandle;
        popupClass.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512)); // IDC_ARROW
        popupClass.lpszClassName = PopupClass;
        registered = RegisterClassW(&popupClass);
    }
    return registered != 0;
}

// A message that closes the pop-up: any key or mouse button pressed.
bool Closes(UINT message)
{
    switch (message) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
    case WM_XBUTTONDOWN:
    case WM_NCLBUTTONDOWN:
    case WM_NCRBUTTONDOWN:
    case WM_NCMBUTTONDOWN:
    case WM_NCXBUTTONDOWN:
        return true;
    default:
        return false;
    }
}

} // namespace

HWND HelpPopup()
{
    return Popup;
}

void ShowHelpPopup(HWND control, const char* text)
{
    if (Popup || !RegisterPopupClass())
        return;
    HWND dialog = GetAncestor(control, GA_ROOT);
    const UINT dpi = WindowDpi(dialog);
    const HFONT font = reinterpret_cast<HFONT>(SendMessageW(dialog, WM_GETFONT, 0, 0));
    const std::wstring wide = Wide(text);

    // The text wrapped at 320 pixels at 96 DPI, or the screen's width.
    RECT place;
    GetWindowRect(control, &place);
    MONITORINFO monitor = {};
    monitor.cbSize = sizeof monitor;
    GetMonitorInfoW(MonitorFromRect(&place, MONITOR_DEFAULTTONEAREST), &monitor);
    const RECT& work = monitor.rcWork;
    const int margin = ScaleToDpi(6, dpi);
    const int border = GetSystemMetrics(SM_CXBORDER);
    const int chrome = 2 * (margin + border);
    RECT textRect = {0, 0, std::min<int>(ScaleToDpi(320, dpi), int(work.right - work.left) - chrome), 0};
    HDC dc = GetDC(dialog);
    HGDIOBJ old = SelectObject(dc, font);
    DrawTextW(dc, wide.c_str(), int(wide.size()), &textRect, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
    SelectObject(dc, old);
    ReleaseDC(dialog, dc);
    const int width = int(textRect.right) + chrome;
    const int height = int(textRect.bottom) + chrome;

    // Below the control, its left edges lined up; above it where the screen
    // ends; always on the screen.
    const int gap = ScaleToDpi(2, dpi);
    int x = std::max<int>(work.left, std::min<int>(place.left, int(work.right) - width));
    int y = place.bottom + gap;
    if (y + height > work.bottom)
        y = std::max<int>(work.top, int(place.top) - gap - height);

    Popup = CreateWindowExW(WS_EX_TOOLWINDOW | WS_EX_TOPMOST, PopupClass, wide.c_str(), WS_POPUP | WS_BORDER, x, y,
                            width, height, dialog, nullptr, InstanceHandle, nullptr);
    if (!Popup)
        return;
    SendMessageW(Popup, WM_SETFONT, WPARAM(font), 0);
    SetWindowLongPtrW(Popup, MarginSlot, margin);
    ShowWindow(Popup, SW_SHOWNOACTIVATE);
    UpdateWindow(Popup);
    SetCapture(Popup);

    Closing = false;
    bool quit = false;
    MSG message = {};
    while (!Closing) {
        BOOL got = GetMessageW(&message, nullptr, 0, 0);
        if (got <= 0) {
            quit = got == 0;
            break;
        }
        if (Closes(message.message))
            break; // taken: it closes the pop-up and does nothing else
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    HWND popup = Popup;
    Popup = nullptr;
    if (GetCapture() == popup)
        ReleaseCapture();
    DestroyWindow(popup);
    if (quit)
        PostQuitMessage(int(message.wParam));
}
