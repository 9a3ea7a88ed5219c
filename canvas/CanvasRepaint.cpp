/*
 * Paints one frame of the canvas and leaves behind what mouse handling needs next. A repaint first
 * brings zones, insertion points and paint plan up to date, then paints the script from the plan,
 * lays the highlight, the dragged fragment and the mode's band over it, and works out the scroll
 * range at the end. The order matters, as the overlays look up the zones and points that the
 * layout step fills. Layout and highlight bounds stay in the frame between repaints, and
 * LayOutCanvas refreshes that layout through the same staleness test, without painting.
 */
#include "canvas/CanvasRepaint.h"

#include <algorithm>
#include <string>

#include "canvas/HitTest.h"
#include "canvas/RecordingSurface.h"
#include "canvas/ScriptLayout.h"
#include "model/AgentSystem.h"
#include "model/BackgroundPage.h"
#include "model/SeqTag.h"
#include "model/Tag.h"

namespace {

// The union of every zone of the element: a par's header down to its
// closing zone.
bool ElementBounds(const CZoneTree& zones, const CTag* element, CRect& bounds)
{
    bool found = false;
    for (const CHitZone& zone : zones.Zones()) {
        if (zone.m_pElement != element)
            continue;
        // The first zone seeds the union; otherwise whatever the caller's rectangle held would be
        // merged in. With no zone found, bounds is left as it was.
        if (!found)
            bounds = zone.Rect();
        bounds.left = std::min(bounds.left, zone.m_nLeft);
        bounds.top = std::min(bounds.top, zone.m_nTop);
        bounds.right = std::max(bounds.right, zone.m_nRight);
        bounds.bottom = std::max(bounds.bottom, zone.m_nBottom);
        found = true;
    }
    return found;
}

void DrawHighlight(CDrawSurface& surface, const CZoneTree& zones, const CTag* selected, CLayoutCache::CBounds& known)
{
    if (!selected)
        return;
    // Finding the bounds walks the whole zone list, so the result is kept until the selection or
    // the layout changes. A miss is kept as well, which spares the walk for an element without
    // zones.
    if (!known.known || known.element != selected) {
        known.element = selected;
        known.found = ElementBounds(zones, selected, known.rect);
        known.known = true;
    }
    if (!known.found)
        return;
    const CRect& bounds = known.rect;
    // Outside the page bars, which stand 2 pixels left of a box and 5 inside its right edge.
    CPenScope pen(surface, HighlightPen());
    CBrushScope brush(surface, HollowBrush());
    surface.Rectangle(CRect{bounds.left - 5, bounds.top - 1, bounds.right + 2, bounds.bottom + 1});
}

void DrawInsertBar(CDrawSurface& surface, const InsertPoint& point, int boxWidth)
{
    surface.FillRect(InsertBarRect(point, boxWidth), InsertBarBrush());
}

// Corner to corner over the whole element, a compound's columns included.
void DrawRemovalCross(CDrawSurface& surface, const CZoneTree& zones, const CScriptRoot& fragment)
{
    CRect bounds;
    if (fragment.m_elements.empty() || !ElementBounds(zones, fragment.m_elements.front().get(), bounds))
        return;
    CPenScope pen(surface, RemovalCrossPen());
    surface.Line(bounds.left, bounds.top, bounds.right, bounds.bottom);
    surface.Line(bounds.right, bounds.top, bounds.left, bounds.bottom);
}

void DrawFragment(CDrawSurface& surface, const CCanvasInput& input, CCanvasFrame& frame)
{
    CZoneTree zones;
    CScriptLayout layout(input.Layout(), surface);
    const CHitZone* zone = layout.DrawFragment(*input.m_pFragment, zones);
    if (!zone)
        return;
    frame.m_bFragmentDrawn = true;
    frame.m_fragmentZone = zone->Rect();
    const auto target = NearestInsertPoint(
        frame.m_points, CPoint{input.m_pFragment->m_nOriginX, input.m_pFragment->m_nOriginY});
    if (!target) {
        DrawRemovalCross(surface, zones, *input.m_pFragment);
        return;
    }
    CPenScope pen(surface, DottedPen());
    const int tx = target->m_point.x;
    const int ty = target->m_point.y;
    for (int y : {zone->m_nTop, zone->m_nBottom})
        for (int x : {zone->m_nLeft, zone->m_nRight})
            surface.Line(x, y, tx, ty);
    DrawInsertBar(surface, target->m_point, input.Layout().ColumnWidth());
}

bool QualifiesForAgent(const CTag& element)
{
    return element.Traits().m_bAgentModeSets;
}

CaptureRequest DrawBand(CDrawSurface& surface, const CCanvasInput& input, const CCanvasFrame& frame)
{
    const CPoint m = input.m_mouse;
    const bool inClient = input.m_client.Contains(m);
    switch (input.m_mode) {
    case kModeAction: {
        const auto target = NearestInsertPoint(frame.m_points, m);
        if (!inClient || !target)
            return CaptureRequest::kRelease;
        CPenScope pen(surface, DottedPen());
        // The four bands start at the corners of a box below the mouse: at (100, 50) these are
        // (99, 57), (129, 57), (99, 66) and (129, 66).
        for (int dy : {7, 16})
            for (int dx : {-1, 29})
                surface.Line(m.x + dx, m.y + dy, target->m_point.x, target->m_point.y);
        DrawInsertBar(surface, target->m_point, input.Layout().ColumnWidth());
        return CaptureRequest::kTake;
    }
    case kModeAgent:
    case kModePage:
    case kModeInOut: {
        const CHitZone* zone = HitTest(frame.m_zones, m);
        const bool agentBand = input.m_mode == kModeAgent;
        // The null test comes first, so the lines after the early return can use zone. Agent mode
        // goes by the element's traits; page and in-out mode take everything but a par.
        const bool qualifies =
            zone && (agentBand ? QualifiesForAgent(*zone->m_pElement) : zone->m_pElement->Kind() != EElementKind::Par);
        if (!qualifies || !inClient)
            return CaptureRequest::kRelease;
        CPen pen = OrdinaryPen();
        if (agentBand && input.m_pBandAgent)
            pen = AgentPen(input.m_pBandAgent->m_crColor);
        // In-out mode comes through here too and gets the page pen when a page is given; with no
        // current agent or page the ordinary pen stays.
        if (!agentBand && input.m_pBandPage)
            pen = PagePen(input.m_pBandPage->m_crColor);
        CPenScope scope(surface, pen);
        surface.Line(m.x - 2, m.y - 2, zone->m_nLeft + 10, zone->m_nTop + 12);
        return CaptureRequest::kTake;
    }
    case kModeArrow:
    case kModePlacing:
        break;
    }
    return CaptureRequest::kKeep;
}

// Lays the script out unless the frame holds the layout of this very script.
void PlaceIfStale(CScriptLayout& layout, const CCanvasInput& input, CCanvasFrame& frame)
{
    CScriptRoot& script = *input.m_pScript;
    // The key must name everything placement depends on: an input left out of it would let a
    // repaint go on with the zones of the old layout.
    const CLayoutCache::Key key{input.m_nRevision, &script,          script.m_nOriginX,
                                script.m_nOriginY,  input.Layout(),    script.m_elements.size()};
    CLayoutCache& cache = frame.m_layout;
    if (cache.Holds(key, frame.m_zones, frame.m_points.size()))
        return;
    // Both lists are emptied before PlaceScript fills them again; Remember has to follow it, since
    // it takes the new point count.
    frame.m_zones.Clear();
    frame.m_points.clear();
    layout.PlaceScript(script, frame.m_zones, frame.m_points, cache.m_plan);
    cache.Remember(key, frame.m_zones, frame.m_points.size());   // also forgets the highlight's bounds
}

} // namespace

