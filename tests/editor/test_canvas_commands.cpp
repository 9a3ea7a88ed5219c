// Every canvas edit is one undo step: applied, saved, undone and redone, the
// saved file and the whole tree (stages, parents, labels and their registry)
// come back exactly; and whatever the stack drops leaves no go-to dangling.
#include <QUndoStack>

#include <functional>
#include <memory>
#include <vector>

#include "EditorTestSupport.h"
#include "editing/commands/AssignAgentCommand.h"
#include "editing/commands/AssignPageCommand.h"
#include "editing/commands/InsertElementCommand.h"
#include "editing/commands/MoveElementCommand.h"
#include "editing/commands/RemoveElementCommand.h"
#include "editing/commands/StageInOutCommand.h"
#include "generator/PresentationWriter.h"
#include "model/KorvelDoc.h"
#include "model/ScriptEdits.h"
#include "xalo/DocumentFile.h"

namespace {

// Main sequence: 0 speak a1, 1 label "start", 2 consult (test 0: label
// "inner", go-to "start"; test 1: pause), 3 par (branch 0: act; branch 1:
// pause, wait), 4 go-to "start" on page p1 with a1; 5 move a2, 6 go-to
// "inner" on page p2 with a1 and a2.
const QString kFixture = QStringLiteral(KORVEL_SOURCE_DIR "/tests/data/script-edits.xlo");

// The document opened from the fixture, with shortcuts into its tree.
struct CFixture {
    // Holds no script until the test class opens one into it. The accessors below look their
    // target up afresh on each call, so an index means the position in the script as edited so
    // far.
    CEditorDocument editor{ProgramFolder()};

