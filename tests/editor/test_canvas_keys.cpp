// The canvas driven by the keyboard: arrow keys, Home and End move the
// selection through sequences, pars and consults and keep it in view; F12
// and Ctrl+click follow a go-to, Alt+Left goes back; Insert adds a new
// element after the selection through the chooser and the placement rules;
// Ctrl+1 to Ctrl+5 choose the modes; Tab reaches the canvas and the panel.
#include <QApplication>
#include <QScrollBar>

#include "CanvasTestSupport.h"
#include "editing/ByteText.h"

namespace {

// A script taller than the canvas: label "top", forty pauses, a consult
// with two tests, a go-to back to the top.
std::string LongScript()
{
    // The scene and page are not elements of the main sequence, so it holds the label at index 0,
    // pauses 100 to 139 at 1 to 40, the consult at 41 and the go-to at 42. Tests below use these
    // indexes, so a change to the script or the number of pauses must be matched there.
    std::string text =
        "<xalo>\r\n<head>\r\n"
        "<agent id=\"a1\" character=\"Merlin\" system=\"MSAgent\" x=\"0\" y=\"0\"/>\r\n"
        "</head>\r\n<body>\r\n<seq>\r\n<scene agents=\"a1\">\r\n<page ref=\"p1.html\">\r\n"
        "<label id=\"top\"/>\r\n";
    for (int i = 0; i < 40; ++i)
        text += "<pause pause=\"" + std::to_string(100 + i) + "\"/>\r\n";
    text += "<consult target=\"answer\">\r\n"
            "<test value=\"1\">\r\n<pause pause=\"1\"/>\r\n</test>\r\n"
            "<test value=\"2\">\r\n<pause pause=\"2\"/>\r\n</test>\r\n"
            "</consult>\r\n"
            "<goto to=\"top\"/>\r\n"
            "</page>\r\n</scene>\r\n</seq>\r\n</body>\r\n</xalo>\r\n";
    return text;
}

// Sends the key straight to the view, whichever widget has the focus. The key is an int so that
// the step tables below can hold it in plain structs.
void Press(CCanvasEditor& editor, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QTest::keyClick(editor.View(), static_cast<Qt::Key>(key), modifiers);
}

// Whether the element's box lies wholly inside the visible canvas, as the
// view draws it now.
bool InView(CCanvasEditor& editor, const CTag& element)
{
    // Zones belong to a drawn frame, so the view is repainted first; otherwise a scroll or edit
    // just made would be judged by old positions.
    editor.View()->RepaintNow();
    // The first zone of the element decides; a par, for one, can own several, its header coming
    // first. An element without a zone falls through to false, so a false result means either
    // scrolled out, even partly, or not drawn.
    for (const CHitZone& zone : editor.View()->Frame().m_zones.Zones()) {
        if (zone.m_pElement == &element)
            return editor.View()->CanvasRect().contains(editor.View()->ToWidget(zone.Rect()));
    }
    return false;
}

// Answers the chooser by clicking the kind's button.
void ChooseInChooser(CCanvasEditor& editor, const char* button)
{
    // The handler is stored under the dialog's title and runs only when that dialog opens, so this
    // must be called before the key press that opens the chooser. The lambda keeps just the
    // pointer, so the button name must outlive it, as a string literal does.
    editor.runner.handlers["Add New Action"] = [button](QDialog& dialog) { Click(Button(dialog, button)); };
}

}  // namespace

// A par of twelve branches, each with one pause: wider than the canvas.
std::string WideScript()
{
    // There is no scene, page or agent here, and the par is element 0 of the main sequence. Its
    // pauses run from 10 to 21, one to a branch.
    std::string text = "<xalo>\r\n<head>\r\n</head>\r\n<body>\r\n<seq>\r\n<par>\r\n";
    for (int i = 0; i < 12; ++i)
        text += "<seq>\r\n<pause pause=\"" + std::to_string(10 + i) + "\"/>\r\n</seq>\r\n";
    text += "</par>\r\n</seq>\r\n</body>\r\n</xalo>\r\n";
    return text;
}

// Every test builds its own editor, so selection, history and undo stack start fresh each time.
// Only the settings folder is shared, and as a member it lasts until the last test has run.
class CanvasKeysTest : public QObject {
    Q_OBJECT
    QTemporaryDir m_settings;

private slots:
    // Qt Test runs this once before the other slots, so the private settings are in place before
    // the first editor is built.
    void initTestCase() { UsePrivateSettings(m_settings); }

