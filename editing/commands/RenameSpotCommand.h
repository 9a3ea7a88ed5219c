#pragma once
#include <string>
#include <vector>

#include <QUndoCommand>

class CAgentSystem;
class CEditorDocument;
class CSpot;

// Gives a spot a new name. Moves point at the spot itself and follow; an
// agent starts on a spot by its name, so the agents that start on this
// spot (the first one of its name) take the new name with it.
class CRenameSpotCommand : public QUndoCommand {
public:
    CRenameSpotCommand(CEditorDocument& document, CSpot& spot, std::string name);

    void redo() override;
    void undo() override;

private:
    void Apply(const std::string& name);

    CEditorDocument& m_document;
    CSpot& m_spot;   // borrowed from the document or an undo step
    std::string m_strBefore;
    std::string m_strAfter;
    std::vector<CAgentSystem*> m_agents;   // starting on the spot; borrowed
};
