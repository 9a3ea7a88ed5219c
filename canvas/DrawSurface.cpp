/*
 * Supplies the canvas's pens, brushes and font as plain values, the state and measurements of a
 * metric surface, and text output that shortens what is too wide. The shortening measures through
 * the surface's own TextExtent, so where a text is cut depends on the surface it is drawn to.
 */
#include "canvas/DrawSurface.h"

#include <utility>

namespace {

// The longest start of `text` that fits `width` with the ellipsis after
// it, without the blanks it ends in.
std::string Elided(const CDrawSurface& surface, const std::string& text, int width)
{
    const std::string ellipsis = "...";
    if (surface.TextExtent(text).cx <= width)
        return text;
    if (surface.TextExtent(ellipsis).cx > width)
        return {};
    // Halving keeps two bounds: fits bytes plus the ellipsis fit, tooMany plus the ellipsis do
    // not. The tests above make 0 and the full size valid starts.
    std::size_t fits = 0;              // this many bytes fit
    std::size_t tooMany = text.size(); // these do not
    while (tooMany - fits > 1) {
        const std::size_t middle = fits + (tooMany - fits) / 2;
        if (surface.TextExtent(text.substr(0, middle) + ellipsis).cx <= width)
            fits = middle;
        else
            tooMany = middle;
    }
    // In a room of nine equally wide characters "Hello world" stops at "Hello ", and dropping the
    // blank gives "Hello...".
    while (fits > 0 && text[fits - 1] == ' ')
        --fits;
    return text.substr(0, fits) + ellipsis;
}

} // namespace

CPen OrdinaryPen() { return CPen{PenStyle::kSolid, 0, CColor{0, 0, 0}}; }
CPen DottedPen() { return CPen{PenStyle::kDot, 1, CColor{0, 0, 0}}; }
CPen ErrorPen() { return CPen{PenStyle::kSolid, 1, CColor{144, 16, 16}}; }
CPen AgentPen(const CColor& color) { return CPen{PenStyle::kDash, 5, color}; }
CPen PagePen(const CColor& color) { return CPen{PenStyle::kDash, 3, color}; }
CBrush SolidBrush(const CColor& color) { return CBrush{false, color}; }
CBrush HollowBrush() { return CBrush{true, CColor{}}; }
CFontSpec CanvasFont() { return CFontSpec{"Book Antiqua", 10}; }

// The three selects hand back the former value, so that a caller can put it back afterwards.
CPen CMetricSurface::SelectPen(const CPen& pen) { return std::exchange(m_pen, pen); }
CBrush CMetricSurface::SelectBrush(const CBrush& brush) { return std::exchange(m_brush, brush); }
CFontSpec CMetricSurface::SelectFont(const CFontSpec& font) { return std::exchange(m_font, font); }

CTextExtent CMetricSurface::TextExtent(const std::string& text) const
{
    // Counts bytes at one fixed width, whatever font is selected.
    return CTextExtent{static_cast<int>(text.size()) * kFixedCharWidth, kFixedLineHeight};
}

void CDrawSurface::TextOutElided(int x, int y, const std::string& text, int width)
{
    const std::string shown = Elided(*this, text, width);
    if (!shown.empty())
        TextOut(x, y, shown);
}
