// Boxes that show their contents: the wider layout, the content line after
// the kind name cut to the label box, the go-to's arrow, and the texts of
// the box tooltips for every kind.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "canvas/BoxContents.h"
#include "canvas/LayoutDump.h"
#include "canvas/RecordingSurface.h"
#include "canvas/ScriptLayout.h"
#include "model/ActionTags.h"
#include "model/AgentSystem.h"
#include "model/BackgroundPage.h"
#include "model/ControlTags.h"
#include "model/KorvelDoc.h"
#include "model/ScriptEdits.h"
#include "model/SeqTag.h"
#include "model/Spot.h"

namespace {

const CLayoutOptions kWithContents{120, true};

template <class T>
T* Add(CSeqTag& sequence)
{
    return static_cast<T*>(sequence.Append(std::make_unique<T>()));
}

template <class T>
T* AddContent(CSpeakTag& speak)
{
    return static_cast<T*>(speak.m_content.Append(std::make_unique<T>()));
}

struct CCanvas {
    CRecordingSurface surface;
    CZoneTree zones;
    InsertPointList points;

    explicit CCanvas(CScriptRoot& script, const CLayoutOptions& options = kWithContents)
    {
        CScriptLayout layout(options, surface);
        layout.DrawScript(script, zones, points);
    }
    std::vector<std::string> Calls(CDrawCall::Op op) const { return surface.Listing({op}); }
    std::vector<std::string> Lines(const CPen& pen) const
    {
        std::vector<std::string> out;
        for (const CDrawCall& call : surface.Calls())
            if (call.op == CDrawCall::Op::kLineTo && call.pen == pen)
                out.push_back(call.ToString());
        return out;
    }
    bool Has(CDrawCall::Op op, const std::string& call) const
    {
        const auto calls = Calls(op);
        return std::find(calls.begin(), calls.end(), call) != calls.end();
    }
};

struct CSpeakFixture {
    CAgentSystem agent{EAgentSystem::MSAgent};
    CBackgroundPage page;
    CScriptRoot script;
    CSpeakTag* speak = Add<CSpeakTag>(script);

    explicit CSpeakFixture(const std::string& sentence)
    {
        agent.m_strId = "guide";
        agent.m_crColor = CColor{0, 0, 255};
        page.m_strRef = "tour.html";
        page.m_crColor = CColor{255, 0, 0};
        speak->m_pAgent = &agent;
        speak->m_pStageState->m_agents.push_back(&agent);
        speak->m_pStageState->m_moods[&agent] = kMoodHappy;
        AddContent<CContentTag>(*speak)->m_strText = sentence;
    }
};

} // namespace

// Everything right of the kind name moves 200 pixels on: the label box's
// right edge, the faces, the page bar and the zone; what lies left of it
// stays. The kind name is written where it always is.
TEST(CanvasContents, ABoxGrowsRightOfItsKindName)
{
    CSpeakFixture fixture("Hello.");
    fixture.speak->m_pStageState->m_pPage = &fixture.page;
    CCanvas wide(fixture.script);
    CCanvas narrow(fixture.script, CLayoutOptions{120, false});

    // Below the page's 3-pixel mark the box starts at y = 13.
    EXPECT_TRUE(narrow.Has(CDrawCall::Op::kLineTo, "line 35,15 87,15 solid/0/000000"));
    EXPECT_TRUE(wide.Has(CDrawCall::Op::kLineTo, "line 35,15 287,15 solid/0/000000"));
    EXPECT_TRUE(wide.Has(CDrawCall::Op::kLineTo, "line 10,15 29,15 solid/0/000000"));   // the icon square
    EXPECT_TRUE(narrow.Has(CDrawCall::Op::kLineTo, "line 125,13 125,43 dash/3/ff0000"));
    EXPECT_TRUE(wide.Has(CDrawCall::Op::kLineTo, "line 325,13 325,43 dash/3/ff0000"));
    EXPECT_EQ(narrow.Calls(CDrawCall::Op::kEllipse).back(), "ellipse 91,23 100,33 dash/5/0000ff solid/0000ff");
    EXPECT_EQ(wide.Calls(CDrawCall::Op::kEllipse).back(), "ellipse 291,23 300,33 dash/5/0000ff solid/0000ff");
    EXPECT_EQ(narrow.zones.Zones()[1].Rect(), (CRect{10, 13, 130, 43}));
    EXPECT_EQ(wide.zones.Zones()[1].Rect(), (CRect{10, 13, 330, 43}));
    EXPECT_EQ(narrow.Calls(CDrawCall::Op::kTextOut), std::vector<std::string>{"text 37,17 Speak"});
    EXPECT_EQ(wide.Calls(CDrawCall::Op::kTextOut), (std::vector<std::string>{"text 37,17 Speak", "text 80,17 Hello."}));
}

