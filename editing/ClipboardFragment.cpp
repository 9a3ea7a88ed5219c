/*
 * Fits boxes read from a clipboard text into a target script without changing that script. The
 * constructor lifts the elements out of the fragment and works in a fixed order: records are
 * matched by name, new ones that nothing uses are dropped, labels get free names, go-tos are
 * linked, and script go-tos that lost their label are noted in m_relinks. The steps share
 * m_elements and the lists of new records, so their order matters. The free functions word the
 * question about new records, refuse a sequence that cannot hold jumps, and find free label names.
 */
#include "editing/ClipboardFragment.h"

#include <QCoreApplication>

#include <algorithm>
#include <functional>
#include <map>
#include <set>

#include "model/RegistryEdits.h"
#include "model/ScriptEdits.h"
#include "xalo/XaloFragment.h"

namespace {

// The first record of a name wins. The list may hold no null pointers, as each record looked at is
// dereferenced.
template <class T, class Name>
T* Named(const std::vector<std::unique_ptr<T>>& list, const std::string& name, Name nameOf)
{
    const auto found = std::find_if(list.begin(), list.end(), [&](const auto& record) { return nameOf(*record) == name; });
    return found == list.end() ? nullptr : found->get();
}

// Each record of the fragment becomes the target's record of its name, or
// moves over into `added` when the target has none.
template <class T, class Name>
std::map<const T*, T*> MatchByName(std::vector<std::unique_ptr<T>>& fragment, const std::vector<std::unique_ptr<T>>& target,
                                   std::vector<std::unique_ptr<T>>& added, Name nameOf)
{
    // The keys are the fragment's own pointers, since the boxes still refer to records that way.
    // Two fragment records of one name become one: with Anna twice and no Anna in the target, the
    // first moves to `added` and the second maps to it.
    std::map<const T*, T*> matched;
    for (std::unique_ptr<T>& record : fragment) {
        if (T* own = Named(target, nameOf(*record), nameOf)) {
            matched[record.get()] = own;
        } else if (T* earlier = Named(added, nameOf(*record), nameOf)) {
            matched[record.get()] = earlier;
        } else {
            // Entered before the move, which leaves the slot in `fragment` null; the record keeps
            // its address in the new list.
            matched[record.get()] = record.get();
            added.push_back(std::move(record));
        }
    }
    return matched;
}

// A pointer the map does not know, null included, comes back unchanged.
template <class T>
T* Mapped(const std::map<const T*, T*>& map, T* record)
{
    const auto found = map.find(record);
    return found == map.end() ? record : found->second;
}

// Visits each holder before its content. The inner loop does not descend by itself: deeper levels
// are reached only as far as ForEachSequenceWithin reports their sequences.
void ForEachPlanned(const std::vector<std::unique_ptr<CTag>>& elements, const std::function<void(CTag&)>& visit)
{
    for (const auto& element : elements) {
        visit(*element);
        ForEachSequenceWithin(*element, [&visit](CSeqTag& sequence) {
            for (const auto& inner : sequence.m_elements)
                visit(*inner);
        });
    }
}

const CLabelTag* RegisteredLabel(const CKorvelDoc& document, const std::string& name)
{
    const auto found = std::find_if(document.m_labels.begin(), document.m_labels.end(),
                                    [&name](const CLabelTag* label) { return label->m_strId == name; });
    return found == document.m_labels.end() ? nullptr : *found;
}

// The pattern in the user's language, as UTF-8 bytes with `bytes` in place
// of its %1, so that names keep every byte.
std::string Fill(const QString& pattern, const std::string& bytes)
{
    std::string text = pattern.toUtf8().toStdString();
    // Only the first %1 is filled and the inserted bytes are not searched again, so a name that
    // itself holds %1 stays as it is.
    if (const std::size_t at = text.find("%1"); at != std::string::npos)
        text.replace(at, 2, bytes);
    return text;
}

std::string JoinNames(const std::vector<std::string>& names, const QString& one, const QString& many)
{
    std::string list;
    for (std::size_t i = 0; i < names.size(); ++i)
        list += (i == 0 ? "" : ", ") + names[i];
    // A single name picks the singular pattern: Anna alone gives "the agent Anna", Anna and Bob
    // give "the agents Anna, Bob".
    return Fill(names.size() == 1 ? one : many, list);
}

template <class T, class Name>
std::vector<std::string> NamesOf(const std::vector<std::unique_ptr<T>>& records, Name nameOf)
{
    std::vector<std::string> names;
    for (const auto& record : records)
        names.push_back(nameOf(*record));
    return names;
}

// The names by which two records count as the same; for a page that is m_strRef.
const auto kAgentName = [](const CAgentSystem& agent) { return agent.m_strId; };
const auto kPageName = [](const CBackgroundPage& page) { return page.m_strRef; };
const auto kSpotName = [](const CSpot& spot) { return spot.m_strId; };

}  // namespace

