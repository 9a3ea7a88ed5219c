#include "problems/ScriptProblems.h"

#include <array>
#include <cctype>
#include <filesystem>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "model/ElementVisit.h"
#include "model/KorvelDoc.h"

// Marks a template for the editor's translation tools, which find texts by
// this name in the sources; here the text stays as it is.
#define QT_TRANSLATE_NOOP(context, text) text

namespace {

constexpr std::array<std::string_view, 11> kProblemIds = {
    "goto-undefined", "label-twice",  "no-agent",    "agent-off-stage", "spot-undeclared", "consult-empty",
    "value-twice",    "no-page",      "unreachable", "page-missing",    "speak-empty",
};

// A few words of an author's text: white space runs become one blank, and
// what is cut off is marked.
std::string FewWords(std::string_view text)
{
    constexpr std::size_t kWords = 5;
    constexpr std::size_t kBytes = 32;
    std::string words;
    std::size_t count = 0;
    bool blank = false;
    for (const char c : text) {
        const bool space = c == ' ' || c == '\t' || c == '\r' || c == '\n';
        if (space) {
            blank = !words.empty();
            continue;
        }
        if (blank) {
            if (++count == kWords || words.size() >= kBytes)
                return words + "...";
            words += ' ';
            blank = false;
        }
        if (words.size() == kBytes + 8)
            return words + "...";
        words += c;
    }
    return words;
}

std::string Quoted(std::string_view text) { return "\"" + FewWords(text) + "\""; }

const CContentTag* FirstSentence(const CSpeakTag& speak)
{
    for (const auto& element : speak.m_content.m_elements)
        if (element->Kind() == EElementKind::Content)
            return static_cast<const CContentTag*>(element.get());
    return nullptr;
}

std::string Describe(const CActTag& act) { return "Act " + Quoted(act.m_strAct); }
std::string Describe(const CSpeakTag& speak)
{
    const std::string kind(speak.Traits().m_strName);
    const CContentTag* sentence = FirstSentence(speak);
    return sentence ? kind + " " + Quoted(sentence->m_strText) : kind;
}
std::string Describe(const CContentTag& content) { return "Sentence " + Quoted(content.m_strText); }
std::string Describe(const CNewBalloonTag&) { return "New balloon"; }
std::string Describe(const CMoveTag& move)
{
    if (move.m_nTarget == kMoveToSpot)
        return move.m_pSpot ? "Move to " + Quoted(move.m_pSpot->m_strId) : "Move";
    if (move.m_nTarget == kMoveNotChosen)
        return "Move";
    return "Move to " + std::to_string(move.m_nX) + ", " + std::to_string(move.m_nY);
}
std::string Describe(const CEmotionTag& emotion)
{
    if (emotion.m_assignments.empty())
        return "Emotion";
    return "Emotion " + Quoted(emotion.m_assignments.front()->m_strEmotion);
}
std::string Describe(const CExecuteTag& execute) { return "Execute " + Quoted(execute.m_strTarget); }
std::string Describe(const CPauseTag& pause) { return "Pause " + std::to_string(pause.m_nPause) + " ms"; }
std::string Describe(const CWaitTag& wait) { return "Wait " + Quoted(wait.m_strTarget); }
std::string Describe(const CLabelTag& label) { return "Label " + Quoted(label.m_strId); }
std::string Describe(const CGotoTag& jump)
{
    return jump.m_pLabel ? "Go-to " + Quoted(jump.m_pLabel->m_strId) : "Go-to";
}
std::string Describe(const CConsultTag& consult) { return "Consult " + Quoted(consult.m_strTarget); }
std::string Describe(const CTestTag& test) { return "Test " + Quoted(test.m_strValue); }
std::string Describe(const CParTag& par)
{
    const std::size_t branches = par.m_branches.size();
    return "Par of " + std::to_string(branches) + (branches == 1 ? " branch" : " branches");
}
std::string Describe(const CTag& element) { return std::string(element.Traits().m_strName); }

// Calls `each` with every sequence of elements that `element` holds, in
// script order: a consult's test bodies and a par's branches. A speak's
// content holds sentences, balloon breaks and emotions, none of which can
// have a problem of its own.
template <class Each>
void ForEachInnerSequence(const CTag& element, Each&& each)
{
    switch (element.Kind()) {
    case EElementKind::Consult:
        for (const auto& test : static_cast<const CConsultTag&>(element).m_tests)
            each(test->m_body);
        break;
    case EElementKind::Par:
        for (const auto& branch : static_cast<const CParTag&>(element).m_branches)
            each(*branch);
        break;
    default: break;
    }
}

// The walks are bound by fetching each element and its stage from memory:
// both are asked for a few elements ahead of their use.
void PrefetchAhead(const std::vector<std::unique_ptr<CTag>>& elements, std::size_t index)
{
    constexpr std::size_t kAhead = 8;
    if (index + kAhead < elements.size())
        __builtin_prefetch(elements[index + kAhead].get());
    if (index + kAhead / 2 < elements.size())
        __builtin_prefetch(elements[index + kAhead / 2]->m_pStageState.get());
}

// The labels in the script and those that go-tos jump to.
struct CLabelUse {
    std::unordered_set<const CLabelTag*> m_placed;
    std::unordered_set<const CLabelTag*> m_targets;

