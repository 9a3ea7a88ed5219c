// Author texts in the page's string literals and consult case labels: plain
// texts come out as typed, all others as literals holding them exactly, and
// every script block of a page parses.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

#include "GeneratorTestKit.h"
#include "generator/JsString.h"
#include "generator/PresentationWriter.h"
#include "model/KorvelDoc.h"
#include "support/ScriptFactory.h"
#include "support/ScriptFiles.h"

namespace {

// Checks text escaping from two sides: by exact comparison with expected labels and page
// fragments, and by handing generated script to a real JavaScript parser. The LiteralPage fixture
// fills one document with a given text and returns the built page, which its tests search for the
// literal. The parser half runs as a chain: random documents are roughened and built, ScriptBlocks
// cuts out the script contents, each block goes to a file in a temporary folder, and RunNode
// reports the files that do not compile. Its tests skip when FindProgram finds no Node, and the
// temporary folder has to outlive the RunNode call.
TEST(GeneratorLiterals, ConsultCaseLabels)
{
    // A label stays a number only for an optional minus, digits and an optional fraction with
    // digits on both sides of the point, so "1." and ".5" become strings. Text already in quotes
    // keeps them unless its inside holds the same quote or a backslash: 'it's' is wrapped whole in
    // double quotes. Even a kept quoted text has its "</" and "<!--" broken up.
    const struct {
        const char* value;
        const char* label;
    } cases[] = {
        {"0", "0"},
        {"42", "42"},
        {"-3", "-3"},
        {"2.5", "2.5"},
        {"-0.25", "-0.25"},
        {"007", "007"},
        {"07.5", "7.5"},     // an octal 07 and a second number otherwise
        {"-00.5", "-0.5"},
        {"'yes'", "'yes'"},
        {"\"yes\"", "\"yes\""},
        {"''", "''"},
        {"'</script>'", "'<\\/script>'"},
        {"'<!--'", "'<\\!--'"},
        {"yes", "\"yes\""},
        {"no", "\"no\""},
        {"", "\"\""},
        {" spaced ", "\" spaced \""},
        {"1.", "\"1.\""},
        {".5", "\".5\""},
        {"-", "\"-\""},
        {"1e5", "\"1e5\""},
        {"+1", "\"+1\""},
        {"0x10", "\"0x10\""},
        {"'it's'", "\"'it's'\""},
        {"'a\\b'", "\"'a\\\\b'\""},
        {"'a\"", "\"'a\\\"\""},
        {"\"", "\"\\\"\""},
        {"two\nlines", "\"two\\nlines\""},
        {"</script>", "\"<\\/script>\""},
    };
    for (const auto& each : cases)
        EXPECT_EQ(ConsultCaseLabel(each.value), each.label) << each.value;
}

// A page that embeds every kind of author text once, with the given text.
class LiteralPage : public ::testing::Test {
protected:
    std::string PageWith(const std::string& text)
    {
        m_doc.Clear();
        CAgentSystem* ms = m_doc.AddAgent("MSAgent", "Ms", "Merlin");
        CAgentSystem* tovik = m_doc.AddAgent("Tovik", "Tv", "Robby");
        ms->m_strCharacter = text;
        ms->m_strVoice = text;
        tovik->m_strVoice = text;
        CBackgroundPage* page = m_doc.AddBackgroundPage("page.html");
        page->m_strRef = text;
        AddAct(m_doc.m_root, ms, text);
        AddAct(m_doc.m_root, tovik, text);
        CLabelTag* label = AddTo<CLabelTag>(m_doc.m_root);
        label->m_strId = text;
        m_doc.m_labels.push_back(label);
        AddTo<CGotoTag>(m_doc.m_root)->m_pLabel = label;
        for (const auto& element : m_doc.m_root.m_elements)
            SetStage(*element, {ms, tovik}, page);
        return BuildPresentation(m_doc);
    }

