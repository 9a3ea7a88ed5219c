#include "model/ElementPool.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <iterator>
#include <new>
#include <vector>

#include <sys/mman.h>

#include "model/PageWarmer.h"

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kPooled = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kPooled = false;
#else
constexpr bool kPooled = true;
#endif
#else
constexpr bool kPooled = true;
#endif

// Pooled sizes are rounded up to this, which is also the alignment every
// pooled object gets: no element needs more.
constexpr std::size_t kGrain = alignof(void*);
constexpr std::size_t kClasses = ElementPool::kLargestPooled / kGrain;
// Large enough that the heap header of a block does not count, small enough
// that a small script does not reserve much it never uses.
constexpr std::size_t kBlockSize = 64 * 1024;
// One huge page of the processor, which is also the alignment these blocks
// get: the kernel backs a range by a huge page only where it covers one.
constexpr std::size_t kLargeBlockSize = 2 * 1024 * 1024;

struct CFreeObject {
    CFreeObject* m_pNext;
};

struct CBlock {
    char* m_pStart;
    std::size_t m_nSize;
};

// A fresh mapping of one large block, on a boundary of its size; nullptr
// when there is no memory for it.
char* MapLargeBlock() noexcept
{
    constexpr int kProtection = PROT_READ | PROT_WRITE;
    constexpr int kFlags = MAP_PRIVATE | MAP_ANONYMOUS;
    // The kernel places a mapping of whole huge pages on their boundary as a
    // rule; where it did not, a mapping twice as large holds an aligned one.
    void* at = mmap(nullptr, kLargeBlockSize, kProtection, kFlags, -1, 0);
    if (at == MAP_FAILED)
        return nullptr;
    if (reinterpret_cast<std::uintptr_t>(at) % kLargeBlockSize != 0) {
        munmap(at, kLargeBlockSize);
        char* wide = static_cast<char*>(mmap(nullptr, 2 * kLargeBlockSize, kProtection, kFlags, -1, 0));
        if (wide == MAP_FAILED)
            return nullptr;
        const std::size_t head = (kLargeBlockSize - reinterpret_cast<std::uintptr_t>(wide) % kLargeBlockSize) % kLargeBlockSize;
        if (head)
            munmap(wide, head);
        munmap(wide + head + kLargeBlockSize, kLargeBlockSize - head);
        at = wide + head;
    }
    // Under the usual policy the kernel maps huge pages only where asked to.
    madvise(at, kLargeBlockSize, MADV_HUGEPAGE);
    return static_cast<char*>(at);
}

class CPool {
public:
    void* Allocate(std::size_t size)
    {
        const std::size_t index = ClassOf(size);
        if (CFreeObject* object = m_free[index]) {
            m_free[index] = object->m_pNext;
            ++m_nLive;
            return object;
        }
        const std::size_t rounded = (index + 1) * kGrain;
        if (static_cast<std::size_t>(m_pEnd - m_pNext) < rounded)
            Refill();
        void* object = m_pNext;
        m_pNext += rounded;
        ++m_nLive;
        return object;
    }

    void Free(void* object, std::size_t size) noexcept
    {
        const std::size_t index = ClassOf(size);
        auto* freed = static_cast<CFreeObject*>(object);
        freed->m_pNext = m_free[index];
        m_free[index] = freed;
        // Once nothing carved here lives any more, carving starts again at
        // the first block: the next tree lies in memory in the order it is
        // built, as the first one did, instead of scattered over the free
        // lists the last one left. An object of another thread's pool is
        // never counted here, so such a pool simply never starts over.
        if (Owns(object) && --m_nLive == 0)
            StartOver();
    }

private:
    static std::size_t ClassOf(std::size_t size) { return (size + kGrain - 1) / kGrain - 1; }

    // Leaves room for the largest object at m_pNext.
    void Refill()
    {
        if (m_pEnd != m_pBlockEnd) {
            // Halfway through the newest large block: the next one is taken
            // now and faulted in while this half is carved.
            m_pEnd = m_pBlockEnd;
            TakeAhead();
            return;
        }
        const std::size_t next = m_blocks.empty() ? 0 : m_nCurrent + 1;
        if (next == m_blocks.size())
            Take();
        Enter(next);
    }

