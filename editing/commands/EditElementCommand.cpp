/*
 * Switches an element between two complete settings, with m_parked passed both ways to hold what
 * the current side lacks.
 */
#include "editing/commands/EditElementCommand.h"

#include "editing/EditorDocument.h"

CEditElementCommand::CEditElementCommand(CEditorDocument& document, CTag& element,
                                         CElementSettings before, CElementSettings after,
                                         CParkedParts parked, const QString& text)
    : QUndoCommand(text), m_document(document), m_element(element), m_before(std::move(before)),
      m_after(std::move(after)), m_parked(std::move(parked))
{
}

void CEditElementCommand::redo()
{
    // Settings go first, as the target to register is the one they name.
    m_document.ApplySettings(m_element, m_after, m_parked);
    m_document.RegisterTarget(m_target, m_element);
}

void CEditElementCommand::undo()
{
    // Withdrawn first, in the reverse order of redo.
    m_document.WithdrawTarget(m_target);
    m_document.ApplySettings(m_element, m_before, m_parked);
}
