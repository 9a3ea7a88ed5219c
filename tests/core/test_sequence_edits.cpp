// Edits of the script's sequences: insertion and taking out at an index,
// labels following their elements in and out of the registry without a
// dangling go-to, page inheritance, the In/Out stage cycle, and stage
// records that put every snapshot back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "canvas/LayoutDump.h"
#include "generator/PresentationWriter.h"
#include "model/KorvelDoc.h"
#include "model/ScriptEdits.h"
#include "support/ScriptFiles.h"
#include "xalo/DocumentFile.h"

namespace {

// Main sequence: 0 speak, 1 label "start", 2 consult (test 0 holds label
// "inner" and a go-to to "start"), 3 par with two branches, 4 go-to "start",
// 5 move, 6 go-to "inner".
const std::string kFixture = std::string(KORVEL_SOURCE_DIR) + "/tests/data/script-edits.xlo";

class SequenceEdits : public testing::Test {
protected:
    void SetUp() override
    {
        UseBuildData(m_doc);
        const COpenReport report = OpenDocument(m_doc, kFixture);
        ASSERT_TRUE(report.IsEmpty()) << report.m_strMessageBox;
        ASSERT_EQ(Main().m_elements.size(), 7u);
        m_original = XaloText(m_doc);
    }

    CSeqTag& Main() { return m_doc.m_root; }
    // Indexes count the sequence as it stands now, so they shift after an insertion or a taking
    // out. An index past the end throws from at() and fails the test. References to the elements
    // themselves stay good across such shifts, since the sequence holds them by pointer.
    CTag& At(std::size_t index) { return *Main().m_elements.at(index); }
    // The cast is to a reference, so an element of another kind throws std::bad_cast at once
    // instead of giving a null pointer to check.
    template <class T>
    T& As(std::size_t index) { return dynamic_cast<T&>(At(index)); }
    CConsultTag& Consult() { return As<CConsultTag>(2); }
    CParTag& Par() { return As<CParTag>(3); }
    CSeqTag& BodyOfTest(std::size_t test) { return Consult().m_tests.at(test)->m_body; }

    // Lists the ids in registry order, which the tests compare as well as the content. Each id is
    // read through the registry's pointer, so a label must still be alive while it is listed.
    std::vector<std::string> Registry() const
    {
        std::vector<std::string> ids;
        for (const CLabelTag* label : m_doc.m_labels)
            ids.push_back(label->m_strId);
        return ids;
    }
    // Joins the element names with single blanks and looks at this one sequence only; what lies
    // inside a consult or a par does not show.
    std::string Kinds(const CSeqTag& sequence) const
    {
        std::string kinds;
        for (const auto& element : sequence.m_elements)
            kinds += (kinds.empty() ? "" : " ") + element->m_strName;
        return kinds;
    }

