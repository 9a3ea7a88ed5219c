// The page the editor's preview plays: the converted page with a start at
// any element, the progress report and the page variables' initial values.
#include <gtest/gtest.h>

#include <functional>
#include <regex>
#include <string>
#include <vector>

#include "GeneratorTestKit.h"
#include "generator/PresentationWriter.h"
#include "generator/PreviewPage.h"
#include "model/KorvelDoc.h"
#include "model/Spot.h"
#include "support/ScriptFactory.h"

namespace {

// The preview page with its additions taken out again: the base address,
// the support script, the start lines before main() and the report around
// each switch's state.
std::string WithoutAdditions(std::string page)
{
    // Erases from the start of `from` through the end of the first `to` after it. When `from` is
    // absent, `begin` is npos, the second search fails too and the page stays as it is, so a
    // preview made without a base address passes through.
    const auto cut = [&page](const std::string& from, const std::string& to) {
        const std::size_t begin = page.find(from);
        const std::size_t end = page.find(to, begin);
        if (begin != std::string::npos && end != std::string::npos)
            page.erase(begin, end + to.size() - begin);
    };
    cut("    <BASE href=", "\">\n");
    cut("    <SCRIPT>\n", "    </SCRIPT>\n");
    const std::size_t main = page.find("        main();\n");
    // The search runs backwards from the main() call, so it finds the last variable reset to -1
    // before it; whatever stands between that line and the call was added by the preview.
    std::size_t startLines = page.rfind("=-1;\n", main);
    // A page with no such reset has its added lines right after the opening brace of load_char(),
    // hence the +2 for "{\n". The +5 in the other case is the length of "=-1;\n".
    startLines = startLines == std::string::npos ? page.find("{\n", page.find("load_char")) + 2 : startLines + 5;
    page.erase(startLines, main - startLines);
    // The replacement takes its number from the first argument of korvelAt. A switch reported
    // under the wrong number, say korvelAt(1,Case2), would come back as switch(Case1) and differ
    // from the converted page.
    return std::regex_replace(page, std::regex(R"(switch\(korvelAt\((\d+),Case\d+\)\))"), "switch(Case$1)");
}

// The search goes on one character after each match, so overlapping matches count separately: "aa"
// is found twice in "aaa".
int CountOf(const std::string& text, const std::string& what)
{
    int count = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++count;
    return count;
}

// What load_char() sets up before main() first runs.
std::string StartLines(const std::string& page)
{
    // Needs a page where some variable is reset to -1 before main() is called; unlike
    // WithoutAdditions there is no second way to find the beginning. The returned lines keep their
    // eight spaces of indent and their line ends, which the tests below match on.
    const std::size_t main = page.find("        main();\n");
    const std::size_t from = page.rfind("=-1;\n", main) + 5;
    return page.substr(from, main - from);
}

// The case number of the clause holding `text` in the converted page.
int ClauseOf(const std::string& page, const std::string& text)
{
    // Looks for the first place `text` occurs, then back to the nearest "case " before it, so
    // `text` has to be unique or its first use the wanted one. For "case 12:" the number read is
    // 12, as stoi stops at the colon. A text that isn't in the page gives -1.
    const std::size_t at = page.find(text);
    const std::size_t label = page.rfind("case ", at);
    if (at == std::string::npos || label == std::string::npos)
        return -1;
    return std::stoi(page.substr(label + 5));
}

class PreviewPage : public ::testing::Test {
protected:
    // Declared before the document, so it is constructed first and destroyed last, and is there
    // for the document's whole life.
    CEmotionTablesGuard m_tables;
    CKorvelDoc m_doc;
};

TEST_F(PreviewPage, IsTheConvertedPagePlusItsAdditionsWhereverItStarts)
{
    for (unsigned seed : {1u, 2u, 5u, 9u, 23u}) {
        BuildRandomScript(m_doc, seed);
        // Starts: none, the first and the last top-level elements, and the
        // deepest first element of nested containers.
        std::vector<const CTag*> starts{nullptr};
        // front() and back() may not be called on an empty list. A script of one element just
        // tries the same start twice.
        if (!m_doc.m_root.m_elements.empty()) {
            starts.push_back(m_doc.m_root.m_elements.front().get());
            starts.push_back(m_doc.m_root.m_elements.back().get());
        }
        for (const auto& element : m_doc.m_root.m_elements) {
            // From each top-level par this takes the last element of the last branch, if there is
            // one: a start for which the preview has to set a branch's switch as well as the main
            // one.
            if (element->Kind() == EElementKind::Par) {
                const auto& par = static_cast<const CParTag&>(*element);
                if (!par.m_branches.empty() && !par.m_branches.back()->m_elements.empty())
                    starts.push_back(par.m_branches.back()->m_elements.back().get());
            }
        }
        // Built before any preview and compared again after all of them, so a preview that left
        // its own numbering behind in the elements would show in the second conversion.
        const std::string converted = BuildPresentation(m_doc);
        for (const CTag* start : starts) {
            CPreviewRequest request;
            request.m_pStart = start;
            request.m_strBaseAddress = "file:///scripts/tour/";
            request.m_initialValues = {{"pick", "2"}};
            const CPreviewPage preview = BuildPreviewPage(m_doc, request);
            EXPECT_EQ(WithoutAdditions(preview.m_strText), converted) << "seed " << seed;
            // WithoutAdditions leaves a page alone that has no report in it, so the comparison
            // above would pass without one. This line proves that the report is there.
            EXPECT_NE(preview.m_strText.find("switch(korvelAt(1,Case1))"), std::string::npos);
        }
        // The numbers the page names stay those of a conversion.
        EXPECT_EQ(BuildPresentation(m_doc), converted);
    }
}

// One agent playing named acts, so that each clause is found by its name:
//   a0, consult pick { 1: a1 a2 | 2: b1 }, par { c1 c2 | d1 }, z
class PreviewStart : public PreviewPage {
protected:
    // Besides the named acts the script has three moves, each with its own coordinates, so that a
    // test can tell from a MoveTo text which one was carried over. Everything up to the consult
    // plays before the first page, everything from the par on before the second.
    void SetUp() override
    {
        m_guide = m_doc.AddAgent("MSAgent", "Guide", "Merlin");
        m_scout = m_doc.AddAgent("MSAgent", "Scout", "Peedy");
        m_first = m_doc.AddBackgroundPage("first.html");
        m_second = m_doc.AddBackgroundPage("second.html");
        m_a0 = Act(m_doc.m_root, "a0");
        m_move = AddTo<CMoveTag>(m_doc.m_root);
        m_move->m_pAgent = m_guide;
        m_move->m_nTarget = kMoveToXY;
        m_move->m_nX = 100;
        m_move->m_nY = 200;
        Stage(*m_move);
        m_consult = AddTo<CConsultTag>(m_doc.m_root);
        m_consult->m_strTarget = "pick";
        Stage(*m_consult);
        m_test1 = AddTest(*m_consult, "1");
        Stage(*m_test1);
        // Being the first element of test 1, this move is where a start at the test itself is
        // expected to land.
        CMoveTag* inside = AddTo<CMoveTag>(m_test1->m_body);
        inside->m_pAgent = m_guide;
        inside->m_nTarget = kMoveToXY;
        inside->m_nX = 5;
        inside->m_nY = 6;
        Stage(*inside);
        m_a1 = Act(m_test1->m_body, "a1");
        m_a2 = Act(m_test1->m_body, "a2");
        CTestTag* test2 = AddTest(*m_consult, "2");
        Stage(*test2);
        m_b1 = Act(test2->m_body, "b1");
        m_par = AddTo<CParTag>(m_doc.m_root);
        Stage(*m_par, m_second);
        CSeqTag* left = m_par->AddBranch();
        CSeqTag* right = m_par->AddBranch();
        // The scout moves here while the stage holds the guide alone. The preview must therefore
        // place him for a start at z without showing him, which is left to z's own transition.
        CMoveTag* toSpot = AddTo<CMoveTag>(*left);
        toSpot->m_pAgent = m_scout;
        toSpot->m_nTarget = kMoveToSpot;
        toSpot->m_pSpot = m_doc.AddSpot("door", 300, 40);
        Stage(*toSpot, m_second);
        m_c1 = Act(*left, "c1", m_second);
        m_c2 = Act(*left, "c2", m_second);
        m_d1 = Act(*right, "d1", m_second);
        m_z = Act(m_doc.m_root, "z", m_second);
        // Replaces the stage that Act() has just given z. The added scout makes a transition
        // clause before z's own clause, which is why the tests expect a start at z one number
        // lower.
        SetStage(*m_z, {m_guide, m_scout}, m_second);
    }

