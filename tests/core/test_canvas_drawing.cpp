// The canvas picture through the recording surface: page marks and bars,
// boxes, faces, the error mark, par and consult columns, the dragged
// fragment, the bands and the selected element's highlight.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "canvas/CanvasRepaint.h"
#include "canvas/RecordingSurface.h"
#include "canvas/ScriptLayout.h"
#include "model/ActionTags.h"
#include "model/AgentSystem.h"
#include "model/BackgroundPage.h"
#include "model/ControlTags.h"
#include "model/SeqTag.h"
#include "model/KorvelDoc.h"
#include "model/ScriptEdits.h"
#include "support/ScriptFactory.h"

namespace {

// Builds small scripts in memory, lays them out on a surface that records drawing calls instead of
// painting, and compares those calls, the hit zones and the insertion points with exact pixel
// values. The first tests drive the layout alone through CCanvas; the later ones go through
// RepaintCanvas, which adds the dragged fragment, the mode bands and the selection on top of the
// same layout. The expected numbers build on each other: a script starts at 10,10 unless its
// origin is set, a plain box is 30 high, and the insertion points lie 10 right of the column's
// left edge.
constexpr int kW = 120;

// The sequence takes over the new element, and the pointer handed back is good only as long as the
// sequence keeps it. The page is stored by its address, so it has to outlive the drawing; without
// one the element's stage has no page.
template <class T>
T* Add(CSeqTag& sequence, CBackgroundPage* page = nullptr)
{
    auto* element = static_cast<T*>(sequence.Append(std::make_unique<T>()));
    element->m_pStageState->m_pPage = page;
    return element;
}

// One drawing and what it leaves behind. Draw empties none of the three members, so a test that
// draws twice into the same canvas clears zones and points itself, and a test that compares
// drawings uses a canvas for each.
struct CCanvas {
    CRecordingSurface surface;
    CZoneTree zones;
    InsertPointList points;

