#include "model/ElementPool.h"

#include <array>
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
            return object;
        }
        const std::size_t rounded = (index + 1) * kGrain;
        if (static_cast<std::size_t>(m_pEnd - m_pNext) < rounded) {
            char* block = static_cast<char*>(::operator new(kBlockSize));
            try {
                m_blocks.push_back(block);
            } catch (...) {
                ::operator delete(block);
                throw;
            }
            m_pNext = block;
            m_pEnd = block + kBlockSize;
        }
        void* object = m_pNext;
        m_pNext += rounded;
        return object;
    }

    void Free(void* object, std::size_t size) noexcept
    {
        const std::size_t index = ClassOf(size);
        auto* freed = static_cast<CFreeObject*>(object);
        freed->m_pNext = m_free[index];
        m_free[index] = freed;
    }

private:
    static std::size_t ClassOf(std::size_t size) { return (size + kGrain - 1) / kGrain - 1; }

    std::array<CFreeObject*, kClasses> m_free{};
    // Every block, kept to the end of the program: what was carved from a
    // block lives in a tree or in a free list.
    std::vector<char*> m_blocks;
    // The rest of the block being carved.
    char* m_pNext = nullptr;
    char* m_pEnd = nullptr;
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
