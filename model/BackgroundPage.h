#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "model/Color.h"

// A web page shown behind the agents. Its name is also its address.
class CBackgroundPage {
public:
    std::string m_strRef;
    std::vector<std::string> m_targets;   // page variables and functions, no duplicates
    int m_nNumber = 0;                    // index in the document's pages, set by generation
    CColor m_crColor;
    std::uint32_t m_nLine = 0;            // of its first page tag in the file; 0 when made in the editor

    // Adds a target unless it is already known; whether it was added.
    bool AddTarget(const std::string& target);
    void RemoveTarget(const std::string& target);
};
