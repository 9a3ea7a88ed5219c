/*
 * Opens the canvas's context menus from mouse and keyboard events caught by an event filter on the
 * view. A point reaches ShowAt, whose hit test chooses between the menu for a box and the one for
 * the empty canvas. The selection is settled before the menu pops up, because the window's
 * commands placed on the box menu act on the canvas selection and not on the box clicked. Each
 * showing builds a new menu, and the menu runs from the event loop, so handlers capture what they
 * need by value.
 */
#include "ui/CanvasContextMenu.h"

#include <algorithm>

#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>

#include "canvas/HitTest.h"
#include "dialogs/SettingsDialogs.h"
#include "editing/DialogRunner.h"
#include "model/KorvelDoc.h"
#include "ui/CanvasEditing.h"
#include "ui/CommandTable.h"
#include "ui/KorvelView.h"
#include "ui/MainFrame.h"
#include "ui/RunSelection.h"

CCanvasContextMenu::CCanvasContextMenu(CKorvelView& view, CMainFrame& frame, CCanvasEditing& editing)
    : QObject(&view), m_view(view), m_frame(frame), m_editing(editing)
{
    // Qt asks the filter installed last first. WireCommands makes this object after CCanvasEditing
    // has installed its own filter, so this one sees a key or click before that one.
    view.installEventFilter(this);
}

CCanvasContextMenu::~CCanvasContextMenu() = default;

// The list keeps the bare pointer and the menu does not take ownership, so the action must outlive
// this object's use of it.
void CCanvasContextMenu::AddBoxAction(QAction* action)
{
    m_boxActions.append(action);
}

// Returning false leaves the event to the view, which still needs the presses and releases for its
// own gestures; true ends it here.
bool CCanvasContextMenu::eventFilter(QObject*, QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        // Pressing another button while the right one is held clears the mark, so the right
        // release that follows opens no menu.
        m_bRightPressed = mouse->button() == Qt::RightButton;
        m_rightPress = mouse->position().toPoint();
        return false;
    }
    // The path is judged by its end points, as horizontal plus vertical distance. With a drag
    // distance of 10, a release 6 right and 3 down gives 9 and opens the menu; 6 and 4 gives 10
    // and does not.
    case QEvent::MouseButtonRelease: {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() != Qt::RightButton || !m_bRightPressed)
            return false;
        m_bRightPressed = false;
        // A right drag pans the script; only a click asks for the menu.
        // A right drag pans the script; only a click asks for the menu,
        // once the view has ended the gesture the press began.
        if ((mouse->position().toPoint() - m_rightPress).manhattanLength() < QApplication::startDragDistance())
            QMetaObject::invokeMethod(this, [this, at = m_rightPress] { ShowAt(at); }, Qt::QueuedConnection);
        return false;
    }
    case QEvent::KeyPress: {
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool menuKey = (key->key() == Qt::Key_Menu && key->modifiers() == Qt::NoModifier) ||
                             (key->key() == Qt::Key_F10 && key->modifiers() == Qt::ShiftModifier);
        if (menuKey)
            ShowAt(SelectionCentre());
        return menuKey;
    }
    case QEvent::ContextMenu: {
        const auto* menu = static_cast<QContextMenuEvent*>(event);
        if (menu->reason() == QContextMenuEvent::Keyboard)
            ShowAt(SelectionCentre());
        // The mouse's menu comes on release.
        return true;
    }
    default: return false;
    }
}

// Gives a widget position, converted from the canvas rectangle of the first zone that belongs to
// the selected box. ShowAt hit-tests this point again, so what lies there decides which menu
// opens.
QPoint CCanvasContextMenu::SelectionCentre() const
{
    if (const CTag* selected = m_view.SelectedElement()) {
        for (const CHitZone& zone : m_view.Frame().m_zones.Zones()) {
            if (zone.m_pElement == selected)
                return m_view.ToWidget(zone.Rect()).center();
        }
    }
    // Reached with nothing selected, and also when the selected box has no zone in the current
    // frame.
    return m_view.CanvasRect().center();
}

