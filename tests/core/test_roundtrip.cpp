// Writing a script, opening the file and writing it again gives the same
// bytes, with nothing to report, for generated scripts of every kind.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "model/KorvelDoc.h"
#include "support/ScriptFactory.h"
#include "support/ScriptFiles.h"
#include "xalo/DocumentFile.h"

namespace {

// Saves `original`, opens the file into a new document and checks that
// the opening is silent and the reopened document writes the same text.
void ExpectRoundTrip(const CKorvelDoc& original, const std::string& what)
{
    SCOPED_TRACE(what);
    CTempFolder folder;
    const std::string path = folder.Path() + "script.xlo";
    SaveDocument(original, path);

    CKorvelDoc reopened;
    UseBuildData(reopened);
    const COpenReport report = OpenDocument(reopened, path);
    EXPECT_EQ(report.m_strMessageBox, "");
    EXPECT_EQ(testing::PrintToString(report.m_errorLines), "{}");
    const std::string written = ReadBytes(path);
    ASSERT_EQ(XaloText(reopened), written);
    EXPECT_EQ(reopened.m_agents.size(), original.m_agents.size());
    EXPECT_EQ(reopened.m_spots.size(), original.m_spots.size());
}

TEST(RoundTrip, RandomScriptsKeepTheirText)
{
    for (unsigned seed = 1; seed <= 300; ++seed) {
        CKorvelDoc document;
        BuildRandomScript(document, seed);
        ExpectRoundTrip(document, "seed " + std::to_string(seed));
        if (HasFatalFailure() || HasFailure())
            return;   // one failing seed tells enough
    }
}

TEST(RoundTrip, BenchmarkScriptsKeepTheirText)
{
    CKorvelDoc linear;
    BuildLinearScript(linear, 1000);
    ExpectRoundTrip(linear, "linear");

    CKorvelDoc nested;
    BuildNestedScript(nested, 40);
    ExpectRoundTrip(nested, "nested");
}

TEST(RoundTrip, SeedsAreReproducible)
{
    CKorvelDoc first;
    CKorvelDoc second;
    CKorvelDoc other;
    BuildRandomScript(first, 42);
    BuildRandomScript(second, 42);
    BuildRandomScript(other, 43);
    EXPECT_EQ(XaloText(first), XaloText(second));
    EXPECT_NE(XaloText(first), XaloText(other));
}

// What the writer makes of whatever the reader accepted must be a file of
// its own format: it opens with no attribute or structure message, and
// saving what it opened into gives the same bytes again. Only what the
// document itself holds may be reported again: a label defined twice, a
// goto to a label that is nowhere.
void ExpectSavedFileReadsBack(const std::string& text, const std::string& what)
{
    SCOPED_TRACE(what);
    CTempFolder folder;
    CKorvelDoc damaged;
    UseBuildData(damaged);
    const COpenReport first = OpenDocument(damaged, folder.Write("damaged.xlo", text));
    const std::string path = folder.Path() + "saved.xlo";
    SaveDocument(damaged, path);
    const std::string saved = ReadBytes(path);

    CKorvelDoc reopened;
    UseBuildData(reopened);
    const COpenReport report = OpenDocument(reopened, path);
    EXPECT_EQ(report.m_strMessageBox, "");
    for (const std::string& line : report.m_errorLines) {
        if (line == "------ XALO STRUCTURE ERROR(S) ------")
            continue;
        const bool heldByTheDocument =
            line.rfind("Label \"", 0) == 0 &&
            std::find(first.m_errorLines.begin(), first.m_errorLines.end(), line) != first.m_errorLines.end();
        EXPECT_TRUE(heldByTheDocument) << line << "\nsaved:\n" << saved << "\nopened from:\n" << text;
    }
    ASSERT_EQ(XaloText(reopened), saved) << "opened from:\n" << text;
}

// Lines that damage a script where they land: scenes, pages and structure
// tags opened or closed out of turn, unknown tags, bare text.
const std::vector<std::string> kStrayLines = {
    "<scene agents=\"agent1\">", "<scene agents=\"agent2,agent1\">", "<scene>", "</scene>",
    "<page ref=\"pages/page1.html\">", "<page ref=\"other.html\">", "</page>", "<par>",
    "</par>", "<seq>", "</seq>", "<consult target=\"answer\">", "</consult>",
    "<test value=\"yes\">", "</test>", "<speak agent=\"agent1\">", "</speak>",
    "<mood assign=\"agent1:unhappy,agent2:neutral\"/>", "<act agent=\"agent1\" act=\"Wave\"/>",
    "<label id=\"label 1\"/>", "<goto to=\"nowhere\"/>", "<NB/>", "<unknown>", "</unknown>",
    "Plain words", "<!-- note -->", "<act agent=\"agent1\"", "\"/>",
    "<agent id=\"\" character=\"Merlin\" system=\"MSAgent\" x=\"1\" y=\"2\"/>",
    "<scene agents=\" ,agent1\">", "<scene agents=\"agent2, \">"};

class CDamage {
public:
    explicit CDamage(unsigned seed) : m_state(seed * 0x2545F4914F6CDD1Dull + 7) {}

