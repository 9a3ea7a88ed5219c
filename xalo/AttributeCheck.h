#pragma once
#include <cstddef>
#include <string>
#include <vector>

#include "model/FlatMap.h"
#include "xalo/AttributeRule.h"
#include "xalo/NameTable.h"
#include "xalo/XaloToken.h"

using CAttributeRules = CFlatMap<std::string, std::vector<CAttributeRule>, CNameOrder>;

// The attribute check of one token at a time against the rules of its tag:
// reports what is missing or unknown and marks the token when a required
// attribute is missing. Never removes anything.
class CAttributeCheck {
public:
    // `rules` is borrowed and must outlive the check.
    explicit CAttributeCheck(const CAttributeRules& rules) : m_rules(rules) {}

    // Appends the token's messages to `messages`.
    void Check(CXaloToken& token, std::vector<std::string>& messages);

private:
    // The rules of tag `name`, or none when the definitions have no such tag.
    const std::vector<CAttributeRule>* RulesOf(const std::string& name);
    void Reset(const CXaloAttributes& attributes);
    // Accounts for `name`; false when the token has no such attribute or a
    // rule accounted for it already.
    bool Claim(const std::string& name);
    void CheckRule(const CAttributeRule& rule, CXaloToken& token, std::vector<std::string>& messages);

    const CAttributeRules& m_rules;
    CNameTable<const std::vector<CAttributeRule>*> m_known{8};   // the rules of tags met so far, borrowed from m_rules
    // The token's attribute names that no rule has accounted for yet: a flag
    // per attribute (the first size() of them count), reused from token to token.
    const CXaloAttributes* m_pAttributes = nullptr;
    std::vector<char> m_claimed;
    std::size_t m_nUnclaimed = 0;
};
