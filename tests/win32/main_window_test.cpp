// The main window in-process: the timer pass, the guards and the handshake
// answer, with every message dialog answered OK by a thread timer.
#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>
#include <shellapi.h>

#include <algorithm>
#include <string>
#include <vector>

#include "box_watcher.h"
#include "data/dates.h"
#include "data/entry.h"
#include "icon_size.h"
#include "resources/ids.h"
#include "shell/main_window.h"
#include "shell/services.h"
#include "shell/state.h"
#include "test_folder.h"
#include "tests/entry_helpers.h"

namespace {

// Filled in order by the answering timers and cleared in SetUp, so each test compares the whole
// list of dialogs that opened during it.
std::vector<std::string> Shown; // messages of the dialogs answered
// The dialog already answered: a later tick that finds the same window still active posts nothing
// more, so each dialog is recorded and answered once.
HWND LastDialog;

// A thread timer's callback runs from whichever message loop the thread is in, here the modal loop
// of a dialog opened inside a SendMessage, so it can read and close the dialog before that call
// returns.
void CALLBACK AnswerDialogs(HWND, UINT, UINT_PTR, DWORD)
{
    HWND dialog = ActiveDialog;
    if (!dialog || dialog == LastDialog)
        return;
    LastDialog = dialog;
    char text[256] = "";
    // Up to 255 characters of the dialog's message field; a longer text is cut and the comparison
    // fails.
    GetDlgItemTextA(dialog, IDC_MESSAGE, text, sizeof text);
    Shown.push_back(text);
    PostMessageA(dialog, WM_COMMAND, IDC_OK, 0);
}

// Presses OK twice, as a double click would, in each dialog that opens.
void CALLBACK AnswerTwice(HWND, UINT, UINT_PTR, DWORD)
{
    HWND dialog = ActiveDialog;
    if (!dialog || dialog == LastDialog)
        return;
    LastDialog = dialog;
    Shown.push_back("answered twice");
    PostMessageW(dialog, WM_COMMAND, IDC_OK, 0);
    // Both OKs are queued before the first is handled, so the second reaches a dialog that is
    // already closing.
    PostMessageW(dialog, WM_COMMAND, IDC_OK, 0);
}

class MainWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        InstanceHandle = GetModuleHandleA(nullptr);
        InitCommonControls();
        WNDCLASSA windowClass = {};
        windowClass.lpfnWndProc = MainWndProc;
        windowClass.hInstance = InstanceHandle;
        windowClass.lpszClassName = "Tq_Main";
        RegisterClassA(&windowClass);
        // Window class names are compared without regard to case, so this finds the class
        // registered just above; the zero size and topmost style keep the window out of the way.
        MainWindow = CreateWindowExA(WS_EX_TOPMOST, "TQ_Main", "", WS_OVERLAPPEDWINDOW, 0, 0, 0, 0, nullptr,
                                     nullptr, InstanceHandle, nullptr);
        ASSERT_NE(MainWindow, nullptr);
        // Kept apart from MainWindow, which the shutdown sequence sets to null, so TearDown and
        // ShutdownPosted still know the window.
        Window = MainWindow;
        Folder.Make("tq-main");
        File = Folder.File("TQ.INI");
        lstrcpynA(SettingsPath, File.c_str(), PathSize);
        // No notification-area icon unless a test asks for one.
        TaskBarOption = 0;
        FixToday();
        Shown.clear();
        LastDialog = nullptr;
        // A thread timer rather than a window timer, so it fires inside any modal loop the tested
        // code enters.
        Answerer = SetTimer(nullptr, 0, 20, AnswerDialogs);
    }
    void TearDown() override
    {
        // Destroys the window only if the test has not already done so, then drains the queue so a
        // posted WM_DESTROY, WM_QUIT or WM_NULL cannot reach the next test.
        KillTimer(nullptr, Answerer);
        if (IsWindow(Window))
            DestroyWindow(Window);
        MSG message;
        while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE))
            ;
        Folder.Remove();
        // Undoes the FixToday of SetUp.
        SetFixedToday(nullptr);
    }
    // Whether the window has posted itself a shutdown request.
    bool ShutdownPosted() const
    {
        MSG message;
        // The window asks for its shutdown by posting itself WM_DESTROY; this peeks without
        // removing it, so a later peek still sees it.
        return PeekMessageA(&message, Window, WM_DESTROY, WM_DESTROY, PM_NOREMOVE) != 0;
    }
    HWND Window = nullptr;
    TestFolder Folder;
    std::string File;
    UINT_PTR Answerer = 0;
};

