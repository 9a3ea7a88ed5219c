/*
 * Finds the elements tied to one agent by testing each element that ForEachElement visits from the
 * document's root. Agents are matched by address, so two with equal ids stay distinct.
 */
#include "model/AgentUsers.h"

#include <algorithm>

#include "model/ElementKinds.h"
#include "model/KorvelDoc.h"
#include "model/RegistryEdits.h"

bool UsesAgent(CTag& element, const CAgentSystem& agent)
{
    // A null `field` means the element has no agent field; a field holding null never matches.
    if (CAgentSystem** field = AgentField(element); field && *field == &agent)
        return true;
    if (element.Kind() == EElementKind::Emotion) {
        const auto& assignments = static_cast<const CEmotionTag&>(element).m_assignments;
        if (std::any_of(assignments.begin(), assignments.end(),
                        [&agent](const auto& assignment) { return assignment->m_pAgent == &agent; }))
            return true;
    }
    return element.m_pStageState->HasAgent(&agent);
}

std::vector<CTag*> FindAgentUsers(const CKorvelDoc& doc, const CAgentSystem& agent)
{
    std::vector<CTag*> users;
    ForEachElement(doc.m_root, [&](CTag& element) {
        if (UsesAgent(element, agent))
            users.push_back(&element);
    });
    return users;
}
