// The resources of the built TQ.EXE, opened as a data file, against the
// catalogue: strings, the menu, the three dialog templates read from their
// raw bytes, both icon groups and the version block.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstring>
#include <iterator>
#include <string>
#include <vector>

#include "about_texts.h"
#include "icon_size.h"
#include "ids.h"
#include "strings.h"

namespace {

// Module handle of TQ.EXE, loaded as a data file, shared by every test in the suite. It is set in
// SetUpTestSuite and freed in TearDownTestSuite. Because of LOAD_LIBRARY_AS_DATAFILE, only the
// resources are used and none of the program's code runs.
HMODULE Program;

class Resources : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        Program = LoadLibraryExA("TQ.EXE", nullptr, LOAD_LIBRARY_AS_DATAFILE);
        ASSERT_NE(Program, nullptr);
    }
    static void TearDownTestSuite()
    {
        FreeLibrary(Program);
    }
};

// The bytes of a language-neutral resource.
std::vector<unsigned char> Raw(LPCSTR type, int id)
{
    // Only the neutral language is looked up. A resource stored under any other language comes
    // back as an empty vector, and EverythingIsLanguageNeutral relies on that. The bytes are
    // copied, so the vector does not depend on the locked resource memory.
    HRSRC found = FindResourceExA(Program, type, MAKEINTRESOURCEA(id), MAKELANGID(LANG_NEUTRAL, SUBLANG_NEUTRAL));
    if (!found)
        return {};
    auto* bytes = static_cast<unsigned char*>(LockResource(LoadResource(Program, found)));
    return std::vector<unsigned char>(bytes, bytes + SizeofResource(Program, found));
}

// Keeps the low byte of each UTF-16 unit. The texts it is compared against are ASCII.
std::string Narrow(const wchar_t* text)
{
    std::string out;
    for (; *text; ++text)
        out += char(*text);
    return out;
}

TEST_F(Resources, StringsAreTheCatalogueTexts)
{
    char text[256];
#define TQ_EXPECT_STRING(id, expected)                                                                                 \
    EXPECT_GT(LoadStringA(Program, id, text, sizeof text), 0) << #id;                                                  \
    EXPECT_STREQ(text, expected) << #id;
    // TQ_STRING_TABLE applies TQ_EXPECT_STRING to every id and text pair in the catalogue. Each
    // string must load with a nonzero length and match exactly.
    TQ_STRING_TABLE(TQ_EXPECT_STRING)
#undef TQ_EXPECT_STRING
    for (int id : {1, 1023, 1035, 1036, 1039, 1053, 1087, 1098, 2000}) {
        text[0] = 'x';
        // The listed ids are not in the catalogue, so LoadStringA must report zero characters for
        // each.
        EXPECT_EQ(LoadStringA(Program, id, text, sizeof text), 0) << id;
    }
    LoadStringA(Program, IDS_WEEKDAY_FIRST + 6, text, sizeof text);
    // Saturday must sit at offset 6 from IDS_WEEKDAY_FIRST, which pins the order of the weekday
    // run.
    EXPECT_STREQ(text, "Saturday");
    LoadStringA(Program, IDS_ALL_MONTHS + 12, text, sizeof text);
    // December at offset 12 means months count from 1 after IDS_ALL_MONTHS.
    EXPECT_STREQ(text, "December");
}

