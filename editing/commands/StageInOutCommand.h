#pragma once
#include <QUndoCommand>

#include "model/ScriptEdits.h"

class CEditorDocument;

// One In/Out click: an agent comes on stage, changes mood or leaves, at the
// element or, for an element of a par branch, at the par.
class CStageInOutCommand : public QUndoCommand {
public:
    CStageInOutCommand(CEditorDocument& document, CTag& element, CAgentSystem& agent,
                       QUndoCommand* parent = nullptr);

    void redo() override;
    void undo() override;

private:
    CEditorDocument& m_document;
    CTag& m_element;           // borrowed
    CAgentSystem& m_agent;     // borrowed from the document
    CStageRecord m_before;     // every stage the click changes, as it was
};
