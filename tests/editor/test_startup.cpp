// Start-up of the editor, the shape of its main window, the recent-file list
// and the About box.
#include <unistd.h>

#include <QAction>
#include <QDesktopServices>
#include <QLabel>
#include <QScreen>
#include <QMenuBar>
#include <QProcess>
#include <QStatusBar>
#include <QToolBar>

#include "KorvelVersion.h"
#include "EditorTestSupport.h"
#include "generator/EmotionTables.h"
#include "model/KorvelDoc.h"
#include "textio/FileError.h"
#include "ui/CommandTable.h"
#include "ui/KorvelApp.h"
#include "ui/KorvelView.h"
#include "ui/MainFrame.h"
#include "ui/ScriptView.h"

namespace {

// A script that opens with one report line: a goto to a label nobody places.
const char* const kScriptWithUndefinedLabel =
    "<xalo>\r\n"
    "  <head>\r\n"
    "    <agent id=\"Guide\" character=\"Sage\" system=\"MSAgent\" x=\"1\" y=\"2\""
    " agreeableness=\"50\" activity=\"50\"/>\r\n"
    "  </head>\r\n"
    "  <body>\r\n"
    "    <seq>\r\n"
    "      <goto to=\"nowhere\"/>\r\n"
    "    </seq>\r\n"
    "  </body>\r\n"
    "</xalo>";

// An empty head and one empty seq: no agents and no elements, yet OpenDocumentFile() accepts it.
// The tests that need files but not their content write this.
const char* const kEmptyScript =
    "<xalo>\r\n  <head>\r\n  </head>\r\n  <body>\r\n    <seq>\r\n    </seq>\r\n  </body>\r\n</xalo>";

// Turns a bar into a flat list that one QCOMPARE can check for order and grouping together.
// Separators become 0; buttons give the command id stored in their action's data. An action
// without data would also read as 0.
QList<int> ButtonIds(const QToolBar* bar)
{
    QList<int> ids;
    for (const QAction* action : bar->actions())
        ids << (action->isSeparator() ? 0 : action->data().toInt());
    return ids;
}

// The share of pixels that are not transparent.
double InkShare(const QImage& image)
{
    // A null image has no area, so the division below would be by zero. An icon that yields no
    // pixmap thus counts as blank.
    if (image.isNull())
        return 0;
    int ink = 0;
    for (int y = 0; y < image.height(); ++y) {
        // The comparison adds 1 for a pixel with any opacity at all, so faint antialiased edges
        // count as much as solid ones.
        for (int x = 0; x < image.width(); ++x)
            ink += image.pixelColor(x, y).alpha() > 0;
    }
    // The cast makes this a floating-point division; in integers a partly drawn image would give
    // 0. With the 0.1 limit used below, a 16 by 16 image (256 pixels) needs at least 26 inked
    // ones.
    return double(ink) / (image.width() * image.height());
}

// Receives what the editor asks the desktop to open.
class CUrlCatcher : public QObject {
    Q_OBJECT
public:
    // Kept in order of arrival, so comparing with a one-element list also proves that nothing was
    // opened twice.
    QList<QUrl> urls;
public slots:
    // QDesktopServices finds this slot by the name given to setUrlHandler(), so renaming it means
    // changing the string there too.
    void open(const QUrl& url) { urls << url; }
};

}  // namespace

// The tests in this process build a CKorvelApp with a CScriptedRunner that records dialogs instead
// of waiting for a user. The runner is declared before the app because the app holds on to its
// address and has to be destroyed first. Tests about the loader, the command line and the settings
// carried over start the built program as a child process instead.
class StartupTest : public QObject {
    Q_OBJECT
    QTemporaryDir m_settings;
    // One folder for the whole class, so files of earlier tests are still there: each test uses
    // file names of its own. It holds no programs, which the user guide test relies on when it
    // makes this folder the PATH.
    QTemporaryDir m_files;

private slots:
    // Qt Test runs this once, before the first init(). The private settings have to be in place by
    // then, since init() clears whatever store is current.
    void initTestCase() { UsePrivateSettings(m_settings); }
    // Runs before each test, so recent files and window state left by one do not reach the next. A
    // test about what is kept across runs therefore has to create both apps itself.
    void init() { QSettings(kSettingsOrganization, kSettingsApplication).clear(); }

