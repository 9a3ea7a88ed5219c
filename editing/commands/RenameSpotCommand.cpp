/*
 * Renames a spot together with the agents that find it by name. The constructor collects those
 * agents while the old name still matches, and Apply gives the spot and each collected agent the
 * same name, for redo and undo alike.
 */
#include "editing/commands/RenameSpotCommand.h"

#include <QCoreApplication>

#include "editing/ByteText.h"
#include "editing/EditorDocument.h"

namespace {

// Whether `spot` is the one the agents that name it start on: the first
// spot of that name.
bool ServesItsName(const CKorvelDoc& doc, const CSpot& spot)
{
    // The search stops at the first match: with spots "door", "desk", "door", the third gets false
    // because the first one answers to the name.
    for (const auto& declared : doc.m_spots)
        if (declared->m_strId == spot.m_strId)
            return declared.get() == &spot;
    return false;
}

}  // namespace

CRenameSpotCommand::CRenameSpotCommand(CEditorDocument& document, CSpot& spot, std::string name)
    : m_document(document), m_spot(spot), m_strBefore(spot.m_strId), m_strAfter(std::move(name))
{
    setText(QCoreApplication::translate("Commands", "Rename Spot %1 to %2")
                .arg(TextFromBytes(m_strBefore), TextFromBytes(m_strAfter)));
    if (!ServesItsName(document.Doc(), spot))
        return;
    // An agent that is not placed by spot is left out even if it still carries this spot's name,
    // so that name stays as it was.
    for (const auto& agent : document.Doc().m_agents)
        if (agent->m_nPosition == kPositionSpot && agent->m_strSpot == m_strBefore)
            m_agents.push_back(agent.get());
}

void CRenameSpotCommand::redo() { Apply(m_strAfter); }

void CRenameSpotCommand::undo() { Apply(m_strBefore); }

void CRenameSpotCommand::Apply(const std::string& name)
{
    m_document.ChangeSpot(m_spot, [&name](CSpot& spot) { spot.m_strId = name; });
    for (CAgentSystem* agent : m_agents)
        m_document.ChangeAgent(*agent, [&name](CAgentSystem& changed) { changed.m_strSpot = name; });
}
