#include "data/settings.h"

#include <charconv>
#include <cstring>
#include <utility>

#include "data/dates.h"
#include "data/entry.h"
#include "data/entry_layout.h"
#include "data/ini_document.h"
#include "data/message_text.h"
#include "data/messages.h"
#include "data/platform.h"
#include "data/process_state.h"
#include "data/settings_reader.h"
#include "resources/ids.h"

namespace {

// A number in decimal, as "%d" (or "%u" of an unsigned value) writes it.
void FormatNumber(int64_t value, char (&text)[16])
{
    *std::to_chars(text, text + sizeof text - 1, value).ptr = 0;
}

void SaveOptions(IniDocument& file)
{
    const int64_t values[OptionKeyCount] = {int64_t(TaskBarOption), int64_t(TimerPeriod), int64_t(EntryTable.Count)};
    char numbers[OptionKeyCount][16];
    IniValue options[OptionKeyCount];
    for (size_t k = 0; k < OptionKeyCount; ++k) {
        FormatNumber(OptionKeys[k].Unsigned ? int64_t(uint32_t(values[k])) : values[k], numbers[k]);
        options[k] = IniValue{OptionKeys[k].Name.data(), numbers[k]};
    }
    IniSetValues(file, OptionsSection.data(), options, OptionKeyCount);
}

void SaveEntry(IniDocument& file, int index)
{
    char section[16];
    EntrySectionName(index, section);
    const ReminderEntry& entry = EntryTable.Slots[index];
    char numbers[EntryKeyCount][16];
    std::string message;
    IniValue values[EntryKeyCount];
    for (size_t k = 0; k < EntryKeyCount; ++k) {
        const EntryKeyLayout& layout = EntryKeys[k];
        if (layout.Reading == KeyReading::EscapedText) {
            message = EscapeMessage(MessageOf(entry));
            values[k] = IniValue{layout.Name.data(), message.c_str()};
        } else {
            FormatNumber(int64_t(entry.*layout.Field), numbers[k]);
            values[k] = IniValue{layout.Name.data(), numbers[k]};
        }
    }
    IniSetValues(file, section, values, EntryKeyCount);
}

bool IsBareFileName(const char* path)
{
    return std::strpbrk(path, "\\/:") == nullptr;
}

const SettingsFolders* FixedFolders;
bool FixedSystemWritable;

std::string Join(const std::string& folder, const char* name)
{
    std::string path = folder;
    if (!path.empty() && path.back() != '\\' && path.back() != '/')
        path += PathSeparator;
    return path + name;
}

// Reads the settings file into a document: 1 read, 0 no file (an empty
// document), -1 not readable (also an empty document; reason says why).
int ReadSettingsDocument(IniDocument& file, const SettingsFiles& files, std::string* reason)
{
    std::string bytes;
    int read = ReadWholeFile(files.Read.c_str(), bytes, reason);
    ParseIniDocument(file, std::move(bytes));
    return read;
}

void ReportFailedSave(const std::string& path, const std::string& reason)
{
    char text[LONG_TEXT_SIZE];
    LoadTextInto(IDS_NO_SAVE, text, sizeof text);
    std::string message = std::string(text) + " " + path + ": " + reason;
    ShowErrorText(message.c_str(), 0);
}

} // namespace

void SetSettingsFolders(const SettingsFolders* folders, bool systemWritable)
{
    FixedFolders = folders;
    FixedSystemWritable = systemWritable;
}

SettingsFiles LocateSettingsFiles()
{
    SettingsFiles files;
    if (!IsBareFileName(SettingsPath)) {
        files.Read = files.Write = SettingsPath;
        return files;
    }
    SettingsFolders folders = FixedFolders ? *FixedFolders : ReadSettingsFolders();
    const std::string system = folders.System.empty() ? SettingsPath : Join(folders.System, SettingsPath);
    files.Read = files.Write = system;
    // Where the Windows directory can be written (old Windows, Wine, an
    // elevated user) the file lives there.  A standard user of today's
    // Windows cannot write there, and no virtualization saves the writes of
    // this program: it keeps the file in the user's own folder, starting from
    // the Windows directory's file (or the copy Windows made of it for older
    // programs) until the first save.
    bool systemWritable = FixedFolders ? FixedSystemWritable : CanCreateFilesIn(folders.System);
    if (folders.PerUser.empty() || systemWritable)
        return files;
    files.Write = Join(folders.PerUser, SettingsPath);
    files.Folder = folders.PerUser;
    if (FileExists(files.Write)) {
        files.Read = files.Write;
        return files;
    }
    if (!folders.VirtualStore.empty()) {
        std::string copy = Join(folders.VirtualStore, SettingsPath);
        if (FileExists(copy))
            files.Read = copy;
    }
    return files;
}

void LoadSettings(bool startUp)
{
    RefreshToday();
    ReadSettingsFile(LocateSettingsFiles().Read.c_str(), startUp); // a file that cannot be read loads as none
    EntryTable.LoadedCount = EntryTable.Count;
}

namespace {

// Set from the start of a save to its end, its error box included: the box's
// own loop hands on what was queued meanwhile (a second press of OK), and
// that must not start a second save and a second box.
bool Saving;

bool Save()
{
    // Read the file afresh: keys and sections written by hand since the
    // load survive the save.
    IniDocument file;
    SettingsFiles files = LocateSettingsFiles();
    std::string reason;
    if (ReadSettingsDocument(file, files, &reason) < 0) {
        // Never overwrite a file whose contents could not be read.
        ReportFailedSave(files.Read, reason);
        return false;
    }

    SaveOptions(file);
    for (int i = 0; i < EntryTable.Count; ++i)
        SaveEntry(file, i);
    for (int i = EntryTable.Count; i < EntryTable.LoadedCount; ++i) {
        char section[16];
        EntrySectionName(i, section);
        IniRemoveSection(file, section);
    }

    // A file taken over from elsewhere is written to its new place even when
    // nothing changed, so that it is found there from now on.
    if (!file.Changed && files.Read == files.Write)
        return true;
    if (!files.Folder.empty())
        CreateFolder(files.Folder);
    FileResult written = ReplaceWholeFile(files.Write.c_str(), SerializeIniDocument(file));
    if (!written.Ok) {
        ReportFailedSave(files.Write, written.Reason);
        return false;
    }
    return true;
}

} // namespace

bool SaveRunning()
{
    return Saving;
}

bool SaveSettings()
{
    if (Saving)
        return false;
    Saving = true;
    bool saved = Save();
    Saving = false;
    return saved;
}