    void Gather(const CSeqTag& sequence)
    {
        const auto& elements = sequence.m_elements;
        for (std::size_t i = 0; i < elements.size(); ++i) {
            PrefetchAhead(elements, i);
            GatherElement(*elements[i]);
        }
    }

    void GatherElement(const CTag& element)
    {
        if (element.Kind() == EElementKind::Label)
            m_placed.insert(static_cast<const CLabelTag*>(&element));
        else if (element.Kind() == EElementKind::Goto)
            m_targets.insert(static_cast<const CGotoTag&>(element).m_pLabel);
        else
            ForEachInnerSequence(element, [this](const CSeqTag& inner) { Gather(inner); });
    }
};

// Whether the element is or holds a label or a go-to: only then do its
// problems depend on the rest of the script.
bool HoldsJumps(const CTag& element)
{
    if (element.Kind() == EElementKind::Label || element.Kind() == EElementKind::Goto)
        return true;
    bool holds = false;
    ForEachInnerSequence(element, [&holds](const CSeqTag& inner) {
        for (const auto& nested : inner.m_elements)
            holds = holds || HoldsJumps(*nested);
    });
    return holds;
}

// The pages that elements are shown in front of, in script order, each
// with the first element of its stretch.
using CPageStretches = std::vector<std::pair<const CBackgroundPage*, const CTag*>>;

// Elements after a go-to in one sequence, up to one that a go-to can reach.
struct CUnreachableRun {
    const CGotoTag* m_pAfter = nullptr;   // the go-to they follow, or none
    std::size_t m_nProblem = 0;           // the run's problem, once it has one
    std::size_t m_nCount = 0;
};

class CProblemFinder {
public:
    CProblemFinder(const CKorvelDoc& document, const std::string& scriptFolder)
        : m_doc(document), m_strFolder(scriptFolder)
    {
    }

    std::vector<CProblem> Run()
    {
        m_labels.Gather(m_doc.m_root);
        CheckSequence(m_doc.m_root);
        CheckPageFiles();
        return std::move(m_problems);
    }

    // The problems of one top-level element that holds no label or go-to,
    // which depend on nothing else in the script, and the pages it shows.
    void FindOwn(const CTag& element, std::vector<CProblem>& problems, CPageStretches& pages)
    {
        m_problems.clear();
        m_pLastPage = nullptr;
        m_pStretches = &pages;
        CheckElement(element);
        m_pStretches = nullptr;
        problems.assign(m_problems.begin(), m_problems.end());
    }

