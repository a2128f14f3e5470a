// Benchmark of the settings file: loading (with the check of what is due)
// and saving, against the floor of one plain read and one plain write of the
// same bytes; under Windows also against the Win32 profile functions making
// the same calls.  Then reading 2 MiB of lines of one shape.  Prints tables
// and ratios; asserts nothing.
//   bench_settings [largest N for the profile functions, default 1000]
#ifdef _WIN32
#include <windows.h>
#include <io.h>
#else
#include <sys/mman.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "data/dates.h"
#include "data/entry.h"
#include "data/entry_layout.h"
#include "data/message_text.h"
#include "data/messages.h"
#include "data/settings.h"
#include "data/process_state.h"

namespace {

double Now()
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// Opens in binary mode, so each "\r\n" stays two bytes on Windows too. If the file cannot be
// opened, nothing is written and no error is reported.
void WriteBytes(const std::string& path, const std::string& text)
{
    if (std::FILE* file = std::fopen(path.c_str(), "wb")) {
        std::fwrite(text.data(), 1, text.size(), file);
        std::fclose(file);
    }
}

// What entry i of the benchmark's file holds: every day of the month in
// turn, two days of warning, one after, switched on, a two-line message.
int32_t BenchmarkNumber(const EntryKeyLayout& key, int i)
{
    // Fields are matched by member pointer, and any key not listed here gets 0. Example: i = 30
    // gives Day 31, and i = 31 wraps back to Day 1.
    if (key.Field == &ReminderEntry::Day)
        return i % 31 + 1;
    if (key.Field == &ReminderEntry::Before)
        return 2;
    if (key.Field == &ReminderEntry::After || key.Field == &ReminderEntry::Active)
        return 1;
    return 0;
}

// Builds the options section first, with each option at its Default except the entries option,
// which holds count. Then it adds sections [1] to [count]. Example: count 2 gives "Entries=2" and
// two entry sections, each with a message like "Reminder number 2\nsecond line".
std::string SettingsText(int count)
{
    // Appended piece by piece: the file of 100,000 entries is 11 MiB.
    std::string text;
    text += '[';
    text += OptionsSection;
    text += "]\r\n";
    for (const OptionLayout& option : OptionKeys) {
        text += option.Name;
        text += '=';
        // The entries option is found by comparing names against the one at EntriesKey, not by its
        // position in the loop.
        text += std::to_string(option.Name == OptionKeys[EntriesKey].Name ? count : option.Default);
        text += "\r\n";
    }
    for (int i = 1; i <= count; ++i) {
        text += "\r\n[";
        text += std::to_string(i);
        text += "]\r\n";
        for (const EntryKeyLayout& key : EntryKeys) {
            text += key.Name;
            text += '=';
            if (key.Reading == KeyReading::EscapedText) {
                text += "Reminder number ";
                text += std::to_string(i);
                // The backslash is doubled in C++, so the file holds a backslash and an n: the
                // escaped form the loader unescapes.
                text += "\\nsecond line";
            } else {
                text += std::to_string(BenchmarkNumber(key, i));
            }
            text += "\r\n";
        }
    }
    return text;
}

// Changes Skip on every loaded entry, so each entry differs from the file. The save that follows
// has all of them to write.
void ChangeAll()
{
    for (int i = 0; i < EntryTable.Count; ++i)
        EntryTable.Slots[i].Skip += 1;
}

// The sum is not used by the caller. The loop exists so the load timing includes checking every
// entry for whether it is due.
int DueCount()
{
    int due = 0;
    for (int i = 0; i < EntryTable.Count; ++i)
        due += IsDue(i);
    return due;
}

#ifdef _WIN32
// The same load and save, one profile call per value.
void ProfileLoad(const char* path)
{
    // Today is refreshed before any matching date below is computed.
    RefreshToday();
    const char* options = OptionsSection.data();
    uint32_t values[OptionKeyCount];
    for (int k = 0; k < OptionKeyCount; ++k)
        values[k] = GetPrivateProfileIntA(options, OptionKeys[k].Name.data(), OptionKeys[k].Default, path);
    TaskBarOption = int32_t(values[TaskBarKey]);
    TimerPeriod = values[TimerPeriodKey];
    int count = int(values[EntriesKey]);
    // The table is grown only when the file lists at least one entry. With zero entries, the loop
    // below does nothing.
    if (count)
        GrowEntryTable(count);
    for (int i = 0; i < count; ++i) {
        char section[16];
        EntrySectionName(i, section);
        ReminderEntry& entry = EntryTable.Slots[i];
        for (const EntryKeyLayout& key : EntryKeys) {
            if (key.Reading == KeyReading::EscapedText) {
                // The buffer size includes the terminator, so GetPrivateProfileStringA cuts a
                // longer message to MessageUnits characters.
                char message[MessageUnits + 1];
                GetPrivateProfileStringA(section, key.Name.data(), "", message, sizeof message, path);
                SetMessage(entry, UnescapeMessage(message));
            } else if (key.Reading != KeyReading::RepeatTime) { // dropped at start-up
                entry.*key.Field = int32_t(GetPrivateProfileIntA(section, key.Name.data(), 0, path));
            }
        }
        // Count rises one entry at a time, so entry i is already counted when its matching date is
        // computed.
        EntryTable.Count = i + 1;
        ComputeMatchingDate(i);
    }
    // After a complete load, LoadedCount equals Count.
    EntryTable.LoadedCount = EntryTable.Count;
}

// Writes each value with its own WritePrivateProfileStringA call: the three options, then every
// key of every entry.
void ProfileSave(const char* path)
{
    char value[16];
    const char* options = OptionsSection.data();
    std::snprintf(value, sizeof value, "%u", unsigned(TaskBarOption));
    WritePrivateProfileStringA(options, OptionKeys[TaskBarKey].Name.data(), value, path);
    std::snprintf(value, sizeof value, "%u", unsigned(TimerPeriod));
    WritePrivateProfileStringA(options, OptionKeys[TimerPeriodKey].Name.data(), value, path);
    std::snprintf(value, sizeof value, "%d", int(EntryTable.Count));
    WritePrivateProfileStringA(options, OptionKeys[EntriesKey].Name.data(), value, path);
    for (int i = 0; i < EntryTable.Count; ++i) {
        char section[16];
        EntrySectionName(i, section);
        const ReminderEntry& entry = EntryTable.Slots[i];
        for (const EntryKeyLayout& key : EntryKeys) {
            if (key.Reading == KeyReading::EscapedText) {
                WritePrivateProfileStringA(section, key.Name.data(), EscapeMessage(MessageOf(entry)).c_str(), path);
            } else {
                std::snprintf(value, sizeof value, "%d", int(entry.*key.Field));
                WritePrivateProfileStringA(section, key.Name.data(), value, path);
            }
        }
    }
    WritePrivateProfileStringA(nullptr, nullptr, nullptr, path); // flush
}
#endif

// fflush only moves the C library's buffer to the system. FlushFileBuffers or fsync then pushes
// the system's cache to the disk. Both steps are needed for the write to reach the disk.
void FlushToDisk(std::FILE* file)
{
    std::fflush(file);
#ifdef _WIN32
    FlushFileBuffers(reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(file))));
