// The Problems panel as an author uses it: shown from the View menu, kept
// current by every edit and undo, and a double click on a problem selects
// its box on the canvas.
#include <QApplication>
#include <QDockWidget>
#include <QListView>
#include <QMenu>
#include <QMenuBar>
#include <QWindow>
#include <functional>

#include "CanvasTestSupport.h"
#include "EditorTestSupport.h"
#include "editing/ByteText.h"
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

// How many insertion points `owner` has on the canvas now.
int PointsOf(CCanvasEditor& editor, const CSeqTag& owner)
{
    editor.View()->RepaintNow();
    int count = 0;
    for (const InsertPoint& point : editor.View()->Frame().m_points)
        count += point.m_pOwner == &owner;
    return count;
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

    // The panel follows each edit through the document's change events
    // rather than finding every problem again: after every drag, stage
    // change, undo and redo its list is the one found afresh.
    void theListAfterEveryEditIsTheOneFoundAfresh()
    {
        CCanvasEditor editor;   // speak, label, par (act; pause), move, go-to
        if (!Panel(editor)->isVisible())
            ClickViewProblems(editor);
        const std::string folder = editor.folder.path().toStdString() + "/";
        const auto afresh = [&] {
            QStringList rows;
            for (const CProblem& problem : FindProblems(editor.Doc(), folder))
                rows << TextFromBytes(ProblemText(problem));
            return rows;
        };
        QCOMPARE(Rows(editor), afresh());
        CParTag& par = editor.Par();
        CTag& act = *par.m_branches[0]->m_elements.front();
        CTag& label = editor.At(1);
        CTag& speak = editor.At(0);
        CTag& move = editor.At(3);
        CTag& jump = editor.At(4);
        const struct {
            const char* name;
            std::function<void()> edit;
        } edits[] = {
            {"the move dragged into the par's second branch, where a2 is not on stage",
             [&] { editor.DragToPoint(move, *par.m_branches[1], 1); }},
            {"the act dragged out of the par to the end", [&] { editor.DragToPoint(act, editor.Main(), 5); }},
            {"the go-to dragged to the start", [&] { editor.DragToPoint(jump, editor.Main(), 1); }},
            {"the label dragged into the par's second branch",
             [&] { editor.DragToPoint(label, *par.m_branches[1], 1); }},
            {"the label dragged to the end, after all that the go-to leaves unreached",
             [&] { editor.DragToPoint(label, editor.Main(), PointsOf(editor, editor.Main())); }},
            {"In/Out with a2 at the move",
             [&] {
                 editor.ChooseMode("inOutButton");
                 editor.ChooseAgent(editor.Doc().m_agents[1].get());
                 editor.ClickAt(editor.On(move));
                 editor.ChooseMode("arrowButton");
             }},
            {"the speak dragged far away and removed",
             [&] {
                 const QPoint cursor = editor.StartDrag(speak);
                 const QRect canvas = editor.View()->CanvasRect();
                 editor.DropAt(cursor, QPoint(canvas.right() - 40, canvas.bottom() - 40));
             }},
        };
        QStringList seen{Rows(editor).join('|')};
        for (const auto& each : edits) {
            const int steps = editor.Stack()->count();
            each.edit();
            QVERIFY2(editor.Stack()->count() == steps + 1, each.name);
            QVERIFY2(Rows(editor) == afresh(), each.name);
            seen << Rows(editor).join('|');
        }
        for (int undo = 0; undo < int(std::size(edits)); ++undo) {
            Press(editor, Qt::ControlModifier);
            QCOMPARE(Rows(editor), afresh());
        }
        QCOMPARE(Rows(editor).join('|'), seen.front());
        for (int redo = 0; redo < int(std::size(edits)); ++redo) {
            Press(editor, Qt::ControlModifier | Qt::ShiftModifier);
            QCOMPARE(Rows(editor), afresh());
        }
        // The edits changed the list on the way: a list that did not
        // follow them would differ.
        seen.removeDuplicates();
        QVERIFY2(seen.size() >= 5, qPrintable(seen.join("\n")));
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
