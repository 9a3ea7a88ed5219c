#pragma once
#include <algorithm>
#include <array>

#include "canvas/Geometry.h"

// The zoom levels the canvas steps through, in percent of its own size.
inline constexpr std::array<int, 11> kZoomLevels{25, 33, 50, 67, 75, 100, 125, 150, 200, 300, 400};
inline constexpr int kMinZoom = kZoomLevels.front();
inline constexpr int kMaxZoom = kZoomLevels.back();
inline constexpr int kActualSize = 100;
// Below this zoom the boxes are too small for a legible text: they are drawn
// without their texts and the faces' features.
inline constexpr int kSmallestZoomWithTexts = 50;

inline constexpr int ClampZoom(int percent) { return std::clamp(percent, kMinZoom, kMaxZoom); }

// The next level above `percent`, or the largest.
inline constexpr int ZoomedIn(int percent)
{
    for (int level : kZoomLevels)
        if (level > percent)
            return level;
    return kMaxZoom;
}

// The next level below `percent`, or the smallest.
inline constexpr int ZoomedOut(int percent)
{
    for (auto level = kZoomLevels.rbegin(); level != kZoomLevels.rend(); ++level)
        if (*level < percent)
            return *level;
    return kMinZoom;
}

// From the pixels of the widget that shows the canvas to the canvas's own
// coordinates, which the layout, its zones and insertion points use, and
// back. Every mouse point goes through ToCanvas before it meets a zone or a
// point, and every area to repaint through ToWidget, so that a view that
// shows the canvas from another corner or at another scale changes only the
// transform.
//
// A widget pixel covers the canvas points that the painter, scaled by the
// zoom, draws into it: ToCanvas rounds down, and a rectangle turned either
// way grows to the whole pixels or points it touches.
class CCanvasTransform {
public:
    CCanvasTransform() = default;
    // `origin` is the canvas point shown at the widget's top-left pixel;
    // `zoomPercent` how many widget pixels a hundred canvas points take.
    explicit CCanvasTransform(CPoint origin, int zoomPercent = kActualSize)
        : m_origin(origin), m_nZoom(ClampZoom(zoomPercent))
    {
    }

    CPoint Origin() const { return m_origin; }
    int ZoomPercent() const { return m_nZoom; }
    double Scale() const { return m_nZoom / 100.0; }
    bool DrawsTexts() const { return m_nZoom >= kSmallestZoomWithTexts; }

    CPoint ToCanvas(CPoint widget) const
    {
        return CPoint{m_origin.x + FloorDiv(Long(widget.x) * 100, m_nZoom),
                      m_origin.y + FloorDiv(Long(widget.y) * 100, m_nZoom)};
    }
    CPoint ToWidget(CPoint canvas) const
    {
        return CPoint{FloorDiv(Long(canvas.x - m_origin.x) * m_nZoom, 100),
                      FloorDiv(Long(canvas.y - m_origin.y) * m_nZoom, 100)};
    }
    CRect ToCanvas(const CRect& widget) const
    {
        return CRect{m_origin.x + FloorDiv(Long(widget.left) * 100, m_nZoom),
                     m_origin.y + FloorDiv(Long(widget.top) * 100, m_nZoom),
                     m_origin.x + CeilDiv(Long(widget.right) * 100, m_nZoom),
                     m_origin.y + CeilDiv(Long(widget.bottom) * 100, m_nZoom)};
    }
    CRect ToWidget(const CRect& canvas) const
    {
        return CRect{FloorDiv(Long(canvas.left - m_origin.x) * m_nZoom, 100),
                     FloorDiv(Long(canvas.top - m_origin.y) * m_nZoom, 100),
                     CeilDiv(Long(canvas.right - m_origin.x) * m_nZoom, 100),
                     CeilDiv(Long(canvas.bottom - m_origin.y) * m_nZoom, 100)};
    }
    // A length along either axis, such as a strip of the widget, in canvas points.
    int LengthToCanvas(int widgetLength) const { return CeilDiv(Long(widgetLength) * 100, m_nZoom); }

private:
    // Products in 64 bits: a script of a hundred thousand boxes is millions of
    // points long, and hundreds of times that in widget pixels overflows an int.
    static constexpr long long Long(int value) { return value; }
    static constexpr int FloorDiv(long long a, long long b)
    {
        return static_cast<int>(a / b - (a % b != 0 && (a < 0) != (b < 0)));
    }
    static constexpr int CeilDiv(long long a, long long b) { return -FloorDiv(-a, b); }

    CPoint m_origin;
    int m_nZoom = kActualSize;
};
