#include "xalo/StructureWalk.h"

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

#include "model/KorvelDoc.h"
#include "xalo/XaloReader.h"

namespace {

// Deeper levels are still matched with their end tags but load nothing, so
// that no file can build a tree that later recursion could not handle.
constexpr std::size_t kMaxNesting = 1000;

template <class T>
void PopIfAny(std::vector<T>& stack)
{
    if (!stack.empty())
        stack.pop_back();
}

}  // namespace

CStructureWalk::CStructureWalk(CXaloReader& reader, CKorvelDoc& document)
    : m_reader(reader), m_document(document)
{
}

void CStructureWalk::Begin()
{
    m_pCurrent = m_reader.m_branches.empty() ? &m_emptyStart : m_reader.m_branches.front().get();
    ForgetPlacedLabels();
    m_document.m_root.DeleteAll();
    m_document.m_agents.clear();
    m_reader.m_agentsById.clear();
    m_reader.m_containerStack.clear();
    m_reader.m_areaStack.clear();
    m_reader.m_errors.clear();
    m_reader.m_containerStack.emplace_back(static_cast<CSeqTag*>(&m_document.m_root));
    m_reader.m_areaStack.push_back(EActionArea::kActions);
}

// Registered labels that stand in the script go with it; the ones no
// label element placed yet stay.
void CStructureWalk::ForgetPlacedLabels()
{
    auto& labels = m_document.m_labels;
    labels.erase(std::remove_if(labels.begin(), labels.end(),
                                [](const CLabelTag* label) { return label->m_pParent != nullptr; }),
                 labels.end());
}

void CStructureWalk::Walk(CXaloToken& token)
{
    if (!m_levels.empty() && SameName(token.m_strName, m_levels.back().m_strEndTag)) {
        Close(token);
        return;
    }
    CBranchDef* next = NextBranch(token.m_strName);
    if (!next) {
        m_reader.AddError("Not well strutured: " + m_pCurrent->m_strName + " -> " + token.m_strName);
        return;
    }
    bool opens = !next->m_bTerminal;
    bool insideMuted = !m_levels.empty() && m_levels.back().m_bMuted;
    if (insideMuted || (opens && m_levels.size() >= kMaxNesting)) {
        // Decided before a parallel branch is opened, since a muted
        // level's end tag closes nothing either.
        if (opens)
            OpenMuted(token, next);
        return;
    }
    if (m_pCurrent->m_eMode == EBranchMode::kParallelChildren)
        OpenParallelBranch();
    if (opens)
        Open(token, next);
    else
        LoadTerminal(token);
}

// An end tag that closes the innermost level.
CBranchDef* CStructureWalk::NextBranch(const std::string& name)
{
    if (CBranchDef* known = m_known.Find(m_pCurrent, name))
        return known;
    const auto found = m_pCurrent->m_transitions.find(name);
    if (found == m_pCurrent->m_transitions.end())
        return nullptr;
    m_known.Insert(m_pCurrent, found->first, found->second);
    return found->second;
}

void CStructureWalk::Close(CXaloToken& token)
{
    CLevel level = std::move(m_levels.back());
    m_levels.pop_back();
    if (level.m_bMuted) {
        m_pCurrent = level.m_pParent;
        return;
    }
    m_reader.Load(token, m_document);
    if (m_pCurrent->m_eMode == EBranchMode::kOwnArea)
        PopIfAny(m_reader.m_areaStack);
    if (m_pCurrent->m_bPopsContainer)
        PopBoth();
    m_pCurrent = level.m_pParent;
    if (m_pCurrent->m_eMode == EBranchMode::kParallelChildren)
        PopBoth();
}

// Every child of a branch of parallel children gets a parallel branch of its own.
void CStructureWalk::OpenParallelBranch()
{
    CSeqTag* branch = nullptr;
    if (!m_reader.m_containerStack.empty()) {
        if (CParTag** par = std::get_if<CParTag*>(&m_reader.m_containerStack.back()))
            branch = (*par)->AddBranch();
    }
    // A definition file that puts such a branch elsewhere than under a
    // par still gets a sequence, so that the pops stay balanced.
    if (!branch)
        branch = m_reader.NewDetachedSequence();
    branch->m_strKind = "Par";
    m_reader.m_containerStack.emplace_back(branch);
    m_reader.m_areaStack.push_back(EActionArea::kActions);
}

// A level beyond the bound: tracked for its end tag, nothing loaded.
void CStructureWalk::OpenMuted(const CXaloToken& token, CBranchDef* next)
{
    m_levels.push_back({m_pCurrent, "/" + token.m_strName, true});
    m_pCurrent = next;
    ReportDepthOnce();
}

void CStructureWalk::Open(CXaloToken& token, CBranchDef* next)
{
    m_levels.push_back({m_pCurrent, "/" + token.m_strName, false});
    m_pCurrent = next;
    std::vector<EActionArea>& areas = m_reader.m_areaStack;
    if (next->m_eMode == EBranchMode::kOwnArea) {
        // Actions where none are allowed go into a sequence that
        // belongs to nothing.
        if (areas.empty() || areas.back() == EActionArea::kNoActions)
            m_reader.m_containerStack.emplace_back(m_reader.NewDetachedSequence());
        if (next->m_bPopsContainer)
            areas.push_back(EActionArea::kNoActions);
        areas.push_back(EActionArea::kActions);
    } else if (next->m_bPopsContainer) {
        areas.push_back(EActionArea::kNoActions);
    }
    m_reader.Load(token, m_document);
}

void CStructureWalk::LoadTerminal(CXaloToken& token)
{
    m_reader.Load(token, m_document);
    if (m_pCurrent->m_eMode == EBranchMode::kParallelChildren)
        PopBoth();
}

void CStructureWalk::PopBoth()
{
    PopIfAny(m_reader.m_areaStack);
    PopIfAny(m_reader.m_containerStack);
}

// A file cut short (a truncated copy) would otherwise open without a
// word and lose its tail at the next save.
void CStructureWalk::End()
{
    if (!m_levels.empty())
        m_reader.AddError("The file ends before its elements are closed: it may be incomplete!");
}

void CStructureWalk::ReportDepthOnce()
{
    if (m_bDepthReported)
        return;
    m_bDepthReported = true;
    m_reader.AddError("Nesting deeper than 1000 levels: the deeper elements were not loaded!");
}

int CXaloReader::WalkStructure(CKorvelDoc& document)
{
    CStructureWalk walk(*this, document);
    walk.Begin();
    if (m_bStructureLoaded) {
        DeferNamedAheadLabels();
        // The token list stays as scanned: each token is walked as a copy.
        for (CXaloToken token : m_tokens)
            walk.Walk(token);
        walk.End();
        RegisterNamedAheadLabels(document);
    }
    return static_cast<int>(m_errors.size());
}
