// The Problems panel as an author uses it: shown from the View menu, kept
// current by every edit and undo, and a double click on a problem selects
// its box on the canvas.
#include <QApplication>
#include <QDockWidget>
#include <QListView>
#include <QMenu>
#include <QMenuBar>
#include <QWindow>

#include "CanvasTestSupport.h"
#include "EditorTestSupport.h"
#include "ui/ProblemsPanel.h"

namespace {

// a1 speaks on stage; a2 plays an animation off stage.
const char* const kScript =
    "<xalo>\r\n<head>\r\n"
    "<agent id=\"a1\" character=\"Merlin\" system=\"MSAgent\" x=\"0\" y=\"0\"/>\r\n"
    "<agent id=\"a2\" character=\"Robby\" system=\"MSAgent\" x=\"0\" y=\"0\"/>\r\n"
    "</head>\r\n<body>\r\n<seq>\r\n"
    "<scene agents=\"a1\">\r\n<page ref=\"p1.html\">\r\n"
    "<speak agent=\"a1\">\r\nHello.\r\n</speak>\r\n"
    "<act agent=\"a2\" act=\"Wave\"/>\r\n"
    "</page>\r\n</scene>\r\n"
    "</seq>\r\n</body>\r\n</xalo>\r\n";

const QString kOffStage = "Act \"Wave\": its agent \"a2\" is not on stage";
const QString kNoPageFile = "Page \"p1.html\": no such file beside the script";

void ClickViewProblems(CCanvasEditor& editor)
{
    QMenuBar* bar = editor.app.MainFrame()->menuBar();
    QAction* view = nullptr;
    for (QAction* action : bar->actions())
        view = action->text() == "&View" ? action : view;
    QVERIFY(view);
    QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->actionGeometry(view).center());
    auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    QVERIFY(popup);
    QAction* problems = editor.app.MainFrame()->Action(ID_VIEW_PROBLEMS);
    QTest::mouseClick(popup, Qt::LeftButton, Qt::NoModifier, popup->actionGeometry(problems).center());
    QVERIFY(!QApplication::activePopupWidget());
    // The offscreen platform leaves the closed menu the active window.
    editor.app.MainFrame()->windowHandle()->requestActivate();
    QVERIFY(QTest::qWaitForWindowActive(editor.app.MainFrame()));
}

// Ctrl+Z (undo) or Ctrl+Shift+Z (redo) in the main window.
void Press(CCanvasEditor& editor, Qt::KeyboardModifiers modifiers)
{
    editor.app.MainFrame()->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(editor.app.MainFrame()));
    QTest::keyClick(editor.app.MainFrame(), Qt::Key_Z, modifiers);
}

CProblemsPanel* Panel(CCanvasEditor& editor) { return editor.app.MainFrame()->findChild<CProblemsPanel*>(); }

QStringList Rows(CCanvasEditor& editor)
{
    QStringList rows;
    const CProblemsModel& model = Panel(editor)->Model();
    for (int row = 0; row < model.rowCount(); ++row)
        rows << model.data(model.index(row), Qt::DisplayRole).toString();
    return rows;
}

}  // namespace

class ProblemsPanelTest : public QObject {
    Q_OBJECT
    QTemporaryDir m_settings;

private slots:
    void initTestCase() { UsePrivateSettings(m_settings); }

    void theListFollowsEditsAndUndoAndLeadsToTheBox()
    {
        CCanvasEditor editor(kScript);
        QVERIFY(!Panel(editor)->isVisible());
        ClickViewProblems(editor);
        QVERIFY(Panel(editor)->isVisible());
        QVERIFY(editor.app.MainFrame()->Action(ID_VIEW_PROBLEMS)->isChecked());
        QCOMPARE(Rows(editor), QStringList({kOffStage, kNoPageFile}));

        // In/Out mode puts a2 on stage at the act: its problem goes.
        CTag& act = editor.At(1);
        editor.ChooseMode("inOutButton");
        editor.ChooseAgent(editor.Doc().m_agents[1].get());
        editor.ClickAt(editor.On(act));
        QCOMPARE(Rows(editor), QStringList({kNoPageFile}));

        Press(editor, Qt::ControlModifier);
        QCOMPARE(Rows(editor), QStringList({kOffStage, kNoPageFile}));

        // The page file beside the script ends the other problem once the
        // list is looked at again: after the next change.
        WriteBytes(editor.folder.filePath("p1.html"), "<html></html>\r\n");
        Press(editor, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(Rows(editor), QStringList());
        Press(editor, Qt::ControlModifier);
        QCOMPARE(Rows(editor), QStringList({kOffStage}));

        // A double click on the problem selects the act.
        editor.ChooseMode("arrowButton");
        auto* list = Panel(editor)->findChild<QListView*>("list");
        const QPoint row = list->visualRect(list->model()->index(0, 0)).center();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, row);
        QCOMPARE(editor.View()->SelectedElement(), nullptr);
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, row);
        QCOMPARE(editor.View()->SelectedElement(), &act);
    }

    void thePanelStaysAsTheAuthorLeftIt()
    {
        {
            CCanvasEditor editor(kScript);
            if (!Panel(editor)->isVisible())
                ClickViewProblems(editor);
            QVERIFY(Panel(editor)->isVisible());
            // Closed from its own title bar.
            editor.app.MainFrame()->findChild<QDockWidget*>("Problems")->close();
            QVERIFY(!editor.app.MainFrame()->Action(ID_VIEW_PROBLEMS)->isChecked());
        }
        {
            CCanvasEditor editor(kScript);
            QVERIFY(!Panel(editor)->isVisible());
            // Hidden, it shows the script as it is once it is shown.
            editor.ChooseMode("inOutButton");
            editor.ChooseAgent(editor.Doc().m_agents[1].get());
            editor.ClickAt(editor.On(editor.At(1)));
            ClickViewProblems(editor);
            QCOMPARE(Rows(editor), QStringList({kNoPageFile}));
        }
        CCanvasEditor editor(kScript);
        QVERIFY(Panel(editor)->isVisible());
        QVERIFY(editor.app.MainFrame()->Action(ID_VIEW_PROBLEMS)->isChecked());
    }
};

KORVEL_EDITOR_TEST_MAIN(ProblemsPanelTest)
#include "test_problems_panel.moc"
