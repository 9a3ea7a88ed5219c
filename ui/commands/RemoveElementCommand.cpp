/*
 * Takes an element out of its sequence and holds it, detached, until undo inserts it at the same
 * index. The element's stage is copied at construction and written back as undo's last step,
 * because the insertion may replace it.
 */
#include "ui/commands/RemoveElementCommand.h"

#include "ui/ByteText.h"

CRemoveElementCommand::CRemoveElementCommand(CKorvelDoc& document, CSeqTag& sequence,
                                             std::size_t index, QUndoCommand* parent)
    : QUndoCommand(parent), m_document(document), m_sequence(sequence), m_nIndex(index),
      m_pElement(sequence.m_elements.at(index).get()), m_stage(*m_pElement->m_pStageState)
{
    setText(QStringLiteral("Remove %1").arg(TextFromBytes(m_pElement->m_strName)));
}

CRemoveElementCommand::~CRemoveElementCommand()
{
    // There is an element to discard only while the removal is applied; after undo m_detached is
    // empty.
    DiscardElement(m_document, std::move(m_detached.m_pElement));
}

void CRemoveElementCommand::redo()
{
    Q_ASSERT(m_sequence.m_elements.at(m_nIndex).get() == m_pElement);
    m_detached = TakeElement(m_document, m_sequence, m_nIndex);
}

void CRemoveElementCommand::undo()
{
    InsertElement(m_document, m_sequence, m_nIndex, std::move(m_detached));
    m_detached = {};
    *m_pElement->m_pStageState = m_stage;
}
