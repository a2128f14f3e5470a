// The settings file on Windows itself: long paths, files held open by other
// processes for a moment, links, and what a failed save says.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdio>
#include <string>
#include <thread>

#include "box_watcher.h"
#include "shell/files_win32.h"
#include "test_folder.h"
#include "tests/file_bytes.h"
#include "tests/entry_helpers.h"
#include "data/dates.h"
#include "data/entry.h"
#include "data/messages.h"
#include "data/platform.h"
#include "data/settings.h"
#include "shell/state.h"

namespace {

// Each test gets a new folder below the temporary folder, string resources from TQ.EXE, and a
// fixed today. TearDown undoes these in reverse order.
class SettingsFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        Folder.Make("tq-file");
        Directory = Folder.Path;
        InstanceHandle = LoadLibraryExA("TQ.EXE", nullptr, LOAD_LIBRARY_AS_DATAFILE);
        FixToday();
    }
    void TearDown() override
    {
        ReleaseEntryTable();
        SetFixedToday(nullptr);
        FreeLibrary(InstanceHandle);
        InstanceHandle = nullptr;
        Folder.Remove();
    }
    // A settings path of exactly length characters below the test folder.
    std::string PathOfLength(size_t length)
    {
        // Levels of at most 60 'd's are added until the path plus "\TQ.INI" reaches the length.
        // The 1 in room is the backslash. Example: with a 40-character Directory and length 200,
        // the levels are 60, 60 and 30 characters. The path grows 40→101→162→193, and 193 + 7 =
        // 200.
        std::string path = Directory;
        const std::string name = "\\TQ.INI";
        while (path.size() + name.size() < length) {
            size_t room = length - name.size() - path.size() - 1;
            path += "\\" + std::string(std::min<size_t>(room, 60), 'd');
            CreateDirectoryW((L"\\\\?\\" + WidePath(path)).c_str(), nullptr);
        }
        return path + name;
    }
    TestFolder Folder;
    std::string Directory;
};

