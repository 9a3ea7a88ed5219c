/*
 * Turns the attribute definition file into rules per tag and checks a script's tokens against
 * them. ReadAttributeDefinitions lowercases each line and feeds it to a state machine that works
 * character by character and fills the reader's m_attributeRules. CheckAttributes then runs the
 * tokens through one CAttributeCheck, so the definitions have to be read first. For each token the
 * check clears its flags, lets the tag's rules claim the names they cover, and reports what stays
 * unclaimed. Both passes empty m_errors at the start and return its size, so a caller must take
 * one pass's messages before starting the next.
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

// Where the reader stands in a definition, named by what it reads. A name
// inside parentheses has a state for its first character (taken whatever
// it is) and one for the rest.
enum class EAttributeDefinitionState {
    kBeforeDefinition,
    kTagName,
    kAfterTagName,
    kAfterTagComma,                  // after "," following the tag name
    kFirstItem,                      // after "{"
    kRequiredName,                   // a required single name
    kAfterRequiredName,
    kNextItem,                       // after "," between items
    kAfterItems,                     // after "}"
    kFirstRequiredGroupStart,        // a name in a first required group
    kFirstRequiredGroupName,
    kAfterFirstRequiredGroupName,
    kAfterFirstRequiredGroup,        // after its ")"
    kAfterRequiredBar,               // after "|" in a required rule
    kRequiredAlternativeName,
    kAfterRequiredAlternative,
    kLaterRequiredGroupStart,        // a name in a later required group
    kLaterRequiredGroupName,
    kAfterLaterRequiredGroupName,
    kAfterBracket,                   // after "["
    kFirstOptionalGroupStart,        // a name in a first optional group
    kFirstOptionalGroupName,
    kAfterFirstOptionalGroupName,
    kAfterFirstOptionalGroup,        // after its ")"
    kOptionalName,                   // an optional single name
    kAfterOptionalName,
    kAfterOptional,                  // after "]"
    kAfterOptionalBar,               // after "|" in an optional rule
    kOptionalAlternativeName,
    kAfterOptionalAlternative,
    kLaterOptionalGroupStart,        // a name in a later optional group
    kLaterOptionalGroupName,
    kAfterLaterOptionalGroupName,
};

// The reader of the attribute definition file: one character stream over
// all lines, with the rules of the tag being defined built as it goes.
class CAttributeDefinitionParser
    : public CDefinitionStream<CAttributeDefinitionParser, EAttributeDefinitionState> {
    using enum EAttributeDefinitionState;

public:
    explicit CAttributeDefinitionParser(CXaloReader& reader) : m_reader(reader) {}

    void Feed(const std::string& line) { FeedCharacters(line); }

    // Reading never stops early: every syntax error is one more message.
    bool Stopped() const { return false; }

    // Punctuation moves on with Go, which drops the white space that follows, while Start and
    // Append keep white space significant inside a name. For "say,{id,(x,y)|z,[pitch]}." the
    // machine opens the tag say and builds three rules: a required id, a required choice between
    // the group x,y and the name z, and an optional pitch. The final "." leads back to
    // kBeforeDefinition.
    void Step(char c)
    {
        switch (m_eState) {
        case kBeforeDefinition: Start(c, kTagName); break;
        case kTagName:
            // Both endings open the tag at once, because the buffer that holds its name is reused
            // for the attribute names.
            if (c == ' ') { Open(); Go(kAfterTagName); }
            else if (c == ',') { Open(); Go(kAfterTagComma); }
            else Append(c);
            break;
        case kAfterTagName:
            if (c == ',') Go(kAfterTagComma);
            else Error();
            break;
        case kAfterTagComma:
            if (c == '{') Go(kFirstItem);
            else Error();
            break;
        // The empty list "{}" is accepted here. Its tag keeps an empty rule list, which still
        // counts as a definition, so an attribute on such a tag is reported as unknown.
        case kFirstItem:
            if (c == '(') { NewRule(false); Go(kFirstRequiredGroupStart); }
            else if (c == '[') Go(kAfterBracket);
            else if (c == '}') Go(kAfterItems);
            else Start(c, kRequiredName);
            break;
        case kRequiredName:
            // A single name gets its rule only when its end is seen, whereas a required group gets
            // one at its "(", before its names arrive one by one.
            if (c == ' ') { NewRule(false); Name(); Go(kAfterRequiredName); }
            else if (c == ',') { NewRule(false); Name(); Go(kNextItem); }
            else if (c == '|') { NewRule(false); Name(); Go(kAfterRequiredBar); }
            else if (c == '}') { NewRule(false); Name(); Go(kAfterItems); }
            else Append(c);
            break;
        case kAfterRequiredName:
            if (c == ',') Go(kNextItem);
            else if (c == '|') Go(kAfterRequiredBar);
            else if (c == '}') Go(kAfterItems);
            else Error();
            break;
        case kNextItem:
            if (c == '(') { NewRule(false); Go(kFirstRequiredGroupStart); }
            else if (c == '[') Go(kAfterBracket);
            else Start(c, kRequiredName);
            break;
        case kAfterItems:
            if (c == '.') Go(kBeforeDefinition);
            else Error();
            break;
        // A comma in the group returns here without calling NewGroup, so the names up to the ")"
        // all land in the same alternative.
        case kFirstRequiredGroupStart: Start(c, kFirstRequiredGroupName); break;
        case kFirstRequiredGroupName:
            if (c == ' ') { Name(); Go(kAfterFirstRequiredGroupName); }
            else if (c == ')') { Name(); Go(kAfterFirstRequiredGroup); }
            else if (c == ',') { Name(); Go(kFirstRequiredGroupStart); }
            else Append(c);
            break;
        case kAfterFirstRequiredGroupName:
            if (c == ')') Go(kAfterFirstRequiredGroup);
            else if (c == ',') Go(kFirstRequiredGroupStart);
            else Error();
            break;
        case kAfterFirstRequiredGroup:
            // A required group that comes first must be followed by a bar: it is accepted only as
            // one of several alternatives.
            if (c == '|') Go(kAfterRequiredBar);
            else Error();
            break;
        case kAfterRequiredBar:
            if (c == '(') { NewGroup(); Go(kLaterRequiredGroupStart); }
            else Start(c, kRequiredAlternativeName);
            break;
        case kRequiredAlternativeName:
            if (c == ' ') { NewGroup(); Name(); Go(kAfterRequiredAlternative); }
            else if (c == ',') { NewGroup(); Name(); Go(kNextItem); }
            else if (c == '|') { NewGroup(); Name(); Go(kAfterRequiredBar); }
            else if (c == '}') { NewGroup(); Name(); Go(kAfterItems); }
            else Append(c);
            break;
        // Single alternatives and later groups meet in this state, so the same separators are
        // accepted after both.
        case kAfterRequiredAlternative:
            if (c == ',') Go(kNextItem);
            else if (c == '|') Go(kAfterRequiredBar);
            else if (c == '}') Go(kAfterItems);
            else Error();
            break;
        case kLaterRequiredGroupStart: Start(c, kLaterRequiredGroupName); break;
        case kLaterRequiredGroupName:
            if (c == ' ') { Name(); Go(kAfterLaterRequiredGroupName); }
            else if (c == ')') { Name(); Go(kAfterRequiredAlternative); }
            else if (c == ',') { Name(); Go(kLaterRequiredGroupStart); }
            else Append(c);
            break;
        case kAfterLaterRequiredGroupName:
            if (c == ')') Go(kAfterRequiredAlternative);
            else if (c == ',') Go(kLaterRequiredGroupStart);
            else Error();
            break;
        case kAfterBracket:
            if (c == '(') Go(kFirstOptionalGroupStart);
            else Start(c, kOptionalName);
            break;
        case kFirstOptionalGroupStart: NewRule(true); Start(c, kFirstOptionalGroupName); break;
        case kFirstOptionalGroupName:
            if (c == ' ') { Name(); Go(kAfterFirstOptionalGroupName); }
            else if (c == ')') { Name(); Go(kAfterFirstOptionalGroup); }
            else if (c == ',') { Name(); Go(kFirstOptionalGroupStart); }
            else Append(c);
            break;
        case kAfterFirstOptionalGroupName:
            if (c == ')') Go(kAfterFirstOptionalGroup);
            else if (c == ',') Go(kFirstOptionalGroupStart);
            else Error();
            break;
        case kAfterFirstOptionalGroup:
            if (c == '|') Go(kAfterOptionalBar);
            else Error();
            break;
        case kOptionalName:
            if (c == ' ') { NewRule(true); Name(); Go(kAfterOptionalName); }
            else if (c == ']') { NewRule(true); Name(); Go(kAfterOptional); }
            else if (c == '|') { NewRule(true); Name(); Go(kAfterOptionalBar); }
            else Append(c);
            break;
        case kAfterOptionalName:
            if (c == ']') Go(kAfterOptional);
            else if (c == '|') Go(kAfterOptionalBar);
            else Error();
            break;
        // The "]" has closed the rule, so only the next item or the end of the list may follow; a
        // bar has to stand inside the brackets.
        case kAfterOptional:
            if (c == ',') Go(kNextItem);
            else if (c == '}') Go(kAfterItems);
            else Error();
            break;
        case kAfterOptionalBar:
            if (c == '(') { NewGroup(); Go(kLaterOptionalGroupStart); }
            else Start(c, kOptionalAlternativeName);
            break;
        case kOptionalAlternativeName:
            if (c == ' ') { NewGroup(); Name(); Go(kAfterOptionalAlternative); }
            else if (c == ']') { NewGroup(); Name(); Go(kAfterOptional); }
            else if (c == '|') { NewGroup(); Name(); Go(kAfterOptionalBar); }
            else Append(c);
            break;
        case kAfterOptionalAlternative:
            if (c == ']') Go(kAfterOptional);
            else if (c == '|') Go(kAfterOptionalBar);
            else Error();
            break;
        case kLaterOptionalGroupStart: Start(c, kLaterOptionalGroupName); break;
        case kLaterOptionalGroupName:
            if (c == ' ') { Name(); Go(kAfterLaterOptionalGroupName); }
            else if (c == ')') { Name(); Go(kAfterOptionalAlternative); }
            else if (c == ',') { Name(); Go(kLaterOptionalGroupStart); }
            else Append(c);
            break;
        case kAfterLaterOptionalGroupName:
            if (c == ')') Go(kAfterOptionalAlternative);
            else if (c == ',') Go(kLaterOptionalGroupStart);
            else Error();
            break;
        }
    }

private:
    // Adds a message but leaves the state as it is, so the unexpected character is dropped and the
    // next one is tried in the same place. In "foo bar,{" the letters b, a and r each give an
    // error, and then the comma moves on as usual.
    void Error() { m_reader.AddError(""); }

    // A tag defined twice keeps only its last definition, because the earlier rules are cleared
    // here. The parser touches the map nowhere else, so m_pRules stays good until the next tag is
    // opened.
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
        // The rule starts with one empty alternative, so the first names need no NewGroup. For
        // a|b, NewRule and Name give the alternative a, then NewGroup and Name add b.
        CAttributeRule& rule = m_pRules->emplace_back();
        rule.m_bOptional = optional;
        rule.m_alternatives.emplace_back();
    }
    void NewGroup() { m_pRules->back().m_alternatives.emplace_back(); }
    // Adds the buffered name to the newest alternative of the newest rule, so a NewRule or
    // NewGroup for that name has to come before it.
    void Name()
    {
        m_pRules->back().m_alternatives.back().push_back(m_strBuffer);
        m_strBuffer.clear();
    }

    CXaloReader& m_reader;
    std::vector<CAttributeRule>* m_pRules = nullptr;   // the tag being defined
};

// True for the plain rule a, false for a|b and for a group such as x,y.
bool IsSingleName(const CAttributeRule& rule)
{
    return rule.m_alternatives.size() == 1 && rule.m_alternatives.front().size() == 1;
}

}  // namespace

// Only the messages are cleared: rules from an earlier call stay until their tag is defined again.
int CXaloReader::ReadAttributeDefinitions(const std::vector<std::string>& lines)
{
    m_errors.clear();
    // One parser serves all the lines, so a definition may run over several of them. Nothing is
    // fed between two lines, so a name still open at the end of one goes on with the first
    // character of the next.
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
    // Sharing one check keeps its table of known tags and its flag buffer from token to token.
    // That table points into m_attributeRules, which must not change during the loop.
    CAttributeCheck check(m_attributeRules);
    for (CXaloToken& token : m_tokens)
        check.Check(token, m_errors);
    return static_cast<int>(m_errors.size());
}

// The rules have to run before the unknown names are counted, since each rule claims the names it
// covers. A missing definition or an unknown attribute only adds a message; the token is marked by
// CheckRule alone.
void CAttributeCheck::Check(CXaloToken& token, std::vector<std::string>& messages)
{
    const std::string_view name = token.m_strName;
    // These two are passed over before the lookup, so they need no definition and get no messages.
    if (name == "comment" || name == "content")
        return;
    Reset(token.m_attributes);

    if (const std::vector<CAttributeRule>* rules = RulesOf(token.m_strName)) {
        for (const CAttributeRule& rule : *rules)
            CheckRule(rule, token, messages);
    } else {
        // With no rules nothing gets claimed, so a token that has attributes receives the message
        // below as well.
        messages.push_back("cannot find the attribute definition for tag:" + token.m_strName);
    }
    // One message per token, however many names are left.
    if (m_nUnclaimed != 0)
        messages.push_back("Unknown attribute for tag:" + token.m_strName);
}

// Looks among the tags met so far before searching the full map. A tag without a definition is not
// remembered, so it is searched for again at its next token.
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

// The flag buffer only grows. After a token with three attributes, one with a single attribute
// leaves the size at 3 and clears just the first flag; the others are stale but not read.
void CAttributeCheck::Reset(const CXaloAttributes& attributes)
{
    m_pAttributes = &attributes;
    if (m_claimed.size() < attributes.size())
        m_claimed.resize(attributes.size());
    std::fill_n(m_claimed.begin(), attributes.size(), false);
    m_nUnclaimed = attributes.size();
}

bool CAttributeCheck::Claim(const std::string& name)
{
    const auto found = m_pAttributes->find(name);
    if (found == m_pAttributes->end())
        return false;
    // The name's position among the attributes is the index of its flag, so the attributes must
    // not change between Reset and the last Claim. Claiming the second of three sets flag 1 and
    // lowers the count from 3 to 2.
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
    // A missing optional attribute is no error, so the result of Claim is ignored here.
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
    // Exactly one alternative has to be complete. For (x,y)|z a token with z alone counts 1 and
    // passes; a token with none of them counts 0, one with all three counts 2, and both of those
    // are marked.
    int complete = 0;
    for (const std::vector<std::string>& group : rule.m_alternatives) {
        bool all = true;
        // The loop goes on after a missing name so that the group's other names are still claimed.
        // With only y present, x fails but y is claimed, and y is not reported as unknown on top
        // of the missing x.
        for (const std::string& name : group) {
            if (!Claim(name))
                all = false;
        }
        if (all)
            ++complete;
    }
    if (complete != 1) {
        // The message gives only the first name of the first alternative, whichever alternatives
        // were incomplete.
        const std::vector<std::string>& first = rule.m_alternatives.front();
        messages.push_back("cannot find the attribute:" + (first.empty() ? std::string() : first.front()));
        token.m_bAttributeError = true;
    }
}

