// The editor document as the one door to the script: every command's redo
// and undo announce exactly what they changed, a command of many changes
// redraws once, and the life cycle (new, open, save, modified) is the
// document's own.
#include <functional>
#include <memory>
#include <vector>

#include <QEvent>
#include <QTemporaryDir>
#include <QUndoStack>

#include "CanvasTestSupport.h"
#include "EditorTestSupport.h"
#include "editing/ByteText.h"
#include "editing/EditorDocument.h"
#include "editing/commands/AddAgentCommand.h"
#include "editing/commands/AddPageCommand.h"
#include "editing/commands/AddSpotCommand.h"
#include "editing/commands/AssignAgentCommand.h"
#include "editing/commands/AssignPageCommand.h"
#include "editing/commands/ChangeAgentFieldCommand.h"
#include "editing/commands/EditElementCommand.h"
#include "editing/commands/InsertElementCommand.h"
#include "editing/commands/MoveElementCommand.h"
#include "editing/commands/RemoveElementCommand.h"
#include "editing/commands/RemovePageCommand.h"
#include "editing/commands/RemoveSpotCommand.h"
#include "editing/commands/StageInOutCommand.h"
#include "model/ControlTags.h"
#include "model/RegistryEdits.h"
#include "textio/FileError.h"

namespace {

// Only read or copied by these tests; whatever they save goes to the temporary folder.
const QString kFixture = QStringLiteral(KORVEL_SOURCE_DIR "/tests/data/script-edits.xlo");

// A par branch or speak content by its owner's kind; a test body has none.
QString Where(const CSeqTag* sequence)
{
    // Gives the owner's name, such as "Par", for a sequence that has an owner. Without one, the
    // kind "Seq" is the main sequence and anything else a consult's test. Which branch or which
    // test it was is not told.
    if (sequence->m_pOwner)
        return TextFromBytes(sequence->m_pOwner->m_strName);
    return sequence->m_strKind == "Seq" ? "main" : "test";
}

QString AspectName(CEditorDocument::Aspect aspect)
{
    // No default case, so that a compiler can warn about an aspect added later. Such a value would
    // give an empty name and fail the comparison of the events.
    switch (aspect) {
    case CEditorDocument::Aspect::Settings: return "settings";
    case CEditorDocument::Aspect::Agent: return "agent";
    case CEditorDocument::Aspect::Page: return "page";
    case CEditorDocument::Aspect::Stage: return "stage";
    }
    return {};
}

// Installed as an event filter on a widget, it counts the paint events on their way there.
class CPaintCounter : public QObject {
public:
    int paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        // The comparison adds 1 for a paint event and 0 for any other.
        paints += event->type() == QEvent::Paint;
        // False passes the event on, so the widget still paints as usual.
        return false;
    }
};

