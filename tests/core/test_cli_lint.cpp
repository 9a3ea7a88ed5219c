// `korvel-cli check --lint` as an editor or a build log reads it: the
// opening's report exactly as check prints it, then one warning a line with
// the file, the line and the problem's name.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/CliRun.h"
#include "support/ScriptFiles.h"

namespace {

// The body starts at line 7.
const char kAgent[] = "<agent id=\"a1\" character=\"Merlin\" system=\"MSAgent\" x=\"0\" y=\"0\"/>\n";

class LintTest : public ::testing::Test {
protected:
    LintTest() { files.Write("page.html", "<html></html>\n"); }

    CTempFolder files;
};

TEST_F(LintTest, ProblemsFollowTheReportOneALineInLineOrder)
{
    // An unknown attribute and an undefined label for the report; the
    // missing page file comes first by its line although it is found last.
    files.Write("faulty.xlo",
                Script(kAgent, "<scene agents=\"a1\">\n<page ref=\"gone.html\">\n"
                               "<speak agent=\"a1\" mood=\"x\">\n</speak>\n"
                               "</page>\n</scene>\n"
                               "<goto to=\"end\"/>\n"));
    const CRun plain = RunCli(files.Path(), {"check", "faulty.xlo"});
    const CRun lint = RunCli(files.Path(), {"check", "--lint", "faulty.xlo"});
    EXPECT_EQ(plain.m_nExit, 1);
    EXPECT_EQ(lint.m_nExit, 1);
    EXPECT_EQ(lint.m_strOut, plain.m_strOut +
                                 "faulty.xlo:8: warning: Page \"gone.html\": no such file beside the script [page-missing]\n"
                                 "faulty.xlo:9: warning: Speak: no sentence [speak-empty]\n"
                                 "faulty.xlo:13: warning: Go-to \"end\": its label is not in the script [goto-undefined]\n");
    EXPECT_EQ(plain.m_strOut, "------ XALO ATTRIBUTE ERROR(S) ------\n"
                              "Unknown attribute for tag:speak\n"
                              "Label \"end\" used but not defined!\n");
    EXPECT_EQ(lint.m_strErr, "");
}

TEST_F(LintTest, ExitStatusTellsCleanFromProblemsFromFileErrors)
{
    const std::string clean = Script(kAgent, "<scene agents=\"a1\">\n<page ref=\"page.html\">\n"
                                             "<act agent=\"a1\" act=\"Wave\"/>\n</page>\n</scene>\n");
    files.Write("clean.xlo", clean);
    // No message for the opening, one problem for the lint.
    files.Write("unreached.xlo", Script("", "<label id=\"top\"/>\n<goto to=\"top\"/>\n<pause pause=\"5\"/>\n"));
    const struct {
        std::vector<std::string> args;
        int exit;
        std::string out;
        std::string err;
    } cases[] = {
        {{"check", "--lint", "clean.xlo"}, 0, "", ""},
        {{"check", "unreached.xlo"}, 0, "", ""},
        {{"check", "unreached.xlo", "--lint"}, 1,
         "unreached.xlo:8: warning: Pause 5 ms: never reached, after Go-to \"top\" [unreachable]\n", ""},
        {{"check", "--lint", files.Path() + "unreached.xlo"}, 1,
         files.Path() + "unreached.xlo:8: warning: Pause 5 ms: never reached, after Go-to \"top\" [unreachable]\n", ""},
        {{"check", "--lint", "missing.xlo"}, 2, "", "missing.xlo was not found.\n"},
    };
    for (const auto& each : cases) {
        const CRun run = RunCli(files.Path(), each.args);
        EXPECT_EQ(run.m_nExit, each.exit) << each.args.back();
        EXPECT_EQ(run.m_strOut, each.out) << each.args.back();
        EXPECT_EQ(run.m_strErr, each.err) << each.args.back();
    }
}

TEST_F(LintTest, OnlyCheckTakesTheFlag)
{
    files.Write("a.xlo", Script("", ""));
    const CRun run = RunCli(files.Path(), {"layout", "--lint", "a.xlo"});
    EXPECT_EQ(run.m_nExit, 2);
    EXPECT_EQ(run.m_strOut, "");
    EXPECT_EQ(run.m_strErr.rfind("korvel-cli: only check takes --lint\n", 0), 0u) << run.m_strErr;
}

}  // namespace
