/*
 * Filters the view's events to drag a whole run of boxes. A press on the run only remembers the
 * box; the first move takes the run out of the script into a fragment that the view shows, and
 * later moves shift that fragment. Release and Escape both put the run back at its old place
 * first, and only a release then edits the script. m_pPressed alone means a press that may still
 * be a click; m_drag means that the boxes are out of the script.
 */
#include "ui/RunDrag.h"

#include <algorithm>

#include <QKeyEvent>
#include <QMouseEvent>

#include "editing/EditorDocument.h"
#include "editing/commands/MoveElementCommand.h"
#include "model/KorvelDoc.h"
#include "ui/CanvasEditing.h"
#include "ui/KorvelView.h"
#include "ui/RunSelection.h"

namespace {

// Compares addresses, not contents. An element that is not there gives the size of the sequence.
std::size_t IndexIn(const CSeqTag& sequence, const CTag& element)
{
    const auto& elements = sequence.m_elements;
    return static_cast<std::size_t>(
        std::find_if(elements.begin(), elements.end(), [&element](const auto& e) { return e.get() == &element; }) -
        elements.begin());
}

}  // namespace

// Qt calls the event filter installed last first. This object must therefore be made after the run
// selection, whose own filter clears the run at a plain left press, before Press could see it.
CRunDrag::CRunDrag(CKorvelView& view, CCanvasEditing& editing) : QObject(&view), m_view(view), m_editing(editing)
{
    view.installEventFilter(this);
    connect(view.Editor(), &CEditorDocument::aboutToReplace, this, &CRunDrag::Abandon);
}

CRunDrag::~CRunDrag() = default;

bool CRunDrag::eventFilter(QObject*, QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        // Press is asked only for a plain left click. With Shift held the event passes on, so that
        // the selection can be extended.
        return mouse->button() == Qt::LeftButton && mouse->modifiers() == Qt::NoModifier &&
               Press(mouse->position().toPoint());
    }
    case QEvent::MouseMove: {
        // Moves are taken only between a press on the run and its release. The first one starts
        // the drag, however short it is.
        if (!m_pPressed && !m_drag)
            return false;
        const QPoint point = static_cast<QMouseEvent*>(event)->position().toPoint();
        if (m_drag)
            Follow(point);
        else
            Start(point);
        m_view.SetLastMousePosition(point);
        return true;
    }
    case QEvent::MouseButtonRelease: {
        if (static_cast<QMouseEvent*>(event)->button() != Qt::LeftButton || (!m_pPressed && !m_drag))
            return false;
        if (m_drag) {
            Drop();
        } else {
            // A click on a box of the run selects that box alone.
            m_editing.Run().Clear();
            // m_pPressed is set here: without a drag, the check above lets only a release after a
            // press on the run through.
            m_view.SetSelectedElement(m_pPressed);
            m_view.ShowInfo(*m_pPressed);
        }
        m_pPressed = nullptr;
        m_view.RepaintNow();
        m_view.ShowPlace();
        return true;
    }
    case QEvent::KeyPress:
        // Escape counts only during a drag. Both states are cleared afterwards, so the release
        // that follows passes through to the view.
        if (!m_drag || static_cast<QKeyEvent*>(event)->key() != Qt::Key_Escape)
            return false;
        PutBack();
        m_drag.reset();
        m_pPressed = nullptr;
        m_view.RepaintNow();
        return true;
    default: return false;
    }
}

// Only a press on a box of a run of several is the run's.
bool CRunDrag::Press(QPoint point)
{
    if (m_view.Mode() != kModeArrow || m_view.DragFragment())
        return false;
    // With fewer than two boxes the press is left to the view.
    const std::vector<CTag*> run = m_editing.Run().Elements();
    const CHitZone* zone = run.size() < 2 ? nullptr : m_view.HitTestAt(point);
    if (!zone || std::find(run.begin(), run.end(), zone->m_pElement) == run.end())
        return false;
    m_pPressed = zone->m_pElement;
    m_press = point;
    return true;
}

