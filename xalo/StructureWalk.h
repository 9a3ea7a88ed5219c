#pragma once
#include <array>
#include <string>
#include <utility>
#include <vector>

#include "xalo/BranchDef.h"

class CKorvelDoc;
class CXaloReader;
struct CXaloToken;

// The pushdown pass over the tokens: follows the branches, reports what is
// not allowed, keeps the container and area stacks, and loads the rest.
// Begin prepares the reader and the document, Walk takes the tokens in file
// order, End reports what the file left open. Reader and document are
// borrowed for the walk's life.
class CStructureWalk {
public:
    CStructureWalk(CXaloReader& reader, CKorvelDoc& document);

    void Begin();
    // Only while the structure definitions are loaded.
    void Walk(const CXaloToken& token);
    void End();

private:
    // One open nesting level.
    struct CLevel {
        CBranchDef* m_pParent;   // the branch the end tag returns to
        std::string m_strEndTag;
        bool m_bMuted;           // opened beyond the nesting bound, or inside such a level
    };

    // Where the tag `name` leads from the current branch, or none.
    CBranchDef* NextBranch(const std::string& name);
    void ForgetPlacedLabels();
    void Close(const CXaloToken& token);
    void OpenParallelBranch();
    void OpenMuted(const CXaloToken& token, CBranchDef* next);
    void Open(const CXaloToken& token, CBranchDef* next);
    void LoadTerminal(const CXaloToken& token);
    void PopBoth();
    void ReportDepthOnce();

    CXaloReader& m_reader;
    CKorvelDoc& m_document;
    CBranchDef m_emptyStart;   // the start branch when the definitions hold none
    CBranchDef* m_pCurrent = nullptr;
    std::vector<CLevel> m_levels;
    // Transitions looked up lately: a file repeats a few dozen (branch, tag)
    // pairs over and over, so most tokens skip the search.
    struct CRemembered {
        const CBranchDef* m_pFrom = nullptr;
        const std::pair<std::string, CBranchDef*>* m_pTransition = nullptr;   // borrowed from m_pFrom
    };
    std::array<CRemembered, 128> m_remembered{};
    bool m_bDepthReported = false;
};
