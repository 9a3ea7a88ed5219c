// The shared storage of stage snapshots: copies behave as independent
// vectors and maps, whatever order they are changed in, and the undo record
// of stages keeps the very blocks it captured.
#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "model/CopyOnWrite.h"
#include "model/ScriptEdits.h"
#include "model/StageState.h"
#include "support/ScriptFiles.h"

namespace {

// Random operations on a few shared vectors beside plain vectors that get
// the same operations: every copy must always equal its plain twin.
TEST(SharedVector, CopiesBehaveAsIndependentVectors)
{
    std::vector<CSharedVector<int>> shared(4);
    std::vector<std::vector<int>> plain(4);
    unsigned state = 12345;
    const auto next = [&state](unsigned bound) {
        state = state * 1103515245u + 12345u;
        return (state >> 8) % bound;
    };
    for (int step = 0; step < 20000; ++step) {
        const unsigned i = next(4);
        const unsigned j = next(4);
        const int value = static_cast<int>(next(50));
        CSharedVector<int>& s = shared[i];
        std::vector<int>& p = plain[i];
        switch (next(9)) {
        case 0: s = shared[j]; p = plain[j]; break;
        case 1: s.push_back(value); p.push_back(value); break;
        case 2: if (!p.empty()) { s.pop_back(); p.pop_back(); } break;
        case 3: if (!p.empty()) { const unsigned at = next(static_cast<unsigned>(p.size())); s[at] = value; p[at] = value; } break;
        case 4: {
            // A position found in a shared block, used after the block is copied.
            const CSharedVector<int>& reading = s;
            const auto found = std::find(reading.begin(), reading.end(), value);
            s.insert(found, value + 1);
            p.insert(std::find(p.begin(), p.end(), value), value + 1);
            break;
        }
        case 5: {
            const CSharedVector<int>& reading = s;
            const auto found = std::find(reading.begin(), reading.end(), value);
            if (found != reading.end()) {
                s.erase(found);
                p.erase(std::find(p.begin(), p.end(), value));
            }
            break;
        }
        case 6: erase(s, value); std::erase(p, value); break;
        case 7: if (next(8) == 0) { s.clear(); p.clear(); } break;
        default: {
            // Writing through an iterator taken before a copy was made.
            if (p.empty() || i == j)
                break;
            auto it = s.begin();
            shared[j] = s;
            plain[j] = p;
            *it = value;
            p.front() = value;
            break;
        }
        }
        for (std::size_t k = 0; k < shared.size(); ++k)
            ASSERT_EQ(static_cast<const std::vector<int>&>(shared[k]), plain[k]) << "step " << step;
    }
}

TEST(SharedFlatMap, CopiesBehaveAsIndependentMaps)
{
    CSharedFlatMap<int, short> a{{1, 1}, {2, 2}};
    CSharedFlatMap<int, short> b = a;
    b[1] = 3;
    b.set_value(4, 4);
    EXPECT_EQ(a, (CSharedFlatMap<int, short>{{1, 1}, {2, 2}}));
    EXPECT_EQ(b, (CSharedFlatMap<int, short>{{1, 3}, {2, 2}, {4, 4}}));

    // A reference handed out before a copy still writes only its own map.
    short& mood = a[2];
    const CSharedFlatMap<int, short> c = a;
    mood = 9;
    EXPECT_EQ(c.find(2)->second, 2);
    EXPECT_EQ(a.find(2)->second, 9);

    CSharedFlatMap<int, short> d = c;
    EXPECT_EQ(d.erase(7), 0u);
    EXPECT_EQ(d.erase(1), 1u);
    EXPECT_EQ(c.size(), 2u);
    EXPECT_EQ(d.size(), 1u);
    d.clear();
    EXPECT_TRUE(d.empty());
    EXPECT_EQ(c.count(1), 1u);
}

TEST(StageState, CopiesShareUntilChanged)
{
    CStageState stage;
    CAgentSystem* const ann = reinterpret_cast<CAgentSystem*>(0x10);
    CAgentSystem* const bob = reinterpret_cast<CAgentSystem*>(0x20);
    stage.m_agents.push_back(ann);
    stage.m_moods.set_value(ann, kMoodHappy);
    const CStageState copy = stage;
    EXPECT_EQ(copy.m_agents.data(), stage.m_agents.data()) << "a copy shares its agents";
    stage.m_agents.push_back(bob);
    stage.m_moods.set_value(bob, kMoodUnhappy);
    EXPECT_EQ(copy.m_agents, std::vector<CAgentSystem*>{ann});
    EXPECT_EQ(copy.MoodOf(bob), 0);
    EXPECT_TRUE(stage.HasAgent(bob));
    EXPECT_EQ(stage.MoodOf(bob), kMoodUnhappy);
}

// ---------------------------------------------------------------- undo record

// Every element of the script, outer ones first.
std::vector<CTag*> EveryElement(CSeqTag& root)
{
    std::vector<CTag*> elements;
    for (const auto& top : root.m_elements) {
        elements.push_back(top.get());
        ForEachSequenceWithin(*top, [&elements](CSeqTag& sequence) {
            for (const auto& inner : sequence.m_elements)
                elements.push_back(inner.get());
        });
    }
    return elements;
}

// What a stage shows, and which blocks hold its agents and moods.
struct CSeenStage {
    std::vector<CAgentSystem*> agents;
    std::vector<std::pair<const CAgentSystem*, short>> moods;
    CBackgroundPage* page;
    const void* agentBlock;
    const void* moodBlock;
};

CSeenStage Seen(const CStageState& stage)
{
    return {stage.m_agents, {stage.m_moods.begin(), stage.m_moods.end()}, stage.m_pPage,
            stage.m_agents.empty() ? nullptr : stage.m_agents.data(),
            stage.m_moods.empty() ? nullptr : &*stage.m_moods.begin()};
}

std::vector<CSeenStage> SeenStages(const std::vector<CTag*>& elements)
{
    std::vector<CSeenStage> seen;
    for (const CTag* element : elements)
        seen.push_back(Seen(*element->m_pStageState));
    return seen;
}

// Compares what the stages show, and with `sameBlocks` whether each still
// keeps the blocks it had.
void ExpectStages(const std::vector<CTag*>& elements, const std::vector<CSeenStage>& expected, bool sameBlocks)
{
    for (std::size_t i = 0; i < elements.size(); ++i) {
        const CSeenStage now = Seen(*elements[i]->m_pStageState);
        EXPECT_EQ(now.agents, expected[i].agents) << "element " << i;
        EXPECT_EQ(now.moods, expected[i].moods) << "element " << i;
        EXPECT_EQ(now.page, expected[i].page) << "element " << i;
        if (sameBlocks) {
            EXPECT_EQ(now.agentBlock, expected[i].agentBlock) << "element " << i;
            EXPECT_EQ(now.moodBlock, expected[i].moodBlock) << "element " << i;
        }
    }
}

// An opened script whose stages change every few elements, with a par.
class StageRecordTest : public ::testing::Test {
protected:
    StageRecordTest()
    {
        OpenText(document, ReadBytes(std::string(KORVEL_SOURCE_DIR) + "/tests/data/script-edits.xlo"));
        elements = EveryElement(document.m_root);
        for (CTag* element : elements)
            if (!element->m_pStageState->m_agents.empty())
                onStage.push_back(element);
    }

