/*
 * Translates between one reminder entry and the editor's control values, and carries out the table
 * steps that the editor's buttons ask for. ShowEntryInControls and StoreControlsInEntry map entry
 * fields to list indexes and back. Each step function stores the controls into the current slot
 * where it needs to. It then returns the new current index, whether to redraw, and whether a
 * repeat time was stored, which the dialog uses to start the reminder timer. All steps change the
 * shared EntryTable in place.
 */
#include "dialogs/editor_logic.h"

#include <cstring>

#include "data/messages.h"
#include "resources/ids.h"

void ShowEntryInControls(const ReminderEntry& entry, int currentYear, uint32_t nowHour, uint32_t nowMinute,
                         EditorControls& controls)
{
    // The day list holds "all days" at index 0, the weekdays 1..7 (stored as -7..-1), then days
    // 1..31 at 8..38; for example, Day -1 gives index 7 and Day 5 gives 12.
    if (entry.Day < -8 || entry.Day > 31)
        controls.DayIndex = NoSelection;
    else
        controls.DayIndex = entry.Day < 0 ? entry.Day + 8 : entry.Day > 0 ? entry.Day + 7 : 0;
    controls.MonthIndex = entry.Month >= 0 && entry.Month <= 12 ? entry.Month : NoSelection;
    // The previous year shows no selection: shown as "All years" it would be
    // stored back as a reminder for every year.
    int64_t offset = int64_t(entry.Year) - currentYear;
    // Index 0 means every year, and index k means the year k-1 after currentYear; an entry three
    // years ahead gets index 4.
    if (entry.Year == 0)
        controls.YearIndex = 0;
    else if (offset >= 0 && offset < YearListLength)
        controls.YearIndex = int(offset) + 1;
    else
        controls.YearIndex = NoSelection;
    controls.Before = uint32_t(entry.Before);
    controls.After = uint32_t(entry.After);
    // The box is checked only while the stored skip names the present matching date, so a skip
    // left from an earlier date shows unchecked.
    controls.Skip = entry.Skip != 0 && entry.Skip == entry.MatchingDate;
    controls.Active = entry.Active != 0;
    controls.Message = MessageOf(entry);
    controls.Remind = entry.Again != 0;
    // Without a repeat time the fields show the present time, so ticking Remind starts from now.
    controls.Hour = controls.Remind ? uint32_t(RemindHour(entry.Again)) : nowHour;
    controls.Minute = controls.Remind ? uint32_t(RemindMinute(entry.Again)) : nowMinute;
}

void ShowNoEntryInControls(uint32_t nowHour, uint32_t nowMinute, EditorControls& controls)
{
    controls.DayIndex = NoSelection;
    controls.MonthIndex = NoSelection;
    controls.YearIndex = NoSelection;
    controls.Before = 0;
    controls.After = 0;
    controls.Skip = false;
    controls.Active = true;
    controls.Message.clear();
    controls.Remind = false;
    controls.Hour = nowHour;
    controls.Minute = nowMinute;
}

bool StoreControlsInEntry(const EditorControls& controls, int currentYear, ReminderEntry& entry)
{
    int day = controls.DayIndex;
    // A list with no selection leaves the entry's field as it was; otherwise the day mapping is
    // reversed, so index 12 gives 5 and index 7 gives -1.
    if (day != NoSelection)
        entry.Day = day > 7 ? day - 7 : day >= 1 ? day - 8 : day;
    if (controls.MonthIndex != NoSelection)
        entry.Month = controls.MonthIndex;
    if (controls.YearIndex != NoSelection)
        entry.Year = controls.YearIndex == 0 ? 0 : controls.YearIndex + currentYear - 1;
    entry.Before = int32_t(controls.Before);
    entry.After = int32_t(controls.After);
    // A checked box records the date being skipped, the present matching date.
    entry.Skip = controls.Skip ? entry.MatchingDate : 0;
    entry.Active = controls.Active ? 1 : 0;
    SetMessage(entry, controls.Message); // pasted text may break lines with LF alone: made CR LF there
    ClampDays(entry.Before);
    ClampDays(entry.After);
    entry.Again = controls.Remind ? EncodeRemindTime(controls.Hour, controls.Minute) : 0;
    // True when a repeat time was stored, which the caller needs in order to start the timer.
    return controls.Remind;
}

static bool Store(int index, const EditorControls& controls, int currentYear)
{
    if (index < 0 || index >= EntryTable.Count)
        return false;
    return StoreControlsInEntry(controls, currentYear, EntryTable.Slots[index]);
}

EditorStep EditorMoveUp(int current, const EditorControls& controls, int currentYear)
{
    if (current <= 0 || current >= EntryTable.Count)
        return {current, false, false};
    // A swap whose moving half comes from the controls.
    EntryTable.Slots[current] = EntryTable.Slots[current - 1];
    --current;
    // The neighbour is copied into the current slot, then the controls are stored into the
    // neighbour's slot, so the two trade places without a temporary.
    return {current, true, Store(current, controls, currentYear)};
}

EditorStep EditorMoveDown(int current, const EditorControls& controls, int currentYear)
{
    if (current < 0 || current >= EntryTable.Count - 1)
        return {current, false, false};
    EntryTable.Slots[current] = EntryTable.Slots[current + 1];
    ++current;
    return {current, true, Store(current, controls, currentYear)};
}

EditorStep EditorPrevious(int current, const EditorControls& controls, int currentYear)
{
    // At the first entry nothing is stored or shown anew.
    if (current <= 0)
        return {current, false, false};
    bool repeat = Store(current, controls, currentYear);
    return {current - 1, true, repeat};
}

EditorStep EditorNext(int current, const EditorControls& controls, int currentYear)
{
    if (current >= EntryTable.Count - 1)
        return {current, false, false};
    bool repeat = Store(current, controls, currentYear);
    return {current + 1, true, repeat};
}

EditorStep EditorRemove(int current)
{
    int count = EntryTable.Count;
    if (count < 1 || current < 0 || current >= count)
        return {current, false, false};
    // After removal the index stays and now shows the following entry; removing the last entry
    // steps back one, and removing the only entry leaves 0 with Count 0, which shows no entry.
    if (current < count - 1)
        std::memmove(&EntryTable.Slots[current], &EntryTable.Slots[current + 1],
                     size_t(count - 1 - current) * sizeof(ReminderEntry));
    else if (current != 0)
        --current;
    EntryTable.Count = count - 1;
    return {current, true, false};
}

EditorStep EditorNew(int current, const EditorControls& controls, int currentYear)
{
    if (EntryTable.Count >= EntryTable.Capacity)
        GrowEntryTable(0);
    // The controls are stored before the new slot is taken; with an empty table the index is out
    // of range and nothing is stored.
    bool repeat = Store(current, controls, currentYear);
    current = EntryTable.Count++;
    ReminderEntry& entry = EntryTable.Slots[current];
    // Every field of the new entry starts at zero except Active.
    std::memset(&entry, 0, sizeof entry);
    entry.Active = 1;
    return {current, true, repeat};
}

int FocusAfterDisabling(int disabled, bool previousEnabled, bool nextEnabled)
{
    // Focus moves to Previous, then Next, then New, passing over the control being disabled.
    if (disabled != IDC_PREVIOUS && previousEnabled)
        return IDC_PREVIOUS;
    if (disabled != IDC_NEXT && nextEnabled)
        return IDC_NEXT;
    return IDC_NEW;
}
