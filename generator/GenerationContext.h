#pragma once
#include <string>

// The state shared along one generation walk: the indent, the current case
// variable N, the next case number k, the case-variable counter and the
// text written so far.
class CGenerationContext {
public:
    std::string m_strIndent;
    int m_nCaseVariable = 0;
    int m_nCase = 0;
    int m_nCaseVariableCounter = 0;
    std::string m_strOut;

    void Indent() { m_strIndent += "  "; }
    void Outdent() { if (m_strIndent.size() >= 2) m_strIndent.resize(m_strIndent.size() - 2); }
    int TakeCase() { return m_nCase++; }
};
