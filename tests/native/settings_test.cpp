/*
 * Tests for loading and saving the settings file. LoadSettings fills EntryTable, TaskBarOption and
 * TimerPeriod from the file that SettingsPath names, and SaveSettings writes them back and returns
 * false on failure. The MessageEscaping tests pin how a message is normalised, cut to 255
 * characters, escaped into one file line and read back. The SettingsTest cases each start in their
 * own temporary folder with a fixed today, and they call ReleaseEntryTable before loading a second
 * time in one test. The last group sets the Windows, per-user and virtual-store folders through
 * SetSettingsFolders and checks which file is read and which is written.
 */
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "data/ini_document.h"
#include "data/platform.h"
#include "data/message_text.h"
#include "data/settings.h"
#include "shell/state.h"
#include "settings_fixture.h"
#include "table_fixture.h"
#include "tests/file_bytes.h"

namespace {

TEST_F(SettingsTest, NoFileLoadsDefaultsAndTheFirstSaveCreatesIt)
{
    // With no file, a start-up load gives the defaults (task bar 1, timer 60000, no entries) and
    // does not create the file; the first save writes only the Options section, with CR LF line
    // ends.
    LoadSettings(1);
    EXPECT_EQ(TaskBarOption, 1);
    EXPECT_EQ(TimerPeriod, 60000u);
    EXPECT_EQ(EntryTable.Count, 0);
    EXPECT_EQ(EntryTable.LoadedCount, 0);
    EXPECT_FALSE(Exists());
    EXPECT_TRUE(SaveSettings());
    EXPECT_EQ(Read(), "[Options]\r\nTask bar=1\r\nTimer period=60000\r\nEntries=0\r\n");
}

TEST_F(SettingsTest, EntryRoundTripKeepsNegativeDayAndTwoLineMessage)
{
    LoadSettings(1);
    // Growing the table does not add an entry: the test fills slot 0 and then sets Count itself.
    GrowEntryTable(0);
    ReminderEntry& entry = EntryTable.Slots[0];
    entry.Day = -6;
    entry.Year = 2026;
    entry.Skip = 20614;
    entry.Active = 1;
    entry.Again = 34590;
    SetMessage(entry, "Pay the rent\r\nby Friday");
    EntryTable.Count = 1;
    ASSERT_TRUE(SaveSettings());
    EXPECT_EQ(MessageOf(entry), "Pay the rent\r\nby Friday"); // memory keeps CR LF
    // A blank line comes before each entry section, all nine keys are written in this order, and
    // the CR LF break is stored as a backslash-n so the message stays on one line.
    EXPECT_EQ(Read(), "[Options]\r\nTask bar=1\r\nTimer period=60000\r\nEntries=1\r\n\r\n"
                      "[1]\r\nDay=-6\r\nMonth=0\r\nYear=2026\r\nBefore=0\r\nAfter=0\r\nSkip=20614\r\n"
                      "Active=1\r\nAgain=34590\r\nMessage=Pay the rent\\nby Friday\r\n");
    // The table is released before each load, so the values checked below come from the file and
    // not from what this test put in memory.
    ReleaseEntryTable();
    LoadSettings(1);
    ASSERT_EQ(EntryTable.Count, 1);
    EXPECT_EQ(EntryTable.Slots[0].Day, -6);
    EXPECT_EQ(EntryTable.Slots[0].Skip, 20614);
    EXPECT_EQ(EntryTable.Slots[0].Again, 0); // dropped at start-up
    EXPECT_EQ(EntryTable.Slots[0].MatchingDate, 20619);
    EXPECT_EQ(MessageOf(EntryTable.Slots[0]), "Pay the rent\r\nby Friday");
    ReleaseEntryTable();
    LoadSettings(0); // the editor's Cancel takes the stored time over
    EXPECT_EQ(EntryTable.Slots[0].Again, 34590);
}

TEST(MessageEscaping, EveryLineBreakStaysOnTheLineAndComesBackAsCrLf)
{
    struct {
        const char* Memory;
        const char* File;
        const char* Back; // the message after a save and a load
    } cases[] = {
        {"a\r\nb", "a\\nb", "a\r\nb"},
        {"a\rb\nc", "a\\nb\\nc", "a\r\nb\r\nc"},
        {"\n\r", "\\n\\n", "\r\n\r\n"}, // LF then CR: two breaks, not one
        {"\r\n\r\n", "\\n\\n", "\r\n\r\n"},
        {"Pasted note\n[2]\nMessage=not the second entry", "Pasted note\\n[2]\\nMessage=not the second entry",
         "Pasted note\r\n[2]\r\nMessage=not the second entry"},
        {"back\\slash", "back\\slash", "back\\slash"},
        {"", "", ""},
    };
    // Each case must escape to text with no raw CR or LF, so that no message can begin a new line
    // in the file, and every break must come back as CR LF.
    for (auto& c : cases) {
        std::string file = EscapeMessage(c.Memory);
        EXPECT_EQ(file, c.File);
        EXPECT_EQ(file.find_first_of("\r\n"), std::string::npos);
        EXPECT_EQ(UnescapeMessage(file), c.Back);
    }
    // A typed backslash-n comes back as a line break: there is no escape for it.
    EXPECT_EQ(UnescapeMessage("C:\\new"), "C:\r\new");
    // 255 characters with CR LF breaks stay 255 characters either way.
    std::string longest;
    for (int i = 0; i < 127; ++i)
        longest += "\r\n";
    longest += "x";
    // MessageFrom keeps all 255 characters (127 pairs of two plus the x), and escaping turns each
    // two-byte CR LF into the two-byte backslash-n, so the length stays 255.
    EXPECT_EQ(EscapeMessage(MessageFrom(longest)).size(), 255u);
}

TEST(MessageEscaping, AMessageKeepsItsBreaksAsCrLfWithin255Characters)
{
    const std::string a252(252, 'a'), a254(254, 'a');
    struct {
        std::string Typed;
        std::string Kept;
    } cases[] = {
        {"one\ntwo", "one\r\ntwo"},
        {"one\rtwo", "one\r\ntwo"},
        {"one\r\ntwo", "one\r\ntwo"},
        {"a\n\rb\r\r\nc", "a\r\n\r\nb\r\n\r\nc"},
        {"\n", "\r\n"},
        {a254 + "\nx", a254}, // the break does not fit whole: left out, and what follows
        {a252 + "\ncd", a252 + "\r\nc"}, // what follows a break that fits, until full
        {std::string(300, 'a'), std::string(255, 'a')},
        {std::string("before\0after", 12), "before"}, // text ends at a NUL
    };
    // For example, a252 plus "\ncd" is 252 + 2 = 254 for the pair, then c makes 255 and d is
    // dropped; with a254 the pair would reach 256, so it is left out and the x after it goes too.
    for (auto& c : cases)
        EXPECT_EQ(MessageFrom(c.Typed), c.Kept) << c.Typed;
    // A field full of lone breaks keeps 255 characters and whole pairs.
    std::string breaks = MessageFrom(std::string(255, '\n'));
    // The 255 lone LFs each become a CR LF pair: 127 pairs give 254 characters, and a 128th pair
    // would make 256, so it is not added.
    EXPECT_EQ(breaks.size(), 254u);
    EXPECT_EQ(breaks.substr(252), "\r\n");
}

// The loader's one pass over a value reads what unescaping and then
// keeping the text reads.
TEST(MessageEscaping, AValueOfTheFileReadsInOnePassAsInTwo)
{
    // With 253 characters before it, an escaped break reaches exactly 255; one more character
    // pushes the pair to 256.
    const std::string a253(253, 'a');
    const std::string cases[] = {
        "plain",
        "a\\nb",
        "\\\\n",               // a backslash, then the escape
        "\\",                    // a backslash at the end
        "x\\",
        "\r\\n",                // a CR, then the escape: two breaks
        "\\n\n",                // the escape, then an LF: two breaks
        "\r\n\\n\r",
        a253 + "\\nx",           // a break that fits exactly
        a253 + "a\\nx",          // one that does not
        std::string("before\0\\nafter", 15),
        std::string(300, '\\'),
        "表\\n🎂" + std::string(300, 'z'),
    };
    // For every case the one-pass reader must give what unescaping followed by MessageFrom gives,
    // including a NUL, a trailing backslash and the cut in multi-byte text.
    for (const std::string& value : cases)
        EXPECT_EQ(MessageFromFile(value), MessageFrom(UnescapeMessage(value))) << value;
}

TEST(MessageEscaping, TheLimitCountsCharactersAsTheEditControlsDo)
{
    std::string kanji, emoji;
    for (int i = 0; i < 300; ++i) {
        kanji += "表"; // three bytes, one unit
        emoji += "🎂"; // four bytes, two units
    }
    // 255 characters of the Basic Multilingual Plane, 765 bytes, fit.
    EXPECT_EQ(MessageFrom(kanji), kanji.substr(0, 255 * 3));
    // An emoji counts two: 127 of them fit, and the cut never splits one.
    EXPECT_EQ(MessageFrom(emoji), emoji.substr(0, 127 * 4));
    // One unit for x plus 127 emoji at two units each is exactly 255.
    EXPECT_EQ(MessageFrom("x" + emoji), "x" + emoji.substr(0, 127 * 4));
    // With xy, the 127th emoji would bring the count to 256, so only 126 are kept (2 + 252 = 254)
    // and no emoji is split.
    EXPECT_EQ(MessageFrom("xy" + emoji), "xy" + emoji.substr(0, 126 * 4));
    // Bytes that are no UTF-8 count one each and are kept as they are.
    EXPECT_EQ(MessageFrom("caf\xE9"), "caf\xE9");
    // Each byte that is not UTF-8 counts as one character, so 255 of the 300 stay.
    EXPECT_EQ(MessageFrom(std::string(300, '\xE9')), std::string(255, '\xE9'));
}

TEST_F(SettingsTest, MessageLongerThan255IsCut)
{
    // The cut also happens when a message is loaded from the file, not only when it is typed.
    Write("[Options]\nEntries=1\n[1]\nActive=1\nMessage=" + std::string(300, 'm') + "\n");
    LoadSettings(1);
    EXPECT_EQ(std::string(MessageOf(EntryTable.Slots[0])), std::string(255, 'm'));
}

TEST_F(SettingsTest, SurplusSectionsAreCountedAgainstTheLastLoad)
{
    std::string text = "[Options]\r\nEntries=5\r\n";
    for (int i = 1; i <= 5; ++i)
        text += "[" + std::to_string(i) + "]\r\nDay=" + std::to_string(i) + "\r\nActive=1\r\n";
    Write(text);
    LoadSettings(1);
    ASSERT_EQ(EntryTable.Count, 5);
    // Shrinking from 5 to 3 and saving removes sections 4 and 5, because the last load read 5
    // sections.
    EntryTable.Count = 3;
    SaveSettings();
    EXPECT_EQ(Value("Options", "Entries"), "3");
    EXPECT_EQ(Value("3", "Day"), "3");
    EXPECT_EQ(Value("4", "Day"), "<missing>");
    EXPECT_EQ(Value("5", "Day"), "<missing>");

    // The same run grows to 7 and saves, shrinks to 5 and saves: the last
    // load read 5, so sections 6 and 7 are left behind, never read.
    GrowEntryTable(7);
    // Slots 3 to 6 get days 13 to 16, so they are saved as sections 4 to 7.
    for (int i = 3; i < 7; ++i)
        EntryTable.Slots[i].Day = 10 + i;
    EntryTable.Count = 7;
    SaveSettings();
    EXPECT_EQ(Value("7", "Day"), "16");
    EntryTable.Count = 5;
    SaveSettings();
    EXPECT_EQ(Value("Options", "Entries"), "5");
    // After the shrink to 5, sections 6 and 7 lie beyond the 5 that the last load read
    // (LoadedCount), so this save leaves them in place.
    EXPECT_EQ(Value("6", "Day"), "15");
    EXPECT_EQ(Value("7", "Day"), "16");
    EXPECT_EQ(EntryTable.LoadedCount, 5);
}

TEST_F(SettingsTest, WarningDaysAreClampedAtLoadAndSavedClamped)
{
    // Before=15 is clamped to 9 and After=-4 to 0, both at load.
    Write("[Options]\nEntries=1\n[1]\nBefore=15\nAfter=-4\nActive=1\n");
    LoadSettings(1);
    EXPECT_EQ(EntryTable.Slots[0].Before, 9);
    EXPECT_EQ(EntryTable.Slots[0].After, 0);
    EXPECT_EQ(Value("1", "Before"), "15"); // the file keeps its text until the next save
    SaveSettings();
    // The save writes the clamped values, not the text the file had.
    EXPECT_EQ(Value("1", "Before"), "9");
    EXPECT_EQ(Value("1", "After"), "0");
}

TEST_F(SettingsTest, MissingSectionLoadsAsZeroEntryAndOthersStay)
{
    // Entries=2 but there is no section [2]: slot 1 loads as all zeros and an empty message, while
    // [3], beyond the count, is never read.
    Write("[Options]\nEntries=2\n[1]\nDay=5\nActive=1\nMessage=one\n[3]\nDay=7\nMessage=three\n");
    LoadSettings(1);
    ASSERT_EQ(EntryTable.Count, 2);
    EXPECT_EQ(EntryTable.Slots[0].Day, 5);
    EXPECT_EQ(EntryTable.Slots[1].Day, 0);
    EXPECT_EQ(EntryTable.Slots[1].Active, 0);
    EXPECT_EQ(MessageOf(EntryTable.Slots[1]), "");
    SaveSettings();
    // The save writes section 2 with its zero values, and leaves section 3 in the file as it was.
    EXPECT_EQ(Value("2", "Active"), "0");
    EXPECT_EQ(Value("3", "Message"), "three");
}

TEST_F(SettingsTest, NothingChangedLeavesTheFileAlone)
{
    // Written by hand, in another letter case and spacing, but with every
    // value the program would write: a save does not touch the file.
    const std::string text = "; my reminders\n[options]\ntask bar = 1\nTimer period=60000\nEntries=1\n\n"
                             "[1]\nDay=5\nMonth=0\nYear=0\nBefore=0\nAfter=0\nSkip=0\nActive=1\nAgain=0\n"
                             "Message=  spaced\nColour=blue";
    Write(text);
    // The section name and keys in another case, the spaced key, the blanks in the message value
    // and the unknown Colour key must not count as changes.
    LoadSettings(1);
    struct stat before;
    ASSERT_EQ(stat(File.c_str(), &before), 0);
    EXPECT_TRUE(SaveSettings());
    struct stat after;
    ASSERT_EQ(stat(File.c_str(), &after), 0);
    // The same inode shows the file was not replaced, and the next check shows its bytes were not
    // rewritten.
    EXPECT_EQ(before.st_ino, after.st_ino);
    EXPECT_EQ(Read(), text);
}

TEST_F(SettingsTest, ChangesKeepCommentsUnknownKeysAndSections)
{
    Write("; my reminders\n[options]\ntask bar = 0\nEntries=1\n\n[1]\nDay=5\nActive=1\nColour=blue\n\n"
          "[Extra]\nkey=value");
    LoadSettings(1);
    EntryTable.Slots[0].Day = 6;
    SaveSettings();
    // Only the changed Day value is rewritten in place; keys missing from a section are added at
    // its end, after unknown keys and before the blank line, and the comment, the lower-case
    // names, the spacing and [Extra] are kept.
    EXPECT_EQ(Read(), "; my reminders\n[options]\ntask bar = 0\nEntries=1\nTimer period=60000\n\n"
                      "[1]\nDay=6\nActive=1\nColour=blue\nMonth=0\nYear=0\nBefore=0\nAfter=0\nSkip=0\n"
                      "Again=0\nMessage=\n\n[Extra]\nkey=value");
}

TEST_F(SettingsTest, NegativeOrAbsurdEntryCountIsFatal)
{
    // The threadsafe style runs each death test in a freshly started process.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // Each count, negative, far too large, or 100001, must make the load exit with code 1 and a
    // "Not enough memory" message.
    for (const char* count : {"-1", "4000000000", "100001"}) {
        Write(std::string("[Options]\nEntries=") + count + "\n");
        EXPECT_EXIT(LoadSettings(1), ::testing::ExitedWithCode(1), "Not enough memory") << count;
    }
}

TEST_F(SettingsTest, FailedSavesAreReportedAndKeepTheOldFile)
{
    const std::string text = "[Options]\nEntries=0\n";
    Write(text);
    LoadSettings(1);
    GrowEntryTable(0);
    EntryTable.Count = 1;
    // With the file read-only, the save must fail, report the system error on stderr, keep the old
    // text and leave the table as it was.
    chmod(File.c_str(), 0444);
    testing::internal::CaptureStderr();
    EXPECT_FALSE(SaveSettings());
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "TQ fatal error: Could not save the settings file " + File + ": Permission denied\n");
    EXPECT_EQ(Read(), text);
    EXPECT_EQ(EntryTable.Count, 1);