TEST_F(MainWindowTest, TimerPassShowsReachedTimesAndStaysWhilePending)
{
    int low = AddEntry({.Again = 0x7FFF, .Message = "below the flag bit"});        // non-zero below 0x8000: reached at once
    int never = AddEntry({.Again = int32_t(0xFFFF8000), .Message = "top bit set"}); // compared unsigned: never reached
    int off = AddEntry({.Again = 0x8000, .Active = 0, .Message = "switched off"});           // midnight: reached, whatever Active says
    int none = AddEntry({.Again = 0, .Message = "no repeat"});
    SendMessageA(Window, WM_TIMER, ReminderTimerId, 0);
    // Order follows the table: the first entry, then the third.
    EXPECT_EQ(Shown, (std::vector<std::string>{"below the flag bit", "switched off"}));
    // An entry shown has its Again cleared to 0; the one never reached keeps its value.
    EXPECT_EQ(EntryTable.Slots[low].Again, 0);
    EXPECT_EQ(EntryTable.Slots[off].Again, 0);
    EXPECT_EQ(EntryTable.Slots[never].Again, int32_t(0xFFFF8000));
    EXPECT_EQ(EntryTable.Slots[none].Again, 0);
    EXPECT_FALSE(ShutdownPosted());
    EXPECT_NE(GetFileAttributesA(File.c_str()), INVALID_FILE_ATTRIBUTES) << "a pass that showed something saves";

    // Nothing pending any more: the next tick asks for the shutdown.
    EntryTable.Slots[never].Again = 0;
    Shown.clear();
    // No entry is pending any more, so this tick shows nothing.
    SendMessageA(Window, WM_TIMER, ReminderTimerId, 0);
    EXPECT_TRUE(Shown.empty());
    EXPECT_TRUE(ShutdownPosted());
}

TEST_F(MainWindowTest, APassThatShowedSomethingNeverEndsTheResidentState)
{
    AddEntry({.Again = 0x8000, .Message = "once"});
    SendMessageA(Window, WM_TIMER, ReminderTimerId, 0);
    EXPECT_EQ(Shown.size(), 1u);
    EXPECT_FALSE(ShutdownPosted()) << "the entry shown counts as pending in its own pass";
}

TEST_F(MainWindowTest, TicksAndRequestsWaitForAnOpenDialog)
{
    AddEntry({.Again = 0x8000, .Message = "waiting"});
    // Any non-null ActiveDialog is enough: the tick and both requests return at once, and Again
    // staying 0x8000 shows the tick did nothing.
    ActiveDialog = Window; // as if a dialog were open
    SendMessageA(Window, WM_TIMER, ReminderTimerId, 0);
    SendMessageA(Window, WM_REMIND_CHECK, 0, 0);
    SendMessageA(Window, WM_REMIND_EDIT, 0, 0);
    ActiveDialog = nullptr;
    EXPECT_TRUE(Shown.empty());
    EXPECT_EQ(EntryTable.Slots[0].Again, 0x8000);
}

// While the box of a failed save is open, its own loop dispatches ticks and
// requests: they must wait for it as they wait for a dialog.
struct UnderTheBox {
    // Each field starts at the opposite of what the test expects, so if the callback never runs,
    // every expectation fails.
    HWND Box = nullptr;
    bool ShutdownAfterTick = true;
    bool EditorOpened = true;
    int Ticks = 0;
};
UnderTheBox BoxState;
HWND BoxWindow;