    void startsWithAnEmptyUntitledDocument()
    {
        CScriptedRunner runner;
        CKorvelApp app(ProgramFolder(), &runner);
        QVERIFY(app.InitInstance(QString()));
        CMainFrame* frame = app.MainFrame();

        QVERIFY(frame->isVisible());
        // "[*]" is Qt's placeholder for the modified mark. windowTitle() returns it as it stands,
        // whether or not the document is modified.
        QCOMPARE(frame->windowTitle(), QString("Untitled[*] - Korvel"));
        QVERIFY(!frame->isWindowModified());
        QCOMPARE(frame->ActiveView(), static_cast<QWidget*>(app.CanvasView()));
        QCOMPARE(app.CurrentMainView(), static_cast<QWidget*>(app.CanvasView()));
        // The script view exists from the start and is merely hidden, while the preview view is
        // not created at all yet.
        QVERIFY(app.ScriptView() && !app.ScriptView()->isVisible());
        QVERIFY(!app.PreviewView());
        QVERIFY(frame->MainToolBar()->isVisible());
        QVERIFY(!frame->PreviewToolBar()->isVisible());
        QVERIFY(app.Document().m_root.m_elements.empty());
        QCOMPARE(frame->MessagePane()->text(), QString("Ready"));
        // findChildren() also returns labels that are no indicators, so the "indicator" property
        // picks out the right ones. The comparison covers their order as well as their names.
        QStringList indicators;
        for (const QLabel* pane : frame->statusBar()->findChildren<QLabel*>()) {
            if (pane->property("indicator").isValid())
                indicators << pane->property("indicator").toString();
        }
        QCOMPARE(indicators, (QStringList{"CAP", "NUM", "SCRL"}));
        QVERIFY(runner.shown.empty());
    }

    // The file named on the command line is open, with its reports shown,
    // before the window appears; the definition and emotion files come from
    // the program folder even when the current folder is elsewhere.
    void opensTheFileNamedOnTheCommandLineBeforeShowing()
    {
        const QString path = m_files.filePath("undefined-label.xlo");
        WriteBytes(path, kScriptWithUndefinedLabel);
        const QString previous = QDir::currentPath();
        // This folder has none of the program's data files, so looking them up relative to the
        // current folder would fail.
        QDir::setCurrent(m_files.path());
        // The tables are shared by the whole process and may have been filled by an earlier test.
        // Cleared here, they can be non-empty at the end only if this start loaded them.
        MSAgentEmotionTables().Clear();

        CScriptedRunner runner;
        CKorvelApp app(ProgramFolder(), &runner);
        const bool started = app.InitInstance(path);
        // Restored before the first check: a failing QVERIFY returns from the function at once and
        // would leave the following tests in the wrong folder.
        QDir::setCurrent(previous);

        QVERIFY(started);
        QCOMPARE(runner.shown.size(), size_t(1));
        QCOMPARE(runner.shown[0].title, QString("Error"));
        QCOMPARE(runner.shown[0].rows, QStringList{"Label \"nowhere\" used but not defined!"});
        // The runner noted the parent's visibility at the moment of the report, which is what
        // proves the order: first the report, then the window.
        QVERIFY(!runner.shown[0].parentVisible);
        QVERIFY(app.MainFrame()->isVisible());
        // The title carries the file name alone, while the document's Path() keeps the full path.
        QCOMPARE(app.MainFrame()->windowTitle(), QString("undefined-label.xlo[*] - Korvel"));
        QCOMPARE(app.Document().m_agents.size(), size_t(1));
        QCOMPARE(app.EditorDocument().Path(), path.toStdString());
        QVERIFY(!MSAgentEmotionTables().m_moods.empty());
    }

