#pragma once
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "model/FlatMap.h"
#include "xalo/AttributeCheck.h"
#include "xalo/BranchDef.h"
#include "xalo/LoaderState.h"
#include "xalo/ScanState.h"
#include "xalo/XaloToken.h"

class CAgentSystem;
class CBackgroundPage;
class CConsultTag;
class CKorvelDoc;
class CLabelTag;
class CParTag;
class CScriptRoot;
class CSeqTag;
class CSpot;
class CTextFileReader;

// What receives the next loaded element.
using CContainer = std::variant<CSeqTag*, CConsultTag*, CParTag*>;

// The reader of one opening: the token list, the definitions, the messages
// of the stage that ran last and the stacks the walk and the loader share.
// The opening runs the stages in one pass (ReadScript); each stage can also
// run on its own over the whole token list, which is how the tests take
// them apart and check the pass against them.
class CXaloReader {
public:
    CXaloReader();
    ~CXaloReader();
    CXaloReader(const CXaloReader&) = delete;
    CXaloReader& operator=(const CXaloReader&) = delete;

    std::vector<CXaloToken> m_tokens;
    std::vector<std::unique_ptr<CBranchDef>> m_branches;   // the first is the start branch
    std::vector<std::string> m_errors;
    std::vector<CContainer> m_containerStack;
    bool m_bStructureLoaded = false;
    std::map<std::string, CAgentSystem*, CNameOrder> m_agentsById;
    std::vector<EActionArea> m_areaStack;
    CAttributeRules m_attributeRules;

    int AddError(const std::string& text);

    // Lexical scan of one line (without its line end).
    bool ScanLine(std::string_view line);
    // Scans every line of a file in order, with room for its tokens made
    // first.
    void ScanLines(const std::vector<std::string>& lines);
    // The same scan, handing each token to `sink` as soon as it is complete
    // instead of keeping it. Its messages are dropped: no one shows them.
    void ScanLineInto(std::string_view line, CTokenSink& sink);

    int ReadAttributeDefinitions(const std::vector<std::string>& lines);
    int CheckAttributes();

    int ReadStructureDefinitions(const std::vector<std::string>& lines);
    int WalkStructure(CKorvelDoc& document);

    // The opening's single pass over a script, once both definition files
    // are read: every line of `file` is scanned, and each token is checked
    // and walked as soon as it is complete, then dropped, so that no token
    // outlives its own check and walk. The messages come out as the
    // staged reader gives them: the check's in `attributeMessages`, the
    // walk's and the loader's in m_errors. Returns the number of the latter.
    int ReadScript(CTextFileReader& file, CKorvelDoc& document, std::vector<std::string>& attributeMessages);

    // Builds the document's content from one accepted token.
    void Load(CXaloToken& token, CKorvelDoc& document);
    // Over a whole script, the labels that gotos name before their
    // definition wait apart from the document's registry: each call of Load
    // then costs the same however many came before. RegisterNamedAheadLabels
    // puts them where the registry edits one by one would have put them;
    // until it runs, the document's registry lacks them.
    void DeferNamedAheadLabels();
    void RegisterNamedAheadLabels(CKorvelDoc& document);
    // Hands every label loaded into detached content back to the document
    // as an unplaced one, so that neither the registry nor a goto points
    // into content that goes with the reader. The opening calls it right
    // after the walk.
    void ReleaseDetachedLabels(CKorvelDoc& document);
    // What the reading dropped although no message says so: character data
    // that no element took in, agent or spot names that match no
    // declaration. Known once ReleaseDetachedLabels has run.
    bool DroppedText() const;
    bool NamedUndeclared() const;
    // A new, empty sequence that belongs to nothing and lives as long as
    // the reader.
    CSeqTag* NewDetachedSequence();

private:
    CScanState m_scan;
    CLoaderState m_loader;
    // Sequences that belong to nothing (a title's content, actions in a
    // place where none are allowed); what is loaded into them is dropped
    // with the reader.
    std::vector<std::unique_ptr<CSeqTag>> m_detachedSequences;
};