TEST_F(Resources, MenuIsOneExtendedPopup)
{
    std::vector<unsigned char> raw = Raw(RT_MENU, IDM_TRAY);
    ASSERT_GE(raw.size(), 4u);
    // The first two bytes are the template's first WORD in little-endian order. A value of 1 marks
    // the extended menu format.
    EXPECT_EQ(raw[0] | raw[1] << 8, 1); // extended menu header
    HMENU menu = LoadMenuA(Program, MAKEINTRESOURCEA(IDM_TRAY));
    ASSERT_NE(menu, nullptr);
    // The menu bar level holds a single item, labelled "P". The five commands live in its popup.
    ASSERT_EQ(GetMenuItemCount(menu), 1);
    char text[32];
    GetMenuStringA(menu, 0, text, sizeof text, MF_BYPOSITION);
    EXPECT_STREQ(text, "P");
    HMENU popup = GetSubMenu(menu, 0);
    ASSERT_NE(popup, nullptr);
    struct {
        UINT Id;
        UINT Type;
        const char* Text;
    } items[] = {{IDM_EDIT, MFT_STRING, "&Edit"},
                 {IDM_CHECK, MFT_STRING, "&Check"},
                 {0, MFT_SEPARATOR, ""},
                 {IDM_QUIT, MFT_STRING, "&Quit"},
                 {IDM_HELP, MFT_STRING, "&Help"}};
    ASSERT_EQ(GetMenuItemCount(popup), 5);
    for (int i = 0; i < 5; ++i) {
        MENUITEMINFOA info = {};
        info.cbSize = sizeof info;
        // Asking for MIIM_STRING, with dwTypeData set to text and cch set to its size, makes the
        // call copy the label. Labels are compared only for MFT_STRING items.
        info.fMask = MIIM_FTYPE | MIIM_ID | MIIM_STATE | MIIM_STRING;
        info.dwTypeData = text;
        info.cch = sizeof text;
        text[0] = 0;
        ASSERT_TRUE(GetMenuItemInfoA(popup, UINT(i), TRUE, &info)) << i;
        EXPECT_EQ(info.wID, items[i].Id) << i;
        EXPECT_EQ(info.fType, items[i].Type) << i;
        // Each item must be enabled, unchecked and not the default item.
        EXPECT_EQ(info.fState & (MFS_DISABLED | MFS_CHECKED | MFS_DEFAULT), 0u) << i;
        if (items[i].Type == MFT_STRING) {
            EXPECT_STREQ(text, items[i].Text) << i;
        }
    }
    DestroyMenu(menu);
}

// A dialog template read field by field from its raw bytes.
struct Control {
    DWORD HelpId, ExStyle, Style;
    short X, Y, Width, Height;
    DWORD Id;
    int ClassAtom;         // 0 when named
    std::string ClassName;
    int TextOrdinal;       // -1 when the text is a string
    std::string Text;
    WORD ExtraBytes;
};

// DLGTEMPLATEEX header, then the font block and Count controls. Menu and Class are read as one
// WORD each, and the test requires 0 for both.
struct Template {
    WORD Version, Signature;
    DWORD HelpId, ExStyle, Style;
    WORD Count;
    short X, Y, Width, Height;
    WORD Menu, Class;
    std::string Caption;
    WORD PointSize, Weight;
    BYTE Italic, CharSet;
    std::string Face;
    std::vector<Control> Controls;
};

// Little-endian cursor over a byte vector. At is public, so a caller can start in the middle of
// the bytes or jump ahead. Bytes.at throws std::out_of_range past the end, so a short resource
// fails the test instead of reading outside the vector. The vector must outlive the Reader.
class Reader {
public:
    explicit Reader(const std::vector<unsigned char>& bytes) : Bytes(bytes) {}
    WORD Word()
    {
        WORD value = WORD(Bytes.at(At) | Bytes.at(At + 1) << 8);
        At += 2;
        return value;
    }
    DWORD Dword()
    {
        // The low half is read in its own statement because the order in which the operands of
        // Word() | Word() << 16 are evaluated is unspecified.
        DWORD low = Word();
        return low | DWORD(Word()) << 16;
    }
    BYTE Byte()
    {
        return Bytes.at(At++);
    }
    // Reads UTF-16 units up to a zero unit and keeps the low byte of each.
    std::string String()
    {
        std::string text;
        while (WORD c = Word())
            text += char(c);
        return text;
    }
    // A string or an ordinal: returns the ordinal, or -1 and the string.
    int StringOrOrdinal(std::string& text)
    {
        WORD first = Word();
        // The unit 0xFFFF announces an ordinal in the next WORD. Example: bytes FF FF 82 00 give
        // 0x82. Otherwise the cursor steps back two bytes, because that unit is the first
        // character of a string.
        if (first == 0xFFFF)
            return Word();
        At -= 2;
        text = String();
        return -1;
    }
    void AlignDword()
    {
        // Rounds At up to a multiple of 4. Example: 13 becomes 16, and 16 stays 16.
        At = (At + 3) & ~size_t(3);
    }
    size_t At = 0;

private:
    const std::vector<unsigned char>& Bytes;
};