    // A named script that cannot be read is reported, and the editor starts
    // with a new document instead of quitting.
    void keepsRunningWhenTheNamedFileCannotBeOpened()
    {
        // Only the name is made; no file is ever written there.
        const QString missing = m_files.filePath("missing.xlo");
        CScriptedRunner runner;
        CKorvelApp app(ProgramFolder(), &runner);

        QVERIFY(app.InitInstance(missing));
        QCOMPARE(runner.Trace(), QStringList{"message:Korvel"});
        // The expected text comes from the same exception class the editor uses, so rewording the
        // message does not break the test.
        QCOMPARE(runner.shown[0].text,
                 QString(CFileError(CFileError::Cause::FileNotFound, missing.toStdString()).what()));
        QVERIFY(app.MainFrame()->isVisible());
        QCOMPARE(app.MainFrame()->windowTitle(), QString("Untitled[*] - Korvel"));
        QVERIFY(app.EditorDocument().Path().empty());
        // Only a file that was really opened may enter the list; a failed one would be an entry
        // that cannot work.
        QVERIFY(!app.RecentFiles().contains(missing));
        QVERIFY(app.ScriptView());
    }

    // Compares the texts with their "&" mnemonics, so moving an access key fails here just as a
    // reordered item does.
    void menusFollowTheCommandTable()
    {
        CScriptedRunner runner;
        CKorvelApp app(ProgramFolder(), &runner);
        QVERIFY(app.InitInstance(QString()));
        const QList<QAction*> menus = app.MainFrame()->menuBar()->actions();

        QStringList titles;
        for (const QAction* menu : menus)
            titles << menu->text();
        // Has to come before the loop below, which picks menus by index: with a menu missing, this
        // check ends the test before an index can run past the end.
        QCOMPARE(titles, (QStringList{"&File", "&Edit", "Insert", "&View", "&Tools", "&Help"}));

        const struct {
            int menu;
            QStringList items;   // "-" for a separator
        } expected[] = {
            {0, {"&New", "&Open...", "&Close", "&Save", "Save &As...", "&Export Picture...", "-", "Convert",
                 "Convert and &Preview", "Preview from &Here", "-", "Recent File", "-", "E&xit"}},
            {1, {"&Undo", "&Redo", "-", "Cu&t", "&Copy", "&Paste", "&Duplicate", "De&lete", "-", "&Find...", "Find &Next",
                 "Find Pre&vious", "-", "Agent Manager", "Background Manager"}},
            {2, {"New Action", "New Waiting", "New Branch", "New Parallelism"}},
            {3, {"&Toolbar", "&Status Bar", "&Information", "Box &Contents", "-", "Zoom &In", "Zoom &Out",
                 "&Actual Size", "A&ppearance", "-", "&Problems", "O&verview", "S&peech", "Page &Variables", "-", "&Live Preview", "-",
                 "XALO Text"}},
            {4, {"&Run Script...", "-", "&Options..."}},
            {5, {"&User Guide", "-", "&About Korvel..."}},
        };
        // actions() returns hidden items too, so an item that is only made invisible still has to
        // be in the expected list.
        for (const auto& menu : expected) {
            QStringList items;
            for (const QAction* item : menus[menu.menu]->menu()->actions())
                items << (item->isSeparator() ? QString("-") : item->text());
            QCOMPARE(items, menu.items);
        }
    }

    // The states hold for a new, unedited script with the canvas in front. A command whose state
    // depends on an edit or on another view belongs in the list that fits this moment.
    void commandsWithoutAHandlerAreDisabled()
    {
        CScriptedRunner runner;
        CKorvelApp app(ProgramFolder(), &runner);
        QVERIFY(app.InitInstance(QString()));
        const CMainFrame* frame = app.MainFrame();

        const int enabled[] = {ID_FILE_NEW, ID_FILE_OPEN, ID_FILE_CLOSE, ID_FILE_SAVE,
                               ID_FILE_SAVE_AS, ID_APP_EXIT, ID_VIEW_TOOLBAR, ID_VIEW_STATUS_BAR,
                               ID_HELP_USER_GUIDE, ID_APP_ABOUT, ID_REPAINT, ID_TOGGLE_XALO,
                               ID_CONVERT_SCRIPT, ID_BACK_TO_EDITOR, ID_REFRESH_PRESENTATION,
                               ID_AGENT_MANAGER, ID_BACKGROUND_MANAGER, ID_SPOT_MANAGER,
                               ID_VIEW_INFORMATION, ID_NEW_ACTION, ID_NEW_WAITING, ID_NEW_BRANCH,
                               ID_NEW_PARALLELISM, ID_EDIT_FIND, ID_EDIT_FIND_NEXT,
                               ID_EDIT_FIND_PREVIOUS, ID_VIEW_PROBLEMS, ID_EDIT_CUT, ID_EDIT_COPY,
                               ID_EDIT_PASTE, ID_EDIT_DUPLICATE, ID_EDIT_DELETE};
        // The canvas is shown, whose boxes the clipboard commands act on;
        // Undo and Redo wait for an edit. The Insert menu's kinds need no
        // agent or page, so a new script has them.
        const int disabled[] = {ID_EDIT_UNDO, ID_EDIT_REDO, ID_FILE_PRINT, ID_NEXT_PANE, ID_PREV_PANE};
        // The loop uses one source line for all commands, so the numeric id in the message is the
        // only sign of which one failed.
        for (int id : enabled)
            QVERIFY2(frame->Action(id)->isEnabled(), qPrintable(QString::number(id)));
        for (int id : disabled)
            QVERIFY2(!frame->Action(id)->isEnabled(), qPrintable(QString::number(id)));
    }