void CCanvasContextMenu::ShowAt(QPoint widget)
{
    // No menu while boxes are being dragged, nor without an editor to carry out the changes.
    if (m_view.DragFragment() || !m_view.Editor())
        return;
    const CHitZone* zone = m_view.HitTestAt(widget);
    if (zone && zone->m_pElement)
        ShowBoxMenu(*zone->m_pElement, widget);
    else
        ShowCanvasMenu(widget);
}

// The menu before is closed by now, but an entry it triggered may still be
// running: it goes once the event loop is back.
QMenu* CCanvasContextMenu::NewMenu()
{
    if (m_pMenu)
        m_pMenu->deleteLater();
    m_pMenu = new QMenu(&m_view);
    return m_pMenu;
}

QMenu* CCanvasContextMenu::Menu() const
{
    // A closed menu stays alive until the next one replaces it, so existing is not enough to count
    // as shown.
    return m_pMenu && m_pMenu->isVisible() ? m_pMenu.data() : nullptr;
}

void CCanvasContextMenu::ShowBoxMenu(CTag& element, QPoint widget)
{
    // The click selects the box unless it is part of the run shown.
    const std::vector<CTag*> run = m_editing.Run().Elements();
    // Clicking inside the run keeps it whole, so that Cut or Delete takes all of it.
    if (std::find(run.begin(), run.end(), &element) == run.end()) {
        m_editing.Run().Clear();
        m_view.SetSelectedElement(&element);
        m_view.ShowInfo(element);
    }
    // Emitted after the selection is set, so that listeners can read it, and before the menu is
    // filled.
    emit aboutToShowBoxMenu(element);
    QMenu* menu = NewMenu();
    menu->addAction(m_frame.Action(ID_EDIT_SETTINGS));
    menu->addActions(m_boxActions);
    menu->addSeparator();
    for (const int id : {ID_EDIT_CUT, ID_EDIT_COPY, ID_EDIT_PASTE, ID_EDIT_DUPLICATE, ID_EDIT_DELETE})
        menu->addAction(m_frame.Action(id));
    if (element.Kind() == EElementKind::Goto) {
        menu->addSeparator();
        menu->addAction(m_frame.Action(ID_EDIT_GOTO_LABEL));
    }
    menu->popup(m_view.mapToGlobal(widget));
}

void CCanvasContextMenu::ShowCanvasMenu(QPoint widget)
{
    m_editing.Run().Clear();
    m_view.SetSelectedElement(nullptr);
    QMenu* menu = NewMenu();
    // A separate action borrows the text and shortcut of the frame's Paste, because that one
    // inserts by selection or mouse position, while this one must insert where the click was.
    QAction* paste = menu->addAction(m_frame.Action(ID_EDIT_PASTE)->text());
    paste->setShortcut(m_frame.Action(ID_EDIT_PASTE)->shortcut());
    connect(paste, &QAction::triggered, this, [this, widget] { m_editing.PasteNear(widget); });
    QAction* add = menu->addAction(tr("Add New &Action..."));
    connect(add, &QAction::triggered, this, [this, widget] {
        if (!m_view.Runner())
            return;
        // Looked up before the dialog opens, from the position clicked.
        const auto target = m_view.NearestInsertPointTo(widget);
        const std::optional<EElementKind> kind = KindNamed(ChooseNewAction(&m_view, *m_view.Runner()).toStdString());
        if (!kind)
            return;
        CSeqTag& root = m_view.GetDocument().m_root;
        CSeqTag& sequence = target ? *target->m_point.m_pOwner : root;
        // Positions count from 1 and indexes from 0: position 1 inserts at index 0, before the
        // first element. Without a target the new box goes to the end of the script.
        const std::size_t index = target ? static_cast<std::size_t>(target->m_nPosition - 1) : root.m_elements.size();
        if (CTag* made = m_view.PlaceNewElement(*kind, sequence, index))
            m_view.SetSelectedElement(made);
    });
    menu->popup(m_view.mapToGlobal(widget));
}