    CKorvelDoc& Doc() { return editor.Doc(); }
    CSeqTag& Main() { return Doc().m_root; }
    CTag& At(std::size_t index) { return *Main().m_elements.at(index); }
    // The cast throws if the element at index 2 is no consult, so this and Par work while the
    // fixture's order stands. Once the consult is removed, for example, the par has moved up to
    // index 2.
    CConsultTag& Consult() { return dynamic_cast<CConsultTag&>(At(2)); }
    CSeqTag& Test(std::size_t test) { return Consult().m_tests.at(test)->m_body; }
    CParTag& Par() { return dynamic_cast<CParTag&>(At(3)); }
    CSeqTag& Branch(std::size_t branch) { return *Par().m_branches.at(branch); }
    CAgentSystem& Agent(std::size_t index) { return *Doc().m_agents.at(index); }
    CBackgroundPage* Page(std::size_t index) { return Doc().m_pages.at(index).get(); }
    CLabelTag* Label(const std::string& id)
    {
        // Searches the registry, not the tree, so a label that was removed or not yet inserted
        // gives null.
        for (CLabelTag* label : Doc().m_labels)
            if (label->m_strId == id)
                return label;
        return nullptr;
    }
};

// The file without its indentation and carriage returns, for fragments.
std::string Squeezed(const std::string& text)
{
    std::string out;
    bool lineStart = true;
    for (char c : text) {
        // Carriage returns go wherever they stand, spaces only at the start of a line. A skipped
        // character leaves lineStart as it is, so a whole run of indentation disappears: "
        // <seq>\r\n    <par>" becomes "<seq>\n<par>". Spaces between attributes stay.
        if (c == '\r' || (lineStart && c == ' '))
            continue;
        out += c;
        lineStart = c == '\n';
    }
    return out;
}

// The quotes keep an empty id visible and tell a label named none from a go-to without a label.
std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

// Gives the page, or "-" without one, then each agent with its mood, as in "p2.html a1:1 a2:1".
// Agents are listed in stored order, so a stage that comes back with its agents in another order
// counts as a difference.
std::string DescribeStage(const CStageState& stage)
{
    std::string text = stage.m_pPage ? stage.m_pPage->m_strRef : "-";
    for (const CAgentSystem* agent : stage.m_agents)
        text += " " + agent->m_strId + ":" + std::to_string(stage.MoodOf(agent));
    return text;
}

// Sequences hold elements, and consults and pars hold sequences, so the two functions call each
// other and one has to be declared ahead.
void DescribeSequence(const CSeqTag& sequence, const std::string& indent, std::string& out);

// One line per element with everything an edit may touch.
void DescribeElement(CTag& element, const CSeqTag* holder, const std::string& indent,
                     std::string& out)
{
    // The parent pointer is checked against the sequence that really holds the element. An undo
    // that puts an element back but leaves its parent wrong therefore changes the description,
    // even if the saved file looks the same.
    out += indent + element.m_strName + (element.m_pParent == holder ? "" : " WRONG-PARENT") +
           " [" + DescribeStage(*element.m_pStageState) + "]";
    // A null result means that this kind of element takes no agent, and nothing is printed. A slot
    // that exists but is empty prints "none", so losing an agent shows.
    if (CAgentSystem** agent = AssignableAgent(element))
        out += " agent=" + (*agent ? (*agent)->m_strId : std::string("none"));
    if (auto* label = dynamic_cast<CLabelTag*>(&element))
        out += " id=" + Quoted(label->m_strId);
    if (auto* jump = dynamic_cast<CGotoTag*>(&element))
        out += " to=" + (jump->m_pLabel ? Quoted(jump->m_pLabel->m_strId) : "none") +
               (HasMissingLabel(*jump) ? " missing" : "");
    out += "\n";
    // Nested sequences are walked too, so a change deep inside a consult or a par shows up in the
    // description of the whole document.
    if (auto* consult = dynamic_cast<CConsultTag*>(&element)) {
        for (const auto& test : consult->m_tests) {
            out += indent + "  test " + Quoted(test->m_strValue) + "\n";
            DescribeSequence(test->m_body, indent + "    ", out);
        }
    } else if (auto* par = dynamic_cast<CParTag*>(&element)) {
        for (const auto& branch : par->m_branches)
            DescribeSequence(*branch, indent + "  ", out);
    }
}

void DescribeSequence(const CSeqTag& sequence, const std::string& indent, std::string& out)
{
    // The kind is printed because a move can change it for a nested sequence, as when a consult
    // goes into a par, and an undo has to bring the old kind back.
    out += indent + "seq " + sequence.m_strKind + "\n";
    for (const auto& element : sequence.m_elements)
        DescribeElement(*element, &sequence, indent + "  ", out);
}

// The whole tree and the label registry, with each label's placement.
std::string DescribeDocument(CKorvelDoc& doc)
{
    // The registry is written in its own order, so an undo must return a label to its former place
    // in it and not merely add it at the end.
    std::string out;
    DescribeSequence(doc.m_root, "", out);
    out += "labels:";
    for (const CLabelTag* label : doc.m_labels)
        out += " " + label->m_strId + (label->m_pParent ? "" : "(unplaced)");
    return out + "\n";
}

// One edit of the table: the commands it pushes, in order.
using CStep = std::function<QUndoCommand*(CFixture&)>;
// Steps are functions, not finished commands, because each has to be built after the one before it
// was pushed. Removing the par and then the last go-to shows why: the go-to begins at index 6 and
// stands at 5 by the time its step runs. There is one expected text per step, and the fragment is
// compared in the squeezed form.
struct CEdit {
    const char* name;
    std::vector<CStep> steps;
    QStringList texts;
    // A file fragment that only the edited script holds.
    std::string savedFragment;
    // Sets up what the fixture lacks, before the edit.
    std::function<void(CFixture&)> prepare = {};
};

std::unique_ptr<CTag> NewPause(int milliseconds)
{
    auto pause = std::make_unique<CPauseTag>();
    pause->m_nPause = milliseconds;
    return pause;
}

// The label is made without a document, so it is the insert command that brings it into the
// registry, where Label can then find it.
std::unique_ptr<CTag> NewLabel(const std::string& id)
{
    auto label = std::make_unique<CLabelTag>();
    label->m_strId = id;
    return label;
}

// The lambdas capture nothing and make their new elements when called, so the table can be built
// repeatedly and no run shares an element with another.
std::vector<CEdit> Edits()
{
    using F = CFixture;
    // The target index of a move counts after the element has been taken out. Moving the speak
    // from 0 to 3 leaves label, consult, par, go-to; index 3 is then between the par and the
    // go-to, hence the fragment "</par>\n<speak". Source and target sequences are looked up before
    // the move shifts anything.
    return {
        {"insert a pause before the speak: it takes the speak's page",
         {[](F& f) { return new CInsertElementCommand(f.editor, f.Main(), 0, NewPause(7)); }},
         {"Insert Pause"}, "<page ref=\"p1.html\">\n<pause pause=\"7\"/>"},
        {"append a label to the script",
         {[](F& f) { return new CInsertElementCommand(f.editor, f.Main(), 7, NewLabel("late")); }},
         {"Insert Label"}, "<label id=\"late\"/>\n</seq>"},
        {"insert a speak into a par branch",
         {[](F& f) {
             auto speak = std::make_unique<CSpeakTag>();
             speak->m_pAgent = &f.Agent(1);
             return new CInsertElementCommand(f.editor, f.Branch(1), 1, std::move(speak));
         }},
         {"Insert Speak"}, "<pause pause=\"200\"/>\n<speak agent=\"a2\">"},
        {"insert a go-to into a test and a label before it",
         {[](F& f) {
              // The go-to is inserted first and the label second, both at index 0, so the label
              // pushes the go-to down and comes before it in the file. The target "inner" lives in
              // the other test of the same consult.
              auto jump = std::make_unique<CGotoTag>();
              jump->m_pLabel = f.Label("inner");
              return new CInsertElementCommand(f.editor, f.Test(1), 0, std::move(jump));
          },
          [](F& f) { return new CInsertElementCommand(f.editor, f.Test(1), 0, NewLabel("t")); }},
         {"Insert Goto", "Insert Label"}, "<label id=\"t\"/>\n<goto to=\"inner\"/>"},
        {"move the speak down its own sequence",
         {[](F& f) { return new CMoveElementCommand(f.editor, f.Main(), 0, f.Main(), 3); }},
         {"Move Speak"}, "</par>\n<speak agent=\"a1\">"},
        {"move the label into a test body",
         {[](F& f) { return new CMoveElementCommand(f.editor, f.Main(), 1, f.Test(1), 1); }},
         {"Move Label"}, "<pause pause=\"100\"/>\n<label id=\"start\"/>"},
        {"move the consult into a par branch: its tests become par bodies",
         {[](F& f) { return new CMoveElementCommand(f.editor, f.Main(), 2, f.Branch(0), 1); }},
         {"Move Consult"}, "<act agent=\"a1\" act=\"Wave\"/>\n<consult"},
        {"move a pause out of a par to the end of the script",
         {[](F& f) { return new CMoveElementCommand(f.editor, f.Branch(1), 0, f.Main(), 7); }},
         {"Move Pause"}, "<pause pause=\"200\"/>\n</page>"},
        {"move the move into the first test, then the par after it",
         {[](F& f) { return new CMoveElementCommand(f.editor, f.Main(), 5, f.Test(0), 0); },
          [](F& f) { return new CMoveElementCommand(f.editor, f.Main(), 3, f.Main(), 4); }},
         {"Move Move", "Move Par"}, "<goto to=\"start\"/>\n<par>"},
        {"move an element whose stage differs from its par's out of the branch",
         {[](F& f) { return new CMoveElementCommand(f.editor, f.Branch(1), 1, f.Main(), 0); }},
         {"Move Wait"}, "<body>\n<seq>\n<scene agents=\"a1\">\n<page ref=\"p2.html\">\n<wait",
         // As a file can give a branch its own scene.
         [](F& f) { f.Branch(1).m_elements.at(1)->m_pStageState->m_pPage = f.Page(1); }},
        {"remove the label that go-tos point at",
         {[](F& f) { return new CRemoveElementCommand(f.editor, f.Main(), 1); }},
         {"Remove Label"}, "<speak agent=\"a1\">\nHello.\n</speak>\n<consult"},
        {"remove the consult that holds a label",
         {[](F& f) { return new CRemoveElementCommand(f.editor, f.Main(), 2); }},
         {"Remove Consult"}, "<label id=\"start\"/>\n<par>"},
        {"remove the par, then the last go-to",
         {[](F& f) { return new CRemoveElementCommand(f.editor, f.Main(), 3); },
          [](F& f) { return new CRemoveElementCommand(f.editor, f.Main(), 5); }},
         {"Remove Par", "Remove Goto"}, "</consult>\n<goto to=\"start\"/>"},
        {"remove the only element of a branch",
         {[](F& f) { return new CRemoveElementCommand(f.editor, f.Branch(0), 0); }},
         {"Remove Act"}, "<par>\n<seq>\n</seq>"},
        {"assign agents to a speak and a move",
         {[](F& f) { return new CAssignAgentCommand(f.editor, f.At(0), &f.Agent(1)); },
          [](F& f) { return new CAssignAgentCommand(f.editor, f.At(5), &f.Agent(0)); }},
         {"Assign Agent a2 to Speak", "Assign Agent a1 to Move"}, "<move agent=\"a1\""},
        {"assign a page to a speak, a par and an element of a branch",
         {[](F& f) { return new CAssignPageCommand(f.editor, f.At(0), f.Page(1)); },
          [](F& f) { return new CAssignPageCommand(f.editor, f.Par(), f.Page(1)); },
          [](F& f) { return new CAssignPageCommand(f.editor, *f.Branch(1).m_elements.at(1), f.Page(0)); }},
         {"Assign Page p2.html to Speak", "Assign Page p2.html to Par", "Assign Page p1.html to Wait"},
         "<page ref=\"p2.html\">\n<speak"},
        {"four In/Out clicks bring an agent on, through the moods, and off",
         {[](F& f) { return new CStageInOutCommand(f.editor, f.At(0), f.Agent(1)); },
          [](F& f) { return new CStageInOutCommand(f.editor, f.At(0), f.Agent(1)); },
          [](F& f) { return new CStageInOutCommand(f.editor, f.At(0), f.Agent(1)); },
          [](F& f) { return new CStageInOutCommand(f.editor, f.At(4), f.Agent(0)); }},
         {"Put a2 on Stage", "Change Mood of a2", "Change Mood of a2", "Change Mood of a1"},
         "<mood assign=\"a2:unhappy\"/>"},
        {"In/Out in a par branch changes the par's stage",
         {[](F& f) { return new CStageInOutCommand(f.editor, *f.Branch(1).m_elements.at(0), f.Agent(0)); },
          [](F& f) { return new CStageInOutCommand(f.editor, *f.Branch(0).m_elements.at(0), f.Agent(1)); }},
         {"Take a1 off Stage", "Put a2 on Stage"}, "<scene agents=\"a2\">\n<page ref=\"p1.html\">\n<par>"},
    };
}

}  // namespace

