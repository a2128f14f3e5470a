// The process-wide values that the reminder data shares with the shell: the
// settings file's path, the two options it loads, and the editor request it
// clears when the entry table is lost.  The shell's own state (windows,
// timer, help) is declared in shell/state.h, beside these.  Everything starts
// zero or empty.
#ifndef TQ_DATA_PROCESS_STATE_H
#define TQ_DATA_PROCESS_STATE_H

#include <cstddef>
#include <cstdint>

// A path holds at most 259 characters as Windows counts them (UTF-16 units),
// in any script; as UTF-8, the program's text, at most three bytes each.
constexpr size_t PathCharacters = 259;
constexpr int PathSize = 3 * PathCharacters + 1;

extern char SettingsPath[PathSize]; // UTF-8, as given on the command line, or "TQ.INI"
extern int32_t EditRequest;          // 0 none; k >= 1 open the editor on entry k - 1
extern int32_t TaskBarOption;        // non-zero: notification-area icon while resident
extern uint32_t TimerPeriod;         // reminder timer interval in milliseconds

constexpr uint32_t DefaultTimerPeriod = 60000;

#endif
