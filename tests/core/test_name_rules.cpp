// The names agents, pages and spots may be given, and the elements that
// would lose an agent if it were removed.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "model/AgentUsers.h"
#include "model/KorvelDoc.h"
#include "model/NameRules.h"
#include "support/ScriptFiles.h"

namespace {

const char* const kHead =
    "<spot id=\"door\" location=\"1,2\"/>\n"
    "<spot id=\"desk\" location=\"3,4\"/>\n"
    "<agent id=\"Ada\" character=\"Ada\" system=\"Tovik\" x=\"0\" y=\"0\"/>\n"
    "<agent id=\"Bo\" character=\"Bo\" system=\"MSAgent\" x=\"0\" y=\"0\"/>\n"
    "<agent id=\"Cy\" character=\"Cy\" system=\"MSAgent\" x=\"0\" y=\"0\"/>\n";

// Ada speaks, Bo is only on stage at the consult, an emotion names Ada and
// Bo, Ada moves inside a par branch; Cy is used by nothing.
const char* const kBody =
    "<scene agents=\"Ada\">\n<page ref=\"one.html\">\n"
    "<speak agent=\"Ada\">\nHi.\n</speak>\n"
    "<pause pause=\"10\"/>\n"
    "</page>\n</scene>\n"
    "<scene agents=\"Ada,Bo\">\n<page ref=\"two.html\">\n"
    "<emotion assign=\"Bo:joy(80),Ada:fear\"/>\n"
    "<par>\n<seq>\n<move agent=\"Ada\" spot=\"door\"/>\n</seq>\n<seq>\n<pause pause=\"5\"/>\n</seq>\n</par>\n"
    "</page>\n</scene>\n";

class NameRules : public ::testing::Test {
protected:
    void SetUp() override
    {
        UseBuildData(m_doc);
        const COpenReport report = OpenText(m_doc, Script(kHead, kBody));
        ASSERT_TRUE(report.IsEmpty());
    }
    CAgentSystem& Agent(std::size_t i) { return *m_doc.m_agents.at(i); }

    CKorvelDoc m_doc;
};

TEST_F(NameRules, AgentNamesMustBeFreeIdentifiersThePageDoesNotUse)
{
    const struct {
        const char* name;
        ENameRefusal refusal;
    } cases[] = {
        {"Anna", ENameRefusal::None},      {"_a1", ENameRefusal::None},
        {"Req", ENameRefusal::None},       {"Casey", ENameRefusal::None},
        {"Req1x", ENameRefusal::None},     {"", ENameRefusal::Empty},
        {"1st", ENameRefusal::NotIdentifier}, {"Anna Bell", ENameRefusal::NotIdentifier},
        {"An-na", ENameRefusal::NotIdentifier}, {"Ann\"a", ENameRefusal::NotIdentifier},
        {"Änne", ENameRefusal::NotIdentifier}, {"switch", ENameRefusal::Reserved},
        {"main", ENameRefusal::Reserved},  {"window", ENameRefusal::Reserved},
        {"Req12", ENameRefusal::Reserved}, {"Case3", ENameRefusal::Reserved},
        {"oldCase0", ENameRefusal::Reserved}, {"Bo", ENameRefusal::Taken},
    };
    for (const auto& c : cases)
        EXPECT_EQ(AgentNameRefusal(m_doc, c.name), c.refusal) << c.name;
}

TEST_F(NameRules, ARecordKeepsItsOwnNameButNotAnothersOfItsKind)
{
    EXPECT_EQ(AgentNameRefusal(m_doc, "Ada", &Agent(0)), ENameRefusal::None);
    EXPECT_EQ(AgentNameRefusal(m_doc, "Bo", &Agent(0)), ENameRefusal::Taken);
    CSpot& door = *m_doc.m_spots[0];
    EXPECT_EQ(SpotNameRefusal(m_doc, "door", &door), ENameRefusal::None);
    EXPECT_EQ(SpotNameRefusal(m_doc, "desk", &door), ENameRefusal::Taken);
    // Names of other kinds do not count.
    EXPECT_EQ(SpotNameRefusal(m_doc, "Ada"), ENameRefusal::None);
    CBackgroundPage& one = *m_doc.m_pages[0];
    EXPECT_EQ(PageNameRefusal(m_doc, "one.html", &one), ENameRefusal::None);
    EXPECT_EQ(PageNameRefusal(m_doc, "two.html", &one), ENameRefusal::Taken);
    EXPECT_EQ(PageNameRefusal(m_doc, "door"), ENameRefusal::None);
}

TEST_F(NameRules, PageAndSpotNamesNeedTextWithoutDoubleQuotes)
{
    for (auto refusal : {PageNameRefusal(m_doc, ""), SpotNameRefusal(m_doc, "")})
        EXPECT_EQ(refusal, ENameRefusal::Empty);
    for (auto refusal : {PageNameRefusal(m_doc, "a\"b.html"), SpotNameRefusal(m_doc, "x\"")})
        EXPECT_EQ(refusal, ENameRefusal::Quote);
    // Pages are addresses and spots plain names: blanks and signs are fine.
    EXPECT_EQ(PageNameRefusal(m_doc, "pages/intro page.html?x=1"), ENameRefusal::None);
    EXPECT_EQ(SpotNameRefusal(m_doc, "left of door"), ENameRefusal::None);
}

TEST_F(NameRules, AnAgentsUsersAreItsElementsEmotionsAndStagesInScriptOrder)
{
    auto kinds = [](const std::vector<CTag*>& users) {
        std::vector<std::string> names;
        for (const CTag* user : users)
            names.push_back(user->m_strName);
        return names;
    };
    // Ada: the speak and the pause beside it on stage, the emotion, the par
    // and what its branches hold.
    EXPECT_EQ(kinds(FindAgentUsers(m_doc, Agent(0))),
              (std::vector<std::string>{"Speak", "Pause", "Emotion", "Par", "Move", "Pause"}));
    // Bo: on stage from the second scene, and named by the emotion.
    EXPECT_EQ(kinds(FindAgentUsers(m_doc, Agent(1))),
              (std::vector<std::string>{"Emotion", "Par", "Move", "Pause"}));
    EXPECT_TRUE(FindAgentUsers(m_doc, Agent(2)).empty());
}

}  // namespace
