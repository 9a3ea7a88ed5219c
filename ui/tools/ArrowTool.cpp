/*
 * Turns mouse and key input on the canvas into selection, drag and drop, panning, settings edits
 * and removals. m_button says which button holds the tool, and a press of the other is ignored
 * meanwhile. During a drag the element is really out of the script: the view holds it in a
 * fragment, while m_drag remembers its sequence, index and labels. Drop and Cancel both put the
 * element back first, and lasting changes go through commands pushed on the view. Abandon is the
 * exception, dropping the state without touching the script.
 */
#include "ui/tools/ArrowTool.h"

#include <algorithm>

#include <QScrollBar>
#include <QUndoCommand>

#include "canvas/CanvasRepaint.h"
#include "canvas/RecordingSurface.h"
#include "canvas/ScriptLayout.h"
#include "dialogs/SettingsDialogs.h"
#include "editing/ByteText.h"
#include "editing/DialogRunner.h"
#include "editing/EditorDocument.h"
#include "editing/commands/MoveElementCommand.h"
#include "editing/commands/RemoveElementCommand.h"
#include "model/BoxWidth.h"
#include "ui/KorvelView.h"

namespace {

// An element that is not in the sequence gives the size, one past the last index; callers pass the
// element's own parent.
std::size_t IndexIn(const CSeqTag& sequence, const CTag& element)
{
    const auto& elements = sequence.m_elements;
    const auto found = std::find_if(elements.begin(), elements.end(),
                                    [&element](const auto& e) { return e.get() == &element; });
    return static_cast<std::size_t>(found - elements.begin());
}

// `area` widened to hold the 3 by 3 pixels around `point` and the bar
// drawn across its column, `columnWidth` wide.
CRect Enclosing(const CRect& area, const InsertPoint& point, int columnWidth)
{
    const CRect bar = InsertBarRect(point, columnWidth);
    return CRect{std::min({area.left, point.x - 1, bar.left}), std::min({area.top, point.y - 1, bar.top}),
                 std::max({area.right, point.x + 2, bar.right}), std::max({area.bottom, point.y + 2, bar.bottom})};
}

// How near the canvas's top or bottom edge a drag scrolls, how often and
// how far at a time (on the screen, at every zoom).
constexpr int kEdgeBand = 20;
constexpr int kEdgeInterval = 40;   // ms
constexpr int kEdgeStep = 20;

}  // namespace

CArrowTool::CArrowTool(CKorvelView& view) : CCanvasTool(view)
{
    m_edgeTimer.setInterval(kEdgeInterval);
    QObject::connect(&m_edgeTimer, &QTimer::timeout, &view, [this] { ScrollByEdge(); });
}

CArrowTool::~CArrowTool() = default;

void CArrowTool::Press(QPoint point)
{
    if (m_button != EButton::kNone)
        return;
    const CHitZone* zone = m_view.HitTestAt(point);
    // A press on empty canvas clears the selection and leaves m_button at kNone, so the moves that
    // follow are not taken.
    m_pPressed = zone ? zone->m_pElement : nullptr;
    m_view.SetSelectedElement(m_pPressed);
    if (m_pPressed)
        m_button = EButton::kLeft;
}

bool CArrowTool::Move(QPoint point)
{
    switch (m_button) {
    case EButton::kNone: return false;
    case EButton::kLeft:
        if (m_drag)
            FollowDrag(point);
        else
            StartDrag(point);
        return true;
    case EButton::kRight: Pan(point); return true;
    }
    return false;
}

void CArrowTool::Release(QPoint)
{
    if (m_button != EButton::kLeft)
        return;
    // m_button stays kLeft until Drop returns, so presses arriving while it asks about a removal
    // are ignored.
    if (m_drag)
        Drop();
    m_button = EButton::kNone;
    m_pPressed = nullptr;
}