    CKorvelDoc m_doc;
};

TEST_F(LiteralPage, EveryEmbeddedTextIsEscapedAsSentencesAre)
{
    // Holds each sequence that needs escaping: a double quote, a backslash, "</", "<!--", a
    // carriage return and a line feed. The assertion on the literal comes first because the
    // fragments below are built from it; if it were wrong, their failures would say nothing about
    // the page.
    const std::string text = "a\"b\\c</d<!--e\r\nf";
    const std::string literal = EscapeScriptString(text);
    ASSERT_EQ(literal, "a\\\"b\\\\c<\\/d<\\!--e\\r\\nf");
    const std::string page = PageWith(text);
    for (const std::string& expected : std::vector<std::string>{
             "ReqLoad=MSAgent.Characters.Load(\"Ms\",\"" + literal + ".acs\");\n",
             "Ms=MSAgent.Characters(\"Ms\");\n",
             "Ms.TTSModeID=\"" + literal + "\";\n",
             "Tv.TTSModeID=\"" + literal + "\";\n",
             "Ms.Play(\"" + literal + "\");",
             "Tv.Play(\"" + literal + "\",100,100);",
             "case 0: top.content.location.href=\"" + literal + "\";break;\n",
             ": goto(\"" + literal + "\");fini++;break;\n",
             "case \"" + literal + "\": Case1=",
         })
        EXPECT_NE(page.find(expected), std::string::npos) << expected << "\n" << page;
    // The fragments prove that the escaped form is present; this proves that the raw form has not
    // slipped in at some further place.
    EXPECT_EQ(page.find(text), std::string::npos);
}

TEST_F(LiteralPage, PlainTextsStandAsTyped)
{
    // Near misses of the escaped sequences: single quotes, "<b>" without a slash after "<", a lone
    // "/" and a "%d" that would change if the text were ever used as a format string. Escaping
    // more than needed fails here.
    for (const std::string& text : std::vector<std::string>{"Read More", "pages/p 1.html?x=1&y='2'", "it's <b> ok",
                                   "{CA141FD0-AC7F-11D1-97A3-006008272000}", "%d / 2 > 1"}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(EscapeScriptString(text), text);
        const std::string page = PageWith(text);
        EXPECT_NE(page.find("Ms.Play(\"" + text + "\");"), std::string::npos);
        EXPECT_NE(page.find("href=\"" + text + "\";"), std::string::npos);
        EXPECT_NE(page.find("case \"" + text + "\": Case1="), std::string::npos);
    }
}

// --- every script block parses ---------------------------------------------------

std::string FindProgram(const std::string& name)
{
    // getenv returns null when PATH is unset; the empty list then gives one empty entry, which is
    // skipped, and the result is an empty string.
    const char* path = std::getenv("PATH");
    std::string folders = path ? path : "";
    // Uses <= so that an entry after a trailing colon is still visited. For "/a:/b" (size 5) start
    // runs 0, 3 and then 6, which ends the loop.
    for (std::size_t start = 0; start <= folders.size();) {
        std::size_t end = folders.find(':', start);
        if (end == std::string::npos)
            end = folders.size();
        const std::string candidate = folders.substr(start, end - start) + "/" + name;
        // The end > start test drops empty PATH entries, which would otherwise turn into a lookup
        // in the root folder, "/node".
        if (end > start && ::access(candidate.c_str(), X_OK) == 0)
            return candidate;
        start = end + 1;
    }
    return {};
}

std::string Lower(std::string text)
{
    // The cast to unsigned char is required: tolower is undefined for negative values, which bytes
    // above 127 give where char is signed.
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// The contents of the page's script elements, cut where an HTML parser cuts
// them: after the start tag's ">", up to the first "</script".
std::vector<std::string> ScriptBlocks(const std::string& page)
{
    // Lowering keeps the length, so offsets found in the lower-case copy are valid in the page,
    // and the blocks are cut from the page with their case intact.
    const std::string lower = Lower(page);
    std::vector<std::string> blocks;
    for (std::size_t at = lower.find("<script"); at != std::string::npos;
         at = lower.find("<script", at)) {
        // When there is no ">", find returns npos and adding 1 wraps round to 0, which is the
        // value the check below looks for.
        const std::size_t begin = lower.find('>', at) + 1;
        const std::size_t end = lower.find("</script", begin);
        if (begin == 0 || end == std::string::npos) {
            blocks.push_back(page.substr(at));   // an unclosed element fails below
            break;
        }
        blocks.push_back(page.substr(begin, end - begin));
        // Continuing at the end tag cannot match it again, since "</script" does not contain
        // "<script".
        at = end;
    }
    return blocks;
}

// Node compiles each file as a classic script without running it, and
// prints one line per file that does not parse. One process for all files:
// a process per block would take a tenth of a second each.
const char* const kChecker =
    "const fs = require('fs'), vm = require('vm');\n"
    "for (const file of process.argv.slice(2)) {\n"
    "  try { new vm.Script(fs.readFileSync(file, 'latin1'), {filename: file}); }\n"
    "  catch (e) { console.log(file + ': ' + e.message); }\n"
    "}\n";

// Returns an empty string when every file parses, otherwise Node's lines or a note that Node
// itself failed. The paths are put in single quotes for the shell, so they must not contain one
// themselves.
std::string RunNode(const std::string& node, const CTempFolder& folder,
                    const std::vector<std::string>& files)
{
    std::string command = "'" + node + "' '" + folder.Write("check.js", kChecker) + "'";
    for (const std::string& file : files)
        command += " '" + file + "'";
    // Merging the error stream brings a crash message of Node into the output, where it counts as
    // a failure instead of being lost.
    command += " 2>&1";
    std::string output;
    if (FILE* pipe = ::popen(command.c_str(), "r")) {
        char buffer[4096];
        // Reads to the end of the stream, where fread returns 0, before pclose; closing earlier
        // could cut off a Node process that is still writing.
        while (std::size_t read = std::fread(buffer, 1, sizeof buffer, pipe))
            output.append(buffer, read);
        const int status = ::pclose(pipe);
        // The checker catches parse errors and still exits with 0, so another status means that
        // the runner broke. The number printed is the raw wait status: on Linux, exit code 1 shows
        // as 256.
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
            output += "node failed with status " + std::to_string(status);
    } else {
        output = "cannot start node";
    }
    return output;
}

TEST(GeneratorLiterals, EveryScriptBlockOfRandomPagesParses)
{
    std::string node = FindProgram("node");
    if (node.empty())
        node = FindProgram("nodejs");
    if (node.empty())
        GTEST_SKIP() << "no JavaScript parser: node is not installed (Debian package nodejs)";

    CTempFolder folder;
    std::vector<std::string> files;
    std::vector<std::string> blocks;
    for (unsigned seed = 1; seed <= 300; ++seed) {
        CKorvelDoc document;
        BuildRandomScript(document, seed);
        RoughenTexts(document, seed);
        const std::string page = BuildPresentation(document);
        for (const std::string& block : ScriptBlocks(page)) {
            EXPECT_EQ(block.find("<!--"), std::string::npos) << "seed " << seed << ":\n" << block;
            const std::string name = "seed" + std::to_string(seed) + "-" +
                                     std::to_string(files.size()) + ".js";
            files.push_back(folder.Write(name, block));
            blocks.push_back(block);
        }
    }
    ASSERT_GT(files.size(), 900u);
    const std::string failures = RunNode(node, folder, files);
    if (!failures.empty()) {
        // How many failed, and the first of them to read the fault by.
        const std::string firstLine = failures.substr(0, failures.find('\n'));
        const std::string first = firstLine.substr(0, firstLine.find(':'));
        std::string block;
        for (std::size_t i = 0; i < files.size(); ++i)
            if (files[i] == first)
                block = blocks[i];
        ADD_FAILURE() << std::count(failures.begin(), failures.end(), '\n') << " of "
                      << files.size() << " script blocks do not parse; the first:\n"
                      << firstLine << "\n" << block;
    }
}

// The parser check above would pass an empty or broken runner: a block that
// cannot parse must be reported.
TEST(GeneratorLiterals, TheParserCheckReportsABrokenBlock)
{
    const std::string node = FindProgram("node").empty() ? FindProgram("nodejs") : FindProgram("node");
    if (node.empty())
        GTEST_SKIP() << "no JavaScript parser: node is not installed (Debian package nodejs)";
    CTempFolder folder;
    const std::string good = folder.Write("good.js", "switch(x){case \"yes\": break;}\n");
    const std::string bad = folder.Write("bad.js", "switch(x){case : break;}\n");
    EXPECT_EQ(RunNode(node, folder, {good}), "");
    // rfind with position 0 tests for a prefix. As the good file is checked first, a report about
    // it would come first and break the match.
    EXPECT_EQ(RunNode(node, folder, {good, bad}).rfind(bad + ": ", 0), 0u);
}

}  // namespace
