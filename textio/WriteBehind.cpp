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
    m_changed.wait(lock, [this] { return !m_bPending && !m_bWriting; });
    if (m_error)
        std::rethrow_exception(m_error);
}

// The block is given back as soon as it is converted: the caller fills the
// next one while the converted text goes to the file, so the caller seldom
// waits and the two threads seldom have to wake each other.
void CWriteBehind::Run()
{
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_changed.wait(lock, [this] { return m_bPending || m_bStop; });
        if (!m_bPending)
            return;
        const bool write = !m_error;
        // The caller leaves the block alone until it is no longer pending.
        lock.unlock();
        if (write) {
            m_converted.clear();
            AppendCrLf(m_converted, m_block);   // within the room reserved
        }
        lock.lock();
        m_bPending = false;
        m_bWriting = write;
        lock.unlock();
        m_changed.notify_all();
        if (write)
            WriteConverted(lock);
        lock.lock();
    }
}

void CWriteBehind::WriteConverted(std::unique_lock<std::mutex>& lock)
{
    std::exception_ptr error;
    try {
        m_file.Write(m_converted);
    } catch (...) {
        error = std::current_exception();
    }
    lock.lock();
    if (error && !m_error)
        m_error = error;
    m_bWriting = false;
    lock.unlock();
    m_changed.notify_all();
}
