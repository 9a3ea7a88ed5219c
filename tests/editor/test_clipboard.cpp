// Cut, copy, paste and duplicate of boxes through the real clipboard, runs
// of boxes made with Shift+click, and the canvas's context menus.
#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QMimeData>
#include <QStatusBar>

#include "CanvasTestSupport.h"
#include "ui/CanvasContextMenu.h"
#include "ui/CanvasEditing.h"
#include "ui/RunSelection.h"

namespace {

// The canvas script as the writer writes it.
QString Saved(const CCanvasEditor& editor)
{
    return QString::fromStdString(editor.Text());
}

// Sends the key to the canvas view. Ctrl is held unless the caller passes something else, so the
// plain keys used below, Delete and Escape, need an explicit Qt::NoModifier.
void Key(const CCanvasEditor& editor, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::ControlModifier)
{
    QTest::keyClick(editor.View(), key, modifiers);
}

// Stretches the selection from the box clicked before to `element`. If nothing is selected, or
// `element` stands in another sequence, it ends up selected alone, as
// shiftClickSelectsARunInOneSequence checks.
void ShiftClick(const CCanvasEditor& editor, const CTag& element)
{
    const QPoint at = editor.On(element);
    QTest::mouseMove(editor.View(), at);
    QTest::mouseClick(editor.View(), Qt::LeftButton, Qt::ShiftModifier, at);
}

// The selected boxes in the order of their sequence, whichever end was clicked first. The pointers
// are the script's own elements, so a test can compare them with &editor.At(i) to tell a moved box
// from a copied one.
std::vector<CTag*> Run(const CCanvasEditor& editor)
{
    return editor.app.CanvasEditing()->Run().Elements();
}

QString Status(const CCanvasEditor& editor)
{
    return editor.app.MainFrame()->statusBar()->currentMessage();
}

// A right click at `point` and the menu it opened.
QMenu* RightClickAt(const CCanvasEditor& editor, QPoint point)
{
    QTest::mouseMove(editor.View(), point);
    QTest::mouseClick(editor.View(), Qt::RightButton, Qt::NoModifier, point);
    // The events still queued are worked off before the menu is read, so a menu opened by a posted
    // event is there too. The result can be null, so callers check it before using it.
    QCoreApplication::processEvents();
    return editor.app.CanvasEditing()->ContextMenu()->Menu();
}

QStringList Entries(const QMenu& menu)
{
    QStringList entries;
    // Separators have no text worth comparing, so they become "-" and the expected lists can show
    // the groups. The other texts keep their ampersands, which Choose needs as well.
    for (const QAction* action : menu.actions())
        entries << (action->isSeparator() ? QString("-") : action->text());
    return entries;
}

// A place on the empty canvas from which the dotted lines point to the
// insertion point at `point`.
QPoint OffTheBoxesNear(const CCanvasEditor& editor, QPoint point)
{
    const QPoint wanted = editor.View()->NearestInsertPointTo(point)->m_point.x == point.x() ? point : QPoint();
    // The search widens by 3 pixels a turn and tries the right side before the left: 0, then +3,
    // -3, +6, -6 and so on up to 69. A probe counts only if no box lies under it and the insertion
    // point nearest to it is exactly the wanted one.
    for (int dx = 0; dx < 70; dx += 3) {
        for (const int sign : {1, -1}) {
            const QPoint probe = wanted + QPoint(sign * dx, 0);
            const auto nearest = editor.View()->NearestInsertPointTo(probe);
            if (!editor.View()->HitTestAt(probe) && nearest && QPoint(nearest->m_point.x, nearest->m_point.y) == point)
                return probe;
        }
    }
    // Ends the whole test program, since a caller could do nothing useful with a point that leads
    // to a different insertion point.
    qFatal("no empty place near the insertion point");
    return {};
}

// Chooses the menu's entry as a person does with the keys.
void Choose(QMenu& menu, const QString& entry)
{
    // Runs the event loop until the menu is on screen, because the key press below is meant for a
    // visible menu. A failure here or at the QFAIL returns from this helper only, so the calling
    // test still goes on to its own checks.
    QTRY_VERIFY(menu.isVisible());
    for (QAction* action : menu.actions()) {
        if (action->text() == entry) {
            // Highlighting the entry first lets Return trigger it through the menu's own key
            // handling, rather than by calling the action directly.
            menu.setActiveAction(action);
            QTest::keyClick(&menu, Qt::Key_Return);
            // Lets whatever the choice has queued happen before the caller looks at the script or
            // the selection.
            QCoreApplication::processEvents();
            return;
        }
    }
    QFAIL(qPrintable("no entry " + entry));
}

// A second script, for pastes between documents: one agent b1 on page
// q.html, and a label "start" of its own.
const char* const kOtherScript =
    "<xalo>\r\n<head>\r\n"
    "<agent id=\"b1\" character=\"Genie\" system=\"MSAgent\" x=\"0\" y=\"0\"/>\r\n"
    "</head>\r\n<body>\r\n<seq>\r\n"
    "<scene agents=\"b1\">\r\n<page ref=\"q.html\">\r\n"
    "<label id=\"start\"/>\r\n"
    "<pause pause=\"5\"/>\r\n"
    "</page>\r\n</scene>\r\n"
    "</seq>\r\n</body>\r\n</xalo>\r\n";

// Every kind at the top level of one page, the spot and agents they use.
const char* const kEveryKindScript =
    "<xalo>\r\n<head>\r\n<spot id=\"door\" location=\"7,-8\"/>\r\n"
    "<agent id=\"a1\" character=\"Merlin\" system=\"MSAgent\" spot=\"door\"/>\r\n"
    "<agent id=\"a2\" character=\"Robby\" system=\"Tovik\" x=\"1\" y=\"2\"/>\r\n"
    "</head>\r\n<body>\r\n<seq>\r\n"
    "<scene agents=\"a1,a2\">\r\n<page ref=\"p1.html\">\r\n"
    "<act agent=\"a1\" act=\"Wave\"/>\r\n"
    "<speak agent=\"a1\">\r\nHello.\r\n<NB pause=\"3\"/>\r\n<emotion assign=\"a1:joy(40)\"/>\r\nAgain.\r\n</speak>\r\n"
    "<think agent=\"a2\">\r\nHm.\r\n</think>\r\n"
    "<move agent=\"a1\" spot=\"door\"/>\r\n"
    "<move agent=\"a2\" x=\"3\" y=\"4\"/>\r\n"
    "<emotion assign=\"a1:joy,a2:anger(20)\"/>\r\n"
    "<execute target=\"go()\"/>\r\n"
    "<pause pause=\"100\"/>\r\n"
    "<wait target=\"ready\"/>\r\n"
    "<label id=\"here\"/>\r\n"
    "<goto to=\"here\"/>\r\n"
    "<consult target=\"answer\">\r\n<test value=\"yes\">\r\n<pause pause=\"1\"/>\r\n</test>\r\n"
    "<test value=\"no\">\r\n<label id=\"inner\"/>\r\n</test>\r\n</consult>\r\n"
    "<par>\r\n<seq>\r\n<act agent=\"a2\" act=\"Bow\"/>\r\n</seq>\r\n</par>\r\n"
    "</page>\r\n</scene>\r\n"
    "</seq>\r\n</body>\r\n</xalo>\r\n";

// Writes `script` into the editor's folder and opens it in place of the current one. The clipboard
// is left alone, which is how the tests carry boxes from one script to another. The file name is
// the same each time, so a second call overwrites the first file.
void OpenOther(CCanvasEditor& editor, const char* script)
{
    const QString path = editor.folder.filePath("other.xlo");
    WriteBytes(path, script);
    QVERIFY(editor.app.OpenDocumentFile(path));
    // Paints at once, so that the box positions looked up for the next click are those of the
    // script just opened.
    editor.View()->RepaintNow();
}

}  // namespace

