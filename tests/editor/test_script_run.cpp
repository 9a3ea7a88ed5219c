// Scripts in the editor as an author runs them: Tools > Run Script... and
// the user's own scripts in the Tools menu change the open script as one
// undo step, taken back whole when the script fails or is stopped; what
// the script logs and how it failed shows in the Script Output panel.
#include <QApplication>
#include <QDir>
#include <QDockWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QSettings>
#include <QUndoStack>
#include <QWindow>

#include "CanvasTestSupport.h"
#include "EditorTestSupport.h"
#include "editing/EditorDocument.h"
#include "ui/ScriptTools.h"
#include "xalo/DocumentFile.h"

namespace {

// Opens the Tools menu with the mouse and clicks the entry named `entry`.
void ClickToolsEntry(CCanvasEditor& editor, const QString& entry)
{
    // The entry is reached through real mouse events at the geometry that the bar and the popup
    // report, so a menu that fills itself on opening has done so before its entries are read. The
    // click on the entry returns after the run: callers look at the document and the output
    // straight afterwards without waiting.
    QMenuBar* bar = editor.app.MainFrame()->menuBar();
    QAction* tools = nullptr;
    // The loop has no break and keeps the last match, and the pointer stays null when no title
    // fits, which the check below turns into a failure instead of a crash.
    for (QAction* action : bar->actions())
        tools = action->text() == "&Tools" ? action : tools;
    QVERIFY(tools);
    QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->actionGeometry(tools).center());
    // The popup is null if the click opened nothing, or something other than a menu. It has to be
    // checked before its actions are read.
    auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    QVERIFY(popup);
    QAction* chosen = nullptr;
    for (QAction* action : popup->actions())
        chosen = action->text() == entry ? action : chosen;
    QVERIFY2(chosen, qPrintable(entry));
    QTest::mouseClick(popup, Qt::LeftButton, Qt::NoModifier, popup->actionGeometry(chosen).center());
    // By now the menu must be closed, since a popup left open would take the key presses of the
    // following steps.
    QVERIFY(!QApplication::activePopupWidget());
    // The menu and the dialogs may have taken the activation away. The window asks for it back,
    // because key presses such as those of PressUndo need an active window.
    editor.app.MainFrame()->windowHandle()->requestActivate();
    QVERIFY(QTest::qWaitForWindowActive(editor.app.MainFrame()));
}

// Runs `source`, saved as `name`, through Tools > Run Script...
void RunThroughDialog(CCanvasEditor& editor, const QString& name, const QByteArray& source)
{
    // The script goes into the editor's own folder. Its name matters beyond the path: the undo
    // text, the error lines and the panel all show it.
    const QString path = editor.folder.filePath(name);
    WriteBytes(path, source.toStdString());
    // The answer must be queued before the click, as the file dialog asks for it while the click
    // is still being handled.
    editor.runner.fileAnswers.push_back(path);
    ClickToolsEntry(editor, "&Run Script...");
}

// Text of the output panel, or an empty string when the panel is missing, hidden or blank. A
// caller that compares with an empty string therefore cannot tell these three apart, while one
// that expects text also proves that the panel is visible.
QString Output(CCanvasEditor& editor)
{
    auto* output = editor.app.MainFrame()->findChild<QPlainTextEdit*>("scriptOutput");
    return output && output->parentWidget()->isVisible() ? output->toPlainText() : QString();
}

// Names of the elements at the top level of the script, in order. What lies inside a Par or a
// Consult does not show here, so tests that need the whole script compare XaloText instead.
QStringList Kinds(CCanvasEditor& editor)
{
    QStringList kinds;
    for (const auto& element : editor.Doc().m_root.m_elements)
        kinds << QString::fromStdString(element->m_strName);
    return kinds;
}

