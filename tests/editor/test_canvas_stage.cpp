// The stage of what a consult's tests hold, driven by real mouse and key
// events: a consult in a par branch keeps the pages and agents inside its
// tests through repaints, a move and its undo, and an In/Out click there
// changes what it says it changes. Only the branches of a par share the
// par's stage.
#include <QComboBox>
#include <QFile>

#include "CanvasTestSupport.h"

namespace {

// A consult whose test puts a1 on stage in front of p1 for a speak, then a
// par of two branches, in the form the writer gives it.
const char* const kConsultBeforePar =
    "<xalo>\r\n"
    "  <head>\r\n"
    "    <agent id=\"a1\" character=\"Merlin\" system=\"MSAgent\" x=\"0\" y=\"0\" agreeableness=\"50\" "
    "activity=\"50\"/>\r\n"
    "  </head>\r\n"
    "  <body>\r\n"
    "    <seq>\r\n"
    "      <consult target=\"answer\">\r\n"
    "        <test value=\"1\">\r\n"
    "          <scene agents=\"a1\">\r\n"
    "            <page ref=\"p1.html\">\r\n"
    "              <speak agent=\"a1\">\r\n"
    "                Hello.\r\n"
    "              </speak>\r\n"
    "            </page>\r\n"
    "          </scene>\r\n"
    "        </test>\r\n"
    "      </consult>\r\n"
    "      <par>\r\n"
    "        <seq>\r\n"
    "          <pause pause=\"1\"/>\r\n"
    "        </seq>\r\n"
    "        <seq>\r\n"
    "          <pause pause=\"2\"/>\r\n"
    "        </seq>\r\n"
    "      </par>\r\n"
    "    </seq>\r\n"
    "  </body>\r\n"
    "</xalo>";

// p1 is known from the pause before the par, which stands on no page and
// with no agent.
const char* const kParAfterPage =
    "<xalo>\r\n"
    "  <head>\r\n"
    "    <agent id=\"a1\" character=\"Merlin\" system=\"MSAgent\" x=\"0\" y=\"0\" agreeableness=\"50\" "
    "activity=\"50\"/>\r\n"
    "  </head>\r\n"
    "  <body>\r\n"
    "    <seq>\r\n"
    "      <scene agents=\"a1\">\r\n"
    "        <page ref=\"p1.html\">\r\n"
    "          <pause pause=\"1\"/>\r\n"
    "        </page>\r\n"
    "      </scene>\r\n"
    "      <par>\r\n"
    "        <seq>\r\n"
    "          <pause pause=\"2\"/>\r\n"
    "        </seq>\r\n"
    "      </par>\r\n"
    "    </seq>\r\n"
    "  </body>\r\n"
    "</xalo>";

// What the test of the second case holds once a1 is on stage at its speak.
const char* const kTestOnStage =
    "            <test value=\"1\">\r\n"
    "              <scene agents=\"a1\">\r\n"
    "                <page ref=\"p1.html\">\r\n"
    "                  <speak agent=\"a1\">\r\n"
    "                    Inside.\r\n"
    "                  </speak>\r\n"
    "                </page>\r\n"
    "              </scene>\r\n"
    "            </test>\r\n";

// Presses a shortcut in the main window, which a closed dialog left inactive.
void Press(CCanvasEditor& editor, Qt::Key key)
{
    editor.app.MainFrame()->activateWindow();
    if (!QTest::qWaitForWindowActive(editor.app.MainFrame()))
        qFatal("the main window is not active");
    QTest::keyClick(editor.app.MainFrame(), key, Qt::ControlModifier);
}

void PressUndo(CCanvasEditor& editor) { Press(editor, Qt::Key_Z); }

// Saves with Ctrl+S into a file taken away first, so that only the save
// can have written what is read.
QByteArray SavedBytes(CCanvasEditor& editor)
{
    const QString path = editor.folder.filePath("canvas.xlo");
    if (!QFile::remove(path))
        qFatal("cannot remove the script");
    Press(editor, Qt::Key_S);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("the script was not saved");
    return file.readAll();
}

CParTag& ParAt(CCanvasEditor& editor, std::size_t index)
{
    return dynamic_cast<CParTag&>(editor.At(index));
}

}  // namespace

class CanvasStageTest : public QObject {
    Q_OBJECT
    QTemporaryDir m_settings;

private slots:
    void initTestCase() { UsePrivateSettings(m_settings); }

