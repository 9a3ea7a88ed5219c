#pragma once
// The presentation page as the editor's preview plays it: the page a
// conversion writes, plus a start at any element, the progress report and
// the page variables' initial values.
#include <string>
#include <utility>
#include <vector>

class CBackgroundPage;
class CKorvelDoc;
class CScriptRoot;
class CTag;

// Which element each state of the page's state machine plays: the clause
// that `Case<variable>` names when it holds `caseNumber`.
class CPlaybackMap {
public:
    // The innermost element whose clauses hold the case, or null (a par
    // branch's closing clause, a case past the end).
    const CTag* ElementAt(int variable, int caseNumber) const;
    // From `caseNumber` on, the variable's clauses play `element` (null: none).
    void Mark(int variable, int caseNumber, const CTag* element);

private:
    // Per variable, the cases where the element played changes, ascending.
    std::vector<std::vector<std::pair<int, const CTag*>>> m_changes;
};

struct CPreviewRequest {
    // The element the presentation starts at; null starts at the beginning.
    const CTag* m_pStart = nullptr;
    // The address the page's relative addresses are read from (the script's
    // folder, ending with '/'), so that the page may lie elsewhere.
    std::string m_strBaseAddress;
    // Page variables set before the presentation first reads the page:
    // name and value as the author typed it (a number, a quoted text or a
    // bare word, as a test's value).
    std::vector<std::pair<std::string, std::string>> m_initialValues;
};

struct CPreviewPage {
    std::string m_strText;   // "\n" line ends
    CPlaybackMap m_map;
    // The background page shown when the presentation starts: the one of
    // the stage before the start element; null for the start of the script
    // or a stage without a page.
    const CBackgroundPage* m_pStartPage = nullptr;
};

// Numbers the document's pages and labels as a conversion does. A start
// element that is not in the script starts the presentation at its
// beginning.
CPreviewPage BuildPreviewPage(CKorvelDoc& document, const CPreviewRequest& request);

// The page variables the script reads, the targets of its consults and
// waits, each once, in the order the script first reads them.
std::vector<std::string> PageVariablesRead(const CScriptRoot& root);
