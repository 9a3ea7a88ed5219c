/*
 * Translates the canvas's drawing colours into ones that suit the paper and ink of a palette. The
 * constructors settle those two first, then MapSignals works out readable versions of the signal
 * colours, and Map looks them up while drawing.
 */
#include "ui/CanvasScheme.h"

#include <algorithm>
#include <cmath>

#include "canvas/CanvasRepaint.h"
#include "canvas/DrawSurface.h"

namespace {

// Undoes the sRGB curve for a channel of 0 to 255, giving 0 to 1.
double Linear(double channel)
{
    const double c = channel / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double Luminance(const QColor& color)
{
    return 0.2126 * Linear(color.red()) + 0.7152 * Linear(color.green()) + 0.0722 * Linear(color.blue());
}

// A share of 0 gives `from` and 1 gives `to`; from 0 to 200, a share of 0.05 gives 10.
QColor Blend(const QColor& from, const QColor& to, double share)
{
    const auto mix = [share](int a, int b) { return static_cast<int>(std::lround(a + (b - a) * share)); };
    return QColor(mix(from.red(), to.red()), mix(from.green(), to.green()), mix(from.blue(), to.blue()));
}

QColor ToQColor(const CColor& c) { return QColor(c.r, c.g, c.b); }

// Moves `color` towards the ink in small steps until it reaches `contrast`
// on the paper; the ink itself always does.
QColor Readable(const CColor& color, const QColor& ink, const QColor& paper, double contrast)
{
    // Step 0 tries the colour unchanged, so one that is readable already stays exact; each further
    // step adds 5% ink.
    for (int step = 0; step <= 20; ++step) {
        const QColor tried = Blend(ToQColor(color), ink, step / 20.0);
        if (CCanvasScheme::Contrast(tried, paper) >= contrast)
            return tried;
    }
    return ink;
}

}  // namespace

CCanvasScheme::CCanvasScheme() : m_paper(Qt::white), m_ink(Qt::black) { MapSignals(); }

CCanvasScheme::CCanvasScheme(const QPalette& palette)
    : m_paper(palette.color(QPalette::Active, QPalette::Base)),
      m_ink(palette.color(QPalette::Active, QPalette::Text))
{
    // A palette whose text is hard to read on its base gets black or white.
    if (Contrast(m_ink, m_paper) < kReadableText)
        m_ink = Contrast(Qt::black, m_paper) >= Contrast(Qt::white, m_paper) ? QColor(Qt::black) : QColor(Qt::white);
    // Comes after the ink's correction, as the signal colours are blended towards that ink.
    MapSignals();
}

void CCanvasScheme::MapSignals()
{
    const std::pair<CColor, double> wanted[] = {
        {ErrorPen().color, kReadableText},
        {HighlightPen().color, kReadableGraphics},
        {InsertBarBrush().color, kReadableGraphics},
        {RemovalCrossPen().color, kReadableGraphics},
    };
    for (std::size_t i = 0; i < m_signals.size(); ++i)
        m_signals[i] = {wanted[i].first, Readable(wanted[i].first, m_ink, m_paper, wanted[i].second)};
}

double CCanvasScheme::Contrast(const QColor& a, const QColor& b)
{
    const double la = Luminance(a);
    const double lb = Luminance(b);
    // White on black gives 1.05 / 0.05, or 21; equal colours give 1.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor CCanvasScheme::Map(const CColor& color) const
{
    if (color == CColor{0, 0, 0})
        return m_ink;
    if (color == CColor{255, 255, 255})
        return m_paper;
    // Matches exact values, so an agent colour equal to a signal colour is mapped too.
    for (const auto& [asked, drawn] : m_signals) {
        if (color == asked)
            return drawn;
    }
    return ToQColor(color);
}
