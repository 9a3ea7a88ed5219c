// What the loader builds from accepted tokens: records of the head, the
// current stage that scenes, pages and moods change, elements with their
// fields and error marks, page targets and the label registry.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "model/BoxWidth.h"
#include "model/KorvelDoc.h"
#include "support/ScriptFiles.h"
#include "xalo/DocumentFile.h"
#include "xalo/XaloReader.h"

namespace {

// The default head for Open. The ids a1 and a2 are the ones the scripts of the LoadedScript tests
// refer to, one agent for each of two systems.
const char kAgents[] =
    "<agent id=\"a1\" character=\"Merlin\" system=\"MSAgent\" x=\"0\" y=\"0\"/>\n"
    "<agent id=\"a2\" character=\"Robby\" system=\"Tovik\" x=\"0\" y=\"0\"/>\n";

// Returns the element at an index as the type the test expects. A wrong index or type throws,
// which GoogleTest reports as a failure of that test instead of going on with a bad reference. The
// sequence keeps ownership, so the result is valid only while the element stays in it.
template <class T>
T& At(const CSeqTag& sequence, std::size_t index)
{
    if (index >= sequence.m_elements.size())
        throw std::out_of_range("no element " + std::to_string(index));
    T* element = dynamic_cast<T*>(sequence.m_elements[index].get());
    if (!element)
        throw std::logic_error("element " + std::to_string(index) + " is a " +
                               sequence.m_elements[index]->m_strName);
    return *element;
}

// The stage as "page agent:mood ...", "-" for no page.
std::string Describe(const CStageState& stage)
{
    // The agents follow in stage order, each with its mood as a number: "p1 a1:3 a2:2" is page p1
    // with a1 at mood 3 and a2 at mood 2.
    std::string text = stage.m_pPage ? stage.m_pPage->m_strRef : "-";
    for (const CAgentSystem* agent : stage.m_agents)
        text += " " + agent->m_strId + ":" + std::to_string(stage.MoodOf(agent));
    return text;
}

// Lets an expected list stand inside an EXPECT macro: the parentheses of the call shield the
// commas, which braces alone would not do for the preprocessor.
std::vector<std::string> Lines(std::initializer_list<const char*> lines)
{
    return std::vector<std::string>(lines.begin(), lines.end());
}

// A script opened through the document, with the agents a1 and a2.
class LoadedScript : public ::testing::Test {
protected:
    // Builds a whole script from head and body, opens it into doc and keeps the report, so a test
    // can check both the model and the messages.
    void Open(const std::string& body, const std::string& head = kAgents)
    {
        report = OpenText(doc, Script(head, body));
    }
    CAgentSystem* Agent(std::size_t index) const { return doc.m_agents.at(index).get(); }

    CKorvelDoc doc;
    COpenReport report;
};

// Tokens handed to the loader directly, with the stacks the walk would keep.
class DirectLoad : public ::testing::Test {
protected:
    // Starts with the root sequence as the only container and with actions allowed, so the first
    // elements loaded land in doc.m_root.
    DirectLoad()
    {
        reader.m_containerStack.emplace_back(&doc.m_root);
        reader.m_areaStack.push_back(EActionArea::kActions);
    }
    // Loads one token and does nothing else. No end tag is simulated, so after a token that pushes
    // a container, such as speak or consult, the test has to pop it before the next element can go
    // to the root.
    void Load(const std::string& name, CXaloAttributes attributes = {})
    {
        CXaloToken token;
        token.m_strName = name;
        token.m_attributes = std::move(attributes);
        reader.Load(token, doc);
    }

