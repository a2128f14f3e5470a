// Changing the settings document: keys set, sections removed.
#include <string>
#include <string_view>

#include "data/ini_document.h"
#include "data/ini_lines.h"
#include "data/ini_tokenizer.h"

namespace {

// A key line found for one of the keys being set; its name and value are
// copied, as the line's text may be decoded into a buffer used again.
struct KeyLine {
    bool Found = false;
    bool Added = false; // a line the program added (index into Added) rather than a line of the file
    uint32_t Index = 0;
    std::string Name;   // as the file spells it
    bool HasValue = false;
    std::string Value;
};

void Take(KeyMatcher& keys, KeyLine* found, std::string_view text, bool added, uint32_t index)
{
    ini::LineParts parts = ini::ParseLine(text.data(), text.size());
    if (parts.Kind != ini::LineKind::Key)
        return;
    int k = TakeKey(keys, parts.Name);
    if (k < 0)
        return;
    KeyLine& line = found[k];
    line.Found = true;
    line.Added = added;
    line.Index = index;
    line.Name = parts.Name;
    line.HasValue = parts.HasValue;
    line.Value = parts.Value;
}

// The first line of each of the keys in a section (the lines of the file,
// then those the program added), in one walk.
void FindKeys(const IniDocument& document, const IniSection& section, KeyMatcher& keys, KeyLine* found)
{
    std::string decoded;
    const uint32_t all = keys.Count == 32 ? UINT32_MAX : (1u << keys.Count) - 1;
    for (uint32_t line = section.First; line < section.End && keys.Taken != all; ++line)
        Take(keys, found, IniLineText(document, line, decoded), false, line);
    for (uint32_t added = section.FirstAdded; added != IniNone && keys.Taken != all;
         added = document.Added[added].Next) {
        const IniText& line = document.Added[added].Text;
        Take(keys, found, std::string_view(document.Written).substr(line.Start, line.Length), true, added);
    }
}

// The value as it is stored: without leading blanks (reading would drop
// them anyway), and with a blank for each line break, which would end the
// line and start another key or section.
std::string StoredValue(const char* value)
{
    std::string stored = value;
    size_t blanks = 0;
    while (blanks < stored.size() && ini::IsBlank((unsigned char)stored[blanks]))
        ++blanks;
    stored.erase(0, blanks);
    for (char& c : stored)
        if (c == '\r' || c == '\n')
            c = ' ';
    return stored;
}

// Keeps text the program writes; a file of the legacy code page that cannot
// hold it will be written as UTF-8.
IniText Store(IniDocument& document, const std::string& text)
{
    if (document.Encoding == TextEncoding::Ansi && !document.ToUtf8) {
        std::string legacy;
        document.ToUtf8 = !Utf8ToFileText(TextEncoding::Ansi, text.data(), text.size(), legacy);
    }
    IniText stored{uint32_t(document.Written.size()), uint32_t(text.size())};
    document.Written += text;
    return stored;
}

uint32_t AddSectionAtEnd(IniDocument& document, const std::string& name)
{
    IniSection added = NewIniSection(IniNone, 0);
    added.Name = Store(document, name);
    added.Added = true;
    document.Sections.push_back(added);
    uint32_t section = uint32_t(document.Sections.size() - 1);
    IniIndexSection(document, section, name);
    return section;
}

// Puts a key's new line in place: over the line found, or after the last
// line of its section.
void PlaceLine(IniDocument& document, uint32_t section, const KeyLine& line, const std::string& text)
{
    IniText stored = Store(document, text);
    if (line.Found && line.Added) {
        document.Added[line.Index].Text = stored;
    } else if (line.Found) {
        if (document.Replaced.empty())
            document.Replaced.assign(document.LineStarts.size(), 0);
        document.Replacements.push_back(stored);
        document.Replaced[line.Index] = uint32_t(document.Replacements.size());
    } else {
        uint32_t addedIndex = uint32_t(document.Added.size());
        document.Added.push_back(IniAddedLine{stored, IniNone});
        IniSection& target = document.Sections[section];
        if (target.LastAdded == IniNone)
            target.FirstAdded = addedIndex;
        else
            document.Added[target.LastAdded].Next = addedIndex;
        target.LastAdded = addedIndex;
    }
    document.Changed = true;
}

} // namespace

void IniSetValues(IniDocument& document, const char* sectionName, const IniValue* values, size_t count)
{
    if (count == 0 || count > MaxIniValues)
        return;
    const std::string name(ini::Trimmed(sectionName));
    uint32_t section = IniFindSection(document, name);
    if (section == IniNone)
        section = AddSectionAtEnd(document, name);

    std::string_view keys[MaxIniValues];
    for (size_t k = 0; k < count; ++k)
        keys[k] = ini::Trimmed(values[k].Key);
    KeyMatcher matcher{keys, count, 0, 0};
    KeyLine lines[MaxIniValues];
    FindKeys(document, document.Sections[section], matcher, lines);

    for (size_t k = 0; k < count; ++k) {
        const std::string value = StoredValue(values[k].Value);
        const KeyLine& line = lines[k];
        if (line.Found && line.HasValue && line.Value == value)
            continue;
        // A key found keeps its name as the file spells it.
        std::string text = line.Found ? line.Name : std::string(keys[k]);
        text += '=';
        text += value;
        PlaceLine(document, section, line, text);
    }
}

void IniRemoveSection(IniDocument& document, const char* sectionName)
{
    uint32_t first = FindSection(document.Index, ini::Trimmed(sectionName));
    for (uint32_t index = first == NoSection ? IniNone : first; index != IniNone;
         index = document.Sections[index].NextOfName) {
        IniSection& section = document.Sections[index];
        if (!section.Removed) {
            section.Removed = true;
            document.Changed = true;
        }
    }
}
