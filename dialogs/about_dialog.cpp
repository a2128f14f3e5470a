// The About box: the program's name in large bold letters, beside the
// program's icon, both sized for the box's DPI.
#include "dialogs/dialogs.h"
#include "resources/ids.h"
#include "shell/dpi.h"

// The box's icon control, which the template leaves without a number.
static HWND IconControl(HWND dialog)
{
    for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        wchar_t className[16];
        if (GetClassNameW(child, className, 16) && lstrcmpiW(className, L"Static") == 0 &&
            (GetWindowLongW(child, GWL_STYLE) & SS_TYPEMASK) == SS_ICON)
            return child;
    }
    return nullptr;
}

static LOGFONTW TitleFont;
static HFONT AboutFont;
static HICON AboutIcon;

// The title's font, 30 pixels high at 96 DPI, and the icon at the large-icon
// size, for dpi; what they replace is released.
static void SizeForDpi(HWND dialog, UINT dpi)
{
    // Filled in full at every opening.
    TitleFont.lfHeight = ScaleToDpi(30, dpi);
    TitleFont.lfWidth = 0;
    TitleFont.lfEscapement = 0;
    TitleFont.lfOrientation = 0;
    TitleFont.lfWeight = FW_BOLD;
    TitleFont.lfItalic = 0;
    TitleFont.lfUnderline = 0;
    TitleFont.lfStrikeOut = 0;
    TitleFont.lfCharSet = ANSI_CHARSET;
    TitleFont.lfOutPrecision = OUT_DEFAULT_PRECIS;
    TitleFont.lfClipPrecision = CLIP_DEFAULT_PRECIS;
    TitleFont.lfQuality = PROOF_QUALITY;
    TitleFont.lfPitchAndFamily = VARIABLE_PITCH | FF_SWISS;
    lstrcpynW(TitleFont.lfFaceName, L"Arial", LF_FACESIZE);
    HFONT font = CreateFontIndirectW(&TitleFont);
    SendDlgItemMessageW(dialog, IDC_TITLE, WM_SETFONT, reinterpret_cast<WPARAM>(font), 1);
    if (AboutFont)
        DeleteObject(AboutFont);
    AboutFont = font;

    HICON icon = LoadProgramIcon(IDI_APP, LargeIconSize(dpi));
    SendMessageW(IconControl(dialog), STM_SETICON, reinterpret_cast<WPARAM>(icon), 0);
    if (AboutIcon)
        DestroyIcon(AboutIcon);
    AboutIcon = icon;
}

INT_PTR CALLBACK AboutProc(HWND dialog, UINT message, WPARAM wParam, LPARAM)
{
    switch (message) {
    case WM_INITDIALOG:
        SizeForDpi(dialog, WindowDpi(dialog));
        return TRUE;
    case WM_DPICHANGED:
        // Moved to a monitor of another scale; the default handling goes on.
        SizeForDpi(dialog, LOWORD(wParam));
        return FALSE;
    case WM_COMMAND:
        // Only OK (or Enter) closes the box; Esc's cancel is left unhandled.
        if (LOWORD(wParam) != IDC_OK)
            return FALSE;
        DeleteObject(AboutFont);
        AboutFont = nullptr;
        DestroyIcon(AboutIcon);
        AboutIcon = nullptr;
        EndDialog(dialog, 1);
        return TRUE;
    default:
        return FALSE;
    }
}