// Runs the table of edits through one data-driven test and covers by hand what the table does not:
// what happens to go-tos when their label is removed, and to labels when the stack deletes the
// commands that own them.
class CanvasCommandsTest : public QObject {
    Q_OBJECT
    QTemporaryDir m_files;

    // A fresh copy of the fixture for each edit.
    void Open(CFixture& fixture)
    {
        const QString path = m_files.filePath("fixture.xlo");
        // QFile::copy refuses to overwrite, so the copy left by the previous test has to go first.
        // On the first call there is none, and the failed removal does no harm.
        QFile::remove(path);
        QVERIFY(QFile::copy(kFixture, path));
        const COpenReport report = fixture.editor.Open(path.toStdString());
        QVERIFY2(report.IsEmpty(), report.m_strMessageBox.c_str());
        // The table addresses elements by fixed indexes, so a fixture of another length is caught
        // here and not as a puzzling failure in some edit.
        QCOMPARE(fixture.Main().m_elements.size(), std::size_t(7));
    }

    std::string Saved(CKorvelDoc& doc)
    {
        // Written beside the opened copy under another name, so saving for a comparison leaves the
        // opened file alone. Each call overwrites the last result, which is why the bytes are
        // returned.
        const QString path = m_files.filePath("saved.xlo");
        SaveDocument(doc, path.toStdString());
        return ReadBytes(path);
    }

private slots:
    void everyEditUndoesAndRedoesExactly_data()
    {
        QTest::addColumn<int>("row");
        // Just the row number travels to the test, which builds the table again and picks the same
        // entry, so CEdit need not be known to Qt's type system. Edits has to return its rows in
        // the same order each time.
        const std::vector<CEdit> edits = Edits();
        for (int row = 0; row < int(edits.size()); ++row)
            QTest::newRow(edits[row].name) << row;
    }

