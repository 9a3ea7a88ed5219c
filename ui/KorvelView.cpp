#include "ui/KorvelView.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPalette>
#include <QScrollBar>
#include <QWheelEvent>
#include <algorithm>

#include "model/BoxWidth.h"
#include "model/KorvelDoc.h"
#include "ui/QtPainterSurface.h"

namespace {

CRect ToCRect(const QRect& r) { return CRect{r.left(), r.top(), r.right() + 1, r.bottom() + 1}; }

} // namespace

CKorvelView::CKorvelView(CKorvelDoc& document, QWidget* parent)
    : QWidget(parent), m_document(document), m_pScrollBar(new QScrollBar(Qt::Vertical, this))
{
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Qt::white);
    setPalette(palette);
    setAutoFillBackground(true);
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    m_pScrollBar->setRange(-10, -10);
    m_pScrollBar->setSingleStep(kBoxHeight);
    m_pScrollBar->setEnabled(false);
    connect(m_pScrollBar, &QScrollBar::valueChanged, this, &CKorvelView::OnScrollValue);
}

CKorvelView::~CKorvelView() = default;

void CKorvelView::ForgetLayout()
{
    m_frame.m_zones.Clear();
    m_frame.m_points.clear();
    m_pSelected = nullptr;
}

const CHitZone* CKorvelView::HitTestAt(QPoint point) const
{
    return HitTest(m_frame.m_zones, CPoint{point.x(), point.y()});
}

std::optional<CNearestPoint> CKorvelView::NearestInsertPointTo(QPoint point) const
{
    return NearestInsertPoint(m_frame.m_points, CPoint{point.x(), point.y()});
}

void CKorvelView::RepaintNow() { repaint(); }

QRect CKorvelView::ClientRect() const
{
    return QRect(0, 0, std::max(0, width() - m_pScrollBar->width()), height());
}

QRect CKorvelView::CanvasRect() const
{
    const QRect client = ClientRect();
    return client.adjusted(0, 0, -m_nPanelWidth - 1, 0);
}

void CKorvelView::SetPanelWidth(int width)
{
    m_nPanelWidth = width;
    update();
}

void CKorvelView::SetMode(EditMode mode)
{
    m_mode = mode;
    update();
}

void CKorvelView::SetSelectedElement(CTag* element)
{
    m_pSelected = element;
    update();
}

void CKorvelView::SetDragFragment(std::unique_ptr<CScriptRoot> fragment)
{
    m_pFragment = std::move(fragment);
    update();
}

std::unique_ptr<CScriptRoot> CKorvelView::TakeDragFragment()
{
    update();
    return std::move(m_pFragment);
}

void CKorvelView::SetBandSelection(const CAgentSystem* agent, const CBackgroundPage* page)
{
    m_pBandAgent = agent;
    m_pBandPage = page;
}

void CKorvelView::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    CQtPainterSurface surface(painter);
    surface.SelectFont(CanvasFont());
    const CRect exposed = ToCRect(event->rect());
    CCanvasInput input;
    input.m_pScript = &m_document.m_root;
    input.m_nBoxWidth = BoxWidth();
    input.m_client = ToCRect(ClientRect());
    input.m_nPanelWidth = m_nPanelWidth;
    input.m_pExposed = &exposed;
    input.m_mode = m_mode;
    input.m_mouse = CPoint{m_lastMouse.x(), m_lastMouse.y()};
    input.m_pFragment = m_pFragment.get();
    input.m_pSelected = m_pSelected;
    input.m_pBandAgent = m_pBandAgent;
    input.m_pBandPage = m_pBandPage;
    input.m_scrollRead = m_scroll;
    RepaintCanvas(surface, input, m_frame);
    if (m_frame.m_capture != CaptureRequest::kKeep)
        m_bCapture = m_frame.m_capture == CaptureRequest::kTake;
    ApplyScroll(m_frame.m_scroll);
}

void CKorvelView::ApplyScroll(const CScrollInfo& info)
{
    m_scroll = info;
    // The range's maximum is the content's last pixel; a Qt bar's maximum is
    // the last position, one page earlier. Dropping the pixel that an
    // inclusive maximum would add keeps the range from growing by one at
    // every step past the end.
    const QSignalBlocker blocker(m_pScrollBar);
    const bool scrollable = info.min != info.max;
    m_pScrollBar->setRange(info.min, std::max(info.min, info.max - info.page));
    m_pScrollBar->setPageStep(std::max(1, info.page));
    m_pScrollBar->setValue(info.pos);
    m_pScrollBar->setEnabled(scrollable);
}

void CKorvelView::OnScrollValue(int value)
{
    if (m_document.m_root.m_nOriginY == -value)
        return;
    m_document.m_root.m_nOriginY = -value;
    update();
}

void CKorvelView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    const int barWidth = m_pScrollBar->sizeHint().width();
    m_pScrollBar->setGeometry(width() - barWidth, 0, barWidth, height());
    update();
}

void CKorvelView::wheelEvent(QWheelEvent* event)
{
    if (m_pScrollBar->isEnabled())
        QCoreApplication::sendEvent(m_pScrollBar, event);
    else
        event->ignore();
}

void CKorvelView::keyPressEvent(QKeyEvent* event)
{
    QAbstractSlider::SliderAction action = QAbstractSlider::SliderNoAction;
    switch (event->key()) {
    case Qt::Key_PageUp: action = QAbstractSlider::SliderPageStepSub; break;
    case Qt::Key_PageDown: action = QAbstractSlider::SliderPageStepAdd; break;
    case Qt::Key_Home: action = QAbstractSlider::SliderToMinimum; break;
    case Qt::Key_End: action = QAbstractSlider::SliderToMaximum; break;
    default: QWidget::keyPressEvent(event); return;
    }
    if (m_pScrollBar->isEnabled())
        m_pScrollBar->triggerAction(action);
    event->accept();
}