    // With `exposed` null the whole script is painted. A rectangle limits the drawing calls but
    // not the zones and points, which are still built for every element.
    void Draw(CScriptRoot& script, int boxWidth = kW, const CRect* exposed = nullptr)
    {
        CScriptLayout layout(boxWidth, surface, exposed);
        layout.DrawScript(script, zones, points);
    }
    // Zones after the root in creation order: "left,top-right,bottom Name".
    std::vector<std::string> Zones() const
    {
        std::vector<std::string> out;
        for (std::size_t i = 1; i < zones.Zones().size(); ++i) {
            const CHitZone& z = zones.Zones()[i];
            // A speak at the default origin reads "10,10-130,40 Speak": left and top, then right
            // and bottom, which are the left edge plus the box width of 120 and the top plus 30.
            out.push_back(std::to_string(z.m_nLeft) + "," + std::to_string(z.m_nTop) + "-" +
                          std::to_string(z.m_nRight) + "," + std::to_string(z.m_nBottom) + " " +
                          z.m_pElement->m_strName);
        }
        return out;
    }
    // Picks line calls by their exact pen, which tells page bars, box frames and bands apart;
    // ellipses and rectangles drawn with an equal pen are left out.
    std::vector<std::string> Lines(const CPen& pen) const
    {
        std::vector<std::string> out;
        for (const CDrawCall& call : surface.Calls())
            if (call.op == CDrawCall::Op::kLineTo && call.pen == pen)
                out.push_back(call.ToString());
        return out;
    }
    std::vector<std::string> Calls(CDrawCall::Op op) const { return surface.Listing({op}); }
};

// Two pages in pure red and pure blue, so that a bar's colour in a recorded call, ff0000 or
// 0000ff, tells which page it belongs to.
struct CPages {
    CBackgroundPage a, b;
    CPages()
    {
        a.m_crColor = CColor{255, 0, 0};
        b.m_crColor = CColor{0, 0, 255};
    }
};

TEST(CanvasDrawing, EmptyScriptDrawsOnlyTheStartMark)
{
    CScriptRoot script;
    // An origin away from the default shows that the mark moves with it: the circle spans 30 + 5
    // to 30 + 15 across and stands on the origin's height, 50 - 10 to 50.
    script.m_nOriginX = 30;
    script.m_nOriginY = 50;
    CCanvas canvas;
    canvas.Draw(script);
    EXPECT_EQ(canvas.surface.Listing({CDrawCall::Op::kEllipse, CDrawCall::Op::kLineTo, CDrawCall::Op::kRectangle,
                                      CDrawCall::Op::kTextOut, CDrawCall::Op::kSetPixel}),
              std::vector<std::string>{"ellipse 35,40 45,50 solid/0/000000 solid/ffffff"});
    ASSERT_EQ(canvas.points.size(), 1u);
    EXPECT_EQ(canvas.points[0].x, 40);
    EXPECT_EQ(canvas.points[0].y, 50);
    EXPECT_EQ(canvas.points[0].m_pOwner, &script);
    // The root's zone is there even when the script has no element.
    EXPECT_EQ(canvas.zones.Count(), 1u);
}

// Speak boxes start below their page marks: 3 to open a page, 9 to change
// it, 3 to close it, nothing when it stays.
TEST(CanvasDrawing, PageTransitionsAddTheirHeightAboveTheBox)
{
    // The tops follow from the marks: the first box ends at 40, 40 + 3 = 43 opens page a, 73 keeps
    // it, 103 + 9 = 112 changes to b, and 142 + 3 = 145 leaves it.
    CPages pages;
    CScriptRoot script;
    Add<CSpeakTag>(script);
    Add<CSpeakTag>(script, &pages.a);
    Add<CSpeakTag>(script, &pages.a);
    Add<CSpeakTag>(script, &pages.b);
    Add<CSpeakTag>(script);
    CCanvas canvas;
    canvas.Draw(script);
    EXPECT_EQ(canvas.Zones(), (std::vector<std::string>{"10,10-130,40 Speak", "10,43-130,73 Speak",
                                                         "10,73-130,103 Speak", "10,112-130,142 Speak",
                                                         "10,145-130,175 Speak"}));
    // A page's frame runs from 2 pixels left of the box to 5 short of its right edge: 10 - 2 = 8
    // and 130 - 5 = 125.
    const std::vector<std::string> opening{"line 8,40 125,40 dash/3/ff0000", "line 8,40 8,43 dash/3/ff0000",
                                           "line 125,40 125,43 dash/3/ff0000"};
    const std::vector<std::string> redLines = canvas.Lines(PagePen(pages.a.m_crColor));
    // The slices below take the first three lines, so a shorter list has to end the test before
    // begin() + 3 is formed.
    ASSERT_GE(redLines.size(), 3u);
    EXPECT_EQ(std::vector<std::string>(redLines.begin(), redLines.begin() + 3), opening);
    // Bars beside both boxes on page a, then the line that leaves it.
    EXPECT_EQ(std::vector<std::string>(redLines.begin() + 3, redLines.end()),
              (std::vector<std::string>{"line 8,43 8,73 dash/3/ff0000", "line 125,43 125,73 dash/3/ff0000",
                                        "line 8,73 8,103 dash/3/ff0000", "line 125,73 125,103 dash/3/ff0000",
                                        "line 8,103 125,103 dash/3/ff0000"}));
    const std::vector<std::string> blueLines = canvas.Lines(PagePen(pages.b.m_crColor));
    // The 9 pixels of a change: red closes at 103, blue opens 6 lower at 109 and drops 3 more to
    // the box at 112.
    EXPECT_EQ(std::vector<std::string>(blueLines.begin(), blueLines.begin() + 3),
              (std::vector<std::string>{"line 8,109 125,109 dash/3/0000ff", "line 8,109 8,112 dash/3/0000ff",
                                        "line 125,109 125,112 dash/3/0000ff"}));
    EXPECT_EQ(blueLines.back(), "line 8,142 125,142 dash/3/0000ff");   // closing page b
    EXPECT_EQ(canvas.points.back().y, 175);
}

// Emotion, execute, pause and wait keep zone and insertion point where the
// marks begin; the next element still starts below the box.
TEST(CanvasDrawing, PlainKindsMeasureTheirZoneAboveThePageMarks)
{
    CPages pages;
    CScriptRoot script;
    Add<CPauseTag>(script, &pages.a);
    Add<CExecuteTag>(script, &pages.b);
    Add<CLabelTag>(script, &pages.b);
    CCanvas canvas;
    canvas.Draw(script);
    // The pause's zone starts at 10 although its box is drawn from 13. The execute follows at 13 +
    // 30 = 43, is drawn from 43 + 9 = 52, and so puts the label at 82.
    EXPECT_EQ(canvas.Zones(), (std::vector<std::string>{"10,10-130,40 Pause", "10,43-130,73 Execute",
                                                         "10,82-130,112 Label"}));
    std::vector<int> ys;
    for (const InsertPoint& p : canvas.points)
        ys.push_back(p.y);
    // The points lie on the bottoms of the zones, not of the boxes: 40 after the pause, though the
    // next element starts at 43, and 73 after the execute, though the label starts at 82.
    EXPECT_EQ(ys, (std::vector<int>{10, 40, 73, 112}));
    // A kind name stands 4 pixels below the drawn top of its box, so the texts show the shift that
    // the zones do not: 13 + 4, 52 + 4 and 82 + 4.
    EXPECT_EQ(canvas.Calls(CDrawCall::Op::kTextOut),
              (std::vector<std::string>{"text 37,17 Pause", "text 37,56 Execute", "text 37,86 Label"}));
}

TEST(CanvasDrawing, BoxOutlineAndAgentSquare)
{
    CAgentSystem agent(EAgentSystem::MSAgent);
    agent.m_crColor = CColor{0, 255, 0};
    CScriptRoot script;
    Add<CMoveTag>(script);
    Add<CActTag>(script)->m_pAgent = &agent;
    CCanvas canvas;
    canvas.Draw(script);
    // In drawing order: the stem into the icon square, the square's four sides, the short link to
    // the label box, that box's four sides, the stem down to the next element and the crossbar on
    // it.
    const std::vector<std::string> firstBox{
        "line 20,10 20,12 solid/0/000000", "line 10,12 29,12 solid/0/000000", "line 29,12 29,31 solid/0/000000",
        "line 29,31 10,31 solid/0/000000", "line 10,31 10,12 solid/0/000000", "line 30,22 35,22 solid/0/000000",
        "line 35,12 87,12 solid/0/000000", "line 87,12 87,31 solid/0/000000", "line 87,31 35,31 solid/0/000000",
        "line 35,31 35,12 solid/0/000000", "line 20,32 20,40 solid/0/000000", "line 15,36 25,36 solid/0/000000"};
    const std::vector<std::string> lines = canvas.Lines(OrdinaryPen());
    // Twelve lines for each box and no more: the agent's square is filled by a rectangle call, so
    // having an agent adds no line.
    ASSERT_EQ(lines.size(), 2 * firstBox.size());
    EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + 12), firstBox);
    // Only the element with an agent gets its icon square filled.
    EXPECT_EQ(canvas.Calls(CDrawCall::Op::kRectangle),
              std::vector<std::string>{"rect 10,42 30,62 solid/0/000000 solid/00ff00"});
}