    // A save into a folder that does not exist fails with its own error and does not create that
    // folder.
    std::snprintf(SettingsPath, sizeof SettingsPath, "%s/missing/TQ.INI", Directory.c_str());
    testing::internal::CaptureStderr();
    EXPECT_FALSE(SaveSettings());
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "TQ fatal error: Could not save the settings file " +
                                                          Directory + "/missing/TQ.INI: No such file or directory\n");
    EXPECT_EQ(access((Directory + "/missing").c_str(), F_OK), -1);
}

TEST_F(SettingsTest, BareNameIsInTheCurrentDirectory)
{
    char previous[PathSize];
    ASSERT_NE(getcwd(previous, sizeof previous), nullptr);
    // A bare name in SettingsPath is resolved against the working directory; the test restores the
    // previous one so that later tests are not affected.
    ASSERT_EQ(chdir(Directory.c_str()), 0);
    std::snprintf(SettingsPath, sizeof SettingsPath, "TQ.INI");
    SaveSettings();
    EXPECT_TRUE(Exists());
    ASSERT_EQ(chdir(previous), 0);
}

} // namespace

namespace {

TEST_F(SettingsTest, APastedLineBreakNeverReachesAnotherEntry)
{
    Write("[Options]\r\nEntries=2\r\n[1]\r\nActive=1\r\nMessage=first\r\n[2]\r\nDay=5\r\nActive=1\r\nMessage=second\r\n");
    LoadSettings(1);
    // As a dialog stores it: LF alone, CR alone and CR LF.
    SetMessage(EntryTable.Slots[0], "Pasted note\n[2]\rMessage=not the second entry\r\nend");
    ASSERT_TRUE(SaveSettings());
    ReleaseEntryTable();
    LoadSettings(1);
    ASSERT_EQ(EntryTable.Count, 2);
    EXPECT_EQ(MessageOf(EntryTable.Slots[0]), "Pasted note\r\n[2]\r\nMessage=not the second entry\r\nend");
    EXPECT_EQ(EntryTable.Slots[1].Day, 5);
    EXPECT_EQ(EntryTable.Slots[1].Active, 1);
    EXPECT_EQ(MessageOf(EntryTable.Slots[1]), "second");
    EXPECT_EQ(Read().find("\n[2]\r\nMessage=not"), std::string::npos);
}

TEST_F(SettingsTest, ALinkedFileStaysLinkedAndItsTargetGetsTheText)
{
    const std::string target = Directory + "/real.ini";
    const std::string link = Directory + "/link.ini";
    WriteFileBytes(target, "[Options]\nEntries=0\n");
    // The link target is relative, so it resolves to real.ini in the link's own folder.
    ASSERT_EQ(symlink("real.ini", link.c_str()), 0);
    std::snprintf(SettingsPath, sizeof SettingsPath, "%s", link.c_str());
    LoadSettings(1);
    TimerPeriod = 1234;
    ASSERT_TRUE(SaveSettings());
    struct stat status;
    ASSERT_EQ(lstat(link.c_str(), &status), 0);
    // After the save the settings path is still a link, and the new text is in the file it points
    // to.
    EXPECT_TRUE(S_ISLNK(status.st_mode));
    EXPECT_NE(ReadFileBytes(target).find("Timer period=1234"), std::string::npos);
    std::remove(link.c_str());
    std::remove(target.c_str());
}

TEST_F(SettingsTest, PlantedOrLeftOverTemporaryFilesAreNeverWrittenThroughAndNeverBlock)
{
    Write("[Options]\nEntries=0\n");
    const std::string victim = Directory + "/victim";
    WriteFileBytes(victim, "keep me");
    // Links and stale files at every name a save of this process could pick
    // first, and at the fixed name of earlier versions.
    std::vector<std::string> planted = {File + ".tq-new"};
    // The planted names are File.tq-new and File.tq-<pid>-<serial> for serials 1 to 300; even
    // indices are links to the victim and odd ones are ordinary left-over files.
    for (int serial = 1; serial <= 300; ++serial)
        planted.push_back(File + ".tq-" + std::to_string(getpid()) + "-" + std::to_string(serial));
    for (size_t i = 0; i < planted.size(); ++i) {
        if (i % 2 == 0)
            ASSERT_EQ(symlink(victim.c_str(), planted[i].c_str()), 0);
        else
            WriteFileBytes(planted[i], "left over");
    }
    LoadSettings(1);
    TimerPeriod = 4321;
    EXPECT_TRUE(SaveSettings());
    EXPECT_NE(Read().find("Timer period=4321"), std::string::npos);
    // The save must succeed without writing through any link, so the victim keeps its text, and
    // every planted name still exists afterwards.
    EXPECT_EQ(ReadFileBytes(victim), "keep me");
    for (const std::string& name : planted) {
        struct stat status;
        EXPECT_EQ(lstat(name.c_str(), &status), 0) << name;
        std::remove(name.c_str());
    }
    std::remove(victim.c_str());
}

TEST_F(SettingsTest, ASaveLeavesNoTemporaryFileAndKeepsTheFilesMode)
{
    Write("[Options]\nEntries=0\n");
    chmod(File.c_str(), 0600);
    LoadSettings(1);
    TimerPeriod = 99;
    ASSERT_TRUE(SaveSettings());
    struct stat status;
    ASSERT_EQ(stat(File.c_str(), &status), 0);
    // The save keeps the file's 0600 mode.
    EXPECT_EQ(status.st_mode & 0777, 0600u);
    std::string listing;
    if (DIR* folder = opendir(Directory.c_str())) {
        // Names starting with a dot (. and ..) are skipped, so the listing shows every other file,
        // and TQ.INI must be the only one.
        while (dirent* item = readdir(folder))
            if (item->d_name[0] != '.')
                listing += std::string(item->d_name) + " ";
        closedir(folder);
    }
    EXPECT_EQ(listing, "TQ.INI ");
}

} // namespace

