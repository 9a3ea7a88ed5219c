#pragma once
#include <memory>
#include <vector>

#include <QUndoCommand>

class CAgentSystem;
class CEditorDocument;
class CMoveTag;
class CSpot;

// Removes a spot from the registry. A spot that is no longer declared
// cannot be found again when the file is reopened, so the moves and agents
// that still go to it take its coordinates as x and y, and no move holds it
// any longer. The command keeps
// the spot alive, so pointers to it stay valid and undo restores it.
class CRemoveSpotCommand : public QUndoCommand {
public:
    CRemoveSpotCommand(CEditorDocument& document, std::size_t index);
    ~CRemoveSpotCommand() override;

    void redo() override;
    void undo() override;

private:
    struct CMoveBefore {
        CMoveTag* move;   // borrowed from the script
        int target;
        CSpot* spot;
        int x, y;
    };
    struct CAgentBefore {
        CAgentSystem* agent;   // borrowed from the document
        int position;
        int x, y;
    };

    CEditorDocument& m_document;
    std::unique_ptr<CSpot> m_held;   // the spot while it is removed
    CSpot* m_pSpot;
    std::size_t m_nIndex;
    std::vector<CMoveBefore> m_moves;
    std::vector<CAgentBefore> m_agents;
};
