/*
 * Supplies the fixed pens, brushes and font of the canvas picture, and the parts of the metric
 * surface that swap tools and measure text without a device.
 */
#include "canvas/DrawSurface.h"

#include <utility>

CPen OrdinaryPen() { return CPen{PenStyle::kSolid, 0, CColor{0, 0, 0}}; }
CPen DottedPen() { return CPen{PenStyle::kDot, 1, CColor{0, 0, 0}}; }
CPen ErrorPen() { return CPen{PenStyle::kSolid, 1, CColor{144, 16, 16}}; }
CPen AgentPen(const CColor& color) { return CPen{PenStyle::kDash, 5, color}; }
CPen PagePen(const CColor& color) { return CPen{PenStyle::kDash, 3, color}; }
CBrush SolidBrush(const CColor& color) { return CBrush{false, color}; }
CBrush HollowBrush() { return CBrush{true, CColor{}}; }
CFontSpec CanvasFont() { return CFontSpec{"Book Antiqua", 10}; }

// The exchange stores the new tool and hands back the old one, which the scope classes need for
// restoring.
CPen CMetricSurface::SelectPen(const CPen& pen) { return std::exchange(m_pen, pen); }
CBrush CMetricSurface::SelectBrush(const CBrush& brush) { return std::exchange(m_brush, brush); }
CFontSpec CMetricSurface::SelectFont(const CFontSpec& font) { return std::exchange(m_font, font); }

CTextExtent CMetricSurface::TextExtent(const std::string& text) const
{
    // "Speak" measures 35 by 13; an empty text is 0 wide but still 13 high.
    return CTextExtent{static_cast<int>(text.size()) * kFixedCharWidth, kFixedLineHeight};
}
