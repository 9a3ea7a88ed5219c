#pragma once
#include <string>
#include <string_view>

#include "canvas/DrawSurface.h"

// A surface that writes what is drawn on it as an SVG document. Texts are
// measured with the fixed metric of CMetricSurface, the one `korvel-cli
// layout` prints, and each is drawn spread to exactly the width it was
// measured with, so that the picture keeps the layout's proportions in
// whichever font the viewer has.
//
// Pixels are addressed as the canvas addresses them: a thin line covers
// its start pixel and stops before its end, a rectangle leaves out its
// right and bottom edges. Runs of lines in one pen and of pixels in one
// colour are written as one path each, which keeps a large script's
// picture a fraction of the size element-per-primitive would give.
class CSvgSurface : public CMetricSurface {
public:
    // A picture of `width` by `height` canvas pixels on a white ground,
    // shown `scale` times as large.
    CSvgSurface(int width, int height, double scale = 1.0);

    CPen SelectPen(const CPen& pen) override;
    void LineTo(int x, int y) override;
    void Rectangle(const CRect& rect) override;
    void FillRect(const CRect& rect, const CBrush& brush) override;
    void Ellipse(const CRect& box) override;
    void SetPixel(int x, int y, const CColor& color) override;
    void TextOut(int x, int y, const std::string& text) override;
    // Cut between characters where the text is UTF-8, between bytes otherwise.
    void TextOutElided(int x, int y, const std::string& text, int width) override;

    // A plain picture leaves out the texts and the single pixels of the
    // faces' features, as the canvas does at a scale too small for them;
    // what is measured stays, so the layout does not change.
    void SetPlain(bool plain) { m_bPlain = plain; }

    // The complete document; the surface is spent afterwards.
    std::string Finish();

private:
    enum class Run { kNone, kLines, kPixels };
    void EndRun();
    void StartRun(Run run);
    void Number(int value);
    void Halves(int halves);   // halves / 2, exactly
    void Color(const CColor& color);
    void StrokeAttributes(const CPen& pen);
    void FillAttribute(const CBrush& brush);

    std::string m_out;
    Run m_run = Run::kNone;
    CColor m_runColor;   // of a pixel run
    bool m_bPlain = false;
};

// Element text as XML character data: UTF-8 where the bytes are valid UTF-8,
// otherwise each byte one character (as the editor shows them); & < > " '
// escaped, and the control characters XML cannot hold shown as blanks.
void AppendXmlText(std::string& out, std::string_view bytes);
