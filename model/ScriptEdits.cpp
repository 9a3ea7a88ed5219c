/*
 * Moves elements in and out of the script while keeping two things in step with them: the
 * document's label registry and the stages shown in par branches. TakeElement and InsertElement
 * are a pair, the first noting the registry places that the second restores; an element that will
 * not come back goes to DiscardElement. A label with a null parent counts as out of the script,
 * which is what HasMissingLabel tests. A par's stage is the master for its branches, so the stage
 * edits end by copying it over their elements. CStageRecord holds copies of earlier stages to put
 * back.
 */
#include "model/ScriptEdits.h"

#include <algorithm>

namespace {

// The sequences `element` holds directly.
std::vector<CSeqTag*> OwnSequences(CTag& element)
{
    std::vector<CSeqTag*> sequences;
    switch (element.Traits().m_eShape) {
    case EContainerShape::Plain: break;
    case EContainerShape::Content: sequences.push_back(&static_cast<CSpeakTag&>(element).m_content); break;
    case EContainerShape::Consult:
        for (const auto& test : static_cast<CConsultTag&>(element).m_tests)
            sequences.push_back(&test->m_body);
        break;
    case EContainerShape::Test: sequences.push_back(&static_cast<CTestTag&>(element).m_body); break;
    case EContainerShape::Par:
        for (const auto& branch : static_cast<CParTag&>(element).m_branches)
            sequences.push_back(branch.get());
        break;
    }
    return sequences;
}

// `element` itself when it is a label, then the labels inside it, in script order.
void ForEachLabel(CTag& element, const std::function<void(CLabelTag&, CSeqTag*)>& visit)
{
    // A null holder marks the element itself, whose parent InsertElement then leaves alone; only
    // labels further inside are given their holder again.
    if (auto* label = dynamic_cast<CLabelTag*>(&element))
        visit(*label, nullptr);
    ForEachSequenceWithin(element, [&visit](CSeqTag& sequence) {
        for (const auto& inner : sequence.m_elements) {
            if (auto* label = dynamic_cast<CLabelTag*>(inner.get()))
                visit(*label, &sequence);
        }
    });
}

}  // namespace

CParTag* ParOfBranch(const CTag& element)
{
    if (!element.m_pParent || !element.m_pParent->IsParBranch())
        return nullptr;
    return dynamic_cast<CParTag*>(element.m_pParent->m_pOwner);
}

// `visit` gets a sequence before its elements are read, so it may remove elements from that
// sequence, as DiscardElement does. It must leave no null entries, since the walk then
// dereferences each one, and must not destroy a sequence still to be visited.
void ForEachSequenceWithin(CTag& element, const std::function<void(CSeqTag&)>& visit)
{
    for (CSeqTag* sequence : OwnSequences(element)) {
        visit(*sequence);
        for (const auto& inner : sequence->m_elements)
            ForEachSequenceWithin(*inner, visit);
    }
}

CTag* InsertElement(CKorvelDoc& document, CSeqTag& sequence, std::size_t index,
                    CDetachedElement detached)
{
    CTag* placed = sequence.InsertAt(index, std::move(detached.m_pElement));
    // ParOfBranch looks at the element's parent, so this has to follow the insertion.
    SettleParStage(*placed);
    // A label inside the element hangs in the sequence that holds it again.
    ForEachLabel(*placed, [](CLabelTag& label, CSeqTag* holder) {
        if (holder)
            label.m_pParent = holder;
    });
    auto& registry = document.m_labels;
    for (const CLabelSlot& slot : detached.m_labels) {
        // The place is clamped to the end, in case the registry has become shorter since the
        // element was taken out.
        const std::size_t index = std::min(slot.m_nIndex, registry.size());
        registry.insert(registry.begin() + static_cast<std::ptrdiff_t>(index), slot.m_pLabel);
    }
    // Labels without a slot, such as those of a newly made element, go to the end. The search
    // keeps a label that has just returned to its slot from being registered twice.
    ForEachLabel(*placed, [&registry](CLabelTag& label, CSeqTag*) {
        if (std::find(registry.begin(), registry.end(), &label) == registry.end())
            registry.push_back(&label);
    });
    return placed;
}

