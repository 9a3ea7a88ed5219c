// The element tree: stage snapshots, copying, stage propagation, deletion
// and the information texts.
#include <algorithm>
#include <functional>
#include <string>
#include <typeinfo>
#include <vector>

#include <gtest/gtest.h>

#include "model/ActionTags.h"
#include "model/AgentSystem.h"
#include "model/BackgroundPage.h"
#include "model/ControlTags.h"
#include "model/SeqTag.h"
#include "model/Spot.h"

namespace {

// Records the two deletion steps so that their order can be checked.
class CProbeTag : public CTag {
public:
    // The log is kept by reference and written to in the destructor, so the vector has to be
    // declared before the sequence or scope that holds the probe.
    CProbeTag(std::vector<std::string>& log, std::string id) : m_log(log), m_id(std::move(id)) {}
    // Logged apart from DeleteContents, which lets a test see whether both steps ran and in which
    // order.
    ~CProbeTag() override { m_log.push_back("destroy " + m_id); }
    void DeleteContents() override { m_log.push_back("contents " + m_id); }

private:
    // Shared by the probes of one test, so the entries of different elements interleave in the
    // order of the calls.
    std::vector<std::string>& m_log;
    std::string m_id;
};

// Append takes ownership and returns a pointer to the base class. The static_cast is sound because
// the object was created as a T in the same expression. The caller gets a pointer that is good
// until the sequence deletes the element.
template <class T>
T* AppendNew(CSeqTag& sequence)
{
    return static_cast<T*>(sequence.Append(std::make_unique<T>()));
}

// The text is set after the append, since the returned pointer is the one way left to reach the
// element once the sequence owns it.
CContentTag* AppendSentence(CSeqTag& sequence, const std::string& text)
{
    auto* sentence = AppendNew<CContentTag>(sequence);
    sentence->m_strText = text;
    return sentence;
}

// Agents, spot and pages that elements point at.
class ModelTest : public ::testing::Test {
protected:
    // The names and numbers set here reappear in the expected texts, such as "door (40,75)", so
    // changing them means changing the cases.
    ModelTest()
    {
        m_ann.m_strId = "Ann";
        m_bob.m_strId = "Bob";
        m_carl.m_strId = "Carl";
        m_spot.m_strId = "door";
        m_spot.m_nX = 40;
        m_spot.m_nY = 75;
        m_home.m_strRef = "home.html";
        m_shop.m_strRef = "shop.html";
    }