    // Captures every element the way the undo commands do, from the top.
    void CaptureAll(CStageRecord& record)
    {
        for (const auto& top : document.m_root.m_elements)
            record.CaptureWithin(*top);
    }

    // Writes every stage through each kind of change a container offers.
    void ChangeEveryStage()
    {
        CAgentSystem* const stranger = document.m_agents.back().get();
        CBackgroundPage* const page = document.m_pages.empty() ? nullptr : document.m_pages.front().get();
        for (CTag* element : elements) {
            CStageState& stage = *element->m_pStageState;
            if (!stage.m_agents.empty()) {
                stage.m_agents.front() = stranger;                // through a reference
                stage.m_moods.begin()->second = kMoodUnhappy;   // through an iterator
            }
            stage.m_agents.push_back(stranger);
            stage.m_moods.set_value(stranger, kMoodNeutral);
            stage.m_pPage = stage.m_pPage == page ? nullptr : page;
        }
    }

    CKorvelDoc document;
    std::vector<CTag*> elements;
    std::vector<CTag*> onStage;
};

TEST_F(StageRecordTest, CapturedStagesShareTheirBlocksAndComeBackAsTheyWere)
{
    ASSERT_FALSE(document.m_agents.empty());
    ASSERT_GE(onStage.size(), 2u);
    // The fixture must hold stages that share storage, or nothing below
    // would show that the record copes with sharing.
    std::size_t sharing = 0;
    for (std::size_t i = 1; i < elements.size(); ++i) {
        const CStageState& stage = *elements[i]->m_pStageState;
        sharing += !stage.m_agents.empty() && stage.m_agents.data() == elements[i - 1]->m_pStageState->m_agents.data();
    }
    ASSERT_GT(sharing, 0u);

    const std::vector<CSeenStage> before = SeenStages(elements);
    CStageRecord record;
    CaptureAll(record);
    ExpectStages(elements, before, true);   // capturing copies nothing

    ChangeEveryStage();
    // Each write gave its stage a block of its own; the old one lives on in
    // the record.
    for (std::size_t i = 0; i < elements.size(); ++i) {
        if (before[i].agentBlock) {
            EXPECT_NE(elements[i]->m_pStageState->m_agents.data(), before[i].agentBlock) << "element " << i;
        }
    }
    record.Restore();
    // The old contents, in the very blocks the stages had: the record kept
    // them shared instead of copying, and no write above reached them.
    ExpectStages(elements, before, true);
}

TEST_F(StageRecordTest, WritingARestoredStageNeverReachesTheRecordOrItsNeighbours)
{
    const std::vector<CSeenStage> before = SeenStages(elements);
    CStageRecord record;
    CaptureAll(record);
    record.Restore();   // every stage now shares its blocks with the record

    // One element written: the ones that share its blocks show nothing of it.
    CTag& written = *onStage.front();
    written.m_pStageState->m_agents.push_back(document.m_agents.back().get());
    written.m_pStageState->m_moods[document.m_agents.back().get()] = kMoodUnhappy;
    for (std::size_t i = 0; i < elements.size(); ++i) {
        if (elements[i] != &written) {
            EXPECT_EQ(elements[i]->m_pStageState->m_agents, before[i].agents) << "element " << i;
        }
    }

    ChangeEveryStage();
    record.Restore();
    ExpectStages(elements, before, false);
    record.Restore();   // a record serves every undo after a redo
    ExpectStages(elements, before, false);
}

// A reference handed out before the capture (as an edit holds while it
// works) writes only the live stage, never the record taken meanwhile.
TEST_F(StageRecordTest, AReferenceTakenBeforeTheCaptureWritesOnlyTheLiveStage)
{
    CTag& element = *onStage.front();
    CStageState& stage = *element.m_pStageState;
    const CSeenStage before = Seen(stage);
    CAgentSystem*& first = stage.m_agents.front();
    short& mood = stage.m_moods.begin()->second;
    CStageRecord record;
    record.Capture(element);
    first = document.m_agents.back().get() == first ? nullptr : document.m_agents.back().get();
    mood = static_cast<short>(mood == kMoodHappy ? kMoodUnhappy : kMoodHappy);
    EXPECT_NE(Seen(stage).agents, before.agents);
    EXPECT_NE(Seen(stage).moods, before.moods);

    record.Restore();
    EXPECT_EQ(Seen(*element.m_pStageState).agents, before.agents);
    EXPECT_EQ(Seen(*element.m_pStageState).moods, before.moods);
}

// The undo of an In/Out click on a par branch: the par's stage, which every
// branch element shares, comes back in each of them.
TEST_F(StageRecordTest, AnInOutClickOnAParBranchIsUndoneInEveryBranch)
{
    const auto inBranch = std::find_if(elements.begin(), elements.end(),
                                       [](CTag* element) { return ParOfBranch(*element) != nullptr; });
    ASSERT_NE(inBranch, elements.end());
    CParTag& par = *ParOfBranch(**inBranch);
    std::vector<CTag*> reach{&par};
    ForEachSequenceWithin(par, [&reach](CSeqTag& sequence) {
        for (const auto& inner : sequence.m_elements)
            reach.push_back(inner.get());
    });
    const std::vector<CSeenStage> before = SeenStages(reach);
    CStageRecord record;
    record.CaptureWithin(par);

    CAgentSystem& agent = *document.m_agents.front();
    const bool wasOn = par.m_pStageState->HasAgent(&agent);
    ApplyInOut(**inBranch, agent);
    ASSERT_NE(par.m_pStageState->HasAgent(&agent), wasOn);
    ASSERT_EQ((*inBranch)->m_pStageState->HasAgent(&agent), !wasOn);
    record.Restore();
    ExpectStages(reach, before, true);
}

}  // namespace
