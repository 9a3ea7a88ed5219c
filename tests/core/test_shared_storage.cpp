// The shared storage of stage snapshots: copies behave as independent
// vectors and maps, whatever order they are changed in.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "model/SharedFlatMap.h"
#include "model/SharedVector.h"
#include "model/StageState.h"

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

}  // namespace
