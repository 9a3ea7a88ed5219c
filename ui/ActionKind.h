#pragma once
#include <array>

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
