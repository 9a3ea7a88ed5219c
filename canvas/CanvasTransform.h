#pragma once
#include "canvas/Geometry.h"

// From the pixels of the widget that shows the canvas to the canvas's own
// coordinates, which the layout, its zones and insertion points use, and
// back. Every mouse point goes through ToCanvas before it meets a zone or a
// point, and every area to repaint through ToWidget, so that a view that
// shows the canvas from another corner (and later at another scale) changes
// only the transform.
class CCanvasTransform {
public:
    CCanvasTransform() = default;
    // `origin` is the canvas point shown at the widget's top-left pixel.
    explicit CCanvasTransform(CPoint origin) : m_origin(origin) {}

    CPoint Origin() const { return m_origin; }

    CPoint ToCanvas(CPoint widget) const { return CPoint{widget.x + m_origin.x, widget.y + m_origin.y}; }
    CPoint ToWidget(CPoint canvas) const { return CPoint{canvas.x - m_origin.x, canvas.y - m_origin.y}; }
    CRect ToCanvas(const CRect& widget) const
    {
        return CRect{widget.left + m_origin.x, widget.top + m_origin.y, widget.right + m_origin.x,
                     widget.bottom + m_origin.y};
    }
    CRect ToWidget(const CRect& canvas) const
    {
        return CRect{canvas.left - m_origin.x, canvas.top - m_origin.y, canvas.right - m_origin.x,
                     canvas.bottom - m_origin.y};
    }

private:
    CPoint m_origin;
};
