/*
 * Sets an element's agent field and puts the former value back on undo. The former value is read
 * in the constructor, so build the command before changing the field.
 */
#include "ui/commands/AssignAgentCommand.h"

#include "ui/ByteText.h"

// The element must have a field that AssignableAgent can return.
CAssignAgentCommand::CAssignAgentCommand(CKorvelDoc& /*document*/, CTag& element,
                                         CAgentSystem* agent, QUndoCommand* parent)
    : QUndoCommand(parent), m_rAgentField(*AssignableAgent(element)), m_pAgent(agent),
      m_pPrevious(m_rAgentField)
{
    setText(QStringLiteral("Assign Agent %1 to %2")
                .arg(agent ? TextFromBytes(agent->m_strId) : QStringLiteral("none"),
                     TextFromBytes(element.m_strName)));
}

void CAssignAgentCommand::redo()
{
    m_rAgentField = m_pAgent;
}

void CAssignAgentCommand::undo()
{
    m_rAgentField = m_pPrevious;
}
