#pragma once
#include <cstdint>
#include <QWidget>
#include <array>
#include <memory>
#include <optional>
#include <vector>

#include "canvas/CanvasRepaint.h"
#include "canvas/CanvasTransform.h"
#include "canvas/EditMode.h"
#include "canvas/HitTest.h"
#include "ui/ActionKind.h"
#include "xalo/XaloWriter.h"

class CAgentSystem;
class CBackgroundPage;
class CCanvasTool;
class CDialogRunner;
class CEditorDocument;
class CKorvelDoc;
class CModePanel;
class CScriptRoot;
class CTag;
class QHelpEvent;
class QWheelEvent;
class QScrollBar;
class QUndoCommand;

// The canvas: draws the script as a flow of boxes and edits it with the
// mouse and the keyboard. Every paint lays the whole script out again and
// rebuilds the hit zones and insertion points that the mouse handling works
// with, but draws only the exposed part. The script origin's y is the
// vertical scroll state. Each editing mode is a tool object that the view
// hands its mouse and key events to; the mode panel is docked at the right.
class CKorvelView : public QWidget {
    Q_OBJECT
public:
    // The view shows `editor`'s script, whichever is open, and asks its
    // questions through `runner`; both outlive it.
    CKorvelView(CEditorDocument& editor, CDialogRunner& runner, QWidget* parent = nullptr);
    ~CKorvelView() override;

    CKorvelDoc& GetDocument() const;

    CEditorDocument* Editor() const { return m_pEditor; }
    CDialogRunner* Runner() const { return m_pRunner; }
    // Pushes one edit onto the undo stack; the view repaints from the
    // stack's change.
    void Push(std::unique_ptr<QUndoCommand> command);

    // What the latest paint left behind. Its zones and points point into
    // the tree: after an edit they are valid only once the view has painted
    // again, and ForgetLayout drops them before the tree goes.
    const CCanvasFrame& Frame() const { return m_frame; }
    void ForgetLayout();
    // Qt points and rectangles are the widget's pixels; CPoint and CRect are
    // canvas coordinates, those of the zones, the insertion points and the
    // script's origin. The transform turns the one into the other.
    const CCanvasTransform& Transform() const { return m_transform; }
    CPoint ToCanvas(QPoint widget) const;
    QRect ToWidget(const CRect& canvas) const;
    // These lay the script out first, without painting, when the layout
    // was forgotten.
    const CHitZone* HitTestAt(QPoint widget) { return HitTestAt(ToCanvas(widget)); }
    const CHitZone* HitTestAt(CPoint canvas);
    std::optional<CNearestPoint> NearestInsertPointTo(QPoint widget) { return NearestInsertPointTo(ToCanvas(widget)); }
    std::optional<CNearestPoint> NearestInsertPointTo(CPoint canvas);
    // Paints the whole view at once.
    void RepaintNow();
    // Paints the part of the view that shows `canvas` at once.
    void RepaintArea(const CRect& canvas);

    // The client area left of the scroll bar, the canvas part of it (without
    // the mode panel's strip) and the width of that strip.
    QRect ClientRect() const;
    QRect CanvasRect() const;
    int PanelWidth() const { return m_nPanelWidth; }
    void SetPanelWidth(int width);

    // The information panel, or null while it is hidden.
    CModePanel* Panel() const { return m_pPanel; }
    bool PanelShown() const { return m_pPanel != nullptr; }
    // Hiding destroys the panel with its selections; showing docks a new one.
    void SetPanelShown(bool shown);
    // The panel's selections, none while it is hidden.
    CAgentSystem* CurrentAgent() const;
    CBackgroundPage* CurrentPage() const;
    ActionKind CurrentActionKind() const;
    // Whether the panel is shown and its Action button enabled.
    bool ActionAvailable() const;
    // Whether the Action mode could make `kind` from the panel's current
    // selections (a panel shown anew has none).
    bool KindAvailable(ActionKind kind) const;
    // Puts `kind` into the panel (showing it if hidden) and switches to
    // Action mode, so that the next click inserts it. A kind that cannot be
    // made yet is refused with the reason, and the mode stays.
    void ChooseActionKind(ActionKind kind);
    // The element's information text in the panel.
    void ShowInfo(const CTag& element);

