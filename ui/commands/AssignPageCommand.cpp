/*
 * Sets a page on an element and can put back what was there. The constructor records the stages
 * that the change can reach, redo lets the element spread the page, and undo restores the record.
 */
#include "ui/commands/AssignPageCommand.h"

#include "ui/ByteText.h"

CAssignPageCommand::CAssignPageCommand(CKorvelDoc& /*document*/, CTag& element,
                                       CBackgroundPage* page, QUndoCommand* parent)
    : QUndoCommand(parent), m_element(element), m_pPage(page)
{
    setText(QStringLiteral("Assign Page %1 to %2")
                .arg(page ? TextFromBytes(page->m_strRef) : QStringLiteral("none"),
                     TextFromBytes(element.m_strName)));
    // The page spreads through the element and, in a par branch, over the branch.
    m_before.CaptureWithin(element);
    if (element.m_pParent && element.m_pParent->m_strKind == "Par")
        m_before.CaptureElementsOf(*element.m_pParent);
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
