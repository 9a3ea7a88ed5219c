/*
 * Finds searchable texts in a sequence and in everything nested in it, counts their matches, and
 * leads from a hit back to the string to change. CFieldWalk goes through the elements and hands
 * each text to a callback as a CSearchField; ForEachSearchField offers that walk as it is, and
 * SearchScript collects the fields with matches. ReplaceableText takes the holder, kind and index
 * such a field carries and returns the stored string. Hits point at the elements themselves, so
 * they are of use only while those elements exist.
 */
#include "search/ScriptSearch.h"

#include <unordered_map>

#include "model/AgentSystem.h"
#include "model/BackgroundPage.h"
#include "model/ElementVisit.h"
#include "model/SeqTag.h"
#include "model/Spot.h"
#include "model/StageState.h"

namespace {

using CVisit = std::function<void(const CSearchField&)>;

class CFieldWalk {
public:
    explicit CFieldWalk(const CVisit& visit) : m_visit(visit) {}

    void Sequence(const CSeqTag& sequence)
    {
        for (const auto& element : sequence.m_elements)
            Element(*element);
    }

private:
    // `element` is the box a text is reported under, `holder` the tag that stores or refers to it.
    // They differ for the parts of a speech and the tests of a consult. `index` tells apart the
    // assignments of one emotion tag and is otherwise 0.
    void Emit(CTag& element, CTag& holder, ESearchField kind, const std::string& text, std::size_t index = 0)
    {
        m_visit(CSearchField{&element, &holder, kind, index, text});
    }

    // An element with no agent set yields no field.
    void Agent(CTag& element, const CAgentSystem* agent)
    {
        if (agent)
            Emit(element, element, ESearchField::Agent, agent->m_strId);
    }

    void Emotions(CTag& element, CEmotionTag& emotion)
    {
        // An assignment's emotion and its agent share one index: the second assignment gives both
        // fields with index 1.
        for (std::size_t i = 0; i < emotion.m_assignments.size(); ++i) {
            const CEmotionAssignment& assignment = *emotion.m_assignments[i];
            Emit(element, emotion, ESearchField::Emotion, assignment.m_strEmotion, i);
            if (assignment.m_pAgent)
                Emit(element, emotion, ESearchField::Agent, assignment.m_pAgent->m_strId, i);
        }
    }

    void Speech(CSpeakTag& speak)
    {
        Agent(speak, speak.m_pAgent);
        // Parts come in stored order and are reported under the speech, with the part as holder
        // because the string lives there. Parts of other kinds are passed over.
        for (const auto& part : speak.m_content.m_elements) {
            if (part->Kind() == EElementKind::Content)
                Emit(speak, *part, ESearchField::Sentence, static_cast<CContentTag&>(*part).m_strText);
            else if (part->Kind() == EElementKind::Emotion)
                Emotions(speak, static_cast<CEmotionTag&>(*part));
        }
    }

    void Element(const CTag& shown)
    {
        // The fields carry non-const pointers, so that a caller can hand the holder on to
        // ReplaceableText. The walk itself changes nothing.
        CTag& element = const_cast<CTag&>(shown);
        VisitElement(element, [&](auto& tag) { Own(tag); });
        // The stage state has to be set for each element; only the page in it may be null.
        if (const CBackgroundPage* page = element.m_pStageState->m_pPage)
            Emit(element, element, ESearchField::Page, page->m_strRef);
        // Nested sequences come after the element's own texts and its page. SearchScript relies on
        // this: texts of inner elements in between would make it list the same box twice.
        VisitElement(element, [&](auto& tag) { Inside(tag); });
    }

    void Own(CActTag& act)
    {
        Agent(act, act.m_pAgent);
        Emit(act, act, ESearchField::Act, act.m_strAct);
    }
    void Own(CSpeakTag& speak) { Speech(speak); }
    void Own(CMoveTag& move)
    {
        Agent(move, move.m_pAgent);
        // A spot left over from another kind of target is not reported.
        if (move.m_nTarget == kMoveToSpot && move.m_pSpot)
            Emit(move, move, ESearchField::Spot, move.m_pSpot->m_strId);
    }
    void Own(CEmotionTag& emotion) { Emotions(emotion, emotion); }
    void Own(CExecuteTag& execute) { Emit(execute, execute, ESearchField::Target, execute.m_strTarget); }
    void Own(CWaitTag& wait) { Emit(wait, wait, ESearchField::Target, wait.m_strTarget); }
    void Own(CLabelTag& label) { Emit(label, label, ESearchField::Label, label.m_strId); }
    void Own(CGotoTag& jump)
    {
        // The text is the label's own string, not a copy kept by the jump.
        if (jump.m_pLabel)
            Emit(jump, jump, ESearchField::GotoLabel, jump.m_pLabel->m_strId);
    }
    void Own(CConsultTag& consult)
    {
        Emit(consult, consult, ESearchField::Target, consult.m_strTarget);
        // The values of all tests come before any test's body. A consult with two tests gives the
        // target, both values, the page, then the first body and the second.
        for (const auto& test : consult.m_tests)
            Emit(consult, *test, ESearchField::Value, test->m_strValue);
    }
    // Taken by kinds that no other overload fits more closely; they still get their page reported.
    void Own(CTag&) {}

