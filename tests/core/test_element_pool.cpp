// The pool behind elements and stage snapshots: blocks of every size stay
// apart however they are made and freed, and a block freed on another thread
// than the one that made it is safe to use again, in the small blocks of a
// small script as in the large ones a large script grows to.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "model/ActionTags.h"
#include "model/ElementPool.h"

namespace {

struct CBlock {
    unsigned char* m_pBytes;
    std::size_t m_nSize;
    unsigned char m_cMark;
};

CBlock Make(std::size_t size, unsigned char mark)
{
    auto* bytes = static_cast<unsigned char*>(ElementPool::Allocate(size));
    std::memset(bytes, mark, size);
    return {bytes, size, mark};
}

void ExpectIntact(const std::vector<CBlock>& blocks)
{
    for (const CBlock& block : blocks) {
        for (std::size_t i = 0; i < block.m_nSize; ++i)
            ASSERT_EQ(block.m_pBytes[i], block.m_cMark) << "size " << block.m_nSize << " byte " << i;
    }
}

TEST(ElementPool, BlocksOfEverySizeStayApartThroughFreeingAndReuse)
{
    std::vector<CBlock> blocks;
    unsigned state = 1;
    const auto next = [&state](unsigned bound) {
        state = state * 1103515245u + 12345u;
        return (state >> 8) % bound;
    };
    // Sizes on both sides of every rounding step and of the pooled limit.
    for (int round = 0; round < 4000; ++round)
        blocks.push_back(Make(1 + next(ElementPool::kLargestPooled + 40), static_cast<unsigned char>(round)));
    ExpectIntact(blocks);
    for (std::size_t i = 0; i < blocks.size(); i += 2)
        ElementPool::Free(blocks[i].m_pBytes, blocks[i].m_nSize);
    std::vector<CBlock> kept;
    for (std::size_t i = 1; i < blocks.size(); i += 2)
        kept.push_back(blocks[i]);
    for (int round = 0; round < 4000; ++round)
        kept.push_back(Make(1 + next(ElementPool::kLargestPooled + 40), static_cast<unsigned char>(round * 7)));
    ExpectIntact(kept);
    for (const CBlock& block : kept)
        ElementPool::Free(block.m_pBytes, block.m_nSize);
}

std::unique_ptr<CTag> MakeAct(const std::string& act)
{
    auto element = std::make_unique<CActTag>();
    element->m_strAct = act;
    return element;
}

std::string ActOf(const std::unique_ptr<CTag>& element)
{
    return static_cast<const CActTag&>(*element).m_strAct;
}

// The other thread frees what this one made and reuses the blocks for its
// own elements; this one frees those at the end.
TEST(ElementPool, ElementsFreedOnAnotherThreadAreSafeToReuse)
{
    std::vector<std::unique_ptr<CTag>> made;
    for (int i = 0; i < 1000; ++i)
        made.push_back(MakeAct("made " + std::to_string(i)));
    std::vector<std::unique_ptr<CTag>> remade;
    std::thread other([&] {
        made.clear();
        for (int i = 0; i < 1000; ++i)
            remade.push_back(MakeAct("remade " + std::to_string(i)));
    });
    other.join();
    std::vector<std::unique_ptr<CTag>> here;
    for (int i = 0; i < 1000; ++i)
        here.push_back(MakeAct("here " + std::to_string(i)));
    for (int i = 0; i < 1000; ++i) {
        EXPECT_EQ(ActOf(remade[i]), "remade " + std::to_string(i));
        EXPECT_EQ(ActOf(here[i]), "here " + std::to_string(i));
    }
}

}  // namespace

// Once everything a thread's pool handed out has come back, the next tree is
// carved in the order it is built again, not from the free lists of the
// last one: a script opened after another lies in memory as the first did.
TEST(ElementPool, CarvingStartsOverOnceNothingLives)
{
    if (!ElementPool::Carves())
        GTEST_SKIP() << "objects come from the heap in this build";
    std::thread([] {
        const auto build = [] {
            std::vector<CBlock> blocks;
            for (int i = 0; i < 3000; ++i)
                blocks.push_back(Make(16 + 8 * (i % 7), static_cast<unsigned char>(i)));
            return blocks;
        };
        const std::vector<CBlock> first = build();
        for (const CBlock& block : first)   // freed front to back, as a tree is
            ElementPool::Free(block.m_pBytes, block.m_nSize);
        const std::vector<CBlock> second = build();
        for (std::size_t i = 0; i < first.size(); ++i)
            ASSERT_EQ(second[i].m_pBytes, first[i].m_pBytes) << "object " << i;

        // While one object lives, nothing starts over and it stays intact.
        const CBlock survivor = Make(40, 0xAB);
        for (const CBlock& block : second)
            ElementPool::Free(block.m_pBytes, block.m_nSize);
        const std::vector<CBlock> third = build();
        ExpectIntact({survivor});
        ExpectIntact(third);
        for (const CBlock& block : third)
            ElementPool::Free(block.m_pBytes, block.m_nSize);
        ElementPool::Free(survivor.m_pBytes, survivor.m_nSize);
    }).join();
}

