#pragma once
#include <cstdint>

#include "canvas/DrawSurface.h"
#include "canvas/EditMode.h"
#include "canvas/HitZone.h"
#include "canvas/InsertPoint.h"
#include "canvas/LayoutOptions.h"
#include "canvas/LayoutPlan.h"
#include "canvas/ScrollRange.h"

class CAgentSystem;
class CBackgroundPage;
class CScriptRoot;
class CTag;

// Everything one repaint of the canvas reads. Pointers are borrowed.
struct CCanvasInput {
    CScriptRoot* m_pScript = nullptr;         // the document's script, only read (zones hand its elements on)
    int m_nBoxWidth = 120;
    bool m_bContents = false;                 // boxes show a line of their content
    CRect m_client;                           // the view's client area (without its scroll bar)
    int m_nPanelWidth = 0;                    // the mode panel's strip at the right
    const CRect* m_pExposed = nullptr;        // only this part is drawn; null: all of it
    EditMode m_mode = kModeArrow;
    CPoint m_mouse;                           // the last known mouse position
    CScriptRoot* m_pFragment = nullptr;       // the dragged element's fragment, if a drag is on
    const CTag* m_pSelected = nullptr;        // drawn with a highlight
    const CAgentSystem* m_pBandAgent = nullptr;     // the panel's current agent
    const CBackgroundPage* m_pBandPage = nullptr;   // the panel's current page
    CScrollInfo m_scrollRead;                 // what the scroll bar holds before the repaint
    // The document's revision, changed by the caller on every change of the
    // script; while it stays the same, a repaint paints from the last layout
    // instead of laying the script out again. 0: unknown, always lay out.
    std::uint64_t m_nRevision = 0;

    CLayoutOptions Layout() const { return CLayoutOptions{m_nBoxWidth, m_bContents}; }
};

// What a band asks of the mouse capture.
enum class CaptureRequest { kKeep, kTake, kRelease };

// What one repaint leaves behind for the mouse handling.
struct CCanvasFrame {
    CZoneTree m_zones;
    InsertPointList m_points;
    CRect m_canvasRect;       // client area minus the panel strip
    CRect m_panelRect;
    int m_nScriptHeight = 0;  // the drawn height the scroll range uses
    CScrollInfo m_scroll;     // to be applied to the bar
    CaptureRequest m_capture = CaptureRequest::kKeep;
    // The zone of the dragged element as drawn this time (fragment's own
    // tree), or empty when nothing is dragged.
    bool m_bFragmentDrawn = false;
    CRect m_fragmentZone;
    // The layout that m_zones and m_points belong to.
    CLayoutCache m_layout;
};

// One repaint: the script with its zones and insertion points (kept from
// the last repaint when the revision, origin and box width are unchanged), the
// selected element's highlight, the dragged fragment with its rubber bands,
// the band of the current mode, and the scroll range.
void RepaintCanvas(CDrawSurface& surface, const CCanvasInput& input, CCanvasFrame& frame);

// The zones and insertion points alone, laid out when those of the frame are
// stale; nothing is drawn. A hit test between an edit and the next paint
// asks this, and that paint then draws from the same layout.
void LayOutCanvas(const CCanvasInput& input, CCanvasFrame& frame);

// The highlight around the selected element's zones.
CPen HighlightPen();

// The bar drawn across the column of the insertion point that a click or a
// drop would use; the point stands 10 pixels right of its column's left.
CRect InsertBarRect(const InsertPoint& point, int boxWidth);
// Orange, apart from the agents' and pages' colours and the highlight.
CBrush InsertBarBrush();
// The cross over a dragged element that a release would remove.
CPen RemovalCrossPen();
