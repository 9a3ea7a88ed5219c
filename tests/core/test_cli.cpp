// korvel-cli as a user runs it: what each command prints and writes, its
// exit status, and how it treats wrong command lines.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "model/KorvelDoc.h"
#include "support/ScriptFiles.h"
#include "textio/DataFolder.h"

namespace {

// Runs korvel-cli as a separate process through the shell and checks its exit status and the exact
// text of its two output streams. RunCli quotes the arguments, sends both streams to files in a
// temporary folder and reads them back into a CRun. Where a written script must match the
// editor's, the test opens the same input in this process with CKorvelDoc and compares the bytes.
// The CliTest fixture supplies a folder for scripts and a data folder that a test may alter, while
// the command line tests need no files. In the expectations 0 means no messages, 1 means the
// script opened with messages and 2 means the command was refused or failed.
struct CRun {
    // Stays -1 for a run that did not end by exiting, a value no expected status equals.
    int m_nExit = -1;
    std::string m_strOut;
    std::string m_strErr;
};

// Between single quotes the shell takes everything literally except a single quote, so that one
// closes the string, adds an escaped quote and opens it again: it's becomes 'it'\''s'. An empty
// argument becomes '' and still reaches the program as an argument, which the case of -o with an
// empty name relies on.
std::string Quoted(const std::string& arg)
{
    std::string quoted = "'";
    for (char c : arg) {
        if (c == '\'')
            quoted += "'\\''";
        else
            quoted += c;
    }
    quoted += '\'';
    return quoted;
}

// Runs korvel-cli through the shell; `shellPrefix` comes before it on the
// command line (a limit, a timeout).
CRun RunCli(const std::vector<std::string>& args, const std::string& shellPrefix = "")
{
    CTempFolder capture;
    // The prefix goes in unquoted so that it stays shell syntax, and it must bring its own
    // trailing space or operator. With a prefix ending in && the redirections added below apply to
    // korvel-cli alone, not to the command before it.
    std::string command = shellPrefix + Quoted(std::string(KORVEL_BIN_DIR) + "/korvel-cli");
    for (const std::string& arg : args) {
        command += ' ';
        command += Quoted(arg);
    }
    command += " >";
    command += Quoted(capture.Path() + "out");
    command += " 2>";
    command += Quoted(capture.Path() + "err");
    const int status = std::system(command.c_str());
    CRun run;
    // The status is that of the shell. When the program dies of a signal the shell normally exits
    // with 128 plus the signal number, so a crash tends to show up here as a number such as 134
    // rather than as -1.
    run.m_nExit = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.m_strOut = ReadBytes(capture.Path() + "out");
    run.m_strErr = ReadBytes(capture.Path() + "err");
    return run;
}

// The scripts below refer to this agent by its id a1, so the two must be changed together.
const char kAgent[] = "<agent id=\"a1\" character=\"Merlin\" system=\"MSAgent\" x=\"0\" y=\"0\"/>\n";

class CliTest : public ::testing::Test {
protected:
    // Copies the two definition files, so a test can overwrite one without touching the build's
    // own data. Other data files are not there unless a test adds them.
    CliTest()
    {
        for (const char* name : {"xaloattribute.txt", "xalomaf.txt"})
            data.Write(name, ReadBytes(BuildDataFolder() + name));
    }

