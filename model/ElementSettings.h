#pragma once
#include <memory>
#include <string>
#include <vector>

#include "model/ActionTags.h"
#include "model/ControlTags.h"

// Tests and branches that are out of the tree for the moment: removed by a
// confirmed dialog, or added by one and not (or no longer) applied. They are
// kept alive so that putting settings back never needs a copy of them.
struct CParkedParts {
    std::vector<std::unique_ptr<CTestTag>> m_tests;
    std::vector<std::unique_ptr<CSeqTag>> m_branches;
};

// The settings of one element, held apart from it. Plain fields live in a
// detached copy of the element. A consult's tests and a par's branches are
// held by identity instead: their bodies carry elements of the script
// (labels that the registry and gotos point at, elements the canvas knows),
// so a copy of them must never take their place in the tree.
struct CElementSettings {
    std::unique_ptr<CTag> m_pFields;     // a copy; a consult's without tests, a par's without branches
    std::vector<CTestTag*> m_tests;      // a consult's tests in order; owned by the element or parked
    std::vector<std::string> m_testValues;   // the value each of m_tests tests for
    std::vector<CSeqTag*> m_branches;    // a par's branches in order; owned likewise

    // The element's present settings.
    static CElementSettings Of(const CTag& element);
};

// Gives `element` the settings: plain fields are copied into it; tests and
// branches are moved between the element and `parked`, which keeps those the
// settings do not hold. `element` and the settings are of one class.
void ApplySettings(CTag& element, const CElementSettings& settings, CParkedParts& parked);