TEST(CanvasDrawing, ErrorMarkIsTwoDarkRedOutlines)
{
    CScriptRoot script;
    Add<CWaitTag>(script)->m_bError = true;
    CCanvas canvas;
    // A width of 125 instead of the usual 120 shows that the frame follows the box: 10 + 125 =
    // 135. The second outline lies one pixel inside the first.
    canvas.Draw(script, 125);
    EXPECT_EQ(canvas.Calls(CDrawCall::Op::kRectangle),
              (std::vector<std::string>{"rect 10,10 135,40 solid/1/901010 hollow",
                                        "rect 11,11 134,39 solid/1/901010 hollow"}));
}

// A go-to whose label was taken out of the script carries the error mark;
// back in the script, the label takes it away again.
TEST(CanvasDrawing, AGotoWithItsLabelGoneIsMarked)
{
    CKorvelDoc document;
    CScriptRoot& script = document.m_root;
    auto* label = Add<CLabelTag>(script);
    label->m_strId = "start";
    // Append is given no document, so the label is entered in the document's own list by hand.
    document.m_labels.push_back(label);
    Add<CGotoTag>(script)->m_pLabel = label;
    // A new canvas for each call, so that rectangles of an earlier drawing are not counted again.
    const auto marks = [&script] {
        CCanvas canvas;
        canvas.Draw(script, 125);
        return canvas.Calls(CDrawCall::Op::kRectangle);
    };
    EXPECT_TRUE(marks().empty());
    // With the label out, the go-to moves up to the first place, which is why its frame starts at
    // 10 and not at 40. The detached label is held in `taken` until it is moved back in below.
    CDetachedElement taken = TakeElement(document, script, 0);
    EXPECT_EQ(marks(), (std::vector<std::string>{"rect 10,10 135,40 solid/1/901010 hollow",
                                                 "rect 11,11 134,39 solid/1/901010 hollow"}));
    InsertElement(document, script, 0, std::move(taken));
    EXPECT_TRUE(marks().empty());
}

