#pragma once
#include <string>

#include <QUndoCommand>

class CAgentSystem;
class CEditorDocument;

// Gives an agent a new name. Elements, emotions and stages point at the
// agent itself, so they all follow; only the id changes hands.
class CRenameAgentCommand : public QUndoCommand {
public:
    CRenameAgentCommand(CEditorDocument& document, CAgentSystem& agent, std::string name);

    void redo() override;
    void undo() override;

private:
    void Apply(const std::string& name);

    CEditorDocument& m_document;
    CAgentSystem& m_agent;   // borrowed from the document or an undo step
    std::string m_strBefore;
    std::string m_strAfter;
};
