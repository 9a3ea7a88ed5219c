#include "ui/PlaybackMark.h"

#include <algorithm>

#include <QEvent>
#include <QPainter>
#include <QPainterPath>

#include "canvas/HitTest.h"
#include "model/KorvelDoc.h"
#include "model/SeqTag.h"
#include "model/Tag.h"
#include "ui/KorvelView.h"

namespace {

const QColor kMarkColor(230, 120, 0);
constexpr int kMarkWidth = 3;
constexpr int kMarkMargin = 3;
constexpr int kSignWidth = 14;

// The element whose box stands for `element`: a sentence, a pause or an
// emotion of a speech is drawn inside its speak's box.
const CTag* BoxOf(const CTag* element)
{
    while (element != nullptr && element->m_pParent != nullptr && element->Kind() == EElementKind::Content)
        element = element->m_pParent->m_pOwner;
    if (element != nullptr && element->m_pParent != nullptr && element->m_pParent->m_pOwner != nullptr &&
        element->m_pParent->m_pOwner->Traits().m_eShape == EContainerShape::Content)
        return element->m_pParent->m_pOwner;
    return element;
}

}  // namespace

CPlaybackMark::CPlaybackMark(CKorvelView& canvas) : QWidget(&canvas), m_canvas(canvas)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setGeometry(canvas.CanvasRect());
    canvas.installEventFilter(this);
    hide();
}

void CPlaybackMark::SetElements(const std::vector<const CTag*>& elements)
{
    std::vector<const CTag*> boxes;
    for (const CTag* element : elements)
        if (const CTag* box = BoxOf(element); box != nullptr && std::find(boxes.begin(), boxes.end(), box) == boxes.end())
            boxes.push_back(box);
    if (boxes == m_boxes)
        return;
    const std::vector<QRect> before = MarkedRects();
    // Follows the play while the author looks at it, and leaves the view
    // alone once the author has scrolled elsewhere.
    const bool follow = m_boxes.empty() || InView(before);
    m_boxes = std::move(boxes);
    setVisible(!m_boxes.empty());
    if (follow && !m_boxes.empty())
        Follow();
    // The outline and the play sign left of it.
    const auto drawn = [](const QRect& rect) {
        return rect.adjusted(-kMarkWidth - kSignWidth, -kMarkWidth, kMarkWidth, kMarkWidth);
    };
    QRegion changed;
    for (const QRect& rect : before)
        changed += drawn(rect);
    for (const QRect& rect : MarkedRects())
        changed += drawn(rect);
    update(changed);
}

std::vector<QRect> CPlaybackMark::MarkedRects() const
{
    std::vector<QRect> rects;
    if (m_boxes.empty())
        return rects;
    // Lays the script out first when an edit has left the zones stale.
    m_canvas.HitTestAt(CPoint{0, 0});
    const QPoint offset = geometry().topLeft();
    for (const CHitZone& zone : m_canvas.Frame().m_zones.Zones()) {
        if (std::find(m_boxes.begin(), m_boxes.end(), zone.m_pElement) != m_boxes.end())
            rects.push_back(m_canvas.ToWidget(zone.Rect())
                                .translated(-offset)
                                .adjusted(-kMarkMargin, -kMarkMargin, kMarkMargin, kMarkMargin));
    }
    return rects;
}

// A box that left the view brings it back a screen ahead: the box lands a
// quarter down the canvas, so that the next boxes played are in view too
// and the canvas scrolls once a screen rather than once a box.
void CPlaybackMark::Follow()
{
    const std::vector<QRect> rects = MarkedRects();
    if (rects.empty())
        return;
    constexpr int kMargin = 10;
    const QRect shown = rect().adjusted(kMargin, kMargin, -kMargin, -kMargin);
    const QRect box = rects.front();
    if (shown.contains(box))
        return;
    const double scale = 100.0 / m_canvas.ZoomPercent();
    // Across, only a box out of sight moves the canvas, to the margin.
    int dx = 0;
    if (box.right() < shown.left() || box.left() > shown.right())
        dx = static_cast<int>((shown.left() - box.left()) * scale);
    int dy = 0;
    if (box.top() < shown.top() || box.bottom() > shown.bottom())
        dy = static_cast<int>((shown.top() + shown.height() / 4 - box.top()) * scale);
    if (dx == 0 && dy == 0)
        return;
    const CScriptRoot& root = m_canvas.GetDocument().m_root;
    m_canvas.MoveOrigin(root.m_nOriginX + dx, root.m_nOriginY + dy);
}

bool CPlaybackMark::InView(const std::vector<QRect>& rects) const
{
    return std::any_of(rects.begin(), rects.end(), [this](const QRect& rect) { return rect.intersects(this->rect()); });
}

void CPlaybackMark::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(kMarkColor, kMarkWidth));
    painter.setBrush(Qt::NoBrush);
    for (const QRect& rect : MarkedRects()) {
        painter.drawRoundedRect(rect, 4, 4);
        // A play sign at the box's left, pointing at it.
        QPainterPath sign;
        const int middle = rect.center().y();
        sign.moveTo(rect.left() - kSignWidth + 2, middle - 6);
        sign.lineTo(rect.left() - 3, middle);
        sign.lineTo(rect.left() - kSignWidth + 2, middle + 6);
        sign.closeSubpath();
        painter.fillPath(sign, kMarkColor);
    }
}

bool CPlaybackMark::eventFilter(QObject* watched, QEvent* event)
{
    // A repaint of the canvas below repaints the mark with it.
    if (watched == &m_canvas && event->type() == QEvent::Resize)
        setGeometry(m_canvas.CanvasRect());
    return QWidget::eventFilter(watched, event);
}
