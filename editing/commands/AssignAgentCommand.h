#pragma once
#include <QUndoCommand>

#include "model/ScriptEdits.h"

class CEditorDocument;

// Gives a speak, think or move another agent, as the Agent mode does.
class CAssignAgentCommand : public QUndoCommand {
public:
    // `element` must have an assignable agent (AssignableAgent).
    CAssignAgentCommand(CEditorDocument& document, CTag& element, CAgentSystem* agent,
                        QUndoCommand* parent = nullptr);

    void redo() override;
    void undo() override;

private:
    CEditorDocument& m_document;
    CTag& m_element;                // borrowed
    CAgentSystem* m_pAgent;         // borrowed from the document
    CAgentSystem* m_pPrevious = nullptr;   // borrowed
};