    void everyEditUndoesAndRedoesExactly()
    {
        QFETCH(int, row);
        const CEdit edit = Edits()[row];
        CFixture fixture;
        Open(fixture);
        // The stack goes before the document its commands point into.
        auto stack = std::make_unique<QUndoStack>();
        if (edit.prepare)
            edit.prepare(fixture);

        // Descriptions are taken before saving: the writer resets test kinds.
        const std::string treeBefore = DescribeDocument(fixture.Doc());
        const std::string fileBefore = Saved(fixture.Doc());
        QStringList texts;
        for (const CStep& step : edit.steps) {
            // Pushing also runs the command. The stack's index then counts the applied commands,
            // so the one just pushed is at index - 1.
            stack->push(step(fixture));
            texts << stack->text(stack->index() - 1);
        }
        QCOMPARE(texts, edit.texts);
        const std::string treeAfter = DescribeDocument(fixture.Doc());
        const std::string fileAfter = Saved(fixture.Doc());
        QVERIFY2(Squeezed(fileAfter).find(edit.savedFragment) != std::string::npos,
                 Squeezed(fileAfter).c_str());
        // The fragment must be absent beforehand, or finding it afterwards would prove nothing
        // about the edit.
        QVERIFY(Squeezed(fileBefore).find(edit.savedFragment) == std::string::npos);

        // The second round starts from what the first one restored, so it catches a command that
        // undoes well once but spoils its own saved state in doing so. All steps are unwound
        // before the comparison, then all are replayed.
        for (int round = 0; round < 2; ++round) {
            while (stack->canUndo())
                stack->undo();
            QCOMPARE(DescribeDocument(fixture.Doc()), treeBefore);
            QCOMPARE(Saved(fixture.Doc()), fileBefore);
            while (stack->canRedo())
                stack->redo();
            QCOMPARE(DescribeDocument(fixture.Doc()), treeAfter);
            QCOMPARE(Saved(fixture.Doc()), fileAfter);
        }
        stack.reset();
    }

