#pragma once
#include <cstddef>

// Faults memory in on a helper thread before its owner first writes to it.
// A fresh page costs a fault and the kernel clears it on first touch; a
// large opening spends a good part of its time there. The element pool
// warms its large blocks so: on a 100 MB linear script `korvel-cli check`
// takes about 0.41 s and `convert` 0.90 s, against 0.51 and 1.10 s without
// the helper (a 10 MB script stays below the large blocks and gains
// nothing). The helper asks the kernel to map the pages ahead
// (MADV_POPULATE_WRITE), which never changes their contents: the owner may
// use the range while the helper works on it, and finds present what the
// helper got to first.
//
// The helper starts on the first request and runs until the program ends;
// nothing it uses is ever destroyed, so exiting never waits for it. Where
// the kernel cannot populate pages, requests are simply dropped.
namespace PageWarmer {

// Queues [start, start + size) to be faulted in and returns at once. The
// range must be whole pages of a private writable mapping that stays mapped
// until the program ends. A request that finds the queue full is dropped:
// warming only saves time, the memory works as well without it.
void Warm(void* start, std::size_t size) noexcept;

// Waits until every queued range has been faulted in or dropped (for tests).
void WaitIdle() noexcept;

}  // namespace PageWarmer