// Waits for the visible box of the failed save, then sends a tick and both requests from inside
// the box's own loop and records what each caused before answering the box.
void CALLBACK ActUnderTheBox(HWND, UINT, UINT_PTR timer, DWORD)
{
    HWND box = FindOwnBox("TQ fatal error");
    if (!box || !IsWindowVisible(box))
        return;
    KillTimer(nullptr, timer);
    BoxState.Box = box;
    SendMessageA(BoxWindow, WM_TIMER, ReminderTimerId, 0);
    MSG message;
    // Whether the tick posted a shutdown request while the box was up.
    BoxState.ShutdownAfterTick = PeekMessageA(&message, BoxWindow, WM_DESTROY, WM_DESTROY, PM_NOREMOVE) != 0;
    size_t shownBefore = Shown.size();
    SendMessageA(BoxWindow, WM_REMIND_EDIT, 0, 0);
    SendMessageA(BoxWindow, WM_REMIND_CHECK, 0, 0);
    // Shown grows only if a request opened a dialog, which AnswerDialogs would record during the
    // SendMessage.
    BoxState.EditorOpened = Shown.size() != shownBefore;
    EXPECT_TRUE(IsWindow(box)) << "the box is still waiting for its answer";
    PostMessageA(box, WM_COMMAND, IDOK, 0);
}

TEST_F(MainWindowTest, AFailedSaveKeepsItsBoxWhileTicksAndRequestsWait)
{
    // A read-only file, so the save after the dialog fails.
    HANDLE file = CreateFileA(File.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_READONLY, nullptr);
    CloseHandle(file);
    int due = AddEntry({.Again = 0, .Message = "due, and the save fails"});
    ComputeMatchingDate(due);
    ASSERT_TRUE(IsDue(due));
    TimerRunning = 1; // resident: nothing is pending, so a tick would end it
    BoxWindow = Window;
    BoxState = UnderTheBox{};
    UINT_PTR actor = SetTimer(nullptr, 0, 30, ActUnderTheBox);
    SendMessageA(Window, WM_REMIND_CHECK, 0, 0); // the check pass: dialog, failed save, box
    KillTimer(nullptr, actor);
    TimerRunning = 0;
    // Writable again, so TearDown can remove the folder.
    SetFileAttributesA(File.c_str(), FILE_ATTRIBUTE_NORMAL);
    EXPECT_NE(BoxState.Box, nullptr) << "the save failed and said so";
    EXPECT_FALSE(BoxState.ShutdownAfterTick) << "a tick under the box ends nothing";
    EXPECT_FALSE(BoxState.EditorOpened) << "a request under the box opens nothing";
    EXPECT_EQ(Shown, (std::vector<std::string>{"due, and the save fails"}));
    // The box has been answered, so none is counted as open.
    EXPECT_EQ(OpenBoxes, 0);
    // Once it is answered, the next tick decides as always.
    SendMessageA(Window, WM_TIMER, ReminderTimerId, 0);
    // With TimerRunning back to 0 and nothing pending, the tick asks for the shutdown.
    EXPECT_TRUE(ShutdownPosted());
}

TEST_F(MainWindowTest, OkPressedTwiceOnAReadOnlyFileGivesOneBox)
{
    HANDLE file = CreateFileA(File.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_READONLY, nullptr);
    CloseHandle(file);
    int due = AddEntry({.Message = "due"});
    ComputeMatchingDate(due);
    ASSERT_TRUE(IsDue(due));
    // Swaps the single answer for a double OK on each dialog.
    KillTimer(nullptr, Answerer);
    Answerer = SetTimer(nullptr, 0, 20, AnswerTwice);
    BoxWatcher watcher("TQ fatal error");
    SendMessageW(Window, WM_REMIND_CHECK, 0, 0); // the check pass: dialog, failed save, box
    std::string boxes = watcher.Texts();
    SetFileAttributesA(File.c_str(), FILE_ATTRIBUTE_NORMAL);
    EXPECT_EQ(Shown, (std::vector<std::string>{"answered twice"}));
    // The watcher's texts hold a single newline, so the second OK raised no second box.
    EXPECT_EQ(std::count(boxes.begin(), boxes.end(), '\n'), 1) << boxes;
}

