#include "ui/tools/ActionTool.h"

#include <QString>

#include "dialogs/SettingsDialogs.h"
#include "editing/DialogRunner.h"
#include "editing/commands/InsertElementCommand.h"
#include "model/ActionTags.h"
#include "model/ControlTags.h"
#include "ui/KorvelView.h"
#include "ui/ModePanel.h"

namespace {

bool NeedsAgentAndPage(ActionKind kind)
{
    return kind == ActionKind::Speak || kind == ActionKind::Think || kind == ActionKind::Move ||
           kind == ActionKind::Act;
}

template <class Tag>
std::unique_ptr<CTag> WithAgent(CAgentSystem* agent)
{
    auto element = std::make_unique<Tag>();
    element->m_pAgent = agent;
    return element;
}

}  // namespace

bool CActionTool::Refused(const CSeqTag& target, QString& caption, QString& text) const
{
    const CKorvelDoc& document = m_view.GetDocument();
    const ActionKind kind = m_view.CurrentActionKind();
    const bool inSeq = target.m_strKind == "Seq";
    if (NeedsAgentAndPage(kind) && document.m_agents.empty()) {
        caption = "Agent Needed";
        text = "Create an agent first!";
    } else if (NeedsAgentAndPage(kind) && document.m_pages.empty()) {
        caption = "Page Needed";
        text = "Create a page first!";
    } else if (kind == ActionKind::Label && !inSeq) {
        caption = "Wrong place";
        text = "Cannot place a Label here!";
    } else if (kind == ActionKind::Goto && document.m_labels.empty()) {
        caption = "Label Needed";
        text = "Create a label first!";
    } else if (kind == ActionKind::Goto && !inSeq) {
        caption = "Wrong place";
        text = "Cannot place a Goto here!";
    } else {
        return false;
    }
    return true;
}

// A new element of the panel's kind with its presets: the current agent for
// the kinds that have one, the current page for all.
std::unique_ptr<CTag> CActionTool::MakeElement(CSeqTag& target) const
{
    CAgentSystem* agent = m_view.CurrentAgent();
    std::unique_ptr<CTag> element;
    switch (m_view.CurrentActionKind()) {
    case ActionKind::Speak: element = WithAgent<CSpeakTag>(agent); break;
    case ActionKind::Think: element = WithAgent<CThinkTag>(agent); break;
    case ActionKind::Move: element = WithAgent<CMoveTag>(agent); break;
    case ActionKind::Act: element = WithAgent<CActTag>(agent); break;
    case ActionKind::Emotion: element = std::make_unique<CEmotionTag>(); break;
    case ActionKind::Execute: element = std::make_unique<CExecuteTag>(); break;
    case ActionKind::Wait: element = std::make_unique<CWaitTag>(); break;
    case ActionKind::Pause: element = std::make_unique<CPauseTag>(); break;
    case ActionKind::Label: element = std::make_unique<CLabelTag>(); break;
    case ActionKind::Goto: element = std::make_unique<CGotoTag>(); break;
    case ActionKind::Parallel: element = std::make_unique<CParTag>(); break;
    case ActionKind::Consult:
        element = std::make_unique<CConsultTag>();
        // Its dialog gives new test bodies the kind of the sequence it goes into.
        element->m_pParent = &target;
        break;
    }
    if (element)
        element->m_pStageState->m_pPage = m_view.CurrentPage();
    return element;
}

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
    QString caption, text;
    if (Refused(sequence, caption, text)) {
        runner.Message(&m_view, caption, text);
        m_view.SetPlacing(false);
        return;
    }
    std::unique_ptr<CTag> element = MakeElement(sequence);
    if (element && ExecSettingsDialog(&m_view, *element, m_view.GetDocument(), runner, m_view.CurrentAgent())) {
        const auto index = static_cast<std::size_t>(target->m_nPosition - 1);
        m_view.Push(std::make_unique<CInsertElementCommand>(m_view.GetDocument(), sequence, index,
                                                            std::move(element)));
    }
    m_view.SetPlacing(false);
}

void CActionTool::RightPress(QPoint)
{
    if (CModePanel* panel = m_view.Panel())
        panel->NextActionKind();
}
