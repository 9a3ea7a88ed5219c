#include "editing/commands/EditElementCommand.h"

CEditElementCommand::CEditElementCommand(CTag& element, CElementSettings before,
                                         CElementSettings after, CParkedParts parked,
                                         const QString& text)
    : QUndoCommand(text), m_element(element), m_before(std::move(before)),
      m_after(std::move(after)), m_parked(std::move(parked))
{
}

void CEditElementCommand::redo()
{
    ApplySettings(m_element, m_after, m_parked);
    m_target.Register(m_element);
}

void CEditElementCommand::undo()
{
    m_target.Withdraw();
    ApplySettings(m_element, m_before, m_parked);
}