namespace {

// A bare file name where the Windows directory cannot be written: the file
// lives in the per-user folder, and starts from what the Windows directory
// (or Windows' virtual store) holds.
class PerUserSettingsTest : public SettingsTest {
protected:
    void SetUp() override
    {
        SettingsTest::SetUp();
        Folders.System = Directory + "/windows";
        // Only appdata is created, not appdata/TQ, so any save that writes the per-user file must
        // create that folder itself.
        Folders.PerUser = Directory + "/appdata/TQ";
        Folders.VirtualStore = Directory + "/virtualstore";
        mkdir(Folders.System.c_str(), 0755);
        mkdir((Directory + "/appdata").c_str(), 0755);
        mkdir(Folders.VirtualStore.c_str(), 0755);
        std::snprintf(SettingsPath, sizeof SettingsPath, "TQ.INI");
    }
    void TearDown() override
    {
        // The folders are set back to none before the files are removed; the folders are removed
        // deepest first, so that each rmdir finds them empty.
        SetSettingsFolders(nullptr, false);
        for (const std::string& file : {SystemFile(), PerUserFile(), VirtualFile()})
            std::remove(file.c_str());
        for (const std::string& folder : {Folders.System, Folders.PerUser, Directory + "/appdata", Folders.VirtualStore})
            rmdir(folder.c_str());
        SettingsTest::TearDown();
    }
    std::string SystemFile() const { return Folders.System + "/TQ.INI"; }
    std::string PerUserFile() const { return Folders.PerUser + "/TQ.INI"; }
    std::string VirtualFile() const { return Folders.VirtualStore + "/TQ.INI"; }
    SettingsFolders Folders;
};

TEST(CanCreateFilesIn, TriesAndLeavesNothing)
{
    char pattern[] = "/tmp/tq-probe-XXXXXX";
    std::string folder = mkdtemp(pattern);
    EXPECT_TRUE(CanCreateFilesIn(folder));
    // rmdir succeeds only on an empty folder, so this shows the probe removed the file it created.
    EXPECT_EQ(rmdir(folder.c_str()), 0) << "the probe file is gone";
    EXPECT_FALSE(CanCreateFilesIn(folder + "/missing"));
}

TEST_F(PerUserSettingsTest, AWritableWindowsDirectoryKeepsTheFile)
{
    // With a writable Windows directory, reads and writes both go to its file, no per-user folder
    // is named, and a save does not create one.
    SetSettingsFolders(&Folders, true);
    SettingsFiles files = LocateSettingsFiles();
    EXPECT_EQ(files.Read, SystemFile());
    EXPECT_EQ(files.Write, SystemFile());
    EXPECT_EQ(files.Folder, "");
    LoadSettings(1);
    ASSERT_TRUE(SaveSettings());
    EXPECT_TRUE(FileExists(SystemFile()));
    EXPECT_FALSE(FileExists(Folders.PerUser));
}

TEST_F(PerUserSettingsTest, AnUnwritableWindowsDirectoryIsTakenOverOnceAndThenLeftAlone)
{
    SetSettingsFolders(&Folders, false);
    struct Case {
        const char* What;
        bool InSystem, InVirtualStore;
        const char* Message;
    } cases[] = {
        {"nothing yet: a new file in the per-user folder", false, false, ""},
        {"the Windows directory's file", true, false, "in the Windows directory"},
        {"the virtual store's copy wins over the file it was copied from", true, true, "in the virtual store"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        // Each case begins with no per-user file or folder and none in the Windows directory or
        // the virtual store, so earlier cases leave nothing behind.
        std::remove(PerUserFile().c_str());
        rmdir(Folders.PerUser.c_str());
        std::remove(SystemFile().c_str());
        std::remove(VirtualFile().c_str());
        const std::string kept = "; kept as it was\n[Options]\nEntries=1\n[1]\nActive=1\nMessage=";
        if (c.InSystem)
            WriteFileBytes(SystemFile(), kept + "in the Windows directory\n");
        if (c.InVirtualStore)
            WriteFileBytes(VirtualFile(), kept + "in the virtual store\n");
        LoadSettings(1);
        // An entry loads only when the Windows directory holds a file; in the third case its
        // message comes from the virtual store's copy.
        EXPECT_EQ(EntryTable.Count, c.InSystem ? 1 : 0);
        if (EntryTable.Count) {
            EXPECT_EQ(MessageOf(EntryTable.Slots[0]), c.Message);
        }
        // The first save writes the per-user file, even with nothing changed,
        // and leaves the files it started from alone.
        ASSERT_TRUE(SaveSettings());
        std::string saved = ReadFileBytes(PerUserFile());
        if (c.InSystem) {
            // rfind with position 0 tests for a prefix: the per-user file starts with the comment
            // and text of the file it was taken over from.
            EXPECT_EQ(saved.rfind("; kept as it was\n[Options]\nEntries=1\n", 0), 0u) << saved;
            EXPECT_NE(saved.find(std::string("Message=") + c.Message + "\n"), std::string::npos) << saved;
            EXPECT_EQ(ReadFileBytes(SystemFile()), kept + "in the Windows directory\n");
        } else {
            EXPECT_EQ(saved, "[Options]\r\nTask bar=1\r\nTimer period=60000\r\nEntries=0\r\n");
        }
        // From then on the per-user file is read and written.
        WriteFileBytes(VirtualFile(), "[Options]\nEntries=0\n");
        ReleaseEntryTable();
        LoadSettings(1);
        EXPECT_EQ(EntryTable.Count, c.InSystem ? 1 : 0);
        EXPECT_EQ(LocateSettingsFiles().Read, PerUserFile());
        ReleaseEntryTable();
    }
}

} // namespace
