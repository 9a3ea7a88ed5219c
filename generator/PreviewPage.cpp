/*
 * Builds the preview page by handing the generator a single object that is both its page injection
 * and its observer. While the page is generated, the observer callbacks record which element each
 * case plays, the path down to the requested start, and where each sequence's switch ends. Those
 * numbers are complete only once the state machine has been written, so a slot reserved before the
 * main start is filled afterwards. Separately, PageVariablesRead walks the script tree and needs
 * no generation.
 */
#include "generator/PreviewPage.h"

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "generator/AgentBackEnd.h"
#include "generator/GenerationContext.h"
#include "generator/JsString.h"
#include "generator/PageInjection.h"
#include "model/ActionTags.h"
#include "model/AgentSystem.h"
#include "model/ControlTags.h"
#include "model/ElementKinds.h"
#include "model/KorvelDoc.h"
#include "model/SeqTag.h"
#include "model/Spot.h"
#include "model/StageState.h"

// Finds the first change beyond the case and steps back one, to the change still in force. With
// changes at 0 (A), 3 (null) and 4 (B), case 2 gives A, case 3 gives null and case 9 gives B. A
// case before the first change gives null.
const CTag* CPlaybackMap::ElementAt(int variable, int caseNumber) const
{
    if (variable < 0 || static_cast<std::size_t>(variable) >= m_changes.size())
        return nullptr;
    const auto& changes = m_changes[static_cast<std::size_t>(variable)];
    auto after = std::upper_bound(changes.begin(), changes.end(), caseNumber,
                                  [](int k, const auto& change) { return k < change.first; });
    return after == changes.begin() ? nullptr : std::prev(after)->second;
}

// Calls for one variable must come in ascending case order, because entries are only appended or
// replaced at the end and ElementAt searches them as a sorted list.
void CPlaybackMap::Mark(int variable, int caseNumber, const CTag* element)
{
    if (variable < 0)
        return;
    // Variables skipped by the resize get empty lists, for which ElementAt answers null.
    if (static_cast<std::size_t>(variable) >= m_changes.size())
        m_changes.resize(static_cast<std::size_t>(variable) + 1);
    auto& changes = m_changes[static_cast<std::size_t>(variable)];
    // An element without clauses of its own gives way to what follows it.
    if (!changes.empty() && changes.back().first == caseNumber)
        changes.back().second = element;
    else
        changes.emplace_back(caseNumber, element);
}

namespace {

// The page's own additions, kept out of the state machine: korvelAt()
// reports each state change on the console, where the editor listens, and
// korvelPreviewStart() sets the page variables whenever a background page
// has loaded (a page sets its own values as it loads), before the stage
// goes on, and holds the state machine until the first page is there.
constexpr const char* kSupportScript[] = {
    "<SCRIPT>\n",
    "var korvelAtLast=[];\n",
    "function korvelAt(n,k){if(korvelAtLast[n]!==k){korvelAtLast[n]=k;"
    "console.log(\"KORVEL-PREVIEW at \"+n+\" \"+k);}return k;}\n",
    "function korvelPreviewStart(values){\n",
    "  var frame=null,ready=false;\n",
    "  try{frame=top.content.frameElement;var d=top.content.document;"
    "ready=d.readyState===\"complete\"&&top.content.location.href!==\"about:blank\";}catch(e){}\n",
    "  var apply=function(){try{for(var name in values)top.content[name]=values[name];}catch(e){}};\n",
    "  if(!frame){apply();return;}\n",
    "  frame.addEventListener(\"load\",apply,true);\n",
    "  if(ready){apply();return;}\n",
    "  var held=Case1,done=false;\n",
    "  Case1=-1;\n",
    "  var go=function(){if(done)return;done=true;apply();Case1=held;main();};\n",
    "  frame.addEventListener(\"load\",go);\n",
    "  setTimeout(go,2000);\n",
    "}\n",
    "</SCRIPT>\n",
};

// An element being generated, with the case variable that was current when it began. The variable
// is kept because the elements inside may run in a different one.
struct CFrame {
    const CTag* m_pElement;
    int m_nVariable;
};

// The variable a sequence's switch runs on and the case number that marks it as finished.
struct CSwitchEnd {
    int m_nVariable;
    int m_nEnd;
};

class CPreviewInjection final : public CPageInjection, public CGenerationObserver {
public:
    // Only references are kept, so the document, the request and the result must outlive this
    // object.
    CPreviewInjection(CKorvelDoc& document, const CPreviewRequest& request, CPreviewPage& result)
        : m_document(document), m_request(request), m_result(result)
    {
    }

