// Action, Agent, Page and In/Out modes driven by real mouse events, the
// mode panel docked beside the canvas, the Insert menu and the information
// panel toggle: inserting with presets and page inheritance, the
// precondition messages, and undo and redo of every edit.
#include <QComboBox>
#include <QMenu>
#include <QMenuBar>

#include "CanvasTestSupport.h"
#include "ui/ModeCursors.h"

namespace {

// One agent and a single pause outside any scene, so no page is referenced: an inserted move gets
// past the agent check and is refused for the missing page alone.
const char* const kAgentOnly =
    "<xalo>\r\n<head>\r\n"
    "<agent id=\"a1\" character=\"Merlin\" system=\"MSAgent\" x=\"0\" y=\"0\"/>\r\n"
    "</head>\r\n<body>\r\n<seq>\r\n<pause pause=\"100\"/>\r\n</seq>\r\n</body>\r\n</xalo>\r\n";

// Agent and page are both present, the page through its `page ref`, and only a label is missing. A
// go-to can therefore be refused for nothing but the label.
const char* const kNoLabel =
    "<xalo>\r\n<head>\r\n"
    "<agent id=\"a1\" character=\"Merlin\" system=\"MSAgent\" x=\"0\" y=\"0\"/>\r\n"
    "</head>\r\n<body>\r\n<seq>\r\n<scene agents=\"a1\">\r\n<page ref=\"p1.html\">\r\n"
    "<pause pause=\"100\"/>\r\n</page>\r\n</scene>\r\n</seq>\r\n</body>\r\n</xalo>\r\n";

// Undo and redo go through the main window's actions, not straight to the stack, so the command
// wiring is exercised too. Triggering a disabled action does nothing in Qt; such a case shows up
// as unchanged text in the comparison that follows.
void Undo(CCanvasEditor& editor) { editor.app.MainFrame()->Action(ID_EDIT_UNDO)->trigger(); }
void Redo(CCanvasEditor& editor) { editor.app.MainFrame()->Action(ID_EDIT_REDO)->trigger(); }

// Leaves the dialog open. Handlers passed to `OnDialog` in these tests only fill in fields, while
// those put straight into `runner.handlers` end by pressing a closing button or rejecting, so keep
// to that split when adding one.
void TypeSentence(QDialog& dialog, const char* sentence)
{
    QTest::keyClicks(Edit(dialog, "sentenceEdit"), sentence);
    Click(Button(dialog, "addSentenceButton"));
}

// Opens `menu` from the menu bar with the mouse and clicks `entry` in it;
// false when the entry is disabled (the menu is then closed with Escape).
bool ClickMenuEntry(CCanvasEditor& editor, const char* menu, const char* entry)
{
    QMenuBar* bar = editor.app.MainFrame()->menuBar();
    QAction* title = nullptr;
    // The raw action text is compared, mnemonic included: the view menu is found as "&View" but
    // the insert menu as plain "Insert". If two titles were equal, the last would win.
    for (QAction* action : bar->actions())
        title = action->text() == menu ? action : title;
    if (!title)
        qFatal("no menu %s", menu);
    QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->actionGeometry(title).center());
    auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (!popup || popup != title->menu())
        qFatal("the menu %s did not open", menu);
    QAction* item = nullptr;
    for (QAction* action : popup->actions())
        item = action->text() == entry ? action : item;
    if (!item)
        qFatal("no entry %s", entry);
    // Read before the click, because the click runs the command at once, with any dialog it opens,
    // and the command may change the entry's state.
    const bool enabled = item->isEnabled();
    // A click on a disabled entry leaves the popup open, so the next step closes it with Escape.
    // An enabled entry closes the menu by itself and gets no key.
    QTest::mouseClick(popup, Qt::LeftButton, Qt::NoModifier, popup->actionGeometry(item).center());
    if (QApplication::activePopupWidget() == popup)
        QTest::keyClick(popup, Qt::Key_Escape);
    // A popup left open would take the mouse events meant for the canvas, and later steps would
    // fail far from the cause, so the run is aborted here.
    if (QApplication::activePopupWidget())
        qFatal("a menu stays open");
    return enabled;
}

