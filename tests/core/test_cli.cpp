// korvel-cli as a user runs it: what each command prints and writes, its
// exit status, and how it treats wrong command lines.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "KorvelVersion.h"
#include "model/KorvelDoc.h"
#include "support/ScriptFiles.h"
#include "textio/DataFolder.h"
#include "xalo/DocumentFile.h"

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

// Where a run's standard output and error go; empty means a file that the
// run reads back.
struct CRedirection {
    std::string m_strOut;
    std::string m_strErr;
};

// Runs korvel-cli through the shell; `shellPrefix` comes before it on the
// command line (a limit, a timeout).
CRun RunCli(const std::vector<std::string>& args, const std::string& shellPrefix = "",
            const CRedirection& redirection = {})
{
    CTempFolder capture;
    const std::string out = redirection.m_strOut.empty() ? capture.Path() + "out" : redirection.m_strOut;
    const std::string err = redirection.m_strErr.empty() ? capture.Path() + "err" : redirection.m_strErr;
    std::string command = shellPrefix + Quoted(std::string(KORVEL_BIN_DIR) + "/korvel-cli");
    for (const std::string& arg : args) {
        command += ' ';
        command += Quoted(arg);
    }
    command += " >" + Quoted(out) + " 2>" + Quoted(err);
    const int status = std::system(command.c_str());
    CRun run;
    run.m_nExit = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    if (redirection.m_strOut.empty())
        run.m_strOut = ReadBytes(out);
    if (redirection.m_strErr.empty())
        run.m_strErr = ReadBytes(err);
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
    OpenDocument(document, input);
    const std::string written = ReadBytes(output);
    EXPECT_EQ(written, XaloText(document));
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
    ASSERT_GE(std::filesystem::file_size(input), 4u << 20);

    CKorvelDoc document;
    UseBuildData(document);
    OpenDocument(document, input);
    const std::string expected = XaloText(document);

    for (const char* tunables : {static_cast<const char*>(nullptr), "glibc.malloc.check=0"}) {
        SCOPED_TRACE(tunables ? tunables : "no tunables");
        if (tunables)
            setenv("GLIBC_TUNABLES", tunables, 1);
        else
            unsetenv("GLIBC_TUNABLES");
        const std::string output = files.Path() + "out.xlo";
        const CRun run = RunCli({"format", input, "-o", output, "--data-dir", data.Path()});
        EXPECT_EQ(run.m_nExit, 0) << run.m_strErr;
        EXPECT_EQ(run.m_strErr, "");
        EXPECT_TRUE(ReadBytes(output) == expected);
        EXPECT_EQ(RunCli({"check", input, "--data-dir", data.Path()}).m_nExit, 0);
    }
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

// The page never takes the place of its script, by whatever name the output
// leads to it: the same path, "./", a symbolic or a hard link, or the default
// XALO.html beside a script that is that file.
TEST_F(CliTest, ConvertNeverReplacesItsInput)
{
    const std::string script = Script(kAgent, "<act agent=\"a1\" act=\"Wave\"/>\n");
    const std::string input = files.Write("in.xlo", script);
    const std::string symlink = files.Path() + "symlink.xlo";
    const std::string hardlink = files.Path() + "hardlink.xlo";
    std::filesystem::create_symlink("in.xlo", symlink);
    std::filesystem::create_hard_link(input, hardlink);
    CTempFolder pages;
    const std::string page = pages.Write("XALO.html", script);
    const std::string toPage = pages.Path() + "script.xlo";
    std::filesystem::create_symlink("XALO.html", toPage);

    const std::string inFiles = "cd " + Quoted(files.Path()) + " && ";
    const struct {
        std::vector<std::string> args;
        std::string shellPrefix;
        std::string file;   // as named in the message
    } cases[] = {
        {{"convert", input, "-o", input}, "", input},
        {{"convert", "in.xlo", "-o", "./in.xlo"}, inFiles, "in.xlo"},
        {{"convert", input, "-o", symlink}, "", input},
        {{"convert", symlink, "-o", input}, "", symlink},
        {{"convert", input, "-o", hardlink}, "", input},
        {{"convert", page}, "", page},
        {{"convert", toPage}, "", toPage},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(::testing::PrintToString(each.args));
        const CRun run = RunCli(each.args, each.shellPrefix);
        EXPECT_EQ(run.m_nExit, 2);
        EXPECT_EQ(run.m_strErr, "korvel-cli: " + each.file + ": the output would replace the input\n");
        EXPECT_EQ(run.m_strOut, "");
    }
    EXPECT_EQ(ReadBytes(input), script);
    EXPECT_EQ(ReadBytes(page), script);
    EXPECT_TRUE(std::filesystem::is_symlink(symlink));
    EXPECT_TRUE(std::filesystem::is_symlink(toPage));
    EXPECT_EQ(std::filesystem::hard_link_count(input), 2u);
}

// A missing emotion file, or one that is not a regular file, is a message
// like the opening's: the page is still written, and the status is 1.
TEST_F(CliTest, ConvertWithoutItsEmotionFilesExitsOne)
{
    const std::string input = files.Write("in.xlo", Script(kAgent, "<act agent=\"a1\" act=\"Wave\"/>\n"));
    const std::string page = files.Path() + "page.html";
    const std::vector<std::string> args = {"convert", input, "-o", page, "--data-dir", data.Path()};

    const CRun neither = RunCli(args);
    EXPECT_EQ(neither.m_nExit, 1);
    EXPECT_EQ(neither.m_strErr, data.Path() + "MSAgent-emo.txt was not found.\n" + data.Path() +
                                    "Tovik-emo.txt was not found.\n");
    EXPECT_TRUE(std::filesystem::exists(page));

    data.Write("MSAgent-emo.txt", ReadBytes(BuildDataFolder() + "MSAgent-emo.txt"));
    std::filesystem::create_directory(data.Path() + "Tovik-emo.txt");
    std::filesystem::remove(page);
    const CRun folder = RunCli(args);
    EXPECT_EQ(folder.m_nExit, 1);
    EXPECT_EQ(folder.m_strErr, data.Path() + "Tovik-emo.txt contains an incorrect path.\n");
    EXPECT_TRUE(std::filesystem::exists(page));

    std::filesystem::remove(data.Path() + "Tovik-emo.txt");
    data.Write("Tovik-emo.txt", ReadBytes(BuildDataFolder() + "Tovik-emo.txt"));
    const CRun both = RunCli(args);
    EXPECT_EQ(both.m_nExit, 0);
    EXPECT_EQ(both.m_strErr, "");
}

// The speak statements of a page, one a line.
std::string SpeakStatements(const std::string& page)
{
    std::istringstream lines(page);
    std::string statements;
    for (std::string line; std::getline(lines, line);) {
        const std::size_t at = line.find("a1.Speak(");
        if (at != std::string::npos)
            statements += line.substr(at, line.find(");", at) + 2 - at) + "\n";
    }
    return statements;
}

// An emotion colours the next sentence with its intensity and the one after
// with half of it, also where twice the intensity lies beyond int; below
// that, the page is what conversion has always written.
TEST_F(CliTest, ConvertColoursSpeechWithAnyEmotionIntensity)
{
    const std::string emotions = "#moods happy neutral unhappy\nPleased 1 0 0\n#speech\nspeed 10 0 -10\n"
                                 "volume 5 0 -5\npitch 20 0 -20\n#emotions joy\nSurprised 1\n#speech\n"
                                 "speed 30\nvolume 10\npitch 40\n#end\n";
    for (const char* name : {"MSAgent-emo.txt", "Tovik-emo.txt"})
        data.Write(name, emotions);
    const struct {
        const char* intensity;
        const char* statements;   // of the sentences One and Two
    } cases[] = {
        {"80", R"(a1.Speak("\\spd=158\\ \\vol=39972\\ \\pit=137\\One");
a1.Speak("\\spd=153\\ \\vol=38662\\ \\pit=132\\Two");
)"},
        {"1073741823", R"(a1.Speak("\\spd=65676\\ \\vol=16419499\\ \\pit=65655\\One");
a1.Speak("\\spd=46481\\ \\vol=11620737\\ \\pit=46460\\Two");
)"},
        {"1073741824", R"(a1.Speak("\\spd=65677\\ \\vol=16419500\\ \\pit=65656\\One");
a1.Speak("\\spd=46481\\ \\vol=11620737\\ \\pit=46460\\Two");
)"},
        {"2147483647", R"(a1.Speak("\\spd=92822\\ \\vol=23205975\\ \\pit=92801\\One");
a1.Speak("\\spd=65676\\ \\vol=16419499\\ \\pit=65655\\Two");
)"},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.intensity);
        const std::string input = files.Write(
            "in.xlo", Script(kAgent, "<scene agents=\"a1\"><page ref=\"p.html\"><speak agent=\"a1\">\n"
                                     "<emotion assign=\"a1:joy(" + std::string(each.intensity) + ")\"/>\n"
                                     "One\n<!-- -->\nTwo\n</speak></page></scene>\n"));
        const std::string page = files.Path() + "page.html";
        const CRun run = RunCli({"convert", input, "-o", page, "--data-dir", data.Path()});
        EXPECT_EQ(run.m_nExit, 0) << run.m_strErr;
        EXPECT_EQ(SpeakStatements(ReadBytes(page)), each.statements);
    }
}

// The opening's messages make layout's status 1, as with the other
// commands; what it prints stays the layout alone.
TEST_F(CliTest, LayoutExitsOneAfterAnOpeningWithMessages)
{
    const std::string clean = files.Write("clean.xlo", Script(kAgent, "<act agent=\"a1\" act=\"Wave\"/>\n"));
    const std::string faulty = files.Write("faulty.xlo", Script(kAgent, "<act agent=\"a1\" act=\"Wave\"/>\n"
                                                                        "<goto to=\"end\"/>\n"));
    const CRun silent = RunCli({"layout", clean, "--data-dir", data.Path()});
    EXPECT_EQ(silent.m_nExit, 0);
    const CRun problems = RunCli({"layout", faulty, "--data-dir", data.Path()});
    EXPECT_EQ(problems.m_nExit, 1);
    EXPECT_EQ(problems.m_strErr, "");
    EXPECT_EQ(problems.m_strOut.rfind("width ", 0), 0u) << problems.m_strOut;
    EXPECT_NE(problems.m_strOut.find("\nscroll "), std::string::npos);
}

// With --contents every box and column is wider by the same 200 pixels: the
// second branch of the par starts one wide column to the right. Without it,
// the layout is the one of boxes without contents; only layout takes it.
TEST_F(CliTest, LayoutWithContentsWidensEveryColumn)
{
    const std::string script =
        files.Write("par.xlo", Script(kAgent, "<act agent=\"a1\" act=\"Wave\"/>\n"
                                              "<par><seq><pause pause=\"5\"/></seq><seq><wait target=\"ready\"/></seq></par>\n"));
    const std::string points = "point 20 10 main 1\npoint 20 40 main 2\npoint 20 45 1/b0 1\npoint 20 75 1/b0 2\n";
    const std::string end = "point 20 80 main 3\nscroll -10 -10 0 0\n";
    const CRun plain = RunCli({"layout", script, "--data-dir", data.Path()});
    EXPECT_EQ(plain.m_nExit, 0) << plain.m_strErr;
    EXPECT_EQ(plain.m_strOut, "width 95\n"
                              "zone 1 0 s 10 10 105 40 0\nzone 2 1 s 10 40 200 45 1\nzone 3 2 c 10 45 105 75 1/b0/0\n"
                              "zone 4 2 c 105 45 200 75 1/b1/0\nzone 5 2 s 10 75 200 80 1\n" +
                                  points + "point 115 45 1/b1 1\npoint 115 75 1/b1 2\n" + end);
    const CRun wide = RunCli({"layout", script, "--contents", "--data-dir", data.Path()});
    EXPECT_EQ(wide.m_nExit, 0) << wide.m_strErr;
    EXPECT_EQ(wide.m_strOut, "width 295\n"
                             "zone 1 0 s 10 10 305 40 0\nzone 2 1 s 10 40 600 45 1\nzone 3 2 c 10 45 305 75 1/b0/0\n"
                             "zone 4 2 c 305 45 600 75 1/b1/0\nzone 5 2 s 10 75 600 80 1\n" +
                                 points + "point 315 45 1/b1 1\npoint 315 75 1/b1 2\n" + end);
    const CRun check = RunCli({"check", script, "--contents", "--data-dir", data.Path()});
    EXPECT_EQ(check.m_nExit, 2);
    EXPECT_NE(check.m_strErr.find("--contents is only for layout"), std::string::npos) << check.m_strErr;
}

// Output that does not get out fails the command with the reason, whether
// the stream filled up during the run or at its end; a stream the command
// does not write to does not matter.
TEST_F(CliTest, OutputThatCannotBeWrittenEndsWithStatusTwo)
{
    const std::string clean = files.Write("clean.xlo", Script(kAgent, "<act agent=\"a1\" act=\"Wave\"/>\n"));
    const std::string faulty = files.Write("faulty.xlo", Script(kAgent, "<goto to=\"end\"/>\n"));
    std::string body;
    for (int i = 0; i < 5000; ++i)
        body += "<pause pause=\"1\"/>\n";
    const std::string large = files.Write("large.xlo", Script(kAgent, body));
    const std::string page = files.Path() + "page.html";
    const std::string noSpace = "korvel-cli: cannot write the output: No space left on device\n";
    const CRedirection fullOut = {"/dev/full", ""};
    const CRedirection fullErr = {"", "/dev/full"};
    const struct {
        std::vector<std::string> args;
        CRedirection redirection;
        int exit;
        std::string err;   // when it is not the full one
    } cases[] = {
        {{"layout", clean}, fullOut, 2, noSpace},
        {{"layout", large}, fullOut, 2, noSpace},
        {{"check", faulty}, fullOut, 2, noSpace},
        {{"--help"}, fullOut, 2, noSpace},
        {{"convert", faulty, "-o", page}, fullErr, 2, ""},
        {{"check", "--verbose"}, fullErr, 2, ""},
        {{"convert", clean, "-o", page}, fullOut, 0, ""},
        {{"check", faulty}, fullErr, 1, ""},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(::testing::PrintToString(each.args) + " to " + each.redirection.m_strOut +
                     each.redirection.m_strErr);
        const CRun run = RunCli(each.args, "", each.redirection);
        EXPECT_EQ(run.m_nExit, each.exit);
        EXPECT_EQ(run.m_strErr, each.err);
    }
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

struct CCappedRun {
    int m_nExit = -1;     // -1 when a signal ended it
    int m_nSignal = 0;
    std::string m_strOut;
    std::string m_strErr;
};

// Runs korvel-cli in a child whose address space is capped at `cap` bytes.
CCappedRun RunCliCapped(const std::vector<std::string>& args, rlim_t cap)
{
    CTempFolder capture;
    const std::string out = capture.Path() + "out";
    const std::string err = capture.Path() + "err";
    const std::string program = std::string(KORVEL_BIN_DIR) + "/korvel-cli";
    std::vector<char*> argv = {const_cast<char*>(program.c_str())};
    for (const std::string& arg : args)
        argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    const pid_t child = fork();
    if (child == 0) {
        // Only calls that are safe after fork from here on.
        const int outFd = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int errFd = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const rlimit noCore = {0, 0};
        const rlimit space = {cap, cap};
        if (outFd < 0 || errFd < 0 || dup2(outFd, STDOUT_FILENO) < 0 || dup2(errFd, STDERR_FILENO) < 0 ||
            setrlimit(RLIMIT_CORE, &noCore) != 0 || setrlimit(RLIMIT_AS, &space) != 0)
            _exit(126);
        execv(program.c_str(), argv.data());
        _exit(127);
    }
    int status = 0;
    CCappedRun run;
    if (child < 0 || waitpid(child, &status, 0) != child)
        return run;
    run.m_nExit = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.m_nSignal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
    run.m_strOut = ReadBytes(out);
    run.m_strErr = ReadBytes(err);
    return run;
}

// The smallest cap, in steps of 256 KB, under which the program starts and
// prints its usage: below it the loader gives up before main.
rlim_t SmallestCapToStart()
{
    constexpr rlim_t kStep = 256 << 10;
    for (rlim_t cap = 16 * kStep; cap <= 256 * kStep; cap += kStep) {
        if (RunCliCapped({"--help"}, cap).m_nExit == 0)
            return cap;
    }
    return 0;
}

// From just above the smallest cap that lets the program start (the longer
// command lines must not tip the loader over) to 2 MB more, none of them
// enough for a 1 MB script: whatever allocation runs out first (the command
// line's, the first of the opening, one of the output), each run ends with
// the one line and status 2, never with an abort.
TEST_F(CliTest, RunningOutOfMemoryNeverAborts)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the address sanitizer needs more address space than the cap";
#endif
    std::string body;
    while (body.size() < (1u << 20))
        body += "<pause pause=\"" + std::to_string(body.size()) + "\"/>\n";
    const std::string script = files.Write("script.xlo", Script(kAgent, body));
    const rlim_t start = SmallestCapToStart();
    ASSERT_NE(start, 0u) << "the program does not start under any cap";

    const std::string output = files.Path() + "out";
    for (rlim_t cap = start + (256 << 10); cap <= start + (2u << 20); cap += 128 << 10) {
        for (const char* command : {"check", "layout", "format", "convert"}) {
            std::vector<std::string> args = {command, script, "--data-dir", data.Path()};
            if (std::string(command) == "format" || std::string(command) == "convert")
                args.insert(args.end(), {"-o", output});
            for (int attempt = 0; attempt < 2; ++attempt) {
                SCOPED_TRACE(std::string(command) + " under " + std::to_string(cap >> 10) + " KB");
                const CCappedRun run = RunCliCapped(args, cap);
                EXPECT_EQ(run.m_nSignal, 0) << strsignal(run.m_nSignal) << "\n" << run.m_strErr;
                EXPECT_EQ(run.m_nExit, 2);
                EXPECT_EQ(run.m_strErr, "korvel-cli: " + script + ": not enough memory\n");
                EXPECT_EQ(run.m_strOut, "");
            }
        }
    }
    EXPECT_FALSE(std::filesystem::exists(output));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(files.Path()),
                            std::filesystem::directory_iterator()), 1)
        << "a temporary file stayed behind";
}