    void arrowKeysWalkSequencesAndColumns()
    {
        CCanvasEditor editor;
        // The references stay good for the whole walk because navigation edits nothing. The main
        // sequence is speak, label, par, move, go-to; the par's first branch holds the act and its
        // second the pause.
        CTag& speak = editor.At(0);
        CTag& label = editor.At(1);
        CParTag& par = editor.Par();
        CTag& act = *editor.Branch(0).m_elements.at(0);
        CTag& pause = *editor.Branch(1).m_elements.at(0);
        CTag& move = editor.At(3);
        CTag& go = editor.At(4);
        // Without a selection an arrow key selects the topmost box in view.
        Press(editor, Qt::Key_Down);
        QCOMPARE(editor.View()->SelectedElement(), &speak);
        // Each step starts from the selection the one before it left, so the order matters. Right
        // enters the par and moves across its branches, Left moves back and then out to the par.
        // Down from the act, the last in its branch, goes on to the move, while Up from the move
        // lands on the par itself and not inside it. A key with nowhere to go keeps the selection,
        // as in steps 4, 12, 14 and 16, counted from 0.
        const struct {
            int key;
            CTag* expected;
        } steps[] = {
            {Qt::Key_Down, &label}, {Qt::Key_Down, &par},  {Qt::Key_Right, &act},  {Qt::Key_Right, &pause},
            {Qt::Key_Right, &pause}, {Qt::Key_Left, &act},  {Qt::Key_Left, &par},   {Qt::Key_Right, &act},
            {Qt::Key_Down, &move},  {Qt::Key_Up, &par},    {Qt::Key_Down, &move},  {Qt::Key_Down, &go},
            {Qt::Key_Down, &go},    {Qt::Key_Home, &speak}, {Qt::Key_Up, &speak},   {Qt::Key_End, &go},
            {Qt::Key_Left, &go},
        };
        int n = 0;
        for (const auto& step : steps) {
            Press(editor, step.key);
            QVERIFY2(editor.View()->SelectedElement() == step.expected, qPrintable(QString("step %1").arg(n)));
            ++n;
        }
        // The panel describes what the keys selected.
        QCOMPARE(editor.Panel()->InfoText(), TextFromBytes(go.GetInfo()));
        // Moving the selection is not an edit, so it must leave nothing to undo.
        QCOMPARE(editor.Stack()->count(), 0);
    }

    void homeAndEndScrollWithoutASelection()
    {
        const std::string script = LongScript();
        CCanvasEditor editor(script.c_str());
        QScrollBar* bar = editor.View()->VerticalScrollBar();
        // An enabled bar shows that the script really is taller than the canvas; without that the
        // minimum and maximum checks would prove nothing.
        QVERIFY(bar->isEnabled());
        Press(editor, Qt::Key_End);
        // Unlike Down, which picks a box when none is selected, End only scrolls here.
        QCOMPARE(editor.View()->SelectedElement(), nullptr);
        QCOMPARE(bar->value(), bar->maximum());
        Press(editor, Qt::Key_Home);
        QCOMPARE(bar->value(), bar->minimum());
    }

    void theSelectionIsKeptInView()
    {
        const std::string script = LongScript();
        CCanvasEditor editor(script.c_str());
        CTag& label = editor.At(0);
        auto& consult = dynamic_cast<CConsultTag&>(editor.At(41));
        CTag& go = editor.At(42);
        editor.ClickAt(editor.On(label));
        QCOMPARE(editor.View()->SelectedElement(), &label);
        // The go-to must start out of view, or finding it in view after End would not show that
        // the canvas scrolled.
        QVERIFY(!InView(editor, go));
        Press(editor, Qt::Key_End);
        QCOMPARE(editor.View()->SelectedElement(), &go);
        QVERIFY(InView(editor, go));
        QVERIFY(!InView(editor, label));
        // Into the consult's tests and up again, a box at a time.
        Press(editor, Qt::Key_Up);
        // Up has gone from the go-to to the consult. The first Right enters the pause of test 1,
        // the second moves across to the pause of test 2.
        Press(editor, Qt::Key_Right);
        Press(editor, Qt::Key_Right);
        CTag& second = *consult.m_tests.at(1)->m_body.m_elements.at(0);
        QCOMPARE(editor.View()->SelectedElement(), &second);
        QVERIFY(InView(editor, second));
        // The first Up leaves the test for the consult at index 41, and the other 40 climb the
        // pauses one by one from index 40 to index 1. The view is checked after each key, so a box
        // that is out of sight for a single step fails too.
        for (int i = 0; i < 41; ++i) {
            Press(editor, Qt::Key_Up);
            QVERIFY2(InView(editor, *editor.View()->SelectedElement()), qPrintable(QString("up %1").arg(i)));
        }
        QCOMPARE(editor.View()->SelectedElement(), &editor.At(1));
        Press(editor, Qt::Key_Home);
        QCOMPARE(editor.View()->SelectedElement(), &label);
        QVERIFY(InView(editor, label));
        QVERIFY(!InView(editor, go));
    }

