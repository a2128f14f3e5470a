// The shell services on Windows, with the strings of the built TQ.EXE.
#include <gtest/gtest.h>
#include <windows.h>

#include "data/entry.h"
#include "resources/strings.h"
#include "shell/services.h"
#include "shell/state.h"

namespace {

// The fixture loads TQ.EXE once for the whole suite as a data file, which maps its resources
// without running its code. It points InstanceHandle at that module, so every LoadText in these
// tests reads TQ.EXE's string table.
class ProgramStrings : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        Program = LoadLibraryExA("TQ.EXE", nullptr, LOAD_LIBRARY_AS_DATAFILE);
        ASSERT_NE(Program, nullptr) << "TQ.EXE must lie in the working directory";
        InstanceHandle = Program;
    }
    static void TearDownTestSuite()
    {
        // The global is cleared before the module is freed, so it never names an unloaded module.
        InstanceHandle = nullptr;
        FreeLibrary(Program);
    }
    static HMODULE Program;
};
HMODULE ProgramStrings::Program;

TEST_F(ProgramStrings, EveryCatalogueTextLoadsByNumber)
{
// TQ_STRING_TABLE expands this macro once for each (id, text) pair, so every catalogue string is
// checked. On a failure, #id prints the identifier's name.
#define TQ_CHECK_STRING(id, text) EXPECT_STREQ(LoadText(id), text) << #id;
    TQ_STRING_TABLE(TQ_CHECK_STRING)
#undef TQ_CHECK_STRING
}

TEST_F(ProgramStrings, AbsentNumbersLoadEmpty)
{
    // LoadText gives an empty string, not a failure, for each of these numbers.
    for (int id : {0, 1023, 1035, 1039, 1053, 1087, 1098, 4000})
        EXPECT_STREQ(LoadText(id), "") << id;
}

TEST_F(ProgramStrings, RunsOfWeekdaysAndMonths)
{
    char name[SHORT_TEXT_SIZE];
    // Saturday at offset 6 fits a run that starts with Sunday. December at offset 12 puts the
    // months after the base, numbered from 1.
    LoadTextInto(IDS_WEEKDAY_FIRST + 6, name, sizeof name);
    EXPECT_STREQ(name, "Saturday");
    LoadTextInto(IDS_ALL_MONTHS + 12, name, sizeof name);
    EXPECT_STREQ(name, "December");
}

TEST_F(ProgramStrings, SharedBufferAndBoundedCopies)
{
    // LoadText returns a shared buffer, so the next call overwrites it. By the check, first
    // already holds the second text.
    char* first = LoadText(IDS_NO_WINDOW);
    LoadText(IDS_NO_TIMER);
    EXPECT_STREQ(first, "No timer left");
    char small[6];
    // The copy is bounded by the buffer size and terminated. Six bytes hold five characters, "(No
    // s", plus the NUL.
    LoadTextInto(IDS_NO_EVENT, small, sizeof small);
    EXPECT_STREQ(small, "(No s");
}

TEST(NowTimeCode, MatchesTheLocalClock)
{
    SYSTEMTIME before, after;
    GetLocalTime(&before);
    // The local clock is read before and after, so a minute that turns over in between still
    // matches one of the two reads.
    int32_t code = NowTimeCode();
    GetLocalTime(&after);
    EXPECT_TRUE(code == EncodeRemindTime(before.wHour, before.wMinute) ||
                code == EncodeRemindTime(after.wHour, after.wMinute));
    EXPECT_NE(code & 0x8000, 0);
}

TEST(ReadLocalDate, IsTheLocalDate)
{
    SYSTEMTIME now;
    GetLocalTime(&now);
    CalendarDate date = ReadLocalDate();
    EXPECT_EQ(date.Year, now.wYear);
    EXPECT_EQ(date.Month, now.wMonth);
    EXPECT_EQ(date.Day, now.wDay);
}

} // namespace

namespace {

TEST(StartReminderTimer, StartsOnceAndKeepsItsInterval)
{
    // The hidden STATIC window gives SetTimer a window to attach to.
    MainWindow = CreateWindowExA(0, "STATIC", "main", 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(MainWindow, nullptr);
    TaskBarOption = 0;
    TimerPeriod = 0; // useless: runs at the default minute instead
    StartReminderTimer();
    UINT_PTR first = TimerRunning;
    EXPECT_NE(first, 0u);
    TimerPeriod = 5;
    StartReminderTimer(); // changes nothing: no second timer, no new interval
    EXPECT_EQ(TimerRunning, first);
    // The test undoes everything by hand (timer, global, window), so later tests start with no
    // timer.
    KillTimer(MainWindow, ReminderTimerId);
    TimerRunning = 0;
    DestroyWindow(MainWindow);
    MainWindow = nullptr;
}

} // namespace

namespace {

// This callback runs once for each face the enumeration reports. It counts through the int whose
// address came in as LPARAM. Returning nonzero keeps the enumeration going.
int CALLBACK CountFace(const LOGFONTA*, const TEXTMETRICA*, DWORD, LPARAM count)
{
    ++*reinterpret_cast<int*>(count);
    return 1;
}

// The prefix the scripts make carries Wine's own fonts: the dialogs' MS Sans
// Serif and the Marlett of the caption buttons are real faces, not stand-ins.
TEST(Fonts, TheDialogAndCaptionFontsAreInstalled)
{
    HDC dc = GetDC(nullptr);
    for (const char* face : {"MS Sans Serif", "Marlett", "Tahoma"}) {
        // A zeroed LOGFONT with DEFAULT_CHARSET and a face name lists that face in every character
        // set. lstrcpynA stops within LF_FACESIZE, including the NUL.
        LOGFONTA wanted = {};
        wanted.lfCharSet = DEFAULT_CHARSET;
        lstrcpynA(wanted.lfFaceName, face, LF_FACESIZE);
        int count = 0;
        EnumFontFamiliesExA(dc, &wanted, CountFace, reinterpret_cast<LPARAM>(&count), 0);
        EXPECT_GT(count, 0) << face;
    }
    ReleaseDC(nullptr, dc);
}

} // namespace
