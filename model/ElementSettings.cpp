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

template <class Part>
std::unique_ptr<Part> TakeParked(std::vector<std::unique_ptr<Part>>& parked, const Part* wanted)
{
    auto found = std::find_if(parked.begin(), parked.end(),
                              [wanted](const auto& part) { return part.get() == wanted; });
    if (found == parked.end())
        return nullptr;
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
    for (auto& part : container)
        parked.push_back(std::move(part));
    container.clear();
    for (Part* part : wanted)
        if (auto taken = TakeParked(parked, part))
            container.push_back(std::move(taken));
}

void CopyPlainFields(CTag& element, const CTag& fields)
{
    if (auto* act = dynamic_cast<CActTag*>(&element))
        act->CopyFrom(dynamic_cast<const CActTag&>(fields));
    else if (auto* speak = dynamic_cast<CSpeakTag*>(&element))   // think too
        speak->CopyFrom(dynamic_cast<const CSpeakTag&>(fields));
    else if (auto* move = dynamic_cast<CMoveTag*>(&element))
        move->CopyFrom(dynamic_cast<const CMoveTag&>(fields));
    else if (auto* emotion = dynamic_cast<CEmotionTag*>(&element))
        emotion->CopyFrom(dynamic_cast<const CEmotionTag&>(fields));
    else if (auto* execute = dynamic_cast<CExecuteTag*>(&element))
        execute->CopyFrom(dynamic_cast<const CExecuteTag&>(fields));
    else if (auto* pause = dynamic_cast<CPauseTag*>(&element))
        pause->CopyFrom(dynamic_cast<const CPauseTag&>(fields));
    else if (auto* wait = dynamic_cast<CWaitTag*>(&element))
        wait->CopyFrom(dynamic_cast<const CWaitTag&>(fields));
    else if (auto* label = dynamic_cast<CLabelTag*>(&element))
        label->CopyFrom(dynamic_cast<const CLabelTag&>(fields));
    else if (auto* jump = dynamic_cast<CGotoTag*>(&element))
        jump->CopyFrom(dynamic_cast<const CGotoTag&>(fields));
}

}  // namespace

CElementSettings CElementSettings::Of(const CTag& element)
{
    CElementSettings settings;
    settings.m_pFields = element.Clone();
    if (auto* consult = dynamic_cast<const CConsultTag*>(&element)) {
        for (const auto& test : consult->m_tests)
            settings.m_tests.push_back(test.get());
        settings.m_pFields->DeleteContents();
    } else if (auto* par = dynamic_cast<const CParTag*>(&element)) {
        for (const auto& branch : par->m_branches)
            settings.m_branches.push_back(branch.get());
        settings.m_pFields->DeleteContents();
    }
    return settings;
}

void ApplySettings(CTag& element, const CElementSettings& settings, CParkedParts& parked)
{
    const CTag& fields = *settings.m_pFields;
    if (auto* consult = dynamic_cast<CConsultTag*>(&element)) {
        CopyBaseFields(element, fields);
        consult->m_strTarget = dynamic_cast<const CConsultTag&>(fields).m_strTarget;
        Rearrange(consult->m_tests, settings.m_tests, parked.m_tests);
    } else if (auto* par = dynamic_cast<CParTag*>(&element)) {
        CopyBaseFields(element, fields);
        Rearrange(par->m_branches, settings.m_branches, parked.m_branches);
        for (auto& branch : par->m_branches)
            branch->m_pOwner = par;
    } else {
        CSeqTag* parent = element.m_pParent;
        CopyPlainFields(element, fields);
        element.m_pParent = parent;
    }
}
