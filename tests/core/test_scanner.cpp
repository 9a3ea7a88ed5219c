#include <gtest/gtest.h>

#include <cctype>
#include <map>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "xalo/XaloReader.h"
#include "xalo/XaloScanner.h"

namespace {

std::string LowerText(std::string text)
{
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// A token as one comparable text: name, then the attributes in braces.
std::string Describe(const CXaloToken& token)
{
    std::string text = token.m_strName;
    if (!token.m_attributes.empty()) {
        text += '{';
        bool first = true;
        for (const auto& [name, value] : token.m_attributes) {
            if (!first)
                text += ',';
            first = false;
            text += name + '=' + value;
        }
        text += '}';
    }
    return text;
}

struct CScanResult {
    std::vector<std::string> tokens;
    std::vector<std::string> errors;
};

CScanResult Scan(const std::vector<std::string>& lines)
{
    CXaloReader reader;
    for (const std::string& line : lines)
        EXPECT_TRUE(reader.ScanLine(line));
    CScanResult result;
    for (const CXaloToken& token : reader.m_tokens)
        result.tokens.push_back(Describe(token));
    result.errors = reader.m_errors;
    return result;
}

struct CScanCase {
    const char* label;
    std::vector<std::string> lines;
    std::vector<std::string> tokens;
    std::vector<std::string> errors;
};
void PrintTo(const CScanCase& c, std::ostream* os) { *os << c.label; }

class ScannerCases : public ::testing::TestWithParam<CScanCase> {};

TEST_P(ScannerCases, GivesTokensAndMessages)
{
    const CScanCase& c = GetParam();
    CScanResult result = Scan(c.lines);
    EXPECT_EQ(result.tokens, c.tokens);
    EXPECT_EQ(result.errors, c.errors);
}

const CScanCase kTags[] = {
    {"start_tag", {"<speak agent=\"a1\">"}, {"speak{agent=a1}"}, {}},
    {"end_tag", {"</speak>"}, {"/speak"}, {}},
    {"names_lowered_values_kept", {"<SPEAK Agent=\"A1\">"}, {"speak{agent=A1}"}, {}},
    {"empty_element_has_no_end_token", {"<spot id=\"a\" location=\"10,20\"/>"},
     {"spot{id=a,location=10,20}"}, {}},
    {"empty_element_without_attributes", {"<NB/>"}, {"nb"}, {}},
    {"blank_before_end_tag_close", {"</speak >"}, {"/speak"}, {}},
    {"blanks_after_end_slash", {"</  speak>"}, {"/speak"}, {}},
    {"blank_after_open_makes_end_tag_too", {"< /x>"}, {"/x"}, {}},
    {"blanks_around_equals_and_between_attributes",
     {"<a b = \"1\"    c=\"2\"   >"}, {"a{b=1,c=2}"}, {}},
    {"value_taken_literally", {"<a b=\"x y &amp; <z>\"/>"}, {"a{b=x y &amp; <z>}"}, {}},
    {"empty_value", {"<a b=\"\"/>"}, {"a{b=}"}, {}},
    {"repeated_attribute_replaces", {"<a b=\"1\" b=\"2\">"}, {"a{b=2}"}, {}},
    {"tab_is_part_of_a_name", {"<a\tb=\"1\">"}, {"a\tb=\"1\""}, {}},
    {"two_tags_on_one_line", {"<seq><seq/></seq>"}, {"seq", "seq", "/seq"}, {}},
};
INSTANTIATE_TEST_SUITE_P(Tags, ScannerCases, ::testing::ValuesIn(kTags),
                         [](const auto& info) { return std::string(info.param.label); });

const CScanCase kText[] = {
    {"joined_without_separator", {"<think agent=\"a\">", "  I am", "  here", "</think>"},
     {"think{agent=a}", "content{Content=I am  here}", "/think"}, {}},
    {"trimmed_at_both_ends", {"<a>\t \v\f\r x  y \r\t</a>"}, {"a", "content{Content=x  y}", "/a"}, {}},
    {"white_space_only_gives_nothing", {"<a>", "     ", "\t", "</a>"}, {"a", "/a"}, {}},
    {"text_before_first_tag", {"hello <a>"}, {"content{Content=hello}", "a"}, {}},
    {"text_after_last_tag_never_committed", {"<a>", "tail"}, {"a"}, {}},
    {"greater_than_in_text_kept", {"<a> x > y </a>"}, {"a", "content{Content=x > y}", "/a"}, {}},
};
INSTANTIATE_TEST_SUITE_P(Text, ScannerCases, ::testing::ValuesIn(kText),
                         [](const auto& info) { return std::string(info.param.label); });

const CScanCase kComments[] = {
    {"comment_text_between_bang_and_close", {"<!-- note -->"}, {"comment{comment=-- note --}"}, {}},
    // The comment ends at the first ">"; the rest is character data.
    {"comment_ends_at_first_close", {"<!-- a > b -->", "<x>"},
     {"comment{comment=-- a }", "content{Content=b -->}", "x"}, {}},
    {"empty_comment", {"<!>"}, {"comment{comment=}"}, {}},
    // A comment over two lines loses its name with the first line's token.
    {"comment_over_two_lines", {"<!-- one", "two -->"}, {"{comment=-- onetwo --}"}, {}},
};
INSTANTIATE_TEST_SUITE_P(Comments, ScannerCases, ::testing::ValuesIn(kComments),
                         [](const auto& info) { return std::string(info.param.label); });

const CScanCase kFaults[] = {
    // The "x" is an error with the rest of the line; the "=" after it is
    // then taken as the first attribute's, since a name ends at a blank.
    {"attribute_without_value_then_another", {"<wait target x=\"1\">"}, {"wait{target=1}"},
     {"x=\"1\">"}},
    // One message per character from the single quote to the end, and the
    // scan waits for a double quote on the next line.
    {"single_quotes", {"<act agent='a'>", "\"v\">"}, {"{=v}"}, {"'a'>", "a'>", "'>", ">"}},
    // The ">" goes into the attribute name; the tag goes on to the next
    // line, where only what that line completes is kept.
    {"attribute_without_equals", {"<par flag>", "=\"v\"/>", "<seq>"}, {"{flag>=v}", "seq"}, {}},
    {"text_after_slash_in_tag", {"<a/ x>"}, {"a"}, {" x>", "x>"}},
    // The message starts with the end tag's name, still in the buffer.
    {"second_word_in_end_tag", {"</a b>"}, {"/a"}, {"/ab>"}},
    {"tag_over_two_lines_keeps_last_line_attributes", {"<act agent=\"a\"", "act=\"wave\"/>"},
     {"{act=wave}"}, {}},
    // The skip flag starts cleared on every line, so indentation inside a
    // tag becomes an attribute name.
    {"indented_tag_continuation", {"<act agent=\"a\"", "  act=\"wave\"/>"}, {"{ =wave}"},
     {"act=\"wave\"/>", "ct=\"wave\"/>", "t=\"wave\"/>"}},
    {"value_over_two_lines_stored_under_empty_name", {"<a b=\"one", "two\">"}, {"{=onetwo}"}, {}},
};
INSTANTIATE_TEST_SUITE_P(Faults, ScannerCases, ::testing::ValuesIn(kFaults),
                         [](const auto& info) { return std::string(info.param.label); });

TEST(Scanner, StateCarriesOverLinesOfOneReaderOnly)
{
    CXaloReader first;
    first.ScanLine("<a b=\"open");
    CXaloReader second;
    second.ScanLine("<c>");
    ASSERT_EQ(second.m_tokens.size(), 1u);
    EXPECT_EQ(second.m_tokens[0].m_strName, "c");
    first.ScanLine("\">");
    ASSERT_EQ(first.m_tokens.size(), 1u);
    EXPECT_EQ(Describe(first.m_tokens[0]), "{=open}");
}

TEST(Scanner, MessagesOfALongFaultyLineStayBounded)
{
    // Each character of an unterminated tag repeats the rest of its line in
    // a message; a long line must not make that grow without bound.
    CXaloReader reader;
    std::string line = "<act agent='" + std::string(200000, 'x');
    reader.ScanLine(line);
    reader.ScanLine(line);
    std::size_t bytes = 0;
    for (const std::string& message : reader.m_errors)
        bytes += message.size();
    ASSERT_FALSE(reader.m_errors.empty());
    EXPECT_EQ(reader.m_errors.front(), line.substr(line.find('\'')));
    EXPECT_LT(bytes, 4u << 20);
    EXPECT_TRUE(reader.m_tokens.empty());
}

// A tag with many attributes, names repeated and out of order, against a
// plain map filled one attribute at a time: the last value of a name counts.
TEST(Scanner, ManyAttributesOnOneTagKeepTheLastValueOfEachName)
{
    for (int count : {3, 16, 17, 5000}) {
        std::map<std::string, std::string> expected;
        std::string line = "<Tag";
        unsigned seed = 7;
        for (int i = 0; i < count; ++i) {
            seed = seed * 1103515245u + 12345u;
            const std::string name = "N" + std::to_string(seed % (count / 2 + 1));
            const std::string value = "v" + std::to_string(i);
            line += " " + name + "=\"" + value + "\"";
            expected[LowerText(name)] = value;
        }
        line += "/>";
        CXaloReader reader;
        reader.ScanLine(line);
        ASSERT_EQ(reader.m_tokens.size(), 1u);
        const CXaloAttributes& attributes = reader.m_tokens[0].m_attributes;
        using CEntries = std::vector<std::pair<std::string, std::string>>;
        EXPECT_EQ(CEntries(attributes.begin(), attributes.end()), CEntries(expected.begin(), expected.end()))
            << count << " attributes";
    }
}

TEST(Scanner, WriterStyleFileGivesOneTokenPerTagAndText)
{
    CScanResult result = Scan({
        "<xalo>",
        "  <head>",
        "    <agent id=\"a1\" character=\"Merlin\" system=\"MSAgent\" x=\"1\" y=\"-2\" "
        "agreeableness=\"50\" activity=\"50\"/>",
        "  </head>",
        "  <body>",
        "    <seq>",
        "      <speak agent=\"a1\">",
        "        Hello, world!",
        "        <!-- -->",
        "        Again.",
        "        <NB pause=\"300\"/>",
        "      </speak>",
        "    </seq>",
        "  </body>",
        "</xalo>",
    });
    EXPECT_TRUE(result.errors.empty());
    const std::vector<std::string> expected = {
        "xalo", "head",
        "agent{activity=50,agreeableness=50,character=Merlin,id=a1,system=MSAgent,x=1,y=-2}",
        "/head", "body", "seq", "speak{agent=a1}", "content{Content=Hello, world!}",
        "comment{comment=-- --}", "content{Content=Again.}", "nb{pause=300}", "/speak", "/seq",
        "/body", "/xalo",
    };
    EXPECT_EQ(result.tokens, expected);
}

// The scanner takes a tag that lies within its line at once; every tag
// must give what the character by character scan gives: the same tokens
// (names, attributes, fault marks), messages and state for the next line.
class CDescribingSink : public CTokenSink {
public:
    void Take(CXaloToken& token) override
    {
        m_tokens.push_back(Describe(token) + (token.m_bAttributeError ? "!" : ""));
    }
    std::vector<std::string> m_tokens;
};

CScanResult ScanLines(const std::vector<std::string>& lines, bool wholeTags)
{
    CScanState state;
    state.m_bWholeTags = wholeTags;
    CDescribingSink sink;
    CScanResult result;
    for (const std::string& line : lines)
        ScanXaloLine(state, line, sink, &result.errors);
    // What the last line leaves pending shows in the tokens of one more.
    ScanXaloLine(state, "x\">x>x</end>", sink, &result.errors);
    result.tokens = std::move(sink.m_tokens);
    return result;
}

void ExpectSameScan(const std::vector<std::string>& lines)
{
    const CScanResult whole = ScanLines(lines, true);
    const CScanResult stepped = ScanLines(lines, false);
    std::string shown;
    for (const std::string& line : lines)
        shown += "[" + line + "]";
    EXPECT_EQ(whole.tokens, stepped.tokens) << shown;
    EXPECT_EQ(whole.errors, stepped.errors) << shown;
}

// A receiver may change the token it is handed, or take it over: what it
// leaves must not show in the next token.
class CMeddlingSink : public CDescribingSink {
public:
    void Take(CXaloToken& token) override
    {
        CDescribingSink::Take(token);
        if (token.m_attributes.empty())
            token.m_attributes.emplace(std::string("junk"), std::string(40, 'j'));
        switch (m_nTurn++ % 4) {
        case 0:
            token.m_strName = "content";
            break;
        case 1:
            token.m_strName = "comment";
            token.m_bAttributeError = true;
            break;
        case 2:
            m_kept.push_back(std::move(token));
            break;
        default:
            token.m_strName.clear();
            token.m_attributes.clear();
            break;
        }
    }

private:
    int m_nTurn = 0;
    std::vector<CXaloToken> m_kept;
};

TEST(Scanner, WhatTheReceiverDoesWithATokenStaysOutOfTheNext)
{
    const std::vector<std::string> lines = {
        "<xalo>", "  <speak agent=\"a1\">", "    Some text that runs past one line", "    <!-- -->",
        "    content", "    <NB/><!--x-->comment<a b=\"1\" c=\"a value long enough for the heap\"/>",
        "  </speak>", "<act agent=\"a\"", "act=\"wave\"/>", "<!-- over", "two -->", "content", "<content>",
        "<b", "/>", "</xalo>",
    };
    for (const bool wholeTags : {true, false}) {
        CScanState plainState;
        CScanState meddledState;
        plainState.m_bWholeTags = meddledState.m_bWholeTags = wholeTags;
        CDescribingSink plain;
        CMeddlingSink meddled;
        for (const std::string& line : lines) {
            ScanXaloLine(plainState, line, plain, nullptr);
            ScanXaloLine(meddledState, line, meddled, nullptr);
        }
        EXPECT_EQ(meddled.m_tokens, plain.m_tokens) << (wholeTags ? "whole tags" : "by character");
    }
}

// Lines of tags in the usual shapes and next to each: each one alone, split
// in two lines at every position, and after text on the same line.
const char* const kTagShapes[] = {
    "<a>", "<speak agent=\"a1\">", "<NB pause=\"300\"/>", "<NB/>", "</speak>", "<!-- note -->",
    "<a b=\"1\" c=\"2\" b=\"3\">", "<A B=\"x\" Ca=\"Y\" cA=\"z\"/>", "<a b=\"\">", "<a b=\"x>y<z\">",
    "<a b=\"x\"c=\"y\">", "<a  b=\"1\"   />", "<a b = \"1\">", "<a b=  \"1\">", "<a b  =\"1\">",
    "<a b=\t\"1\">", "<a\tb=\"1\">", "<a\t>", "<a b\t=\"1\">", "<a \tb=\"1\">", "<a b=\"1\"\t>",
    "<a b=\"1\"\t/>", "<a\r>", "<a b=\"1\">\r", "<a b=\"1\"\r", "<a b=1>", "<a b='1'>", "<a b>", "<a b=\"1>",
    "<a b=\"1\"", "<a b=", "<a b", "<a ", "<a", "<", "< a>", "<  a>", "< /a>", "< >", "<>", "</>", "</ a>",
    "</a >", "</a  \t >", "</a b>", "</a/>", "</A>", "</a", "</", "</a ", "<!>", "<!", "<!-- a > b -->",
    "<!--", "<a/ >", "<a/x>", "<a/", "<a /", "<a />", "<a / >", "<a b=\"1\"/", "<a b=\"1\" / >", "<a =\"1\">",
    "<a \"=\"1\">", "<a ==\"1\">", "<a b==\"1\">", "<a b=\"1\"=>", "<a b=\"1\" =\"2\">", "<a b=\"1\" c>",
    "<a b=\"1\" c >", "<a b=\"1\" c =>", "<a!b>", "<a<b>", "<a\"b>", "<a b>=\"1\">", "<a b/=\"1\">",
    "<a\r b=\"1\">", "<a b=\"1\" c=\"\">", "<Tag Attr=\"MiXeD\">", "<!--x--><a><b/></a>",
};

TEST(Scanner, WholeTagsScanAsCharacterByCharacter)
{
    for (const std::string shape : kTagShapes) {
        ExpectSameScan({shape});
        ExpectSameScan({"  " + shape + "  "});
        ExpectSameScan({"text " + shape + " more"});
        ExpectSameScan({"<x>", shape, "</x>"});
        ExpectSameScan({shape + shape});
        for (std::size_t split = 0; split <= shape.size(); ++split)
            ExpectSameScan({shape.substr(0, split), shape.substr(split), "<y>"});
    }
}

TEST(Scanner, TextBeforeATagScansAsCharacterByCharacter)
{
    const std::vector<std::vector<std::string>> cases = {
        {"a <b>"}, {"a \t\r<b>"}, {" \t<b>"}, {"a", "  <b>"}, {"a", "   "}, {"a", "b <c>"},
        {"a", "  b  \t", "<c>"}, {"x > y <b>"}, {"\r"}, {"<a>x</a> y <b>  z"}, {"\v\f"},
    };
    for (const std::vector<std::string>& lines : cases)
        ExpectSameScan(lines);
}

// Random lines over the characters that steer the scan, and lines put
// together from pieces of tags, scanned one after the other.
TEST(Scanner, RandomLinesScanAsCharacterByCharacter)
{
    std::mt19937 random(20240611u);
    const std::string alphabet = "<>/=\"! aB\tc\rZ";
    const std::vector<std::string> pieces = {
        "<a", "<B", "</a", ">", "/>", " ", "  ", "\t", "=", "\"", " x=\"v\"", " Y=\"V w\"", "<!--", "-->",
        "text", "<", "/", "\r", "\"\"",
    };
    for (int document = 0; document < 400; ++document) {
        std::vector<std::string> lines;
        for (int i = 0; i < 10; ++i) {
            std::string line;
            const int length = static_cast<int>(random() % 24);
            const bool fromPieces = random() % 2 == 0;
            for (int j = 0; j < length; ++j) {
                if (fromPieces)
                    line += pieces[random() % pieces.size()];
                else
                    line += alphabet[random() % alphabet.size()];
            }
            lines.push_back(line);
        }
        ExpectSameScan(lines);
        if (HasFailure())
            return;
    }
}

}  // namespace
