/*
 * Implements the elements that steer a script's flow, mostly how they are described, copied and
 * emptied. Clone() makes a default element and fills it through the class's own CopyFrom(). For a
 * consult or par that first empties the target, then rebuilds its tests or branches one by one, so
 * source and copy own separate contents.
 */
#include "model/ControlTags.h"

namespace {

const char kCrLf[] = "\r\n";

// T must be the concrete class: its constructor sets the kind, and what its CopyFrom leaves out
// keeps the default, as a cloned label's m_nCase stays 0.
template <class T>
std::unique_ptr<CTag> CloneOf(const T& source)
{
    auto copy = std::make_unique<T>();
    copy->CopyFrom(source);
    return copy;
}

}  // namespace

// --- label and goto ----------------------------------------------------------

CLabelTag::CLabelTag() : CTag(EElementKind::Label) {}

std::string CLabelTag::GetInfo() const
{
    return "LABEL: " + (m_strId.empty() ? std::string("undefined") : m_strId);
}

std::unique_ptr<CTag> CLabelTag::Clone() const
{
    return CloneOf(*this);
}

void CLabelTag::CopyFrom(const CLabelTag& source)
{
    // The case number belongs to one generation pass and stays behind.
    CopyBaseFrom(source);
    m_strId = source.m_strId;
}

CGotoTag::CGotoTag() : CTag(EElementKind::Goto) {}

std::string CGotoTag::GetInfo() const
{
    // Only a missing label reads as undefined here; a label with an empty id leaves just the
    // prefix.
    return "GOTO: " + (m_pLabel ? m_pLabel->m_strId : std::string("undefined"));
}

std::unique_ptr<CTag> CGotoTag::Clone() const
{
    return CloneOf(*this);
}

void CGotoTag::CopyFrom(const CGotoTag& source)
{
    CopyBaseFrom(source);
    // A goto cloned together with its label still aims at the old label until m_pLabel is set
    // again.
    m_pLabel = source.m_pLabel;
}

// --- consult and its tests ---------------------------------------------------

CTestTag::CTestTag() : CTag(EElementKind::Test)
{
    m_body.m_strKind = "Consult";
}

void CTestTag::DeleteContents()
{
    m_body.DeleteAll();
}

std::unique_ptr<CTag> CTestTag::Clone() const
{
    return CloneOf(*this);
}

void CTestTag::CopyFrom(const CTestTag& source)
{
    if (&source == this)
        return;
    CopyBaseFrom(source);
    m_strValue = source.m_strValue;
    // The body's kind comes along, so the copy need not keep the "Consult" set by the constructor.
    m_body = source.m_body;
}

CConsultTag::CConsultTag() : CTag(EElementKind::Consult) {}

void CConsultTag::DeleteContents()
{
    for (auto& test : m_tests) {
        test->DeleteContents();
        test.reset();
    }
    m_tests.clear();
}

std::string CConsultTag::GetInfo() const
{
    return "CONSULT TAG:" + std::string(kCrLf) + "  TARGET: " + m_strTarget + kCrLf +
           "  BRANCH: " + std::to_string(m_tests.size());
}

std::unique_ptr<CTag> CConsultTag::Clone() const
{
    return CloneOf(*this);
}

void CConsultTag::CopyFrom(const CConsultTag& source)
{
    // Self-copy must stop here, since DeleteContents() below would destroy the tests about to be
    // read.
    if (&source == this)
        return;
    CopyBaseFrom(source);
    m_strTarget = source.m_strTarget;
    DeleteContents();
    for (const auto& test : source.m_tests) {
        auto copy = std::make_unique<CTestTag>();
        copy->CopyFrom(*test);
        AddTest(std::move(copy));
    }
}

// The test must not be null, as other methods dereference each entry. The returned pointer
// survives growth of the list, which moves only the owning pointers, but not DeleteContents().
CTestTag* CConsultTag::AddTest(std::unique_ptr<CTestTag> test)
{
    m_tests.push_back(std::move(test));
    return m_tests.back().get();
}

// --- par -----------------------------------------------------------------------

CParTag::CParTag() : CTag(EElementKind::Par) {}

void CParTag::DeleteContents()
{
    for (auto& branch : m_branches) {
        branch->DeleteAll();
        branch.reset();
    }
    m_branches.clear();
}

std::string CParTag::GetInfo() const
{
    return "PAR TAG" + std::string(kCrLf) + "  BRANCH: " + std::to_string(m_branches.size());
}

std::unique_ptr<CTag> CParTag::Clone() const
{
    return CloneOf(*this);
}

void CParTag::CopyFrom(const CParTag& source)
{
    if (&source == this)
        return;
    CopyBaseFrom(source);
    // Old branches go first: a par with 3 branches copied from one with 2 ends with 2, not 5.
    DeleteContents();
    for (const auto& branch : source.m_branches) {
        CSeqTag* copy = AddBranch();
        *copy = *branch;
        // The sequence copy takes the source's kind; a par's branches are "Par".
        copy->m_strKind = "Par";
    }
}

void CParTag::SetPage(CBackgroundPage* page)
{
    // A par never hands its snapshot to its own sequence.
    m_pStageState->m_pPage = page;
    for (auto& branch : m_branches)
        branch->SetPage(page);
}

CSeqTag* CParTag::AddBranch()
{
    auto branch = std::make_unique<CSeqTag>();
    branch->m_strKind = "Par";
    branch->m_pOwner = this;
    m_branches.push_back(std::move(branch));
    return m_branches.back().get();
}