    // The description shows what the table relies on: a removed label takes
    // its go-tos along into "missing", inside a consult too.
    void removedLabelsLeaveTheRegistryAndMarkTheirGotos()
    {
        CFixture fixture;
        Open(fixture);
        QUndoStack stack;
        stack.push(new CRemoveElementCommand(fixture.editor, fixture.Main(), 2));
        const std::string tree = DescribeDocument(fixture.Doc());
        // The consult at index 2 took the label "inner" with it, so the go-to outside that jumps
        // there is marked, though it still knows the id. The next check ends in a line break right
        // after "start", which shows that the other go-to is not marked.
        QVERIFY(tree.find("Goto [p2.html a1:1 a2:1] to=\"inner\" missing") != std::string::npos);
        QVERIFY(tree.find("Goto [p1.html a1:1] to=\"start\"\n") != std::string::npos);
        QVERIFY(tree.find("labels: start\n") != std::string::npos);
        // The generated page leaves out the jump to the missing label and keeps the one whose
        // label still stands.
        const std::string page = BuildPresentation(fixture.Doc());
        QVERIFY(page.find("goto(\"inner\")") == std::string::npos);
        QVERIFY(page.find("goto(\"start\")") != std::string::npos);
        stack.undo();
        QVERIFY(DescribeDocument(fixture.Doc()).find("labels: start inner\n") != std::string::npos);
    }

