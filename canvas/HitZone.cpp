/*
 * Manages the memory behind the zone links: lists that grow only past one entry, and a tree that
 * restarts with its root.
 */
#include "canvas/HitZone.h"

CZoneList& CZoneList::operator=(const CZoneList& other)
{
    // Clearing first would empty a list assigned to itself.
    if (this == &other)
        return *this;
    clear();
    for (CHitZone* zone : other)
        push_back(zone);
    return *this;
}

CZoneList& CZoneList::operator=(CZoneList&& other) noexcept
{
    m_pFirst = std::exchange(other.m_pFirst, nullptr);
    m_pMore = std::move(other.m_pMore);
    m_nSize = std::exchange(other.m_nSize, 0);
    m_nCapacity = std::exchange(other.m_nCapacity, 0);
    return *this;
}

void CZoneList::Append(CHitZone* zone)
{
    // A second entry allocates 4 slots, a fifth 8. begin() still follows the old size here, so a
    // single inline entry is copied too.
    if (m_nSize + 1 > m_nCapacity) {
        const std::uint32_t capacity = m_nCapacity < 4 ? 4 : 2 * m_nCapacity;
        auto more = std::make_unique<CHitZone*[]>(capacity);
        for (std::uint32_t i = 0; i < m_nSize; ++i)
            more[i] = begin()[i];
        m_pMore = std::move(more);
        m_nCapacity = capacity;
    } else if (m_nSize == 1) {
        m_pMore[0] = m_pFirst;   // the entries move over once there are two
    }
    m_pMore[m_nSize++] = zone;
}

CZoneTree::CZoneTree() { Clear(); }

void CZoneTree::Clear()
{
    // With the count at zero, Create reuses the first slot, which keeps the root at index 0.
    m_nCount = 0;
    Create(CRect{0, 0, -1, 0}, nullptr);
}