    // Elements refer to these by plain pointer. As fixture members they outlive the elements
    // created in a test body.
    CAgentSystem m_ann, m_bob, m_carl;
    CSpot m_spot;
    CBackgroundPage m_home, m_shop;
};

// --- stage snapshots ---------------------------------------------------------------

TEST_F(ModelTest, SnapshotsCompareByPageAndAgentSetOnly)
{
    // Two stages and the expected answer. Only the second stage has a mood of its own choosing,
    // because the first is given happy throughout.
    struct Case {
        const char* what;
        std::vector<CAgentSystem*> agents1, agents2;
        CBackgroundPage *page1, *page2;
        short mood2;
        bool same;
    };
    // The last case has two agents on both sides, so comparing the counts would wrongly call the
    // stages equal. The first one shows that comparing the vectors item by item would be wrong as
    // well.
    const Case cases[] = {
        {"order does not matter", {&m_ann, &m_bob}, {&m_bob, &m_ann}, &m_home, &m_home, kMoodHappy, true},
        {"moods do not matter", {&m_ann, &m_bob}, {&m_ann, &m_bob}, &m_home, &m_home, kMoodUnhappy, true},
        {"no page on both sides", {&m_ann}, {&m_ann}, nullptr, nullptr, kMoodHappy, true},
        {"empty stages", {}, {}, nullptr, nullptr, kMoodHappy, true},
        {"other page", {&m_ann}, {&m_ann}, &m_home, &m_shop, kMoodHappy, false},
        {"page against none", {&m_ann}, {&m_ann}, &m_home, nullptr, kMoodHappy, false},
        {"one agent more", {&m_ann}, {&m_ann, &m_bob}, &m_home, &m_home, kMoodHappy, false},
        {"other agent of the same count", {&m_ann, &m_bob}, {&m_ann, &m_carl}, &m_home, &m_home,
         kMoodHappy, false},
    };
    for (const Case& c : cases) {
        CStageState one, two;
        one.m_agents = c.agents1;
        two.m_agents = c.agents2;
        one.m_pPage = c.page1;
        two.m_pPage = c.page2;
        // Moods are entered for both sides, so the case with kMoodUnhappy really has maps that
        // differ and must still compare as the same.
        for (CAgentSystem* agent : c.agents1)
            one.m_moods[agent] = kMoodHappy;
        for (CAgentSystem* agent : c.agents2)
            two.m_moods[agent] = c.mood2;
        EXPECT_EQ(one.ShowsSameStage(two), c.same) << c.what;
        // Asked both ways, since a one-sided test would miss an extra agent: every agent of {Ann}
        // is also in {Ann, Bob}, but not the reverse.
        EXPECT_EQ(two.ShowsSameStage(one), c.same) << c.what << " (reversed)";
    }
}

// Asking for the mood of an agent without an entry gives 0 and not an error, so a caller that must
// tell an absent agent from a present one should use HasAgent.
TEST_F(ModelTest, SnapshotQueries)
{
    CStageState stage;
    stage.m_agents = {&m_ann};
    stage.m_moods[&m_ann] = kMoodUnhappy;
    EXPECT_TRUE(stage.HasAgent(&m_ann));
    EXPECT_FALSE(stage.HasAgent(&m_bob));
    EXPECT_EQ(stage.MoodOf(&m_ann), kMoodUnhappy);
    EXPECT_EQ(stage.MoodOf(&m_bob), 0);
}

// --- construction ------------------------------------------------------------------

TEST(ElementConstruction, KindNamesAndContainedSequences)
{
    // Factories are stored in place of objects because unique_ptr can't be copied, and an
    // initializer list copies its items. The names are those shown to users of the tree; CTestTag
    // keeps the "NULL" of the base class.
    const std::vector<std::pair<std::function<std::unique_ptr<CTag>()>, const char*>> kinds = {
        {[] { return std::make_unique<CTag>(); }, "NULL"},
        {[] { return std::make_unique<CActTag>(); }, "Act"},
        {[] { return std::make_unique<CSpeakTag>(); }, "Speak"},
        {[] { return std::make_unique<CThinkTag>(); }, "Think"},
        {[] { return std::make_unique<CContentTag>(); }, "Content"},
        {[] { return std::make_unique<CNewBalloonTag>(); }, "NB"},
        {[] { return std::make_unique<CMoveTag>(); }, "Move"},
        {[] { return std::make_unique<CEmotionTag>(); }, "Emotion"},
        {[] { return std::make_unique<CExecuteTag>(); }, "Execute"},
        {[] { return std::make_unique<CPauseTag>(); }, "Pause"},
        {[] { return std::make_unique<CWaitTag>(); }, "Wait"},
        {[] { return std::make_unique<CLabelTag>(); }, "Label"},
        {[] { return std::make_unique<CGotoTag>(); }, "Goto"},
        {[] { return std::make_unique<CConsultTag>(); }, "Consult"},
        {[] { return std::make_unique<CTestTag>(); }, "NULL"},
        {[] { return std::make_unique<CParTag>(); }, "Par"},
    };
    for (const auto& [make, name] : kinds) {
        const auto element = make();
        EXPECT_EQ(element->m_strName, name);
        // A snapshot exists from construction on, so code may dereference m_pStageState right
        // away. The ASSERT guards the lines below, which do just that.
        ASSERT_NE(element->m_pStageState, nullptr) << name;
        EXPECT_TRUE(element->m_pStageState->m_agents.empty()) << name;
        EXPECT_EQ(element->m_pStageState->m_pPage, nullptr) << name;
        // An element has no parent until a sequence takes it in.
        EXPECT_EQ(element->m_pParent, nullptr) << name;
        EXPECT_FALSE(element->m_bError) << name;
    }

    CSpeakTag speak;
    CThinkTag think;
    CTestTag test;
    // The kind of an inner sequence tells what it belongs to. SetPage relies on it, as the
    // propagation tests further down show for "Par".
    EXPECT_EQ(speak.m_content.m_strKind, "Speak");
    EXPECT_EQ(speak.m_content.m_pOwner, &speak);
    EXPECT_EQ(think.m_content.m_strKind, "Think");
    EXPECT_EQ(think.m_content.m_pOwner, &think);
    EXPECT_EQ(test.m_body.m_strKind, "Consult");
    // The body of a test has no owner, unlike the content of speak and think and the branches of
    // par. Code that climbs the tree through m_pOwner has to expect null here.
    EXPECT_EQ(test.m_body.m_pOwner, nullptr);

    CParTag par;
    // The par owns the branch and sets its kind and owner; the returned pointer is for filling it.
    CSeqTag* branch = par.AddBranch();
    EXPECT_EQ(branch->m_strKind, "Par");
    EXPECT_EQ(branch->m_pOwner, &par);
    EXPECT_TRUE(branch->m_elements.empty());
}

// --- information texts ---------------------------------------------------------------

TEST_F(ModelTest, InformationTexts)
{
    // The element is built by a function, so that the table can set fields and fill inner
    // sequences, and the full text is compared, line ends included.
    struct Case {
        const char* what;
        std::function<std::unique_ptr<CTag>()> make;
        std::string info;
    };
    // Lines are separated by "\r\n" with none at the end. A missing agent, label or label name is
    // shown as "undefined".
    const Case cases[] = {
        {"base element", [] { return std::make_unique<CTag>(); }, "Empty"},
        {"act with agent",
         [&] {
             // The heading differs with the agent: "ACT, AGENT:" when there is one and "ACT TAG,
             // AGENT:undefined" when there is none.
             auto act = std::make_unique<CActTag>();
             act->m_pAgent = &m_ann;
             act->m_strAct = "Wave";
             return act;
         },
         "ACT, AGENT:Ann\r\n  ACT: Wave"},
        {"act without agent", [] { return std::make_unique<CActTag>(); },
         "ACT TAG, AGENT:undefined\r\n  ACT: "},
        {"speak with three sentences",
         [&] {
             // The text of a speak is its heading followed by the texts of its inner elements, one
             // after the other on new lines.
             auto speak = std::make_unique<CSpeakTag>();
             speak->m_pAgent = &m_bob;
             AppendSentence(speak->m_content, "One.");
             AppendSentence(speak->m_content, "Two.");
             AppendSentence(speak->m_content, "Three.");
             return speak;
         },
         "SPEAK TAG, AGENT:Bob\r\nSENTENCE: One.\r\nSENTENCE: Two.\r\nSENTENCE: Three."},
        {"speak without agent or content", [] { return std::make_unique<CSpeakTag>(); },
         "SPEAK TAG, AGENT:undefined"},
        {"think with balloon and emotion inside",
         [&] {
             // Mixes three kinds of inner element to show that the balloon text is put together
             // from what their own GetInfo returns.
             auto think = std::make_unique<CThinkTag>();
             think->m_pAgent = &m_ann;
             AppendSentence(think->m_content, "Hm.");
             AppendNew<CNewBalloonTag>(think->m_content)->m_nPause = 250;
             auto* emotion = AppendNew<CEmotionTag>(think->m_content);
             emotion->m_assignments.push_back(
                 std::make_unique<CEmotionAssignment>(CEmotionAssignment{&m_ann, "joy", 80}));
             // Assignments are listed in the order they were added, with the intensity as a
             // percentage.
             emotion->m_assignments.push_back(
                 std::make_unique<CEmotionAssignment>(CEmotionAssignment{&m_bob, "fear", 5}));
             return think;
         },
         "THINK TAG, AGENT:Ann\r\nSENTENCE: Hm.\r\nNEW BUBBLE => pause=250\r\n"
         "EMOTION TAG:\r\n  Ann ==> joy (80%)\r\n  Bob ==> fear (5%)"},
        {"sentence as typed",
         [] {
             // Blanks at both ends and the double blank inside must come through unchanged.
             auto sentence = std::make_unique<CContentTag>();
             sentence->m_strText = " Hello,  world ";
             return sentence;
         },
         "SENTENCE:  Hello,  world "},
        {"balloon without pause", [] { return std::make_unique<CNewBalloonTag>(); }, "NEW BUBBLE"},
        {"balloon with negative pause",
         [] {
             // The pause is shown when it is positive; 0 and -5 both give the bare heading.
             auto balloon = std::make_unique<CNewBalloonTag>();
             balloon->m_nPause = -5;
             return balloon;
         },
         "NEW BUBBLE"},
        {"move not chosen goes to coordinates",
         [&] {
             // m_nTarget is left at its initial value, and the text then falls back to the
             // coordinates.
             auto move = std::make_unique<CMoveTag>();
             move->m_pAgent = &m_ann;
             move->m_nX = -3;
             move->m_nY = 12;
             return move;
         },
         "MOVE TAG, AGENT:Ann\r\nTO: -3,12"},
        {"move to location keeps the coordinates even with a spot",
         [&] {
             // The target kind decides and not the presence of a spot: the text shows 5,6 although
             // m_pSpot is set.
             auto move = std::make_unique<CMoveTag>();
             move->m_nTarget = kMoveToLocation;
             move->m_pSpot = &m_spot;
             move->m_nX = 5;
             move->m_nY = 6;
             return move;
         },
         "MOVE TAG, AGENT:undefined\r\nTO: 5,6"},
        {"move to spot",
         [&] {
             // The coordinates come from the spot, 40 and 75. The move's own m_nX of 1 must not
             // show up.
             auto move = std::make_unique<CMoveTag>();
             move->m_pAgent = &m_bob;
             move->m_nTarget = kMoveToSpot;
             move->m_pSpot = &m_spot;
             move->m_nX = 1;
             return move;
         },
         "MOVE TAG, AGENT:Bob\r\nTO: door (40,75)"},
        {"move to spot without spot",
         [&] {
             // With the spot chosen but the pointer null, the destination line is left out
             // entirely.
             auto move = std::make_unique<CMoveTag>();
             move->m_pAgent = &m_bob;
             move->m_nTarget = kMoveToSpot;
             return move;
         },
         "MOVE TAG, AGENT:Bob"},
        {"emotion without assignments", [] { return std::make_unique<CEmotionTag>(); },
         "EMOTION TAG:"},
        {"execute",
         [] {
             auto execute = std::make_unique<CExecuteTag>();
             execute->m_strTarget = "showMap()";
             return execute;
         },
         "EXECUTE TAG:\r\n  TARGET: showMap()"},
        {"pause",
         [] {
             auto pause = std::make_unique<CPauseTag>();
             pause->m_nPause = 500;
             return pause;
         },
         "PAUSE TAG\r\n  FOR: 500 ms"},
        {"wait",
         [] {
             auto wait = std::make_unique<CWaitTag>();
             wait->m_strTarget = "done";
             return wait;
         },
         "WAIT TAG\r\n  FOR: done"},
        {"label", [] {
             auto label = std::make_unique<CLabelTag>();
             label->m_strId = "start";
             return label;
         },
         "LABEL: start"},
        {"label without name", [] { return std::make_unique<CLabelTag>(); }, "LABEL: undefined"},
        {"goto without label", [] { return std::make_unique<CGotoTag>(); }, "GOTO: undefined"},
        {"consult with three tests",
         [] {
             // The number counts the tests, whatever their bodies hold; here all three bodies are
             // empty.
             auto consult = std::make_unique<CConsultTag>();
             consult->m_strTarget = "answer";
             for (int i = 0; i < 3; ++i)
                 consult->AddTest(std::make_unique<CTestTag>());
             return consult;
         },
         "CONSULT TAG:\r\n  TARGET: answer\r\n  BRANCH: 3"},
        {"par without branches", [] { return std::make_unique<CParTag>(); },
         "PAR TAG\r\n  BRANCH: 0"},
        {"par with two branches",
         [] {
             auto par = std::make_unique<CParTag>();
             par->AddBranch();
             par->AddBranch();
             return par;
         },
         "PAR TAG\r\n  BRANCH: 2"},
        {"test", [] {
             // CTestTag shows the text of the base class, so its value does not appear.
             auto test = std::make_unique<CTestTag>();
             test->m_strValue = "yes";
             return test;
         },
         "Empty"},
    };
    // The element lives just for the call, which is enough because GetInfo returns its text by
    // value.
    for (const Case& c : cases)
        EXPECT_EQ(c.make()->GetInfo(), c.info) << c.what;
}

// The goto stores a pointer and reads the name each time it is asked, so renaming a label needs no
// update of its gotos.
TEST(GotoInformation, FollowsTheLabelsCurrentName)
{
    CLabelTag label;
    label.m_strId = "intro";
    CGotoTag jump;
    jump.m_pLabel = &label;
    EXPECT_EQ(jump.GetInfo(), "GOTO: intro");
    label.m_strId = "outro";
    EXPECT_EQ(jump.GetInfo(), "GOTO: outro");
    // An existing label with an empty name gives "GOTO: ", while a goto without a label says
    // "undefined". The label's own text, however, uses "undefined" for the empty name.
    label.m_strId.clear();
    EXPECT_EQ(jump.GetInfo(), "GOTO: ");
}

// --- cloning -----------------------------------------------------------------------

TEST_F(ModelTest, CloneKeepsClassFieldsAndBaseMembers)
{
    // Serves only as an address to copy. The source is not appended to it, so the sequence stays
    // empty.
    CSeqTag parent;
    CLabelTag label;
    label.m_strId = "there";
    // One maker for each class that copies its whole snapshot and shows its fields in the text;
    // move has two, one for a spot and one for coordinates. CContentTag can't be in this list
    // because its copy drops the agents, which the checks below demand. It has a test of its own.
    const std::vector<std::function<std::unique_ptr<CTag>()>> makers = {
        [&] {
            auto act = std::make_unique<CActTag>();
            act->m_pAgent = &m_ann;
            act->m_strAct = "Bow";
            return act;
        },
        [&] {
            auto think = std::make_unique<CThinkTag>();
            think->m_pAgent = &m_bob;
            // Gives the copied content something to show, as an empty think would look the same
            // whether or not its content was copied.
            AppendSentence(think->m_content, "Maybe.");
            return think;
        },
        [] {
            auto balloon = std::make_unique<CNewBalloonTag>();
            balloon->m_nPause = 70;
            return balloon;
        },
        [&] {
            auto move = std::make_unique<CMoveTag>();
            move->m_pAgent = &m_carl;
            move->m_pSpot = &m_spot;
            move->m_nTarget = kMoveToSpot;
            return move;
        },
        [&] {
            auto move = std::make_unique<CMoveTag>();
            move->m_nTarget = kMoveToXY;
            move->m_nX = 9;
            move->m_nY = 8;
            return move;
        },
        [] {
            auto execute = std::make_unique<CExecuteTag>();
            execute->m_strTarget = "go()";
            return execute;
        },
        [] {
            auto pause = std::make_unique<CPauseTag>();
            pause->m_nPause = 1200;
            return pause;
        },
        [] {
            auto wait = std::make_unique<CWaitTag>();
            wait->m_strTarget = "ready";
            return wait;
        },
        [&] {
            auto jump = std::make_unique<CGotoTag>();
            jump->m_pLabel = &label;
            return jump;
        },
        [] {
            auto consult = std::make_unique<CConsultTag>();
            consult->m_strTarget = "choice";
            // AddTest returns the stored test, so its value can be set after ownership has passed
            // to the consult.
            consult->AddTest(std::make_unique<CTestTag>())->m_strValue = "a";
            return consult;
        },
        [] {
            auto par = std::make_unique<CParTag>();
            par->AddBranch();
            return par;
        },
    };
    for (const auto& make : makers) {
        auto source = make();
        // Every base member gets a value other than its default, so that one forgotten in copying
        // can't pass by chance.
        source->m_pParent = &parent;
        source->m_bError = true;
        source->m_pStageState->m_pPage = &m_shop;
        // Bob stands before Ann on purpose: the copy has to keep the order, not just the set.
        source->m_pStageState->m_agents = {&m_bob, &m_ann};
        source->m_pStageState->m_moods = {{&m_bob, kMoodUnhappy}, {&m_ann, kMoodHappy}};

        const auto copy = source->Clone();
        ASSERT_NE(copy, nullptr);
        const std::string what = source->m_strName;
        EXPECT_NE(copy.get(), source.get()) << what;
        // typeid of the dereferenced pointer gives the dynamic class. It would differ if a class
        // inherited Clone from its base and returned an object of that base.
        EXPECT_EQ(typeid(*copy), typeid(*source)) << what;
        EXPECT_EQ(copy->m_strName, source->m_strName);
        // The text stands in for the fields of the derived class, so one comparison serves all
        // makers.
        EXPECT_EQ(copy->GetInfo(), source->GetInfo()) << what;
        // The copy still names the source's parent although no sequence holds it yet. Whoever
        // places the clone has to set the new parent.
        EXPECT_EQ(copy->m_pParent, &parent) << what;
        EXPECT_TRUE(copy->m_bError) << what;
        // The snapshot must be a second object with equal contents; a shared one would carry later
        // stage changes of the copy back to the source.
        EXPECT_NE(copy->m_pStageState, source->m_pStageState) << what;
        EXPECT_EQ(copy->m_pStageState->m_pPage, &m_shop) << what;
        EXPECT_EQ(copy->m_pStageState->m_agents, (std::vector<CAgentSystem*>{&m_bob, &m_ann})) << what;
        EXPECT_EQ(copy->m_pStageState->m_moods, source->m_pStageState->m_moods) << what;
    }
}

// Three kinds of change are made to the copy's snapshot: an agent removed, a mood overwritten and
// a page set. None may reach the source.
TEST_F(ModelTest, ChangingACloneSnapshotLeavesTheSource)
{
    CActTag source;
    source.m_pStageState->m_agents = {&m_ann, &m_bob};
    source.m_pStageState->m_moods = {{&m_ann, kMoodNeutral}, {&m_bob, kMoodHappy}};
    const auto copy = source.Clone();

    copy->m_pStageState->m_agents.pop_back();
    // The map is keyed by agent pointers, which both snapshots share, but its entries are
    // separate.
    copy->m_pStageState->m_moods[&m_ann] = kMoodUnhappy;
    copy->m_pStageState->m_pPage = &m_home;

    EXPECT_EQ(source.m_pStageState->m_agents, (std::vector<CAgentSystem*>{&m_ann, &m_bob}));
    EXPECT_EQ(source.m_pStageState->MoodOf(&m_ann), kMoodNeutral);
    EXPECT_EQ(source.m_pStageState->m_pPage, nullptr);
}

// Sentences are the exception in copying: the page is taken over, while agents and moods are not.
// So a clone starts with empty lists, and a target that already has agents keeps them.
TEST_F(ModelTest, SentenceCopyTakesOnlyThePageOfTheSnapshot)
{
    CContentTag source;
    source.m_strText = "Hi.";
    source.m_pStageState->m_pPage = &m_home;
    source.m_pStageState->m_agents = {&m_ann};
    source.m_pStageState->m_moods[&m_ann] = kMoodHappy;

    const auto copy = source.Clone();
    EXPECT_EQ(copy->GetInfo(), "SENTENCE: Hi.");
    EXPECT_EQ(copy->m_pStageState->m_pPage, &m_home);
    EXPECT_TRUE(copy->m_pStageState->m_agents.empty());
    EXPECT_TRUE(copy->m_pStageState->m_moods.empty());

    // Copying back onto an existing sentence keeps its own agents.
    CContentTag target;
    // Bob is in the target but not in the source, which tells keeping apart from copying.
    target.m_pStageState->m_agents = {&m_bob};
    target.CopyFrom(source);
    EXPECT_EQ(target.m_pStageState->m_agents, std::vector<CAgentSystem*>{&m_bob});
    EXPECT_EQ(target.m_pStageState->m_pPage, &m_home);
    EXPECT_EQ(target.m_strText, "Hi.");
}

TEST_F(ModelTest, CloningASpeakCopiesItsContentDeeply)
{
    CSpeakTag source;
    source.m_pAgent = &m_ann;
    AppendSentence(source.m_content, "First.");
    AppendNew<CNewBalloonTag>(source.m_content)->m_nPause = 300;
    auto* emotion = AppendNew<CEmotionTag>(source.m_content);
    emotion->m_assignments.push_back(
        std::make_unique<CEmotionAssignment>(CEmotionAssignment{&m_ann, "anger", 40}));

    const auto cloned = source.Clone();
    auto& copy = dynamic_cast<CSpeakTag&>(*cloned);
    EXPECT_EQ(copy.m_pAgent, &m_ann);
    // The inner sequence must point to the copy. An owner taken over from the source would dangle
    // once the source is gone.
    EXPECT_EQ(copy.m_content.m_pOwner, &copy);
    EXPECT_EQ(copy.m_content.m_strKind, "Speak");
    ASSERT_EQ(copy.m_content.m_elements.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_NE(copy.m_content.m_elements[i].get(), source.m_content.m_elements[i].get());
        // Unlike the clone itself, which keeps the source's parent, its inner elements are placed
        // in the new content and get that as parent.
        EXPECT_EQ(copy.m_content.m_elements[i]->m_pParent, &copy.m_content);
    }
    EXPECT_EQ(copy.GetInfo(), source.GetInfo());

    auto& emotionCopy = dynamic_cast<CEmotionTag&>(*copy.m_content.m_elements[2]);
    ASSERT_EQ(emotionCopy.m_assignments.size(), 1u);
    // Assignments are held by pointer, so a shallow copy would share them. Changing 40 to 10 in
    // the copy shows that the source has its own.
    EXPECT_NE(emotionCopy.m_assignments[0].get(), emotion->m_assignments[0].get());
    emotionCopy.m_assignments[0]->m_nIntensity = 10;
    EXPECT_EQ(emotion->m_assignments[0]->m_nIntensity, 40);
}

// Speak and think look alike in structure, so the class, the name, the kind of the content and the
// heading are all checked for having stayed those of a think.
TEST_F(ModelTest, ThinkCloneStaysAThink)
{
    CThinkTag source;
    source.m_pAgent = &m_bob;
    AppendSentence(source.m_content, "Quiet.");
    const auto copy = source.Clone();
    auto* think = dynamic_cast<CThinkTag*>(copy.get());
    ASSERT_NE(think, nullptr);
    EXPECT_EQ(think->m_strName, "Think");
    EXPECT_EQ(think->m_content.m_strKind, "Think");
    EXPECT_EQ(think->m_content.m_pOwner, think);
    EXPECT_EQ(think->GetInfo(), "THINK TAG, AGENT:Bob\r\nSENTENCE: Quiet.");
}

// Copying onto an element that already has assignments replaces them: two remain, not three, and
// "old" is gone.
TEST_F(ModelTest, EmotionCopyReplacesTheOldAssignments)
{
    CEmotionTag source;
    source.m_assignments.push_back(
        std::make_unique<CEmotionAssignment>(CEmotionAssignment{&m_ann, "joy", 60}));
    source.m_assignments.push_back(
        std::make_unique<CEmotionAssignment>(CEmotionAssignment{&m_bob, "sad", 20}));
    CEmotionTag target;
    target.m_assignments.push_back(
        std::make_unique<CEmotionAssignment>(CEmotionAssignment{&m_carl, "old", 1}));

    target.CopyFrom(source);
    ASSERT_EQ(target.m_assignments.size(), 2u);
    EXPECT_EQ(target.GetInfo(), source.GetInfo());
    // Changing the copy afterwards must leave the source's "sad" in place.
    target.m_assignments[1]->m_strEmotion = "calm";
    EXPECT_EQ(source.m_assignments[1]->m_strEmotion, "sad");
}

TEST(ControlCopies, LabelCopyLeavesTheCaseNumberAndGotoKeepsItsLabel)
{
    CLabelTag label;
    label.m_strId = "loop";
    // A value other than 0, so that a copied case number would be noticed. The number belongs to
    // one label and its clone starts at 0.
    label.m_nCase = 17;
    const auto labelCopy = label.Clone();
    EXPECT_EQ(static_cast<CLabelTag&>(*labelCopy).m_strId, "loop");
    EXPECT_EQ(static_cast<CLabelTag&>(*labelCopy).m_nCase, 0);

    CGotoTag jump;
    // The goto's label is referred to and not owned, so the copy points at the same label and no
    // second one is created.
    jump.m_pLabel = &label;
    const auto jumpCopy = jump.Clone();
    EXPECT_EQ(static_cast<CGotoTag&>(*jumpCopy).m_pLabel, &label);
}

// Copies onto a consult that already has a test. The old test must go, and the new ones with their
// bodies must be objects of their own.
TEST(ControlCopies, ConsultCopyHasItsOwnTestsAndBodies)
{
    CConsultTag source;
    source.m_strTarget = "answer";
    for (const char* value : {"yes", "no"}) {
        CTestTag* test = source.AddTest(std::make_unique<CTestTag>());
        test->m_strValue = value;
        // Each body gets two elements, so that one can be removed from the copy later while
        // another remains.
        AppendNew<CPauseTag>(test->m_body)->m_nPause = 10;
        AppendNew<CWaitTag>(test->m_body)->m_strTarget = value;
    }
    CConsultTag copy;
    // If the old test survived, there would be three tests after the copy and "stale" would come
    // first.
    copy.AddTest(std::make_unique<CTestTag>())->m_strValue = "stale";
    copy.CopyFrom(source);

    ASSERT_EQ(copy.m_tests.size(), 2u);
    EXPECT_EQ(copy.m_strTarget, "answer");
    for (std::size_t i = 0; i < 2; ++i) {
        const CTestTag& test = *copy.m_tests[i];
        const CTestTag& original = *source.m_tests[i];
        EXPECT_NE(&test, &original);
        EXPECT_EQ(test.m_strValue, original.m_strValue);
        EXPECT_EQ(test.m_body.m_strKind, "Consult");
        ASSERT_EQ(test.m_body.m_elements.size(), 2u);
        for (std::size_t k = 0; k < 2; ++k) {
            EXPECT_NE(test.m_body.m_elements[k].get(), original.m_body.m_elements[k].get());
            // The parent has to be the body inside the copy, since an element finds its sequence
            // through m_pParent.
            EXPECT_EQ(test.m_body.m_elements[k]->m_pParent, &test.m_body);
        }
    }

    // Removing an element from the copy's body leaves the source's body whole.
    copy.m_tests[0]->m_body.m_elements.erase(copy.m_tests[0]->m_body.m_elements.begin());
    // The pause with its 10 ms must still be first in the source after the copy has lost its own.
    ASSERT_EQ(source.m_tests[0]->m_body.m_elements.size(), 2u);
    EXPECT_EQ(source.m_tests[0]->m_body.m_elements[0]->GetInfo(), "PAUSE TAG\r\n  FOR: 10 ms");
}

TEST(ControlCopies, ParCopyHasItsOwnBranchesOwnedByTheCopy)
{
    CParTag source;
    for (int b = 0; b < 2; ++b) {
        CSeqTag* branch = source.AddBranch();
        // The pauses 0 and 1 differ, so swapped branches would show in the texts compared below.
        AppendNew<CPauseTag>(*branch)->m_nPause = b;
    }
    CParTag copy;
    // The target starts with more branches than the source, which checks that the count shrinks
    // from three to two.
    copy.AddBranch();
    copy.AddBranch();
    copy.AddBranch();
    copy.CopyFrom(source);

    ASSERT_EQ(copy.m_branches.size(), 2u);
    for (std::size_t b = 0; b < 2; ++b) {
        const CSeqTag& branch = *copy.m_branches[b];
        EXPECT_NE(&branch, source.m_branches[b].get());
        EXPECT_EQ(branch.m_strKind, "Par");
        // Owner and kind have to be set up again for the copied branches. SetPage reads the kind
        // to decide whether a change spreads, so a branch without "Par" would stop passing it on.
        EXPECT_EQ(branch.m_pOwner, &copy);
        ASSERT_EQ(branch.m_elements.size(), 1u);
        EXPECT_NE(branch.m_elements[0].get(), source.m_branches[b]->m_elements[0].get());
        EXPECT_EQ(branch.m_elements[0]->m_pParent, &branch);
        EXPECT_EQ(branch.m_elements[0]->GetInfo(), source.m_branches[b]->m_elements[0]->GetInfo());
    }
}

// --- sequence copy -------------------------------------------------------------------

TEST_F(ModelTest, SequenceCopyClonesIntoTheTargetAndKeepsItsOwner)
{
    // Assigning a sequence copies the kind and clones the elements but leaves the owner alone,
    // since the target still sits in the element that holds it.
    CSeqTag source;
    source.m_strKind = "Par";
    auto* speak = AppendNew<CSpeakTag>(source);
    speak->m_pAgent = &m_ann;
    AppendSentence(speak->m_content, "One.");
    AppendSentence(speak->m_content, "Two.");
    AppendNew<CPauseTag>(source)->m_nPause = 5;

    // Declared before target, as the probe writes to the log when it is deleted.
    std::vector<std::string> log;
    CActTag owner;
    CSeqTag target;
    target.m_pOwner = &owner;
    // An element that is there before the assignment, to see that it is deleted through both steps
    // and not merely dropped.
    target.Append(std::make_unique<CProbeTag>(log, "old"));

    target = source;

    EXPECT_EQ(log, (std::vector<std::string>{"contents old", "destroy old"}));
    EXPECT_EQ(target.m_strKind, "Par");
    EXPECT_EQ(target.m_pOwner, &owner);
    ASSERT_EQ(target.m_elements.size(), 2u);
    // Clones come with the parent of their source, so the assignment has to redirect each one to
    // the target.
    for (const auto& element : target.m_elements)
        EXPECT_EQ(element->m_pParent, &target);

    auto& speakCopy = dynamic_cast<CSpeakTag&>(*target.m_elements[0]);
    EXPECT_NE(&speakCopy, speak);
    // One level further down the same holds: the content of the cloned speak belongs to the clone.
    EXPECT_EQ(speakCopy.m_content.m_pOwner, &speakCopy);
    ASSERT_EQ(speakCopy.m_content.m_elements.size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_NE(speakCopy.m_content.m_elements[i].get(), speak->m_content.m_elements[i].get());
        EXPECT_EQ(speakCopy.m_content.m_elements[i]->m_pParent, &speakCopy.m_content);
    }
    EXPECT_EQ(speakCopy.GetInfo(), "SPEAK TAG, AGENT:Ann\r\nSENTENCE: One.\r\nSENTENCE: Two.");

    // Source untouched.
    ASSERT_EQ(source.m_elements.size(), 2u);
    // The source keeps its very objects and their parents, so the elements were cloned and not
    // moved.
    EXPECT_EQ(source.m_elements[0].get(), speak);
    EXPECT_EQ(speak->m_content.m_elements[0]->m_pParent, &speak->m_content);
}

// Assignment deletes the target's elements, which for a self-assignment are also the source's.
// Without a check for this case the pause would be lost.
TEST(SequenceCopy, SelfAssignmentKeepsTheElements)
{
    CSeqTag sequence;
    AppendNew<CPauseTag>(sequence)->m_nPause = 3;
    // The detour through a reference avoids the compiler warning about assigning a variable to
    // itself.
    CSeqTag& same = sequence;
    sequence = same;
    ASSERT_EQ(sequence.m_elements.size(), 1u);
    EXPECT_EQ(sequence.m_elements[0]->GetInfo(), "PAUSE TAG\r\n  FOR: 3 ms");
}

// --- stage propagation ---------------------------------------------------------------

TEST_F(ModelTest, SetPageInAParBranchReachesTheWholeBranch)
{
    // In a sequence of kind "Par" the element that gets a new page hands its whole stage to its
    // siblings. That includes agents and moods, so Ann arrives at the act and the wait, which had
    // no agents before.
    CParTag par;
    CSeqTag* branch = par.AddBranch();
    auto* first = AppendNew<CActTag>(*branch);
    auto* second = AppendNew<CPauseTag>(*branch);
    auto* third = AppendNew<CWaitTag>(*branch);
    // The agents are set on the middle element alone, which shows that the spread goes both
    // backwards and forwards.
    second->m_pStageState->m_agents = {&m_ann};
    second->m_pStageState->m_moods[&m_ann] = kMoodUnhappy;

    second->SetPage(&m_home);

    for (CTag* element : std::vector<CTag*>{first, second, third}) {
        EXPECT_EQ(element->m_pStageState->m_pPage, &m_home);
        EXPECT_EQ(element->m_pStageState->m_agents, std::vector<CAgentSystem*>{&m_ann});
        EXPECT_EQ(element->m_pStageState->MoodOf(&m_ann), kMoodUnhappy);
    }
    // Each element still owns a snapshot of its own.
    EXPECT_NE(first->m_pStageState, third->m_pStageState);
    // The spread stays inside the branch and does not climb to the par that holds it.
    EXPECT_EQ(par.m_pStageState->m_pPage, nullptr);
}

// For every other kind of sequence the page changes on the one element and its sibling stays
// without a page.
TEST_F(ModelTest, SetPageOutsideParBranchesChangesOnlyTheElement)
{
    for (const char* kind : {"Seq", "Speak", "Think", "Consult"}) {
        CSeqTag sequence;
        sequence.m_strKind = kind;
        auto* first = AppendNew<CActTag>(sequence);
        auto* second = AppendNew<CActTag>(sequence);
        first->SetPage(&m_shop);
        EXPECT_EQ(first->m_pStageState->m_pPage, &m_shop) << kind;
        EXPECT_EQ(second->m_pStageState->m_pPage, nullptr) << kind;
    }

    CActTag loose;   // no parent: propagation has nowhere to go
    loose.SetPage(&m_shop);
    // Called directly too, because propagation must return quietly when m_pParent is null.
    loose.PropagateState();
    EXPECT_EQ(loose.m_pStageState->m_pPage, &m_shop);
}

// Setting the page on a par goes down through all its branches, nested ones included, but not
// sideways.
TEST_F(ModelTest, ParSetPageReachesEveryBranchButNotItsOwnSequence)
{
    CSeqTag outer;
    // The outer sequence is given the kind "Par", in which another element would pass the page on
    // to its siblings. That makes the null page of the sibling a real result.
    outer.m_strKind = "Par";
    auto* sibling = AppendNew<CPauseTag>(outer);
    auto* par = AppendNew<CParTag>(outer);
    CSeqTag* left = par->AddBranch();
    CSeqTag* right = par->AddBranch();
    auto* a = AppendNew<CActTag>(*left);
    auto* b = AppendNew<CActTag>(*left);
    auto* c = AppendNew<CWaitTag>(*right);
    auto* nested = AppendNew<CParTag>(*right);
    // Two levels down, in a par inside a branch, so the walk must recurse to reach it.
    auto* deep = AppendNew<CExecuteTag>(*nested->AddBranch());

    par->SetPage(&m_home);

    EXPECT_EQ(par->m_pStageState->m_pPage, &m_home);
    for (CTag* element : std::vector<CTag*>{a, b, c, nested, deep})
        EXPECT_EQ(element->m_pStageState->m_pPage, &m_home);
    EXPECT_EQ(sibling->m_pStageState->m_pPage, nullptr);
}

// The sequence has its default kind, so nothing spreads between siblings. The page reaches each
// element because the sequence goes through them, and the pause because the par passes it down.
TEST_F(ModelTest, SequenceSetPageVisitsEveryElement)
{
    CSeqTag sequence;
    auto* first = AppendNew<CActTag>(sequence);
    auto* par = AppendNew<CParTag>(sequence);
    auto* inner = AppendNew<CPauseTag>(*par->AddBranch());
    sequence.SetPage(&m_shop);
    EXPECT_EQ(first->m_pStageState->m_pPage, &m_shop);
    EXPECT_EQ(par->m_pStageState->m_pPage, &m_shop);
    EXPECT_EQ(inner->m_pStageState->m_pPage, &m_shop);
}

// --- deletion --------------------------------------------------------------------------

TEST(Deletion, SequenceDeletesEachElementInTwoStepsInOrder)
{
    // Each element is finished, contents first and then the object, before the next one is
    // touched. Deleting all contents first and the objects afterwards would give another order in
    // the log.
    std::vector<std::string> log;
    CSeqTag sequence;
    sequence.Append(std::make_unique<CProbeTag>(log, "a"));
    sequence.Append(std::make_unique<CProbeTag>(log, "b"));
    sequence.DeleteAll();
    EXPECT_TRUE(sequence.m_elements.empty());
    EXPECT_EQ(log, (std::vector<std::string>{"contents a", "destroy a", "contents b", "destroy b"}));
}

TEST(Deletion, ContainersDeleteEverythingTheyHold)
{
    std::vector<std::string> log;
    {
        // The scope ends before the log is compared. Since just six entries are allowed, the
        // destructor of the emptied par must not log anything more.
        CParTag par;
        par.AddBranch()->Append(std::make_unique<CProbeTag>(log, "p1"));
        CSeqTag* second = par.AddBranch();
        second->Append(std::make_unique<CProbeTag>(log, "p2"));
        second->Append(std::make_unique<CProbeTag>(log, "p3"));
        // Empties the par without destroying it; the text checked below shows that it can still be
        // used, now with 0 branches.
        par.DeleteContents();
        EXPECT_TRUE(par.m_branches.empty());
        EXPECT_EQ(par.GetInfo(), "PAR TAG\r\n  BRANCH: 0");
    }
    EXPECT_EQ(log, (std::vector<std::string>{"contents p1", "destroy p1", "contents p2",
                                             "destroy p2", "contents p3", "destroy p3"}));

    // The same log is used for the three containers, so it starts empty for each of them.
    log.clear();
    CConsultTag consult;
    consult.AddTest(std::make_unique<CTestTag>())
        ->m_body.Append(std::make_unique<CProbeTag>(log, "c1"));
    consult.AddTest(std::make_unique<CTestTag>())
        ->m_body.Append(std::make_unique<CProbeTag>(log, "c2"));
    consult.DeleteContents();
    EXPECT_TRUE(consult.m_tests.empty());
    EXPECT_EQ(log, (std::vector<std::string>{"contents c1", "destroy c1", "contents c2", "destroy c2"}));

    log.clear();
    CSpeakTag speak;
    speak.m_content.Append(std::make_unique<CProbeTag>(log, "s1"));
    // For a speak the elements go, while the content sequence itself remains as a member and is
    // merely empty.
    speak.DeleteContents();
    EXPECT_TRUE(speak.m_content.m_elements.empty());
    EXPECT_EQ(log, (std::vector<std::string>{"contents s1", "destroy s1"}));
}

// Here nobody calls DeleteContents; the end of the scope alone must take down the par, its branch,
// the consult, the test and the probe at the bottom.
TEST(Deletion, DestroyingATreeFreesEveryElement)
{
    std::vector<std::string> log;
    {
        CSeqTag root;
        auto* par = AppendNew<CParTag>(root);
        auto* consult = AppendNew<CConsultTag>(*par->AddBranch());
        consult->AddTest(std::make_unique<CTestTag>())
            ->m_body.Append(std::make_unique<CProbeTag>(log, "deep"));
        root.Append(std::make_unique<CProbeTag>(log, "top"));
    }
    // Two probes with two entries each make four, so both deletion steps also run when a tree is
    // simply destroyed, and neither runs twice. The order between "deep" and "top" is left open.
    EXPECT_EQ(log.size(), 4u);
    EXPECT_NE(std::find(log.begin(), log.end(), "destroy deep"), log.end());
    EXPECT_NE(std::find(log.begin(), log.end(), "destroy top"), log.end());
}

}  // namespace