    // Checks the key table first and then sends one real key press, since a shortcut may be listed
    // on an action that never receives it.
    void acceleratorsReachTheirCommands()
    {
        CScriptedRunner runner;
        CKorvelApp app(ProgramFolder(), &runner);
        QVERIFY(app.InitInstance(QString()));

        const struct {
            const char* keys;
            int id;
        } accelerators[] = {
            {"Ctrl+N", ID_FILE_NEW}, {"Ctrl+O", ID_FILE_OPEN}, {"Ctrl+S", ID_FILE_SAVE},
            {"Ctrl+Z", ID_EDIT_UNDO}, {"Ctrl+X", ID_EDIT_CUT}, {"Ctrl+C", ID_EDIT_COPY},
            {"Ctrl+V", ID_EDIT_PASTE}, {"Alt+Backspace", ID_EDIT_UNDO}, {"Shift+Del", ID_EDIT_CUT},
            {"Ctrl+Ins", ID_EDIT_COPY}, {"Shift+Ins", ID_EDIT_PASTE}, {"F6", ID_NEXT_PANE},
            {"Shift+F6", ID_PREV_PANE}, {"Ctrl+W", ID_FILE_CLOSE}, {"Ctrl+Q", ID_APP_EXIT},
            {"F1", ID_HELP_USER_GUIDE}, {"Ctrl+T", ID_TOGGLE_XALO}, {"Ctrl+R", ID_CONVERT_SCRIPT},
            {"F5", ID_CONVERT_AND_PREVIEW}, {"Shift+F5", ID_PREVIEW_FROM_HERE}, {"Ctrl+Shift+Z", ID_EDIT_REDO}, {"Ctrl+Y", ID_EDIT_REDO},
            {"Ctrl+F", ID_EDIT_FIND}, {"F3", ID_EDIT_FIND_NEXT}, {"Shift+F3", ID_EDIT_FIND_PREVIOUS},
        };
        // Asks whether the key is among the command's shortcuts, not whether it is the only one:
        // Cut, for example, has both Ctrl+X and Shift+Del.
        for (const auto& accelerator : accelerators) {
            QVERIFY2(app.MainFrame()->Action(accelerator.id)->shortcuts().contains(
                         QKeySequence(accelerator.keys)),
                     accelerator.keys);
        }
        // A key press really runs the command: Ctrl+O asks for a file.
        app.MainFrame()->activateWindow();
        // Qt delivers window shortcuts only in the active window, so a key sent before this wait
        // could be lost.
        QVERIFY(QTest::qWaitForWindowActive(app.MainFrame()));
        QTest::keyClick(app.MainFrame(), Qt::Key_O, Qt::ControlModifier);
        // The runner records the file question with its filter, so the filter string is part of
        // what is checked.
        QCOMPARE(runner.Trace(), QStringList{"open:Korvel scripts (*.xlo);;All files (*)"});
    }