CTag* InsertElement(CKorvelDoc& document, CSeqTag& sequence, std::size_t index,
                    std::unique_ptr<CTag> element)
{
    return InsertElement(document, sequence, index, CDetachedElement{std::move(element), {}});
}

CDetachedElement TakeElement(CKorvelDoc& document, CSeqTag& sequence, std::size_t index)
{
    CDetachedElement detached{sequence.TakeAt(index), {}};
    auto& registry = document.m_labels;
    std::vector<CLabelTag*> labels;
    ForEachLabel(*detached.m_pElement, [&labels](CLabelTag& label, CSeqTag*) {
        label.m_pParent = nullptr;
        labels.push_back(&label);
    });
    // Slots ascend, so putting them back in order restores every place.
    for (std::size_t i = 0; i < registry.size();) {
        if (std::find(labels.begin(), labels.end(), registry[i]) == labels.end()) {
            ++i;
            continue;
        }
        // The index counts the labels already erased, which gives the place before any was taken.
        // From A B C D, taking B and D, B is found at 1 and stored as 1; D is then found at 2 and
        // stored as 2 + 1 = 3. Inserting at 1 and then at 3 gives A B C D again.
        detached.m_labels.push_back({registry[i], i + detached.m_labels.size()});
        registry.erase(registry.begin() + static_cast<std::ptrdiff_t>(i));
    }
    return detached;
}

void DiscardElement(CKorvelDoc& document, std::unique_ptr<CTag> element)
{
    if (!element)
        return;
    // A label on its own is handed to the document whole, so its address stays valid for the
    // go-tos that point at it.
    if (dynamic_cast<CLabelTag*>(element.get())) {
        document.m_retiredLabels.emplace_back(static_cast<CLabelTag*>(element.release()));
        return;
    }
    ForEachSequenceWithin(*element, [&document](CSeqTag& sequence) {
        for (auto& inner : sequence.m_elements) {
            if (dynamic_cast<CLabelTag*>(inner.get())) {
                inner->m_pParent = nullptr;
                document.m_retiredLabels.emplace_back(static_cast<CLabelTag*>(inner.release()));
            }
        }
        // Releasing the labels left null entries behind. They must go before the walk descends
        // into this sequence's remaining elements.
        std::erase_if(sequence.m_elements, [](const auto& inner) { return !inner; });
    });
    element->DeleteContents();
}

bool IsWithin(const CSeqTag& sequence, CTag& element)
{
    bool found = false;
    ForEachSequenceWithin(element, [&](CSeqTag& inner) { found = found || &inner == &sequence; });
    return found;
}

bool HasMissingLabel(const CGotoTag& jump)
{
    return jump.m_pLabel != nullptr && jump.m_pLabel->m_pParent == nullptr;
}

void InheritPage(const CSeqTag& sequence, std::size_t index, CTag& element)
{
    // At or past the end there is no following element to take a page from.
    if (index >= sequence.m_elements.size())
        return;
    // The element is not in the sequence yet: nothing may propagate into it.
    CSeqTag* const parent = std::exchange(element.m_pParent, nullptr);
    element.SetPage(sequence.m_elements[index]->m_pStageState->m_pPage);
    element.m_pParent = parent;
}

void AdoptSequenceKind(CTag& element, const CSeqTag& sequence)
{
    if (auto* consult = dynamic_cast<CConsultTag*>(&element)) {
        for (const auto& test : consult->m_tests)
            test->m_body.m_strKind = sequence.m_strKind;
    }
}

CAgentSystem** AssignableAgent(CTag& element)
{
    return element.Traits().m_bAgentModeSets ? AgentField(element) : nullptr;
}

CStageState& InOutStage(CTag& element)
{
    if (CParTag* par = ParOfBranch(element))
        return *par->m_pStageState;
    return *element.m_pStageState;
}

EInOutChange InOutChangeFor(CTag& element, const CAgentSystem& agent)
{
    const CStageState& stage = InOutStage(element);
    if (!stage.HasAgent(&agent))
        return EInOutChange::PutOn;
    // The order of the tests matters: an absent agent is put on whatever its mood, and on a par
    // branch a present one leaves at once, without passing through the moods.
    if (ParOfBranch(element) || stage.MoodOf(&agent) >= kMoodUnhappy)
        return EInOutChange::TakeOff;
    return EInOutChange::NextMood;
}

