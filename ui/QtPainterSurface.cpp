#include "ui/QtPainterSurface.h"

#include <QPainter>
#include <QPen>
#include <algorithm>
#include <utility>

namespace {

QColor ToQColor(const CColor& c) { return QColor(c.r, c.g, c.b); }

QPen ToQPen(const CPen& pen)
{
    if (pen.style == PenStyle::kNone)
        return QPen(Qt::NoPen);
    QPen q(ToQColor(pen.color));
    q.setWidth(pen.width);
    switch (pen.style) {
    case PenStyle::kSolid: q.setStyle(Qt::SolidLine); break;
    case PenStyle::kDot: q.setStyle(Qt::DotLine); break;
    // Wide dash pens draw solid, as on the platform the picture was made for.
    case PenStyle::kDash: q.setStyle(pen.width > 1 ? Qt::SolidLine : Qt::DashLine); break;
    case PenStyle::kNone: break;
    }
    q.setCapStyle(Qt::FlatCap);
    q.setJoinStyle(Qt::MiterJoin);
    return q;
}

QBrush ToQBrush(const CBrush& brush) { return brush.hollow ? QBrush(Qt::NoBrush) : QBrush(ToQColor(brush.color)); }

// The rectangle a one-pixel outline of (left, top)-(right, bottom) strokes.
QRect Outline(const CRect& r) { return QRect(r.left, r.top, r.right - r.left - 1, r.bottom - r.top - 1); }

} // namespace

CQtPainterSurface::CQtPainterSurface(QPainter& painter)
    : m_painter(painter), m_qfont(painter.font()), m_metrics(m_qfont),
      m_bPixelExact(painter.deviceTransform().type() == QTransform::TxNone &&
                    !painter.testRenderHint(QPainter::Antialiasing))
{
    m_painter.setPen(ToQPen(m_pen));
    m_painter.setBrush(ToQBrush(m_brush));
}

QFont CQtPainterSurface::CanvasQFont(const CFontSpec& spec)
{
    // Asked by name; where it is missing, fontconfig's serif face stands in.
    QFont font;
    font.setFamilies({QString::fromStdString(spec.family), QStringLiteral("serif")});
    font.setPointSize(spec.pointSize);
    font.setStyleHint(QFont::Serif);
    return font;
}

CPen CQtPainterSurface::SelectPen(const CPen& pen)
{
    m_painter.setPen(ToQPen(pen));
    return std::exchange(m_pen, pen);
}

CBrush CQtPainterSurface::SelectBrush(const CBrush& brush)
{
    m_painter.setBrush(ToQBrush(brush));
    return std::exchange(m_brush, brush);
}

CFontSpec CQtPainterSurface::SelectFont(const CFontSpec& font)
{
    m_qfont = CanvasQFont(font);
    m_metrics = QFontMetrics(m_qfont, m_painter.device());
    m_painter.setFont(m_qfont);
    return std::exchange(m_font, font);
}

void CQtPainterSurface::MoveTo(int x, int y) { m_position = {x, y}; }

void CQtPainterSurface::LineTo(int x, int y)
{
    const CPoint from = std::exchange(m_position, CPoint{x, y});
    if (from == m_position)
        return;
    // A thin line stops one pixel before its end; wide pens have flat caps,
    // which end there by themselves.
    int endX = x;
    int endY = y;
    if (m_pen.width <= 1) {
        if (from.y == y)
            endX += x > from.x ? -1 : 1;
        else if (from.x == x)
            endY += y > from.y ? -1 : 1;
    }
    // A thin solid line along an axis covers the pixels of a rectangle one
    // pixel wide, which the raster engine fills far faster than it strokes
    // the line: the pixels drawLine gives, from the lower coordinate to the
    // higher one, that one left out unless both ends meet. On a scaled
    // device the line stays one device pixel thin, so only unscaled
    // painting takes the shortcut.
    if (m_bPixelExact && m_pen.width == 0 && m_pen.style == PenStyle::kSolid && (from.x == endX || from.y == endY)) {
        const int left = std::min(from.x, endX);
        const int top = std::min(from.y, endY);
        const int right = std::max(left, std::max(from.x, endX) - 1);
        const int bottom = std::max(top, std::max(from.y, endY) - 1);
        m_painter.fillRect(QRect(QPoint(left, top), QPoint(right, bottom)), ToQColor(m_pen.color));
        return;
    }
    m_painter.drawLine(from.x, from.y, endX, endY);
}

void CQtPainterSurface::Rectangle(const CRect& rect) { m_painter.drawRect(Outline(rect)); }

void CQtPainterSurface::FillRect(const CRect& rect, const CBrush& brush)
{
    if (!brush.hollow)
        m_painter.fillRect(QRect(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top),
                           ToQColor(brush.color));
}

void CQtPainterSurface::Ellipse(const CRect& box) { m_painter.drawEllipse(Outline(box)); }

void CQtPainterSurface::SetPixel(int x, int y, const CColor& color)
{
    const QPen previous = m_painter.pen();
    m_painter.setPen(QPen(ToQColor(color), 0));
    m_painter.drawPoint(x, y);
    m_painter.setPen(previous);
}

void CQtPainterSurface::TextOut(int x, int y, const std::string& text)
{
    // Texts are single-byte; (x, y) is the top of the text's cell.
    m_painter.drawText(x, y + m_metrics.ascent(), QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size())));
}

CTextExtent CQtPainterSurface::TextExtent(const std::string& text) const
{
    const QString q = QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
    return CTextExtent{m_metrics.horizontalAdvance(q), m_metrics.height()};
}
