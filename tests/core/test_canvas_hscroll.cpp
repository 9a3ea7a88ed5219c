// The horizontal scroll range reaches 50 pixels past the right edge of the
// rightmost zone the script draws, measured from the origin's x, so a wide
// par or consult can be scrolled to its last column.
#include <gtest/gtest.h>

#include <string>

#include "canvas/CanvasRepaint.h"
#include "canvas/ScrollRange.h"
#include "model/BoxWidth.h"
#include "model/ControlTags.h"
#include "model/KorvelDoc.h"
#include "model/SeqTag.h"
#include "support/ScriptFiles.h"

namespace {

const char kAgent[] = "<agent id=\"a\" character=\"M\" system=\"MSAgent\" x=\"0\" y=\"0\"/>\n";

std::string Columns(const char* open, const char* close, const char* column, const char* columnEnd, int count)
{
    std::string body = open;
    for (int i = 0; i < count; ++i)
        body += std::string(column) + "<pause pause=\"" + std::to_string(i + 1) + "\"/>\n" + columnEnd;
    return body + close;
}

// The box of the last column: the last branch's or test's pause, or the
// last element of a plain sequence.
const CTag& LastColumnBox(const CScriptRoot& script)
{
    const CTag& first = *script.m_elements.front();
    if (const auto* par = dynamic_cast<const CParTag*>(&first))
        return *par->m_branches.back()->m_elements.back();
    if (const auto* consult = dynamic_cast<const CConsultTag*>(&first))
        return *consult->m_tests.back()->m_body.m_elements.back();
    return *script.m_elements.back();
}

// Lays `body` out with the origin's x at `originX`; gives the drawn width
// and the right edge of the last column's box, measured from the origin.
struct CMeasured {
    int width = 0;
    int lastColumnRight = 0;
};

CMeasured Measure(const std::string& body, int originX)
{
    CKorvelDoc document;
    UseBuildData(document);
    const COpenReport report = OpenText(document, Script(kAgent, body));
    EXPECT_TRUE(report.IsEmpty()) << report.m_strMessageBox;
    document.m_root.m_nOriginX = originX;
    CCanvasInput input;
    input.m_pScript = &document.m_root;
    input.m_nBoxWidth = BoxWidth();
    input.m_client = CRect{0, 0, 900, 600};
    CCanvasFrame frame;
    LayOutCanvas(input, frame);
    CMeasured measured;
    measured.width = ScriptDrawnWidth(frame.m_zones, originX);
    const CTag& last = LastColumnBox(document.m_root);
    for (const CHitZone& zone : frame.m_zones.Zones())
        if (zone.m_pElement == &last)
            measured.lastColumnRight = zone.m_nRight - originX;
    return measured;
}

}  // namespace

TEST(CanvasHorizontalScroll, DrawnWidthEndsAtTheRightmostZone)
{
    struct Case {
        const char* name;
        std::string body;
    };
    const Case cases[] = {
        {"one column of pauses", "<pause pause=\"1\"/>\n<pause pause=\"2\"/>\n"},
        {"a par of eight branches", Columns("<par>\n", "</par>\n", "<seq>\n", "</seq>\n", 8)},
        {"a consult of five tests",
         Columns("<consult target=\"t\">\n", "</consult>\n", "<test value=\"v\">\n", "</test>\n", 5)},
    };
    for (const Case& c : cases) {
        for (int originX : {10, -700, 250}) {
            const CMeasured measured = Measure(c.body, originX);
            EXPECT_GT(measured.lastColumnRight, 0) << c.name;
            EXPECT_EQ(measured.width, measured.lastColumnRight) << c.name << " origin " << originX;
        }
    }
    // Each branch adds a column: eight are wider than one by at least seven boxes.
    const int one = Measure(Columns("<par>\n", "</par>\n", "<seq>\n", "</seq>\n", 1), 10).width;
    const int eight = Measure(Columns("<par>\n", "</par>\n", "<seq>\n", "</seq>\n", 8), 10).width;
    EXPECT_GE(eight - one, 7 * BoxWidth());
}

// The range mirrors the vertical one: nothing to scroll while the script
// and 50 pixels fit right of the origin, else from the origin to 50 past
// the content.
TEST(CanvasHorizontalScroll, RangeReachesFiftyPixelsPastTheContent)
{
    struct Case {
        int width, script, originX;
        CScrollInfo expected;
    };
    const CScrollInfo read{3, 4, 5, 6};
    const Case cases[] = {
        {800, 740, 10, {-10, -10, 5, 6}},      // 800 < 740 + 50 + 10 is false: fits
        {800, 741, 10, {-10, 791, 800, -10}},  // one pixel wider
        {800, 1500, -750, {-10, 1550, 800, 750}},
        {800, 100, 9, {-10, 791, 800, -9}},    // scrolled a pixel: the bar stays to go back
        {800, 1500, 40, {-40, 1550, 800, -40}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ComputeHorizontalScrollRange(c.width, c.script, c.originX, read), c.expected)
            << c.width << " " << c.script << " " << c.originX;
}