    void rightAndLeftKeepAWideParsBranchesInView()
    {
        const std::string script = WideScript();
        CCanvasEditor editor(script.c_str());
        auto& par = dynamic_cast<CParTag&>(editor.At(0));
        CTag& last = *par.m_branches.back()->m_elements.front();
        QVERIFY(!InView(editor, last));
        editor.ClickAt(editor.On(par));
        // The first Right goes from the par into branch 0 and each later one moves a branch on, so
        // twelve presses visit all twelve.
        for (const auto& branch : par.m_branches) {
            Press(editor, Qt::Key_Right);
            QCOMPARE(editor.View()->SelectedElement(), branch->m_elements.front().get());
            QVERIFY(InView(editor, *branch->m_elements.front()));
        }
        // The first branch has left the canvas, which proves that the way back has to scroll as
        // well.
        QVERIFY(!InView(editor, *par.m_branches.front()->m_elements.front()));
        // The selection is on branch 11, so the first Left must land on branch 10. The index is
        // lowered before the body runs, which gives 10 down to 0 and stops without an unsigned
        // index going below zero inside the loop.
        for (std::size_t i = par.m_branches.size() - 1; i-- > 0;) {
            Press(editor, Qt::Key_Left);
            QVERIFY(InView(editor, *par.m_branches[i]->m_elements.front()));
        }
        // One more Left from the first branch steps out to the par, and the canvas is back at its
        // left side.
        Press(editor, Qt::Key_Left);
        QCOMPARE(editor.View()->SelectedElement(), &par);
        QVERIFY(!InView(editor, last));
    }

    void f12AndCtrlClickFollowTheGotoAndAltLeftGoesBack()
    {
        const std::string script = LongScript();
        CCanvasEditor editor(script.c_str());
        CTag& label = editor.At(0);
        CTag& go = editor.At(42);
        editor.ClickAt(editor.On(editor.At(5)));
        // F12 on anything but a go-to does nothing.
        Press(editor, Qt::Key_F12);
        QCOMPARE(editor.View()->SelectedElement(), &editor.At(5));
        Press(editor, Qt::Key_End);
        Press(editor, Qt::Key_F12);
        QCOMPARE(editor.View()->SelectedElement(), &label);
        QVERIFY(InView(editor, label));
        QVERIFY(!InView(editor, go));
        Press(editor, Qt::Key_Left, Qt::AltModifier);
        QCOMPARE(editor.View()->SelectedElement(), &go);
        QVERIFY(InView(editor, go));

        // Ctrl+click on the go-to jumps; a plain click only selects it.
        editor.ClickAt(editor.On(editor.At(40)));
        // The point is taken once and used for both clicks, so the plain click must not scroll the
        // go-to away from it.
        const QPoint onGo = editor.On(go);
        QTest::mouseMove(editor.View(), onGo);
        QTest::mouseClick(editor.View(), Qt::LeftButton, Qt::NoModifier, onGo);
        QCOMPARE(editor.View()->SelectedElement(), &go);
        QTest::mouseClick(editor.View(), Qt::LeftButton, Qt::ControlModifier, onGo);
        QCOMPARE(editor.View()->SelectedElement(), &label);
        QVERIFY(InView(editor, label));
        // A press with Ctrl held must end as a jump and not leave a drag under way.
        QVERIFY(!editor.View()->DragFragment());
        // Back along the history: the go-to, then the box selected before
        // the first jump, then nothing more.
        Press(editor, Qt::Key_Left, Qt::AltModifier);
        QCOMPARE(editor.View()->SelectedElement(), &go);
        Press(editor, Qt::Key_Left, Qt::AltModifier);
        QCOMPARE(editor.View()->SelectedElement(), &go);
        QCOMPARE(editor.Stack()->count(), 0);
    }

