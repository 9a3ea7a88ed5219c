// Renaming, moving and removing agents, pages and spots through the editor
// document: every element that uses the record follows, the file saved
// afterwards is what writing those names by hand gives, and one undo gives
// the original bytes back.
#include <functional>

#include <QSignalSpy>
#include <QUndoStack>

#include "EditorTestSupport.h"
#include "RenameTestScript.h"
#include "editing/ByteText.h"
#include "model/KorvelDoc.h"

// Edits agents, pages and spots of one script through CEditorDocument and checks the saved bytes,
// the undo stack and the signals that result. A test starts from a fresh document that OpenScript
// opens from a newly written file, so no edit carries over into the next test. The private helpers
// fetch records by position and turn a document into bytes, while Qt Test runs the private slots.
// Most checks compare whole files, so an unwanted change anywhere in the text fails as surely as a
// missing one.
class TestRegistryRename : public QObject {
    Q_OBJECT

private:
    // Shared by the tests, which overwrite the same two files in it; the folder goes when the test
    // object is destroyed.
    QTemporaryDir m_folder;

    QString Path(const char* name) const { return m_folder.path() + "/" + name; }

    // A fresh document open on the script.
    std::unique_ptr<CEditorDocument> OpenScript()
    {
        // Written anew for every document, with CRLF line ends, so that saved bytes can be
        // compared with the same converted text.
        WriteBytes(Path("script.xlo"), WithCrLf(kScript));
        auto editor = std::make_unique<CEditorDocument>(ProgramFolder());
        // A report that is not empty gives just a warning: the test goes on, and it is its own
        // checks that have to fail.
        const COpenReport report = editor->Open(PathToBytes(Path("script.xlo")));
        if (!report.IsEmpty())
            qWarning("opening reported problems");
        return editor;
    }

    // Saves under a second name, so script.xlo keeps its text. saved.xlo is overwritten by the
    // next call, which is why the bytes are returned at once.
    std::string SavedBytes(CEditorDocument& editor)
    {
        editor.SaveAs(PathToBytes(Path("saved.xlo")));
        return ReadBytes(Path("saved.xlo"));
    }

    // These three look a record up by its present position, so the same index can mean another
    // record after a removal. An index past the end throws from at() instead of reading outside
    // the list.
    CAgentSystem& Agent(CEditorDocument& editor, std::size_t i) { return *editor.Doc().m_agents.at(i); }
    CSpot& Spot(CEditorDocument& editor, std::size_t i) { return *editor.Doc().m_spots.at(i); }
    CBackgroundPage& Page(CEditorDocument& editor, std::size_t i) { return *editor.Doc().m_pages.at(i); }

private slots:
    // Runs before the other slots; if the folder could not be made, Qt Test skips them all.
    void initTestCase() { QVERIFY(m_folder.isValid()); }

    void editsSaveAsWrittenByHandAndUndoAsOneStep()
    {
        const std::string original = WithCrLf(kScript);
        const struct {
            const char* name;
            std::function<void(CEditorDocument&)> edit;
            std::string expected;
        } cases[] = {
            {"rename agent",
             [this](CEditorDocument& e) {
                 // On failure QCOMPARE returns from this lambda alone, so the failure is recorded
                 // but the loop below still goes on to its own checks.
                 QCOMPARE(e.RenameAgent(Agent(e, 0), "Ada"), ENameRefusal::None);
             },
             Replaced(kScript, "Anna", "Ada")},
            {"rename page",
             [this](CEditorDocument& e) {
                 QCOMPARE(e.RenamePage(Page(e, 1), "pages/second.html"), ENameRefusal::None);
             },
             Replaced(kScript, "two.html", "pages/second.html")},
            // The agent starting on the spot and both moves follow it.
            {"rename spot",
             [this](CEditorDocument& e) {
                 // The expected text is searched for the name with its quotes, so the word door
                 // outside a whole quoted value is left as it is.
                 QCOMPARE(e.RenameSpot(Spot(e, 0), "exit"), ENameRefusal::None);
             },
             Replaced(kScript, "\"door\"", "\"exit\"")},
            {"move spot", [this](CEditorDocument& e) { e.MoveSpot(Spot(e, 0), -5, 7); },
             Replaced(kScript, "40,150", "-5,7")},
            {"remove agent", [this](CEditorDocument& e) { e.RemoveAgent(Agent(e, 0)); },
             kWithoutAnna},
            // The moves and the agent that went there keep its coordinates.
            {"remove spot", [this](CEditorDocument& e) { e.RemoveSpot(Spot(e, 0)); },
             Replaced(Replaced(Replaced(kScript, "    <spot id=\"door\" location=\"40,150\"/>\n", ""),
                               "spot=\"door\" agreeableness", "x=\"40\" y=\"150\" agreeableness"),
                      "spot=\"door\"/>", "x=\"40\" y=\"150\"/>")},
        };
        for (const auto& c : cases) {
            std::unique_ptr<CEditorDocument> editor = OpenScript();
            // Saving before the edit shows that opening and saving alone alter no byte; a later
            // difference therefore comes from the edit.
            QCOMPARE(SavedBytes(*editor), original);
            c.edit(*editor);
            QVERIFY2(editor->IsModified(), c.name);
            // One step even where the edit reaches several elements, so the single Undo below has
            // to bring back the whole file.
            QCOMPARE(editor->UndoStack()->count(), 1);
            QVERIFY2(SavedBytes(*editor) == WithCrLf(c.expected), c.name);
            editor->Undo();
            QVERIFY2(SavedBytes(*editor) == original, c.name);
            // Redo must give the same bytes as the first run, which would fail if undo had left
            // some of the edit behind.
            editor->Redo();
            QVERIFY2(SavedBytes(*editor) == WithCrLf(c.expected), c.name);
        }
    }

