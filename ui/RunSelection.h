#pragma once
#include <vector>

#include <QObject>
#include <QWidget>

class CKorvelView;
class CTag;

// The boxes the Edit commands act on: the canvas's selected box, or a run
// of boxes of one sequence that Shift+click made, from the selected box to
// the one clicked. The run lasts while its first box stays selected and
// both ends stand in that box's sequence; a plain click ends it. It draws
// the boxes of the run with the selection's highlight above the canvas.
class CRunSelection : public QObject {
    Q_OBJECT
public:
    explicit CRunSelection(CKorvelView& view);
    ~CRunSelection() override;

    // In script order; empty without a selection.
    std::vector<CTag*> Elements() const;
    // Makes the run from the selected box to `end`; false, leaving the
    // selection as it is, when `end` is in another sequence.
    bool ExtendTo(CTag& end);
    // Selects `elements` (consecutive, of one sequence): the first as the
    // canvas's selection, the rest as its run.
    void Select(const std::vector<CTag*>& elements);
    void Clear();

signals:
    void changed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    class COverlay;

    CKorvelView& m_view;
    // Compared with the script's elements only, never followed: a box
    // removed since is simply not found.
    const CTag* m_pAnchor = nullptr;
    const CTag* m_pEnd = nullptr;
    COverlay* m_pOverlay;   // child of the view
};