TEST(CanvasDrawing, FacesShowTheMoodInInversePixels)
{
    struct Case {
        short mood;
        std::vector<int> mouthRows;   // y - top for x = fx .. fx + 5; empty: no mouth
    };
    // Rows count downwards, so a happy mouth has its two corners one row higher than its middle,
    // and an unhappy one lower. Mood 0 stands for an agent with no entry in the map, while 7 is
    // entered but has no mouth of its own; neither case draws one.
    const Case cases[] = {
        {kMoodHappy, {18, 19, 19, 19, 19, 18}},
        {kMoodNeutral, {19, 19, 19, 19, 19, 19}},
        {kMoodUnhappy, {19, 18, 18, 18, 18, 19}},
        {0, {}},
        {7, {}},
    };
    for (const Case& c : cases) {
        CAgentSystem first(EAgentSystem::MSAgent), second(EAgentSystem::MSAgent);
        first.m_crColor = CColor{255, 0, 0};
        second.m_crColor = CColor{0, 0, 200};
        CScriptRoot script;
        CStageState& state = *Add<CEmotionTag>(script)->m_pStageState;
        state.m_agents = {&first, &second};
        // The first face is neutral in every case, so it puts the same pixels in front of those
        // under test.
        state.m_moods.emplace(&first, kMoodNeutral);
        if (c.mood != 0)
            state.m_moods.emplace(&second, c.mood);
        CCanvas canvas;
        canvas.Draw(script);
        // The first ellipse is the script's start mark; the faces follow in the order of the
        // stage's agents, 12 pixels apart, each filled with its agent's colour.
        EXPECT_EQ(canvas.Calls(CDrawCall::Op::kEllipse),
                  (std::vector<std::string>{"ellipse 15,0 25,10 solid/0/000000 solid/ffffff",
                                            "ellipse 91,20 100,30 dash/5/ff0000 solid/ff0000",
                                            "ellipse 103,20 112,30 dash/5/0000c8 solid/0000c8"}))
            << c.mood;
        std::vector<std::string> expected;
        // Where the second face's features begin: the box's left edge, 82 to the first face and 12
        // to the next, which makes 104. Their colour is the inverse of the agent's: 0000c8 turns
        // into ffff37, since 255 - 200 = 55, or 37 in hex.
        const int fx = 10 + 82 + 12;
        for (int dx : {0, 1, 4, 5})
            expected.push_back("pixel " + std::to_string(fx + dx) + ",23 ffff37");
        for (int dx : {2, 3})
            for (int dy : {15, 16})
                expected.push_back("pixel " + std::to_string(fx + dx) + "," + std::to_string(10 + dy) + " ffff37");
        for (int dx = 0; dx < static_cast<int>(c.mouthRows.size()); ++dx)
            expected.push_back("pixel " + std::to_string(fx + dx) + "," + std::to_string(10 + c.mouthRows[dx]) +
                               " ffff37");
        const std::vector<std::string> pixels = canvas.Calls(CDrawCall::Op::kSetPixel);
        // Four pixels for the eyes, four for the nose and six for the mouth make the 14 of the
        // first face; the second has 14 too, or 8 without a mouth. The slice on the next line
        // relies on this size.
        ASSERT_EQ(pixels.size(), 14 + expected.size()) << c.mood;   // the first face: eyes, nose, neutral mouth
        EXPECT_EQ(std::vector<std::string>(pixels.begin() + 14, pixels.end()), expected) << c.mood;
    }
}

TEST(CanvasDrawing, ParWithTwoBranchesSpansTwoColumns)
{
    CPages pages;
    CScriptRoot script;
    auto* par = Add<CParTag>(script, &pages.a);
    Add<CPauseTag>(*par->AddBranch());
    CSeqTag* second = par->AddBranch();
    Add<CPauseTag>(*second);
    Add<CPauseTag>(*second);
    // The pauses were appended without a page, and a stage unlike the par's would put page marks
    // inside the branches and move their boxes. After this call they hold page a, as the check
    // further down confirms.
    SettleParStages(script);   // as every edit of the model leaves a par
    CCanvas canvas;
    canvas.Draw(script);
    // The par opens page a at 10; its header starts at 13, branches at 18.
    EXPECT_EQ(canvas.Zones(), (std::vector<std::string>{"10,13-250,18 Par", "10,18-130,48 Pause",
                                                         "130,18-250,48 Pause", "130,48-250,78 Pause",
                                                         "10,78-250,83 Par"}));
    // Each branch has a column of 120, so the second begins at x = 130. It is also the longer one,
    // 18 + 2 * 30 = 78, and sets where the closing part starts.
    const std::vector<std::string> lines = canvas.Lines(OrdinaryPen());
    // The last two entries carry the branches down to the closing part: the first from its end at
    // 48 to 78, while the second already ends at 78 and gets a line of no length.
    for (const char* expected : {"line 10,16 249,16 solid/0/000000", "line 10,18 249,18 solid/0/000000",
                                 "line 10,78 249,78 solid/0/000000", "line 10,80 249,80 solid/0/000000",
                                 "line 20,48 20,78 solid/0/000000", "line 140,78 140,78 solid/0/000000"})
        EXPECT_NE(std::find(lines.begin(), lines.end(), expected), lines.end()) << expected;
    // The right bar stands by the last branch's width, not the total.
    const std::vector<std::string> bars = canvas.Lines(PagePen(pages.a.m_crColor));
    EXPECT_NE(std::find(bars.begin(), bars.end(), "line 8,13 8,82 dash/3/ff0000"), bars.end());
    EXPECT_NE(std::find(bars.begin(), bars.end(), "line 125,13 125,82 dash/3/ff0000"), bars.end());
    // The branch elements show the par's stage.
    EXPECT_EQ(second->m_elements[1]->m_pStageState->m_pPage, &pages.a);
    EXPECT_EQ(canvas.points.back().y, 83);
}

