// The settings loader the way the profile functions would run it: every
// value looked up by its section and key in the settings document.  The
// program reads the file in one pass instead; the tests and the fuzz target
// check that both read every file alike.
#ifndef TQ_TESTS_REFERENCE_LOADER_H
#define TQ_TESTS_REFERENCE_LOADER_H

#include <cstdio>
#include <string>
#include <vector>

#include "data/entry.h"
#include "data/entry_layout.h"
#include "data/ini_document.h"
#include "data/message_text.h"
#include "data/messages.h"
#include "tests/ini_lookup.h"

struct ReferenceSettings {
    int32_t TaskBar;
    uint32_t TimerPeriod;
    int32_t Count;
    std::vector<ReminderEntry> Entries; // MatchingDate left 0: it follows from the rest; messages in the store
};

inline uint32_t ReferenceOption(const IniDocument& document, OptionKey key)
{
    return IniGetInt(document, OptionsSection.data(), OptionKeys[key].Name.data(), OptionKeys[key].Default);
}

inline ReminderEntry ReferenceEntry(const IniDocument& document, int32_t index, bool startUp)
{
    char section[16];
    EntrySectionName(index, section);
    ReminderEntry entry{};
    for (const EntryKeyLayout& key : EntryKeys) {
        if (key.Reading == KeyReading::EscapedText) {
            std::string message = IniGetString(document, section, key.Name.data(), "", int(MessageUnits + 1));
            SetMessage(entry, UnescapeMessage(message));
            continue;
        }
        int32_t& field = entry.*key.Field;
        field = int32_t(IniGetInt(document, section, key.Name.data(), 0));
        if (key.Reading == KeyReading::RepeatTime && startUp)
            field = 0;
        if (key.Reading == KeyReading::Days)
            ClampDays(field);
    }
    return entry;
}

inline ReferenceSettings ReferenceLoad(const std::string& bytes, bool startUp)
{
    IniDocument document;
    ParseIniDocument(document, bytes);
    ReferenceSettings settings;
    settings.TaskBar = int32_t(ReferenceOption(document, TaskBarKey));
    settings.TimerPeriod = ReferenceOption(document, TimerPeriodKey);
    settings.Count = int32_t(ReferenceOption(document, EntriesKey));
    if (settings.Count <= 0 || settings.Count > MaxEntries)
        return settings;
    for (int32_t i = 0; i < settings.Count; ++i)
        settings.Entries.push_back(ReferenceEntry(document, i, startUp));
    return settings;
}

// What differs between the reference and the table LoadSettings made, or "".
inline std::string DifferenceFromTable(const ReferenceSettings& settings, int32_t taskBar, uint32_t timerPeriod)
{
    if (settings.TaskBar != taskBar)
        return "Task bar";
    if (settings.TimerPeriod != timerPeriod)
        return "Timer period";
    int32_t count = settings.Count > 0 && settings.Count <= MaxEntries ? settings.Count : 0;
    if (EntryTable.Count != count)
        return "entry count";
    for (int32_t i = 0; i < count; ++i) {
        const ReminderEntry& a = settings.Entries[size_t(i)];
        const ReminderEntry& b = EntryTable.Slots[i];
        for (const EntryKeyLayout& key : EntryKeys) {
            if (key.Reading == KeyReading::EscapedText) {
                if (MessageOf(a) != MessageOf(b))
                    return "message of entry " + std::to_string(i + 1) + ": \"" + std::string(MessageOf(b)) +
                           "\" instead of \"" + std::string(MessageOf(a)) + "\"";
            } else if (a.*key.Field != b.*key.Field) {
                return std::string(key.Name) + " of entry " + std::to_string(i + 1);
            }
        }
    }
    return "";
}

#endif
