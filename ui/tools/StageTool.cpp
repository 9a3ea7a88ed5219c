/*
 * Applies the panel's current agent or page to the element a click hits. A press hit-tests the
 * canvas and hands the element to a switch on the mode given at construction; changes leave as
 * command objects pushed to the view. The element's info is then shown if the mode could act on
 * it. A right press only moves the panel's own choice on, which later clicks pick up through the
 * view.
 */
#include "ui/tools/StageTool.h"

#include <QUndoCommand>

#include "editing/EditorDocument.h"
#include "editing/commands/AssignAgentCommand.h"
#include "editing/commands/AssignPageCommand.h"
#include "editing/commands/StageInOutCommand.h"
#include "model/ScriptEdits.h"
#include "ui/KorvelView.h"
#include "ui/ModePanel.h"

void CStageTool::Press(QPoint point)
{
    const CHitZone* zone = m_view.HitTestAt(point);
    if (!zone)
        return;
    CTag& element = *zone->m_pElement;
    if (Apply(element))
        m_view.ShowInfo(element);
}

// True means the mode could act on the element, not that something changed: it is also returned
// when the agent or page was already set and no command was pushed.
bool CStageTool::Apply(CTag& element)
{
    CEditorDocument& document = *m_view.Editor();
    CAgentSystem* agent = m_view.CurrentAgent();
    CBackgroundPage* page = m_view.CurrentPage();
    switch (m_mode) {
    case kModeAgent: {
        CAgentSystem** field = AssignableAgent(element);
        if (!agent || !field)
            return false;
        // Giving an element the agent it has is no edit.
        if (*field != agent)
            m_view.Push(std::make_unique<CAssignAgentCommand>(document, element, agent));
        return true;
    }
    case kModePage: {
        if (!page)
            return false;
        // Giving an element the page it shows already is no edit either.
        auto command = std::make_unique<CAssignPageCommand>(document, element, page);
        if (!command->ChangesNothing())
            m_view.Push(std::move(command));
        return true;
    }
    case kModeInOut:
        if (!agent)
            return false;
        m_view.Push(std::make_unique<CStageInOutCommand>(document, element, *agent));
        return true;
    default: return false;
    }
}

void CStageTool::RightPress(QPoint)
{
    // The view may have no panel, and then there is nothing to step.
    CModePanel* panel = m_view.Panel();
    if (!panel)
        return;
    if (m_mode == kModeAgent)
        panel->NextAgent();
    else if (m_mode == kModePage)
        panel->NextPage();
}
