#pragma once
#include <string>
#include <vector>

#include "xalo/BranchDef.h"
#include "xalo/NameTable.h"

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
    // Only while the structure definitions are loaded. The loader may take
    // the token's character data.
    void Walk(CXaloToken& token);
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
    void Close(CXaloToken& token);
    void OpenParallelBranch();
    void OpenMuted(const CXaloToken& token, CBranchDef* next);
    void Open(CXaloToken& token, CBranchDef* next);
    void LoadTerminal(CXaloToken& token);
    void PopBoth();
    void ReportDepthOnce();

    CXaloReader& m_reader;
    CKorvelDoc& m_document;
    CBranchDef m_emptyStart;   // the start branch when the definitions hold none
    CBranchDef* m_pCurrent = nullptr;
    std::vector<CLevel> m_levels;
    // The transitions taken so far, by branch and tag; borrowed from the branches.
    CNameTable<CBranchDef*> m_known{9};
    bool m_bDepthReported = false;
};