// Every signal of the document, in order, as one line each.
class CEventRecorder : public QObject {
public:
    // The slots run directly inside each signal, so the lines stand in the order in which the
    // signals were sent. Names are read at that moment, which means that an object announced as
    // removed must still be alive then.
    explicit CEventRecorder(CEditorDocument& document)
    {
        using D = CEditorDocument;
        connect(&document, &D::elementInserted, this, [this](CSeqTag* sequence, std::size_t index) {
            Add(QString("inserted %1 %2").arg(Where(sequence)).arg(index));
        });
        // Sent while the element is still in its place, so the index is the one it is about to
        // leave.
        connect(&document, &D::elementAboutToBeRemoved, this,
                [this](CSeqTag* sequence, std::size_t index) {
                    Add(QString("removing %1 %2").arg(Where(sequence)).arg(index));
                });
        // The element appears by its kind, not by its place: two pauses changed in the same way
        // give the same line.
        connect(&document, &D::elementChanged, this, [this](CTag* element, D::Aspect aspect) {
            Add(QString("changed %1 %2").arg(TextFromBytes(element->m_strName), AspectName(aspect)));
        });
        // Builds one slot for each wording. Only the pointer `what` is captured, so it must be a
        // string literal, which outlives every connection. The page and spot builders below work
        // alike.
        const auto agent = [this](const char* what) {
            return [this, what](CAgentSystem* a) { Add(what + TextFromBytes(a->m_strId)); };
        };
        connect(&document, &D::agentAdded, this, agent("agent added "));
        connect(&document, &D::agentRemoved, this, agent("agent removed "));
        connect(&document, &D::agentChanged, this, agent("agent changed "));
        const auto page = [this](const char* what) {
            return [this, what](CBackgroundPage* p) { Add(what + TextFromBytes(p->m_strRef)); };
        };
        connect(&document, &D::pageAdded, this, page("page added "));
        connect(&document, &D::pageRemoved, this, page("page removed "));
        connect(&document, &D::pageChanged, this, page("page changed "));
        const auto spot = [this](const char* what) {
            return [this, what](CSpot* s) { Add(what + TextFromBytes(s->m_strId)); };
        };
        connect(&document, &D::spotAdded, this, spot("spot added "));
        connect(&document, &D::spotRemoved, this, spot("spot removed "));
        connect(&document, &D::labelsChanged, this, [this] { Add("labels"); });
        connect(&document, &D::scriptChanged, this, [this] { Add("script"); });
        connect(&document, &D::aboutToReplace, this, [this] { Add("about to replace"); });
        connect(&document, &D::documentReplaced, this, [this] { Add("replaced"); });
        connect(&document, &D::saved, this, [this] { Add("saved"); });
        connect(&document, &D::pathChanged, this, [this] { Add("path"); });
        // Comes from the document's state rather than from a command, so the test of single
        // commands filters both words out.
        connect(&document, &D::modifiedChanged, this,
                [this](bool modified) { Add(modified ? "modified" : "clean"); });
    }

    // What came since the last call.
    QStringList Take() { return std::exchange(m_events, {}); }

private:
    void Add(const QString& event) { m_events << event; }

    QStringList m_events;
};

// The fixture script opened into an editor document. Elements of the main
// sequence are found by kind, so that edits before them move nothing the
// later ones look for.
struct CFixture {
    // Owns the script. The references and pointers handed out below lead into it and hold only as
    // long as the object stays in the document.
    CEditorDocument editor{ProgramFolder()};

    CKorvelDoc& Doc() { return editor.Doc(); }
    CSeqTag& Main() { return Doc().m_root; }
    // Gives the first element of that kind, looked up afresh on each call. A kind that is missing
    // ends the whole test program, so callers need not check the result.
    std::size_t IndexOf(const char* kind)
    {
        for (std::size_t i = 0; i < Main().m_elements.size(); ++i) {
            if (Main().m_elements[i]->m_strName == kind)
                return i;
        }
        qFatal("no %s in the main sequence", kind);
    }
    CTag& First(const char* kind) { return *Main().m_elements.at(IndexOf(kind)); }
    // The cast to a reference throws when the element is of another class, instead of giving a
    // null pointer.
    CConsultTag& Consult() { return dynamic_cast<CConsultTag&>(First("Consult")); }
    // The body of one test of the first consult. A number out of range throws, as it does for the
    // branches, agents and pages below.
    CSeqTag& Test(std::size_t test) { return Consult().m_tests.at(test)->m_body; }
    CParTag& Par() { return dynamic_cast<CParTag&>(First("Par")); }
    CSeqTag& Branch(std::size_t branch) { return *Par().m_branches.at(branch); }
    CAgentSystem& Agent(std::size_t index) { return *Doc().m_agents.at(index); }
    // A borrowed pointer; the document keeps the ownership.
    CBackgroundPage* Page(std::size_t index) { return Doc().m_pages.at(index).get(); }
};

// Returned as an owner, ready to be moved into an insert command.
std::unique_ptr<CTag> NewPause(int milliseconds)
{
    auto pause = std::make_unique<CPauseTag>();
    pause->m_nPause = milliseconds;
    return pause;
}

std::unique_ptr<CTag> NewLabel(const std::string& id)
{
    auto label = std::make_unique<CLabelTag>();
    label->m_strId = id;
    return label;
}

std::unique_ptr<CTag> NewWait(const std::string& target)
{
    auto wait = std::make_unique<CWaitTag>();
    wait->m_strTarget = target;
    return wait;
}

