#pragma once
#include <string>

// What the XALO scanner carries from one line to the next.
struct CScanState {
    int m_nState = 0;
    std::string m_strText;   // character data since the last tag
    std::string m_strName;   // name, value or comment being collected
};
