// Files whose reading drops something without a message: text that no
// element takes in, names that match no declaration. The opening notes
// them (saving would lose them), `format` will not write over such a file
// unless forced, and `check` says nothing more than before.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/KorvelDoc.h"
#include "support/CliRun.h"
#include "support/ScriptFiles.h"
#include "xalo/DocumentFile.h"

namespace {

const char kHead[] =
    "<spot id=\"door\" location=\"10,20\"/>\n"
    "<agent id=\"Bob\" character=\"Merlin\" system=\"MSAgent\" x=\"0\" y=\"0\"/>\n";

// One element standing in a scene and page.
std::string OnStage(const std::string& element, const std::string& agents = "Bob")
{
    return Script(kHead, "<scene agents=\"" + agents + "\">\n<page ref=\"p1.html\">\n" + element +
                             "</page>\n</scene>\n");
}

enum class Dropped { Nothing, Text, Names };

struct COpenCase {
    const char* name;
    std::string bytes;
    Dropped dropped;
};

std::vector<COpenCase> OpenCases()
{
    const std::string clean = OnStage("<speak agent=\"Bob\">\nHi\n</speak>\n");
    return {
        {"clean", clean, Dropped::Nothing},
        {"blanks after the last tag", clean + "\r\n \t \r\n\n", Dropped::Nothing},
        {"byte order mark", "\xEF\xBB\xBF" + clean, Dropped::Nothing},
        {"speak without an agent", OnStage("<speak agent=\"\">\nHi\n</speak>\n"), Dropped::Nothing},
        // The agent's spot is kept as written, declared or not.
        {"agent placed at an undeclared spot",
         Script("<agent id=\"Bob\" character=\"Merlin\" system=\"MSAgent\" spot=\"zed\"/>\n", ""),
         Dropped::Nothing},

        {"plain text", "Dear Anna,\nthe script follows tomorrow.\n", Dropped::Text},
        {"text after the last tag", clean + "\nP.S. call me\n", Dropped::Text},
        {"a single character after the last tag", clean + "x", Dropped::Text},
        {"title", Script("<title>The show</title>\n", ""), Dropped::Text},

        {"speak agent", OnStage("<speak agent=\"Bobb\">\nHi\n</speak>\n"), Dropped::Names},
        {"think agent", OnStage("<think agent=\"Bobb\">\nHm\n</think>\n"), Dropped::Names},
        {"act agent", OnStage("<act agent=\"Bobb\" act=\"Wave\"/>\n"), Dropped::Names},
        {"move agent", OnStage("<move agent=\"Bobb\" x=\"1\" y=\"2\"/>\n"), Dropped::Names},
        {"move spot", OnStage("<move agent=\"Bob\" spot=\"zed\"/>\n"), Dropped::Names},
        {"emotion agent", OnStage("<emotion assign=\"Bob:happy,Bobb:sad\"/>\n"), Dropped::Names},
        {"mood agent", OnStage("<mood assign=\"Bobb:unhappy\"/>\n<act agent=\"Bob\" act=\"Wave\"/>\n"),
         Dropped::Names},
        {"scene agent", OnStage("<act agent=\"Bob\" act=\"Wave\"/>\n", "Bob, Bobb"), Dropped::Names},
    };
}

}  // namespace

// What the reading dropped is noted apart from the messages: the opening
// shows nothing for it, but saving the document would not give it back.
TEST(OpenDropped, TheOpeningNotesWhatItDroppedWithoutAMessage)
{
    for (const COpenCase& c : OpenCases()) {
        SCOPED_TRACE(c.name);
        CKorvelDoc document;
        const COpenReport report = OpenText(document, c.bytes);
        EXPECT_EQ(report.m_bDroppedText, c.dropped == Dropped::Text);
        EXPECT_EQ(report.m_bUndeclaredNames, c.dropped == Dropped::Names);
        EXPECT_TRUE(report.IsEmpty());
        // Where nothing was dropped, the file reads back into itself.
        if (c.dropped == Dropped::Nothing) {
            CKorvelDoc again;
            OpenText(again, XaloText(document));
            EXPECT_EQ(XaloText(again), XaloText(document));
        }
    }
}

// Both kinds at once, and messages with them: each is kept apart.
TEST(OpenDropped, KindsAndMessagesAreNotedTogether)
{
    CKorvelDoc document;
    const COpenReport both =
        OpenText(document, OnStage("<act agent=\"Bobb\" act=\"Wave\"/>\n") + "\nleft over\n");
    EXPECT_TRUE(both.m_bDroppedText);
    EXPECT_TRUE(both.m_bUndeclaredNames);

    const COpenReport withMessages =
        OpenText(document, OnStage("<act agent=\"Bobb\" act=\"Wave\" typo=\"1\"/>\n"));
    EXPECT_FALSE(withMessages.IsEmpty());
    EXPECT_TRUE(withMessages.m_bUndeclaredNames);

    // A new opening starts afresh.
    const COpenReport clean = OpenText(document, OnStage("<act agent=\"Bob\" act=\"Wave\"/>\n"));
    EXPECT_FALSE(clean.DroppedSomething());
}

