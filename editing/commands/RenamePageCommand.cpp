/*
 * Redo and undo differ only in which stored name they give to Apply, which sets the page's
 * m_strRef through the document. The page object itself is never replaced.
 */
#include "editing/commands/RenamePageCommand.h"

#include <QCoreApplication>

#include "editing/ByteText.h"
#include "editing/EditorDocument.h"

CRenamePageCommand::CRenamePageCommand(CEditorDocument& document, CBackgroundPage& page,
                                       std::string name)
    : m_document(document), m_page(page), m_strBefore(page.m_strRef), m_strAfter(std::move(name))
{
    // Both names go into one arg() call, so a name that contains "%2" is not itself filled in.
    setText(QCoreApplication::translate("Commands", "Rename Page %1 to %2")
                .arg(TextFromBytes(m_strBefore), TextFromBytes(m_strAfter)));
}

void CRenamePageCommand::redo() { Apply(m_strAfter); }

void CRenamePageCommand::undo() { Apply(m_strBefore); }

void CRenamePageCommand::Apply(const std::string& name)
{
    m_document.ChangePage(m_page, [&name](CBackgroundPage& page) { page.m_strRef = name; });
}
