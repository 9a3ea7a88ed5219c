#pragma once
// What in a script will break or surprise its presentation, found before it
// is converted: the editor's Problems panel and `korvel-cli check --lint`
// list the same problems.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class CBackgroundPage;
class CKorvelDoc;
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

// The problem's line: it names the element by its kind and a few words of
// what it holds ("Speak \"Welcome to the guided...\": no agent"). Made only
// when asked for, as a long list shows a few lines at a time; valid while
// the script is as it was when the problem was found.
std::string ProblemText(const CProblem& problem);

// The element as a problem line names it: its kind and a few words of its
// content ("Speak \"Welcome to the guided...\"", "Pause 400 ms").
std::string DescribeElement(const CTag& element);