    void theHistorySkipsWhatAnEditRemoved()
    {
        CCanvasEditor editor;
        // The reference outlives the deletion below, because elements are held by pointer and
        // removing the move does not relocate the go-to. Its index does change, from 4 to 3, so
        // At(4) could not be used afterwards.
        CTag& go = editor.At(4);
        editor.ClickAt(editor.On(editor.At(3)));
        // Each call records the box that was selected before it, so the two calls store the move
        // and then the go-to.
        editor.View()->SelectAndReveal(go);
        editor.View()->SelectAndReveal(editor.At(1));
        // Back history: the move, the go-to. Delete removes the move.
        editor.ClickAt(editor.On(editor.At(3)));
        Press(editor, Qt::Key_Delete);
        QCOMPARE(editor.Main().m_elements.size(), std::size_t(4));
        QCOMPARE(editor.View()->SelectedElement(), nullptr);
        Press(editor, Qt::Key_Left, Qt::AltModifier);
        QCOMPARE(editor.View()->SelectedElement(), &go);
        // The move's step is gone with it: nothing further back.
        Press(editor, Qt::Key_Left, Qt::AltModifier);
        QCOMPARE(editor.View()->SelectedElement(), &go);
    }

    void theChooserOffersEveryKind()
    {
        CCanvasEditor editor;
        QStringList offered;
        // The buttons are collected as the dialog's children, so both their order and their number
        // are checked, and any further push button in the chooser would fail the comparison.
        // Rejecting the dialog then has to leave the script alone.
        editor.runner.handlers["Add New Action"] = [&offered](QDialog& dialog) {
            for (QPushButton* button : dialog.findChildren<QPushButton*>())
                offered << button->text();
            dialog.reject();
        };
        Press(editor, Qt::Key_Insert);
        QCOMPARE(offered, QStringList({"Add Speak", "Add Think", "Add Move", "Add Emotion", "Add Act",
                                       "Add Execute", "Add Wait", "Add Pause", "Add Label", "Add Go to",
                                       "Add Consult", "Add Parallel"}));
        QCOMPARE(editor.Stack()->count(), 0);
    }

    void insertAddsAfterTheSelection_data()
    {
        QTest::addColumn<int>("select");   // -1 none, 0..4 main, 10 the act in branch 0
        QTest::addColumn<bool>("inBranch");   // where the new element goes: branch 0 or the main sequence
        QTest::addColumn<int>("position");
        // The position is the index of the new element once it is in. After the label at 1 it is
        // 2; without a selection it is 5, the end of a main sequence of five.
        QTest::newRow("after the label") << 1 << false << 2;
        QTest::newRow("after the par") << 2 << false << 3;
        QTest::newRow("after the act, in its branch") << 10 << true << 1;
        QTest::newRow("no selection: at the end") << -1 << false << 5;
    }
    void insertAddsAfterTheSelection()
    {
        QFETCH(int, select);
        QFETCH(bool, inBranch);
        QFETCH(int, position);
        CCanvasEditor editor;
        if (select >= 0) {
            CTag& element = select == 10 ? *editor.Branch(0).m_elements.at(0) : editor.At(select);
            editor.ClickAt(editor.On(element));
        }
        // Both handlers must be in place before Insert, since the settings dialog follows the
        // chooser within the same key press.
        ChooseInChooser(editor, "addPauseButton");
        editor.OnDialog("Pause Settings", [](QDialog& dialog) { Retype(Edit(dialog, "pauseEdit"), "750"); });
        Press(editor, Qt::Key_Insert);
        QCOMPARE(editor.runner.Trace(), QStringList({"dialog:Add New Action", "dialog:Pause Settings"}));
        // Choosing, filling in and placing the element together make a single undo step, so one
        // undo below takes the pause out again.
        QCOMPARE(editor.Stack()->count(), 1);
        CSeqTag& sequence = inBranch ? editor.Branch(0) : editor.Main();
        CTag* inserted = sequence.m_elements.at(position).get();
        // The kind is checked first because the cast on the next line is unchecked; a mismatch
        // ends the test here.
        QCOMPARE(inserted->Kind(), EElementKind::Pause);
        QCOMPARE(static_cast<CPauseTag*>(inserted)->m_nPause, 750);
        QCOMPARE(editor.View()->SelectedElement(), inserted);
        QVERIFY(InView(editor, *inserted));
        editor.app.MainFrame()->Action(ID_EDIT_UNDO)->trigger();
        QCOMPARE(editor.Text().find("750"), std::string::npos);
    }

