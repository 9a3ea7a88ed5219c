// Where the canvas may place a new element of each kind, and what it says
// when it may not: the document must hold what the kind needs, a go-to a
// label, labels and go-tos go only into plain sequences, and the kinds
// made from the current agent and page wait for both. A placed element
// takes its presets.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "model/KorvelDoc.h"
#include "model/Placement.h"
#include "model/ScriptEdits.h"

namespace {

enum class Target { Main, ParBranch, LoadedTestBody, PlainTestBody };

struct CPlacementCase {
    const char* name;
    EElementKind kind;
    bool agents, pages, labels;         // what the document holds
    bool currentAgent, currentPage;     // what the panel has chosen
    Target target;
    std::optional<CPlacementRefusal> refusal;
};

const CPlacementRefusal kNoAgent{"Agent Needed", "Create an agent first!"};
const CPlacementRefusal kNoPage{"Page Needed", "Create a page first!"};
const CPlacementRefusal kNoCurrentAgent{"Agent Needed", "Choose an agent in the panel first!"};
const CPlacementRefusal kNoCurrentPage{"Page Needed", "Choose a page in the panel first!"};
const CPlacementRefusal kNoLabel{"Label Needed", "Create a label first!"};
const CPlacementRefusal kLabelPlace{"Wrong place", "Cannot place a Label here!"};
const CPlacementRefusal kGotoPlace{"Wrong place", "Cannot place a Goto here!"};

const CPlacementCase kCases[] = {
    {"speak, nothing at all", EElementKind::Speak, false, false, false, false, false, Target::Main, kNoAgent},
    {"think, a page but no agent", EElementKind::Think, false, true, false, false, true, Target::Main, kNoAgent},
    {"move, an agent but no page", EElementKind::Move, true, false, false, true, false, Target::Main, kNoPage},
    {"act, both but none chosen", EElementKind::Act, true, true, false, false, false, Target::Main,
     kNoCurrentAgent},
    {"speak, no page chosen", EElementKind::Speak, true, true, false, true, false, Target::Main, kNoCurrentPage},
    {"speak into a par branch", EElementKind::Speak, true, true, false, true, true, Target::ParBranch,
     std::nullopt},
    {"pause, nothing at all", EElementKind::Pause, false, false, false, false, false, Target::Main, std::nullopt},
    {"emotion, execute and wait ask nothing", EElementKind::Emotion, false, false, false, false, false,
     Target::ParBranch, std::nullopt},
    {"execute", EElementKind::Execute, false, false, false, false, false, Target::LoadedTestBody, std::nullopt},
    {"wait", EElementKind::Wait, false, false, false, false, false, Target::Main, std::nullopt},
    {"consult into a branch", EElementKind::Consult, false, false, false, false, false, Target::ParBranch,
     std::nullopt},
    {"par into a test body", EElementKind::Par, false, false, false, false, false, Target::LoadedTestBody,
     std::nullopt},
    {"label into the main sequence", EElementKind::Label, false, false, false, false, false, Target::Main,
     std::nullopt},
    {"label into a plain test body", EElementKind::Label, false, false, false, false, false,
     Target::PlainTestBody, std::nullopt},
    {"label into a par branch", EElementKind::Label, true, true, true, true, true, Target::ParBranch, kLabelPlace},
    {"label into a test body as loaded", EElementKind::Label, false, false, false, false, false,
     Target::LoadedTestBody, kLabelPlace},
    {"go-to, no label", EElementKind::Goto, true, true, false, true, true, Target::Main, kNoLabel},
    {"go-to, no label and a wrong place", EElementKind::Goto, false, false, false, false, false,
     Target::ParBranch, kNoLabel},
    {"go-to into a par branch", EElementKind::Goto, false, false, true, false, false, Target::ParBranch,
     kGotoPlace},
    {"go-to into a test body as loaded", EElementKind::Goto, false, false, true, false, false,
     Target::LoadedTestBody, kGotoPlace},
    {"go-to into a plain test body", EElementKind::Goto, false, false, true, false, false, Target::PlainTestBody,
     std::nullopt},
};

// A document that holds what a case asks for, and the four kinds of target.
class CPlacementScript {
public:
    explicit CPlacementScript(const CPlacementCase& c)
    {
        if (c.agents)
            m_doc.AddAgent("MSAgent", "a1", "Merlin");
        if (c.pages)
            m_doc.AddBackgroundPage("p1.html");
        if (c.labels) {
            auto label = std::make_unique<CLabelTag>();
            label->m_strId = "start";
            InsertElement(m_doc, m_doc.m_root, 0, std::move(label));
        }
        auto par = std::make_unique<CParTag>();
        m_pBranch = par->AddBranch();
        InsertElement(m_doc, m_doc.m_root, m_doc.m_root.m_elements.size(), std::move(par));
        m_consult.AddTest(std::make_unique<CTestTag>());
        m_consult.AddTest(std::make_unique<CTestTag>())->m_body.m_strKind = "Seq";
        m_presets.m_pAgent = c.currentAgent ? m_doc.m_agents.front().get() : nullptr;
        m_presets.m_pPage = c.currentPage ? m_doc.m_pages.front().get() : nullptr;
    }

