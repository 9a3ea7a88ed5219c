// The document: registries of agents, pages, spots and labels, and emptying it.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "model/BoxWidth.h"
#include "model/KorvelDoc.h"

namespace {

// Checks how CKorvelDoc hands out agents, pages, spots and labels, and what it keeps when a
// request is refused. The Add calls return plain pointers to objects that the document's own lists
// hold, so the tests compare those pointers with the list entries. Agents and pages draw their
// colours from the same cycle, but each list counts for itself. Adding an agent also widens
// BoxWidth(), which is shared by the whole program and outlives any document, so the tests measure
// it against an earlier reading.
constexpr CColor kBlue{0, 0, 255}, kGreen{0, 255, 0}, kCyan{0, 255, 255}, kRed{255, 0, 0},
    kMagenta{255, 0, 255}, kYellow{255, 255, 0}, kWhite{255, 255, 255}, kBlack{0, 0, 0};

TEST(DocumentRecords, AgentsAndPagesAreColouredByTheirOwnCreationOrder)
{
    // Eight colours and then the start again: index 8 is blue like index 0, and index 9 is green
    // like index 1.
    const CColor expected[] = {kBlue,  kGreen, kCyan,  kRed,   kMagenta,
                               kYellow, kWhite, kBlack, kBlue,  kGreen};
    CKorvelDoc doc;
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        // Alternating the two systems shows that they share one colour sequence: the Tovik agent
        // at index 1 gets green, not a blue of its own.
        CAgentSystem* agent = doc.AddAgent(i % 2 ? "Tovik" : "MSAgent", "a" + std::to_string(i), "c");
        ASSERT_NE(agent, nullptr);
        EXPECT_EQ(agent->m_crColor, expected[i]) << "agent " << i + 1;
    }
    // Pages count on their own, whatever number of agents exists.
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        // Each name must differ, because a name already in the list yields null instead of a page.
        CBackgroundPage* page = doc.AddBackgroundPage("p" + std::to_string(i) + ".html");
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->m_crColor, expected[i]) << "page " << i + 1;
    }
}

TEST(DocumentRecords, AddAgentMakesTheBackEndOfTheChosenSystem)
{
    struct Case {
        const char* system;
        bool made;
    };
    // The system name must match exactly, including case: "msagent" is refused although "MSAgent"
    // is accepted.
    const Case cases[] = {{"MSAgent", true}, {"Tovik", true}, {"Talvex", false}, {"msagent", false},
                          {"", false}};
    for (const Case& c : cases) {
        CKorvelDoc doc;
        // Read anew for each case, since a fresh document does not bring a fresh width.
        const int widthBefore = BoxWidth();
        CAgentSystem* agent = doc.AddAgent(c.system, "Merlin", "merlin.acs");
        // A refused system must leave no trace: no list entry and no change of width.
        if (!c.made) {
            EXPECT_EQ(agent, nullptr) << c.system;
            EXPECT_TRUE(doc.m_agents.empty()) << c.system;
            EXPECT_EQ(BoxWidth(), widthBefore) << c.system;
            continue;
        }
        ASSERT_NE(agent, nullptr) << c.system;
        ASSERT_EQ(doc.m_agents.size(), 1u);
        EXPECT_EQ(doc.m_agents[0].get(), agent);
        EXPECT_EQ(BoxWidth(), widthBefore + 15) << c.system;
        if (std::string(c.system) == "MSAgent")
            EXPECT_EQ(agent->System(), EAgentSystem::MSAgent);
        else
            EXPECT_EQ(agent->System(), EAgentSystem::Tovik);
        EXPECT_EQ(agent->m_strId, "Merlin");
        EXPECT_EQ(agent->m_strCharacter, "merlin.acs");
        EXPECT_EQ(agent->m_strSystem, c.system);
        EXPECT_EQ(agent->m_strVoice, "");
        EXPECT_EQ(agent->m_nAgreeableness, 50);
        EXPECT_EQ(agent->m_nActivity, 50);
        EXPECT_EQ(agent->m_nPosition, kPositionXY);
        EXPECT_EQ(agent->m_nX, 0);
        EXPECT_EQ(agent->m_nY, 0);
        EXPECT_EQ(agent->m_strSpot, "");
    }
}

