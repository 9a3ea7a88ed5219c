#include "ui/OverviewStrip.h"

#include <QAction>
#include <QDockWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QSettings>
#include <algorithm>
#include <cmath>

#include "canvas/ScrollRange.h"
#include "editing/EditorDocument.h"
#include "ui/CanvasScheme.h"
#include "model/KorvelDoc.h"
#include "ui/CommandTable.h"
#include "ui/KorvelApp.h"
#include "ui/KorvelView.h"
#include "ui/MainFrame.h"

namespace {

const char* const kOverviewKey = "View/Overview";

// Room around the script inside its picture, in canvas points, as the
// canvas leaves it at the script's start.
constexpr int kMargin = kScriptOriginX;
// Room around the picture inside the strip, in pixels.
constexpr int kPad = 4;
// A short script is not drawn larger than this.
constexpr double kLargestScale = 0.25;
// Boxes smaller than this on a side are filled without an outline.
constexpr int kOutlinedSide = 4;

const QColor kBoxFill(214, 222, 235);
const QColor kBoxOutline(110, 125, 150);
const QColor kFramePen(0, 102, 204);
const QColor kFrameFill(0, 102, 204, 40);

QSettings Settings() { return QSettings(kSettingsOrganization, kSettingsApplication); }

CRect ToCRect(const QRect& r) { return CRect{r.left(), r.top(), r.right() + 1, r.bottom() + 1}; }

}  // namespace

COverviewStrip::COverviewStrip(CKorvelView& view, CEditorDocument& editor, QWidget* parent)
    : QWidget(parent), m_view(view)
{
    setObjectName("overviewStrip");
    setAttribute(Qt::WA_OpaquePaintEvent);
    setCursor(Qt::PointingHandCursor);
    connect(&view, &CKorvelView::viewportChanged, this, &COverviewStrip::OnViewportChanged);
    connect(&editor, &CEditorDocument::scriptChanged, this, &COverviewStrip::OnScriptChanged);
    connect(&editor, &CEditorDocument::documentReplaced, this, &COverviewStrip::OnScriptChanged);
}

QSize COverviewStrip::sizeHint() const { return QSize(160, 300); }

QSize COverviewStrip::minimumSizeHint() const { return QSize(60, 60); }

// The canvas has painted with the script moved, zoomed or laid out anew:
// the frame follows, and the picture when the script's size changed. A
// hidden strip waits until it is shown.
void COverviewStrip::OnViewportChanged()
{
    if (!isVisible())
        return;
    if (m_bStale || ExtentNow() != m_extent)
        Rebuild();
    update();
}

void COverviewStrip::OnScriptChanged()
{
    m_bStale = true;
    update();
}

void COverviewStrip::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    m_bStale = true;
}

void COverviewStrip::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    m_bStale = true;
}

// The paper follows the window's palette, as the canvas's does.
void COverviewStrip::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange) {
        m_bStale = true;
        update();
    }
}

// The drawn width and height of the script, from the canvas's layout.
COverviewStrip::CExtent COverviewStrip::ExtentNow() const
{
    const CCanvasFrame& frame = m_view.Frame();
    const int originX = m_view.GetDocument().m_root.m_nOriginX;
    const CRect visible = VisibleInScript();
    return CExtent{ScriptDrawnWidth(frame.m_zones, originX), frame.m_layout.m_plan.m_nScriptHeight,
                   visible.right - visible.left};
}

// The whole script with its margin fits the strip, centred across it and
// from the top down.
void COverviewStrip::Fit(const CExtent& extent)
{
    const double width = std::max({1, extent.width + 2 * kMargin, extent.visibleWidth});
    const double height = std::max(1, extent.height + 2 * kMargin);
    const double room = std::max(1, this->width() - 2 * kPad);
    const double tall = std::max(1, this->height() - 2 * kPad);
    m_scale = std::min({room / width, tall / height, kLargestScale});
    m_offset = QPointF((this->width() - width * m_scale) / 2, kPad);
}

QPointF COverviewStrip::ToStrip(double x, double y) const
{
    return m_offset + QPointF((x + kMargin) * m_scale, (y + kMargin) * m_scale);
}

// The zones the canvas laid out are the script's boxes; their picture is
// made only while the canvas holds its layout (it forgets it at every
// change until it paints again, and then tells the strip). Boxes that fall
// on the pixels of the one before are drawn once.
void COverviewStrip::Rebuild()
{
    const CScriptRoot& root = m_view.GetDocument().m_root;
    const auto zones = m_view.Frame().m_zones.Zones();
    if (zones.size() <= 1 && !root.m_elements.empty())
        return;
    m_extent = ExtentNow();
    Fit(m_extent);
    m_picture = QImage(size(), QImage::Format_RGB32);
    m_picture.fill(CCanvasScheme(palette()).Paper());
    QPainter painter(&m_picture);
    painter.setPen(kBoxOutline);
    painter.setBrush(kBoxFill);
    QRect last;
    for (std::size_t i = 1; i < zones.size(); ++i) {
        const CHitZone& zone = zones[i];
        const QPointF from = ToStrip(zone.m_nLeft - root.m_nOriginX, zone.m_nTop - root.m_nOriginY);
        const QPointF to = ToStrip(zone.m_nRight - root.m_nOriginX, zone.m_nBottom - root.m_nOriginY);
        const QPoint topLeft(static_cast<int>(std::floor(from.x())), static_cast<int>(std::floor(from.y())));
        const QPoint bottomRight(std::max(topLeft.x(), static_cast<int>(std::ceil(to.x())) - 1),
                                 std::max(topLeft.y(), static_cast<int>(std::ceil(to.y())) - 1));
        const QRect box(topLeft, bottomRight);
        if (box == last)
            continue;
        last = box;
        if (box.width() >= kOutlinedSide && box.height() >= kOutlinedSide)
            painter.drawRect(box.adjusted(0, 0, -1, -1));
        else
            painter.fillRect(box, kBoxOutline);
    }
    m_bStale = false;
}