// Reads the header, caption and font block, then Count controls. Each control starts on a DWORD
// boundary, as the extended template requires. When the dialog is absent, raw is empty and the
// first Word() throws.
Template ReadTemplate(int id)
{
    std::vector<unsigned char> raw = Raw(RT_DIALOG, id);
    Reader in(raw);
    Template t;
    t.Version = in.Word();
    t.Signature = in.Word();
    t.HelpId = in.Dword();
    t.ExStyle = in.Dword();
    t.Style = in.Dword();
    t.Count = in.Word();
    t.X = short(in.Word());
    t.Y = short(in.Word());
    t.Width = short(in.Word());
    t.Height = short(in.Word());
    t.Menu = in.Word();
    t.Class = in.Word();
    t.Caption = in.String();
    t.PointSize = in.Word();
    t.Weight = in.Word();
    t.Italic = in.Byte();
    t.CharSet = in.Byte();
    t.Face = in.String();
    for (int i = 0; i < t.Count; ++i) {
        in.AlignDword();
        Control c;
        c.HelpId = in.Dword();
        c.ExStyle = in.Dword();
        c.Style = in.Dword();
        c.X = short(in.Word());
        c.Y = short(in.Word());
        c.Width = short(in.Word());
        c.Height = short(in.Word());
        c.Id = in.Dword();
        c.ClassAtom = in.StringOrOrdinal(c.ClassName);
        c.TextOrdinal = in.StringOrOrdinal(c.Text);
        c.ExtraBytes = in.Word();
        t.Controls.push_back(c);
    }
    // The cursor must not end past the resource's last byte.
    EXPECT_LE(in.At, raw.size());
    return t;
}

// Every control here is a visible child except button 2 in the message dialog, which uses plain
// WS_CHILD.
constexpr DWORD Shown = WS_CHILD | WS_VISIBLE;
// These are the predefined window class ordinals for button, edit, static and combo box controls.
enum Atom { ButtonAtom = 0x80, EditAtom = 0x81, StaticAtom = 0x82, ComboAtom = 0x85 };

struct ExpectedControl {
    int Id;
    int Atom;
    const char* Text; // "#1": icon ordinal 1
    DWORD Style;
    short X, Y, Width, Height;
};

struct ExpectedDialog {
    int Id;
    const char* Caption;
    DWORD Style, ExStyle;
    WORD PointSize;
    const char* Face;
    short X, Y, Width, Height;
    std::vector<ExpectedControl> Controls;
};

