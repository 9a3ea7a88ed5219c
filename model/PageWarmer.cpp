#include "model/PageWarmer.h"

#include <array>
#include <condition_variable>
#include <mutex>
#include <new>
#include <thread>

#include <pthread.h>
#include <signal.h>
#include <sys/mman.h>

#ifndef MADV_POPULATE_WRITE
#define MADV_POPULATE_WRITE 23
#endif

namespace {

struct CRange {
    void* m_pStart;
    std::size_t m_nSize;
};

class CWarmer {
public:
    void Warm(void* start, std::size_t size) noexcept
    {
        std::unique_lock lock(m_mutex);
        if (m_bOff || m_nQueued == m_queue.size())
            return;
        if (!m_bStarted && !Start(start))
            return;
        m_queue[(m_nFirst + m_nQueued) % m_queue.size()] = {start, size};
        ++m_nQueued;
        lock.unlock();
        m_work.notify_one();
    }

    void WaitIdle() noexcept
    {
        std::unique_lock lock(m_mutex);
        m_idle.wait(lock, [this] { return m_nQueued == 0 && !m_bBusy; });
    }

private:
    // Called with the lock held, before the first request is queued.
    bool Start(void* page) noexcept
    {
        // An empty range tells whether the kernel knows the advice at all
        // (it does from Linux 5.14 on) without creating a thread for nothing.
        if (madvise(page, 0, MADV_POPULATE_WRITE) != 0) {
            m_bOff = true;
            return false;
        }
        // No signal for the program lands on the helper: it blocks them all.
        sigset_t all;
        sigset_t before;
        sigfillset(&all);
        pthread_sigmask(SIG_SETMASK, &all, &before);
        try {
            std::thread helper([this] { Run(); });
            pthread_setname_np(helper.native_handle(), "page-warmer");
            helper.detach();
            m_bStarted = true;
        } catch (...) {
            m_bOff = true;
        }
        pthread_sigmask(SIG_SETMASK, &before, nullptr);
        return m_bStarted;
    }

    [[noreturn]] void Run() noexcept
    {
        std::unique_lock lock(m_mutex);
        for (;;) {
            m_work.wait(lock, [this] { return m_nQueued > 0; });
            const CRange range = m_queue[m_nFirst];
            m_nFirst = (m_nFirst + 1) % m_queue.size();
            --m_nQueued;
            m_bBusy = true;
            lock.unlock();
            // A failure (memory short, say) leaves the pages to be faulted
            // in by their first write, as without the helper.
            madvise(range.m_pStart, range.m_nSize, MADV_POPULATE_WRITE);
            lock.lock();
            m_bBusy = false;
            if (m_nQueued == 0)
                m_idle.notify_all();
        }
    }

    std::mutex m_mutex;
    std::condition_variable m_work;
    std::condition_variable m_idle;
    // A few requests: each pool asks for one block ahead at a time.
    std::array<CRange, 8> m_queue{};
    std::size_t m_nFirst = 0;
    std::size_t m_nQueued = 0;
    bool m_bBusy = false;
    bool m_bStarted = false;
    bool m_bOff = false;
};

// Built in place on first use and never destroyed: the helper may still be
// waiting on it while the program exits.
CWarmer& TheWarmer() noexcept
{
    alignas(CWarmer) static unsigned char storage[sizeof(CWarmer)];
    static CWarmer* warmer = new (storage) CWarmer;
    return *warmer;
}

}  // namespace

namespace PageWarmer {

void Warm(void* start, std::size_t size) noexcept
{
    TheWarmer().Warm(start, size);
}

void WaitIdle() noexcept
{
    TheWarmer().WaitIdle();
}

}  // namespace PageWarmer