// The canvas's visible part in the script's own coordinates.
CRect COverviewStrip::VisibleInScript() const
{
    const CRect canvas = m_view.Transform().ToCanvas(ToCRect(m_view.CanvasRect()));
    const CScriptRoot& root = m_view.GetDocument().m_root;
    return CRect{canvas.left - root.m_nOriginX, canvas.top - root.m_nOriginY, canvas.right - root.m_nOriginX,
                 canvas.bottom - root.m_nOriginY};
}

QRect COverviewStrip::VisibleFrame() const
{
    const CRect visible = VisibleInScript();
    const QRectF frame(ToStrip(visible.left, visible.top), ToStrip(visible.right, visible.bottom));
    // A long script still shows a frame one can take hold of.
    QRect shown = frame.toAlignedRect();
    shown.setWidth(std::max(shown.width(), 6));
    shown.setHeight(std::max(shown.height(), 6));
    return shown;
}

QRect COverviewStrip::ScriptArea() const
{
    return QRectF(ToStrip(-kMargin, -kMargin), ToStrip(m_extent.width + kMargin, m_extent.height + kMargin))
        .toAlignedRect();
}

void COverviewStrip::paintEvent(QPaintEvent*)
{
    if (m_bStale)
        Rebuild();
    QPainter painter(this);
    painter.fillRect(rect(), CCanvasScheme(palette()).Paper());
    if (!m_picture.isNull())
        painter.drawImage(0, 0, m_picture);
    painter.setPen(QPen(kFramePen, 2));
    painter.setBrush(kFrameFill);
    painter.drawRect(VisibleFrame().adjusted(1, 1, -1, -1));
}

// The script moves so that the frame's top-left corner comes to `topLeft`,
// held within the range that the canvas's scroll bars span.
void COverviewStrip::ScrollFrameTo(QPointF topLeft)
{
    const CRect visible = VisibleInScript();
    const int width = visible.right - visible.left;
    const int height = visible.bottom - visible.top;
    const QPointF wanted = (topLeft - m_offset) / m_scale - QPointF(kMargin, kMargin);
    const auto within = [](double value, int low, int high) {
        return std::clamp(static_cast<int>(std::lround(value)), low, std::max(low, high));
    };
    const int x = within(wanted.x(), -kScriptOriginX, m_extent.width + 50 - width);
    const int y = within(wanted.y(), -kScriptOriginY, m_extent.height + 50 - height);
    // The point of the script at the canvas's top-left corner is `visible`'s
    // corner; the origin moves by as much as that point shifts.
    const CScriptRoot& root = m_view.GetDocument().m_root;
    m_view.MoveOrigin(root.m_nOriginX + visible.left - x, root.m_nOriginY + visible.top - y);
}

// A press inside the frame takes hold of it; beside it, the frame comes to
// the press, centred on it, and is held there.
void COverviewStrip::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const QRect frame = VisibleFrame();
    const QPointF at = event->position();
    if (frame.contains(at.toPoint())) {
        m_grab = at - frame.topLeft();
        return;
    }
    m_grab = QPointF(frame.width() / 2.0, frame.height() / 2.0);
    ScrollFrameTo(at - *m_grab);
}

void COverviewStrip::mouseMoveEvent(QMouseEvent* event)
{
    if (m_grab)
        ScrollFrameTo(event->position() - *m_grab);
}

void COverviewStrip::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        m_grab.reset();
}

QDockWidget* AddOverviewDock(CMainFrame& frame, CKorvelView& view, CEditorDocument& editor)
{
    auto* dock = new QDockWidget(QObject::tr("Overview"), &frame);
    dock->setObjectName("Overview");
    dock->setWidget(new COverviewStrip(view, editor));
    frame.addDockWidget(Qt::RightDockWidgetArea, dock);
    QAction* toggle = frame.Action(ID_VIEW_OVERVIEW);
    toggle->setCheckable(true);
    const bool shown = Settings().value(kOverviewKey, false).toBool();
    toggle->setChecked(shown);
    dock->setVisible(shown);
    frame.Handle(ID_VIEW_OVERVIEW, [dock, toggle] { dock->setVisible(toggle->isChecked()); });
    // The dock's close button counts as the author's choice; the window
    // going away with the dock shown does not.
    QObject::connect(dock->toggleViewAction(), &QAction::toggled, toggle, [&frame, toggle](bool visible) {
        toggle->setChecked(visible);
        if (frame.isVisible())
            Settings().setValue(kOverviewKey, visible);
    });
    return dock;
}