// The message dialog and the editor dialog use the same style value.
const DWORD MessageStyle = 0x90C828C4;
// Controls are listed in template order because the test compares them by index. Moving a control
// in the template fails the test even if the dialog looks the same.
const ExpectedDialog Dialogs[] = {
    {IDD_ABOUT, "About TQ", 0x80C008C4, 0, 8, "MS Shell Dlg 2", 18, 18, 200, 152,
     {
         {-1, StaticAtom, "#1", Shown | SS_ICON, 10, 8, 18, 20},
         {901, StaticAtom, "TQ 1.31", Shown | SS_CENTER | WS_GROUP, 40, 8, 120, 20},
         {902, StaticAtom, TQ_ABOUT_NOTICE, Shown | SS_CENTER | WS_GROUP, 2, 40, 196, 18},
         {-1, StaticAtom, "", Shown | SS_BLACKFRAME, 69, 60, 62, 1},
         {-1, StaticAtom, TQ_ABOUT_USAGE, Shown | SS_CENTER | WS_GROUP, 10, 66, 180, 25},
         {-1, StaticAtom, "", Shown | SS_BLACKFRAME, 69, 96, 62, 1},
         {-1, StaticAtom, "Bug reports and suggestions:", Shown | SS_CENTER | WS_GROUP, 30, 102, 140, 10},
         {911, StaticAtom, TQ_ABOUT_CONTACT, Shown | SS_CENTER | WS_GROUP, 14, 112, 172, 14},
         {1, ButtonAtom, "OK", Shown | BS_DEFPUSHBUTTON | WS_TABSTOP, 70, 128, 60, 16},
         {-1, StaticAtom, "A Windows 95 Reminder", Shown | SS_CENTER | WS_GROUP, 30, 28, 140, 10},
     }},
    {IDD_MESSAGE, "TQ Windows Reminder", MessageStyle, 0x401, 8, "MS Shell Dlg 2", 6, 15, 218, 105,
     {
         {1, ButtonAtom, "OK", Shown | BS_DEFPUSHBUTTON | WS_TABSTOP, 8, 87, 42, 14},
         {801, ButtonAtom, "&Edit", Shown | BS_PUSHBUTTON | WS_TABSTOP, 88, 87, 42, 14},
         {997, ButtonAtom, "&Help", Shown | BS_PUSHBUTTON | WS_TABSTOP, 168, 87, 42, 14},
         {2, ButtonAtom, "", WS_CHILD | BS_PUSHBUTTON, 167, 112, 42, 14},
         {200, StaticAtom, "", Shown | SS_CENTER | WS_GROUP, 8, 8, 202, 8},
         {110, EditAtom, "", Shown | ES_MULTILINE | WS_BORDER, 8, 20, 202, 30},
         {108, ButtonAtom, "&Skip this message till next matching date",
          Shown | BS_AUTOCHECKBOX | WS_GROUP | WS_TABSTOP, 8, 54, 202, 12},
         {505, ButtonAtom, "&Remind me at:", Shown | BS_AUTOCHECKBOX | WS_TABSTOP, 8, 68, 63, 12},
         {501, EditAtom, "", Shown | ES_RIGHT | ES_READONLY | WS_BORDER | WS_TABSTOP, 72, 68, 28, 12},
         {-1, StaticAtom, ":", Shown | SS_LEFT | WS_GROUP, 101, 70, 4, 8},
         {503, EditAtom, "", Shown | ES_RIGHT | ES_READONLY | WS_BORDER | WS_TABSTOP, 106, 68, 28, 12},
         {-1, StaticAtom, "(from 00:00 to 23:59)", Shown | SS_LEFT | WS_GROUP, 136, 70, 74, 8},
     }},
    {IDD_EDITOR, "TQ Windows Reminder", MessageStyle, 0x401, 8, "MS Shell Dlg 2", 7, 15, 212, 184,
     {
         {115, ButtonAtom, "&+", Shown | BS_PUSHBUTTON | WS_TABSTOP, 6, 6, 18, 14},
         {114, ButtonAtom, "&-", Shown | BS_PUSHBUTTON | WS_TABSTOP, 28, 6, 18, 14},
         {112, ButtonAtom, "&<<--", Shown | BS_PUSHBUTTON | WS_TABSTOP, 54, 6, 22, 14},
         {113, ButtonAtom, "-->&>", Shown | BS_PUSHBUTTON | WS_TABSTOP, 80, 6, 22, 14},
         {116, ButtonAtom, "&Remove", Shown | BS_PUSHBUTTON | WS_TABSTOP, 122, 6, 40, 14},
         {117, ButtonAtom, "&New", Shown | BS_PUSHBUTTON | WS_TABSTOP, 166, 6, 40, 14},
         {111, ButtonAtom, "", Shown | BS_GROUPBOX, 6, 22, 200, 137},
         {109, ButtonAtom, "&Active", Shown | BS_AUTOCHECKBOX | WS_TABSTOP, 12, 32, 34, 12},
         {-1, StaticAtom, "&Start", Shown | SS_LEFT | WS_GROUP, 50, 34, 20, 8},
         {101, EditAtom, "", Shown | ES_RIGHT | ES_READONLY | WS_BORDER | WS_TABSTOP, 72, 32, 24, 12},
         {-1, StaticAtom, "days before", Shown | SS_LEFT | WS_GROUP, 98, 34, 42, 8},
         {103, ComboAtom, "", Shown | CBS_DROPDOWNLIST | WS_TABSTOP, 12, 48, 58, 99},
         {104, ComboAtom, "", Shown | CBS_DROPDOWNLIST | WS_TABSTOP, 72, 48, 58, 99},
         {105, ComboAtom, "", Shown | CBS_DROPDOWNLIST | WS_TABSTOP, 132, 48, 58, 99},
         {-1, StaticAtom, "&End", Shown | SS_LEFT | WS_GROUP, 50, 66, 20, 8},
         {106, EditAtom, "", Shown | ES_RIGHT | ES_READONLY | WS_BORDER | WS_TABSTOP, 72, 64, 24, 12},
         {-1, StaticAtom, "days after", Shown | SS_LEFT | WS_GROUP, 98, 66, 42, 8},
         {108, ButtonAtom, "S&kip the current matching date (displayed below)", Shown | BS_AUTOCHECKBOX | WS_TABSTOP,
          12, 78, 190, 12},
         {401, StaticAtom, "", Shown | SS_CENTER | WS_GROUP, 12, 90, 190, 8},
         {505, ButtonAtom, "Remin&d at:", Shown | BS_AUTOCHECKBOX | WS_TABSTOP, 12, 104, 50, 12},
         {501, EditAtom, "", Shown | ES_RIGHT | ES_READONLY | WS_BORDER | WS_TABSTOP, 64, 104, 28, 12},
         {-1, StaticAtom, ":", Shown | SS_LEFT | WS_GROUP, 93, 106, 4, 8},
         {503, EditAtom, "", Shown | ES_RIGHT | ES_READONLY | WS_BORDER | WS_TABSTOP, 98, 104, 28, 12},
         {-1, StaticAtom, "(from 00:00 to 23:59)", Shown | SS_LEFT | WS_GROUP, 130, 106, 74, 8},
         {-1, StaticAtom, "&Message:", Shown | SS_LEFT | WS_GROUP, 13, 116, 37, 8},
         {110, EditAtom, "", Shown | ES_MULTILINE | ES_AUTOVSCROLL | WS_BORDER | WS_TABSTOP, 10, 126, 192, 30},
         {1, ButtonAtom, "OK", Shown | BS_DEFPUSHBUTTON | WS_TABSTOP, 6, 164, 40, 14},
         {2, ButtonAtom, "Cancel", Shown | BS_PUSHBUTTON | WS_TABSTOP, 50, 164, 40, 14},
         {997, ButtonAtom, "&Help", Shown | BS_PUSHBUTTON | WS_TABSTOP, 122, 164, 40, 14},
         {301, ButtonAtom, "A&bout", Shown | BS_PUSHBUTTON | WS_TABSTOP, 166, 164, 40, 14},
     }},
};