    void AfterHeadOpens(CGenerationContext& page) override
    {
        // The base address stands ahead of the support script; when it is empty, no BASE tag is
        // written.
        if (!m_request.m_strBaseAddress.empty())
            page.Line("<BASE href=\"", EscapedAttribute(m_request.m_strBaseAddress), "\">\n");
        for (const char* line : kSupportScript)
            page.Line(line);
        // Observation starts here and is switched off again in AfterStateMachine, so the callbacks
        // cover just the generation in between.
        page.m_pObserver = this;
        page.m_bReportProgress = true;
    }

    void BeforeMainStarts(CGenerationContext& page) override
    {
        // The start statements belong at this place in the page but depend on case numbers not yet
        // assigned. The slot holds the place, and the indent is saved for the lines that will fill
        // it.
        m_strStartIndent = page.m_strIndent;
        m_nStartSlot = page.m_out.ReserveSlot();
    }

    void AfterStateMachine(CGenerationContext& page) override
    {
        page.m_pObserver = nullptr;
        page.m_bReportProgress = false;
        std::string start;
        // A start that was never met leaves the state untouched, so the presentation plays from
        // its beginning.
        if (m_bStartFound) {
            AppendStartState(start);
            AppendStage(start);
        }
        // This call must follow the Case assignments: the script function saves Case1 and sets it
        // to -1 while it waits. An assignment after it would end that hold early and be
        // overwritten by the saved value. It is written even without initial values, since it also
        // waits for the first page.
        start += m_strStartIndent + "korvelPreviewStart({";
        bool first = true;
        for (const auto& [name, value] : m_request.m_initialValues) {
            AppendParts(start, first ? "" : ",", "\"", ScriptString(name), "\":", ConsultCaseLabel(value));
            first = false;
        }
        start += "});\n";
        page.m_out.FillSlot(m_nStartSlot, std::move(start));
    }

    void ElementBegins(const CTag& element, const CGenerationContext& context,
                       const CStageState* previous) override
    {
        m_result.m_map.Mark(context.m_nCaseVariable, context.m_nCase, &element);
        m_stack.push_back({&element, context.m_nCaseVariable});
        // Just the first match counts. The stack copied here already includes the start element,
        // so m_path is never empty once m_bStartFound is true.
        if (&element == m_request.m_pStart && !m_bStartFound) {
            m_bStartFound = true;
            m_path = m_stack;
            m_nStartCase = context.m_nCase;
            // This pointer is borrowed and read again in AppendStage, so the stage must stay alive
            // until AfterStateMachine.
            m_pStartPrevious = previous;
            m_result.m_pStartPage = previous != nullptr ? previous->m_pPage : nullptr;
        }
    }

    void ElementEnds(const CTag& element, const CGenerationContext& context) override
    {
        // Taken from the element's own frame, so that its end is marked on the variable it began
        // on.
        const int variable = m_stack.back().m_nVariable;
        m_stack.pop_back();
        const CTag* enclosing = nullptr;
        // The cases that follow belong to the nearest open element on the same variable. If a par
        // on variable 1 holds a pause on variable 2, the end of the pause finds no other frame on
        // 2 and marks null there, while the par stays in force on 1.
        for (auto frame = m_stack.rbegin(); frame != m_stack.rend(); ++frame) {
            if (frame->m_nVariable == variable) {
                enclosing = frame->m_pElement;
                break;
            }
        }
        m_result.m_map.Mark(variable, context.m_nCase, enclosing);
        // A par's own clause is the last case it takes in its switch.
        if (element.Kind() == EElementKind::Par)
            m_parClause[&element] = context.m_nCase - 1;
    }

    // Remembered per sequence, so that AppendStartState can put the branches of a par that are not
    // played at their end.
    void SwitchEnds(const CSeqTag& sequence, int variable, int endCase) override
    {
        m_switchEnds[&sequence] = {variable, endCase};
    }

private:
    // Works character by character, so the ampersand of an inserted entity is not escaped a second
    // time. The double quote must be replaced because the attribute is enclosed in double quotes.
    static std::string EscapedAttribute(const std::string& text)
    {
        std::string out;
        for (char c : text) {
            switch (c) {
            case '&': out += "&amp;"; break;
            case '"': out += "&quot;"; break;
            case '<': out += "&lt;"; break;
            default: out += c;
            }
        }
        return out;
    }