#else
    fsync(fileno(file));
#endif
}

struct Figures {
    // Durations are in seconds. In Floor, the two save fields hold the flushed and unflushed plain
    // writes.
    double Load, SaveChanged, SaveSame;
};

// Best of a few runs of each step.
template <typename Load, typename Save>
Figures Measure(const std::string& path, int count, int runs, Load load, Save save)
{
    // Starts at 1e9 seconds, so the first run always replaces each figure.
    Figures best = {1e9, 1e9, 1e9};
    const std::string text = SettingsText(count);
    for (int run = 0; run < runs; ++run) {
        // The file is rewritten before every run because the saves of the previous run changed
        // Skip in it. The table is released so each load starts empty.
        WriteBytes(path, text);
        ReleaseEntryTable();
        double start = Now();
        load();
        DueCount();
        best.Load = std::min(best.Load, Now() - start);
        ChangeAll();
        start = Now();
        save();
        best.SaveChanged = std::min(best.SaveChanged, Now() - start);
        // A second save straight after the first, with nothing changed in between.
        start = Now();
        save();
        best.SaveSame = std::min(best.SaveSame, Now() - start);
    }
    ReleaseEntryTable();
    return best;
}

// One read of the bytes, and one write of them to a new file: as it stands
// (Load, SaveSame), and flushed to the disk as a save flushes (SaveChanged).
Figures Floor(const std::string& path, int count, int runs)
{
    // The file is written once and read in each run. Writes go to a separate ".floor" file,
    // removed after each write, so every write creates a new file.
    const std::string text = SettingsText(count);
    WriteBytes(path, text);
    Figures best = {1e9, 1e9, 1e9};
    std::vector<char> bytes(text.size());
    const std::string copy = path + ".floor";
    for (int run = 0; run < runs; ++run) {
        double start = Now();
        if (std::FILE* file = std::fopen(path.c_str(), "rb")) {
            size_t got = std::fread(bytes.data(), 1, bytes.size(), file);
            std::fclose(file);
            (void)got;
        }
        best.Load = std::min(best.Load, Now() - start);
        // The unflushed write comes first and fills SaveSame; the flushed one fills SaveChanged.
        for (bool flush : {false, true}) {
            start = Now();
            if (std::FILE* file = std::fopen(copy.c_str(), "wb")) {
                std::fwrite(bytes.data(), 1, bytes.size(), file);
                if (flush)
                    FlushToDisk(file);
                std::fclose(file);
            }
            double& figure = flush ? best.SaveChanged : best.SaveSame;
            figure = std::min(figure, Now() - start);
            std::remove(copy.c_str());
        }
    }
    return best;
}

