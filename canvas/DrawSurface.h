#pragma once
#include <string>

#include "canvas/Geometry.h"
#include "model/Color.h"

// Drawing tools. A surface keeps one pen, one brush and one font selected;
// selecting returns the tool it replaces, and selecting that again restores it.
enum class PenStyle { kSolid, kDot, kDash, kNone };

struct CPen {
    PenStyle style = PenStyle::kSolid;
    int width = 0;   // 0: one device pixel whatever the scale
    CColor color;
    friend bool operator==(const CPen&, const CPen&) = default;
};

struct CBrush {
    bool hollow = false;   // a hollow brush fills nothing
    CColor color{255, 255, 255};
    friend bool operator==(const CBrush&, const CBrush&) = default;
};

struct CFontSpec {
    std::string family;
    int pointSize = 10;
    friend bool operator==(const CFontSpec&, const CFontSpec&) = default;
};

struct CTextExtent {
    int cx = 0;
    int cy = 0;
};

// The pens and brushes of the canvas picture.
CPen OrdinaryPen();                  // solid black, width 0
CPen DottedPen();                    // black dots: rubber bands
CPen ErrorPen();                     // solid dark red, width 1: the error mark
CPen AgentPen(const CColor& color);  // dash style, 5 wide (draws solid)
CPen PagePen(const CColor& color);   // dash style, 3 wide (draws solid)
CBrush SolidBrush(const CColor& color);
CBrush HollowBrush();
CFontSpec CanvasFont();              // "Book Antiqua", 10 points

// What the canvas draws on. Lines run from the current position to the
// given point, which they exclude, and leave the current position there.
// Rectangles and ellipses exclude their right and bottom edges, are
// outlined with the pen and filled with the brush.
class CDrawSurface {
public:
    virtual ~CDrawSurface() = default;

    virtual CPen SelectPen(const CPen& pen) = 0;
    virtual CBrush SelectBrush(const CBrush& brush) = 0;
    virtual CFontSpec SelectFont(const CFontSpec& font) = 0;

    virtual void MoveTo(int x, int y) = 0;
    virtual void LineTo(int x, int y) = 0;
    virtual CPoint CurrentPosition() const = 0;

    virtual void Rectangle(const CRect& rect) = 0;
    virtual void FillRect(const CRect& rect, const CBrush& brush) = 0;
    virtual void Ellipse(const CRect& box) = 0;
    virtual void SetPixel(int x, int y, const CColor& color) = 0;
    // (x, y) is the top-left corner of the text's cell.
    virtual void TextOut(int x, int y, const std::string& text) = 0;
    virtual CTextExtent TextExtent(const std::string& text) const = 0;
    // The text, or as much of it as fits `width` pixels followed by an
    // ellipsis. Here the ellipsis is three dots and the text is cut between
    // bytes; a surface with a font of its own may cut it as that font does.
    virtual void TextOutElided(int x, int y, const std::string& text, int width);

    // A line from (x1, y1) to (x2, y2), the way the picture is described.
    void Line(int x1, int y1, int x2, int y2)
    {
        MoveTo(x1, y1);
        LineTo(x2, y2);
    }
};

// Keeps one tool selected for a scope and restores the previous one.
class CPenScope {
public:
    CPenScope(CDrawSurface& surface, const CPen& pen) : m_surface(surface), m_previous(surface.SelectPen(pen)) {}
    ~CPenScope() { m_surface.SelectPen(m_previous); }
    CPenScope(const CPenScope&) = delete;
    CPenScope& operator=(const CPenScope&) = delete;

private:
    CDrawSurface& m_surface;
    CPen m_previous;
};

class CBrushScope {
public:
    CBrushScope(CDrawSurface& surface, const CBrush& brush)
        : m_surface(surface), m_previous(surface.SelectBrush(brush)) {}
    ~CBrushScope() { m_surface.SelectBrush(m_previous); }
    CBrushScope(const CBrushScope&) = delete;
    CBrushScope& operator=(const CBrushScope&) = delete;

private:
    CDrawSurface& m_surface;
    CBrush m_previous;
};

// A surface that keeps its tools and position and draws nothing. Its text
// metric is fixed so that layouts come out the same on every machine: each
// byte of a text advances kFixedCharWidth pixels and a line is
// kFixedLineHeight pixels high. The command-line tool and the tests use it.
class CMetricSurface : public CDrawSurface {
public:
    static constexpr int kFixedCharWidth = 7;
    static constexpr int kFixedLineHeight = 13;

    CPen SelectPen(const CPen& pen) override;
    CBrush SelectBrush(const CBrush& brush) override;
    CFontSpec SelectFont(const CFontSpec& font) override;
    void MoveTo(int x, int y) override { m_position = {x, y}; }
    void LineTo(int x, int y) override { m_position = {x, y}; }
    CPoint CurrentPosition() const override { return m_position; }
    void Rectangle(const CRect&) override {}
    void FillRect(const CRect&, const CBrush&) override {}
    void Ellipse(const CRect&) override {}
    void SetPixel(int, int, const CColor&) override {}
    void TextOut(int, int, const std::string&) override {}
    CTextExtent TextExtent(const std::string& text) const override;

    const CPen& Pen() const { return m_pen; }
    const CBrush& Brush() const { return m_brush; }
    const CFontSpec& Font() const { return m_font; }

private:
    CPen m_pen = OrdinaryPen();
    CBrush m_brush;
    CFontSpec m_font;
    CPoint m_position;
};
