// Arrow mode driven by real mouse and key events: selecting, dragging to
// another insertion point, dropping far away, Escape, Delete and Enter,
// panning with the right button, double clicks; each edit one undo step
// that gives back the exact script, and nothing left pointing at what an
// edit or a new document took away.
#include <QComboBox>

#include "CanvasTestSupport.h"
#include "model/ScriptEdits.h"
#include "ui/ModeCursors.h"

// Gives each test an editor of its own, sends mouse and key events to the canvas view, and
// compares the script text, the element tree and the undo stack with what the gesture is meant to
// leave. Elements are fetched by an index from 0 through At and Branch, while the insertion points
// passed to DragToPoint and PointOf count from 1. Dialog handlers and answers are set up before
// the event that needs them, because the dialog runs inside that event. Tests that look at a drag
// halfway press and move by hand instead of calling Drag, so that they can inspect the fragment
// before the release.
class CanvasArrowTest : public QObject {
    Q_OBJECT
    QTemporaryDir m_settings;

    // Undo gives back `before`, redo `after`, and the modified mark follows:
    // `before` is the script as opened when `savedBefore`.
    static void CheckUndoRedo(CCanvasEditor& editor, const std::string& before, const std::string& after,
                              bool savedBefore = true)
    {
        // The edit under test must be applied and be the latest step on the stack when this is
        // called. The script is left redone, so a caller can go on from `after`. A failing check
        // returns from this helper, not from the test that called it.
        QVERIFY(editor.app.EditorDocument().IsModified());
        editor.app.MainFrame()->Action(ID_EDIT_UNDO)->trigger();
        QCOMPARE(editor.Text(), before);
        QCOMPARE(editor.app.EditorDocument().IsModified(), !savedBefore);
        editor.app.MainFrame()->Action(ID_EDIT_REDO)->trigger();
        QCOMPARE(editor.Text(), after);
        QVERIFY(editor.app.EditorDocument().IsModified());
    }

private slots:
    void initTestCase() { UsePrivateSettings(m_settings); }

    void aDragMovesTheElementAndKeepsItsStage()
    {
        CCanvasEditor editor;
        const std::string before = editor.Text();
        // The reference is still good after the drop because the same element object is moved, not
        // a copy; the address check further down relies on that. The stage is copied now, so that
        // the comparison is with its state before the drag.
        CTag& speak = editor.At(0);
        const CStageState stage = *speak.m_pStageState;
        // Below the label: the second insertion point once the speak has
        // left, position 2 of the main sequence.
        editor.DragToPoint(speak, editor.Main(), 2);
        QCOMPARE(editor.Stack()->count(), 1);
        QCOMPARE(editor.Stack()->text(0), QString("Move Speak"));
        // With the speak lifted out, the label stands at index 0 and the second insertion point is
        // index 1. The speak therefore ends at index 1, although it was dropped at position 2.
        QCOMPARE(editor.Main().m_elements.at(1).get(), &speak);
        QCOMPARE(editor.At(0).m_strName, std::string("Label"));
        QVERIFY(speak.m_pStageState->ShowsSameStage(stage));
        QVERIFY(!editor.View()->DragFragment());
        const std::string after = editor.Text();
        QVERIFY(after != before);
        CheckUndoRedo(editor, before, after);
    }

    // The label starts at index 1. Once it is lifted out, insertion point 2 is again index 1, the
    // place it came from, so the drop changes nothing and must not push an empty undo step or set
    // the modified mark.
    void aDropBackInPlaceIsNoEdit()
    {
        CCanvasEditor editor;
        const std::string before = editor.Text();
        editor.DragToPoint(editor.At(1), editor.Main(), 2);
        QCOMPARE(editor.Stack()->count(), 0);
        QCOMPARE(editor.Text(), before);
        QVERIFY(!editor.app.EditorDocument().IsModified());
    }