TEST(DocumentRecords, BoxWidthIsOneValueForTheWholeProgram)
{
    int& width = BoxWidth();
    const int before = width;
    width += 7;
    EXPECT_EQ(BoxWidth(), before + 7);
    EXPECT_EQ(&BoxWidth(), &width);
    // Put back by hand, because the change would otherwise stay for whatever runs next in this
    // process.
    width = before;
}

TEST(DocumentRecords, PagesAreUniqueByName)
{
    CKorvelDoc doc;
    CBackgroundPage* home = doc.AddBackgroundPage("home.html");
    ASSERT_NE(home, nullptr);
    home->AddTarget("answer");
    // A repeated name gives null, not the existing page, so callers must check the result. The
    // first page keeps its target and its colour.
    EXPECT_EQ(doc.AddBackgroundPage("home.html"), nullptr);
    ASSERT_EQ(doc.m_pages.size(), 1u);
    EXPECT_EQ(doc.m_pages[0].get(), home);
    EXPECT_EQ(home->m_targets, std::vector<std::string>{"answer"});
    EXPECT_EQ(home->m_crColor, kBlue);

    // Names are compared byte for byte.
    CBackgroundPage* other = doc.AddBackgroundPage("Home.html");
    ASSERT_NE(other, nullptr);
    // The refused duplicate used up no colour: one page existed, so this one takes the second
    // colour.
    EXPECT_EQ(other->m_crColor, kGreen);
    EXPECT_TRUE(other->m_targets.empty());
}

TEST(DocumentRecords, PageTargetsKeepFirstOrderWithoutDuplicates)
{
    CBackgroundPage page;
    for (const char* target : {"done", "go()", "done", "answer", "go()"})
        page.AddTarget(target);
    EXPECT_EQ(page.m_targets, (std::vector<std::string>{"done", "go()", "answer"}));
}

TEST(DocumentRecords, SpotsMayShareNames)
{
    CKorvelDoc doc;
    // Unlike pages, a repeated spot name makes a second spot, so only the pointer tells the two
    // apart.
    CSpot* first = doc.AddSpot("door", 10, -20);
    CSpot* second = doc.AddSpot("door", 30, 40);
    ASSERT_EQ(doc.m_spots.size(), 2u);
    EXPECT_EQ(doc.m_spots[0].get(), first);
    EXPECT_EQ(doc.m_spots[1].get(), second);
    EXPECT_EQ(first->m_strId, "door");
    EXPECT_EQ(first->m_nX, 10);
    EXPECT_EQ(first->m_nY, -20);
    EXPECT_EQ(second->m_nX, 30);
}

// --- labels ------------------------------------------------------------------------

TEST(LabelRegistry, UnplacedLabelsGoToTheFrontAndCanBeTakenForPlacing)
{
    CKorvelDoc doc;
    CLabelTag placed;
    // m_labels holds plain pointers and owns nothing, so a label that lives elsewhere can be
    // listed.
    doc.m_labels.push_back(&placed);

    CLabelTag* end = doc.AddUnplacedLabel("end");
    CLabelTag* loop = doc.AddUnplacedLabel("loop");
    ASSERT_NE(end, nullptr);
    EXPECT_EQ(end->m_strId, "end");
    EXPECT_EQ(end->m_pParent, nullptr);
    // Each new label goes in front: {placed}, then {end, placed}, then {loop, end, placed}.
    EXPECT_EQ(doc.m_labels, (std::vector<CLabelTag*>{loop, end, &placed}));
    EXPECT_EQ(doc.m_unplacedLabels.size(), 2u);

    // Ownership passes to the caller, and only m_unplacedLabels loses its entry.
    std::unique_ptr<CLabelTag> taken = doc.TakeUnplacedLabel(end);
    EXPECT_EQ(taken.get(), end);
    ASSERT_EQ(doc.m_unplacedLabels.size(), 1u);
    EXPECT_EQ(doc.m_unplacedLabels[0].get(), loop);
    // The registry still lists it: it is the same label, now about to be placed.
    EXPECT_EQ(doc.m_labels, (std::vector<CLabelTag*>{loop, end, &placed}));
    // The same object moves into the sequence, so the pointer `end` stays valid and its parent is
    // now the root.
    doc.m_root.Append(std::move(taken));
    EXPECT_EQ(end->m_pParent, &doc.m_root);

    // Null comes back both for a label already taken and for one that was never unplaced, and the
    // remaining entry is untouched.
    EXPECT_EQ(doc.TakeUnplacedLabel(end), nullptr);
    EXPECT_EQ(doc.TakeUnplacedLabel(&placed), nullptr);
    EXPECT_EQ(doc.m_unplacedLabels.size(), 1u);
}