// The content starts two blanks' width after the kind name and is cut,
// with three dots, where the label box ends: 205 pixels hold 26 bytes and
// the dots. A text that fits stays whole; blanks before the dots go.
TEST(CanvasContents, TheContentLineIsCutToTheLabelBox)
{
    struct Case {
        const char* sentence;
        const char* shown;
    } cases[] = {
        {"Welcome to the guided tour of the Korvel editor.", "text 80,14 Welcome to the guided tour..."},
        {"Welcome to the guided tour, then the rest.", "text 80,14 Welcome to the guided tour..."},
        {"Welcome to the guided tour     and more", "text 80,14 Welcome to the guided tour..."},
        {"Exactly twenty-nine bytes ok", "text 80,14 Exactly twenty-nine bytes ok"},
    };
    for (const Case& c : cases) {
        CSpeakFixture fixture(c.sentence);
        CCanvas canvas(fixture.script);
        const auto texts = canvas.Calls(CDrawCall::Op::kTextOut);
        ASSERT_EQ(texts.size(), 2u) << c.sentence;
        EXPECT_EQ(texts[1], c.shown);
        EXPECT_LE((texts[1].size() - std::string("text 80,14 ").size()) * CMetricSurface::kFixedCharWidth, 205u);
    }
}

// A speak's sentences run on in one line; a consult names its variable and
// values in its own, wider label box, with the faces moved along.
TEST(CanvasContents, SpeakAndConsultLines)
{
    CSpeakFixture fixture("One.");
    AddContent<CNewBalloonTag>(*fixture.speak)->m_nPause = 300;
    AddContent<CContentTag>(*fixture.speak)->m_strText = "Two.";
    auto* consult = Add<CConsultTag>(fixture.script);
    consult->m_strTarget = "answer";
    for (const char* value : {"yes", "no"})
        consult->AddTest(std::make_unique<CTestTag>())->m_strValue = value;
    consult->m_pStageState->m_agents.push_back(&fixture.agent);
    CCanvas canvas(fixture.script);
    const auto texts = canvas.Calls(CDrawCall::Op::kTextOut);
    ASSERT_EQ(texts.size(), 4u);
    EXPECT_EQ(texts[1], "text 80,14 One. Two.");
    EXPECT_EQ(texts[2], "text 37,44 Consult");
    EXPECT_EQ(texts[3], "text 94,44 answer: yes, no");
    EXPECT_TRUE(canvas.Has(CDrawCall::Op::kRectangle, "rect 35,42 288,62 solid/0/000000 solid/ffffff"));
    EXPECT_TRUE(canvas.Has(CDrawCall::Op::kEllipse, "ellipse 291,50 301,60 dash/5/0000ff solid/ffffff"));
    // The second test's column starts one wide column to the right.
    EXPECT_TRUE(canvas.Has(CDrawCall::Op::kLineTo, "line 340,64 340,66 solid/0/000000"));
}

