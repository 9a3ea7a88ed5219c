/*
 * Both directions run through Apply, which writes one of two stored names into the agent. The old
 * name is a copy, since the agent's own id is overwritten by redo.
 */
#include "editing/commands/RenameAgentCommand.h"

#include <QCoreApplication>

#include "editing/ByteText.h"
#include "editing/EditorDocument.h"

CRenameAgentCommand::CRenameAgentCommand(CEditorDocument& document, CAgentSystem& agent,
                                         std::string name)
    : m_document(document), m_agent(agent), m_strBefore(agent.m_strId), m_strAfter(std::move(name))
{
    // Uses m_strAfter because `name` has been moved from by now.
    setText(QCoreApplication::translate("Commands", "Rename Agent %1 to %2")
                .arg(TextFromBytes(m_strBefore), TextFromBytes(m_strAfter)));
}

void CRenameAgentCommand::redo() { Apply(m_strAfter); }

void CRenameAgentCommand::undo() { Apply(m_strBefore); }

void CRenameAgentCommand::Apply(const std::string& name)
{
    m_document.ChangeAgent(m_agent, [&name](CAgentSystem& agent) { agent.m_strId = name; });
}
