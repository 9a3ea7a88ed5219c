/*
 * Adds what a paste plan brings to the document and removes it again as one step. Redo fills the
 * registries, inserts the boxes, relinks the go-tos and registers targets last; undo goes through
 * the same stages in reverse, so that the stored indexes still fit. The command's vectors own the
 * parts while undone.
 */
#include "editing/commands/PasteElementsCommand.h"

#include <QCoreApplication>

#include "editing/EditorDocument.h"
#include "model/Color.h"

CPasteElementsCommand::CPasteElementsCommand(CEditorDocument& document, CSeqTag& sequence, std::size_t index,
                                             CPastePlan plan)
    : m_document(document), m_sequence(sequence), m_nIndex(index), m_agents(std::move(plan.m_newAgents)),
      m_pages(std::move(plan.m_newPages)), m_spots(std::move(plan.m_newSpots)),
      m_nFirstAgent(document.Doc().m_agents.size()), m_nFirstPage(document.Doc().m_pages.size()),
      m_nFirstSpot(document.Doc().m_spots.size()), m_relinks(std::move(plan.m_relinks))
{
    // Read before any redo changes them; entry i belongs to relink i.
    for (const auto& [jump, label] : m_relinks)
        m_formerLabels.push_back(jump->m_pLabel);
    setText(QCoreApplication::translate("Commands", "Paste"));
    // Coloured by creation order, as the managers colour what they add.
    for (std::size_t i = 0; i < m_agents.size(); ++i)
        m_agents[i]->m_crColor = ColorForCreationOrder(static_cast<int>(m_nFirstAgent + i) + 1);
    for (std::size_t i = 0; i < m_pages.size(); ++i) {
        // With 2 pages present, the pasted ones get indexes 2, 3 and so on, and colour numbers 3,
        // 4 and so on.
        m_pages[i]->m_crColor = ColorForCreationOrder(static_cast<int>(m_nFirstPage + i) + 1);
        m_pages[i]->m_nLine = 0;
    }
    for (std::unique_ptr<CTag>& element : plan.m_elements) {
        // The tags are collected by address, which stays the same when the box is moved into
        // m_detached below.
        CollectTargetElements(*element);
        // A consult's test bodies take the kind of the sequence it goes into.
        AdoptSequenceKind(*element, sequence);
        m_pasted.push_back(element.get());
        m_detached.push_back(CDetachedElement{std::move(element), {}});
    }
    m_targets.resize(m_targetElements.size());
}

void CPasteElementsCommand::CollectTargetElements(CTag& element)
{
    const auto collect = [this](const CTag& tag) {
        const EElementKind kind = tag.Kind();
        if (kind == EElementKind::Wait || kind == EElementKind::Execute || kind == EElementKind::Consult)
            m_targetElements.push_back(&tag);
    };
    // The box itself comes first, as the walk covers only the sequences inside it.
    collect(element);
    ForEachSequenceWithin(element, [&collect](CSeqTag& sequence) {
        for (const auto& inner : sequence.m_elements)
            collect(*inner);
    });
}

CPasteElementsCommand::~CPasteElementsCommand()
{
    // Empty after a redo; what an undone or never done paste still holds is discarded here.
    for (CDetachedElement& detached : m_detached)
        m_document.DiscardElement(std::move(detached.m_pElement));
}

void CPasteElementsCommand::redo()
{
    // Moving out leaves null slots, so the vector keeps the size that undo counts by.
    for (std::size_t i = 0; i < m_agents.size(); ++i)
        m_document.InsertAgent(m_nFirstAgent + i, std::move(m_agents[i]));
    for (std::size_t i = 0; i < m_pages.size(); ++i)
        m_document.InsertPage(m_nFirstPage + i, std::move(m_pages[i]));
    for (std::size_t i = 0; i < m_spots.size(); ++i)
        m_document.InsertSpot(m_nFirstSpot + i, std::move(m_spots[i]));
    // Ascending order keeps the boxes in a row: three boxes at index 4 land on 4, 5 and 6.
    for (std::size_t i = 0; i < m_detached.size(); ++i)
        m_document.InsertElement(m_sequence, m_nIndex + i, std::move(m_detached[i]));
    m_detached.clear();
    for (const auto& [jump, label] : m_relinks)
        Relink(*jump, label);
    for (std::size_t i = 0; i < m_targets.size(); ++i)
        m_document.RegisterTarget(m_targets[i], *m_targetElements[i]);
}

void CPasteElementsCommand::Relink(CGotoTag& jump, CLabelTag* label)
{
    m_document.ChangeElement(jump, CEditorDocument::Aspect::Settings,
                             [label](CTag& element) { static_cast<CGotoTag&>(element).m_pLabel = label; });
}

void CPasteElementsCommand::undo()
{
    for (std::size_t i = m_targets.size(); i-- > 0;)
        m_document.WithdrawTarget(m_targets[i]);
    for (std::size_t i = 0; i < m_relinks.size(); ++i)
        Relink(*m_relinks[i].first, m_formerLabels[i]);
    // Redo cleared the list, so the slots must exist before they are filled from the back.
    m_detached.resize(m_pasted.size());
    // From the back, so the boxes still to be taken keep their positions: 6, then 5, then 4.
    for (std::size_t i = m_pasted.size(); i-- > 0;) {
        Q_ASSERT(m_sequence.m_elements.at(m_nIndex + i).get() == m_pasted[i]);
        m_detached[i] = m_document.TakeElement(m_sequence, m_nIndex + i);
    }
    for (std::size_t i = m_spots.size(); i-- > 0;)
        m_spots[i] = m_document.TakeSpot(m_nFirstSpot + i);
    for (std::size_t i = m_pages.size(); i-- > 0;)
        m_pages[i] = m_document.TakePage(m_nFirstPage + i);
    for (std::size_t i = m_agents.size(); i-- > 0;)
        m_agents[i] = m_document.TakeAgent(m_nFirstAgent + i);
}