// Unless a test names another script, the editor opens the support script, whose main sequence is
// used here by index: 0 the speak of a1 on p1.html, 1 the label "start", 2 a par with the act Wave
// in one branch and a pause of 200 in the other, 3 the move of a2 on p2.html, 4 the go-to to
// "start". Stack() holds the undo steps, so its count shows how many steps a command made.
class ClipboardTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { UsePrivateSettings(m_settings); }
    // The clipboard belongs to the whole application and outlives each test's editor. Without
    // clearing it, a paste could succeed with boxes that an earlier test copied.
    void init() { QApplication::clipboard()->clear(); }

    void copyPutsTheBoxesAsXaloUnderBothTypes();
    void copyAndPasteInOneScriptSavesAsWrittenByHand();
    void pastedLabelTakesAFreeNameAndItsGotosFollow();
    void cutAndPasteKeepsTheLabelNameAndItsGotos();
    void pasteBetweenScriptsAsksForWhatIsMissing();
    void pasteBetweenScriptsCanBeCancelled();
    void gotoPastedWithoutItsLabel_data();
    void gotoPastedWithoutItsLabel();
    void labelsAndGotosStayOutOfParBranches();
    void textFromATextEditorPastesAsBoxes();
    void textThatIsNotXaloPastesNothing();
    void everyKindPastesIntoANewScriptAsItsFragmentReads();
    void everyKindPastesInItsOwnScriptAsItsLinesCopiedByHand();
    void shiftClickSelectsARunInOneSequence();
    void deleteAndCutOfARunAreOneStep();
    void duplicateCopiesTheRunAfterIt();
    void boxMenuOffersTheEditCommands();
    void canvasMenuPastesWhereItWasOpened();
    void rightDragStillPans();
    void menuKeyOpensTheSelectedBoxMenu();
    void dragOfARunMovesItAsOneStep_data();
    void dragOfARunMovesItAsOneStep();
    void dragOfARunFarAwayRemovesIt();
    void clickOnARunSelectsTheBoxAlone();
    void labelLeavingWithItsGotosIsNotAskedAbout();
    void pastedTargetsBecomeKnownToTheirPage();
    void pasteWithoutSelectionGoesWhereTheMousePoints();
    void settingsFromTheMenuOpenTheBoxDialog();

private:
    // The folder is deleted when this member is destroyed, so it has to live as long as the test
    // object whose editors use the settings in it.
    QTemporaryDir m_settings;
};

void ClipboardTest::copyPutsTheBoxesAsXaloUnderBothTypes()
{
    CCanvasEditor editor;
    editor.ClickAt(editor.On(editor.At(3)));
    Key(editor, Qt::Key_C);
    const QMimeData* data = QApplication::clipboard()->mimeData();
    QVERIFY(data);
    // The plain text holds only the sequence, without a head, but wraps the move in its scene and
    // page so that the fragment still says on which stage the box stands.
    QCOMPARE(data->text(), QString("<seq>\r\n"
                                   "  <scene agents=\"a1,a2\">\r\n"
                                   "    <page ref=\"p2.html\">\r\n"
                                   "      <move agent=\"a2\" x=\"5\" y=\"6\"/>\r\n"
                                   "    </page>\r\n"
                                   "  </scene>\r\n"
                                   "</seq>\r\n"));
    // The private type holds a complete script. Its head declares a1 as well as a2, although only
    // a2 moves, because the scene around the move names both agents.
    QCOMPARE(QString::fromUtf8(data->data(CCanvasEditing::kMimeType)),
             QString("<xalo>\r\n"
                     "  <head>\r\n"
                     "    <agent id=\"a1\" character=\"Merlin\" system=\"MSAgent\" x=\"0\" y=\"0\" agreeableness=\"50\" activity=\"50\"/>\r\n"
                     "    <agent id=\"a2\" character=\"Robby\" system=\"Tovik\" x=\"0\" y=\"0\" agreeableness=\"50\" activity=\"50\"/>\r\n"
                     "  </head>\r\n"
                     "  <body>\r\n"
                     "    <seq>\r\n"
                     "      <scene agents=\"a1,a2\">\r\n"
                     "        <page ref=\"p2.html\">\r\n"
                     "          <move agent=\"a2\" x=\"5\" y=\"6\"/>\r\n"
                     "        </page>\r\n"
                     "      </scene>\r\n"
                     "    </seq>\r\n"
                     "  </body>\r\n"
                     "</xalo>"));
    // Copying changes nothing.
    QCOMPARE(editor.Stack()->count(), 0);
}

