#include "ui/tools/ActionTool.h"

#include "ui/KorvelView.h"
#include "ui/ModePanel.h"

// The insertion point is the one the band points at, that is the nearest
// to where the mouse last moved.
void CActionTool::Press(QPoint)
{
    if (!m_view.Runner())
        return;
    const auto target = m_view.NearestInsertPointTo(m_view.LastMousePosition());
    if (!target)
        return;
    m_view.PlaceNewElement(ElementKindOf(m_view.CurrentActionKind()), *target->m_point.m_pOwner,
                           static_cast<std::size_t>(target->m_nPosition - 1));
}

void CActionTool::RightPress(QPoint)
{
    // The view may have no panel, and then the click is ignored.
    if (CModePanel* panel = m_view.Panel())
        panel->NextActionKind();
}
