#pragma once
#include <QWidget>
#include <memory>
#include <optional>

#include "canvas/CanvasRepaint.h"
#include "canvas/EditMode.h"
#include "canvas/HitTest.h"

class CAgentSystem;
class CBackgroundPage;
class CKorvelDoc;
class CScriptRoot;
class CTag;
class QScrollBar;

// The canvas: draws the script as a flow of boxes. Every paint lays the
// whole script out again and rebuilds the hit zones and insertion points
// that the mouse handling works with, but draws only the exposed part.
// The script origin's y is the vertical scroll state.
class CKorvelView : public QWidget {
    Q_OBJECT
public:
    explicit CKorvelView(CKorvelDoc& document, QWidget* parent = nullptr);
    ~CKorvelView() override;

    CKorvelDoc& GetDocument() const { return m_document; }

    // What the latest paint left behind. Its zones and points point into
    // the tree: after an edit they are valid only once the view has painted
    // again (RepaintNow), and ForgetLayout drops them before the tree goes.
    const CCanvasFrame& Frame() const { return m_frame; }
    void ForgetLayout();
    const CHitZone* HitTestAt(QPoint point) const;
    std::optional<CNearestPoint> NearestInsertPointTo(QPoint point) const;
    // Paints the whole view at once.
    void RepaintNow();

    // The client area left of the scroll bar, the canvas part of it (without
    // the mode panel's strip) and the width of that strip.
    QRect ClientRect() const;
    QRect CanvasRect() const;
    int PanelWidth() const { return m_nPanelWidth; }
    void SetPanelWidth(int width);

    EditMode Mode() const { return m_mode; }
    void SetMode(EditMode mode);
    // The element drawn with a highlight, or none.
    CTag* SelectedElement() const { return m_pSelected; }
    void SetSelectedElement(CTag* element);
    // The fragment that carries a dragged element; owned by the view while
    // the drag lasts.
    CScriptRoot* DragFragment() const { return m_pFragment.get(); }
    void SetDragFragment(std::unique_ptr<CScriptRoot> fragment);
    std::unique_ptr<CScriptRoot> TakeDragFragment();
    // The agent and page whose pens draw the Agent and Page bands.
    void SetBandSelection(const CAgentSystem* agent, const CBackgroundPage* page);
    QPoint LastMousePosition() const { return m_lastMouse; }
    void SetLastMousePosition(QPoint point) { m_lastMouse = point; }
    // Whether the last band asked to follow the mouse beyond the canvas.
    bool HoldsCapture() const { return m_bCapture; }

    QScrollBar* VerticalScrollBar() const { return m_pScrollBar; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void OnScrollValue(int value);
    void ApplyScroll(const CScrollInfo& info);

    CKorvelDoc& m_document;
    QScrollBar* m_pScrollBar;              // child of the view
    CCanvasFrame m_frame;
    CScrollInfo m_scroll;                  // as the last paint set it; never set: all 0
    int m_nPanelWidth = 0;
    EditMode m_mode = kModeArrow;
    CTag* m_pSelected = nullptr;           // borrowed from the tree
    std::unique_ptr<CScriptRoot> m_pFragment;
    const CAgentSystem* m_pBandAgent = nullptr;      // borrowed from the document
    const CBackgroundPage* m_pBandPage = nullptr;    // borrowed from the document
    QPoint m_lastMouse;
    bool m_bCapture = false;
};