    CTempFolder files;
    CTempFolder data;
};

TEST_F(CliTest, CheckPrintsWhatTheEditorWouldShow)
{
    const std::string clean = files.Write("clean.xlo", Script(kAgent, "<act agent=\"a1\" act=\"Wave\"/>\n"));
    // Carries two problems: the attribute mood on speak, and a goto to a label that nothing
    // defines.
    const std::string faulty = files.Write(
        "faulty.xlo", Script(kAgent, "<speak agent=\"a1\" mood=\"x\">\n</speak>\n<goto to=\"end\"/>\n"));
    // The folder is given here without its final slash and further down with it; both spellings
    // have to work.
    const std::string data_dir = data.Path().substr(0, data.Path().size() - 1);   // no '/'

    const CRun silent = RunCli({"check", clean});   // the data files beside the program
    EXPECT_EQ(silent.m_nExit, 0);
    EXPECT_EQ(silent.m_strOut, "");
    EXPECT_EQ(silent.m_strErr, "");

    const CRun problems = RunCli({"check", "--data-dir", data_dir, faulty});
    EXPECT_EQ(problems.m_nExit, 1);
    // For check the messages are the result and go to standard output; format and convert send
    // theirs to standard error.
    EXPECT_EQ(problems.m_strOut, "------ XALO ATTRIBUTE ERROR(S) ------\n"
                                 "Unknown attribute for tag:speak\n"
                                 "Label \"end\" used but not defined!\n");
    EXPECT_EQ(problems.m_strErr, "");

    // Replaces the definitions with a single line that the reader complains about. Its message
    // then comes first, and the undefined label is no longer reported for the same script.
    data.Write("xalomaf.txt", "doc (body)\n");
    // Here the option follows the file, where the run above had it in front, so both orders are
    // covered.
    const CRun box = RunCli({"check", faulty, "--data-dir", data.Path()});
    EXPECT_EQ(box.m_nExit, 1);
    EXPECT_EQ(box.m_strOut, "A character outside branch definition!\ndoc (body)\n"
                            "------ XALO ATTRIBUTE ERROR(S) ------\n"
                            "Unknown attribute for tag:speak\n");
}

TEST_F(CliTest, FilesThatCannotBeReadEndWithTheStandardMessage)
{
    const std::string script = files.Write("a.xlo", Script("", ""));
    CTempFolder empty;
    // Two rows lack the input, one lacks the data files and one has no folder to write to. The
    // rows using the existing script get past reading it, so the message must be about the other
    // path. The empty folder lacks both definition files, yet one message naming xaloattribute.txt
    // is expected.
    const struct {
        std::vector<std::string> args;
        std::string message;
    } cases[] = {
        {{"check", files.Path() + "missing.xlo"}, files.Path() + "missing.xlo was not found.\n"},
        {{"check", script, "--data-dir", empty.Path()}, empty.Path() + "xaloattribute.txt was not found.\n"},
        {{"format", files.Path() + "missing.xlo", "-o", files.Path() + "out.xlo"},
         files.Path() + "missing.xlo was not found.\n"},
        {{"format", script, "-o", files.Path() + "no/such/folder/out.xlo"},
         files.Path() + "no/such/folder/out.xlo contains an incorrect path.\n"},
    };
    for (const auto& each : cases) {
        const CRun run = RunCli(each.args);
        EXPECT_EQ(run.m_nExit, 2) << each.message;
        EXPECT_EQ(run.m_strErr, each.message);
        EXPECT_EQ(run.m_strOut, "");
    }
    // This was the output of the row whose input is missing: a failed reading must not leave a
    // file behind.
    EXPECT_FALSE(std::filesystem::exists(files.Path() + "out.xlo"));
}

TEST_F(CliTest, FormatSavesTheScriptAsTheEditorWould)
{
    // Hand-written: LF line ends, its own indentation, an unknown attribute.
    const std::string input = files.Write(
        "in.xlo", "<xalo><head>\n" + std::string(kAgent) +
                      "</head><body><seq>\n<scene agents=\"a1\"><page ref=\"p\">\n"
                      "<speak agent=\"a1\" extra=\"1\">Hello</speak>\n"
                      "</page></scene></seq></body></xalo>\n");
    const std::string output = files.Path() + "out.xlo";
    const CRun run = RunCli({"format", input, "-o", output, "--data-dir", data.Path()});
    EXPECT_EQ(run.m_nExit, 1) << "the opening had messages";
    EXPECT_EQ(run.m_strErr, "------ XALO ATTRIBUTE ERROR(S) ------\nUnknown attribute for tag:speak\n");
    EXPECT_EQ(run.m_strOut, "");

    CKorvelDoc document;
    UseBuildData(document);
    // The result is not checked because this input is meant to open with a message. The build's
    // data files match the copies given to the program, so both sides read the script by the same
    // definitions.
    document.OnOpenDocument(input);
    const std::string written = ReadBytes(output);
    EXPECT_EQ(written, document.WriteXaloText());
    // A check that does not depend on the document class: the input had bare LF and no
    // indentation, the output has CRLF and twelve spaces before the text.
    EXPECT_NE(written.find("\r\n            Hello\r\n"), std::string::npos);
}

TEST_F(CliTest, ConvertWritesThePresentationPage)
{
    const std::string input = files.Write("in.xlo", Script(kAgent, "<act agent=\"a1\" act=\"Wave\"/>\n"));
    const CRun run = RunCli({"convert", input, "-o", files.Path() + "page.html"});
    EXPECT_EQ(run.m_nExit, 0) << run.m_strErr;
    EXPECT_TRUE(std::filesystem::exists(files.Path() + "page.html"));
}

// A large script makes the program restart itself with huge heap pages; the
// restarted program must do exactly what a plain start does, whatever the
// user's own tunables say.
TEST_F(CliTest, LargeScriptsAreHandledAlikeAfterTheRestart)
{
    std::string body;
    for (int i = 0; i < 200000; ++i)
        body += "<pause pause=\"" + std::to_string(i) + "\"/>\n";
    const std::string input = files.Write("large.xlo", Script(kAgent, body));
    // Each line has 18 characters plus its digits, so the body alone is 4,688,890 bytes, above the
    // 4,194,304 required here. Shortening the loop would turn this into a test of a small script.
    ASSERT_GE(std::filesystem::file_size(input), 4u << 20);

    CKorvelDoc document;
    UseBuildData(document);
    document.OnOpenDocument(input);
    const std::string expected = document.WriteXaloText();

    // The cast gives both list elements the same type; a bare nullptr beside a string literal
    // would not let the loop deduce one.
    for (const char* tunables : {static_cast<const char*>(nullptr), "glibc.malloc.check=0"}) {
        SCOPED_TRACE(tunables ? tunables : "no tunables");
        // The variable is set in the test process because the shell and the program inherit its
        // environment. The pass without tunables clears it, so a value from the developer's own
        // session does not count.
        if (tunables)
            setenv("GLIBC_TUNABLES", tunables, 1);
        else
            unsetenv("GLIBC_TUNABLES");
        const std::string output = files.Path() + "out.xlo";
        const CRun run = RunCli({"format", input, "-o", output, "--data-dir", data.Path()});
        EXPECT_EQ(run.m_nExit, 0) << run.m_strErr;
        EXPECT_EQ(run.m_strErr, "");
        // Compared as a plain condition, so a mismatch does not print two texts of several
        // megabytes.
        EXPECT_TRUE(ReadBytes(output) == expected);
        EXPECT_EQ(RunCli({"check", input, "--data-dir", data.Path()}).m_nExit, 0);
    }
    // Keeps the value of the last pass from reaching programs started by later tests.
    unsetenv("GLIBC_TUNABLES");
}

// A file that opened with messages is only what the reader made of it:
// format does not put that in its place unless told to.
TEST_F(CliTest, FormatKeepsADamagedInputUnlessForced)
{
    const std::string damaged = Script(kAgent, "<act agent=\"a1\" act=\"Wave\" typo=\"1\"/>\n");
    const std::string messages = "------ XALO ATTRIBUTE ERROR(S) ------\nUnknown attribute for tag:act\n";
    const std::string input = files.Write("damaged.xlo", damaged);
    // A relative link target is resolved from the link's own folder, so this leads to the damaged
    // file beside it.
    std::filesystem::create_symlink("damaged.xlo", files.Path() + "link.xlo");
    // The message names the input even when -o names the link, so the two must be recognised as
    // the same file by where they lead, not by their spelling.
    const std::string refusal = "korvel-cli: not writing over " + input +
                                ", which opened with errors (--force writes it anyway)\n";
    for (const std::string& output : {input, files.Path() + "link.xlo"}) {
        const CRun run = RunCli({"format", input, "-o", output, "--data-dir", data.Path()});
        EXPECT_EQ(run.m_nExit, 2) << output;
        EXPECT_EQ(run.m_strErr, messages + refusal);
        EXPECT_EQ(ReadBytes(input), damaged);
    }

    const CRun forced = RunCli({"format", input, "-o", input, "--force", "--data-dir", data.Path()});
    // Forcing allows the writing but does not hide the messages: the status is still 1.
    EXPECT_EQ(forced.m_nExit, 1);
    EXPECT_EQ(forced.m_strErr, messages);
    EXPECT_NE(ReadBytes(input), damaged);
    // Searching backwards from position 0 can match only at the start, so a result of 0 means the
    // text begins with this.
    EXPECT_EQ(ReadBytes(input).rfind("<xalo>\r\n", 0), 0u);

    // Once clean, the file is formatted in place without asking.
    const std::string clean = files.Write("clean.xlo", Script(kAgent, "<act agent=\"a1\" act=\"Wave\"/>\n"));
    const CRun again = RunCli({"format", clean, "-o", clean, "--data-dir", data.Path()});
    EXPECT_EQ(again.m_nExit, 0);
    EXPECT_EQ(again.m_strErr, "");
    // The first LF must directly follow the first CR. For a text starting with <xalo> and CRLF,
    // the pair is found at 6 and the LF at 7. With bare LF line ends the pair is not found, npos +
    // 1 wraps to 0, and the comparison fails.
    EXPECT_EQ(ReadBytes(clean).find('\n'), ReadBytes(clean).find("\r\n") + 1);
}

TEST_F(CliTest, ConvertReportsTheOpeningsMessagesAndStillWrites)
{
    const std::string input =
        files.Write("in.xlo", Script(kAgent, "<act agent=\"a1\" act=\"Wave\" typo=\"1\"/>\n"));
    const CRun run = RunCli({"convert", input, "-o", files.Path() + "page.html", "--data-dir", data.Path()});
    EXPECT_EQ(run.m_nExit, 1);
    // Only the beginning is compared, so convert may add lines of its own after the opening's
    // messages.
    EXPECT_EQ(run.m_strErr.rfind("------ XALO ATTRIBUTE ERROR(S) ------\nUnknown attribute for tag:act\n", 0), 0u)
        << run.m_strErr;
    EXPECT_TRUE(std::filesystem::exists(files.Path() + "page.html"));
}

// Written files replace only regular files, through any links; read files
// are refused at once when they are not regular files (a pipe would make the
// program wait for ever: the timeout ends a regression).
TEST_F(CliTest, OnlyRegularFilesAreReadOrReplaced)
{
    for (const char* name : {"MSAgent-emo.txt", "Tovik-emo.txt"})   // convert reads them
        data.Write(name, ReadBytes(BuildDataFolder() + name));
    const std::string input = files.Write("in.xlo", Script(kAgent, "<act agent=\"a1\" act=\"Wave\"/>\n"));
    const std::string pipe = files.Path() + "pipe";
    ASSERT_EQ(mkfifo(pipe.c_str(), 0644), 0);
    const std::string folder = files.Path() + "folder";
    std::filesystem::create_directory(folder);
    // The first three rows have an unsuitable output, the last three an unsuitable input. A folder
    // gets a different message from a pipe. The last row gives convert no -o and still expects the
    // message about the file, not the usage.
    const struct {
        std::vector<std::string> args;
        std::string message;
    } cases[] = {
        {{"format", input, "-o", pipe}, pipe + " is not a regular file.\n"},
        {{"convert", input, "-o", pipe}, pipe + " is not a regular file.\n"},
        {{"format", input, "-o", folder}, folder + " contains an incorrect path.\n"},
        {{"check", pipe}, pipe + " is not a regular file.\n"},
        {{"format", pipe, "-o", files.Path() + "out.xlo"}, pipe + " is not a regular file.\n"},
        {{"convert", folder}, folder + " contains an incorrect path.\n"},
    };
    for (const auto& each : cases) {
        std::vector<std::string> args = each.args;
        args.insert(args.end(), {"--data-dir", data.Path()});
        // When the time runs out, timeout itself exits with 124, so a hanging program fails the
        // status check below.
        const CRun run = RunCli(args, "timeout 20 ");
        EXPECT_EQ(run.m_nExit, 2) << each.message;
        EXPECT_EQ(run.m_strErr, each.message);
    }
    // Refusing is not enough: the pipe must not have been replaced by a regular file, nor anything
    // left inside the folder.
    EXPECT_TRUE(std::filesystem::is_fifo(pipe));
    EXPECT_TRUE(std::filesystem::is_empty(folder));
    EXPECT_FALSE(std::filesystem::exists(files.Path() + "out.xlo"));

    // Through a link, the file it leads to is written and the link stays.
    const std::string real = files.Write("real.xlo", "old");
    std::filesystem::create_symlink("real.xlo", files.Path() + "link.xlo");
    const CRun run = RunCli({"format", input, "-o", files.Path() + "link.xlo", "--data-dir", data.Path()});
    EXPECT_EQ(run.m_nExit, 0) << run.m_strErr;
    EXPECT_TRUE(std::filesystem::is_symlink(files.Path() + "link.xlo"));
    EXPECT_EQ(ReadBytes(real).rfind("<xalo>\r\n", 0), 0u);
}

// Under a cap on its address space that a small script fits in but a large
// one does not, every command ends with one line and status 2 (an abort
// would give 134).
TEST_F(CliTest, RunningOutOfMemoryEndsWithOneLine)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the address sanitizer needs more address space than the cap";
#endif
    std::string body;
    // Gives a body of about 19 MB, which fits under the cap as bare text but not together with
    // what the program builds from it.
    for (int i = 0; i < 800000; ++i)
        body += "<pause pause=\"" + std::to_string(i) + "\"/>\n";
    const std::string large = files.Write("large.xlo", Script(kAgent, body));
    const std::string small = files.Write("small.xlo", Script(kAgent, "<pause pause=\"1\"/>\n"));
    // The limit counts units of 1024 bytes, so this is about 49 MB. It is set in the shell that
    // starts the program and ends with it, leaving the test process alone; && keeps the program
    // from running uncapped if the limit cannot be set.
    const std::string cap = "ulimit -v 48000 && ";
    // Both premises are checked first: the small script works under the cap and the large one
    // works without it, so a failure below comes from the two combined.
    ASSERT_EQ(RunCli({"check", small, "--data-dir", data.Path()}, cap).m_nExit, 0) << "the cap is too small";
    ASSERT_EQ(RunCli({"check", large, "--data-dir", data.Path()}).m_nExit, 0);