    // The whole list from the top-level elements' slots: the problems kept
    // for each; unless `labelsKnown` (no label or go-to came, went or
    // changed since the slots' problems were found), those of the elements
    // that hold labels or go-tos are found again with the labels of the
    // whole script and kept for the next time.
    template <class Slots>
    std::vector<CProblem> Assemble(Slots& slots, bool labelsKnown)
    {
        std::size_t jumps = 0;
        std::size_t kept = 0;
        for (const auto& slot : slots) {
            jumps += slot.m_bJumps;
            kept += slot.m_problems.size();
        }
        m_problems.reserve(kept + jumps);
        if (!labelsKnown) {
            m_labels.m_placed.reserve(jumps);
            m_labels.m_targets.reserve(jumps);
            m_labelsSeen.reserve(jumps);
            for (const auto& slot : slots)
                if (slot.m_bJumps)
                    m_labels.GatherElement(*slot.m_pElement);
        }
        m_bNoteStretches = false;
        CheckElements(
            slots.size(), [&slots](std::size_t i) -> const CTag& { return *slots[i].m_pElement; },
            [&](std::size_t i) {
                auto& slot = slots[i];
                if (slot.m_bJumps && !labelsKnown) {
                    const std::size_t start = m_problems.size();
                    slot.m_bHoldsTarget = CheckElement(*slot.m_pElement);
                    slot.m_problems.assign(m_problems.begin() + static_cast<std::ptrdiff_t>(start), m_problems.end());
                    return slot.m_bHoldsTarget;
                }
                m_problems.insert(m_problems.end(), slot.m_problems.begin(), slot.m_problems.end());
                return slot.m_bHoldsTarget;
            });
        NoteFirstOnPages(slots);
        CheckPageFiles();
        return std::move(m_problems);
    }

private:
    // Only the first element in front of each page counts, and the pages
    // are few: the walk ends once every page has its element.
    template <class Slots>
    void NoteFirstOnPages(const Slots& slots)
    {
        if (m_strFolder.empty())
            return;
        const CBackgroundPage* last = nullptr;
        for (const auto& slot : slots) {
            for (const auto& [page, element] : slot.m_pages) {
                if (page == last)
                    continue;
                last = page;
                m_firstOnPage.try_emplace(page, element);
                if (m_firstOnPage.size() == m_doc.m_pages.size())
                    return;
            }
        }
    }

    CProblem& Add(EProblem kind, const CTag& element)
    {
        CProblem& problem = m_problems.emplace_back();
        problem.m_eKind = kind;
        problem.m_pElement = &element;
        problem.m_nLine = element.m_nLine;
        return problem;
    }

    // Whether the sequence holds a label that a go-to jumps to, at any depth.
    bool CheckSequence(const CSeqTag& sequence)
    {
        const auto& elements = sequence.m_elements;
        return CheckElements(
            elements.size(), [&elements](std::size_t i) -> const CTag& { return *elements[i]; },
            [&](std::size_t i) {
                PrefetchAhead(elements, i);
                return CheckElement(*elements[i]);
            });
    }

    // The elements of one sequence, `count` of them, with the runs that
    // follow a go-to: `check(i)` adds the problems of element i and tells
    // whether it holds a label that a go-to jumps to.
    template <class ElementAt, class Check>
    bool CheckElements(std::size_t count, ElementAt elementAt, Check check)
    {
        bool reachable = false;
        CUnreachableRun run;
        for (std::size_t i = 0; i < count; ++i) {
            const std::size_t slot = m_problems.size();
            const bool holdsTarget = check(i);
            const CTag& element = elementAt(i);
            reachable |= holdsTarget;
            if (run.m_pAfter && !holdsTarget) {
                if (run.m_nCount++ == 0) {
                    run.m_nProblem = slot;
                    const auto at = m_problems.insert(m_problems.begin() + static_cast<std::ptrdiff_t>(slot),
                                                      CProblem{EProblem::Unreachable, &element});
                    at->m_nLine = element.m_nLine;
                    at->m_pOther = run.m_pAfter;
                }
                continue;
            }
            EndRun(run);
            if (element.Kind() == EElementKind::Goto)
                run.m_pAfter = static_cast<const CGotoTag*>(&element);
        }
        EndRun(run);
        return reachable;
    }

    void EndRun(CUnreachableRun& run)
    {
        if (run.m_nCount != 0)
            m_problems[run.m_nProblem].m_nMore = static_cast<std::uint32_t>(run.m_nCount - 1);
        run = CUnreachableRun();
    }

    // Whether the element is or holds a label that a go-to jumps to.
    bool CheckElement(const CTag& element)
    {
        // Only the kinds that play in front of a page look at their stage.
        const CElementKindTraits& traits = element.Traits();
        if (traits.m_bCarriesAgent)
            CheckAgent(element);
        if (traits.m_bNeedsPage)
            CheckPage(element);
        bool holdsTarget = false;
        switch (element.Kind()) {
        case EElementKind::Label: holdsTarget = CheckLabel(static_cast<const CLabelTag&>(element)); break;
        case EElementKind::Goto: CheckGoto(static_cast<const CGotoTag&>(element)); break;
        case EElementKind::Move: CheckMove(static_cast<const CMoveTag&>(element)); break;
        case EElementKind::Consult: CheckConsult(static_cast<const CConsultTag&>(element)); break;
        case EElementKind::Speak:
        case EElementKind::Think:
            if (!FirstSentence(static_cast<const CSpeakTag&>(element)))
                Add(EProblem::SpeakEmpty, element);
            break;
        default: break;
        }
        ForEachInnerSequence(element, [&](const CSeqTag& inner) { holdsTarget |= CheckSequence(inner); });
        return holdsTarget;
    }

