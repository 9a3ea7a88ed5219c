// A first presentation built as an author builds it: a new document, an
// agent and a page through the panel's lists, then a speak, a move, a
// consult with two tests, a par, a label and a go-to placed on the canvas
// with the mouse, the agent put on stage with In/Out; saved, reopened and
// saved again byte for byte, converted, and played in the preview to its end.
#include <QComboBox>
#include <QWebEngineView>

#include "CanvasTestSupport.h"
#include "PlaybackTestSupport.h"
#include "ui/PreviewView.h"

namespace {

// What the canvas builds, as the writer saves it.
const char kExpected[] =
    "<xalo>\r\n"
    "  <head>\r\n"
    "    <agent id=\"Guide\" character=\"Sage\" system=\"MSAgent\" x=\"0\" y=\"0\" agreeableness=\"50\" "
    "activity=\"50\"/>\r\n"
    "  </head>\r\n"
    "  <body>\r\n"
    "    <seq>\r\n"
    "      <scene agents=\"Guide\">\r\n"
    "        <page ref=\"welcome.html\">\r\n"
    "          <speak agent=\"Guide\">\r\n"
    "            Hello from the canvas.\r\n"
    "          </speak>\r\n"
    "          <move agent=\"Guide\" x=\"120\" y=\"80\"/>\r\n"
    "          <consult target=\"answer\">\r\n"
    "            <test value=\"1\">\r\n"
    "              <scene agents=\"Guide\">\r\n"
    "                <page ref=\"welcome.html\">\r\n"
    "                  <speak agent=\"Guide\">\r\n"
    "                    The page says one.\r\n"
    "                  </speak>\r\n"
    "                </page>\r\n"
    "              </scene>\r\n"
    "            </test>\r\n"
    "            <test value=\"2\">\r\n"
    "              <scene agents=\"Guide\">\r\n"
    "                <page ref=\"welcome.html\">\r\n"
    "                  <speak agent=\"Guide\">\r\n"
    "                    The page says two.\r\n"
    "                  </speak>\r\n"
    "                </page>\r\n"
    "              </scene>\r\n"
    "            </test>\r\n"
    "          </consult>\r\n"
    "          <par>\r\n"
    "            <seq>\r\n"
    "              <think agent=\"Guide\">\r\n"
    "                Thinking meanwhile.\r\n"
    "              </think>\r\n"
    "            </seq>\r\n"
    "            <seq>\r\n"
    "              <pause pause=\"300\"/>\r\n"
    "            </seq>\r\n"
    "          </par>\r\n"
    "          <goto to=\"end\"/>\r\n"
    "          <speak agent=\"Guide\">\r\n"
    "            Never said.\r\n"
    "          </speak>\r\n"
    "          <label id=\"end\"/>\r\n"
    "          <speak agent=\"Guide\">\r\n"
    "            That is all.\r\n"
    "          </speak>\r\n"
    "        </page>\r\n"
    "      </scene>\r\n"
    "    </seq>\r\n"
    "  </body>\r\n"
    "</xalo>";

// Places a speak (or think) of the current kind with one sentence.
void PlaceSpeech(CCanvasEditor& editor, ActionKind kind, const char* title, QPoint point, const char* sentence)
{
    // The caller works out the point before this runs, from the layout as it stands then. The
    // handler is set before the click because InsertAt is what brings the dialog up, and it needs
    // no OK click of its own, unlike the handlers put straight into runner.handlers.
    editor.ChooseKind(kind);
    editor.OnDialog(title, [sentence](QDialog& dialog) {
        QTest::keyClicks(Edit(dialog, "sentenceEdit"), sentence);
        Click(Button(dialog, "addSentenceButton"));
    });
    editor.InsertAt(point);
}

}  // namespace

// One long test, not several short ones: each stage works on the script that the stage before it
// left in the same editor.
class CanvasFirstPresentationTest : public QObject {
    Q_OBJECT
    QTemporaryDir m_settings;

private slots:
    // Qt Test calls this once before the test function, so the settings are redirected before the
    // first editor is built.
    void initTestCase() { UsePrivateSettings(m_settings); }