    // The start element's switch goes to its first clause; every par on the
    // way there goes to its own clause, with its other branches already at
    // their end so that they neither run nor hold the par back.
    void AppendStartState(std::string& out) const
    {
        // Needs a found start, as back() on an empty path is undefined.
        AppendParts(out, m_strStartIndent, "Case", m_path.back().m_nVariable, "=", m_nStartCase, ";\n");
        // Runs from the start's direct container out to the outermost one; the start itself, the
        // last entry, was handled above.
        for (std::size_t i = m_path.size() - 1; i-- > 0;) {
            const CFrame& container = m_path[i];
            const int inner = m_path[i + 1].m_nVariable;
            // A container needs work only if it is a par and the next element on the path runs on
            // another variable, which means the path enters one of its branches.
            if (container.m_pElement->Kind() != EElementKind::Par || inner == container.m_nVariable)
                continue;
            const auto& par = static_cast<const CParTag&>(*container.m_pElement);
            for (const auto& branch : par.m_branches) {
                const auto end = m_switchEnds.find(branch.get());
                // The branch on the start's path is recognised by its variable and keeps the case
                // already set for it.
                if (end == m_switchEnds.end() || end->second.m_nVariable == inner)
                    continue;
                const CSwitchEnd& done = end->second;
                // Suppose a par with its own clause at case 7 of variable 1 has the start in the
                // branch on variable 2, and its other branch on variable 3 ends at 9. This writes
                // Case3=9 and oldCase3=9, and the line after the loop writes Case1=7.
                AppendParts(out, m_strStartIndent, "Case", done.m_nVariable, "=", done.m_nEnd, ";oldCase",
                            done.m_nVariable, "=", done.m_nEnd, ";\n");
            }
            // ElementEnds has stored a clause for each par by the time this runs; at() would throw
            // for one that had not ended.
            AppendParts(out, m_strStartIndent, "Case", container.m_nVariable, "=",
                        m_parClause.at(container.m_pElement), ";\n");
        }
    }

    // The stage before the start element: its agents where the moves on the
    // way there left them, shown. The start element's own transition then
    // brings the stage it has.
    void AppendStage(std::string& out) const
    {
        // Keyed by pointer for lookup only. The loop below follows the document's agent list, so
        // the order of the statements does not depend on addresses.
        std::map<const CAgentSystem*, std::pair<int, int>> places;
        CollectPlaces(places);
        std::string statements;
        for (const auto& agent : m_document.m_agents) {
            const auto place = places.find(agent.get());
            // An agent whose last move ends at its own initial position needs no statement. One at
            // 100,100 that was last sent to 300,200 gets a MoveTo.
            if (place != places.end() &&
                place->second != std::make_pair(agent->m_nX, agent->m_nY))
                BackEndOf(*agent).MoveTo(statements, *agent, place->second.first, place->second.second);
        }
        // Without a stage before the start, no agent is shown.
        if (m_pStartPrevious != nullptr) {
            for (const CAgentSystem* agent : m_pStartPrevious->m_agents)
                BackEndOf(*agent).Show(statements, *agent);
        }
        if (!statements.empty())
            AppendParts(out, m_strStartIndent, statements, "\n");
    }

    // Moves that surely play before the start: those before it in each
    // sequence on the way down, including every branch of a par passed,
    // but not the tests of a consult passed, whose branch the page picks.
    void CollectPlaces(std::map<const CAgentSystem*, std::pair<int, int>>& places) const
    {
        // The walk keeps, for each path entry, the sequence that holds it, beginning with the
        // root. For a path of a par and then a pause in one branch, it gathers the moves before
        // the par in the root, then those before the pause in that branch.
        const CSeqTag* sequence = &m_document.m_root;
        for (std::size_t i = 0; i < m_path.size(); ++i) {
            const CTag* next = m_path[i].m_pElement;
            if (sequence != nullptr && next->m_pParent == sequence) {
                for (const auto& element : sequence->m_elements) {
                    // Moves from the path element onward have not played yet when the start is
                    // reached.
                    if (element.get() == next)
                        break;
                    CollectMoves(*element, places);
                }
            }
            // A consult's test is held by its list, not by a sequence.
            const bool inSequence = i + 1 < m_path.size() && next->Kind() != EElementKind::Consult;
            // After a consult the next entry is a test, so the sequence becomes null and that step
            // gathers nothing. The step after it resumes with the sequence inside the test.
            sequence = inSequence ? m_path[i + 1].m_pElement->m_pParent : nullptr;
        }
    }

