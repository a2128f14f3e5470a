// The fixtures of the tests that open the program's dialogs: the
// program's resources and a hidden main window as the owner, today fixed,
// help and the browser recorded; for the editor, a settings file of the test's own.
#ifndef TQ_TESTS_DIALOG_FIXTURE_H
#define TQ_TESTS_DIALOG_FIXTURE_H

#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>

#include <string>

#include "data/dates.h"
#include "data/entry.h"
#include "dialog_driver.h"
#include "shell/state.h"
#include "test_folder.h"
#include "tests/entry_helpers.h"
#include "tests/file_bytes.h"

class DialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        InstanceHandle = GetModuleHandleA(nullptr);
        InitCommonControls();
        HelpCall = RecordHelp;
        HelpRequests.clear();
        BrowseCall = RecordBrowse;
        Browsed.clear();
        MainWindow = CreateWindowExA(0, "STATIC", "main", 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr);
        TaskBarOption = 0;
        TimerPeriod = 60000;
        EditRequest = 0;
        FixToday();
    }
    void TearDown() override
    {
        if (TimerRunning)
            KillTimer(MainWindow, ReminderTimerId);
        TimerRunning = 0;
        DestroyWindow(MainWindow);
        MainWindow = nullptr;
        ReleaseEntryTable();
        SetFixedToday(nullptr);
        EXPECT_EQ(ActiveDialog, nullptr);
    }
    // An entry as a load leaves it: with its matching date.
    static int Add(const NewEntry& fields)
    {
        int index = AddEntry(fields);
        ComputeMatchingDate(index);
        return index;
    }
};

class EditorTest : public DialogTest {
protected:
    void SetUp() override
    {
        DialogTest::SetUp();
        Folder.Make("tq-editor");
        File = Folder.File("TQ.INI");
        lstrcpynA(SettingsPath, File.c_str(), PathSize);
    }
    void TearDown() override
    {
        Folder.Remove();
        DialogTest::TearDown();
    }
    void WriteFile(const std::string& text) const { WriteFileBytes(File, text); }
    std::string ReadFile() const { return ReadFileBytes(File); }
    static bool Enabled(HWND d, int id)
    {
        return IsWindowEnabled(GetDlgItem(d, id));
    }
    TestFolder Folder;
    std::string File;
};

#endif
