#pragma once

// Canvas coordinates: device-independent pixels of the view's client area,
// x to the right, y downwards.
struct CPoint {
    int x = 0;
    int y = 0;
    friend bool operator==(const CPoint&, const CPoint&) = default;
};

// A rectangle whose right and bottom edges lie just outside it, as with
// the move-to / line-to primitives: (0, 0)-(2, 2) covers four pixels.
struct CRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    friend bool operator==(const CRect&, const CRect&) = default;

    bool Contains(CPoint p) const { return p.x >= left && p.x < right && p.y >= top && p.y < bottom; }
    bool Intersects(const CRect& other) const
    {
        return left < other.right && other.left < right && top < other.bottom && other.top < bottom;
    }
};

// Fixed sizes of the canvas picture.
inline constexpr int kBoxHeight = 30;          // a plain element box
inline constexpr int kSnapDistance = 80;       // insertion points farther away do not count
inline constexpr int kScriptOriginX = 10;
inline constexpr int kScriptOriginY = 10;
