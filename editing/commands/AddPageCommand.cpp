/*
 * Builds a page once and lets it change hands: redo moves it into the document, undo moves it back
 * into m_held.
 */
#include "editing/commands/AddPageCommand.h"

#include <QCoreApplication>

#include "editing/EditorDocument.h"
#include "model/Color.h"

// The page goes behind the present ones: with 2 pages its index is 2 and its colour number 3.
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
    m_document.InsertPage(m_nIndex, std::move(m_held));
}

void CAddPageCommand::undo()
{
    m_held = m_document.TakePage(m_nIndex);
}
