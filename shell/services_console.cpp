// The platform seam for console programs (the native build and the console
// lister): the same string list, errors on standard error, the C clock.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "data/platform.h"
#include "resources/strings.h"

namespace {
// One row of the string list, looked up by id in a linear scan.
struct StringRow {
    int Id;
    const char* Text;
};

#define TQ_NATIVE_STRING(id, text) {id, text},
// Each entry of TQ_STRING_TABLE expands to a row {id, text}.
const StringRow StringTable[] = {TQ_STRING_TABLE(TQ_NATIVE_STRING)};
#undef TQ_NATIVE_STRING

// Shared by every LoadText call, so each call overwrites the text the last one returned.
char TextBuffer[LONG_TEXT_SIZE];
} // namespace

int LoadTextInto(int id, char* buffer, int size)
{
    if (size <= 0)
        return 0;
    buffer[0] = 0;
    for (const StringRow& row : StringTable) {
        if (row.Id == id) {
            // snprintf cuts the text to size - 1 bytes; for example, size 4 and "Error" give
            // "Err", and 3 is returned.
            std::snprintf(buffer, size_t(size), "%s", row.Text);
            return int(std::strlen(buffer));
        }
    }
    return 0;
}

char* LoadText(int id)
{
    LoadTextInto(id, TextBuffer, sizeof TextBuffer);
    return TextBuffer;
}

void ShowErrorText(const char* text, bool fatal)
{
    // The caption gets its own buffer because text may be LoadText's buffer.
    char caption[LONG_TEXT_SIZE];
    LoadTextInto(IDS_ERROR_CAPTION, caption, sizeof caption);
    std::fprintf(stderr, "%s: %s\n", caption, text);
    if (fatal)
        std::exit(1);
}

void ShowError(int id, bool fatal)
{
    ShowErrorText(LoadText(id), fatal);
}

CalendarDate ReadLocalDate()
{
    std::time_t now = std::time(nullptr);
    std::tm local{};
    // Copied at once, since localtime's result lives in shared storage.
    local = *std::localtime(&now);
    CalendarDate date;
    date.Day = uint8_t(local.tm_mday);
    // tm_mon counts from 0 and tm_year from 1900.
    date.Month = uint8_t(local.tm_mon + 1);
    date.Year = local.tm_year + 1900;
    return date;
}