// The drag begins once the cursor, still over the pressed element, moves:
// the element leaves the script for the fragment that follows the mouse, so
// the insertion points shown meanwhile are those of the script without it.
void CArrowTool::StartDrag(QPoint point)
{
    const CHitZone* zone = m_view.HitTestAt(point);
    // An element without a parent sequence cannot be dragged, as there is nothing to take it from
    // or put it back into.
    if (!m_pPressed || !zone || zone->m_pElement != m_pPressed || !m_pPressed->m_pParent)
        return;
    CTag& element = *m_pPressed;
    m_pPressed = nullptr;
    CDrag drag;
    drag.m_pFrom = element.m_pParent;
    drag.m_nFromIndex = IndexIn(*drag.m_pFrom, element);
    drag.m_zone = zone->Rect();
    CRecordingSurface measure;
    // The height is measured by laying the element out, because FollowDrag takes the zone's size
    // for that of the whole fragment.
    drag.m_zone.bottom = drag.m_zone.top + CScriptLayout(BoxWidth(), measure).ElementHeight(element, nullptr);
    const CPoint grabbed = m_view.ToCanvas(point);
    // The offset from cursor to corner: an element at x 200 grabbed at 230 gives -30, so a cursor
    // at 300 later puts it at 270.
    drag.m_grab = CPoint{zone->m_nLeft - grabbed.x, zone->m_nTop - grabbed.y};

    CDetachedElement detached = TakeElement(m_view.GetDocument(), *drag.m_pFrom, drag.m_nFromIndex);
    // The fragment holds only the element; its labels wait in m_drag until PutBack joins the two
    // again.
    drag.m_labels = std::move(detached.m_labels);
    auto fragment = std::make_unique<CScriptRoot>();
    fragment->m_nOriginX = drag.m_zone.left;
    fragment->m_nOriginY = drag.m_zone.top;
    fragment->Append(std::move(detached.m_pElement));
    m_drag = std::move(drag);
    m_view.ForgetLayout();
    m_view.SetDragFragment(std::move(fragment));
    m_view.RepaintNow();
}

// Only the area of the old and new fragment is drawn again while the rubber
// bands point at the same insertion point; a new target repaints it all.
void CArrowTool::FollowDrag(QPoint point)
{
    CScriptRoot& fragment = *m_view.DragFragment();
    const CPoint before{fragment.m_nOriginX, fragment.m_nOriginY};
    const auto snap = m_view.NearestInsertPointTo(before);
    const CPoint cursor = m_view.ToCanvas(point);
    const CPoint after{cursor.x + m_drag->m_grab.x, cursor.y + m_drag->m_grab.y};
    fragment.m_nOriginX = after.x;
    fragment.m_nOriginY = after.y;

    // The area spans both places: from x 100 to 110 at width 50 it runs from 95 to 171, margins
    // included.
    const int width = m_drag->m_zone.right - m_drag->m_zone.left;
    const int height = m_drag->m_zone.bottom - m_drag->m_zone.top;
    // Both corners inclusive, as the fragment's pens reach.
    CRect area{std::min(before.x, after.x) - 5, std::min(before.y, after.y) - 5,
               std::max(before.x, after.x) + width + 11, std::max(before.y, after.y) + height + 11};
    if (snap && m_drag->m_lastSnap == snap->m_nIndex) {
        area = Enclosing(area, snap->m_point, m_view.ColumnWidth());
        // The bands may already point elsewhere from the new place.
        if (const auto next = m_view.NearestInsertPointTo(after))
            area = Enclosing(area, next->m_point, m_view.ColumnWidth());
        m_view.RepaintArea(area);
    } else if (snap) {
        m_drag->m_lastSnap = snap->m_nIndex;
        m_view.RepaintNow();
    } else {
        m_drag->m_lastSnap.reset();
        m_view.RepaintArea(area);
    }
    FollowEdge(point);
}

