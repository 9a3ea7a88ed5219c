#include "model/ElementKinds.h"

#include "model/ActionTags.h"
#include "model/ControlTags.h"

std::optional<EElementKind> KindNamed(std::string_view name)
{
    for (const CElementKindTraits& traits : kElementKinds) {
        if (traits.m_strName == name && traits.m_strName != TraitsOf(EElementKind::Bare).m_strName)
            return traits.m_eKind;
    }
    return std::nullopt;
}

std::unique_ptr<CTag> NewElement(EElementKind kind)
{
    switch (kind) {
    case EElementKind::Bare: return std::make_unique<CTag>();
    case EElementKind::Act: return std::make_unique<CActTag>();
    case EElementKind::Speak: return std::make_unique<CSpeakTag>();
    case EElementKind::Think: return std::make_unique<CThinkTag>();
    case EElementKind::Content: return std::make_unique<CContentTag>();
    case EElementKind::NewBalloon: return std::make_unique<CNewBalloonTag>();
    case EElementKind::Move: return std::make_unique<CMoveTag>();
    case EElementKind::Emotion: return std::make_unique<CEmotionTag>();
    case EElementKind::Execute: return std::make_unique<CExecuteTag>();
    case EElementKind::Pause: return std::make_unique<CPauseTag>();
    case EElementKind::Wait: return std::make_unique<CWaitTag>();
    case EElementKind::Label: return std::make_unique<CLabelTag>();
    case EElementKind::Goto: return std::make_unique<CGotoTag>();
    case EElementKind::Consult: return std::make_unique<CConsultTag>();
    case EElementKind::Test: return std::make_unique<CTestTag>();
    case EElementKind::Par: return std::make_unique<CParTag>();
    }
    return nullptr;
}

CAgentSystem** AgentField(CTag& element)
{
    switch (element.Kind()) {
    case EElementKind::Act: return &static_cast<CActTag&>(element).m_pAgent;
    case EElementKind::Speak:
    case EElementKind::Think: return &static_cast<CSpeakTag&>(element).m_pAgent;
    case EElementKind::Move: return &static_cast<CMoveTag&>(element).m_pAgent;
    default: return nullptr;
    }
}

const CAgentSystem* AgentOf(const CTag& element)
{
    // Only read through the field.
    CAgentSystem* const* field = AgentField(const_cast<CTag&>(element));
    return field ? *field : nullptr;
}
