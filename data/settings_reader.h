// Reading the settings file into the options and the entry table in one pass
// over its bytes, piece by piece: the file is never held whole.  The
// tokenizer (data/ini_tokenizer.h) reads the lines; this reader takes what
// the layout tables (data/entry_layout.h) name.  Internal to data/.
#ifndef TQ_DATA_SETTINGS_READER_H
#define TQ_DATA_SETTINGS_READER_H

// Reads the options and, when "Entries" is not 0, sizes the entry table to
// it and reads every entry (stored repeat times dropped with the start-up
// flag), as LoadSettings does.  A file that is missing or cannot be read
// gives the defaults and no entries.
void ReadSettingsFile(const char* path, bool startUp);

#endif