    void aPresentationBuiltOnTheCanvasPlaysToItsEnd()
    {
        // An empty script, so there is neither an agent nor a page to begin with.
        CCanvasEditor editor("");
        CMainFrame* frame = editor.app.MainFrame();
        const QDir example(QString(KORVEL_SOURCE_DIR) + "/examples/guide-tour");
        // The script refers to its page by bare file name and is later saved into this same
        // folder. QFile::copy returns false when the target exists, so the folder must not hold
        // these pages yet.
        for (const char* page : {"welcome.html", "DebugFrame.html"})
            QVERIFY(QFile::copy(example.filePath(page), editor.folder.filePath(page)));

        // The agent and the page, through the List buttons of the panel.
        editor.runner.handlers["Add New Agent"] = [](QDialog& add) {
            QTest::keyClicks(Edit(add, "nameEdit"), "Guide");
            QTest::keyClicks(Edit(add, "characterEdit"), "Sage");
            Click(Button(add, "addButton"));
        };
        editor.runner.handlers["Agent List"] = [](QDialog& list) {
            // This click opens Add New Agent while the list is still up, which is why the handler
            // for the inner dialog had to be in place first.
            Click(Button(list, "addAgentButton"));
            Click(Button(list, "okButton"));
        };
        Click(Button(*editor.Panel(), "agentListButton"));
        editor.runner.handlers["Background Page List"] = [](QDialog& pages) {
            QTest::keyClicks(Edit(pages, "nameEdit"), "welcome.html");
            Click(Button(pages, "addButton"));
            Click(Button(pages, "okButton"));
        };
        Click(Button(*editor.Panel(), "pageListButton"));
        // A new editor starts with Speak as its kind, and that button stays off until there is an
        // agent and a page, so this shows that both lists took effect.
        QVERIFY(editor.ModeButton("actionButton")->isEnabled());
        // Action mode stays on while ChooseKind switches kinds, so it is chosen once for all the
        // insertions below.
        editor.ChooseMode("actionButton");

        // Top to bottom, each below the one before.
        PlaceSpeech(editor, ActionKind::Speak, "Speak Settings", editor.PointOf(editor.Main(), 1),
                    "Hello from the canvas.");
        editor.ChooseKind(ActionKind::Move);
        editor.OnDialog("Move Settings", [](QDialog& dialog) {
            Click(Button(dialog, "coordinatesButton"));
            QTest::keyClicks(Edit(dialog, "xEdit"), "120");
            QTest::keyClicks(Edit(dialog, "yEdit"), "80");
        });
        // Insertion points count from 1: point 1 is before the first element and point n + 1 after
        // the nth. With the speak in place, point 2 is the end of the main sequence.
        editor.InsertAt(editor.PointOf(editor.Main(), 2));

        editor.ChooseKind(ActionKind::Consult);
        // Each click on addValueButton runs the New Value handler once, which takes the next
        // entry: first 1, then 2. The capture is by reference so that the second run sees the
        // shortened list. A third click would call takeFirst on an empty list, which Qt does not
        // allow.
        QStringList values{"1", "2"};
        editor.runner.handlers["New Value"] = [&values](QDialog& dialog) {
            QTest::keyClicks(Edit(dialog, "valueEdit"), values.takeFirst());
            Click(CCanvasEditor::OkOf(dialog));
        };
        editor.OnDialog("Consult Settings", [](QDialog& dialog) {
            QTest::keyClicks(Child<QComboBox>(dialog, "targetCombo")->lineEdit(), "answer");
            Click(Button(dialog, "addValueButton"));
            Click(Button(dialog, "addValueButton"));
        });
        editor.InsertAt(editor.PointOf(editor.Main(), 3));
        // At counts from 0, unlike the insertion points, so 2 is the third element. The cast to a
        // reference throws if anything but a consult stands there.
        auto& consult = dynamic_cast<CConsultTag&>(editor.At(2));
        QCOMPARE(consult.m_tests.size(), std::size_t(2));
        // Each test body is a sequence of its own, with its own point 1.
        PlaceSpeech(editor, ActionKind::Speak, "Speak Settings", editor.PointOf(consult.m_tests[0]->m_body, 1),
                    "The page says one.");
        PlaceSpeech(editor, ActionKind::Speak, "Speak Settings", editor.PointOf(consult.m_tests[1]->m_body, 1),
                    "The page says two.");

        editor.ChooseKind(ActionKind::Parallel);
        editor.OnDialog("Par Settings", [](QDialog& dialog) {
            Click(Button(dialog, "addSeqButton"));
            Click(Button(dialog, "addSeqButton"));
        });
        editor.InsertAt(editor.PointOf(editor.Main(), 4));
        auto& par = dynamic_cast<CParTag&>(editor.At(3));
        QCOMPARE(par.m_branches.size(), std::size_t(2));
        PlaceSpeech(editor, ActionKind::Think, "Think Settings", editor.PointOf(*par.m_branches[0], 1),
                    "Thinking meanwhile.");
        editor.ChooseKind(ActionKind::Pause);
        editor.OnDialog("Pause Settings", [](QDialog& dialog) { Retype(Edit(dialog, "pauseEdit"), "300"); });
        editor.InsertAt(editor.PointOf(*par.m_branches[1], 1));

        // The label comes first, so that the go-to has somewhere to jump.
        editor.ChooseKind(ActionKind::Label);
        editor.OnDialog("Label Settings", [](QDialog& dialog) { QTest::keyClicks(Edit(dialog, "labelEdit"), "end"); });
        editor.InsertAt(editor.PointOf(editor.Main(), 5));
        // The order of placing differs from the order in the script. The label went in at point 5
        // and this speech follows it at 6. "Never said." then goes in at 5 and pushes both down,
        // and the go-to at 5 pushes all three. The result is par, go-to, "Never said.", label,
        // "That is all."
        PlaceSpeech(editor, ActionKind::Speak, "Speak Settings", editor.PointOf(editor.Main(), 6), "That is all.");
        PlaceSpeech(editor, ActionKind::Speak, "Speak Settings", editor.PointOf(editor.Main(), 5), "Never said.");
        editor.ChooseKind(ActionKind::Goto);
        editor.OnDialog("Go to Settings", [](QDialog& dialog) {
            // The combo already offers the only label, so the handler just checks it. A failing
            // QCOMPARE here leaves the lambda, not the test function.
            QCOMPARE(Child<QComboBox>(dialog, "labelCombo")->currentText(), QString("end"));
        });
        editor.InsertAt(editor.PointOf(editor.Main(), 5));
        QCOMPARE(editor.Main().m_elements.size(), std::size_t(8));
        // A refused insertion, for want of an agent or a label, would have left a message here.
        QVERIFY(editor.Messages().isEmpty());

        // On stage at every element: one In/Out click each; on a par branch
        // the click puts the agent on the par.
        editor.ChooseMode("inOutButton");
        // Ten clicks in all: seven main elements without the par, one speech in each of the two
        // tests, and the think, which stands for the whole par. The pause in the other branch
        // needs none.
        std::vector<CTag*> elements;
        for (const auto& element : editor.Main().m_elements) {
            if (element.get() != &par)
                elements.push_back(element.get());
        }
        for (const auto& test : consult.m_tests)
            elements.push_back(test->m_body.m_elements.front().get());
        elements.push_back(par.m_branches[0]->m_elements.front().get());
        // The position is looked up afresh for each click, so a layout changed by the click before
        // does no harm.
        for (CTag* element : elements)
            editor.ClickAt(editor.On(*element));
        // Neighbours with the same agent and page share one scene and one page tag. The speeches
        // inside the tests get their own, while the par branches have none.
        QCOMPARE(editor.Text(), std::string(kExpected));
        QVERIFY(editor.app.EditorDocument().IsModified());

        // Saved, reopened, saved again: the same bytes.
        const QString script = editor.folder.filePath("first.xlo");
        // The new document has no file name yet, so the first save asks for one. Only one answer
        // is given, as the later save goes to the reopened file.
        editor.runner.fileAnswers = {script};
        frame->Action(ID_FILE_SAVE)->trigger();
        QCOMPARE(editor.runner.shown.back().kind, QString("save"));
        QVERIFY(!editor.app.EditorDocument().IsModified());
        QCOMPARE(ReadBytes(script), std::string(kExpected));
        QVERIFY(editor.app.OpenDocumentFile(script));
        QVERIFY(editor.Messages().isEmpty());
        QCOMPARE(editor.Text(), std::string(kExpected));
        frame->Action(ID_FILE_SAVE)->trigger();
        QCOMPARE(ReadBytes(script), std::string(kExpected));

        // Converted and played.
        CFastStage fast;
        // Both helpers must exist before the conversion, which starts the playback they are there
        // for.
        CConsoleLog console;
        editor.runner.handlers["Script Converted"] = [](QDialog& dialog) { dialog.accept(); };
        frame->Action(ID_CONVERT_SCRIPT)->trigger();
        QVERIFY(QFileInfo::exists(editor.folder.filePath("XALO.html")));
        QVERIFY(editor.app.PreviewView());
        // An error ends the wait early, so that the next check can report it with the log instead
        // of a bare timeout after 60 seconds.
        QTRY_VERIFY_WITH_TIMEOUT(console.Ended() || !console.errors.isEmpty(), 60000);
        const QString trace = "\nstage log:\n  " + console.steps.join("\n  ");
        QVERIFY2(console.errors.isEmpty(), qPrintable(console.errors.join('\n') + trace));
        // The move and the pause are not listed. "That is all." after the think shows that the
        // go-to reached its label.
        const QStringList chain{
            "Guide Show",
            "Page welcome.html",
            "Guide Speak Hello from the canvas.",
            "Guide Speak The page says two.",
            "Guide Think Thinking meanwhile.",
            "Guide Speak That is all.",
            "Idle",
        };
        QString missing;
        QVERIFY2(ContainsInOrder(console.steps, chain, missing),
                 qPrintable("missing or out of order: " + missing + trace));
        // The chain cannot show that a step is absent, so the speech of value 1 and the one jumped
        // over are looked for separately.
        for (const char* skipped : {"Guide Speak The page says one.", "Guide Speak Never said."})
            QVERIFY2(!console.steps.contains(skipped), qPrintable(skipped + trace));
        // Leaves the preview while the stage and log helpers still exist. Declared after the
        // editor, they are destroyed before it.
        frame->Action(ID_BACK_TO_EDITOR)->trigger();
    }
};

// The Q_OBJECT class is defined in this source file, so its moc output has to be included after
// it.
KORVEL_EDITOR_TEST_MAIN(CanvasFirstPresentationTest)
#include "test_canvas_first_presentation.moc"
