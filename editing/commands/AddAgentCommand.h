#pragma once
#include <memory>

#include <QUndoCommand>

class CAgentSystem;
class CEditorDocument;

// Appends a new agent; every box grows by one face. Undo takes the agent
// back and keeps it, so that redo restores the very same record.
class CAddAgentCommand : public QUndoCommand {
public:
    CAddAgentCommand(CEditorDocument& document, std::unique_ptr<CAgentSystem> agent);
    ~CAddAgentCommand() override;

    void redo() override;
    void undo() override;

    // The agent, in the registry after redo and held here after undo.
    CAgentSystem* Agent() const { return m_pAgent; }

private:
    CEditorDocument& m_document;
    std::unique_ptr<CAgentSystem> m_held;   // the agent while it is not in the registry
    CAgentSystem* m_pAgent;
    std::size_t m_nIndex;
};