    void theFragmentFollowsTheMouseWhileTheElementIsOutOfTheScript()
    {
        CCanvasEditor editor;
        CTag& move = editor.At(3);
        const QPoint from = editor.On(move);
        const CHitZone* zone = editor.View()->HitTestAt(from);
        // The corner is read before the press, while the move still stands in the script. It fixes
        // the grip for the whole drag: with the first move at (2, 1) and the last at (200, 40)
        // from the press, the fragment's origin has to be this corner plus (198, 39).
        const QPoint topLeft(zone->m_nLeft, zone->m_nTop);
        QTest::mouseMove(editor.View(), from);
        QTest::mousePress(editor.View(), Qt::LeftButton, Qt::NoModifier, from);
        editor.MoveTo(from + QPoint(200, 40), from);
        CScriptRoot* fragment = editor.View()->DragFragment();
        QVERIFY(fragment);
        QCOMPARE(fragment->m_elements.size(), std::size_t(1));
        // The fragment holds the element itself, and the main sequence is down from five elements
        // to four: during a drag the element has one owner at a time.
        QCOMPARE(fragment->m_elements.front().get(), &move);
        QCOMPARE(editor.Main().m_elements.size(), std::size_t(4));
        // It keeps its place under the mouse from where the drag began: the
        // first move, two pixels right of the press and one down.
        QCOMPARE(QPoint(fragment->m_nOriginX, fragment->m_nOriginY),
                 from + QPoint(200, 40) - (from + QPoint(2, 1) - topLeft));
        QVERIFY(editor.View()->Frame().m_bFragmentDrawn);
        QTest::mouseRelease(editor.View(), Qt::LeftButton, Qt::NoModifier, from + QPoint(200, 40));
    }

    void aDropFarAwayRemovesALabelAndUndoPutsItBack()
    {
        CCanvasEditor editor;
        const std::string before = editor.Text();
        // Both pointers are taken before the removal and used after the undo, which shows that the
        // undo brings back the same label object and that the go-to's link to it works again
        // without being set anew.
        auto* label = dynamic_cast<CLabelTag*>(&editor.At(1));
        auto* jump = dynamic_cast<CGotoTag*>(&editor.At(4));
        QVERIFY(label && jump);
        // The drop far away asks before it removes the element, so the answer has to be waiting
        // before the drag starts.
        editor.runner.askAnswers = {QMessageBox::Yes};
        editor.Drag(editor.On(*label), QPoint(500, 500));
        QCOMPARE(editor.Stack()->text(0), QString("Remove Label"));
        QCOMPARE(editor.Main().m_elements.size(), std::size_t(4));
        QVERIFY(editor.Doc().m_labels.empty());
        QVERIFY(HasMissingLabel(*jump));
        QVERIFY(!editor.View()->SelectedElement());
        const std::string after = editor.Text();
        CheckUndoRedo(editor, before, after);
        // With the label gone there is nothing for a new go-to to jump to.
        editor.View()->ChooseActionKind(ActionKind::Goto);
        editor.InsertAt(editor.PointOf(editor.Main(), 1));
        QCOMPARE(editor.Messages(), QStringList{"Label Needed: Create a label first!"});

        // One undo is enough to bring the label back, which also shows that the refused go-to
        // above pushed no step of its own: otherwise this undo would have taken back that step
        // instead.
        editor.app.MainFrame()->Action(ID_EDIT_UNDO)->trigger();
        QCOMPARE(editor.Doc().m_labels, std::vector<CLabelTag*>{label});
        QVERIFY(!HasMissingLabel(*jump));
        // Filled by the handler while InsertAt runs the dialog, so the list is complete when
        // InsertAt returns. The handler holds it by reference, and it must outlive that call.
        QStringList offered;
        editor.OnDialog("Go to Settings", [&offered](QDialog& dialog) {
            auto* labels = Child<QComboBox>(dialog, "labelCombo");
            for (int i = 0; i < labels->count(); ++i)
                offered << labels->itemText(i);
        });
        editor.InsertAt(editor.PointOf(editor.Main(), 1));
        QCOMPARE(offered, QStringList{"start"});
        QCOMPARE(editor.At(0).m_strName, std::string("Goto"));
    }

