#pragma once
#include <cstddef>
#include <optional>

#include "canvas/Geometry.h"
#include "canvas/HitZone.h"
#include "canvas/InsertPoint.h"

// The zone under a point, or null. It walks down the successors while the
// point lies below a zone, and into the column at the point's left when a
// zone has no successor that low.
const CHitZone* HitTest(const CZoneTree& zones, CPoint point);

// The insertion point nearest to a reference point, the earliest of equally
// near ones, if it lies less than the snap distance away.
struct CNearestPoint {
    std::size_t m_nIndex = 0;      // in the list
    InsertPoint m_point;
    int m_nPosition = 0;           // k: the new element becomes the k-th of the owner (from 1)
};
std::optional<CNearestPoint> NearestInsertPoint(const InsertPointList& points, CPoint reference);