    EditMode Mode() const { return m_bPlacing ? kModePlacing : m_mode; }
    // Ends any gesture of the old mode, shows the new mode's cursor and
    // tells the panel.
    void SetMode(EditMode mode);
    // Mode 4 while a new element's dialog is open: paints draw no band.
    void SetPlacing(bool placing);
    // A new element of `kind` at `index` of `sequence`, as Action mode and
    // the Insert key make one: the placement rules first (a refusal is
    // shown), then its settings dialog, then one undo step. Returns the
    // element inserted, or none.
    CTag* PlaceNewElement(EElementKind kind, CSeqTag& sequence, std::size_t index);

    // Where the element's box is drawn, in widget pixels; null when it has
    // no box.
    QRect BoxRectOf(const CTag& element);
    // The element drawn with a highlight, or none.
    CTag* SelectedElement() const { return m_pSelected; }
    void SetSelectedElement(CTag* element);
    // Selects `element`, shows its information in the panel and scrolls the
    // canvas so that its box is in view. The selection it replaces goes onto
    // the back history, which GoBack (Alt+Left) returns along.
    void SelectAndReveal(CTag& element);
    // Scrolls as little as brings the element's box into view; the
    // selection stays.
    void RevealBox(const CTag& element) { Reveal(element); }
    // Selects the go-to's label and reveals it; false for any other element
    // or a go-to without a label.
    bool FollowGoto(const CTag& element);
    // Back to the selection before the latest SelectAndReveal that is still
    // in the script; false when there is none.
    bool GoBack();
    // The fragment that carries a dragged element; owned by the view while
    // the drag lasts.
    CScriptRoot* DragFragment() const { return m_pFragment.get(); }
    void SetDragFragment(std::unique_ptr<CScriptRoot> fragment);
    std::unique_ptr<CScriptRoot> TakeDragFragment();
    // Puts a dragged element back where it came from, without an edit.
    void CancelGesture();
    // The element a drag holds out of the script, with where it came from.
    std::optional<CElementAside> DraggedAside() const;
    // The panel's current agent and page after the lists changed.
    void RefreshSelections();
    // The agent and page whose pens draw the Agent and Page bands.
    void SetBandSelection(const CAgentSystem* agent, const CBackgroundPage* page);
    QPoint LastMousePosition() const { return m_lastMouse; }
    void SetLastMousePosition(QPoint point) { m_lastMouse = point; }
    // Whether the last band asked to follow the mouse.
    bool HoldsCapture() const { return m_bCapture; }
    // Names where a click of the Action mode or the drop of the dragged
    // element would land now, or "Release to remove", through placeDescribed.
    void ShowPlace();
    // The cursor while panning, and back.
    void ShowPanningCursor(bool panning);

    // Moves the script origin (panning, origin reset); not an edit.
    void MoveOrigin(int x, int y);

    QScrollBar* VerticalScrollBar() const { return m_pScrollBar; }
    // Shown only while the script is wider than the canvas or panned left.
    QScrollBar* HorizontalScrollBar() const { return m_pHScrollBar; }

    // Boxes drawn wider with a line of their content after the kind name.
    bool BoxContents() const { return m_bBoxContents; }
    void SetBoxContents(bool shown);
    // The width of a box and a column as the canvas draws them now.
    int ColumnWidth() const;

