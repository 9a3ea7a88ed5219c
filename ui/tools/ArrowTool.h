#pragma once
#include <cstddef>
#include <optional>
#include <vector>

#include <QPoint>
#include <QTimer>

#include "canvas/Geometry.h"
#include "canvas/InsertPoint.h"
#include "model/ScriptEdits.h"
#include "ui/tools/CanvasTool.h"
#include "xalo/XaloWriter.h"

class CSeqTag;
class CTag;

// Arrow mode: a click selects an element, a drag moves it to another
// insertion point or, dropped far from every one, removes it; the right
// button pans the script; a double click opens the element's settings or,
// on the empty canvas, brings the script back to its origin. Delete,
// Enter and Escape act on the selection and the drag. A drag held near
// the canvas's top or bottom edge scrolls the script.
class CArrowTool : public CCanvasTool {
public:
    explicit CArrowTool(CKorvelView& view);
    ~CArrowTool() override;

    void Press(QPoint point) override;
    void Release(QPoint point) override;
    void RightPress(QPoint point) override;
    void RightRelease(QPoint point) override;
    bool Move(QPoint point) override;
    void DoubleClick(QPoint point) override;
    bool Key(int key) override;
    void Cancel() override;
    void Abandon() override;

    bool Dragging() const { return m_drag.has_value(); }
    // The dragged element as if it were back where it came from.
    std::optional<CElementAside> DragAside() const;

private:
    enum class EButton { kNone, kLeft, kRight };

    // The element out of the tree while it is dragged, and where it came from.
    struct CDrag {
        CSeqTag* m_pFrom = nullptr;               // borrowed
        std::size_t m_nFromIndex = 0;
        std::vector<CLabelSlot> m_labels;         // its labels' registry places
        CRect m_zone;                             // as drawn when the drag began, full height
        CPoint m_grab;                            // zone's top-left minus the cursor
        std::optional<std::size_t> m_lastSnap;    // index in the insertion point list
    };

    void StartDrag(QPoint point);
    void FollowDrag(QPoint point);
    void Drop();
    // Puts the dragged element back at its place and returns it.
    CTag* PutBack();
    void Pan(QPoint point);
    // Starts or stops the scrolling by the edge the cursor is near.
    void FollowEdge(QPoint point);
    void ScrollByEdge();
    void EditSettings(CTag& element);
    void RemoveSelected();
    // Asks before removing labels that go-tos use; true to go on.
    bool ConfirmRemoval(CTag& element);

    EButton m_button = EButton::kNone;
    CTag* m_pPressed = nullptr;   // borrowed; valid until the next layout
    std::optional<CDrag> m_drag;
    QPoint m_lastPan;
    QTimer m_edgeTimer;
    int m_nEdgeDirection = 0;   // -1 up, 1 down, while the timer runs
    QPoint m_lastDrag;          // the cursor at the latest move of the drag
};
