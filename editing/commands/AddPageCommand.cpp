#include "editing/commands/AddPageCommand.h"

#include <QCoreApplication>

#include "editing/EditorDocument.h"
#include "model/Color.h"
#include "model/RegistryEdits.h"

CAddPageCommand::CAddPageCommand(CEditorDocument& document, const std::string& name)
    : m_document(document),
      m_held(std::make_unique<CBackgroundPage>()),
      m_nIndex(document.Doc().m_pages.size())
{
    setText(QCoreApplication::translate("Commands", "Add Page"));
    m_held->m_strRef = name;
    m_held->m_crColor = ColorForCreationOrder(static_cast<int>(m_nIndex) + 1);
}

CAddPageCommand::~CAddPageCommand() = default;

void CAddPageCommand::redo()
{
    InsertRecord(m_document.Doc().m_pages, m_nIndex, std::move(m_held));
    m_document.NotifyChanged(CEditorDocument::Change::Pages);
}

void CAddPageCommand::undo()
{
    m_held = TakeRecord(m_document.Doc().m_pages, m_nIndex);
    m_document.NotifyChanged(CEditorDocument::Change::Pages);
}