    CKorvelDoc m_doc;
    // Taken from the writer right after opening, not from the file's bytes, so that later
    // comparisons see only what an edit changed and not how the file was laid out.
    std::string m_original;
};

TEST_F(SequenceEdits, InsertAndTakeAtEveryPlaceKeepOrderAndParents)
{
    struct Case { std::size_t index; const char* kinds; };
    const Case cases[] = {
        {0, "Pause Speak Label Consult Par Goto Move Goto"},
        {3, "Speak Label Consult Pause Par Goto Move Goto"},
        {7, "Speak Label Consult Par Goto Move Goto Pause"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        auto pause = std::make_unique<CPauseTag>();
        CTag* placed = Main().InsertAt(c.index, std::move(pause));
        EXPECT_EQ(placed->m_pParent, &Main());
        EXPECT_EQ(Kinds(Main()), c.kinds);

        std::unique_ptr<CTag> taken = Main().TakeAt(c.index);
        EXPECT_EQ(taken.get(), placed);
        EXPECT_EQ(taken->m_pParent, nullptr);
        EXPECT_EQ(XaloText(m_doc), m_original);
    }
}

TEST_F(SequenceEdits, AnElementEnteringAParBranchShowsTheParsStage)
{
    CSeqTag& branch = *Par().m_branches.at(1);
    auto move = std::make_unique<CMoveTag>();
    // The move arrives with a page of its own, and entering the branch replaces it: page and
    // agents are both compared with the par's stage afterwards.
    move->m_pStageState->m_pPage = m_doc.m_pages.at(1).get();
    CTag* placed = branch.InsertAt(1, std::move(move));
    EXPECT_EQ(placed->m_pStageState->m_pPage, Par().m_pStageState->m_pPage);
    EXPECT_EQ(placed->m_pStageState->m_agents, Par().m_pStageState->m_agents);
    EXPECT_EQ(Kinds(branch), "Pause Move Wait");

    // A sequence of any other kind keeps the element's own stage.
    auto pause = std::make_unique<CPauseTag>();
    CTag* top = Main().InsertAt(0, std::move(pause));
    EXPECT_EQ(top->m_pStageState->m_pPage, nullptr);
}

TEST_F(SequenceEdits, ATakenLabelLeavesTheRegistryAndItsGotosCountAsUndefined)
{
    ASSERT_EQ(Registry(), (std::vector<std::string>{"start", "inner"}));
    auto& jump = As<CGotoTag>(4);
    CLabelTag* start = &As<CLabelTag>(1);
    ASSERT_EQ(jump.m_pLabel, start);
    EXPECT_FALSE(HasMissingLabel(jump));
    const std::string pageBefore = BuildPresentation(m_doc);
    ASSERT_NE(pageBefore.find("goto(\"start\")"), std::string::npos);

    CDetachedElement detached = TakeElement(m_doc, Main(), 1);
    EXPECT_EQ(detached.m_pElement.get(), start);
    EXPECT_EQ(Registry(), (std::vector<std::string>{"inner"}));
    ASSERT_EQ(detached.m_labels.size(), 1u);
    EXPECT_EQ(detached.m_labels[0].m_nIndex, 0u);
    EXPECT_TRUE(HasMissingLabel(jump));
    // The go-to still names its label in the file, and the page jumps nowhere.
    EXPECT_NE(XaloText(m_doc).find("<goto to=\"start\"/>"), std::string::npos);
    const std::string pageWithout = BuildPresentation(m_doc);
    EXPECT_EQ(pageWithout.find("goto(\"start\")"), std::string::npos);
    EXPECT_EQ(pageWithout.find("case \"start\""), std::string::npos);

    InsertElement(m_doc, Main(), 1, std::move(detached));
    EXPECT_EQ(Registry(), (std::vector<std::string>{"start", "inner"}));
    EXPECT_FALSE(HasMissingLabel(jump));
    EXPECT_EQ(XaloText(m_doc), m_original);
    EXPECT_EQ(BuildPresentation(m_doc), pageBefore);
}

TEST_F(SequenceEdits, LabelsInsideATakenElementFollowIt)
{
    CLabelTag* inner = dynamic_cast<CLabelTag*>(BodyOfTest(0).m_elements.at(0).get());
    ASSERT_NE(inner, nullptr);
    const auto& jumpToInner = As<CGotoTag>(6);
    CSeqTag* body = &BodyOfTest(0);

    CDetachedElement consult = TakeElement(m_doc, Main(), 2);
    EXPECT_EQ(Registry(), (std::vector<std::string>{"start"}));
    EXPECT_EQ(inner->m_pParent, nullptr);
    EXPECT_TRUE(HasMissingLabel(jumpToInner));
    EXPECT_EQ(BuildPresentation(m_doc).find("goto(\"inner\")"), std::string::npos);

    // Put back elsewhere, the labels hang in their own sequences again.
    InsertElement(m_doc, Main(), 5, std::move(consult));
    EXPECT_EQ(inner->m_pParent, body);
    EXPECT_EQ(Registry(), (std::vector<std::string>{"start", "inner"}));
    EXPECT_FALSE(HasMissingLabel(jumpToInner));
    EXPECT_EQ(Kinds(Main()), "Speak Label Par Goto Move Consult Goto");
}

TEST_F(SequenceEdits, RegistryPlacesComeBackInReverseOrderOfTaking)
{
    m_doc.AddUnplacedLabel("ahead");   // goes to the front of the registry
    ASSERT_EQ(Registry(), (std::vector<std::string>{"ahead", "start", "inner"}));
    CDetachedElement consult = TakeElement(m_doc, Main(), 2);
    CDetachedElement label = TakeElement(m_doc, Main(), 1);
    EXPECT_EQ(Registry(), (std::vector<std::string>{"ahead"}));
    InsertElement(m_doc, Main(), 1, std::move(label));
    InsertElement(m_doc, Main(), 2, std::move(consult));
    EXPECT_EQ(Registry(), (std::vector<std::string>{"ahead", "start", "inner"}));
    EXPECT_EQ(XaloText(m_doc), m_original);
}

TEST_F(SequenceEdits, NewLabelsAreAppendedToTheRegistry)
{
    auto label = std::make_unique<CLabelTag>();
    label->m_strId = "late";
    // A bare element carries no recorded registry places, so its label goes to the end of the
    // registry even though the element goes to the front of the sequence.
    CTag* placed = InsertElement(m_doc, Main(), 0, std::move(label));
    EXPECT_EQ(placed->m_pParent, &Main());
    EXPECT_EQ(Registry(), (std::vector<std::string>{"start", "inner", "late"}));

    auto par = std::make_unique<CParTag>();
    auto nested = std::make_unique<CLabelTag>();
    nested->m_strId = "deep";
    CSeqTag* branch = par->AddBranch();
    branch->Append(std::move(nested));
    // The label sits two levels down, in a branch of the par, and is registered along with the
    // element that holds it.
    InsertElement(m_doc, Main(), 0, std::move(par));
    EXPECT_EQ(Registry(), (std::vector<std::string>{"start", "inner", "late", "deep"}));
    EXPECT_EQ(m_doc.m_labels.back()->m_pParent, branch);
}

TEST_F(SequenceEdits, DiscardedLabelsStayAliveForTheGotosThatPointAtThem)
{
    CDetachedElement consult = TakeElement(m_doc, Main(), 2);
    CDetachedElement start = TakeElement(m_doc, Main(), 1);
    DiscardElement(m_doc, std::move(consult.m_pElement));
    DiscardElement(m_doc, std::move(start.m_pElement));
    ASSERT_EQ(m_doc.m_retiredLabels.size(), 2u);
    EXPECT_TRUE(m_doc.m_labels.empty());

    // Both go-tos still read their labels (a freed label would trip the
    // sanitizer build here) and are written and converted as undefined.
    EXPECT_EQ(As<CGotoTag>(2).GetInfo(), "GOTO: start");
    EXPECT_EQ(As<CGotoTag>(4).GetInfo(), "GOTO: inner");
    EXPECT_TRUE(HasMissingLabel(As<CGotoTag>(2)));
    EXPECT_TRUE(HasMissingLabel(As<CGotoTag>(4)));
    const std::string page = BuildPresentation(m_doc);
    EXPECT_EQ(page.find("goto(\""), std::string::npos);

    // A clear empties the keep with everything else.
    m_doc.Clear();
    EXPECT_TRUE(m_doc.m_retiredLabels.empty());
}

TEST_F(SequenceEdits, NewElementsInheritThePageOfTheElementTheyPrecede)
{
    CBackgroundPage* first = m_doc.m_pages.at(0).get();
    CBackgroundPage* second = m_doc.m_pages.at(1).get();
    struct Case { std::size_t index; CBackgroundPage* own; CBackgroundPage* expected; };
    const Case cases[] = {{5, nullptr, second}, {0, second, first}, {7, first, first}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        CPauseTag pause;
        pause.m_pStageState->m_pPage = c.own;
        InheritPage(Main(), c.index, pause);
        EXPECT_EQ(pause.m_pStageState->m_pPage, c.expected);
    }

    // A new element that already names the branch it goes to (a consult's
    // preset) hands nothing to the branch's elements before it is in.
    CSeqTag& branch = *Par().m_branches.at(0);
    CPauseTag pause;
    pause.m_pParent = &branch;
    InheritPage(branch, 0, pause);
    EXPECT_EQ(pause.m_pParent, &branch);
    EXPECT_EQ(XaloText(m_doc), m_original);

    // A par takes the page for everything inside.
    CParTag par;
    CTag* act = par.AddBranch()->Append(std::make_unique<CActTag>());
    InheritPage(Main(), 5, par);
    EXPECT_EQ(act->m_pStageState->m_pPage, second);
}

TEST_F(SequenceEdits, AConsultTakesTheKindOfItsSequenceForItsTests)
{
    // The consult stays where it is in the main sequence; only the kind is taken from the sequence
    // passed in, and it reaches the body of every test. The second call turns it back.
    AdoptSequenceKind(Consult(), *Par().m_branches.at(0));
    EXPECT_EQ(BodyOfTest(0).m_strKind, "Par");
    EXPECT_EQ(BodyOfTest(1).m_strKind, "Par");
    AdoptSequenceKind(Consult(), Main());
    EXPECT_EQ(BodyOfTest(1).m_strKind, "Seq");
    AdoptSequenceKind(At(0), *Par().m_branches.at(0));   // not a consult: nothing to adopt
}

// A consult in a par branch gives its tests the kind "Par", which only
// decides what may be placed in them: their elements keep their own stages
// through page edits, insertions, In/Out clicks and the canvas's layout.
TEST_F(SequenceEdits, TestsOfAConsultInABranchKeepTheirOwnStages)
{
    CSeqTag& branch = *Par().m_branches.at(0);
    AdoptSequenceKind(Consult(), branch);
    CSeqTag& body = BodyOfTest(0);
    ASSERT_EQ(body.m_strKind, "Par");
    EXPECT_TRUE(branch.IsParBranch());
    EXPECT_FALSE(body.IsParBranch());

    DumpLayout(m_doc.m_root, 120, 600);
    EXPECT_EQ(XaloText(m_doc), m_original);

    CBackgroundPage* first = m_doc.m_pages.at(0).get();
    CBackgroundPage* second = m_doc.m_pages.at(1).get();
    CTag& label = *body.m_elements.at(0);
    CTag& jump = *body.m_elements.at(1);
    label.SetPage(second);
    EXPECT_EQ(label.m_pStageState->m_pPage, second);
    EXPECT_EQ(jump.m_pStageState->m_pPage, first);

    auto pause = std::make_unique<CPauseTag>();
    pause->m_pStageState->m_pPage = second;
    CTag* placed = body.InsertAt(2, std::move(pause));
    EXPECT_EQ(placed->m_pStageState->m_pPage, second);

    CAgentSystem& a2 = *m_doc.m_agents.at(1);
    EXPECT_EQ(ParOfBranch(jump), nullptr);
    EXPECT_EQ(InOutChangeFor(jump, a2), EInOutChange::PutOn);
    ApplyInOut(jump, a2);
    EXPECT_TRUE(jump.m_pStageState->HasAgent(&a2));
    EXPECT_EQ(jump.m_pStageState->MoodOf(&a2), kMoodHappy);
    EXPECT_FALSE(label.m_pStageState->HasAgent(&a2));
    EXPECT_FALSE(Consult().m_pStageState->HasAgent(&a2));
}

// Same page, agents in the same order and the same moods.
bool SameStage(const CStageState& a, const CStageState& b)
{
    if (a.m_pPage != b.m_pPage || a.m_agents != b.m_agents)
        return false;
    for (const CAgentSystem* agent : a.m_agents)
        if (a.MoodOf(agent) != b.MoodOf(agent))
            return false;
    return true;
}

// A stage unlike the par's of the fixture: the second page, a2 unhappy.
void GiveOtherStage(CTag& element, CKorvelDoc& document)
{
    CStageState& stage = *element.m_pStageState;
    stage.m_pPage = document.m_pages.at(1).get();
    stage.m_agents = {document.m_agents.at(1).get()};
    stage.m_moods[document.m_agents.at(1).get()] = kMoodUnhappy;
}

// The model, not the canvas, keeps every element of a par branch on the
// par's stage: whatever enters a branch takes it (and a par that enters
// hands it on to its own branches), a page given inside a branch gives way
// to it, and an opened script is settled once. A consult's tests keep
// their own stages throughout.
TEST_F(SequenceEdits, ElementsOfAParBranchShowTheParsStageAfterEveryEdit)
{
    CParTag& par = Par();
    GiveOtherStage(par, m_doc);
    SpreadParStage(par);
    const CStageState& shown = *par.m_pStageState;
    CSeqTag& left = *par.m_branches.at(0);
    CSeqTag& right = *par.m_branches.at(1);

    auto pause = std::make_unique<CPauseTag>();
    CTag* plain = InsertElement(m_doc, left, 0, std::move(pause));
    EXPECT_TRUE(SameStage(*plain->m_pStageState, shown));

    auto inner = std::make_unique<CParTag>();
    CSeqTag* innerBranch = inner->AddBranch();
    CTag* deep = innerBranch->Append(std::make_unique<CWaitTag>());
    deep->m_pStageState->m_pPage = m_doc.m_pages.at(0).get();
    CTag* nested = InsertElement(m_doc, right, 1, std::move(inner));
    EXPECT_TRUE(SameStage(*nested->m_pStageState, shown));
    EXPECT_TRUE(SameStage(*deep->m_pStageState, shown));

    CTag* testElement = BodyOfTest(0).m_elements.at(0).get();
    const CStageState testStage = *testElement->m_pStageState;
    CDetachedElement consult = TakeElement(m_doc, Main(), 2);
    AdoptSequenceKind(*consult.m_pElement, left);
    CTag* moved = InsertElement(m_doc, left, 1, std::move(consult));
    EXPECT_TRUE(SameStage(*moved->m_pStageState, shown));
    EXPECT_TRUE(SameStage(*testElement->m_pStageState, testStage));

    CBackgroundPage* first = m_doc.m_pages.at(0).get();
    for (CTag* assigned : {plain, nested, deep}) {
        AssignPage(*assigned, first);
        for (CTag* element : {plain, nested, deep, moved})
            EXPECT_TRUE(SameStage(*element->m_pStageState, shown)) << assigned->m_strName;
    }
    AssignPage(par, first);
    EXPECT_EQ(par.m_pStageState->m_pPage, first);
    for (CTag* element : {plain, nested, deep, moved})
        EXPECT_TRUE(SameStage(*element->m_pStageState, shown)) << element->m_strName;
    EXPECT_TRUE(SameStage(*testElement->m_pStageState, testStage));
}

// A file may give a branch a scene of its own; settling the opened script
// puts every branch, at any depth, on its par's stage, outer pars first, and
// leaves the consult's tests and everything outside branches alone.
TEST_F(SequenceEdits, SettlingAnOpenedScriptPutsEveryBranchOnItsParsStage)
{
    CParTag& par = Par();
    CSeqTag& left = *par.m_branches.at(0);
    auto* inner = static_cast<CParTag*>(left.Append(std::make_unique<CParTag>()));
    CTag* deep = inner->AddBranch()->Append(std::make_unique<CWaitTag>());
    for (CTag* element : {static_cast<CTag*>(inner), deep, left.m_elements.front().get()})
        GiveOtherStage(*element, m_doc);
    const CStageState speakStage = *At(0).m_pStageState;
    CTag* testElement = BodyOfTest(0).m_elements.at(0).get();
    const CStageState testStage = *testElement->m_pStageState;

    SettleParStages(Main());

    for (const CSeqTag* branch : {&left, par.m_branches.at(1).get(), inner->m_branches.at(0).get()})
        for (const auto& element : branch->m_elements)
            EXPECT_TRUE(SameStage(*element->m_pStageState, *par.m_pStageState)) << element->m_strName;
    EXPECT_TRUE(SameStage(*At(0).m_pStageState, speakStage));
    EXPECT_TRUE(SameStage(*testElement->m_pStageState, testStage));
}

TEST_F(SequenceEdits, InOutCyclesAnAgentThroughTheMoodsOfAPlainElement)
{
    CAgentSystem& a2 = *m_doc.m_agents.at(1);
    CTag& speak = At(0);
    const std::vector<CAgentSystem*> before = speak.m_pStageState->m_agents;
    const struct { EInOutChange change; short mood; bool onStage; } steps[] = {
        {EInOutChange::PutOn, kMoodHappy, true},
        {EInOutChange::NextMood, kMoodNeutral, true},
        {EInOutChange::NextMood, kMoodUnhappy, true},
        {EInOutChange::TakeOff, 0, false},
    };
    for (const auto& step : steps) {
        EXPECT_EQ(InOutChangeFor(speak, a2), step.change);
        ApplyInOut(speak, a2);
        EXPECT_EQ(speak.m_pStageState->HasAgent(&a2), step.onStage);
        EXPECT_EQ(speak.m_pStageState->MoodOf(&a2), step.mood);
    }
    EXPECT_EQ(speak.m_pStageState->m_agents, before);
    EXPECT_EQ(XaloText(m_doc), m_original);
}

TEST_F(SequenceEdits, InOutOnAParBranchTogglesTheParsStageForEveryBranch)
{
    CAgentSystem& a2 = *m_doc.m_agents.at(1);
    // The change is made through an element of the second branch, while act lies in the first, so
    // the checks show it reaching the par and both branches.
    CTag& wait = *Par().m_branches.at(1)->m_elements.at(1);
    CTag& act = *Par().m_branches.at(0)->m_elements.at(0);
    const std::vector<CAgentSystem*> ownBefore = wait.m_pStageState->m_agents;

    EXPECT_EQ(InOutChangeFor(wait, a2), EInOutChange::PutOn);
    ApplyInOut(wait, a2);
    EXPECT_TRUE(Par().m_pStageState->HasAgent(&a2));
    EXPECT_EQ(Par().m_pStageState->m_agents.back(), &a2);
    EXPECT_EQ(Par().m_pStageState->MoodOf(&a2), 0);   // moods untouched
    EXPECT_TRUE(act.m_pStageState->HasAgent(&a2));
    EXPECT_TRUE(wait.m_pStageState->HasAgent(&a2));

    // Here the second step already takes the agent off: in a par there are just two states, with
    // no round through the moods.
    EXPECT_EQ(InOutChangeFor(wait, a2), EInOutChange::TakeOff);
    ApplyInOut(wait, a2);
    EXPECT_FALSE(Par().m_pStageState->HasAgent(&a2));
    EXPECT_EQ(wait.m_pStageState->m_agents, ownBefore);
}

TEST_F(SequenceEdits, AStageRecordPutsBackWhatSetPageSpreads)
{
    CStageRecord record;
    CSeqTag& branch = *Par().m_branches.at(1);
    record.CaptureWithin(Par());
    record.CaptureElementsOf(branch);
    CBackgroundPage* second = m_doc.m_pages.at(1).get();
    Par().SetPage(second);
    branch.m_elements.at(0)->SetPage(nullptr);   // spreads over its branch
    EXPECT_EQ(branch.m_elements.at(1)->m_pStageState->m_pPage, nullptr);
    record.Restore();
    EXPECT_EQ(XaloText(m_doc), m_original);
    EXPECT_EQ(branch.m_elements.at(1)->m_pStageState->m_pPage, m_doc.m_pages.at(0).get());
}

TEST_F(SequenceEdits, IsWithinFindsEveryNestedSequence)
{
    EXPECT_TRUE(IsWithin(BodyOfTest(1), Consult()));
    EXPECT_TRUE(IsWithin(*Par().m_branches.at(1), Par()));
    // The content of a speak counts as a nested sequence too, not only test bodies and par
    // branches.
    EXPECT_TRUE(IsWithin(dynamic_cast<CSpeakTag&>(At(0)).m_content, At(0)));
    // The relation runs one way: the main sequence holds the consult and so is not within it.
    EXPECT_FALSE(IsWithin(Main(), Consult()));
    EXPECT_FALSE(IsWithin(*Par().m_branches.at(0), Consult()));
}

}  // namespace