    void Enter(std::size_t index) noexcept
    {
        const CBlock& block = m_blocks[index];
        m_nCurrent = index;
        m_pNext = block.m_pStart;
        m_pBlockEnd = block.m_pStart + block.m_nSize;
        const bool newest = index + 1 == m_blocks.size();
        m_pEnd = newest && block.m_nSize == kLargeBlockSize ? m_pNext + block.m_nSize / 2 : m_pBlockEnd;
    }

    // A block for now, at the end of the carving order. Where no large
    // block can be mapped, a small one from the heap will do (or the heap
    // throws std::bad_alloc).
    void Take()
    {
        MakeRoom();
        if (m_nTaken >= ElementPool::kLargeBlocksFrom) {
            if (char* block = MapLargeBlock()) {
                Add({block, kLargeBlockSize});
                return;
            }
        }
        Add({static_cast<char*>(::operator new(kBlockSize)), kBlockSize});
    }

    // The block after the newest one, faulted in by the helper before it is
    // needed. Without memory for it now, Take() asks again when it is.
    void TakeAhead() noexcept
    {
        try {
            MakeRoom();
        } catch (...) {
            return;
        }
        char* block = MapLargeBlock();
        if (!block)
            return;
        Add({block, kLargeBlockSize});
        PageWarmer::Warm(block, kLargeBlockSize);
    }

    // Room in both lists for one more block, so that adding it cannot fail
    // once it has been obtained.
    void MakeRoom()
    {
        for (std::vector<CBlock>* blocks : {&m_blocks, &m_sorted}) {
            if (blocks->size() == blocks->capacity())
                blocks->reserve(std::max<std::size_t>(16, 2 * blocks->size()));
        }
    }

    void Add(const CBlock& block) noexcept
    {
        m_blocks.push_back(block);
        m_sorted.insert(std::upper_bound(m_sorted.begin(), m_sorted.end(), block.m_pStart, StartsAfter), block);
        m_nTaken += block.m_nSize;
    }

    static bool StartsAfter(const char* at, const CBlock& block) { return std::less<>()(at, block.m_pStart); }

    bool Owns(const void* object) const noexcept
    {
        const char* at = static_cast<const char*>(object);
        auto after = std::upper_bound(m_sorted.begin(), m_sorted.end(), at, StartsAfter);
        return after != m_sorted.begin() && at < std::prev(after)->m_pStart + std::prev(after)->m_nSize;
    }

    void StartOver() noexcept
    {
        m_free.fill(nullptr);
        Enter(0);
    }

    std::array<CFreeObject*, kClasses> m_free{};
    // Every block, kept to the end of the program, in the order they were
    // taken (carving walks them in this order) and by address (to tell an
    // object of this pool from one freed here by another thread).
    std::vector<CBlock> m_blocks;
    std::vector<CBlock> m_sorted;
    std::size_t m_nCurrent = 0;
    // The bytes of all blocks together.
    std::size_t m_nTaken = 0;
    // The rest of the block being carved, up to its half while the next
    // block is still to be taken ahead.
    char* m_pNext = nullptr;
    char* m_pEnd = nullptr;
    char* m_pBlockEnd = nullptr;
    // Objects handed out here and not yet given back here.
    std::size_t m_nLive = 0;
};

// Constructed on first use and never destroyed: objects in a static
// document may be freed after the thread's other objects are gone.
CPool& ThisThreadsPool()
{
    thread_local CPool* pool = new CPool;
    return *pool;
}

}  // namespace

namespace ElementPool {

bool Carves() { return kPooled; }

void* Allocate(std::size_t size)
{
    if (!kPooled || size == 0 || size > kLargestPooled)
        return ::operator new(size);
    return ThisThreadsPool().Allocate(size);
}

void Free(void* object, std::size_t size) noexcept
{
    if (!object)
        return;
    if (!kPooled || size == 0 || size > kLargestPooled) {
        ::operator delete(object);
        return;
    }
    ThisThreadsPool().Free(object, size);
}

}  // namespace ElementPool
