// Text in any script, in files of every encoding and of the legacy code
// pages, read and saved through the program's own load and save: shown
// exactly, kept byte for byte where nobody changed it, written exactly where
// somebody did.
#include <gtest/gtest.h>

#include <string>

#include "data/entry.h"
#include "data/messages.h"
#include "data/platform.h"
#include "data/settings.h"
#include "settings_fixture.h"
#include "tests/test_text.h"
#include "tests/code_pages.h"
#include "tests/reference_loader.h"

namespace {

class CodePageTest : public SettingsTest {
protected:
    void TearDown() override
    {
        SetLegacyCodePage(nullptr);
        SettingsTest::TearDown();
    }
    // Loads bytes under a legacy code page; the loader and the document read
    // them alike.
    void Load(const LegacyCodePage* page, const std::string& bytes)
    {
        SetLegacyCodePage(page);
        Write(bytes);
        ReleaseEntryTable();
        LoadSettings(true);
        EXPECT_EQ(DifferenceFromTable(ReferenceLoad(bytes, true), TaskBarOption, TimerPeriod), "");
    }
    static std::string File(const std::string& message)
    {
        return "[Options]\r\nEntries=1\r\n[1]\r\nActive=1\r\nMessage=" + message + "\r\n";
    }
};

const std::string Everything = "Позвонить маме 🎂 生日 Ελλάδα";

struct CodePageReadCase {
    const char* Name;
    const LegacyCodePage* Page;
    std::string File;
    std::string Shown;
};

const CodePageReadCase CodePageReadCases[] = {
    {"UTF-8 with a mark, western", nullptr, "\xEF\xBB\xBF" "[Options]\r\nEntries=1\r\n[1]\r\nMessage=" + Everything, Everything},
    {"UTF-8 without a mark, Japanese", Cp932, "[Options]\r\nEntries=1\r\n[1]\r\nMessage=" + Everything, Everything},
    {"UTF-16, Cyrillic", Cp1251, Utf16(u"[Options]\r\nEntries=1\r\n[1]\r\nMessage=Позвонить маме 🎂 生日 Ελλάδα", false),
     Everything},
    {"Windows-1252", nullptr, "[Options]\r\nEntries=1\r\n[1]\r\nMessage=Caf\xE9 cr\xE8me \xE0 10h", "Café crème à 10h"},
    {"Windows-1251", Cp1251, "[Options]\r\nEntries=1\r\n[1]\r\nMessage=\xCF\xF0\xE8\xE2\xE5\xF2", "Привет"},
    // 表 and ソ end in 0x5C, the backslash: never taken for an escape.
    {"Shift-JIS with backslash bytes", Cp932, "[Options]\r\nEntries=1\r\n[1]\r\nMessage=\x95\x5Cn \x83\x5C\x83t\x83g\\nx",
     "表n ソフト\r\nx"},
    {"GBK", Cp936, "[Options]\r\nEntries=1\r\n[1]\r\nMessage=\xC9\xFA\xC8\xD5", "生日"},
    {"Korean", Cp949, "[Options]\r\nEntries=1\r\n[1]\r\nMessage=\xC7\xD1\xB1\xB9", "한국"},
    {"Big5", Cp950, "[Options]\r\nEntries=1\r\n[1]\r\nMessage=\xA5\xCD\xA4\xE9", "生日"},
};

class CodePageReadTest : public CodePageTest, public ::testing::WithParamInterface<CodePageReadCase> {};

TEST_P(CodePageReadTest, ShowsExactlyAndKeepsTheBytesNobodyChanged)
{
    const CodePageReadCase& c = GetParam();
    Load(c.Page, c.File);
    ASSERT_EQ(EntryTable.Count, 1);
    EXPECT_EQ(MessageOf(EntryTable.Slots[0]), c.Shown);
    // Skip ticked, the message as it was: its line keeps its bytes.
    EntryTable.Slots[0].Skip = EntryTable.Slots[0].MatchingDate;
    ASSERT_TRUE(SaveSettings());
    std::string saved = Read();
    EXPECT_NE(saved.find(c.File.substr(c.File.size() - 8)), std::string::npos) << "the message's bytes are kept";
    ReleaseEntryTable();
    LoadSettings(true);
    EXPECT_EQ(MessageOf(EntryTable.Slots[0]), c.Shown);
    EXPECT_NE(EntryTable.Slots[0].Skip, 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, CodePageReadTest, ::testing::ValuesIn(CodePageReadCases), CaseName());

TEST_F(CodePageTest, AChangeTheCodePageHoldsStaysInIt)
{
    Load(Cp932, File("\x95\x5Cn"));
    SetMessage(EntryTable.Slots[0], "表n ソフト");
    ASSERT_TRUE(SaveSettings());
    EXPECT_EQ(Read(), "[Options]\r\nEntries=1\r\nTask bar=1\r\nTimer period=60000\r\n[1]\r\nActive=1\r\n"
                      "Message=\x95\x5Cn \x83\x5C\x83t\x83g\r\nDay=0\r\nMonth=0\r\nYear=0\r\nBefore=0\r\nAfter=0\r\n"
                      "Skip=0\r\nAgain=0\r\n");
}

TEST_F(CodePageTest, AChangeTheCodePageCannotHoldMakesTheFileUtf8)
{
    // A Windows-1252 file with a note beside the entries; the emoji is
    // beyond the code page: the whole file turns UTF-8 without a mark.
    Load(nullptr, "; f\xFCr sp\xE4ter\r\n" + File("Caf\xE9"));
    SetMessage(EntryTable.Slots[0], "Café 🎂");
    ASSERT_TRUE(SaveSettings());
    std::string saved = Read();
    EXPECT_EQ(saved.substr(0, saved.find(']') + 1), "; für später\r\n[Options]");
    EXPECT_NE(saved.find("Message=Café 🎂\r\n"), std::string::npos);
    ReleaseEntryTable();
    LoadSettings(true);
    EXPECT_EQ(MessageOf(EntryTable.Slots[0]), "Café 🎂");
}

TEST_F(CodePageTest, AFileWhoseEntriesComeFirstIsReadInItsCodePageToTheEnd)
{
    // Read as UTF-8, "[\x95]" would be a header that ends [Options] before
    // its count; in Shift-JIS 0x95 0x5D is one character, and the count
    // below it holds.
    Load(Cp932, "[1]\r\nActive=1\r\nMessage=\x95\x5D\r\n[Options]\r\n[\x95]\r\nEntries=1\r\n");
    ASSERT_EQ(EntryTable.Count, 1);
    EXPECT_EQ(MessageOf(EntryTable.Slots[0]), "評");
}

TEST_F(CodePageTest, AFileOfAnotherCodePageKeepsItsBytesWhereNobodyChangedThem)
{
    // Windows-1252 text read on a Japanese system reads garbled, but ticking
    // Skip alone leaves it exactly as it was.
    const std::string file = File("Caf\xE9 cr\xE8me \xE0 10h");
    Load(Cp932, file);
    EntryTable.Slots[0].Skip = EntryTable.Slots[0].MatchingDate;
    ASSERT_TRUE(SaveSettings());
    EXPECT_NE(Read().find("Message=Caf\xE9 cr\xE8me \xE0 10h\r\n"), std::string::npos);
}

TEST_F(CodePageTest, MessagesOf255CharactersOfAnyScriptFit)
{
    std::string kanji, emoji, sjis;
    for (int i = 0; i < 255; ++i) {
        kanji += "表";
        sjis += "\x95\x5C";
    }
    for (int i = 0; i < 127; ++i)
        emoji += "🎂";
    Load(Cp932, File(sjis + "\x95\x5C")); // 256 characters: the last is cut whole
    EXPECT_EQ(MessageOf(EntryTable.Slots[0]), kanji);
    Load(nullptr, "\xEF\xBB\xBF" + File(emoji + "🎂"));
    EXPECT_EQ(MessageOf(EntryTable.Slots[0]), emoji);
    SetMessage(EntryTable.Slots[0], emoji + "x");
    ASSERT_TRUE(SaveSettings());
    ReleaseEntryTable();
    LoadSettings(true);
    EXPECT_EQ(MessageOf(EntryTable.Slots[0]), emoji + "x");
}

} // namespace