// --- korvel-cli ------------------------------------------------------------

namespace {

// The script as the editor reads and saves it.
std::string AsRead(const std::string& bytes)
{
    CKorvelDoc document;
    OpenText(document, bytes);
    return XaloText(document);
}

}  // namespace

// format keeps such a file, saying why, unless forced; writing elsewhere
// goes ahead as before.
TEST(OpenDropped, FormatWritesOverAFileThatDroppedSomethingOnlyWhenForced)
{
    const struct {
        const char* name;
        std::string bytes;
        const char* reason;
    } cases[] = {
        {"text", "Dear Anna,\nthe script follows tomorrow.\n", "holds text that is not part of the script."},
        {"names", OnStage("<speak agent=\"Bobb\">\nHi\n</speak>\n"),
         "names agents or spots that it does not declare."},
        {"spot", OnStage("<move agent=\"Bob\" spot=\"zed\"/>\n"),
         "names agents or spots that it does not declare."},
        // Text is named first when a file drops both.
        {"both", OnStage("<act agent=\"Bobb\" act=\"Wave\"/>\n") + "\nleft over\n",
         "holds text that is not part of the script."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CTempFolder files;
        const std::string input = files.Write("dropped.xlo", c.bytes);

        const CRun refused = RunCli({"format", input, "-o", input, "--data-dir", BuildDataFolder()});
        EXPECT_EQ(refused.m_nExit, 2);
        EXPECT_EQ(refused.m_strErr, "korvel-cli: not writing over " + input +
                                        " (--force writes it anyway): \"" + input + "\" " + c.reason +
                                        " Saving replaces it with the script as it was read.\n");
        EXPECT_EQ(refused.m_strOut, "");
        EXPECT_EQ(ReadBytes(input), c.bytes);

        const std::string other = files.Path() + "other.xlo";
        const CRun elsewhere = RunCli({"format", input, "-o", other, "--data-dir", BuildDataFolder()});
        EXPECT_EQ(elsewhere.m_nExit, 0);
        EXPECT_EQ(elsewhere.m_strErr, "");
        EXPECT_EQ(ReadBytes(other), AsRead(c.bytes));

        const CRun forced =
            RunCli({"format", input, "-o", input, "--force", "--data-dir", BuildDataFolder()});
        EXPECT_EQ(forced.m_nExit, 0);
        EXPECT_EQ(forced.m_strErr, "");
        EXPECT_EQ(ReadBytes(input), AsRead(c.bytes));

        // What it wrote dropped nothing: the next format goes ahead.
        const CRun again = RunCli({"format", input, "-o", input, "--data-dir", BuildDataFolder()});
        EXPECT_EQ(again.m_nExit, 0);
        EXPECT_EQ(again.m_strErr, "");
    }
}

// A file that also opened with messages is refused for those, as before.
TEST(OpenDropped, FormatNamesTheMessagesFirst)
{
    CTempFolder files;
    const std::string bytes = OnStage("<act agent=\"Bobb\" act=\"Wave\" typo=\"1\"/>\n") + "\nleft over\n";
    const std::string input = files.Write("damaged.xlo", bytes);
    const CRun run = RunCli({"format", input, "-o", input, "--data-dir", BuildDataFolder()});
    EXPECT_EQ(run.m_nExit, 2);
    EXPECT_EQ(run.m_strErr, "------ XALO ATTRIBUTE ERROR(S) ------\nUnknown attribute for tag:act\n"
                            "korvel-cli: not writing over " + input +
                                ", which opened with errors (--force writes it anyway)\n");
    EXPECT_EQ(ReadBytes(input), bytes);
}

// check prints what the editor shows after opening, and the editor shows
// nothing for what the reading dropped.
TEST(OpenDropped, CheckSaysNothingAboutWhatWasDropped)
{
    for (const COpenCase& c : OpenCases()) {
        if (c.dropped == Dropped::Nothing)
            continue;
        SCOPED_TRACE(c.name);
        CTempFolder files;
        const std::string input = files.Write("dropped.xlo", c.bytes);
        const CRun run = RunCli({"check", input, "--data-dir", BuildDataFolder()});
        EXPECT_EQ(run.m_nExit, 0);
        EXPECT_EQ(run.m_strOut, "");
        EXPECT_EQ(run.m_strErr, "");
    }
}
