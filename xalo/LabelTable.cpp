/*
 * Finds the registry entry of a label id by linear probing in one array, adding an empty entry
 * when the id is new. The array is enlarged before a lookup can fill more than half of it, which
 * moves entries and ends the life of references given out earlier.
 */
#include "xalo/LabelTable.h"

#include <algorithm>
#include <functional>
#include <string>
#include <utility>

#include "model/ControlTags.h"

namespace {

constexpr std::size_t kFirstSize = 64;

}  // namespace

std::size_t CLabelTable::HashOf(std::string_view id)
{
    return std::hash<std::string_view>()(id) | 1;   // never 0, the mark of a free entry
}

CLabelsNamed& CLabelTable::operator[](std::string_view id)
{
    // Keeps a free entry for the probe loop to stop at. An empty array grows here too, and with 64
    // entries the 33rd use does, as 66 > 64.
    if ((m_nUsed + 1) * 2 > m_entries.size())
        Grow();
    const std::size_t hash = HashOf(id);
    const std::size_t mask = m_entries.size() - 1;
    for (std::size_t index = hash & mask;; index = (index + 1) & mask) {
        CEntry& entry = m_entries[index];
        if (entry.m_nHash == 0) {
            entry.m_nHash = hash;
            ++m_nUsed;
            return entry.m_named;
        }
        if (entry.m_nHash == hash && entry.m_named.m_pFirst && entry.m_named.m_pFirst->m_strId == id)
            return entry.m_named;
    }
}

void CLabelTable::clear()
{
    m_entries.clear();
    m_nUsed = 0;
}

// Doubles the array (at least to kFirstSize) and places every entry anew.
void CLabelTable::Grow()
{
    std::vector<CEntry> old(std::max(kFirstSize, m_entries.size() * 2));
    std::swap(old, m_entries);
    const std::size_t mask = m_entries.size() - 1;
    for (CEntry& entry : old) {
        if (entry.m_nHash == 0)
            continue;
        std::size_t index = entry.m_nHash & mask;
        while (m_entries[index].m_nHash != 0)
            index = (index + 1) & mask;
        m_entries[index] = entry;
    }
}
