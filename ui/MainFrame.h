#pragma once
#include <functional>
#include <map>
#include <span>

#include <QMainWindow>
#include <QStringList>

class QKeyEvent;
class QLabel;
class QMenu;
class QStackedWidget;
class QToolBar;

// The main window: menus, the main and preview toolbars, the status bar and
// the views that take turns in the client area. Every command is a QAction
// keyed by its id; a command stays disabled until a handler is attached.
class CMainFrame : public QMainWindow {
    Q_OBJECT
public:
    CMainFrame();
    ~CMainFrame() override;

    QAction* Action(int id) const;
    // Attaches the handler of a command and enables it.
    void Handle(int id, std::function<void()> handler);

    QToolBar* MainToolBar() const { return m_mainToolBar; }
    QToolBar* PreviewToolBar() const { return m_previewToolBar; }
    QLabel* MessagePane() const { return m_messagePane; }
    // A passing message over the message pane; empty gives the pane back.
    void ShowPassingMessage(const QString& text);
    QMenu* FileMenu() const { return m_fileMenu; }

    // The recent-file entries of the File menu, most recent first.
    void SetRecentFiles(const QStringList& paths);
    QList<QAction*> RecentFileActions() const { return m_recentActions; }

    // Views: a view must be added before it is shown.
    void AddView(QWidget* view);
    // Shows `view` in place of the shown one and returns the one it replaced.
    QWidget* SwitchView(QWidget* view);
    QWidget* ActiveView() const;
    // A bar shown above whichever view is shown, e.g. the find bar.
    void AddBarAboveViews(QWidget* bar);

    // The default size, kept within the screen, centred on it.
    void FitToScreen();

    // Asked before the window closes; false keeps it open.
    void SetCloseGuard(std::function<bool()> guard) { m_closeGuard = std::move(guard); }

signals:
    void recentFileChosen(const QString& path);
    void filesDropped(const QStringList& paths);

protected:
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void CreateActions();
    void CreateMenus();
    QToolBar* CreateToolBar(const QString& name, std::span<const int> buttons, QSize iconSize);
    void CreateStatusBar();
    void UpdateKeyIndicators(const QKeyEvent& event);

    std::map<int, QAction*> m_actions;
    QMenu* m_fileMenu = nullptr;
    QAction* m_recentPlaceholder = nullptr;
    QList<QAction*> m_recentActions;
    QToolBar* m_mainToolBar = nullptr;
    QToolBar* m_previewToolBar = nullptr;
    QLabel* m_messagePane = nullptr;
    QLabel* m_capsPane = nullptr;
    QLabel* m_numPane = nullptr;
    QLabel* m_scrollPane = nullptr;
    QStackedWidget* m_views = nullptr;
    std::function<bool()> m_closeGuard;
    bool m_bScrollLock = false;
    quint64 m_nLastScrollLockPress = 0;
};