TEST_F(MainWindowTest, AnAtomOfTheShortFormAnswersForAPathTooLongForAnAtom)
{
    std::string path = Folder.Path;
    // Nests 40-character folders until the path is at least 200 characters long.
    while (path.size() < 200) {
        path += "\\" + std::string(40, 'a');
        CreateDirectoryA(path.c_str(), nullptr);
    }
    // A file name that brings the whole path to 258 characters, longer than an atom name of at
    // most 255 characters.
    path += "\\" + std::string(258 - path.size() - 1, 'f');
    ASSERT_EQ(path.size(), 258u);
    HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    CloseHandle(file);
    lstrcpynA(SettingsPath, path.c_str(), PathSize);
    // The exact handshake pair; the low 16 bits of the answer are a global atom.
    ATOM atom = ATOM(SendMessageA(Window, WM_REMIND_IDENTIFY, 19740, 0xEE3FDA8D) & 0xFFFF);
    ASSERT_NE(atom, 0);
    char text[MAX_PATH] = "";
    GlobalGetAtomNameA(atom, text, sizeof text);
    // The receiver deletes the atom once it has read the name.
    GlobalDeleteAtom(atom);
    char shortPath[MAX_PATH] = "";
    GetShortPathNameA(path.c_str(), shortPath, sizeof shortPath);
    // The atom holds the short form of the path, which fits.
    EXPECT_STREQ(text, shortPath);
}

// Whether the notification-area icon of the main window is there: only an
// icon that exists can be modified.
bool TrayIconShown(HWND window)
{
    NOTIFYICONDATAA icon = {};
    // NIM_MODIFY with no flags changes nothing but fails when no icon with this window and
    // identifier exists.
    icon.cbSize = NOTIFYICONDATAA_V1_SIZE;
    icon.hWnd = window;
    icon.uID = IDI_APP;
    return Shell_NotifyIconA(NIM_MODIFY, &icon) != FALSE;
}

TEST_F(MainWindowTest, TheIconComesBackWhenTheShellRestarts)
{
    TaskBarOption = 1;
    TimerPeriod = 60000;
    // With TaskBarOption set, starting the timer adds the icon.
    StartReminderTimer();
    ASSERT_NE(TimerRunning, 0u);
    EXPECT_TRUE(TrayIconShown(Window));
    RemoveTrayIcon(); // as a restarting shell loses it
    EXPECT_FALSE(TrayIconShown(Window));
    // The message a restarted shell broadcasts; the window adds its icon again.
    SendMessageA(Window, RegisterWindowMessageA("TaskbarCreated"), 0, 0);
    EXPECT_TRUE(TrayIconShown(Window));
    DestroyWindow(Window); // the shutdown sequence takes it down again
    // The handle is dead by now, so the shell finds no icon for it.
    EXPECT_FALSE(TrayIconShown(Window));
    TaskBarOption = 0;
}

TEST_F(MainWindowTest, TheNotificationAreaGetsTheSmallImageOfTheIcon)
{
    HICON image = TrayIconImage();
    EXPECT_EQ(IconWidth(image), GetSystemMetrics(SM_CXSMICON));
    // The same handle on a second call.
    EXPECT_EQ(TrayIconImage(), image); // loaded once, kept
}

