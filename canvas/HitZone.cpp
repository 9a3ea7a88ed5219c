#include "canvas/HitZone.h"

CZoneTree::CZoneTree() { Clear(); }

CHitZone& CZoneTree::Create(const CRect& rect, CTag* element)
{
    CHitZone& zone = m_zones.emplace_back();
    zone.m_nLeft = rect.left;
    zone.m_nTop = rect.top;
    zone.m_nRight = rect.right;
    zone.m_nBottom = rect.bottom;
    zone.m_pElement = element;
    return zone;
}

void CZoneTree::Clear()
{
    m_zones.clear();
    Create(CRect{0, 0, -1, 0}, nullptr);
}
