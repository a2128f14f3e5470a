/*
 * Converts between an entry's zero-based index and its section name, which is the index plus one
 * in decimal.
 */
#include "data/entry_layout.h"

#include <charconv>

#include "data/ini_lines.h"

void EntrySectionName(int32_t index, char (&name)[16])
{
    *std::to_chars(name, name + sizeof name - 1, int64_t(index) + 1).ptr = 0;
}

int32_t EntryIndexOfSection(std::string_view name)
{
    return int32_t(ini::DecimalName(name, uint32_t(MaxEntries))) - 1;
}