CPen HighlightPen() { return CPen{PenStyle::kSolid, 2, CColor{0, 102, 204}}; }

// From the column's left edge to where its page bar stands, 3 pixels high
// around the point.
CRect InsertBarRect(const InsertPoint& point, int boxWidth)
{
    const int left = point.x - 10;
    // A point at (110, 50) with width 120 gives 100 to 215 across and 49 to 52 down.
    return CRect{left, point.y - 1, left + boxWidth - 5, point.y + 2};
}

CBrush InsertBarBrush() { return SolidBrush(CColor{240, 128, 0}); }

CPen RemovalCrossPen() { return CPen{PenStyle::kSolid, 2, CColor{204, 0, 0}}; }

void LayOutCanvas(const CCanvasInput& input, CCanvasFrame& frame)
{
    CRecordingSurface unused;   // placing draws nothing
    CScriptLayout layout(input.Layout(), unused);
    PlaceIfStale(layout, input, frame);
}

void RepaintCanvas(CDrawSurface& surface, const CCanvasInput& input, CCanvasFrame& frame)
{
    surface.SelectPen(OrdinaryPen());
    const CRect& client = input.m_client;
    // With a client 800 wide and a panel of 150, the panel takes 650 to 800 and the canvas 0 to
    // 649, one pixel short of it.
    frame.m_panelRect = CRect{client.right - input.m_nPanelWidth, client.top, client.right, client.bottom};
    frame.m_canvasRect = CRect{client.left, client.top, client.right - input.m_nPanelWidth - 1, client.bottom};
    // The frame is reused, and DrawFragment sets these two only when it draws, so the zone of an
    // earlier drag would otherwise linger.
    frame.m_bFragmentDrawn = false;
    frame.m_fragmentZone = CRect{};

    const CScriptRoot& script = *input.m_pScript;
    // The exposed area goes to the layout but not into the cache key, and LayOutCanvas leaves it
    // out, so it may limit painting but must not affect placement.
    CScriptLayout layout(input.Layout(), surface, input.m_pExposed);
    PlaceIfStale(layout, input, frame);
    CLayoutCache& cache = frame.m_layout;
    layout.PaintScript(script, cache.m_plan);
    DrawHighlight(surface, frame.m_zones, input.m_pSelected, cache.m_bounds);
    if (input.m_pFragment)
        DrawFragment(surface, input, frame);
    frame.m_capture = DrawBand(surface, input, frame);

    frame.m_nScriptHeight = cache.m_plan.m_nScriptHeight;
    frame.m_scroll = ComputeScrollRange(frame.m_canvasRect.bottom - frame.m_canvasRect.top, frame.m_nScriptHeight,
                                        script.m_nOriginY, input.m_scrollRead);
}
