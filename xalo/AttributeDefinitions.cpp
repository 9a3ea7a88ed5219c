/*
 * Reads the attribute definitions into a table of rules per tag and checks the script's tokens
 * against it. The definitions have to be read first, because CheckAttributes looks the tags up in
 * m_attributeRules. The parser is a character state machine that fills the table in place; the
 * check then lets the rules of a tag claim the token's attribute names, and names left over are
 * reported as unknown. Both entry points clear m_errors and return its new size, so a caller must
 * take the messages of one step before starting the next.
 */
#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "xalo/XaloReader.h"
#include "xalo/AttributeCheck.h"
#include "textio/Ascii.h"
#include "xalo/DefinitionStream.h"

namespace {

// The reader of the attribute definition file: one character stream over
// all lines, with the rules of the tag being defined built as it goes.
class CAttributeDefinitionParser : public CDefinitionStream<CAttributeDefinitionParser> {
public:
    explicit CAttributeDefinitionParser(CXaloReader& reader) : m_reader(reader) {}

    void Feed(const std::string& line) { FeedCharacters(line); }

    // Reading never stops early: every syntax error is one more message.
    bool Stopped() const { return false; }

    // States 0 to 3 read the tag name and the opening brace, 4 to 8 the list of rules, 9 to 17 and
    // 32 the groups and alternatives of required rules, and 18 to 31 the bracketed optional ones.
    // For example, "img,{src,(w,h)|size,[alt]}." gives img three rules: src is required, either w
    // with h or size is required, and alt is optional.
    void Step(char c)
    {
        switch (m_nState) {
        case 0: Start(c, 1); break;
        case 1:
            // Start turns white-space skipping off and Go turns it on, so a space can end a name
            // but is dropped after punctuation.
            if (c == ' ') { Open(); Go(2); }
            else if (c == ',') { Open(); Go(3); }
            else Append(c);
            break;
        case 2:
            if (c == ',') Go(3);
            else Error();
            break;
        case 3:
            if (c == '{') Go(4);
            else Error();
            break;
        case 4:
            // A parenthesis opens its rule at once because several names follow. A plain name
            // waits in the buffer, and state 5 opens the rule when the character that ends the
            // name arrives.
            if (c == '(') { NewRule(false); Go(9); }
            else if (c == '[') Go(18);
            else if (c == '}') Go(8);
            else Start(c, 5);
            break;
        case 5:
            if (c == ' ') { NewRule(false); Name(); Go(6); }
            else if (c == ',') { NewRule(false); Name(); Go(7); }
            else if (c == '|') { NewRule(false); Name(); Go(12); }
            else if (c == '}') { NewRule(false); Name(); Go(8); }
            else Append(c);
            break;
        case 6:
            if (c == ',') Go(7);
            else if (c == '|') Go(12);
            else if (c == '}') Go(8);
            else Error();
            break;
        case 7:
            if (c == '(') { NewRule(false); Go(9); }
            else if (c == '[') Go(18);
            else Start(c, 5);
            break;
        case 8:
            if (c == '.') Go(0);
            else Error();
            break;
        case 9: Start(c, 10); break;
        case 10:
            if (c == ' ') { Name(); Go(11); }
            else if (c == ')') { Name(); Go(32); }
            else if (c == ',') { Name(); Go(9); }
            else Append(c);
            break;
        case 11:
            if (c == ')') Go(32);
            else if (c == ',') Go(9);
            else Error();
            break;
        // A rule that begins with a parenthesised group must go on with '|'. Groups after a '|'
        // lead to state 14 instead, where the rule may also end.
        case 32:
            if (c == '|') Go(12);
            else Error();
            break;
        case 12:
            if (c == '(') { NewGroup(); Go(15); }
            else Start(c, 13);
            break;
        case 13:
            // The character after an alternative decides what follows: a comma leads to the next
            // rule, '|' to one more alternative of this rule, and '}' to the end of the tag.
            if (c == ' ') { NewGroup(); Name(); Go(14); }
            else if (c == ',') { NewGroup(); Name(); Go(7); }
            else if (c == '|') { NewGroup(); Name(); Go(12); }
            else if (c == '}') { NewGroup(); Name(); Go(8); }
            else Append(c);
            break;
        case 14:
            if (c == ',') Go(7);
            else if (c == '|') Go(12);
            else if (c == '}') Go(8);
            else Error();
            break;
        case 15: Start(c, 16); break;
        case 16:
            if (c == ' ') { Name(); Go(17); }
            else if (c == ')') { Name(); Go(14); }
            else if (c == ',') { Name(); Go(15); }
            else Append(c);
            break;
        case 17:
            if (c == ')') Go(14);
            else if (c == ',') Go(15);
            else Error();
            break;
        case 18:
            if (c == '(') Go(19);
            else Start(c, 23);
            break;
        case 19: NewRule(true); Start(c, 20); break;
        case 20:
            if (c == ' ') { Name(); Go(21); }
            else if (c == ')') { Name(); Go(22); }
            else if (c == ',') { Name(); Go(19); }
            else Append(c);
            break;
        case 21:
            if (c == ')') Go(22);
            else if (c == ',') Go(19);
            else Error();
            break;
        case 22:
            if (c == '|') Go(26);
            else Error();
            break;
        case 23:
            if (c == ' ') { NewRule(true); Name(); Go(24); }
            else if (c == ']') { NewRule(true); Name(); Go(25); }
            else if (c == '|') { NewRule(true); Name(); Go(26); }
            else Append(c);
            break;
        case 24:
            if (c == ']') Go(25);
            else if (c == '|') Go(26);
            else Error();
            break;
        // An optional rule has to be closed by ']' before the comma or '}' that ends a required
        // rule is accepted.
        case 25:
            if (c == ',') Go(7);
            else if (c == '}') Go(8);
            else Error();
            break;
        case 26:
            if (c == '(') { NewGroup(); Go(29); }
            else Start(c, 27);
            break;
        case 27:
            if (c == ' ') { NewGroup(); Name(); Go(28); }
            else if (c == ']') { NewGroup(); Name(); Go(25); }
            else if (c == '|') { NewGroup(); Name(); Go(26); }
            else Append(c);
            break;
        case 28:
            if (c == ']') Go(25);
            else if (c == '|') Go(26);
            else Error();
            break;
        case 29: Start(c, 30); break;
        case 30:
            if (c == ' ') { Name(); Go(31); }
            else if (c == ')') { Name(); Go(28); }
            else if (c == ',') { Name(); Go(29); }
            else Append(c);
            break;
        case 31:
            if (c == ')') Go(28);
            else if (c == ',') Go(29);
            else Error();
            break;
        }
    }

private:
    // The state stays as it is, so the faulty character is passed over and the next one is tried
    // in its place. Three wrong characters before an expected '{' make three errors.
    void Error() { m_reader.AddError(""); }