// By this table, sharing and lock violations are worth a retry even on a read-only file. Access
// denied is worth one only for an existing writable file, not for a read-only file, a folder or a
// missing path.
TEST_F(SettingsFile, OnlyAFileAnotherProgramMayHoldIsTriedAgain)
{
    std::string writable = Directory + "\\writable.ini", readOnly = Directory + "\\read-only.ini";
    WriteFileBytes(writable, "[Options]\r\n");
    WriteFileBytes(readOnly, "[Options]\r\n");
    // Only the read-only attribute tells the two access-denied files apart. RemoveTree clears it
    // before deleting.
    SetFileAttributesA(readOnly.c_str(), FILE_ATTRIBUTE_READONLY);
    const struct {
        const char* Name;
        std::string Path;
        DWORD Error;
        bool Retry;
    } cases[] = {
        {"a file held by a scanner", writable, ERROR_ACCESS_DENIED, true},
        {"a sharing violation", writable, ERROR_SHARING_VIOLATION, true},
        {"a lock violation", readOnly, ERROR_LOCK_VIOLATION, true},
        {"a read-only file", readOnly, ERROR_ACCESS_DENIED, false},
        {"a folder", Directory, ERROR_ACCESS_DENIED, false},
        {"a missing folder", Directory + "\\missing\\TQ.INI", ERROR_ACCESS_DENIED, false},
        {"a missing file", Directory + "\\none.ini", ERROR_PATH_NOT_FOUND, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RetryCanHelp(c.Error, WidePath(c.Path)), c.Retry) << c.Name;
}

TEST_F(SettingsFile, EveryPathTheCommandLineTakesCanBeSaved)
{
    // These lengths reach up to 259 characters, one below the 260 of MAX_PATH.
    for (size_t length : {200u, 253u, 256u, 259u}) {
        std::string path = PathOfLength(length);
        ASSERT_EQ(path.size(), length);
        std::snprintf(SettingsPath, sizeof SettingsPath, "%s", path.c_str());
        // On each length's first load the file does not exist yet. After AddEntry, the count of 1
        // on reload comes from the saves.
        LoadSettings(1);
        AddEntry({.Message = "long path"});
        EXPECT_TRUE(SaveSettings()) << length;
        EntryTable.Slots[0].Day = 7; // the second save replaces an existing file
        EXPECT_TRUE(SaveSettings()) << length;
        // The table is dropped and loaded again, so the checks test what reached the disk, not the
        // table in memory.
        ReleaseEntryTable();
        LoadSettings(1);
        ASSERT_EQ(EntryTable.Count, 1) << length;
        EXPECT_EQ(EntryTable.Slots[0].Day, 7);
        EXPECT_EQ(MessageOf(EntryTable.Slots[0]), "long path");
        ReleaseEntryTable();
    }
}

TEST_F(SettingsFile, AFileHeldOpenForAMomentIsSavedOnceItIsFree)
{
    std::string path = Directory + "\\held.ini";
    std::snprintf(SettingsPath, sizeof SettingsPath, "%s", path.c_str());
    LoadSettings(1);
    AddEntry({.Message = "first"});
    ASSERT_TRUE(SaveSettings());
    // Another process (here: a thread) holds the file without sharing it.
    HANDLE held = CreateFileA(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    // The handle is closed after 400 ms, so SaveSettings has to keep trying at least that long to
    // succeed. The join comes after the save, and the reload only after the handle is closed.
    std::thread release([held] {
        Sleep(400);
        CloseHandle(held);
    });
    SetMessage(EntryTable.Slots[0], "second");
    BoxWatcher watcher("TQ fatal error");
    EXPECT_TRUE(SaveSettings());
    release.join();
    // With no box of that title while the file was held, the save waited without reporting a fatal
    // error.
    EXPECT_EQ(watcher.Texts(), "");
    ReleaseEntryTable();
    LoadSettings(1);
    EXPECT_EQ(MessageOf(EntryTable.Slots[0]), "second");
}

TEST_F(SettingsFile, ALeftOverTemporaryFileNeverBlocksASave)
{
    std::string path = Directory + "\\stale.ini";
    std::snprintf(SettingsPath, sizeof SettingsPath, "%s", path.c_str());
    // Files a crashed save of an earlier run (or of this process id) left.
    std::vector<std::string> stale = {path + ".tq-new"};
    for (int serial = 1; serial <= 50; ++serial)
        stale.push_back(path + ".tq-" + std::to_string(GetCurrentProcessId()) + "-" + std::to_string(serial));
    for (const std::string& name : stale) {
        HANDLE file = CreateFileA(name.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr);
        DWORD written;
        WriteFile(file, "left over", 9, &written, nullptr);
        CloseHandle(file);
    }
    LoadSettings(1);
    AddEntry({.Message = "saved past the stale files"});
    EXPECT_TRUE(SaveSettings());
    ReleaseEntryTable();
    LoadSettings(1);
    EXPECT_EQ(MessageOf(EntryTable.Slots[0]), "saved past the stale files");
    for (const std::string& name : stale) {
        // Reading at most 15 bytes into the zeroed 16 keeps the terminator for EXPECT_STREQ. Each
        // file must still hold exactly "left over".
        char bytes[16] = "";
        DWORD got = 0;
        HANDLE file = CreateFileA(name.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
        ReadFile(file, bytes, sizeof bytes - 1, &got, nullptr);
        CloseHandle(file);
        EXPECT_STREQ(bytes, "left over") << name;
    }
}

TEST_F(SettingsFile, ABareNameMovesToThePerUserFolderWhereWindowsCannotBeWritten)
{
    SettingsFolders folders = ReadSettingsFolders();
    char windows[MAX_PATH], appData[MAX_PATH];
    GetWindowsDirectoryA(windows, sizeof windows);
    GetEnvironmentVariableA("APPDATA", appData, sizeof appData);
    EXPECT_EQ(folders.System, windows);
    EXPECT_EQ(folders.PerUser, std::string(appData) + "\\TQ");
    EXPECT_NE(folders.VirtualStore.find("\\VirtualStore\\windows"), std::string::npos) << folders.VirtualStore;
    EXPECT_TRUE(CanCreateFilesIn(folders.System)); // under Wine the Windows directory can be written

    // The process id keeps runs apart inside the shared Windows directory, which is outside the
    // test folder.
    const std::string name = "TQ-" + std::to_string(GetCurrentProcessId()) + ".INI";
    const std::string system = folders.System + "\\" + name;
    const std::string perUser = folders.PerUser + "\\" + name;
    std::snprintf(SettingsPath, sizeof SettingsPath, "%s", name.c_str());
    HANDLE file = CreateFileA(system.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    // In this C string, "\\" is one backslash, so the file holds "from C:\windows".
    const char text[] = "[Options]\r\nEntries=1\r\n[1]\r\nActive=1\r\nMessage=from C:\\windows\r\n";
    DWORD written;
    WriteFile(file, text, sizeof text - 1, &written, nullptr);
    CloseHandle(file);

    // As a standard user of Windows 10 sees it: the Windows directory cannot
    // be written.
    SetSettingsFolders(&folders, false);
    LoadSettings(1);
    ASSERT_EQ(EntryTable.Count, 1);
    EXPECT_EQ(MessageOf(EntryTable.Slots[0]), "from C:\\windows");
    SetMessage(EntryTable.Slots[0], "saved for this user");
    EXPECT_TRUE(SaveSettings());
    ReleaseEntryTable();
    SetSettingsFolders(nullptr, false);
    // The file in the per-user folder shows the save went there, not into the Windows directory it
    // was loaded from.
    EXPECT_NE(GetFileAttributesA(perUser.c_str()), INVALID_FILE_ATTRIBUTES) << perUser;
    std::snprintf(SettingsPath, sizeof SettingsPath, "%s", perUser.c_str());
    LoadSettings(1);
    ASSERT_EQ(EntryTable.Count, 1);
    EXPECT_EQ(MessageOf(EntryTable.Slots[0]), "saved for this user");
    // Both files lie outside the test folder that TearDown removes, so they are deleted here.
    DeleteFileA(perUser.c_str());
    DeleteFileA(system.c_str());
}

} // namespace
