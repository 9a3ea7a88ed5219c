#pragma once
#include <string>
#include <vector>

// One attribute requirement of a tag: alternatives, each a group of names.
struct CAttributeRule {
    bool m_bOptional = false;
    std::vector<std::vector<std::string>> m_alternatives;
};