    void CheckAgent(const CTag& element)
    {
        const CAgentSystem* agent = AgentOf(element);
        if (!agent)
            Add(EProblem::NoAgent, element);
        else if (!element.m_pStageState->HasAgent(agent))
            Add(EProblem::AgentOffStage, element);
    }

    bool CheckLabel(const CLabelTag& label)
    {
        if (++m_labelsSeen[label.m_strId] > 1)
            Add(EProblem::LabelTwice, label);
        return m_labels.m_targets.count(&label) != 0;
    }

    void CheckGoto(const CGotoTag& jump)
    {
        if (!jump.m_pLabel || !m_labels.m_placed.count(jump.m_pLabel))
            Add(EProblem::GotoUndefined, jump);
    }

    void CheckMove(const CMoveTag& move)
    {
        // A spot the reader did not find leaves the destination unchosen.
        if (move.m_nTarget == kMoveNotChosen) {
            Add(EProblem::SpotUndeclared, move);
            return;
        }
        if (move.m_nTarget != kMoveToSpot)
            return;
        for (const auto& spot : m_doc.m_spots)
            if (spot.get() == move.m_pSpot)
                return;
        Add(EProblem::SpotUndeclared, move);
    }

    void CheckConsult(const CConsultTag& consult)
    {
        if (consult.m_tests.empty()) {
            Add(EProblem::ConsultEmpty, consult);
            return;
        }
        std::unordered_set<std::string_view> values;
        for (const auto& test : consult.m_tests) {
            if (!values.insert(test->m_strValue).second) {
                CProblem& problem = Add(EProblem::ValueTwice, consult);
                problem.m_nLine = test->m_nLine;
                problem.m_pOther = test.get();
            }
        }
    }

    // Also notes the first element shown in front of each page, to select
    // for the page's file.
    void CheckPage(const CTag& element)
    {
        const CBackgroundPage* page = element.m_pStageState->m_pPage;
        if (!page) {
            Add(EProblem::NoPage, element);
        } else if (page != m_pLastPage) {
            m_pLastPage = page;
            if (m_bNoteStretches)
                m_firstOnPage.try_emplace(page, &element);
            if (m_pStretches)
                m_pStretches->emplace_back(page, &element);
        }
    }

    void CheckPageFiles()
    {
        if (m_strFolder.empty())
            return;
        for (const auto& page : m_doc.m_pages) {
            if (PageFileExists(page->m_strRef))
                continue;
            const auto first = m_firstOnPage.find(page.get());
            CProblem& problem = m_problems.emplace_back();
            problem.m_eKind = EProblem::PageMissing;
            problem.m_pElement = first == m_firstOnPage.end() ? nullptr : first->second;
            problem.m_nLine = page->m_nLine;
            problem.m_pPage = page.get();
        }
    }

    // An address with a scheme ("http:", "about:") is no file to look for;
    // a drive letter is a path.
    static bool IsAddress(std::string_view ref)
    {
        const std::size_t colon = ref.find(':');
        if (colon == std::string_view::npos || colon < 2)
            return false;
        for (const char c : ref.substr(0, colon))
            if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '+' || c == '-' || c == '.'))
                return false;
        return true;
    }

    bool PageFileExists(std::string_view ref) const
    {
        if (IsAddress(ref))
            return true;
        ref = ref.substr(0, ref.find_first_of("?#"));
        std::string path(ref);
        for (char& c : path)
            if (c == '\\')
                c = '/';
        if (path.empty() || path.front() != '/')
            path.insert(0, m_strFolder);
        std::error_code error;
        return std::filesystem::is_regular_file(path, error);
    }

    const CKorvelDoc& m_doc;
    const std::string& m_strFolder;
    std::vector<CProblem> m_problems;
    CLabelUse m_labels;
    std::unordered_map<std::string_view, int> m_labelsSeen;
    const CBackgroundPage* m_pLastPage = nullptr;
    std::unordered_map<const CBackgroundPage*, const CTag*> m_firstOnPage;
    bool m_bNoteStretches = true;             // into m_firstOnPage as the walk goes
    CPageStretches* m_pStretches = nullptr;   // borrowed, while one element's own problems are found
};

