// The example scripts, run through korvel-cli run on small folders of
// scripts as an author would run them.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "support/ScriptFiles.h"

namespace {

// Runs the example scripts of examples/scripts through the built korvel-cli and checks what they
// print, how they exit and what they do to the files given to them. Each test writes small scripts
// into a temporary folder, hands their paths to one example through RunExample and reads the files
// back. Script, kTwoAgents and OnStage put the input texts together, so a test spells out little
// more than the elements it is about.
struct CRun {
    int m_nExit = -1;
    std::string m_strOut;
    std::string m_strErr;
};

// Inside single quotes the shell takes every character as it is, except the single quote itself.
// Each of those closes the quoted part, adds an escaped quote and opens a new part: it's becomes
// 'it'\''s'.
std::string Quoted(const std::string& arg)
{
    std::string quoted = "'";
    for (char c : arg)
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

CRun RunExample(const std::string& example, const std::vector<std::string>& args)
{
    CTempFolder capture;
    std::string command = Quoted(std::string(KORVEL_BIN_DIR) + "/korvel-cli") + " run " +
                          Quoted(std::string(KORVEL_SOURCE_DIR) + "/examples/scripts/" + example);
    for (const std::string& arg : args)
        command += ' ' + Quoted(arg);
    command += " >" + Quoted(capture.Path() + "out") + " 2>" + Quoted(capture.Path() + "err");
    const int status = std::system(command.c_str());
    // The values are given in the order in which CRun declares its members, so a change of that
    // order has to be made here too. The captured files are read before `capture` goes out of
    // scope.
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadBytes(capture.Path() + "out"),
            ReadBytes(capture.Path() + "err")};
}

// The search goes on one character after the start of each match, so overlapping matches count as
// well: "aa" is found twice in "aaa".
std::size_t Count(const std::string& text, const std::string& part)
{
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

const char kTwoAgents[] =
    "<agent id=\"Ada\" character=\"Ada\" system=\"Tovik\" x=\"0\" y=\"0\"/>\n"
    "<agent id=\"Bo\" character=\"Bo\" system=\"Tovik\" x=\"0\" y=\"0\"/>\n";

std::string OnStage(const std::string& body)
{
    return "<scene agents=\"Ada,Bo\">\n<page ref=\"p.html\">\n" + body + "</page>\n</scene>\n";
}

TEST(ScriptExamples, RenameAgentRenamesItInEveryScriptOfTheFolder)
{
    CTempFolder folder;
    const std::string first = folder.Write(
        "one.xlo", Script(kTwoAgents, OnStage("<speak agent=\"Ada\">\nHi.\n</speak>\n"
                                              "<emotion assign=\"Ada:joy(40)\"/>\n")));
    const std::string second = folder.Write("two.xlo", Script(kTwoAgents, OnStage("<act agent=\"Ada\" act=\"Wave\"/>\n")));
    const std::string without = Script("<agent id=\"Bo\" character=\"Bo\" system=\"Tovik\" x=\"0\" y=\"0\"/>\n", "");
    // This script does not use the renamed agent. Its text is kept in `without` to show later that
    // the example did not rewrite the file.
    const std::string other = folder.Write("three.xlo", without);
    // Saving would lose the stray text: the file stays as it is.
    const std::string damaged = folder.Write(
        "four.xlo", Script(kTwoAgents, OnStage("<pause pause=\"5\">stray</pause>\n")));
    const std::string damagedBefore = ReadBytes(damaged);

    const CRun run = RunExample("rename-agent.js", {folder.Path(), "Ada", "Alma"});
    EXPECT_EQ(run.m_strErr, "");
    EXPECT_EQ(run.m_nExit, 0);
    // A file that cannot be saved is reported on standard output and does not stop the run: the
    // exit code stays 0 and the other files are still changed.
    EXPECT_NE(run.m_strOut.find(damaged + ": left alone: save: "), std::string::npos) << run.m_strOut;
    // The two are one.xlo and two.xlo. three.xlo has no Ada, and four.xlo is left alone.
    EXPECT_NE(run.m_strOut.find("2 file(s) changed\n"), std::string::npos) << run.m_strOut;
    for (const std::string& path : {first, second}) {
        const std::string text = ReadBytes(path);
        // These are the three ways in which the scripts refer to the agent: its own id, the agent
        // of an element and the list of the scene. A bare "Ada" is not searched for, because the
        // character attribute holds the same word and is not the agent's id.
        for (const char* use : {"id=\"Ada\"", "agent=\"Ada\"", "Ada,"})
            EXPECT_EQ(Count(text, use), 0u) << use << "\n" << text;
        EXPECT_NE(text.find("<agent id=\"Alma\""), std::string::npos) << text;
        EXPECT_NE(text.find("agents=\"Alma,Bo\""), std::string::npos) << text;
    }
    EXPECT_NE(ReadBytes(first).find("<speak agent=\"Alma\""), std::string::npos);
    // Here the name is only a part of the attribute's value, so the emotion and its intensity must
    // come through the renaming unharmed.
    EXPECT_NE(ReadBytes(first).find("Alma:joy(40)"), std::string::npos);
    EXPECT_EQ(ReadBytes(other), without);
    EXPECT_EQ(ReadBytes(damaged), damagedBefore);
}

TEST(ScriptExamples, PauseAfterSpeakFollowsEverySpeakOfTheAgentOnce)
{
    CTempFolder folder;
    // The speaks of Ada stand in the different places a walk through the script has to reach: on
    // the page, in a branch of a par, in a scene inside a consult's test, and last in the
    // sequence. The speak of Bo must not get a pause.
    const std::string file = folder.Write(
        "show.xlo",
        Script(kTwoAgents,
               OnStage("<speak agent=\"Ada\">\nOne.\n</speak>\n"
                       "<speak agent=\"Bo\">\nTwo.\n</speak>\n"
                       "<speak agent=\"Ada\">\nThree.\n</speak>\n<pause pause=\"50\"/>\n"
                       "<par>\n<seq>\n<speak agent=\"Ada\">\nFour.\n</speak>\n</seq>\n<seq>\n<pause pause=\"1\"/>\n</seq>\n</par>\n"
                       "<consult target=\"v\">\n<test value=\"1\">\n<scene agents=\"Ada,Bo\">\n<page ref=\"p.html\">\n"
                       "<speak agent=\"Ada\">\nFive.\n</speak>\n</page>\n</scene>\n</test>\n</consult>\n"
                       "<speak agent=\"Ada\">\nSix.\n</speak>\n")));
    const CRun run = RunExample("pause-after-speak.js", {file, "Ada"});
    EXPECT_EQ(run.m_strErr, "");
    // Three already has its pause; One, Four, Five and Six get one each.
    EXPECT_EQ(run.m_strOut, "4 pause(s) of 300 ms after Ada's speaks\n");
    const std::string text = ReadBytes(file);
    // No length was given to this run, so the added pauses have the example's default of 300. The
    // pause of 50 after Three is neither changed nor doubled.
    EXPECT_EQ(Count(text, "pause=\"300\""), 4u) << text;
    EXPECT_EQ(Count(text, "pause=\"50\""), 1u) << text;
    // A second run finds every speak followed by a pause.
    EXPECT_EQ(RunExample("pause-after-speak.js", {file, "Ada", "120"}).m_strOut,
              "0 pause(s) of 120 ms after Ada's speaks\n");
}

TEST(ScriptExamples, VoiceSheetWritesEverySentenceWithItsAgentAndPath)
{
    CTempFolder folder;
    // <NB/> splits the first speak into two sentences, which share one path in the sheet. The
    // comma and the double quotes in them are there to make the CSV quoting necessary.
    folder.Write("a.xlo", Script(kTwoAgents,
                                 OnStage("<speak agent=\"Ada\">\nHello, all.\n<NB/>\nSay \"cheese\".\n</speak>\n"
                                         "<pause pause=\"5\"/>\n"
                                         "<par>\n<seq>\n<think agent=\"Bo\">\nHm.\n</think>\n</seq>\n<seq>\n"
                                         "<pause pause=\"1\"/>\n<speak agent=\"Ada\">\nLate.\n</speak>\n</seq>\n</par>\n")));
    folder.Write("b.xlo", Script(kTwoAgents,
                                 OnStage("<consult target=\"v\">\n<test value=\"1\">\n<scene agents=\"Ada,Bo\">\n"
                                         "<page ref=\"p.html\">\n<speak agent=\"Bo\">\nYes.\n</speak>\n</page>\n"
                                         "</scene>\n</test>\n</consult>\n")));
    const std::string sheet = folder.Path() + "sheet.csv";
    const CRun run = RunExample("voice-sheet.js", {folder.Path(), sheet});
    EXPECT_EQ(run.m_strErr, "");
    EXPECT_EQ(run.m_strOut, "5 sentence(s) written to " + sheet + "\n");
    // In a path, elements count from 0, but branches and tests from 1: 2/b2/1 is element 2, the
    // par, then its second branch, then element 1, the speak after the pause. A field is quoted
    // when it holds a comma or a double quote, and quotes inside are doubled.
    EXPECT_EQ(ReadBytes(sheet),
              "file,path,agent,sentence\n"
              "a.xlo,0,Ada,\"Hello, all.\"\n"
              "a.xlo,0,Ada,\"Say \"\"cheese\"\".\"\n"
              "a.xlo,2/b1/0,Bo,Hm.\n"
              "a.xlo,2/b2/1,Ada,Late.\n"
              "b.xlo,0/t1/0,Bo,Yes.\n");
    // The third argument keeps the sentences of one agent: for Bo the thought "Hm." and the spoken
    // "Yes.", so a think counts like a speak.
    EXPECT_EQ(RunExample("voice-sheet.js", {folder.Path(), sheet, "Bo"}).m_strOut,
              "2 sentence(s) written to " + sheet + "\n");
}

TEST(ScriptExamples, GotosWithoutLabelsAreListedAcrossTheFolder)
{
    CTempFolder folder;
    const std::string broken = folder.Write(
        "broken.xlo", Script("", "<label id=\"here\"/>\n<goto to=\"here\"/>\n<goto to=\"gone\"/>\n"));
    folder.Write("fine.xlo", Script("", "<label id=\"top\"/>\n<goto to=\"top\"/>\n"));
    const CRun run = RunExample("gotos-without-labels.js", {folder.Path()});
    EXPECT_EQ(run.m_strOut, broken + ":8: Go-to \"gone\": its label is not in the script\n"
                                     "1 go-to(s) without a label\n");
    // A go-to without a label makes the run end with 1, and standard error then names the example
    // itself.
    EXPECT_EQ(run.m_nExit, 1);
    EXPECT_NE(run.m_strErr.find("gotos-without-labels.js:"), std::string::npos) << run.m_strErr;

    // A second folder without broken.xlo shows that exit code 1 comes from the finding: with
    // nothing to list, the same example ends with 0.
    CTempFolder clean;
    clean.Write("fine.xlo", Script("", "<label id=\"top\"/>\n<goto to=\"top\"/>\n"));
    const CRun none = RunExample("gotos-without-labels.js", {clean.Path()});
    EXPECT_EQ(none.m_strOut, "0 go-to(s) without a label\n");
    EXPECT_EQ(none.m_nExit, 0);
}

}  // namespace
