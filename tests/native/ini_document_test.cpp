/*
 * Checks an in-memory INI document against the reading rules of the Windows profile functions, and
 * against writes that must keep every other byte of the file. Parse fills an IniDocument from raw
 * bytes, and IniGetString and IniGetInt read it. IniSetString and IniRemoveSection change it and
 * set Changed, and SerializeIniDocument turns it back into bytes, often parsed again to prove a
 * round trip. The encoding is detected on parse: UTF-8 with or without a mark, UTF-16 in either
 * byte order, or the legacy code page. Values read as UTF-8, and writes keep that encoding unless
 * new text cannot be held in it.
 */
#include <gtest/gtest.h>

#include "tests/test_text.h"

#include <string>

#include "data/ini_document.h"
#include "tests/ini_lookup.h"

namespace {

IniDocument Parse(const std::string& bytes)
{
    IniDocument document;
    ParseIniDocument(document, bytes);
    return document;
}

struct ReadCase {
    const char* Name;
    std::string File;
    const char* Section;
    const char* Key;
    const char* Text; // GetPrivateProfileString with default "<d>" and 256 bytes
    uint32_t Number;  // GetPrivateProfileInt with default 77
};

// Traced from the rows: names match regardless of case and surrounding blanks. Quotes are stripped
// only when the same kind opens and closes the value. An empty value reads as "" but falls back to
// 77 as a number. Numbers take a sign or a 0x or 0o prefix, ignore trailing text, wrap modulo 2^32
// (4294967297 gives 1) and read 29 characters, so 28 zeros then "12" give 1. Only the first of
// duplicate sections and keys counts.
const ReadCase ReadCases[] = {
    {"plain", "[S]\r\nk=v\r\n", "S", "k", "v", 0},
    {"case of names", "[Options]\nTask Bar=5\n", "OPTIONS", "task bar", "5", 5},
    {"blanks around", "  [S]  \n  k  =   12 x  \n", "S", "k", "12 x", 12},
    {"requested names are trimmed", "[S]\nk=1\n", " S ", " k ", "1", 1},
    {"stored section names are trimmed", "[ S ]\nk=1\n", "S", "k", "1", 1},
    {"double quotes", "[S]\nk=\"  q  \"\n", "S", "k", "  q  ", 0},
    {"single quotes", "[S]\nk='-5'\n", "S", "k", "-5", uint32_t(-5)},
    {"unpaired quote stays", "[S]\nk=\"abc\n", "S", "k", "\"abc", 0},
    {"mixed quotes stay", "[S]\nk=\"abc'\n", "S", "k", "\"abc'", 0},
    {"lone quote stays", "[S]\nk=\"\n", "S", "k", "\"", 0},
    {"empty value", "[S]\nk=\n", "S", "k", "", 77},
    {"no equals sign", "[S]\nk\n", "S", "k", "<d>", 77},
    {"missing key", "[S]\nk=1\n", "S", "j", "<d>", 77},
    {"missing section", "[S]\nk=1\n", "T", "k", "<d>", 77},
    {"negative", "[S]\nk=-6\n", "S", "k", "-6", uint32_t(-6)},
    {"plus sign", "[S]\nk=+6\n", "S", "k", "+6", 6},
    {"hexadecimal", "[S]\nk=0x1F\n", "S", "k", "0x1F", 31},
    {"octal and binary", "[S]\nk=0o17\n", "S", "k", "0o17", 15},
    {"capital X is no prefix", "[S]\nk=0X1F\n", "S", "k", "0X1F", 0},
    {"no number", "[S]\nk=abc\n", "S", "k", "abc", 0},
    {"trailing text", "[S]\nk=42abc\n", "S", "k", "42abc", 42},
    {"wraps at 32 bits", "[S]\nk=4294967297\n", "S", "k", "4294967297", 1},
    {"number read from 29 characters", "[S]\nk=" + std::string(28, '0') + "12\n", "S", "k",
     "000000000000000000000000000012", 1},
    {"first duplicate section only", "[S]\na=1\n[T]\n[s]\nb=2\n", "S", "b", "<d>", 77},
    {"first duplicate key", "[S]\nk=1\nK=2\n", "S", "k", "1", 1},
    {"comment is a key of its own", "[S]\n;k=1\nk=2\n", "S", "k", "2", 2},
    {"lines before the first section", "k=1\n[S]\nk=2\n", "S", "k", "2", 2},
    {"LF only", "[S]\nk=3\n", "S", "k", "3", 3},
    {"CR only", "[S]\rk=3\rj=4", "S", "j", "4", 4},
    {"no final newline", "[S]\nk=3", "S", "k", "3", 3},
    {"blank lines", "\n\n[S]\n\n\nk=3\n\n", "S", "k", "3", 3},
    {"bracket in section name", "[a]b]\nk=1\n", "a]b", "k", "1", 1},
    {"unclosed header is a key", "[S]\n[T\nk=1\n", "S", "k", "1", 1},
    {"UTF-8 byte-order mark", "\xEF\xBB\xBF[S]\nk=8\n", "S", "k", "8", 8},
    {"UTF-16 LE byte-order mark", std::string("\xFF\xFE[\0S\0]\0\n\0k\0=\0009\0", 16), "S", "k", "9", 9},
    {"UTF-16 BE byte-order mark", std::string("\xFE\xFF\0[\0S\0]\0\n\0k\0=\0009", 16), "S", "k", "9", 9},
    {"Ctrl-Z is a blank", "[S]\nk=5\x1a\n", "S", "k", "5", 5},
};

class ReadTest : public ::testing::TestWithParam<ReadCase> {};

TEST_P(ReadTest, ReadsLikeTheProfileFunctions)
{
    const ReadCase& c = GetParam();
    IniDocument document = Parse(c.File);
    EXPECT_EQ(IniGetString(document, c.Section, c.Key, "<d>", 256), c.Text);
    EXPECT_EQ(IniGetInt(document, c.Section, c.Key, 77), c.Number);
}

INSTANTIATE_TEST_SUITE_P(Cases, ReadTest, ::testing::ValuesIn(ReadCases),
                         CaseName());

// A 256-byte buffer holds 255 characters and a terminator, quoted or not; a 1-byte buffer leaves
// only the empty string.
TEST(IniDocument, StringsAreCutToTheBuffer)
{
    IniDocument document = Parse("[S]\nlong=" + std::string(300, 'x') + "\nq=\"" + std::string(300, 'y') + "\"\n");
    EXPECT_EQ(IniGetString(document, "S", "long", "", 256), std::string(255, 'x'));
    EXPECT_EQ(IniGetString(document, "S", "q", "", 256), std::string(255, 'y'));
    EXPECT_EQ(IniGetString(document, "S", "long", "", 1), "");
}

TEST(IniDocument, SetCreatesReplacesAndKeepsTheRest)
{
    IniDocument document = Parse("; head\r\n[S]\r\nk = old\r\n; note\r\nother=1\r\n\r\n[T]\r\nx=1\r\n");
    // The key matched as "s"/"K" keeps its stored spelling "k" but loses the blanks around "=". A
    // new key goes after the section's last key and before its blank line. A new section is
    // appended after a blank line, all with the file's CRLF.
    IniSetString(document, "s", "K", "new");
    IniSetString(document, "S", "added", "2");
    IniSetString(document, "U", "fresh", "3");
    EXPECT_TRUE(document.Changed);
    EXPECT_EQ(SerializeIniDocument(document), "; head\r\n[S]\r\nk=new\r\n; note\r\nother=1\r\nadded=2\r\n\r\n"
                                              "[T]\r\nx=1\r\n\r\n[U]\r\nfresh=3\r\n");
}

TEST(IniDocument, SettingTheSameValueChangesNothing)
{
    IniDocument document = Parse("[S]\nk =  same\n");
    // The stored "k =  same" reads as "same", and "  same" would read back the same way, so this
    // write leaves Changed false.
    IniSetString(document, "S", "k", "  same");
    EXPECT_FALSE(document.Changed);
    IniSetString(document, "S", "k", "other");
    EXPECT_TRUE(document.Changed);
}

TEST(IniDocument, RemovalTakesEveryDuplicateWithItsKeys)
{
    IniDocument document = Parse("[1]\na=1\n[2]\nb=2\n[1]\nc=3\n");
    // Both copies of [1] go with their keys, so c, found only in the second copy, no longer reads.
    // The later write appends [1] after a blank line with the file's LF.
    IniRemoveSection(document, "1");
    EXPECT_EQ(SerializeIniDocument(document), "[2]\nb=2\n");
    EXPECT_EQ(IniGetString(document, "1", "c", "<d>", 256), "<d>");
    IniSetString(document, "1", "d", "4"); // a later write makes it anew
    EXPECT_EQ(SerializeIniDocument(document), "[2]\nb=2\n\n[1]\nd=4\n");
}

TEST(IniDocument, RemovingAMissingSectionChangesNothing)
{
    IniDocument document = Parse("[1]\na=1\n");
    IniRemoveSection(document, "2");
    EXPECT_FALSE(document.Changed);
}

TEST(IniDocument, NewLinesAfterALastLineWithoutLineEnd)
{
    IniDocument document = Parse("[S]\nk=1");
    // The last line gets the LF the rest of the file uses before the new key follows it.
    IniSetString(document, "S", "j", "2");
    EXPECT_EQ(SerializeIniDocument(document), "[S]\nk=1\nj=2\n");
}

TEST(IniDocument, EncodingAndByteOrderMarkSurvive)
{
    // In UTF-16 LE every character is two bytes, low byte first, so CR LF takes four bytes. The
    // new key is written the same way, and the mark stays.
    const std::string utf16(std::string("\xFF\xFE[\0S\0]\0\r\0\n\0k\0=\0001\0\r\0\n\0", 22));
    IniDocument document = Parse(utf16);
    IniSetString(document, "S", "j", "2");
    EXPECT_EQ(SerializeIniDocument(document), utf16 + std::string("j\0=\0002\0\r\0\n\0", 10));
    document = Parse("\xEF\xBB\xBF[S]\nk=1\n");
    IniSetString(document, "S", "k", "2");
    EXPECT_EQ(SerializeIniDocument(document), "\xEF\xBB\xBF[S]\nk=2\n");
}

TEST(IniDocument, EmptyFileGetsSectionsAndCrLf)
{
    IniDocument document = Parse("");
    IniSetString(document, "Options", "Entries", "0");
    // With no line to copy a line end from, new text uses CRLF.
    EXPECT_EQ(SerializeIniDocument(document), "[Options]\r\nEntries=0\r\n");
}

} // namespace