    CSeqTag& TargetOf(Target target)
    {
        switch (target) {
        case Target::Main: return m_doc.m_root;
        case Target::ParBranch: return *m_pBranch;
        case Target::LoadedTestBody: return m_consult.m_tests[0]->m_body;
        case Target::PlainTestBody: return m_consult.m_tests[1]->m_body;
        }
        return m_doc.m_root;
    }

    CKorvelDoc m_doc;
    CPlacementPresets m_presets;

private:
    CSeqTag* m_pBranch = nullptr;
    CConsultTag m_consult;
};

std::string Describe(const std::optional<CPlacementRefusal>& refusal)
{
    return refusal ? refusal->m_strCaption + ": " + refusal->m_strText : "placed";
}

}  // namespace

TEST(Placement, EachKindIsRefusedOrPlacedAsItsRulesSay)
{
    for (const CPlacementCase& c : kCases) {
        CPlacementScript script(c);
        const auto refusal = RefusePlacement(c.kind, script.m_doc, script.TargetOf(c.target), script.m_presets);
        EXPECT_EQ(Describe(refusal), Describe(c.refusal)) << c.name;
    }
}

// Every kind that is not refused in a full document can be placed into the
// main sequence; the plain-sequence kinds alone are refused in a branch.
TEST(Placement, OnlyLabelsAndGotosStayOutOfParBranches)
{
    CPlacementScript script({"", EElementKind::Bare, true, true, true, true, true, Target::Main, std::nullopt});
    for (const CElementKindTraits& traits : kElementKinds) {
        EXPECT_EQ(RefusePlacement(traits.m_eKind, script.m_doc, script.TargetOf(Target::Main), script.m_presets),
                  std::nullopt)
            << traits.m_strName;
        const auto inBranch =
            RefusePlacement(traits.m_eKind, script.m_doc, script.TargetOf(Target::ParBranch), script.m_presets);
        EXPECT_EQ(inBranch.has_value(), traits.m_bOnlyInPlainSequence) << traits.m_strName;
    }
}

TEST(Placement, ANewElementTakesItsPresets)
{
    CPlacementScript script({"", EElementKind::Bare, true, true, false, true, true, Target::Main, std::nullopt});
    CAgentSystem* agent = script.m_presets.m_pAgent;
    CBackgroundPage* page = script.m_presets.m_pPage;
    CSeqTag& branch = script.TargetOf(Target::ParBranch);
    for (const CElementKindTraits& traits : kElementKinds) {
        SCOPED_TRACE(std::string(traits.m_strName));
        const auto element = NewPlacedElement(traits.m_eKind, branch, script.m_presets);
        EXPECT_EQ(element->Kind(), traits.m_eKind);
        EXPECT_EQ(element->m_pStageState->m_pPage, page);
        EXPECT_EQ(AgentOf(*element), traits.m_bCarriesAgent ? agent : nullptr);
        // A consult's dialog reads the sequence it goes into; nothing else
        // hangs anywhere before it is inserted.
        EXPECT_EQ(element->m_pParent, traits.m_eKind == EElementKind::Consult ? &branch : nullptr);
    }
    const auto bare = NewPlacedElement(EElementKind::Speak, branch, CPlacementPresets{});
    EXPECT_EQ(AgentOf(*bare), nullptr);
    EXPECT_EQ(bare->m_pStageState->m_pPage, nullptr);
}

// Whether a kind can be chosen for the Action mode is a question of the
// current agent and page alone: the eight kinds that need neither are
// served before the script has any, the agents' kinds only by both.
TEST(Placement, TheCurrentSelectionsServeAKindExactlyWhenItCanBeMade)
{
    const struct {
        EElementKind kind;
        bool agent, page, served;
    } cases[] = {
        {EElementKind::Pause, false, false, true},   {EElementKind::Emotion, false, false, true},
        {EElementKind::Execute, false, false, true}, {EElementKind::Wait, false, false, true},
        {EElementKind::Label, false, false, true},   {EElementKind::Goto, false, false, true},
        {EElementKind::Consult, false, false, true}, {EElementKind::Par, false, false, true},
        {EElementKind::Speak, false, false, false},  {EElementKind::Think, true, false, false},
        {EElementKind::Move, false, true, false},    {EElementKind::Act, true, true, true},
        {EElementKind::Speak, true, true, true},
    };
    CPlacementScript script({"", EElementKind::Bare, true, true, false, true, true, Target::Main, std::nullopt});
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(TraitsOf(c.kind).m_strName) + (c.agent ? " agent" : "") + (c.page ? " page" : ""));
        const CPlacementPresets presets{c.agent ? script.m_presets.m_pAgent : nullptr,
                                        c.page ? script.m_presets.m_pPage : nullptr};
        EXPECT_EQ(PresetsServe(c.kind, presets), c.served);
        // The refusal that a click or the Insert menu shows says the same.
        EXPECT_EQ(RefuseKind(c.kind, script.m_doc, presets).has_value(), !c.served);
    }
    // In an empty document the refusal names what to create, not to choose.
    EXPECT_EQ(Describe(RefuseKind(EElementKind::Speak, CKorvelDoc{}, CPlacementPresets{})), Describe(kNoAgent));
    EXPECT_EQ(RefuseKind(EElementKind::Goto, CKorvelDoc{}, CPlacementPresets{}), std::nullopt);
}
