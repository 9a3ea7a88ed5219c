// korvel-cli check, format and convert over several files: each file's
// report in the order given whatever finishes first, the worst status, the
// outputs checked before anything is written, and --json read back by a
// JSON parser.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "support/CliRun.h"
#include "support/ScriptFiles.h"

namespace {

// Reads JSON lines with a JSON parser and prints each object's fields back,
// one object a line.
std::string ParsedJson(const std::string& lines)
{
    CTempFolder scratch;
    scratch.Write("objects.json", lines);
    // Prints file, status, number of messages and the (line, id) pairs, so a file without findings
    // reads "clean.xlo 0 0 []". A missing "problems" field counts as an empty list, since output
    // without --lint may lack it.
    const std::string reader = scratch.Write("read.py",
        "import json, sys\n"
        "for line in open(sys.argv[1], encoding='utf-8'):\n"
        "    o = json.loads(line)\n"
        "    print(o['file'], o['status'], len(o['messages']),\n"
        "          [(p['line'], p['id']) for p in o.get('problems', [])])\n");
    const std::string command = "python3 " + ShellQuoted(reader) + " " + ShellQuoted(scratch.Path() + "objects.json") +
                                " >" + ShellQuoted(scratch.Path() + "fields");
    // json.loads raises on a malformed line, which makes python3 exit with a failure. The text
    // returned then matches no expected output and shows the offending lines in the test's
    // message.
    if (std::system(command.c_str()) != 0)
        return "not JSON: " + lines;
    return ReadBytes(scratch.Path() + "fields");
}

const char kAgent[] = "<agent id=\"a1\" character=\"Merlin\" system=\"MSAgent\" x=\"0\" y=\"0\"/>\n";

// The page is named relative to the script, so each folder that holds such a script needs its own
// page.html.
std::string CleanScript(const std::string& sentence)
{
    return Script(kAgent, "<scene agents=\"a1\">\n<page ref=\"page.html\">\n<speak agent=\"a1\">\n" +
                              sentence + "\n</speak>\n</page>\n</scene>\n");
}

// A script that takes a while to open, so that files after it finish first.
std::string LargeScript()
{
    std::string body = "<scene agents=\"a1\">\n<page ref=\"page.html\">\n";
    // 60000 lines of 19 bytes make about 1.1 MB of script.
    for (int i = 0; i < 60000; ++i)
        body += "<pause pause=\"5\"/>\n";
    // The undefined label gives this file a report of its own. Without one, its place in the
    // output could not be seen.
    return Script(kAgent, body + "<goto to=\"nowhere\"/>\n</page>\n</scene>\n");
}

// A new fixture is built for each test, so a test may add or overwrite files without disturbing
// the others. The set covers a silent file (clean.xlo), one with an undefined label (large.xlo),
// one with an unknown attribute (unknown.xlo) and a script in a subfolder.
class ManyFilesTest : public ::testing::Test {
protected:
    ManyFilesTest()
    {
        files.Write("page.html", "<html></html>\n");
        std::filesystem::create_directory(files.Path() + "more");
        files.Write("large.xlo", LargeScript());
        files.Write("clean.xlo", CleanScript("Hello"));
        files.Write("more/other.xlo", CleanScript("Good day"));
        files.Write("more/page.html", "<html></html>\n");
        files.Write("unknown.xlo", Script("", "<pause pause=\"5\" colour=\"red\"/>\n"));
    }

    bool Exists(const std::string& name) const { return std::filesystem::exists(files.Path() + name); }

