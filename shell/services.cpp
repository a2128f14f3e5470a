// The shell services on Windows.  Text crosses to the system as UTF-16.
#include "shell/services.h"

#include <windows.h>
#include <shellapi.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "data/entry.h"
#include "resources/ids.h"
#include "shell/dpi.h"
#include "shell/state.h"
#include "shell/wide_text.h"

static char TextBuffer[LONG_TEXT_SIZE];

int LoadTextInto(int id, char* buffer, int size)
{
    if (size <= 0)
        return 0;
    buffer[0] = 0;
    wchar_t text[LONG_TEXT_SIZE];
    int length = LoadStringW(InstanceHandle, UINT(id), text, LONG_TEXT_SIZE);
    if (length <= 0)
        return 0;
    // At most size - 1 bytes of UTF-8, cut where a character ends.
    std::string utf8 = Utf8(text, size_t(length));
    size_t kept = std::min(utf8.size(), size_t(size - 1));
    while (kept > 0 && kept < utf8.size() && (utf8[kept] & 0xC0) == 0x80)
        --kept;
    std::memcpy(buffer, utf8.data(), kept);
    buffer[kept] = 0;
    return int(kept);
}

char* LoadText(int id)
{
    LoadTextInto(id, TextBuffer, sizeof TextBuffer);
    return TextBuffer;
}

void ShowBox(const char* text, int captionId, unsigned icon)
{
    // The caption into a buffer of its own: text may be LoadText's.
    char caption[LONG_TEXT_SIZE];
    LoadTextInto(captionId, caption, sizeof caption);
    // The box's own loop dispatches ticks and requests to the main window:
    // they wait for it as for a dialog, so that nothing ends the program
    // under an unanswered box.
    ++OpenBoxes;
    MessageBoxW(GetActiveWindow(), Wide(text).c_str(), Wide(caption).c_str(), MB_OK | icon);
    --OpenBoxes;
}

void ShowErrorText(const char* text, bool fatal)
{
    ShowBox(text, IDS_ERROR_CAPTION, MB_ICONERROR);
    if (fatal) {
        if (MainWindow)
            DestroyWindow(MainWindow);
        std::exit(1);
    }
}

void ShowError(int id, bool fatal)
{
    ShowErrorText(LoadText(id), fatal);
}

CalendarDate ReadLocalDate()
{
    SYSTEMTIME now;
    GetLocalTime(&now);
    CalendarDate date;
    date.Day = uint8_t(now.wDay);
    date.Month = uint8_t(now.wMonth);
    date.Year = now.wYear;
    return date;
}

int32_t NowTimeCode()
{
    SYSTEMTIME now;
    GetLocalTime(&now);
    return EncodeRemindTime(now.wHour, now.wMinute);
}

// The icon's record in the form of the first shell version (64-character
// tip), sized for the architecture being built.
static NOTIFYICONDATAW TrayIconRecord(UINT flags)
{
    NOTIFYICONDATAW icon = {};
    icon.cbSize = NOTIFYICONDATAW_V1_SIZE;
    icon.hWnd = MainWindow;
    icon.uID = IDI_APP;
    icon.uFlags = flags;
    return icon;
}

// The image the icon shows, drawn for the small-icon size at the DPI it
// was loaded for; replaced when that size changes.
static HICON TrayImage;
static int TrayImageSize;

static HICON TrayImageForDpi(UINT dpi)
{
    int size = SmallIconSize(dpi);
    if (!TrayImage || size != TrayImageSize) {
        if (TrayImage)
            DestroyIcon(TrayImage);
        TrayImage = LoadProgramIcon(IDI_TRAY, size);
        TrayImageSize = size;
    }
    return TrayImage;
}

HICON TrayIconImage()
{
    // The notification area shows small icons: the image drawn for the
    // small-icon size, rather than another size shrunk or stretched by the
    // shell.
    return TrayImage ? TrayImage : TrayImageForDpi(WindowDpi(MainWindow));
}

static void AddTrayIcon()
{
    NOTIFYICONDATAW icon = TrayIconRecord(NIF_MESSAGE | NIF_ICON | NIF_TIP);
    icon.uCallbackMessage = WM_REMIND_TRAY;
    icon.hIcon = TrayImageForDpi(WindowDpi(MainWindow));
    lstrcpynW(icon.szTip, Wide(LoadText(IDS_TRAY_TIP)).c_str(), 64);
    Shell_NotifyIconW(NIM_ADD, &icon);
}

void FollowTrayIconDpi(UINT dpi)
{
    HICON shown = TrayImage;
    HICON image = TrayImageForDpi(dpi);
    if (image == shown || !TimerRunning || !TaskBarOption)
        return;
    NOTIFYICONDATAW icon = TrayIconRecord(NIF_ICON);
    icon.hIcon = image;
    Shell_NotifyIconW(NIM_MODIFY, &icon);
}

void StartReminderTimer()
{
    if (TimerRunning)
        return;
    TimerRunning = SetTimer(MainWindow, ReminderTimerId, EffectiveTimerPeriod(), nullptr);
    if (!TimerRunning) {
        ShowError(IDS_NO_TIMER, false);
        return;
    }
    if (TaskBarOption)
        AddTrayIcon();
}

void RestoreTrayIcon()
{
    if (TimerRunning && TaskBarOption)
        AddTrayIcon();
}

void RemoveTrayIcon()
{
    NOTIFYICONDATAW icon = TrayIconRecord(0);
    Shell_NotifyIconW(NIM_DELETE, &icon);
}
