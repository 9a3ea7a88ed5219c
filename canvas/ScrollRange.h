#pragma once

#include "canvas/HitZone.h"

// What a scroll bar is given: minimum and maximum of the range
// (the maximum is the last pixel of the content, so the thumb ends at
// maximum - page + 1), the page and the position.
struct CScrollInfo {
    int min = 0;
    int max = 0;
    int page = 0;
    int pos = 0;
    friend bool operator==(const CScrollInfo&, const CScrollInfo&) = default;
};

// The script origin's y (originY) is the scroll state: the position is
// -originY. `canvasHeight` is the canvas's height, `scriptHeight` the
// height the script is drawn with, from its origin to where the pen ends;
// `current` is what the bar holds now. When there is nothing to scroll, the
// range collapses to -10 and page and position stay as they are.
CScrollInfo ComputeScrollRange(int canvasHeight, int scriptHeight, int originY, const CScrollInfo& current);

// The horizontal range is the vertical one turned on its side: the same rule
// given the canvas's width, the script's drawn width and the origin's x, so
// that it too reaches 50 pixels past the content and follows a script that
// was panned away from its start.
inline CScrollInfo ComputeHorizontalScrollRange(int canvasWidth, int scriptWidth, int originX,
                                                const CScrollInfo& current)
{
    return ComputeScrollRange(canvasWidth, scriptWidth, originX, current);
}

// How wide the script is drawn: from the origin's x to the right edge of its
// rightmost zone (a par's or consult's last column), 0 when nothing is drawn
// right of the origin.
int ScriptDrawnWidth(const CZoneTree& zones, int originX);
