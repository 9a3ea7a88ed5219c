/*
 * Undoable removal of one spot. The constructor records the targets and coordinates of the moves
 * and agents that FindSpotUsers reports, before anything changes. Redo rewrites those users from
 * the spot's coordinates and then takes the spot out; undo inserts the spot first and then writes
 * the recorded values back. Both work from the same records, so they can alternate any number of
 * times.
 */
#include "editing/commands/RemoveSpotCommand.h"

#include <QCoreApplication>

#include "editing/EditorDocument.h"
#include "model/RegistryEdits.h"

CRemoveSpotCommand::CRemoveSpotCommand(CEditorDocument& document, std::size_t index)
    : m_document(document), m_pSpot(document.Doc().m_spots[index].get()), m_nIndex(index)
{
    setText(QCoreApplication::translate("Commands", "Remove Spot"));
    const CSpotUsers users = FindSpotUsers(document.Doc(), *m_pSpot);
    for (CMoveTag* move : users.m_moves)
        m_moves.push_back({move, move->m_nTarget, move->m_pSpot, move->m_nX, move->m_nY});
    for (CAgentSystem* agent : users.m_agents)
        m_agents.push_back({agent, agent->m_nPosition, agent->m_nX, agent->m_nY});
}

CRemoveSpotCommand::~CRemoveSpotCommand() = default;

void CRemoveSpotCommand::redo()
{
    // A move that goes to coordinates already keeps them and only lets go
    // of the spot.
    const CSpot& spot = *m_pSpot;
    for (const CMoveBefore& before : m_moves) {
        m_document.ChangeElement(*before.move, CEditorDocument::Aspect::Settings, [&](CTag&) {
            before.move->m_pSpot = nullptr;
            // A move to the spot at 5,6 becomes a move to x 5, y 6. A move with another target
            // that still held the spot loses only the pointer, and its own x and y stay.
            if (before.target != kMoveToSpot)
                return;
            before.move->m_nTarget = kMoveToXY;
            before.move->m_nX = spot.m_nX;
            before.move->m_nY = spot.m_nY;
        });
    }
    // The agent keeps the spot's name, so undo only has to restore the kind.
    for (const CAgentBefore& before : m_agents) {
        m_document.ChangeAgent(*before.agent, [&spot](CAgentSystem& agent) {
            agent.m_nPosition = kPositionXY;
            agent.m_nX = spot.m_nX;
            agent.m_nY = spot.m_nY;
        });
    }
    // The spot goes last, and m_held then owns it, so m_pSpot still points to a live object for as
    // long as the command has it.
    m_held = m_document.TakeSpot(m_nIndex);
}

void CRemoveSpotCommand::undo()
{
    m_document.InsertSpot(m_nIndex, std::move(m_held));
    for (const CMoveBefore& before : m_moves) {
        m_document.ChangeElement(*before.move, CEditorDocument::Aspect::Settings, [&](CTag&) {
            before.move->m_nTarget = before.target;
            // The pointer is valid again as a registered spot because the insertion above came
            // first.
            before.move->m_pSpot = before.spot;
            before.move->m_nX = before.x;
            before.move->m_nY = before.y;
        });
    }
    for (const CAgentBefore& before : m_agents) {
        m_document.ChangeAgent(*before.agent, [&before](CAgentSystem& agent) {
            agent.m_nPosition = before.position;
            agent.m_nX = before.x;
            agent.m_nY = before.y;
        });
    }
}
