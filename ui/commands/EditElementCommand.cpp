/*
 * Applies one of two saved sets of settings to an element, with the parts not in use kept in
 * m_parked. Redo may also add a consult's target to a page and remembers which page that was; undo
 * removes that entry first and then applies the earlier settings.
 */
#include "ui/commands/EditElementCommand.h"

#include <algorithm>

#include "model/BackgroundPage.h"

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
    m_pTargetAddedTo = AddConsultTargetToPage(m_element);
}

void CEditElementCommand::undo()
{
    // This comes before ApplySettings because the search uses the target name as redo left it.
    if (m_pTargetAddedTo) {
        // The target went in last and nothing later on the stack is applied.
        auto& targets = m_pTargetAddedTo->m_targets;
        auto added = std::find(targets.rbegin(), targets.rend(),
                               static_cast<const CConsultTag&>(m_element).m_strTarget);
        // A reverse iterator's base lies one past its element. For targets a, b, a and the name a,
        // next(added).base() is index 2, so the last a goes.
        if (added != targets.rend())
            targets.erase(std::next(added).base());
        m_pTargetAddedTo = nullptr;
    }
    ApplySettings(m_element, m_before, m_parked);
}