    CKorvelDoc doc;   // outlives the reader, as in an opening
    // Held by pointer so that a test can destroy the reader early and look at what the document
    // still has.
    std::unique_ptr<CXaloReader> owner = std::make_unique<CXaloReader>();
    CXaloReader& reader = *owner;
};

// --- stages --------------------------------------------------------------------

TEST_F(LoadedScript, ScenesPagesAndMoodsMakeEachElementsStage)
{
    // Only the acts, the consult and the pauses become elements; scene, page and mood tokens just
    // change the stage that later elements copy. The inner scene sits in the test's body, so its
    // effect has to end with its end tag while the outer scene goes on.
    Open("<scene agents=\"a1, a2\">\n"
         "<page ref=\"p1\">\n"
         "<act agent=\"a1\" act=\"Wave\"/>\n"
         "<mood assign=\"a1:unhappy,a2:neutral\"/>\n"
         "<act agent=\"a1\" act=\"Wave\"/>\n"
         "<mood assign=\"a1:angry\"/>\n"
         "<act agent=\"a1\" act=\"Wave\"/>\n"
         "<consult target=\"t\">\n"
         "<test value=\"1\">\n"
         "<scene agents=\"a2\">\n"
         "<page ref=\"p2\">\n"
         "<pause pause=\"1\"/>\n"
         "</page>\n"
         "</scene>\n"
         "<pause pause=\"2\"/>\n"
         "</test>\n"
         "</consult>\n"
         "<pause pause=\"3\"/>\n"
         "</page>\n"
         "</scene>\n"
         "<pause pause=\"4\"/>\n");
    ASSERT_TRUE(report.IsEmpty()) << testing::PrintToString(report.m_errorLines);

    std::vector<std::string> stages;
    // Root elements 0 to 3 are the three acts and the consult. The two pauses of the test's body
    // follow, then the two pauses left in the root, which gives eight stages in script order.
    for (std::size_t i = 0; i < 4; ++i)
        stages.push_back(Describe(*doc.m_root.m_elements[i]->m_pStageState));
    const CConsultTag& consult = At<CConsultTag>(doc.m_root, 3);
    for (const auto& element : consult.m_tests.at(0)->m_body.m_elements)
        stages.push_back(Describe(*element->m_pStageState));
    for (std::size_t i = 4; i < doc.m_root.m_elements.size(); ++i)
        stages.push_back(Describe(*doc.m_root.m_elements[i]->m_pStageState));

    // The moods show as 1 for happy, 2 for neutral and 3 for unhappy. "a1:angry" leaves a1 at 3:
    // an unknown word must not set it back to happy.
    EXPECT_EQ(stages, Lines({
                          "p1 a1:1 a2:1",   // the scene puts both on stage, happy
                          "p1 a1:3 a2:2",   // the mood changes them
                          "p1 a1:3 a2:2",   // an emotion that is no mood changes nothing
                          "p1 a1:3 a2:2",   // the consult
                          "p2 a2:1",        // the inner scene and page
                          "p1 a1:1 a2:1",   // back in the outer scene: its agents happy again
                          "p1 a1:1 a2:1",
                          "-",              // outside every scene and page
                      }));
    // The moods stay in the map for an agent that left the stage.
    EXPECT_EQ(doc.m_root.m_elements.back()->m_pStageState->MoodOf(Agent(0)), kMoodHappy);
    // Pages stand in the order they were opened, and the numbers for their colours start at 1, not
    // 0.
    ASSERT_EQ(doc.m_pages.size(), 2u);
    EXPECT_EQ(doc.m_pages[0]->m_strRef, "p1");
    EXPECT_EQ(doc.m_pages[0]->m_crColor, ColorForCreationOrder(1));
    EXPECT_EQ(doc.m_pages[1]->m_crColor, ColorForCreationOrder(2));
}

// Checks how the agents attribute of a scene is split, by counting the agents on the stage of an
// act loaded inside it.
TEST_F(DirectLoad, SceneAgentListsFollowTheirCommaRules)
{
    Load("agent", {{"id", "a1"}});
    Load("agent", {{"id", "a2"}});
    // The agent with the empty id is there for the last case: the blank item in "a1, ,a2" is
    // trimmed to an empty id and finds it, giving 3. In "a1,,a2" the empty item stops the list
    // before any lookup, giving 1.
    Load("agent", {{"id", ""}});
    const struct {
        const char* agents;
        std::size_t count;
    } cases[] = {
        {"a1,a2", 2},   {" a1 , a2 ", 2}, {"a1,,a2", 1},   // an empty item ends the list
        {",a1", 0},     {"nobody,a2", 1}, {"", 0},
        {"a1, ,a2", 3},   // a blank item names the agent without id
    };
    for (const auto& each : cases) {
        // An id that no agent has is skipped without ending the list, so "nobody,a2" still yields
        // one agent. The end tag at the bottom of the loop keeps one case's agents from reaching
        // the next.
        Load("scene", {{"agents", each.agents}});
        Load("act");
        EXPECT_EQ(doc.m_root.m_elements.back()->m_pStageState->m_agents.size(), each.count)
            << each.agents;
        Load("/scene");
    }
}

// The scene is closed while its page is still open, then the page. The second pair of end tags
// finds nothing open and must leave the stage empty without touching anything below it.
TEST_F(DirectLoad, ClosingWithoutOpenSceneOrPageChangesNothing)
{
    Load("agent", {{"id", "a1"}});
    Load("scene", {{"agents", "a1"}});
    Load("page", {{"ref", "p"}});
    Load("/scene");
    Load("/page");
    Load("/scene");
    Load("/page");
    Load("act");
    EXPECT_EQ(Describe(*doc.m_root.m_elements.back()->m_pStageState), "-");
}

TEST_F(DirectLoad, PageOfTheHeadIsReusedAndTargetsAreRegisteredOnce)
{
    // The page token with the same ref must find this record instead of making a second one, so
    // the document still has one page at the end.
    doc.AddBackgroundPage("p1");
    Load("wait", {{"target", "ready"}});   // outside any page: registered nowhere
    Load("page", {{"ref", "p1"}});
    Load("wait", {{"target", "ready"}});
    Load("wait", {{"target", "ready"}});
    Load("execute", {{"target", "show()"}});
    Load("consult", {{"target", "answer"}});
    Load("/page");
    // "ready" is loaded twice inside the page but registered once, and targets of wait, execute
    // and consult share one list in order of first use.
    ASSERT_EQ(doc.m_pages.size(), 1u);
    EXPECT_EQ(doc.m_pages[0]->m_targets, Lines({"ready", "show()", "answer"}));
    // The wait in front of the page keeps its own target although no page registered it.
    EXPECT_EQ(At<CWaitTag>(doc.m_root, 0).m_strTarget, "ready");
}

// --- agents and spots ----------------------------------------------------------

TEST_F(DirectLoad, AgentsTakeTheirClassFromTheSystemAndTheRestFromAttributes)
{
    // Only the exact spelling "Tovik" selects that class. "tovik", an unknown name and an empty
    // one take the other class, while m_strSystem keeps the text as it was written.
    const struct {
        const char* system;
        bool tovik;
    } systems[] = {{"Tovik", true}, {"MSAgent", false}, {"msagent", false}, {"tovik", false},
                   {"Talvex", false}, {"", false}};
    for (const auto& each : systems)
        Load("agent", {{"id", std::string("id-") + each.system}, {"system", each.system},
                       {"character", "C"}, {"voice", "v"}, {"x", "5"}, {"y", "6"}});
    ASSERT_EQ(doc.m_agents.size(), std::size(systems));
    for (std::size_t i = 0; i < std::size(systems); ++i) {
        const CAgentSystem& agent = *doc.m_agents[i];
        EXPECT_EQ(agent.System() == EAgentSystem::Tovik, systems[i].tovik) << i;
        EXPECT_EQ(agent.m_strSystem, systems[i].system);
        // The colour follows the place in the list, counted from 1, whichever class the agent has.
        EXPECT_EQ(agent.m_crColor, ColorForCreationOrder(static_cast<int>(i) + 1));
        EXPECT_EQ(agent.m_strCharacter, "C");
        EXPECT_EQ(agent.m_strVoice, "v");
        EXPECT_EQ(agent.m_nPosition, kPositionXY);
        EXPECT_EQ(agent.m_nX, 5);
        EXPECT_EQ(agent.m_nY, 6);
        // 50 is what both traits hold when their attributes are not given.
        EXPECT_EQ(agent.m_nAgreeableness, 50);
        EXPECT_EQ(agent.m_nActivity, 50);
    }
    // BoxWidth takes no document, yet its result has to follow the agents just loaded: 80 + 15 * 6
    // = 170.
    EXPECT_EQ(BoxWidth(), 80 + 15 * static_cast<int>(std::size(systems)));
}

TEST_F(DirectLoad, AgentPositionIsASpotALocationOrXY)
{
    // A spot wins over a location and over x, and a location wins over x. The losing attributes
    // are not stored either, so the first agent's x stays 0 despite "3".
    Load("agent", {{"id", "s"}, {"spot", "door"}, {"location", "1,2"}, {"x", "3"}});
    Load("agent", {{"id", "l"}, {"location", "10,20"}, {"x", "3"}, {"agreeableness", "7"}});
    // One coordinate is enough to choose XY; the one not given stays 0.
    Load("agent", {{"id", "x"}, {"y", "-4"}, {"activity", "none"}});
    const CAgentSystem& spot = *doc.m_agents[0];
    EXPECT_EQ(spot.m_nPosition, kPositionSpot);
    EXPECT_EQ(spot.m_strSpot, "door");
    EXPECT_EQ(spot.m_nX, 0);
    const CAgentSystem& location = *doc.m_agents[1];
    EXPECT_EQ(location.m_nPosition, kPositionLocation);
    EXPECT_EQ(location.m_nX, 10);
    EXPECT_EQ(location.m_nY, 20);
    EXPECT_EQ(location.m_nAgreeableness, 7);
    const CAgentSystem& xy = *doc.m_agents[2];
    EXPECT_EQ(xy.m_nPosition, kPositionXY);
    EXPECT_EQ(xy.m_nX, 0);
    EXPECT_EQ(xy.m_nY, -4);
    EXPECT_EQ(xy.m_nActivity, 50);   // not a number: the default stays
}

// Both agents with the same id stay in the document, but a lookup returns the first. An unknown id
// leaves a null agent without an error mark, so code that uses m_pAgent has to allow for null even
// on elements that are not marked.
TEST_F(DirectLoad, ElementsReferToTheFirstAgentOfAnId)
{
    Load("agent", {{"id", "twin"}, {"character", "first"}});
    Load("agent", {{"id", "twin"}, {"character", "second"}});
    Load("act", {{"agent", "twin"}});
    Load("act", {{"agent", "stranger"}});
    EXPECT_EQ(doc.m_agents.size(), 2u);
    EXPECT_EQ(At<CActTag>(doc.m_root, 0).m_pAgent, doc.m_agents[0].get());
    EXPECT_EQ(At<CActTag>(doc.m_root, 1).m_pAgent, nullptr);
    EXPECT_FALSE(At<CActTag>(doc.m_root, 1).m_bError);
}

// The walk empties the agent list before it loads; records of an earlier
// walk over the same reader must not be found again.
TEST_F(DirectLoad, RecordsOfAnEarlierWalkAreNotFoundAgain)
{
    // The first walk leaves behind an agent and a page with the same names the second one will
    // use, so a stale lookup would hit.
    Load("agent", {{"id", "a1"}});
    Load("scene", {{"agents", "a1"}});
    Load("page", {{"ref", "p"}});
    Load("/page");
    Load("/scene");
    // Kept alive, so that no new record can take an old one's address.
    const auto oldAgents = std::exchange(doc.m_agents, {});
    const auto oldPages = std::exchange(doc.m_pages, {});
    // Cleared by hand because the test calls Load without the walk. Nothing similar is done for
    // pages, so taking the old records out of m_pages must be enough to keep the page token from
    // finding them.
    reader.m_agentsById.clear();

    Load("agent", {{"id", "a1"}, {"character", "again"}});
    Load("scene", {{"agents", "a1"}});
    Load("page", {{"ref", "p"}});
    Load("act");
    const CStageState& stage = *doc.m_root.m_elements.back()->m_pStageState;
    // Comparing addresses, not ids, is what tells the new records from the old, as both carry the
    // same names.
    ASSERT_EQ(stage.m_agents.size(), 1u);
    EXPECT_EQ(stage.m_agents[0], doc.m_agents[0].get());
    ASSERT_EQ(doc.m_pages.size(), 1u);
    EXPECT_EQ(stage.m_pPage, doc.m_pages[0].get());
}

TEST_F(DirectLoad, NumbersAreReadLikeDecimalConversions)
{
    // Leading white space and one sign are accepted and reading stops at the first other
    // character, so "12.9" gives 12. Without a digit the default stays, which sets "abc" apart
    // from "0". Values beyond an int stop at INT_MAX or INT_MIN, however many digits there are.
    const struct {
        const char* text;
        int value;   // 50 is the default that stays when there is no number
    } cases[] = {
        {"25", 25},           {"  42ms", 42},           {"-7", -7},      {"+8", 8},
        {"\t9", 9},           {"0", 0},                 {"abc", 50},     {"", 50},
        {"-", 50},            {"12.9", 12},             {"99999999999", INT_MAX},
        {"-99999999999", INT_MIN}, {"2147483647", INT_MAX}, {"-2147483648", INT_MIN},
        {"98765432109876543210987654321", INT_MAX},
    };
    for (const auto& each : cases) {
        // Each round adds another agent, so the newest one is the one to check.
        Load("agent", {{"agreeableness", each.text}});
        EXPECT_EQ(doc.m_agents.back()->m_nAgreeableness, each.value) << '"' << each.text << '"';
    }
}

TEST_F(DirectLoad, PairsNeedTheCommaRightAfterTheFirstNumber)
{
    // White space may stand before either number but not between the first number and the comma:
    // "10, 20" gives both, "10 ,20" ends at the space and leaves y at 0. If the first number
    // cannot be read the second is not tried, so "x,20" gives 0 and 0.
    const struct {
        const char* location;
        int x;
        int y;
    } cases[] = {{"10,20", 10, 20}, {"10, 20", 10, 20}, {" -5,-6", -5, -6},
                 {"10 ,20", 10, 0}, {"10", 10, 0},       {"x,20", 0, 0},
                 {"7,y", 7, 0},      {"7;8", 7, 0}};
    for (const auto& each : cases) {
        // The location text also serves as the id, which gives each spot a different name.
        Load("spot", {{"id", each.location}, {"location", each.location}});
        const CSpot& spot = *doc.m_spots.back();
        EXPECT_EQ(spot.m_nX, each.x) << each.location;
        EXPECT_EQ(spot.m_nY, each.y) << each.location;
    }
    // Without a location the spot takes x and y separately.
    Load("spot", {{"id", "xy"}, {"x", "3"}, {"y", "4"}});
    EXPECT_EQ(doc.m_spots.back()->m_nX, 3);
    EXPECT_EQ(doc.m_spots.back()->m_nY, 4);
}

// --- elements ------------------------------------------------------------------

TEST_F(DirectLoad, MoveDestinationIsASpotALocationOrXY)
{
    // Two spots share the name so that the first move shows which of them a lookup returns.
    doc.AddSpot("door", 1, 2);
    doc.AddSpot("door", 3, 4);
    Load("agent", {{"id", "a1"}});
    // The order of choice is the same as for agents: the spot decides here, and x is there to show
    // that it does not.
    Load("move", {{"agent", "a1"}, {"spot", "door"}, {"x", "9"}});
    Load("move", {{"agent", "a1"}, {"spot", "nowhere"}});
    Load("move", {{"location", "5,6"}, {"x", "9"}});
    Load("move", {{"x", "7"}, {"y", "8"}});

    const CMoveTag& spot = At<CMoveTag>(doc.m_root, 0);
    EXPECT_EQ(spot.m_pAgent, doc.m_agents[0].get());
    EXPECT_EQ(spot.m_pSpot, doc.m_spots[0].get());   // the first of that name
    EXPECT_EQ(spot.m_nTarget, kMoveToSpot);
    EXPECT_FALSE(spot.m_bError);

    // A spot that is named but unknown marks the move and leaves its target unchosen. It does not
    // fall back to another kind of destination.
    const CMoveTag& unknown = At<CMoveTag>(doc.m_root, 1);
    EXPECT_TRUE(unknown.m_bError);
    EXPECT_EQ(unknown.m_pSpot, nullptr);
    EXPECT_EQ(unknown.m_nTarget, kMoveNotChosen);

    const CMoveTag& location = At<CMoveTag>(doc.m_root, 2);
    EXPECT_EQ(location.m_nTarget, kMoveToLocation);
    EXPECT_EQ(location.m_nX, 5);
    EXPECT_EQ(location.m_nY, 6);
    // The agent attribute was left out, which gives a null agent.
    EXPECT_EQ(location.m_pAgent, nullptr);

    const CMoveTag& xy = At<CMoveTag>(doc.m_root, 3);
    EXPECT_EQ(xy.m_nTarget, kMoveToXY);
    EXPECT_EQ(xy.m_nX, 7);
    EXPECT_EQ(xy.m_nY, 8);
}

TEST_F(DirectLoad, SpeakWithoutAgentIsMarkedThinkIsNot)
{
    // Speak makes its own content sequence the top container, so the content token lands inside it
    // and not in the root. Without the pop further down, the think would go into the speak and the
    // root would have no element 1.
    Load("speak", {{"agent", ""}});
    Load("content", {{"Content", "Hi"}});
    reader.m_containerStack.pop_back();   // the walk pops at the end tag
    Load("think", {{"agent", ""}});
    Load("nb", {{"pause", "x"}});
    reader.m_containerStack.pop_back();

    const CSpeakTag& speak = At<CSpeakTag>(doc.m_root, 0);
    EXPECT_TRUE(speak.m_bError);
    EXPECT_EQ(At<CContentTag>(speak.m_content, 0).m_strText, "Hi");
    const CThinkTag& think = At<CThinkTag>(doc.m_root, 1);
    EXPECT_FALSE(think.m_bError);
    // A pause that is not a number gives 0.
    EXPECT_EQ(At<CNewBalloonTag>(think.m_content, 0).m_nPause, 0);
}

TEST_F(DirectLoad, AttributeErrorsMarkTheElementsOfTheirTokens)
{
    // The kinds of token that place an element while actions are allowed. The loader has to carry
    // the error flag of the token over to each of them, also to those that open a container.
    const char* kinds[] = {"content", "speak", "think", "nb",    "move",    "emotion", "execute",
                           "act",     "wait",  "pause", "label", "goto",    "consult", "par"};
    for (const char* kind : kinds) {
        // Built by hand because the fixture's Load has no way to set the error flag.
        CXaloToken token;
        token.m_strName = kind;
        token.m_bAttributeError = true;
        reader.Load(token, doc);
        // Leave whatever the element pushed, as its end tag would.
        while (reader.m_containerStack.size() > 1)
            reader.m_containerStack.pop_back();
    }
    // One root element for each kind shows that none was dropped for its error or placed inside
    // the one before it.
    ASSERT_EQ(doc.m_root.m_elements.size(), std::size(kinds));
    for (const auto& element : doc.m_root.m_elements)
        EXPECT_TRUE(element->m_bError) << element->m_strName;
}

TEST_F(DirectLoad, SentencesKeepAnEmptyStageOtherElementsCopyTheCurrentOne)
{
    Load("agent", {{"id", "a1"}});
    Load("scene", {{"agents", "a1"}});
    Load("page", {{"ref", "p"}});
    Load("content", {{"Content", "text"}});
    Load("act");
    // The content is loaded with the scene and page open and still describes as "-", so code that
    // needs the stage of a sentence cannot take it from the sentence itself.
    EXPECT_EQ(Describe(*doc.m_root.m_elements[0]->m_pStageState), "-");
    EXPECT_EQ(Describe(*doc.m_root.m_elements[1]->m_pStageState), "p a1:1");
}

TEST_F(DirectLoad, EmotionAssignmentsKeepTheOrderOfTheAttribute)
{
    Load("agent", {{"id", "a1"}});
    Load("agent", {{"id", "a2"}});
    // An item is split at its first colon, so "a1:joy:full" has the emotion "joy:full". A "("
    // after the name starts the intensity, and no ")" is needed. In " a1 : sad ( 30 ) " the id is
    // trimmed, but the emotion keeps the space in front of the bracket. Without a readable number
    // the intensity is 100.
    const struct {
        const char* assign;
        const char* expected;   // agent:emotion:intensity, "?" for no agent
        int messages;
    } cases[] = {
        {"a1:happy(40),a2:sad", "a1:happy:40 a2:sad:100", 0},
        {"a2:sad,a1:happy", "a2:sad:100 a1:happy:100", 0},
        {"happy", "", 1},
        {"", "", 0},
        {"a1:happy,", "a1:happy:100", 1},   // the empty last item has no agent id
        {" a1 : sad ( 30 ) ", "a1:sad :30", 0},
        {"a1:(40)", "a1:(40):100", 0},   // a "(" in front is part of the name
        {"a1:happy(x)", "a1:happy:100", 0},
        {"a1:happy(-5", "a1:happy:-5", 0},
        {"a1:happy(99999999999)", "a1:happy:2147483647", 0},
        {"x:happy", "?:happy:100", 0},
        {"a1:joy:full", "a1:joy:full:100", 0},
        {":calm,,a2", "?:calm:100", 2},
    };
    for (const auto& each : cases) {
        // Messages pile up in the reader, so they are cleared to count those of one case. In
        // ":calm,,a2" the first item has a colon and counts as an assignment without agent; the
        // empty item and "a2" have none and give the two messages.
        reader.m_errors.clear();
        Load("emotion", {{"assign", each.assign}});
        // The emotion token has just put its element at the end of the root, so the type is known
        // and needs no check.
        const CEmotionTag& emotion = static_cast<const CEmotionTag&>(*doc.m_root.m_elements.back());
        std::string got;
        for (const auto& assignment : emotion.m_assignments) {
            got += got.empty() ? "" : " ";
            got += (assignment->m_pAgent ? assignment->m_pAgent->m_strId : "?") + ":" +
                   assignment->m_strEmotion + ":" + std::to_string(assignment->m_nIntensity);
        }
        EXPECT_EQ(got, each.expected) << each.assign;
        EXPECT_EQ(reader.m_errors.size(), static_cast<std::size_t>(each.messages)) << each.assign;
        for (const std::string& message : reader.m_errors)
            EXPECT_EQ(message, "Emotion Defined without Agent id");
    }
}

TEST_F(DirectLoad, MoodItemsWithoutAgentIdAreReported)
{
    Load("agent", {{"id", "a1"}});
    Load("scene", {{"agents", "a1"}});
    // Three items, three outcomes: the first has no colon and is reported, the second sets a1 to
    // 2, and the third names an agent that does not exist and is passed over in silence.
    Load("mood", {{"assign", "unhappy,a1:neutral,nobody:unhappy"}});
    Load("act");
    EXPECT_EQ(reader.m_errors, Lines({"Emotion Defined without Agent id"}));
    EXPECT_EQ(Describe(*doc.m_root.m_elements.back()->m_pStageState), "- a1:2");
}

// --- labels --------------------------------------------------------------------

TEST_F(LoadedScript, GotoBeforeItsLabelPointsAtThePlacedLabel)
{
    // The first goto has to make a placeholder, since its label comes two elements later. The
    // label then takes that place, so the pointer the goto already holds stays right and nothing
    // needs to be patched.
    Open("<goto to=\"end\"/>\n<act agent=\"a1\" act=\"Wave\"/>\n<label id=\"end\"/>\n"
         "<goto to=\"end\"/>\n");
    EXPECT_TRUE(report.IsEmpty()) << testing::PrintToString(report.m_errorLines);
    ASSERT_EQ(doc.m_labels.size(), 1u);
    const CLabelTag& label = At<CLabelTag>(doc.m_root, 2);
    // The registry points at the very object in the sequence, not at a copy, and the label knows
    // the sequence that owns it.
    EXPECT_EQ(doc.m_labels[0], &label);
    EXPECT_EQ(label.m_pParent, &doc.m_root);
    EXPECT_EQ(At<CGotoTag>(doc.m_root, 0).m_pLabel, &label);
    EXPECT_EQ(At<CGotoTag>(doc.m_root, 3).m_pLabel, &label);
    EXPECT_TRUE(doc.m_unplacedLabels.empty());
}

// Every label defined again is reported once (not once per earlier copy,
// which grows with the square of the copies) and still placed.
TEST_F(LoadedScript, SecondLabelOfAnIdIsReportedAndStillPlaced)
{
    Open("<label id=\"end\"/>\n<label id=\"end\"/>\n<label id=\"end\"/>\n<goto to=\"end\"/>\n");
    // One heading, then one message for each of the second and third labels.
    EXPECT_EQ(report.m_errorLines, Lines({"------ XALO STRUCTURE ERROR(S) ------",
                                          "Label \"end\" defined twice!",
                                          "Label \"end\" defined twice!"}));
    EXPECT_EQ(doc.m_root.m_elements.size(), 4u);
    EXPECT_EQ(doc.m_labels.size(), 3u);
    // Of several labels with one id, a goto leads to the first.
    EXPECT_EQ(At<CGotoTag>(doc.m_root, 3).m_pLabel, &At<CLabelTag>(doc.m_root, 0));
}

TEST_F(LoadedScript, LabelAfterAGotoTakesThePlaceholderAndACopyIsReported)
{
    // The first label fills the placeholder and so is no repetition; only the second one counts as
    // defined twice. The registry holds two entries because the placeholder became the first label
    // instead of staying beside it.
    Open("<goto to=\"end\"/>\n<label id=\"end\"/>\n<label id=\"end\"/>\n");
    EXPECT_EQ(report.m_errorLines, Lines({"------ XALO STRUCTURE ERROR(S) ------",
                                          "Label \"end\" defined twice!"}));
    EXPECT_EQ(At<CGotoTag>(doc.m_root, 0).m_pLabel, &At<CLabelTag>(doc.m_root, 1));
    EXPECT_EQ(doc.m_labels.size(), 2u);
    EXPECT_TRUE(doc.m_unplacedLabels.empty());
}

TEST_F(LoadedScript, GotosToAMissingLabelShareOnePlaceholder)
{
    // "start" stands first in the script but ends behind the placeholder. The missing label is
    // reported once for both gotos, here without the structure heading.
    Open("<label id=\"start\"/>\n<goto to=\"nowhere\"/>\n<goto to=\"nowhere\"/>\n");
    EXPECT_EQ(report.m_errorLines, Lines({"Label \"nowhere\" used but not defined!"}));
    ASSERT_EQ(doc.m_labels.size(), 2u);
    EXPECT_EQ(doc.m_labels[0]->m_strId, "nowhere");   // put in front of the registry
    // A null parent marks a label that has no place in a sequence yet.
    EXPECT_EQ(doc.m_labels[0]->m_pParent, nullptr);
    EXPECT_EQ(At<CGotoTag>(doc.m_root, 1).m_pLabel, doc.m_labels[0]);
    EXPECT_EQ(At<CGotoTag>(doc.m_root, 2).m_pLabel, doc.m_labels[0]);
}

// Labels that gotos name ahead: the opening defers them and registers them
// all at once, loading token by token edits the registry at once; both give
// the same registry and the same unplaced labels, in the same order.
std::vector<std::string> DescribeLabels(const CKorvelDoc& doc)
{
    std::vector<std::string> lines;
    for (const CLabelTag* label : doc.m_labels)
        lines.push_back(label->m_strId + (label->m_pParent ? " placed" : " waiting"));
    // What follows the separator is the document's own list of waiting labels, so a label listed
    // in the registry as waiting should show up there as well.
    lines.push_back("--");
    for (const auto& label : doc.m_unplacedLabels)
        lines.push_back(label->m_strId);
    return lines;
}

TEST_F(DirectLoad, LabelsNamedAheadEndInTheOrderOfEditsOneByOne)
{
    const std::vector<std::pair<std::string, std::string>> steps = {
        {"label", "first"}, {"goto", "a"},    {"goto", "b"},     {"goto", "c"},   {"goto", "first"},
        {"label", "b"},     {"goto", "d"},    {"label", "d"},    {"label", "d"},  {"label", "new"},
        {"goto", "e"},      {"label", "a"},   {"goto", "b"},     {"label", "e"},  {"goto", "never"},
        {"label", "first"}, {"goto", "last"}};
    std::string body;
    // The same steps go both ways: token by token into doc, and as text that is opened as one
    // script afterwards.
    for (const auto& [name, id] : steps) {
        Load(name, {{name == "goto" ? "to" : "id", id}});
        body += "<" + name + (name == "goto" ? " to=\"" : " id=\"") + id + "\"/>\n";
    }
    CKorvelDoc opened;
    OpenText(opened, Script(kAgents, body));
    EXPECT_EQ(DescribeLabels(opened), DescribeLabels(doc));
    // A goto to an unknown id puts a placeholder in front, and a label nobody asked for goes to
    // the end. The gotos to a, b, c, d, e, never and last therefore stand in reverse, and a label
    // that arrives later keeps its placeholder's position. The repeated d and first are appended.
    // The waiting labels after the separator keep the order in which they were first named.
    EXPECT_EQ(DescribeLabels(opened),
              Lines({"last waiting", "never waiting", "e placed", "d placed", "c waiting", "b placed",
                     "a placed", "first placed", "d placed", "new placed", "first placed", "--", "c",
                     "never", "last"}));
}

TEST_F(DirectLoad, LabelsOfDroppedContentGoBackToTheDocument)
{
    Load("goto", {{"to", "early"}});
    // The title opens a sequence that is not part of the root, so both labels below end up in
    // content the document does not keep, although gotos in the root point at them.
    Load("title");
    Load("label", {{"id", "early"}});   // takes over the placeholder
    Load("label", {{"id", "late"}});
    Load("speak", {{"agent", "x"}});
    Load("content", {{"Content", "dropped"}});
    // The first pop leaves the speak and the second the title, so the next goto goes to the root
    // again.
    reader.m_containerStack.pop_back();
    reader.m_containerStack.pop_back();
    Load("goto", {{"to", "late"}});
    EXPECT_EQ(doc.m_root.m_elements.size(), 2u);

    // Has to run while the reader still exists. The title's sequence owns the two labels, and
    // destroying it first would leave the gotos and the registry with pointers to freed objects.
    reader.ReleaseDetachedLabels(doc);
    owner.reset();   // the title's sequence goes with the reader

    // Both labels are still registered but have no parent, and the document now owns them as
    // unplaced labels.
    ASSERT_EQ(doc.m_labels.size(), 2u);
    for (const CLabelTag* label : doc.m_labels)
        EXPECT_EQ(label->m_pParent, nullptr) << label->m_strId;
    EXPECT_EQ(At<CGotoTag>(doc.m_root, 0).m_pLabel->m_strId, "early");
    EXPECT_EQ(At<CGotoTag>(doc.m_root, 1).m_pLabel->m_strId, "late");
    EXPECT_EQ(doc.m_unplacedLabels.size(), 2u);
    // Writing reads every label through the gotos.
    EXPECT_NE(XaloText(doc).find("<goto to=\"late\"/>"), std::string::npos);
}

// --- where elements may go -----------------------------------------------------

TEST_F(DirectLoad, ActionsOutsideAnAllowedAreaAreDroppedWithTheirMessage)
{
    // The texts are compared exactly, including the small "content" and the capital "NB".
    const struct {
        const char* token;
        const char* message;
    } cases[] = {
        {"content", "content defined outside an allowed action area!"},
        {"speak", "Speak defined outside an allowed action area!"},
        {"think", "Think defined outside an allowed action area!"},
        {"nb", "NB defined outside an allowed action area!"},
        {"move", "Move defined outside an allowed action area!"},
        {"emotion", "Emotion defined outside an allowed action area!"},
        {"execute", "Execute defined outside an allowed action area!"},
        {"act", "Act defined outside an allowed action area!"},
        {"wait", "Wait defined outside an allowed action area!"},
        {"pause", "Pause defined outside an allowed action area!"},
        {"label", "Label defined outside an allowed action area!"},
        {"goto", "Goto defined outside an allowed action area!"},
    };
    // An area that forbids actions and an empty area stack must have the same effect, so the
    // loader may not read the top of the stack without checking that there is one.
    for (const std::vector<EActionArea>& area :
         {std::vector<EActionArea>{EActionArea::kNoActions}, std::vector<EActionArea>{}}) {
        reader.m_areaStack = area;
        for (const auto& each : cases) {
            reader.m_errors.clear();
            // Label and goto get an id that would register a label if they were let through, which
            // the check of m_labels afterwards would show.
            Load(each.token, {{"id", "l"}, {"to", "l"}});
            EXPECT_EQ(reader.m_errors, Lines({each.message})) << each.token;
        }
    }
    // A dropped token leaves no trace but its message. In particular speak and think must not push
    // a container for an element that was never placed.
    EXPECT_TRUE(doc.m_root.m_elements.empty());
    EXPECT_TRUE(doc.m_labels.empty());
    EXPECT_EQ(reader.m_containerStack.size(), 1u);
}

TEST_F(DirectLoad, ElementsNeedASequenceOnTopAndTestsAConsult)
{
    // The consult is now the top container and accepts only tests. The act and the par that follow
    // are dropped, and the par must not push anything, or the test would no longer find the
    // consult.
    Load("consult", {{"target", "t"}});
    Load("act");   // straight into the consult: nothing
    Load("par");
    Load("test", {{"value", "1"}});
    Load("act");   // the test's body
    const CConsultTag& consult = At<CConsultTag>(doc.m_root, 0);
    ASSERT_EQ(consult.m_tests.size(), 1u);
    EXPECT_EQ(consult.m_tests[0]->m_strValue, "1");
    EXPECT_EQ(consult.m_tests[0]->m_body.m_elements.size(), 1u);
    EXPECT_EQ(reader.m_areaStack, std::vector<EActionArea>{EActionArea::kActions});   // replaced, not pushed

    // The body of the first test is still on top here, so the consult below it is not searched for
    // and its count stays at 1.
    Load("test");   // a sequence on top: no consult to take it
    EXPECT_EQ(consult.m_tests.size(), 1u);
    // With both stacks empty none of these tokens has a place to go, and loading them must not
    // read the top of an empty stack. The root still holds just the consult.
    reader.m_containerStack.clear();
    reader.m_areaStack.clear();
    for (const char* name : {"act", "test", "par", "consult", "speak", "label", "goto"})
        Load(name);
    EXPECT_EQ(doc.m_root.m_elements.size(), 1u);
}

// Tokens in any order, with the stacks popped at random as a wrong
// definition file would have the walk do: nothing may crash or dangle.
TEST(LoaderRobustness, AnyTokenOrderLeavesASoundDocument)
{
    // Besides the tokens that place elements, the list has ones that change the stage or open the
    // title, and end tags that may come with nothing open.
    const char* names[] = {"content", "speak", "think",  "nb",    "move",  "emotion", "execute",
                           "act",     "wait",  "pause",  "label", "goto",  "consult", "test",
                           "par",     "agent", "spot",   "title", "scene", "/scene",  "mood",
                           "page",    "/page", "/speak", "xalo"};
    // One pool serves all attributes, so a value can fit one and be nonsense for another, and
    // equal ids come up often enough to make duplicates and lookups that succeed.
    const char* values[] = {"a1", "", "a1:happy(3),x", "p", "10,20", "l1", "-3"};
    // A fixed start makes each run produce the same tokens, so a failure can be repeated.
    unsigned state = 12345;
    auto next = [&state](unsigned bound) {
        // The product wraps around as unsigned arithmetic does. The upper bits are used because
        // the low bits of such a generator repeat after a short period.
        state = state * 1103515245u + 12345u;
        return (state >> 16) % bound;
    };
    for (int round = 0; round < 200; ++round) {
        // Declared outside the inner block so that the reader is gone before the checks, and
        // labels it still owned would be caught as dangling.
        CKorvelDoc doc;
        {
            CXaloReader reader;
            reader.m_containerStack.emplace_back(&doc.m_root);
            reader.m_areaStack.push_back(EActionArea::kActions);
            for (int step = 0; step < 60; ++step) {
                CXaloToken token;
                token.m_strName = names[next(std::size(names))];
                for (const char* attribute : {"id", "agent", "to", "assign", "ref", "spot", "agents"})
                    if (next(2))
                        token.m_attributes[attribute] = values[next(std::size(values))];
                reader.Load(token, doc);
                // Popped without regard to what the token pushed, so later tokens meet a stack
                // that is too short, empty or topped by the wrong container.
                if (next(4) == 0 && !reader.m_containerStack.empty())
                    reader.m_containerStack.pop_back();
                if (next(4) == 0 && !reader.m_areaStack.empty())
                    reader.m_areaStack.pop_back();
                if (next(6) == 0)
                    reader.m_areaStack.push_back(next(2) ? EActionArea::kActions : EActionArea::kNoActions);
            }
            // As in an opening, labels in content the document does not keep are handed over
            // before the reader leaves its scope.
            reader.ReleaseDetachedLabels(doc);
        }
        // Every registered label is in its sequence or owned by the document.
        for (const CLabelTag* label : doc.m_labels) {
            // A label with a parent must be among the elements of exactly that sequence, and one
            // without must be in the document's unplaced list; otherwise the registry would point
            // at something nobody owns.
            if (label->m_pParent) {
                const auto& elements = label->m_pParent->m_elements;
                EXPECT_TRUE(std::any_of(elements.begin(), elements.end(),
                                        [label](const auto& e) { return e.get() == label; }));
            } else {
                EXPECT_TRUE(std::any_of(doc.m_unplacedLabels.begin(), doc.m_unplacedLabels.end(),
                                        [label](const auto& e) { return e.get() == label; }));
            }
        }
        // Writing the document goes through the elements and the labels of the gotos, so it also
        // exercises pointers the loop above does not follow.
        EXPECT_NE(XaloText(doc).find("</xalo>"), std::string::npos);
    }
}

} // namespace