CPastePlan::CPastePlan(CReadFragment fragment, const CKorvelDoc& target) : m_pFragment(std::move(fragment.m_pDocument))
{
    // The elements leave the fragment's root sequence, so their parent pointers are cleared below
    // rather than left pointing at a sequence that no longer holds them.
    m_elements = std::move(m_pFragment->m_root.m_elements);
    for (const auto& element : m_elements)
        element->m_pParent = nullptr;
    // Matching comes first because it fills the lists that the next step prunes. TakeBackGotos
    // needs the final label names, so it follows the renaming.
    MatchRecords(*m_pFragment, target);
    DropUnusedRecords();
    RenameLabels(target);
    LinkGotos(target);
    TakeBackGotos(target);
}

CPastePlan::~CPastePlan() = default;
CPastePlan::CPastePlan(CPastePlan&&) noexcept = default;
CPastePlan& CPastePlan::operator=(CPastePlan&&) noexcept = default;

void CPastePlan::MatchRecords(CKorvelDoc& fragment, const CKorvelDoc& target)
{
    const auto agents = MatchByName(fragment.m_agents, target.m_agents, m_newAgents, kAgentName);
    const auto pages = MatchByName(fragment.m_pages, target.m_pages, m_newPages, kPageName);
    const auto spots = MatchByName(fragment.m_spots, target.m_spots, m_newSpots, kSpotName);
    ForEachPlanned(m_elements, [&](CTag& element) {
        if (CAgentSystem** agent = AgentField(element); agent && *agent)
            *agent = Mapped(agents, *agent);
        if (element.Kind() == EElementKind::Emotion) {
            for (const auto& assignment : static_cast<CEmotionTag&>(element).m_assignments)
                assignment->m_pAgent = Mapped(agents, assignment->m_pAgent);
        }
        if (element.Kind() == EElementKind::Move) {
            auto& move = static_cast<CMoveTag&>(element);
            move.m_pSpot = Mapped(spots, move.m_pSpot);
        }
        CStageState& stage = *element.m_pStageState;
        // Moods are keyed by agent, so the state is built anew: swapping the agents in place would
        // leave moods under the fragment's pointers. A mood of 0 is not entered.
        CStageState matched;
        std::vector<CAgentSystem*> onStage;
        for (CAgentSystem* agent : stage.m_agents) {
            CAgentSystem* own = Mapped(agents, agent);
            onStage.push_back(own);
            if (const short mood = stage.MoodOf(agent))
                matched.m_moods.set_value(static_cast<const CAgentSystem*>(own), mood);
        }
        matched.m_agents = std::move(onStage);
        matched.m_pPage = Mapped(pages, stage.m_pPage);
        // Replaces the whole state, so a field added to CStageState has to be carried into
        // `matched` as well.
        stage = matched;
    });
}

// A text may declare more than its boxes use; only what they use is added.
void CPastePlan::DropUnusedRecords()
{
    // Addresses of all three record types in one set. Nulls and the target's own records may get
    // in and do no harm, since only the new records are looked up.
    std::set<const void*> used;
    ForEachPlanned(m_elements, [&used](CTag& element) {
        used.insert(AgentOf(element));
        for (const CAgentSystem* agent : element.m_pStageState->m_agents)
            used.insert(agent);
        used.insert(element.m_pStageState->m_pPage);
        if (element.Kind() == EElementKind::Emotion) {
            for (const auto& assignment : static_cast<CEmotionTag&>(element).m_assignments)
                used.insert(assignment->m_pAgent);
        }
        if (element.Kind() == EElementKind::Move)
            used.insert(static_cast<CMoveTag&>(element).m_pSpot);
    });
    const auto unused = [&used](const auto& record) { return !used.contains(record.get()); };
    std::erase_if(m_newAgents, unused);
    std::erase_if(m_newPages, unused);
    // An agent that starts on a spot keeps it.
    for (const auto& agent : m_newAgents) {
        // The starting spot is held by name, so the walk over the boxes does not find it through
        // the agent. Unused agents are already gone here, so they keep no spot alive; a spot the
        // target already has is not in m_newSpots.
        if (agent->m_nPosition == kPositionSpot) {
            if (const CSpot* spot = Named(m_newSpots, agent->m_strSpot, kSpotName))
                used.insert(spot);
        }
    }
    std::erase_if(m_newSpots, unused);
}

void CPastePlan::RenameLabels(const CKorvelDoc& target)
{
    std::vector<std::string> taken;
    ForEachPlanned(m_elements, [&](CTag& element) {
        if (element.Kind() != EElementKind::Label)
            return;
        auto& label = static_cast<CLabelTag&>(element);
        // `taken` keeps pasted labels apart from each other. If the script has "start" and two
        // labels "start" are pasted, the first becomes start_2 and the second start_3. Go-tos hold
        // a pointer to their label, so they follow the new name by themselves.
        label.m_strId = FreeLabelName(target, label.m_strId, taken);
        taken.push_back(label.m_strId);
    });
}