    void escapePutsTheDraggedElementBack()
    {
        CCanvasEditor editor;
        const std::string before = editor.Text();
        CTag& pause = *editor.Branch(1).m_elements.front();
        const QPoint from = editor.On(pause);
        QTest::mouseMove(editor.View(), from);
        QTest::mousePress(editor.View(), Qt::LeftButton, Qt::NoModifier, from);
        editor.MoveTo(QPoint(500, 500), from);
        QVERIFY(editor.View()->DragFragment());
        // The pause is the sole element of this branch, so the branch is empty for as long as the
        // drag lasts.
        QVERIFY(editor.Branch(1).m_elements.empty());
        QTest::keyClick(editor.View(), Qt::Key_Escape);
        QVERIFY(!editor.View()->DragFragment());
        QCOMPARE(editor.Branch(1).m_elements.front().get(), &pause);
        // The button is still down after Escape. Its release lands where a drop would count as far
        // away, so an unchanged text and an empty stack prove that the drag was really over and
        // not just hidden.
        QTest::mouseRelease(editor.View(), Qt::LeftButton, Qt::NoModifier, QPoint(500, 500));
        QCOMPARE(editor.Text(), before);
        QCOMPARE(editor.Stack()->count(), 0);
    }

    void undoDuringADragPutsTheElementBackFirst()
    {
        CCanvasEditor editor;
        const std::string original = editor.Text();
        editor.runner.askAnswers = {QMessageBox::Yes};
        // This puts one step on the stack for the undo to take back. The speak dragged next is a
        // second, unfinished change that has no step yet.
        editor.Drag(editor.On(editor.At(1)), QPoint(500, 500));   // removes the label
        CTag& speak = editor.At(0);
        const QPoint from = editor.On(speak);
        QTest::mouseMove(editor.View(), from);
        QTest::mousePress(editor.View(), Qt::LeftButton, Qt::NoModifier, from);
        editor.MoveTo(QPoint(400, 300), from);
        QVERIFY(editor.View()->DragFragment());
        // The shortcut goes to the main frame, which holds the undo action, while the canvas is
        // still in the middle of the drag. The text can match the original only if the speak is
        // back as well as the label.
        QTest::keyClick(editor.app.MainFrame(), Qt::Key_Z, Qt::ControlModifier);
        QVERIFY(!editor.View()->DragFragment());
        QCOMPARE(editor.Text(), original);
        QTest::mouseRelease(editor.View(), Qt::LeftButton, Qt::NoModifier, QPoint(400, 300));
        QCOMPARE(editor.Text(), original);
    }

    void aNewDocumentDuringADragLeavesNothingBehind()
    {
        CCanvasEditor editor;
        const QPoint from = editor.On(editor.At(0));
        QTest::mouseMove(editor.View(), from);
        QTest::mousePress(editor.View(), Qt::LeftButton, Qt::NoModifier, from);
        editor.MoveTo(QPoint(400, 300), from);
        QVERIFY(editor.View()->DragFragment());
        // The new document replaces the tree that the dragged element belongs to. The release that
        // follows must not drop that element into the new, empty script, nor record a step for it.
        editor.app.OnFileNew();
        QVERIFY(!editor.View()->DragFragment());
        QTest::mouseRelease(editor.View(), Qt::LeftButton, Qt::NoModifier, QPoint(400, 300));
        QVERIFY(editor.Main().m_elements.empty());
        QCOMPARE(editor.Stack()->count(), 0);
        QVERIFY(!editor.app.EditorDocument().IsModified());
    }

