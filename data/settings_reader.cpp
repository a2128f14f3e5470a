#include "data/settings_reader.h"

#include <cstring>
#include <string>
#include <vector>

#include "data/dates.h"
#include "data/entry.h"
#include "data/entry_layout.h"
#include "data/ini_sections.h"
#include "data/ini_tokenizer.h"
#include "data/messages.h"
#include "data/platform.h"
#include "data/process_state.h"

namespace {

constexpr size_t PieceSize = 64 << 10;

struct Reader {
    bool TakeLine(const IniLine& line); // the tokenizer's reader
    bool StartUp = false;
    bool SecondPass = false;
    IniTokenizer Tokenizer;
    SectionIndex Sections; // the first section of a name is the one read
    uint32_t Headers = 0;
    KeyMatcher Keys;       // the first line of a key is the one read
    enum class In { Nothing, Options, Entry } Section = In::Nothing;
    int32_t Index = 0;
    bool OptionsDone = false;
    bool EntryBeforeOptions = false; // read again from the start once the count is known
    uint32_t Options[OptionKeyCount] = {uint32_t(OptionKeys[TaskBarKey].Default),
                                        uint32_t(OptionKeys[TimerPeriodKey].Default),
                                        uint32_t(OptionKeys[EntriesKey].Default)};
    int32_t Count = 0;
};

// The first [Options] section is over: the count is known.
void FinishOptions(Reader& reader)
{
    reader.OptionsDone = true;
    TaskBarOption = int32_t(reader.Options[TaskBarKey]);
    TimerPeriod = reader.Options[TimerPeriodKey];
    reader.Count = int32_t(reader.Options[EntriesKey]);
    if (reader.Count != 0) {
        GrowEntryTable(reader.Count); // does not come back when it fails
        EntryTable.Count = EntryTable.Capacity;
    }
    // Entry sections came first: they are read in a second pass.  Without
    // entries this pass goes on to the end all the same, which shows what a
    // file without a mark is written in.
    reader.SecondPass = reader.EntryBeforeOptions && reader.Count != 0;
}

// Returns false to stop the pass.
bool TakeHeader(Reader& reader, std::string_view name)
{
    if (reader.Section == Reader::In::Options && !reader.OptionsDone) {
        FinishOptions(reader);
        if (reader.SecondPass)
            return false;
    }
    reader.Section = Reader::In::Nothing;
    const uint32_t number = reader.Headers++;
    const bool first = AddSection(reader.Sections, name, number) == number;
    if (ini::SameName(name, OptionsSection)) {
        // In the second pass the options are known already.
        if (first && !reader.SecondPass) {
            reader.Section = Reader::In::Options;
            reader.Keys = KeyMatcher{OptionKeyNames.data(), OptionKeyCount, 0, 0};
        }
        return true;
    }
    int32_t index = EntryIndexOfSection(name);
    if (index < 0)
        return true;
    if (!reader.OptionsDone) {
        reader.EntryBeforeOptions = true;
        return true;
    }
    if (index >= reader.Count || !first)
        return true;
    reader.Section = Reader::In::Entry;
    reader.Index = index;
    reader.Keys = KeyMatcher{EntryKeyNames.data(), EntryKeyCount, 0, 0};
    return true;
}

void TakeOption(Reader& reader, const ini::LineParts& parts)
{
    // The first line of the name counts, with "=" or without.
    int key = TakeKey(reader.Keys, parts.Name);
    if (key >= 0 && parts.HasValue)
        reader.Options[key] = ini::ProfileNumber(parts.Value.data(), parts.Value.size(), OptionKeys[key].Default);
}

void TakeEntryKey(Reader& reader, const ini::LineParts& parts)
{
    int key = TakeKey(reader.Keys, parts.Name);
    if (key < 0 || !parts.HasValue)
        return; // the default, 0
    const EntryKeyLayout& layout = EntryKeys[key];
    if (layout.Reading == KeyReading::RepeatTime && reader.StartUp)
        return; // repeat times of an earlier run are dropped at start-up
    ReminderEntry& entry = EntryTable.Slots[reader.Index];
    if (layout.Reading == KeyReading::EscapedText)
        SetFileMessage(entry, ini::ProfileMessage(parts.Value));
    else // a number reads the same from every encoding: only its leading ASCII characters count
        entry.*layout.Field = int32_t(ini::ProfileNumber(parts.Value.data(), parts.Value.size(), 0));
}

bool Reader::TakeLine(const IniLine& line)
{
    switch (line.Parts.Kind) {
    case ini::LineKind::Header:
        return TakeHeader(*this, line.Parts.Name);
    case ini::LineKind::Key:
        if (Section == In::Options)
            TakeOption(*this, line.Parts);
        else if (Section == In::Entry)
            TakeEntryKey(*this, line.Parts);
        return true;
    case ini::LineKind::Blank:
        break;
    }
    return true;
}

bool TakePiece(void* context, const char* bytes, size_t length)
{
    Reader& reader = *static_cast<Reader*>(context);
    return TakeIniPiece(reader.Tokenizer, reader, bytes, length);
}

// One pass over the file; false when it could not be read.
bool ReadPass(Reader& reader, const char* path, const TextEncoding* given)
{
    reader.Tokenizer = IniTokenizer();
    if (given)
        GiveEncoding(reader.Tokenizer, *given);
    reader.Sections = SectionIndex();
    reader.Headers = 0;
    reader.Section = Reader::In::Nothing;
    return ReadFilePieces(path, PieceSize, TakePiece, &reader, nullptr) > 0;
}

// What every entry read becomes once the whole file is known.
void FinishEntries(const Reader& reader)
{
    for (int32_t i = 0; i < reader.Count; ++i) {
        ReminderEntry& entry = EntryTable.Slots[i];
        ComputeMatchingDate(i);
        for (const EntryKeyLayout& layout : EntryKeys)
            if (layout.Reading == KeyReading::Days)
                ClampDays(entry.*layout.Field);
    }
}

} // namespace

void ReadSettingsFile(const char* path, bool startUp)
{
    // A pass reads the options and, once their count is known, the entries;
    // entry sections before [Options] take a second pass.  A file without a
    // mark is read as UTF-8; when its end shows it is text of the legacy code
    // page instead, it is read once more from the start, decoded.
    const TextEncoding legacy = TextEncoding::Ansi;
    const TextEncoding* given = nullptr;
    for (;;) {
        Reader reader;
        reader.StartUp = startUp;
        bool read = ReadPass(reader, path, given);
        if (!reader.OptionsDone)
            FinishOptions(reader); // the options section, if any, ran to the end of the file
        if (read && reader.SecondPass)
            read = ReadPass(reader, path, given);
        const IniTokenizer& tokenizer = reader.Tokenizer;
        if (read && !given && tokenizer.Finished && tokenizer.Encoding == legacy) {
            ReleaseEntryTable();
            given = &legacy;
            continue;
        }
        FinishEntries(reader);
        return;
    }
}