    void toolbarsHoldTheirButtonsWithIcons()
    {
        CScriptedRunner runner;
        CKorvelApp app(ProgramFolder(), &runner);
        QVERIFY(app.InitInstance(QString()));
        const CMainFrame* frame = app.MainFrame();

        // Plain numbers, with 0 for a separator: 13 buttons in six groups. Changing the value of a
        // command constant fails here even where code that uses its name would follow along.
        QCOMPARE(ButtonIds(frame->MainToolBar()),
                 (QList<int>{57600, 57601, 57603, 0, 57635, 57634, 57637, 0, 57607, 0, 57664, 0,
                             32803, 32870, 0, 32805, 32796, 32798}));
        QCOMPARE(ButtonIds(frame->PreviewToolBar()), (QList<int>{32799, 32800}));
        for (const QToolBar* bar : {frame->MainToolBar(), frame->PreviewToolBar()}) {
            // Together these let the user shift a bar along the top edge but neither dock it at
            // another side nor tear it off.
            QCOMPARE(bar->allowedAreas(), Qt::TopToolBarArea);
            QVERIFY(bar->isMovable());
            QVERIFY(!bar->isFloatable());
            QCOMPARE(frame->toolBarArea(const_cast<QToolBar*>(bar)), Qt::TopToolBarArea);
            for (const QAction* button : bar->actions()) {
                if (button->isSeparator())
                    continue;
                // toolTip() falls back to the action's text when no tip is set, but statusTip()
                // has no such fallback and must be given explicitly.
                QVERIFY(!button->toolTip().isEmpty());
                QVERIFY(!button->statusTip().isEmpty());
                // Drawn, not blank, at the toolbar's size and at four times it.
                for (int size : {16, 64})
                    QVERIFY2(InkShare(button->icon().pixmap(size, size).toImage()) > 0.1,
                             qPrintable(button->toolTip()));
            }
        }
        QCOMPARE(frame->Action(ID_REFRESH_PRESENTATION)->statusTip(), QString("Refresh the screen"));
    }

    // Covers both directions: the command shows or hides the bar, and a bar shown by other means
    // sets the check mark.
    void viewMenuChecksFollowTheBars()
    {
        CScriptedRunner runner;
        CKorvelApp app(ProgramFolder(), &runner);
        QVERIFY(app.InitInstance(QString()));
        CMainFrame* frame = app.MainFrame();

        QVERIFY(frame->Action(ID_VIEW_TOOLBAR)->isChecked());
        frame->Action(ID_VIEW_TOOLBAR)->trigger();
        QVERIFY(!frame->MainToolBar()->isVisible());
        frame->Action(ID_VIEW_STATUS_BAR)->trigger();
        QVERIFY(!frame->statusBar()->isVisible());
        QVERIFY(!frame->Action(ID_VIEW_STATUS_BAR)->isChecked());
        // Goes past the command on purpose. If the check mark were changed only by triggering the
        // action, it would now be wrong, and the next click would do the opposite of what the menu
        // says.
        frame->MainToolBar()->show();
        QVERIFY(frame->Action(ID_VIEW_TOOLBAR)->isChecked());
    }

    void recentFilesKeepTheSixLatestAcrossRuns()
    {
        QStringList paths;
        // Seven files, one more than the list holds, so that the first one has to drop out.
        for (int i = 1; i <= 7; ++i) {
            paths << m_files.filePath(QString("recent%1.xlo").arg(i));
            WriteBytes(paths.back(), kEmptyScript);
        }
        {
            // The inner block destroys the first app before the second one starts, so the second
            // can know the list only from the settings.
            CScriptedRunner runner;
            CKorvelApp app(ProgramFolder(), &runner);
            QVERIFY(app.InitInstance(QString()));
            for (const QString& path : paths)
                QVERIFY(app.OpenDocumentFile(path));
            // By index, the list is 6, 5, 4, 3, 2, 1 after the seven openings, with 0 dropped.
            // Opening 3 again moves it, giving 3, 6, 5, 4, 2, 1. Were it added a second time
            // instead, 1 would be pushed out.
            QVERIFY(app.OpenDocumentFile(paths[3]));   // an entry again: to the front

            const QStringList expected{paths[3], paths[6], paths[5], paths[4], paths[2], paths[1]};
            QCOMPARE(app.RecentFiles(), expected);
            const QList<QAction*> entries = app.MainFrame()->RecentFileActions();
            QCOMPARE(entries.size(), 6);
            QCOMPARE(entries[0]->text(), "&1 " + paths[3]);
            // This command's own action gives way once there are real entries to show.
            QVERIFY(!app.MainFrame()->Action(ID_FILE_MRU_FILE1)->isVisible());
        }
        // paths[5] is the third entry of the stored list, index 2, which is the one triggered
        // below.
        QFile::remove(paths[5]);
        CScriptedRunner runner;
        CKorvelApp app(ProgramFolder(), &runner);
        QVERIFY(app.InitInstance(QString()));
        // A vanished file is not noticed at start-up: all six entries are still there until one is
        // chosen.
        QCOMPARE(app.RecentFiles().size(), 6);

        // An entry whose file is gone reports it and leaves the list.
        app.MainFrame()->RecentFileActions()[2]->trigger();
        QCOMPARE(runner.Trace(), QStringList{"message:Korvel"});
        QCOMPARE(app.RecentFiles(), (QStringList{paths[3], paths[6], paths[4], paths[2], paths[1]}));

        // The actions are fetched again because the list has changed. Index 1 is paths[6], which
        // stood before the removed entry and has kept its place.
        app.MainFrame()->RecentFileActions()[1]->trigger();
        QCOMPARE(app.EditorDocument().Path(), paths[6].toStdString());
    }

