// Changing the settings document: keys set, sections removed.
#include <cstring>
#include <string>
#include <string_view>

#include "data/ini_document.h"
#include "data/ini_lines.h"
#include "data/ini_tokenizer.h"

namespace {

// A section or key name as the program gives it, in the tokenizer's form.
std::string NameText(const IniDocument& document, const char* name)
{
    return IniLineText(document, std::string(ini::Trimmed(name)));
}

// A key line found for one of the keys being set.
struct KeyLine {
    bool Found = false;
    bool Added = false; // a line the program added (index into Added) rather than a line of the file
    uint32_t Index = 0;
    std::string Name;  // as the file spells it, in the tokenizer's form
    bool HasValue = false;
    std::string Value; // in the tokenizer's form
};

void Take(KeyMatcher& keys, KeyLine* found, const ini::LineParts& parts, bool added, uint32_t index)
{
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
    for (uint32_t line = section.First; line < section.End && keys.Taken != all; ++line) {
        const char* text;
        size_t length;
        IniLineBytes(document, line, text, length);
        Take(keys, found, ParseLineOf(document.Encoding, text, length, decoded), false, line);
    }
    for (uint32_t added = section.FirstAdded; added != IniNone && keys.Taken != all;
         added = document.Added[added].Next) {
        const IniText& line = document.Added[added].Text;
        const char* text = document.Written.data() + line.Start;
        Take(keys, found, ParseLineOf(document.Encoding, text, line.Length, decoded), true, added);
    }
}

// Whether a key's value, read as ANSI text, is value.
bool SameValue(const IniDocument& document, const KeyLine& key, const std::string& value)
{
    // ASCII reads as itself in every encoding: compared without converting.
    if (document.Encoding == TextEncoding::Ansi || IsAscii(key.Value.data(), key.Value.size()))
        return key.Value == value;
    return IniAnsiText(document, key.Value) == value;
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

IniText Store(IniDocument& document, const std::string& bytes)
{
    IniText text{uint32_t(document.Written.size()), uint32_t(bytes.size())};
    document.Written += bytes;
    return text;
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
void PlaceLine(IniDocument& document, uint32_t section, const KeyLine& line, const std::string& bytes)
{
    IniText stored = Store(document, bytes);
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
    const std::string name = NameText(document, sectionName);
    uint32_t section = IniFindSection(document, name);
    if (section == IniNone)
        section = AddSectionAtEnd(document, name);

    std::string keyNames[MaxIniValues];
    std::string_view keys[MaxIniValues];
    for (size_t k = 0; k < count; ++k) {
        keyNames[k] = NameText(document, values[k].Key);
        keys[k] = keyNames[k];
    }
    KeyMatcher matcher{keys, count, 0, 0};
    KeyLine lines[MaxIniValues];
    FindKeys(document, document.Sections[section], matcher, lines);

    for (size_t k = 0; k < count; ++k) {
        const std::string value = StoredValue(values[k].Value);
        const KeyLine& line = lines[k];
        if (line.Found && line.HasValue && SameValue(document, line, value))
            continue;
        // A key found keeps its name as the file spells it.
        std::string text = (line.Found ? line.Name : keyNames[k]) + "=" + IniLineText(document, value);
        PlaceLine(document, section, line, IniFileBytes(document, text));
    }
}

void IniRemoveSection(IniDocument& document, const char* sectionName)
{
    const std::string name = NameText(document, sectionName);
    uint32_t first = FindSection(document.Index, name);
    for (uint32_t index = first == NoSection ? IniNone : first; index != IniNone;
         index = document.Sections[index].NextOfName) {
        IniSection& section = document.Sections[index];
        if (!section.Removed) {
            section.Removed = true;
            document.Changed = true;
        }
    }
}