// Laying out and painting only read the model: a branch element whose
// stage differs from its par's (as a file can give it, before the editor's
// opening settles it) is drawn with its own page and keeps it, and so does
// every element of a consult's test, whatever the test's kind.
TEST(CanvasDrawing, DrawingLeavesEveryStageAsTheModelHoldsIt)
{
    CPages pages;
    CScriptRoot script;
    auto* par = Add<CParTag>(script, &pages.a);
    // The stages are left unsettled on purpose: the act is on page b inside a par on page a, and
    // so is the wait inside the consult's test.
    auto* own = Add<CActTag>(*par->AddBranch(), &pages.b);
    auto* consult = Add<CConsultTag>(*par->AddBranch(), &pages.a);
    auto* test = consult->AddTest(std::make_unique<CTestTag>());
    test->m_body.m_strKind = "Par";
    auto* inside = Add<CWaitTag>(test->m_body, &pages.b);
    CCanvas canvas;
    for (int repaint = 0; repaint < 2; ++repaint) {
        // Drawing adds to both lists, so they are emptied before each round; the zones looked at
        // after the loop are then those of the second repaint alone.
        canvas.zones.Clear();
        canvas.points.clear();
        canvas.Draw(script);
        EXPECT_EQ(own->m_pStageState->m_pPage, &pages.b);
        EXPECT_EQ(inside->m_pStageState->m_pPage, &pages.b);
    }
    // Page b follows page a in the first branch: the marks of both, 9 pixels
    // above the act's box.
    const std::vector<std::string> zones = canvas.Zones();
    // The par opens page a at 10, its header runs from 13 to 18, and the change to page b takes 9:
    // the act's zone starts at 27.
    EXPECT_NE(std::find(zones.begin(), zones.end(), "10,27-130,57 Act"), zones.end())
        << ::testing::PrintToString(zones);
}

TEST(CanvasDrawing, ParWithEmptyBranchesHasATenPixelHeader)
{
    CScriptRoot script;
    auto* par = Add<CParTag>(script);
    par->AddBranch();
    par->AddBranch();
    Add<CPauseTag>(script);
    CCanvas canvas;
    canvas.Draw(script);
    // Two empty branches still take two columns, 10 to 250. The header's zone reaches down to 20
    // and so covers the closing one, which starts at 15; the pause follows directly at 20.
    EXPECT_EQ(canvas.Zones(), (std::vector<std::string>{"10,10-250,20 Par", "10,15-250,20 Par",
                                                         "10,20-130,50 Pause"}));
    // With nothing drawn in the branches the header has no zones to lead into.
    EXPECT_TRUE(canvas.zones.Zones()[1].m_columns.empty());
}

TEST(CanvasDrawing, ConsultWithoutTestsIsOneColumnWithAZeroFork)
{
    CScriptRoot script;
    Add<CConsultTag>(script);
    Add<CPauseTag>(script);
    CCanvas canvas;
    canvas.Draw(script);
    // Height estimate without tests: 31; maxBottom = 10 + 31 - 5 = 36.
    EXPECT_EQ(canvas.Zones(), (std::vector<std::string>{"10,10-130,40 Consult", "10,45-130,75 Pause"}));
    // The lines shrink with the missing columns: the fork at 10 + 24 = 34 goes from x = 20 to 20,
    // and the join at 36 + 4 = 40 ends one pixel further, at 21. The stem from 36 to 45 leads to
    // the next element, 9 below maxBottom.
    const std::vector<std::string> lines = canvas.Lines(OrdinaryPen());
    for (const char* expected : {"line 20,34 20,34 solid/0/000000", "line 20,40 21,40 solid/0/000000",
                                 "line 20,36 20,45 solid/0/000000"})
        EXPECT_NE(std::find(lines.begin(), lines.end(), expected), lines.end()) << expected;
    // A consult draws its icon square and label box as filled rectangles, even without an agent,
    // where the other kinds draw their frames line by line.
    EXPECT_EQ(canvas.Calls(CDrawCall::Op::kRectangle),
              (std::vector<std::string>{"rect 10,12 30,32 solid/0/000000 solid/ffffff",
                                        "rect 35,12 88,32 solid/0/000000 solid/ffffff"}));
}