void ClipboardTest::copyAndPasteInOneScriptSavesAsWrittenByHand()
{
    CCanvasEditor editor;
    const QString before = Saved(editor);
    // The speak after the go-to, at the end: it keeps its own page p1.html.
    editor.ClickAt(editor.On(editor.At(0)));
    Key(editor, Qt::Key_C);
    editor.ClickAt(editor.On(editor.At(4)));
    Key(editor, Qt::Key_V);
    QCOMPARE(editor.Stack()->count(), 1);
    // The expected text is the saved script with one insertion behind the go-to, the last box. The
    // speak cannot join the go-to's page: it stands on p1.html with a1 alone, while the go-to
    // stands on p2.html, so a scene and a page of its own are written for it.
    QString expected = before;
    expected.replace("          <goto to=\"start\"/>\r\n"
                     "        </page>\r\n"
                     "      </scene>\r\n",
                     "          <goto to=\"start\"/>\r\n"
                     "        </page>\r\n"
                     "      </scene>\r\n"
                     "      <scene agents=\"a1\">\r\n"
                     "        <page ref=\"p1.html\">\r\n"
                     "          <speak agent=\"a1\">\r\n"
                     "            Hello.\r\n"
                     "          </speak>\r\n"
                     "        </page>\r\n"
                     "      </scene>\r\n");
    QCOMPARE(Saved(editor), expected);
    // The pasted box is selected.
    QCOMPARE(editor.View()->SelectedElement(), &editor.At(5));
    Key(editor, Qt::Key_Z);
    QCOMPARE(Saved(editor), before);
}

void ClipboardTest::pastedLabelTakesAFreeNameAndItsGotosFollow()
{
    CCanvasEditor editor;
    // Label, par, move and go-to, pasted at the end: the copy of "start" is
    // "start_2" and the copied go-to jumps to it; the first go-to does not.
    editor.ClickAt(editor.On(editor.At(1)));
    // The run covers indexes 1 to 4, so the script grows from five boxes to nine and the copies
    // stand at 5 to 8 in the same order: label, par, move, go-to.
    ShiftClick(editor, editor.At(4));
    Key(editor, Qt::Key_C);
    editor.ClickAt(editor.On(editor.At(4)));
    Key(editor, Qt::Key_V);
    QCOMPARE(editor.Main().m_elements.size(), std::size_t(9));
    const auto& label = dynamic_cast<CLabelTag&>(editor.At(5));
    QCOMPARE(label.m_strId, std::string("start_2"));
    // The go-tos are compared by the label object they point to, not by name. The copy at 8 has to
    // follow the copied label at 5, while the go-to at 4 keeps the label at 1.
    QCOMPARE(dynamic_cast<CGotoTag&>(editor.At(8)).m_pLabel, &label);
    QCOMPARE(dynamic_cast<CGotoTag&>(editor.At(4)).m_pLabel, &editor.At(1));
    QVERIFY(Saved(editor).contains("<label id=\"start_2\"/>\r\n"));
    QVERIFY(Saved(editor).contains("<goto to=\"start_2\"/>\r\n"));
    // A third copy takes the next free name.
    editor.ClickAt(editor.On(editor.At(8)));
    Key(editor, Qt::Key_V);
    // The clipboard still holds the label as "start", since the renaming happens at the paste.
    // With "start" and "start_2" taken, the next free name is "start_3". The nine boxes before it
    // put the new label at index 9.
    QCOMPARE(dynamic_cast<CLabelTag&>(editor.At(9)).m_strId, std::string("start_3"));
}

void ClipboardTest::cutAndPasteKeepsTheLabelNameAndItsGotos()
{
    CCanvasEditor editor;
    const QString before = Saved(editor);
    editor.ClickAt(editor.On(editor.At(1)));
    // The go-to outside uses the label: the cut asks first.
    editor.runner.askAnswers.push_back(QMessageBox::Yes);
    // The answer has to be queued before the key is pressed, because the question comes up while
    // the cut is being handled.
    Key(editor, Qt::Key_X);
    // The speak, the par, the move and the go-to remain, so the go-to has moved from index 4 to 3.
    QCOMPARE(editor.Main().m_elements.size(), std::size_t(4));
    QCOMPARE(editor.runner.shown.back().title, QString("Remove Label"));
    // Pasted after the go-to, the label keeps its name and the go-to jumps
    // to it again.
    editor.ClickAt(editor.On(editor.At(3)));
    Key(editor, Qt::Key_V);
    const auto& label = dynamic_cast<CLabelTag&>(editor.At(4));
    // The cut has set the name free, so no "_2" is added here, unlike the paste of a copy beside
    // its original.
    QCOMPARE(label.m_strId, std::string("start"));
    QCOMPARE(dynamic_cast<CGotoTag&>(editor.At(3)).m_pLabel, &label);
    QVERIFY(!dynamic_cast<CGotoTag&>(editor.At(3)).m_bError);
    // Two steps, each undone whole.
    Key(editor, Qt::Key_Z);
    // Undoing the paste alone leads back to the state after the cut, in which the go-to has lost
    // its label. The second undo brings the label back.
    QVERIFY(HasMissingLabel(dynamic_cast<CGotoTag&>(editor.At(3))));
    Key(editor, Qt::Key_Z);
    QCOMPARE(Saved(editor), before);
}

