/*
 * Builds the main window out of the command, menu and toolbar tables and keeps it in step with its
 * actions. One action object per command is shared by the menus and the toolbars, so enabling or
 * checking it shows in both. The constructor's order matters: actions come first because the menus
 * and bars look them up by id, and the status bar comes after the toolbars because it ties the
 * main one to its check mark. Files that are picked or dropped are only announced by signal;
 * opening them is up to the receiver.
 */
#include "ui/MainFrame.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QMimeData>
#include <QScreen>
#include <QStackedWidget>
#include <QStatusBar>
#include <QToolBar>
#include <QVBoxLayout>

#include "ui/CommandTable.h"

namespace {

// An upper limit: FitToScreen shrinks either side that does not fit the screen.
const QSize kDefaultSize(800, 600);

// X11 key-state bits that carry the two lock keys it reports.
constexpr quint32 kCapsLockMask = 0x02;
constexpr quint32 kNumLockMask = 0x10;

// Splits at semicolons, so "Ctrl+Y;Ctrl+Shift+Z" gives two sequences. Empty text gives an empty
// list, which leaves the action without a shortcut.
QList<QKeySequence> Shortcuts(const char* text)
{
    QList<QKeySequence> keys;
    for (const QString& key : QString::fromLatin1(text).split(';', Qt::SkipEmptyParts))
        keys << QKeySequence(key);
    return keys;
}

// The pane starts blank and keeps its text in a property for ShowIndicator. The minimum width is
// measured from that text, so the status bar does not shift when the indicator goes on or off.
QLabel* IndicatorPane(const QString& text)
{
    auto* pane = new QLabel;
    pane->setAlignment(Qt::AlignCenter);
    pane->setMinimumWidth(pane->fontMetrics().horizontalAdvance(text) + 8);
    pane->setProperty("indicator", text);
    return pane;
}

void ShowIndicator(QLabel* pane, bool on)
{
    pane->setText(on ? pane->property("indicator").toString() : QString());
}

}  // namespace

CMainFrame::CMainFrame()
{
    setWindowIcon(QIcon(":/icons/korvel.svg"));
    setAcceptDrops(true);
    m_views = new QStackedWidget;
    // Bars such as the find bar stand above the views, outside their turns.
    auto* viewArea = new QWidget;
    auto* viewLayout = new QVBoxLayout(viewArea);
    viewLayout->setContentsMargins(0, 0, 0, 0);
    viewLayout->setSpacing(0);
    viewLayout->addWidget(m_views);
    setCentralWidget(viewArea);
    CreateActions();
    CreateMenus();
    m_mainToolBar = CreateToolBar(tr("Toolbar"), MainToolbarButtons(), QSize(16, 16));
    m_previewToolBar = CreateToolBar(tr("Preview"), PreviewToolbarButtons(), QSize(16, 15));
    m_previewToolBar->hide();
    // The preview toolbar is the way back from a preview: it comes and goes
    // with the preview only, never from the toolbars' context menu.
    m_previewToolBar->toggleViewAction()->setVisible(false);
    CreateStatusBar();
    // An empty list makes the placeholder entry visible; CreateMenus must have set it by now.
    SetRecentFiles({});
    FitToScreen();
    // The lock masks are X11 key state, so they are read on that platform only. The filter sits on
    // the application to see keys whichever widget has the focus.
    if (QGuiApplication::platformName() == "xcb")
        qApp->installEventFilter(this);
}

CMainFrame::~CMainFrame() = default;

void CMainFrame::CreateActions()
{
    for (const CCommandInfo& command : CommandTable()) {
        auto* action = new QAction(tr(command.text), this);
        action->setShortcuts(Shortcuts(command.shortcuts));
        action->setStatusTip(tr(command.status));
        action->setToolTip(tr(command.tooltip));
        if (command.icon)
            action->setIcon(QIcon(command.icon));
        action->setEnabled(false);
        action->setData(command.id);
        addAction(action);   // keeps accelerators alive for commands in no menu
        m_actions[command.id] = action;
    }
    // The frame's own commands: the bars' check marks follow their visibility.
    for (int id : {ID_VIEW_TOOLBAR, ID_VIEW_STATUS_BAR}) {
        // These two are enabled here without Handle, because CreateStatusBar connects their
        // toggled signals directly.
        Action(id)->setCheckable(true);
        Action(id)->setEnabled(true);
    }
    Action(ID_VIEW_INFORMATION)->setCheckable(true);
    // Pressed while the XALO text is the editing view.
    Action(ID_TOGGLE_XALO)->setCheckable(true);
}

