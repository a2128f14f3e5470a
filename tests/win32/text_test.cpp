// Text in any script through the real dialogs, on the system code page this
// run has (the test is run under 1252, 1251 and 932): what a file holds
// shows exactly in both dialogs, a message nobody changed keeps its bytes,
// and what is typed or pasted is saved exactly.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "data/entry.h"
#include "data/messages.h"
#include "data/settings.h"
#include "dialog_fixture.h"
#include "dialogs/dialogs.h"
#include "resources/ids.h"
#include "shell/wide_text.h"
#include "tests/test_text.h"

namespace {

// The system's legacy ANSI code page, as the program finds it.
UINT SystemCodePage()
{
    UINT codePage = 0;
    GetLocaleInfoW(LOCALE_SYSTEM_DEFAULT, LOCALE_IDEFAULTANSICODEPAGE | LOCALE_RETURN_NUMBER,
                   reinterpret_cast<LPWSTR>(&codePage), sizeof codePage / sizeof(WCHAR));
    return codePage;
}

std::wstring WindowText(HWND control)
{
    std::wstring text(size_t(GetWindowTextLengthW(control)) + 1, L'\0');
    text.resize(size_t(GetWindowTextW(control, text.data(), int(text.size()))));
    return text;
}

// Sets a control's text as a paste or a program would, in UTF-16.
Step Paste(int id, std::wstring text)
{
    return [id, text](HWND dialog) { SendDlgItemMessageW(dialog, id, WM_SETTEXT, 0, LPARAM(text.c_str())); };
}

const std::string Everything = "Позвонить маме 🎂 生日 Ελλάδα";
const std::wstring EverythingWide = L"Позвонить маме 🎂 生日 Ελλάδα";

// A file of one due entry with every key the program writes, so that a save
// that changes nothing writes nothing; its message holds a line break.
std::string Body(const std::string& message)
{
    return "[Options]\r\nTask bar=1\r\nTimer period=60000\r\nEntries=1\r\n[1]\r\nDay=0\r\nMonth=0\r\nYear=0\r\n"
           "Before=0\r\nAfter=0\r\nSkip=0\r\nActive=1\r\nAgain=0\r\nMessage=" +
           message + "\r\n";
}

std::u16string Body16(const std::u16string& message)
{
    return u"[Options]\r\nTask bar=1\r\nTimer period=60000\r\nEntries=1\r\n[1]\r\nDay=0\r\nMonth=0\r\nYear=0\r\n"
           u"Before=0\r\nAfter=0\r\nSkip=0\r\nActive=1\r\nAgain=0\r\nMessage=" +
           message + u"\r\n";
}

// The file in one of the forms an editor saves.
struct Form {
    const char* Name;
    std::string (*Make)(const std::string& utf8, const std::u16string& utf16);
};

const Form Forms[] = {
    {"UTF-8 with a mark", [](const std::string& m, const std::u16string&) { return "\xEF\xBB\xBF" + Body(m); }},
    {"UTF-8 without a mark", [](const std::string& m, const std::u16string&) { return Body(m); }},
    {"UTF-16 LE", [](const std::string&, const std::u16string& m) { return Utf16(Body16(m), false); }},
    {"UTF-16 BE", [](const std::string&, const std::u16string& m) { return Utf16(Body16(m), true); }},
};

bool IsUtf16Form(const Form& form)
{
    return std::string(form.Name).find("16") != std::string::npos;
}

// The bytes of a message in a file of that form: where the file with it
// and the file without it differ.
std::string MessageBytes(const Form& form, const std::string& utf8, const std::u16string& utf16)
{
    std::string file = form.Make(utf8, utf16);
    std::string empty = form.Make("", u"");
    size_t lineEnd = IsUtf16Form(form) ? 4 : 2;
    return file.substr(empty.size() - lineEnd, file.size() - empty.size());
}

class TextTest : public EditorTest, public ::testing::WithParamInterface<Form> {
protected:
    void Load(const std::string& bytes)
    {
        WriteFile(bytes);
        ReleaseEntryTable();
        LoadSettings(true);
        ASSERT_EQ(EntryTable.Count, 1);
        CurrentEntry = 0;
    }
    // The message dialog, then the save that follows a pass.
    void Message(std::vector<Step> steps)
    {
        RunDialog(IDD_MESSAGE, MessProc, std::move(steps));
        ASSERT_TRUE(SaveSettings());
    }
    // The entry editor, whose OK saves.
    void Editor(std::vector<Step> steps)
    {
        EditRequest = 1;
        RunDialog(IDD_EDITOR, EditProc, std::move(steps));
        EditRequest = 0;
    }
    static Step ExpectShown(const std::wstring& expected)
    {
        return [expected](HWND dialog) {
            HWND field = GetDlgItem(dialog, IDC_MESSAGE);
            EXPECT_TRUE(IsWindowUnicode(field));
            EXPECT_EQ(WindowText(field), expected);
        };
    }
};

TEST_P(TextTest, EveryScriptShowsExactlyAndKeepsItsBytes)
{
    const std::string file = GetParam().Make(Everything + "\\nsecond", u"Позвонить маме 🎂 生日 Ελλάδα\\nsecond");
    const std::wstring shown = EverythingWide + L"\r\nsecond";
    Load(file);
    Message({ExpectShown(shown), Click(IDC_OK)});
    EXPECT_EQ(ReadFile(), file) << "OK with no change";
    Message({Click(IDC_SKIP), Click(IDC_OK)});
    std::string skipped = ReadFile();
    EXPECT_NE(skipped, file) << "Skip was saved";
    EXPECT_NE(skipped.find(MessageBytes(GetParam(), Everything + "\\nsecond", u"Позвонить маме 🎂 生日 Ελλάδα\\nsecond")),
              std::string::npos)
        << "Skip alone: the message as it was";
    Load(file);
    Editor({ExpectShown(shown), Click(IDC_OK)});
    ReleaseEntryTable();
    LoadSettings(true);
    EXPECT_EQ(MessageOf(EntryTable.Slots[0]), Everything + "\r\nsecond");
}

TEST_P(TextTest, WhatIsPastedIsSavedExactly)
{
    Load(GetParam().Make("old", u"old"));
    const bool utf16 = IsUtf16Form(GetParam());
    const std::wstring pasted = L"Новый 表 😀\nzweite Zeile";
    Message({Paste(IDC_MESSAGE, pasted), Click(IDC_OK)});
    ReleaseEntryTable();
    LoadSettings(true);
    EXPECT_EQ(MessageOf(EntryTable.Slots[0]), "Новый 表 😀\r\nzweite Zeile");
    Editor({Paste(IDC_MESSAGE, L"Ελλάδα 🎂 生日"), ExpectShown(L"Ελλάδα 🎂 生日"), Click(IDC_OK)});
    ReleaseEntryTable();
    LoadSettings(true);
    EXPECT_EQ(MessageOf(EntryTable.Slots[0]), "Ελλάδα 🎂 生日");
    EXPECT_NE(ReadFile().find(MessageBytes(GetParam(), "Ελλάδα 🎂 生日", u"Ελλάδα 🎂 生日")), std::string::npos)
        << "saved in the file's own encoding";
    EXPECT_EQ(ReadFile().substr(0, 2) == "\xFF\xFE" || ReadFile().substr(0, 2) == "\xFE\xFF", utf16);
}

INSTANTIATE_TEST_SUITE_P(Forms, TextTest, ::testing::ValuesIn(Forms), CaseName());

// A file of the system's own legacy code page: the bytes, and what they show.
struct Legacy {
    std::string Bytes;
    std::wstring Shown;
};

Legacy LegacyText()
{
    switch (SystemCodePage()) {
    case 1251: return {"\xCF\xF0\xE8\xE2\xE5\xF2, \xEC\xE8\xF0", L"Привет, мир"};
    case 932: return {"\x95\x5Cn \x83\x5C\x83t\x83g", L"表n ソフト"}; // second bytes 0x5C: no escape
    default: return {"Caf\xE9 cr\xE8me \xE0 10h", L"Café crème à 10h"};
    }
}

class LegacyTest : public EditorTest {};

TEST_F(LegacyTest, TheSystemsCodePageShowsAndRoundTripsByteForByte)
{
    const Legacy legacy = LegacyText();
    const std::string file = Body(legacy.Bytes);
    WriteFile(file);
    LoadSettings(true);
    CurrentEntry = 0;
    RunDialog(IDD_MESSAGE, MessProc,
              {[&](HWND d) { EXPECT_EQ(WindowText(GetDlgItem(d, IDC_MESSAGE)), legacy.Shown); }, Click(IDC_OK)});
    ASSERT_TRUE(SaveSettings());
    EXPECT_EQ(ReadFile(), file);
    EditRequest = 1;
    RunDialog(IDD_EDITOR, EditProc,
              {[&](HWND d) { EXPECT_EQ(WindowText(GetDlgItem(d, IDC_MESSAGE)), legacy.Shown); }, Click(IDC_OK)});
    EXPECT_NE(ReadFile().find("Message=" + legacy.Bytes + "\r\n"), std::string::npos);
    // Text the code page cannot hold: the file becomes UTF-8, nothing lost.
    CurrentEntry = 0;
    RunDialog(IDD_MESSAGE, MessProc, {Paste(IDC_MESSAGE, legacy.Shown + L" 🎂"), Click(IDC_OK)});
    ASSERT_TRUE(SaveSettings());
    EXPECT_NE(ReadFile().find("Message=" + Utf8(legacy.Shown.c_str()) + " 🎂\r\n"), std::string::npos);
}

TEST_F(LegacyTest, AMessageHolds255CharactersOfAnyScriptAndNoHalfOfOne)
{
    std::wstring kanji(255, L'表');
    std::wstring emoji;
    for (int i = 0; i < 127; ++i)
        emoji += L"🎂";
    WriteFile("[Options]\r\nEntries=2\r\n[1]\r\nActive=1\r\nMessage=" + Utf8(kanji.c_str()) + "\r\n[2]\r\nActive=1\r\n"
              "Message=" + Utf8(emoji.c_str()) + "\r\n");
    LoadSettings(true);
    for (CurrentEntry = 0; CurrentEntry < 2; ++CurrentEntry) {
        const std::wstring full = CurrentEntry == 0 ? kanji : emoji;
        std::wstring typed;
        RunDialog(IDD_MESSAGE, MessProc,
                  {[&](HWND d) {
                       HWND field = GetDlgItem(d, IDC_MESSAGE);
                       EXPECT_EQ(WindowText(field), full);
                       // An emoji pasted at the end takes two units: the field
                       // has one left at most, and keeps nothing of it.
                       int end = GetWindowTextLengthW(field);
                       SendMessageW(field, EM_SETSEL, WPARAM(end), LPARAM(end));
                       SendMessageW(field, EM_REPLACESEL, TRUE, LPARAM(L"🎂"));
                       typed = WindowText(field);
                   },
                   Click(IDC_OK)});
        EXPECT_LE(typed.size(), 255u);
        EXPECT_EQ(MessageOf(EntryTable.Slots[CurrentEntry]), Utf8(full.c_str()));
    }
    // One emoji more than fits is cut whole, never in half.
    CurrentEntry = 1;
    RunDialog(IDD_MESSAGE, MessProc, {Paste(IDC_MESSAGE, L"x" + emoji + L"🎂"), Click(IDC_OK)});
    EXPECT_EQ(MessageOf(EntryTable.Slots[1]), "x" + Utf8(emoji.c_str()));
}

} // namespace