void CArrowTool::FollowEdge(QPoint point)
{
    m_lastDrag = point;
    const QRect canvas = m_view.CanvasRect();
    // On a canvas with y from 0 to 399, 0 to 19 scrolls up and 380 to 399 down; a point above or
    // below the canvas counts too.
    m_nEdgeDirection = point.y() < canvas.top() + kEdgeBand ? -1 : point.y() > canvas.bottom() - kEdgeBand ? 1 : 0;
    // A running timer is not started again, since that would restart its wait and a steadily
    // moving mouse could hold off the scrolling.
    if (m_nEdgeDirection == 0)
        m_edgeTimer.stop();
    else if (!m_edgeTimer.isActive())
        m_edgeTimer.start();
}

// The script moves under the fragment, which stays with the cursor: the
// whole canvas is drawn again, and the bands find their point afresh.
void CArrowTool::ScrollByEdge()
{
    QScrollBar* bar = m_view.VerticalScrollBar();
    if (!m_drag || !bar->isEnabled())
        return;
    const int before = bar->value();
    // The step shrinks as the zoom grows: at twice the actual size it is 10 canvas units. At least
    // 1 keeps the division from rounding to no movement.
    bar->setValue(before + m_nEdgeDirection * std::max(1, kEdgeStep * kActualSize / m_view.ZoomPercent()));
    // The bar stops at the end of its range, and then there is nothing to redraw.
    if (bar->value() == before)
        return;
    m_drag->m_lastSnap.reset();
    m_view.RepaintNow();
    m_view.ShowPlace();
}

// Joins the fragment's element with its labels and inserts it at its old index. m_drag must still
// be set; callers reset it afterwards.
CTag* CArrowTool::PutBack()
{
    m_edgeTimer.stop();
    std::unique_ptr<CScriptRoot> fragment = m_view.TakeDragFragment();
    CDetachedElement detached{fragment->TakeAt(0), std::move(m_drag->m_labels)};
    CTag* element = InsertElement(m_view.GetDocument(), *m_drag->m_pFrom, m_drag->m_nFromIndex,
                                  std::move(detached));
    m_view.ForgetLayout();
    return element;
}

// The element goes back to its place first, so that the move or the removal
// is one undo command that starts from the script as it was.
void CArrowTool::Drop()
{
    CScriptRoot& fragment = *m_view.DragFragment();
    // The target is found before PutBack because its position counts in the script without the
    // element.
    const auto target = m_view.NearestInsertPointTo(CPoint{fragment.m_nOriginX, fragment.m_nOriginY});
    CSeqTag& from = *m_drag->m_pFrom;
    const std::size_t fromIndex = m_drag->m_nFromIndex;
    CTag& element = *PutBack();
    m_drag.reset();
    CEditorDocument& document = *m_view.Editor();
    if (!target) {
        if (!ConfirmRemoval(element)) {
            m_view.RepaintNow();
            return;
        }
        // Cleared first, so the selection does not point at an element that has left the script.
        m_view.SetSelectedElement(nullptr);
        m_view.Push(std::make_unique<CRemoveElementCommand>(document, from, fromIndex));
        return;
    }
    CSeqTag& to = *target->m_point.m_pOwner;
    const std::size_t toIndex = static_cast<std::size_t>(target->m_nPosition - 1);
    // Positions count from 1 in the script without the element: B dragged out of A B C and dropped
    // between A and C has position 2, index 1, its old index, so no command is pushed.
    if (&to == &from && toIndex == fromIndex) {
        m_view.RepaintNow();
        return;
    }
    m_view.Push(std::make_unique<CMoveElementCommand>(document, from, fromIndex, to, toIndex));
}

// Tells where the dragged element belongs while the script lacks it. The pointer is borrowed: the
// fragment keeps the element, and the result holds only until the drag ends.
std::optional<CElementAside> CArrowTool::DragAside() const
{
    const CScriptRoot* fragment = m_view.DragFragment();
    if (!m_drag || !fragment || fragment->m_elements.empty())
        return std::nullopt;
    return CElementAside{m_drag->m_pFrom, m_drag->m_nFromIndex, fragment->m_elements.front().get()};
}

void CArrowTool::Cancel()
{
    if (m_drag) {
        PutBack();
        m_drag.reset();
        m_view.RepaintNow();
    }
    if (m_button == EButton::kRight)
        m_view.ShowPanningCursor(false);
    m_button = EButton::kNone;
    m_pPressed = nullptr;
}

