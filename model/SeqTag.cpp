#include "model/SeqTag.h"

CSeqTag::CSeqTag() = default;

CSeqTag::~CSeqTag()
{
    DeleteAll();
}

CSeqTag& CSeqTag::operator=(const CSeqTag& source)
{
    if (&source == this)
        return *this;
    DeleteAll();
    for (const auto& element : source.m_elements)
        Append(element->Clone());
    m_strKind = source.m_strKind;
    return *this;
}

void CSeqTag::PropagateState(const CStageState& state)
{
    if (m_strKind != "Par")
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
