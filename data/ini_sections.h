// The first-wins rule for sections: of several sections of one name (names
// match without regard to the case of ASCII letters), the profile functions
// read only the first.  The index tells, for each section added, the first
// section of its name, and finds the first section of a name, in constant
// time.  Sections are numbered by the caller; names are taken as the
// tokenizer gives them (data/ini_tokenizer.h).  Entry sections, named by a
// number, need no name kept.  Internal to data/.
#ifndef TQ_DATA_INI_SECTIONS_H
#define TQ_DATA_INI_SECTIONS_H

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

constexpr uint32_t NoSection = UINT32_MAX;

struct SectionIndex {
    std::vector<uint32_t> Numbered; // names "1", "2", ...: at [number - 1], 1 + the first section, 0 none
    struct Named {
        uint32_t NameStart, NameLength; // in Names
        uint32_t Hash;
        uint32_t Section;
    };
    std::vector<Named> Others;     // every other name, once
    std::vector<uint32_t> Buckets; // open addressing: 1 + an index into Others, 0 empty
    std::string Names;
};

// Adds section (numbered by the caller, each number once) under name.
// Returns the first section of that name: section itself when it is the
// first.
uint32_t AddSection(SectionIndex& index, std::string_view name, uint32_t section);

// The first section of that name, or NoSection.
uint32_t FindSection(const SectionIndex& index, std::string_view name);

#endif
