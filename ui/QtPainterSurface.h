#pragma once
#include <QFont>
#include <QFontMetrics>

#include "canvas/DrawSurface.h"
#include "ui/CanvasScheme.h"

class QPainter;

// The canvas drawing surface over a QPainter. Coordinates are the painter's
// device-independent pixels; lines leave out their end point and
// rectangles their right and bottom edges, as the canvas picture expects.
class CQtPainterSurface : public CDrawSurface {
public:
    // The canvas's colours go through `scheme` (by default the picture's
    // own black on white); the scheme is copied.
    explicit CQtPainterSurface(QPainter& painter, const CCanvasScheme& scheme = CCanvasScheme());

    CPen SelectPen(const CPen& pen) override;
    CBrush SelectBrush(const CBrush& brush) override;
    CFontSpec SelectFont(const CFontSpec& font) override;
    void MoveTo(int x, int y) override;
    void LineTo(int x, int y) override;
    CPoint CurrentPosition() const override { return m_position; }
    void Rectangle(const CRect& rect) override;
    void FillRect(const CRect& rect, const CBrush& brush) override;
    void Ellipse(const CRect& box) override;
    void SetPixel(int x, int y, const CColor& color) override;
    void TextOut(int x, int y, const std::string& text) override;
    CTextExtent TextExtent(const std::string& text) const override;
    // Cut as the font cuts it, with its ellipsis; the text is read as UTF-8
    // when it is that, as the editor shows element texts.
    void TextOutElided(int x, int y, const std::string& text, int width) override;

    // A plain picture leaves out the texts and the single pixels of the
    // faces' features, which a small scale would only blur; what is
    // measured stays as it is, so the layout does not change.
    void SetPlain(bool plain) { m_bPlain = plain; }
    bool Plain() const { return m_bPlain; }

    // The canvas font as the platform gives it: the family is asked for by
    // name, then a face of the same cut, then fontconfig's serif font.
    static QFont CanvasQFont(const CFontSpec& wanted);

private:
    QPainter& m_painter;
    const CCanvasScheme m_scheme;
    CPen m_pen;
    CBrush m_brush;
    CFontSpec m_font;
    QFont m_qfont;
    QFontMetrics m_metrics;
    const bool m_bPixelExact;   // one unit is one device pixel, no antialiasing
    CPoint m_position;
    bool m_bPlain = false;
};
