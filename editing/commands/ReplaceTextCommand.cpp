/*
 * Writes the new or the old text into one field, and for a target also keeps the document's
 * registration in step. Undo mirrors redo: the target is withdrawn before the old text returns.
 */
#include "editing/commands/ReplaceTextCommand.h"

#include <QObject>

#include "editing/EditorDocument.h"

CReplaceTextCommand::CReplaceTextCommand(CEditorDocument& document, const CSearchField& field,
                                         std::string replacement, QUndoCommand* parent)
    : QUndoCommand(QObject::tr("Replace"), parent), m_document(document), m_element(*field.m_pElement),
      m_holder(*field.m_pHolder), m_eKind(field.m_eKind), m_nIndex(field.m_nIndex),
      m_strBefore(field.m_text), m_strAfter(std::move(replacement))
{
}

void CReplaceTextCommand::redo()
{
    Put(m_strAfter);
    if (m_eKind == ESearchField::Target)
        m_document.RegisterTarget(m_target, m_element);
}

void CReplaceTextCommand::undo()
{
    if (m_eKind == ESearchField::Target)
        m_document.WithdrawTarget(m_target);
    Put(m_strBefore);
}

void CReplaceTextCommand::Put(const std::string& text)
{
    m_document.ChangeElement(m_element, CEditorDocument::Aspect::Settings, [&](CTag&) {
        // The field is looked up on every call, so no pointer to the string is kept; when there is
        // none, nothing is written.
        if (std::string* field = ReplaceableText(m_holder, m_eKind, m_nIndex))
            *field = text;
    });
}
