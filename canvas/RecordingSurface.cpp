/*
 * Keeps a list of the drawing calls made on it and turns them into text on request. Calls that
 * change the pen, brush, font or position go to the metric base class first and are recorded
 * afterwards, so an entry holds the tools in effect once the call is done. Shapes, pixels and text
 * output are recorded without reaching the base class.
 */
#include "canvas/RecordingSurface.h"

#include <algorithm>
#include <cstdio>

namespace {

std::string Hex(const CColor& c)
{
    // Six digits and the closing null take 7 bytes. The %02x keeps leading zeros, so (255, 0, 10)
    // gives "ff000a".
    char buffer[8];
    std::snprintf(buffer, sizeof buffer, "%02x%02x%02x", c.r, c.g, c.b);
    return buffer;
}

std::string Point(int x, int y) { return std::to_string(x) + "," + std::to_string(y); }

const char* StyleName(PenStyle style)
{
    switch (style) {
    case PenStyle::kSolid: return "solid";
    case PenStyle::kDot: return "dot";
    case PenStyle::kDash: return "dash";
    case PenStyle::kNone: return "none";
    }
    // Reached by a value outside the enumerators.
    return "?";
}

} // namespace

std::string ToString(const CPen& pen)
{
    return std::string(StyleName(pen.style)) + "/" + std::to_string(pen.width) + "/" + Hex(pen.color);
}

std::string ToString(const CBrush& brush) { return brush.hollow ? "hollow" : "solid/" + Hex(brush.color); }

// The member hides the free functions of the same name, hence the :: in front of the calls for
// pens and brushes.
std::string CDrawCall::ToString() const
{
    const CRect& r = rect;
    switch (op) {
    case Op::kSelectPen: return "pen " + ::ToString(pen);
    case Op::kSelectBrush: return "brush " + ::ToString(brush);
    case Op::kSelectFont: return "font " + text + " " + std::to_string(r.left);
    case Op::kMoveTo: return "move " + Point(r.left, r.top);
    case Op::kLineTo: return "line " + Point(r.left, r.top) + " " + Point(r.right, r.bottom) + " " + ::ToString(pen);
    case Op::kRectangle:
        return "rect " + Point(r.left, r.top) + " " + Point(r.right, r.bottom) + " " + ::ToString(pen) + " " +
               ::ToString(brush);
    case Op::kFillRect: return "fill " + Point(r.left, r.top) + " " + Point(r.right, r.bottom) + " " + ::ToString(brush);
    case Op::kEllipse:
        return "ellipse " + Point(r.left, r.top) + " " + Point(r.right, r.bottom) + " " + ::ToString(pen) + " " +
               ::ToString(brush);
    case Op::kSetPixel: return "pixel " + Point(r.left, r.top) + " " + Hex(color);
    case Op::kTextOut: return "text " + Point(r.left, r.top) + " " + text;
    case Op::kTextExtent: return "extent " + text;
    }
    return "?";
}

// Const, with m_calls mutable, because TextExtent is const and is recorded too. Pen() and Brush()
// are read here, so a new selection must have reached the base class before this runs.
void CRecordingSurface::Record(CDrawCall::Op op, CRect rect, std::string text, CColor color) const
{
    m_calls.push_back(CDrawCall{op, rect, Pen(), Brush(), color, std::move(text)});
}

CPen CRecordingSurface::SelectPen(const CPen& pen)
{
    const CPen previous = CMetricSurface::SelectPen(pen);
    Record(CDrawCall::Op::kSelectPen, {});
    return previous;
}

CBrush CRecordingSurface::SelectBrush(const CBrush& brush)
{
    const CBrush previous = CMetricSurface::SelectBrush(brush);
    Record(CDrawCall::Op::kSelectBrush, {});
    return previous;
}

CFontSpec CRecordingSurface::SelectFont(const CFontSpec& font)
{
    const CFontSpec previous = CMetricSurface::SelectFont(font);
    // A font has no field of its own in CDrawCall: the point size travels in rect.left and the
    // family in the text, where ToString reads them back.
    Record(CDrawCall::Op::kSelectFont, {font.pointSize, 0, 0, 0}, font.family);
    return previous;
}

void CRecordingSurface::MoveTo(int x, int y)
{
    CMetricSurface::MoveTo(x, y);
    Record(CDrawCall::Op::kMoveTo, {x, y, x, y});
}

void CRecordingSurface::LineTo(int x, int y)
{
    // Read before the base class moves the position; afterwards the start of the line would be
    // lost.
    const CPoint from = CurrentPosition();
    CMetricSurface::LineTo(x, y);
    Record(CDrawCall::Op::kLineTo, {from.x, from.y, x, y});
}

void CRecordingSurface::Rectangle(const CRect& rect) { Record(CDrawCall::Op::kRectangle, rect); }

void CRecordingSurface::FillRect(const CRect& rect, const CBrush& brush)
{
    Record(CDrawCall::Op::kFillRect, rect);
    // Record stored the selected brush, but a fill uses the one passed in and leaves the selection
    // alone.
    m_calls.back().brush = brush;
}

void CRecordingSurface::Ellipse(const CRect& box) { Record(CDrawCall::Op::kEllipse, box); }

void CRecordingSurface::SetPixel(int x, int y, const CColor& color)
{
    Record(CDrawCall::Op::kSetPixel, {x, y, x, y}, {}, color);
}

void CRecordingSurface::TextOut(int x, int y, const std::string& text)
{
    Record(CDrawCall::Op::kTextOut, {x, y, x, y}, text);
}

CTextExtent CRecordingSurface::TextExtent(const std::string& text) const
{
    Record(CDrawCall::Op::kTextExtent, {}, text);
    return CMetricSurface::TextExtent(text);
}

// An empty `ops` matches no call and gives an empty list.
std::vector<std::string> CRecordingSurface::Listing(std::initializer_list<CDrawCall::Op> ops) const
{
    std::vector<std::string> lines;
    for (const CDrawCall& call : m_calls)
        if (std::find(ops.begin(), ops.end(), call.op) != ops.end())
            lines.push_back(call.ToString());
    return lines;
}