// A go-to draws an arrow before the name of its label; while the label is
// out of the script the arrow is dark red and the box keeps its error frame,
// as wide as the box now is.
TEST(CanvasContents, AGotoPointsAtItsLabel)
{
    CKorvelDoc document;
    CScriptRoot& script = document.m_root;
    auto* label = Add<CLabelTag>(script);
    label->m_strId = "start";
    document.m_labels.push_back(label);
    Add<CGotoTag>(script)->m_pLabel = label;
    // The arrow of a box whose top is at `y`.
    const auto arrowIn = [&](const CCanvas& canvas, const CPen& pen, int y) {
        const std::vector<std::string> arrow{"line 73," + std::to_string(y + 12) + " 84," + std::to_string(y + 12),
                                             "line 79," + std::to_string(y + 8) + " 83," + std::to_string(y + 12),
                                             "line 79," + std::to_string(y + 16) + " 83," + std::to_string(y + 12)};
        const auto lines = canvas.Lines(pen);
        return std::all_of(arrow.begin(), arrow.end(), [&](const std::string& line) {
            return std::find(lines.begin(), lines.end(), line + " " + ToString(pen)) != lines.end();
        });
    };
    {
        CCanvas canvas(script);
        EXPECT_TRUE(arrowIn(canvas, OrdinaryPen(), 40));
        EXPECT_FALSE(arrowIn(canvas, ErrorPen(), 40));
        EXPECT_TRUE(canvas.Has(CDrawCall::Op::kTextOut, "text 92,44 start"));
        EXPECT_TRUE(canvas.Calls(CDrawCall::Op::kRectangle).empty());
    }
    CDetachedElement taken = TakeElement(document, script, 0);
    CCanvas canvas(script);
    EXPECT_TRUE(arrowIn(canvas, ErrorPen(), 10));
    EXPECT_TRUE(canvas.Has(CDrawCall::Op::kTextOut, "text 92,14 start"));
    EXPECT_EQ(canvas.Calls(CDrawCall::Op::kRectangle), (std::vector<std::string>{"rect 10,10 330,40 solid/1/901010 hollow",
                                                                                 "rect 11,11 329,39 solid/1/901010 hollow"}));
    InsertElement(document, script, 0, std::move(taken));
}

// Without contents the wider layout leaves no trace: the same zones, points
// and drawing calls as boxes of the plain width, and only the kind names.
TEST(CanvasContents, WithoutContentsTheLayoutIsThePlainOne)
{
    CSpeakFixture fixture("Hello.");
    Add<CPauseTag>(fixture.script)->m_nPause = 400;
    CRecordingSurface plain;
    CZoneTree zones;
    InsertPointList points;
    CScriptLayout(120, plain).DrawScript(fixture.script, zones, points);
    CCanvas off(fixture.script, CLayoutOptions{120, false});
    EXPECT_EQ(off.surface.Listing({CDrawCall::Op::kLineTo, CDrawCall::Op::kTextOut, CDrawCall::Op::kEllipse}),
              plain.Listing({CDrawCall::Op::kLineTo, CDrawCall::Op::kTextOut, CDrawCall::Op::kEllipse}));
    EXPECT_EQ(off.Calls(CDrawCall::Op::kTextOut), (std::vector<std::string>{"text 37,14 Speak", "text 37,44 Pause"}));
    EXPECT_EQ(DumpLayout(fixture.script, CLayoutOptions{120, false}, 600), DumpLayout(fixture.script, 120, 600));
    EXPECT_EQ(DumpLayout(fixture.script, kWithContents, 600).rfind("width 320\nzone 1 0 s 10 10 330 40 0\n", 0), 0u);
}