void ApplyInOut(CTag& element, CAgentSystem& agent)
{
    CParTag* const par = ParOfBranch(element);
    // The change is worked out before the stage is touched, because it depends on whether the
    // agent is present and on its mood.
    const EInOutChange change = InOutChangeFor(element, agent);
    CStageState& stage = InOutStage(element);
    switch (change) {
    case EInOutChange::PutOn:
        stage.m_agents.push_back(&agent);
        if (!par)
            stage.m_moods[&agent] = kMoodHappy;
        break;
    case EInOutChange::NextMood:
        // Moods are stepped by one, so this relies on the values between kMoodHappy and
        // kMoodUnhappy being consecutive.
        stage.m_moods[&agent] = static_cast<short>(stage.MoodOf(&agent) + 1);
        break;
    case EInOutChange::TakeOff:
        stage.m_agents.erase(std::remove(stage.m_agents.begin(), stage.m_agents.end(), &agent),
                             stage.m_agents.end());
        if (!par)
            stage.m_moods.erase(&agent);
        break;
    }
    if (par)
        SpreadParStage(*par);
}

void SpreadParStage(CParTag& par)
{
    for (const auto& branch : par.m_branches) {
        for (const auto& element : branch->m_elements) {
            *element->m_pStageState = *par.m_pStageState;
            // The inner par has just received the outer stage, so what it hands on is the outer
            // par's. Only nested pars are followed; a consult's test bodies and a speech's content
            // are not entered.
            if (auto* inner = dynamic_cast<CParTag*>(element.get()))
                SpreadParStage(*inner);
        }
    }
}

void SettleParStage(CTag& element)
{
    // The enclosing par comes first: when `element` is itself a par in a branch, spreading from
    // the outer one reaches its branches too. Spreading only its own stage would leave it
    // different from its siblings.
    if (CParTag* par = ParOfBranch(element))
        SpreadParStage(*par);
    else if (auto* par = dynamic_cast<CParTag*>(&element))
        SpreadParStage(*par);
}

void SettleParStages(CSeqTag& sequence)
{
    // A branch must have an owner here, since its stage is read through m_pOwner. Outside a branch
    // there is nothing to copy and the elements keep their own stages.
    const CStageState* shown = sequence.IsParBranch() ? sequence.m_pOwner->m_pStageState.get() : nullptr;
    for (const auto& element : sequence.m_elements) {
        // An element that points at the par's own state object needs no copy.
        if (shown && element->m_pStageState.get() != shown)
            *element->m_pStageState = *shown;
        // Pars stand in branches and test bodies only, never in a speech.
        const EContainerShape shape = element->Traits().m_eShape;
        if (shape != EContainerShape::Par && shape != EContainerShape::Consult)
            continue;
        // The element's stage is settled by now, so a nested par passes the outer stage down when
        // its branches read it.
        for (CSeqTag* inner : OwnSequences(*element))
            SettleParStages(*inner);
    }
}

void AssignPage(CTag& element, CBackgroundPage* page)
{
    // SetPage comes first because settling copies the par's whole stage over the branch, page
    // included.
    element.SetPage(page);
    SettleParStage(element);
}

void CStageRecord::CaptureWithin(CTag& element)
{
    Capture(element);
    ForEachSequenceWithin(element, [this](CSeqTag& sequence) { CaptureElementsOf(sequence); });
}

void CStageRecord::CaptureElementsOf(CSeqTag& sequence)
{
    for (const auto& element : sequence.m_elements)
        Capture(*element);
}

void CStageRecord::Capture(CTag& element)
{
    // The stage is copied by value, so a capture has to be made before the edit that it is to
    // undo.
    m_states.emplace_back(&element, *element.m_pStageState);
}

void CStageRecord::Restore() const
{
    // Stages are written back through the stored element pointers, so the captured elements must
    // still exist. If one was captured twice, the later copy wins.
    for (const auto& [element, state] : m_states)
        *element->m_pStageState = state;
}
