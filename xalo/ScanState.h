#pragma once
#include <cstddef>
#include <string>

// What the XALO scanner carries from one line to the next.
struct CScanState {
    int m_nState = 0;
    std::string m_strText;   // character data since the last tag
    std::string m_strName;   // name, value or comment being collected
    // Bytes of message text the scanner has added so far. An unterminated
    // tag repeats the rest of its line in one message per character, which
    // grows with the square of the line length; past a budget the scanner
    // stops adding such messages (they are never shown anyway).
    std::size_t m_nErrorBytes = 0;
};