namespace {

TEST(IniDocument, Utf16CharacterWithALineEndByteIsNoLineEnd)
{
    // U+0D0D ends the last line: its low byte is a CR, yet it is no line end,
    // so a new key must start on a line of its own.
    const std::string file(std::string("\xFF\xFE[\0S\0]\0\n\0k\0=\0\x0D\x0D", 14));
    IniDocument document = Parse(file);
    IniSetString(document, "S", "j", "2");
    // Serializing and parsing again shows whether j landed on a line of its own.
    IniDocument again = Parse(SerializeIniDocument(document));
    EXPECT_EQ(IniGetString(again, "S", "j", "", 256), "2");
}

} // namespace

namespace {

// Text beyond ASCII in each encoding an editor saves, read as the program's
// UTF-8 (the legacy code page of this build is Windows-1252).
struct EncodingCase {
    const char* Name;
    std::string File;
    TextEncoding Encoding;
    std::string Read; // [S] k
};

// The legacy row's \xE9 and \x80 read as é and € through Windows-1252. Ill-formed UTF-8 after a
// mark yields U+FFFD for each bad run. A file holding only the mark has no [S] and gives the
// default.
const EncodingCase EncodingCases[] = {
    {"UTF-8 with a mark", "\xEF\xBB\xBF[S]\r\nk=Café €5\r\n", TextEncoding::Utf8, "Café €5"},
    {"UTF-8 without a mark", "[S]\r\nk=Café €5\r\n", TextEncoding::Utf8, "Café €5"},
    {"UTF-16 LE", Utf16(u"[S]\r\nk=Café €5\r\n", false), TextEncoding::Utf16Le, "Café €5"},
    {"UTF-16 BE", Utf16(u"[S]\r\nk=Café €5\r\n", true), TextEncoding::Utf16Be, "Café €5"},
    {"legacy text that is no UTF-8", "[S]\r\nk=Caf\xE9 \x80" "5\r\n", TextEncoding::Ansi, "Café €5"},
    {"ASCII alone reads as UTF-8", "[S]\nk=plain\n", TextEncoding::Utf8, "plain"},
    {"every script, UTF-8", "\xEF\xBB\xBF[S]\nk=Жук ☺ 😀 表 Ελλάδα\n", TextEncoding::Utf8, "Жук ☺ 😀 表 Ελλάδα"},
    {"every script, UTF-16", Utf16(u"[S]\nk=Жук 😀 表\n", false), TextEncoding::Utf16Le, "Жук 😀 表"},
    {"ill-formed UTF-8 after a mark", "\xEF\xBB\xBF[S]\nk=a\xE9z\xC3\n", TextEncoding::Utf8, "a\uFFFDz\uFFFD"},
    {"UTF-8 names", "[Städte]\nk=1\n[S]\nk=Ümlaut\n", TextEncoding::Utf8, "Ümlaut"},
    {"a mark alone", "\xEF\xBB\xBF", TextEncoding::Utf8, "<d>"},
};

class EncodingTest : public ::testing::TestWithParam<EncodingCase> {};

TEST_P(EncodingTest, ReadsAsUtf8AndWritesTheFilesOwnEncoding)
{
    const EncodingCase& c = GetParam();
    // An untouched document must report its encoding, read the value as UTF-8 and write back byte
    // for byte.
    IniDocument document = Parse(c.File);
    EXPECT_EQ(document.Encoding, c.Encoding);
    EXPECT_EQ(IniGetString(document, "S", "k", "<d>", 256), c.Read);
    EXPECT_EQ(SerializeIniDocument(document), c.File) << "unchanged: byte for byte";

    // Writing back what was read changes nothing.
    if (c.Read != "<d>") {
        IniSetString(document, "S", "k", c.Read.c_str());
        EXPECT_FALSE(document.Changed);
    }
    // A new value is stored in the file's encoding and read back as written.
    IniSetString(document, "S", "k", "été €");
    IniSetString(document, "S", "new", "ü");
    IniDocument again = Parse(SerializeIniDocument(document));
    // The reparse must find the same encoding: é, € and ü fit every encoding here, including the
    // legacy code page.
    EXPECT_EQ(again.Encoding, c.Encoding);
    EXPECT_EQ(IniGetString(again, "S", "k", "<d>", 256), "été €");
    EXPECT_EQ(IniGetString(again, "S", "new", "<d>", 256), "ü");
}

INSTANTIATE_TEST_SUITE_P(Cases, EncodingTest, ::testing::ValuesIn(EncodingCases),
                         CaseName());

TEST(IniDocument, ValuesAreWrittenInTheFilesEncoding)
{
    IniDocument utf8 = Parse("\xEF\xBB\xBF[S]\r\nk=x\r\n");
    IniSetString(utf8, "S", "k", "Café €5");
    EXPECT_EQ(SerializeIniDocument(utf8), "\xEF\xBB\xBF[S]\r\nk=Café €5\r\n");

    IniDocument bare = Parse("[S]\nk=é\n"); // UTF-8 without a mark stays so
    IniSetString(bare, "S", "k", "è 🎂");
    EXPECT_EQ(SerializeIniDocument(bare), "[S]\nk=è 🎂\n");

    IniDocument le = Parse(Utf16(u"[S]\nk=x\n", false));
    IniSetString(le, "S", "k", "€ 🎂");
    EXPECT_EQ(SerializeIniDocument(le), Utf16(u"[S]\nk=€ 🎂\n", false));

    IniDocument be = Parse(Utf16(u"[S]\nk=x\n", true));
    IniSetString(be, "T", "k", "é");
    EXPECT_EQ(SerializeIniDocument(be), Utf16(u"[S]\nk=x\n\n[T]\nk=é\n", true));

    // Both é and € exist in Windows-1252, so the file keeps its code page and the untouched j
    // keeps its byte.
    IniDocument legacy = Parse("[S]\nk=x\n[T]\nj=\xE9\n");
    IniSetString(legacy, "S", "k", "é€");
    EXPECT_EQ(SerializeIniDocument(legacy), "[S]\nk=\xE9\x80\n[T]\nj=\xE9\n");

    // ASCII alone reads the same in UTF-8: new text beyond it is UTF-8 without a mark.
    IniDocument ascii = Parse("[S]\r\nk=x\r\n");
    IniSetString(ascii, "S", "k", "é");
    EXPECT_EQ(SerializeIniDocument(ascii), "[S]\r\nk=é\r\n");
}

TEST(IniDocument, LegacyTextThatCannotHoldAChangeBecomesUtf8Whole)
{
    // Windows-1252 has é but neither the emoji nor Greek letters: the file is
    // written as UTF-8 without a mark, every line's text kept, never a "?"
    // and never a look-alike letter.
    const std::string file = "; Notiz f\xFCr sp\xE4ter\r\n[1]\r\nMessage=Caf\xE9\r\n[2]\r\nMessage=cr\xE8me\r\n";
    IniDocument document = Parse(file);
    ASSERT_EQ(document.Encoding, TextEncoding::Ansi);
    IniSetString(document, "1", "Message", "Café 🎂 Ελλάδα");
    std::string saved = SerializeIniDocument(document);
    // Every line, the comment and the untouched [2] too, is converted from the code page, so no
    // legacy byte remains beside the new UTF-8.
    EXPECT_EQ(saved, "; Notiz für später\r\n[1]\r\nMessage=Café 🎂 Ελλάδα\r\n[2]\r\nMessage=crème\r\n");
    IniDocument again = Parse(saved);
    EXPECT_EQ(again.Encoding, TextEncoding::Utf8);
    EXPECT_EQ(again.MarkLength, 0u);
    EXPECT_EQ(IniGetString(again, "2", "Message", "", 256), "crème");
    // A new section's name the code page cannot hold does the same.
    document = Parse(file);
    IniSetString(document, "Жук", "k", "1");
    EXPECT_EQ(Parse(SerializeIniDocument(document)).Encoding, TextEncoding::Utf8);
}

TEST(IniDocument, TheLimitCountsCharactersAsTheEditControlsDo)
{
    std::string e300, e255;
    for (int i = 0; i < 300; ++i)
        e300 += "é";
    for (int i = 0; i < 255; ++i)
        e255 += "é";
    IniDocument document = Parse("[S]\nk=" + e300 + "\n");
    // Each é is two bytes in UTF-8, yet a size of 256 keeps 255 of them, 510 bytes.
    EXPECT_EQ(IniGetString(document, "S", "k", "", 256), e255);
}

TEST(IniDocument, LoneLastByteOfUtf16IsKept)
{
    // An odd byte after the UTF-16 text is no character; it survives reading, an untouched write
    // and a changed one.
    const std::string file = Utf16(u"[S]\r\nk=1\r\n", false) + "A";
    IniDocument document = Parse(file);
    EXPECT_EQ(IniGetString(document, "S", "k", "", 256), "1");
    EXPECT_EQ(SerializeIniDocument(document), file);
    IniSetString(document, "S", "k", "2");
    EXPECT_EQ(SerializeIniDocument(document), Utf16(u"[S]\r\nk=2\r\n", false) + "A");
}

TEST(IniDocument, ALineBreakInAValueNeverStartsALine)
{
    IniDocument document = Parse("[1]\nMessage=x\n[2]\nDay=5\n");
    // Each CR or LF in the value becomes one space, so the text cannot open a [2] of its own, and
    // the real [2] keeps Day 5.
    IniSetString(document, "1", "Message", "note\n[2]\nDay=9\rx");
    IniDocument again = Parse(SerializeIniDocument(document));
    EXPECT_EQ(IniGetString(again, "1", "Message", "", 256), "note [2] Day=9 x");
    EXPECT_EQ(IniGetString(again, "2", "Day", "", 256), "5");
}

TEST(IniDocument, SearchesStayWithinTheirLine)
{
    // An unclosed "[" takes no "]" from a later line, a line without "="
    // takes none from the next one.
    IniDocument document = Parse("[S]\n[T\nnote\nk=v]\n[U]\nj=1\n");
    EXPECT_EQ(IniGetString(document, "S", "[T", "<d>", 256), "<d>");
    EXPECT_EQ(IniGetString(document, "S", "note", "<d>", 256), "<d>");
    EXPECT_EQ(IniGetString(document, "S", "k", "<d>", 256), "v]");
    EXPECT_EQ(IniGetString(document, "U", "j", "<d>", 256), "1");
}

TEST(IniDocument, ManySectionsOfOneNameAreAllRemoved)
{
    std::string file;
    for (int i = 0; i < 20000; ++i)
        file += "[x]\nk=" + std::to_string(i) + "\n";
    file += "[y]\nk=last\n";
    IniDocument document = Parse(file);
    // Among 20000 sections of one name, the upper-case lookup finds the first copy, and removal
    // takes every copy, leaving only [y].
    EXPECT_EQ(IniGetString(document, "X", "k", "", 256), "0");
    IniRemoveSection(document, "x");
    EXPECT_EQ(SerializeIniDocument(document), "[y]\nk=last\n");
}

} // namespace

namespace {

TEST(IniDocument, LegacyTextThatWouldReadAsUtf8IsWrittenAsUtf8)
{
    // "Ã©" in Windows-1252 is also the UTF-8 of "é": once it is the only
    // text beyond ASCII, the next read would take the whole file for UTF-8.
    IniDocument document = Parse("[S]\r\nk=\xE9\r\n");
    ASSERT_EQ(document.Encoding, TextEncoding::Ansi);
    IniSetString(document, "S", "k", "Ã©");
    std::string saved = SerializeIniDocument(document);
    // Written as UTF-8 without a mark, so the next read takes Ã© as the two characters it is.
    EXPECT_EQ(saved, "[S]\r\nk=Ã©\r\n");
    EXPECT_EQ(IniGetString(Parse(saved), "S", "k", "", 256), "Ã©");
    // Text that reads back as it is stays in the legacy code page.
    document = Parse("[S]\r\nk=\xE9\r\n");
    IniSetString(document, "S", "k", "été");
    // The bytes \xE9t\xE9 cannot be read as UTF-8, so this text keeps the file in its legacy code
    // page.
    EXPECT_EQ(SerializeIniDocument(document), "[S]\r\nk=\xE9t\xE9\r\n");
}

} // namespace
