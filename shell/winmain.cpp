// Start-up of TQ.EXE: the command line, the single-instance probe, the
// hidden main window, the first pass, then the resident loop or the end.
// Paths are UTF-8 in the program and UTF-16 at the system, so that a
// settings file in a folder of any script is named exactly.
#include <windows.h>
#include <commctrl.h>

#include <cstdint>
#include <string>

#include "data/settings.h"
#include "resources/ids.h"
#include "shell/command_line.h"
#include "shell/dpi.h"
#include "shell/main_window.h"
#include "shell/services.h"
#include "shell/state.h"
#include "shell/wide_text.h"

static const wchar_t ClassName[] = L"Tq_Main";

// The short form of a path, or empty when it has none (no such file).
static std::wstring ShortForm(const std::wstring& path)
{
    wchar_t shortPath[MAX_PATH];
    DWORD length = GetShortPathNameW(path.c_str(), shortPath, MAX_PATH);
    if (length == 0 || length >= MAX_PATH)
        return std::wstring();
    return std::wstring(shortPath, length);
}

// Compares two settings paths by their short forms, without regard to case.
// A path that does not name an existing file has no short form; then the
// texts themselves are compared.
static bool SameSettingsFile(const std::wstring& theirs, const std::wstring& ours)
{
    std::wstring theirShort = ShortForm(theirs);
    std::wstring ourShort = ShortForm(ours);
    if (theirShort.empty() || ourShort.empty())
        return lstrcmpiW(theirs.c_str(), ours.c_str()) == 0;
    return lstrcmpiW(theirShort.c_str(), ourShort.c_str()) == 0;
}

// Instances started on one settings file at the same moment would all probe
// before any of them has a window, and all find nobody.  So the probe and the
// creation of the window are done under a lock named after the file, as the
// probe tells files apart: by the short form without regard to case, or by
// the text when there is no short form.  Instances on other files take other
// locks; a crashed holder leaves its lock abandoned, which the next one takes.
static HANDLE LockStartUp()
{
    std::wstring path = Wide(SettingsPath);
    std::wstring identity = ShortForm(path);
    if (identity.empty())
        identity = path;
    CharUpperW(identity.data());
    // Hashed as UTF-8, which an ASCII path shares with the programs before.
    uint64_t hash = 14695981039346656037ull;
    for (char c : Utf8(identity.c_str(), identity.size()))
        hash = (hash ^ (unsigned char)c) * 1099511628211ull;
    wchar_t name[64];
    wsprintfW(name, L"TQ.StartUp.%08lX%08lX", static_cast<unsigned long>(hash >> 32),
              static_cast<unsigned long>(hash & 0xFFFFFFFF));
    HANDLE lock = CreateMutexW(nullptr, FALSE, name);
    if (lock)
        WaitForSingleObject(lock, INFINITE); // WAIT_ABANDONED: its holder ended without letting go
    return lock;
}

static void UnlockStartUp(HANDLE lock)
{
    if (!lock)
        return;
    ReleaseMutex(lock);
    CloseHandle(lock);
}

// Asks one top-level window whether it is a TQ serving our settings file;
// if it is, hands it our request and stops the enumeration.
TQ_EXPORT BOOL CALLBACK PreviousProc(HWND window, LPARAM editParameter)
{
    wchar_t className[MAX_PATH];
    if (!GetClassNameW(window, className, MAX_PATH) || lstrcmpiW(className, ClassName) != 0)
        return TRUE;
    ATOM atom = ATOM(SendMessageW(window, WM_REMIND_IDENTIFY, IdentifyWParam, LPARAM(IdentifyLParam)) & 0xFFFF);
    if (atom == 0)
        return TRUE;
    wchar_t theirPath[MAX_PATH];
    UINT length = GlobalGetAtomNameW(atom, theirPath, MAX_PATH);
    bool match = length != 0 && SameSettingsFile(std::wstring(theirPath, length), Wide(SettingsPath));
    GlobalDeleteAtom(atom);
    if (!match)
        return TRUE;
    PostMessageW(window, editParameter ? WM_REMIND_EDIT : WM_REMIND_CHECK, 0, 0);
    return FALSE;
}

// The WinHelp file and the user's guide, both beside the program.
static void BuildHelpPath()
{
    wchar_t program[MAX_PATH];
    DWORD length = GetModuleFileNameW(nullptr, program, MAX_PATH);
    if (length == 0 || length >= MAX_PATH)
        return;
    const std::string path = Utf8(program, length);
    MakeHelpPath(path.c_str(), HelpPath, sizeof HelpPath);
    MakeGuidePath(path.c_str(), GuidePath, sizeof GuidePath);
}

int WINAPI WinMain(HINSTANCE instance, HINSTANCE previous, LPSTR, int)
{
    InstanceHandle = instance;
    int edit = 0;
    // The tail the runtime hands over drops a switch glued to a quoted
    // program name and keeps a program name after leading blanks: it is
    // derived from the whole command line instead, in Unicode.
    const std::string commandLine = Utf8(GetCommandLineW());
    const char* tail = CommandTail(commandLine.c_str());
    if (ParseCommandTail(tail, SettingsPath, sizeof SettingsPath, edit) != CommandLineResult::Ok) {
        ShowError(IDS_PATH_TOO_LONG, true);
        return 1;
    }
    EditRequest = edit;

    if (!previous) {
        // The program's icon drawn for the sizes the system asks at its DPI.
        const UINT dpi = WindowDpi(nullptr);
        WNDCLASSEXW windowClass = {};
        windowClass.cbSize = sizeof windowClass;
        windowClass.style = CS_HREDRAW | CS_VREDRAW;
        windowClass.lpfnWndProc = MainWndProc;
        windowClass.hInstance = instance;
        windowClass.hIcon = LoadProgramIcon(IDI_APP, LargeIconSize(dpi));
        windowClass.hIconSm = LoadProgramIcon(IDI_APP, SmallIconSize(dpi));
        windowClass.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512)); // IDC_ARROW
        windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
        windowClass.lpszClassName = ClassName;
        if (!RegisterClassExW(&windowClass))
            ShowError(IDS_NO_WINDOW, true);
    }

    // A running instance on the same file takes the request over.
    HANDLE lock = LockStartUp();
    if (!EnumWindows(PreviousProc, EditRequest)) {
        UnlockStartUp(lock);
        return 1;
    }

    BuildHelpPath();
    MainWindow = CreateWindowExW(WS_EX_TOPMOST, L"TQ_Main", Wide(LoadText(IDS_WINDOW_TITLE)).c_str(),
                                 WS_OVERLAPPEDWINDOW, 0, 0, 0, 0, nullptr, nullptr, instance, nullptr);
    UnlockStartUp(lock); // from here on a later start finds this window
    if (!MainWindow)
        ShowError(IDS_NO_WINDOW, true);
    LoadSettings(true);
    InitCommonControls();
    if (EditRequest)
        OpenEditor();
    else
        CheckDueEntries();

    if (TimerRunning) {
        MSG message;
        while (GetMessageW(&message, nullptr, 0, 0) > 0) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
    } else if (MainWindow) {
        DestroyWindow(MainWindow);
    }
    return 0;
}
