#include "canvas/LayoutPlan.h"

#include "canvas/HitZone.h"

bool CLayoutCache::Holds(const Key& key, const CZoneTree& zones, std::size_t pointCount) const
{
    // A caller that emptied the zones or points between repaints gets a
    // fresh layout even when it kept the revision.
    return m_bValid && key.revision != 0 && key == m_key && &zones.Root() == m_pZoneStore &&
           zones.Count() == m_nZones && pointCount == m_nPoints;
}

void CLayoutCache::Remember(const Key& key, const CZoneTree& zones, std::size_t pointCount)
{
    m_key = key;
    m_pZoneStore = &zones.Root();
    m_nZones = zones.Count();
    m_nPoints = pointCount;
    m_bValid = key.revision != 0;
    m_bounds = CBounds{};
}
