#include "canvas/HitZone.h"

void CZoneList::push_back(CHitZone* zone)
{
    if (m_nSize == 0) {
        m_pFirst = zone;
    } else {
        if (m_nSize == 1)
            m_more.assign(1, m_pFirst);
        m_more.push_back(zone);
    }
    ++m_nSize;
}

void CZoneList::clear()
{
    m_pFirst = nullptr;
    m_more.clear();
    m_nSize = 0;
}

CZoneTree::CZoneTree() { Clear(); }

CHitZone& CZoneTree::Create(const CRect& rect, CTag* element)
{
    if (m_nCount == m_zones.size())
        m_zones.emplace_back();
    CHitZone& zone = m_zones[m_nCount++];
    zone.m_successors.clear();
    zone.m_columns.clear();
    zone.m_nLeft = rect.left;
    zone.m_nTop = rect.top;
    zone.m_nRight = rect.right;
    zone.m_nBottom = rect.bottom;
    zone.m_pElement = element;
    return zone;
}

void CZoneTree::Clear()
{
    m_nCount = 0;
    Create(CRect{0, 0, -1, 0}, nullptr);
}
