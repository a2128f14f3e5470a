// The settings file: options and entries, read at start-up and on the
// editor's Cancel, written after a pass that showed a message and on the
// editor's OK.
#ifndef TQ_DATA_SETTINGS_H
#define TQ_DATA_SETTINGS_H

#include <string>

// Reads the options and every entry from the file named by SettingsPath.
// With the start-up flag the stored repeat times are dropped.
void LoadSettings(bool startUp);

// Writes the options and every entry, and removes the sections of entries
// the last load read beyond the present count.  The file is replaced whole
// or not at all; a failure is reported with an error box and false returned,
// with the entries still in memory and the old file as it was.
bool SaveSettings();

// Whether a save runs now (its error box included).  A save asked for
// meanwhile does nothing and returns false; the editor takes no command and
// the main window no request or tick until it is over.
bool SaveRunning();

// Where the settings file named by SettingsPath is read from and written
// to.  A path with a folder in it is used as it stands.  A bare file name
// stands for a file in the Windows directory (in the native build, in the
// current directory); where that cannot be written, for a file in the
// per-user folder, which until it exists starts from the Windows directory's
// file, or from the copy Windows' virtualization made of it.
struct SettingsFiles {
    std::string Read;
    std::string Write;
    std::string Folder; // created before the first save; empty when none is needed
};
SettingsFiles LocateSettingsFiles();

// Fixes the folders a bare file name stands in, and whether the first of
// them can be written (tests); null goes back to the platform's.
struct SettingsFolders;
void SetSettingsFolders(const SettingsFolders* folders, bool systemWritable);

#endif
