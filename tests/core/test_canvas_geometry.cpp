// Where the canvas finds things: the layout dump of a par inside a consult
// inside a par against a hand-computed table, the hit test and the nearest
// insertion point on it, the scroll range and the box width.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "canvas/CanvasRepaint.h"
#include "canvas/HitTest.h"
#include "canvas/LayoutDump.h"
#include "canvas/ScrollRange.h"
#include "model/BoxWidth.h"
#include "model/KorvelDoc.h"
#include "support/ScriptFiles.h"
#include "xalo/DocumentFile.h"

namespace {

const std::string kNested = std::string(KORVEL_SOURCE_DIR) + "/tests/data/canvas-nested.xlo";

// pause; par( consult( test: par(pause | wait, pause) | test: execute ) | pause ); label
// W = 120, origin (10, 10), no pages. The consult at (10, 45) estimates
// 31 + (70 + 5) and measures its first test down to 146; the outer par's
// closing zone therefore starts at 146 + 9 = 155.
const char kNestedDump[] =
    "width 120\n"
    "zone 1 0 s 10 10 130 40 0\n"
    "zone 2 1 s 10 40 490 45 1\n"
    "zone 3 2 c 10 45 370 75 1/b0/0\n"
    "zone 4 3 c 10 76 250 81 1/b0/0/t0/0\n"
    "zone 5 4 c 10 81 130 111 1/b0/0/t0/0/b0/0\n"
    "zone 6 4 c 130 81 250 111 1/b0/0/t0/0/b1/0\n"
    "zone 7 6 s 130 111 250 141 1/b0/0/t0/0/b1/1\n"
    "zone 8 4 s 10 141 250 146 1/b0/0/t0/0\n"
    "zone 9 3 c 250 76 370 106 1/b0/0/t1/0\n"
    "zone 10 2 c 370 45 490 75 1/b1/0\n"
    "zone 11 2 s 10 155 490 160 1\n"
    "zone 12 11 s 10 160 130 190 2\n"
    "point 20 10 main 1\n"
    "point 20 40 main 2\n"
    "point 20 45 1/b0 1\n"
    "point 20 76 1/b0/0/t0 1\n"
    "point 20 81 1/b0/0/t0/0/b0 1\n"
    "point 20 111 1/b0/0/t0/0/b0 2\n"
    "point 140 81 1/b0/0/t0/0/b1 1\n"
    "point 140 111 1/b0/0/t0/0/b1 2\n"
    "point 140 141 1/b0/0/t0/0/b1 3\n"
    "point 20 146 1/b0/0/t0 2\n"
    "point 260 76 1/b0/0/t1 1\n"
    "point 260 106 1/b0/0/t1 2\n"
    "point 20 155 1/b0 2\n"
    "point 380 45 1/b1 1\n"
    "point 380 75 1/b1 2\n"
    "point 20 160 main 3\n"
    "point 20 190 main 4\n";

class NestedCanvas : public ::testing::Test {
protected:
    void SetUp() override
    {
        UseBuildData(m_document);
        const COpenReport report = OpenDocument(m_document, kNested);
        ASSERT_TRUE(report.IsEmpty());
        CMetricSurface surface;
        CCanvasInput input;
        input.m_pScript = &m_document.m_root;
        input.m_nBoxWidth = 120;
        input.m_client = CRect{0, 0, 800, 600};
        RepaintCanvas(surface, input, m_frame);
    }
    // The dump path of the element hit at (x, y), or "-".
    std::string HitName(int x, int y) const
    {
        const CHitZone* zone = HitTest(m_frame.m_zones, CPoint{x, y});
        if (!zone)
            return "-";
        const auto zones = m_frame.m_zones.Zones();
        for (std::size_t i = 0; i < zones.size(); ++i)
            if (&zones[i] == zone)
                return std::to_string(i);
        return "?";
    }

