// Undo and redo: every kind of manager change undone returns the document
// to the very bytes it was saved as, redone to the changed ones; the
// modified mark and the save prompts follow the undo stack's clean state.
#include <QSlider>
#include <QUndoStack>

#include "ManagerTestSupport.h"
#include "editing/EditorDocument.h"
#include "model/BoxWidth.h"
#include "model/KorvelDoc.h"
#include "ui/CommandTable.h"
#include "ui/KorvelApp.h"
#include "ui/MainFrame.h"
#include "xalo/DocumentFile.h"

namespace {

using Change = std::function<void(CKorvelApp&, CDrivingRunner&)>;

// Everything a change can touch: the saved text, and what the file does
// not carry (pages that nothing shows, the box width).
std::string State(const CKorvelApp& app)
{
    std::string state = XaloText(app.Document()) + "\npages:";
    for (const auto& page : app.Document().m_pages)
        state += " " + page->m_strRef;
    // BoxWidth() takes no document: the width lives outside the text and the page list, so it has
    // to be added here for a change of it to show.
    return state + "\nbox width: " + std::to_string(BoxWidth());
}

// The handler must be in place before the action is triggered, because the list opens, runs `work`
// and is closed by its OK button all within trigger(). When this returns, the change has been made
// and the caller can compare states at once. The handler stays registered afterwards, and a later
// call replaces it.
void InAgentList(CKorvelApp& app, CDrivingRunner& runner, std::function<void(QDialog&)> work)
{
    runner.handlers["Agent List"] = [work](QDialog& list) {
        work(list);
        Click(Button(list, "okButton"));
    };
    app.MainFrame()->Action(ID_AGENT_MANAGER)->trigger();
}

void InPageList(CKorvelApp& app, CDrivingRunner& runner, std::function<void(QDialog&)> work)
{
    runner.handlers["Background Page List"] = [work](QDialog& pages) {
        work(pages);
        Click(Button(pages, "okButton"));
    };
    app.MainFrame()->Action(ID_BACKGROUND_MANAGER)->trigger();
}

// Unlike the two lists above, this dialog is left by its exit button; there is no OK to press.
void InSpotManager(CKorvelApp& app, CDrivingRunner& runner, std::function<void(QDialog&)> work)
{
    runner.handlers["Spot Manager"] = [work](QDialog& spots) {
        work(spots);
        Click(Button(spots, "exitButton"));
    };
    app.MainFrame()->Action(ID_SPOT_MANAGER)->trigger();
}

// Types into a field of agent `row` of the agent list.
Change TypeAgentField(int row, const char* field, const char* text)
{
    // The capture copies the pointers `field` and `text`, not their characters, and the change
    // runs long after this function has returned. Pass string literals, as the callers here do,
    // not the buffer of a temporary string.
    return [=](CKorvelApp& app, CDrivingRunner& runner) {
        InAgentList(app, runner, [=](QDialog& list) {
            ClickRow(List(list, "agentList"), row);
            Retype(Edit(list, field), text);
        });
    };
}

// One key press gives one step of the slider, so the change stays a single command. The key has to
// move the slider from where the example puts it: Home on a slider already at its minimum would
// change nothing and fail the test's check that the state differs.
Change PressOnSlider(int row, const char* slider, Qt::Key key)
{
    return [=](CKorvelApp& app, CDrivingRunner& runner) {
        InAgentList(app, runner, [=](QDialog& list) {
            ClickRow(List(list, "agentList"), row);
            auto* bar = Child<QSlider>(list, slider);
            bar->setFocus();
            QTest::keyClick(bar, key);
        });
    };
}

Change RemoveSpot(int row)
{
    return [=](CKorvelApp& app, CDrivingRunner& runner) {
        // The answer is queued before the manager opens, since the question comes up while the
        // remove button's click is still being handled.
        runner.askAnswers = {QMessageBox::Yes};
        InSpotManager(app, runner, [=](QDialog& spots) {
            ClickRow(List(spots, "spotList"), row);
            Click(Button(spots, "removeButton"));
        });
    };
}

// Presses keys in the main window, which a closed dialog left inactive.
void PressKeys(CKorvelApp& app, const QKeySequence& keys)
{
    app.MainFrame()->activateWindow();
    if (!QTest::qWaitForWindowActive(app.MainFrame()))
        qWarning("main window not active");
    // Only the first combination of the sequence is sent, which is enough for shortcuts of one
    // chord: "Ctrl+Shift+Z" becomes Key_Z with the Control and Shift modifiers.
    const QKeyCombination key = keys[0];
    QTest::keyClick(app.MainFrame(), key.key(), key.keyboardModifiers());
}

}  // namespace

