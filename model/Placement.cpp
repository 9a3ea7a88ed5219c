/*
 * Decides whether a new element may be made and put into a sequence, and builds it.
 * RefusePlacement runs RefuseKind first and then looks at the labels and the target; the first
 * reason found is the one returned. NewPlacedElement repeats none of these checks and stores
 * whatever the presets hold, null included, so a caller asks for a refusal before it builds.
 */
#include "model/Placement.h"

#include <utility>

#include "model/KorvelDoc.h"

namespace {

CPlacementRefusal Refusal(const char* caption, std::string text)
{
    return CPlacementRefusal{caption, std::move(text)};
}

}  // namespace

bool PresetsServe(EElementKind kind, const CPlacementPresets& presets)
{
    const CElementKindTraits& traits = TraitsOf(kind);
    return (!traits.m_bCarriesAgent || presets.m_pAgent) && (!traits.m_bNeedsPage || presets.m_pPage);
}

std::optional<CPlacementRefusal> RefuseKind(EElementKind kind, const CKorvelDoc& document,
                                            const CPlacementPresets& presets)
{
    const CElementKindTraits& traits = TraitsOf(kind);
    // What the document lacks is told before what the panel lacks, so with no agent at all the
    // user reads "Create" and not "Choose". A kind that needs both, in an empty document, is
    // refused for the agent.
    if (traits.m_bCarriesAgent && document.m_agents.empty())
        return Refusal("Agent Needed", "Create an agent first!");
    if (traits.m_bNeedsPage && document.m_pages.empty())
        return Refusal("Page Needed", "Create a page first!");
    if (traits.m_bCarriesAgent && !presets.m_pAgent)
        return Refusal("Agent Needed", "Choose an agent in the panel first!");
    if (traits.m_bNeedsPage && !presets.m_pPage)
        return Refusal("Page Needed", "Choose a page in the panel first!");
    return std::nullopt;
}

std::optional<CPlacementRefusal> RefusePlacement(EElementKind kind, const CKorvelDoc& document,
                                                 const CSeqTag& target, const CPlacementPresets& presets)
{
    const CElementKindTraits& traits = TraitsOf(kind);
    if (auto refusal = RefuseKind(kind, document, presets))
        return refusal;
    if (kind == EElementKind::Goto && document.m_labels.empty())
        return Refusal("Label Needed", "Create a label first!");
    if (traits.m_bOnlyInPlainSequence && target.m_strKind != "Seq")
        return Refusal("Wrong place", "Cannot place a " + std::string(traits.m_strName) + " here!");
    return std::nullopt;
}

std::unique_ptr<CTag> NewPlacedElement(EElementKind kind, CSeqTag& target, const CPlacementPresets& presets)
{
    std::unique_ptr<CTag> element = NewElement(kind);
    if (CAgentSystem** agent = AgentField(*element))
        *agent = presets.m_pAgent;
    // The parent is set before the element stands in the sequence; InheritPage has to allow for
    // that.
    if (kind == EElementKind::Consult)
        element->m_pParent = &target;
    element->m_pStageState->m_pPage = presets.m_pPage;
    return element;
}
