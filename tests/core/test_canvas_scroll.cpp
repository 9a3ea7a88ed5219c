// The vertical scroll range reaches as far as the script is drawn: from the
// origin down to where the pen ends, below the mark that closes the last
// page, however long the script grows.
#include <gtest/gtest.h>

#include <string>

#include "canvas/LayoutDump.h"
#include "model/BoxWidth.h"
#include "model/KorvelDoc.h"
#include "support/ScriptFiles.h"

namespace {

const char kAgent[] = "<agent id=\"a\" character=\"M\" system=\"MSAgent\" x=\"0\" y=\"0\"/>\n";

std::string Pauses(int count)
{
    std::string body;
    for (int i = 0; i < count; ++i)
        body += "<pause pause=\"" + std::to_string(i + 1) + "\"/>\n";
    return body;
}

std::string OnPage(const std::string& page, const std::string& body)
{
    return "<scene agents=\"a\">\n<page ref=\"" + page + "\">\n" + body + "</page>\n</scene>\n";
}

// The scroll line of the dump of `body` on a canvas `height` pixels high.
std::string ScrollOf(const std::string& body, int height)
{
    CKorvelDoc document;
    UseBuildData(document);
    const COpenReport report = OpenText(document, Script(kAgent, body));
    EXPECT_TRUE(report.IsEmpty()) << report.m_strMessageBox;
    const std::string dump = DumpLayout(document.m_root, BoxWidth(), height);
    return dump.substr(dump.rfind("scroll"));
}

}  // namespace

// On a canvas of 20 pixels there is always something to scroll, and the
// range ends 50 pixels below the drawn height T: "scroll -10 T+50 20 -10".
TEST(CanvasScroll, RangeEndsAtTheDrawnHeight)
{
    struct Case {
        const char* name;
        std::string body;
        int drawnHeight;
    };
    const Case cases[] = {
        {"an empty script: only the start mark, above the origin", "", 0},
        {"two plain boxes, no page", Pauses(2), 60},
        {"a page opened and closed around one box", OnPage("p1.html", Pauses(1)), 3 + 30 + 3},
        {"a change of page between two boxes",
         OnPage("p1.html", Pauses(1)) + OnPage("p2.html", Pauses(1)), 3 + 30 + 9 + 30 + 3},
        {"a par whose tall branch sets its bottom",
         "<par>\n<seq>\n" + Pauses(3) + "</seq>\n<seq>\n" + Pauses(1) + "</seq>\n</par>\n", 5 + 90 + 5},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ScrollOf(c.body, 20), "scroll -10 " + std::to_string(c.drawnHeight + 50) + " 20 -10\n")
            << c.name;
}

// 2000 boxes on 20 pages in turn: 3 to open the first page, 9 for each of 19
// changes, 30 a box and 3 to close the last page. An estimate that counts a
// page gap for every box would run 6000 pixels further.
TEST(CanvasScroll, ALongScriptEndsWhereItIsDrawn)
{
    std::string body;
    for (int block = 0; block < 20; ++block)
        body += OnPage(block % 2 ? "p2.html" : "p1.html", Pauses(100));
    const int drawn = 3 + 19 * 9 + 2000 * 30 + 3;
    EXPECT_EQ(ScrollOf(body, 600), "scroll -10 " + std::to_string(drawn + 50) + " 600 -10\n");
}
