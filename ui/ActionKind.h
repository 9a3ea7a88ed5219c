#pragma once
#include <array>
#include <optional>

#include "model/ElementKinds.h"

// The element kinds the Action mode inserts, by the number of each kind's
// picture. The mode panel's Next button walks them in `kActionKindRing`'s
// order, Prev backwards.
enum class ActionKind : int {
    Speak = 166,
    Think = 165,
    Move = 172,
    Emotion = 163,
    Act = 185,
    Execute = 167,
    Wait = 175,
    Pause = 176,
    Label = 186,
    Goto = 187,
    Consult = 173,
    Parallel = 174,
};

inline constexpr std::array<ActionKind, 12> kActionKindRing = {
    ActionKind::Speak,   ActionKind::Think, ActionKind::Move,  ActionKind::Emotion,
    ActionKind::Act,     ActionKind::Execute, ActionKind::Wait, ActionKind::Pause,
    ActionKind::Label,   ActionKind::Goto,  ActionKind::Consult, ActionKind::Parallel,
};

// The successor (step 1) or predecessor (step -1) of `kind` in the ring; a
// value outside the ring stays as it is.
constexpr ActionKind StepActionKind(ActionKind kind, int step)
{
    const int count = static_cast<int>(kActionKindRing.size());
    for (int i = 0; i < count; ++i) {
        if (kActionKindRing[i] == kind)
            return kActionKindRing[((i + step) % count + count) % count];
    }
    return kind;
}

// The element kind that an action kind inserts.
constexpr EElementKind ElementKindOf(ActionKind kind)
{
    switch (kind) {
    case ActionKind::Speak: return EElementKind::Speak;
    case ActionKind::Think: return EElementKind::Think;
    case ActionKind::Move: return EElementKind::Move;
    case ActionKind::Emotion: return EElementKind::Emotion;
    case ActionKind::Act: return EElementKind::Act;
    case ActionKind::Execute: return EElementKind::Execute;
    case ActionKind::Wait: return EElementKind::Wait;
    case ActionKind::Pause: return EElementKind::Pause;
    case ActionKind::Label: return EElementKind::Label;
    case ActionKind::Goto: return EElementKind::Goto;
    case ActionKind::Consult: return EElementKind::Consult;
    case ActionKind::Parallel: return EElementKind::Par;
    }
    return EElementKind::Bare;
}

// The action kind that inserts elements of `kind`, if one does.
constexpr std::optional<ActionKind> ActionKindInserting(EElementKind kind)
{
    for (ActionKind action : kActionKindRing) {
        if (ElementKindOf(action) == kind)
            return action;
    }
    return std::nullopt;
}
