// Fuzz target for the whole load, edit, save round trip: arbitrary bytes as a
// settings file on one of the legacy code pages, loaded; every entry changed
// in ways the dialogs can change it (messages in any script with every kind
// of line break), saved, and loaded again.  The entries come back as saved, and every key the
// program does not write keeps its value.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "data/dates.h"
#include "data/entry.h"
#include "data/entry_layout.h"
#include "data/messages.h"
#include "data/platform.h"
#include "data/ini_lines.h"
#include "data/ini_document.h"
#include "tests/ini_lookup.h"
#include "data/message_text.h"
#include "data/settings.h"
#include "shell/state.h"
#include "tests/code_pages.h"
#include "tests/file_bytes.h"
#include "tests/fuzz/fuzz_check.h"

namespace {

const LegacyCodePage* const Pages[] = {nullptr, Cp1251, Cp932, Cp936, Cp949, Cp950};

std::string Path()
{
    // TMPDIR on a memory file system keeps the flushes of every save cheap.
    static const char* folder = std::getenv("TMPDIR");
    static std::string path =
        std::string(folder && *folder ? folder : "/tmp") + "/tq-roundtrip-" + std::to_string(getpid()) + ".ini";
    return path;
}

// A message as a dialog could store it, made from fuzz bytes: text in any
// script, lone CR and LF included, but no backslash-n (which reads back as a
// break), no blanks or quotes at its ends (which reading drops).
std::string MakeMessage(const uint8_t* data, size_t size, size_t& at)
{
    static const char* const Beyond[] = {"é", "€", "Ж", "Ω", "表", "ソ", "한", "生", "🎂", "\r", "\n", "\r\n"};
    size_t length = at < size ? data[at++] % 80 : 0;
    std::string text = "m";
    for (size_t i = 0; i < length && at < size; ++i, ++at) {
        unsigned char c = data[at];
        if (c >= 0x80)
            text += Beyond[c % (sizeof Beyond / sizeof Beyond[0])];
        else
            text += c == 0 || c == '\\' ? '/' : char(c);
    }
    text += "z";
    return text;
}

std::string Lower(const std::string& text)
{
    std::string lower;
    for (char c : text)
        lower += c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
    return lower;
}

// Each name once, by its ASCII lower case (as names are matched); a name
// with a NUL in it cannot be asked for.
std::map<std::string, std::string> Distinct(const std::vector<std::string>& names)
{
    std::map<std::string, std::string> distinct;
    for (const std::string& name : names)
        if (name.find('\0') == std::string::npos)
            distinct.emplace(Lower(name), name);
    return distinct;
}

// Every value the profile functions would read from a file, section -> key
// -> value, by names in lower case; "<none>" where there is none.
struct Values {
    IniDocument Document;
    std::map<std::string, std::string> Sections, Keys;
};

void ReadValues(Values& values, const std::string& bytes)
{
    ParseIniDocument(values.Document, bytes);
    std::vector<std::string> sections, keys;
    IniListNames(values.Document, sections, keys);
    values.Sections = Distinct(sections);
    values.Keys = Distinct(keys);
}

std::string ValueOf(const Values& values, const std::string& section, const std::string& key)
{
    return IniGetString(values.Document, section.c_str(), key.c_str(), "<none>", 256);
}

bool WrittenByProgram(const std::string& section, const std::string& key, int count)
{
    std::string name;
    for (char c : section)
        if (c != ' ' && c != '\t')
            name += c;
    std::string trimmed = key;
    trimmed.erase(0, trimmed.find_first_not_of(" \t"));
    trimmed.erase(trimmed.find_last_not_of(" \t") + 1);
    if (ini::SameName(name, OptionsSection)) {
        for (const OptionLayout& option : OptionKeys)
            if (ini::SameName(trimmed, option.Name))
                return true;
        return false;
    }
    int32_t index = EntryIndexOfSection(name);
    if (index < 0 || index >= count + 5)
        return false;
    if (index >= count)
        return true; // a removed surplus section
    for (const EntryKeyLayout& entryKey : EntryKeys)
        if (ini::SameName(trimmed, entryKey.Name))
            return true;
    return false;
}

// Text with its control characters made visible, for a failure report.
std::string Visible(const std::string& text)
{
    std::string out;
    for (unsigned char c : text) {
        char code[8];
        std::snprintf(code, sizeof code, c < 0x20 || c >= 0x7F ? "\\x%02X" : "%c", c);
        out += code;
    }
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The first bytes steer the edits; the rest is the file.
    if (size < 4)
        return 0;
    size_t steer = data[0] % 64;
    if (steer + 1 > size)
        steer = size - 1;
    const uint8_t* edits = data + 1;
    std::string bytes(reinterpret_cast<const char*>(data + 1 + steer), size - 1 - steer);
    IniDocument peek;
    ParseIniDocument(peek, bytes);
    int32_t entries = int32_t(IniGetInt(peek, "Options", "Entries", 0));
    if (entries < 0 || entries > 200)
        return 0;

    CalendarDate today{10, 6, 2026};
    SetFixedToday(&today);
    SetLegacyCodePage(Pages[size % (sizeof Pages / sizeof Pages[0])]);
    WriteFileBytes(Path(), bytes);
    std::snprintf(SettingsPath, sizeof SettingsPath, "%s", Path().c_str());
    LoadSettings(0);
    Values before;
    ReadValues(before, bytes);

    size_t at = 0;
    if (at < steer && edits[at++] % 3 == 0 && EntryTable.Count > 0)
        --EntryTable.Count; // the editor removed the last entry
    for (int i = 0; i < EntryTable.Count; ++i) {
        ReminderEntry& entry = EntryTable.Slots[i];
        if (at < steer) {
            entry.Day = int8_t(edits[at++]);
            entry.Again = at < steer ? RemindTimeFlag + edits[at++] : 0;
        }
        SetMessage(entry, MakeMessage(edits, steer, at));
    }
    std::vector<ReminderEntry> saved(EntryTable.Slots, EntryTable.Slots + EntryTable.Count);
    std::vector<std::string> savedMessages;
    for (const ReminderEntry& entry : saved)
        savedMessages.emplace_back(MessageOf(entry));
    int32_t savedCount = EntryTable.Count;
    if (!SaveSettings())
        std::abort();

    ReleaseEntryTable();
    LoadSettings(0);
    Check(EntryTable.Count == savedCount, "entry count read back");
    for (int i = 0; i < EntryTable.Count; ++i) {
        const ReminderEntry& a = saved[size_t(i)];
        const ReminderEntry& b = EntryTable.Slots[i];
        Check(a.Day == b.Day && a.Month == b.Month && a.Year == b.Year && a.Before == b.Before &&
                  a.After == b.After && a.Skip == b.Skip && a.Active == b.Active && a.Again == b.Again,
              "entry fields read back");
        Check(savedMessages[size_t(i)] == MessageOf(b), "message read back");
    }

    Values after;
    ReadValues(after, ReadFileBytes(Path()));
    for (const auto& [section, sectionName] : before.Sections)
        for (const auto& [key, keyName] : before.Keys) {
            std::string was = ValueOf(before, sectionName, keyName);
            if (was == "<none>" || WrittenByProgram(section, key, savedCount))
                continue;
            std::string is = ValueOf(after, sectionName, keyName);
            if (is != was)
                std::fprintf(stderr, "[%s] %s was \"%s\", is \"%s\"\n", Visible(section).c_str(), Visible(key).c_str(),
                             Visible(was).c_str(), Visible(is).c_str());
            Check(is == was, "a key the program does not write keeps its value");
        }
    ReleaseEntryTable();
    SetFixedToday(nullptr);
    std::remove(Path().c_str());
    return 0;
}