// Every sequence inside `element`, a speak's content included, to `top`.
void RegisterSequences(const CTag& element, const CTag* top,
                       std::unordered_map<const CSeqTag*, const CTag*>& owners)
{
    const auto add = [&](const CSeqTag& inner) {
        owners[&inner] = top;
        for (const auto& nested : inner.m_elements)
            RegisterSequences(*nested, top, owners);
    };
    if (element.Kind() == EElementKind::Speak || element.Kind() == EElementKind::Think)
        add(static_cast<const CSpeakTag&>(element).m_content);
    ForEachInnerSequence(element, add);
}

}  // namespace

std::string_view ProblemId(EProblem problem) { return kProblemIds[static_cast<std::size_t>(problem)]; }

std::vector<CProblem> FindProblems(const CKorvelDoc& document, const std::string& scriptFolder)
{
    return CProblemFinder(document, scriptFolder).Run();
}

// What the index keeps of one top-level element.
struct CProblemIndex::CSlot {
    const CTag* m_pElement = nullptr;   // the element the rest was found for; borrowed
    bool m_bFresh = false;              // nothing touched it since
    bool m_bJumps = false;              // it holds labels or go-tos
    // Its problems; with jumps, as the labels of the whole script made them.
    std::vector<CProblem> m_problems;
    bool m_bHoldsTarget = false;        // it holds a label that a go-to jumps to
    CPageStretches m_pages;
};

CProblemIndex::CProblemIndex() = default;
CProblemIndex::~CProblemIndex() = default;

void CProblemIndex::Forget()
{
    m_pRoot = nullptr;
    m_slots.clear();
    m_owners.clear();
    m_touched.clear();
    m_bLabelsKnown = false;
}

void CProblemIndex::LabelsChanged() { m_bLabelsKnown = false; }

// Found again at the next Find, wherever it stands then. An edit that
// touches many elements (a replace of every match) is cheaper found whole.
void CProblemIndex::Touch(const CTag* topLevel)
{
    constexpr std::size_t kManyTouched = 64;
    if (m_touched.size() == kManyTouched)
        Forget();
    else
        m_touched.push_back(topLevel);
}

void CProblemIndex::TouchSequence(const CSeqTag& sequence)
{
    const auto owner = m_owners.find(&sequence);
    if (owner == m_owners.end())
        Forget();
    else
        Touch(owner->second);
}

void CProblemIndex::Inserted(const CSeqTag& sequence, std::size_t index)
{
    if (&sequence != m_pRoot)
        TouchSequence(sequence);
    else if (index <= m_slots.size())
        m_slots.insert(m_slots.begin() + static_cast<std::ptrdiff_t>(index), CSlot{});
    else
        Forget();
}

void CProblemIndex::AboutToRemove(const CSeqTag& sequence, std::size_t index)
{
    if (&sequence != m_pRoot)
        TouchSequence(sequence);
    else if (index < m_slots.size()) {
        m_bLabelsKnown &= !m_slots[index].m_bJumps;
        m_slots.erase(m_slots.begin() + static_cast<std::ptrdiff_t>(index));
    }
    else
        Forget();
}

void CProblemIndex::Changed(const CTag& element)
{
    if (!m_pRoot)
        return;
    if (element.m_pParent == m_pRoot)
        Touch(&element);
    else if (element.m_pParent)
        TouchSequence(*element.m_pParent);
    else
        Forget();
}

bool CProblemIndex::WasTouched(const CTag* topLevel) const
{
    for (const CTag* touched : m_touched)
        if (touched == topLevel)
            return true;
    return false;
}

std::vector<CProblem> CProblemIndex::Find(const CKorvelDoc& document, const std::string& scriptFolder)
{
    const auto& elements = document.m_root.m_elements;
    if (m_pRoot != &document.m_root || m_slots.size() != elements.size()) {
        Forget();
        m_pRoot = &document.m_root;
        m_slots.resize(elements.size());
    }
    const std::string noFolder;
    CProblemFinder own(document, noFolder);
    for (std::size_t i = 0; i < elements.size(); ++i) {
        CSlot& slot = m_slots[i];
        const CTag& element = *elements[i];
        if (slot.m_bFresh && slot.m_pElement == &element && !WasTouched(&element))
            continue;
        slot.m_pElement = &element;
        slot.m_bFresh = true;
        const bool jumped = slot.m_bJumps;
        slot.m_bJumps = HoldsJumps(element);
        m_bLabelsKnown &= !jumped && !slot.m_bJumps;
        slot.m_bHoldsTarget = false;
        slot.m_pages.clear();
        own.FindOwn(element, slot.m_problems, slot.m_pages);
        RegisterSequences(element, &element, m_owners);
    }
    m_touched.clear();
    std::vector<CProblem> problems = CProblemFinder(document, scriptFolder).Assemble(m_slots, m_bLabelsKnown);
    m_bLabelsKnown = true;
    return problems;
}

