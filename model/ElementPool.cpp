#include "model/ElementPool.h"

#include <algorithm>
#include <array>
#include <functional>
#include <iterator>
#include <new>
#include <vector>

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

struct CFreeObject {
    CFreeObject* m_pNext;
};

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
            NextBlock();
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

    void NextBlock()
    {
        if (m_nCurrent + 1 < m_blocks.size()) {
            ++m_nCurrent;
        } else {
            char* block = static_cast<char*>(::operator new(kBlockSize));
            try {
                m_sorted.insert(std::upper_bound(m_sorted.begin(), m_sorted.end(), block, std::less<>()), block);
                m_blocks.push_back(block);
            } catch (...) {
                std::erase(m_sorted, block);
                ::operator delete(block);
                throw;
            }
            m_nCurrent = m_blocks.size() - 1;
        }
        m_pNext = m_blocks[m_nCurrent];
        m_pEnd = m_pNext + kBlockSize;
    }

    bool Owns(const void* object) const noexcept
    {
        const char* at = static_cast<const char*>(object);
        auto after = std::upper_bound(m_sorted.begin(), m_sorted.end(), at,
                                      [](const char* a, const char* b) { return std::less<>()(a, b); });
        return after != m_sorted.begin() && at < *std::prev(after) + kBlockSize;
    }

    void StartOver() noexcept
    {
        m_free.fill(nullptr);
        m_nCurrent = 0;
        m_pNext = m_blocks.front();
        m_pEnd = m_pNext + kBlockSize;
    }

    std::array<CFreeObject*, kClasses> m_free{};
    // Every block, kept to the end of the program, in the order they were
    // taken (carving walks them in this order) and by address (to tell an
    // object of this pool from one freed here by another thread).
    std::vector<char*> m_blocks;
    std::vector<char*> m_sorted;
    std::size_t m_nCurrent = 0;
    // The rest of the block being carved.
    char* m_pNext = nullptr;
    char* m_pEnd = nullptr;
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
