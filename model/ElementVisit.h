#pragma once
#include <type_traits>

#include "model/ActionTags.h"
#include "model/ControlTags.h"
#include "model/Tag.h"

// `Class` with the constness of `Element`.
template <class Class, class Element>
using ClassLike = std::conditional_t<std::is_const_v<Element>, const Class, Class>;

// Calls `visit` with `element` as its own class, chosen by its kind, so
// that the layers above the model keep one function per kind (overloads
// picked at compile time) instead of virtual operations of the elements.
// `Element` is CTag or const CTag; the bare element is passed as it is.
template <class Element, class Visit>
decltype(auto) VisitElement(Element& element, Visit&& visit)
{
    static_assert(std::is_same_v<std::remove_const_t<Element>, CTag>);
    switch (element.Kind()) {
    case EElementKind::Act: return visit(static_cast<ClassLike<CActTag, Element>&>(element));
    case EElementKind::Speak: return visit(static_cast<ClassLike<CSpeakTag, Element>&>(element));
    case EElementKind::Think: return visit(static_cast<ClassLike<CThinkTag, Element>&>(element));
    case EElementKind::Content: return visit(static_cast<ClassLike<CContentTag, Element>&>(element));
    case EElementKind::NewBalloon: return visit(static_cast<ClassLike<CNewBalloonTag, Element>&>(element));
    case EElementKind::Move: return visit(static_cast<ClassLike<CMoveTag, Element>&>(element));
    case EElementKind::Emotion: return visit(static_cast<ClassLike<CEmotionTag, Element>&>(element));
    case EElementKind::Execute: return visit(static_cast<ClassLike<CExecuteTag, Element>&>(element));
    case EElementKind::Pause: return visit(static_cast<ClassLike<CPauseTag, Element>&>(element));
    case EElementKind::Wait: return visit(static_cast<ClassLike<CWaitTag, Element>&>(element));
    case EElementKind::Label: return visit(static_cast<ClassLike<CLabelTag, Element>&>(element));
    case EElementKind::Goto: return visit(static_cast<ClassLike<CGotoTag, Element>&>(element));
    case EElementKind::Consult: return visit(static_cast<ClassLike<CConsultTag, Element>&>(element));
    case EElementKind::Test: return visit(static_cast<ClassLike<CTestTag, Element>&>(element));
    case EElementKind::Par: return visit(static_cast<ClassLike<CParTag, Element>&>(element));
    case EElementKind::Bare: break;
    }
    return visit(element);
}
