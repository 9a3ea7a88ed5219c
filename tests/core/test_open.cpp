// Opening a script file: the order of the reader stages and their reports,
// what the editor hears, and files that cannot be read.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <new>
#include <string>
#include <vector>

#include "model/BoxWidth.h"
#include "model/KorvelDoc.h"
#include "support/ScriptFactory.h"
#include "support/ScriptFiles.h"
#include "textio/FileError.h"
#include "textio/ReplacementFile.h"
#include "textio/TextFile.h"
#include "xalo/DocumentFile.h"
#include "xalo/XaloReader.h"

// Every allocation of this program is counted, and one chosen allocation
// can be made to fail, to see an opening run out of memory part-way.
namespace {
// Writes scripts into temporary folders, opens them with OpenDocument and compares the report and
// the document's text with what is expected. OpenTest gives each test a data folder of its own, so
// definitions can be replaced without touching the build's. The allocation functions feed one
// counter, which the out-of-memory test reads to measure an opening and then uses with g_nFailAt
// to break off others at chosen points. CStagedOpening runs the reader's stages one by one, as the
// reference for the single pass.
long long g_nAllocations = 0;
long long g_nFailAt = -1;   // the count at which operator new throws, or none

void* Allocate(std::size_t size)
{
    // The count is raised before it is compared, so g_nFailAt = g_nAllocations + 1 fails the very
    // next allocation and -1 never matches. The failed request is counted too, so the ones after
    // it succeed again.
    if (++g_nAllocations == g_nFailAt)
        throw std::bad_alloc();
    // malloc(0) may return null, which would pass for exhausted memory, while operator new must
    // give a real pointer even for size 0; one byte is asked for instead.
    if (void* block = std::malloc(size ? size : 1))
        return block;
    throw std::bad_alloc();
}
void Release(void* block) noexcept { std::free(block); }
}  // namespace

// The plain, array and sized forms are replaced as a set, so that a block taken from malloc here
// goes back to free.
void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
void operator delete(void* block) noexcept { Release(block); }
void operator delete[](void* block) noexcept { Release(block); }
void operator delete(void* block, std::size_t) noexcept { Release(block); }
void operator delete[](void* block, std::size_t) noexcept { Release(block); }

namespace {

const char kHead[] =
    "<agent id=\"a1\" character=\"Merlin\" system=\"MSAgent\" x=\"0\" y=\"0\"/>\n"
    "<agent id=\"a2\" character=\"Robby\" system=\"Tovik\" location=\"5,5\"/>\n";

// Holds three pages and one label, the numbers the first test counts. No goto leads to the label,
// which is no fault.
const char kThreePages[] =
    "<scene agents=\"a2\">\n<page ref=\"p1\">\n<act agent=\"a2\" act=\"Wave\"/>\n</page>\n"
    "<page ref=\"p2\">\n<pause pause=\"1\"/>\n</page>\n<page ref=\"p3\">\n<label id=\"end\"/>\n"
    "</page>\n</scene>\n";

// A data folder of the test's own, starting as a copy of the build's.
class OpenTest : public ::testing::Test {
protected:
    // OpenDocument finds the definitions through m_strAppFolder, so doc is pointed at the copies.
    // A test that wants other definitions writes over them before it calls Open.
    OpenTest()
    {
        for (const char* name : {"xaloattribute.txt", "xalomaf.txt"})
            data.Write(name, ReadBytes(BuildDataFolder() + name));
        doc.m_strAppFolder = data.Path();
    }
    // Each call opens into the same doc, so a test that opens twice also sees whether anything of
    // the first script is left.
    COpenReport Open(const std::string& text)
    {
        return OpenDocument(doc, files.Write("script.xlo", text));
    }

