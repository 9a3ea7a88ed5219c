#pragma once
#include <map>
#include <string>

class CAgentSystem;

// The state of one XALO text being written: the output, the indent that
// elements change in place, and the moods a reader of the text written so
// far would hold.
class CXaloWriter {
public:
    std::string m_strOut;
    std::string m_strIndent;
    std::map<const CAgentSystem*, short> m_trackedMoods;

    void Indent() { m_strIndent += "  "; }
    void Outdent() { if (m_strIndent.size() >= 2) m_strIndent.resize(m_strIndent.size() - 2); }
};
