/*
 * Makes agent records, searches the script for the users of a spot or a page, and notes targets
 * added to a page. Both searches walk the script with ForEachElement and compare spots and pages
 * by address, so another record of the same name does not match there. Their results are borrowed
 * pointers, good only while the elements and agents live. CRegisteredTarget keeps state between
 * two calls: Register notes what it added, and Withdraw takes back just that.
 */
#include "model/RegistryEdits.h"

#include <algorithm>

std::unique_ptr<CAgentSystem> MakeAgent(const std::string& system, const std::string& name,
                                        const std::string& character)
{
    std::unique_ptr<CAgentSystem> agent;
    // The comparison is exact, so "msagent" gives null. The new agent belongs to the caller and is
    // in no document yet.
    if (system == "MSAgent")
        agent = std::make_unique<CAgentSystem>(EAgentSystem::MSAgent);
    else if (system == "Tovik")
        agent = std::make_unique<CAgentSystem>(EAgentSystem::Tovik);
    else
        return nullptr;
    agent->m_strId = name;
    agent->m_strCharacter = character;
    agent->m_strSystem = system;
    agent->m_nAgreeableness = 50;
    agent->m_nActivity = 50;
    agent->m_nPosition = kPositionXY;
    agent->m_nX = 0;
    agent->m_nY = 0;
    return agent;
}

// An element is visited before what it holds. The loops run over the live lists, so `visit` may
// change an element but must not insert into or erase from a list being walked.
void ForEachElement(const CSeqTag& sequence, const std::function<void(CTag&)>& visit)
{
    for (const std::unique_ptr<CTag>& element : sequence.m_elements) {
        visit(*element);
        switch (element->Traits().m_eShape) {
        case EContainerShape::Content: ForEachElement(static_cast<const CSpeakTag&>(*element).m_content, visit); break;
        case EContainerShape::Consult:
            for (const std::unique_ptr<CTestTag>& test : static_cast<const CConsultTag&>(*element).m_tests) {
                // A test is handed to the visitor as an element of its own, while a par's branches
                // are only walked through.
                visit(*test);
                ForEachElement(test->m_body, visit);
            }
            break;
        case EContainerShape::Par:
            for (const std::unique_ptr<CSeqTag>& branch : static_cast<const CParTag&>(*element).m_branches)
                ForEachElement(*branch, visit);
            break;
        case EContainerShape::Plain:
        case EContainerShape::Test: break;
        }
    }
}

CSpotUsers FindSpotUsers(const CKorvelDoc& doc, const CSpot& spot)
{
    CSpotUsers users;
    // Whatever its kind of target, a move that holds the spot would lose it.
    ForEachElement(doc.m_root, [&](CTag& element) {
        auto* move = element.Kind() == EElementKind::Move ? static_cast<CMoveTag*>(&element) : nullptr;
        if (move && move->m_pSpot == &spot)
            users.m_moves.push_back(move);
    });

    // Agents name their spot; another spot of the same name still serves them.
    const bool nameStaysDeclared =
        std::any_of(doc.m_spots.begin(), doc.m_spots.end(), [&spot](const auto& other) {
            return other.get() != &spot && other->m_strId == spot.m_strId;
        });
    // With two spots named "A", losing one lists the moves that point at it but no agents.
    if (!nameStaysDeclared) {
        for (const std::unique_ptr<CAgentSystem>& agent : doc.m_agents)
            if (agent->m_nPosition == kPositionSpot && agent->m_strSpot == spot.m_strId)
                users.m_agents.push_back(agent.get());
    }
    return users;
}

std::vector<CTag*> FindElementsOnPage(const CKorvelDoc& doc, const CBackgroundPage& page)
{
    std::vector<CTag*> elements;
    ForEachElement(doc.m_root, [&](CTag& element) {
        if (element.m_pStageState->m_pPage == &page)
            elements.push_back(&element);
    });
    return elements;
}

namespace {

// The page variable or function that an execute, wait or consult names;
// null for every other kind.
const std::string* PageTargetOf(const CTag& element)
{
    switch (element.Kind()) {
    case EElementKind::Execute: return &static_cast<const CExecuteTag&>(element).m_strTarget;
    case EElementKind::Wait: return &static_cast<const CWaitTag&>(element).m_strTarget;
    case EElementKind::Consult: return &static_cast<const CConsultTag&>(element).m_strTarget;
    default: return nullptr;
    }
}

}  // namespace

void CRegisteredTarget::Register(const CTag& element)
{
    const std::string* target = PageTargetOf(element);
    CBackgroundPage* page = element.m_pStageState->m_pPage;
    // The note is written only after AddTarget succeeds, so Withdraw leaves alone a target that
    // the page already had. A second successful Register would replace the note of the first, so
    // Withdraw has to come in between.
    if (!target || target->empty() || !page || !page->AddTarget(*target))
        return;
    m_pPage = page;
    m_strTarget = *target;
}

void CRegisteredTarget::Withdraw()
{
    if (m_pPage)
        m_pPage->RemoveTarget(m_strTarget);
    // Clearing the note makes a repeated Withdraw do nothing.
    m_pPage = nullptr;
    m_strTarget.clear();
}