// A pause whose settings a dialog would give another length.
QUndoCommand* EditPause(CEditorDocument& document, CTag& pause, int milliseconds)
{
    // Works on a copy of the settings. The pause itself keeps its length until the command is
    // pushed, and the command gets the states before and after, so that it can go both ways.
    CElementSettings after = CElementSettings::Of(pause);
    // The copied fields are of the same class as the element they came from, so this cast holds
    // only when `pause` really is a pause.
    static_cast<CPauseTag&>(*after.m_pFields).m_nPause = milliseconds;
    // The caller must push the command, since nothing else would delete it.
    return new CEditElementCommand(document, pause, CElementSettings::Of(pause), std::move(after),
                                   {}, "Edit Pause Settings");
}

using CMake = std::function<QUndoCommand*(CFixture&)>;

// `make` is called with an open fixture, because a command needs elements of that very document.
// `redo` holds the events expected from the first push and from a later redo, `undo` those of
// taking it back; both leave out "modified" and "clean".
struct CCase {
    const char* name;
    CMake make;
    QStringList redo;
    QStringList undo;
};

// The cases serve two tests: one runs each on a fresh fixture, the other pushes them all in this
// order onto a single script. A new case must therefore work after those before it and leave what
// the later ones look up. The label, for example, goes in at 1 of the second test, so the pause
// that "edit settings" changes stays at 0.
std::vector<CCase> Cases()
{
    using F = CFixture;
    using Field = CChangeAgentFieldCommand::Field;
    // The indexes are those of the untouched fixture: label at 1, consult at 2, par at 3. A move
    // is a removal and an insertion: the par leaves 3 and enters 0, and undo leaves 0 and enters
    // 3. Undoing a removal or a move also announces the stage of the element put back. Each list
    // ends in one "script", even where "labels" comes twice.
    return {
        {"insert", [](F& f) { return new CInsertElementCommand(f.editor, f.Main(), 0, NewPause(5)); },
         {"inserted main 0", "script"},
         {"removing main 0", "script"}},
        {"insert a label", [](F& f) { return new CInsertElementCommand(f.editor, f.Test(1), 1, NewLabel("l")); },
         {"inserted test 1", "labels", "script"},
         {"removing test 1", "labels", "script"}},
        {"insert a wait: its target becomes known to the page",
         [](F& f) { return new CInsertElementCommand(f.editor, f.Main(), 0, NewWait("fresh")); },
         {"inserted main 0", "page changed p1.html", "script"},
         {"page changed p1.html", "removing main 0", "script"}},
        {"remove a label",
         [](F& f) { return new CRemoveElementCommand(f.editor, f.Main(), f.IndexOf("Label")); },
         {"removing main 1", "labels", "script"},
         {"inserted main 1", "labels", "changed Label stage", "script"}},
        {"move a par: what it holds moves unannounced",
         [](F& f) { return new CMoveElementCommand(f.editor, f.Main(), f.IndexOf("Par"), f.Main(), 0); },
         {"removing main 3", "inserted main 0", "script"},
         {"removing main 0", "inserted main 3", "changed Par stage", "script"}},
        {"assign an agent",
         [](F& f) { return new CAssignAgentCommand(f.editor, f.First("Speak"), &f.Agent(1)); },
         {"changed Speak agent", "script"},
         {"changed Speak agent", "script"}},
        {"assign a page",
         [](F& f) { return new CAssignPageCommand(f.editor, f.First("Speak"), f.Page(1)); },
         {"changed Speak page", "script"},
         {"changed Speak stage", "script"}},
        {"put an agent on stage",
         [](F& f) { return new CStageInOutCommand(f.editor, f.First("Speak"), f.Agent(1)); },
         {"changed Speak stage", "script"},
         {"changed Speak stage", "script"}},
        {"edit settings", [](F& f) { return EditPause(f.editor, *f.Test(1).m_elements.at(0), 300); },
         {"changed Pause settings", "script"},
         {"changed Pause settings", "script"}},
        {"add an agent",
         [](F& f) { return new CAddAgentCommand(f.editor, MakeAgent("MSAgent", "a3", "Genie")); },
         {"agent added a3", "script"},
         {"agent removed a3", "script"}},
        {"change an agent's field",
         [](F& f) { return new CChangeAgentFieldCommand(f.editor, f.Agent(0), Field::X, 40); },
         {"agent changed a1", "script"},
         {"agent changed a1", "script"}},
        {"add a page", [](F& f) { return new CAddPageCommand(f.editor, "p3.html"); },
         {"page added p3.html", "script"},
         {"page removed p3.html", "script"}},
        {"remove a page", [](F& f) { return new CRemovePageCommand(f.editor, 1); },
         {"page removed p2.html", "script"},
         {"page added p2.html", "script"}},
        {"add a spot", [](F& f) { return new CAddSpotCommand(f.editor, "door", 1, 2); },
         {"spot added door", "script"},
         {"spot removed door", "script"}},
        // Last: the consult leaves the main sequence.
        {"move a consult holding labels",
         [](F& f) { return new CMoveElementCommand(f.editor, f.Main(), f.IndexOf("Consult"), f.Branch(0), 1); },
         {"removing main 2", "labels", "inserted Par 1", "labels", "script"},
         {"removing Par 1", "labels", "inserted main 2", "labels", "changed Consult stage", "script"}},
    };
}

}  // namespace