    // F1 hands the installed guide page to the system's browser: here,
    // with no opener of the desktop's on the path, through the desktop
    // services.
    void helpOpensTheUserGuide()
    {
        CUrlCatcher catcher;
        // From here on, QDesktopServices passes file URLs to the catcher instead of starting a
        // program.
        QDesktopServices::setUrlHandler("file", &catcher, "open");
        const QByteArray path = qgetenv("PATH");
        qputenv("PATH", QFile::encodeName(m_files.path()));
        CScriptedRunner runner;
        CKorvelApp app(ProgramFolder(), &runner);
        QVERIFY(app.InitInstance(QString()));
        app.MainFrame()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(app.MainFrame()));
        QTest::keyClick(app.MainFrame(), Qt::Key_F1);
        const QString guide = QString::fromStdString(ProgramFolder()) + "user-guide.html";
        // Polls for a while instead of checking once, so the URL may also arrive after the key
        // press has been handled.
        QTRY_COMPARE(catcher.urls, QList<QUrl>{QUrl::fromLocalFile(guide)});
        QDesktopServices::unsetUrlHandler("file");
        qputenv("PATH", path);

        QVERIFY(runner.shown.empty());
        // Reads the installed page itself, so a guide that is missing or is some other document
        // fails here, even though the right address was opened.
        const std::string page = ReadBytes(guide);
        QVERIFY(page.find("<title>Korvel user guide</title>") != std::string::npos);
        QVERIFY(page.find("was opened with errors") != std::string::npos);