void CRunDrag::Start(QPoint point)
{
    const std::vector<CTag*> run = m_editing.Run().Elements();
    // Leaves m_pPressed as it was, so that the release still counts as a click.
    if (run.size() < 2 || !run.front()->m_pParent)
        return;
    CDrag drag;
    drag.m_pFrom = run.front()->m_pParent;
    drag.m_nFirst = IndexIn(*drag.m_pFrom, *run.front());
    // The press point stands in as the origin when the first box has no hit zone in the frame.
    CPoint origin = m_view.ToCanvas(m_press);
    for (const CHitZone& zone : m_view.Frame().m_zones.Zones()) {
        if (zone.m_pElement == run.front()) {
            origin = CPoint{zone.m_nLeft, zone.m_nTop};
            break;
        }
    }
    const CPoint grabbed = m_view.ToCanvas(m_press);
    // Keeps the run from jumping to the cursor. With the box's corner at (100, 40) and a press at
    // (130, 50) the grab is (-30, -10); a cursor at (200, 90) then puts the origin at (170, 80).
    drag.m_grab = CPoint{origin.x - grabbed.x, origin.y - grabbed.y};
    // Out from the last, so that each registry place is taken back in turn.
    std::vector<CDetachedElement> taken(run.size());
    // Three boxes from index 4 are taken at 6, 5 and 4, so no removal shifts an index still to
    // come; `taken` stays in script order.
    for (std::size_t i = run.size(); i-- > 0;)
        taken[i] = TakeElement(m_view.GetDocument(), *drag.m_pFrom, drag.m_nFirst + i);
    auto fragment = std::make_unique<CScriptRoot>();
    fragment->m_nOriginX = origin.x;
    fragment->m_nOriginY = origin.y;
    // Labels and boxes are stored in the same order, because PutBack pairs them by index.
    for (CDetachedElement& element : taken) {
        drag.m_labels.push_back(std::move(element.m_labels));
        fragment->Append(std::move(element.m_pElement));
    }
    // Must be set before Follow, which reads the grab from it.
    m_drag = std::move(drag);
    m_pPressed = nullptr;
    m_view.ForgetLayout();
    m_view.SetDragFragment(std::move(fragment));
    Follow(point);
}

// Needs both m_drag and the view's fragment.
void CRunDrag::Follow(QPoint point)
{
    CScriptRoot& fragment = *m_view.DragFragment();
    const CPoint cursor = m_view.ToCanvas(point);
    fragment.m_nOriginX = cursor.x + m_drag->m_grab.x;
    fragment.m_nOriginY = cursor.y + m_drag->m_grab.y;
    m_view.RepaintNow();
    m_view.ShowPlace();
}

// Takes the fragment from the view and empties it from the front, inserting box i at m_nFirst + i.
// The labels are moved out of m_drag, so it cannot run twice for one drag; the caller resets
// m_drag afterwards.
std::vector<CTag*> CRunDrag::PutBack()
{
    std::unique_ptr<CScriptRoot> fragment = m_view.TakeDragFragment();
    std::vector<CTag*> elements;
    for (std::size_t i = 0; !fragment->m_elements.empty(); ++i) {
        CDetachedElement detached{fragment->TakeAt(0), std::move(m_drag->m_labels[i])};
        elements.push_back(InsertElement(m_view.GetDocument(), *m_drag->m_pFrom, m_drag->m_nFirst + i, std::move(detached)));
    }
    m_view.ForgetLayout();
    return elements;
}

// The run goes back first, so that the move or the removal is one undo
// step that starts from the script as it was.
void CRunDrag::Drop()
{
    const CScriptRoot& fragment = *m_view.DragFragment();
    // Looked up while the run is still out, so the position does not count the run's boxes.
    // PutBack then destroys the fragment, which must not be used after it.
    const auto target = m_view.NearestInsertPointTo(CPoint{fragment.m_nOriginX, fragment.m_nOriginY});
    CSeqTag& from = *m_drag->m_pFrom;
    const std::size_t first = m_drag->m_nFirst;
    const std::vector<CTag*> elements = PutBack();
    m_drag.reset();
    m_editing.Run().Select(elements);
    // Delete acts on the run selected just above.
    if (!target) {
        m_editing.Delete();
        return;
    }
    CSeqTag& to = *target->m_point.m_pOwner;
    // Counted among `to`'s elements without the run.
    const std::size_t toIndex = static_cast<std::size_t>(target->m_nPosition - 1);
    // Dropped where it came from: no undo step is made.
    if (&to == &from && toIndex == first)
        return;
    // Each box in turn, made once the one before has moved: with the run's
    // boxes still to come in place, behind the target they shift it.
    CEditorDocument& editor = *m_view.Editor();
    const std::size_t count = elements.size();
    const bool same = &to == &from;
    // Moving towards the end, each box leaves from `first`, as the next one slides into its place.
    // In A B C D E with A B dropped after D, toIndex is 2 and both moves go from 0 to 3: B C D A
    // E, then C D A B E. With D E dropped before B, the moves are 3 to 1 and 4 to 2, giving A D E
    // B C.
    const bool later = same && toIndex > first;
    editor.BeginMacro(QObject::tr("Move"));
    for (std::size_t i = 0; i < count; ++i)
        editor.Push(new CMoveElementCommand(editor, from, later || !same ? first : first + i, to,
                                            later ? toIndex + count - 1 : toIndex + i));
    editor.EndMacro();
    m_editing.Run().Select(elements);
}

// The script is about to be replaced, so the run is not put back; only the borrowed pointers are
// forgotten.
void CRunDrag::Abandon()
{
    m_drag.reset();
    m_pPressed = nullptr;
}
