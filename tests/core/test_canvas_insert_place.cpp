// The words the status bar gives an insertion point: the main sequence's
// start and the places after its elements, the top of each par branch and
// consult test, and the places further down a column, with nesting.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "canvas/InsertPlace.h"
#include "canvas/RecordingSurface.h"
#include "canvas/ScriptLayout.h"
#include "model/ActionTags.h"
#include "model/ControlTags.h"
#include "model/SeqTag.h"

namespace {

template <class T>
T* Add(CSeqTag& sequence)
{
    return static_cast<T*>(sequence.Append(std::make_unique<T>()));
}

// Main: speak; consult (value 1: pause; value 2: empty); par (branch 1:
// empty; branch 2: act, consult with one empty test).
struct CPlaceScript {
    CScriptRoot script;
    CConsultTag* consult = nullptr;
    CParTag* par = nullptr;
    CConsultTag* inner = nullptr;

    CPlaceScript()
    {
        Add<CSpeakTag>(script);
        consult = Add<CConsultTag>(script);
        Add<CPauseTag>(consult->AddTest(std::make_unique<CTestTag>())->m_body);
        consult->AddTest(std::make_unique<CTestTag>());
        par = Add<CParTag>(script);
        par->AddBranch();
        CSeqTag& second = *par->AddBranch();
        Add<CActTag>(second);
        inner = Add<CConsultTag>(second);
        inner->AddTest(std::make_unique<CTestTag>());
    }
};

}  // namespace

TEST(InsertPlace, EveryDrawnInsertionPointIsNamedByItsPlace)
{
    CPlaceScript s;
    CRecordingSurface surface;
    CZoneTree zones;
    InsertPointList points;
    CScriptLayout(120, surface).DrawScript(s.script, zones, points);
    std::map<const CSeqTag*, int> seen;
    std::vector<std::string> names;
    for (const InsertPoint& point : points)
        names.push_back(DescribeInsertPoint(s.script, *point.m_pOwner, ++seen[point.m_pOwner]));
    EXPECT_EQ(names, (std::vector<std::string>{
                         "at the start",
                         "after Speak",
                         "into value 1 of Consult",
                         "after Pause in value 1 of Consult",
                         "into value 2 of Consult",
                         "after Consult",
                         "into branch 1 of Par",
                         "into branch 2 of Par",
                         "after Act in branch 2 of Par",
                         "into value 1 of Consult",
                         "after Consult in branch 2 of Par",
                         "after Par",
                     }));
}

// The top of a consult's first column and the place after the consult lie
// 9 pixels apart on the canvas; their names tell them apart.
TEST(InsertPlace, TheTopOfAConsultsColumnIsNotThePlaceAfterIt)
{
    CScriptRoot script;
    auto* consult = Add<CConsultTag>(script);
    consult->AddTest(std::make_unique<CTestTag>());
    CRecordingSurface surface;
    CZoneTree zones;
    InsertPointList points;
    CScriptLayout(120, surface).DrawScript(script, zones, points);
    ASSERT_EQ(points.size(), 3u);
    EXPECT_EQ(points[2].y - points[1].y, 9);
    EXPECT_EQ(DescribeInsertPoint(script, *points[1].m_pOwner, 1), "into value 1 of Consult");
    EXPECT_EQ(DescribeInsertPoint(script, *points[2].m_pOwner, 2), "after Consult");
}

TEST(InsertPlace, PositionsOutsideTheSequenceAreHeldToItsEnds)
{
    CPlaceScript s;
    CSeqTag& valueOne = s.consult->m_tests[0]->m_body;
    const struct {
        const CSeqTag* owner;
        int position;
        const char* name;
    } cases[] = {
        {&s.script, 0, "at the start"},
        {&s.script, 9, "after Par"},
        {&valueOne, 7, "after Pause in value 1 of Consult"},
        {&s.inner->m_tests[0]->m_body, 1, "into value 1 of Consult"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DescribeInsertPoint(s.script, *c.owner, c.position), c.name) << c.position;
    // A sequence the script does not hold is named as a main sequence.
    CSeqTag stray;
    EXPECT_EQ(DescribeInsertPoint(s.script, stray, 1), "at the start");
}