QAction* CMainFrame::Action(int id) const
{
    const auto it = m_actions.find(id);
    // Null for an id that is not in the command table.
    return it == m_actions.end() ? nullptr : it->second;
}

// The id must be in the command table, since the action is used without a null check. A second
// call for the same id adds a handler and keeps the first, so both run.
void CMainFrame::Handle(int id, std::function<void()> handler)
{
    QAction* action = Action(id);
    connect(action, &QAction::triggered, this, [handler = std::move(handler)] { handler(); });
    action->setEnabled(true);
}

void CMainFrame::CreateMenus()
{
    for (const CMenuInfo& info : MenuTable()) {
        QMenu* menu = menuBar()->addMenu(tr(info.title));
        for (int id : info.items) {
            if (id == 0)
                menu->addSeparator();
            else
                menu->addAction(Action(id));
        }
        // The File menu is recognised by its first command, so New has to stay first in its table
        // entry. Reading the front also means that no menu's item list may be empty.
        if (info.items.front() == ID_FILE_NEW)
            m_fileMenu = menu;
    }
    // Stays in the menu for good, as the entry before which SetRecentFiles inserts.
    m_recentPlaceholder = Action(ID_FILE_MRU_FILE1);
}

QToolBar* CMainFrame::CreateToolBar(const QString& name, std::span<const int> buttons,
                                    QSize iconSize)
{
    auto* bar = new QToolBar(name, this);
    // Qt identifies a toolbar by its object name when it saves or restores a window's state.
    bar->setObjectName(name);
    bar->setIconSize(iconSize);
    bar->setMovable(true);
    bar->setFloatable(false);
    bar->setAllowedAreas(Qt::TopToolBarArea);
    for (int id : buttons) {
        if (id == 0)
            bar->addSeparator();
        else
            bar->addAction(Action(id));
    }
    addToolBar(Qt::TopToolBarArea, bar);
    return bar;
}

void CMainFrame::CreateStatusBar()
{
    m_messagePane = new QLabel(tr("Ready"));
    // The stretch gives the message pane the width left over by the indicators, which are
    // permanent widgets and so are not covered by passing messages.
    statusBar()->addWidget(m_messagePane, 1);
    m_capsPane = IndicatorPane(tr("CAP"));
    m_numPane = IndicatorPane(tr("NUM"));
    m_scrollPane = IndicatorPane(tr("SCRL"));
    for (QLabel* pane : {m_capsPane, m_numPane, m_scrollPane})
        statusBar()->addPermanentWidget(pane);

    QAction* toolbar = Action(ID_VIEW_TOOLBAR);
    toolbar->setChecked(true);
    // The bar and its check mark drive each other, so hiding the bar from the context menu also
    // clears the mark. This does not loop, because toggled is emitted only when the check state
    // really changes.
    connect(toolbar, &QAction::toggled, m_mainToolBar, &QToolBar::setVisible);
    connect(m_mainToolBar, &QToolBar::visibilityChanged, toolbar, &QAction::setChecked);
    QAction* status = Action(ID_VIEW_STATUS_BAR);
    status->setChecked(true);
    connect(status, &QAction::toggled, statusBar(), &QStatusBar::setVisible);
}

void CMainFrame::ShowPassingMessage(const QString& text)
{
    // A message is shown without a timeout, so it stays until it is cleared or replaced.
    if (text.isEmpty())
        statusBar()->clearMessage();
    else
        statusBar()->showMessage(text);
}

void CMainFrame::SetRecentFiles(const QStringList& paths)
{
    // Deleting an action also takes it out of the menu, so the old entries need no separate
    // removal.
    qDeleteAll(m_recentActions);
    m_recentActions.clear();
    for (int i = 0; i < paths.size(); ++i) {
        const QString path = paths[i];
        QString shown = QDir::toNativeSeparators(path);
        shown.replace('&', "&&");   // a literal '&', not a mnemonic
        // The second path "/tmp/a&b" becomes "&2 /tmp/a&&b", with 2 as its mnemonic. The path is
        // filled in last, so a "%1" within it is not taken for a place to fill.
        auto* action = new QAction(QString("&%1 %2").arg(i + 1).arg(shown), this);
        action->setStatusTip(m_recentPlaceholder->statusTip());
        connect(action, &QAction::triggered, this, [this, path] { emit recentFileChosen(path); });
        // Each entry goes right before the placeholder and thus after the earlier ones, which
        // keeps the order of the paths.
        m_fileMenu->insertAction(m_recentPlaceholder, action);
        m_recentActions << action;
    }
    m_recentPlaceholder->setVisible(paths.isEmpty());
}

