/*
 * Swaps one page between the document and m_held: redo takes it out at the index, undo inserts it
 * there again. The index is first used in redo.
 */
#include "editing/commands/RemovePageCommand.h"

#include <QCoreApplication>

#include "editing/EditorDocument.h"

CRemovePageCommand::CRemovePageCommand(CEditorDocument& document, std::size_t index)
    : m_document(document), m_nIndex(index)
{
    setText(QCoreApplication::translate("Commands", "Remove Page"));
}

CRemovePageCommand::~CRemovePageCommand() = default;

void CRemovePageCommand::redo()
{
    m_held = m_document.TakePage(m_nIndex);
}

void CRemovePageCommand::undo()
{
    m_document.InsertPage(m_nIndex, std::move(m_held));
}