CProblemMessage ProblemMessage(const CProblem& problem)
{
    if (problem.m_eKind == EProblem::PageMissing)
        return {QT_TRANSLATE_NOOP("ScriptProblems", "Page %1: no such file beside the script"),
                {Quoted(problem.m_pPage->m_strRef)}};
    const CTag& element = *problem.m_pElement;
    std::vector<std::string> arguments{DescribeElement(element)};
    const auto with = [&arguments](std::string_view pattern, std::initializer_list<std::string> more = {}) {
        arguments.insert(arguments.end(), more);
        return CProblemMessage{pattern, std::move(arguments)};
    };
    switch (problem.m_eKind) {
    case EProblem::GotoUndefined:
        return with(QT_TRANSLATE_NOOP("ScriptProblems", "%1: its label is not in the script"));
    case EProblem::LabelTwice:
        return with(QT_TRANSLATE_NOOP("ScriptProblems", "%1: defined twice; go-tos jump to the first"));
    case EProblem::NoAgent: return with(QT_TRANSLATE_NOOP("ScriptProblems", "%1: no agent"));
    case EProblem::AgentOffStage:
        return with(QT_TRANSLATE_NOOP("ScriptProblems", "%1: its agent \"%2\" is not on stage"),
                    {AgentOf(element)->m_strId});
    case EProblem::SpotUndeclared:
        // A spot the reader did not find leaves the destination unchosen.
        if (static_cast<const CMoveTag&>(element).m_nTarget == kMoveNotChosen)
            return with(QT_TRANSLATE_NOOP("ScriptProblems", "%1: its spot is not declared; the agent goes to 0, 0"));
        return with(QT_TRANSLATE_NOOP("ScriptProblems", "%1: the spot is not declared"));
    case EProblem::ConsultEmpty: return with(QT_TRANSLATE_NOOP("ScriptProblems", "%1: no tests"));
    case EProblem::ValueTwice:
        return with(QT_TRANSLATE_NOOP("ScriptProblems",
                                      "%1: the value \"%2\" is tested twice; the second test is never taken"),
                    {FewWords(static_cast<const CTestTag&>(*problem.m_pOther).m_strValue)});
    case EProblem::NoPage: return with(QT_TRANSLATE_NOOP("ScriptProblems", "%1: no background page"));
    case EProblem::Unreachable: {
        const std::string after = DescribeElement(*problem.m_pOther);
        if (problem.m_nMore == 0)
            return with(QT_TRANSLATE_NOOP("ScriptProblems", "%1: never reached, after %2"), {after});
        if (problem.m_nMore == 1)
            return with(QT_TRANSLATE_NOOP("ScriptProblems", "%1 and 1 element after it: never reached, after %2"),
                        {after});
        return with(QT_TRANSLATE_NOOP("ScriptProblems", "%1 and %3 elements after it: never reached, after %2"),
                    {after, std::to_string(problem.m_nMore)});
    }
    case EProblem::SpeakEmpty: return with(QT_TRANSLATE_NOOP("ScriptProblems", "%1: no sentence"));
    case EProblem::PageMissing: break;
    }
    return with("%1");
}

std::string FillMessage(std::string_view pattern, const std::vector<std::string>& arguments)
{
    std::string text;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const std::size_t place = i + 1 < pattern.size() && pattern[i] == '%' ? pattern[i + 1] - '1' : arguments.size();
        if (place < arguments.size()) {
            text += arguments[place];
            ++i;
        } else {
            text += pattern[i];
        }
    }
    return text;
}

std::string ProblemText(const CProblem& problem)
{
    const CProblemMessage message = ProblemMessage(problem);
    return FillMessage(message.m_strTemplate, message.m_arguments);
}

std::string DescribeElement(const CTag& element)
{
    return VisitElement(element, [](const auto& typed) { return Describe(typed); });
}
