/*
 * Holds the one entry table: it grows in zero-filled steps up to MaxEntries, it can be released
 * together with its messages, and repeat times of day are packed into and unpacked from one code.
 * Both ways growth can fail share one path that empties the table and raises the out-of-memory
 * error.
 */
#include "data/entry.h"

#include "data/messages.h"
#include "data/platform.h"
#include "data/process_state.h"
#include "resources/ids.h"

EntryTableState EntryTable;

// The fields are reset after the release so that Slots is null exactly when Capacity is 0, even if
// ShowError returns.
static void GiveUpTable()
{
    ReleaseZeroed(EntryTable.Slots, size_t(EntryTable.Capacity) * sizeof(ReminderEntry));
    EntryTable.Slots = nullptr;
    EntryTable.Count = 0;
    EntryTable.Capacity = 0;
    ReleaseMessages();
    EditRequest = 0;
    ShowError(IDS_NO_MEMORY, 1);
}

int GrowEntryTable(int32_t newCapacity)
{
    // Computed in 64 bits: "ten more" on a huge capacity must not wrap.
    int64_t wanted = newCapacity == 0 ? int64_t(EntryTable.Capacity) + 10 : newCapacity;
    if (wanted <= 0 || wanted > MaxEntries) {
        GiveUpTable();
        return 1; // only reached when the error box does not end the process (tests)
    }
    int32_t oldCapacity = EntryTable.Capacity;
    auto count = static_cast<size_t>(wanted);
    // count is at least 1 here: 0 was turned into "ten more" above.
    size_t oldBytes = size_t(oldCapacity) * sizeof(ReminderEntry);
    auto* slots = static_cast<ReminderEntry*>(EntryTable.Slots
                                                  ? ResizeZeroed(EntryTable.Slots, oldBytes, count * sizeof(ReminderEntry))
                                                  : AllocateZeroed(count * sizeof(ReminderEntry)));
    if (!slots) {
        GiveUpTable();
        return 1;
    }
    EntryTable.Slots = slots;
    EntryTable.Capacity = int32_t(wanted);
    // Shrinking below Count drops the entries past the new end: capacity 5 with Count 8 leaves
    // Count at 5.
    if (EntryTable.Count > EntryTable.Capacity)
        EntryTable.Count = EntryTable.Capacity;
    return 1;
}

void ReleaseEntryTable()
{
    ReleaseZeroed(EntryTable.Slots, size_t(EntryTable.Capacity) * sizeof(ReminderEntry));
    EntryTable.Slots = nullptr;
    EntryTable.Count = 0;
    EntryTable.Capacity = 0;
    ReleaseMessages();
}

void ClampDays(int32_t& days)
{
    if (days < 0)
        days = 0;
    else if (days > 9)
        days = 9;
}

int32_t EncodeRemindTime(uint32_t hour, uint32_t minute)
{
    // The flag keeps every set time nonzero: hour 25 and minute 70 give 0x8000 + 256 + 10.
    return RemindTimeFlag + int32_t(256 * (hour % 24) + minute % 60);
}

int RemindHour(int32_t code)
{
    // The 0x7F mask drops the flag bit: 0x8E1E shifts to 0x8E, which masks to 14.
    return (code >> 8) & 0x7F;
}

int RemindMinute(int32_t code)
{
    return code & 0x7F;
}
