// tqlist: lists the reminders of a settings file that are due today, or all
// of them, the way TQ sees them at start-up.  Text is UTF-8; a Windows
// console is given it as Unicode, so that it shows every character.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#ifdef _WIN32
#include <windows.h>
#include <fcntl.h>
#include <io.h>
#include <shellapi.h>

#include "shell/wide_text.h"
#endif

#include "data/dates.h"
#include "data/entry.h"
#include "data/message_text.h"
#include "data/messages.h"
#include "data/platform.h"
#include "data/process_state.h"
#include "data/settings.h"

namespace {

const char Usage[] =
    "usage: tqlist [--today YYYY-MM-DD] [--all] [SETTINGS-FILE]\n"
    "Lists the reminders due today (every reminder with --all), one per line:\n"
    "number, \"due\" or \"-\", the matching date, the message (line breaks as \\n).\n"
    "The settings file defaults to TQ.INI.\n";

// Writes UTF-8 text: to a Windows console as Unicode, anywhere else as it
// stands.
void Put(std::FILE* stream, const std::string& text)
{
#ifdef _WIN32
    HANDLE handle = GetStdHandle(stream == stderr ? STD_ERROR_HANDLE : STD_OUTPUT_HANDLE);
    DWORD mode;
    if (GetConsoleMode(handle, &mode)) {
        const std::wstring wide = Wide(text);
        DWORD written;
        WriteConsoleW(handle, wide.data(), DWORD(wide.size()), &written, nullptr);
        return;
    }
#endif
    std::fwrite(text.data(), 1, text.size(), stream);
}

// The arguments as UTF-8: on Windows from the Unicode command line, so that
// a path in any script arrives whole.
std::vector<std::string> Arguments(int argc, char** argv)
{
    std::vector<std::string> arguments;
#ifdef _WIN32
    (void)argc;
    (void)argv;
    int count = 0;
    LPWSTR* wide = CommandLineToArgvW(GetCommandLineW(), &count);
    for (int i = 0; wide && i < count; ++i)
        arguments.push_back(Utf8(wide[i]));
    LocalFree(wide);
#else
    arguments.assign(argv, argv + argc);
#endif
    return arguments;
}

bool ParseDate(const char* text, CalendarDate& date)
{
    int year, month, day;
    char extra;
    if (std::sscanf(text, "%4d-%2d-%2d%c", &year, &month, &day, &extra) != 3 || std::strlen(text) != 10)
        return false;
    static const int lengths[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (year < 1970 || year > 2099 || month < 1 || month > 12 || day < 1 ||
        day > lengths[month - 1] + (month == 2 && year % 4 == 0))
        return false;
    date.Day = uint8_t(day);
    date.Month = uint8_t(month);
    date.Year = year;
    return true;
}

int Fail(const char* message, const std::string& argument)
{
    Put(stderr, std::string("tqlist: ") + message + argument + "\n" + Usage);
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
#ifdef _WIN32
    _setmode(_fileno(stdout), _O_BINARY); // the same bytes on every platform
#endif
    const std::vector<std::string> arguments = Arguments(argc, argv);
    bool all = false;
    const char* path = nullptr;
    CalendarDate today;
    bool fixed = false;
    for (size_t i = 1; i < arguments.size(); ++i) {
        const char* argument = arguments[i].c_str();
        if (!std::strcmp(argument, "--help") || !std::strcmp(argument, "-h")) {
            Put(stdout, Usage);
            return 0;
        }
        if (!std::strcmp(argument, "--all")) {
            all = true;
        } else if (!std::strcmp(argument, "--today")) {
            if (++i == arguments.size())
                return Fail("--today needs a date", "");
            if (!ParseDate(arguments[i].c_str(), today))
                return Fail("not a date between 1970-01-01 and 2099-12-31: ", arguments[i]);
            fixed = true;
        } else if (argument[0] == '-' && argument[1] == '-') {
            return Fail("unknown option: ", argument);
        } else if (path) {
            return Fail("more than one settings file: ", argument);
        } else {
            path = argument;
        }
    }
    if (!path)
        path = "TQ.INI";
    if (std::strlen(path) >= sizeof SettingsPath)
        return Fail("settings path too long: ", path);
    std::snprintf(SettingsPath, sizeof SettingsPath, "%s", path);
    if (fixed)
        SetFixedToday(&today);

    LoadSettings(true);
    std::string listing;
    for (int i = 0; i < EntryTable.Count; ++i) {
        bool due = IsDue(i); // before the text: building it recomputes the matching date
        if (!due && !all)
            continue;
        char head[160];
        std::snprintf(head, sizeof head, "%d\t%s\t%s\t", i + 1, due ? "due" : "-", FormatMatchingDate(i));
        listing += head;
        listing += EscapeMessage(MessageOf(EntryTable.Slots[i]));
        listing += '\n';
        if (listing.size() >= (64u << 10)) {
            Put(stdout, listing);
            listing.clear();
        }
    }
    Put(stdout, listing);
    ReleaseEntryTable();
    return 0;
}
