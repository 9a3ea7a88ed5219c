/*
 * Derives the vertical scroll range from the script's origin and estimated height, stretching it
 * so that the current position and its page stay inside.
 */
#include "canvas/ScrollRange.h"

CScrollInfo ComputeScrollRange(int canvasHeight, int scriptHeight, int originY, const CScrollInfo& current)
{
    const int h = canvasHeight;
    const int t = scriptHeight;
    const int oy = originY;
    if (h < t + 50 + oy || oy < 10) {
        CScrollInfo info;
        info.min = oy > 10 ? -oy : -10;
        // With h 600, t 1000 and oy -500, the limit is 600 - 1000 - 50 = -450, so max is 600 + 500
        // = 1100 instead of 1050.
        info.max = oy < h - t - 50 ? h - oy : t + 50;
        info.page = h;
        info.pos = -oy;
        return info;
    }
    return CScrollInfo{-10, -10, current.page, current.pos};
}