// Each test opens its own document, so no test depends on the script or the undo steps of another.
// They share only the temporary folder.
class DocumentEventsTest : public QObject {
    Q_OBJECT

    void Open(CFixture& fixture)
    {
        // The document gets a copy, so that saving to its own path leaves the fixture in the
        // source tree alone.
        const QString path = m_files.filePath("fixture.xlo");
        // QFile::copy refuses to overwrite, and this runs many times in the same folder.
        QFile::remove(path);
        QVERIFY(QFile::copy(kFixture, path));
        const COpenReport report = fixture.editor.Open(PathToBytes(path));
        // On a failure the message from the opening is printed as the reason.
        QVERIFY2(report.IsEmpty(), report.m_strMessageBox.c_str());
        // Later checks count from these seven elements.
        QCOMPARE(fixture.Main().m_elements.size(), std::size_t(7));
    }

    // Deleted with everything in it when the test object goes.
    QTemporaryDir m_files;

private slots:
    void eachCommandAnnouncesExactlyWhatItChanged()
    {
        for (const CCase& c : Cases()) {
            // A fresh script for each case, since the indexes expected hold only for the untouched
            // one.
            CFixture fixture;
            Open(fixture);
            // Made after the opening, so the events of loading do not show up in the first list.
            CEventRecorder recorder(fixture.editor);
            // Pushing carries out the command, so this already is its first redo.
            fixture.editor.Push(c.make(fixture));
            QStringList redo = recorder.Take();
            // The first change of an unmodified document also sends "modified", which belongs to
            // the document and not to the command.
            redo.removeAll("modified");
            QVERIFY2(redo == c.redo, qPrintable(QString(c.name) + ": " + redo.join(", ")));
            fixture.editor.Undo();
            QStringList undo = recorder.Take();
            // Undoing the only step brings the stack back to where it was unmodified, hence
            // "clean".
            undo.removeAll("clean");
            QVERIFY2(undo == c.undo, qPrintable(QString(c.name) + ": " + undo.join(", ")));
            fixture.editor.Redo();
            // A redo after an undo must announce the same as the first run; a command that lost
            // its element or index on the way would show here.
            QStringList again = recorder.Take();
            again.removeAll("modified");
            QVERIFY2(again == c.redo, qPrintable(QString(c.name) + " again: " + again.join(", ")));
        }
    }

    // Removing a spot that a move goes to rewrites the move, and undo puts
    // it back: both as changes of the move's settings.
    void removingAUsedSpotAnnouncesTheMove()
    {
        CFixture fixture;
        Open(fixture);
        fixture.editor.Push(new CAddSpotCommand(fixture.editor, "door", 7, 8));
        CTag& move = fixture.First("Move");
        // Only the copy gets the new target; the move changes when the edit is pushed.
        CElementSettings after = CElementSettings::Of(move);
        auto& fields = static_cast<CMoveTag&>(*after.m_pFields);
        fields.m_nTarget = kMoveToSpot;
        // Points to the spot just added, which the document owns. It is also the one at index 0
        // that is removed below.
        fields.m_pSpot = fixture.Doc().m_spots.back().get();
        fixture.editor.Push(new CEditElementCommand(fixture.editor, move, CElementSettings::Of(move),
                                                    std::move(after), {}, "Edit Move Settings"));
        // Made after the preparation, so only the removal and its undo are recorded.
        CEventRecorder recorder(fixture.editor);
        fixture.editor.Push(new CRemoveSpotCommand(fixture.editor, 0));
        // The move is changed before the spot is announced as gone, and undo below works the other
        // way round: the spot is back first, then the move that goes to it.
        QCOMPARE(recorder.Take(), (QStringList{"changed Move settings", "spot removed door", "script"}));
        fixture.editor.Undo();
        QCOMPARE(recorder.Take(), (QStringList{"spot added door", "changed Move settings", "script"}));
    }

