#pragma once
#include <QList>
#include <QObject>
#include <QPoint>
#include <QPointer>

class CCanvasEditing;
class CKorvelView;
class CMainFrame;
class CTag;
class QAction;
class QMenu;

// The canvas's context menus, made of the window's own commands: on a box
// its Settings..., the entries others add (AddBoxAction), Cut, Copy, Paste,
// Duplicate, Delete and, on a go-to, Go to Label; on the empty canvas Paste
// and Add New Action..., which insert where the click was. A right click
// opens it when the mouse did not move (a right drag pans), and so do the
// Menu key and Shift+F10 at the selected box.
class CCanvasContextMenu : public QObject {
    Q_OBJECT
public:
    CCanvasContextMenu(CKorvelView& view, CMainFrame& frame, CCanvasEditing& editing);
    ~CCanvasContextMenu() override;

    // Puts `action` on the box menu after Settings..., in the order added.
    // Its handler finds the box in the canvas's selection, which the right
    // click has made.
    void AddBoxAction(QAction* action);
    // The menu on show, or null.
    QMenu* Menu() const;

signals:
    // Before the box menu shows, so that added entries can enable themselves.
    void aboutToShowBoxMenu(CTag& element);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The menu for the box or the empty canvas at `widget`.
    void ShowAt(QPoint widget);
    // Where the keyboard's menu opens: the selected box, else the canvas.
    QPoint SelectionCentre() const;
    void ShowBoxMenu(CTag& element, QPoint widget);
    void ShowCanvasMenu(QPoint widget);
    QMenu* NewMenu();

    CKorvelView& m_view;
    CMainFrame& m_frame;
    CCanvasEditing& m_editing;
    QList<QAction*> m_boxActions;   // borrowed
    QPointer<QMenu> m_pMenu;        // the latest menu, a child of the view
    QPoint m_rightPress;
    bool m_bRightPressed = false;
};