// Lets a std::function travel through a test data column and QFETCH. The macro specialises a Qt
// template, so it has to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(Change)

class UndoTest : public QObject {
    Q_OBJECT
    QTemporaryDir m_settings;

private slots:
    void initTestCase() { UsePrivateSettings(m_settings); }

    // The command column is the text expected after "&Undo " and "&Redo " in the menu, so "Add
    // Agent Anna" also checks that the new agent's name reaches the command.
    void everyChangeUndoesToTheSavedBytesAndRedoesToTheChangedOnes_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<Change>("change");
        // Taking a Change by value turns each lambda into the column's exact type; a bare lambda
        // streamed into the row would not match the column.
        const auto row = [](const char* name, const char* command, Change change) {
            QTest::newRow(name) << QString(command) << change;
        };
        row("add agent", "Add Agent Anna", [](CKorvelApp& app, CDrivingRunner& runner) {
            // This dialog opens from inside the agent list's handler, so its own handler must be
            // registered before the list is opened.
            runner.handlers["Add New Agent"] = [](QDialog& add) {
                QTest::keyClicks(Edit(add, "nameEdit"), "Anna");
                QTest::keyClicks(add.findChild<QLineEdit*>("characterEdit"), "Merlin");
                Click(Button(add, "addButton"));
            };
            InAgentList(app, runner, [](QDialog& list) { Click(Button(list, "addAgentButton")); });
        });
        row("voice", "Change Voice", TypeAgentField(0, "voiceEdit", "Mary"));
        row("x", "Change X", TypeAgentField(1, "xEdit", "77"));
        row("y", "Change Y", TypeAgentField(1, "yEdit", "88"));
        row("agreeableness", "Change Agreeableness",
            PressOnSlider(0, "agreeablenessSlider", Qt::Key_PageUp));
        row("activity", "Change Activity", PressOnSlider(1, "activitySlider", Qt::Key_Home));
        row("add page", "Add Page", [](CKorvelApp& app, CDrivingRunner& runner) {
            InPageList(app, runner, [](QDialog& pages) {
                QTest::keyClicks(Edit(pages, "nameEdit"), "intro.html");
                Click(Button(pages, "addButton"));
            });
        });
        row("remove page", "Remove Page", [](CKorvelApp& app, CDrivingRunner& runner) {
            runner.askAnswers = {QMessageBox::Yes};
            InPageList(app, runner, [](QDialog& pages) {
                ClickRow(List(pages, "pageList"), 2);
                Click(Button(pages, "removeButton"));
            });
        });
        row("add spot", "Add Spot", [](CKorvelApp& app, CDrivingRunner& runner) {
            runner.handlers[""] = [](QDialog& add) {
                QTest::keyClicks(Edit(add, "nameEdit"), "corner");
                QTest::keyClicks(Edit(add, "xEdit"), "1");
                QTest::keyClicks(Edit(add, "yEdit"), "2");
                Click(Button(add, "addButton"));
            };
            InSpotManager(app, runner, [](QDialog& spots) { Click(Button(spots, "addButton")); });
        });
        row("remove spot an agent starts on", "Remove Spot", RemoveSpot(0));
        row("remove spot a move goes to", "Remove Spot", RemoveSpot(1));
        // The example brings two spots, at rows 0 and 1; row 2 is "free", which the test saves
        // into the script before the change runs.
        row("remove unused spot", "Remove Spot", RemoveSpot(2));
    }

    void everyChangeUndoesToTheSavedBytesAndRedoesToTheChangedOnes()
    {
        QFETCH(QString, command);
        QFETCH(Change, change);
        QTemporaryDir folder;
        const QString path = CopyExample("tovik-duet", folder.path());
        {
            // An unused page and an unused spot, saved into the script.
            CDrivingRunner runner;
            CKorvelApp app(ProgramFolder(), &runner);
            QVERIFY(app.InitInstance(path));
            app.Document().AddBackgroundPage("unused.html");
            app.Document().AddSpot("free", 5, 6);
            QVERIFY(app.OnFileSave());
        }
        // Read back after a save by the editor, so later comparisons are with the editor's own
        // output and not with the layout of the example file.
        const std::string savedBytes = ReadBytes(path);

        // Declared before the app that is given its address, so the runner is destroyed after it.
        CDrivingRunner runner;
        CKorvelApp app(ProgramFolder(), &runner);
        QVERIFY(app.InitInstance(path));
        // The file does not carry a page that nothing shows, so it is added again after loading.
        // The call goes straight to the document and leaves no command on the stack, which the
        // count of 1 below relies on.
        app.Document().AddBackgroundPage("unused.html");
        const std::string before = State(app);
        QCOMPARE(XaloText(app.Document()), savedBytes);

        change(app, runner);
        const std::string after = State(app);
        // Without this, a change that did nothing would pass all the undo checks.
        QVERIFY(after != before);
        // However many keys a change types, it must end as one command, or the single Ctrl+Z below
        // would stop halfway.
        QCOMPARE(app.EditorDocument().UndoStack()->count(), 1);
        QCOMPARE(app.MainFrame()->Action(ID_EDIT_UNDO)->text(), "&Undo " + command);
        QVERIFY(app.MainFrame()->isWindowModified());

        PressKeys(app, QKeySequence("Ctrl+Z"));
        // The index falls to 0 while the command itself stays on the stack, ready for redo.
        QCOMPARE(app.EditorDocument().UndoStack()->index(), 0);
        QCOMPARE(State(app), before);
        QVERIFY(!app.MainFrame()->isWindowModified());
        QCOMPARE(app.MainFrame()->Action(ID_EDIT_REDO)->text(), "&Redo " + command);
        // Saving at index 0 keeps that state clean and must not drop the undone command: Ctrl+Y
        // still has to find it.
        QVERIFY(app.OnFileSave());
        QCOMPARE(ReadBytes(path), savedBytes);

        PressKeys(app, QKeySequence("Ctrl+Y"));
        QCOMPARE(State(app), after);
        PressKeys(app, QKeySequence("Ctrl+Z"));
        QCOMPARE(State(app), before);
        PressKeys(app, QKeySequence("Ctrl+Shift+Z"));
        QCOMPARE(State(app), after);
        // The last save was at index 0 and the stack is now at 1, so the document counts as
        // modified.
        QVERIFY(app.MainFrame()->isWindowModified());
        QVERIFY(!app.MainFrame()->Action(ID_EDIT_REDO)->isEnabled());
        QCOMPARE(app.MainFrame()->Action(ID_EDIT_REDO)->text(), QString("&Redo"));
    }

    void theModifiedMarkAndTheSavePromptFollowTheCleanState()
    {
        QTemporaryDir folder;
        const QString path = CopyExample("tovik-duet", folder.path());
        CDrivingRunner runner;
        CKorvelApp app(ProgramFolder(), &runner);
        QVERIFY(app.InitInstance(path));
        CMainFrame* frame = app.MainFrame();
        QUndoStack* stack = app.EditorDocument().UndoStack();
        QVERIFY(!frame->Action(ID_EDIT_UNDO)->isEnabled());

        TypeAgentField(0, "voiceEdit", "Mary")(app, runner);
        QVERIFY(frame->isWindowModified());
        QVERIFY(frame->windowTitle().contains("[*]"));
        stack->undo();
        QVERIFY(!frame->isWindowModified());
        // Back at the saved state, closing asks nothing.
        runner.shown.clear();
        QVERIFY(app.SaveModified());
        QVERIFY(runner.shown.empty());

        stack->redo();
        QVERIFY(frame->isWindowModified());
        runner.saveAnswers = {CDialogRunner::SaveChoice::Cancel};
        // A cancelled prompt makes SaveModified return false, which tells the caller not to go on;
        // the document stays modified.
        QVERIFY(!app.SaveModified());
        QCOMPARE(runner.Trace(), QStringList{"ask-save:"});

        // Saving marks the present state clean; typing on does not merge
        // into the command that was saved.
        QVERIFY(app.OnFileSave());
        QVERIFY(!frame->isWindowModified());
        TypeAgentField(0, "voiceEdit", "Maryann")(app, runner);
        // The save made index 1 the clean one. Had "Maryann" merged into the "Mary" command, the
        // count would be 1 and no undo could return to the saved text.
        QCOMPARE(stack->count(), 2);
        QVERIFY(frame->isWindowModified());
        stack->undo();
        QVERIFY(!frame->isWindowModified());
        QCOMPARE(app.Document().m_agents[0]->m_strVoice, std::string("Mary"));
        // Index 0 is the document as it was opened, yet it now counts as modified, because the
        // file on disk holds index 1. The redo that follows reaches the clean state from below.
        stack->undo();
        QVERIFY(frame->isWindowModified());
        stack->redo();
        QVERIFY(!frame->isWindowModified());

        // Opening or making a document leaves nothing to undo.
        stack->redo();
        runner.saveAnswers = {CDialogRunner::SaveChoice::Discard};
        QVERIFY(app.OpenDocumentFile(path));
        // The same stack pointer is used before and after opening and after New: the stack is
        // emptied, not replaced.
        QVERIFY(!stack->canUndo() && !stack->canRedo());
        QVERIFY(!frame->isWindowModified());
        QVERIFY(!frame->Action(ID_EDIT_UNDO)->isEnabled());
        QCOMPARE(frame->Action(ID_EDIT_UNDO)->text(), QString("&Undo"));

        // Makes the document modified again, so that New has something to ask about before it
        // throws the change away.
        TypeAgentField(1, "xEdit", "5")(app, runner);
        runner.saveAnswers = {CDialogRunner::SaveChoice::Discard};
        frame->Action(ID_FILE_NEW)->trigger();
        QVERIFY(app.Document().m_agents.empty());
        QVERIFY(!stack->canUndo());
        QVERIFY(!frame->isWindowModified());
    }

    void aRemovedSpotStaysAliveWhileItsCommandCanBringItBack()
    {
        QTemporaryDir folder;
        CDrivingRunner runner;
        CKorvelApp app(ProgramFolder(), &runner);
        QVERIFY(app.InitInstance(CopyExample("tovik-duet", folder.path())));
        // A raw pointer taken before the removal, to tell the very same object from an equal copy
        // put in its place.
        const CSpot* right = app.Document().m_spots[1].get();
        RemoveSpot(1)(app, runner);
        QCOMPARE(app.Document().m_spots.size(), std::size_t(1));
        // Adding something after the removal keeps the removal undoable.
        TypeAgentField(0, "voiceEdit", "Mary")(app, runner);
        QUndoStack* stack = app.EditorDocument().UndoStack();
        stack->undo();
        // The first undo takes back the voice, the second the removal.
        stack->undo();
        // Checks the position as well as the identity: the spot returns to index 1, where it was.
        QCOMPARE(app.Document().m_spots[1].get(), right);
        // Reads through the old pointer, which is valid only because the spot was kept alive, not
        // destroyed, while it was out of the document.
        QCOMPARE(right->m_strId, std::string("right"));
    }
};


KORVEL_EDITOR_TEST_MAIN(UndoTest)
#include "test_undo.moc"