void CPastePlan::LinkGotos(const CKorvelDoc& target)
{
    // Gathered in a pass of its own because a go-to may stand before its label.
    std::vector<const CTag*> planned;
    ForEachPlanned(m_elements, [&planned](CTag& element) { planned.push_back(&element); });
    ForEachPlanned(m_elements, [&](CTag& element) {
        if (element.Kind() != EElementKind::Goto)
            return;
        auto& jump = static_cast<CGotoTag&>(element);
        // A label that came along keeps its go-tos.
        if (!jump.m_pLabel || std::find(planned.begin(), planned.end(), jump.m_pLabel) != planned.end())
            return;
        // The label pointed to is not among the pasted elements, so only its name is carried over.
        // The pointer becomes null when the script has no such label.
        jump.m_pLabel = const_cast<CLabelTag*>(RegisteredLabel(target, jump.m_pLabel->m_strId));
        if (!jump.m_pLabel)
            jump.m_bError = true;
    });
}

void CPastePlan::TakeBackGotos(const CKorvelDoc& target)
{
    // Uses the names after renaming, so a label that had to take another name takes no go-to back.
    std::map<std::string, CLabelTag*> pasted;
    ForEachPlanned(m_elements, [&pasted](CTag& element) {
        if (element.Kind() == EElementKind::Label)
            pasted.emplace(static_cast<CLabelTag&>(element).m_strId, &static_cast<CLabelTag&>(element));
    });
    if (pasted.empty())
        return;
    ForEachElement(target.m_root, [&](CTag& element) {
        if (element.Kind() != EElementKind::Goto)
            return;
        auto& jump = static_cast<CGotoTag&>(element);
        if (!HasMissingLabel(jump) || RegisteredLabel(target, jump.m_pLabel->m_strId))
            return;
        // Only recorded, not carried out: building a plan leaves the script's go-tos as they are.
        if (const auto found = pasted.find(jump.m_pLabel->m_strId); found != pasted.end())
            m_relinks.emplace_back(&jump, found->second);
    });
}

bool CPastePlan::HoldsJumps() const
{
    bool holds = false;
    ForEachPlanned(m_elements, [&holds](CTag& element) {
        // Goes by the trait rather than the kind, so a new kind that has it is counted without a
        // change here.
        holds = holds || element.Traits().m_bOnlyInPlainSequence;
    });
    return holds;
}

std::string AddRecordsQuestion(const CPastePlan& plan)
{
    std::vector<std::string> parts;
    if (!plan.m_newAgents.empty())
        parts.push_back(JoinNames(NamesOf(plan.m_newAgents, kAgentName),
                                  QCoreApplication::translate("CPastePlan", "the agent %1"),
                                  QCoreApplication::translate("CPastePlan", "the agents %1")));
    if (!plan.m_newPages.empty())
        parts.push_back(JoinNames(NamesOf(plan.m_newPages, kPageName),
                                  QCoreApplication::translate("CPastePlan", "the page %1"),
                                  QCoreApplication::translate("CPastePlan", "the pages %1")));
    if (!plan.m_newSpots.empty())
        parts.push_back(JoinNames(NamesOf(plan.m_newSpots, kSpotName),
                                  QCoreApplication::translate("CPastePlan", "the spot %1"),
                                  QCoreApplication::translate("CPastePlan", "the spots %1")));
    const std::string lastJoint = QCoreApplication::translate("CPastePlan", " and ").toUtf8().toStdString();
    std::string list;
    // The translated joint stands before the last part only: three parts read "A, B and C". The
    // test for the first part comes first, so a single part gets no joint.
    for (std::size_t i = 0; i < parts.size(); ++i)
        list += (i == 0 ? "" : i + 1 == parts.size() ? lastJoint : ", ") + parts[i];
    return Fill(QCoreApplication::translate("CPastePlan", "Add %1 to this script?"), list);
}

std::optional<std::string> RefusePaste(const CPastePlan& plan, const CSeqTag& sequence)
{
    // Nested jumps count too: a box whose inner sequence holds a label is refused as well.
    if (sequence.m_strKind != "Seq" && plan.HoldsJumps())
        return QCoreApplication::translate("CPastePlan",
                                           "Cannot paste labels or go-tos here: they stand only in a plain sequence.")
            .toUtf8()
            .toStdString();
    return std::nullopt;
}

std::string FreeLabelName(const CKorvelDoc& document, const std::string& name, const std::vector<std::string>& taken)
{
    const auto isFree = [&](const std::string& candidate) {
        return !RegisteredLabel(document, candidate) &&
               std::find(taken.begin(), taken.end(), candidate) == taken.end();
    };
    if (isFree(name))
        return name;
    // Ends because only finitely many names are in use. The suffix goes onto the name as given, so
    // a used start_2 becomes start_2_2, not start_3.
    for (int suffix = 2;; ++suffix) {
        std::string candidate = name + "_" + std::to_string(suffix);
        if (isFree(candidate))
            return candidate;
    }
}