        // Without the page the author is told where it was looked for.
        QTemporaryDir bare;
        // An empty folder plays the program folder. The slash at the end is needed because file
        // names are appended to it directly, as with ProgramFolder() above.
        CKorvelApp elsewhere(bare.path().toStdString() + "/", &runner);
        QVERIFY(elsewhere.InitInstance(QString()));
        // Drops whatever the start in an empty folder may have reported, so that the trace below
        // holds the guide's message alone.
        runner.shown.clear();
        // Called directly, as the way from the F1 key to the command has been checked above.
        elsewhere.OnHelpUserGuide();
        QCOMPARE(runner.Trace(), QStringList{"message:Korvel"});
        QVERIFY(runner.shown[0].text.contains("user-guide.html"));
    }

    // The window comes back where and as it was closed; the first run fits
    // the default size to the screen.
    void windowStateIsKeptAcrossRuns()
    {
        // With 800 by 600 available, nine tenths are 720 by 540, and bounding the default 800 by
        // 600 to that gives 720 by 540. On a large screen the default stays as it is.
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        QRect closedAt;
        {
            CScriptedRunner runner;
            CKorvelApp app(ProgramFolder(), &runner);
            QVERIFY(app.InitInstance(QString()));
            CMainFrame* frame = app.MainFrame();
            // The test screen (800 x 600) is too small for the default size.
            QCOMPARE(frame->size(), QSize(800, 600).boundedTo(screen.size() * 0.9));
            QVERIFY(screen.contains(frame->geometry()));
            // Unlike the first-run size in both directions, so a second run that merely applied
            // its defaults could not pass. It still fits the test screen: 30 + 640 and 40 + 420
            // stay within 800 by 600.
            frame->setGeometry(screen.x() + 30, screen.y() + 40, 640, 420);
            frame->Action(ID_VIEW_TOOLBAR)->trigger();      // toolbar off
            frame->Action(ID_VIEW_STATUS_BAR)->trigger();   // status bar off
            // close() returns false when the window refuses to close, for instance over unsaved
            // changes; the document is untouched here, so it must agree.
            QVERIFY(frame->close());
            // Taken inside the block, while the app and its window still exist.
            closedAt = frame->geometry();
        }
        CScriptedRunner runner;
        CKorvelApp app(ProgramFolder(), &runner);
        QVERIFY(app.InitInstance(QString()));
        CMainFrame* frame = app.MainFrame();
        QCOMPARE(frame->geometry(), closedAt);
        QVERIFY(!frame->MainToolBar()->isVisible());
        QVERIFY(!frame->Action(ID_VIEW_TOOLBAR)->isChecked());
        QVERIFY(!frame->statusBar()->isVisible());
        QVERIFY(!frame->Action(ID_VIEW_STATUS_BAR)->isChecked());
        // Restoring the bars must not bring up the preview's bar, since the editor starts with the
        // canvas and not with a preview.
        QVERIFY(!frame->PreviewToolBar()->isVisible());
    }

    void aboutBoxShowsTheVersion()
    {
        CScriptedRunner runner;
        QStringList labels;
        // The texts are copied while the dialog is open, because its labels need not exist any
        // more once trigger() has returned.
        runner.onDialog = [&labels](QDialog& dialog) {
            for (const QLabel* label : dialog.findChildren<QLabel*>())
                labels << label->text();
        };
        CKorvelApp app(ProgramFolder(), &runner);
        QVERIFY(app.InitInstance(QString()));
        app.MainFrame()->Action(ID_APP_ABOUT)->trigger();

        QCOMPARE(runner.Trace(), QStringList{"dialog:About Korvel"});
        QVERIFY(labels.contains("Korvel Version 1.0"));
    }

    // The browser engine is loaded with the first preview, not before: the
    // program starts and shows its window without it.
    void browserEngineIsNotLoadedAtStartUp()
    {
        const QString script = m_files.filePath("start.xlo");
        WriteBytes(script, kEmptyScript);
        // A child process is needed because the test program's own libraries would blur the
        // answer.
        QProcess korvel;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // The program keeps its recent list and window state: in a home of
        // its own, never the user's.
        QTemporaryDir home;
        environment.insert("HOME", home.path());
        environment.insert("XDG_CONFIG_HOME", home.filePath(".config"));
        // Makes the program end by itself after showing its window; otherwise the wait below would
        // run into its limit of 60 seconds.
        environment.insert("KORVEL_EXIT_AFTER_SHOW", "1");
        // Asks the dynamic loader of glibc to log each library it searches for and initialises.
        // The log goes to standard error, hence the merged channels below.
        environment.insert("LD_DEBUG", "libs");
        korvel.setProcessEnvironment(environment);
        korvel.setProcessChannelMode(QProcess::MergedChannels);
        korvel.start(QString(KORVEL_BIN_DIR) + "/korvel", {script});
        QVERIFY(korvel.waitForFinished(60000));
        const QByteArray output = korvel.readAll();

        QCOMPARE(korvel.exitCode(), 0);
        // Shows that the program really used the temporary home and got far enough to write its
        // settings.
        QVERIFY(QFileInfo::exists(home.filePath(".config/Korvel/Korvel.conf")));
        // The check for the absence of the engine would also pass on empty output. This line and
        // the next prove that there is a log and that it lists the program's Qt libraries.
        QVERIFY(output.contains("calling init:"));   // the loader did report
        QVERIFY(output.contains("libQt6Widgets"));
        QVERIFY(!output.contains("WebEngine"));
    }

    // --version and --help answer on standard output without a display.
    void versionAndHelpNeedNoDisplay()
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.remove("DISPLAY");
        environment.remove("WAYLAND_DISPLAY");
        // A platform such as "offscreen" left in the environment would let the program start
        // without a display and hide that it had tried to use one.
        environment.remove("QT_QPA_PLATFORM");
        const struct {
            const char* option;
            QByteArray expected;
        } cases[] = {
            {"--version", QByteArray("Korvel ") + kKorvelVersion + "\n"},
            {"--help", "Usage: "},
        };
        for (const auto& each : cases) {
            QProcess korvel;
            korvel.setProcessEnvironment(environment);
            korvel.start(QString(KORVEL_BIN_DIR) + "/korvel", {each.option});
            QVERIFY(korvel.waitForFinished(60000));
            QCOMPARE(korvel.exitCode(), 0);
            // Standard output alone is read, so an answer printed to standard error fails.
            const QByteArray output = korvel.readAllStandardOutput();
            QVERIFY2(output.startsWith(each.expected), output.constData());
        }
    }

    // Settings of an earlier version, kept under another organisation name,
    // are read once at the first start: recent files carry over, and a later
    // change to the old file is no longer seen.
    void oldSettingsCarryOverOnce()
    {
        const QString script = m_files.filePath("carried.xlo");
        WriteBytes(script, kEmptyScript);
        QTemporaryDir home;
        const QString oldFile = home.filePath(".config/Local AppWizard-Generated Applications/Korvel.conf");
        // Opened by explicit path and format, so the file lies in the child's home and the
        // settings used by this process stay out of it.
        QSettings old(oldFile, QSettings::IniFormat);
        old.setValue("Recent File List/File1", script);
        // A key outside the recent list, with a byte array as its value: carrying over only the
        // recent files would not be enough.
        old.setValue("Carried/Value", QByteArray("kept"));
        // Writes the file out now; the child process would not see values still held in memory.
        old.sync();

        // True only if the program started, ended within a minute and returned 0. Both runs use
        // the same home, so the second one finds what the first has written.
        const auto runEditor = [&home] {
            QProcess korvel;
            QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
            environment.insert("HOME", home.path());
            environment.insert("XDG_CONFIG_HOME", home.filePath(".config"));
            environment.insert("KORVEL_EXIT_AFTER_SHOW", "1");
            korvel.setProcessEnvironment(environment);
            korvel.start(QString(KORVEL_BIN_DIR) + "/korvel", QStringList());
            return korvel.waitForFinished(60000) && korvel.exitCode() == 0;
        };
        QVERIFY(runEditor());
        const QString newFile = home.filePath(".config/Korvel/Korvel.conf");
        {
            const QSettings carried(newFile, QSettings::IniFormat);
            QCOMPARE(carried.value("Recent File List/File1").toString(), script);
            QCOMPARE(carried.value("Carried/Value").toByteArray(), QByteArray("kept"));
        }
        // A trap for the second run: if the old file were read again, this path would replace the
        // carried one in the new settings.
        old.setValue("Recent File List/File1", m_files.filePath("later.xlo"));
        old.sync();
        QVERIFY(runEditor());
        // A fresh object, created after the second run has ended, so that it reads what that run
        // left in the file.
        const QSettings again(newFile, QSettings::IniFormat);
        QCOMPARE(again.value("Recent File List/File1").toString(), script);
    }

    // Root gets the browser sandbox switched off; a setting already in the
    // environment is kept.
    void browserSandboxIsOffOnlyForRoot()
    {
        const QByteArray saved = qgetenv("QTWEBENGINE_DISABLE_SANDBOX");
        // The test runs under either kind of user; the expected value below follows the effective
        // user id, not the login name.
        const bool root = geteuid() == 0;

        qunsetenv("QTWEBENGINE_DISABLE_SANDBOX");
        DisableWebEngineSandboxForRoot();
        // An unset variable reads as a null byte array, which equals an empty one, so for an
        // ordinary user this means nothing was set.
        QCOMPARE(qgetenv("QTWEBENGINE_DISABLE_SANDBOX"), root ? QByteArray("1") : QByteArray());

        // "0" differs from the "1" that root would get, so an overwritten value would show.
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "0");
        DisableWebEngineSandboxForRoot();
        QCOMPARE(qgetenv("QTWEBENGINE_DISABLE_SANDBOX"), QByteArray("0"));

        qputenv("QTWEBENGINE_DISABLE_SANDBOX", saved);
    }
};

KORVEL_EDITOR_TEST_MAIN(StartupTest)
#include "test_startup.moc"
