// The layout of the settings file's sections, written once: the [Options]
// keys and the keys of an entry section, in the order they are read and
// written, with what each holds, its default and how it is read.  Every
// name is a literal, so that its data() is a terminated string too.  The
// loader, the saver, the tests' reference loader, the benchmark and the
// fuzz targets all go by these tables.
#ifndef TQ_DATA_ENTRY_LAYOUT_H
#define TQ_DATA_ENTRY_LAYOUT_H

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "data/entry.h"

constexpr std::string_view OptionsSection = "Options";

// [Options]: "Task bar" and "Timer period" are written as "%u", "Entries"
// (the table's count) as "%d".
enum OptionKey { TaskBarKey, TimerPeriodKey, EntriesKey, OptionKeyCount };
struct OptionLayout {
    std::string_view Name;
    int32_t Default; // when the key, its section or the file is missing
    bool Unsigned;
};
inline constexpr OptionLayout OptionKeys[OptionKeyCount] = {
    {"Task bar", 1, true},
    {"Timer period", 60000, true},
    {"Entries", 0, false},
};

// An entry section, named "%d" of the entry's index + 1.  Every key is 0 or
// empty when missing, so that a missing section reads as an all-zero entry.
enum class KeyReading : uint8_t {
    Number,        // a number, kept as read
    Days,          // a number clamped into 0..9
    RepeatTime,    // a number, not taken over at start-up (then 0)
    EscapedText,   // the message: at most 255 characters, line breaks as "\n"
};
struct EntryKeyLayout {
    std::string_view Name;
    int32_t ReminderEntry::*Field; // null for the message
    KeyReading Reading;
};
inline constexpr EntryKeyLayout EntryKeys[] = {
    {"Day", &ReminderEntry::Day, KeyReading::Number},
    {"Month", &ReminderEntry::Month, KeyReading::Number},
    {"Year", &ReminderEntry::Year, KeyReading::Number},
    {"Before", &ReminderEntry::Before, KeyReading::Days},
    {"After", &ReminderEntry::After, KeyReading::Days},
    {"Skip", &ReminderEntry::Skip, KeyReading::Number},
    {"Active", &ReminderEntry::Active, KeyReading::Number},
    {"Again", &ReminderEntry::Again, KeyReading::RepeatTime},
    {"Message", nullptr, KeyReading::EscapedText},
};
constexpr size_t EntryKeyCount = sizeof EntryKeys / sizeof EntryKeys[0];

// The names alone, as the tokenizer's key matcher takes them.
template <class Layout, size_t Count>
constexpr std::array<std::string_view, Count> KeyNamesOf(const Layout (&keys)[Count])
{
    std::array<std::string_view, Count> names{};
    for (size_t k = 0; k < Count; ++k)
        names[k] = keys[k].Name;
    return names;
}
inline constexpr auto OptionKeyNames = KeyNamesOf(OptionKeys);
inline constexpr auto EntryKeyNames = KeyNamesOf(EntryKeys);

// The name of the section of entry index: "%d" of index + 1.
void EntrySectionName(int32_t index, char (&name)[16]);

// The entry index a section name stands for, or -1: the name must be "%d"
// of a number from 1 to MaxEntries, without sign or leading zeros.
int32_t EntryIndexOfSection(std::string_view name);

#endif
