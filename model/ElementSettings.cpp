/*
 * Takes a snapshot of one element's settings and puts such a snapshot back later. A snapshot pairs
 * a detached clone, which holds the plain fields, with the addresses of a consult's tests or a
 * par's branches. Putting it back copies the fields, then moves the parts themselves between the
 * element and the parked lists. The addresses therefore stay usable only while the element or
 * those same parked lists own the parts.
 */
#include "model/ElementSettings.h"

#include <algorithm>


namespace {

// The base members a settings copy carries back; the parent stays where the
// element is now.
void CopyBaseFields(CTag& element, const CTag& fields)
{
    *element.m_pStageState = *fields.m_pStageState;
    element.m_bError = fields.m_bError;
    element.m_strName = fields.m_strName;
}

// Searches by address and gives null when the part is not parked, which Rearrange takes as a sign
// to skip it.
template <class Part>
std::unique_ptr<Part> TakeParked(std::vector<std::unique_ptr<Part>>& parked, const Part* wanted)
{
    auto found = std::find_if(parked.begin(), parked.end(),
                              [wanted](const auto& part) { return part.get() == wanted; });
    if (found == parked.end())
        return nullptr;
    // Moving the part out first leaves an empty pointer for erase to remove; erasing first would
    // destroy the part.
    std::unique_ptr<Part> part = std::move(*found);
    parked.erase(found);
    return part;
}

// Parks every part the container holds, then takes back the wanted ones in
// order.
template <class Part>
void Rearrange(std::vector<std::unique_ptr<Part>>& container,
               const std::vector<Part*>& wanted, std::vector<std::unique_ptr<Part>>& parked)
{
    // With A, B in the container, C parked and B, C wanted, the parked list becomes C, A, B; B and
    // C are then taken back in that order and A stays parked.
    for (auto& part : container)
        parked.push_back(std::move(part));
    container.clear();
    // A part that is listed twice or found nowhere is skipped.
    for (Part* part : wanted)
        if (auto taken = TakeParked(parked, part))
            container.push_back(std::move(taken));
}

// The element as the class its kind is made of.
template <class Tag>
Tag& As(CTag& element)
{
    // The cast is unchecked, so callers must have looked at the kind first.
    return static_cast<Tag&>(element);
}

template <class Tag>
const Tag& As(const CTag& element)
{
    return static_cast<const Tag&>(element);
}

template <class Tag>
void CopyAs(CTag& element, const CTag& fields)
{
    As<Tag>(element).CopyFrom(As<Tag>(fields));
}

// `fields` is a copy of `element`, so both are of one kind.
void CopyPlainFields(CTag& element, const CTag& fields)
{
    switch (element.Kind()) {
    case EElementKind::Act: CopyAs<CActTag>(element, fields); break;
    case EElementKind::Speak:
    case EElementKind::Think: CopyAs<CSpeakTag>(element, fields); break;
    case EElementKind::Move: CopyAs<CMoveTag>(element, fields); break;
    case EElementKind::Emotion: CopyAs<CEmotionTag>(element, fields); break;
    case EElementKind::Execute: CopyAs<CExecuteTag>(element, fields); break;
    case EElementKind::Pause: CopyAs<CPauseTag>(element, fields); break;
    case EElementKind::Wait: CopyAs<CWaitTag>(element, fields); break;
    case EElementKind::Label: CopyAs<CLabelTag>(element, fields); break;
    case EElementKind::Goto: CopyAs<CGotoTag>(element, fields); break;
    // Kinds without a case, such as Content or Test, are left unchanged; Consult and Par never get
    // here, as ApplySettings handles them itself.
    default: break;
    }
}

}  // namespace

CElementSettings CElementSettings::Of(const CTag& element)
{
    CElementSettings settings;
    settings.m_pFields = element.Clone();
    if (element.Kind() == EElementKind::Consult) {
        for (const auto& test : As<CConsultTag>(element).m_tests) {
            settings.m_tests.push_back(test.get());
            // The value is copied because the test itself stays shared with the tree, where a
            // later edit would change it.
            settings.m_testValues.push_back(test->m_strValue);
        }
        // This empties the clone only; the addresses gathered above belong to the original's
        // tests.
        settings.m_pFields->DeleteContents();
    } else if (element.Kind() == EElementKind::Par) {
        for (const auto& branch : As<CParTag>(element).m_branches)
            settings.m_branches.push_back(branch.get());
        settings.m_pFields->DeleteContents();
    }
    return settings;
}

// The settings are only read, so they can be applied again, given the same parked lists.
void ApplySettings(CTag& element, const CElementSettings& settings, CParkedParts& parked)
{
    const CTag& fields = *settings.m_pFields;
    if (element.Kind() == EElementKind::Consult) {
        auto& consult = As<CConsultTag>(element);
        CopyBaseFields(element, fields);
        consult.m_strTarget = As<CConsultTag>(fields).m_strTarget;
        // The values below are matched by position, so the tests must first stand in the settings'
        // order.
        Rearrange(consult.m_tests, settings.m_tests, parked.m_tests);
        // A test keeps its body wherever it goes; its value is a setting.
        for (std::size_t i = 0; i < settings.m_testValues.size() && i < consult.m_tests.size(); ++i)
            consult.m_tests[i]->m_strValue = settings.m_testValues[i];
    } else if (element.Kind() == EElementKind::Par) {
        auto& par = As<CParTag>(element);
        CopyBaseFields(element, fields);
        Rearrange(par.m_branches, settings.m_branches, parked.m_branches);
        for (auto& branch : par.m_branches)
            branch->m_pOwner = &par;
    } else {
        // Saved before the copy and put back after it, so the element keeps its present place in
        // the tree.
        CSeqTag* parent = element.m_pParent;
        CopyPlainFields(element, fields);
        element.m_pParent = parent;
    }
}