// Unlike Cancel, it does not reach through m_pFrom, and so does not need the script the drag came
// from.
void CArrowTool::Abandon()
{
    m_edgeTimer.stop();
    m_drag.reset();
    m_button = EButton::kNone;
    m_pPressed = nullptr;
}

void CArrowTool::RightPress(QPoint point)
{
    if (m_button != EButton::kNone)
        return;
    m_button = EButton::kRight;
    m_lastPan = point;
    m_view.ShowPanningCursor(true);
}

void CArrowTool::RightRelease(QPoint)
{
    if (m_button != EButton::kRight)
        return;
    m_button = EButton::kNone;
    m_view.ShowPanningCursor(false);
}

// The script moves twice as far as the mouse.
void CArrowTool::Pan(QPoint point)
{
    const CPoint from = m_view.ToCanvas(m_lastPan);
    const CPoint to = m_view.ToCanvas(point);
    const CPoint delta{2 * (to.x - from.x), 2 * (to.y - from.y)};
    m_lastPan = point;
    const CScriptRoot& root = m_view.GetDocument().m_root;
    m_view.MoveOrigin(root.m_nOriginX + delta.x, root.m_nOriginY + delta.y);
}

void CArrowTool::DoubleClick(QPoint point)
{
    if (m_button != EButton::kNone)
        return;
    if (const CHitZone* zone = m_view.HitTestAt(point))
        EditSettings(*zone->m_pElement);
    else
        m_view.MoveOrigin(kScriptOriginX, kScriptOriginY);
}

void CArrowTool::EditSettings(CTag& element)
{
    if (!m_view.Runner())
        return;
    std::unique_ptr<QUndoCommand> edit = EditElementSettings(
        &m_view, element, *m_view.Editor(), *m_view.Runner(), m_view.CurrentAgent());
    if (edit)
        m_view.Push(std::move(edit));
    else
        m_view.RepaintNow();
}

bool CArrowTool::Key(int key)
{
    switch (key) {
    case Qt::Key_Escape:
        // False tells the caller that the key was not used here.
        if (!m_drag)
            return false;
        Cancel();
        return true;
    case Qt::Key_Delete:
        // During a drag the element sits in the fragment, so an index in the script would not
        // apply to it.
        if (m_drag || !m_view.SelectedElement())
            return false;
        RemoveSelected();
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (m_drag || !m_view.SelectedElement())
            return false;
        EditSettings(*m_view.SelectedElement());
        return true;
    default: return false;
    }
}

void CArrowTool::RemoveSelected()
{
    CTag& element = *m_view.SelectedElement();
    if (!element.m_pParent)
        return;
    if (!ConfirmRemoval(element))
        return;
    CSeqTag& sequence = *element.m_pParent;
    m_view.SetSelectedElement(nullptr);
    m_view.Push(std::make_unique<CRemoveElementCommand>(*m_view.Editor(), sequence,
                                                        IndexIn(sequence, element)));
}

// Its go-tos would stay, jumping to a label the file no longer declares.
bool CArrowTool::ConfirmRemoval(CTag& element)
{
    // Asks once per label in use, and one refusal keeps the element. With none in use it is
    // confirmed without a question; where no runner can ask, a label in use blocks the removal.
    for (const CLabelInUse& use : LabelsInUse(m_view.GetDocument(), element)) {
        if (!m_view.Runner())
            return false;
        const QString text = QObject::tr("\"%1\" is the label of %2 go-to(s). Remove it? The go-tos "
                                         "stay and are marked in error.")
                                 .arg(TextFromBytes(use.m_pLabel->m_strId))
                                 .arg(use.m_nGotos);
        if (m_view.Runner()->Ask(&m_view, QObject::tr("Remove Label"), text,
                                 QMessageBox::Yes | QMessageBox::No, QMessageBox::No) != QMessageBox::Yes)
            return false;
    }
    return true;
}
