#include "editing/commands/AssignAgentCommand.h"

#include "editing/ByteText.h"

CAssignAgentCommand::CAssignAgentCommand(CKorvelDoc& /*document*/, CTag& element,
                                         CAgentSystem* agent, QUndoCommand* parent)
    : QUndoCommand(parent), m_pAgentField(AssignableAgent(element)), m_pAgent(agent)
{
    Q_ASSERT(m_pAgentField);
    m_pPrevious = *m_pAgentField;
    setText(QStringLiteral("Assign Agent %1 to %2")
                .arg(agent ? TextFromBytes(agent->m_strId) : QStringLiteral("none"),
                     TextFromBytes(element.m_strName)));
}

void CAssignAgentCommand::redo()
{
    *m_pAgentField = m_pAgent;
}

void CAssignAgentCommand::undo()
{
    *m_pAgentField = m_pPrevious;
}
