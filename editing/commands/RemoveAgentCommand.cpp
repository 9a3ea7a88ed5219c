/*
 * Undoable removal of one agent, built on a snapshot that the constructor takes once. The snapshot
 * lists the elements that refer to the agent or remember a mood for it, and redo and undo both
 * walk that list instead of searching the script again. Redo clears the references first and takes
 * the agent out last; undo puts the agent back first and then restores the references. m_pAgent
 * stays usable in between because m_held owns the agent while it is out.
 */
#include "editing/commands/RemoveAgentCommand.h"

#include <QCoreApplication>

#include "editing/ByteText.h"
#include "editing/EditorDocument.h"
#include "model/AgentUsers.h"
#include "model/ElementKinds.h"
#include "model/RegistryEdits.h"

namespace {

// Gives null for an element of another kind; the kind check is what makes the static_cast valid.
std::vector<std::unique_ptr<CEmotionAssignment>>* AssignmentsOf(CTag& element)
{
    if (element.Kind() != EElementKind::Emotion)
        return nullptr;
    return &static_cast<CEmotionTag&>(element).m_assignments;
}

CStageState WithoutAgent(const CStageState& stage, const CAgentSystem* agent)
{
    CStageState without = stage;
    // The const_cast only matches the pointer type that m_agents holds, for the comparison; the
    // agent itself is not changed.
    erase(without.m_agents, const_cast<CAgentSystem*>(agent));
    without.m_moods.erase(agent);
    return without;
}

}  // namespace

CRemoveAgentCommand::CRemoveAgentCommand(CEditorDocument& document, std::size_t index)
    : m_document(document), m_pAgent(document.Doc().m_agents[index].get()), m_nIndex(index)
{
    setText(QCoreApplication::translate("Commands", "Remove Agent %1")
                .arg(TextFromBytes(m_pAgent->m_strId)));
    // A stage keeps the mood of an agent that left it; that goes as well.
    ForEachElement(document.Doc().m_root, [this](CTag& user) {
        if (!UsesAgent(user, *m_pAgent) && user.m_pStageState->MoodOf(m_pAgent) == 0)
            return;
        CTag* element = &user;
        CUserBefore before{element, false, {}, element->m_bError, *element->m_pStageState};
        if (CAgentSystem** field = AgentField(*element))
            before.carried = *field == m_pAgent;
        // Positions are kept, not pointers: if the first and third of three assignments name the
        // agent, 0 and 2 are stored, and redo and undo index the same list with them.
        if (auto* assignments = AssignmentsOf(*element))
            for (std::size_t i = 0; i < assignments->size(); ++i)
                if ((*assignments)[i]->m_pAgent == m_pAgent)
                    before.assignments.push_back(i);
        m_users.push_back(std::move(before));
    });
}

CRemoveAgentCommand::~CRemoveAgentCommand() = default;

void CRemoveAgentCommand::redo()
{
    for (const CUserBefore& before : m_users) {
        CTag& element = *before.element;
        // An element listed only for its stage skips this change, so it is not marked in error.
        if (before.carried || !before.assignments.empty()) {
            m_document.ChangeElement(element, CEditorDocument::Aspect::Agent, [&](CTag&) {
                if (before.carried)
                    *AgentField(element) = nullptr;
                for (std::size_t i : before.assignments)
                    (*AssignmentsOf(element))[i]->m_pAgent = nullptr;
                element.m_bError = true;
            });
        }
        if (before.stage.HasAgent(m_pAgent) || before.stage.MoodOf(m_pAgent) != 0)
            m_document.SetStage(element, WithoutAgent(before.stage, m_pAgent));
    }
    m_held = m_document.TakeAgent(m_nIndex);
}

void CRemoveAgentCommand::undo()
{
    m_document.InsertAgent(m_nIndex, std::move(m_held));
    for (const CUserBefore& before : m_users) {
        CTag& element = *before.element;
        if (before.carried || !before.assignments.empty()) {
            m_document.ChangeElement(element, CEditorDocument::Aspect::Agent, [&](CTag&) {
                if (before.carried)
                    *AgentField(element) = m_pAgent;
                for (std::size_t i : before.assignments)
                    (*AssignmentsOf(element))[i]->m_pAgent = m_pAgent;
                // The recorded flag goes back rather than false, since the element may already
                // have been in error before the removal.
                element.m_bError = before.error;
            });
        }
        if (before.stage.HasAgent(m_pAgent) || before.stage.MoodOf(m_pAgent) != 0)
            m_document.SetStage(element, before.stage);
    }
}