    // Defining a tag again empties its earlier rules, so the last definition wins. m_pRules points
    // into the map and is set anew after each insertion made here.
    void Open()
    {
        std::vector<CAttributeRule>& rules = m_reader.m_attributeRules[m_strBuffer];
        rules.clear();
        m_pRules = &rules;
        m_strBuffer.clear();
    }
    // The table reaches every rule, group and name action only after Open,
    // and every group and name action only after a rule of that tag.
    void NewRule(bool optional)
    {
        // The rule starts with one empty group, so Name has a group to fill; NewGroup adds the
        // further alternatives.
        CAttributeRule& rule = m_pRules->emplace_back();
        rule.m_bOptional = optional;
        rule.m_alternatives.emplace_back();
    }
    void NewGroup() { m_pRules->back().m_alternatives.emplace_back(); }
    void Name()
    {
        m_pRules->back().m_alternatives.back().push_back(m_strBuffer);
        m_strBuffer.clear();
    }

    CXaloReader& m_reader;
    std::vector<CAttributeRule>* m_pRules = nullptr;   // the tag being defined
};

bool IsSingleName(const CAttributeRule& rule)
{
    return rule.m_alternatives.size() == 1 && rule.m_alternatives.front().size() == 1;
}

}  // namespace

// One parser takes all the lines, so a definition may run over several of them, and a name cut at
// a line end goes on in the next line. Tag and attribute names are stored in ASCII lower case.
int CXaloReader::ReadAttributeDefinitions(const std::vector<std::string>& lines)
{
    m_errors.clear();
    CAttributeDefinitionParser parser(*this);
    for (const std::string& line : lines) {
        if (!line.empty())
            parser.Feed(LowerAscii(line));
    }
    return static_cast<int>(m_errors.size());
}

