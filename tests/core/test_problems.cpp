// The script's problems as the Problems panel and `check --lint` list them:
// one small script per kind of problem, read from a file so that each
// problem carries the line the reader recorded.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "model/KorvelDoc.h"
#include "problems/ScriptProblems.h"
#include "support/ScriptFactory.h"
#include "support/ScriptFiles.h"

namespace {

// Three head lines: the body's first line is line 9 of the file.
const char kHead[] =
    "<spot id=\"door\" location=\"10,20\"/>\n"
    "<agent id=\"a1\" character=\"Merlin\" system=\"MSAgent\" x=\"0\" y=\"0\"/>\n"
    "<agent id=\"a2\" character=\"Genie\" system=\"MSAgent\" x=\"0\" y=\"0\"/>\n";

// Body lines on the stage of a1 in front of page.html, which the test
// folder holds: the first of `lines` is line 11.
std::string OnStage(const std::string& lines)
{
    return "<scene agents=\"a1\">\n<page ref=\"page.html\">\n" + lines + "</page>\n</scene>\n";
}

// A problem cut down to what the tables below spell out. The defaulted comparison goes member by
// member and lets whole lists be compared with EXPECT_EQ.
struct CFound {
    std::string m_strId;
    std::uint32_t m_nLine;
    bool operator==(const CFound&) const = default;
};

// googletest prints values through this operator, so a failed comparison reads like
// unreachable@11. It has to stay in the namespace of CFound to be found.
std::ostream& operator<<(std::ostream& out, const CFound& found)
{
    return out << found.m_strId << '@' << found.m_nLine;
}

class ProblemsTest : public ::testing::Test {
protected:
    ProblemsTest()
    {
        UseBuildData(document);
        // Written once for every script of a test, so that scripts made with OnStage don't get a
        // missing page as an extra problem.
        folder.Write("page.html", "<html></html>\n");
    }

    // Reads the script into the one document of the fixture, writing over the same file each time.
    // The problems returned point at elements of that document, so they have to be used before the
    // next call.
    std::vector<CProblem> Open(const std::string& body)
    {
        OpenDocument(document, folder.Write("script.xlo", Script(kHead, body)));
        return FindProblems(document, folder.Path());
    }

    // Keeps the order of the problems, so a comparison with an expected list tests the order as
    // well.
    static std::vector<CFound> Found(const std::vector<CProblem>& problems)
    {
        std::vector<CFound> found;
        for (const CProblem& problem : problems)
            found.push_back({std::string(ProblemId(problem.m_eKind)), problem.m_nLine});
        return found;
    }

