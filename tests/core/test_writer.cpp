// XALO text of documents, elements, sequences and stage transitions.
#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "model/KorvelDoc.h"
#include "textio/TextFile.h"
#include "xalo/DocumentFile.h"
#include "xalo/ElementWriter.h"
#include "xalo/XaloWriter.h"

namespace {

// Puts '\n' after every line, the last one too, because the writer's buffer ends its lines that
// way. Lines({"a", "b"}) gives "a\nb\n". Where the expected text must end without a line end, as
// in a whole file, the last line is added outside this call.
std::string Lines(std::initializer_list<const char*> lines)
{
    std::string text;
    for (const char* line : lines) {
        text += line;
        text += '\n';
    }
    return text;
}

// A stage with every listed agent on it in a happy mood, as the editor and
// the reader put agents on stage.
CStageState OnStage(CBackgroundPage* page, std::vector<CAgentSystem*> agents = {})
{
    CStageState stage;
    stage.m_pPage = page;
    // The list has to move into the stage before the loop below, which reads it from there; after
    // this line the parameter must not be used any more.
    stage.m_agents = std::move(agents);
    for (const CAgentSystem* agent : stage.m_agents)
        stage.m_moods[agent] = kMoodHappy;
    return stage;
}

// Takes the stage by value and changes only that copy, so one base stage can serve several calls
// without the moods of one reaching the next. An agent with no mood yet gets an entry.
CStageState WithMood(CStageState stage, const CAgentSystem* agent, short mood)
{
    stage.m_moods[agent] = mood;
    return stage;
}

// Copies the stage into the element's own stage object, so later changes to the caller's stage
// don't reach the element. The sequence owns the element; the returned reference lets a test fill
// in the other fields afterwards and holds only as long as the sequence keeps the element. With no
// stage given the element gets a default one, which has no page and so writes no scene.
template <class T>
T& Add(CSeqTag& sequence, const CStageState& stage = {})
{
    auto element = std::make_unique<T>();
    *element->m_pStageState = stage;
    return static_cast<T&>(*sequence.Append(std::move(element)));
}

// The agent named by the act and the agents on the stage are separate inputs: the act tag shows
// the first, the scene line the second. Some tests rely on this and let an agent act that the
// stage doesn't list.
CActTag& AddAct(CSeqTag& sequence, const CStageState& stage, CAgentSystem* agent,
                const char* act)
{
    CActTag& element = Add<CActTag>(sequence, stage);
    element.m_pAgent = agent;
    element.m_strAct = act;
    return element;
}

// Gives each test a new document with two agents and two pages, since the test framework builds a
// fresh fixture object for every test. The members are public because the case tables hold lambdas
// that take a WriterTest& and read a1 or p1 through it; protected members could not be reached
// that way from a derived test class.
class WriterTest : public ::testing::Test {
public:
    // Runs before each test body. The arguments of AddAgent are system, id and character, in that
    // order, as the expected agent lines show.
    void SetUp() override
    {
        a1 = doc.AddAgent("MSAgent", "a1", "Merlin");
        a2 = doc.AddAgent("Tovik", "a2", "Robby");
        p1 = doc.AddBackgroundPage("p1.html");
        p2 = doc.AddBackgroundPage("p2.html");
        // A fatal failure here keeps the test body from running, so the tests can use the four
        // pointers without checking them again.
        ASSERT_TRUE(a1 && a2 && p1 && p2);
    }

    // This is the same sequence that Body() and XaloText(doc) write, so whatever a test adds here
    // shows up in both.
    CSeqTag& Script() { return doc.m_root; }

    // The body's sequence as it stands in a file, at four blanks.
    std::string Body() const
    {
        CXaloWriter writer;
        // Four blanks is the depth of <seq> in a whole file: <xalo> stands at none, <body> at two.
        // Expected texts can therefore be compared with the real file line by line.
        writer.m_strIndent = "    ";
        WriteBody(doc.m_root, writer);
        // Each step that indents deeper must undo it, or all later lines would shift. Checking it
        // here covers every test that goes through Body(). It is an EXPECT since an ASSERT can't
        // be used in a function that returns a value.
        EXPECT_EQ(writer.m_strIndent, "    ") << "the body left its indent changed";
        return writer.m_strOut;
    }