    // A click selects, Delete removes the selection in one step, Enter opens
    // its settings dialog, whose confirmed change is one step as well.
    void keysActOnTheSelection()
    {
        CCanvasEditor editor;
        const std::string before = editor.Text();
        CTag& pause = *editor.Branch(1).m_elements.front();
        editor.ClickAt(editor.On(pause));
        QCOMPARE(editor.View()->SelectedElement(), &pause);
        editor.ClickAt(QPoint(600, 400));
        QVERIFY(!editor.View()->SelectedElement());

        editor.ClickAt(editor.On(pause));
        // The handler is registered before Return is pressed, since the dialog opens and closes
        // within that key event.
        editor.OnDialog("Pause Settings", [](QDialog& dialog) { Retype(Edit(dialog, "pauseEdit"), "750"); });
        QTest::keyClick(editor.View(), Qt::Key_Return);
        QCOMPARE(dynamic_cast<CPauseTag&>(pause).m_nPause, 750);
        QCOMPARE(editor.Stack()->count(), 1);
        const std::string edited = editor.Text();
        CheckUndoRedo(editor, before, edited);

        // No click comes before this key: the pause is still selected although its settings change
        // was undone and redone. Undoing a change of settings keeps the selection, while undoing a
        // removal or an insert does not bring it back or keep it.
        QTest::keyClick(editor.View(), Qt::Key_Delete);
        QVERIFY(editor.Branch(1).m_elements.empty());
        QVERIFY(!editor.View()->SelectedElement());
        QCOMPARE(editor.Stack()->count(), 2);
        // The change to 750 is still applied below the removal, so undoing the removal alone
        // leaves the document modified; hence the false.
        CheckUndoRedo(editor, edited, editor.Text(), false);
        // Undone, the selection stays away from an element that came back.
        editor.app.MainFrame()->Action(ID_EDIT_UNDO)->trigger();
        QTest::keyClick(editor.View(), Qt::Key_Delete);
        QCOMPARE(editor.Branch(1).m_elements.size(), std::size_t(1));
    }

    // After the undo the pause is out of the script, though its command can still put it back. A
    // selection left on it would let Delete act on an element that no sequence holds; the final
    // count of five shows that the key did nothing.
    void undoingAnInsertDropsTheSelectionOfTheElement()
    {
        CCanvasEditor editor;
        editor.ChooseKind(ActionKind::Pause);
        editor.ChooseMode("actionButton");
        editor.OnDialog("Pause Settings", [](QDialog& dialog) { Retype(Edit(dialog, "pauseEdit"), "100"); });
        editor.InsertAt(editor.PointOf(editor.Main(), 1));
        CTag& inserted = editor.At(0);
        QCOMPARE(inserted.m_strName, std::string("Pause"));
        editor.ChooseMode("arrowButton");
        editor.ClickAt(editor.On(inserted));
        QCOMPARE(editor.View()->SelectedElement(), &inserted);
        editor.app.MainFrame()->Action(ID_EDIT_UNDO)->trigger();
        QVERIFY(!editor.View()->SelectedElement());
        QTest::keyClick(editor.View(), Qt::Key_Delete);
        QCOMPARE(editor.Main().m_elements.size(), std::size_t(5));
    }

    void theRightButtonPansTwiceAsFar()
    {
        CCanvasEditor editor;
        const QPoint from(400, 300);
        QTest::mouseMove(editor.View(), from);
        QTest::mousePress(editor.View(), Qt::RightButton, Qt::NoModifier, from);
        editor.MoveTo(from + QPoint(15, 25), from);
        // Cursors are compared by the pixels of their images, since two pixmaps have no equality
        // test of their own.
        QCOMPARE(editor.View()->cursor().pixmap().toImage(), PanningCursor().pixmap().toImage());
        QTest::mouseRelease(editor.View(), Qt::RightButton, Qt::NoModifier, from + QPoint(15, 25));
        QCOMPARE(editor.View()->cursor().pixmap().toImage(), CursorForMode(kModeArrow).pixmap().toImage());
        // The script starts at origin (10, 10). The mouse went 15 right and 25 down, and the pan
        // doubles both: 10 + 30 = 40 across and 10 + 50 = 60 down. Panning changes the view alone,
        // so it leaves no undo step and no modified mark.
        QCOMPARE(editor.Main().m_nOriginX, 10 + 30);
        QCOMPARE(editor.Main().m_nOriginY, 10 + 50);
        QVERIFY(!editor.app.EditorDocument().IsModified());
        QCOMPARE(editor.Stack()->count(), 0);
        // The zones moved with the script.
        const QPoint speak = editor.On(editor.At(0));
        QCOMPARE(editor.View()->HitTestAt(speak)->m_nLeft, 40);

        // A double click on the empty canvas brings the script back.
        editor.DoubleClickAt(QPoint(500, 500));
        QCOMPARE(editor.Main().m_nOriginX, 10);
        QCOMPARE(editor.Main().m_nOriginY, 10);
        QVERIFY(editor.runner.shown.empty());
    }

