#include "textio/WriteBehind.h"

#include <utility>

#include "textio/ReplacementFile.h"
#include "textio/TextFile.h"

namespace {

std::string ReservedString(std::size_t capacity)
{
    std::string text;
    text.reserve(capacity);
    return text;
}

}  // namespace

CWriteBehind::CWriteBehind(CReplacementFile& file, std::size_t blockSize)
    : m_file(file), m_converted(ReservedString(2 * blockSize)), m_thread([this] { Run(); })
{
}

CWriteBehind::~CWriteBehind()
{
    {
        const std::lock_guard lock(m_mutex);
        m_bStop = true;
    }
    m_changed.notify_all();
    m_thread.join();
}

void CWriteBehind::WaitForTheBlock(std::unique_lock<std::mutex>& lock)
{
    m_changed.wait(lock, [this] { return !m_bPending; });
    if (m_error)
        std::rethrow_exception(m_error);
}

void CWriteBehind::Hand(std::string& block)
{
    {
        std::unique_lock lock(m_mutex);
        WaitForTheBlock(lock);
        // The written block's storage comes back for the next one.
        std::swap(block, m_block);
        m_bPending = true;
    }
    m_changed.notify_all();
    block.clear();
}

void CWriteBehind::Finish()
{
    std::unique_lock lock(m_mutex);
    WaitForTheBlock(lock);
}

void CWriteBehind::Run()
{
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_changed.wait(lock, [this] { return m_bPending || m_bStop; });
        if (!m_bPending)
            return;
        // The caller leaves the block alone until it is no longer pending.
        lock.unlock();
        std::exception_ptr error;
        try {
            if (!m_error) {
                m_converted.clear();
                AppendCrLf(m_converted, m_block);
                m_file.Write(m_converted);
            }
        } catch (...) {
            error = std::current_exception();
        }
        lock.lock();
        if (error && !m_error)
            m_error = error;
        m_bPending = false;
        lock.unlock();
        m_changed.notify_all();
        lock.lock();
    }
}
