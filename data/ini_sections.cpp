#include "data/ini_sections.h"

#include "data/ini_lines.h"

namespace {

// Names that are numbers as "%d" writes them, up to this one, are kept by
// number.
constexpr uint32_t LargestNumbered = 1u << 20;

// The number a name such as "17" stands for, or 0 for any other name.
uint32_t NumberOf(std::string_view name)
{
    return ini::DecimalName(name, LargestNumbered);
}

uint32_t HashName(std::string_view name)
{
    uint32_t hash = 2166136261u; // FNV-1a over the folded name
    for (char c : name)
        hash = (hash ^ ini::Fold((unsigned char)c)) * 16777619u;
    return hash;
}

std::string_view NameOf(const SectionIndex& index, const SectionIndex::Named& named)
{
    return std::string_view(index.Names).substr(named.NameStart, named.NameLength);
}

// The bucket that holds a name, or the empty one where it would go.
size_t Slot(const SectionIndex& index, std::string_view name, uint32_t hash)
{
    size_t mask = index.Buckets.size() - 1;
    for (size_t slot = hash & mask;; slot = (slot + 1) & mask) {
        uint32_t entry = index.Buckets[slot];
        if (entry == 0)
            return slot;
        const SectionIndex::Named& named = index.Others[entry - 1];
        if (named.Hash == hash && ini::SameName(NameOf(index, named), name))
            return slot;
    }
}

// Twice as many buckets as names at least, so that probes stay short.
void Grow(SectionIndex& index)
{
    index.Buckets.assign(index.Buckets.empty() ? 16 : index.Buckets.size() * 2, 0);
    for (uint32_t i = 0; i < index.Others.size(); ++i)
        index.Buckets[Slot(index, NameOf(index, index.Others[i]), index.Others[i].Hash)] = i + 1;
}

} // namespace

uint32_t AddSection(SectionIndex& index, std::string_view name, uint32_t section)
{
    if (uint32_t number = NumberOf(name)) {
        if (index.Numbered.size() < number)
            index.Numbered.resize(number, 0);
        uint32_t& first = index.Numbered[number - 1];
        if (first == 0)
            first = section + 1;
        return first - 1;
    }
    if ((index.Others.size() + 1) * 2 > index.Buckets.size())
        Grow(index);
    uint32_t hash = HashName(name);
    size_t slot = Slot(index, name, hash);
    if (index.Buckets[slot] != 0)
        return index.Others[index.Buckets[slot] - 1].Section;
    index.Others.push_back({uint32_t(index.Names.size()), uint32_t(name.size()), hash, section});
    index.Names.append(name);
    index.Buckets[slot] = uint32_t(index.Others.size());
    return section;
}

uint32_t FindSection(const SectionIndex& index, std::string_view name)
{
    if (uint32_t number = NumberOf(name))
        return number <= index.Numbered.size() && index.Numbered[number - 1] != 0 ? index.Numbered[number - 1] - 1
                                                                                 : NoSection;
    if (index.Buckets.empty())
        return NoSection;
    uint32_t entry = index.Buckets[Slot(index, name, HashName(name))];
    return entry == 0 ? NoSection : index.Others[entry - 1].Section;
}
