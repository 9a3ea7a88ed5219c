#pragma once
#include <QUndoCommand>

#include "model/ScriptEdits.h"

// Gives a speak, think or move another agent, as the Agent mode does.
class CAssignAgentCommand : public QUndoCommand {
public:
    // `element` must have an assignable agent (AssignableAgent).
    CAssignAgentCommand(CKorvelDoc& document, CTag& element, CAgentSystem* agent,
                        QUndoCommand* parent = nullptr);

    void redo() override;
    void undo() override;

private:
    CAgentSystem** m_pAgentField;   // the element's own field
    CAgentSystem* m_pAgent;         // borrowed from the document
    CAgentSystem* m_pPrevious = nullptr;   // borrowed
};
