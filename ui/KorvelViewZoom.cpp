// The canvas view's zoom: the scale of its widget-to-canvas transform. The
// layout, its zones and insertion points stay in canvas points; only the
// transform, the painter and the scroll steps know the scale.
#include <QScrollBar>
#include <QWheelEvent>
#include <algorithm>

#include "model/KorvelDoc.h"
#include "ui/KorvelView.h"

void CKorvelView::SetZoom(int percent, QPoint anchor)
{
    percent = ClampZoom(percent);
    if (percent == ZoomPercent())
        return;
    const CPoint before = ToCanvas(anchor);
    m_transform = CCanvasTransform(m_transform.Origin(), percent);
    const CPoint after = ToCanvas(anchor);
    // A wheel notch or a scroll key moves the script as far on the screen
    // at every zoom.
    const int step = std::max(1, (kBoxHeight * kActualSize + percent / 2) / percent);
    m_pScrollBar->setSingleStep(step);
    m_pHScrollBar->setSingleStep(step);
    emit zoomChanged(percent);
    // The script moves under the anchor by as much as the point there
    // shifted, so that its own point stays in place.
    const CScriptRoot& root = GetDocument().m_root;
    MoveOrigin(root.m_nOriginX + after.x - before.x, root.m_nOriginY + after.y - before.y);
    ShowPlace();
}

// Every notch of 120 is one zoom step; a touchpad's smaller turns add up.
bool CKorvelView::ZoomByWheel(const QWheelEvent& event)
{
    if (!(event.modifiers() & Qt::ControlModifier))
        return false;
    const QPoint delta = event.angleDelta();
    m_nZoomWheel += delta.y() != 0 ? delta.y() : delta.x();
    int zoom = ZoomPercent();
    for (; m_nZoomWheel >= 120; m_nZoomWheel -= 120)
        zoom = ZoomedIn(zoom);
    for (; m_nZoomWheel <= -120; m_nZoomWheel += 120)
        zoom = ZoomedOut(zoom);
    SetZoom(zoom, event.position().toPoint());
    return true;
}

// Told once per change, however often the canvas paints in between: a band
// following the mouse paints without moving anything.
void CKorvelView::TellViewport()
{
    const CScriptRoot& root = GetDocument().m_root;
    const CViewport now{CPoint{root.m_nOriginX, root.m_nOriginY}, ZoomPercent(), CanvasRect().size(),
                        m_nLayoutRevision};
    if (now == m_toldViewport)
        return;
    m_toldViewport = now;
    emit viewportChanged();
}