    // The pointers below lead to objects made by this document and are valid only while it lives.
    // The tests never delete them.
    CKorvelDoc doc;
    CAgentSystem* a1 = nullptr;
    CAgentSystem* a2 = nullptr;
    CBackgroundPage* p1 = nullptr;
    CBackgroundPage* p2 = nullptr;
};

// --- the file as a whole -----------------------------------------------------

TEST_F(WriterTest, EmptyDocumentIsEightLinesEndingWithoutLineEnd)
{
    // A separate document is needed because the fixture's own already holds agents, which would
    // add lines to the head.
    CKorvelDoc empty;
    // Shows two things the tests on CXaloWriter can't: lines are parted by "\r\n" in the finished
    // text, and nothing follows </xalo>. The head and the script's <seq> are written as an open
    // and a close line even with nothing in them.
    EXPECT_EQ(XaloText(empty),
              "<xalo>\r\n  <head>\r\n  </head>\r\n  <body>\r\n    <seq>\r\n    </seq>\r\n"
              "  </body>\r\n</xalo>");
}

// Follows one sentence through all the levels at two blanks each: <seq> at 4, <scene> at 6, <page>
// at 8, <speak> at 10 and the text at 12. In the head the spots come before the agents, which
// refer to them by id.
TEST_F(WriterTest, DocumentNestsScenePagesAndSpeechAtTheirDepths)
{
    doc.AddSpot("door", 10, -20);
    // The position kind and the spot's id go together: the kind selects which attribute is written
    // and the id is its value. The second agent is left as AddAgent made it, so its line also pins
    // the starting values: x and y 0, agreeableness and activity 50.
    a1->m_nPosition = kPositionSpot;
    a1->m_strSpot = "door";
    CSpeakTag& speak = Add<CSpeakTag>(Script(), OnStage(p1, {a1}));
    speak.m_pAgent = a1;
    Add<CContentTag>(speak.m_content).m_strText = "Hello there.";

    // The line ends are converted before "</xalo>" is added, which leaves the last line without
    // one.
    EXPECT_EQ(XaloText(doc),
              ToCrLf(Lines({"<xalo>",
                            "  <head>",
                            "    <spot id=\"door\" location=\"10,-20\"/>",
                            "    <agent id=\"a1\" character=\"Merlin\" system=\"MSAgent\" "
                            "spot=\"door\" agreeableness=\"50\" activity=\"50\"/>",
                            "    <agent id=\"a2\" character=\"Robby\" system=\"Tovik\" "
                            "x=\"0\" y=\"0\" agreeableness=\"50\" activity=\"50\"/>",
                            "  </head>",
                            "  <body>",
                            "    <seq>",
                            "      <scene agents=\"a1\">",
                            "        <page ref=\"p1.html\">",
                            "          <speak agent=\"a1\">",
                            "            Hello there.",
                            "          </speak>",
                            "        </page>",
                            "      </scene>",
                            "    </seq>",
                            "  </body>"}) +
                     "</xalo>"));
}

// The position is a plain int so that a case can hold a number that matches none of the position
// constants. An empty voice stands for an agent with no voice set.
struct AgentCase {
    const char* system;
    int position;
    const char* voice;
    const char* expected;
};

// Each agent has a spot, an x and a y all filled in, so the expected line proves that the position
// kind alone picks what is written: spot="s1", location="-4,9", or x="-4" y="9". For 0 and 7 no
// placement is written at all. The voice attribute appears only when there is a voice, and it
// stands before agreeableness.
TEST_F(WriterTest, AgentDeclarationFollowsClassVoiceAndPositionKind)
{
    const AgentCase cases[] = {
        {"MSAgent", kPositionSpot, "",
         "  <agent id=\"x\" character=\"C\" system=\"MSAgent\" spot=\"s1\" "
         "agreeableness=\"30\" activity=\"70\"/>\n"},
        {"MSAgent", kPositionLocation, "",
         "  <agent id=\"x\" character=\"C\" system=\"MSAgent\" location=\"-4,9\" "
         "agreeableness=\"30\" activity=\"70\"/>\n"},
        {"Tovik", kPositionXY, "",
         "  <agent id=\"x\" character=\"C\" system=\"Tovik\" x=\"-4\" y=\"9\" "
         "agreeableness=\"30\" activity=\"70\"/>\n"},
        {"Tovik", 0, "",
         "  <agent id=\"x\" character=\"C\" system=\"Tovik\" "
         "agreeableness=\"30\" activity=\"70\"/>\n"},
        {"MSAgent", 7, "{CA8F-11}",
         "  <agent id=\"x\" character=\"C\" system=\"MSAgent\" voice=\"{CA8F-11}\" "
         "agreeableness=\"30\" activity=\"70\"/>\n"},
    };
    for (const AgentCase& c : cases) {
        // With a document per case, the id "x" can be used again without the result depending on
        // agents added earlier.
        CKorvelDoc local;
        CAgentSystem* agent = local.AddAgent(c.system, "x", "C");
        // Ends the test before the lines below would go through a null pointer.
        ASSERT_NE(agent, nullptr);
        // The class decides the system value, not the stored text.
        agent->m_strSystem = "something else";
        // From here on only the position kind and the voice differ between cases with the same
        // system; the other values are constant, so a changed line points to one of these two.
        agent->m_nPosition = c.position;
        agent->m_strSpot = "s1";
        agent->m_nX = -4;
        agent->m_nY = 9;
        agent->m_strVoice = c.voice;
        agent->m_nAgreeableness = 30;
        agent->m_nActivity = 70;
        CXaloWriter writer;
        writer.m_strIndent = "  ";
        WriteAgentDeclaration(*agent, writer);
        EXPECT_EQ(writer.m_strOut, c.expected) << c.system << " position " << c.position;
    }
}

// --- single elements, off any page ---------------------------------------------

struct ElementCase {
    // Used only in failure messages, to tell which row of the table went wrong.
    const char* name;
    // Builds the element when the case runs, not when the table is made, so the fixture's agents
    // are already set. A lambda may return a pointer to a derived element; it is converted to the
    // base pointer and ownership passes to the loop.
    std::function<std::unique_ptr<CTag>(WriterTest&)> make;
    const char* expected;
};

// Adds nothing to the fixture; it only gives the element table a suite name of its own in the test
// output.
class ElementTextTest : public WriterTest {};

// The elements keep their default stage, which has no page, so no scene or page lines mix with the
// tag under test. References that are not set are written as empty attributes instead of being
// left out, and text goes out unchanged, with quotes, ampersands and angle brackets as stored.
TEST_F(ElementTextTest, EachKindWritesItsTagWithValuesAsStored)
{
    // The spot and the label below belong to no document. Elements hold plain pointers to them and
    // the lambdas capture them by reference, so both must outlive the case loop.
    CSpot spot;
    spot.m_strId = "corner";
    CLabelTag label;
    label.m_strId = "end";

    const std::vector<ElementCase> cases = {
        {"act", [](WriterTest& t) {
             auto e = std::make_unique<CActTag>();
             e->m_pAgent = t.a1;
             e->m_strAct = "Wave";
             return e;
         }, "      <act agent=\"a1\" act=\"Wave\"/>\n"},
        {"act without agent", [](WriterTest&) {
             // No agent is set, so agent="" is expected. The act text holds quotes and angle
             // brackets to show that the writer doesn't escape them.
             auto e = std::make_unique<CActTag>();
             e->m_strAct = "Say \"hi\" <now>";
             return e;
         }, "      <act agent=\"\" act=\"Say \"hi\" <now>\"/>\n"},
        {"move to spot", [&spot](WriterTest& t) {
             // The target kind decides between spot and coordinates. m_nX is set to 5 on purpose
             // and must not appear in the output.
             auto e = std::make_unique<CMoveTag>();
             e->m_pAgent = t.a2;
             e->m_nTarget = kMoveToSpot;
             e->m_pSpot = &spot;
             e->m_nX = 5;
             return e;
         }, "      <move agent=\"a2\" spot=\"corner\"/>\n"},
        {"move to missing spot", [](WriterTest& t) {
             // A move to a spot with no spot set keeps its form and writes spot=""; it doesn't
             // fall back to x and y.
             auto e = std::make_unique<CMoveTag>();
             e->m_pAgent = t.a2;
             e->m_nTarget = kMoveToSpot;
             return e;
         }, "      <move agent=\"a2\" spot=\"\"/>\n"},
        {"move to x and y", [&spot](WriterTest& t) {
             // The reverse of the spot case: a spot is set, but the target kind asks for x and y,
             // so the spot is ignored.
             auto e = std::make_unique<CMoveTag>();
             e->m_pAgent = t.a1;
             e->m_nTarget = kMoveToXY;
             e->m_pSpot = &spot;
             e->m_nX = 120;
             e->m_nY = -3;
             return e;
         }, "      <move agent=\"a1\" x=\"120\" y=\"-3\"/>\n"},
        {"move to location", [](WriterTest& t) {
             // A move to a location writes the same x and y attributes as a move to x and y. An
             // agent declaration differs here, as it joins both numbers in one location attribute.
             auto e = std::make_unique<CMoveTag>();
             e->m_pAgent = t.a1;
             e->m_nTarget = kMoveToLocation;
             e->m_nX = 7;
             e->m_nY = 8;
             return e;
         }, "      <move agent=\"a1\" x=\"7\" y=\"8\"/>\n"},
        {"move not chosen", [](WriterTest&) {
             // An untouched move is written in the x and y form with zeros, so the tag has a
             // target even before one is chosen.
             return std::make_unique<CMoveTag>();
         }, "      <move agent=\"\" x=\"0\" y=\"0\"/>\n"},
        {"emotion", [](WriterTest& t) {
             // Assignments are joined by commas in their stored order. The value in brackets is
             // left out at 100 and written otherwise: 100 gives "a1:happy", 40 gives "a2:sad(40)"
             // and 0 gives "calm(0)". A null agent leaves its id empty, hence the colon with
             // nothing before it.
             auto e = std::make_unique<CEmotionTag>();
             e->m_assignments.push_back(std::make_unique<CEmotionAssignment>(
                 CEmotionAssignment{t.a1, "happy", 100}));
             e->m_assignments.push_back(std::make_unique<CEmotionAssignment>(
                 CEmotionAssignment{t.a2, "sad", 40}));
             e->m_assignments.push_back(std::make_unique<CEmotionAssignment>(
                 CEmotionAssignment{nullptr, "calm", 0}));
             return e;
         }, "      <emotion assign=\"a1:happy,a2:sad(40),:calm(0)\"/>\n"},
        {"emotion without assignments", [](WriterTest&) {
             return std::make_unique<CEmotionTag>();
         }, "      <emotion assign=\"\"/>\n"},
        {"execute", [](WriterTest&) {
             auto e = std::make_unique<CExecuteTag>();
             e->m_strTarget = "showImage()";
             return e;
         }, "      <execute target=\"showImage()\"/>\n"},
        {"pause", [](WriterTest&) {
             auto e = std::make_unique<CPauseTag>();
             // A negative pause is written as it stands. The new balloon cases further down treat
             // a negative pause differently and drop the attribute.
             e->m_nPause = -250;
             return e;
         }, "      <pause pause=\"-250\"/>\n"},
        {"wait", [](WriterTest&) {
             auto e = std::make_unique<CWaitTag>();
             e->m_strTarget = "ready";
             return e;
         }, "      <wait target=\"ready\"/>\n"},
        {"label", [](WriterTest&) {
             auto e = std::make_unique<CLabelTag>();
             e->m_strId = "start";
             return e;
         }, "      <label id=\"start\"/>\n"},
        {"goto", [&label](WriterTest&) {
             auto e = std::make_unique<CGotoTag>();
             e->m_pLabel = &label;
             return e;
         }, "      <goto to=\"end\"/>\n"},
        {"goto without label", [](WriterTest&) {
             return std::make_unique<CGotoTag>();
         }, "      <goto to=\"\"/>\n"},
        {"new balloon, no pause", [](WriterTest&) {
             return std::make_unique<CNewBalloonTag>();
         }, "      <NB/>\n"},
        {"new balloon, negative pause", [](WriterTest&) {
             // Only a pause above zero is worth an attribute on <NB>: 0 and -1 both give the bare
             // tag, 1500 gives pause="1500".
             auto e = std::make_unique<CNewBalloonTag>();
             e->m_nPause = -1;
             return e;
         }, "      <NB/>\n"},
        {"new balloon with pause", [](WriterTest&) {
             auto e = std::make_unique<CNewBalloonTag>();
             e->m_nPause = 1500;
             return e;
         }, "      <NB pause=\"1500\"/>\n"},
        {"sentence", [](WriterTest&) {
             auto e = std::make_unique<CContentTag>();
             // \xe9 is one byte outside ASCII and must come out as that same byte. The blank after
             // it also ends the hex escape, which would otherwise take in any hex digits that
             // follow.
             e->m_strText = "Caf\xe9 & \"more\"";
             return e;
         }, "      Caf\xe9 & \"more\"\n"},
        {"consult without tests", [](WriterTest&) {
             // Containers are written as an open and a close line even when empty, never as one
             // self-closing tag. The same holds for the par below.
             auto e = std::make_unique<CConsultTag>();
             e->m_strTarget = "answer";
             return e;
         }, "      <consult target=\"answer\">\n      </consult>\n"},
        {"par without branches", [](WriterTest&) {
             return std::make_unique<CParTag>();
         }, "      <par>\n      </par>\n"},
        {"base element", [](WriterTest&) {
             // The base class has no tag of its own, and what remains is a bare line end without
             // even the indent.
             return std::make_unique<CTag>();
         }, "\n"},
    };
    for (const ElementCase& c : cases) {
        const std::unique_ptr<CTag> element = c.make(*this);
        CXaloWriter writer;
        // Six blanks is where an element straight in the script's sequence stands in a file when
        // no scene is open.
        writer.m_strIndent = "      ";
        WriteElement(*element, writer, nullptr);
        EXPECT_EQ(writer.m_strOut, c.expected) << c.name;
        // Matters most for the consult and the par, which indent for their contents and have to
        // come back to where they started.
        EXPECT_EQ(writer.m_strIndent, "      ") << c.name;
    }
}

// Both kinds share the same path for content and differ only in the tag name. The contents come
// out in the order they were added, two blanks deeper than the tag.
TEST_F(WriterTest, SpeakAndThinkWriteTheirContentOneLevelDeeper)
{
    for (const bool think : {false, true}) {
        // Each pass gets a root of its own, so the speak of the first pass doesn't show up in the
        // text of the second.
        CScriptRoot root;
        std::unique_ptr<CSpeakTag> element =
            think ? std::make_unique<CThinkTag>() : std::make_unique<CSpeakTag>();
        element->m_pAgent = a2;
        Add<CContentTag>(element->m_content).m_strText = "One.";
        Add<CNewBalloonTag>(element->m_content).m_nPause = 300;
        Add<CContentTag>(element->m_content).m_strText = "Two.";
        // The contents are filled in before this line because ownership moves to the root here and
        // the local pointer is null afterwards.
        root.Append(std::move(element));

        CXaloWriter writer;
        writer.m_strIndent = "    ";
        WriteBody(root, writer);
        const char* open = think ? "      <think agent=\"a2\">" : "      <speak agent=\"a2\">";
        const char* close = think ? "      </think>" : "      </speak>";
        EXPECT_EQ(writer.m_strOut, Lines({"    <seq>", open, "        One.",
                                          "        <NB pause=\"300\"/>", "        Two.", close,
                                          "    </seq>"}));
    }
}

// Content elements keep a stage of their own (the reader gives an emotion in
// a speak a copy of the current stage); inside the speak that stage must
// neither open nor close a scene.
TEST_F(WriterTest, ContentWritesNoSceneOrPageWhateverItsOwnStage)
{
    // The speak's stage alone decides the scene. Standing directly in the script, the sentence on
    // p2 would close the scene of p1 and open another; inside the speak it writes only its text.
    CSpeakTag& speak = Add<CSpeakTag>(Script(), OnStage(p1, {a1}));
    speak.m_pAgent = a1;
    Add<CContentTag>(speak.m_content, OnStage(p2, {a2})).m_strText = "Hi.";
    // The agent's mood here differs from that on the speak's stage, so the expected text also
    // shows that content elements write no mood line.
    CEmotionTag& emotion = Add<CEmotionTag>(speak.m_content, WithMood(OnStage(p1, {a1}), a1, 3));
    emotion.m_assignments.push_back(
        std::make_unique<CEmotionAssignment>(CEmotionAssignment{a1, "surprised", 100}));

    EXPECT_EQ(Body(), Lines({"    <seq>",
                             "      <scene agents=\"a1\">",
                             "        <page ref=\"p1.html\">",
                             "          <speak agent=\"a1\">",
                             "            Hi.",
                             "            <emotion assign=\"a1:surprised\"/>",
                             "          </speak>",
                             "        </page>",
                             "      </scene>",
                             "    </seq>"}));
}

// --- stage transitions -------------------------------------------------------------

struct TransitionCase {
    const char* name;
    // When false, the writer is given a null previous stage, which is how the first element of a
    // sequence is told apart from one that follows a stage without a page.
    bool hasPrevious;
    std::function<CStageState(WriterTest&)> previous;
    std::function<CStageState(WriterTest&)> current;
    std::string expected;
    // The indent at which the next element would be written: eight blanks inside an open scene and
    // page, four when none is open.
    const char* indentAfter;
};

// A scene goes on while the page and the set of agents stay the same; the order of the agents and
// their moods don't count. A stage without a page has no scene, so a change of agents there writes
// nothing. An empty stage gives a bare <scene> when no scene is being left, but agents="" when the
// agents of an open scene go while the page stays.
TEST_F(WriterTest, TransitionBetweenTwoStages)
{
    // Fills the previous column where there is no previous stage. The loop calls that function for
    // every case, so it can't be left empty.
    const auto none = [](WriterTest&) { return CStageState(); };
    // Closing steps back one level for each line: from eight blanks, </page> lands at six and
    // </scene> at four.
    const auto closing = Lines({"      </page>", "    </scene>"});
    const std::vector<TransitionCase> cases = {
        {"first stage without page", false, none,
         [](WriterTest& t) { return OnStage(nullptr, {t.a1}); }, "", "    "},
        {"first stage with page", false, none,
         [](WriterTest& t) { return OnStage(t.p1, {t.a2, t.a1}); },
         Lines({"    <scene agents=\"a2,a1\">", "      <page ref=\"p1.html\">"}), "        "},
        {"first stage, page without agents", false, none,
         [](WriterTest& t) { return OnStage(t.p1); },
         Lines({"    <scene>", "      <page ref=\"p1.html\">"}), "        "},
        {"no page on either side, agents change", true,
         [](WriterTest& t) { return OnStage(nullptr, {t.a1}); },
         [](WriterTest& t) { return OnStage(nullptr, {t.a2}); }, "", "    "},
        {"same page, same agents in another order", true,
         [](WriterTest& t) { return OnStage(t.p1, {t.a1, t.a2}); },
         [](WriterTest& t) { return OnStage(t.p1, {t.a2, t.a1}); }, "", "        "},
        {"same page, moods differ", true,
         [](WriterTest& t) { return OnStage(t.p1, {t.a1}); },
         [](WriterTest& t) { return WithMood(OnStage(t.p1, {t.a1}), t.a1, kMoodUnhappy); },
         "", "        "},
        {"same page, an agent comes on", true,
         [](WriterTest& t) { return OnStage(t.p1, {t.a1}); },
         [](WriterTest& t) { return OnStage(t.p1, {t.a1, t.a2}); },
         closing + Lines({"    <scene agents=\"a1,a2\">", "      <page ref=\"p1.html\">"}),
         "        "},
        {"same page, every agent leaves", true,
         [](WriterTest& t) { return OnStage(t.p1, {t.a1}); },
         [](WriterTest& t) { return OnStage(t.p1); },
         closing + Lines({"    <scene agents=\"\">", "      <page ref=\"p1.html\">"}),
         "        "},
        {"page appears", true,
         [](WriterTest& t) { return OnStage(nullptr, {t.a1}); },
         [](WriterTest& t) { return OnStage(t.p2); },
         Lines({"    <scene>", "      <page ref=\"p2.html\">"}), "        "},
        {"page goes", true,
         [](WriterTest& t) { return OnStage(t.p1, {t.a1}); },
         [](WriterTest& t) { return OnStage(nullptr, {t.a1}); }, closing, "    "},
        {"page changes, same agents", true,
         [](WriterTest& t) { return OnStage(t.p1, {t.a1}); },
         [](WriterTest& t) { return OnStage(t.p2, {t.a1}); },
         closing + Lines({"    <scene agents=\"a1\">", "      <page ref=\"p2.html\">"}),
         "        "},
    };
    for (const TransitionCase& c : cases) {
        // Kept in a variable because WriteTransition gets its address below; the stage has to live
        // through that call.
        const CStageState previous = c.previous(*this);
        const CStageState current = c.current(*this);
        CXaloWriter writer;
        // Closing forms start from inside an open scene and page.
        writer.m_strIndent = c.hasPrevious && previous.m_pPage ? "        " : "    ";
        WriteTransition(current, writer, c.hasPrevious ? &previous : nullptr);
        EXPECT_EQ(writer.m_strOut, c.expected) << c.name;
        // The text alone would not show a wrong indent when nothing is written, as in the case
        // where only moods differ.
        EXPECT_EQ(writer.m_strIndent, c.indentAfter) << c.name;
    }
}

// The first act has no page and stands bare. The second opens a scene, the third lists the same
// agents in another order and stays in it, and the fourth changes page and agents, so one scene
// closes and the next opens. Since no element follows to close that one, the sequence has to do it
// before its own end tag.
TEST_F(WriterTest, SequenceClosesItsSceneAfterTheLastElement)
{
    AddAct(Script(), {}, a1, "Greet");
    AddAct(Script(), OnStage(p1, {a1, a2}), a1, "Wave");
    AddAct(Script(), OnStage(p1, {a2, a1}), a2, "Bow");
    AddAct(Script(), OnStage(p2, {a2}), a2, "Sit");

    EXPECT_EQ(Body(), Lines({"    <seq>",
                             "      <act agent=\"a1\" act=\"Greet\"/>",
                             "      <scene agents=\"a1,a2\">",
                             "        <page ref=\"p1.html\">",
                             "          <act agent=\"a1\" act=\"Wave\"/>",
                             "          <act agent=\"a2\" act=\"Bow\"/>",
                             "        </page>",
                             "      </scene>",
                             "      <scene agents=\"a2\">",
                             "        <page ref=\"p2.html\">",
                             "          <act agent=\"a2\" act=\"Sit\"/>",
                             "        </page>",
                             "      </scene>",
                             "    </seq>"}));
}

// Going off the page ends the scene, and coming back to p1 opens a new one, even though page and
// agents equal those of the first. Only the element just before is compared, not the last scene
// written.
TEST_F(WriterTest, ElementsOffAnyPageAreWrittenBareBetweenScenes)
{
    AddAct(Script(), OnStage(p1), a1, "One");
    AddAct(Script(), OnStage(nullptr, {a1}), a1, "Two");
    AddAct(Script(), OnStage(p1), a1, "Three");

    EXPECT_EQ(Body(), Lines({"    <seq>",
                             "      <scene>",
                             "        <page ref=\"p1.html\">",
                             "          <act agent=\"a1\" act=\"One\"/>",
                             "        </page>",
                             "      </scene>",
                             "      <act agent=\"a1\" act=\"Two\"/>",
                             "      <scene>",
                             "        <page ref=\"p1.html\">",
                             "          <act agent=\"a1\" act=\"Three\"/>",
                             "        </page>",
                             "      </scene>",
                             "    </seq>"}));
}

// --- consults and pars -------------------------------------------------------------

TEST_F(WriterTest, TestBodiesOpenAndCloseTheirOwnScenes)
{
    // A test body starts as if no stage came before it. The "yes" body therefore opens its own
    // scene although page and agents are those of the consult around it, and closes it before
    // </test>. The "no" body is off any page and writes its act bare, without closing the
    // consult's scene.
    CConsultTag& consult = Add<CConsultTag>(Script(), OnStage(p1, {a1}));
    consult.m_strTarget = "answer";
    // The consult keeps the test; the returned pointer is only for filling it in.
    CTestTag* yes = consult.AddTest(std::make_unique<CTestTag>());
    yes->m_strValue = "yes";
    // A consult placed in a par on the canvas gives its bodies that kind;
    // the file still writes them as test bodies.
    yes->m_body.m_strKind = "Par";
    AddAct(yes->m_body, OnStage(p1, {a1}), a1, "Nod");
    CTestTag* no = consult.AddTest(std::make_unique<CTestTag>());
    no->m_strValue = "no";
    no->m_body.m_strKind = "Seq";
    AddAct(no->m_body, {}, a1, "Shrug");

    EXPECT_EQ(Body(), Lines({"    <seq>",
                             "      <scene agents=\"a1\">",
                             "        <page ref=\"p1.html\">",
                             "          <consult target=\"answer\">",
                             "            <test value=\"yes\">",
                             "              <scene agents=\"a1\">",
                             "                <page ref=\"p1.html\">",
                             "                  <act agent=\"a1\" act=\"Nod\"/>",
                             "                </page>",
                             "              </scene>",
                             "            </test>",
                             "            <test value=\"no\">",
                             "              <act agent=\"a1\" act=\"Shrug\"/>",
                             "            </test>",
                             "          </consult>",
                             "        </page>",
                             "      </scene>",
                             "    </seq>"}));
}

// Unlike a test body, a par's branch is compared with the stage of the par around it. Page and
// agents match here, whatever their order, so the branch writes no scene of its own, and the act
// after the par also stays in the open scene. A branch without elements is still written as a
// <seq> pair.
TEST_F(WriterTest, ParBranchOnTheParsStageContinuesItsScene)
{
    CParTag& par = Add<CParTag>(Script(), OnStage(p1, {a1, a2}));
    CSeqTag* first = par.AddBranch();
    first->m_strKind = "Seq";   // written as a branch whatever it says
    AddAct(*first, OnStage(p1, {a2, a1}), a1, "Wave");
    par.AddBranch();
    AddAct(Script(), OnStage(p1, {a1, a2}), a2, "Bow");

    EXPECT_EQ(Body(), Lines({"    <seq>",
                             "      <scene agents=\"a1,a2\">",
                             "        <page ref=\"p1.html\">",
                             "          <par>",
                             "            <seq>",
                             "              <act agent=\"a1\" act=\"Wave\"/>",
                             "            </seq>",
                             "            <seq>",
                             "            </seq>",
                             "          </par>",
                             "          <act agent=\"a2\" act=\"Bow\"/>",
                             "        </page>",
                             "      </scene>",
                             "    </seq>"}));
}

// A branch on another stage than its par must not leave its scene open (nor
// close the par's), or the file would not read back.
TEST_F(WriterTest, ParBranchOnAnotherStageIsSelfContained)
{
    // The first branch goes to another page, so it opens a scene inside its <seq>, keeps it for
    // the pause on the same stage and closes it before </seq>. The second has no page and writes
    // only its act.
    CParTag& par = Add<CParTag>(Script(), OnStage(p1, {a1}));
    CSeqTag* moved = par.AddBranch();
    AddAct(*moved, OnStage(p2, {a1, a2}), a2, "Jump");
    Add<CPauseTag>(*moved, OnStage(p2, {a1, a2})).m_nPause = 10;
    CSeqTag* offPage = par.AddBranch();
    AddAct(*offPage, OnStage(nullptr, {a2}), a2, "Hide");
    // Compared with the stage of the par, not with the last stage inside a branch. It is p1 with
    // a1 again, so no scene line appears between </par> and this act.
    AddAct(Script(), OnStage(p1, {a1}), a1, "Stay");

    EXPECT_EQ(Body(), Lines({"    <seq>",
                             "      <scene agents=\"a1\">",
                             "        <page ref=\"p1.html\">",
                             "          <par>",
                             "            <seq>",
                             "              <scene agents=\"a1,a2\">",
                             "                <page ref=\"p2.html\">",
                             "                  <act agent=\"a2\" act=\"Jump\"/>",
                             "                  <pause pause=\"10\"/>",
                             "                </page>",
                             "              </scene>",
                             "            </seq>",
                             "            <seq>",
                             "              <act agent=\"a2\" act=\"Hide\"/>",
                             "            </seq>",
                             "          </par>",
                             "          <act agent=\"a1\" act=\"Stay\"/>",
                             "        </page>",
                             "      </scene>",
                             "    </seq>"}));
}

// With no scene around the par, the branch has nothing to continue and must open and close its
// own. Afterwards nothing is open, so the outer sequence adds no closing lines.
TEST_F(WriterTest, ParOffAnyPageWithABranchOnAPage)
{
    CParTag& par = Add<CParTag>(Script());
    AddAct(*par.AddBranch(), OnStage(p1), a1, "Look");

    EXPECT_EQ(Body(), Lines({"    <seq>",
                             "      <par>",
                             "        <seq>",
                             "          <scene>",
                             "            <page ref=\"p1.html\">",
                             "              <act agent=\"a1\" act=\"Look\"/>",
                             "            </page>",
                             "          </scene>",
                             "        </seq>",
                             "      </par>",
                             "    </seq>"}));
}

// --- moods ---------------------------------------------------------------------------

TEST_F(WriterTest, MoodTagAppearsOnlyWhereAReaderWouldHoldAnotherMood)
{
    // The writer tracks which mood a reader would hold for each agent; at the start of a scene
    // that is happy for all on it. The first act makes a1 unhappy and needs a line, the second
    // changes nothing and has none. For the third, a1 is happy again and a2 neutral, so both go
    // into one line in stage order.
    const CStageState base = OnStage(p1, {a1, a2});
    AddAct(Script(), WithMood(base, a1, kMoodUnhappy), a1, "Frown");
    AddAct(Script(), WithMood(base, a1, kMoodUnhappy), a1, "Sigh");
    AddAct(Script(), WithMood(base, a2, kMoodNeutral), a2, "Look");
    // Moods off any page are not written; on the page again they are.
    AddAct(Script(), WithMood(OnStage(nullptr, {a1}), a1, kMoodUnhappy), a1, "Off");

    EXPECT_EQ(Body(), Lines({"    <seq>",
                             "      <scene agents=\"a1,a2\">",
                             "        <page ref=\"p1.html\">",
                             "          <mood assign=\"a1:unhappy\"/>",
                             "          <act agent=\"a1\" act=\"Frown\"/>",
                             "          <act agent=\"a1\" act=\"Sigh\"/>",
                             "          <mood assign=\"a1:happy,a2:neutral\"/>",
                             "          <act agent=\"a2\" act=\"Look\"/>",
                             "        </page>",
                             "      </scene>",
                             "      <act agent=\"a1\" act=\"Off\"/>",
                             "    </seq>"}));
}

// The mood of a1 is unhappy in both elements, yet it is written twice. If the writer compared only
// the two stages and forgot the reset at the new scene, the second line would be lost and a reader
// would take a1 as happy on p2.
TEST_F(WriterTest, EverySceneStartMakesItsAgentsHappyAgain)
{
    AddAct(Script(), WithMood(OnStage(p1, {a1}), a1, kMoodUnhappy), a1, "One");
    AddAct(Script(), WithMood(OnStage(p2, {a1}), a1, kMoodUnhappy), a1, "Two");

    EXPECT_EQ(Body(), Lines({"    <seq>",
                             "      <scene agents=\"a1\">",
                             "        <page ref=\"p1.html\">",
                             "          <mood assign=\"a1:unhappy\"/>",
                             "          <act agent=\"a1\" act=\"One\"/>",
                             "        </page>",
                             "      </scene>",
                             "      <scene agents=\"a1\">",
                             "        <page ref=\"p2.html\">",
                             "          <mood assign=\"a1:unhappy\"/>",
                             "          <act agent=\"a1\" act=\"Two\"/>",
                             "        </page>",
                             "      </scene>",
                             "    </seq>"}));
}

// Leaving a nested scene makes the enclosing scene's agents happy for the
// reader, so the element after the consult needs its mood again.
TEST_F(WriterTest, SceneEndMakesTheEnclosingScenesAgentsHappy)
{
    // One stage serves the consult, the act inside its test and the act after it, so any mood line
    // beyond the first comes from a scene starting or ending and not from a change of mood. The
    // three expected lines are the outer scene's start, the inner scene's start and the return to
    // the outer scene.
    const CStageState sad = WithMood(OnStage(p1, {a1}), a1, kMoodUnhappy);
    CConsultTag& consult = Add<CConsultTag>(Script(), sad);
    consult.m_strTarget = "v";
    CTestTag* test = consult.AddTest(std::make_unique<CTestTag>());
    test->m_strValue = "1";
    AddAct(test->m_body, sad, a1, "Inner");
    AddAct(Script(), sad, a1, "After");

    EXPECT_EQ(Body(), Lines({"    <seq>",
                             "      <scene agents=\"a1\">",
                             "        <page ref=\"p1.html\">",
                             "          <mood assign=\"a1:unhappy\"/>",
                             "          <consult target=\"v\">",
                             "            <test value=\"1\">",
                             "              <scene agents=\"a1\">",
                             "                <page ref=\"p1.html\">",
                             "                  <mood assign=\"a1:unhappy\"/>",
                             "                  <act agent=\"a1\" act=\"Inner\"/>",
                             "                </page>",
                             "              </scene>",
                             "            </test>",
                             "          </consult>",
                             "          <mood assign=\"a1:unhappy\"/>",
                             "          <act agent=\"a1\" act=\"After\"/>",
                             "        </page>",
                             "      </scene>",
                             "    </seq>"}));
}

TEST_F(WriterTest, MoodsWithoutAWordAreNotWritten)
{
    CStageState stage = OnStage(p1, {a1, a2});
    // OnStage gives every agent a mood, so the entry has to be taken out to get an agent without
    // one.
    stage.m_moods.erase(a1);
    // Neither 7 nor the 0 used below has a word to write. Such an agent is skipped, and when no
    // other agent has a change the whole mood line is left out, as before the first act.
    stage.m_moods[a2] = 7;
    AddAct(Script(), stage, a1, "Plain");
    stage.m_moods[a2] = 0;
    // Now a1 has a mood with a word and differs from happy, so a line appears, but it names a1
    // alone: a2 still has no word for its value.
    stage.m_moods[a1] = kMoodNeutral;
    AddAct(Script(), stage, a1, "Calm");

    EXPECT_EQ(Body(), Lines({"    <seq>",
                             "      <scene agents=\"a1,a2\">",
                             "        <page ref=\"p1.html\">",
                             "          <act agent=\"a1\" act=\"Plain\"/>",
                             "          <mood assign=\"a1:neutral\"/>",
                             "          <act agent=\"a1\" act=\"Calm\"/>",
                             "        </page>",
                             "      </scene>",
                             "    </seq>"}));
}

// The mood line belongs to the stage and not to the element kind, so it must come before the tag
// of each kind listed here, containers included.
TEST_F(WriterTest, MoodsFollowEveryElementKindThatHasAStage)
{
    const CStageState sad = WithMood(OnStage(p1, {a1}), a1, kMoodUnhappy);
    const std::vector<std::function<CTag&(CSeqTag&)>> kinds = {
        [&](CSeqTag& s) -> CTag& { return Add<CSpeakTag>(s, sad); },
        [&](CSeqTag& s) -> CTag& { return Add<CThinkTag>(s, sad); },
        [&](CSeqTag& s) -> CTag& { return Add<CMoveTag>(s, sad); },
        [&](CSeqTag& s) -> CTag& { return Add<CEmotionTag>(s, sad); },
        [&](CSeqTag& s) -> CTag& { return Add<CExecuteTag>(s, sad); },
        [&](CSeqTag& s) -> CTag& { return Add<CPauseTag>(s, sad); },
        [&](CSeqTag& s) -> CTag& { return Add<CWaitTag>(s, sad); },
        [&](CSeqTag& s) -> CTag& { return Add<CLabelTag>(s, sad); },
        [&](CSeqTag& s) -> CTag& { return Add<CGotoTag>(s, sad); },
        [&](CSeqTag& s) -> CTag& { return Add<CConsultTag>(s, sad); },
        [&](CSeqTag& s) -> CTag& { return Add<CParTag>(s, sad); },
    };
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        // Each kind is tested as the first element of its own script; in a shared one the scene
        // would already be open and the mood already written.
        CScriptRoot root;
        kinds[i](root);
        CXaloWriter writer;
        // The writer starts with no indent here, so <seq> stands at the margin and the expected
        // lines begin there as well.
        WriteBody(root, writer);
        const std::string head = Lines({"<seq>", "  <scene agents=\"a1\">",
                                        "    <page ref=\"p1.html\">",
                                        "      <mood assign=\"a1:unhappy\"/>"});
        // Compares only the beginning, because what follows differs by kind. If the output is
        // shorter than the head, substr returns what there is and the comparison fails normally.
        EXPECT_EQ(writer.m_strOut.substr(0, head.size()), head) << "kind " << i;
    }
}