    void refusedNamesChangeNothing()
    {
        // One document serves all the cases, so a refused name that left a trace would show in the
        // checks after the loop.
        std::unique_ptr<CEditorDocument> editor = OpenScript();
        const struct {
            const char* name;
            std::function<ENameRefusal()> rename;
            ENameRefusal refusal;
        } cases[] = {
            {"agent taken", [&] { return editor->RenameAgent(Agent(*editor, 0), "Bert"); }, ENameRefusal::Taken},
            {"agent reserved", [&] { return editor->RenameAgent(Agent(*editor, 0), "main"); }, ENameRefusal::Reserved},
            {"agent not identifier", [&] { return editor->RenameAgent(Agent(*editor, 0), "An na"); },
             ENameRefusal::NotIdentifier},
            {"page taken", [&] { return editor->RenamePage(Page(*editor, 0), "two.html"); }, ENameRefusal::Taken},
            {"page empty", [&] { return editor->RenamePage(Page(*editor, 0), ""); }, ENameRefusal::Empty},
            {"spot taken", [&] { return editor->RenameSpot(Spot(*editor, 0), "desk"); }, ENameRefusal::Taken},
            {"spot quote", [&] { return editor->RenameSpot(Spot(*editor, 0), "a\"b"); }, ENameRefusal::Quote},
            // The own name is no change.
            {"same name", [&] { return editor->RenameAgent(Agent(*editor, 0), "Anna"); }, ENameRefusal::None},
        };
        for (const auto& c : cases)
            QVERIFY2(c.rename() == c.refusal, c.name);
        // Covers the last case too: renaming Anna to Anna returns None, as a success does, yet
        // pushes no step.
        QCOMPARE(editor->UndoStack()->count(), 0);
        QVERIFY(!editor->IsModified());
        QCOMPARE(SavedBytes(*editor), WithCrLf(kScript));
    }

    void removedAgentsElementsAreMarkedAndGetTheirMarkBackOnUndo()
    {
        std::unique_ptr<CEditorDocument> editor = OpenScript();
        CSeqTag& top = editor->Doc().m_root;
        // Both references are used again after the removal and the undo, so the elements must be
        // changed in place, not replaced by new ones.
        CTag& speak = *top.m_elements[0];
        CTag& pause = *top.m_elements.back();
        QSignalSpy removed(editor.get(), &CEditorDocument::agentRemoved);
        QSignalSpy changed(editor.get(), &CEditorDocument::scriptChanged);
        editor->RemoveAgent(Agent(*editor, 0));
        QCOMPARE(removed.count(), 1);
        QCOMPARE(changed.count(), 1);
        QVERIFY(speak.m_bError);
        // An element that only had the agent elsewhere on stage loses nothing.
        QVERIFY(!pause.m_bError);
        QCOMPARE(editor->Doc().m_agents.size(), std::size_t(1));
        editor->Undo();
        QVERIFY(!speak.m_bError);
        // Anna is back at index 0, her old place, and not appended after the agent that stayed.
        QCOMPARE(TextFromBytes(editor->Doc().m_agents[0]->m_strId), QString("Anna"));
    }

    void addingRefusesWhatRenamingRefuses()
    {
        std::unique_ptr<CEditorDocument> editor = OpenScript();
        QVERIFY(!editor->AddAgent("MSAgent", "Bert", "Pip"));
        QVERIFY(!editor->AddAgent("MSAgent", "class", "Pip"));
        // The name Cleo is free, as the same call with Tovik succeeds below, so it is the system
        // that is refused here.
        QVERIFY(!editor->AddAgent("Talvex", "Cleo", "Pip"));
        QVERIFY(!editor->AddPage("one.html"));
        QVERIFY(!editor->AddSpot("desk", 0, 0));
        QCOMPARE(editor->UndoStack()->count(), 0);
        CAgentSystem* cleo = editor->AddAgent("Tovik", "Cleo", "Pip");
        QVERIFY(cleo);
        // The returned pointer is the document's own record, appended at the end of the list; the
        // caller does not own it.
        QCOMPARE(editor->Doc().m_agents.back().get(), cleo);
        CSpot* hall = editor->AddSpot("hall", -3, 4);
        QVERIFY(hall && hall->m_nX == -3);
        QVERIFY(editor->AddPage("three.html"));
        // The agent, the spot and the page make a step apiece; the five refusals above added none.
        QCOMPARE(editor->UndoStack()->count(), 3);
        // Only a page no element shows can be removed.
        QVERIFY(!editor->RemovePage(Page(*editor, 0)));
        // Index 2 is three.html, added above and used by no element; the script's own two pages
        // remain.
        QVERIFY(editor->RemovePage(Page(*editor, 2)));
        QCOMPARE(editor->Doc().m_pages.size(), std::size_t(2));
    }