    // Every command kind, one after the other, then all undone: the file
    // saves to the bytes it saved to before.
    void everyCommandUndoneSavesTheOriginalBytes()
    {
        CFixture fixture;
        Open(fixture);
        const QString original = m_files.filePath("original.xlo");
        // Saved by the editor first, instead of comparing with the fixture's own bytes: a
        // difference in how the file was written by hand then does not matter. It also makes the
        // empty undo stack the saved state.
        fixture.editor.SaveAs(PathToBytes(original));
        // The commands build on each other here, each made from the script as the previous one
        // left it.
        for (const CCase& c : Cases())
            fixture.editor.Push(c.make(fixture));
        QVERIFY(fixture.editor.IsModified());
        // Undoes down to the empty stack, which is the state saved above; that is why the document
        // counts as unmodified afterwards.
        while (fixture.editor.UndoStack()->canUndo())
            fixture.editor.Undo();
        QVERIFY(!fixture.editor.IsModified());
        const QString saved = m_files.filePath("undone.xlo");
        fixture.editor.SaveAs(PathToBytes(saved));
        // Any trace that a command leaves behind after its undo shows as a difference in the
        // bytes, even when no event told of it.
        QCOMPARE(ReadBytes(saved), ReadBytes(original));
    }

    // A macro announces each change as it goes, but the script changed once.
    void aMacroOfManyChangesEndsInOneScriptChange()
    {
        CFixture fixture;
        Open(fixture);
        CEventRecorder recorder(fixture.editor);
        const int count = 10000;
        fixture.editor.BeginMacro("Paste");
        // Each pause goes in at 0 and pushes the earlier ones back. Undo takes the latest first,
        // so each of them is again at 0 when it is removed.
        for (int i = 0; i < count; ++i)
            fixture.editor.Push(new CInsertElementCommand(fixture.editor, fixture.Main(), 0, NewPause(i)));
        // Taking the events also empties the list, so the next comparison sees only what ending
        // the macro adds.
        QVERIFY(!recorder.Take().contains("script"));
        fixture.editor.EndMacro();
        QCOMPARE(recorder.Take(), QStringList{"script"});
        // The whole macro is one step, and the single undo below takes back all 10000 insertions.
        QCOMPARE(fixture.editor.UndoStack()->count(), 1);

        fixture.editor.Undo();
        const QStringList undone = recorder.Take();
        QCOMPARE(undone.count("script"), 1);
        // Every removal is still announced singly; only "script" is held back to one.
        QCOMPARE(undone.count("removing main 0"), count);
        QCOMPARE(fixture.Main().m_elements.size(), std::size_t(7));
    }

    // The canvas redraws once for the whole macro, not once per change.
    void theCanvasPaintsOnceForAMacro()
    {
        CCanvasEditor editor;
        CEditorDocument& document = editor.app.EditorDocument();
        // This editor does not open the fixture, so its own count is the base.
        const std::size_t before = editor.Main().m_elements.size();
        CPaintCounter counter;
        editor.View()->installEventFilter(&counter);
        int& paints = counter.paints;
        document.BeginMacro("Paste");
        for (int i = 0; i < 1000; ++i)
            document.Push(new CInsertElementCommand(document, editor.Main(), 0, NewPause(i)));
        // The insertions must not have painted by themselves, not even once.
        QCOMPARE(paints, 0);
        document.EndMacro();
        // The test runs no event loop of its own between the two checks, so the paint has to
        // happen within EndMacro. One that was only scheduled for later would leave the count at
        // 0.
        QCOMPARE(paints, 1);
        QCOMPARE(editor.Main().m_elements.size(), before + 1000);
    }