    void aConsultDraggedIntoABranchKeepsTheStageInsideItsTests()
    {
        CCanvasEditor editor(kConsultBeforePar);
        QCOMPARE(editor.Text(), std::string(kConsultBeforePar));
        CAgentSystem* a1 = editor.Doc().m_agents.at(0).get();
        CBackgroundPage* p1 = editor.Doc().m_pages.at(0).get();
        auto& consult = dynamic_cast<CConsultTag&>(editor.At(0));
        CTestTag& test = *consult.m_tests.front();
        CTag& speak = *test.m_body.m_elements.front();

        // Once the consult has left, the par is the first element.
        editor.DragToPoint(consult, *ParAt(editor, 1).m_branches.front(), 1);
        CParTag& par = ParAt(editor, 0);
        QCOMPARE(consult.m_pParent, par.m_branches.front().get());
        // The test refuses labels now, as a branch does...
        QCOMPARE(test.m_body.m_strKind, std::string("Par"));
        // ...but its speak still stands in front of p1 with a1, repaint after repaint.
        editor.View()->RepaintNow();
        QCOMPARE(speak.m_pStageState->m_pPage, p1);
        QCOMPARE(speak.m_pStageState->m_agents.size(), std::size_t(1));
        QCOMPARE(speak.m_pStageState->MoodOf(a1), short(kMoodHappy));
        QVERIFY(editor.app.MainFrame()->isWindowModified());

        PressUndo(editor);
        editor.View()->RepaintNow();
        QCOMPARE(consult.m_pParent, &editor.Main());
        QCOMPARE(test.m_body.m_strKind, std::string("Consult"));
        QCOMPARE(speak.m_pStageState->m_pPage, p1);
        QVERIFY(speak.m_pStageState->HasAgent(a1));
        QVERIFY(!editor.app.MainFrame()->isWindowModified());
        QCOMPARE(editor.Text(), std::string(kConsultBeforePar));
        QCOMPARE(SavedBytes(editor), QByteArray(kConsultBeforePar));
    }

    void inOutOnASpeakInTheTestOfANewConsultInABranch()
    {
        CCanvasEditor editor(kParAfterPage);
        QCOMPARE(editor.Text(), std::string(kParAfterPage));
        CAgentSystem* a1 = editor.Doc().m_agents.at(0).get();
        CBackgroundPage* p1 = editor.Doc().m_pages.at(0).get();
        QCOMPARE(editor.Panel()->CurrentPage(), p1);
        QCOMPARE(editor.Panel()->CurrentAgent(), a1);
        CSeqTag& branch = *ParAt(editor, 1).m_branches.front();

        editor.ChooseKind(ActionKind::Consult);
        editor.ChooseMode("actionButton");
        editor.runner.handlers["New Value"] = [](QDialog& dialog) {
            QTest::keyClicks(Edit(dialog, "valueEdit"), "1");
            Click(CCanvasEditor::OkOf(dialog));
        };
        editor.OnDialog("Consult Settings", [](QDialog& dialog) {
            QTest::keyClicks(Child<QComboBox>(dialog, "targetCombo")->lineEdit(), "answer");
            Click(Button(dialog, "addValueButton"));
        });
        editor.InsertAt(editor.PointOf(branch, 1));
        auto& consult = dynamic_cast<CConsultTag&>(*branch.m_elements.front());
        QCOMPARE(consult.m_tests.size(), std::size_t(1));
        CSeqTag& body = consult.m_tests.front()->m_body;
        QCOMPARE(body.m_strKind, std::string("Par"));

        editor.ChooseKind(ActionKind::Speak);
        editor.OnDialog("Speak Settings", [](QDialog& dialog) {
            QTest::keyClicks(Edit(dialog, "sentenceEdit"), "Inside.");
            Click(Button(dialog, "addSentenceButton"));
        });
        editor.InsertAt(editor.PointOf(body, 1));
        QCOMPARE(body.m_elements.size(), std::size_t(1));
        CTag& speak = *body.m_elements.front();
        editor.View()->RepaintNow();
        QCOMPARE(speak.m_pStageState->m_pPage, p1);

        editor.ChooseMode("inOutButton");
        editor.ClickAt(editor.On(speak));
        QCOMPARE(editor.Stack()->text(editor.Stack()->index() - 1), QString("Put a1 on Stage"));
        editor.View()->RepaintNow();
        QCOMPARE(speak.m_pStageState->m_pPage, p1);
        QVERIFY(speak.m_pStageState->HasAgent(a1));
        QCOMPARE(speak.m_pStageState->MoodOf(a1), short(kMoodHappy));
        // Neither the consult nor the par took the agent.
        QVERIFY(!consult.m_pStageState->HasAgent(a1));
        QVERIFY(!ParAt(editor, 1).m_pStageState->HasAgent(a1));

        const QByteArray saved = SavedBytes(editor);
        QVERIFY2(saved.contains(kTestOnStage), saved.constData());

        // Undone, the speak stands on p1 without a1, as it was inserted.
        PressUndo(editor);
        editor.View()->RepaintNow();
        QCOMPARE(speak.m_pStageState->m_pPage, p1);
        QVERIFY(speak.m_pStageState->m_agents.empty());
    }
};

KORVEL_EDITOR_TEST_MAIN(CanvasStageTest)
#include "test_canvas_stage.moc"