// What fresh memory costs, which a load pays however it reads: the entry
// table of count entries got and touched, and one read of the file into a
// buffer never used before.
struct MemoryFloor {
    double Table, FreshRead;
};

// Measures two costs: growing the table and writing one field of every slot, so its memory is
// really touched, and a read of the file into freshly mapped pages.
MemoryFloor FreshMemory(const std::string& path, int count, int runs)
{
    MemoryFloor best = {1e9, 1e9};
    const std::string text = SettingsText(count);
    WriteBytes(path, text);
    for (int run = 0; run < runs; ++run) {
        ReleaseEntryTable();
        double start = Now();
        GrowEntryTable(count);
        for (int i = 0; i < count; ++i)
            EntryTable.Slots[i].Day = 1;
        best.Table = std::min(best.Table, Now() - start);
        ReleaseEntryTable();
        // Memory straight from the system, in its ordinary pages: the heap
        // would hand back what an earlier run touched.
        start = Now();
        if (std::FILE* file = std::fopen(path.c_str(), "rb")) {
#ifdef _WIN32
            void* bytes = VirtualAlloc(nullptr, text.size(), MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE);
#else
            void* bytes = mmap(nullptr, text.size(), PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
            if (bytes == MAP_FAILED)
                bytes = nullptr;
#endif
            // If the allocation failed, nothing is read. The time recorded then covers only
            // opening and closing the file.
            size_t got = bytes ? std::fread(bytes, 1, text.size(), file) : 0;
            std::fclose(file);
            (void)got;
            // Timed before the memory is released, so unmapping is not counted.
            best.FreshRead = std::min(best.FreshRead, Now() - start);
#ifdef _WIN32
            VirtualFree(bytes, 0, MEM_RELEASE);
#else
            if (bytes)
                munmap(bytes, text.size());
#endif
        }
    }
    return best;
}

// Prints times in ms. Example: a load of 0.006 s against a floor of 0.002 s shows 6.00 and 3.0x.
// The save ratio uses the flushed floor write.
void Row(const char* what, int count, const Figures& f, const Figures& floor)
{
    std::printf("%-10s %7d %11.2f %11.2f %11.2f %9.1fx %9.1fx\n", what, count, f.Load * 1e3, f.SaveChanged * 1e3,
                f.SaveSame * 1e3, f.Load / floor.Load, f.SaveChanged / floor.SaveChanged);
}

// 2 MiB of lines of one shape, read as a settings file: reading must stay
// linear whatever the lines look like.
double ReadShape(const std::string& path, const char* pattern, int runs)
{
    // The entry count is 0 and the lines sit under a [Notes] section, so none of them is read as
    // an entry.
    std::string text = "[Options]\r\nEntries=0\r\n[Notes]\r\n";
    char line[96];
    // Lines are added until the text reaches 2u << 20 = 2,097,152 bytes. Each line is cut to at
    // most 95 characters.
    for (int i = 0; text.size() < (2u << 20); ++i) {
        std::snprintf(line, sizeof line, pattern, i);
        text += line;
    }
    WriteBytes(path, text);
    double best = 1e9;
    for (int run = 0; run < runs; ++run) {
        double start = Now();
        LoadSettings(1);
        SaveSettings(); // reads the file into the document; nothing changed, nothing written
        best = std::min(best, Now() - start);
        ReleaseEntryTable();
    }
    return best;
}

// The first shape is the baseline, so its row prints 1.00x and no goal. Example: plain 10 ms, then
// 25 ms prints 2.50x met, and 40 ms prints 4.00x MISSED.
void Shapes(const std::string& path)
{
    std::printf("\nreading 2 MiB of lines of one shape (a load and a save that writes nothing; best of 5, ms)\n");
    const struct {
        const char* Name;
        const char* Pattern;
    } shapes[] = {
        {"plain keys", "key%d=some value of the key\r\n"},
        {"comment lines without =", "; a comment line without an equals sign %d\r\n"},
        {"unclosed [ lines", "[not a section header %d\r\n"},
    };
    double plain = 0;
    for (const auto& shape : shapes) {
        double time = ReadShape(path, shape.Pattern, 5);
        if (plain == 0)
            plain = time;
        std::printf("%-26s %9.2f ms %7.2fx plain keys%s\n", shape.Name, time * 1e3, time / plain,
                    plain == time ? "" : time / plain <= 3 ? "  (goal at most 3x: met)" : "  (goal at most 3x: MISSED)");
    }
}

std::string TemporaryFolder()
{
#ifdef _WIN32
    // GetTempPathA returns a folder ending in a backslash, so the file name can be appended
    // directly.
    char temp[MAX_PATH];
    GetTempPathA(sizeof temp, temp);
    return temp;
#else
    const char* temp = std::getenv("TMPDIR");
    // TMPDIR is used only when it is set and not empty; otherwise /tmp is used. A "/" is appended
    // either way.
    return std::string(temp && *temp ? temp : "/tmp") + "/";
#endif
}

} // namespace