// For each catalogued dialog, every header field and each control's style, id, class, text and
// rectangle are compared. The ASSERT on Count keeps the index within t.Controls.
TEST_F(Resources, DialogTemplatesMatchTheCatalogue)
{
    for (const ExpectedDialog& expected : Dialogs) {
        SCOPED_TRACE("dialog " + std::to_string(expected.Id));
        Template t = ReadTemplate(expected.Id);
        EXPECT_EQ(t.Version, 1);
        EXPECT_EQ(t.Signature, 0xFFFF);
        EXPECT_EQ(t.HelpId, 0u);
        EXPECT_EQ(t.Style, expected.Style);
        EXPECT_EQ(t.ExStyle, expected.ExStyle);
        EXPECT_EQ(t.X, expected.X);
        EXPECT_EQ(t.Y, expected.Y);
        EXPECT_EQ(t.Width, expected.Width);
        EXPECT_EQ(t.Height, expected.Height);
        EXPECT_EQ(t.Menu, 0);
        EXPECT_EQ(t.Class, 0);
        EXPECT_EQ(t.Caption, expected.Caption);
        EXPECT_EQ(t.PointSize, expected.PointSize);
        EXPECT_EQ(t.Weight, 0);
        EXPECT_EQ(t.Italic, 0);
        EXPECT_EQ(t.CharSet, DEFAULT_CHARSET);
        EXPECT_EQ(t.Face, expected.Face);
        ASSERT_EQ(t.Count, expected.Controls.size());
        for (size_t i = 0; i < expected.Controls.size(); ++i) {
            const ExpectedControl& e = expected.Controls[i];
            const Control& c = t.Controls[i];
            SCOPED_TRACE("control " + std::to_string(i + 1));
            EXPECT_EQ(c.HelpId, 0u);
            EXPECT_EQ(c.ExStyle, 0u);
            EXPECT_EQ(c.Style, e.Style);
            EXPECT_EQ(c.Id, DWORD(e.Id));
            EXPECT_EQ(c.ClassAtom, e.Atom);
            if (std::strcmp(e.Text, "#1") == 0) {
                // Icon group 1, named by its ordinal.
                EXPECT_EQ(c.TextOrdinal, IDI_APP) << c.Text;
            } else {
                EXPECT_EQ(c.Text, e.Text);
            }
            EXPECT_EQ(c.X, e.X);
            EXPECT_EQ(c.Y, e.Y);
            EXPECT_EQ(c.Width, e.Width);
            EXPECT_EQ(c.Height, e.Height);
            EXPECT_EQ(c.ExtraBytes, 0);
        }
    }
}