    // Commands the stack drops keep the labels go-tos point at: through the
    // undo limit, through a new edit after undoing, and through clearing.
    void droppedCommandsLeaveNoGotoDangling()
    {
        CFixture fixture;
        Open(fixture);
        QUndoStack stack;
        stack.setUndoLimit(1);
        CGotoTag* jumpToStart = dynamic_cast<CGotoTag*>(&fixture.At(4));
        stack.push(new CRemoveElementCommand(fixture.editor, fixture.Main(), 1));   // label start
        // The go-to began at index 4 and moved up to 3 when the label was removed. With a limit of
        // 1, this push makes the stack delete the label's removal, the command that could have
        // brought the label back.
        stack.push(new CRemoveElementCommand(fixture.editor, fixture.Main(), 3));   // its go-to
        QCOMPARE(stack.count(), 1);   // the label's removal is gone for good
        stack.undo();
        // The go-to comes back after its label can no longer return. It still reads the id through
        // its pointer for the info text and the saved file, so the label object must have outlived
        // the deleted command.
        QCOMPARE(&fixture.At(3), static_cast<CTag*>(jumpToStart));
        QVERIFY(HasMissingLabel(*jumpToStart));
        QCOMPARE(jumpToStart->GetInfo(), std::string("GOTO: start"));
        QVERIFY(Saved(fixture.Doc()).find("<goto to=\"start\"/>") != std::string::npos);
        QVERIFY(BuildPresentation(fixture.Doc()).find("goto(\"start\")") == std::string::npos);

        // A new label undone and then dropped by a new edit.
        stack.clear();
        // Qt accepts a new limit only while the stack is empty, so the clear has to come first.
        // Zero means no limit.
        stack.setUndoLimit(0);
        stack.push(new CInsertElementCommand(fixture.editor, fixture.Main(), 0, NewLabel("fresh")));
        auto jump = std::make_unique<CGotoTag>();
        // The lookup goes through the registry, so it has to come after the push that inserts the
        // label.
        jump->m_pLabel = fixture.Label("fresh");
        stack.push(new CInsertElementCommand(fixture.editor, fixture.Main(), 1, std::move(jump)));
        stack.undo();
        stack.undo();
        // A push after undoing deletes the commands that could have been redone, here both
        // inserts, along with the go-to that points at "fresh".
        stack.push(new CRemoveElementCommand(fixture.editor, fixture.Main(), 0));
        // Both inserts are gone; the go-to went with its command, the label is kept.
        QCOMPARE(fixture.Doc().m_retiredLabels.size(), std::size_t(2));
        stack.clear();
        // The command dropped here had removed the speak and held no label, so the count stays at
        // two: "start" and "fresh".
        QCOMPARE(fixture.Doc().m_retiredLabels.size(), std::size_t(2));
        QCOMPARE(jumpToStart->GetInfo(), std::string("GOTO: start"));
    }
};

// The class with Q_OBJECT is defined in this source file, so its moc output is included after it
// instead of being built from a header.
KORVEL_EDITOR_TEST_MAIN(CanvasCommandsTest)
#include "test_canvas_commands.moc"
