#pragma once
#include <QColor>
#include <QPalette>
#include <array>
#include <utility>

#include "model/Color.h"

// The canvas's own colours on the window's palette. The picture is drawn
// in black on white; a palette with another paper (a dark one) gets its
// text colour for the ink. The canvas's signal colours are moved towards
// the ink until they stand out from the paper: the error mark, which marks
// texts, as well as text must (a contrast of 4.5:1), the selection, the
// insertion bar and the removal cross as well as graphics must (3:1). The
// agents' and pages' own colours stay as the script sets them.
class CCanvasScheme {
public:
    CCanvasScheme();   // black on white: the picture as it is defined
    explicit CCanvasScheme(const QPalette& palette);

    QColor Paper() const { return m_paper; }
    QColor Ink() const { return m_ink; }
    // The colour to draw for one the canvas asks for.
    QColor Map(const CColor& color) const;

    // The contrast ratio of two colours (1 to 21), as readability
    // guidelines define it from their relative luminance.
    static double Contrast(const QColor& a, const QColor& b);
    static constexpr double kReadableText = 4.5;
    static constexpr double kReadableGraphics = 3.0;

private:
    void MapSignals();

    QColor m_paper;
    QColor m_ink;
    std::array<std::pair<CColor, QColor>, 4> m_signals;
};
