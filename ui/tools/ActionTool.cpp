#include "ui/tools/ActionTool.h"

#include "dialogs/SettingsDialogs.h"
#include "editing/ByteText.h"
#include "editing/DialogRunner.h"
#include "editing/EditorDocument.h"
#include "editing/commands/InsertElementCommand.h"
#include "model/Placement.h"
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
    CSeqTag& sequence = *target->m_point.m_pOwner;
    m_view.SetPlacing(true);
    CDialogRunner& runner = *m_view.Runner();
    const EElementKind kind = ElementKindOf(m_view.CurrentActionKind());
    const CPlacementPresets presets{m_view.CurrentAgent(), m_view.CurrentPage()};
    if (const auto refusal = RefusePlacement(kind, m_view.GetDocument(), sequence, presets)) {
        runner.Message(&m_view, TextFromBytes(refusal->m_strCaption), TextFromBytes(refusal->m_strText));
        m_view.SetPlacing(false);
        return;
    }
    std::unique_ptr<CTag> element = NewPlacedElement(kind, sequence, presets);
    if (ExecSettingsDialog(&m_view, *element, m_view.GetDocument(), runner, m_view.CurrentAgent())) {
        const auto index = static_cast<std::size_t>(target->m_nPosition - 1);
        m_view.Push(std::make_unique<CInsertElementCommand>(*m_view.Editor(), sequence, index,
                                                            std::move(element)));
    }
    m_view.SetPlacing(false);
}

void CActionTool::RightPress(QPoint)
{
    if (CModePanel* panel = m_view.Panel())
        panel->NextActionKind();
}