    // A later move of the same agent overwrites the earlier one, so the map ends with the last
    // place seen. Elements other than moves and pars add nothing.
    static void CollectMoves(const CTag& element, std::map<const CAgentSystem*, std::pair<int, int>>& places)
    {
        if (element.Kind() == EElementKind::Move) {
            const auto& move = static_cast<const CMoveTag&>(element);
            if (move.m_pAgent == nullptr)
                return;
            if (move.m_nTarget == kMoveToSpot) {
                // A move to a spot that has not been chosen leaves the agent's earlier place as it
                // was.
                if (move.m_pSpot != nullptr)
                    places[move.m_pAgent] = {move.m_pSpot->m_nX, move.m_pSpot->m_nY};
            } else {
                places[move.m_pAgent] = {move.m_nX, move.m_nY};
            }
        } else if (element.Kind() == EElementKind::Par) {
            for (const auto& branch : static_cast<const CParTag&>(element).m_branches)
                for (const auto& inner : branch->m_elements)
                    CollectMoves(*inner, places);
        }
    }

    CKorvelDoc& m_document;
    const CPreviewRequest& m_request;
    CPreviewPage& m_result;
    // The elements open at this moment, outermost first; ElementBegins pushes and ElementEnds
    // pops, so the calls must be nested in pairs.
    std::vector<CFrame> m_stack;
    std::map<const CSeqTag*, CSwitchEnd> m_switchEnds;
    std::map<const CTag*, int> m_parClause;
    bool m_bStartFound = false;
    std::vector<CFrame> m_path;   // the start element and what holds it, outermost first
    int m_nStartCase = 0;
    const CStageState* m_pStartPrevious = nullptr;
    std::string m_strStartIndent;
    std::size_t m_nStartSlot = 0;
};

// Declared ahead because the two overloads call each other: an element descends into its
// sequences, and a sequence visits its elements.
void CollectVariables(const CSeqTag& sequence, std::vector<std::string>& names, std::set<std::string>& seen);

void CollectVariables(const CTag& element, std::vector<std::string>& names, std::set<std::string>& seen)
{
    // The set rejects repeats while the vector keeps the order of first use. Reading x, y and x
    // again gives x, y; empty names are dropped.
    const auto note = [&](const std::string& name) {
        if (!name.empty() && seen.insert(name).second)
            names.push_back(name);
    };
    switch (element.Kind()) {
    case EElementKind::Wait:
        note(static_cast<const CWaitTag&>(element).m_strTarget);
        break;
    case EElementKind::Consult:
        // The consult's own target is noted before its tests are entered, because the page reads
        // it before any branch can run.
        note(static_cast<const CConsultTag&>(element).m_strTarget);
        for (const auto& test : static_cast<const CConsultTag&>(element).m_tests)
            CollectVariables(test->m_body, names, seen);
        break;
    case EElementKind::Test:
        CollectVariables(static_cast<const CTestTag&>(element).m_body, names, seen);
        break;
    case EElementKind::Par:
        for (const auto& branch : static_cast<const CParTag&>(element).m_branches)
            CollectVariables(*branch, names, seen);
        break;
    default:
        break;
    }
}

void CollectVariables(const CSeqTag& sequence, std::vector<std::string>& names, std::set<std::string>& seen)
{
    for (const auto& element : sequence.m_elements)
        CollectVariables(*element, names, seen);
}

}  // namespace

CPreviewPage BuildPreviewPage(CKorvelDoc& document, const CPreviewRequest& request)
{
    CPreviewPage result;
    // The injection writes the map and the start page straight into result while the text is being
    // generated, so all three parts come from the same numbering.
    CPreviewInjection injection(document, request, result);
    result.m_strText = BuildInjectedPresentation(document, injection);
    return result;
}

std::vector<std::string> PageVariablesRead(const CScriptRoot& root)
{
    std::vector<std::string> names;
    std::set<std::string> seen;
    CollectVariables(root, names, seen);
    return names;
}