// Undo by default. Callers pass Ctrl and Shift together to make the same key a redo.
void PressUndo(CCanvasEditor& editor, Qt::KeyboardModifiers modifiers = Qt::ControlModifier)
{
    editor.app.MainFrame()->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(editor.app.MainFrame()));
    QTest::keyClick(editor.app.MainFrame(), Qt::Key_Z, modifiers);
}

// The top level of the script that the editor opens with by default. Move stands at index 3 here,
// and at index 4 once kFixPauses has put a pause behind the Speak at index 0.
const QStringList kOriginal = {"Speak", "Label", "Par", "Move", "Goto"};

// Puts a pause after every speak and says so.
const char* const kFixPauses =
    "const d = korvel.document;\n"
    "for (let i = 0; i < d.root.length; ++i)\n"
    "    if (d.root.at(i).kind === 'speak')\n"
    "        d.root.insert(++i, korvel.create('pause', { pause: 300 }));\n"
    "d.root.at(4).x = 9;\n"
    "console.log('pauses put in');\n";

// Many edits of every sort, drawn from a fixed seed: insertions of each
// kind, removals, moves between sequences, undo and redo, settings, a
// rename; refusals along the way are caught. `ending` follows them.
QByteArray ManyEdits(const char* ending)
{
    // The generator starts at 7 on each run, so two runs over the same script make the same edits.
    // The mask keeps the seed from going negative, hence rnd(n) lies between 0 and n - 1. Two of
    // the seven cases insert and one removes, so the script tends to grow, and rnd(s.length + 1)
    // lets an insertion land behind the last element too. RangeError and TypeError count as
    // refusals and are swallowed; anything else ends the run.
    return QByteArray(
               "let seed = 7;\n"
               "function rnd(n) { seed = (seed * 1103515245 + 12345) & 0x7fffffff; return seed % n; }\n"
               "const d = korvel.document;\n"
               "const kinds = ['pause', 'wait', 'execute', 'label', 'par', 'consult', 'speak', 'act', 'move', 'goto'];\n"
               "function sequences() {\n"
               "  const all = [d.root];\n"
               "  for (const e of d.root) {\n"
               "    if (e.kind === 'par') all.push(...e.branches);\n"
               "    if (e.kind === 'consult') all.push(...e.tests.map(t => t.sequence));\n"
               "  }\n"
               "  return all;\n"
               "}\n"
               "for (let step = 0; step < 400; ++step) {\n"
               "  try {\n"
               "    const all = sequences(), s = all[rnd(all.length)];\n"
               "    switch (rnd(7)) {\n"
               "    case 0: case 1:\n"
               "      s.insert(rnd(s.length + 1), korvel.create(kinds[rnd(kinds.length)], { pause: rnd(99), target: 't',\n"
               "        label: 'L' + rnd(40), agent: 'a1', act: 'Bow', content: [{ type: 'sentence', text: 'Hi.' }], tests: ['1'] }));\n"
               "      break;\n"
               "    case 2: if (s.length) s.remove(rnd(s.length)); break;\n"
               "    case 3: { const t = all[rnd(all.length)]; if (s.length) s.move(rnd(s.length), t, rnd(t.length + 1)); break; }\n"
               "    case 4: d.undo(); break;\n"
               "    case 5: d.redo(); break;\n"
               "    case 6: if (s.length && s.at(0).kind === 'pause') s.at(0).pause = rnd(500); else d.agents[1].name = 'r' + rnd(9); break;\n"
               "    }\n"
               "  } catch (e) { if (!(e instanceof RangeError || e instanceof TypeError)) throw e; }\n"
               "}\n") +
           ending;
}

}  // namespace

