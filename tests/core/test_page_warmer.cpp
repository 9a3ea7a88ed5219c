// The helper that faults pages in ahead: it leaves what their owner writes
// untouched, however the writes and its work interleave, and the pages it
// was asked for are present once it is idle.
#include <gtest/gtest.h>

#include <cstddef>
#include <vector>

#include <sys/mman.h>
#include <unistd.h>

#include "model/PageWarmer.h"

#ifndef MADV_POPULATE_WRITE
#define MADV_POPULATE_WRITE 23
#endif

namespace {

TEST(PageWarmer, WarmedPagesArePresentAndKeepWhatIsWritten)
{
    const std::size_t page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    const std::size_t pages = 1024;
    void* mapped = mmap(nullptr, pages * page, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    ASSERT_NE(mapped, MAP_FAILED);
    auto* bytes = static_cast<unsigned char*>(mapped);
    const auto mark = [](std::size_t at) { return static_cast<unsigned char>(1 + at % 253); };
    const auto write = [&](std::size_t from, std::size_t to) {
        for (std::size_t at = (from * page + 96) / 97 * 97; at < to * page; at += 97)
            bytes[at] = mark(at);
    };

    // Of the range asked for in one go, a quarter is written before the
    // request, a quarter while the helper works on it, the rest not at all.
    // The single pages after it are asked for one by one, more than the
    // helper queues, and every third is written between requests.
    write(0, pages / 8);
    PageWarmer::Warm(bytes, pages / 2 * page);
    write(pages / 8, pages / 4);
    for (std::size_t i = pages / 2; i < pages; ++i) {
        PageWarmer::Warm(bytes + i * page, page);
        if (i % 3 == 0)
            write(i, i + 1);
    }
    PageWarmer::WaitIdle();

    // What nobody wrote of the range asked for in one go is present all the
    // same, where the kernel can populate at all (asked before anything reads
    // the pages, which would map them as well).
    if (madvise(bytes, 0, MADV_POPULATE_WRITE) == 0) {
        std::vector<unsigned char> present(pages);
        ASSERT_EQ(mincore(bytes, pages * page, present.data()), 0);
        for (std::size_t i = pages / 4; i < pages / 2; ++i)
            EXPECT_TRUE(present[i] & 1) << "page " << i;
    }
    for (std::size_t at = 0; at < pages * page; ++at) {
        const std::size_t in = at / page;
        const bool written = at % 97 == 0 && (in < pages / 4 || (in >= pages / 2 && in % 3 == 0));
        ASSERT_EQ(bytes[at], written ? mark(at) : 0) << "byte " << at;
    }
    munmap(mapped, pages * page);
}

}  // namespace