TEST(CanvasDrawing, ConsultTestsStandSideBySide)
{
    CPages pages;
    CAgentSystem agent(EAgentSystem::MSAgent);
    agent.m_crColor = CColor{255, 255, 0};
    CScriptRoot script;
    auto* consult = Add<CConsultTag>(script, &pages.a);
    consult->m_pStageState->m_agents = {&agent};
    auto* first = consult->AddTest(std::make_unique<CTestTag>());
    Add<CSpeakTag>(first->m_body, &pages.a);
    Add<CSpeakTag>(first->m_body, &pages.a);
    // A test with an empty body takes a column, so the consult is 240 wide, but adds no zone.
    consult->AddTest(std::make_unique<CTestTag>());
    CCanvas canvas;
    canvas.Draw(script);
    // Opening page a puts the header at 13. The estimate 3 + 31 + (33 + 33 + 5)
    // sets maxBottom to 13 + 105 - 5 = 113, below test 0's closing mark at 110.
    EXPECT_EQ(canvas.Zones(), (std::vector<std::string>{"10,13-250,43 Consult", "10,47-130,77 Speak",
                                                         "10,77-130,107 Speak"}));
    // The fork lies at 13 + 24 = 37 and the join at 113 + 4 = 117. The empty test is nothing but
    // the line at x = 140 from 44 to 117; the first test is led on from its closing mark at 110.
    // The last stem ends at 113 + 9 = 122.
    const std::vector<std::string> lines = canvas.Lines(OrdinaryPen());
    for (const char* expected : {"line 20,37 140,37 solid/0/000000", "line 20,117 141,117 solid/0/000000",
                                 "line 140,44 140,117 solid/0/000000", "line 20,113 20,122 solid/0/000000",
                                 "line 20,110 20,117 solid/0/000000"})
        EXPECT_NE(std::find(lines.begin(), lines.end(), expected), lines.end()) << expected;
    // A consult shows its agents' faces 10 pixels wide and white, with the colour in the outline
    // only; the other kinds' faces are 9 wide and filled with it.
    EXPECT_EQ(canvas.Calls(CDrawCall::Op::kEllipse).back(), "ellipse 91,23 101,33 dash/5/ffff00 solid/ffffff");
    const std::vector<std::string> bars = canvas.Lines(PagePen(pages.a.m_crColor));
    // The page's outline follows the shape of the consult: on the right it goes down beside the
    // header at x = 125 to 41, across over the second column to 245, and down there to 122, where
    // it closes.
    for (const char* expected : {"line 8,13 8,122 dash/3/ff0000", "line 125,13 125,41 dash/3/ff0000",
                                 "line 128,41 245,41 dash/3/ff0000", "line 128,122 245,122 dash/3/ff0000",
                                 "line 8,13 8,118 dash/3/ff0000", "line 245,41 245,122 dash/3/ff0000",
                                 "line 8,107 125,107 dash/3/ff0000"})
        EXPECT_NE(std::find(bars.begin(), bars.end(), expected), bars.end()) << expected;
    EXPECT_EQ(canvas.points.back().y, 122);
}

TEST(CanvasDrawing, OnlyTheExposedPartIsDrawnButEveryZoneIsBuilt)
{
    CScriptRoot script;
    for (int i = 0; i < 10; ++i)
        Add<CPauseTag>(script);
    CCanvas full, part;
    full.Draw(script);
    // Boxes are 30 high from 10 on, so the third covers 70 to 100. The rectangle from 75 to 95
    // lies wholly inside it and touches neither neighbour.
    const CRect exposed{0, 75, 400, 95};   // the third box only
    part.Draw(script, kW, &exposed);
    EXPECT_EQ(part.Zones(), full.Zones());
    EXPECT_EQ(part.points.size(), full.points.size());
    EXPECT_EQ(part.Calls(CDrawCall::Op::kTextOut), std::vector<std::string>{"text 37,74 Pause"});
    EXPECT_EQ(full.Calls(CDrawCall::Op::kTextOut).size(), 10u);
}

// Par columns hold everything their branches drew, whatever the nesting:
// the measured bottom is never above a drawn zone.
TEST(CanvasDrawing, MeasuredBottomsEncloseTheDrawnBranches)
{
    for (unsigned seed = 1; seed <= 40; ++seed) {
        // A new document for each seed; the seed in a failure's message tells which script to
        // build again.
        CKorvelDoc document;
        BuildRandomScript(document, seed);
        CCanvas canvas;
        canvas.Draw(document.m_root);
        for (const CHitZone& zone : canvas.zones.Zones()) {
            // Only pars that have something in their branches count. The check for a successor
            // also has to come before front() is used below.
            if (zone.m_columns.empty() || zone.m_successors.empty() || zone.m_pElement->m_strName != "Par")
                continue;
            // A par has two zones, and the closing one is the header's first successor; its top is
            // the measured bottom of the branches.
            const CHitZone& closing = *zone.m_successors.front();
            // Walks everything below the header's columns with a stack, through successors down a
            // branch and through columns into nested pars and consults. The walk must not arrive
            // at the closing zone itself, since that one's bottom lies below its own top and would
            // fail the check.
            std::vector<const CHitZone*> stack(zone.m_columns.begin(), zone.m_columns.end());
            while (!stack.empty()) {
                const CHitZone* inner = stack.back();
                stack.pop_back();
                EXPECT_LE(inner->m_nBottom, closing.m_nTop) << "seed " << seed;
                for (const CHitZone* next : inner->m_successors)
                    stack.push_back(next);
                for (const CHitZone* next : inner->m_columns)
                    stack.push_back(next);
            }
        }
    }
}

