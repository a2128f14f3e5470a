// Help in the real dialogs and the main window: WinHelp when its file is
// beside the program, else the user's guide in the browser at its anchor
// and the guide's text for each control in a pop-up.
#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>

#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "box_watcher.h"
#include "dialog_fixture.h"
#include "dialogs/dialogs.h"
#include "help_texts.h"
#include "resources/ids.h"
#include "shell/help.h"
#include "shell/main_window.h"
#include "shell/state.h"
#include "shell/wide_text.h"

namespace {

class HelpTest : public EditorTest {
protected:
    void SetUp() override
    {
        EditorTest::SetUp();
        HelpUsed = false;
        // No WinHelp file; the guide the build made, beside the tests.
        lstrcpynA(HelpPath, Folder.File("TQ.HLP").c_str(), PathSize);
        char guide[MAX_PATH];
        GetFullPathNameA("TQ.HTM", MAX_PATH, guide, nullptr);
        lstrcpynA(GuidePath, guide, PathSize);
        CurrentEntry = Add({.Message = "help"});
    }
    void TearDown() override
    {
        HelpUsed = false;
        EditorTest::TearDown();
    }
    void PutHelpFile() const { WriteFileBytes(HelpPath, "not really WinHelp"); }
    // The menu's Help, as the main window handles it.
    void MenuHelp() const { MainWndProc(MainWindow, WM_COMMAND, IDM_HELP, 0); }
};

std::string Narrow(const std::wstring& text)
{
    return Utf8(text.data(), text.size());
}

TEST_F(HelpTest, WithAHelpFileWinHelpGetsTheCallsItAlwaysGot)
{
    PutHelpFile();
    RunDialog(IDD_MESSAGE, MessProc,
              {[](HWND d) {
                   HELPINFO info = {};
                   info.cbSize = sizeof info;
                   info.iContextType = HELPINFO_WINDOW;
                   info.hItemHandle = GetDlgItem(d, IDC_REMIND);
                   SendMessageA(d, WM_HELP, 0, LPARAM(&info));
               },
               Click(IDC_HELP_BUTTON), Click(IDC_CANCEL)});
    EditRequest = 1;
    RunDialog(IDD_EDITOR, EditProc, {Click(IDC_HELP_BUTTON), Click(IDC_CANCEL)});
    MenuHelp();
    ASSERT_EQ(HelpRequests.size(), 4u);
    EXPECT_EQ(HelpRequests[0].Command, UINT(HELP_WM_HELP));
    EXPECT_EQ(std::vector<DWORD>(HelpRequests[0].Table, HelpRequests[0].Table + 4), (std::vector<DWORD>{505, 505, 0, 0}));
    for (size_t i : {1, 2}) {
        EXPECT_EQ(HelpRequests[i].Command, UINT(HELP_CONTEXT));
        EXPECT_EQ(HelpRequests[i].Context, ULONG_PTR(HELP_CONTEXT_BUTTON));
        EXPECT_EQ(HelpRequests[i].Owner, MainWindow);
    }
    EXPECT_EQ(HelpRequests[3].Command, UINT(HELP_CONTEXT));
    EXPECT_EQ(HelpRequests[3].Context, ULONG_PTR(HELP_CONTEXT_MENU));
    EXPECT_TRUE(HelpUsed);
    EXPECT_TRUE(Browsed.empty());

    // The shutdown sequence lets go of the help file.
    HWND window = MainWindow;
    MainWndProc(window, WM_DESTROY, 0, 0);
    MSG quit;
    PeekMessageA(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE);
    MainWindow = window;
    ASSERT_EQ(HelpRequests.size(), 5u);
    EXPECT_EQ(HelpRequests[4].Command, UINT(HELP_QUIT));
}

TEST_F(HelpTest, WithoutOneTheButtonsAndTheMenuOpenTheGuideAtTheirTopic)
{
    RunDialog(IDD_MESSAGE, MessProc, {Click(IDC_HELP_BUTTON), Click(IDC_CANCEL)});
    EditRequest = 1;
    RunDialog(IDD_EDITOR, EditProc, {Click(IDC_HELP_BUTTON), Click(IDC_CANCEL)});
    MenuHelp();
    ASSERT_EQ(Browsed.size(), 3u);
    const char* anchors[] = {"#1001", "#1001", "#1003"};
    for (size_t i = 0; i < 3; ++i) {
        // The browser's own command (under Wine, winebrowser's) with the
        // guide's file: URL and its anchor.
        std::string line = Narrow(Browsed[i]);
        EXPECT_NE(line.find("file:///"), std::string::npos) << line;
        EXPECT_NE(line.find(std::string("/TQ.HTM") + anchors[i]), std::string::npos) << line;
        EXPECT_NE(line.find(".exe"), std::string::npos) << line;
    }
    EXPECT_TRUE(HelpRequests.empty());
    EXPECT_FALSE(HelpUsed); // nothing for the shutdown to close
}

TEST_F(HelpTest, TheGuideUrlKeepsBlanksAndOtherScriptsAndTheAnchor)
{
    lstrcpynA(GuidePath, "C:\\Program Files\\Владимир 表\\TQ.HTM", PathSize);
    std::string line = Narrow(GuideCommandLine(HELP_CONTEXT_MENU));
    EXPECT_NE(line.find("file:///C:/Program%20Files/Владимир%20表/TQ.HTM#1003"), std::string::npos) << line;
    lstrcpynA(GuidePath, "\\\\?\\C:\\long\\TQ.HTM", PathSize);
    line = Narrow(GuideCommandLine(HELP_CONTEXT_BUTTON));
    EXPECT_NE(line.find("file:///C:/long/TQ.HTM#1001"), std::string::npos) << line;
}

TEST_F(HelpTest, AMissingGuideIsNamedInABoxAndTheDialogStaysOpen)
{
    lstrcpynA(GuidePath, Folder.File("gone\\TQ.HTM").c_str(), PathSize);
    BoxWatcher boxes("TQ help");
    bool open = false;
    RunDialog(IDD_MESSAGE, MessProc,
              {Click(IDC_HELP_BUTTON), Check([&](HWND d) { open = IsWindow(d) && ActiveDialog == d; }),
               Click(IDC_CANCEL)});
    std::string texts = boxes.Texts();
    EXPECT_EQ(texts.rfind("Could not open the user's guide " + Folder.File("gone\\TQ.HTM") + ": ", 0), 0u) << texts;
    EXPECT_TRUE(open);
    EXPECT_TRUE(Browsed.empty());
}

// Every control of a dialog whose help can be asked for, with the context
// its pop-up must show: its own, its field's for a spin, the field's for a
// label.
std::map<std::string, int> LabelContexts = {
    {"&Start", IDC_BEFORE}, {"days before", IDC_BEFORE}, {"&End", IDC_AFTER}, {"days after", IDC_AFTER},
    {":", IDC_HOUR},         {"(from 00:00 to 23:59)", IDC_MINUTE}, {"&Message:", IDC_MESSAGE},
};

int ExpectedContext(HWND control)
{
    wchar_t name[32] = L"";
    GetClassNameW(control, name, 32);
    if (lstrcmpiW(name, UPDOWN_CLASSW) == 0)
        control = reinterpret_cast<HWND>(SendMessageW(control, UDM_GETBUDDY, 0, 0));
    int id = GetDlgCtrlID(control);
    if (id != IDC_UNADDRESSED && id != 0xFFFF)
        return id;
    char text[64] = "";
    GetWindowTextA(control, text, sizeof text);
    auto found = LabelContexts.find(text);
    return found == LabelContexts.end() ? -1 : found->second;
}

std::string Guide()
{
    std::ifstream file("TQ.HTM", std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// The message the system makes of the F1 key (WM_KEYF1, which the SDK
// headers leave out).
constexpr UINT KeyF1 = 0x004D;

// What the pop-up showed, read from inside its own loop (the thread
// timers keep running there), which a click then ends.
struct PopupSeen {
    std::string Text;
    RECT Place;
    HFONT Font;
};
PopupSeen Seen;

void CALLBACK ReadAndClickPopup(HWND, UINT, UINT_PTR timer, DWORD)
{
    HWND popup = HelpPopup();
    if (!popup)
        return;
    KillTimer(nullptr, timer);
    wchar_t text[1024] = L"";
    GetWindowTextW(popup, text, 1024);
    Seen.Text = Utf8(text, wcslen(text));
    GetWindowRect(popup, &Seen.Place);
    Seen.Font = reinterpret_cast<HFONT>(SendMessageW(popup, WM_GETFONT, 0, 0));
    PostMessageW(popup, WM_LBUTTONDOWN, MK_LBUTTON, 0);
}

// For each visible control in turn: help asked for it (F1 where it can take
// the focus, else the caption's "?" and a click, which send the same
// WM_HELP), its text checked in the pop-up, and a click that closes it.
void CheckEveryControl(int dialogId, DLGPROC proc)
{
    std::vector<Step> steps;
    for (int index = 0; index < 40; ++index) {
        steps.push_back([index, dialogId](HWND d) {
            HWND control = GetWindow(d, GW_CHILD);
            for (int i = 0; control && i < index; ++i)
                control = GetWindow(control, GW_HWNDNEXT);
            if (!control || !IsWindowVisible(control))
                return;
            SCOPED_TRACE("dialog " + std::to_string(dialogId) + ", control " + std::to_string(GetDlgCtrlID(control)));
            const int context = ExpectedContext(control);
            const char* text = HelpTextOf(context);
            ASSERT_NE(text, nullptr) << "no help for context " << context;
            EXPECT_NE(Guide().find("id=\"" + std::to_string(context) + "\""), std::string::npos);
            Seen = PopupSeen{};
            UINT_PTR reader = SetTimer(nullptr, 0, 20, ReadAndClickPopup);
            driver::Paused = true;
            RECT place;
            GetWindowRect(control, &place);
            if ((GetWindowLongW(control, GWL_STYLE) & WS_TABSTOP) && IsWindowEnabled(control)) {
                // F1: the system turns the key into this message for the
                // focus, whose default handling asks the dialog (WM_HELP).
                SetFocus(control);
                SendMessageW(GetFocus(), KeyF1, 0, 0);
            } else {
                HELPINFO info = {};
                info.cbSize = sizeof info;
                info.iContextType = HELPINFO_WINDOW;
                info.iCtrlId = GetDlgCtrlID(control);
                info.hItemHandle = control;
                SendMessageW(d, WM_HELP, 0, LPARAM(&info));
            }
            driver::Paused = false;
            KillTimer(nullptr, reader);
            EXPECT_EQ(HelpPopup(), nullptr) << "the click closed it";
            EXPECT_EQ(Seen.Text, text);
            EXPECT_EQ(Seen.Font, reinterpret_cast<HFONT>(SendMessageW(d, WM_GETFONT, 0, 0)));
            // Beside the control: just below it, or just above it.
            const LONG below = Seen.Place.top - place.bottom, above = place.top - Seen.Place.bottom;
            EXPECT_TRUE((below >= 0 && below <= 8) || (above >= 0 && above <= 8))
                << below << " below, " << above << " above";
            EXPECT_TRUE(IsWindow(d) && ActiveDialog == d) << "the dialog stays open";
        });
    }
    steps.push_back(Click(IDC_CANCEL));
    RunDialog(dialogId, proc, steps);
}

TEST_F(HelpTest, EveryControlOfBothDialogsShowsItsTextBesideIt)
{
    CheckEveryControl(IDD_MESSAGE, MessProc);
    Add({.Message = "second"});
    EditRequest = 1;
    CheckEveryControl(IDD_EDITOR, EditProc);
}

TEST_F(HelpTest, TheEscThatClosesAPopupDoesNotCancelTheEditor)
{
    EditRequest = 1;
    bool open = false;
    std::string message;
    RunDialog(IDD_EDITOR, EditProc,
              {Check([](HWND d) {
                   SetFocus(GetDlgItem(d, IDC_MESSAGE));
                   UINT_PTR escape = SetTimer(nullptr, 0, 30, [](HWND, UINT, UINT_PTR timer, DWORD) {
                       if (!HelpPopup())
                           return;
                       KillTimer(nullptr, timer);
                       PostMessageW(GetFocus(), WM_KEYDOWN, VK_ESCAPE, 0x00010001);
                       PostMessageW(GetFocus(), WM_KEYUP, VK_ESCAPE, 0xC0010001);
                   });
                   driver::Paused = true;
                   ShowControlHelp(GetDlgItem(d, IDC_MESSAGE));
                   driver::Paused = false;
                   KillTimer(nullptr, escape);
                   EXPECT_EQ(HelpPopup(), nullptr);
               }),
               Pause(), Pause(),
               Check([&](HWND d) {
                   open = IsWindow(d) && ActiveDialog == d;
                   message = Text(d, IDC_MESSAGE);
               }),
               Click(IDC_CANCEL)});
    EXPECT_TRUE(open);
    EXPECT_EQ(message, "help"); // and no character typed
}

} // namespace
