// A test fixture that owns the entry table and a fixed "today".
#ifndef TQ_TESTS_TABLE_FIXTURE_H
#define TQ_TESTS_TABLE_FIXTURE_H

#include <gtest/gtest.h>

#include "data/dates.h"
#include "data/entry.h"
#include "tests/entry_helpers.h"

// Day and month are narrowed to uint8_t, so an out-of-range value wraps instead of failing (300
// becomes 44).
inline CalendarDate Date(int year, int month, int day)
{
    CalendarDate date;
    date.Day = uint8_t(day);
    date.Month = uint8_t(month);
    date.Year = year;
    return date;
}

class TableTest : public ::testing::Test {
protected:
    // Releases the entry table, zeroes LoadedCount and passes nullptr to SetFixedToday, so the
    // next test starts with no entries from this one.
    void TearDown() override
    {
        ReleaseEntryTable();
        EntryTable.LoadedCount = 0;
        SetFixedToday(nullptr);
    }

    // SetFixedToday comes first and RefreshToday after it, so the refresh works from the fixed
    // date.
    static void SetToday(int year, int month, int day)
    {
        CalendarDate date = Date(year, month, day);
        SetFixedToday(&date);
        RefreshToday();
    }
};

#endif