    void Inside(CConsultTag& consult)
    {
        for (const auto& test : consult.m_tests)
            Sequence(test->m_body);
    }
    void Inside(CParTag& par)
    {
        for (const auto& branch : par.m_branches)
            Sequence(*branch);
    }
    void Inside(CTag&) {}

    const CVisit& m_visit;
};

}  // namespace

// True for text an element stores itself, false for names that belong to another object and are
// reached through a pointer. The answer has to agree with ReplaceableText, which gives null for
// the kinds refused here.
bool IsReplaceable(ESearchField field)
{
    switch (field) {
    case ESearchField::Sentence:
    case ESearchField::Act:
    case ESearchField::Emotion:
    case ESearchField::Target:
    case ESearchField::Value:
    case ESearchField::Label: return true;
    case ESearchField::GotoLabel:
    case ESearchField::Agent:
    case ESearchField::Spot:
    case ESearchField::Page: break;
    }
    return false;
}

void ForEachSearchField(const CSeqTag& sequence, const CVisit& visit)
{
    CFieldWalk(visit).Sequence(sequence);
}

// Gives one hit per field with a match, the sum of the matches, and each matching box once. A
// speech whose two sentences match 2 and 1 times gives two hits, 3 matches and one element.
CSearchResult SearchScript(const CSeqTag& sequence, const CMatchCounter& count)
{
    CSearchResult result;
    // Names of records are the same few texts on box after box (every box
    // names its page): each is matched once.
    std::unordered_map<const char*, std::size_t> namesSeen;
    ForEachSearchField(sequence, [&](const CSearchField& field) {
        std::size_t matches;
        if (IsReplaceable(field.m_eKind)) {
            matches = count(field.m_text);
        } else {
            // The key is the address of the text, not its content, so two records with equal names
            // are counted separately. This holds only while the field refers to the record's own
            // string and nothing changes that string during the walk. A count of 0 is remembered
            // too.
            const auto [seen, added] = namesSeen.try_emplace(field.m_text.data(), 0);
            if (added)
                seen->second = count(field.m_text);
            matches = seen->second;
        }
        if (matches == 0)
            return;
        result.m_hits.push_back(CSearchHit{field, matches});
        result.m_nMatches += matches;
        // A box's texts come one after the other, so a repeat is always the last one.
        if (result.m_elements.empty() || result.m_elements.back() != field.m_pElement)
            result.m_elements.push_back(field.m_pElement);
    });
    return result;
}

// Expects the field's holder, not its box: for a sentence that is the content part, not the
// speech. Each cast is made only after the kind is checked, and a holder of the wrong kind gives
// null. The pointer leads into the holder and ends with it.
std::string* ReplaceableText(CTag& holder, ESearchField kind, std::size_t index)
{
    switch (kind) {
    case ESearchField::Sentence:
        return holder.Kind() == EElementKind::Content ? &static_cast<CContentTag&>(holder).m_strText : nullptr;
    case ESearchField::Act:
        return holder.Kind() == EElementKind::Act ? &static_cast<CActTag&>(holder).m_strAct : nullptr;
    case ESearchField::Emotion: {
        if (holder.Kind() != EElementKind::Emotion)
            return nullptr;
        auto& assignments = static_cast<CEmotionTag&>(holder).m_assignments;
        // The index is checked against the assignments as they are now: index 2 with two
        // assignments left gives null.
        return index < assignments.size() ? &assignments[index]->m_strEmotion : nullptr;
    }
    case ESearchField::Target:
        // Three kinds store a target, each in its own class, so the holder's kind picks the cast.
        switch (holder.Kind()) {
        case EElementKind::Execute: return &static_cast<CExecuteTag&>(holder).m_strTarget;
        case EElementKind::Wait: return &static_cast<CWaitTag&>(holder).m_strTarget;
        case EElementKind::Consult: return &static_cast<CConsultTag&>(holder).m_strTarget;
        default: return nullptr;
        }
    case ESearchField::Value:
        return holder.Kind() == EElementKind::Test ? &static_cast<CTestTag&>(holder).m_strValue : nullptr;
    case ESearchField::Label:
        return holder.Kind() == EElementKind::Label ? &static_cast<CLabelTag&>(holder).m_strId : nullptr;
    case ESearchField::GotoLabel:
    case ESearchField::Agent:
    case ESearchField::Spot:
    case ESearchField::Page: break;
    }
    return nullptr;
}
