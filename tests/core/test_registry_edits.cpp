// Registry edits that hand records over, and the scans that tell who
// refers to a record.
#include <string>

#include <gtest/gtest.h>

#include "model/KorvelDoc.h"
#include "model/RegistryEdits.h"
#include "support/ScriptFiles.h"

namespace {

// Two spots, agents on a spot, by location and on a spot that is declared
// twice; moves to the spots at the top, inside a parallel branch and inside
// a consult test; two pages, one of them shown by nothing.
const char* const kHead =
    "<spot id=\"left\" location=\"20,170\"/>\n"
    "<spot id=\"right\" location=\"240,170\"/>\n"
    "<spot id=\"twice\" location=\"1,2\"/>\n"
    "<spot id=\"twice\" location=\"3,4\"/>\n"
    "<agent id=\"Ada\" character=\"Ada\" system=\"Tovik\" spot=\"left\"/>\n"
    "<agent id=\"Bo\" character=\"Bo\" system=\"Tovik\" location=\"240,40\"/>\n"
    "<agent id=\"Cy\" character=\"Cy\" system=\"MSAgent\" spot=\"twice\"/>\n";
const char* const kBody =
    "<scene agents=\"Ada,Bo\">\n"
    "<page ref=\"stage.html\">\n"
    "<move agent=\"Ada\" spot=\"right\"/>\n"
    "<par>\n<seq>\n<move agent=\"Ada\" spot=\"left\"/>\n</seq>\n"
    "<seq>\n<move agent=\"Bo\" x=\"20\" y=\"170\"/>\n</seq>\n</par>\n"
    "<consult target=\"side\">\n<test value=\"1\">\n"
    "<scene agents=\"Ada,Bo\">\n<page ref=\"stage.html\">\n"
    "<move agent=\"Bo\" spot=\"left\"/>\n"
    "</page>\n</scene>\n</test>\n</consult>\n"
    "</page>\n</scene>\n";

class RegistryEdits : public ::testing::Test {
protected:
    void SetUp() override
    {
        UseBuildData(m_doc);
        const COpenReport report = OpenText(m_doc, Script(kHead, kBody));
        ASSERT_TRUE(report.m_errorLines.empty()) << report.m_errorLines.front();
        ASSERT_EQ(m_doc.m_spots.size(), 4u);
        m_doc.AddBackgroundPage("unused.html");
    }
    CSpot& SpotNamed(const std::string& name)
    {
        for (const auto& spot : m_doc.m_spots)
            if (spot->m_strId == name)
                return *spot;
        throw std::runtime_error("no spot " + name);
    }
    CKorvelDoc m_doc;
};

TEST_F(RegistryEdits, TakenRecordsComeBackAsTheSameObjectAtTheirPlace)
{
    CSpot* right = m_doc.m_spots[1].get();
    std::unique_ptr<CSpot> taken = TakeRecord(m_doc.m_spots, 1);
    EXPECT_EQ(taken.get(), right);
    EXPECT_EQ(m_doc.m_spots.size(), 3u);
    EXPECT_EQ(IndexOfRecord(m_doc.m_spots, right), -1);
    EXPECT_EQ(m_doc.m_spots[1]->m_strId, "twice");

    EXPECT_EQ(InsertRecord(m_doc.m_spots, 1, std::move(taken)), right);
    EXPECT_EQ(IndexOfRecord(m_doc.m_spots, right), 1);
    EXPECT_EQ(m_doc.m_spots[0]->m_strId, "left");
    EXPECT_EQ(m_doc.m_spots[2]->m_strId, "twice");

    // At the end and at the front.
    CAgentSystem* ada = m_doc.m_agents[0].get();
    InsertRecord(m_doc.m_agents, m_doc.m_agents.size(), TakeRecord(m_doc.m_agents, 0));
    EXPECT_EQ(m_doc.m_agents.back().get(), ada);
    InsertRecord(m_doc.m_agents, 0, TakeRecord(m_doc.m_agents, m_doc.m_agents.size() - 1));
    EXPECT_EQ(IndexOfRecord(m_doc.m_agents, static_cast<const CAgentSystem*>(ada)), 0);
}

TEST_F(RegistryEdits, SpotUsersAreMovesToItAnywhereAndAgentsStartingOnIt)
{
    const CSpotUsers left = FindSpotUsers(m_doc, SpotNamed("left"));
    // The move in the parallel branch and the one inside the consult test;
    // the move to x and y at the same place does not count.
    ASSERT_EQ(left.m_moves.size(), 2u);
    for (const CMoveTag* move : left.m_moves) {
        EXPECT_EQ(move->m_nTarget, kMoveToSpot);
        EXPECT_EQ(move->m_pSpot, &SpotNamed("left"));
    }
    ASSERT_EQ(left.m_agents.size(), 1u);
    EXPECT_EQ(left.m_agents[0]->m_strId, "Ada");

    const CSpotUsers right = FindSpotUsers(m_doc, SpotNamed("right"));
    EXPECT_EQ(right.m_moves.size(), 1u);
    EXPECT_TRUE(right.m_agents.empty());
}

TEST_F(RegistryEdits, AnAgentKeepsItsSpotWhileAnotherSpotCarriesTheName)
{
    CSpot& first = *m_doc.m_spots[2];
    EXPECT_TRUE(FindSpotUsers(m_doc, first).IsEmpty());
    // With the other one gone, the name rests on this spot alone.
    std::unique_ptr<CSpot> other = TakeRecord(m_doc.m_spots, 3);
    const CSpotUsers users = FindSpotUsers(m_doc, first);
    ASSERT_EQ(users.m_agents.size(), 1u);
    EXPECT_EQ(users.m_agents[0]->m_strId, "Cy");
}

TEST_F(RegistryEdits, ElementsOnAPageAreFoundAtEveryDepth)
{
    const std::vector<CTag*> onStage = FindElementsOnPage(m_doc, *m_doc.m_pages[0]);
    int moves = 0;
    for (const CTag* element : onStage)
        moves += dynamic_cast<const CMoveTag*>(element) != nullptr;
    EXPECT_EQ(moves, 4);   // top level, both branches, the test body
    EXPECT_TRUE(FindElementsOnPage(m_doc, *m_doc.m_pages[1]).empty());
}

TEST(MakeAgent, NewAgentsHaveTheDefaultsOfAnAddedAgent)
{
    for (const char* system : {"MSAgent", "Tovik"}) {
        const std::unique_ptr<CAgentSystem> agent = MakeAgent(system, "Anna", "Merlin");
        ASSERT_NE(agent, nullptr);
        EXPECT_EQ(agent->m_strSystem, system);
        EXPECT_STREQ(agent->SystemName(), system);
        EXPECT_EQ(agent->m_strId, "Anna");
        EXPECT_EQ(agent->m_strCharacter, "Merlin");
        EXPECT_EQ(agent->m_nAgreeableness, 50);
        EXPECT_EQ(agent->m_nActivity, 50);
        EXPECT_EQ(agent->m_nPosition, kPositionXY);
        EXPECT_EQ(agent->m_nX, 0);
        EXPECT_EQ(agent->m_nY, 0);
        EXPECT_TRUE(agent->m_strVoice.empty());
    }
    EXPECT_EQ(MakeAgent("Talvex", "Anna", "Merlin"), nullptr);
}

}  // namespace