TEST(CanvasDrawing, FragmentPointsAtTheNearestInsertionPoint)
{
    CScriptRoot script;
    Add<CPauseTag>(script);
    // A dragged element travels in a script root of its own, whose origin is where it is drawn:
    // 60,60 gives a box from 60 to 180 across and 60 to 90 down.
    CScriptRoot fragment;
    fragment.m_nOriginX = 60;
    fragment.m_nOriginY = 60;
    Add<CWaitTag>(fragment);
    CRecordingSurface surface;
    CCanvasInput input;
    input.m_pScript = &script;
    input.m_client = CRect{0, 0, 400, 300};
    input.m_pFragment = &fragment;
    CCanvasFrame frame;
    RepaintCanvas(surface, input, frame);
    ASSERT_TRUE(frame.m_bFragmentDrawn);
    EXPECT_EQ(frame.m_fragmentZone, (CRect{60, 60, 180, 90}));
    EXPECT_EQ(frame.m_zones.Count(), 2u);   // the fragment's zone is not in the tree
    std::vector<std::string> dotted;
    for (const CDrawCall& call : surface.Calls())
        if (call.op == CDrawCall::Op::kLineTo && call.pen == DottedPen())
            dotted.push_back(call.ToString());
    // One line from each corner of the fragment, all to the point below the pause at (20,40); the
    // other point, (20,10), is farther away.
    EXPECT_EQ(dotted, (std::vector<std::string>{"line 60,60 20,40 dot/1/000000", "line 180,60 20,40 dot/1/000000",
                                                "line 60,90 20,40 dot/1/000000",
                                                "line 180,90 20,40 dot/1/000000"}));
}

TEST(CanvasDrawing, ModeBands)
{
    CAgentSystem agent(EAgentSystem::MSAgent);
    agent.m_crColor = CColor{0, 255, 255};
    CBackgroundPage page;
    page.m_crColor = CColor{255, 0, 255};
    CScriptRoot script;
    Add<CSpeakTag>(script);   // 10..40
    Add<CPauseTag>(script);   // 40..70
    // The par starts at 70: its header ends at 75 and the pause in its branch covers 75 to 105.
    auto* par = Add<CParTag>(script);
    Add<CPauseTag>(*par->AddBranch());
    struct Case {
        EditMode mode;
        CPoint mouse;
        CaptureRequest capture;
        std::vector<std::string> lines;
    };
    // The Action band's lines start at the corners of a rectangle hung on the mouse, from x - 1 to
    // x + 29 and from y + 7 to y + 16. The other bands are one line from 2 pixels left of and
    // above the mouse to x = 20, 12 below the top of the box that is hit: 10 + 12, 40 + 12 and 75
    // + 12.
    const Case cases[] = {
        {kModeAction, {30, 45}, CaptureRequest::kTake,
         {"line 29,52 20,40 dot/1/000000", "line 59,52 20,40 dot/1/000000", "line 29,61 20,40 dot/1/000000",
          "line 59,61 20,40 dot/1/000000"}},
        {kModeAction, {300, 45}, CaptureRequest::kRelease, {}},                  // no point within 80
        {kModeAction, {30, 400}, CaptureRequest::kRelease, {}},                  // outside the client area
        {kModeAgent, {50, 20}, CaptureRequest::kTake, {"line 48,18 20,22 dash/5/00ffff"}},
        {kModeAgent, {50, 50}, CaptureRequest::kRelease, {}},                    // a pause takes no agent
        {kModePage, {50, 50}, CaptureRequest::kTake, {"line 48,48 20,52 dash/3/ff00ff"}},
        {kModeInOut, {50, 72}, CaptureRequest::kRelease, {}},                    // the par's header
        {kModeInOut, {50, 80}, CaptureRequest::kTake, {"line 48,78 20,87 dash/3/ff00ff"}},
        {kModeArrow, {30, 45}, CaptureRequest::kKeep, {}},
        {kModePlacing, {30, 45}, CaptureRequest::kKeep, {}},
    };
    for (const Case& c : cases) {
        CRecordingSurface surface;
        CCanvasInput input;
        input.m_pScript = &script;
        input.m_client = CRect{0, 0, 400, 300};
        input.m_mode = c.mode;
        input.m_mouse = c.mouse;
        // Agent and page are both offered in every case, so the mode alone decides which of them
        // the band shows.
        input.m_pBandAgent = &agent;
        input.m_pBandPage = &page;
        CCanvasFrame frame;
        RepaintCanvas(surface, input, frame);
        EXPECT_EQ(frame.m_capture, c.capture) << c.mode << " " << c.mouse.x << "," << c.mouse.y;
        // The script itself has no agents and no pages, so line calls with these pens come from
        // the band and not from the boxes.
        std::vector<std::string> band;
        for (const CDrawCall& call : surface.Calls())
            if (call.op == CDrawCall::Op::kLineTo &&
                (call.pen == DottedPen() || call.pen.width == 5 || call.pen == PagePen(page.m_crColor)))
                band.push_back(call.ToString());
        EXPECT_EQ(band, c.lines) << c.mode << " " << c.mouse.x << "," << c.mouse.y;
    }
}