    const std::string output = files.Path() + "out";
    for (const char* command : {"check", "format", "convert"}) {
        std::vector<std::string> args = {command, large, "--data-dir", data.Path()};
        // check would refuse -o as a wrong command line, also with status 2, and hide the case
        // meant here.
        if (std::string(command) != "check")
            args.insert(args.end(), {"-o", output});
        const CRun run = RunCli(args, cap);
        EXPECT_EQ(run.m_nExit, 2) << command;
        EXPECT_EQ(run.m_strErr, "korvel-cli: " + large + ": not enough memory\n") << command;
        EXPECT_EQ(run.m_strOut, "") << command;
    }
    EXPECT_FALSE(std::filesystem::exists(output));
}

TEST(CliArguments, WrongCommandLinesShowTheUsage)
{
    // The scripts named here are not created, yet the messages expected are about the arguments:
    // the command line must be judged before a file is opened.
    const struct {
        std::vector<std::string> args;
        const char* message;
    } cases[] = {
        {{}, "no command given"},
        {{"lint", "a.xlo"}, "unknown command 'lint'"},
        {{"check"}, "check needs a FILE"},
        {{"check", "a.xlo", "b.xlo"}, "more than one FILE given ('b.xlo')"},
        {{"check", "a.xlo", "--verbose"}, "unknown option '--verbose'"},
        {{"check", "a.xlo", "-o", "out.xlo"}, "check writes no file; -o is not allowed"},
        {{"format", "a.xlo"}, "format needs -o OUT"},
        {{"format", "a.xlo", "-o"}, "-o needs a value"},
        {{"format", "a.xlo", "-o", ""}, "-o needs a file name"},
        {{"convert", "a.xlo", "-o", "x", "-o", "y"}, "-o given twice"},
        {{"convert", "a.xlo", "--data-dir"}, "--data-dir needs a value"},
        {{"a.xlo", "check"}, "unknown command 'a.xlo'"},
        {{"check", "a.xlo", "--force"}, "only format takes --force"},
        {{"convert", "a.xlo", "--force"}, "only format takes --force"},
    };
    for (const auto& each : cases) {
        const CRun run = RunCli(each.args);
        EXPECT_EQ(run.m_nExit, 2) << each.message;
        EXPECT_EQ(run.m_strOut, "");
        // The specific message has to come first; the usage may follow anywhere after it.
        EXPECT_EQ(run.m_strErr.rfind(std::string("korvel-cli: ") + each.message + "\n", 0), 0u)
            << run.m_strErr;
        EXPECT_NE(run.m_strErr.find("Usage: korvel-cli check FILE"), std::string::npos);
    }
}

