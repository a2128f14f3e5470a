// The settings document against the real profile functions: for every
// fixture file, every value read through the document equals what
// GetPrivateProfileStringW / GetPrivateProfileIntW return (the document's
// text is UTF-8, the functions' UTF-16), and after a save the profile
// functions read back what was saved and everything else that was there.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "box_watcher.h"
#include "test_folder.h"
#include "data/dates.h"
#include "data/entry.h"
#include "data/messages.h"
#include "data/text_encoding.h"
#include "data/utf8.h"
#include "data/ini_document.h"
#include "tests/ini_lookup.h"
#include "data/settings.h"
#include "resources/ids.h"
#include "shell/state.h"
#include "shell/wide_text.h"
#include "tests/file_bytes.h"

namespace {

// Lists the bare names, not paths, of the .ini files in TQ_FIXTURE_DIR. Each name becomes one
// instance of the ProfileOracle suite. If the search finds nothing, the list is empty and the
// suite gets no parameters.
std::vector<std::string> Fixtures()
{
    std::vector<std::string> names;
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA(TQ_FIXTURE_DIR "\\*.ini", &found);
    if (search == INVALID_HANDLE_VALUE)
        return names;
    // A do-while loop is needed because FindFirstFileA has already filled found with the first
    // match. FindNextFileA returns false once no further file matches.
    do
        names.push_back(found.cFileName);
    while (FindNextFileA(search, &found));
    FindClose(search);
    return names;
}

// UTF-8 beyond ASCII without a byte-order mark: what the program reads as
// UTF-8 and the profile functions as ANSI.
bool IsUtf8WithoutMark(const std::string& bytes)
{
    // Only markLength is read from EncodingOfMark; the encoding it returns is ignored. The result
    // is true only when no mark length is reported, CheckUtf8 accepts the bytes, and it sets
    // nonAscii. So a plain ASCII file gives false.
    size_t markLength;
    EncodingOfMark(bytes.data(), bytes.size(), markLength);
    bool nonAscii;
    return markLength == 0 && CheckUtf8(bytes.data(), bytes.size(), nonAscii) && nonAscii;
}

// Every section and key as the profile functions see them: section -> key -> value.
using ProfileView = std::map<std::string, std::map<std::string, std::string>>;

// Lower-cases byte by byte, so section and key names compare without case, as the profile
// functions match them. The cast to unsigned char keeps bytes above 0x7F from reaching tolower as
// negative values.
std::string Lower(std::string text)
{
    for (char& c : text)
        c = char(tolower((unsigned char)c));
    return text;
}

// GetPrivateProfileStringW into a buffer of size units, as UTF-8.
std::string ProfileString(const std::string& section, const std::string& key, const char* fallback, int size,
                          const std::string& path)
{
    // The buffer holds size UTF-16 units, filled with zeros. GetPrivateProfileStringW returns how
    // many units it copied, without the terminator, so only those units are converted. Example:
    // with size 5 and a stored value "abcdefg", the call copies "abcd" plus a terminator and
    // returns 4.
    std::wstring value(size_t(size), L'\0');
    DWORD length = GetPrivateProfileStringW(Wide(section).c_str(), Wide(key).c_str(), Wide(fallback).c_str(),
                                            value.data(), DWORD(size), Wide(path).c_str());
    return Utf8(value.data(), length);
}

// The UINT result is returned as the function gives it. A negative fallback such as -7 therefore
// comes back as a large unsigned value, and the test compares IniGetInt with exactly that.
UINT ProfileInt(const std::string& section, const std::string& key, int fallback, const std::string& path)
{
    return GetPrivateProfileIntW(Wide(section).c_str(), Wide(key).c_str(), fallback, Wide(path).c_str());
}

// Builds a map from section to key to value for the whole file. Section names come from
// GetPrivateProfileSectionNamesW, and each section's key=value lines from
// GetPrivateProfileSectionW. Each value is then read again through ProfileString, so the map holds
// what a single lookup returns. All section and key names are lower-cased.
ProfileView ReadWithProfileFunctions(const std::string& path)
{
    ProfileView view;
    std::vector<wchar_t> names(1 << 16);
    const std::wstring file = Wide(path);
    DWORD length = GetPrivateProfileSectionNamesW(names.data(), DWORD(names.size()), file.c_str());
    // Both name lists are sequences of zero-terminated strings. The walk stops at the returned
    // length or at the first empty string, whichever comes first.
    for (const wchar_t* section = names.data(); section < names.data() + length && *section;
         section += wcslen(section) + 1) {
        std::vector<wchar_t> keys(1 << 16);
        DWORD got = GetPrivateProfileSectionW(section, keys.data(), DWORD(keys.size()), file.c_str());
        for (const wchar_t* line = keys.data(); line < keys.data() + got && *line; line += wcslen(line) + 1) {
            std::string key = Utf8(line);
            // A line with no '=' keeps the whole line as its key.
            size_t equals = key.find('=');
            if (equals != std::string::npos)
                key.resize(equals);
            auto& keysOfSection = view[Lower(Utf8(section))];
            // the first of duplicates is the one read
            keysOfSection.emplace(Lower(key), ProfileString(Utf8(section), key, "<missing>", 256, path));
        }
    }
    return view;
}

// The suite is parameterised by fixture file name. SetUp makes a scratch folder, loads the fixture
// bytes and calls FixToday. TearDown calls ReleaseEntryTable, clears the fixed date with
// SetFixedToday(nullptr) and removes the folder, so no test sees entries or a date left by
// another.
class ProfileOracle : public ::testing::TestWithParam<std::string> {
protected:
    void SetUp() override
    {
        Folder.Make("tq-oracle");
        Directory = Folder.Path;
        Fixture = ReadFileBytes(std::string(TQ_FIXTURE_DIR "\\") + GetParam());
        FixToday();
    }
    void TearDown() override
    {
        ReleaseEntryTable();
        SetFixedToday(nullptr);
        Folder.Remove();
    }
    // Writes the unchanged fixture bytes to a file of that name in the scratch folder and returns
    // its full path.
    std::string Copy(const char* name)
    {
        std::string path = Folder.File(name);
        WriteFileBytes(path, Fixture);
        return path;
    }
    // The fixture as the profile functions should see it.  They take a file
    // without a byte-order mark for ANSI, where the program reads valid UTF-8
    // as UTF-8: that file is compared with the profile functions reading it
    // with a mark.
    std::string CopyForProfile(const char* name)
    {
        std::string path = Copy(name);
        if (IsUtf8WithoutMark(Fixture))
            WriteFileBytes(path, "\xEF\xBB\xBF" + Fixture);
        return path;
    }
    TestFolder Folder;
    std::string Directory;
    std::string Fixture;
};

// Each section name in the list is paired with each key name, and every pair is looked up both
// ways. The document parses the fixture bytes as they are, while the profile functions read the
// copy that may carry a mark. Sizes 256, 30 and 5 make both sides cut the value short, and
// fallbacks 0, 1, -7 and 60000 cover negative and large defaults.
TEST_P(ProfileOracle, DocumentReadsWhatTheProfileFunctionsRead)
{
    std::string path = CopyForProfile("read.ini");
    IniDocument document;
    ParseIniDocument(document, Fixture);

    // The lists include case variants, padded names, a name containing ']', a key written as
    // ';Day' and names no fixture is expected to hold. Misses must therefore also agree, with both
    // sides returning the fallback.
    std::vector<std::string> sections = {"Options", "options", " Options ", "1", "2", "3", "4", "5", "6", "Notes",
                                         "Missing", "a]b", " 2 "};
    std::vector<std::string> keys = {"Task bar", "TASK BAR", "Timer period", "Entries", "Day",    "Month",
                                     "Year",     "Before",   "After",        "Skip",    "Active", "Again",
                                     "Message",  "Colour",   ";Day",         "Missing", "orphan", "just a line"};
    // IniListNames receives both lists before the loops, and every name they hold afterwards is
    // looked up.
    IniListNames(document, sections, keys);

    for (const std::string& section : sections) {
        for (const std::string& key : keys) {
            SCOPED_TRACE("[" + section + "] " + key);
            for (int size : {256, 30, 5}) {
                std::string real = ProfileString(section, key, "dflt", size, path);
                EXPECT_EQ(IniGetString(document, section.c_str(), key.c_str(), "dflt", size), real) << size;
            }
            for (int fallback : {0, 1, -7, 60000}) {
                UINT real = ProfileInt(section, key, fallback, path);
                EXPECT_EQ(IniGetInt(document, section.c_str(), key.c_str(), fallback), real) << fallback;
            }
        }
    }
}

// Loads the settings from an unmarked copy, gives every entry a new day, remind time and message,
// drops the last entry and saves. The saved file is then read through the profile functions. The
// program's values must match, the dropped sections must be empty, and every key the program does
// not write must keep its old value.
TEST_P(ProfileOracle, SaveIsReadBackAndKeepsWhatTheProgramDoesNotWrite)
{
    std::string original = CopyForProfile("original.ini");
    // The program loads and saves this copy of the raw fixture. The copy that may carry a mark,
    // original.ini, only serves as the baseline seen by the profile functions.
    std::string saved = Copy("saved.ini");
    ProfileView before = ReadWithProfileFunctions(original);

    // SettingsPath is a fixed char array; snprintf cuts a longer path short instead of writing
    // past its end.
    std::snprintf(SettingsPath, sizeof SettingsPath, "%s", saved.c_str());
    LoadSettings(0);
    for (int i = 0; i < EntryTable.Count; ++i) {
        ReminderEntry& entry = EntryTable.Slots[i];
        entry.Day = i + 1;
        entry.Again = EncodeRemindTime(7, 30);
        // The message contains a CR LF pair, a two-byte UTF-8 character and a three-byte one, so
        // the read-back check covers both the line break and non-ASCII text.
        SetMessage(entry, "saved " + std::to_string(i + 1) + " é€\r\nsecond line");
    }
    // The guard keeps Count from going below zero when a fixture has no entries.
    if (EntryTable.Count > 0)
        --EntryTable.Count; // the last section goes
    ASSERT_TRUE(SaveSettings());

    // A file that is UTF-8 without a mark stays so; the profile functions
    // read it as such only with a mark.
    std::string savedBytes = ReadFileBytes(saved);
    if (IsUtf8WithoutMark(savedBytes)) {
        saved = Copy("saved-marked.ini");
        WriteFileBytes(saved, "\xEF\xBB\xBF" + savedBytes);
    }
    const std::string& file = saved;
    EXPECT_EQ(ProfileInt("Options", "Task bar", 99, file), UINT(TaskBarOption));
    EXPECT_EQ(ProfileInt("Options", "Timer period", 99, file), TimerPeriod);
    // Entries must equal the reduced count, not the number that was loaded.
    EXPECT_EQ(int(ProfileInt("Options", "Entries", 99, file)), EntryTable.Count);
    for (int i = 0; i < EntryTable.Count; ++i) {
        std::string section = std::to_string(i + 1);
        const ReminderEntry& entry = EntryTable.Slots[i];
        EXPECT_EQ(int(ProfileInt(section, "Day", 99, file)), entry.Day);
        EXPECT_EQ(int(ProfileInt(section, "Month", 99, file)), entry.Month);
        EXPECT_EQ(int(ProfileInt(section, "Year", 99, file)), entry.Year);
        EXPECT_EQ(int(ProfileInt(section, "Before", 99, file)), entry.Before);
        EXPECT_EQ(int(ProfileInt(section, "After", 99, file)), entry.After);
        EXPECT_EQ(int(ProfileInt(section, "Skip", 99, file)), entry.Skip);
        EXPECT_EQ(int(ProfileInt(section, "Active", 99, file)), entry.Active);
        EXPECT_EQ(int(ProfileInt(section, "Again", 99, file)), entry.Again);
        // The expected text has a backslash and an 'n' where the CR LF pair was. That is how the
        // message reads back from the saved file.
        EXPECT_EQ(ProfileString(section, "Message", "", 256, file), "saved " + section + " é€\\nsecond line");
    }
    // Sections numbered from Count + 1 to LoadedCount were loaded but not saved, so
    // GetPrivateProfileSectionW must find nothing in them. Example: with LoadedCount 3 and Count
    // reduced to 2, section "3" must be empty.
    std::map<std::string, bool> removed;
    for (int i = EntryTable.Count; i < EntryTable.LoadedCount; ++i) {
        std::string section = std::to_string(i + 1);
        removed[section] = true;
        wchar_t keys[64];
        EXPECT_EQ(GetPrivateProfileSectionW(Wide(section).c_str(), keys, 64, Wide(file).c_str()), 0u) << section;
    }

    // These are the keys the program writes, lower-cased to match ProfileView. Inside [options]
    // and the kept numbered sections they are skipped, because their values were changed on
    // purpose. Any other key, and these names in any other section, must come through unchanged.
    static const char* const written[] = {"task bar", "timer period", "entries", "day",    "month",  "year",
                                          "before",   "after",        "skip",    "active", "again", "message"};
    ProfileView after = ReadWithProfileFunctions(saved);
    for (const auto& [section, keys] : before) {
        if (removed.count(section))
            continue;
        // A section belongs to the program when it is "options" or one of "1" to Count.
        bool programSection = section == "options";
        for (int i = 0; i < EntryTable.Count; ++i)
            programSection = programSection || section == std::to_string(i + 1);
        for (const auto& [key, value] : keys) {
            bool isWritten = false;
            for (const char* name : written)
                isWritten = isWritten || (programSection && key == name);
            if (isWritten)
                continue;
            // The ASSERTs stop the test at the first lost section or key, before at() below could
            // throw.
            ASSERT_TRUE(after.count(section)) << "section lost: " << section;
            ASSERT_TRUE(after.at(section).count(key)) << "key lost: [" << section << "] " << key;
            EXPECT_EQ(after.at(section).at(key), value) << "[" << section << "] " << key;
        }
    }
}

// Each test instance is named after its fixture file, cut at the first dot, so "plain.ini" becomes
// "plain".
INSTANTIATE_TEST_SUITE_P(Fixtures, ProfileOracle, ::testing::ValuesIn(Fixtures()),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                             return info.param.substr(0, info.param.find('.'));
                         });