TEST_F(MainWindowTest, TheIconFollowsAMoveToAnotherScale)
{
    TaskBarOption = 1;
    TimerPeriod = 60000;
    StartReminderTimer();
    ASSERT_TRUE(TrayIconShown(Window));
    for (UINT dpi : {192u, 96u}) {
        RECT suggested = {0, 0, 1, 1};
        // WM_DPICHANGED carries a suggested rectangle in lParam, so one is supplied.
        SendMessageA(Window, WM_DPICHANGED, MAKEWPARAM(dpi, dpi), LPARAM(&suggested));
        // The small-icon metric scaled by dpi/96: a 16-pixel metric gives 32 at 192 and 16 at 96.
        EXPECT_EQ(IconWidth(TrayIconImage()), MulDiv(GetSystemMetrics(SM_CXSMICON), int(dpi), 96)) << dpi;
        EXPECT_TRUE(TrayIconShown(Window));
    }
    DestroyWindow(Window);
    TaskBarOption = 0;
}

TEST_F(MainWindowTest, TheIconIsNotAddedByARestartedShellWhenItShouldNotBeThere)
{
    TaskBarOption = 0;
    TimerPeriod = 60000;
    StartReminderTimer();
    SendMessageA(Window, RegisterWindowMessageA("TaskbarCreated"), 0, 0);
    // TaskBarOption 0 keeps the icon out even when the shell asks for it again.
    EXPECT_FALSE(TrayIconShown(Window));
    DestroyWindow(Window);
}

HWND ForegroundDuringMenu;
void CALLBACK CloseMenu(HWND, UINT, UINT_PTR timer, DWORD)
{
    KillTimer(nullptr, timer);
    // Read while the menu's own loop is running, then EndMenu lets the tracking return.
    ForegroundDuringMenu = GetForegroundWindow();
    EndMenu();
}

TEST_F(MainWindowTest, TheMenuIsTrackedWithItsOwnerInFront)
{
    ForegroundDuringMenu = nullptr;
    SetTimer(nullptr, 0, 200, CloseMenu);
    // The notification-area callback form: the icon's identifier in wParam, the mouse message in
    // lParam.
    SendMessageA(Window, WM_REMIND_TRAY, IDI_APP, WM_RBUTTONUP);
    EXPECT_EQ(ForegroundDuringMenu, Window);
    MSG message;
    EXPECT_TRUE(PeekMessageA(&message, Window, WM_NULL, WM_NULL, PM_REMOVE)) << "WM_NULL posted after the menu";
}

TEST_F(MainWindowTest, HandshakeAnswersOnlyItsExactValues)
{
    lstrcpynA(SettingsPath, "C:\\some\\TQ.INI", PathSize);
    // A near miss in either value gets 0 and no atom.
    EXPECT_EQ(SendMessageA(Window, WM_REMIND_IDENTIFY, 19740, 0xEE3FDA8C), 0);
    EXPECT_EQ(SendMessageA(Window, WM_REMIND_IDENTIFY, 19741, 0xEE3FDA8D), 0);
    LRESULT answer = SendMessageA(Window, WM_REMIND_IDENTIFY, 19740, 0xEE3FDA8D);
    ATOM atom = ATOM(answer & 0xFFFF);
    ASSERT_NE(atom, 0);
    char text[MAX_PATH] = "";
    GlobalGetAtomNameA(atom, text, sizeof text);
    GlobalDeleteAtom(atom);
    EXPECT_STREQ(text, "C:\\some\\TQ.INI");
}

TEST_F(MainWindowTest, ShutdownSequenceReleasesEverything)
{
    AddEntry({.Again = 0x9000, .Message = "kept"});
    TimerPeriod = 60000;
    // A real window timer, which the shutdown must kill.
    TimerRunning = SetTimer(Window, ReminderTimerId, 60000, nullptr);
    DestroyWindow(Window);
    EXPECT_EQ(TimerRunning, 0u);
    // The entry table is emptied and its storage released.
    EXPECT_EQ(EntryTable.Count, 0);
    EXPECT_EQ(EntryTable.Slots, nullptr);
    EXPECT_EQ(MainWindow, nullptr);
    MSG message;
    // Destroying the window posts WM_QUIT to end the program's loop.
    EXPECT_TRUE(PeekMessageA(&message, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
}

} // namespace