QString InfoText(const CCanvasEditor& editor)
{
    return Child<QPlainTextEdit>(*editor.Panel(), "infoText")->toPlainText();
}

}  // namespace

// Qt Test runs each private slot as a test, except `initTestCase`, which runs once before them,
// and the slot ending in `_data`, which supplies rows to its namesake. Every test builds its own
// `CCanvasEditor`, so documents, undo stacks and dialog handlers don't carry over; only the
// settings folder is shared, and it must outlive all the editors.
class CanvasModesTest : public QObject {
    Q_OBJECT
    QTemporaryDir m_settings;

private slots:
    void initTestCase() { UsePrivateSettings(m_settings); }

    // Before an element on p2 the new speak shows p2, whatever page the
    // panel holds; appended, a pause keeps the panel's page.
    void insertingTakesThePresetsAndThePageOfTheNextElement()
    {
        CCanvasEditor editor;
        const std::string original = editor.Text();
        CAgentSystem* a2 = editor.Doc().m_agents.at(1).get();
        CBackgroundPage* p1 = editor.Doc().m_pages.at(0).get();
        CBackgroundPage* p2 = editor.Doc().m_pages.at(1).get();
        editor.ChooseAgent(a2);
        editor.ChoosePage(p1);
        editor.ChooseKind(ActionKind::Speak);
        editor.ChooseMode("actionButton");
        QCOMPARE(editor.View()->Mode(), kModeAction);

        QString presetAgent;
        // Starts as a mode that is not the expected one, just as `presetAgent` starts empty: if
        // the dialog never opens, the comparisons below fail instead of passing by accident.
        EditMode modeMeanwhile = kModeArrow;
        // The handler only records what it sees. A failing QCOMPARE merely returns from the
        // function it stands in, so inside the lambda it would leave the test running; the values
        // are compared after the insertion instead.
        editor.OnDialog("Speak Settings", [&](QDialog& dialog) {
            presetAgent = Child<QComboBox>(dialog, "agentCombo")->currentText();
            modeMeanwhile = editor.View()->Mode();
            TypeSentence(dialog, "Over here.");
        });
        // Insertion points count from 1 and elements from 0: point 4 lies before the element at
        // index 3, and the new speak takes that index. Likewise point 7 below is the end of six
        // elements, and the pause lands at index 6.
        editor.InsertAt(editor.PointOf(editor.Main(), 4));   // before the move
        QVERIFY2(presetAgent == "a2", qPrintable(editor.runner.Trace().join(", ") + presetAgent));
        QCOMPARE(modeMeanwhile, kModePlacing);
        QCOMPARE(editor.View()->Mode(), kModeAction);
        auto* speak = dynamic_cast<CSpeakTag*>(&editor.At(3));
        // The cast gives null when another kind of tag stands at this index, so it has to be
        // checked before the members are read.
        QVERIFY(speak);
        QCOMPARE(speak->m_pAgent, a2);
        QCOMPARE(speak->m_pStageState->m_pPage, p2);
        QCOMPARE(editor.Stack()->text(0), QString("Insert Speak"));
        // The state between the two insertions. The first undo must come back to exactly this
        // text, which shows that each insertion is a step of its own.
        const std::string withSpeak = editor.Text();

        editor.ChooseKind(ActionKind::Pause);
        editor.OnDialog("Pause Settings", [](QDialog& dialog) { Retype(Edit(dialog, "pauseEdit"), "40"); });
        editor.InsertAt(editor.PointOf(editor.Main(), 7));   // after the go-to
        auto* pause = dynamic_cast<CPauseTag*>(&editor.At(6));
        QVERIFY(pause);
        QCOMPARE(pause->m_nPause, 40);
        QCOMPARE(pause->m_pStageState->m_pPage, p1);

        Undo(editor);
        QCOMPARE(editor.Text(), withSpeak);
        Undo(editor);
        QCOMPARE(editor.Text(), original);
        QVERIFY(!editor.app.EditorDocument().IsModified());
        Redo(editor);
        QCOMPARE(editor.Text(), withSpeak);
        // The element is looked up again by index rather than through `speak`, since undo took
        // that tag out of the sequence and redo put one back. The page has to return with it,
        // though the panel holds p1.
        QCOMPARE(editor.At(3).m_pStageState->m_pPage, p2);
    }