    // Modified is the undo stack away from its saved state, or a restored
    // script not yet saved; nothing else.
    void modifiedFollowsTheStackAndTheRestoredMark()
    {
        CFixture fixture;
        Open(fixture);
        CEditorDocument& document = fixture.editor;
        CEventRecorder recorder(document);
        QVERIFY(!document.IsModified());
        AddSpot(document, "door");
        QVERIFY(document.IsModified());
        document.Undo();
        QVERIFY(!document.IsModified());
        // The change of the modified state comes between the change itself and the closing
        // "script", both ways.
        QCOMPARE(recorder.Take(), (QStringList{"spot added door", "modified", "script",
                                               "spot removed door", "clean", "script"}));

        const std::string path = document.Path();
        // The undo stack is at its saved state here, so the mark alone makes the document
        // modified. It adds no step and changes no script, and only "modified" is sent.
        document.MarkRestored(path);
        QVERIFY(document.IsModified());
        QCOMPARE(recorder.Take(), QStringList{"modified"});
        document.Save();
        QVERIFY(!document.IsModified());
        // Saving clears the mark. No "path" comes, since the file stays the same.
        QCOMPARE(recorder.Take(), (QStringList{"clean", "saved"}));

        // A failed save keeps the mark and the path.
        AddSpot(document, "hall");
        // Drops the events of the added spot, so that the last check sees only the failed save.
        recorder.Take();
        // The folder "gone" is not there, so the file cannot be created.
        const std::string nowhere = PathToBytes(m_files.filePath("gone/script.xlo"));
        QVERIFY_THROWS_EXCEPTION(CFileError, document.SaveAs(nowhere));
        // Had the failed save set the saved state, the added spot would now count as stored and
        // could be lost without a question.
        QVERIFY(document.IsModified());
        QCOMPARE(document.Path(), path);
        // A failed save is told by the exception alone; no signal goes out.
        QVERIFY(recorder.Take().isEmpty());
    }

    // A new or opened script replaces the old one whole, announced before
    // and after; the old one's undo steps go with it.
    void replacingTheScriptIsAnnouncedAroundTheSwap()
    {
        CFixture fixture;
        Open(fixture);
        CEditorDocument& document = fixture.editor;
        AddSpot(document, "door");
        // Used only to compare addresses while the old script is still in place; after the swap it
        // must not be followed.
        const CKorvelDoc* before = &document.Doc();
        CEventRecorder recorder(document);
        // Runs inside the signal. At that moment the old script and its one undo step must still
        // be there, so that a listener can let go of what it holds.
        QObject::connect(&document, &CEditorDocument::aboutToReplace, &recorder, [&] {
            QCOMPARE(&document.Doc(), before);
            QCOMPARE(document.UndoStack()->count(), 1);
        });
        document.New();
        // "clean" falls between the two announcements, since the added spot goes with the old undo
        // steps. The new path is told last.
        QCOMPARE(recorder.Take(), (QStringList{"about to replace", "clean", "replaced", "path"}));
        QVERIFY(document.Path().empty());
        QVERIFY(document.Doc().m_root.m_elements.empty());
        QCOMPARE(document.UndoStack()->count(), 0);
    }

    // A file that began with a byte order mark writes it again; a new
    // script after it has none.
    void aNewScriptAfterAMarkedOneHasNoMark()
    {
        const QString marked = m_files.filePath("marked.xlo");
        // The mark is put in front of the fixture's own bytes, so the two files differ in nothing
        // else.
        WriteBytes(marked, "\xEF\xBB\xBF" + ReadBytes(kFixture));
        CEditorDocument document(ProgramFolder());
        document.Open(PathToBytes(marked));
        // Makes sure that the mark was noticed; otherwise the test would pass without having tried
        // anything.
        QVERIFY(document.Doc().m_bByteOrderMark);
        document.New();
        const QString saved = m_files.filePath("new.xlo");
        document.SaveAs(PathToBytes(saved));
        // With the mark still written, the first six bytes would be its three and then "<xa", not
        // the whole opening tag.
        QCOMPARE(ReadBytes(saved).substr(0, 6), std::string("<xalo>"));
    }
};

// The test class is declared in this .cpp, so the code that moc generates for it has to be
// included here, after the class.
KORVEL_EDITOR_TEST_MAIN(DocumentEventsTest)
#include "test_document_events.moc"
