#include "canvas/HitZone.h"

void CZoneList::Append(CHitZone* zone)
{
    // The entries move to the vector once there are two.
    if (m_nSize == 1)
        m_more.assign(1, m_pFirst);
    m_more.push_back(zone);
    ++m_nSize;
}

CZoneTree::CZoneTree() { Clear(); }

void CZoneTree::Clear()
{
    m_nCount = 0;
    Create(CRect{0, 0, -1, 0}, nullptr);
}
