#pragma once
// What in a script will break or surprise its presentation, found before it
// is converted: the editor's Problems panel and `korvel-cli check --lint`
// list the same problems.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class CBackgroundPage;
class CKorvelDoc;
class CSeqTag;
class CTag;

enum class EProblem : std::uint8_t {
    GotoUndefined,    // a go-to whose label is not in the script
    LabelTwice,       // a label id placed again (go-tos jump to the first)
    NoAgent,          // an element that plays an agent's part without one
    AgentOffStage,    // ... whose agent is not on stage there
    SpotUndeclared,   // a move to a spot the script does not declare
    ConsultEmpty,     // a consult without tests
    ValueTwice,       // a consult testing a value again: that test is never taken
    NoPage,           // an element shown in front of no background page
    Unreachable,      // elements after a go-to that nothing jumps to
    PageMissing,      // a background page whose file is not beside the script
    SpeakEmpty,       // a speak or think without a sentence
};

// The problem's name as tools print it ("goto-undefined", ...).
std::string_view ProblemId(EProblem problem);

struct CProblem {
    EProblem m_eKind;
    // The element to select for it; for a page's file the first element
    // shown in front of the page, if any.
    const CTag* m_pElement = nullptr;
    // The file line it is reported at: the element's start tag, the second
    // test of a repeated value, a page's first page tag; 0 when unknown (made
    // in the editor).
    std::uint32_t m_nLine = 0;
    // Unreachable: how many elements follow the first in the run.
    std::uint32_t m_nMore = 0;
    // Unreachable: the go-to they follow; a repeated value: its second test.
    const CTag* m_pOther = nullptr;
    const CBackgroundPage* m_pPage = nullptr;   // page-missing
};

// The problems of `document` in script order, the missing page files last.
// Page files are looked for in `scriptFolder` (ending in '/'); with an empty
// folder (a script never saved) they are not looked for.
std::vector<CProblem> FindProblems(const CKorvelDoc& document, const std::string& scriptFolder);

// The same list kept up to date across edits: told what each edit touched,
// it finds the problems of a top-level element of the script again only
// when the element or something in it changed. What depends on the whole
// script (labels, go-tos, the runs after a go-to that nothing reaches, page
// files) it puts together from the few elements that hold labels or
// go-tos, found again whenever one of those came, went or changed. Whatever
// it is not told of precisely is found again whole: a top-level element
// that is not where it was, a document of another size, or Forget. Find
// gives exactly what FindProblems gives.
class CProblemIndex {
public:
    CProblemIndex();
    ~CProblemIndex();
    CProblemIndex(const CProblemIndex&) = delete;
    CProblemIndex& operator=(const CProblemIndex&) = delete;

    // After an element was inserted at `index` of `sequence`.
    void Inserted(const CSeqTag& sequence, std::size_t index);
    // Before the element at `index` of `sequence` is removed.
    void AboutToRemove(const CSeqTag& sequence, std::size_t index);
    // After the element's settings or stage changed.
    void Changed(const CTag& element);
    // After the script's labels changed (the go-tos may point elsewhere).
    void LabelsChanged();
    // After a change that may touch any element (records added or removed,
    // another document): everything is found again.
    void Forget();

    std::vector<CProblem> Find(const CKorvelDoc& document, const std::string& scriptFolder);

private:
    struct CSlot;
    void Touch(const CTag* topLevel);
    void TouchSequence(const CSeqTag& sequence);
    bool WasTouched(const CTag* topLevel) const;

    const CSeqTag* m_pRoot = nullptr;   // the script the slots belong to; borrowed
    std::vector<CSlot> m_slots;          // one per top-level element, in order
    // Every sequence inside a top-level element, to the element.
    std::unordered_map<const CSeqTag*, const CTag*> m_owners;
    // Top-level elements changed since the last Find; few.
    std::vector<const CTag*> m_touched;
    // The problems kept for the elements with labels or go-tos are those
    // that the script's labels make now.
    bool m_bLabelsKnown = false;
};

// The problem's line: it names the element by its kind and a few words of
// what it holds ("Speak \"Welcome to the guided...\": no agent"). Made only
// when asked for, as a long list shows a few lines at a time; valid while
// the script is as it was when the problem was found.
std::string ProblemText(const CProblem& problem);

// The same text as a template with numbered places ("%1: no agent") and
// what fills them, so that an editor can show the template in its own
// language. The templates are the English texts, one per kind (two for a
// spot, three for the runs nothing reaches).
struct CProblemMessage {
    std::string_view m_strTemplate;
    std::vector<std::string> m_arguments;
};
CProblemMessage ProblemMessage(const CProblem& problem);
// The template with each %N replaced by its argument; an argument's own
// text is never read for places.
std::string FillMessage(std::string_view pattern, const std::vector<std::string>& arguments);

// The element as a problem line names it: its kind and a few words of its
// content ("Speak \"Welcome to the guided...\"", "Pause 400 ms").
std::string DescribeElement(const CTag& element);
