#pragma once
#include <cstddef>

// Storage for the many small objects of a script tree (elements, their
// stage snapshots, the branches of pars): carved from large blocks without
// a heap header each, and kept per size for reuse when freed. A large
// script holds millions of them; the pool saves the header and rounding of
// each and the general allocator's work, and freeing stays one step per
// object. On a 100 MB linear script `korvel-cli check` peaks at 339 MB
// against 383 MB with every object from the heap (10 MB: 38 against 43 MB),
// and takes a few per cent less time. Blocks are never handed back while
// the program runs.
//
// Each thread has its own pool. An object may be freed on another thread
// than the one that made it: it then serves that thread's next allocation
// of its size. Under the address sanitizer every object comes from the
// general allocator, so that the sanitizer sees each one.
namespace ElementPool {

// Objects up to this size come from the pool; larger ones from the heap.
constexpr std::size_t kLargestPooled = 256;
// A pool carves blocks of 64 KB from the heap until it has taken this much;
// from then on (a large script) blocks of 2 MB, each mapped on its own so
// the kernel may back it by one huge page, and each faulted in by a helper
// thread (PageWarmer) while the second half of the one before is carved.
// The block taken ahead costs up to 2 MB of memory not yet used: a script
// of 10 MB (about 25 MB of pooled objects) stays below and pays nothing.
constexpr std::size_t kLargeBlocksFrom = std::size_t{32} << 20;

void* Allocate(std::size_t size);
void Free(void* object, std::size_t size) noexcept;
// False under the address sanitizer, where every object comes from the heap.
bool Carves();

}  // namespace ElementPool

// Class-wide allocation of a polymorphic base (virtual destructor) or of a
// final class through the pool: `delete` hands the pool the size of the
// object's own class.
#define KORVEL_POOLED_ALLOCATION                                                          \
    static void* operator new(std::size_t size) { return ElementPool::Allocate(size); }  \
    static void operator delete(void* object, std::size_t size) noexcept                 \
    {                                                                                     \
        ElementPool::Free(object, size);                                                  \
    }
