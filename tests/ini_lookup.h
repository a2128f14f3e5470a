// Look-ups in a settings document, made the way the Windows profile
// functions ("W", counting UTF-16 units) make them: the program itself reads
// through its one-pass loader and only sets values in the document; the
// tests and the fuzz targets ask these to see what a file holds.  Text is
// UTF-8.
#ifndef TQ_TESTS_INI_LOOKUP_H
#define TQ_TESTS_INI_LOOKUP_H

#include <string>
#include <string_view>
#include <vector>

#include "data/ini_document.h"
#include "data/ini_lines.h"
#include "data/ini_tokenizer.h"

namespace lookup {

// Calls take with the parts of every line of a document section: the lines
// of the file, then those the program added; take returns false to stop.
template <class Take> void EachLine(const IniDocument& document, const IniSection& section, Take take)
{
    std::string decoded;
    for (uint32_t line = section.First; line < section.End; ++line) {
        std::string_view text = IniLineText(document, line, decoded);
        if (!take(ini::ParseLine(text.data(), text.size())))
            return;
    }
    for (uint32_t added = section.FirstAdded; added != IniNone; added = document.Added[added].Next) {
        const IniText& line = document.Added[added].Text;
        std::string_view text = std::string_view(document.Written).substr(line.Start, line.Length);
        if (!take(ini::ParseLine(text.data(), text.size())))
            return;
    }
}

// The value of [section] key; false when the section, the key or its "="
// is missing.
inline bool FindValue(const IniDocument& document, const char* section, const char* key, std::string& value)
{
    uint32_t found = IniFindSection(document, ini::Trimmed(section));
    if (found == IniNone)
        return false;
    std::string_view names[1] = {ini::Trimmed(key)};
    KeyMatcher keys{names, 1, 0, 0};
    bool has = false;
    EachLine(document, document.Sections[found], [&](const ini::LineParts& parts) {
        if (parts.Kind != ini::LineKind::Key || TakeKey(keys, parts.Name) < 0)
            return true;
        has = parts.HasValue;
        if (has)
            value = parts.Value;
        return false; // the first line of a key is the one read
    });
    return has;
}

} // namespace lookup

// Reads like GetPrivateProfileStringW into a buffer of size UTF-16 units: at
// most size - 1 of them, never half a character, one pair of enclosing
// quotes dropped; the default when the section, the key or its "=" is
// missing.
inline std::string IniGetString(const IniDocument& document, const char* section, const char* key,
                                const char* fallback, int size)
{
    if (size <= 0)
        return std::string();
    std::string value;
    if (!lookup::FindValue(document, section, key, value))
        value = fallback;
    size_t begin, kept;
    ini::ProfileText(value.data(), value.size(), size, begin, kept, true);
    return value.substr(begin, kept);
}

// Reads like GetPrivateProfileIntA: the default when missing or empty,
// otherwise the number the text begins with.
inline uint32_t IniGetInt(const IniDocument& document, const char* section, const char* key, int32_t fallback)
{
    std::string value;
    if (!lookup::FindValue(document, section, key, value))
        return uint32_t(fallback);
    return ini::ProfileNumber(value.data(), value.size(), fallback);
}

// Creates or replaces one key, as WritePrivateProfileStringW does.
inline void IniSetString(IniDocument& document, const char* section, const char* key, const char* value)
{
    IniValue one{key, value};
    IniSetValues(document, section, &one, 1);
}

// The names of every section and every key, in file order.
inline void IniListNames(const IniDocument& document, std::vector<std::string>& sections,
                         std::vector<std::string>& keys)
{
    for (size_t number = 0; number < document.Sections.size(); ++number) {
        const IniSection& section = document.Sections[number];
        if (section.Removed)
            continue;
        if (number > 0)
            sections.push_back(IniSectionName(document, uint32_t(number)));
        lookup::EachLine(document, section, [&](const ini::LineParts& parts) {
            if (parts.Kind == ini::LineKind::Key)
                keys.push_back(std::string(parts.Name));
            return true;
        });
    }
}

#endif
