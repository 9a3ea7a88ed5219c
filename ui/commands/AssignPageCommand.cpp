#include "ui/commands/AssignPageCommand.h"

#include "ui/ByteText.h"

namespace {

bool SameStage(const CStageState& a, const CStageState& b)
{
    return a.m_pPage == b.m_pPage && a.m_agents == b.m_agents && a.m_moods == b.m_moods;
}

// The element and every stage the page can reach from it: everything inside
// it and, in a par branch, the branch's elements.
std::vector<CTag*> ReachOf(CTag& element)
{
    std::vector<CTag*> reach{&element};
    ForEachSequenceWithin(element, [&reach](CSeqTag& sequence) {
        for (const auto& inner : sequence.m_elements)
            reach.push_back(inner.get());
    });
    if (element.m_pParent && element.m_pParent->m_strKind == "Par") {
        for (const auto& sibling : element.m_pParent->m_elements)
            reach.push_back(sibling.get());
    }
    return reach;
}

}  // namespace

CAssignPageCommand::CAssignPageCommand(CKorvelDoc& /*document*/, CTag& element,
                                       CBackgroundPage* page, QUndoCommand* parent)
    : QUndoCommand(parent), m_element(element), m_pPage(page)
{
    setText(QStringLiteral("Assign Page %1 to %2")
                .arg(page ? TextFromBytes(page->m_strRef) : QStringLiteral("none"),
                     TextFromBytes(element.m_strName)));
    const std::vector<CTag*> reach = ReachOf(element);
    std::vector<CStageState> before;
    for (CTag* reached : reach) {
        m_before.Capture(*reached);
        before.push_back(*reached->m_pStageState);
    }
    // Whether the page changes anything is what the assignment itself does,
    // tried once and put back.
    element.SetPage(page);
    m_bChangesNothing = true;
    for (std::size_t i = 0; i < reach.size(); ++i)
        m_bChangesNothing = m_bChangesNothing && SameStage(before[i], *reach[i]->m_pStageState);
    m_before.Restore();
}

void CAssignPageCommand::redo()
{
    m_element.SetPage(m_pPage);
}

void CAssignPageCommand::undo()
{
    // The stages may have stood on different pages, so setting one earlier page again would not
    // bring them all back.
    m_before.Restore();
}
