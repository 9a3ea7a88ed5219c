#include "editing/commands/AssignPageCommand.h"

#include <QCoreApplication>

#include "editing/ByteText.h"
#include "editing/EditorDocument.h"

namespace {

bool SameStage(const CStageState& a, const CStageState& b)
{
    return a.m_pPage == b.m_pPage && a.m_agents == b.m_agents && a.m_moods == b.m_moods;
}

// Every stage the page can reach from the element: its own and those inside
// it; for an element of a par branch, whose branch shares its stage, the
// whole par (more than the page reaches, never less).
std::vector<CTag*> ReachOf(CTag& element)
{
    CParTag* par = ParOfBranch(element);
    CTag& outer = par ? static_cast<CTag&>(*par) : element;
    std::vector<CTag*> reach{&outer};
    ForEachSequenceWithin(outer, [&reach](CSeqTag& sequence) {
        for (const auto& inner : sequence.m_elements)
            reach.push_back(inner.get());
    });
    return reach;
}

}  // namespace

CAssignPageCommand::CAssignPageCommand(CEditorDocument& document, CTag& element,
                                       CBackgroundPage* page, QUndoCommand* parent)
    : QUndoCommand(parent), m_document(document), m_element(element), m_pPage(page)
{
    setText(QCoreApplication::translate("Commands", "Assign Page %1 to %2")
                .arg(page ? TextFromBytes(page->m_strRef) : QStringLiteral("none"),
                     TextFromBytes(element.m_strName)));
    const std::vector<CTag*> reach = ReachOf(element);
    std::vector<CStageState> before;
    for (CTag* reached : reach) {
        m_before.Capture(*reached);
        before.push_back(*reached->m_pStageState);
    }
    // Whether the page changes anything is what the assignment itself does,
    // tried once and put back before anyone sees it.
    AssignPage(element, page);
    m_bChangesNothing = true;
    for (std::size_t i = 0; i < reach.size(); ++i)
        m_bChangesNothing = m_bChangesNothing && SameStage(before[i], *reach[i]->m_pStageState);
    m_before.Restore();
}

void CAssignPageCommand::redo()
{
    m_document.AssignPage(m_element, m_pPage);
}

void CAssignPageCommand::undo()
{
    m_document.RestoreStages(m_element, m_before);
}