    void Stage(CTag& element, CBackgroundPage* page = nullptr)
    {
        SetStage(element, {m_guide}, page ? page : m_first);
    }
    CActTag* Act(CSeqTag& sequence, const std::string& name, CBackgroundPage* page = nullptr)
    {
        CActTag* act = AddAct(sequence, m_guide, name);
        Stage(*act, page);
        return act;
    }
    // The text the page has for an act, used to find its clause. The number is that of the switch:
    // 1 for the top level, 2 for the left branch, 3 for the right one, so Play(2, "c1") gives
    // Req2=Guide.Play("c1");
    static std::string Play(int variable, const std::string& name)
    {
        return "Req" + std::to_string(variable) + "=Guide.Play(\"" + name + "\");";
    }
    // Leaves the base address and the initial values unset, so the start lines differ from test to
    // test by the start element alone.
    CPreviewPage From(const CTag* start)
    {
        CPreviewRequest request;
        request.m_pStart = start;
        return BuildPreviewPage(m_doc, request);
    }

    CAgentSystem* m_guide = nullptr;
    CAgentSystem* m_scout = nullptr;
    CBackgroundPage* m_first = nullptr;
    CBackgroundPage* m_second = nullptr;
    CActTag *m_a0 = nullptr, *m_a1 = nullptr, *m_a2 = nullptr, *m_b1 = nullptr;
    CActTag *m_c1 = nullptr, *m_c2 = nullptr, *m_d1 = nullptr, *m_z = nullptr;
    CMoveTag* m_move = nullptr;
    CConsultTag* m_consult = nullptr;
    CTestTag* m_test1 = nullptr;
    CParTag* m_par = nullptr;
};

TEST_F(PreviewStart, EachSwitchOnTheWayStartsAtTheElementAndOtherBranchesAreDone)
{
    // Case numbers are read from the plain conversion, which the test above shows to equal the
    // preview apart from its additions.
    const std::string page = BuildPresentation(m_doc);
    // The par's clause has no act text of its own, so it is found by the first block that opens
    // after a line holding a single space. Both -1, for not found, and 0, which can't be right
    // with a0 before it, stop the test.
    const int parClause = ClauseOf(page, " \n              {\n");
    ASSERT_GT(parClause, 0);
    // A branch that isn't played is set one past its closing clause. For a start at c2 the right
    // branch has clauses 0 and 1, so Case3 becomes 2; for a start at d1 the left one has 0 to 3,
    // so Case2 becomes 4. The enclosing switch comes last, standing at the par.
    struct {
        const char* name;
        const CTag* start;
        std::vector<std::string> lines;
    } cases[] = {
        // z brings the scout on stage: it starts at that transition.
        {"top level", m_z, {"Case1=" + std::to_string(ClauseOf(page, Play(1, "z")) - 1) + ";"}},
        {"consult test", m_a2, {"Case1=" + std::to_string(ClauseOf(page, Play(1, "a2"))) + ";"}},
        {"a test itself", m_test1,
         {"Case1=" + std::to_string(ClauseOf(page, "Guide.MoveTo(5,6)")) + ";"}},
        // The left branch: the move (0), c1 (1), c2 (2), its closing
        // clause (3); the right one: d1 (0), closing clause (1).
        {"left branch", m_c2, {"Case2=2;", "Case3=2;oldCase3=2;", "Case1=" + std::to_string(parClause) + ";"}},
        {"right branch", m_d1, {"Case3=0;", "Case2=4;oldCase2=4;", "Case1=" + std::to_string(parClause) + ";"}},
    };
    for (const auto& c : cases) {
        const std::string start = StartLines(From(c.start).m_strText);
        std::size_t at = 0;
        for (const std::string& line : c.lines) {
            // Each search begins where the previous line was found, so the order of the lines is
            // tested too. The line end in the searched text keeps "Case3=2;" from matching a line
            // that goes on with oldCase3.
            at = start.find("        " + line + "\n", at);
            EXPECT_NE(at, std::string::npos) << c.name << ": " << line << " in\n" << start;
        }
        // Counts the lines that begin with a Case setting. The first line has no line end before
        // it, so rfind at position 0 tests for it separately; an oldCase further along a line
        // isn't counted.
        EXPECT_EQ(CountOf(start, "\n        Case") + (start.rfind("        Case", 0) == 0 ? 1 : 0),
                  static_cast<int>(c.lines.size()))
            << c.name << ": only the switches on the way are set\n" << start;
    }
}

TEST_F(PreviewStart, StageBeforeTheStartHasItsAgentsWhereTheSureMovesLeftThem)
{
    struct {
        const char* name;
        const CTag* start;
        std::vector<std::string> present;
        std::vector<std::string> absent;
    } cases[] = {
        // After the consult and the par: its test's move may not have
        // played, every branch's move has.
        {"after both", m_z, {"Guide.MoveTo(100,200);", "Scout.MoveTo(300,40);", "Guide.Show();"},
         {"MoveTo(5,6)", "Scout.Show();"}},
        // Inside the test, after its own move.
        {"in the test", m_a2, {"Guide.MoveTo(5,6);", "Guide.Show();"}, {"MoveTo(100,200)", "Scout."}},
        // In the right branch: the left branch does not run.
        {"right branch", m_d1, {"Guide.MoveTo(100,200);", "Guide.Show();"}, {"Scout."}},
        // The first element: its own transition shows the stage.
        {"first", m_a0, {}, {"MoveTo", "Show"}},
    };
    for (const auto& c : cases) {
        const std::string start = StartLines(From(c.start).m_strText);
        for (const std::string& text : c.present)
            EXPECT_NE(start.find(text), std::string::npos) << c.name << ": " << text << " in\n" << start;
        for (const std::string& text : c.absent)
            EXPECT_EQ(start.find(text), std::string::npos) << c.name << ": " << text << " in\n" << start;
    }
    // The start page is the one already showing before the start element plays. A start at a0 has
    // none, since a0's own transition brings the first page, and neither has a preview without a
    // start.
    EXPECT_EQ(From(m_z).m_pStartPage, m_second);
    EXPECT_EQ(From(m_a1).m_pStartPage, m_first);
    EXPECT_EQ(From(m_a0).m_pStartPage, nullptr);
    EXPECT_EQ(From(nullptr).m_pStartPage, nullptr);
}

TEST_F(PreviewStart, StartElementOutsideTheScriptStartsAtTheBeginning)
{
    CActTag stray;
    // The casts give both entries one type, without which the list in braces could not be deduced.
    // The stray act belongs to no document and must give the same lines as no start at all.
    for (const CTag* start : {static_cast<const CTag*>(nullptr), static_cast<const CTag*>(&stray)}) {
        const std::string start_lines = StartLines(From(start).m_strText);
        EXPECT_EQ(start_lines, "        korvelPreviewStart({});\n");
    }
}

TEST_F(PreviewStart, EveryStateNamesTheElementItPlays)
{
    const CPreviewPage preview = From(nullptr);
    const std::string& page = preview.m_strText;
    const CPlaybackMap& map = preview.m_map;
    struct {
        int variable;
        const char* act;
        const CTag* element;
    } acts[] = {
        {1, "a0", m_a0}, {1, "a1", m_a1}, {1, "a2", m_a2}, {1, "b1", m_b1},
        {2, "c1", m_c1}, {2, "c2", m_c2}, {3, "d1", m_d1}, {1, "z", m_z},
    };
    // If an act's text were missing from the page, ClauseOf would give -1, for which the map has
    // no element, and the comparison would fail.
    for (const auto& a : acts)
        EXPECT_EQ(map.ElementAt(a.variable, ClauseOf(page, Play(a.variable, a.act))), a.element) << a.act;

    // The consult's own clauses and a test's way out play the consult.
    const int consultClause = ClauseOf(page, "switch(parent.content.pick)");
    // The clause after the consult's switch belongs to the consult as well, and so does the one
    // after a2, the last act of its test, where play leaves the test.
    EXPECT_EQ(map.ElementAt(1, consultClause), m_consult);
    EXPECT_EQ(map.ElementAt(1, consultClause + 1), m_consult);
    EXPECT_EQ(map.ElementAt(1, ClauseOf(page, Play(1, "a2")) + 1), m_consult);
    EXPECT_EQ(map.ElementAt(1, ClauseOf(page, " \n              {\n")), m_par);
    // A branch's closing clause, the end of the script and unknown states
    // play nothing.
    EXPECT_EQ(map.ElementAt(2, 3), nullptr);
    // The right branch has d1 in clause 0 and its closing clause in 1. Below, the clause after z
    // is the end of the script, and variable 9 is none of the page's three switches.
    EXPECT_EQ(map.ElementAt(3, 1), nullptr);
    EXPECT_EQ(map.ElementAt(1, ClauseOf(page, Play(1, "z")) + 1), nullptr);
    EXPECT_EQ(map.ElementAt(1, -1), nullptr);
    EXPECT_EQ(map.ElementAt(9, 0), nullptr);
}

TEST_F(PreviewPage, InitialValuesAndBaseAddressAreWrittenAsThePageReadsThem)
{
    CPreviewRequest request;
    request.m_strBaseAddress = "file:///home/a&b/\"tour\"/";
    // Each value shows one way of writing: 2 goes out as a number, fast gets quotes, "yes" keeps
    // the quotes it has without a second pair, and the quote inside a"b is escaped.
    request.m_initialValues = {{"pick", "2"}, {"mode", "fast"}, {"answer", "\"yes\""}, {"quote", "a\"b"}};
    const std::string page = BuildPreviewPage(m_doc, request).m_strText;
    // The base address has to come directly after <HEAD>, ahead of whatever there is resolved
    // against it, with & and the quotes written as entities.
    EXPECT_NE(page.find("  <HEAD>\n    <BASE href=\"file:///home/a&amp;b/&quot;tour&quot;/\">\n"),
              std::string::npos)
        << page;
    EXPECT_NE(page.find("korvelPreviewStart({\"pick\":2,\"mode\":\"fast\",\"answer\":\"yes\",\"quote\":\"a\\\"b\"});\n"),
              std::string::npos)
        << page;
}

TEST(PageVariables, ConsultAndWaitTargetsOnceEachInReadingOrder)
{
    // The consult's own target comes before those inside its tests, so "pick" precedes "level".
    // The second "pick", in the par, isn't listed again, and the empty target at the end is left
    // out.
    CKorvelDoc doc;
    CWaitTag* ready = AddTo<CWaitTag>(doc.m_root);
    ready->m_strTarget = "ready";
    CConsultTag* outer = AddTo<CConsultTag>(doc.m_root);
    outer->m_strTarget = "pick";
    CConsultTag* inner = AddTo<CConsultTag>(AddTest(*outer, "1")->m_body);
    inner->m_strTarget = "level";
    CParTag* par = AddTo<CParTag>(doc.m_root);
    AddTo<CWaitTag>(*par->AddBranch())->m_strTarget = "pick";
    AddTo<CWaitTag>(*par->AddBranch())->m_strTarget = "go";
    AddTo<CWaitTag>(doc.m_root)->m_strTarget = "";
    EXPECT_EQ(PageVariablesRead(doc.m_root), (std::vector<std::string>{"ready", "pick", "level", "go"}));
}

}  // namespace
