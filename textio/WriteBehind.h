#pragma once
#include <condition_variable>
#include <cstddef>
#include <exception>
#include <mutex>
#include <string>
#include <thread>

class CReplacementFile;

// Converts full blocks of text to CR LF line ends and writes them on a
// helper thread while the caller makes the next one: converting a block and
// copying it into the system's file cache cost about as much as producing
// it. One block waits at most, so the memory stays a few blocks.
// Only for a new file that nobody sees before its commit: a file written in
// place stays in step with its writer, which must put the old content back
// the moment a write fails.
class CWriteBehind {
public:
    // Blocks hold at most `blockSize` bytes.
    CWriteBehind(CReplacementFile& file, std::size_t blockSize);
    ~CWriteBehind();   // waits for the block being written, if any
    CWriteBehind(const CWriteBehind&) = delete;
    CWriteBehind& operator=(const CWriteBehind&) = delete;

    // Takes the text of `block` ("\n" line ends) to be written and leaves it
    // empty, with room for the next. Throws what the write of an earlier
    // block threw.
    void Hand(std::string& block);
    // Returns once every block handed is written; throws what a write threw.
    void Finish();

private:
    void Run();
    // Writes m_converted with the lock released, and records how it went.
    void WriteConverted(std::unique_lock<std::mutex>& lock);
    void WaitForTheBlock(std::unique_lock<std::mutex>& lock);

    CReplacementFile& m_file;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::string m_block;         // being converted while m_bPending
    // The helper's own, made large enough for a block of nothing but line
    // ends by the caller's thread: an allocation on the helper would set up
    // a heap of its own for it.
    std::string m_converted;
    bool m_bPending = false;
    bool m_bWriting = false;     // m_converted is going to the file
    bool m_bStop = false;
    std::exception_ptr m_error;  // the first failure; nothing is written after it
    std::thread m_thread;        // last: starts once the rest is ready
};
