#include "data/entry_layout.h"

#include <charconv>

void EntrySectionName(int32_t index, char (&name)[16])
{
    *std::to_chars(name, name + sizeof name - 1, int64_t(index) + 1).ptr = 0;
}

int32_t EntryIndexOfSection(std::string_view name)
{
    if (name.empty() || name.size() > 6 || name[0] == '0')
        return -1;
    int32_t number = 0;
    for (char c : name) {
        if (c < '0' || c > '9')
            return -1;
        number = number * 10 + int32_t(c - '0');
    }
    return number <= MaxEntries ? number - 1 : -1;
}