    CKorvelDoc document;
    CTempFolder folder;
};

TEST_F(ProblemsTest, EachKindIsFoundAtItsLine)
{
    const struct {
        const char* name;
        std::string body;
        std::vector<CFound> expected;
        std::string text;   // of the first problem
    } cases[] = {
        {"clean",
         OnStage("<label id=\"top\"/>\n"
                 "<speak agent=\"a1\">\nHello there.\n</speak>\n"
                 "<move agent=\"a1\" spot=\"door\"/>\n"
                 "<consult target=\"answer\">\n<test value=\"1\">\n<pause pause=\"100\"/>\n</test>\n"
                 "<test value=\"2\">\n</test>\n</consult>\n"
                 "<goto to=\"top\"/>\n"),
         {},
         ""},
        {"go-to to a label nowhere", "<goto to=\"nowhere\"/>\n", {{"goto-undefined", 9}},
         "Go-to \"nowhere\": its label is not in the script"},
        {"label twice", "<label id=\"x\"/>\n<pause pause=\"1\"/>\n<label id=\"x\"/>\n", {{"label-twice", 11}},
         "Label \"x\": defined twice; go-tos jump to the first"},
        {"act without agent", OnStage("<act act=\"Wave\"/>\n"), {{"no-agent", 11}}, "Act \"Wave\": no agent"},
        {"agent off stage", OnStage("<act agent=\"a2\" act=\"Wave\"/>\n"), {{"agent-off-stage", 11}},
         "Act \"Wave\": its agent \"a2\" is not on stage"},
        {"move to an undeclared spot", OnStage("<move agent=\"a1\" spot=\"nowhere\"/>\n"),
         {{"spot-undeclared", 11}}, "Move: its spot is not declared; the agent goes to 0, 0"},
        {"consult without tests", "<consult target=\"answer\">\n</consult>\n", {{"consult-empty", 9}},
         "Consult \"answer\": no tests"},
        {"a value tested twice",
         "<consult target=\"answer\">\n<test value=\"1\">\n</test>\n<test value=\"2\">\n</test>\n"
         "<test value=\"1\">\n</test>\n</consult>\n",
         {{"value-twice", 14}},
         "Consult \"answer\": the value \"1\" is tested twice; the second test is never taken"},
        {"no page", "<scene agents=\"a1\">\n<act agent=\"a1\" act=\"Wave\"/>\n</scene>\n", {{"no-page", 10}},
         "Act \"Wave\": no background page"},
        // The run after the go-to ends at a label that a go-to jumps to.
        {"unreachable",
         "<label id=\"top\"/>\n<goto to=\"top\"/>\n<pause pause=\"100\"/>\n<label id=\"unused\"/>\n"
         "<label id=\"back\"/>\n<pause pause=\"2\"/>\n<goto to=\"back\"/>\n",
         {{"unreachable", 11}},
         "Pause 100 ms and 1 element after it: never reached, after Go-to \"top\""},
        {"page file missing",
         "<scene agents=\"a1\">\n<page ref=\"gone.html\">\n<act agent=\"a1\" act=\"Wave\"/>\n</page>\n</scene>\n",
         {{"page-missing", 10}},
         "Page \"gone.html\": no such file beside the script"},
        {"speak without a sentence", OnStage("<speak agent=\"a1\">\n<NB pause=\"10\"/>\n</speak>\n"),
         {{"speak-empty", 11}}, "Speak: no sentence"},
    };
    for (const auto& each : cases) {
        const std::vector<CProblem> problems = Open(each.body);
        EXPECT_EQ(Found(problems), each.expected) << each.name;
        // The clean script has no problem, and front() may not be called on an empty list.
        if (!problems.empty()) {
            EXPECT_EQ(ProblemText(problems.front()), each.text) << each.name;
            // The template with its arguments gives the same text, which an
            // editor can show in another language.
            const CProblemMessage message = ProblemMessage(problems.front());
            EXPECT_EQ(FillMessage(message.m_strTemplate, message.m_arguments), each.text) << each.name;
            // The element a problem is about comes first in the message, so %1 is at position 0.
            // The missing page's message has the word "Page " before it, which puts %1 at position
            // 5.
            EXPECT_EQ(message.m_strTemplate.find("%1"), each.text.find("Page ") == 0 ? 5u : 0u) << each.name;
        }
    }
}

TEST(ProblemMessages, PlacesAreFilledOnceAndArgumentsAreNotReadForPlaces)
{
    // In turn: an argument that itself contains %1 stays as it is; %3 may come before %2 in the
    // text; a place with no argument for it and a percent sign with no digit after it are left as
    // written; and a percent sign at the very end is plain text.
    const struct {
        const char* pattern;
        std::vector<std::string> arguments;
        const char* text;
    } cases[] = {
        {"%1: no agent", {"Speak \"50%1 off\""}, "Speak \"50%1 off\": no agent"},
        {"%1 and %3 elements after it: never reached, after %2", {"Pause 5 ms", "Go-to \"top\"", "4"},
         "Pause 5 ms and 4 elements after it: never reached, after Go-to \"top\""},
        {"100% sure: %2", {"a"}, "100% sure: %2"},
        {"ends in %", {"a"}, "ends in %"},
    };
    for (const auto& each : cases)
        EXPECT_EQ(FillMessage(each.pattern, each.arguments), each.text) << each.pattern;
}

TEST_F(ProblemsTest, EachProblemPointsAtTheElementToSelect)
{
    const std::vector<CProblem> problems = Open(
        "<consult target=\"answer\">\n<test value=\"1\">\n</test>\n<test value=\"1\">\n</test>\n</consult>\n"
        "<scene agents=\"a1\">\n<page ref=\"gone.html\">\n<act agent=\"a1\" act=\"Bow\"/>\n<act agent=\"a2\" act=\"Wave\"/>\n"
        "</page>\n</scene>\n");
    ASSERT_EQ(Found(problems), (std::vector<CFound>{{"value-twice", 12}, {"agent-off-stage", 18}, {"page-missing", 16}}));
    // Neither the scene nor the page is an element of its own, so the top level holds the consult
    // and the two acts.
    const auto& top = document.m_root.m_elements;
    // The repeated value selects its consult, the missing page the first
    // element played in front of it.
    EXPECT_EQ(problems[0].m_pElement, top[0].get());
    EXPECT_EQ(problems[1].m_pElement, top[2].get());
    EXPECT_EQ(problems[2].m_pElement, top[1].get());
}

TEST_F(ProblemsTest, UnreachableRunsStopAtWhatAGotoReachesInsideThem)
{
    // A label inside a test body that a go-to jumps to makes its consult,
    // and whatever follows it, reachable.
    const std::vector<CProblem> problems = Open(
        "<goto to=\"inner\"/>\n<pause pause=\"1\"/>\n"
        "<consult target=\"answer\">\n<test value=\"1\">\n<label id=\"inner\"/>\n</test>\n</consult>\n"
        "<pause pause=\"2\"/>\n");
    EXPECT_EQ(Found(problems), (std::vector<CFound>{{"unreachable", 10}}));
    EXPECT_EQ(ProblemText(problems.front()), "Pause 1 ms: never reached, after Go-to \"inner\"");
}

TEST_F(ProblemsTest, PageFilesAreLookedForOnlyBesideASavedScript)
{
    Open("<scene agents=\"a1\">\n<page ref=\"gone.html\">\n<act agent=\"a1\" act=\"Wave\"/>\n</page>\n</scene>\n"
         "<scene agents=\"a1\">\n<page ref=\"http://example.org/x.html\">\n<act agent=\"a1\" act=\"Wave\"/>\n"
         "</page>\n</scene>\n"
         "<scene agents=\"a1\">\n<page ref=\"page.html#intro\">\n<act agent=\"a1\" act=\"Wave\"/>\n</page>\n</scene>\n");
    // Of the three pages one is reported. An http address isn't looked for as a file, and
    // page.html#intro counts as present because the fixture's page.html is found without the part
    // after the #.
    EXPECT_EQ(Found(FindProblems(document, folder.Path())), (std::vector<CFound>{{"page-missing", 10}}));
    EXPECT_TRUE(FindProblems(document, "").empty());
}

TEST_F(ProblemsTest, TheReaderRecordsWhereEachTagBegins)
{
    // CR LF line ends, two tags on one line, a sentence after a blank line.
    const std::string text =
        "<xalo>\r\n<head>\r\n</head>\r\n<body>\r\n<seq>\r\n"
        "<pause pause=\"1\"/> <wait target=\"ready\"/>\r\n\r\n"
        "<speak agent=\"nobody\">\r\n\r\n   Hello.\r\n</speak>\r\n"
        "</seq>\r\n</body>\r\n</xalo>\r\n";
    OpenDocument(document, folder.Write("lines.xlo", text));
    const auto& top = document.m_root.m_elements;
    // Stops the test before the elements are indexed. The speak is read as an element even though
    // its agent is declared nowhere.
    ASSERT_EQ(top.size(), 3u);
    EXPECT_EQ(top[0]->m_nLine, 6u);
    EXPECT_EQ(top[1]->m_nLine, 6u);
    EXPECT_EQ(top[2]->m_nLine, 8u);
    const auto& sentence = static_cast<const CSpeakTag&>(*top[2]).m_content.m_elements;
    ASSERT_EQ(sentence.size(), 1u);
    EXPECT_EQ(sentence[0]->m_nLine, 10u);
}

TEST(Problems, ElementsMadeInTheEditorHaveNoLine)
{
    CKorvelDoc document;
    BuildLinearScript(document, 200);
    const std::vector<CProblem> problems = FindProblems(document, "");
    // all_of is true for an empty list, so without this line the check below would pass on a
    // script with no problems.
    ASSERT_FALSE(problems.empty());
    EXPECT_TRUE(std::all_of(problems.begin(), problems.end(), [](const CProblem& p) { return p.m_nLine == 0; }));
}

}  // namespace