int main(int argc, char** argv)
{
    // A non-numeric argument gives 0 from atoi, which skips every profile row, since the smallest
    // N is 10.
    int profileLimit = argc > 1 ? std::atoi(argv[1]) : 1000;
    std::string path = TemporaryFolder() + "tq-bench.ini";
    // The program's loader and saver now use the temporary file. A longer path is cut to fit
    // SettingsPath.
    std::snprintf(SettingsPath, sizeof SettingsPath, "%s", path.c_str());
    CalendarDate today{10, 6, 2026};
    // A fixed today keeps the due check the same from one run to the next.
    SetFixedToday(&today);

    std::printf("times in ms, best of several runs; ratios to the floor of one plain read and of one plain write\n"
                "flushed to the disk, as a save flushes (the write without flushing is in the floor's last column)\n");
    std::printf("%-10s %7s %11s %11s %11s %10s %10s\n", "method", "N", "load+due", "save(chg)", "save(same)", "load/fl",
                "save/fl");
    // Zero at first. It is read only at 100,000 entries, when it holds the figures for 10,000.
    Figures previous = {};
    std::vector<std::string> goals;
    for (int count : {10, 100, 1000, 10000, 100000}) {
        // Large files get fewer runs; each run still rewrites the whole file.
        int runs = count >= 10000 ? 3 : 5;
        Figures floor = Floor(path, count, runs);
        Figures document = Measure(path, count, runs, [] { LoadSettings(1); }, [] { SaveSettings(); });
        std::printf("%-10s %7d %11.2f %11.2f %11.2f\n", "floor", count, floor.Load * 1e3, floor.SaveChanged * 1e3,
                    floor.SaveSame * 1e3);
        Row("program", count, document, floor);
#ifdef _WIN32
        if (count <= profileLimit) {
            // The profile functions get one run at 1000 entries and above, and three below that.
            Figures profile = Measure(path, count, count >= 1000 ? 1 : 3, [&] { ProfileLoad(path.c_str()); },
                                      [&] { ProfileSave(path.c_str()); });
            Row("profile", count, profile, floor);
        } else {
            std::printf("%-10s %7d  (skipped: grows with the square of the file)\n", "profile", count);
        }
#else
        (void)profileLimit;
#endif
        if (count >= 10000) {
            char line[200];
            // Example: a load of 48 ms against a plain read of 8 ms is 6.0x, which reports MISSED.
            double reading = document.Load / floor.Load, saving = document.SaveChanged / floor.SaveChanged;
            std::snprintf(line, sizeof line,
                          "N=%d: reading %.1fx one plain read (goal at most 5x: %s), saving %.1fx one plain write "
                          "(goal at most 5x: %s; %.1fx the write without flushing)",
                          count, reading, reading <= 5 ? "met" : "MISSED", saving, saving <= 5 ? "met" : "MISSED",
                          document.SaveChanged / floor.SaveSame);
            goals.push_back(line);
            // Measured only for the large files, where it is compared with the load time.
            MemoryFloor memory = FreshMemory(path, count, runs);
            std::snprintf(line, sizeof line,
                          "  what fresh memory costs here: the entry table got and touched %.2f ms (%.0f%% of the "
                          "load), one read into new memory %.2f ms (the load takes %.1fx that)",
                          memory.Table * 1e3, 100 * memory.Table / document.Load, memory.FreshRead * 1e3,
                          document.Load / memory.FreshRead);
            goals.push_back(line);
        }
        if (count == 100000) {
            char line[200];
            // Example: a load of 12 ms at 10,000 entries and 126 ms at 100,000 prints 10.5x,
            // against the linear 10x.
            std::snprintf(line, sizeof line, "growth from 10,000 to 100,000 entries: load %.1fx, save %.1fx (linear: 10x)",
                          document.Load / previous.Load, document.SaveChanged / previous.SaveChanged);
            goals.push_back(line);
        }
        previous = document;
    }
    std::printf("\n");
    for (const std::string& goal : goals)
        std::printf("%s\n", goal.c_str());
    Shapes(path);
    // Only the settings file is left to remove; Floor already deleted its copies.
    std::remove(path.c_str());
    return 0;
}