void ClipboardTest::pasteBetweenScriptsAsksForWhatIsMissing()
{
    CCanvasEditor editor;
    // The par holds an act of a1 and stands on p1.html with a1 on stage.
    editor.ClickAt(editor.On(editor.At(2)));
    Key(editor, Qt::Key_C);
    OpenOther(editor, kOtherScript);
    const QString before = Saved(editor);
    editor.ClickAt(editor.On(editor.At(1)));
    editor.runner.askAnswers.push_back(QMessageBox::Yes);
    // The paste goes behind the pause, the last box of the other script. That script knows only b1
    // and q.html, so both the par's agent and its page are missing.
    Key(editor, Qt::Key_V);
    QCOMPARE(editor.runner.shown.back().kind, QString("ask"));
    QCOMPARE(editor.runner.shown.back().text, QString("Add the agent a1 and the page p1.html to this script?"));
    QCOMPARE(editor.Stack()->count(), 1);
    // The new agent is listed after b1, and the par gets a scene with a1 alone and the page
    // p1.html. The rest of the other script reads as it did before.
    QCOMPARE(Saved(editor),
             QString("<xalo>\r\n"
                     "  <head>\r\n"
                     "    <agent id=\"b1\" character=\"Genie\" system=\"MSAgent\" x=\"0\" y=\"0\" agreeableness=\"50\" activity=\"50\"/>\r\n"
                     "    <agent id=\"a1\" character=\"Merlin\" system=\"MSAgent\" x=\"0\" y=\"0\" agreeableness=\"50\" activity=\"50\"/>\r\n"
                     "  </head>\r\n"
                     "  <body>\r\n"
                     "    <seq>\r\n"
                     "      <scene agents=\"b1\">\r\n"
                     "        <page ref=\"q.html\">\r\n"
                     "          <label id=\"start\"/>\r\n"
                     "          <pause pause=\"5\"/>\r\n"
                     "        </page>\r\n"
                     "      </scene>\r\n"
                     "      <scene agents=\"a1\">\r\n"
                     "        <page ref=\"p1.html\">\r\n"
                     "          <par>\r\n"
                     "            <seq>\r\n"
                     "              <act agent=\"a1\" act=\"Wave\"/>\r\n"
                     "            </seq>\r\n"
                     "            <seq>\r\n"
                     "              <pause pause=\"200\"/>\r\n"
                     "            </seq>\r\n"
                     "          </par>\r\n"
                     "        </page>\r\n"
                     "      </scene>\r\n"
                     "    </seq>\r\n"
                     "  </body>\r\n"
                     "</xalo>"));
    // These are q.html, which was there, and p1.html, which came with the par.
    QCOMPARE(editor.Doc().m_pages.size(), std::size_t(2));
    // The agent and the page leave with the paste's undo.
    Key(editor, Qt::Key_Z);
    QCOMPARE(Saved(editor), before);
    QCOMPARE(editor.Doc().m_agents.size(), std::size_t(1));
    // Redo has to bring back the agent together with the boxes, since the act in the par refers to
    // it.
    Key(editor, Qt::Key_Y);
    QCOMPARE(editor.Doc().m_agents.size(), std::size_t(2));
}

void ClipboardTest::pasteBetweenScriptsCanBeCancelled()
{
    CCanvasEditor editor;
    editor.ClickAt(editor.On(editor.At(0)));
    // The run from the speak to the move spans p1.html and p2.html and names a1 and a2. None of
    // the four is known to the other script, so the question lists them all in the plural.
    ShiftClick(editor, editor.At(3));
    Key(editor, Qt::Key_C);
    OpenOther(editor, kOtherScript);
    const QString before = Saved(editor);
    editor.runner.askAnswers.push_back(QMessageBox::Cancel);
    Key(editor, Qt::Key_V);
    QCOMPARE(editor.runner.shown.back().text,
             QString("Add the agents a1, a2 and the pages p1.html, p2.html to this script?"));
    QCOMPARE(Saved(editor), before);
    // Cancel has to come before anything is changed: an empty stack shows that no step was begun
    // and then taken back.
    QCOMPARE(editor.Stack()->count(), 0);
}

void ClipboardTest::gotoPastedWithoutItsLabel_data()
{
    QTest::addColumn<QByteArray>("target");
    QTest::addColumn<bool>("jumps");
    // Both target scripts lack p2.html and the agents of the go-to's scene, so the question comes
    // up in either row. The rows differ in whether a label "start" is there to be found by name.
    QTest::newRow("target has the label") << QByteArray(kOtherScript) << true;
    QTest::newRow("target lacks it") << QByteArray("<xalo>\r\n<head>\r\n</head>\r\n<body>\r\n<seq>\r\n"
                                                   "<pause pause=\"1\"/>\r\n</seq>\r\n</body>\r\n</xalo>\r\n")
                                     << false;
}

void ClipboardTest::gotoPastedWithoutItsLabel()
{
    QFETCH(QByteArray, target);
    QFETCH(bool, jumps);
    CCanvasEditor editor;
    editor.ClickAt(editor.On(editor.At(4)));
    Key(editor, Qt::Key_C);
    OpenOther(editor, target.constData());
    // Counted before the paste, this is also the index at which the go-to arrives, since it is
    // pasted behind the last box: 2 in the script with the label and 1 in the other.
    const std::size_t end = editor.Main().m_elements.size();
    editor.ClickAt(editor.On(editor.At(end - 1)));
    editor.runner.askAnswers.push_back(QMessageBox::Yes);
    Key(editor, Qt::Key_V);
    const auto& jump = dynamic_cast<CGotoTag&>(editor.At(end));
    if (jumps) {
        // The go-to is tied to the target script's own label of the same name, although the label
        // it was copied from stands in another script.
        QCOMPARE(jump.m_pLabel, &editor.At(0));
        QVERIFY(!jump.m_bError);
    } else {
        // Without a label of that name the go-to is still pasted, but it points nowhere, is marked
        // as an error and is saved with an empty target.
        QCOMPARE(jump.m_pLabel, nullptr);
        QVERIFY(jump.m_bError);
        QVERIFY(Saved(editor).contains("<goto to=\"\"/>\r\n"));
    }
}

void ClipboardTest::labelsAndGotosStayOutOfParBranches()
{
    CCanvasEditor editor;
    const QString before = Saved(editor);
    editor.ClickAt(editor.On(editor.At(1)));
    Key(editor, Qt::Key_C);
    // After the act of the par's first branch.
    editor.ClickAt(editor.On(*editor.Branch(0).m_elements.at(0)));
    Key(editor, Qt::Key_V);
    QCOMPARE(Saved(editor), before);
    // The refused paste must not leave an empty undo step behind.
    QCOMPARE(editor.Stack()->count(), 0);
    QCOMPARE(Status(editor), QString("Cannot paste labels or go-tos here: they stand only in a plain sequence."));
    // Other boxes go in, on the par's stage.
    editor.ClickAt(editor.On(editor.At(3)));
    Key(editor, Qt::Key_C);
    editor.ClickAt(editor.On(*editor.Branch(0).m_elements.at(0)));
    Key(editor, Qt::Key_V);
    // The move joins the act in the first branch instead of being refused, which shows that the
    // refusal depends on the kind of box and not on the place alone.
    QCOMPARE(editor.Branch(0).m_elements.size(), std::size_t(2));
    // The move was copied from p2.html but now has the par's page. In the main sequence a pasted
    // box keeps its own page; inside a branch it takes the par's stage.
    QCOMPARE(editor.Branch(0).m_elements.at(1)->m_pStageState->m_pPage, editor.Par().m_pStageState->m_pPage);
}