TEST(CliArguments, WrongCommandLinesShowTheUsage)
{
    const struct {
        std::vector<std::string> args;
        const char* message;
    } cases[] = {
        {{}, "no command given"},
        {{"lint", "a.xlo"}, "unknown command 'lint'"},
        {{"check"}, "check needs a FILE"},
        {{"layout", "a.xlo", "b.xlo"}, "more than one FILE given ('b.xlo')"},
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
        EXPECT_EQ(run.m_strErr.rfind(std::string("korvel-cli: ") + each.message + "\n", 0), 0u)
            << run.m_strErr;
        EXPECT_NE(run.m_strErr.find("Usage: korvel-cli check FILE"), std::string::npos);
    }
}

TEST(CliArguments, HelpGoesToStandardOutput)
{
    for (const char* help : {"--help", "-h"}) {
        const CRun run = RunCli({"format", help});
        EXPECT_EQ(run.m_nExit, 0);
        EXPECT_EQ(run.m_strOut.rfind("Usage: korvel-cli check FILE [--lint] [--data-dir DIR]\n", 0), 0u);
        EXPECT_NE(run.m_strOut.find("korvel-cli format FILE -o OUT [--force] [--data-dir DIR]\n"),
                  std::string::npos);
        EXPECT_EQ(run.m_strErr, "");
    }
}

TEST(CliArguments, VersionGoesToStandardOutputWhateverElseIsGiven)
{
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"--version"}, {"check", "missing.xlo", "--version"}}) {
        const CRun run = RunCli(args);
        EXPECT_EQ(run.m_nExit, 0);
        EXPECT_EQ(run.m_strOut, std::string("korvel-cli ") + kKorvelVersion + "\n");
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
