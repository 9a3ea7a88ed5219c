// The pool behind elements and stage snapshots: blocks of every size stay
// apart however they are made and freed, and a block freed on another thread
// than the one that made it is safe to use again.
#include <gtest/gtest.h>

#include <cstddef>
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
