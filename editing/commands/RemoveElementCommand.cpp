/*
 * Moves one element between its sequence and the command: redo detaches it into m_detached, undo
 * hands it back to the same index and restores its stage. The pointer m_pElement stays the same
 * through both, so the element keeps its identity. LabelsInUse stands apart from the command and
 * changes nothing; it counts the jumps that a removal would leave without a label.
 */
#include "editing/commands/RemoveElementCommand.h"

#include <QCoreApplication>
#include <algorithm>

#include "editing/ByteText.h"
#include "editing/EditorDocument.h"
#include "model/RegistryEdits.h"

// An index out of range throws in at(). The stage is copied through m_pElement, so m_pElement has
// to stay declared before m_stage in the class.
CRemoveElementCommand::CRemoveElementCommand(CEditorDocument& document, CSeqTag& sequence,
                                             std::size_t index, QUndoCommand* parent)
    : QUndoCommand(parent), m_document(document), m_sequence(sequence), m_nIndex(index),
      m_pElement(sequence.m_elements.at(index).get()), m_stage(*m_pElement->m_pStageState)
{
    setText(QCoreApplication::translate("Commands", "Remove %1").arg(TextFromBytes(m_pElement->m_strName)));
}

CRemoveElementCommand::~CRemoveElementCommand()
{
    m_document.DiscardElement(std::move(m_detached.m_pElement));
}

void CRemoveElementCommand::redo()
{
    Q_ASSERT(m_sequence.m_elements.at(m_nIndex).get() == m_pElement);
    m_detached = m_document.TakeElement(m_sequence, m_nIndex);
}

void CRemoveElementCommand::undo()
{
    m_document.InsertElement(m_sequence, m_nIndex, std::move(m_detached));
    m_detached = {};
    // This has to follow the insertion, which can give the element another stage.
    m_document.SetStage(*m_pElement, m_stage);
}

std::vector<CLabelInUse> LabelsInUse(const CKorvelDoc& document, CTag& element)
{
    std::vector<const CTag*> within{&element};
    ForEachSequenceWithin(element, [&within](CSeqTag& sequence) {
        for (const auto& inner : sequence.m_elements)
            within.push_back(inner.get());
    });
    std::vector<CLabelInUse> uses;
    for (const CTag* tag : within) {
        if (const auto* label = dynamic_cast<const CLabelTag*>(tag))
            uses.push_back({label, 0});
    }
    if (uses.empty())
        return uses;
    // Go-tos that leave with the element lose nothing.
    ForEachElement(document.m_root, [&](CTag& tag) {
        const auto* jump = dynamic_cast<const CGotoTag*>(&tag);
        if (!jump || std::find(within.begin(), within.end(), jump) != within.end())
            return;
        // The comparison adds 1 or 0. With two outside go-tos to one label and none to another,
        // the counts are 2 and 0, and the second label is dropped below.
        for (CLabelInUse& use : uses)
            use.m_nGotos += jump->m_pLabel == use.m_pLabel;
    });
    std::erase_if(uses, [](const CLabelInUse& use) { return use.m_nGotos == 0; });
    return uses;
}
