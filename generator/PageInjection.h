#pragma once
// What a page written for the editor's preview adds to the presentation
// page: text at two places of its skeleton, and the walk's observer. The
// page written by a conversion has none of it.
#include <string>

class CGenerationContext;
class CKorvelDoc;

class CPageInjection {
public:
    virtual ~CPageInjection() = default;
    // Right after the page's head opens.
    virtual void AfterHeadOpens(CGenerationContext& page) = 0;
    // In load_char(), once the case variables are set and before main()
    // first runs; the state machine's clauses are generated after it.
    virtual void BeforeMainStarts(CGenerationContext& page) = 0;
    // Once the state machine's clauses are generated.
    virtual void AfterStateMachine(CGenerationContext& page) = 0;
};

// The presentation page as BuildPresentation makes it, with `injection`'s
// additions.
std::string BuildInjectedPresentation(CKorvelDoc& document, CPageInjection& injection);
