/*
 * Replaces the global new and delete so that each block adds its size to a running total, which
 * may raise a recorded peak, and takes the same size off when released.
 */
#include "HeapCounter.h"

#include <malloc.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

std::atomic<long long> g_heapInUse{0};
std::atomic<long long> g_heapPeak{0};

void* Allocate(std::size_t size)
{
    // malloc(0) may return null, which the check below would take for exhausted memory.
    void* block = std::malloc(size ? size : 1);
    if (!block)
        throw std::bad_alloc();
    const long long now = g_heapInUse += static_cast<long long>(malloc_usable_size(block));
    long long peak = g_heapPeak.load(std::memory_order_relaxed);
    // A failed exchange reloads peak, so the loop ends once another thread has recorded a higher
    // value.
    while (now > peak && !g_heapPeak.compare_exchange_weak(peak, now)) {
    }
    return block;
}

void Release(void* block) noexcept
{
    if (!block)
        return;
    // The size must be read before free, while the block is still valid.
    g_heapInUse -= static_cast<long long>(malloc_usable_size(block));
    std::free(block);
}

} // namespace

long long HeapInUse() { return g_heapInUse.load(); }
void ResetHeapPeak(long long base) { g_heapPeak = base; }
long long HeapPeak() { return g_heapPeak.load(); }

void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
void operator delete(void* block) noexcept { Release(block); }
void operator delete[](void* block) noexcept { Release(block); }
void operator delete(void* block, std::size_t) noexcept { Release(block); }
void operator delete[](void* block, std::size_t) noexcept { Release(block); }
