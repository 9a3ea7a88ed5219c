/*
 * Links kind names, kinds and concrete element classes. KindNamed searches the traits table and
 * NewElement picks the class to construct. The two agent lookups go through VisitElement, and
 * whether the visited type has an m_pAgent member is settled at compile time.
 */
#include "model/ElementKinds.h"

#include "model/ActionTags.h"
#include "model/ControlTags.h"
#include "model/ElementVisit.h"

std::optional<EElementKind> KindNamed(std::string_view name)
{
    for (const CElementKindTraits& traits : kElementKinds) {
        // Comparing names rather than kinds also shuts out Test, which shares "NULL" with Bare:
        // "NB" gives NewBalloon, "NULL" gives nothing.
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
    // Reached only by a value outside the enum.
    return nullptr;
}

// Returns the field's address so that a caller can reassign the agent; a field holding null still
// gives a valid address.
CAgentSystem** AgentField(CTag& element)
{
    return VisitElement(element, [](auto& own) -> CAgentSystem** {
        if constexpr (requires { own.m_pAgent; })
            return &own.m_pAgent;
        else
            return nullptr;
    });
}

// Null covers both cases here: no such field, or no agent set.
const CAgentSystem* AgentOf(const CTag& element)
{
    return VisitElement(element, [](const auto& own) -> const CAgentSystem* {
        if constexpr (requires { own.m_pAgent; })
            return own.m_pAgent;
        else
            return nullptr;
    });
}
