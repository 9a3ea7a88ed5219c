#pragma once
#include <cstddef>
#include <memory>
#include <optional>
#include <vector>

#include <QObject>
#include <QPoint>

#include "canvas/Geometry.h"
#include "model/ScriptEdits.h"

class CCanvasEditing;
class CKorvelView;
class CSeqTag;
class CTag;

// Arrow mode's drag of a run of boxes as one: pressed on a box of the run,
// the whole run leaves the script and follows the mouse; dropped at an
// insertion point it moves there, dropped far from every one it is
// removed, each as one undo step; Escape puts it back. A click without a
// drag selects the box alone. A single box is dragged by the Arrow mode.
class CRunDrag : public QObject {
    Q_OBJECT
public:
    CRunDrag(CKorvelView& view, CCanvasEditing& editing);
    ~CRunDrag() override;

    bool Dragging() const { return m_drag.has_value(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct CDrag {
        CSeqTag* m_pFrom = nullptr;          // borrowed
        std::size_t m_nFirst = 0;
        std::vector<std::vector<CLabelSlot>> m_labels;   // each box's, in order
        CPoint m_grab;                        // the fragment's origin minus the cursor
    };

    bool Press(QPoint point);
    void Start(QPoint point);
    void Follow(QPoint point);
    void Drop();
    // The run back at its place, without an edit; returns its boxes.
    std::vector<CTag*> PutBack();
    void Abandon();

    CKorvelView& m_view;
    CCanvasEditing& m_editing;
    CTag* m_pPressed = nullptr;   // borrowed while the button is down
    QPoint m_press;
    std::optional<CDrag> m_drag;
};