int CXaloReader::CheckAttributes()
{
    m_errors.clear();
    // Shared by all tokens, so a tag's rules are found in the map once and come from m_known after
    // that.
    CAttributeCheck check(m_attributeRules);
    for (CXaloToken& token : m_tokens)
        check.Check(token, m_errors);
    return static_cast<int>(m_errors.size());
}

// A tag without a definition claims nothing, so its token gets two messages if it has attributes
// and one if it has none. Unknown names give one message per token, however many there are, and do
// not set m_bAttributeError.
void CAttributeCheck::Check(CXaloToken& token, std::vector<std::string>& messages)
{
    const std::string_view name = token.m_strName;
    if (name == "comment" || name == "content")
        return;
    Reset(token.m_attributes);

    if (const std::vector<CAttributeRule>* rules = RulesOf(token.m_strName)) {
        for (const CAttributeRule& rule : *rules)
            CheckRule(rule, token, messages);
    } else {
        messages.push_back("cannot find the attribute definition for tag:" + token.m_strName);
    }
    if (m_nUnclaimed != 0)
        messages.push_back("Unknown attribute for tag:" + token.m_strName);
}

// A tag without rules is not remembered and is searched for again at its next token. The pointers
// kept in m_known require that m_rules does not change during the check.
const std::vector<CAttributeRule>* CAttributeCheck::RulesOf(const std::string& name)
{
    if (const std::vector<CAttributeRule>* known = m_known.Find(nullptr, name))
        return known;
    const auto found = m_rules.find(name);
    if (found == m_rules.end())
        return nullptr;
    m_known.Insert(nullptr, found->first, &found->second);
    return &found->second;
}

// The flags only grow in number: after a token with five attributes, one with two resets and uses
// just the first two.
void CAttributeCheck::Reset(const CXaloAttributes& attributes)
{
    m_pAttributes = &attributes;
    if (m_claimed.size() < attributes.size())
        m_claimed.resize(attributes.size());
    std::fill_n(m_claimed.begin(), attributes.size(), false);
    m_nUnclaimed = attributes.size();
}

// A flag belongs to the attribute's position in the map, so the token's attributes must not change
// between Reset and the last Claim.
bool CAttributeCheck::Claim(const std::string& name)
{
    const auto found = m_pAttributes->find(name);
    if (found == m_pAttributes->end())
        return false;
    const auto index = static_cast<std::size_t>(found - m_pAttributes->begin());
    if (m_claimed[index])
        return false;
    m_claimed[index] = true;
    --m_nUnclaimed;
    return true;
}

// Applies one rule of the token's tag, consuming the names it accounts for.
void CAttributeCheck::CheckRule(const CAttributeRule& rule, CXaloToken& token,
                                std::vector<std::string>& messages)
{
    if (rule.m_bOptional) {
        // Only a plain optional name is consumed; the names of an optional
        // rule with alternatives stay and count as unknown.
        if (IsSingleName(rule))
            Claim(rule.m_alternatives.front().front());
        return;
    }
    if (rule.m_alternatives.size() == 1) {
        // A single group of several names is only left by a faulty file.
        if (!IsSingleName(rule))
            return;
        const std::string& name = rule.m_alternatives.front().front();
        if (!Claim(name)) {
            messages.push_back("cannot find the attribute:" + name);
            token.m_bAttributeError = true;
        }
        return;
    }
    int complete = 0;
    for (const std::vector<std::string>& group : rule.m_alternatives) {
        bool all = true;
        for (const std::string& name : group) {
            // The loop goes on after a missing name, so the names that are present get claimed and
            // are not reported as unknown too.
            if (!Claim(name))
                all = false;
        }
        if (all)
            ++complete;
    }
    // Exactly one group must be complete. For (w,h)|size, a token with w and h passes; one with
    // only h completes no group and one with all three completes two, and both get a message
    // naming w, the first name of the first group.
    if (complete != 1) {
        const std::vector<std::string>& first = rule.m_alternatives.front();
        messages.push_back("cannot find the attribute:" + (first.empty() ? std::string() : first.front()));
        token.m_bAttributeError = true;
    }
}

