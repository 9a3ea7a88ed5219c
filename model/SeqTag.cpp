/*
 * Keeps a sequence's elements and their links in step: Append and InsertAt take ownership and
 * point m_pParent here, TakeAt undoes both. Only par branches force one stage on all their
 * elements.
 */
#include "model/SeqTag.h"

CSeqTag::CSeqTag() = default;

CSeqTag::~CSeqTag()
{
    DeleteAll();
}

CSeqTag& CSeqTag::operator=(const CSeqTag& source)
{
    // DeleteAll would otherwise destroy the elements about to be cloned.
    if (&source == this)
        return *this;
    DeleteAll();
    // CTag::Clone copies the source's m_pParent; Append points it here.
    for (const auto& element : source.m_elements)
        Append(element->Clone());
    m_strKind = source.m_strKind;
    return *this;
}

void CSeqTag::PropagateState(const CStageState& state)
{
    if (!IsParBranch())
        return;
    for (auto& element : m_elements) {
        // The element handing its own snapshot over needs no copy of it.
        if (element->m_pStageState.get() != &state)
            *element->m_pStageState = state;
    }
}

void CSeqTag::SetPage(CBackgroundPage* page)
{
    for (auto& element : m_elements)
        element->SetPage(page);
}

void CSeqTag::DeleteAll()
{
    for (auto& element : m_elements) {
        element->DeleteContents();
        element.reset();
    }
    m_elements.clear();
}

CTag* CSeqTag::Append(std::unique_ptr<CTag> element)
{
    element->m_pParent = this;
    m_elements.push_back(std::move(element));
    return m_elements.back().get();
}

CTag* CSeqTag::InsertAt(std::size_t index, std::unique_ptr<CTag> element)
{
    element->m_pParent = this;
    // Every element of a branch shows the par's stage, as the canvas draws it.
    if (IsParBranch())
        *element->m_pStageState = *m_pOwner->m_pStageState;
    // `element` is null after the move, so its parent and stage are set first. `index` may run
    // from 0 to the size.
    const auto placed = m_elements.insert(m_elements.begin() + static_cast<std::ptrdiff_t>(index),
                                          std::move(element));
    return placed->get();
}

std::unique_ptr<CTag> CSeqTag::TakeAt(std::size_t index)
{
    // `index` must be below the size. The slot is emptied before the erase, which would otherwise
    // destroy the element.
    const auto position = m_elements.begin() + static_cast<std::ptrdiff_t>(index);
    std::unique_ptr<CTag> taken = std::move(*position);
    m_elements.erase(position);
    taken->m_pParent = nullptr;
    return taken;
}
