/*
 * Sets both coordinates of a spot through Apply, with the new pair for redo and the old pair for
 * undo. Successive moves of one spot merge, keeping the first old pair and the last new pair.
 */
#include "editing/commands/MoveSpotCommand.h"

#include <QCoreApplication>

#include "editing/ByteText.h"
#include "editing/EditorDocument.h"
#include "editing/commands/CommandIds.h"

CMoveSpotCommand::CMoveSpotCommand(CEditorDocument& document, CSpot& spot, int x, int y)
    : m_document(document), m_spot(spot), m_nBeforeX(spot.m_nX), m_nBeforeY(spot.m_nY),
      m_nAfterX(x), m_nAfterY(y)
{
    setText(QCoreApplication::translate("Commands", "Move Spot %1").arg(TextFromBytes(spot.m_strId)));
}

void CMoveSpotCommand::redo() { Apply(m_nAfterX, m_nAfterY); }

void CMoveSpotCommand::undo() { Apply(m_nBeforeX, m_nBeforeY); }

int CMoveSpotCommand::id() const { return kMergeSpotPosition; }

bool CMoveSpotCommand::mergeWith(const QUndoCommand* other)
{
    // The stack offers only commands of equal id, which makes this cast valid while no other class
    // uses kMergeSpotPosition.
    const auto* next = static_cast<const CMoveSpotCommand*>(other);
    if (&next->m_spot != &m_spot)
        return false;
    // Moves from (5, 5) to (1, 5) and on to (12, 5) become one step from (5, 5) to (12, 5).
    m_nAfterX = next->m_nAfterX;
    m_nAfterY = next->m_nAfterY;
    // Back where it started: the step has nothing left to undo.
    setObsolete(m_nAfterX == m_nBeforeX && m_nAfterY == m_nBeforeY);
    return true;
}

void CMoveSpotCommand::Apply(int x, int y)
{
    m_document.ChangeSpot(m_spot, [x, y](CSpot& spot) {
        spot.m_nX = x;
        spot.m_nY = y;
    });
}
