/*
 * Checks both halves of CXaloReader's attribute checking: turning definition lines into rules for
 * a tag, and holding the attributes of tokens against those rules. Rules are flattened to text, so
 * a table row can state the expected result in one string. The checking tests load the definitions
 * first and then put tokens into the reader, because CheckAttributes works on what the reader
 * already holds. Both steps report through the reader's error list and return a count that must
 * match it. The last two tests run the definition file in the data directory against complete
 * tags.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "textio/TextFile.h"
#include "xalo/XaloReader.h"

namespace {

// The rules of one tag as one comparable text: rules joined by "; ",
// alternatives by "|", the names of a group by " "; optional rules in
// brackets.
std::string Describe(const std::vector<CAttributeRule>& rules)
{
    std::string text;
    for (const CAttributeRule& rule : rules) {
        // An empty rule list gives an empty text, so a tag defined with {} differs from an
        // undefined tag only by having an entry in the map that DescribeAll builds.
        if (!text.empty())
            text += "; ";
        std::string alternatives;
        for (const std::vector<std::string>& group : rule.m_alternatives) {
            if (!alternatives.empty())
                alternatives += '|';
            std::string names;
            for (const std::string& name : group)
                names += (names.empty() ? "" : " ") + name;
            alternatives += names;
        }
        // The brackets enclose the whole rule, because being optional belongs to the rule and not
        // to one alternative: "[x|y|(c, d)]" comes out as "[x|y|c d]".
        text += rule.m_bOptional ? "[" + alternatives + "]" : alternatives;
    }
    return text;
}

// The sorted map keeps the comparison independent of the order in which the definitions were read.
std::map<std::string, std::string> DescribeAll(const CXaloReader& reader)
{
    std::map<std::string, std::string> tags;
    for (const auto& [tag, rules] : reader.m_attributeRules)
        tags[tag] = Describe(rules);
    return tags;
}

struct CDefinitionCase {
    const char* label;
    std::vector<std::string> lines;
    std::map<std::string, std::string> tags;
    // Expected both as the return value and as the length of the error list after reading.
    int messages;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of the
// struct; a failing case then shows its label instead of raw bytes.
void PrintTo(const CDefinitionCase& c, std::ostream* os) { *os << c.label; }

class AttributeDefinitionCases : public ::testing::TestWithParam<CDefinitionCase> {};

TEST_P(AttributeDefinitionCases, BuildRules)
{
    const CDefinitionCase& c = GetParam();
    CXaloReader reader;
    // Seeds the list with a stale message. Reading must drop it: if it stayed, the size check
    // would be off by one and its text would fail the comparison with the empty message.
    reader.AddError("left over");
    int result = reader.ReadAttributeDefinitions(c.lines);
    EXPECT_EQ(DescribeAll(reader), c.tags);
    EXPECT_EQ(result, c.messages);
    ASSERT_EQ(reader.m_errors.size(), static_cast<std::size_t>(c.messages));
    for (const std::string& message : reader.m_errors)
        EXPECT_EQ(message, "");
}

// A comma between names starts a new rule, a bar adds an alternative to the current rule, and
// parentheses bind names that must come together. So "{x|y|(c,d)}" is one rule with three
// alternatives, the last holding two names, while "{agent, act}" is two rules. In the unfinished
// case d is missing from the result because nothing ends that name before the input does.
const CDefinitionCase kGrammar[] = {
    {"single_names", {"act, {agent, act}."}, {{"act", "agent; act"}}, 0},
    {"empty_list", {"/agent, {}."}, {{"/agent", ""}}, 0},
    {"alternatives", {"a, {x|y|(c,d)}."}, {{"a", "x|y|c d"}}, 0},
    {"group_first", {"a, {(c, d)|x}."}, {{"a", "c d|x"}}, 0},
    {"group_between_alternatives", {"a, {x|(c,d)|y}."}, {{"a", "x|c d|y"}}, 0},
    {"optional", {"a, {[x]}."}, {{"a", "[x]"}}, 0},
    {"optional_alternatives", {"a, {[x|y|(c, d)]}."}, {{"a", "[x|y|c d]"}}, 0},
    // Each name of a first optional group is a rule of its own; the later
    // alternatives join the last one.
    {"optional_group_first", {"a, {[(x,y)|z]}."}, {{"a", "[x]; [y|z]"}}, 0},
    {"full_declaration",
     {"agent, {id, character, system, (x, y)|location|spot, [voice], [agreeableness], [activity]}."},
     {{"agent", "id; character; system; x y|location|spot; [voice]; [agreeableness]; [activity]"}},
     0},
    {"blanks_around_punctuation", {"a , {  x  ,  [ y ] , ( c , d ) | e  } ."},
     {{"a", "x; [y]; c d|e"}}, 0},
    {"upper_case_lowered", {"SPEAK, {Agent}."}, {{"speak", "agent"}}, 0},
    // Lines are one stream: the break is not a character, empty lines vanish.
    {"definition_over_lines", {"spe", "", "ak, {ag", "ent,", "   act}."}, {{"speak", "agent; act"}}, 0},
    {"redefinition_replaces", {"a, {x}.", "b, {y}.", "a, {z}."}, {{"a", "z"}, {"b", "y"}}, 0},
    {"tab_belongs_to_name", {"a, {x\ty}."}, {{"a", "x\ty"}}, 0},
    {"unfinished_definition_keeps_what_was_built", {"a, {x, (c, d"}, {{"a", "x; c"}}, 0},
};
// The labels become test names, so they must be unique and use only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Grammar, AttributeDefinitionCases, ::testing::ValuesIn(kGrammar),
                         [](const auto& info) { return std::string(info.param.label); });

// The count is the number of faulty characters, with blanks left out. In the case with 7, the
// reader expects a bar after "(c,d)", so "}" and "." are two faults, and "b, {}." adds b, comma,
// both braces and the full stop, five more. Tag b therefore gets no entry.
const CDefinitionCase kSyntaxErrors[] = {
    // One empty message per unexpected character; the state stays.
    {"second_word_after_tag", {"speak x, {}."}, {{"speak", ""}}, 1},
    {"missing_brace", {"a, x {}."}, {{"a", ""}}, 1},
    // The state stays at the fault, so the next line is all faults too.
    {"missing_bar_after_first_group", {"a, {(c,d)}.", "b, {}."}, {{"a", "c d"}}, 7},
    {"second_brace", {"a, {x}}.", "b, {y}."}, {{"a", "x"}, {"b", "y"}}, 1},
    {"word_after_required_name", {"a, {x y}."}, {{"a", "x"}}, 1},
    // ")" is part of a required name: no message, and the next definition
    // is swallowed into the same rule list.
    {"parenthesis_after_single_name", {"speak, {agent)", "/speak, {}."}, {{"speak", "agent)/speak; {"}},
     0},
};
INSTANTIATE_TEST_SUITE_P(SyntaxErrors, AttributeDefinitionCases, ::testing::ValuesIn(kSyntaxErrors),
                         [](const auto& info) { return std::string(info.param.label); });

CXaloToken Token(const std::string& name, std::vector<std::string> attributes = {})
{
    CXaloToken token;
    token.m_strName = name;
    // The value is a dummy, since the cases differ in attribute names and not in what the
    // attributes hold.
    for (const std::string& attribute : attributes)
        token.m_attributes[attribute] = "v";
    return token;
}

struct CCheckCase {
    const char* label;
    CXaloToken token;
    std::vector<std::string> messages;
    // True in the rows where a required rule is not met; unknown attributes and missing
    // definitions give messages but leave the token unmarked.
    bool marked;
};
void PrintTo(const CCheckCase& c, std::ostream* os) { *os << c.label; }

const std::vector<std::string> kCheckRules = {
    "speak, {agent}.",
    "agent, {id, (x, y)|location|spot}.",
    "nb, {[pause]}.",
    "opt, {[a|b]}.",
    "/speak, {}.",
    // Leaves the reading stuck at the fault, so it comes last.
    "faulty, {(a,b)}.",
};

class AttributeCheckCases : public ::testing::TestWithParam<CCheckCase> {};

TEST_P(AttributeCheckCases, ReportsAndMarks)
{
    const CCheckCase& c = GetParam();
    CXaloReader reader;
    reader.ReadAttributeDefinitions(kCheckRules);
    // The reader gets its own copy, so the token in the table stays as it was and can serve below
    // as the expected attributes.
    reader.m_tokens.push_back(c.token);
    EXPECT_EQ(reader.CheckAttributes(), static_cast<int>(c.messages.size()));
    EXPECT_EQ(reader.m_errors, c.messages);
    EXPECT_EQ(reader.m_tokens[0].m_bAttributeError, c.marked);
    EXPECT_EQ(reader.m_tokens[0].m_attributes, c.token.m_attributes) << "the check never removes";
}

// A required rule with alternatives is met when exactly one of them is complete. With id, x, y and
// location, both "x y" and "location" are complete, so the rule fails just as it does when none
// is. The message names the first name of the first alternative in either case, here x, even if x
// is present. Unknown attributes are reported once for a token, however many there are.
const CCheckCase kChecks[] = {
    {"required_present", Token("speak", {"agent"}), {}, false},
    {"required_missing", Token("speak"), {"cannot find the attribute:agent"}, true},
    {"unknown_does_not_mark", Token("speak", {"agent", "mood"}), {"Unknown attribute for tag:speak"},
     false},
    {"one_unknown_message_for_several", Token("speak", {"agent", "x", "y"}),
     {"Unknown attribute for tag:speak"}, false},
    {"group_complete", Token("agent", {"id", "x", "y"}), {}, false},
    {"single_alternative", Token("agent", {"id", "location"}), {}, false},
    {"two_alternatives_complete", Token("agent", {"id", "x", "y", "location"}),
     {"cannot find the attribute:x"}, true},
    // x was consumed by the incomplete group, so it is not unknown.
    {"no_alternative_complete", Token("agent", {"id", "x"}), {"cannot find the attribute:x"}, true},
    {"nothing_of_the_alternatives", Token("agent", {"id"}), {"cannot find the attribute:x"}, true},
    {"optional_present", Token("nb", {"pause"}), {}, false},
    {"optional_absent", Token("nb"), {}, false},
    // The names of an optional rule with alternatives are never consumed.
    {"optional_alternative_counts_as_unknown", Token("opt", {"a"}), {"Unknown attribute for tag:opt"},
     false},
    {"several_names_in_one_group_do_nothing", Token("faulty"), {}, false},
    {"end_tag_with_definition", Token("/speak"), {}, false},
    {"end_tag_without_definition", Token("/think"),
     {"cannot find the attribute definition for tag:/think"}, false},
    {"no_definition_and_attributes", Token("zorg", {"a"}),
     {"cannot find the attribute definition for tag:zorg", "Unknown attribute for tag:zorg"}, false},
    // A tag name has at least one character, so the empty name has no rules.
    {"empty_name_is_looked_up_too", Token("", {"name"}),
     {"cannot find the attribute definition for tag:", "Unknown attribute for tag:"}, false},
    {"content_skipped", Token("content", {"Content"}), {}, false},
    {"comment_skipped", Token("comment", {"comment"}), {}, false},
};
INSTANTIATE_TEST_SUITE_P(Check, AttributeCheckCases, ::testing::ValuesIn(kChecks),
                         [](const auto& info) { return std::string(info.param.label); });

TEST(AttributeCheck, RunsOverEveryTokenAndKeepsOnlyItsOwnMessages)
{
    CXaloReader reader;
    reader.ReadAttributeDefinitions({"speak, {agent}.", "/speak, {}."});
    // The tokens at 0 and 3 lack the agent and give one message each, with equal texts kept apart.
    // The content token has no definition, yet it must give no message.
    reader.m_tokens = {Token("speak"), Token("content", {"Content"}), Token("/speak"), Token("speak"),
                       Token("speak", {"agent"})};
    reader.AddError("from an earlier stage");
    EXPECT_EQ(reader.CheckAttributes(), 2);
    EXPECT_EQ(reader.m_errors,
              (std::vector<std::string>{"cannot find the attribute:agent", "cannot find the attribute:agent"}));
    std::vector<bool> marks;
    for (const CXaloToken& token : reader.m_tokens)
        marks.push_back(token.m_bAttributeError);
    EXPECT_EQ(marks, (std::vector<bool>{true, false, false, true, false}));
}

// Every tag and attribute the scripts written by the editor carry, and the
// ones the reader understands besides, pass the installed definitions.
TEST(AttributeDataFile, AcceptsEveryWrittenTag)
{
    CXaloReader reader;
    // The macro has to be a string literal, because it is joined to the path at compile time. A
    // definition file with syntax faults stops the test here, before misleading attribute messages
    // can follow.
    ASSERT_EQ(reader.ReadAttributeDefinitions(ReadAllLines(KORVEL_SOURCE_DIR "/data/xaloattribute.txt")), 0);
    // Places are written as spot, as location, or as x with y, but never two ways in one tag,
    // because two complete alternatives would be reported.
    const std::vector<std::string> lines = {
        "<xalo>", "<head>", "<title>", "A title", "<!-- note -->", "</title>",
        "<spot id=\"s1\" location=\"1,2\"/>", "<spot id=\"s2\" x=\"1\" y=\"2\"/>",
        "<agent id=\"a1\" character=\"c\" system=\"MSAgent\" voice=\"v\" spot=\"s1\" "
        "agreeableness=\"50\" activity=\"50\"/>",
        "<agent id=\"a2\" character=\"c\" system=\"Tovik\" location=\"1,2\" agreeableness=\"1\" "
        "activity=\"2\"/>",
        "<agent id=\"a3\" character=\"c\" system=\"Tovik\" x=\"1\" y=\"2\" agreeableness=\"1\" "
        "activity=\"2\"/>",
        "<agent id=\"a4\" character=\"c\" system=\"MSAgent\" x=\"1\" y=\"2\"/>",
        "</head>", "<body>", "<seq>", "<scene>", "</scene>", "<scene agents=\"a1,a2\">", "<page ref=\"p\">",
        "<mood assign=\"a1:unhappy\"/>", "<act agent=\"a1\" act=\"Wave\"/>",
        "<speak agent=\"a1\">", "Hi.", "<!-- -->", "There.", "<NB/>", "<NB pause=\"10\"/>",
        "<emotion assign=\"a1:happy(40)\"/>", "</speak>", "<think agent=\"\">", "Hm.", "</think>",
        "<move agent=\"a1\" spot=\"s1\"/>", "<move agent=\"a1\" x=\"1\" y=\"2\"/>",
        "<move agent=\"a1\" location=\"1,2\"/>", "<emotion assign=\"\"/>",
        "<execute target=\"f()\"/>", "<pause pause=\"100\"/>", "<wait target=\"w\"/>",
        "<label id=\"l\"/>", "<goto to=\"l\"/>", "<consult target=\"t\">", "<test value=\"1\">",
        "</test>", "</consult>", "<par>", "<seq>", "</seq>", "</par>", "</page>", "</scene>", "</seq>",
        "</body>", "</xalo>",
    };
    for (const std::string& line : lines)
        reader.ScanLine(line);
    EXPECT_EQ(reader.CheckAttributes(), 0) << ::testing::PrintToString(reader.m_errors);
}

TEST(AttributeDataFile, StillReportsMissingAndUnknownAttributes)
{
    CXaloReader reader;
    ASSERT_EQ(reader.ReadAttributeDefinitions(ReadAllLines(KORVEL_SOURCE_DIR "/data/xaloattribute.txt")), 0);
    // One message is due for each line, in this order. The speak has no agent; the move gives both
    // x with y and a spot, so two alternatives are complete; the agent has no place at all; and
    // seq knows no flag. The second and third both name x, the first name of the rule.
    for (const char* line : {"<speak>", "<move agent=\"a\" x=\"1\" y=\"2\" spot=\"s\"/>",
                             "<agent id=\"a\" character=\"c\" system=\"Tovik\"/>", "<seq flag=\"1\">"})
        reader.ScanLine(line);
    EXPECT_EQ(reader.CheckAttributes(), 4);
    EXPECT_EQ(reader.m_errors,
              (std::vector<std::string>{"cannot find the attribute:agent", "cannot find the attribute:x",
                                        "cannot find the attribute:x", "Unknown attribute for tag:seq"}));
}

}  // namespace