void ClipboardTest::textFromATextEditorPastesAsBoxes()
{
    CCanvasEditor editor;
    // Typed by hand: LF line ends, no indentation, the script's own agent.
    QApplication::clipboard()->setText("<seq>\n<scene agents=\"a2\">\n<page ref=\"p2.html\">\n"
                                       "<act agent=\"a2\" act=\"Bow\"/>\n</page>\n</scene>\n</seq>\n");
    editor.ClickAt(editor.On(editor.At(4)));
    Key(editor, Qt::Key_V);
    QCOMPARE(editor.Stack()->count(), 1);
    const auto& act = dynamic_cast<CActTag&>(editor.At(5));
    // The text has no head, so "a2" is looked up among the script's own agents. Comparing pointers
    // shows that the existing agent is used and no second one of that name is added.
    QCOMPARE(act.m_pAgent, editor.Doc().m_agents.at(1).get());
    QCOMPARE(act.m_pStageState->m_pPage, editor.Doc().m_pages.at(1).get());
    // The page is the same as the go-to's, yet a new scene begins, because the typed scene has a2
    // alone on stage while the go-to's has a1 and a2.
    QVERIFY(Saved(editor).contains("        <page ref=\"p2.html\">\r\n"
                                   "          <move agent=\"a2\" x=\"5\" y=\"6\"/>\r\n"
                                   "          <goto to=\"start\"/>\r\n"
                                   "        </page>\r\n"
                                   "      </scene>\r\n"
                                   "      <scene agents=\"a2\">\r\n"
                                   "        <page ref=\"p2.html\">\r\n"
                                   "          <act agent=\"a2\" act=\"Bow\"/>\r\n"));
}

void ClipboardTest::textThatIsNotXaloPastesNothing()
{
    CCanvasEditor editor;
    const QString before = Saved(editor);
    // The first text is no markup at all. The second is well formed but contains an element that
    // is not a kind of box.
    for (const char* text : {"Just a sentence.", "<seq>\n<dance/>\n</seq>"}) {
        QApplication::clipboard()->setText(text);
        editor.ClickAt(editor.On(editor.At(0)));
        Key(editor, Qt::Key_V);
        QCOMPARE(Saved(editor), before);
        // Only the presence of a message is checked, not its wording. The pasted text is printed
        // if the check fails, to tell the two turns apart.
        QVERIFY2(!Status(editor).isEmpty(), text);
    }
    QCOMPARE(editor.Stack()->count(), 0);
}

void ClipboardTest::everyKindPastesIntoANewScriptAsItsFragmentReads()
{
    // Every kind at the top level, pasted alone into a new script: the
    // script saves as the clipboard's own text, which declares what the box
    // uses (a go-to without its label loses it), and its undo leaves the
    // empty script's bytes.
    const char* const script = kEveryKindScript;
    CCanvasEditor editor(script);
    const std::size_t count = editor.Main().m_elements.size();
    // Guards the loop below: a box that the reader dropped would otherwise go untested without
    // notice. The count has the move twice, once to a spot and once to coordinates.
    QCOMPARE(count, std::size_t(13));
    for (std::size_t i = 0; i < count; ++i) {
        // Each turn ends in the new, empty script, so the script with all the kinds has to be
        // opened again before the next box can be copied.
        OpenOther(editor, script);
        editor.ClickAt(editor.On(editor.At(i)));
        Key(editor, Qt::Key_C);
        // Not const, because the go-to's turn changes it to what the paste is expected to save.
        QString copied = QString::fromUtf8(QApplication::clipboard()->mimeData()->data(CCanvasEditing::kMimeType));
        Key(editor, Qt::Key_N);
        const QString empty = Saved(editor);
        // The new script has neither the page nor the agents, so each turn raises the question
        // once and uses up one answer.
        editor.runner.askAnswers.push_back(QMessageBox::Yes);
        Key(editor, Qt::Key_V);
        // The box and the agents, spot and page it brings along make up one step together, so the
        // single undo below is enough to empty the script again.
        QCOMPARE(editor.Stack()->count(), 1);
        // The go-to's label did not come along, and the new script has none.
        if (editor.At(0).Kind() == EElementKind::Goto)
            copied.replace("<goto to=\"here\"/>", "<goto to=\"\"/>");
        QCOMPARE(Saved(editor), copied);
        Key(editor, Qt::Key_Z);
        QCOMPARE(Saved(editor), empty);
    }
}

void ClipboardTest::everyKindPastesInItsOwnScriptAsItsLinesCopiedByHand()
{
    // Each box pasted after the last one, on the same page and scene,
    // saves as if its lines of the file were copied to the page's end by
    // hand, with its labels renamed; its undo gives the file's bytes back.
    CCanvasEditor editor(kEveryKindScript);
    const QString original = Saved(editor);
    const QStringList lines = original.split("\r\n");
    // A box's lines start at the page's indent and run to the next start.
    const QString indent(10, ' ');
    std::vector<int> starts;
    int pageEnd = 0;
    for (int i = 0; i < lines.size(); ++i) {
        // A box starts where exactly ten spaces are followed by something other than a closing
        // tag. For the speak, its opening line counts, its text at twelve spaces does not, and
        // neither does "</speak>" at ten.
        if (lines[i].startsWith(indent) && lines[i][10] != ' ' && !lines[i].mid(10).startsWith("</"))
            starts.push_back(i);
        if (lines[i] == "        </page>")
            pageEnd = i;
    }
    // Checks the reading of the lines against the script: one start for each box of the main
    // sequence, or the indexes below would pair a box with the wrong lines.
    QCOMPARE(starts.size(), editor.Main().m_elements.size());
    // The end of the page serves as the start after the last one, so that the par's lines have an
    // end too. The loop therefore stops one short of the size.
    starts.push_back(pageEnd);
    for (std::size_t i = 0; i + 1 < starts.size(); ++i) {
        editor.ClickAt(editor.On(editor.At(i)));
        Key(editor, Qt::Key_C);
        // The last box is the par, which shares scene and page with the copied box, so the paste
        // adds lines inside the existing page and no new scene.
        editor.ClickAt(editor.On(editor.At(editor.Main().m_elements.size() - 1)));
        Key(editor, Qt::Key_V);
        QStringList byHand = lines.mid(starts[i], starts[i + 1] - starts[i]);
        // Only the labels are renamed. A go-to copied alone keeps to="here", because the label it
        // names is still in the script.
        byHand.replaceInStrings("<label id=\"here\"/>", "<label id=\"here_2\"/>");
        byHand.replaceInStrings("<label id=\"inner\"/>", "<label id=\"inner_2\"/>");
        QStringList expected = lines;
        // Inserting from the last line to the first at the same index keeps the order: for lines A
        // and B, B goes in before "</page>" and then A before B.
        for (int k = byHand.size(); k-- > 0;)
            expected.insert(pageEnd, byHand[k]);
        QCOMPARE(Saved(editor), expected.join("\r\n"));
        // Without the undo the next turn would find an extra box at the end, and the line numbers
        // taken from the original would no longer fit.
        Key(editor, Qt::Key_Z);
        QCOMPARE(Saved(editor), original);
    }
}