void CMainFrame::FitToScreen()
{
    const QScreen* shown = screen() ? screen() : QGuiApplication::primaryScreen();
    if (!shown) {
        resize(kDefaultSize);
        return;
    }
    const QRect available = shown->availableGeometry();
    // Room for the window frame, which the size does not include.
    const QSize room = available.size() * 0.9;
    // Each side is limited by itself: an available area of 800 x 480 leaves room for 720 x 432,
    // and the window takes just that.
    resize(kDefaultSize.boundedTo(room));
    // Relies on the new size, so it follows the resize. Working from the available area's centre
    // also holds on a screen that does not start at 0, 0.
    move(available.center() - rect().center());
}

void CMainFrame::AddView(QWidget* view) { m_views->addWidget(view); }

void CMainFrame::AddBarAboveViews(QWidget* bar)
{
    // The cast relies on the vertical layout that the constructor gives the central widget. Index
    // 0 puts a later bar above the earlier ones.
    static_cast<QVBoxLayout*>(centralWidget()->layout())->insertWidget(0, bar);
}

// The replaced view stays in the stack and can be switched back to. The result is null if the
// stack was empty, and `view` itself if it was already shown.
QWidget* CMainFrame::SwitchView(QWidget* view)
{
    QWidget* old = m_views->currentWidget();
    m_views->setCurrentWidget(view);
    view->setFocus();
    view->update();
    return old;
}

QWidget* CMainFrame::ActiveView() const { return m_views->currentWidget(); }

void CMainFrame::closeEvent(QCloseEvent* event)
{
    // Without a guard the window closes unasked.
    if (m_closeGuard && !m_closeGuard())
        event->ignore();
    else
        event->accept();
}

void CMainFrame::dragEnterEvent(QDragEnterEvent* event)
{
    const QList<QUrl> urls = event->mimeData()->urls();
    // One local file among the URLs is enough; dropEvent leaves out the others. Without this
    // acceptance Qt would not deliver the drop.
    if (std::any_of(urls.begin(), urls.end(), [](const QUrl& url) { return url.isLocalFile(); }))
        event->acceptProposedAction();
}

void CMainFrame::dropEvent(QDropEvent* event)
{
    QStringList paths;
    for (const QUrl& url : event->mimeData()->urls()) {
        if (url.isLocalFile())
            paths << url.toLocalFile();
    }
    if (paths.isEmpty())
        return;
    event->acceptProposedAction();
    // One signal carries the whole drop, with the paths in the order they came.
    emit filesDropped(paths);
}

bool CMainFrame::eventFilter(QObject* watched, QEvent* event)
{
    // Releases count too: X11 gives the state from just before the event, so the press that turns
    // a lock on does not show it yet. The key goes on to its widget, as the base filter does not
    // consume it.
    if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease)
        UpdateKeyIndicators(*static_cast<QKeyEvent*>(event));
    return QMainWindow::eventFilter(watched, event);
}

// X11 reports the caps and num locks in every key event's state; scroll lock
// is not among them, so it is followed by its own key presses. A key event
// passes the filter once per widget it propagates to: count each press once.
void CMainFrame::UpdateKeyIndicators(const QKeyEvent& event)
{
    ShowIndicator(m_capsPane, event.nativeModifiers() & kCapsLockMask);
    ShowIndicator(m_numPane, event.nativeModifiers() & kNumLockMask);
    if (event.type() == QEvent::KeyPress && event.key() == Qt::Key_ScrollLock &&
        event.timestamp() != m_nLastScrollLockPress) {
        // The copies of one press share its timestamp, so remembering it keeps a second copy from
        // toggling the state back.
        m_nLastScrollLockPress = event.timestamp();
        m_bScrollLock = !m_bScrollLock;
        ShowIndicator(m_scrollPane, m_bScrollLock);
    }
}
