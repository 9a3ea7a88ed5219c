#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "model/KorvelDoc.h"
#include "textio/TextFile.h"
#include "xalo/XaloReader.h"

namespace {

// ---------------------------------------------------------------- helpers

// A branch as one text: mode prefix ("#" or "|"), the name in angle
// brackets, "*" when terminal, "!" when it pops, then its transitions.
std::string Describe(const CBranchDef& branch)
{
    std::string text = branch.m_eMode == EBranchMode::kNoOwnArea          ? "#"
                       : branch.m_eMode == EBranchMode::kParallelChildren ? "|"
                                                                          : "";
    text += "<" + branch.m_strName + ">";
    if (branch.m_bTerminal)
        text += "*";
    if (branch.m_bPopsContainer)
        text += "!";
    if (!branch.m_transitions.empty()) {
        text += "(";
        bool first = true;
        for (const auto& [tag, target] : branch.m_transitions) {
            text += (first ? "" : ",") + tag + ">" + target->m_strName;
            first = false;
        }
        text += ")";
    }
    return text;
}

std::vector<std::string> DescribeBranches(const CXaloReader& reader)
{
    std::vector<std::string> branches;
    for (const std::unique_ptr<CBranchDef>& branch : reader.m_branches)
        branches.push_back(Describe(*branch));
    return branches;
}

std::string DescribeSequence(const CSeqTag& sequence);

// An element as one text: its kind name, with the contents of speeches,
// consults and pars in brackets.
std::string DescribeElement(const CTag& element)
{
    if (const auto* speak = dynamic_cast<const CSpeakTag*>(&element))
        return element.m_strName + "(" + DescribeSequence(speak->m_content) + ")";
    if (const auto* consult = dynamic_cast<const CConsultTag*>(&element)) {
        std::string text = "Consult[";
        for (const std::unique_ptr<CTestTag>& test : consult->m_tests)
            text += (text.back() == '[' ? "" : ",") + std::string("Test(") + DescribeSequence(test->m_body) + ")";
        return text + "]";
    }
    if (const auto* par = dynamic_cast<const CParTag*>(&element)) {
        std::string text = "Par[";
        for (const std::unique_ptr<CSeqTag>& branch : par->m_branches)
            text += (text.back() == '[' ? "(" : ",(") + DescribeSequence(*branch) + ")";
        return text + "]";
    }
    return element.m_strName;
}

std::string DescribeSequence(const CSeqTag& sequence)
{
    std::string text;
    for (const std::unique_ptr<CTag>& element : sequence.m_elements)
        text += (text.empty() ? "" : ",") + DescribeElement(*element);
    return text;
}

CXaloToken Token(const std::string& name, CXaloAttributes attributes = {})
{
    CXaloToken token;
    token.m_strName = name;
    token.m_attributes = std::move(attributes);
    return token;
}

std::vector<CXaloToken> Tokens(const std::vector<std::string>& names)
{
    std::vector<CXaloToken> tokens;
    for (const std::string& name : names)
        tokens.push_back(Token(name));
    return tokens;
}

bool TopIsRoot(const CXaloReader& reader, const CKorvelDoc& document)
{
    if (reader.m_containerStack.size() != 1)
        return false;
    const auto* top = std::get_if<CSeqTag*>(&reader.m_containerStack.back());
    return top && *top == &document.m_root;
}

std::vector<std::string> DataFile(const char* name)
{
    return ReadAllLines(std::string(KORVEL_SOURCE_DIR "/data/") + name);
}

// ---------------------------------------------------- structure definitions

struct CDefinitionCase {
    const char* label;
    std::vector<std::string> lines;
    std::vector<std::string> branches;
};
void PrintTo(const CDefinitionCase& c, std::ostream* os) { *os << c.label; }

class StructureDefinitionCases : public ::testing::TestWithParam<CDefinitionCase> {};

TEST_P(StructureDefinitionCases, BuildBranches)
{
    const CDefinitionCase& c = GetParam();
    CXaloReader reader;
    reader.AddError("left over");
    EXPECT_EQ(reader.ReadStructureDefinitions(c.lines), 0);
    EXPECT_TRUE(reader.m_errors.empty());
    EXPECT_TRUE(reader.m_bStructureLoaded);
    EXPECT_EQ(DescribeBranches(reader), c.branches);
}

const CDefinitionCase kDefinitions[] = {
    {"start_branch", {",(xalo, doc)."}, {"<>(xalo>doc)", "<doc>"}},
    {"two_transitions", {"document, (head, head), (body, body)."},
     {"<document>(body>body,head>head)", "<head>", "<body>"}},
    {"one_name_transitions_and_pop", {"speak, (content), (emotion)!"},
     {"<speak>!(content>content,emotion>emotion)", "<content>", "<emotion>"}},
    {"mode_zero", {"#consult, (test, test)!"}, {"#<consult>!(test>test)", "<test>"}},
    {"mode_two", {"|par, (seq)!"}, {"|<par>!(seq>seq)", "<seq>"}},
    {"terminal", {"*content.", "*a .", "*b@."}, {"<content>*", "<a>*", "<b>*"}},
    {"no_transitions", {"page."}, {"<page>"}},
    {"blank_before_comma", {"page ,(content)."}, {"<page>(content>content)", "<content>"}},
    {"at_sign_has_no_effect", {"page@,(content)."}, {"<page>(content>content)", "<content>"}},
    {"pop_after_name_and_blank", {"a !"}, {"<a>!"}},
    {"blanks_inside_transition", {"a, ( x , y )."}, {"<a>(x>y)", "<y>"}},
    {"definitions_over_lines_lowered", {"DOC,", "", "  (BODY,", "  Body)."}, {"<doc>(body>body)", "<body>"}},
    {"several_on_one_line", {"a, (b)!c."}, {"<a>!(b>b)", "<b>", "<c>"}},
    {"target_keeps_place_of_first_naming", {"a, (x, b).", "c.", "*b."}, {"<a>(x>b)", "<b>*", "<c>"}},
    {"repeated_tag_replaces_target", {"a, (x, b), (x, c)."}, {"<a>(x>c)", "<b>", "<c>"}},
    {"definitions_add_transitions", {"a, (x).", "a, (y)!"}, {"<a>!(x>x,y>y)", "<x>", "<y>"}},
    {"second_start_keeps_only_its_transitions", {",(x).", "a.", ",(y)."}, {"<>(y>y)", "<x>", "<a>", "<y>"}},
    {"start_goes_first", {"a, (b).", ",(a)."}, {"<>(a>a)", "<a>(b>b)", "<b>"}},
    {"prefix_only_for_its_definition", {"#a.", "b."}, {"#<a>", "<b>"}},
    {"redefinition_takes_new_mode", {"#a.", "|b.", "a.", "|a."}, {"|<a>", "|<b>"}},
    {"terminal_becomes_branch_again", {"*a.", "a."}, {"<a>"}},
    // A prefix clears the skip flag, so a blank after it starts the name.
    {"blank_after_prefix_is_part_of_name", {"# a."}, {"#< a>"}},
    {"empty_file", {}, {}},
};
INSTANTIATE_TEST_SUITE_P(Definitions, StructureDefinitionCases, ::testing::ValuesIn(kDefinitions),
                         [](const auto& info) { return std::string(info.param.label); });

struct CDefinitionFault {
    const char* label;
    std::vector<std::string> lines;
    std::string message;
};
void PrintTo(const CDefinitionFault& c, std::ostream* os) { *os << c.label; }

class StructureDefinitionFaults : public ::testing::TestWithParam<CDefinitionFault> {};

TEST_P(StructureDefinitionFaults, StopAtTheFirstWithOneMessage)
{
    const CDefinitionFault& c = GetParam();
    CXaloReader reader;
    EXPECT_EQ(reader.ReadStructureDefinitions(c.lines), 1);
    EXPECT_EQ(reader.m_errors, std::vector<std::string>{c.message});
    EXPECT_FALSE(reader.m_bStructureLoaded);
}

const char kOutside[] = "A character outside branch definition!\n";

const CDefinitionFault kFaults[] = {
    {"parenthesis_after_name_and_blank", {"doc (body)"}, std::string(kOutside) + "doc (body)"},
    {"line_shown_lowered", {"DOC (Body)"}, std::string(kOutside) + "doc (body)"},
    {"later_line_shown_whole", {"a, (b).", "  c (d)", "e (f)"}, std::string(kOutside) + "  c (d)"},
    {"after_at_sign", {"a@x."}, std::string(kOutside) + "a@x."},
    {"after_terminal_name", {"*a b."}, ""},
    {"after_terminal_at_sign", {"*a@b."}, ""},
    {"no_parenthesis", {"a, x", "b (c)"}, ""},
    {"second_word_in_tag", {"a, (b c)."}, ""},
    {"second_word_in_target", {"a, (b, c d)."}, ""},
};
INSTANTIATE_TEST_SUITE_P(Faults, StructureDefinitionFaults, ::testing::ValuesIn(kFaults),
                         [](const auto& info) { return std::string(info.param.label); });

// ------------------------------------------------------------------- walk

const std::vector<std::string> kSmallDefinitions = {
    ",(xalo, doc).", "doc, (body, body).", "body, (speak, speak).", "speak, (content)!", "*content.",
};

struct CWalkCase {
    const char* label;
    std::vector<std::string> definitions;
    std::vector<std::string> tokens;
    std::vector<std::string> messages;
    std::string tree;
};
void PrintTo(const CWalkCase& c, std::ostream* os) { *os << c.label; }

class WalkCases : public ::testing::TestWithParam<CWalkCase> {};

TEST_P(WalkCases, ReportAndLoad)
{
    const CWalkCase& c = GetParam();
    CXaloReader reader;
    ASSERT_EQ(reader.ReadStructureDefinitions(c.definitions), 0);
    reader.m_tokens = Tokens(c.tokens);
    CKorvelDoc document;
    EXPECT_EQ(reader.WalkStructure(document), static_cast<int>(c.messages.size()));
    EXPECT_EQ(reader.m_errors, c.messages);
    EXPECT_EQ(DescribeSequence(document.m_root), c.tree);
}

const std::vector<std::string> kParDefinitions = {
    ",(par, par), (act).", "|par, (seq, seq), (act), (par, par)!", "seq, (act), (par, par).", "*act.",
};
const std::vector<std::string> kConsultDefinitions = {
    ",(consult, consult), (act).", "#consult, (test, test), (act), (group, group)!", "#test, (act)!",
    "group, (act).", "*act.",
};

const CWalkCase kWalks[] = {
    {"accepted", kSmallDefinitions, {"xalo", "body", "speak", "content", "/speak", "/body", "/xalo"}, {},
     "Speak(Content)"},
    // The misplaced speak's content is walked where it stands, and its end
    // tag is not awaited.
    {"misplaced_token", kSmallDefinitions, {"xalo", "speak", "content", "/speak", "/xalo"},
     {"Not well strutured: doc -> speak", "Not well strutured: doc -> content",
      "Not well strutured: doc -> /speak"},
     ""},
    {"wrong_root", kSmallDefinitions, {"root"}, {"Not well strutured:  -> root"}, ""},
    {"comments_and_text_need_transitions", kSmallDefinitions, {"xalo", "comment", "content", "/xalo"},
     {"Not well strutured: doc -> comment", "Not well strutured: doc -> content"}, ""},
    // End tags match by exact name only.
    {"end_tag_of_outer_level_not_awaited", kSmallDefinitions, {"xalo", "body", "/xalo", "/body", "/xalo"},
     {"Not well strutured: body -> /xalo"}, ""},
    // Levels left open load what they hold and give one message at the end.
    {"unclosed_levels_reported_once_at_the_end", kSmallDefinitions, {"xalo", "body", "speak", "content", "root"},
     {"Not well strutured: speak -> root",
      "The file ends before its elements are closed: it may be incomplete!"},
     "Speak(Content)"},
    // Every child of a par gets its own branch, a terminal one closed at once.
    {"par_branches", kParDefinitions, {"par", "seq", "act", "act", "/seq", "act", "seq", "/seq", "/par", "act"},
     {}, "Par[(Act,Act),(Act),()],Act"},
    {"nested_pars", kParDefinitions, {"par", "par", "act", "/par", "seq", "par", "act", "/par", "/seq", "/par"},
     {}, "Par[(Par[(Act)]),(Par[(Act)])]"},
    // A consult is no action area: an act directly inside it is dropped.
    {"consult_tests", kConsultDefinitions,
     {"consult", "test", "act", "/test", "act", "test", "/test", "/consult", "act"},
     {"Act defined outside an allowed action area!"}, "Consult[Test(Act),Test()],Act"},
    // A level opened where no actions are allowed reads into a sequence
    // that belongs to nothing.
    {"content_outside_an_area_goes_nowhere", kConsultDefinitions,
     {"consult", "group", "act", "/group", "/consult"}, {}, "Consult[]"},
};
INSTANTIATE_TEST_SUITE_P(Walk, WalkCases, ::testing::ValuesIn(kWalks),
                         [](const auto& info) { return std::string(info.param.label); });

TEST(StructureWalk, BalancesTheStacksOfEveryClosedLevel)
{
    struct {
        std::vector<std::string> definitions;
        std::vector<std::string> tokens;
    } cases[] = {
        {kSmallDefinitions, {"xalo", "body", "speak", "content", "/speak", "/body", "/xalo"}},
        {kParDefinitions, {"par", "seq", "act", "/seq", "act", "par", "act", "/par", "/par"}},
        {kConsultDefinitions, {"consult", "test", "act", "/test", "test", "/test", "/consult"}},
    };
    for (const auto& c : cases) {
        CXaloReader reader;
        ASSERT_EQ(reader.ReadStructureDefinitions(c.definitions), 0);
        reader.m_tokens = Tokens(c.tokens);
        CKorvelDoc document;
        reader.WalkStructure(document);
        EXPECT_TRUE(TopIsRoot(reader, document)) << ::testing::PrintToString(c.tokens);
        EXPECT_EQ(reader.m_areaStack, std::vector<EActionArea>{EActionArea::kActions}) << ::testing::PrintToString(c.tokens);
    }
}

TEST(StructureWalk, LoadsNothingWithoutDefinitionsButClearsTheDocument)
{
    CXaloReader reader;
    ASSERT_EQ(reader.ReadStructureDefinitions({"doc (body)"}), 1);
    reader.m_tokens = Tokens({"xalo", "body", "speak", "content", "/speak", "/body", "/xalo"});
    CKorvelDoc document;
    document.m_root.Append(std::make_unique<CActTag>());
    document.AddAgent("MSAgent", "a1", "Merlin");
    ASSERT_EQ(document.m_agents.size(), 1u);

    EXPECT_EQ(reader.WalkStructure(document), 0);
    EXPECT_TRUE(reader.m_errors.empty());
    EXPECT_TRUE(document.m_root.m_elements.empty());
    EXPECT_TRUE(document.m_agents.empty());
    EXPECT_TRUE(TopIsRoot(reader, document));
    EXPECT_EQ(reader.m_areaStack, std::vector<EActionArea>{EActionArea::kActions});
}

// Definition files that break the pairing of pushes and pops must still
// leave every pointer valid (the sanitizer builds check the rest).
TEST(StructureWalk, SurvivesDefinitionsThatUnbalanceTheStacks)
{
    struct {
        std::vector<std::string> definitions;
        std::vector<std::string> tokens;
        std::string tree;
    } cases[] = {
        // Parallel children where no par was loaded; the end pops the root.
        {{",(x, x), (act).", "|x, (act)!", "*act."}, {"x", "act", "/x", "act", "x", "act", "/x"}, ""},
        // Pops without the loader's pushes, then elements with nothing below.
        {{",(xalo, xalo).", "xalo, (seq, seq)!", "seq, (act)!", "*act."},
         {"xalo", "seq", "act", "/seq", "act", "/xalo", "xalo", "act"}, "Act"},
        // A test with no consult to join, after a well-formed par.
        {{",(par, par), (test, test), (act).", "|par, (consult, consult)!", "#consult, (test, test)!",
          "#test, (act)!", "*act."},
         {"par", "consult", "test", "act", "/test", "/consult", "/par", "act", "test", "act", "/test", "act"},
         "Par[(Consult[Test(Act)])],Act"},
    };
    for (const auto& c : cases) {
        CXaloReader reader;
        ASSERT_EQ(reader.ReadStructureDefinitions(c.definitions), 0);
        reader.m_tokens = Tokens(c.tokens);
        for (CXaloToken& token : reader.m_tokens) {
            if (token.m_strName == "act")
                token.m_attributes = {{"agent", "a1"}, {"act", "Wave"}};
        }
        CKorvelDoc document;
        reader.WalkStructure(document);
        EXPECT_EQ(DescribeSequence(document.m_root), c.tree) << ::testing::PrintToString(c.tokens);
    }
}

// -------------------------------------------------------------- nesting bound

struct CNestingCase {
    const char* label;
    const char* outer;   // opens a level holding the inner one
    const char* inner;
    CXaloAttributes outerAttributes;
    CXaloAttributes innerAttributes;
};
void PrintTo(const CNestingCase& c, std::ostream* os) { *os << c.label; }

class NestingBound : public ::testing::TestWithParam<CNestingCase> {};

// Counts the nested elements along the first child of each level.
int ChainDepth(const CSeqTag& root)
{
    int depth = 0;
    const CSeqTag* sequence = &root;
    while (sequence && !sequence->m_elements.empty()) {
        const CTag* element = sequence->m_elements.front().get();
        sequence = nullptr;
        if (const auto* par = dynamic_cast<const CParTag*>(element)) {
            ++depth;
            if (!par->m_branches.empty())
                sequence = par->m_branches.front().get();
        } else if (const auto* consult = dynamic_cast<const CConsultTag*>(element)) {
            ++depth;
            if (!consult->m_tests.empty())
                sequence = &consult->m_tests.front()->m_body;
        }
    }
    return depth;
}

TEST_P(NestingBound, DeepFileLoadsTheFirstThousandLevels)
{
    const CNestingCase& c = GetParam();
    constexpr int kPairs = 50000;   // 100,000 nested levels
    CXaloReader reader;
    ASSERT_EQ(reader.ReadStructureDefinitions(DataFile("xalomaf.txt")), 0);
    reader.m_tokens = Tokens({"xalo", "body", "seq"});
    for (int i = 0; i < kPairs; ++i) {
        reader.m_tokens.push_back(Token(c.outer, c.outerAttributes));
        reader.m_tokens.push_back(Token(c.inner, c.innerAttributes));
    }
    for (int i = 0; i < kPairs; ++i) {
        reader.m_tokens.push_back(Token(std::string("/") + c.inner));
        reader.m_tokens.push_back(Token(std::string("/") + c.outer));
    }
    reader.m_tokens.push_back(Token("pause", {{"pause", "1"}}));
    for (const char* end : {"/seq", "/body", "/xalo"})
        reader.m_tokens.push_back(Token(end));

    CKorvelDoc document;
    EXPECT_EQ(reader.WalkStructure(document), 1);
    EXPECT_EQ(reader.m_errors, std::vector<std::string>{
                                   "Nesting deeper than 1000 levels: the deeper elements were not loaded!"});
    // xalo, body and seq take three levels, each pair two more.
    EXPECT_EQ(ChainDepth(document.m_root), (1000 - 3 + 1) / 2);
    // The end tags still matched: the pause after the nest is at the top.
    ASSERT_EQ(document.m_root.m_elements.size(), 2u);
    EXPECT_EQ(document.m_root.m_elements[1]->m_strName, "Pause");
    EXPECT_TRUE(TopIsRoot(reader, document));
    EXPECT_EQ(reader.m_areaStack, std::vector<EActionArea>{EActionArea::kActions});
}

INSTANTIATE_TEST_SUITE_P(Kinds, NestingBound,
                         ::testing::Values(CNestingCase{"par_in_par", "par", "seq", {}, {}},
                                           CNestingCase{"consult_in_test", "consult", "test",
                                                        {{"target", "t"}}, {{"value", "1"}}}),
                         [](const auto& info) { return std::string(info.param.label); });

// ------------------------------------------------------ installed definitions

TEST(StructureDataFile, MeetsWhatTheLoaderReliesOn)
{
    CXaloReader reader;
    ASSERT_EQ(reader.ReadStructureDefinitions(DataFile("xalomaf.txt")), 0);
    std::map<std::string, const CBranchDef*> byName;
    for (const std::unique_ptr<CBranchDef>& branch : reader.m_branches)
        byName[branch->m_strName] = branch.get();

    const std::set<std::string> popping = {"speak", "think", "title", "consult", "test", "par"};
    const std::map<std::string, EBranchMode> modes = {
        {"par", EBranchMode::kParallelChildren}, {"consult", EBranchMode::kNoOwnArea}, {"test", EBranchMode::kNoOwnArea}};
    for (const auto& [name, branch] : byName) {
        EXPECT_EQ(branch->m_bPopsContainer, popping.count(name) == 1) << name;
        auto mode = modes.find(name);
        EXPECT_EQ(branch->m_eMode, mode == modes.end() ? EBranchMode::kOwnArea : mode->second) << name;
    }
    // Every tag leads to the branch of its own name, so the rules above
    // cover each place a tag stands; empty elements and text lead nowhere.
    const std::set<std::string> terminal = {"spot", "agent", "act",  "move",  "emotion", "execute", "pause",
                                            "wait", "label", "goto", "nb",    "mood",    "content", "comment"};
    for (const auto& [name, branch] : byName) {
        for (const auto& [tag, target] : branch->m_transitions) {
            EXPECT_EQ(target->m_strName, tag) << name;
            EXPECT_EQ(target->m_bTerminal, terminal.count(tag) == 1) << tag;
        }
    }
    EXPECT_EQ(reader.m_branches.front()->m_strName, "");
    EXPECT_EQ(Describe(*reader.m_branches.front()), "<>(xalo>xalo)");
    EXPECT_EQ(byName["xalo"]->m_transitions.count("head"), 1u);
    EXPECT_EQ(byName["xalo"]->m_transitions.count("body"), 1u);
}

struct CSample {
    const char* label;
    std::vector<std::string> lines;
    std::string tree;
};
void PrintTo(const CSample& c, std::ostream* os) { *os << c.label; }

class InstalledDefinitions : public ::testing::TestWithParam<CSample> {};

// The whole chain of the opening over one sample with the installed files.
struct COpened {
    int attributeMessages;
    std::vector<std::string> attributeErrors;
    std::vector<std::string> structureErrors;
    std::string tree;
};

COpened Open(const std::vector<std::string>& lines, CKorvelDoc& document)
{
    CXaloReader reader;
    reader.ScanLines(lines);
    COpened opened;
    EXPECT_EQ(reader.ReadAttributeDefinitions(DataFile("xaloattribute.txt")), 0);
    opened.attributeMessages = reader.CheckAttributes();
    opened.attributeErrors = reader.m_errors;
    EXPECT_EQ(reader.ReadStructureDefinitions(DataFile("xalomaf.txt")), 0);
    reader.WalkStructure(document);
    opened.structureErrors = reader.m_errors;
    reader.ReleaseDetachedLabels(document);
    opened.tree = DescribeSequence(document.m_root);
    return opened;
}

TEST_P(InstalledDefinitions, AcceptEveryConstructWithoutMessage)
{
    const CSample& c = GetParam();
    CKorvelDoc document;
    COpened opened = Open(c.lines, document);
    EXPECT_EQ(opened.attributeErrors, std::vector<std::string>{});
    EXPECT_EQ(opened.structureErrors, std::vector<std::string>{});
    EXPECT_EQ(opened.tree, c.tree);
}

const CSample kSamples[] = {
    {"empty_document",
     {"<xalo>", "  <head>", "  </head>", "  <body>", "    <seq>", "    </seq>", "  </body>", "</xalo>"},
     ""},
    {"head_declarations",
     {
         "<xalo>",
         "  <head>",
         "    <title>",
         "      A presentation",
         "      <!-- with a note -->",
         "    </title>",
         "    <!-- the places -->",
         "    <spot id=\"door\" location=\"10,20\"/>",
         "    <agent id=\"a1\" character=\"Merlin\" system=\"MSAgent\" voice=\"v1\" spot=\"door\" "
         "agreeableness=\"50\" activity=\"50\"/>",
         "    <agent id=\"a2\" character=\"Tovi\" system=\"Tovik\" location=\"1,2\" agreeableness=\"10\" "
         "activity=\"90\"/>",
         "    <agent id=\"a3\" character=\"Peedy\" system=\"MSAgent\" x=\"-5\" y=\"7\" agreeableness=\"50\" "
         "activity=\"50\"/>",
         "  </head>",
         "  <body>",
         "    <seq>",
         "      <pause pause=\"10\"/>",
         "    </seq>",
         "  </body>",
         "</xalo>",
     },
     "Pause"},
    {"every_action_in_a_page",
     {
         "<xalo>",
         "  <head>",
         "    <agent id=\"a1\" character=\"Merlin\" system=\"MSAgent\" x=\"0\" y=\"0\" agreeableness=\"50\" "
         "activity=\"50\"/>",
         "  </head>",
         "  <body>",
         "    <seq>",
         "      <goto to=\"end\"/>",
         "      <scene agents=\"a1\">",
         "        <page ref=\"index.html\">",
         "          <mood assign=\"a1:unhappy\"/>",
         "          <act agent=\"a1\" act=\"Wave\"/>",
         "          <speak agent=\"a1\">",
         "            Hello.",
         "            <!-- -->",
         "            How are you?",
         "            <NB/>",
         "            <emotion assign=\"a1:happy(40)\"/>",
         "            <NB pause=\"500\"/>",
         "            Fine.",
         "          </speak>",
         "          <think agent=\"a1\">",
         "            Hmm.",
         "          </think>",
         "          <move agent=\"a1\" spot=\"door\"/>",
         "          <move agent=\"a1\" x=\"10\" y=\"20\"/>",
         "          <emotion assign=\"a1:sad,a1:happy(10)\"/>",
         "          <execute target=\"show()\"/>",
         "          <pause pause=\"300\"/>",
         "          <wait target=\"ready\"/>",
         "          <label id=\"end\"/>",
         "        </page>",
         "      </scene>",
         "    </seq>",
         "  </body>",
         "</xalo>",
     },
     "Goto,Act,Speak(Content,Content,NB,Emotion,NB,Content),Think(Content),Move,Move,Emotion,Execute,Pause,"
     "Wait,Label"},
    {"bare_elements_and_empty_scenes",
     {
         "<xalo>", "<head>", "</head>", "<body>", "<seq>", "<act agent=\"\" act=\"x\"/>", "<mood assign=\"\"/>",
         "<scene>", "<page ref=\"p\">", "<pause pause=\"1\"/>", "</page>", "</scene>",
         "<scene agents=\"\">", "<page ref=\"q\">", "<pause pause=\"2\"/>", "</page>", "</scene>",
         "<!-- between -->", "<wait target=\"w\"/>", "</seq>", "</body>", "</xalo>",
     },
     "Act,Pause,Pause,Wait"},
    // Test bodies open their own scene and page, also inside an outer page,
    // and a changing stage closes and reopens them in the same body.
    {"consult_with_scenes_in_tests",
     {
         "<xalo>", "<head>", "</head>", "<body>", "<seq>",
         "<scene agents=\"a1\">", "<page ref=\"p\">",
         "<consult target=\"answer\">",
         "<test value=\"yes\">",
         "<scene agents=\"a1\">", "<page ref=\"p\">", "<mood assign=\"a1:neutral\"/>",
         "<act agent=\"a1\" act=\"Nod\"/>", "</page>", "</scene>",
         "<scene agents=\"\">", "<page ref=\"q\">", "<pause pause=\"1\"/>", "</page>", "</scene>",
         "</test>",
         "<!-- the other answer -->",
         "<test value=\"no\">",
         "<pause pause=\"2\"/>",
         "<consult target=\"again\">", "<test value=\"1\">", "<goto to=\"x\"/>", "</test>", "</consult>",
         "</test>",
         "<test value=\"\">", "</test>",
         "</consult>",
         "</page>", "</scene>", "<label id=\"x\"/>", "</seq>", "</body>", "</xalo>",
     },
     "Consult[Test(Act,Pause),Test(Pause,Consult[Test(Goto)]),Test()],Label"},
    {"par_with_branches",
     {
         "<xalo>", "<head>", "</head>", "<body>", "<seq>",
         "<scene agents=\"a1,a2\">", "<page ref=\"p\">",
         "<par>",
         "<seq>", "<speak agent=\"a1\">", "One.", "<!-- -->", "Two.", "</speak>", "</seq>",
         "<seq>", "<mood assign=\"a2:happy\"/>", "<act agent=\"a2\" act=\"Bow\"/>", "</seq>",
         // A branch whose stage differs from the par's is self-contained.
         "<seq>", "<scene agents=\"a2\">", "<page ref=\"q\">", "<mood assign=\"a2:unhappy\"/>",
         "<move agent=\"a2\" x=\"1\" y=\"1\"/>", "</page>", "</scene>", "</seq>",
         "<seq>", "</seq>",
         "<seq>", "<par>", "<seq>", "<pause pause=\"1\"/>", "</seq>", "</par>", "</seq>",
         "</par>",
         "</page>", "</scene>", "</seq>", "</body>", "</xalo>",
     },
     "Par[(Speak(Content,Content)),(Act),(Move),(),(Par[(Pause)])]"},
    {"elements_in_a_scene_and_comments_between_levels",
     {
         "<xalo>", "<!-- a -->", "<head>", "<!-- b -->", "</head>", "<body>", "<!-- c -->", "<seq>",
         "<scene agents=\"a1\">", "<!-- d -->", "<act agent=\"a1\" act=\"x\"/>", "<page ref=\"p\">",
         "<!-- e -->", "<consult target=\"t\">", "<!-- f -->", "<test value=\"1\">", "<!-- g -->",
         "</test>", "</consult>", "<think agent=\"a1\">", "<!-- h -->", "<mood assign=\"a1:happy\"/>",
         "</think>", "</page>", "</scene>", "</seq>", "</body>", "</xalo>",
     },
     "Act,Consult[Test()],Think()"},
};
INSTANTIATE_TEST_SUITE_P(Samples, InstalledDefinitions, ::testing::ValuesIn(kSamples),
                         [](const auto& info) { return std::string(info.param.label); });

TEST(InstalledDefinitionsGuard, ReportMisplacedTags)
{
    struct {
        std::vector<std::string> body;   // lines inside <seq>
        std::vector<std::string> messages;
    } cases[] = {
        {{"stray text"}, {"Not well strutured: seq -> content"}},
        {{"<spot id=\"s\" x=\"1\" y=\"1\"/>"}, {"Not well strutured: seq -> spot"}},
        {{"<page ref=\"p\">", "</page>"}, {"Not well strutured: seq -> page", "Not well strutured: seq -> /page"}},
        {{"<NB/>"}, {"Not well strutured: seq -> nb"}},
        {{"<par>", "<!-- -->", "<act agent=\"a\" act=\"b\"/>", "</par>"},
         {"Not well strutured: par -> comment", "Not well strutured: par -> act"}},
        {{"<consult target=\"t\">", "<pause pause=\"1\"/>", "</consult>"},
         {"Not well strutured: consult -> pause"}},
        {{"<speak agent=\"a\">", "<act agent=\"a\" act=\"b\"/>", "</speak>"},
         {"Not well strutured: speak -> act"}},
        {{"<title>", "</title>"}, {"Not well strutured: seq -> title", "Not well strutured: seq -> /title"}},
    };
    for (const auto& c : cases) {
        std::vector<std::string> lines = {"<xalo>", "<head>", "</head>", "<body>", "<seq>"};
        lines.insert(lines.end(), c.body.begin(), c.body.end());
        lines.insert(lines.end(), {"</seq>", "</body>", "</xalo>"});
        CKorvelDoc document;
        COpened opened = Open(lines, document);
        EXPECT_EQ(opened.structureErrors, c.messages) << ::testing::PrintToString(c.body);
    }
}

}  // namespace
