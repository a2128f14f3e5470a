#include "shell/help.h"

#include <commctrl.h>
#include <shlwapi.h>

#include <iterator>
#include <string>

#include "help_texts.h"
#include "resources/ids.h"
#include "shell/command_line.h"
#include "shell/files_win32.h"
#include "shell/services.h"
#include "shell/state.h"
#include "shell/wide_text.h"

HelpFunction HelpCall = WinHelpW;
BrowseFunction BrowseCall = StartProcess;

bool StartProcess(const std::wstring& commandLine)
{
    std::wstring line = commandLine; // CreateProcessW may write into it
    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process = {};
    if (!CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process))
        return false;
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return true;
}

static bool IsFile(const std::wstring& path)
{
    DWORD attributes = path.empty() ? INVALID_FILE_ATTRIBUTES : GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool HelpFileBeside()
{
    return IsFile(Wide(HelpPath));
}

void OpenHelp(HWND owner, UINT command, ULONG_PTR data)
{
    HelpUsed = true;
    HelpCall(owner, Wide(HelpPath).c_str(), command, data);
}

void CloseHelp(HWND owner)
{
    HelpCall(owner, Wide(HelpPath).c_str(), HELP_QUIT, 0);
}

// The guide's file: URL (by the system's own rules: blanks and "#" escaped,
// other scripts kept) with the anchor of context.
static std::wstring GuideUrl(UINT context)
{
    std::wstring path = Wide(GuidePath);
    // A long-path prefix is no part of a URL.
    if (path.rfind(L"\\\\?\\UNC\\", 0) == 0)
        path = L"\\\\" + path.substr(8);
    else if (path.rfind(L"\\\\?\\", 0) == 0)
        path = path.substr(4);
    wchar_t url[4 * MAX_PATH];
    DWORD length = DWORD(std::size(url));
    if (FAILED(UrlCreateFromPathW(path.c_str(), url, &length, 0)))
        return {};
    return std::wstring(url, length) + L"#" + std::to_wstring(context);
}

std::wstring GuideCommandLine(UINT context)
{
    std::wstring url = GuideUrl(context);
    if (url.empty())
        return {};
    // The browser the user chose for pages; a system without one for .htm
    // files (Wine) may still have the classic class of web pages.
    for (const wchar_t* type : {L".htm", L"htmlfile"}) {
        wchar_t command[2048];
        DWORD length = DWORD(std::size(command));
        if (SUCCEEDED(AssocQueryStringW(ASSOCF_NOTRUNCATE, ASSOCSTR_COMMAND, type, nullptr, command, &length)) &&
            command[0])
            return FillAssociationCommand(command, url);
    }
    return {};
}

static void ReportGuideFailure(DWORD error)
{
    std::string text = std::string(LoadText(IDS_NO_GUIDE)) + " " + GuidePath + ": " + SystemErrorText(error);
    ShowBox(text.c_str(), IDS_HELP_CAPTION, MB_ICONEXCLAMATION);
}

static void OpenGuide(HWND owner, UINT context)
{
    const std::wstring path = Wide(GuidePath);
    if (!IsFile(path)) {
        DWORD error = path.empty() ? ERROR_FILE_NOT_FOUND : GetLastError();
        ReportGuideFailure(error == ERROR_SUCCESS ? ERROR_FILE_NOT_FOUND : error);
        return;
    }
    std::wstring commandLine = GuideCommandLine(context);
    if (!commandLine.empty() && BrowseCall(commandLine))
        return;
    // No browser known for pages, or it would not start: the shell opens
    // the guide as it opens any file (at its start), without waiting.
    SHELLEXECUTEINFOW info = {};
    info.cbSize = sizeof info;
    info.fMask = SEE_MASK_FLAG_NO_UI | SEE_MASK_ASYNCOK;
    info.hwnd = owner;
    info.lpFile = path.c_str();
    info.nShow = SW_SHOWNORMAL;
    if (!ShellExecuteExW(&info))
        ReportGuideFailure(GetLastError());
}

void OpenHelpTopic(HWND owner, UINT context)
{
    if (HelpFileBeside())
        OpenHelp(owner, HELP_CONTEXT, context);
    else
        OpenGuide(owner, context);
}

static bool IsUnaddressed(int id)
{
    return id == IDC_UNADDRESSED || id == 0xFFFF;
}

static bool IsSpin(HWND window)
{
    wchar_t name[32] = L"";
    GetClassNameW(window, name, 32);
    return lstrcmpiW(name, UPDOWN_CLASSW) == 0;
}

int HelpContextOf(HWND control)
{
    if (IsSpin(control)) {
        HWND field = reinterpret_cast<HWND>(SendMessageW(control, UDM_GETBUDDY, 0, 0));
        if (field)
            control = field;
    }
    const int id = GetDlgCtrlID(control);
    if (!IsUnaddressed(id))
        return id;
    // A label: its mnemonic moves the focus to the control after it; a label
    // without one ("days before", the time's ":" and range) follows its field.
    wchar_t text[64] = L"";
    GetWindowTextW(control, text, 64);
    const UINT next = wcschr(text, L'&') ? GW_HWNDNEXT : GW_HWNDPREV;
    for (HWND other = GetWindow(control, next); other; other = GetWindow(other, next)) {
        const int otherId = GetDlgCtrlID(other);
        if (!IsSpin(other) && !IsUnaddressed(otherId))
            return otherId;
    }
    return 0;
}

const char* HelpTextOf(int context)
{
    static const struct {
        int Context;
        const char* Text;
    } texts[] = {
#define TQ_HELP_TEXT(context, text) {context, text},
        TQ_HELP_TEXTS(TQ_HELP_TEXT)
#undef TQ_HELP_TEXT
    };
    for (const auto& entry : texts)
        if (entry.Context == context)
            return entry.Text;
    return nullptr;
}

void ShowControlHelp(HWND control)
{
    if (HelpFileBeside()) {
        // Pairs of (control, context), ended by a zero pair; only the first
        // pair is ever written.
        static DWORD contexts[4];
        DWORD id = DWORD(GetDlgCtrlID(control));
        contexts[0] = id;
        contexts[1] = id;
        OpenHelp(control, HELP_WM_HELP, reinterpret_cast<ULONG_PTR>(contexts));
        return;
    }
    if (const char* text = HelpTextOf(HelpContextOf(control)))
        ShowHelpPopup(control, text);
}
