// The settings file held in memory for a save: read once, changed the way
// the Windows profile functions would change it, written back once.
//
// The document keeps the file's bytes and, for each line, where it starts;
// the tokenizer (data/ini_tokenizer.h) reads the lines, and the section
// index (data/ini_sections.h) finds the first section of a name.  Names and
// values are given and compared as UTF-8, the text of every line as the
// tokenizer decodes it.  Writing keeps every line the program does not
// change exactly as it was read, blank lines and comments included, in the
// file's own encoding and line ends.  A changed key is rewritten in place, a
// new key goes after the last line of its section, a new section at the end
// of the file.  A changed value goes in the file's own encoding when that
// can hold it exactly; when it cannot (the legacy code page lacks a
// character), the whole file is written as UTF-8 without a mark, each of its
// lines decoded: no character is ever written as "?" or as a look-alike.
//
// This file and ini_document.cpp: the document's shape, reading and
// writing; ini_edit.cpp: setting keys and removing sections.
#ifndef TQ_DATA_INI_DOCUMENT_H
#define TQ_DATA_INI_DOCUMENT_H

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "data/ini_sections.h"
#include "data/text_encoding.h"

constexpr uint32_t IniNone = UINT32_MAX;

// Text the program wrote: a stretch of IniDocument::Written, UTF-8, without
// a line end.
struct IniText {
    uint32_t Start;
    uint32_t Length;
};

// Section 0 holds the lines before the first header.
struct IniSection {
    uint32_t Header;      // line of its "[name]"; IniNone for section 0 and for a section the program added
    uint32_t First, End;  // its lines after the header: [First, End)
    uint32_t InsertAfter; // new keys follow this line (its last key line, or the header)
    uint32_t FirstAdded, LastAdded; // keys the program added, in IniDocument::Added
    uint32_t NextOfName;  // the next section of the same name, IniNone after the last
    uint32_t LastOfName;  // of the first section of a name: the last one of that name
    IniText Name;         // of a section the program added
    bool Added;           // added by the program: written at the end of the file
    bool Removed;
};

struct IniAddedLine {
    IniText Text;
    uint32_t Next;
};

struct IniDocument {
    std::string Source; // the file's bytes as read
    TextEncoding Encoding = TextEncoding::Utf8;
    bool ToUtf8 = false;     // text of the legacy code page that the program changes into what it cannot hold
    uint32_t MarkLength = 0; // the byte-order mark's bytes, kept
    uint32_t TextEnd = 0;    // a lone last byte of a UTF-16 file lies beyond, and is kept
    std::string LineEnd;     // of new lines: the file's first line end, as its bytes
    std::vector<uint32_t> LineStarts; // where each line starts in Source, and TextEnd after the last
    std::vector<IniSection> Sections;
    SectionIndex Index;             // the first section of each name
    std::string Written;            // text of replaced and added lines and added sections' names
    std::vector<uint32_t> Replaced; // per line, 1 + its replacement in Replacements (empty until one)
    std::vector<IniText> Replacements;
    std::vector<IniAddedLine> Added;
    bool Changed = false;
};

// Parses the bytes of a settings file.  Bytes beyond MaxSettingsFileSize
// (data/platform.h) are not taken (the file reader refuses such files).
void ParseIniDocument(IniDocument& document, std::string bytes);

// The bytes to write back.
std::string SerializeIniDocument(const IniDocument& document);

// Sets keys of one section, creating the section when missing, with one look
// for the section and one walk over its lines; the keys differ from each
// other.  A key is marked changed only when its value differs from the one
// stored.  A line break in a value is stored as a blank: a value never
// leaves its line.
struct IniValue {
    const char* Key;
    const char* Value;
};
constexpr size_t MaxIniValues = 16;
void IniSetValues(IniDocument& document, const char* section, const IniValue* values, size_t count);

// Removes every section of that name with all its lines.
void IniRemoveSection(IniDocument& document, const char* section);

// ---- used by the two parts of the document and by its tests

// A section whose header is that line (IniNone: none) and whose lines start
// at first.
IniSection NewIniSection(uint32_t header, uint32_t first);

// The text of line i as it stands now, as UTF-8 (in decoded when it needed
// decoding): its replacement, or as read with its line end.
std::string_view IniLineText(const IniDocument& document, uint32_t line, std::string& decoded);

// The first section of that name that is not removed, or IniNone.
uint32_t IniFindSection(const IniDocument& document, std::string_view name);

// Files a new section under its name: chained after the others of that name.
void IniIndexSection(IniDocument& document, uint32_t section, std::string_view name);

// The name of a section.
std::string IniSectionName(const IniDocument& document, uint32_t section);

#endif