void ClipboardTest::shiftClickSelectsARunInOneSequence()
{
    CCanvasEditor editor;
    editor.ClickAt(editor.On(editor.At(3)));
    ShiftClick(editor, editor.At(1));
    // Clicked from 3 up to 1, the run still reads from top to bottom, with the box in between
    // included.
    QCOMPARE(Run(editor), (std::vector<CTag*>{&editor.At(1), &editor.At(2), &editor.At(3)}));
    // A plain click starts afresh.
    editor.ClickAt(editor.On(editor.At(0)));
    QCOMPARE(Run(editor), std::vector<CTag*>{&editor.At(0)});
    // So does Shift+click on a box of another sequence: it is selected alone.
    ShiftClick(editor, editor.At(2));
    // The plain click on the speak is the new fixed end, so the run now goes from 0 to 2.
    QCOMPARE(Run(editor).size(), std::size_t(3));
    CTag& branchBox = *editor.Branch(1).m_elements.at(0);
    ShiftClick(editor, branchBox);
    QCOMPARE(Run(editor), std::vector<CTag*>{&branchBox});
    // Shift+click without a selection selects the one box.
    editor.ClickAt(QPoint(editor.View()->CanvasRect().right() - 5, editor.View()->CanvasRect().bottom() - 5));
    QVERIFY(Run(editor).empty());
    ShiftClick(editor, editor.At(2));
    QCOMPARE(Run(editor), std::vector<CTag*>{&editor.At(2)});
}

void ClipboardTest::deleteAndCutOfARunAreOneStep()
{
    CCanvasEditor editor;
    const QString before = Saved(editor);
    editor.ClickAt(editor.On(editor.At(0)));
    ShiftClick(editor, editor.At(2));
    // The label goes with the run while the go-to stays: asked first, and
    // nothing happens on No.
    editor.runner.askAnswers.push_back(QMessageBox::No);
    Key(editor, Qt::Key_Delete, Qt::NoModifier);
    // The refusal also keeps the run selected, so the second Delete below needs no new clicks.
    QCOMPARE(Saved(editor), before);
    editor.runner.askAnswers.push_back(QMessageBox::Yes);
    Key(editor, Qt::Key_Delete, Qt::NoModifier);
    // The speak, the label and the par are gone; the move and the go-to stand at 0 and 1.
    QCOMPARE(editor.Main().m_elements.size(), std::size_t(2));
    QCOMPARE(editor.Stack()->count(), 1);
    Key(editor, Qt::Key_Z);
    QCOMPARE(Saved(editor), before);
    // The cut of the same run, pasted at the end, is one step too.
    editor.ClickAt(editor.On(editor.At(0)));
    ShiftClick(editor, editor.At(2));
    editor.runner.askAnswers.push_back(QMessageBox::Yes);
    Key(editor, Qt::Key_X);
    QCOMPARE(editor.Main().m_elements.size(), std::size_t(2));
    editor.ClickAt(editor.On(editor.At(1)));
    Key(editor, Qt::Key_V);
    QCOMPARE(editor.Main().m_elements.size(), std::size_t(5));
    // The pasted boxes follow the go-to, so the speak, first of the run, is at 2. All three pasted
    // boxes are then selected as a run, not just the first.
    QCOMPARE(editor.At(2).Kind(), EElementKind::Speak);
    QCOMPARE(Run(editor).size(), std::size_t(3));
    // The first undo takes back the paste, the second the cut.
    Key(editor, Qt::Key_Z);
    Key(editor, Qt::Key_Z);
    QCOMPARE(Saved(editor), before);
}

void ClipboardTest::duplicateCopiesTheRunAfterIt()
{
    CCanvasEditor editor;
    const QString before = Saved(editor);
    // A marker text: if the duplicate went through the clipboard, it would be replaced.
    QApplication::clipboard()->setText("untouched");
    editor.ClickAt(editor.On(editor.At(3)));
    ShiftClick(editor, editor.At(4));
    Key(editor, Qt::Key_D);
    QCOMPARE(editor.Main().m_elements.size(), std::size_t(7));
    QCOMPARE(editor.At(5).Kind(), EElementKind::Move);
    // The label is not part of the run, so the copied go-to jumps to the same label as its
    // original. Compare a paste that includes the label, whose go-to follows the renamed copy.
    QCOMPARE(dynamic_cast<CGotoTag&>(editor.At(6)).m_pLabel, &editor.At(1));
    QCOMPARE(QApplication::clipboard()->text(), QString("untouched"));
    QVERIFY(Saved(editor).contains("          <move agent=\"a2\" x=\"5\" y=\"6\"/>\r\n"
                                   "          <goto to=\"start\"/>\r\n"
                                   "          <move agent=\"a2\" x=\"5\" y=\"6\"/>\r\n"
                                   "          <goto to=\"start\"/>\r\n"));
    Key(editor, Qt::Key_Z);
    QCOMPARE(Saved(editor), before);
}

