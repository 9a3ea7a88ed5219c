/*
 * Swaps the agent of one element through the document: redo sets the new one, undo the one read at
 * construction.
 */
#include "editing/commands/AssignAgentCommand.h"

#include <QCoreApplication>

#include "editing/ByteText.h"
#include "editing/EditorDocument.h"

CAssignAgentCommand::CAssignAgentCommand(CEditorDocument& document, CTag& element,
                                         CAgentSystem* agent, QUndoCommand* parent)
    : QUndoCommand(parent), m_document(document), m_element(element), m_pAgent(agent)
{
    // AssignableAgent must not give null here, as the next line reads through it. The read has to
    // come before redo changes the agent.
    Q_ASSERT(AssignableAgent(element));
    m_pPrevious = *AssignableAgent(element);
    setText(QCoreApplication::translate("Commands", "Assign Agent %1 to %2")
                .arg(agent ? TextFromBytes(agent->m_strId) : QStringLiteral("none"),
                     TextFromBytes(element.m_strName)));
}

void CAssignAgentCommand::redo()
{
    m_document.AssignAgent(m_element, m_pAgent);
}

void CAssignAgentCommand::undo()
{
    m_document.AssignAgent(m_element, m_pPrevious);
}