TEST_F(Resources, AboutBoxHasNoSystemMenu)
{
    // The dialog is built from the template with a procedure that handles nothing, so the window
    // shows the styles the template gives. The capture-less lambda converts to DLGPROC. Without
    // WS_SYSMENU, GetSystemMenu must return null.
    HWND about = CreateDialogParamA(Program, MAKEINTRESOURCEA(IDD_ABOUT), nullptr,
                                    [](HWND, UINT, WPARAM, LPARAM) -> INT_PTR { return FALSE; }, 0);
    ASSERT_NE(about, nullptr);
    EXPECT_EQ(GetWindowLongA(about, GWL_STYLE) & WS_SYSMENU, 0);
    EXPECT_EQ(GetSystemMenu(about, FALSE), nullptr);
    DestroyWindow(about);
}

#pragma pack(push, 2)
// One GRPICONDIRENTRY. Its fields add up to 14 bytes: four BYTEs, two WORDs, a DWORD and a WORD.
// With 2-byte packing sizeof is 14 rather than 16, so the copy at offset 6 + i * 14 lines up with
// each entry.
struct GroupEntry {
    BYTE Width, Height, Colours, Reserved;
    WORD Planes, BitCount;
    DWORD Bytes;
    WORD Id;
};
#pragma pack(pop)

// A group starts with a 6-byte header whose third WORD, at bytes 4 and 5, is the entry count. The
// entries follow. An absent group, or one shorter than 6 bytes, gives no entries.
std::vector<GroupEntry> IconGroup(int id)
{
    std::vector<unsigned char> raw = Raw(RT_GROUP_ICON, id);
    std::vector<GroupEntry> entries;
    if (raw.size() < 6)
        return entries;
    WORD count = WORD(raw[4] | raw[5] << 8);
    for (WORD i = 0; i < count; ++i) {
        GroupEntry entry;
        std::memcpy(&entry, raw.data() + 6 + i * sizeof(GroupEntry), sizeof entry);
        entries.push_back(entry);
    }
    return entries;
}

// Every size Windows asks for, from the small icon at 100 % to the Start
// menu's largest: 16 and 32 pixels the hand-drawn 16-colour maps, every
// other size drawn for it in full colour with alpha, 256 stored as PNG.
TEST_F(Resources, IconGroupsHoldEverySize)
{
    const int sizes[] = {16, 20, 24, 32, 40, 48, 64, 256};
    std::vector<unsigned char> sixteen[2];
    for (int group : {IDI_APP, IDI_TRAY}) {
        SCOPED_TRACE("icon group " + std::to_string(group));
        std::vector<GroupEntry> entries = IconGroup(group);
        ASSERT_EQ(entries.size(), std::size(sizes));
        for (int size : sizes) {
            SCOPED_TRACE("size " + std::to_string(size));
            const GroupEntry* entry = nullptr;
            for (const GroupEntry& e : entries)
                if ((e.Width ? e.Width : 256) == size && (e.Height ? e.Height : 256) == size)
                    entry = &e;
            ASSERT_NE(entry, nullptr);
            std::vector<unsigned char> image = Raw(RT_ICON, entry->Id);
            // Each group entry's byte count must equal the size of the RT_ICON resource it names.
            ASSERT_EQ(image.size(), entry->Bytes);
            // Only the 16-pixel images of both groups and the 32-pixel image of IDI_APP are 4-bit.
            // For IDI_TRAY at 32, pixelMap is false, so that image must be 32-bit with Colours 0.
            const bool pixelMap = size == 16 || (size == 32 && group == IDI_APP);
            if (size == 256) {
                ASSERT_GE(image.size(), 8u);
                // These are the eight bytes of the standard PNG file signature.
                EXPECT_EQ(std::memcmp(image.data(), "\x89PNG\r\n\x1a\n", 8), 0);
            } else {
                ASSERT_GE(image.size(), sizeof(BITMAPINFOHEADER));
                BITMAPINFOHEADER header;
                std::memcpy(&header, image.data(), sizeof header);
                EXPECT_EQ(header.biWidth, size);
                EXPECT_EQ(header.biHeight, 2 * size); // colour bits and mask
                EXPECT_EQ(header.biBitCount, pixelMap ? 4 : 32);
                EXPECT_EQ(entry->Colours, pixelMap ? 16 : 0);
            }
            if (size == 16)
                sixteen[group == IDI_TRAY] = image;
            // The loader picks the image of the size it is asked for.
            HICON icon = HICON(LoadImageA(Program, MAKEINTRESOURCEA(group), IMAGE_ICON, size, size, 0));
            EXPECT_EQ(IconWidth(icon), size);
            DestroyIcon(icon);
        }
    }
    // Both groups' 16-pixel image is the same finger and string.
    EXPECT_EQ(sixteen[0], sixteen[1]);
}