void ClipboardTest::boxMenuOffersTheEditCommands()
{
    CCanvasEditor editor;
    QMenu* menu = RightClickAt(editor, editor.On(editor.At(3)));
    QVERIFY(menu);
    QCOMPARE(Entries(*menu), (QStringList{"&Settings...", "Preview from &Here", "-", "Cu&t", "&Copy", "&Paste",
                                          "&Duplicate", "De&lete"}));
    // The click selected the box; Copy copies it.
    QCOMPARE(editor.View()->SelectedElement(), &editor.At(3));
    Choose(*menu, "&Copy");
    QVERIFY(QApplication::clipboard()->text().contains("<move agent=\"a2\" x=\"5\" y=\"6\"/>"));
    // A go-to's menu can follow it.
    menu = RightClickAt(editor, editor.On(editor.At(4)));
    QVERIFY(menu);
    // The first eight entries, separator included, are those just compared for the move, so only
    // what the go-to adats is looked at.
    QCOMPARE(Entries(*menu).mid(8), (QStringList{"-", "&Go to Label"}));
    Choose(*menu, "&Go to Label");
    QCOMPARE(editor.View()->SelectedElement(), &editor.At(1));
    // A right click inside a run keeps the run for the menu's commands.
    editor.ClickAt(editor.On(editor.At(0)));
    ShiftClick(editor, editor.At(1));
    menu = RightClickAt(editor, editor.On(editor.At(1)));
    QVERIFY(menu);
    Choose(*menu, "&Duplicate");
    // Had the right click reduced the run to the label, there would be six boxes. With seven, the
    // copies stand at 2 and 3, the speak before the label, which is renamed because "start" is
    // still in use.
    QCOMPARE(editor.Main().m_elements.size(), std::size_t(7));
    QCOMPARE(dynamic_cast<CLabelTag&>(editor.At(3)).m_strId, std::string("start_2"));
}

void ClipboardTest::canvasMenuPastesWhereItWasOpened()
{
    CCanvasEditor editor;
    editor.ClickAt(editor.On(editor.At(3)));
    Key(editor, Qt::Key_C);
    // Just below the speak: the insertion point before the label.
    const QPoint point = OffTheBoxesNear(editor, editor.PointOf(editor.Main(), 2));
    QMenu* menu = RightClickAt(editor, point);
    QVERIFY(menu);
    QCOMPARE(Entries(*menu), (QStringList{"&Paste", "Add New &Action..."}));
    // The right click on the empty canvas clears the selection of the move, so the paste below
    // cannot simply go behind the selected box.
    QCOMPARE(editor.View()->SelectedElement(), nullptr);
    Choose(*menu, "&Paste");
    QCOMPARE(editor.Main().m_elements.size(), std::size_t(6));
    // Insertion points count from 1 and boxes from 0: point 2 lies between the speak at 0 and the
    // label, so the move arrives at 1.
    QCOMPARE(editor.At(1).Kind(), EElementKind::Move);
}

void ClipboardTest::rightDragStillPans()
{
    CCanvasEditor editor;
    const int originY = editor.Main().m_nOriginY;
    const QPoint from = editor.On(editor.At(0)) + QPoint(200, 0);
    QTest::mouseMove(editor.View(), from);
    QTest::mousePress(editor.View(), Qt::RightButton, Qt::NoModifier, from);
    for (int i = 1; i <= 4; ++i)
        QTest::mouseMove(editor.View(), from + QPoint(0, 10 * i));
    QTest::mouseRelease(editor.View(), Qt::RightButton, Qt::NoModifier, from + QPoint(0, 40));
    // A menu opened by a posted event would appear here, so the null check below does not pass
    // merely because it came too early.
    QCoreApplication::processEvents();
    // The four moves with the button held add up to 40 pixels downwards, which has to shift the
    // script's origin. The release that ends such a drag must not count as a right click.
    QVERIFY(editor.Main().m_nOriginY != originY);
    QCOMPARE(editor.app.CanvasEditing()->ContextMenu()->Menu(), nullptr);
}

void ClipboardTest::menuKeyOpensTheSelectedBoxMenu()
{
    CCanvasEditor editor;
    editor.ClickAt(editor.On(editor.At(4)));
    // The Menu key and Shift+F10 have to open the same menu for the selected box, with no mouse
    // position involved. The go-to is used because its extra entry shows whose menu it is.
    for (const auto& [key, modifiers] : {std::pair{Qt::Key_Menu, Qt::NoModifier}, std::pair{Qt::Key_F10, Qt::ShiftModifier}}) {
        QTest::keyClick(editor.View(), key, modifiers);
        QCoreApplication::processEvents();
        QMenu* menu = editor.app.CanvasEditing()->ContextMenu()->Menu();
        QVERIFY(menu);
        QTRY_VERIFY(menu->isVisible());
        QVERIFY(Entries(*menu).contains("&Go to Label"));
        QCOMPARE(editor.View()->SelectedElement(), &editor.At(4));
        // Closed and worked off before the next key, so that the second turn starts without an
        // open menu.
        menu->close();
        QCoreApplication::processEvents();
    }
}

void ClipboardTest::dragOfARunMovesItAsOneStep_data()
{
    // The run from `first` to `last` is dropped at insertion point `point`
    // of the main sequence as it stands without the run; `order` is the
    // main sequence's kinds afterwards.
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("last");
    QTest::addColumn<int>("point");
    QTest::addColumn<QString>("order");
    // Without the speak and the label, the par, the move and the go-to remain, with insertion
    // points 1 to 4. Point 4 is the one after the go-to.
    QTest::newRow("down to the end") << 0 << 1 << 4 << "Par Move Goto Speak Label";
    QTest::newRow("up to the start") << 3 << 4 << 1 << "Move Goto Speak Label Par";
    // Without the label and the par, the speak, the move and the go-to remain. Point 3 lies
    // between the move and the go-to, so the run moves down past one box.
    QTest::newRow("down by one") << 1 << 2 << 3 << "Speak Move Label Par Goto";
}

void ClipboardTest::dragOfARunMovesItAsOneStep()
{
    QFETCH(int, first);
    QFETCH(int, last);
    QFETCH(int, point);
    QFETCH(QString, order);
    CCanvasEditor editor;
    const QString before = Saved(editor);
    // The pointers are noted before the drag, so that the comparison afterwards proves that the
    // same objects were moved and not replaced by copies.
    std::vector<CTag*> run;
    for (int i = first; i <= last; ++i)
        run.push_back(&editor.At(std::size_t(i)));
    editor.ClickAt(editor.On(*run.front()));
    ShiftClick(editor, *run.back());
    // The drag is begun on the last box of the run, yet the whole run has to come along.
    const QPoint cursor = editor.StartDrag(*run.back());
    // The insertion point is looked up only now, with the run already lifted out, which is why the
    // rows count points without it. The drop is one pixel to the left of the point.
    editor.DropAt(cursor, editor.PointOf(editor.Main(), point) + QPoint(-1, 0));
    QStringList kinds;
    for (const auto& element : editor.Main().m_elements)
        kinds << QString::fromStdString(element->m_strName);
    QCOMPARE(kinds.join(' '), order);
    // The same boxes, still the run, and one step to undo.
    QCOMPARE(Run(editor), run);
    QCOMPARE(editor.Stack()->count(), 1);
    Key(editor, Qt::Key_Z);
    QCOMPARE(Saved(editor), before);
}