    CKorvelDoc m_document;
    CCanvasFrame m_frame;
};

TEST_F(NestedCanvas, DumpMatchesTheHandComputedTable)
{
    const int width = BoxWidth();
    EXPECT_EQ(width, 120);   // no agents: the width a fresh editor has
    EXPECT_EQ(DumpLayout(m_document.m_root, width, 600), std::string(kNestedDump) + "scroll -10 -10 0 0\n");
    // The script is drawn down to 190, 180 below the origin: a canvas of 100 scrolls.
    const std::string small = DumpLayout(m_document.m_root, width, 100);
    EXPECT_EQ(small.substr(small.rfind("scroll")), "scroll -10 230 100 -10\n");
}

TEST_F(NestedCanvas, HitTestFollowsSuccessorsAndColumns)
{
    struct Case {
        int x, y;
        std::string zone;   // its number in the dump, "-" for none
    };
    const Case cases[] = {
        {10, 10, "1"},  {130, 39, "1"},  {131, 20, "-"},  {5, 20, "-"},   {20, 5, "-"},
        {20, 42, "2"},  {489, 44, "2"},  {20, 60, "3"},   {300, 60, "3"},  // the consult header spans its tests
        {400, 60, "10"}, {400, 100, "-"},                                    // below the short branch
        {20, 78, "4"},  {20, 100, "5"},  {200, 100, "6"}, {200, 120, "7"}, {20, 120, "-"},
        {20, 143, "8"}, {300, 90, "9"},  {300, 120, "-"},                    // below a test, above the join
        {20, 150, "-"}, {20, 157, "11"}, {480, 158, "11"}, {20, 170, "12"}, {20, 195, "-"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(HitName(c.x, c.y), c.zone) << c.x << "," << c.y;
}

TEST_F(NestedCanvas, NearestInsertionPointGivesOwnerAndPosition)
{
    struct Case {
        int x, y;
        bool found;
        int px, py, position;
    };
    const Case cases[] = {
        {20, 10, true, 20, 10, 1},     {24, 43, true, 20, 45, 1},   // (20, 45) is 2 away, (20, 40) 5
        {141, 140, true, 140, 141, 3}, {265, 100, true, 260, 106, 2},
        {20, 187, true, 20, 190, 4},   {20, 270, false, 0, 0, 0},    // 80 below the last point
        {20, 269, true, 20, 190, 4},   {-59, 202, true, 20, 190, 4},  // 79.9 away
    };
    for (const Case& c : cases) {
        const auto nearest = NearestInsertPoint(m_frame.m_points, CPoint{c.x, c.y});
        ASSERT_EQ(nearest.has_value(), c.found) << c.x << "," << c.y;
        if (!nearest)
            continue;
        EXPECT_EQ(nearest->m_point.x, c.px) << c.x << "," << c.y;
        EXPECT_EQ(nearest->m_point.y, c.py) << c.x << "," << c.y;
        EXPECT_EQ(nearest->m_nPosition, c.position) << c.x << "," << c.y;
    }
}

TEST(CanvasGeometry, NearestInsertionPointEdges)
{
    CSeqTag a, b;
    EXPECT_FALSE(NearestInsertPoint({}, CPoint{0, 0}));
    // Equally near: the first registered wins.
    const InsertPointList tie{{0, 10, &a}, {0, -10, &b}, {10, 0, &b}};
    auto nearest = NearestInsertPoint(tie, CPoint{0, 0});
    ASSERT_TRUE(nearest);
    EXPECT_EQ(nearest->m_nIndex, 0u);
    EXPECT_EQ(nearest->m_point.m_pOwner, &a);
    // The position counts only the owner's points.
    const InsertPointList mixed{{0, 0, &a}, {0, 100, &b}, {0, 200, &a}, {0, 300, &b}, {0, 400, &a}};
    nearest = NearestInsertPoint(mixed, CPoint{0, 390});
    ASSERT_TRUE(nearest);
    EXPECT_EQ(nearest->m_nPosition, 3);
    nearest = NearestInsertPoint(mixed, CPoint{5, 305});
    ASSERT_TRUE(nearest);
    EXPECT_EQ(nearest->m_nPosition, 2);
    // Exactly 80 away is too far: (48, 64) lies 80 from the origin.
    EXPECT_FALSE(NearestInsertPoint({{0, 0, &a}}, CPoint{48, 64}));
    EXPECT_TRUE(NearestInsertPoint({{0, 0, &a}}, CPoint{79, 12}));   // 79.9
}

TEST(CanvasGeometry, ScrollRange)
{
    struct Case {
        int height, script, originY;
        CScrollInfo expected;
    };
    const CScrollInfo read{3, 4, 5, 6};
    const Case cases[] = {
        {600, 100, 10, {-10, -10, 5, 6}},      // fits: nothing to scroll, page and position as read
        {600, 540, 10, {-10, -10, 5, 6}},      // 600 < 540 + 50 + 10 is false
        {600, 541, 10, {-10, 591, 600, -10}},  // one pixel more
        {600, 1000, 10, {-10, 1050, 600, -10}},
        {600, 1000, -450, {-10, 1050, 600, 450}},
        {600, 1000, -451, {-10, 1051, 600, 451}},   // past the end: the maximum follows the origin
        {600, 100, 9, {-10, 591, 600, -9}},     // scrolled a pixel
        {600, 1000, 40, {-40, 1050, 600, -40}}, // panned below the start
    };
    for (const Case& c : cases)
        EXPECT_EQ(ComputeScrollRange(c.height, c.script, c.originY, read), c.expected)
            << c.height << " " << c.script << " " << c.originY;
}

TEST(CanvasGeometry, BoxWidthFollowsTheAgentsOfTheOpenedScript)
{
    const std::string agents = "<agent id=\"a\" character=\"M\" system=\"MSAgent\" x=\"0\" y=\"0\"/>\n"
                               "<agent id=\"b\" character=\"M\" system=\"MSAgent\" x=\"0\" y=\"0\"/>\n"
                               "<agent id=\"c\" character=\"M\" system=\"Tovik\" x=\"0\" y=\"0\"/>\n";
    CKorvelDoc document;
    UseBuildData(document);
    OpenText(document, Script(agents, "<pause pause=\"1\"/>\n"));
    EXPECT_EQ(BoxWidth(), 125);
    std::string dump = DumpLayout(document.m_root, BoxWidth(), 600);
    EXPECT_EQ(dump.substr(0, dump.find('\n', dump.find("zone 1"))), "width 125\nzone 1 0 s 10 10 135 40 0");
    document.AddAgent("MSAgent", "d", "M");
    dump = DumpLayout(document.m_root, BoxWidth(), 600);
    EXPECT_EQ(dump.substr(0, dump.find('\n', dump.find("zone 1"))), "width 140\nzone 1 0 s 10 10 150 40 0");
}

} // namespace