// The platform's own words for an error, as the box gives them.
std::string SystemText(DWORD error)
{
    char text[512] = "";
    DWORD length = FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, error, 0, text,
                                  sizeof text, nullptr);
    while (length > 0 && (text[length - 1] == '\r' || text[length - 1] == '\n' || text[length - 1] == ' '))
        text[--length] = 0;
    return text;
}

// SetUp loads TQ.EXE as a data file into InstanceHandle, so code that reads resources through that
// handle finds the program's resources during each test. TearDown frees it and resets the handle.
class FailedSave : public ::testing::Test {
protected:
    void SetUp() override
    {
        Folder.Make("tq-failed");
        Directory = Folder.Path;
        InstanceHandle = LoadLibraryExA("TQ.EXE", nullptr, LOAD_LIBRARY_AS_DATAFILE);
        ASSERT_NE(InstanceHandle, nullptr);
    }
    void TearDown() override
    {
        ReleaseEntryTable();
        FreeLibrary(InstanceHandle);
        InstanceHandle = nullptr;
        Folder.Remove();
    }
    TestFolder Folder;
    std::string Directory;
    std::string File;
};

// Marking the file read-only makes SaveSettings fail. The box must name the file and the system
// text for access denied, the file must keep its bytes, and Count must stay 1.
TEST_F(FailedSave, ReadOnlyFileShowsTheBoxAndKeepsTheBytes)
{
    File = Directory + "\\readonly.ini";
    const std::string text = "[Options]\r\nEntries=0\r\n";
    WriteFileBytes(File, text);
    SetFileAttributesA(File.c_str(), FILE_ATTRIBUTE_READONLY);
    std::snprintf(SettingsPath, sizeof SettingsPath, "%s", File.c_str());
    LoadSettings(1);
    GrowEntryTable(0);
    // Count is set to 1 after GrowEntryTable, so the save has one entry to write and the last
    // check can see that a failed save leaves it alone.
    EntryTable.Count = 1;
    BoxWatcher watcher("TQ fatal error");
    EXPECT_FALSE(SaveSettings());
    EXPECT_EQ(watcher.Texts(), "Could not save the settings file " + File + ": " + SystemText(ERROR_ACCESS_DENIED) + "\n");
    EXPECT_EQ(ReadFileBytes(File), text);
    EXPECT_EQ(EntryTable.Count, 1);
}

