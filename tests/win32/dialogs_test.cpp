// The three dialogs of the program, opened for real and driven from inside
// their modal loops.
#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "data/dates.h"
#include "data/entry.h"
#include "data/messages.h"
#include "data/settings.h"
#include "box_watcher.h"
#include "dialog_fixture.h"
#include "dialogs/dialogs.h"
#include "resources/ids.h"
#include "shell/services.h"
#include "shell/state.h"
#include "tests/entry_helpers.h"
#include "tests/file_bytes.h"

namespace {

// Only hours and minutes pass through here, so two digits always fit; 7 gives "07" and 23 gives
// "23".
std::string TwoDigits(int value)
{
    char text[8];
    std::snprintf(text, sizeof text, "%02d", value);
    return text;
}

// --- The reminder message dialog -------------------------------------------

TEST_F(DialogTest, MessageOpensWithTheCurrentTimeTwoDigitsWide)
{
    // The message dialog works on CurrentEntry, so it must name an entry before RunDialog opens
    // the box.
    CurrentEntry = Add({.Message = "Every day"});
    SYSTEMTIME before, after;
    std::string hour, minute, date, message;
    bool remind = true;
    // The clock is read before and after the dialog, so an hour or minute turning over while the
    // box is open still matches one of the two readings.
    GetLocalTime(&before);
    // The check runs on the first timer tick, inside the dialog's modal loop, and only copies
    // values out; they are compared after RunDialog returns.
    RunDialog(IDD_MESSAGE, MessProc, {Check([&](HWND d) {
                                          hour = Text(d, IDC_HOUR);
                                          minute = Text(d, IDC_MINUTE);
                                          date = Text(d, IDC_DATE_MESSAGE);
                                          message = Text(d, IDC_MESSAGE);
                                          remind = IsDlgButtonChecked(d, IDC_REMIND);
                                          EXPECT_EQ(ActiveDialog, d);
                                      }),
                                      Click(IDC_CANCEL)});
    GetLocalTime(&after);
    // remind starts true, so false here shows the box really was read as unchecked for an entry
    // with no repeat time.
    EXPECT_FALSE(remind);
    EXPECT_TRUE(hour == TwoDigits(before.wHour) || hour == TwoDigits(after.wHour)) << hour;
    EXPECT_TRUE(minute == TwoDigits(before.wMinute) || minute == TwoDigits(after.wMinute)) << minute;
    // The date comes from the today the fixture fixed, not from the clock read above.
    EXPECT_EQ(date, "Wednesday June 10, 2026");
    EXPECT_EQ(message, "Every day");
}

TEST_F(DialogTest, MessageShowsAStoredRepeatTime)
{
    // 0x871E has the low byte 0x1E (30) and the high byte 0x87 (0x80 + 7); the expectations below
    // read it back as 07:30 with Remind checked.
    CurrentEntry = Add({.Again = 0x871E, .Message = "Again"});
    std::string hour, minute;
    bool remind = false;
    RunDialog(IDD_MESSAGE, MessProc, {Check([&](HWND d) {
                                          hour = Text(d, IDC_HOUR);
                                          minute = Text(d, IDC_MINUTE);
                                          remind = IsDlgButtonChecked(d, IDC_REMIND);
                                      }),
                                      Click(IDC_CANCEL)});
    EXPECT_TRUE(remind);
    EXPECT_EQ(hour, "07");
    EXPECT_EQ(minute, "30");
    // Cancel must leave the stored repeat time exactly as it was.
    EXPECT_EQ(EntryTable.Slots[CurrentEntry].Again, 0x871E); // cancel stores nothing
}

TEST_F(DialogTest, OkStoresTheRepeatTimeAndStartsTheTimerOnce)
{
    CurrentEntry = Add({.Message = "first"});
    // Each step is one tick: tick Remind, spin to 23 and 59, overwrite the message, then OK stores
    // it all.
    RunDialog(IDD_MESSAGE, MessProc,
              {Click(IDC_REMIND), SpinTo(IDC_HOUR_SPIN, 23), SpinTo(IDC_MINUTE_SPIN, 59),
               Check([](HWND d) { SetDlgItemTextA(d, IDC_MESSAGE, "changed"); }), Click(IDC_OK)});
    // 0x973B is 0x80 + 23 in the high byte and 0x3B (59) in the low byte.
    EXPECT_EQ(EntryTable.Slots[CurrentEntry].Again, 0x973B);
    EXPECT_EQ(MessageOf(EntryTable.Slots[CurrentEntry]), "changed");
    // TimerRunning holds the timer id; the second OK below must leave that same id, proving no
    // second timer was started.
    UINT_PTR timer = TimerRunning;
    EXPECT_NE(timer, 0u);
    CurrentEntry = Add({.Message = "second"});
    RunDialog(IDD_MESSAGE, MessProc, {Click(IDC_REMIND), SpinTo(IDC_HOUR_SPIN, 7), Click(IDC_OK)});
    EXPECT_EQ(TimerRunning, timer);
    EXPECT_EQ(RemindHour(EntryTable.Slots[CurrentEntry].Again), 7);
}

TEST_F(DialogTest, SkipActsAtOnceAndSurvivesEscape)
{
    // Skip is stored at the click itself, so Escape afterwards still keeps it, while the message
    // typed after it and the repeat time stay as they were.
    CurrentEntry = Add({.Again = 0x8101, .Message = "skip me"});
    RunDialog(IDD_MESSAGE, MessProc,
              {Click(IDC_SKIP), Check([](HWND d) { SetDlgItemTextA(d, IDC_MESSAGE, "not stored"); }),
               Key(VK_ESCAPE)});
    const ReminderEntry& entry = EntryTable.Slots[CurrentEntry];
    EXPECT_EQ(entry.Skip, entry.MatchingDate);
    EXPECT_EQ(MessageOf(entry), "skip me");
    EXPECT_EQ(entry.Again, 0x8101);

    // Starting from a Skip that is not the matching date, two clicks of Skip and then OK leave
    // Skip at 0.
    EntryTable.Slots[CurrentEntry].Skip = 5;
    RunDialog(IDD_MESSAGE, MessProc, {Click(IDC_SKIP), Click(IDC_SKIP), Click(IDC_OK)});
    EXPECT_EQ(EntryTable.Slots[CurrentEntry].Skip, 0);
}

TEST_F(DialogTest, FirstEditOfAPassWins)
{
    // The fixture sets EditRequest to 0 in SetUp, and both entries exist, so CurrentEntry 1 and 0
    // are valid.
    Add({.Message = "a"});
    Add({.Message = "b"});
    CurrentEntry = 1;
    RunDialog(IDD_MESSAGE, MessProc, {Click(IDM_EDIT)});
    // EditRequest is one-based: entry index 1 asks for 2.
    EXPECT_EQ(EditRequest, 2);
    CurrentEntry = 0;
    RunDialog(IDD_MESSAGE, MessProc, {Click(IDM_EDIT)});
    // Edit from entry 0 would ask for 1, but the request already made is kept.
    EXPECT_EQ(EditRequest, 2);
}

TEST_F(DialogTest, SpinsStopAtTheirLimits)
{
    CurrentEntry = Add({.Message = "spin"});
    std::string top, bottom;
    // Key posts to whatever has the focus, so each field gets the focus before its arrow key; the
    // spins first go to the limits so that the arrow would pass them.
    RunDialog(IDD_MESSAGE, MessProc,
              {SpinTo(IDC_HOUR_SPIN, 23), Check([](HWND d) { SetFocus(GetDlgItem(d, IDC_HOUR)); }), Key(VK_UP),
               Check([&](HWND d) { top = Text(d, IDC_HOUR); }), SpinTo(IDC_MINUTE_SPIN, 0),
               Check([](HWND d) { SetFocus(GetDlgItem(d, IDC_MINUTE)); }), Key(VK_DOWN),
               Check([&](HWND d) { bottom = Text(d, IDC_MINUTE); }), Click(IDC_CANCEL)});
    EXPECT_EQ(top, "23");
    EXPECT_EQ(bottom, "00");
}

TEST_F(DialogTest, TabOrderSkipsTheMessageAndEnterPressesOk)
{
    CurrentEntry = Add({.Message = "tab"});
    std::vector<int> order;
    std::vector<Step> steps;
    // Records the control id that holds the focus when the step runs.
    auto record = [&](HWND) { order.push_back(GetDlgCtrlID(GetFocus())); };
    steps.push_back(record);
    for (int i = 0; i < 7; ++i) {
        steps.push_back(Key(VK_TAB));
        // Two empty ticks let the dialog manager handle the posted Tab before the focus is read
        // again.
        steps.push_back(Pause());
        steps.push_back(Pause());
        steps.push_back(record);
    }
    steps.push_back([](HWND d) {
        SetFocus(GetDlgItem(d, IDC_MESSAGE));
        SetDlgItemTextA(d, IDC_MESSAGE, "entered");
    });
    steps.push_back(Key(VK_RETURN));
    RunDialog(IDD_MESSAGE, MessProc, steps);
    // Eight readings for seven Tabs: the focus starts on OK, moves through the other controls
    // without landing on the message, and wraps back to OK.
    EXPECT_EQ(order, (std::vector<int>{IDC_OK, IDM_EDIT, IDC_HELP_BUTTON, IDC_SKIP, IDC_REMIND, IDC_HOUR, IDC_MINUTE,
                                       IDC_OK}));
    // Enter typed in the message field still ends the box as OK, and the text typed there is
    // stored.
    EXPECT_EQ(MessageOf(EntryTable.Slots[CurrentEntry]), "entered");
}

// --- The About box -----------------------------------------------------------

TEST_F(DialogTest, AboutStaysOpenOnEscapeClosesOnEnterAndReleasesItsFont)
{
    // Ten openings: each must delete its own title font, so a leak shows on every pass.
    for (int opening = 0; opening < 10; ++opening) {
        HFONT font = nullptr;
        bool openAfterEscape = false;
        INT_PTR result = RunDialog(IDD_ABOUT, AboutProc,
                                   {Check([&](HWND d) {
                                        font = HFONT(SendDlgItemMessageA(d, IDC_TITLE, WM_GETFONT, 0, 0));
                                    }),
                                    Key(VK_ESCAPE), Check([&](HWND d) { openAfterEscape = IsWindow(d); }),
                                    Key(VK_RETURN)});
        // Escape must not close the About box; Enter then ends it with result 1.
        EXPECT_TRUE(openAfterEscape);
        EXPECT_EQ(result, 1);
        ASSERT_NE(font, nullptr);
        // GetObjectType returns 0 for a handle that no longer names a GDI object, so 0 here means
        // the font was deleted with the box.
        EXPECT_EQ(GetObjectType(font), 0u) << "the title font outlived the box";
    }
}

TEST_F(DialogTest, AboutTitleIsBoldArial)
{
    // The LOGFONT is read while the box is open, since its font is deleted when it closes.
    LOGFONTA shown = {};
    RunDialog(IDD_ABOUT, AboutProc, {Check([&](HWND d) {
                                         HFONT font = HFONT(SendDlgItemMessageA(d, IDC_TITLE, WM_GETFONT, 0, 0));
                                         GetObjectA(font, sizeof shown, &shown);
                                     }),
                                     Click(IDC_OK)});
    EXPECT_EQ(shown.lfHeight, 30);
    EXPECT_EQ(shown.lfWeight, FW_BOLD);
    EXPECT_STREQ(shown.lfFaceName, "Arial");
    EXPECT_EQ(shown.lfPitchAndFamily, VARIABLE_PITCH | FF_SWISS);
    EXPECT_EQ(shown.lfQuality, PROOF_QUALITY);
}

// --- The entry editor ----------------------------------------------------------

const char ThreeEntries[] = "[Options]\r\nEntries=3\r\n"
                            "[1]\r\nDay=-6\r\nActive=1\r\nAgain=34565\r\nMessage=Monday\r\n"
                            "[2]\r\nDay=25\r\nMonth=12\r\nBefore=3\r\nActive=1\r\nAgain=34825\r\nMessage=Christmas\r\n"
                            "[3]\r\nDay=0\r\nYear=2027\r\nActive=1\r\nMessage=Next year\r\n";

TEST_F(EditorTest, EmptyTable)
{
    // The test folder holds no settings file yet, so the load leaves the table empty.
    LoadSettings(1);
    RunDialog(IDD_EDITOR, EditProc, {Check([](HWND d) {
                                         // With no entry, only New is enabled and it takes the
                                         // focus.
                                         EXPECT_EQ(Text(d, IDC_POSITION), "(No scheduled event)");
                                         for (int id : {IDC_PREVIOUS, IDC_MOVE_UP, IDC_NEXT, IDC_MOVE_DOWN, IDC_REMOVE})
                                             EXPECT_FALSE(Enabled(d, id)) << id;
                                         EXPECT_TRUE(Enabled(d, IDC_NEW));
                                         EXPECT_EQ(GetDlgCtrlID(GetFocus()), IDC_NEW);
                                         for (int id : {IDC_DAY, IDC_MONTH, IDC_YEAR})
                                             EXPECT_EQ(SendDlgItemMessageA(d, id, CB_GETCURSEL, 0, 0), -1) << id;
                                         EXPECT_EQ(Text(d, IDC_BEFORE), "0");
                                         EXPECT_EQ(Text(d, IDC_AFTER), "0");
                                         EXPECT_FALSE(IsDlgButtonChecked(d, IDC_SKIP));
                                         EXPECT_TRUE(IsDlgButtonChecked(d, IDC_ACTIVE));
                                         EXPECT_FALSE(IsDlgButtonChecked(d, IDC_REMIND));
                                         EXPECT_EQ(Text(d, IDC_MESSAGE), "");
                                         EXPECT_EQ(Text(d, IDC_DATE_EDITOR), "");
                                         EXPECT_EQ(SendDlgItemMessageA(d, IDC_YEAR, CB_GETCOUNT, 0, 0), 11);
                                         EXPECT_EQ(SendDlgItemMessageA(d, IDC_MONTH, CB_GETCOUNT, 0, 0), 13);
                                         // The day list has eight items before day 1 (the 19th
                                         // sits at index 8 + 19 - 1 = 26), so 39 is those eight
                                         // plus 31 days.
                                         EXPECT_EQ(SendDlgItemMessageA(d, IDC_DAY, CB_GETCOUNT, 0, 0), 39);
                                     }),
                                     Click(IDC_CANCEL)});
}

// With no entry, nothing can be typed where it would be lost: the entry's
// controls wait, greyed, for New; removing the last entry greys them again.
const int EntryControls[] = {IDC_ACTIVE, IDC_BEFORE, IDC_BEFORE_SPIN, IDC_MONTH,     IDC_DAY,
                             IDC_YEAR,   IDC_AFTER,  IDC_AFTER_SPIN,  IDC_SKIP,      IDC_REMIND,
                             IDC_HOUR,   IDC_HOUR_SPIN, IDC_MINUTE,   IDC_MINUTE_SPIN, IDC_MESSAGE};

TEST_F(EditorTest, OkPressedFiveTimesOnAFileThatCannotBeWrittenSavesOnceAndShowsOneBox)
{
    // A settings path that names a folder, as a hand-typed shortcut can, and
    // a read-only file: the save fails at once, and the presses of OK queued
    // meanwhile, which the box's own loop hands on, start no second save and
    // no second box.
    for (bool folder : {true, false}) {
        // Both passes need a save that fails at once: a folder cannot be opened as the file, and a
        // read-only file cannot be written.
        SCOPED_TRACE(folder ? "a folder" : "a read-only file");
        if (folder) {
            ASSERT_TRUE(CreateDirectoryA(File.c_str(), nullptr));
        } else {
            WriteFile(ThreeEntries);
            SetFileAttributesA(File.c_str(), FILE_ATTRIBUTE_READONLY);
        }
        LoadSettings(1);
        // The watcher collects the text of each box with this title; counting newlines below
        // counts the boxes.
        BoxWatcher watcher("TQ fatal error");
        INT_PTR result = RunDialog(IDD_EDITOR, EditProc, {[](HWND d) {
                                       // Unchecking Active gives the editor a change to write; all
                                       // five OKs are posted in one tick, so they are queued
                                       // before the first is handled.
                                       CheckDlgButton(d, IDC_ACTIVE, BST_UNCHECKED); // a change to write
                                       for (int press = 0; press < 5; ++press)
                                           PostMessageW(d, WM_COMMAND, IDOK, 0);
                                   }});
        std::string boxes = watcher.Texts();
        EXPECT_EQ(std::count(boxes.begin(), boxes.end(), '\n'), 1) << boxes;
        EXPECT_EQ(boxes.rfind("Could not save the settings file " + File + ": ", 0), 0u) << boxes;
        // The first OK still ends the editor with 1 once its error box is closed.
        EXPECT_EQ(result, 1) << "the first OK ends the editor once its box is answered";
        EXPECT_FALSE(SaveRunning());
        // Released here so the next pass loads its own file into an empty table.
        ReleaseEntryTable();
        if (folder) {
            RemoveDirectoryA(File.c_str());
        } else {
            // The read-only flag is cleared so the file can be read and the folder removed in
            // TearDown.
            SetFileAttributesA(File.c_str(), FILE_ATTRIBUTE_NORMAL);
            EXPECT_EQ(ReadFile(), ThreeEntries) << "the file is left as it was";
        }
    }
}

TEST_F(EditorTest, NothingTypedIsLostOnAnEmptyTable)
{
    LoadSettings(1);
    // Builds a step that checks every control of EntryControls for the given enabled state.
    auto expectEnabled = [](bool enabled) {
        return Check([enabled](HWND d) {
            for (int id : EntryControls)
                EXPECT_EQ(Enabled(d, id), enabled) << id;
        });
    };
    // Text typed after the first New is removed with its entry; only the text of the second New
    // reaches the file.
    RunDialog(IDD_EDITOR, EditProc,
              {expectEnabled(false), Click(IDC_NEW), expectEnabled(true),
               Check([](HWND d) { SetDlgItemTextW(d, IDC_MESSAGE, L"Dentist at 3"); }), Click(IDC_REMOVE),
               expectEnabled(false), Click(IDC_NEW),
               Check([](HWND d) { SetDlgItemTextW(d, IDC_MESSAGE, L"Dentist at 3 🦷"); }), Click(IDC_OK)});
    ReleaseEntryTable();
    // Reloading from the file proves the text was saved, the non-ANSI character set through
    // SetDlgItemTextW included.
    LoadSettings(1);
    ASSERT_EQ(EntryTable.Count, 1);
    EXPECT_EQ(MessageOf(EntryTable.Slots[0]), "Dentist at 3 🦷");
    EXPECT_EQ(EntryTable.Slots[0].Active, 1);
}

TEST_F(EditorTest, OpensOnTheRequestedEntry)
{
    WriteFile(ThreeEntries);
    LoadSettings(1);
    for (int request : {0, 1, 2, 3}) {
        EditRequest = request;
        std::string caption;
        int focus = 0;
        RunDialog(IDD_EDITOR, EditProc, {Check([&](HWND d) {
                                             caption = Text(d, IDC_POSITION);
                                             focus = GetDlgCtrlID(GetFocus());
                                         }),
                                         Click(IDC_CANCEL)});
        // Requests 0 and 1 both open on the first entry; any other request opens on that entry
        // number.
        int shown = request == 0 ? 1 : request;
        EXPECT_EQ(caption, std::to_string(shown) + " of 3");
        // The focus goes to Next, except on the last entry, where Next has nowhere to go and
        // Previous takes it.
        EXPECT_EQ(focus, shown < 3 ? IDC_NEXT : IDC_PREVIOUS) << request;
        // Cleared after each pass so the next request starts from 0.
        EditRequest = 0;
    }
}

TEST_F(EditorTest, DateControlsRefreshTheLabelAtOnceOthersDoNot)
{
    WriteFile(ThreeEntries);
    LoadSettings(1);
    std::string start, afterCheck, afterList, afterBefore;
    RunDialog(IDD_EDITOR, EditProc,
              {Check([&](HWND d) { start = Text(d, IDC_DATE_EDITOR); }), Click(IDC_ACTIVE),
               Check([&](HWND d) {
                   SetDlgItemTextA(d, IDC_MESSAGE, "typed");
                   afterCheck = Text(d, IDC_DATE_EDITOR);
                   // Edits stay in the dialog until OK: the table still holds the file's values.
                   EXPECT_EQ(EntryTable.Slots[0].Active, 1); // not stored yet
                   EXPECT_EQ(MessageOf(EntryTable.Slots[0]), "Monday");
               }),
               Select(IDC_DAY, 8 + 19 - 1), // the 19th
               Check([&](HWND d) { afterList = Text(d, IDC_DATE_EDITOR); }), SpinTo(IDC_AFTER_SPIN, 3),
               Check([&](HWND d) { afterBefore = Text(d, IDC_DATE_EDITOR); }), Click(IDC_CANCEL)});
    // Entry 1 has Day=-6, and the label shows the date worked out from that.
    EXPECT_EQ(start, "Monday June 15, 2026");
    EXPECT_EQ(afterCheck, start);
    EXPECT_EQ(afterList, "Friday June 19, 2026");
    // A position set on the After spin leaves the label as the day list made it.
    EXPECT_EQ(afterBefore, "Friday June 19, 2026");
}

TEST_F(EditorTest, TimeFieldsAreTwoDigitsWideFromTheOpeningOn)
{
    WriteFile(ThreeEntries);
    // 34565 is 0x8705 and 34825 is 0x8809, shown as 07:05 and 08:09.
    LoadSettings(0); // keeps the repeat times: 07:05 and 08:09
    std::string openedHour, openedMinute, nextHour, nextMinute;
    RunDialog(IDD_EDITOR, EditProc, {Check([&](HWND d) {
                                         openedHour = Text(d, IDC_HOUR);
                                         openedMinute = Text(d, IDC_MINUTE);
                                     }),
                                     Click(IDC_NEXT), Check([&](HWND d) {
                                         nextHour = Text(d, IDC_HOUR);
                                         nextMinute = Text(d, IDC_MINUTE);
                                     }),
                                     Click(IDC_CANCEL)});
    // The time fields show two digits both on opening and after Next.
    EXPECT_EQ(openedHour, "07");
    EXPECT_EQ(openedMinute, "05");
    EXPECT_EQ(nextHour, "08");
    EXPECT_EQ(nextMinute, "09");
}

TEST_F(EditorTest, CancelGivesBackTheFilesTableRepeatTimesIncluded)
{
    WriteFile(ThreeEntries);
    // The start-up load drops the repeat times, so the table differs from the file before the
    // editor even opens.
    LoadSettings(1); // start-up: repeat times dropped
    RunDialog(IDD_EDITOR, EditProc,
              {Select(IDC_MONTH, 5), Click(IDC_MOVE_DOWN), Click(IDC_NEW), Click(IDC_NEW), Click(IDC_PREVIOUS),
               Click(IDC_REMOVE), Check([](HWND d) { SetDlgItemTextA(d, IDC_MESSAGE, "edited"); }),
               Click(IDC_PREVIOUS), Click(IDC_CANCEL)});
    // Copied before the reload overwrites the table.
    std::vector<ReminderEntry> afterCancel(EntryTable.Slots, EntryTable.Slots + EntryTable.Count);
    ReleaseEntryTable();
    LoadSettings(0);
    ASSERT_EQ(afterCancel.size(), size_t(EntryTable.Count));
    for (size_t i = 0; i < afterCancel.size(); ++i)
        EXPECT_EQ(std::memcmp(&afterCancel[i], &EntryTable.Slots[i], sizeof(ReminderEntry)), 0) << i;
    EXPECT_EQ(EntryTable.Slots[0].Again, 34565);
}

TEST_F(EditorTest, RemovingTheOnlyEntryLeavesTheFocusOnNew)
{
    WriteFile("[Options]\r\nEntries=1\r\n[1]\r\nActive=1\r\nMessage=only\r\n");
    LoadSettings(1);
    int focus = 0;
    RunDialog(IDD_EDITOR, EditProc, {Check([](HWND) { EXPECT_EQ(GetDlgCtrlID(GetFocus()), IDC_REMOVE); }),
                                     Click(IDC_REMOVE), Check([&](HWND) { focus = GetDlgCtrlID(GetFocus()); }),
                                     Click(IDC_CANCEL)});
    EXPECT_EQ(focus, IDC_NEW);
}

TEST_F(EditorTest, OkSavesTheEditsAndLeavesOtherEntriesAlone)
{
    WriteFile(ThreeEntries);
    LoadSettings(1);
    // Opens on the second entry, the one with Day=25.
    EditRequest = 2;
    RunDialog(IDD_EDITOR, EditProc,
              {Check([](HWND d) { SetDlgItemTextA(d, IDC_MESSAGE, "Boxing Day"); }), Select(IDC_DAY, 8 + 26 - 1),
               Click(IDC_REMIND), SpinTo(IDC_HOUR_SPIN, 23), SpinTo(IDC_MINUTE_SPIN, 59), Click(IDC_OK)});
    std::string saved = ReadFile();
    // Day changes but Month and Before of the same section are written as before.
    EXPECT_NE(saved.find("[2]\r\nDay=26\r\nMonth=12\r\nBefore=3\r\n"), std::string::npos) << saved;
    EXPECT_NE(saved.find("Again=38715\r\nMessage=Boxing Day"), std::string::npos) << saved;
    // The third entry is written as the file had it.
    EXPECT_NE(saved.find("[3]\r\nDay=0\r\nYear=2027"), std::string::npos) << saved;
    EXPECT_NE(TimerRunning, 0u);
}

TEST_F(EditorTest, PastedLineBreaksInBothDialogsStayInTheirEntry)
{
    WriteFile(ThreeEntries);
    LoadSettings(1);
    CurrentEntry = 0;
    // The message dialog's text holds line breaks and a line that looks like a section header and
    // key.
    RunDialog(IDD_MESSAGE, MessProc,
              {Check([](HWND d) { SetDlgItemTextA(d, IDC_MESSAGE, "Pasted note\n[2]\nMessage=not the second entry"); }),
               Click(IDC_OK)});
    // Saved here because the editor later reloads from the file, and this change must be in it.
    ASSERT_TRUE(SaveSettings());
    EditRequest = 3;
    // Bare CR, bare LF and CRLF in one message.
    RunDialog(IDD_EDITOR, EditProc,
              {Check([](HWND d) { SetDlgItemTextA(d, IDC_MESSAGE, "one\rtwo\nthree\r\nfour"); }), Click(IDC_OK)});
    ReleaseEntryTable();
    LoadSettings(1);
    ASSERT_EQ(EntryTable.Count, 3);
    // After a save and reload, every kind of line break reads back as CRLF and the text stays in
    // its own entry.
    EXPECT_EQ(MessageOf(EntryTable.Slots[0]), "Pasted note\r\n[2]\r\nMessage=not the second entry");
    // The pasted "[2]" did not reach the second entry: its fields and message are the file's.
    EXPECT_EQ(EntryTable.Slots[1].Day, 25);
    EXPECT_EQ(EntryTable.Slots[1].Month, 12);
    EXPECT_EQ(EntryTable.Slots[1].Active, 1);
    EXPECT_EQ(MessageOf(EntryTable.Slots[1]), "Christmas");
    EXPECT_EQ(MessageOf(EntryTable.Slots[2]), "one\r\ntwo\r\nthree\r\nfour");
    std::string saved = ReadFile();
    // In the file the breaks are written as the two characters backslash and n, so no pasted line
    // starts a section of its own.
    EXPECT_NE(saved.find("Message=Pasted note\\n[2]\\nMessage=not the second entry\r\n"), std::string::npos) << saved;
}

TEST_F(EditorTest, AboutOpensOverTheEditor)
{
    LoadSettings(1);
    HWND editor = nullptr;
    bool aboutOwnedByEditor = false;
    RunDialog(IDD_EDITOR, EditProc,
              {Check([&](HWND d) { editor = d; }),
               [](HWND d) { PostMessageA(d, WM_COMMAND, IDC_ABOUT, 0); },
               Check([&](HWND about) {
                   aboutOwnedByEditor = GetWindow(about, GW_OWNER) == editor;
                   // While About is open, ActiveDialog still names the editor.
                   EXPECT_EQ(ActiveDialog, editor);
               }),
               Click(IDC_OK), Click(IDC_CANCEL)});
    EXPECT_TRUE(aboutOwnedByEditor);
}

} // namespace
