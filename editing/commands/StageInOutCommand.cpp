/*
 * Applies one stage change through ApplyInOut and takes it back from recorded stages, not by
 * applying an opposite change. The record is made in the constructor, before redo first runs, and
 * its extent depends on whether the element belongs to a par branch.
 */
#include "editing/commands/StageInOutCommand.h"

#include <QCoreApplication>

#include "editing/ByteText.h"
#include "editing/EditorDocument.h"

namespace {

QString TextFor(EInOutChange change, const QString& agent)
{
    switch (change) {
    case EInOutChange::PutOn: return QCoreApplication::translate("Commands", "Put %1 on Stage").arg(agent);
    case EInOutChange::NextMood: return QCoreApplication::translate("Commands", "Change Mood of %1").arg(agent);
    case EInOutChange::TakeOff: return QCoreApplication::translate("Commands", "Take %1 off Stage").arg(agent);
    }
    // Reached only for a value outside the cases above, which gives an empty text.
    return {};
}

}  // namespace

CStageInOutCommand::CStageInOutCommand(CEditorDocument& document, CTag& element,
                                       CAgentSystem& agent, QUndoCommand* parent)
    : QUndoCommand(parent), m_document(document), m_element(element), m_agent(agent)
{
    // The wording is settled here, from the state before the click, and does not change on later
    // undo or redo.
    setText(TextFor(InOutChangeFor(element, agent), TextFromBytes(agent.m_strId)));
    // At a par the stage reaches every branch.
    if (CParTag* par = ParOfBranch(element))
        m_before.CaptureWithin(*par);
    else
        m_before.Capture(element);
}

void CStageInOutCommand::redo()
{
    m_document.ApplyInOut(m_element, m_agent);
}

void CStageInOutCommand::undo()
{
    m_document.RestoreStages(m_element, m_before);
}