// The insertion point that the dotted lines go to gets a bar across its
// column, in the Action mode's band as in a drag; a dragged element far
// from every point is crossed out instead, corner to corner over all of
// it, and points nowhere.
TEST(CanvasDrawing, TheTargetPointHasABarAndAnElementToBeRemovedIsCrossedOut)
{
    CScriptRoot script;
    Add<CPauseTag>(script);   // points (20,10) and (20,40)
    // Two fragments that differ in distance: this one is close to the point (20,40), the other has
    // its origin at 300,200, out of reach of both points.
    CScriptRoot near;
    near.m_nOriginX = 60;
    near.m_nOriginY = 60;
    Add<CWaitTag>(near);
    CScriptRoot far;
    far.m_nOriginX = 300;
    far.m_nOriginY = 200;
    Add<CPauseTag>(*Add<CParTag>(far)->AddBranch());   // header 200..205, box 205..235, closing 235..240
    struct Case {
        const char* name;
        EditMode mode;
        CPoint mouse;
        CScriptRoot* fragment;
        std::vector<std::string> marks;
    };
    // The bar starts 10 left of the point, ends at x = 125 and reaches from one pixel above to two
    // below, so y = 40 gives 39 to 42 and y = 10 gives 9 to 12. The cross spans the whole par,
    // from the header's top at 200 to the closing part's bottom at 240.
    const Case cases[] = {
        {"action band", kModeAction, {30, 45}, nullptr, {"fill 10,39 125,42 solid/f08000"}},
        {"action band at the start", kModeAction, {30, 5}, nullptr, {"fill 10,9 125,12 solid/f08000"}},
        {"action band, no point near", kModeAction, {300, 45}, nullptr, {}},
        {"drag near a point", kModeArrow, {0, 0}, &near, {"fill 10,39 125,42 solid/f08000"}},
        {"drag far away", kModeArrow, {0, 0}, &far,
         {"line 300,200 420,240 solid/2/cc0000", "line 420,200 300,240 solid/2/cc0000"}},
    };
    for (const Case& c : cases) {
        CRecordingSurface surface;
        CCanvasInput input;
        input.m_pScript = &script;
        input.m_client = CRect{0, 0, 600, 400};
        input.m_mode = c.mode;
        input.m_mouse = c.mouse;
        // Null in the band cases, which leaves the mouse to choose the point; in the drag cases
        // the Arrow mode draws no band, so the marks come from the fragment.
        input.m_pFragment = c.fragment;
        CCanvasFrame frame;
        RepaintCanvas(surface, input, frame);
        std::vector<std::string> marks;
        std::size_t dotted = 0;
        for (const CDrawCall& call : surface.Calls()) {
            if (call.op == CDrawCall::Op::kFillRect && call.brush == InsertBarBrush())
                marks.push_back(call.ToString());
            if (call.op == CDrawCall::Op::kLineTo && call.pen == RemovalCrossPen())
                marks.push_back(call.ToString());
            // The comparison adds 1 or 0, which counts the dotted lines.
            dotted += call.op == CDrawCall::Op::kLineTo && call.pen == DottedPen();
        }
        EXPECT_EQ(marks, c.marks) << c.name;
        // The condition reads as a whole before the question mark: no marks, or the far fragment,
        // means no dotted line. The far one needs naming because its cross fills the list of marks
        // too.
        EXPECT_EQ(dotted, c.marks.empty() || c.fragment == &far ? 0u : 4u) << c.name;
    }
}

TEST(CanvasDrawing, BandWithoutASelectionUsesTheOrdinaryPen)
{
    CScriptRoot script;
    Add<CMoveTag>(script);
    CRecordingSurface surface;
    CCanvasInput input;
    input.m_pScript = &script;
    input.m_client = CRect{0, 0, 400, 300};
    input.m_mode = kModeAgent;
    input.m_mouse = CPoint{60, 20};
    CCanvasFrame frame;
    RepaintCanvas(surface, input, frame);
    // No band agent was set, so the line has the same pen as the box frames and can't be picked
    // out by it; it is found as the last line drawn. It runs from 60 - 2, 20 - 2 to 10 + 12 = 22.
    EXPECT_EQ(surface.Listing({CDrawCall::Op::kLineTo}).back(), "line 58,18 20,22 solid/0/000000");
}

TEST(CanvasDrawing, SelectedElementIsOutlinedAroundAllItsZones)
{
    CScriptRoot script;
    Add<CPauseTag>(script);
    auto* par = Add<CParTag>(script);
    Add<CPauseTag>(*par->AddBranch());
    CRecordingSurface surface;
    CCanvasInput input;
    input.m_pScript = &script;
    input.m_client = CRect{0, 0, 400, 300};
    // The par has two separate zones, and the one outline has to hold both with the branch between
    // them: 5 pixels out on the left, 2 on the right and 1 above and below, so 10 to 130 by 40 to
    // 80 becomes 5 to 132 by 39 to 81.
    input.m_pSelected = par;
    CCanvasFrame frame;
    RepaintCanvas(surface, input, frame);
    // Header 40..45, closing 75..80.
    EXPECT_EQ(surface.Listing({CDrawCall::Op::kRectangle}).back(),
              "rect 5,39 132,81 solid/2/0066cc hollow");
}

} // namespace