    // `text` with one to three lines removed, repeated, moved or inserted,
    // a character replaced, or the end cut off.
    std::string Apply(const std::string& text)
    {
        std::vector<std::string> lines = SplitLines(text);
        for (int edits = 1 + Below(3); edits > 0 && !lines.empty(); --edits) {
            const std::size_t at = Below(lines.size());
            switch (Below(6)) {
            case 0: lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(at)); break;
            case 1: lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(at), lines[at]); break;
            case 2: {
                const std::string moved = lines[at];
                lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(at));
                lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(Below(lines.size() + 1)), moved);
                break;
            }
            case 3:
                lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(at),
                             kStrayLines[Below(kStrayLines.size())]);
                break;
            case 4:
                if (!lines[at].empty())
                    lines[at][Below(lines[at].size())] = "<>\"/= a,"[Below(8)];
                break;
            default: lines.resize(at + 1); lines[at].resize(Below(lines[at].size() + 1)); break;
            }
        }
        std::string out;
        for (const std::string& line : lines)
            out += line + "\r\n";
        return out;
    }

private:
    static std::vector<std::string> SplitLines(const std::string& text)
    {
        std::vector<std::string> lines;
        std::size_t start = 0;
        while (start < text.size()) {
            std::size_t end = text.find("\r\n", start);
            if (end == std::string::npos)
                end = text.size();
            lines.push_back(text.substr(start, end - start));
            start = end + 2;
        }
        return lines;
    }
    std::size_t Below(std::size_t bound)
    {
        m_state ^= m_state << 13;
        m_state ^= m_state >> 7;
        m_state ^= m_state << 17;
        return bound == 0 ? 0 : static_cast<std::size_t>((m_state >> 11) % bound);
    }

    std::uint64_t m_state;
};

TEST(RoundTrip, FilesSavedFromDamagedScriptsReadBack)
{
    for (unsigned seed = 1; seed <= 150; ++seed) {
        CKorvelDoc document;
        BuildRandomScript(document, seed);
        const std::string text = XaloText(document);
        CDamage damage(seed);
        for (int mutant = 0; mutant < 8; ++mutant) {
            ExpectSavedFileReadsBack(damage.Apply(text),
                                     "seed " + std::to_string(seed) + " mutant " + std::to_string(mutant));
            if (HasFailure())
                return;
        }
    }
}

// Scripts the reader takes without a message that the writer cannot
// reproduce as they stand: a branch holding two scenes, scenes without a
// page, a branch that leaves the par's page for bare elements, an agent
// whose name is the empty text.
TEST(RoundTrip, FilesSavedFromScriptsTheWriterWouldNotWriteReadBack)
{
    const std::string head = "<agent id=\"a\" character=\"Merlin\" system=\"MSAgent\" x=\"1\" y=\"2\"/>\n"
                             "<agent id=\"\" character=\"Merlin\" system=\"MSAgent\" x=\"5\" y=\"6\"/>\n"
                             "<agent id=\"b\" character=\"Robby\" system=\"Tovik\" x=\"3\" y=\"4\"/>\n";
    const struct {
        const char* what;
        const char* body;
    } cases[] = {
        {"a branch on the par's stage, then another",
         "<scene agents=\"a\">\n<page ref=\"p1\">\n<par>\n<seq>\n<act agent=\"a\" act=\"Wave\"/>\n"
         "<scene agents=\"a,b\">\n<page ref=\"p2\">\n<act agent=\"b\" act=\"Wave\"/>\n"
         "</page>\n</scene>\n</seq>\n</par>\n<pause pause=\"1\"/>\n</page>\n</scene>\n"},
        {"a branch with two scenes",
         "<scene agents=\"a\">\n<page ref=\"p1\">\n<par>\n<seq>\n"
         "<scene agents=\"b\">\n<page ref=\"p2\">\n<pause pause=\"1\"/>\n</page>\n</scene>\n"
         "<scene agents=\"a,b\">\n<page ref=\"p1\">\n<pause pause=\"2\"/>\n</page>\n</scene>\n"
         "<pause pause=\"3\"/>\n</seq>\n<seq>\n<pause pause=\"4\"/>\n</seq>\n</par>\n</page>\n</scene>\n"},
        {"a branch of a bare par that opens a page",
         "<par>\n<seq>\n<pause pause=\"1\"/>\n<scene agents=\"a\">\n<page ref=\"p1\">\n"
         "<pause pause=\"2\"/>\n</page>\n</scene>\n<pause pause=\"3\"/>\n</seq>\n</par>\n"},
        {"a scene without a page",
         "<scene agents=\"a\">\n<act agent=\"a\" act=\"Wave\"/>\n<par>\n<seq>\n"
         "<pause pause=\"1\"/>\n</seq>\n</par>\n</scene>\n"},
        {"an agent named by the empty text on stage",
         "<scene agents=\"a, ,b\">\n<page ref=\"p1\">\n<mood assign=\":unhappy\"/>\n<act agent=\"\" act=\"Wave\"/>\n"
         "</page>\n</scene>\n"},
        {"moods inside a changing branch",
         "<scene agents=\"a,b\">\n<page ref=\"p1\">\n<mood assign=\"a:unhappy\"/>\n<par>\n<seq>\n"
         "<mood assign=\"b:neutral\"/>\n<pause pause=\"1\"/>\n<scene agents=\"b\">\n<page ref=\"p1\">\n"
         "<pause pause=\"2\"/>\n</page>\n</scene>\n</seq>\n</par>\n<pause pause=\"3\"/>\n</page>\n</scene>\n"},
    };
    for (const auto& each : cases) {
        CKorvelDoc document;
        const COpenReport report = OpenText(document, Script(head, each.body));
        EXPECT_TRUE(report.IsEmpty()) << each.what << testing::PrintToString(report.m_errorLines);
        ExpectSavedFileReadsBack(Script(head, each.body), each.what);
    }
}

} // namespace
