#include "editing/commands/AddAgentCommand.h"

#include <QCoreApplication>

#include "editing/ByteText.h"
#include "editing/EditorDocument.h"
#include "model/BoxWidth.h"
#include "model/Color.h"
#include "model/RegistryEdits.h"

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
    InsertRecord(m_document.Doc().m_agents, m_nIndex, std::move(m_held));
    // Every agent adds a face to each box.
    BoxWidth() += 15;
    m_document.NotifyChanged(CEditorDocument::Change::Agents);
}

void CAddAgentCommand::undo()
{
    m_held = TakeRecord(m_document.Doc().m_agents, m_nIndex);
    BoxWidth() -= 15;
    m_document.NotifyChanged(CEditorDocument::Change::Agents);
}
