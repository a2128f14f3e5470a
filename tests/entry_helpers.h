// Entries made by the tests, natively and under Wine.
#ifndef TQ_TESTS_ENTRY_HELPERS_H
#define TQ_TESTS_ENTRY_HELPERS_H

#include <cstdint>

#include "data/entry.h"
#include "data/messages.h"

// What a new entry holds; everything else is zero.
struct NewEntry {
    int32_t Day = 0, Month = 0, Year = 0;
    int32_t Before = 0, After = 0;
    int32_t Again = 0;
    int32_t Active = 1;
    const char* Message = "";
};

// Appends an entry, growing the table by ten slots when it is full as the
// editor's New does, and returns its index.  Its matching date is left 0
// (ComputeMatchingDate works it out, as a load does).
inline int AddEntry(const NewEntry& fields)
{
    if (EntryTable.Count == EntryTable.Capacity)
        GrowEntryTable(0);
    int index = EntryTable.Count++;
    ReminderEntry& entry = EntryTable.Slots[index];
    entry = ReminderEntry{};
    entry.Day = fields.Day;
    entry.Month = fields.Month;
    entry.Year = fields.Year;
    entry.Before = fields.Before;
    entry.After = fields.After;
    entry.Again = fields.Again;
    entry.Active = fields.Active;
    SetMessage(entry, fields.Message);
    return index;
}

#endif