namespace {

// Objects of every pooled size, together well past the point where a pool
// takes large blocks, each with a mark of its own (neighbours differ).
std::vector<CBlock> BuildPastLargeBlocks(std::size_t beyond)
{
    std::vector<CBlock> blocks;
    std::size_t total = 0;
    for (std::size_t i = 0; total < ElementPool::kLargeBlocksFrom + beyond; ++i) {
        const std::size_t size = 1 + i * 37 % ElementPool::kLargestPooled;
        blocks.push_back(Make(size, static_cast<unsigned char>(i % 251)));
        total += size;
    }
    return blocks;
}

// Every object aligned for a pointer, none overlapping the next by address,
// each still holding its mark.
void ExpectSound(const std::vector<CBlock>& blocks)
{
    std::vector<CBlock> sorted = blocks;
    std::sort(sorted.begin(), sorted.end(),
              [](const CBlock& a, const CBlock& b) { return std::less<>()(a.m_pBytes, b.m_pBytes); });
    for (std::size_t i = 0; i < sorted.size(); ++i) {
        const unsigned char* bytes = sorted[i].m_pBytes;
        ASSERT_EQ(reinterpret_cast<std::uintptr_t>(bytes) % alignof(void*), 0u) << "object at " << i;
        if (i + 1 < sorted.size()) {
            ASSERT_LE(bytes + sorted[i].m_nSize, sorted[i + 1].m_pBytes) << "objects at " << i;
        }
        const unsigned char mark = sorted[i].m_cMark;
        ASSERT_TRUE(std::all_of(bytes, bytes + sorted[i].m_nSize, [mark](unsigned char c) { return c == mark; }))
            << "object at " << i << " of size " << sorted[i].m_nSize;
    }
}

void FreeAll(const std::vector<CBlock>& blocks)
{
    for (const CBlock& block : blocks)
        ElementPool::Free(block.m_pBytes, block.m_nSize);
}

}  // namespace

// Each test with large blocks runs on a thread of its own, whose pool starts
// empty. Half of a tree freed and built again reuses the holes it left among
// small and large blocks alike.
TEST(ElementPool, ObjectsStayApartAcrossTheGrowthToLargeBlocks)
{
    std::thread([] {
        std::vector<CBlock> blocks = BuildPastLargeBlocks(std::size_t{8} << 20);
        ExpectSound(blocks);
        std::vector<CBlock> kept;
        for (std::size_t i = 0; i < blocks.size(); ++i) {
            if (i % 2)
                kept.push_back(blocks[i]);
            else
                ElementPool::Free(blocks[i].m_pBytes, blocks[i].m_nSize);
        }
        const std::vector<CBlock> more = BuildPastLargeBlocks(std::size_t{4} << 20);
        kept.insert(kept.end(), more.begin(), more.end());
        ExpectSound(kept);
        FreeAll(kept);
    }).join();
}

// Starting over walks the large blocks (and the one taken ahead) in order as
// well: a larger tree the second time lies where the first did, then goes
// on into new blocks.
TEST(ElementPool, CarvingStartsOverAfterLargeBlocks)
{
    if (!ElementPool::Carves())
        GTEST_SKIP() << "objects come from the heap in this build";
    std::thread([] {
        const std::vector<CBlock> first = BuildPastLargeBlocks(std::size_t{6} << 20);
        FreeAll(first);
        const std::vector<CBlock> second = BuildPastLargeBlocks(std::size_t{12} << 20);
        for (std::size_t i = 0; i < first.size(); ++i)
            ASSERT_EQ(second[i].m_pBytes, first[i].m_pBytes) << "object " << i;
        ExpectSound(second);
        FreeAll(second);
    }).join();
}

// Objects of another thread's large blocks serve the thread that frees them
// and never count as its own: if they did, its pool would start over under
// the objects it still has out.
TEST(ElementPool, LargeBlockObjectsFreedOnAnotherThreadServeIt)
{
    std::vector<CBlock> made;
    std::thread([&made] { made = BuildPastLargeBlocks(std::size_t{4} << 20); }).join();
    std::thread([&made] {
        std::vector<CBlock> own;
        for (int i = 0; i < 100; ++i)
            own.push_back(Make(1 + i * 53 % ElementPool::kLargestPooled, static_cast<unsigned char>(0x80 + i)));
        FreeAll(made);
        std::vector<CBlock> reused;
        for (std::size_t i = 0; i < made.size(); ++i)
            reused.push_back(Make(made[i].m_nSize, static_cast<unsigned char>(i % 241)));
        reused.insert(reused.end(), own.begin(), own.end());
        ExpectSound(reused);
        FreeAll(reused);
    }).join();
}
