#pragma once
#include <memory>
#include <vector>

#include <QUndoCommand>

#include "model/StageState.h"

class CAgentSystem;
class CEditorDocument;
class CTag;

// Removes an agent from the registry. The elements that used it let go of
// it: an element it acted, spoke, thought or moved in and an emotion that
// gave it a feeling keep their place without it and are marked in error,
// and it leaves every stage. The command keeps the agent and what each
// element had, so undo puts everything back exactly.
class CRemoveAgentCommand : public QUndoCommand {
public:
    CRemoveAgentCommand(CEditorDocument& document, std::size_t index);
    ~CRemoveAgentCommand() override;

    void redo() override;
    void undo() override;

private:
    struct CUserBefore {
        CTag* element;   // borrowed from the script
        bool carried;    // its own agent field held the agent
        std::vector<std::size_t> assignments;   // of an emotion, those that named it
        bool error;
        CStageState stage;
    };

    CEditorDocument& m_document;
    std::unique_ptr<CAgentSystem> m_held;   // the agent while it is removed
    CAgentSystem* m_pAgent;
    std::size_t m_nIndex;
    std::vector<CUserBefore> m_users;
};