// Each test builds its own editor and feeds it scripts through the menu. Settings and user data
// live in two temporary folders that the tests share, so what one test leaves there is seen by the
// next unless it is cleared.
class ScriptRunTest : public QObject {
    Q_OBJECT
    QTemporaryDir m_settings;
    // Takes the place of the user's data folder. It has to outlive the tests, since the
    // environment variable holds just its path.
    QTemporaryDir m_data;

private slots:
    void initTestCase()
    {
        UsePrivateSettings(m_settings);
        // Set before a test asks for the scripts folder, which is derived from this variable;
        // theUsersScriptsAreInTheToolsMenu checks that it took effect.
        qputenv("XDG_DATA_HOME", m_data.path().toLocal8Bit());
    }
    // Runs before each test and drops the limit of one second that
    // aRunPastTheTimeLimitIsStoppedAndTakenBack stores. Left in place, it could stop the long run
    // of ManyEdits.
    void init() { QSettings(kSettingsOrganization, kSettingsApplication).remove(CScriptTools::kTimeLimitKey); }

    void aRunIsOneUndoStepNamedAfterTheScript()
    {
        CCanvasEditor editor;
        // The count is taken before the run, so the check further down does not depend on how many
        // steps the editor starts with.
        const int steps = editor.Stack()->count();
        int changes = 0;
        connect(&editor.app.EditorDocument(), &CEditorDocument::scriptChanged, this, [&changes] { ++changes; });

        // The loop meets the Speak at 0, inserts the pause at 1 and steps over it through ++i. The
        // Move has slid from index 3 to 4 by then, which is why the script sets d.root.at(4).x.
        RunThroughDialog(editor, "fix-pauses.js", kFixPauses);
        // The trace holds the file dialog alone, so a run that succeeds brings up no message.
        QCOMPARE(editor.runner.Trace(), QStringList{"open:Scripts (*.js);;All Files (*)"});
        QCOMPARE(Kinds(editor), QStringList({"Speak", "Pause", "Label", "Par", "Move", "Goto"}));
        QCOMPARE(Output(editor), QString("pauses put in"));
        // The canvas hears of the run once, not once per change.
        QCOMPARE(changes, 1);
        // The run made two edits, an insertion and a new x, yet the stack grows by one.
        QCOMPARE(editor.Stack()->count(), steps + 1);
        QCOMPARE(editor.Stack()->undoText(), QString("Run fix-pauses.js"));
        QCOMPARE(editor.app.MainFrame()->Action(ID_EDIT_UNDO)->text(), QString("&Undo Run fix-pauses.js"));
        QVERIFY(editor.app.EditorDocument().IsModified());

        PressUndo(editor);
        QCOMPARE(Kinds(editor), kOriginal);
        // Both edits must be gone: the pause no longer shifts the Move, which is back at index 3,
        // and its x is 5 again instead of 9.
        QCOMPARE(static_cast<CMoveTag&>(*editor.Doc().m_root.m_elements[3]).m_nX, 5);
        QVERIFY(!editor.app.EditorDocument().IsModified());
        PressUndo(editor, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(Kinds(editor), QStringList({"Speak", "Pause", "Label", "Par", "Move", "Goto"}));
        QCOMPARE(static_cast<CMoveTag&>(*editor.Doc().m_root.m_elements[4]).m_nX, 9);
    }

    // The error names the script's line, and every change the run made
    // before it is gone at once: nothing is left to undo.
    void aFailingRunIsTakenBackWhole()
    {
        CCanvasEditor editor;
        const int steps = editor.Stack()->count();
        // Three statements succeed or start to work before the fourth line fails: the pause goes
        // to index 0, and the Speak, now at index 1, gets agent a2. The value -1 is then refused,
        // so there are real changes to take back.
        RunThroughDialog(editor, "broken.js",
                         "const r = korvel.document.root;\n"
                         "r.insert(0, korvel.create('pause', { pause: 1 }));\n"
                         "r.at(1).agent = 'a2';\n"
                         "r.at(0).pause = -1;\n");
        QCOMPARE(Kinds(editor), kOriginal);
        // The stage state is derived from the elements, so it is checked apart from them: it must
        // list one agent again after the change to a2 is withdrawn.
        QCOMPARE(editor.Doc().m_root.m_elements[0]->m_pStageState->m_agents.size(), std::size_t(1));
        QCOMPARE(editor.Stack()->count(), steps);
        QVERIFY(!editor.app.EditorDocument().IsModified());
        const QString error = "broken.js:4: RangeError: pause: must be a whole number from 0 to 2147483647";
        QCOMPARE(Output(editor), error);
        QCOMPARE(editor.runner.shown.back().kind, QString("message"));
        QCOMPARE(editor.runner.shown.back().title, QString("Run Script"));
        // The message repeats the panel's line and goes on after a line break, so only its
        // beginning is compared.
        QVERIFY2(editor.runner.shown.back().text.startsWith(error + "\n"), qPrintable(editor.runner.shown.back().text));
        QVERIFY(editor.runner.shown.back().parentVisible);

        // A syntax error is found before the script starts, so the insertion on its first line
        // never happens although the mistake is on the second.
        RunThroughDialog(editor, "syntax.js", "korvel.document.root.insert(0, korvel.create('pause'));\nlet = ;\n");
        QVERIFY2(Output(editor).startsWith("syntax.js:2: SyntaxError: "), qPrintable(Output(editor)));
        QCOMPARE(Kinds(editor), kOriginal);
    }

    void aRunPastTheTimeLimitIsStoppedAndTakenBack()
    {
        // The limit is in seconds and is stored before the run that reads it; the message below
        // quotes it as 1 s.
        QSettings(kSettingsOrganization, kSettingsApplication).setValue(CScriptTools::kTimeLimitKey, 1);
        CCanvasEditor editor;
        const int steps = editor.Stack()->count();
        // The insertion before the endless loop gives the stop something to take back. Without it
        // the comparison with kOriginal would hold even if nothing were undone.
        RunThroughDialog(editor, "endless.js",
                         "const r = korvel.document.root;\n"
                         "r.insert(0, korvel.create('pause', { pause: 1 }));\n"
                         "for (;;) r.length;\n");
        QCOMPARE(Kinds(editor), kOriginal);
        QCOMPARE(editor.Stack()->count(), steps);
        // Start and end of the line are compared, and the line number between them is left open.
        QVERIFY2(Output(editor).startsWith("endless.js:"), qPrintable(Output(editor)));
        QVERIFY2(Output(editor).endsWith(": stopped: the script ran longer than 1 s"), qPrintable(Output(editor)));
        QVERIFY(editor.runner.shown.back().text.contains("The script was stopped; its changes are undone."));
    }

    // Inside a run, undo takes back the run's own steps and no more; other
    // documents the script opens leave the window's document in place.
    void undoInsideARunStaysWithinTheRun()
    {
        CCanvasEditor editor;
        const QString other = editor.folder.filePath("other.xlo");
        // The second file holds the canvas script too, so its root has five elements, just like
        // the window's document once the run's own insertions are undone.
        WriteBytes(other, kCanvasScript);
        const QString path = editor.app.EditorDocument().Path().c_str();
        RunThroughDialog(editor, "steps.js",
                         "const d = korvel.document;\n"
                         "d.root.insert(0, korvel.create('pause', { pause: 1 }));\n"
                         "d.root.insert(0, korvel.create('pause', { pause: 2 }));\n"
                         "d.undo();\n"
                         "console.log(d.root.at(0).pause, d.modified);\n"
                         "d.redo(); d.undo(); d.undo();\n"
                         "console.log(d.root.length, korvel.open('" + other.toUtf8() + "').root.length);\n"
                         "try { d.undo(); } catch (e) { console.log(e.message); }\n"
                         "d.root.insert(0, korvel.create('pause', { pause: 3 }));\n");
        // Two insertions and one undo leave pause 1 in front, and the document counts as modified.
        // Redo and two undos then bring the root back to 5 elements, and the next undo is refused
        // because it would reach past the start of the run.
        QCOMPARE(Output(editor), QString("1 true\n5 5\nundo: nothing of this run is left to undo"));
        // One pause remains, the one inserted after the refused undo, so catching the refusal let
        // the run go on and be kept.
        QCOMPARE(Kinds(editor), QStringList({"Pause", "Speak", "Label", "Par", "Move", "Goto"}));
        QCOMPARE(QString(editor.app.EditorDocument().Path().c_str()), path);
        PressUndo(editor);
        QCOMPARE(Kinds(editor), kOriginal);
    }

    // Whatever a run did, its undo gives back the script byte for byte, its
    // redo the script the run left; a run that fails leaves it untouched.
    void aRunOfManyEditsUndoesAndFailsExactly()
    {
        CCanvasEditor editor;
        const std::string before = XaloText(editor.Doc());
        RunThroughDialog(editor, "many.js", ManyEdits(""));
        // The script logs nothing itself and catches refusals, so text in the panel would mean an
        // error that it did not expect.
        QVERIFY2(Output(editor).isEmpty(), qPrintable(Output(editor)));
        const std::string after = XaloText(editor.Doc());
        // Without a lasting change the comparisons after undo and redo would hold trivially.
        QVERIFY(after != before);
        PressUndo(editor);
        QCOMPARE(XaloText(editor.Doc()), before);
        PressUndo(editor, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(XaloText(editor.Doc()), after);
        // Back to the first state, so the failing run starts from the same script and repeats the
        // same edits before it throws.
        PressUndo(editor);

        RunThroughDialog(editor, "many-then-fail.js", ManyEdits("throw new Error('enough');\n"));
        QVERIFY2(Output(editor).startsWith("many-then-fail.js:"), qPrintable(Output(editor)));
        QCOMPARE(XaloText(editor.Doc()), before);
        // Nothing was pushed: the undone run can still be redone.
        QCOMPARE(editor.Stack()->redoText(), QString("Run many.js"));
    }

    // Every .js file of the user's scripts folder is an entry of the menu,
    // found anew whenever the menu opens.
    void theUsersScriptsAreInTheToolsMenu()
    {
        CCanvasEditor editor;
        const QString folder = CScriptTools::UserScriptsFolder();
        // Checked before anything is written, so that the test cannot put files into the real
        // scripts folder of whoever runs it.
        QVERIFY(folder.startsWith(m_data.path()));
        QVERIFY(QDir().mkpath(folder));
        // The name is appended directly, so the folder's path has to end with a separator.
        WriteBytes(folder + "fix-pauses.js", kFixPauses);
        WriteBytes(folder + "notes.txt", "not a script");
        ClickToolsEntry(editor, "fix-pauses.js");
        QCOMPARE(editor.Stack()->undoText(), QString("Run fix-pauses.js"));
        QCOMPARE(Kinds(editor), QStringList({"Speak", "Pause", "Label", "Par", "Move", "Goto"}));
        // Neither a file dialog nor a message: an entry of the user's own runs at once.
        QVERIFY(editor.runner.shown.empty());

        QFile::remove(folder + "fix-pauses.js");
        WriteBytes(folder + "count.js", "console.log(korvel.document.root.length);\n");
        ClickToolsEntry(editor, "count.js");
        // Five elements and the pause that fix-pauses.js added, as its run has not been undone.
        QCOMPARE(Output(editor), QString("6"));
        QStringList entries;
        // The menu is found through the action it holds. Its entries are those of the last
        // opening: the removed script is gone, notes.txt never appears, and the empty text is the
        // separator.
        for (QObject* holder : editor.app.MainFrame()->Action(ID_TOOLS_RUN_SCRIPT)->associatedObjects())
            if (auto* menu = qobject_cast<QMenu*>(holder))
                for (QAction* action : menu->actions())
                    entries << action->text();
        QCOMPARE(entries, QStringList({"&Run Script...", "count.js", "", "&Options..."}));
    }
};

KORVEL_EDITOR_TEST_MAIN(ScriptRunTest)
#include "test_script_run.moc"
