#pragma once
#include <deque>
#include <vector>

#include "canvas/Geometry.h"

class CTag;

// Which element lies where on the canvas. Successors follow downwards (the
// next element of the sequence, or a par's closing zone); columns are the
// first zones of a par's branches or a consult's tests, left to right.
// Edges are inclusive: the hit test accepts left <= x <= right.
class CHitZone {
public:
    std::vector<CHitZone*> m_successors;   // borrowed: the tree owns every zone
    std::vector<CHitZone*> m_columns;      // borrowed
    int m_nTop = 0;
    int m_nBottom = 0;
    int m_nLeft = 0;
    int m_nRight = 0;
    CTag* m_pElement = nullptr;            // borrowed; none for the root

    CRect Rect() const { return CRect{m_nLeft, m_nTop, m_nRight, m_nBottom}; }
};

// The zones of one repaint. A script of a hundred thousand elements is a
// successor chain as long, so the tree holds its zones in one store, in
// the order they were created, rather than letting each zone own the next
// (which would free them by a recursion that deep).
class CZoneTree {
public:
    CZoneTree();
    CZoneTree(const CZoneTree&) = delete;
    CZoneTree& operator=(const CZoneTree&) = delete;
    CZoneTree(CZoneTree&&) = default;
    CZoneTree& operator=(CZoneTree&&) = default;

    // The root: left 0, right -1, top 0, bottom 0, no element.
    CHitZone& Root() { return m_zones.front(); }
    const CHitZone& Root() const { return m_zones.front(); }
    // A new zone, not yet linked into the tree.
    CHitZone& Create(const CRect& rect, CTag* element);
    // Drops every zone but the root.
    void Clear();

    // Every zone, the root first, then in the order of creation.
    const std::deque<CHitZone>& Zones() const { return m_zones; }
    std::size_t Count() const { return m_zones.size(); }

private:
    std::deque<CHitZone> m_zones;
};