    // What each edit tells the views, done and undone alike.
    void editsAnnounceWhatTheyChanged()
    {
        using Doc = CEditorDocument;
        const struct {
            const char* name;
            std::function<void(CEditorDocument&)> edit;
            int agentChanged, pageChanged, spotChanged, elementChanged, agentsRemovedOrAdded;
        } cases[] = {
            {"rename agent", [this](Doc& e) { e.RenameAgent(Agent(e, 1), "Bo"); }, 1, 0, 0, 0, 0},
            {"rename page", [this](Doc& e) { e.RenamePage(Page(e, 0), "x.html"); }, 0, 1, 0, 0, 0},
            // Anna starts on the door and takes its new name.
            {"rename spot", [this](Doc& e) { e.RenameSpot(Spot(e, 0), "exit"); }, 1, 0, 1, 0, 0},
            {"move spot", [this](Doc& e) { e.MoveSpot(Spot(e, 1), 1, 2); }, 0, 0, 1, 0, 0},
            // Four elements lose Anna as their agent or in an assignment, seven
            // show her on stage, and the last one's stage keeps her mood.
            {"remove agent", [this](Doc& e) { e.RemoveAgent(Agent(e, 0)); }, 0, 0, 0, 4 + 7 + 1, 1},
        };
        for (const auto& c : cases) {
            std::unique_ptr<CEditorDocument> editor = OpenScript();
            // The first pass makes the edit and the second undoes it on the same document. The
            // spies are built anew in each pass, so their counts start at zero.
            for (bool undo : {false, true}) {
                QSignalSpy agents(editor.get(), &Doc::agentChanged);
                QSignalSpy pages(editor.get(), &Doc::pageChanged);
                QSignalSpy spots(editor.get(), &Doc::spotChanged);
                QSignalSpy elements(editor.get(), &Doc::elementChanged);
                QSignalSpy removed(editor.get(), &Doc::agentRemoved);
                QSignalSpy added(editor.get(), &Doc::agentAdded);
                QSignalSpy script(editor.get(), &Doc::scriptChanged);
                if (undo)
                    editor->Undo();
                else
                    c.edit(*editor);
                const QString row = QString("%1%2").arg(c.name, undo ? " undone" : "");
                QVERIFY2(agents.count() == c.agentChanged, qPrintable(row));
                QVERIFY2(pages.count() == c.pageChanged, qPrintable(row));
                QVERIFY2(spots.count() == c.spotChanged, qPrintable(row));
                QVERIFY2(elements.count() == c.elementChanged, qPrintable(row));
                // One column serves both passes: removing Anna must emit agentRemoved once, and
                // undoing that must emit agentAdded once. The opposite signal is not checked.
                QVERIFY2((undo ? added : removed).count() == c.agentsRemovedOrAdded, qPrintable(row));
                // However many records or elements changed, scriptChanged comes once: removing
                // Anna gives 12 elementChanged signals but a single scriptChanged.
                QVERIFY2(script.count() == 1, qPrintable(row));
            }
        }
    }

    void spotMovesTypedDigitByDigitAreOneStep()
    {
        std::unique_ptr<CEditorDocument> editor = OpenScript();
        CSpot& door = Spot(*editor, 0);
        // The values x takes as -120 is typed, with y held at 150; all three moves are of the same
        // spot, with no other edit between them.
        for (int x : {-1, -12, -120})
            editor->MoveSpot(door, x, 150);
        QCOMPARE(editor->UndoStack()->count(), 1);
        QCOMPARE(door.m_nX, -120);
        // Undo goes from -120 straight to 40, the place before the first move, and does not stop
        // at -12 or -1.
        editor->Undo();
        QCOMPARE(door.m_nX, 40);
        // Another spot's move is a step of its own.
        editor->MoveSpot(door, 1, 2);
        editor->MoveSpot(Spot(*editor, 1), 3, 4);
        // The undone step still counts until the next push, which drops it: the door's move leaves
        // the count at 1, and the other spot's move, not merged into it, makes 2.
        QCOMPARE(editor->UndoStack()->count(), 2);
    }
};

KORVEL_EDITOR_TEST_MAIN(TestRegistryRename)
#include "test_registry_rename.moc"
