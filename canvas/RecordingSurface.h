#pragma once
#include <string>
#include <vector>

#include "canvas/DrawSurface.h"

// One call made on a recording surface, with the tools in effect.
struct CDrawCall {
    enum class Op {
        kSelectPen, kSelectBrush, kSelectFont, kMoveTo, kLineTo, kRectangle,
        kFillRect, kEllipse, kSetPixel, kTextOut, kTextExtent
    };
    Op op;
    CRect rect;        // points are (left, top); a line runs (left, top) to (right, bottom)
    CPen pen;          // the pen selected when the call was made (the new one for kSelectPen)
    CBrush brush;      // likewise; for kFillRect the brush passed in
    CColor color;      // kSetPixel
    std::string text;  // kTextOut, kTextExtent, and the family for kSelectFont

    // "line 10,12 20,12 solid/0/000000", "pixel 3,4 ff00ff", "text 37,14 Speak", ...
    std::string ToString() const;
};

std::string ToString(const CPen& pen);     // "dash/3/ff0000"
std::string ToString(const CBrush& brush); // "solid/ffffff" or "hollow"

// A surface that records every call, for tests. Its text metric is the
// fixed one of CMetricSurface.
class CRecordingSurface : public CMetricSurface {
public:
    CPen SelectPen(const CPen& pen) override;
    CBrush SelectBrush(const CBrush& brush) override;
    CFontSpec SelectFont(const CFontSpec& font) override;
    void MoveTo(int x, int y) override;
    void LineTo(int x, int y) override;
    void Rectangle(const CRect& rect) override;
    void FillRect(const CRect& rect, const CBrush& brush) override;
    void Ellipse(const CRect& box) override;
    void SetPixel(int x, int y, const CColor& color) override;
    void TextOut(int x, int y, const std::string& text) override;
    CTextExtent TextExtent(const std::string& text) const override;

    const std::vector<CDrawCall>& Calls() const { return m_calls; }
    // ToString of every call of the given kinds, in order.
    std::vector<std::string> Listing(std::initializer_list<CDrawCall::Op> ops) const;
    void Clear() { m_calls.clear(); }

private:
    void Record(CDrawCall::Op op, CRect rect, std::string text = {}, CColor color = {}) const;
    mutable std::vector<CDrawCall> m_calls;
};