void ClipboardTest::dragOfARunFarAwayRemovesIt()
{
    CCanvasEditor editor;
    const QString before = Saved(editor);
    editor.ClickAt(editor.On(editor.At(1)));
    ShiftClick(editor, editor.At(2));
    const QPoint cursor = editor.StartDrag(editor.At(1));
    // Escape puts the run back untouched.
    Key(editor, Qt::Key_Escape, Qt::NoModifier);
    QVERIFY(!editor.View()->DragFragment());
    QCOMPARE(Saved(editor), before);
    // The run is not selected again: Escape has to leave it as it was, or this drag would take one
    // box and leave four instead of three.
    const QPoint again = editor.StartDrag(editor.At(1));
    editor.runner.askAnswers.push_back(QMessageBox::Yes);
    // The bottom right corner of the canvas is far from the insertion points, so the drop means
    // removal. The label goes while its go-to stays, so the question needs the answer queued
    // above.
    editor.DropAt(again, QPoint(editor.View()->CanvasRect().right() - 10, editor.View()->CanvasRect().bottom() - 10));
    QCOMPARE(editor.runner.shown.back().title, QString("Remove Label"));
    QCOMPARE(editor.Main().m_elements.size(), std::size_t(3));
    QCOMPARE(editor.Stack()->count(), 1);
    Key(editor, Qt::Key_Z);
    QCOMPARE(Saved(editor), before);
    Q_UNUSED(cursor);
}

void ClipboardTest::clickOnARunSelectsTheBoxAlone()
{
    CCanvasEditor editor;
    editor.ClickAt(editor.On(editor.At(0)));
    ShiftClick(editor, editor.At(3));
    editor.ClickAt(editor.On(editor.At(2)));
    // A press inside a run may begin a drag of the whole run, so it must not break the run up by
    // itself. A click without a drag has to end with the one box selected.
    QCOMPARE(Run(editor), std::vector<CTag*>{&editor.At(2)});
    // Changing the selection is not a step to undo.
    QCOMPARE(editor.Stack()->count(), 0);
}

void ClipboardTest::pastedTargetsBecomeKnownToTheirPage()
{
    CCanvasEditor editor;
    // A wait and, inside a consult's test, an execute, on the script's own
    // p2.html, which knows no target yet.
    QApplication::clipboard()->setText("<seq>\n<scene agents=\"a1\">\n<page ref=\"p2.html\">\n"
                                       "<wait target=\"ready\"/>\n"
                                       "<consult target=\"answer\">\n<test value=\"yes\">\n"
                                       "<scene agents=\"a1\">\n<page ref=\"p2.html\">\n<execute target=\"go()\"/>\n"
                                       "</page>\n</scene>\n</test>\n</consult>\n"
                                       "</page>\n</scene>\n</seq>\n");
    // The reference stays good through the paste and its undo because the page is the script's own
    // and is not added by the paste.
    const CBackgroundPage& page = *editor.Doc().m_pages.at(1);
    QVERIFY(page.m_targets.empty());
    editor.ClickAt(editor.On(editor.At(4)));
    Key(editor, Qt::Key_V);
    // The targets are listed in the order in which they stand in the text, the one nested in the
    // consult's test included.
    QCOMPARE(page.m_targets, (std::vector<std::string>{"ready", "answer", "go()"}));
    Key(editor, Qt::Key_Z);
    // Learning the targets is part of the paste's step, so the undo makes the page forget them
    // again.
    QVERIFY(page.m_targets.empty());
}

void ClipboardTest::pasteWithoutSelectionGoesWhereTheMousePoints()
{
    CCanvasEditor editor;
    editor.ClickAt(editor.On(editor.At(3)));
    Key(editor, Qt::Key_C);
    // A click on the empty canvas leaves nothing selected; the mouse then
    // rests where the dotted lines point before the label.
    const QPoint point = OffTheBoxesNear(editor, editor.PointOf(editor.Main(), 2));
    editor.ClickAt(point);
    QCOMPARE(editor.View()->SelectedElement(), nullptr);
    QTest::mouseMove(editor.View(), point);
    Key(editor, Qt::Key_V);
    // The mouse rests at insertion point 2, so the move lands between the speak and the label.
    // Appended at the end it would be at 5.
    QCOMPARE(editor.At(1).Kind(), EElementKind::Move);
    QCOMPARE(editor.Main().m_elements.size(), std::size_t(6));
}

void ClipboardTest::settingsFromTheMenuOpenTheBoxDialog()
{
    CCanvasEditor editor;
    QMenu* menu = RightClickAt(editor, editor.On(editor.At(4)));
    QVERIFY(menu);
    // The runner keeps everything it has shown, so the count before the choice is needed to see
    // that exactly one dialog was added.
    const std::size_t shown = editor.runner.shown.size();
    Choose(*menu, "&Settings...");
    QCOMPARE(editor.runner.shown.size(), shown + 1);
    QCOMPARE(editor.runner.shown.back().kind, QString("dialog"));
    // Cancelled: nothing changed.
    QCOMPARE(editor.Stack()->count(), 0);
}

void ClipboardTest::labelLeavingWithItsGotosIsNotAskedAbout()
{
    CCanvasEditor editor;
    // Label to go-to: the only go-to of "start" goes too.
    editor.ClickAt(editor.On(editor.At(1)));
    ShiftClick(editor, editor.At(4));
    // No answer is queued for this cut. The unchanged count shows that no question came up, since
    // the label's only go-to leaves in the same run.
    const std::size_t asked = editor.runner.shown.size();
    Key(editor, Qt::Key_X);
    QCOMPARE(editor.runner.shown.size(), asked);
    // Only the speak is left.
    QCOMPARE(editor.Main().m_elements.size(), std::size_t(1));
}

// The class is declared with Q_OBJECT in a source file and not in a header, so the moc output has
// to be included below, after the class.
KORVEL_EDITOR_TEST_MAIN(ClipboardTest)
#include "test_clipboard.moc"