    void insertIsRefusedWherePlacementRefuses()
    {
        CCanvasEditor editor;
        // A label may not stand in a par branch.
        editor.ClickAt(editor.On(*editor.Branch(0).m_elements.at(0)));
        ChooseInChooser(editor, "addLabelButton");
        const std::string before = editor.Text();
        Press(editor, Qt::Key_Insert);
        QCOMPARE(editor.Messages(), QStringList{"Wrong place: Cannot place a Label here!"});
        // The trace holds no settings dialog: the place is checked right after the choice, before
        // the user is asked to fill anything in.
        QCOMPARE(editor.runner.Trace(), QStringList({"dialog:Add New Action", "message:Wrong place"}));
        QCOMPARE(editor.Text(), before);
        QCOMPARE(editor.Stack()->count(), 0);
    }

    void cancellingTheSettingsInsertsNothing()
    {
        CCanvasEditor editor;
        editor.ClickAt(editor.On(editor.At(0)));
        // No handler is set for the Wait Settings dialog, and the test relies on it then closing
        // without being accepted.
        ChooseInChooser(editor, "addWaitButton");
        const std::string before = editor.Text();
        Press(editor, Qt::Key_Insert);
        QCOMPARE(editor.runner.Trace(), QStringList({"dialog:Add New Action", "dialog:Wait Settings"}));
        QCOMPARE(editor.Text(), before);
        QCOMPARE(editor.Stack()->count(), 0);
        QCOMPARE(editor.View()->SelectedElement(), &editor.At(0));
        QCOMPARE(editor.View()->Mode(), kModeArrow);
    }

    void ctrlDigitsChooseTheModes()
    {
        CCanvasEditor editor;
        editor.View()->setFocus();
        // Ctrl+1 comes last, when page mode is on, so that arriving at kModeArrow is a real
        // change.
        const struct {
            int key;
            EditMode mode;
            const char* button;
        } modes[] = {
            {Qt::Key_2, kModeAction, "actionButton"}, {Qt::Key_3, kModeAgent, "agentButton"},
            {Qt::Key_4, kModeInOut, "inOutButton"},   {Qt::Key_5, kModePage, "pageButton"},
            {Qt::Key_1, kModeArrow, "arrowButton"},
        };
        for (const auto& m : modes) {
            Press(editor, m.key, Qt::ControlModifier);
            // A button's key clicks it as shown, a moment later.
            QTRY_COMPARE(editor.View()->Mode(), m.mode);
            // Digit key codes are consecutive, so Qt::Key_2 minus Qt::Key_0 gives 2 and the
            // tooltip must mention Ctrl+2.
            QVERIFY(editor.ModeButton(m.button)->toolTip().contains(QString("Ctrl+%1").arg(m.key - Qt::Key_0)));
        }
    }

    void ctrlDigitsLeaveModesThatCannotBeChosen()
    {
        // A new script has no agent and no page: Agent and Page mode wait.
        CCanvasEditor editor("");
        editor.View()->setFocus();
        for (int key : {Qt::Key_3, Qt::Key_5}) {
            Press(editor, key, Qt::ControlModifier);
            // A polling comparison would pass at once here, because the mode is already the
            // expected one. The fixed wait gives a delayed click time to do its work, so it must
            // stay longer than that delay.
            QTest::qWait(300);
            QCOMPARE(editor.View()->Mode(), kModeArrow);
        }
        // In/out mode needs neither agent nor page, so this shows that the keys do arrive and that
        // the two above were really turned down.
        Press(editor, Qt::Key_4, Qt::ControlModifier);
        QTRY_COMPARE(editor.View()->Mode(), kModeInOut);
    }

    void tabReachesTheCanvasAndThePanel()
    {
        CCanvasEditor editor;
        editor.View()->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), editor.View());
        bool reachedPanel = false;
        bool backOnCanvas = false;
        // The limit of 40 makes a focus chain that never returns fail instead of running forever.
        // Coming back counts only after the panel was reached, so a Tab that stays on the canvas
        // does not pass.
        for (int i = 0; i < 40 && !backOnCanvas; ++i) {
            // The key goes to whichever widget has the focus now, since Tab moves on from there.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QWidget* focus = QApplication::focusWidget();
            reachedPanel = reachedPanel || (focus && editor.Panel()->isAncestorOf(focus));
            backOnCanvas = reachedPanel && focus == editor.View();
        }
        QVERIFY(reachedPanel);
        QVERIFY(backOnCanvas);
        // The canvas takes its keys again once Tab has brought it back.
        Press(editor, Qt::Key_Down);
        QCOMPARE(editor.View()->SelectedElement(), &editor.At(0));
    }
};

KORVEL_EDITOR_TEST_MAIN(CanvasKeysTest)
#include "test_canvas_keys.moc"