// One node of the version block: key, value bytes, children.
struct VersionNode {
    std::string Key;
    std::vector<unsigned char> Value;
    WORD Type;
    std::vector<VersionNode> Children;
};

// Reads one node: length, value length, type, key, padding to a DWORD, value, padding, then
// children up to at + length. For text nodes the value length counts UTF-16 units, so 5 units take
// 10 bytes. For binary nodes it counts bytes.
VersionNode ReadVersionNode(const std::vector<unsigned char>& raw, size_t at)
{
    Reader in(raw);
    in.At = at;
    WORD length = in.Word();
    WORD valueLength = in.Word();
    VersionNode node;
    node.Type = in.Word();
    node.Key = in.String();
    in.AlignDword();
    size_t valueBytes = node.Type == 1 ? valueLength * 2u : valueLength;
    node.Value.assign(raw.begin() + long(in.At), raw.begin() + long(in.At + valueBytes));
    in.At += valueBytes;
    in.AlignDword();
    while (in.At < at + length) {
        VersionNode child = ReadVersionNode(raw, in.At);
        // The child's total length is its first WORD. The next child starts at the next DWORD
        // boundary after it.
        size_t childLength = raw[in.At] | raw[in.At + 1] << 8;
        node.Children.push_back(child);
        in.At = (in.At + childLength + 3) & ~size_t(3);
    }
    return node;
}

TEST_F(Resources, VersionBlock)
{
    std::vector<unsigned char> raw = Raw(RT_VERSION, IDV_VERSION);
    ASSERT_FALSE(raw.empty());
    VersionNode root = ReadVersionNode(raw, 0);
    EXPECT_EQ(root.Key, "VS_VERSION_INFO");
    ASSERT_EQ(root.Value.size(), sizeof(VS_FIXEDFILEINFO));
    VS_FIXEDFILEINFO fixed;
    std::memcpy(&fixed, root.Value.data(), sizeof fixed);
    EXPECT_EQ(fixed.dwSignature, 0xFEEF04BDu);
    // The high word 1 and the low word 0x1F, which is 31, match the "1.31" strings. The LS value
    // puts 0 in the third part and 1 in the fourth.
    EXPECT_EQ(fixed.dwFileVersionMS, 0x0001001Fu);
    EXPECT_EQ(fixed.dwFileVersionLS, 0x00000001u);
    EXPECT_EQ(fixed.dwProductVersionMS, 0x0001001Fu);
    EXPECT_EQ(fixed.dwProductVersionLS, 0x00000001u);
    EXPECT_EQ(fixed.dwFileFlagsMask, 0x3Fu);
    EXPECT_EQ(fixed.dwFileFlags, DWORD(VS_FF_PRERELEASE));
    EXPECT_EQ(fixed.dwFileOS, DWORD(VOS__WINDOWS32));
    EXPECT_EQ(fixed.dwFileType, DWORD(VFT_APP));
    EXPECT_EQ(fixed.dwFileSubtype, 0u);
    // The OR is 0 only if both halves of the file date are 0.
    EXPECT_EQ(fixed.dwFileDateMS | fixed.dwFileDateLS, 0u);

    ASSERT_EQ(root.Children.size(), 2u);
    const VersionNode& strings = root.Children[0];
    EXPECT_EQ(strings.Key, "StringFileInfo");
    ASSERT_EQ(strings.Children.size(), 1u);
    // The key is language 0409 followed by code page 04B0 in hex. Translation below must hold the
    // same pair: 0x0409 and 1200, which is 0x04B0.
    EXPECT_EQ(strings.Children[0].Key, "040904B0");
    const char* const expected[][2] = {{"CompanyName", TQ_VERSION_COMPANY},
                                       {"FileDescription", "TQ: Windows remainder utility"},
                                       {"FileVersion", "1.31"},
                                       {"InternalName", "TQ"},
                                       {"LegalCopyright", TQ_VERSION_LEGAL},
                                       {"OriginalFilename", "TQ.EXE"},
                                       {"ProductName", "TQ"},
                                       {"ProductVersion", "1.31"}};
    const auto& values = strings.Children[0].Children;
    ASSERT_EQ(values.size(), 8u);
    for (size_t i = 0; i < 8; ++i) {
        EXPECT_EQ(values[i].Key, expected[i][0]);
        // The value bytes are UTF-16, and Narrow stops at the first zero unit, so a stored
        // terminator is not compared.
        std::wstring text(reinterpret_cast<const wchar_t*>(values[i].Value.data()), values[i].Value.size() / 2);
        EXPECT_EQ(Narrow(text.c_str()), expected[i][1]) << expected[i][0];
    }
    const VersionNode& variables = root.Children[1];
    EXPECT_EQ(variables.Key, "VarFileInfo");
    ASSERT_EQ(variables.Children.size(), 1u);
    EXPECT_EQ(variables.Children[0].Key, "Translation");
    ASSERT_EQ(variables.Children[0].Value.size(), 4u);
    const auto& translation = variables.Children[0].Value;
    // Translation is two little-endian WORDs, the language followed by the code page.
    EXPECT_EQ(translation[0] | translation[1] << 8, 0x0409);
    EXPECT_EQ(translation[2] | translation[3] << 8, 1200);
}