    CTempFolder data;
    CTempFolder files;
    CKorvelDoc doc;
};

TEST_F(OpenTest, CleanFileShowsNothingAndReplacesTheOldAgents)
{
    // If opening added to the document instead of replacing its content, there would be three
    // agents below and "old" would come first.
    doc.AddAgent("MSAgent", "old", "Merlin");

    const COpenReport report = Open(Script(kHead, kThreePages));
    EXPECT_TRUE(report.IsEmpty()) << testing::PrintToString(report.m_errorLines);
    ASSERT_EQ(doc.m_agents.size(), 2u);
    EXPECT_EQ(doc.m_agents.front()->m_strId, "a1");
    EXPECT_EQ(doc.m_pages.size(), 3u);
    EXPECT_EQ(doc.m_labels.size(), 1u);
}

TEST_F(OpenTest, EmptyScriptReplacesTheOldContent)
{
    Open(Script(kHead, kThreePages));
    const COpenReport report = Open(Script("", ""));
    EXPECT_TRUE(report.IsEmpty());
    EXPECT_TRUE(doc.m_agents.empty());
    EXPECT_TRUE(doc.m_pages.empty());
    EXPECT_TRUE(doc.m_labels.empty());
    EXPECT_TRUE(doc.m_root.m_elements.empty());
}

TEST_F(OpenTest, ReportListsEachStageUnderItsHeaderInOrder)
{
    // The first two cases show a stage alone; an unplaced label comes without a header. The third
    // mixes all of them, and the misplaced page gives one line for its opening tag and one for its
    // closing tag. A label defined twice counts as a structure error. The lists are compared
    // whole, so an extra or shuffled line fails as well.
    const struct {
        const char* body;
        std::vector<std::string> lines;
    } cases[] = {
        {"<speak agent=\"a1\" mood=\"x\">\n</speak>\n",
         {"------ XALO ATTRIBUTE ERROR(S) ------", "Unknown attribute for tag:speak"}},
        {"<goto to=\"nowhere\"/>\n", {"Label \"nowhere\" used but not defined!"}},
        {"<speak agent=\"a1\" mood=\"x\">\n</speak>\n<page ref=\"p\">\n</page>\n<goto to=\"gone\"/>\n",
         {"------ XALO ATTRIBUTE ERROR(S) ------", "Unknown attribute for tag:speak",
          "------ XALO STRUCTURE ERROR(S) ------", "Not well strutured: seq -> page",
          "Not well strutured: seq -> /page", "Label \"gone\" used but not defined!"}},
        {"<label id=\"twice\"/>\n<label id=\"twice\"/>\n",
         {"------ XALO STRUCTURE ERROR(S) ------", "Label \"twice\" defined twice!"}},
    };
    for (const auto& each : cases) {
        const COpenReport report = Open(Script(kHead, each.body));
        EXPECT_EQ(report.m_strMessageBox, "") << each.body;
        EXPECT_EQ(report.m_errorLines, each.lines) << each.body;
    }
}

// A script cut short (a truncated copy) opens what it holds and says so
// after every other structure message; the unplaced labels come last.
TEST_F(OpenTest, FileCutShortWarnsAfterTheOtherStructureMessages)
{
    const std::string whole =
        Script(kHead, "<page ref=\"p\">\n</page>\n<speak agent=\"a1\">\nHello\n</speak>\n<goto to=\"gone\"/>\n");
    const char kCutShort[] = "The file ends before its elements are closed: it may be incomplete!";
    const struct {
        const char* cutBefore;   // the file ends just before this text
        std::vector<std::string> lines;
    } cases[] = {
        {"</seq>",
         {"------ XALO STRUCTURE ERROR(S) ------", "Not well strutured: seq -> page",
          "Not well strutured: seq -> /page", kCutShort, "Label \"gone\" used but not defined!"}},
        // Inside a tag: what follows the last "<" is never read.
        {"nt id=\"a2\"",
         {"------ XALO STRUCTURE ERROR(S) ------", kCutShort}},
        {"<head>", {"------ XALO STRUCTURE ERROR(S) ------", kCutShort}},
        {"Hello",
         {"------ XALO STRUCTURE ERROR(S) ------", "Not well strutured: seq -> page",
          "Not well strutured: seq -> /page", kCutShort}},
    };
    for (const auto& each : cases) {
        // The last occurrence is taken, so "</seq>" cuts off only the script's end and the goto is
        // still read, hence the line about "gone". Cutting before "Hello" loses the goto, and that
        // line with it. The second case leaves "<age" as the last characters.
        const std::size_t cut = whole.rfind(each.cutBefore);
        // For a text that is not found, substr would get npos and keep the whole script uncut.
        ASSERT_NE(cut, std::string::npos) << each.cutBefore;
        const COpenReport report = Open(whole.substr(0, cut));
        EXPECT_EQ(report.m_errorLines, each.lines) << each.cutBefore;
    }
    // doc still holds the last case, cut before "Hello". The page did not fit under seq, so the
    // speak stands alone.
    EXPECT_EQ(doc.m_root.m_elements.size(), 1u) << "the speak before the cut is loaded";
    const std::vector<std::string> lines = Open(whole).m_errorLines;
    EXPECT_EQ(std::count(lines.begin(), lines.end(), kCutShort), 0) << "the whole file is complete";
}

TEST_F(OpenTest, FaultyStructureDefinitionsGoToTheMessageBoxAndLoadNothing)
{
    data.Write("xalomaf.txt", "Doc (Body)\r\n");
    const COpenReport report = Open(Script(kHead, "<speak agent=\"a1\" mood=\"x\">\n</speak>\n"));
    // The faulty definition is quoted in lower case and without its carriage return.
    EXPECT_EQ(report.m_strMessageBox, "A character outside branch definition!\ndoc (body)\n");
    // The other stages still report.
    EXPECT_EQ(report.m_errorLines, (std::vector<std::string>{"------ XALO ATTRIBUTE ERROR(S) ------",
                                                             "Unknown attribute for tag:speak"}));
    EXPECT_TRUE(doc.m_agents.empty());
    EXPECT_TRUE(doc.m_root.m_elements.empty());
}

TEST_F(OpenTest, FaultyAttributeDefinitionsShowOneEmptyLinePerError)
{
    data.Write("xaloattribute.txt", "xalo, {})).\n");
    const COpenReport report = Open(Script("", ""));
    // Asserted before the lines are indexed. It is only a lower bound, as what follows the second
    // header is left open here.
    ASSERT_GE(report.m_errorLines.size(), 4u);
    EXPECT_EQ(report.m_errorLines[0], "------ XALO ATTRIBUTE SETTING ERROR(S) ------");
    EXPECT_EQ(report.m_errorLines[1], "");
    EXPECT_EQ(report.m_errorLines[2], "");   // one for each ")"
    EXPECT_EQ(report.m_errorLines[3], "------ XALO ATTRIBUTE ERROR(S) ------");
}

// A save killed between naming its new file and the rename leaves that file,
// as large as the script, beside it; opening the script removes it, as the
// next save would. What a living save holds, the copy of the old content
// that a failed write in place keeps, and other files' temporaries stay.
TEST_F(OpenTest, OpeningRemovesWhatDeadSavesLeftBesideTheFile)
{
    const std::string script = files.Write("script.xlo", Script(kHead, kThreePages));
    const std::string prefix = TemporaryNamePrefix("script.xlo");
    const std::string living = files.Write(prefix + "Live01", "being written");
    // The lock is what marks a save as living. flock belongs to the open file description, so it
    // holds against another open of the same file even within this process.
    const int held = open(living.c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(held, 0);
    ASSERT_EQ(flock(held, LOCK_EX), 0);
    const std::vector<std::string> kept = {
        living,
        files.Write(CopyNamePrefix("script.xlo") + "AbC123", "old content"),
        files.Write(TemporaryNamePrefix("other.xlo") + "AbC123", "another file's"),
    };
    // The link lies in another folder than the script. What dead saves left is beside the script
    // itself, so opening through the link has to look there.
    CTempFolder elsewhere;
    const std::string link = elsewhere.Path() + "link.xlo";
    ASSERT_EQ(symlink(script.c_str(), link.c_str()), 0);

    for (const std::string& opened : {script, link}) {
        SCOPED_TRACE(opened);
        // Written anew in each round, since the opening before has removed it.
        const std::string dead = files.Write(prefix + "AbC123", Script(kHead, kThreePages));
        EXPECT_TRUE(OpenDocument(doc, opened).IsEmpty());
        EXPECT_FALSE(std::filesystem::exists(dead));
        for (const std::string& path : kept)
            EXPECT_TRUE(std::filesystem::exists(path)) << path;
    }
    // Closing the descriptor gives up the lock, so the same file now counts as left by a dead
    // save.
    close(held);
    OpenDocument(doc, script);
    EXPECT_FALSE(std::filesystem::exists(living)) << "its save is gone";
}

// A file that cannot be read stops the opening before anything changes.
TEST_F(OpenTest, UnreadableFileLeavesTheDocumentAsItWas)
{
    Open(Script(kHead, kThreePages));
    // The written text serves as the document's state: comparing it before and after shows whether
    // a failed opening changed what would be saved.
    const std::string before = XaloText(doc);
    const std::string script = files.Write("other.xlo", Script("", ""));

    // Each round lacks exactly one file, and the error must name that one. In the "script" round
    // both definition files are present and the path opened is one that was never written; in the
    // others the script exists and one definition file is left out.
    for (const char* missing : {"script", "xaloattribute.txt", "xalomaf.txt"}) {
        SCOPED_TRACE(missing);
        CTempFolder partial;
        std::string expectedPath = partial.Path() + missing;
        for (const char* name : {"xaloattribute.txt", "xalomaf.txt"}) {
            if (std::string(name) != missing)
                partial.Write(name, ReadBytes(BuildDataFolder() + name));
        }
        doc.m_strAppFolder = partial.Path();
        const std::string opened = std::string(missing) == "script" ? expectedPath : script;
        try {
            OpenDocument(doc, opened);
            ADD_FAILURE() << "no file error";
        } catch (const CFileError& error) {
            EXPECT_EQ(error.GetCause(), CFileError::Cause::FileNotFound);
            EXPECT_EQ(std::string(error.what()), expectedPath + " was not found.");
        }
        EXPECT_EQ(XaloText(doc), before);
    }
}

TEST_F(OpenTest, RunningOutOfMemoryLeavesTheDocumentAsItWas)
{
    Open(Script(kHead, kThreePages));
    const std::string before = XaloText(doc);
    const int boxWidth = BoxWidth();
    const std::string other = files.Write(
        "other.xlo", Script(std::string(kHead) + "<agent id=\"a3\" character=\"Genie\" system=\"MSAgent\" x=\"0\" y=\"0\"/>\n",
                            "<scene agents=\"a1\">\n<page ref=\"q\">\n<act agent=\"a1\" act=\"Wave\"/>\n"
                            "<goto to=\"later\"/>\n</page>\n</scene>\n"));

    // A trial on a separate document measures how many allocations this opening takes, while doc
    // keeps its first content.
    const long long start = g_nAllocations;
    CKorvelDoc probe;
    probe.m_strAppFolder = data.Path();
    OpenDocument(probe, other);
    const long long needed = g_nAllocations - start;
    // With fewer than 20 allocations needed / 20 would be 0 and the loop below would never
    // advance.
    ASSERT_GT(needed, 20);
    BoxWidth() = boxWidth;   // the width is the program's, not the document's

    // The failures are spread over the whole opening. If 1000 allocations are needed the step is
    // 50, and they fall at 1, 51, 101 and so on up to 951, twenty points in all.
    for (long long failing = 1; failing <= needed; failing += needed / 20) {
        SCOPED_TRACE(failing);
        g_nFailAt = g_nAllocations + failing;
        EXPECT_THROW(OpenDocument(doc, other), std::bad_alloc);
        // Switched off before the checks, which allocate strings themselves.
        g_nFailAt = -1;
        EXPECT_EQ(XaloText(doc), before);
        EXPECT_EQ(BoxWidth(), boxWidth);
    }
    // Memory back, the same opening goes through.
    EXPECT_EQ(OpenDocument(doc, other).m_errorLines,
              std::vector<std::string>{"Label \"later\" used but not defined!"});
    EXPECT_EQ(doc.m_agents.size(), 3u);
}

// The single pass gives what the stages run one after the other over the
// whole token list give: the same report, line for line, and the same
// document. Random scripts, cut and damaged, under the installed and under
// faulty definitions.
class CStagedOpening {
public:
    // The order is fixed: the whole file is scanned into tokens first, and each set of definitions
    // is read before the stage that uses it. The messages are taken from m_errors before the next
    // stage runs, so that they land under their own header.
    CStagedOpening(const std::string& path, const std::string& dataFolder)
    {
        CXaloReader reader;
        CTextFileReader file(path);
        std::string line;
        while (file.ReadLine(line))
            reader.ScanLine(line);
        if (reader.ReadAttributeDefinitions(ReadAllLines(dataFolder + "xaloattribute.txt")) > 0)
            Add("------ XALO ATTRIBUTE SETTING ERROR(S) ------", reader.m_errors);
        if (reader.CheckAttributes() > 0)
            Add("------ XALO ATTRIBUTE ERROR(S) ------", reader.m_errors);
        // Faults in the structure definitions go to the message box instead of the error lines,
        // and the walk still follows.
        if (reader.ReadStructureDefinitions(ReadAllLines(dataFolder + "xalomaf.txt")) > 0) {
            for (const std::string& message : reader.m_errors)
                m_report.m_strMessageBox += message + "\n";
        }
        if (reader.WalkStructure(m_doc) > 0)
            Add("------ XALO STRUCTURE ERROR(S) ------", reader.m_errors);
        reader.ReleaseDetachedLabels(m_doc);
        for (const CLabelTag* label : m_doc.m_labels) {
            // A label without a parent was named by a goto but never placed in the document.
            if (!label->m_pParent)
                m_report.m_errorLines.push_back("Label \"" + label->m_strId + "\" used but not defined!");
        }
    }

    COpenReport m_report;
    CKorvelDoc m_doc;

private:
    // Called only when a stage counted errors, so a clean stage leaves no header behind.
    void Add(const char* header, const std::vector<std::string>& messages)
    {
        m_report.m_errorLines.push_back(header);
        m_report.m_errorLines.insert(m_report.m_errorLines.end(), messages.begin(), messages.end());
    }
};

// A few deterministic kinds of damage: cut at a point, a byte replaced, a
// stretch left out, a stretch repeated elsewhere.
std::string Damaged(std::string text, unsigned seed)
{
    // A linear congruential generator seeded from the argument, so a failing seed can be run again
    // with the same damage.
    unsigned state = seed * 2654435761u + 1;
    const auto next = [&state](std::size_t bound) {
        state = state * 1103515245u + 12345u;
        // The low bits of such a generator repeat after a short period, so they are shifted out.
        // The result runs from 0 to bound - 1, and a bound of 0 gives 0 instead of a division by
        // zero.
        return bound ? static_cast<std::size_t>(state >> 8) % bound : 0;
    };
    const char replacements[] = "<>/=\"! \tabc\n";
    switch (seed % 5) {
    case 0: return text;
    // The added 1 lets the cut fall at the very end, which keeps the whole text.
    case 1: return text.substr(0, next(text.size() + 1));
    case 2:
        // sizeof counts the closing zero of the string; taking 1 off keeps it from being written
        // into the script.
        for (int i = 0; i < 4; ++i)
            text[next(text.size())] = replacements[next(sizeof replacements - 1)];
        return text;
    // Up to 299 bytes go; erase stops at the end of the text when fewer are left.
    case 3: return text.erase(next(text.size()), next(300));
    default: {
        const std::string stretch = text.substr(next(text.size()), next(400));
        return text.insert(next(text.size()), stretch);
    }
    }
}

TEST_F(OpenTest, SinglePassReportsAndLoadsAsTheStagesInTurn)
{
    CTempFolder faulty;
    faulty.Write("xalomaf.txt", "Doc (Body)\r\n");
    faulty.Write("xaloattribute.txt", ReadBytes(BuildDataFolder() + "xaloattribute.txt") + "x, {a)).\n");
    for (unsigned seed = 0; seed < 60; ++seed) {
        SCOPED_TRACE(seed);
        CKorvelDoc source;
        // Five seeds in a row share one script, each with another kind of damage: 10 to 14 all
        // build script 2, and 10 leaves it whole while 11 cuts it.
        BuildRandomScript(source, seed / 5);
        const std::string path = files.Write("random.xlo", Damaged(XaloText(source), seed));
        // Seeds 6, 13, 20 and so on up to 55 use the faulty definitions. As 5 and 7 share no
        // factor, these eight seeds meet each of the five kinds of damage.
        doc.m_strAppFolder = seed % 7 == 6 ? faulty.Path() : data.Path();
        const CStagedOpening staged(path, doc.m_strAppFolder);
        // doc carries on from seed to seed while the staged document is new each time, so equal
        // texts also show that nothing of the previous script remains.
        const COpenReport report = OpenDocument(doc, path);
        EXPECT_EQ(report.m_strMessageBox, staged.m_report.m_strMessageBox);
        EXPECT_EQ(report.m_errorLines, staged.m_report.m_errorLines);
        EXPECT_EQ(XaloText(doc), XaloText(staged.m_doc));
    }
}

TEST_F(OpenTest, LabelsInDroppedContentAreReportedAndStayValid)
{
    // Definitions that let a title, whose content is dropped, hold labels.
    data.Write("xalomaf.txt", ReadBytes(BuildDataFolder() + "xalomaf.txt") + "\ntitle, (label).\n");
    const COpenReport report = Open(Script("<title>\n<label id=\"intro\"/>\n</title>\n",
                                           "<goto to=\"intro\"/>\n"));
    EXPECT_EQ(report.m_errorLines, (std::vector<std::string>{"Label \"intro\" used but not defined!"}));
    // The goto still refers to the label, so the document keeps it without a parent and can write
    // its name.
    ASSERT_EQ(doc.m_labels.size(), 1u);
    EXPECT_EQ(doc.m_labels[0]->m_pParent, nullptr);
    EXPECT_NE(XaloText(doc).find("<goto to=\"intro\"/>"), std::string::npos);
}

TEST_F(OpenTest, ScriptNestedAHundredThousandLevelsOpens)
{
    // Each of the 50000 rounds opens a par and a seq, which makes the hundred thousand levels.
    // Code that called itself once per level could run out of stack here.
    std::string body;
    for (int level = 0; level < 50000; ++level)
        body += "<par>\n<seq>\n";
    body += "<pause pause=\"1\"/>\n";
    for (int level = 0; level < 50000; ++level)
        body += "</seq>\n</par>\n";
    const COpenReport report = Open(Script("", body));

    EXPECT_EQ(report.m_strMessageBox, "");
    // One message about the depth is enough; the limit itself is not fixed by this test.
    bool bounded = false;
    for (const std::string& line : report.m_errorLines)
        bounded |= line.find("Nesting deeper than") != std::string::npos;
    EXPECT_TRUE(bounded) << testing::PrintToString(report.m_errorLines);
    // The outermost par is still loaded as the root's only element, although the script goes
    // deeper than the limit.
    ASSERT_EQ(doc.m_root.m_elements.size(), 1u);
    EXPECT_NE(XaloText(doc).find("<par>"), std::string::npos);
}

} // namespace