// --- lifecycle ---------------------------------------------------------------------

class FilledDocument : public ::testing::Test {
protected:
    // Fills every list and adds elements that point at the agent, page and spot, so that clearing
    // has to cope with references between the script and the lists.
    FilledDocument()
    {
        CAgentSystem* agent = doc.AddAgent("MSAgent", "Genie", "genie.acs");
        CBackgroundPage* page = doc.AddBackgroundPage("home.html");
        CSpot* spot = doc.AddSpot("left", 1, 2);
        auto speak = std::make_unique<CSpeakTag>();
        speak->m_pAgent = agent;
        speak->m_pStageState->m_agents = {agent};
        speak->m_pStageState->m_pPage = page;
        speak->m_content.Append(std::make_unique<CContentTag>());
        doc.m_root.Append(std::move(speak));
        auto move = std::make_unique<CMoveTag>();
        move->m_pSpot = spot;
        doc.m_root.Append(std::move(move));
        auto label = std::make_unique<CLabelTag>();
        // Registered before the move below, after which label.get() would be null.
        doc.m_labels.push_back(label.get());
        doc.m_root.Append(std::move(label));
        doc.AddUnplacedLabel("later");
        // Differs from the starting value of 10, so the test can see that Clear resets it.
        doc.m_root.m_nOriginX = 50;
    }

    CKorvelDoc doc;
};

TEST_F(FilledDocument, ClearEmptiesEverything)
{
    doc.Clear();
    EXPECT_TRUE(doc.m_root.m_elements.empty());
    EXPECT_EQ(doc.m_root.m_strKind, "Seq");
    EXPECT_EQ(doc.m_root.m_nOriginX, 10);
    EXPECT_EQ(doc.m_root.m_nOriginY, 10);
    EXPECT_TRUE(doc.m_agents.empty());
    EXPECT_TRUE(doc.m_pages.empty());
    EXPECT_TRUE(doc.m_spots.empty());
    EXPECT_TRUE(doc.m_labels.empty());
    EXPECT_TRUE(doc.m_unplacedLabels.empty());

    // Colours start over with the emptied lists.
    EXPECT_EQ(doc.AddAgent("Tovik", "T", "t")->m_crColor, kBlue);
    // Reusing the fixture's page name works only if the old page is gone; otherwise the result
    // would be null.
    EXPECT_EQ(doc.AddBackgroundPage("home.html")->m_crColor, kBlue);
}

TEST(DocumentLifecycle, NewDocumentHasAnEmptyScriptAtTheOrigin)
{
    CKorvelDoc doc;
    EXPECT_EQ(doc.m_root.m_strKind, "Seq");
    EXPECT_EQ(doc.m_root.m_pOwner, nullptr);
    EXPECT_EQ(doc.m_root.m_nOriginX, 10);
    EXPECT_EQ(doc.m_root.m_nOriginY, 10);
    EXPECT_TRUE(doc.m_root.m_elements.empty());
    EXPECT_EQ(doc.m_strAppFolder, "");
}

}  // namespace
