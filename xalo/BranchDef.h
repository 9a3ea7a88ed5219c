#pragma once
#include <string>

#include "model/FlatMap.h"

// How a branch's content stands towards the areas where actions may stand.
enum class EBranchMode {
    kNoOwnArea,          // "#": the content makes no area (a consult's tests, which the loader opens)
    kOwnArea,            // the default: the content is an area of its own, open to actions
    kParallelChildren,   // "|": every child is read into a parallel branch of its own
};

// What the top of the area stack says of the place the next element goes to.
enum class EActionArea { kNoActions, kActions };

// One branch of the structure definitions: the tags allowed in it and the
// branch in which each one's content is read.
struct CBranchDef {
    std::string m_strName;
    bool m_bTerminal = false;
    CFlatMap<std::string, CBranchDef*, CNameOrder> m_transitions;   // borrowed from the reader
    bool m_bPopsContainer = false;
    EBranchMode m_eMode = EBranchMode::kOwnArea;
};