    CTempFolder files;
};

TEST_F(ManyFilesTest, ReportsComeInTheOrderGivenUnderEachNameWithTheWorstStatus)
{
    // The slow file comes first and the missing one stands in the middle, so output in order of
    // finishing, or a stop at the first error, would differ from what is expected.
    const std::vector<std::string> names{"large.xlo", "clean.xlo", "missing.xlo", "unknown.xlo"};
    std::vector<std::string> args{"check"};
    args.insert(args.end(), names.begin(), names.end());

    // Each file's report alone, as the single-file command prints it.
    std::string expectedOut;
    std::string expectedErr;
    for (const std::string& name : names) {
        const CRun alone = RunCli(files.Path(), {"check", name});
        // Headings are decided for each stream apart: a file gets one only where it printed
        // something. clean.xlo prints nothing and so appears in neither text.
        if (!alone.m_strOut.empty())
            expectedOut += "==> " + name + " <==\n" + alone.m_strOut;
        if (!alone.m_strErr.empty())
            expectedErr += "==> " + name + " <==\n" + alone.m_strErr;
    }
    // If the single runs printed nothing, the comparisons below would hold for empty output and
    // prove nothing.
    ASSERT_NE(expectedOut, "");
    ASSERT_NE(expectedErr, "");
    // One job and four must give the same bytes; with four, the files after large.xlo can be done
    // before it.
    for (const char* jobs : {"1", "4"}) {
        std::vector<std::string> withJobs = args;
        withJobs.insert(withJobs.end(), {"-j", jobs});
        const CRun run = RunCli(files.Path(), withJobs);
        EXPECT_EQ(run.m_nExit, 2) << "missing.xlo's 2 wins over unknown.xlo's 1";
        EXPECT_EQ(run.m_strOut, expectedOut) << "-j " << jobs;
        EXPECT_EQ(run.m_strErr, expectedErr) << "-j " << jobs;
    }
    // The worst status also holds without a file error: 0 and 1 give 1, and 0 and 0 give 0.
    EXPECT_EQ(RunCli(files.Path(), {"check", "clean.xlo", "unknown.xlo"}).m_nExit, 1);
    EXPECT_EQ(RunCli(files.Path(), {"check", "clean.xlo", "more/other.xlo"}).m_nExit, 0);
}

TEST_F(ManyFilesTest, FormatWritesIntoTheOutputFolderWhatEachFileAloneWrites)
{
    std::filesystem::create_directory(files.Path() + "out");
    const CRun run = RunCli(files.Path(), {"format", "clean.xlo", "more/other.xlo", "unknown.xlo",
                                           "--output-dir", "out", "-j", "3"});
    // The 1 comes from the unknown attribute in unknown.xlo; its output is compared below like the
    // others.
    EXPECT_EQ(run.m_nExit, 1);
    for (const std::string name : {"clean.xlo", "more/other.xlo", "unknown.xlo"}) {
        const std::string alone = files.Path() + "alone.xlo";
        RunCli(files.Path(), {"format", name, "-o", alone});
        // Only the last part of the name is kept in the output folder: more/other.xlo becomes
        // out/other.xlo.
        EXPECT_EQ(ReadBytes(files.Path() + "out/" + std::filesystem::path(name).filename().string()),
                  ReadBytes(alone))
            << name;
    }
}

TEST_F(ManyFilesTest, ConvertWritesEachPageBesideItsScriptOrIntoTheOutputFolder)
{
    const CRun beside = RunCli(files.Path(), {"convert", "clean.xlo", "more/other.xlo"});
    EXPECT_EQ(beside.m_nExit, 0) << beside.m_strErr;
    // The single-file form with -o gives the reference page for both the beside and the
    // --output-dir results.
    RunCli(files.Path(), {"convert", "more/other.xlo", "-o", files.Path() + "alone.html"});
    EXPECT_EQ(ReadBytes(files.Path() + "more/other.html"), ReadBytes(files.Path() + "alone.html"));
    EXPECT_TRUE(Exists("clean.html"));
    EXPECT_FALSE(Exists("XALO.html")) << "only the single-file form writes XALO.html";

    std::filesystem::create_directory(files.Path() + "pages");
    EXPECT_EQ(RunCli(files.Path(), {"convert", "clean.xlo", "more/other.xlo", "--output-dir", "pages"}).m_nExit, 0);
    EXPECT_EQ(ReadBytes(files.Path() + "pages/other.html"), ReadBytes(files.Path() + "alone.html"));

    // This has to come after the check that XALO.html is absent, because one file without -o
    // writes exactly that name.
    EXPECT_EQ(RunCli(files.Path(), {"convert", "clean.xlo"}).m_nExit, 0);
    EXPECT_TRUE(Exists("XALO.html"));
}

TEST_F(ManyFilesTest, OutputsThatClashAreRefusedBeforeAnythingIsWritten)
{
    // Shares its last name part with clean.xlo, so in one output folder both would become
    // clean.html or clean.xlo.
    files.Write("more/clean.xlo", CleanScript("Another"));
    std::filesystem::create_directory(files.Path() + "out");
    // The first two cases put a file that does not clash in front, so writing before all names are
    // compared would leave other.html or other.xlo in out. The last two name a folder that already
    // holds an input; convert is refused there too, although its page would have another
    // extension.
    const struct {
        std::vector<std::string> args;
        std::string message;
    } cases[] = {
        {{"convert", "more/other.xlo", "clean.xlo", "more/clean.xlo", "--output-dir", "out"},
         "korvel-cli: clean.xlo and more/clean.xlo would both write out/clean.html\n"},
        {{"format", "more/other.xlo", "clean.xlo", "more/clean.xlo", "--output-dir", "out"},
         "korvel-cli: clean.xlo and more/clean.xlo would both write out/clean.xlo\n"},
        {{"format", "clean.xlo", "more/other.xlo", "--output-dir", "more/"},
         "korvel-cli: --output-dir more/ holds the input more/other.xlo\n"},
        {{"convert", "clean.xlo", "more/other.xlo", "--output-dir", "."},
         "korvel-cli: --output-dir . holds the input clean.xlo\n"},
    };
    for (const auto& each : cases) {
        const CRun run = RunCli(files.Path(), each.args);
        EXPECT_EQ(run.m_nExit, 2);
        EXPECT_EQ(run.m_strErr, each.message);
        // The cases share one folder, so a file left by one of them would also fail those after
        // it.
        EXPECT_TRUE(std::filesystem::is_empty(files.Path() + "out"));
        EXPECT_FALSE(Exists("more/other.html"));
        EXPECT_FALSE(Exists("clean.html"));
    }
}

TEST_F(ManyFilesTest, JsonGivesOneObjectALineThatAParserReads)
{
    files.Write("odd \"name\".xlo", Script("", "<label id=\"top\"/>\n<goto to=\"top\"/>\n<pause pause=\"5\"/>\n"));
    const CRun lint = RunCli(files.Path(), {"check", "--lint", "--json", "clean.xlo", "odd \"name\".xlo",
                                            "unknown.xlo", "missing.xlo"});
    EXPECT_EQ(lint.m_nExit, 2);
    // Every file gets an object, even the clean one. The 2 messages of unknown.xlo are the heading
    // and the attribute line; lint finds no problem there.
    EXPECT_EQ(ParsedJson(lint.m_strOut), "clean.xlo 0 0 []\n"
                             "odd \"name\".xlo 1 0 [(8, 'unreachable')]\n"
                             "unknown.xlo 1 2 []\n"
                             "missing.xlo 2 1 []\n");
    // The missing file's error is carried as a message in its object, so nothing is left for
    // standard error.
    EXPECT_EQ(lint.m_strErr, "");

    const CRun plain = RunCli(files.Path(), {"check", "--json", "unknown.xlo"});
    // The messages are the report's lines, as check prints them.
    EXPECT_EQ(plain.m_strOut, "{\"file\":\"unknown.xlo\",\"status\":1,\"messages\":"
                              "[\"------ XALO ATTRIBUTE ERROR(S) ------\",\"Unknown attribute for tag:pause\"]}\n");
    std::filesystem::create_directory(files.Path() + "out");
    const CRun format = RunCli(files.Path(), {"format", "--json", "missing.xlo", "--output-dir", "out"});
    EXPECT_EQ(ParsedJson(format.m_strOut), "missing.xlo 2 1 []\n");
}

TEST_F(ManyFilesTest, WrongLinesAreRefusedWithTheUsage)
{
    // None of these files exist. A missing file also ends with 2, so it is the message that shows
    // the line was refused for its arguments before any file was opened.
    const struct {
        std::vector<std::string> args;
        const char* message;
    } cases[] = {
        {{"check", "a.xlo", "-j", "0"}, "-j needs a number of files to run at once"},
        {{"check", "a.xlo", "-j", "many"}, "-j needs a number of files to run at once"},
        {{"format", "a.xlo", "b.xlo", "-o", "c.xlo"}, "-o takes one FILE; with several, use --output-dir DIR"},
        {{"format", "a.xlo", "b.xlo"}, "format with several FILEs needs --output-dir DIR"},
        {{"convert", "a.xlo", "-o", "x.html", "--output-dir", "out"}, "-o and --output-dir exclude each other"},
        {{"check", "a.xlo", "b.xlo", "--output-dir", "out"}, "check writes no file; --output-dir is not allowed"},
        {{"layout", "a.xlo", "b.xlo"}, "more than one FILE given ('b.xlo')"},
        {{"layout", "a.xlo", "--json"}, "-j, --json and --output-dir are only for check, format and convert"},
        {{"convert", "a.xlo", "--output-dir", ""}, "--output-dir needs a folder"},
    };
    for (const auto& each : cases) {
        const CRun run = RunCli(files.Path(), each.args);
        EXPECT_EQ(run.m_nExit, 2) << each.message;
        // rfind with position 0 can match only at the start, so this tests that the message comes
        // first; the usage follows it.
        EXPECT_EQ(run.m_strErr.rfind(std::string("korvel-cli: ") + each.message + "\n", 0), 0u) << run.m_strErr;
        EXPECT_NE(run.m_strErr.find("Usage: korvel-cli"), std::string::npos);
    }
}

}  // namespace