TEST_F(Resources, ManifestRunsAsInvokerOnWindows7To11PerMonitorAwareWithTodaysLook)
{
    // Every check below is an exact substring search, so the manifest must match the spacing,
    // quoting and attribute order of these texts.
    std::vector<unsigned char> raw = Raw(RT_MANIFEST, 1);
    std::string manifest(raw.begin(), raw.end());
    ASSERT_FALSE(manifest.empty());
    EXPECT_NE(manifest.find("<requestedExecutionLevel level=\"asInvoker\" uiAccess=\"false\"/>"), std::string::npos);
    for (const char* os : {"{35138b9a-5d96-4fbd-8e2d-a2440225f93a}", "{4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38}",
                           "{1f676c76-80e1-4239-95bb-83d0f6d0da78}", "{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}"})
        EXPECT_NE(manifest.find(std::string("<supportedOS Id=\"") + os + "\"/>"), std::string::npos) << os;
    for (const char* setting :
         {"<dpiAware xmlns=\"http://schemas.microsoft.com/SMI/2005/WindowsSettings\">true/pm</dpiAware>",
          "<dpiAwareness xmlns=\"http://schemas.microsoft.com/SMI/2016/WindowsSettings\">PerMonitorV2, "
          "PerMonitor</dpiAwareness>",
          "<activeCodePage xmlns=\"http://schemas.microsoft.com/SMI/2019/WindowsSettings\">UTF-8</activeCodePage>",
          "name=\"Microsoft.Windows.Common-Controls\" version=\"6.0.0.0\"",
          "publicKeyToken=\"6595b64144ccf1df\""})
        EXPECT_NE(manifest.find(setting), std::string::npos) << setting;
}

// Raw asks only for the neutral language, so each listed resource must exist under it. RT_STRING
// resources hold blocks of 16 strings, and a block's id is string id / 16 + 1. So 1024 / 16 + 1 =
// 65 holds ids 1024 to 1039, and 1088 / 16 + 1 = 69 holds ids 1088 to 1103.
TEST_F(Resources, EverythingIsLanguageNeutral)
{
    struct {
        LPCSTR Type;
        int Id;
    } resources[] = {{RT_MENU, IDM_TRAY},         {RT_DIALOG, IDD_ABOUT},    {RT_DIALOG, IDD_MESSAGE},
                     {RT_DIALOG, IDD_EDITOR},     {RT_GROUP_ICON, IDI_APP},  {RT_GROUP_ICON, IDI_TRAY},
                     {RT_VERSION, IDV_VERSION},   {RT_STRING, 1024 / 16 + 1}, {RT_STRING, 1088 / 16 + 1},
                     {RT_MANIFEST, 1}};
    for (auto& r : resources)
        EXPECT_FALSE(Raw(r.Type, r.Id).empty()) << r.Id;
}

} // namespace
