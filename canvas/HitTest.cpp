/*
 * Turns a position on the canvas into the zone under it or the insertion point close to it. Both
 * searches only read what the layout left behind.
 */
#include "canvas/HitTest.h"

#include <cstdint>

const CHitZone* HitTest(const CZoneTree& zones, CPoint point)
{
    const CHitZone* zone = &zones.Root();
    while (point.y > zone->m_nBottom) {
        if (!zone->m_successors.empty() && point.y >= zone->m_successors.front()->m_nTop) {
            zone = zone->m_successors.front();
            continue;
        }
        if (zone->m_columns.empty())
            return nullptr;
        // Columns run left to right, so the last one starting at or before the point wins. A point
        // left of them all enters the first and fails the final test.
        const CHitZone* column = zone->m_columns.front();
        for (const CHitZone* candidate : zone->m_columns)
            if (candidate->m_nLeft <= point.x)
                column = candidate;
        zone = column;
    }
    if (zone->m_nLeft <= point.x && point.x <= zone->m_nRight && point.y >= zone->m_nTop)
        return zone;
    return nullptr;
}

std::optional<CNearestPoint> NearestInsertPoint(const InsertPointList& points, CPoint reference)
{
    // Squared distances compare exactly as the distances do.
    std::int64_t best = 0;
    std::optional<std::size_t> bestIndex;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const std::int64_t dx = reference.x - points[i].x;
        const std::int64_t dy = reference.y - points[i].y;
        const std::int64_t d = dx * dx + dy * dy;
        if (!bestIndex || d < best) {
            best = d;
            bestIndex = i;
        }
    }
    // Exactly 80 pixels is already too far: offsets of 48 and 64 give 6400, which is rejected.
    if (!bestIndex || best >= std::int64_t{kSnapDistance} * kSnapDistance)
        return std::nullopt;
    CNearestPoint nearest{*bestIndex, points[*bestIndex], 0};
    // Counts the owner's points up to the chosen one: for owners A, B, A with the third chosen,
    // the position is 2.
    for (std::size_t i = 0; i <= *bestIndex; ++i)
        if (points[i].m_pOwner == nearest.m_point.m_pOwner)
            ++nearest.m_nPosition;
    return nearest;
}