// The one line of each kind, and the full account of its tooltip with the
// stage at the end.
TEST(CanvasContents, LinesAndTooltipsOfEveryKind)
{
    CKorvelDoc document;
    CAgentSystem guide(EAgentSystem::MSAgent);
    guide.m_strId = "guide";
    CAgentSystem scout(EAgentSystem::Tovik);
    scout.m_strId = "scout";
    CBackgroundPage page;
    page.m_strRef = "tour.html";
    CSpot desk{"desk", 120, 40};
    CScriptRoot& script = document.m_root;

    auto* act = Add<CActTag>(script);
    act->m_pAgent = &guide;
    act->m_strAct = "Wave";
    act->m_pStageState->m_agents.push_back(&guide);
    act->m_pStageState->m_agents.push_back(&scout);
    act->m_pStageState->m_moods[&guide] = kMoodHappy;
    act->m_pStageState->m_moods[&scout] = kMoodUnhappy;
    act->m_pStageState->m_pPage = &page;

    auto* speak = Add<CSpeakTag>(script);
    speak->m_pAgent = &guide;
    AddContent<CContentTag>(*speak)->m_strText = "Welcome.";
    auto* feeling = AddContent<CEmotionTag>(*speak);
    feeling->m_assignments.push_back(std::make_unique<CEmotionAssignment>(CEmotionAssignment{&guide, "joy", 80}));
    AddContent<CContentTag>(*speak)->m_strText = "Look here.";
    AddContent<CNewBalloonTag>(*speak)->m_nPause = 400;
    AddContent<CContentTag>(*speak)->m_strText = "Next.";
    AddContent<CNewBalloonTag>(*speak);
    AddContent<CContentTag>(*speak)->m_strText = "Last.";
    auto* think = Add<CThinkTag>(script);
    auto* toSpot = Add<CMoveTag>(script);
    toSpot->m_pAgent = &scout;
    toSpot->m_nTarget = kMoveToSpot;
    toSpot->m_pSpot = &desk;
    auto* toPoint = Add<CMoveTag>(script);
    toPoint->m_nTarget = kMoveToLocation;
    toPoint->m_nX = 60;
    toPoint->m_nY = 260;
    auto* emotion = Add<CEmotionTag>(script);
    emotion->m_assignments.push_back(std::make_unique<CEmotionAssignment>(CEmotionAssignment{&guide, "surprise", 100}));
    emotion->m_assignments.push_back(std::make_unique<CEmotionAssignment>(CEmotionAssignment{nullptr, "fear", 50}));
    Add<CExecuteTag>(script)->m_strTarget = "highlight('map')";
    Add<CPauseTag>(script)->m_nPause = 300;
    Add<CWaitTag>(script)->m_strTarget = "ready";
    auto* label = Add<CLabelTag>(script);
    label->m_strId = "intro";
    document.m_labels.push_back(label);
    Add<CGotoTag>(script)->m_pLabel = label;
    auto* consult = Add<CConsultTag>(script);
    consult->m_strTarget = "answer";
    for (const char* value : {"1", "2"})
        consult->AddTest(std::make_unique<CTestTag>())->m_strValue = value;
    auto* par = Add<CParTag>(script);
    par->AddBranch();
    par->AddBranch();
    auto* lost = Add<CGotoTag>(script);

    const std::string bare = "\nStage: no agents\nPage: none";
    struct Case {
        const CTag* element;
        const char* line;
        std::string tooltip;
    } cases[] = {
        {act, "Wave", "Act by guide\nAnimation: Wave\nStage: guide (happy), scout (sad)\nPage: tour.html"},
        {speak, "Welcome. Look here. Next. Last.",
         "Speak by guide\nWelcome. [guide: joy 80%] Look here.\n[pause 400 ms, new balloon] Next.\n[new balloon] Last." + bare},
        {think, "", "Think, no agent\nNo sentences" + bare},
        {toSpot, "desk", "Move by scout\nTo spot desk (120, 40)" + bare},
        {toPoint, "60, 260", "Move, no agent\nTo 60, 260" + bare},
        {emotion, "guide: surprise 100%, no agent: fear 50%", "Emotion\nguide: surprise 100%\nno agent: fear 50%" + bare},
        {script.m_elements[6].get(), "highlight('map')", "Execute\nTarget: highlight('map')" + bare},
        {script.m_elements[7].get(), "300 ms", "Pause\n300 ms" + bare},
        {script.m_elements[8].get(), "ready", "Wait\nFor: ready" + bare},
        {label, "intro", "Label\nName: intro" + bare},
        {script.m_elements[10].get(), "intro", "Goto\nLabel: intro" + bare},
        {consult, "answer: 1, 2", "Consult\nVariable: answer\nValue 1: 1\nValue 2: 2" + bare},
        {par, "", "Par\nBranches: 2" + bare},
        {lost, "", "Goto\nLabel: none" + bare},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(BoxContentLine(*c.element), c.line) << c.element->m_strName;
        EXPECT_EQ(BoxTooltip(*c.element), c.tooltip) << c.element->m_strName;
    }

    // A label taken out of the script and kept, as an undo step keeps it:
    // the go-to still names it and says so.
    const CDetachedElement taken = TakeElement(document, script, 9);
    EXPECT_EQ(BoxTooltip(*script.m_elements[9]), "Goto\nLabel: intro (no longer in the script)" + bare);
}