TEST(CliArguments, HelpGoesToStandardOutput)
{
    for (const char* help : {"--help", "-h"}) {
        // format without a file or -o would be an error, so asking for help must win over missing
        // arguments.
        const CRun run = RunCli({"format", help});
        EXPECT_EQ(run.m_nExit, 0);
        EXPECT_EQ(run.m_strOut.rfind("Usage: korvel-cli check FILE [--data-dir DIR]\n", 0), 0u);
        EXPECT_NE(run.m_strOut.find("korvel-cli format FILE -o OUT [--force] [--data-dir DIR]\n"),
                  std::string::npos);
        EXPECT_EQ(run.m_strErr, "");
    }
}

TEST(DataFolder, ProgramFolderWhenItHoldsTheDefinitionsElseTheShareFolder)
{
    CTempFolder installed;
    // The path is compared as text: the relative part is appended as it stands, and the share
    // folder need not exist.
    EXPECT_EQ(DataFolderForExecutable(installed.Path() + "korvel"),
              installed.Path() + "../share/korvel/");
    // An empty file is enough, since its presence decides and not its content.
    installed.Write("xalomaf.txt", "");
    EXPECT_EQ(DataFolderForExecutable(installed.Path() + "korvel"), installed.Path());
    // The tests run beside the build's data files.
    EXPECT_EQ(std::filesystem::canonical(ProgramDataFolder()),
              std::filesystem::canonical(BuildDataFolder()));
}

} // namespace
