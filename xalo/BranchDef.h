#pragma once
#include <string>

#include "model/FlatMap.h"

// One branch of the structure definitions: the tags allowed in it and the
// branch in which each one's content is read.
struct CBranchDef {
    std::string m_strName;
    bool m_bTerminal = false;
    CFlatMap<std::string, CBranchDef*, CNameOrder> m_transitions;   // borrowed from the reader
    bool m_bPopsContainer = false;
    int m_nMode = 1;
};