    void aDoubleClickOnAnElementEditsItsSettings()
    {
        CCanvasEditor editor;
        const std::string before = editor.Text();
        CTag& label = editor.At(1);
        editor.OnDialog("Label Settings", [](QDialog& dialog) { Retype(Edit(dialog, "labelEdit"), "again"); });
        editor.DoubleClickAt(editor.On(label));
        // The trace holds a single entry, so the two presses of a double click open the dialog
        // once.
        QCOMPARE(editor.runner.Trace(), QStringList{"dialog:Label Settings"});
        QCOMPARE(dynamic_cast<CLabelTag&>(label).m_strId, std::string("again"));
        QCOMPARE(editor.Stack()->count(), 1);
        CheckUndoRedo(editor, before, editor.Text());

        // Cancelled, nothing changes and nothing is left to undo.
        editor.runner.handlers["Label Settings"] = [](QDialog& dialog) { dialog.reject(); };
        editor.DoubleClickAt(editor.On(label));
        QCOMPARE(editor.Stack()->count(), 1);
    }

    void hoverShowsTheInformationText()
    {
        CCanvasEditor editor;
        // The mouse starts on an empty spot, so that the next move really enters the act.
        QTest::mouseMove(editor.View(), QPoint(500, 20));
        QTest::mouseMove(editor.View(), editor.On(editor.Branch(0).m_elements.front().operator*()));
        QCOMPARE(Child<QPlainTextEdit>(*editor.Panel(), "infoText")->toPlainText(),
                 QString("ACT, AGENT:a1\n  ACT: Wave"));
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(editor.View()));
    }

    void keysAndTheWheelScrollALongScript()
    {
        // Sixty pauses make the script taller than the canvas, and each has its own length so that
        // they can be told apart.
        std::string script = "<xalo>\r\n<head>\r\n</head>\r\n<body>\r\n<seq>\r\n";
        for (int i = 0; i < 60; ++i)
            script += "<pause pause=\"" + std::to_string(i + 1) + "\"/>\r\n";
        script += "</seq>\r\n</body>\r\n</xalo>\r\n";
        CCanvasEditor editor(script.c_str());
        editor.View()->setFocus();
        QTest::keyClick(editor.View(), Qt::Key_PageDown);
        const int paged = editor.Main().m_nOriginY;
        // Scrolling down moves the script up, so the origin falls below its starting value of 10,
        // and End takes it lower still.
        QVERIFY2(paged < 10, qPrintable(QString::number(paged)));
        QTest::keyClick(editor.View(), Qt::Key_End);
        QVERIFY(editor.Main().m_nOriginY < paged);
        QTest::keyClick(editor.View(), Qt::Key_Home);
        QCOMPARE(editor.Main().m_nOriginY, 10);
        // What the canvas shows is where the mouse finds it.
        QTest::keyClick(editor.View(), Qt::Key_PageDown);
        const QPoint point(60, 100);
        // Hit testing takes view coordinates. The zone found at y = 100 must span that height
        // after the scroll, which fails if the zones are still those of the unscrolled script.
        const CHitZone* zone = editor.View()->HitTestAt(point);
        QVERIFY(zone);
        QVERIFY(zone->m_nTop <= 100 && zone->m_nBottom >= 100);
        QVERIFY(!editor.app.EditorDocument().IsModified());
    }
};

KORVEL_EDITOR_TEST_MAIN(CanvasArrowTest)
#include "test_canvas_arrow.moc"
