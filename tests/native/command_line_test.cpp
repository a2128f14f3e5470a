/*
 * Checks the pure helpers the shell relies on at start-up: splitting the text after the program's
 * name off the command line, reading it as an optional /e switch and a settings path, building the
 * help and guide paths beside the program, putting the guide's address into a browser's
 * association command, and falling back from useless timer periods. Each test walks a table of
 * inputs with their expected results and tags any failure with the input.
 */
#include <gtest/gtest.h>

#include <string>

#include "shell/command_line.h"

namespace {

// One reading of a command tail: the path it leaves in the buffer, and the edit flag a leading /e
// or /E sets to 1.
struct TailCase {
    const char* Tail;
    const char* Path;
    int Edit;
};

TEST(CommandTail, EveryReading)
{
    // A null, blank or empty-quoted tail gives the default "TQ.INI"; the switch counts only at the
    // very start, and only spaces after it are skipped.
    const TailCase cases[] = {
        {nullptr, "TQ.INI", 0},
        {"", "TQ.INI", 0},
        {"   ", "TQ.INI", 0},
        {"/e", "TQ.INI", 1},
        {"/E", "TQ.INI", 1},
        {"/e   C:\\tq\\my.ini", "C:\\tq\\my.ini", 1},
        {"/emy.ini", "my.ini", 1},
        {"/x my.ini", "/x my.ini", 0},
        {"my.ini /e", "my.ini /e", 0},
        {"  my.ini", "my.ini", 0},
        {"my.ini  ", "my.ini  ", 0},               // trailing blanks stay
        {"/e\tmy.ini", "\tmy.ini", 1},             // a tab is not skipped
        {"\"C:\\My Files\\tq.ini\"", "C:\\My Files\\tq.ini", 0}, // one pair of quotes is dropped
        {"/e \"C:\\My Files\\tq.ini\"  ", "C:\\My Files\\tq.ini", 1},
        {"\"a\" \"b\"", "\"a\" \"b\"", 0},         // not one pair: taken whole
        {"\"unclosed", "\"unclosed", 0},
        {"\"\"", "TQ.INI", 0},
    };
    for (const TailCase& c : cases) {
        // Starting from "old" shows that each reading writes the buffer rather than leaving it.
        char path[260] = "old";
        int edit = 0;
        // The null tail is printed as "null", because streaming a null char pointer is undefined.
        EXPECT_EQ(ParseCommandTail(c.Tail, path, sizeof path, edit), CommandLineResult::Ok) << (c.Tail ? c.Tail : "null");
        EXPECT_STREQ(path, c.Path) << (c.Tail ? c.Tail : "null");
        EXPECT_EQ(edit, c.Edit) << (c.Tail ? c.Tail : "null");
    }
}

// CommandTail skips leading blanks and tabs, then the program's name and the blanks and tabs after
// it; a tab ends even a quoted name.
TEST(CommandTail, TakenFromTheWholeCommandLine)
{
    const struct {
        const char* Line;
        const char* Tail;
    } cases[] = {
        {"TQ.EXE", ""},
        {"TQ.EXE /e my.ini", "/e my.ini"},
        {"C:\\TQ\\TQ.EXE \t /e my.ini  ", "/e my.ini  "}, // blanks and tabs after the name; trailing ones stay
        {"\"C:\\TQ\\TQ.EXE\"/e file.ini", "/e file.ini"},  // a quoted name ends at its closing quote
        {"\"C:\\My Programs\\TQ.EXE\" my.ini", "my.ini"},
        {"  \t TQ.EXE my.ini", "my.ini"},                   // leading blanks and tabs are skipped first
        {"TQ.EXE\tmy.ini", "my.ini"},                        // a tab ends an unquoted name
        {"\"C:\\TQ\\TQ\t.EXE\" x", ".EXE\" x"},            // and a quoted one
        {"\"unclosed name", ""},
        {"\"\" my.ini", "my.ini"},
        {"", ""},
        {"   ", ""},
    };
    for (auto& c : cases)
        EXPECT_STREQ(CommandTail(c.Line), c.Tail) << c.Line;
    // A null line yields a null tail, which ParseCommandTail reads as the default path.
    EXPECT_EQ(CommandTail(nullptr), nullptr);
}

// With a 260-byte buffer, 259 characters plus the terminator is the most that fits; 260 is refused
// and leaves the path empty.
TEST(CommandTail, LongestPathFitsLongerIsRefused)
{
    char path[260];
    int edit = 0;
    std::string fits(259, 'a');
    EXPECT_EQ(ParseCommandTail(fits.c_str(), path, sizeof path, edit), CommandLineResult::Ok);
    EXPECT_EQ(std::string(path), fits);
    std::string tooLong(260, 'a');
    EXPECT_EQ(ParseCommandTail(tooLong.c_str(), path, sizeof path, edit), CommandLineResult::PathTooLong);
    EXPECT_STREQ(path, "");
    // The enclosing quotes are dropped before the length is judged, so the quoted 259 characters
    // still fit.
    std::string quoted = "\"" + fits + "\"";
    EXPECT_EQ(ParseCommandTail(quoted.c_str(), path, sizeof path, edit), CommandLineResult::Ok);
    // Refusal holds when a switch comes first and the path is far beyond the buffer.
    std::string huge(100000, 'b');
    EXPECT_EQ(ParseCommandTail(("/e " + huge).c_str(), path, sizeof path, edit), CommandLineResult::PathTooLong);
}

// The WinHelp file: the program's name with ".HLP"; the guide: "TQ.HTM" in
// the program's folder, whatever the program is called.
TEST(HelpPaths, BesideTheProgram)
{
    struct {
        const char* Program;
        const char* Help;
        const char* Guide;
    } cases[] = {
        {"C:\\Program Files\\TQ\\TQ.EXE", "C:\\Program Files\\TQ\\TQ.HLP", "C:\\Program Files\\TQ\\TQ.HTM"},
        {"C:\\TQ", "C:\\TQ.HLP", "C:\\TQ.HTM"},
        {"C:\\dir.d\\TQ", "C:\\dir.d\\TQ.HLP", "C:\\dir.d\\TQ.HTM"},
        {"C:TQ.EXE", "C:TQ.HLP", "C:TQ.HTM"},
        {"C:\\a\\tq.backup.exe", "C:\\a\\tq.backup.HLP", "C:\\a\\TQ.HTM"},
        {"C:\\tools\\remind.exe", "C:\\tools\\remind.HLP", "C:\\tools\\TQ.HTM"},
        {"\\\\server\\share\\TQ.EXE", "\\\\server\\share\\TQ.HLP", "\\\\server\\share\\TQ.HTM"},
        {"/unix/style/TQ.EXE", "/unix/style/TQ.HLP", "/unix/style/TQ.HTM"},
        {"TQ.EXE", "TQ.HLP", "TQ.HTM"},
    };
    for (auto& c : cases) {
        char help[260], guide[260];
        EXPECT_TRUE(MakeHelpPath(c.Program, help, sizeof help));
        EXPECT_STREQ(help, c.Help);
        EXPECT_TRUE(MakeGuidePath(c.Program, guide, sizeof guide));
        EXPECT_STREQ(guide, c.Guide);
    }
    // Both fit a path buffer, or are refused and left empty.
    char path[260];
    std::string longest = std::string(251, 'x') + ".EXE"; // 255 + ".HLP" - ".EXE" fits
    EXPECT_TRUE(MakeHelpPath(longest.c_str(), path, sizeof path));
    // With no extension, ".HLP" is appended: 257 + 4 = 261 characters, over the buffer, so it is
    // refused and emptied.
    std::string tooLong(257, 'x');
    EXPECT_FALSE(MakeHelpPath(tooLong.c_str(), path, sizeof path));
    EXPECT_STREQ(path, "");
    std::string folder = std::string(252, 'x') + "\\";
    EXPECT_TRUE(MakeGuidePath((folder + "TQ.EXE").c_str(), path, sizeof path)); // 253 + 6 characters
    // One more character in the folder makes the guide path 260 characters, which leaves no room
    // for the terminator.
    EXPECT_FALSE(MakeGuidePath(("y" + folder + "TQ.EXE").c_str(), path, sizeof path));
    EXPECT_STREQ(path, "");
}

// %1, %l, %L and %0 take the address; other digits and %* become nothing; %% is one percent sign.
// A command with no place for it gets the address quoted after one space, its own trailing blanks
// dropped.
TEST(AssociationCommand, TheArgumentTakesItsPlace)
{
    const std::wstring url = L"file:///C:/Program%20Files/TQ/TQ.HTM#1001";
    struct {
        const wchar_t* Command;
        std::wstring Line;
    } cases[] = {
        {L"\"C:\\Edge\\msedge.exe\" --single-argument %1", L"\"C:\\Edge\\msedge.exe\" --single-argument " + url},
        {L"\"C:\\Firefox\\firefox.exe\" -osint -url \"%1\"", L"\"C:\\Firefox\\firefox.exe\" -osint -url \"" + url + L"\""},
        {L"\"C:\\b.exe\" \"%L\" %*", L"\"C:\\b.exe\" \"" + url + L"\" "},
        {L"b.exe %l %0", L"b.exe " + url + L" " + url},
        {L"b.exe %2 %9 %1", L"b.exe   " + url},
        {L"b.exe 100%% %1", L"b.exe 100% " + url},
        {L"b.exe %x %1 %", L"b.exe %x " + url + L" %"}, // not places: kept
        {L"\"C:\\IE\\iexplore.exe\"", L"\"C:\\IE\\iexplore.exe\" \"" + url + L"\""},
        {L"b.exe -nohome  ", L"b.exe -nohome \"" + url + L"\""},
        {L"", L" \"" + url + L"\""},
    };
    for (auto& c : cases)
        EXPECT_EQ(FillAssociationCommand(c.Command, url), c.Line) << ::testing::PrintToString(std::wstring(c.Command));
}

} // namespace

#include "shell/state.h"

namespace {

// Zero and anything above 86,400,000 (one day in milliseconds) read as 60,000; even 1 is kept.
TEST(TimerPeriod, UselessValuesFallBackToOneMinute)
{
    const uint32_t cases[][2] = {{0, 60000},       {1, 1},         {2000, 2000},          {60000, 60000},
                                 {86400000, 86400000}, {86400001, 60000}, {4294967295u, 60000}};
    for (auto& c : cases) {
        TimerPeriod = c[0];
        EXPECT_EQ(EffectiveTimerPeriod(), c[1]) << c[0];
    }
    // TimerPeriod is shared state, so it goes back to 0, which reads as one minute, for the tests
    // after this one.
    TimerPeriod = 0;
}

} // namespace