    // How large the canvas is shown, in percent (25 to 400); the layout
    // stays in canvas points.
    int ZoomPercent() const { return m_transform.ZoomPercent(); }
    // Shows the canvas at `percent`, held within the zoom range, with the
    // canvas point under `anchor` (a widget pixel) staying under it. The
    // zoom keys keep the canvas's top-left corner: what starts there stays.
    void SetZoom(int percent, QPoint anchor = QPoint(0, 0));

signals:
    // The panel's List buttons.
    void agentListRequested();
    void pageListRequested();
    void panelShownChanged(bool shown);
    // ActionAvailable may have changed.
    void actionAvailabilityChanged();
    // Where a click or a drop would land changed; empty: nowhere to tell.
    void placeDescribed(const QString& text);
    void zoomChanged(int percent);
    // A paint found the script's place in view, the canvas's size or the
    // layout changed: what an overview frames is to be read again.
    void viewportChanged();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    bool event(QEvent* event) override;

private:
    CCanvasTool* Tool() const;
    void OnScrollValue(int value);
    void ApplyScroll(const CScrollInfo& info);
    void OnHorizontalScrollValue(int value);
    void ApplyHorizontalScroll(const CScrollInfo& info);
    bool ZoomByWheel(const QWheelEvent& event);
    void TellViewport();
    void PlaceScrollBars();
    void OnScriptChanged();
    void LetGoOfDocument();
    void OnDocumentReplaced();
    void RefreshInfo();
    void ClearInfo();
    void CreatePanel();
    void DockPanel();
    void ConnectPanel();
    void Hover(QPoint point);
    void ShowBoxTooltip(const QHelpEvent& help);
    CRect BandArea(QPoint mouse);
    // What a repaint reads; `exposed` in canvas coordinates, or null.
    CCanvasInput CanvasInput(const CRect* exposed) const;
    void EnsureLayout();
    bool ElementInScript(const CTag* element);
    // Selection by key and reveal without touching the back history.
    void SelectByKey(CTag& element);
    void Reveal(const CTag& element);
    const CHitZone* ZoneOf(const CTag& element);
    void DropGoneFromHistory();
    bool NavigationKey(const QKeyEvent& event);
    CTag* Step(int key, const CTag& from) const;
    CTag* FirstVisibleBox();
    void InsertAfterSelection();

    CEditorDocument* m_pEditor = nullptr;  // borrowed
    CDialogRunner* m_pRunner = nullptr;    // borrowed
    QScrollBar* m_pScrollBar;              // child of the view
    QScrollBar* m_pHScrollBar;             // child of the view, below the canvas
    CModePanel* m_pPanel = nullptr;        // child of the view, or none while hidden
    CCanvasFrame m_frame;
    CCanvasTransform m_transform;          // the canvas shown from its own origin
    bool m_bLayoutValid = false;           // the frame's zones match the tree
    // Bumped whenever the tree may have changed: while it stands still, a paint
    // (a band following the mouse) reuses the last layout.
    std::uint64_t m_nLayoutRevision = 1;
    CScrollInfo m_scroll;                  // as the last paint set it; never set: all 0
    CScrollInfo m_hscroll;                 // the same for the horizontal bar
    int m_nPanelWidth = 0;
    EditMode m_mode = kModeArrow;
    bool m_bPlacing = false;
    std::array<std::unique_ptr<CCanvasTool>, 6> m_tools;   // by mode; none for placing
    CTag* m_pSelected = nullptr;           // borrowed from the tree
    // Earlier selections, the latest last; only elements still in the script.
    std::vector<CTag*> m_backHistory;
    // The element whose information the panel shows; followed only once
    // found in the script.
    const CTag* m_pInfoElement = nullptr;
    std::unique_ptr<CScriptRoot> m_pFragment;
    const CAgentSystem* m_pBandAgent = nullptr;      // borrowed from the document
    const CBackgroundPage* m_pBandPage = nullptr;    // borrowed from the document
    QPoint m_lastMouse;
    bool m_bMouseInside = false;
    bool m_bCapture = false;
    bool m_bBoxContents = false;
    QString m_strPlace;                    // as placeDescribed last told it
    int m_nZoomWheel = 0;                  // the wheel's turn towards the next zoom step
    struct CViewport {
        CPoint origin;
        int zoom = 0;
        QSize size;
        std::uint64_t revision = 0;
        friend bool operator==(const CViewport&, const CViewport&) = default;
    };
    CViewport m_toldViewport;              // as viewportChanged last told it
};