// The "missing" subfolder is never created, so the save must fail with path not found, and the
// folder must still not exist afterwards.
TEST_F(FailedSave, MissingDirectoryShowsTheBox)
{
    File = Directory + "\\missing\\TQ.INI";
    std::snprintf(SettingsPath, sizeof SettingsPath, "%s", File.c_str());
    LoadSettings(1);
    BoxWatcher watcher("TQ fatal error");
    EXPECT_FALSE(SaveSettings());
    EXPECT_EQ(watcher.Texts(), "Could not save the settings file " + File + ": " + SystemText(ERROR_PATH_NOT_FOUND) + "\n");
    EXPECT_EQ(GetFileAttributesA((Directory + "\\missing").c_str()), INVALID_FILE_ATTRIBUTES);
}

// A bare file name resolves under the Windows directory, as the profile functions treat names
// without a path. A name starting with ".\\" is kept exactly as given.
TEST(SettingsFiles, BareNameIsInTheWindowsDirectory)
{
    char windows[MAX_PATH];
    GetWindowsDirectoryA(windows, sizeof windows);
    std::snprintf(SettingsPath, sizeof SettingsPath, "TQ.INI");
    EXPECT_EQ(LocateSettingsFiles().Write, std::string(windows) + "\\TQ.INI");
    std::snprintf(SettingsPath, sizeof SettingsPath, ".\\TQ.INI");
    EXPECT_EQ(LocateSettingsFiles().Write, ".\\TQ.INI");
}

} // namespace