    void aCancelledDialogInsertsNothing()
    {
        CCanvasEditor editor;
        const std::string original = editor.Text();
        editor.ChooseKind(ActionKind::Label);
        editor.ChooseMode("actionButton");
        // Set directly in `runner.handlers`, because this dialog has to end by being rejected.
        editor.runner.handlers["Label Settings"] = [](QDialog& dialog) { dialog.reject(); };
        editor.InsertAt(editor.PointOf(editor.Main(), 1));
        // The whole trace is compared, so this also shows that no message box followed the
        // cancelled dialog. The empty stack below shows that cancelling leaves no undo step
        // behind, not even one without effect.
        QCOMPARE(editor.runner.Trace(), QStringList{"dialog:Label Settings"});
        QCOMPARE(editor.Text(), original);
        QCOMPARE(editor.Stack()->count(), 0);
        QCOMPARE(editor.View()->Mode(), kModeAction);
        // Far from every insertion point a click does nothing at all.
        editor.ClickAt(QPoint(600, 500));
        // The one entry is the label dialog from before; a dialog or message caused by the far
        // click would make it two.
        QCOMPARE(editor.runner.shown.size(), std::size_t(1));
    }

    // Each row gives a script, a kind, whether to aim at a par branch, and the exact message
    // expected. The kind travels as an int and is cast back by the test. In the first row both
    // agent and page are lacking and the agent message is expected, so the agent is checked first.
    void preconditionsAreRefusedWithTheirMessages_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("intoBranch");
        QTest::addColumn<QString>("message");
        QTest::newRow("speak, no agent and no page")
            << QString() << int(ActionKind::Speak) << false << "Agent Needed: Create an agent first!";
        QTest::newRow("move, an agent but no page")
            << QString(kAgentOnly) << int(ActionKind::Move) << false << "Page Needed: Create a page first!";
        QTest::newRow("go-to, no label")
            << QString(kNoLabel) << int(ActionKind::Goto) << false << "Label Needed: Create a label first!";
        // The last two rows need a script with a par in it. They are refused for where the click
        // lands, not for something the document lacks.
        QTest::newRow("label into a par branch")
            << QString(kCanvasScript) << int(ActionKind::Label) << true << "Wrong place: Cannot place a Label here!";
        QTest::newRow("go-to into a par branch")
            << QString(kCanvasScript) << int(ActionKind::Goto) << true << "Wrong place: Cannot place a Goto here!";
    }

    void preconditionsAreRefusedWithTheirMessages()
    {
        QFETCH(QString, script);
        QFETCH(int, kind);
        QFETCH(bool, intoBranch);
        QFETCH(QString, message);
        // Kept in a named variable because `constData()` points into it; a temporary would be gone
        // at the end of the statement.
        const QByteArray bytes = script.toLatin1();
        CCanvasEditor editor(bytes.constData());
        const std::string original = editor.Text();
        // Action mode is entered with a kind that needs nothing; the panel's
        // Next button then reaches the kind, which a click refuses while the
        // canvas stays in Action mode.
        editor.ChooseKind(ActionKind::Pause);
        editor.ChooseMode("actionButton");
        editor.ChooseKind(static_cast<ActionKind>(kind));
        QCOMPARE(editor.View()->Mode(), kModeAction);
        // Branches are counted from 0 and insertion points from 1: this is the par's second
        // branch, behind its first element, or else the point before the first element of the main
        // sequence.
        const QPoint target = intoBranch ? editor.PointOf(editor.Branch(1), 2) : editor.PointOf(editor.Main(), 1);
        editor.InsertAt(target);
        // The list must hold this message and nothing else, so a second complaint or a repeated
        // one fails the row as well.
        QVERIFY2(editor.Messages() == QStringList{message}, qPrintable(editor.runner.Trace().join(", ")));
        QCOMPARE(editor.View()->Mode(), kModeAction);
        QCOMPARE(editor.Text(), original);
        QCOMPARE(editor.Stack()->count(), 0);
    }

    // A consult placed in the main sequence takes labels in its tests; moved
    // into a par branch, its tests are branch sequences and refuse them.
    void aConsultDecidesWhatItsTestsTake()
    {
        CCanvasEditor editor;
        CSeqTag& branch = editor.Branch(1);
        editor.ChooseKind(ActionKind::Consult);
        editor.ChooseMode("actionButton");
        // "New Value" opens from inside "Consult Settings", when its add button is clicked. Both
        // handlers must be in place before the canvas click, which runs the two dialogs, one
        // within the other, before it returns.
        editor.runner.handlers["New Value"] = [](QDialog& dialog) {
            QTest::keyClicks(Edit(dialog, "valueEdit"), "1");
            Click(CCanvasEditor::OkOf(dialog));
        };
        editor.OnDialog("Consult Settings", [](QDialog& dialog) {
            QTest::keyClicks(Child<QComboBox>(dialog, "targetCombo")->lineEdit(), "answer");
            Click(Button(dialog, "addValueButton"));
        });
        editor.InsertAt(editor.PointOf(editor.Main(), 1));
        auto* consult = dynamic_cast<CConsultTag*>(&editor.At(0));
        QVERIFY(consult);
        QCOMPARE(consult->m_tests.size(), std::size_t(1));
        // The reference is used across the drag and its undo, and so is `consult`. The test relies
        // on a move relinking the same objects instead of copying them.
        CSeqTag& test = consult->m_tests.front()->m_body;
        QCOMPARE(test.m_strKind, std::string("Seq"));

        editor.ChooseKind(ActionKind::Label);
        editor.OnDialog("Label Settings", [](QDialog& dialog) { QTest::keyClicks(Edit(dialog, "labelEdit"), "inside"); });
        editor.InsertAt(editor.PointOf(test, 1));
        QCOMPARE(test.m_elements.size(), std::size_t(1));
        // Two, because the script brings one label of its own. The new one is counted in the
        // document although it sits inside a consult's test.
        QCOMPARE(editor.Doc().m_labels.size(), std::size_t(2));

        editor.ChooseMode("arrowButton");
        editor.DragToPoint(*consult, branch, 2);
        QCOMPARE(consult->m_pParent, &branch);
        // The body is the same as before but its kind has followed the new parent, and the kind is
        // what decides whether labels and go-tos are accepted.
        QCOMPARE(test.m_strKind, std::string("Par"));
        editor.ChooseMode("actionButton");
        // The panel still holds Label from the earlier insertion, as going to the arrow and back
        // doesn't reset the kind. Point 2 lies behind the label "inside", which moved along with
        // the consult.
        editor.InsertAt(editor.PointOf(test, 2));
        QCOMPARE(editor.Messages(), QStringList{"Wrong place: Cannot place a Label here!"});
        // The refused label left nothing on the stack, so one undo reaches the drag, and the kind
        // goes back along with the parent.
        Undo(editor);
        QCOMPARE(test.m_strKind, std::string("Seq"));
        QCOMPARE(consult->m_pParent, &editor.Main());
    }

    void agentModeGivesASpeakTheCurrentAgent()
    {
        CCanvasEditor editor;
        const std::string original = editor.Text();
        CAgentSystem* a1 = editor.Doc().m_agents.at(0).get();
        CAgentSystem* a2 = editor.Doc().m_agents.at(1).get();
        editor.ChooseAgent(a2);
        editor.ChooseMode("agentButton");
        auto& speak = dynamic_cast<CSpeakTag&>(editor.At(0));
        editor.ClickAt(editor.On(speak));
        QCOMPARE(speak.m_pAgent, a2);
        QCOMPARE(InfoText(editor), QString("SPEAK TAG, AGENT:a2\nSENTENCE: Hello."));
        // A pause has no agent; a speak that has it already is no edit.
        editor.ClickAt(editor.On(*editor.Branch(1).m_elements.front()));
        editor.ClickAt(editor.On(speak));
        // Three clicks on elements but one step: only the first changed anything. Pushing a step
        // without effect would make the single undo below fall short of the original text.
        QCOMPARE(editor.Stack()->count(), 1);
        Undo(editor);
        QCOMPARE(speak.m_pAgent, a1);
        QCOMPARE(editor.Text(), original);
        Redo(editor);
        QCOMPARE(speak.m_pAgent, a2);

        // The right button steps to the next agent.
        QTest::mouseClick(editor.View(), Qt::RightButton, Qt::NoModifier, QPoint(600, 400));
        QCOMPARE(editor.Panel()->CurrentAgent(), a1);
    }

    void pageModeShowsTheCurrentPageFromAPar()
    {
        CCanvasEditor editor;
        const std::string original = editor.Text();
        CBackgroundPage* p1 = editor.Doc().m_pages.at(0).get();
        CBackgroundPage* p2 = editor.Doc().m_pages.at(1).get();
        editor.ChoosePage(p2);
        editor.ChooseMode("pageButton");
        editor.ClickAt(editor.On(editor.Par()));
        // One click on the par changes the stage its branches show as well, while the label before
        // it at index 1 keeps p1. The checks cover both branches between them, one before the undo
        // and one after the redo.
        QCOMPARE(editor.Par().m_pStageState->m_pPage, p2);
        QCOMPARE(editor.Branch(1).m_elements.front()->m_pStageState->m_pPage, p2);
        QCOMPARE(editor.At(1).m_pStageState->m_pPage, p1);
        QCOMPARE(editor.Stack()->text(0).isEmpty(), false);
        Undo(editor);
        QCOMPARE(editor.Text(), original);
        QCOMPARE(editor.Branch(1).m_elements.front()->m_pStageState->m_pPage, p1);
        Redo(editor);
        QCOMPARE(editor.Branch(0).m_elements.front()->m_pStageState->m_pPage, p2);

        QTest::mouseClick(editor.View(), Qt::RightButton, Qt::NoModifier, QPoint(600, 400));
        QCOMPARE(editor.Panel()->CurrentPage(), p1);
    }

    // Absent, on stage happy, neutral, unhappy, gone again; each click one
    // undo step.
    void inOutTakesFourClicksRoundTheMoods()
    {
        CCanvasEditor editor;
        const std::string original = editor.Text();
        CAgentSystem* a2 = editor.Doc().m_agents.at(1).get();
        editor.ChooseAgent(a2);
        editor.ChooseMode("inOutButton");
        CTag& label = editor.At(1);
        std::vector<std::string> texts{original};
        // Declared `short` because QCOMPARE wants both sides of one type and `MoodOf` returns
        // that. An absent agent reads as mood 0, so the round ends where it began.
        for (short mood : {1, 2, 3, 0}) {
            editor.ClickAt(editor.On(label));
            QCOMPARE(label.m_pStageState->HasAgent(a2), mood != 0);
            QCOMPARE(label.m_pStageState->MoodOf(a2), mood);
            texts.push_back(editor.Text());
        }
        // The text is back to the original, yet four steps remain: the clicks don't cancel out.
        // `texts` holds five entries, index 0 and index 4 being equal, and the undo loop walks
        // from 3 down to 0.
        QCOMPARE(editor.Stack()->count(), 4);
        QCOMPARE(texts.back(), original);
        for (int step = 3; step >= 0; --step) {
            Undo(editor);
            QCOMPARE(editor.Text(), texts[std::size_t(step)]);
        }
        QVERIFY(!editor.app.EditorDocument().IsModified());
    }

    void inOutOnAParBranchPutsTheAgentOnThePar()
    {
        CCanvasEditor editor;
        const std::string original = editor.Text();
        CAgentSystem* a2 = editor.Doc().m_agents.at(1).get();
        editor.ChooseAgent(a2);
        editor.ChooseMode("inOutButton");
        // The click lands on an element of the first branch, but the agent is looked for on the
        // par and in the second branch, since they share one stage.
        CTag& act = *editor.Branch(0).m_elements.front();
        editor.ClickAt(editor.On(act));
        QVERIFY(editor.Par().m_pStageState->HasAgent(a2));
        QVERIFY(editor.Branch(1).m_elements.front()->m_pStageState->HasAgent(a2));
        // The second click already takes the agent off. A par branch has no round through three
        // moods like the label in the main sequence.
        editor.ClickAt(editor.On(act));
        QVERIFY(!editor.Par().m_pStageState->HasAgent(a2));
        QCOMPARE(editor.Text(), original);
        Undo(editor);
        QVERIFY(editor.Par().m_pStageState->HasAgent(a2));
        Undo(editor);
        QCOMPARE(editor.Text(), original);
    }

    void theRightButtonStepsTheActionKind()
    {
        CCanvasEditor editor;
        editor.ChooseMode("actionButton");
        QCOMPARE(editor.Panel()->CurrentActionKind(), ActionKind::Speak);
        QTest::mouseClick(editor.View(), Qt::RightButton, Qt::NoModifier, QPoint(600, 400));
        QCOMPARE(editor.Panel()->CurrentActionKind(), ActionKind::Think);
        // Stepping the kind only changes the panel; no settings dialog opens until something is
        // inserted.
        QVERIFY(editor.runner.shown.empty());
    }

    void theInsertMenuChoosesTheKindForTheNextClick()
    {
        CCanvasEditor editor;
        CMainFrame* frame = editor.app.MainFrame();
        const struct {
            int command;
            ActionKind kind;
        } direct[] = {
            {ID_NEW_WAITING, ActionKind::Wait},
            {ID_NEW_BRANCH, ActionKind::Consult},
            {ID_NEW_PARALLELISM, ActionKind::Parallel},
        };
        for (const auto& entry : direct) {
            // Back to the arrow each time, so that reaching Action mode is the command's doing and
            // not left over from the previous entry.
            editor.ChooseMode("arrowButton");
            frame->Action(entry.command)->trigger();
            QCOMPARE(editor.View()->Mode(), kModeAction);
            QCOMPARE(editor.Panel()->CurrentActionKind(), entry.kind);
            // While Action mode is on, the panel doesn't show its Action button.
            QVERIFY(!editor.ModeButton("actionButton")->isVisible());
        }
        editor.runner.handlers["Add New Action"] = [](QDialog& chooser) { Click(Button(chooser, "addMoveButton")); };
        frame->Action(ID_NEW_ACTION)->trigger();
        QCOMPARE(editor.Panel()->CurrentActionKind(), ActionKind::Move);
        // Closed, the chooser changes nothing; from the XALO text the
        // command goes back to the canvas.
        editor.runner.handlers["Add New Action"] = [](QDialog& chooser) { chooser.reject(); };
        frame->Action(ID_NEW_ACTION)->trigger();
        QCOMPARE(editor.Panel()->CurrentActionKind(), ActionKind::Move);
        frame->Action(ID_TOGGLE_XALO)->trigger();
        frame->Action(ID_NEW_WAITING)->trigger();
        QCOMPARE(frame->ActiveView(), static_cast<QWidget*>(editor.View()));
        QCOMPARE(editor.Stack()->count(), 0);
    }

    // A panel shown again has no agent and no page: with a speak chosen its
    // Action button is off, and the Insert menu's New Action refuses a
    // speak with the reason until both are chosen. The entries whose kinds
    // need nothing lead to Action mode all the same.
    void theInsertMenuRefusesAnAgentsKindUntilAnAgentAndAPageAreChosen()
    {
        CCanvasEditor editor;
        QVERIFY(editor.ModeButton("actionButton")->isEnabled());
        QVERIFY(ClickMenuEntry(editor, "&View", "&Information"));
        QVERIFY(!editor.View()->PanelShown());
        QVERIFY(ClickMenuEntry(editor, "&View", "&Information"));
        QVERIFY(!editor.Panel()->CurrentAgent());
        QVERIFY(!editor.ModeButton("actionButton")->isEnabled());

        editor.runner.handlers["Add New Action"] = [](QDialog& chooser) { Click(Button(chooser, "addSpeakButton")); };
        // Not wanted until the last insertion of the test, where the speak is at last accepted;
        // the refusals before it must not reach this dialog.
        editor.OnDialog("Speak Settings", [](QDialog& dialog) { TypeSentence(dialog, "Nobody says this."); });
        const std::string original = editor.Text();
        // True means the entry was enabled: New Action is refused with a message after the
        // chooser, not by being greyed out.
        QVERIFY(ClickMenuEntry(editor, "Insert", "New Action"));
        QCOMPARE(editor.Messages(), QStringList{"Agent Needed: Choose an agent in the panel first!"});
        QCOMPARE(editor.View()->Mode(), kModeArrow);
        // The refusal left the canvas in arrow mode, so this click must insert nothing.
        editor.InsertAt(editor.PointOf(editor.Main(), 1));
        QCOMPARE(editor.Text(), original);
        for (const char* entry : {"New Waiting", "New Branch", "New Parallelism"}) {
            editor.ChooseMode("arrowButton");
            QVERIFY2(ClickMenuEntry(editor, "Insert", entry), entry);
            QCOMPARE(editor.View()->Mode(), kModeAction);
        }

        // An agent alone is not enough for a speak; with a page as well the
        // menu leads to Action mode again.
        editor.ChooseMode("arrowButton");
        // Drops the agent message recorded earlier, so the next comparison sees the page message
        // alone.
        editor.runner.shown.clear();
        CAgentSystem* a2 = editor.Doc().m_agents.at(1).get();
        CBackgroundPage* p1 = editor.Doc().m_pages.at(0).get();
        editor.ChooseAgent(a2);
        QVERIFY(ClickMenuEntry(editor, "Insert", "New Action"));
        QCOMPARE(editor.Messages(), QStringList{"Page Needed: Choose a page in the panel first!"});
        QCOMPARE(editor.View()->Mode(), kModeArrow);
        editor.ChoosePage(p1);
        QVERIFY(ClickMenuEntry(editor, "Insert", "New Action"));
        QCOMPARE(editor.View()->Mode(), kModeAction);
        editor.InsertAt(editor.PointOf(editor.Main(), 1));
        auto* speak = dynamic_cast<CSpeakTag*>(&editor.At(0));
        QVERIFY(speak);
        QCOMPARE(speak->m_pAgent, a2);
        QCOMPARE(speak->m_pStageState->m_pPage, p1);
    }

    void theInformationPanelComesAndGoes()
    {
        CCanvasEditor editor;
        QAction* information = editor.app.MainFrame()->Action(ID_VIEW_INFORMATION);
        CKorvelView* view = editor.View();
        QVERIFY(information->isChecked());
        QVERIFY(view->PanelWidth() > 0);
        QCOMPARE(editor.Panel()->geometry().right(), view->ClientRect().right());
        QCOMPARE(editor.Panel()->height(), view->ClientRect().height());
        const int canvasWidth = view->CanvasRect().width();
        // Chosen so that there is something to lose: the check near the end that the panel has no
        // agent would prove less if none had been picked.
        editor.ChooseAgent(editor.Doc().m_agents.at(1).get());

        information->trigger();
        QVERIFY(!view->PanelShown());
        QVERIFY(!information->isChecked());
        QCOMPARE(view->PanelWidth(), 0);
        QCOMPARE(view->CanvasRect().width(), view->ClientRect().width() - 1);
        QVERIFY(view->CanvasRect().width() > canvasWidth);
        // Without the panel there is no current agent: In/Out does nothing.
        view->SetMode(kModeInOut);
        editor.ClickAt(editor.On(editor.At(1)));
        QCOMPARE(editor.Stack()->count(), 0);

        information->trigger();
        QVERIFY(information->isChecked());
        QVERIFY(view->PanelShown());
        QCOMPARE(view->Mode(), kModeArrow);
        QCOMPARE(editor.Panel()->CurrentActionKind(), ActionKind::Speak);
        QVERIFY(!editor.Panel()->CurrentAgent());
        QCOMPARE(editor.Panel()->geometry().right(), view->ClientRect().right());
    }

    void theListButtonsOpenTheManagersAndFeedThePanel()
    {
        CCanvasEditor editor("");
        QVERIFY(!editor.Panel()->CurrentAgent());
        editor.runner.handlers["Add New Agent"] = [](QDialog& add) {
            QTest::keyClicks(Edit(add, "nameEdit"), "Anna");
            QTest::keyClicks(Edit(add, "characterEdit"), "Merlin");
            Click(Button(add, "addButton"));
        };
        // The list's add button opens "Add New Agent" from within this handler, so both are
        // registered before the panel button is clicked.
        editor.runner.handlers["Agent List"] = [](QDialog& list) {
            Click(Button(list, "addAgentButton"));
            Click(Button(list, "okButton"));
        };
        // A wait needs neither an agent nor a page.
        QAction* newWaiting = editor.app.MainFrame()->Action(ID_NEW_WAITING);
        QVERIFY(newWaiting->isEnabled());
        Click(Button(*editor.Panel(), "agentListButton"));
        QCOMPARE(editor.Doc().m_agents.size(), std::size_t(1));
        QCOMPARE(editor.Panel()->CurrentAgent(), editor.Doc().m_agents.front().get());
        QVERIFY(editor.ModeButton("agentButton")->isEnabled());
        // Agent mode needs only the agent just added, but the panel's kind is Speak, which also
        // needs a page, so the Action button stays off until the page list has been used.
        QVERIFY(!editor.ModeButton("actionButton")->isEnabled());

        editor.runner.handlers["Background Page List"] = [](QDialog& pages) {
            QTest::keyClicks(Edit(pages, "nameEdit"), "intro.html");
            Click(Button(pages, "addButton"));
            Click(Button(pages, "okButton"));
        };
        Click(Button(*editor.Panel(), "pageListButton"));
        QCOMPARE(editor.Panel()->CurrentPage(), editor.Doc().m_pages.front().get());
        QVERIFY(editor.ModeButton("actionButton")->isEnabled());

        // Undoing the page takes it out of the panel as well, and the
        // speak's Action button with it.
        Undo(editor);
        QVERIFY(!editor.Panel()->CurrentPage());
        QVERIFY(!editor.ModeButton("actionButton")->isEnabled());
        QVERIFY(newWaiting->isEnabled());
    }

    // Each mode shows its cursor, and its band follows the mouse.
    void modesShowTheirCursorAndBand()
    {
        CCanvasEditor editor;
        editor.ChooseAgent(editor.Doc().m_agents.at(1).get());
        editor.ChoosePage(editor.Doc().m_pages.at(1).get());
        const struct {
            const char* button;
            EditMode mode;
        } modes[] = {{"actionButton", kModeAction}, {"agentButton", kModeAgent}, {"pageButton", kModePage},
                     {"inOutButton", kModeInOut}};
        for (const auto& [mode, value] : modes) {
            editor.ChooseMode(mode);
            QCOMPARE(editor.View()->Mode(), value);
            // Compared as images, so that equal pictures pass even when they belong to separate
            // cursor objects.
            QCOMPARE(editor.View()->cursor().pixmap().toImage(), CursorForMode(value).pixmap().toImage());
            QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(editor.View()));
            const QPoint over = editor.On(editor.At(0)) + QPoint(0, 3);
            // The pointer first goes somewhere else, so the next move really is a move onto the
            // element. The canvas holds the mouse capture while the band shows there, and must let
            // go again near the right edge, or the panel beside it would get no mouse events.
            QTest::mouseMove(editor.View(), QPoint(700, 600));
            QTest::mouseMove(editor.View(), over);
            QVERIFY2(editor.View()->HoldsCapture(), mode);
            QTest::mouseMove(editor.View(), QPoint(editor.View()->CanvasRect().right() - 5, 650));
            QVERIFY2(!editor.View()->HoldsCapture(), mode);
        }
    }
};

// The `.moc` include after this line is needed because the Q_OBJECT class is defined in a source
// file, so its generated code has to be compiled along with it.
KORVEL_EDITOR_TEST_MAIN(CanvasModesTest)
#include "test_canvas_modes.moc"
