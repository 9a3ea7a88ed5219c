/*
 * Passes one agent back and forth between the command and the document: redo gives it away at a
 * fixed index, undo takes it back from there.
 */
#include "editing/commands/AddAgentCommand.h"

#include <QCoreApplication>

#include "editing/ByteText.h"
#include "editing/EditorDocument.h"
#include "model/Color.h"

// The index is the list's size before the agent joins: with 3 agents it is 3, and the colour
// number below is 4.
CAddAgentCommand::CAddAgentCommand(CEditorDocument& document, std::unique_ptr<CAgentSystem> agent)
    : m_document(document),
      m_held(std::move(agent)),
      m_pAgent(m_held.get()),
      m_nIndex(document.Doc().m_agents.size())
{
    setText(QCoreApplication::translate("Commands", "Add Agent %1")
                .arg(TextFromBytes(m_pAgent->m_strId)));
    // Coloured by creation order: the agent is the list's last one.
    m_pAgent->m_crColor = ColorForCreationOrder(static_cast<int>(m_nIndex) + 1);
}

CAddAgentCommand::~CAddAgentCommand() = default;

void CAddAgentCommand::redo()
{
    m_document.InsertAgent(m_nIndex, std::move(m_held));
}

void CAddAgentCommand::undo()
{
    m_held = m_document.TakeAgent(m_nIndex);
}
