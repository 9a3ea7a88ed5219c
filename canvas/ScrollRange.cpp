/*
 * Derives a scroll bar's range from the script's origin, and measures the drawn width that the
 * horizontal range needs.
 */
#include "canvas/ScrollRange.h"

#include <algorithm>

CScrollInfo ComputeScrollRange(int canvasHeight, int scriptHeight, int originY, const CScrollInfo& current)
{
    const int h = canvasHeight;
    const int t = scriptHeight;
    const int oy = originY;
    if (h < t + 50 + oy || oy < 10) {
        CScrollInfo info;
        info.min = oy > 10 ? -oy : -10;
        // With h 600 and t 1000, an origin of 10 gives 1050. An origin of -500 lies below -450 and
        // gives 1100, the position 500 plus the page.
        info.max = oy < h - t - 50 ? h - oy : t + 50;
        info.page = h;
        info.pos = -oy;
        return info;
    }
    return CScrollInfo{-10, -10, current.page, current.pos};
}

int ScriptDrawnWidth(const CZoneTree& zones, int originX)
{
    // The root zone stands at the canvas's corner whatever the origin; it
    // draws nothing.
    const auto all = zones.Zones();
    int right = originX;
    for (std::size_t i = 1; i < all.size(); ++i)
        right = std::max(right, all[i].m_nRight);
    return right - originX;
}
