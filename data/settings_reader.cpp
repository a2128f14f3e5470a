#include "data/settings_reader.h"

#include <cstring>
#include <string>
#include <vector>

#include "data/dates.h"
#include "data/entry.h"
#include "data/entry_layout.h"
#include "data/ini_sections.h"
#include "data/ini_tokenizer.h"
#include "data/message_text.h"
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
    // Messages beyond ASCII in a file without a mark, read once its end
    // tells whether it is UTF-8.
    struct Waiting {
        int32_t Index;
        std::string Bytes;
    };
    std::vector<Waiting> WaitingMessages;
};

// GetPrivateProfileStringA's reading into the 256-byte message field; the
// text ends at a NUL, as a C string does.
void StoreMessage(ReminderEntry& entry, const char* text, size_t length)
{
    size_t begin, kept;
    ini::ProfileText(text, length, MessageSize, begin, kept);
    const char* start = text + begin;
    const void* nul = std::memchr(start, 0, kept);
    if (nul)
        kept = size_t(static_cast<const char*>(nul) - start);
    std::memcpy(entry.Message, start, kept);
    entry.Message[kept] = 0;
}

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
    // Entry sections came first: they are read in a second pass.
    reader.SecondPass = reader.EntryBeforeOptions;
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
            reader.Keys = KeyMatcher{OptionKeyNames, OptionKeyCount, 0, 0};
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
    reader.Keys = KeyMatcher{EntryKeyNames, EntryKeyCount, 0, 0};
    return true;
}

void TakeOption(Reader& reader, const ini::LineParts& parts)
{
    // The first line of the name counts, with "=" or without.
    int key = TakeKey(reader.Keys, parts.Name);
    if (key >= 0 && parts.HasValue)
        reader.Options[key] = ini::ProfileNumber(parts.Value.data(), parts.Value.size(), OptionKeys[key].Default);
}

void TakeMessage(Reader& reader, ReminderEntry& entry, std::string_view value)
{
    if (IsAscii(value.data(), value.size())) {
        StoreMessage(entry, value.data(), value.size());
    } else if (reader.Tokenizer.MarkLength == 0) {
        reader.WaitingMessages.push_back({reader.Index, std::string(value)});
    } else {
        // A file with a mark is UTF-8 or UTF-16, whose lines come as UTF-8.
        std::string text = Utf8ToAnsi(value.data(), value.size());
        StoreMessage(entry, text.data(), text.size());
    }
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
        TakeMessage(reader, entry, parts.Value);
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
bool ReadPass(Reader& reader, const char* path)
{
    reader.Tokenizer = IniTokenizer();
    reader.Sections = SectionIndex();
    reader.Headers = 0;
    reader.Section = Reader::In::Nothing;
    return ReadFilePieces(path, PieceSize, TakePiece, &reader, nullptr) > 0;
}

// What every entry read becomes once the whole file is known.
void FinishEntries(const Reader& reader)
{
    const bool utf8 = reader.Tokenizer.Encoding == TextEncoding::Utf8;
    for (const Reader::Waiting& message : reader.WaitingMessages) {
        const std::string& bytes = message.Bytes;
        std::string text = utf8 ? Utf8ToAnsi(bytes.data(), bytes.size()) : bytes;
        StoreMessage(EntryTable.Slots[message.Index], text.data(), text.size());
    }
    for (int32_t i = 0; i < reader.Count; ++i) {
        ReminderEntry& entry = EntryTable.Slots[i];
        ComputeMatchingDate(i);
        UnescapeMessage(entry.Message);
        for (const EntryKeyLayout& layout : EntryKeys)
            if (layout.Reading == KeyReading::Days)
                ClampDays(entry.*layout.Field);
    }
}

} // namespace

void ReadSettingsFile(const char* path, bool startUp)
{
    Reader reader;
    reader.StartUp = startUp;
    bool read = ReadPass(reader, path);
    if (!reader.OptionsDone)
        FinishOptions(reader); // the options section, if any, ran to the end of the file
    if (read && reader.SecondPass && reader.Count != 0)
        ReadPass(reader, path);
    FinishEntries(reader);
}
