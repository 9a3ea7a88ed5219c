#include "ui/QtPainterSurface.h"

#include <QPainter>
#include <QPen>
#include <QStringDecoder>
#include <algorithm>
#include <utility>

namespace {

QPen ToQPen(const CPen& pen, const CCanvasScheme& scheme)
{
    if (pen.style == PenStyle::kNone)
        return QPen(Qt::NoPen);
    QPen q(scheme.Map(pen.color));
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

// The editor's rule for the bytes of element texts: UTF-8 when they are
// valid UTF-8, single-byte otherwise.
QString ElementText(const std::string& bytes)
{
    const QByteArrayView view(bytes.data(), static_cast<qsizetype>(bytes.size()));
    QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    QString text = utf8.decode(view);
    return utf8.hasError() ? QString::fromLatin1(view) : text;
}

QBrush ToQBrush(const CBrush& brush, const CCanvasScheme& scheme)
{
    return brush.hollow ? QBrush(Qt::NoBrush) : QBrush(scheme.Map(brush.color));
}

// The rectangle a one-pixel outline of (left, top)-(right, bottom) strokes.
QRect Outline(const CRect& r) { return QRect(r.left, r.top, r.right - r.left - 1, r.bottom - r.top - 1); }

} // namespace

CQtPainterSurface::CQtPainterSurface(QPainter& painter, const CCanvasScheme& scheme)
    : m_painter(painter), m_scheme(scheme), m_qfont(painter.font()), m_metrics(m_qfont),
      m_bPixelExact(painter.deviceTransform().type() == QTransform::TxNone &&
                    !painter.testRenderHint(QPainter::Antialiasing))
{
    m_painter.setPen(ToQPen(m_pen, m_scheme));
    m_painter.setBrush(ToQBrush(m_brush, m_scheme));
}

QFont CQtPainterSurface::CanvasQFont(const CFontSpec& wanted)
{
    // Asked by name; where it is missing, a face of the same cut (a Palatino
    // clone ships with the URW fonts) keeps box labels within their boxes
    // better than the wider default serif, which stands in last.
    QFont font;
    font.setFamilies({QString::fromStdString(wanted.family), QStringLiteral("Palatino"),
                      QStringLiteral("P052"), QStringLiteral("serif")});
    font.setPointSize(wanted.pointSize);
    font.setStyleHint(QFont::Serif);
    return font;
}

CPen CQtPainterSurface::SelectPen(const CPen& pen)
{
    m_painter.setPen(ToQPen(pen, m_scheme));
    return std::exchange(m_pen, pen);
}

CBrush CQtPainterSurface::SelectBrush(const CBrush& brush)
{
    m_painter.setBrush(ToQBrush(brush, m_scheme));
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
    // A thin line covers its start and stops one pixel before its end,
    // whichever way it runs. Along an axis that is a run of pixels [a, b];
    // Qt's cosmetic lines leave out their higher end point, so the run is
    // drawn from a to b + 1. Wide pens have flat caps, which end at the end
    // point by themselves.
    if (m_pen.width <= 1 && (from.x == x || from.y == y)) {
        const bool horizontal = from.y == y;
        const int start = horizontal ? from.x : from.y;
        const int end = horizontal ? x : y;
        const int a = end > start ? start : end + 1;
        const int b = end > start ? end - 1 : start;
        // The raster engine fills a one-pixel rectangle far faster than it
        // strokes a line; on a scaled device the line stays one device pixel
        // thin, so only unscaled painting takes the shortcut.
        if (m_bPixelExact && m_pen.width == 0 && m_pen.style == PenStyle::kSolid) {
            const QRect run = horizontal ? QRect(QPoint(a, y), QPoint(b, y)) : QRect(QPoint(x, a), QPoint(x, b));
            m_painter.fillRect(run, m_scheme.Map(m_pen.color));
        } else if (horizontal) {
            m_painter.drawLine(a, y, b + 1, y);
        } else {
            m_painter.drawLine(x, a, x, b + 1);
        }
        return;
    }
    m_painter.drawLine(from.x, from.y, x, y);
}

void CQtPainterSurface::Rectangle(const CRect& rect) { m_painter.drawRect(Outline(rect)); }

void CQtPainterSurface::FillRect(const CRect& rect, const CBrush& brush)
{
    if (!brush.hollow)
        m_painter.fillRect(QRect(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top),
                           m_scheme.Map(brush.color));
}

void CQtPainterSurface::Ellipse(const CRect& box) { m_painter.drawEllipse(Outline(box)); }

void CQtPainterSurface::SetPixel(int x, int y, const CColor& color)
{
    if (m_bPlain)
        return;
    const QPen previous = m_painter.pen();
    m_painter.setPen(QPen(m_scheme.Map(color), 0));
    m_painter.drawPoint(x, y);
    m_painter.setPen(previous);
}

void CQtPainterSurface::TextOut(int x, int y, const std::string& text)
{
    // Texts are single-byte; (x, y) is the top of the text's cell.
    if (m_bPlain)
        return;
    m_painter.drawText(x, y + m_metrics.ascent(), QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size())));
}

CTextExtent CQtPainterSurface::TextExtent(const std::string& text) const
{
    const QString q = QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
    return CTextExtent{m_metrics.horizontalAdvance(q), m_metrics.height()};
}

void CQtPainterSurface::TextOutElided(int x, int y, const std::string& text, int width)
{
    if (m_bPlain)
        return;
    const QString shown = m_metrics.elidedText(ElementText(text), Qt::ElideRight, width);
    if (!shown.isEmpty())
        m_painter.drawText(x, y + m_metrics.ascent(), shown);
}
