// A consult's settings hold its tests by identity and their values apart,
// so that a value can change while the test keeps its body, and putting
// the earlier settings back gives the earlier values.
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "model/ActionTags.h"
#include "model/ControlTags.h"
#include "model/ElementSettings.h"

namespace {

// Builds consults whose tests each hold one pause, takes their settings with CElementSettings::Of,
// edits the copy and applies it back with ApplySettings. The consult owns each test through a
// pointer, so the references AddTest returns stay usable while tests are rearranged and the checks
// can compare addresses. m_tests and m_testValues run side by side: entry i of one belongs to
// entry i of the other.
CTestTag& AddTest(CConsultTag& consult, const std::string& value)
{
    auto test = std::make_unique<CTestTag>();
    test->m_strValue = value;
    test->m_body.m_elements.push_back(std::make_unique<CPauseTag>());
    return *consult.AddTest(std::move(test));
}

TEST(ElementSettings, AConsultsTestValuesAreSettingsOfTheirOwn)
{
    CConsultTag consult;
    CTestTag& yes = AddTest(consult, "yes");
    CTestTag& no = AddTest(consult, "no");
    const CElementSettings before = CElementSettings::Of(consult);
    EXPECT_EQ(before.m_testValues, (std::vector<std::string>{"yes", "no"}));

    // Taken afresh so that the edit leaves before untouched, with "yes" in it for the way back.
    CElementSettings after = CElementSettings::Of(consult);
    after.m_testValues[0] = "maybe";
    CParkedParts parked;
    ApplySettings(consult, after, parked);
    ASSERT_EQ(consult.m_tests.size(), 2u);
    EXPECT_EQ(consult.m_tests[0].get(), &yes);
    EXPECT_EQ(yes.m_strValue, "maybe");
    EXPECT_EQ(yes.m_body.m_elements.size(), 1u);
    EXPECT_EQ(no.m_strValue, "no");

    ApplySettings(consult, before, parked);
    EXPECT_EQ(yes.m_strValue, "yes");
}

TEST(ElementSettings, ValuesFollowTheirTestsWhenTheyAreRearranged)
{
    CConsultTag consult;
    CTestTag& yes = AddTest(consult, "yes");
    CTestTag& no = AddTest(consult, "no");
    CElementSettings swapped = CElementSettings::Of(consult);
    std::swap(swapped.m_tests[0], swapped.m_tests[1]);
    // Both lists are swapped alike; swapping the tests alone would give "yes" to the test that
    // held "no".
    std::swap(swapped.m_testValues[0], swapped.m_testValues[1]);
    CParkedParts parked;
    ApplySettings(consult, swapped, parked);
    EXPECT_EQ(consult.m_tests[0].get(), &no);
    EXPECT_EQ(no.m_strValue, "no");
    EXPECT_EQ(yes.m_strValue, "yes");
}

}  // namespace