// --- sentences ---------------------------------------------------------------------

TEST_F(WriterTest, AdjacentSentencesAreKeptApartByAComment)
{
    // Sentences have no tag, so two in a row would be plain lines of text with no border between
    // them. The writer puts "<!-- -->" there, and only there: three sentences get two comments,
    // while a new balloon or an emotion in between already parts them.
    struct Case {
        const char* items;   // S sentence, B new balloon, E emotion
        std::string expected;
    };
    const Case cases[] = {
        {"S", Lines({"  A"})},
        {"SS", Lines({"  A", "  <!-- -->", "  B"})},
        {"SSS", Lines({"  A", "  <!-- -->", "  B", "  <!-- -->", "  C"})},
        {"SBS", Lines({"  A", "  <NB/>", "  C"})},
        {"SES", Lines({"  A", "  <emotion assign=\"\"/>", "  C"})},
    };
    for (const Case& c : cases) {
        CSpeakTag speak;
        speak.m_pAgent = a1;
        char letter = 'A';
        // The letter moves on for every item, not just for sentences, so it shows the position in
        // the list. "SBS" gives A and C, since B falls to the new balloon.
        for (const char* item = c.items; *item; ++item, ++letter) {
            switch (*item) {
            case 'S': Add<CContentTag>(speak.m_content).m_strText = std::string(1, letter); break;
            case 'B': Add<CNewBalloonTag>(speak.m_content); break;
            // An emotion without assignments is enough to part two sentences; it still writes its
            // tag, with assign="".
            case 'E': Add<CEmotionTag>(speak.m_content); break;
            }
        }
        // With no indent set the speak tag stands at the margin and its content at two blanks,
        // which is why the expected lines in the table start with two.
        CXaloWriter writer;
        WriteElement(speak, writer, nullptr);
        EXPECT_EQ(writer.m_strOut, "<speak agent=\"a1\">\n" + c.expected + "</speak>\n")
            << c.items;
    }
}

}  // namespace
