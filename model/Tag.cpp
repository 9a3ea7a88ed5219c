/*
 * Gives every element a stage snapshot of its own and passes changes to it on through the parent
 * sequence.
 */
#include "model/Tag.h"

#include "model/SeqTag.h"

CTag::CTag() : CTag(EElementKind::Bare) {}

CTag::CTag(EElementKind kind)
    : m_pStageState(std::make_unique<CStageState>()), m_strName(TraitsOf(kind).m_strName), m_eKind(kind)
{
}

CTag::~CTag() = default;

void CTag::DeleteContents() {}

std::string CTag::GetInfo() const
{
    return "Empty";
}

std::unique_ptr<CTag> CTag::Clone() const
{
    auto copy = std::make_unique<CTag>();
    copy->CopyBaseFrom(*this);
    return copy;
}

void CTag::PropagateState()
{
    if (m_pParent)
        m_pParent->PropagateState(*m_pStageState);
}

void CTag::SetPage(CBackgroundPage* page)
{
    m_pStageState->m_pPage = page;
    // In a par branch this copies the whole snapshot to the siblings, not just the page.
    PropagateState();
}

void CTag::CopyBaseFrom(const CTag& source)
{
    *m_pStageState = *source.m_pStageState;
    m_bError = source.m_bError;
    m_strName = source.m_strName;
    // Still the source's sequence; Append or InsertAt sets the copy's own.
    m_pParent = source.m_pParent;
}
