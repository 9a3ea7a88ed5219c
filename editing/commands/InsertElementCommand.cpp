/*
 * Hands a new element to a sequence and takes it back, with ownership in m_detached while it is
 * out of the script. Redo inserts and then registers the target; undo runs the two steps
 * backwards.
 */
#include "editing/commands/InsertElementCommand.h"

#include <QCoreApplication>

#include "editing/ByteText.h"
#include "editing/EditorDocument.h"

CInsertElementCommand::CInsertElementCommand(CEditorDocument& document, CSeqTag& sequence,
                                             std::size_t index, std::unique_ptr<CTag> element,
                                             QUndoCommand* parent)
    : QUndoCommand(parent), m_document(document), m_sequence(sequence), m_nIndex(index),
      m_pElement(element.get())
{
    setText(QCoreApplication::translate("Commands", "Insert %1").arg(TextFromBytes(element->m_strName)));
    // Done before insertion, while `index` still denotes the element the new one will stand
    // before.
    InheritPage(sequence, index, *element);
    m_detached.m_pElement = std::move(element);
}

CInsertElementCommand::~CInsertElementCommand()
{
    // Holds the element if the command was undone or never done, and null after a redo.
    m_document.DiscardElement(std::move(m_detached.m_pElement));
}

void CInsertElementCommand::redo()
{
    m_pElement = &m_document.InsertElement(m_sequence, m_nIndex, std::move(m_detached));
    m_detached = {};
    // Registered once in place: the page is the one the element shows there.
    m_document.RegisterTarget(m_target, *m_pElement);
}

void CInsertElementCommand::undo()
{
    Q_ASSERT(m_sequence.m_elements.at(m_nIndex).get() == m_pElement);
    m_document.WithdrawTarget(m_target);
    m_detached = m_document.TakeElement(m_sequence, m_nIndex);
}
