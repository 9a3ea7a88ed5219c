#include "editing/commands/RemovePageCommand.h"

#include <QCoreApplication>

#include "editing/EditorDocument.h"
#include "model/RegistryEdits.h"

CRemovePageCommand::CRemovePageCommand(CEditorDocument& document, std::size_t index)
    : m_document(document), m_nIndex(index)
{
    setText(QCoreApplication::translate("Commands", "Remove Page"));
}

CRemovePageCommand::~CRemovePageCommand() = default;

void CRemovePageCommand::redo()
{
    m_held = TakeRecord(m_document.Doc().m_pages, m_nIndex);
    m_document.NotifyChanged(CEditorDocument::Change::Pages);
}

void CRemovePageCommand::undo()
{
    InsertRecord(m_document.Doc().m_pages, m_nIndex, std::move(m_held));
    m_document.NotifyChanged(CEditorDocument::Change::Pages);
}
