#pragma once
#include <array>
#include <cstddef>
#include <streambuf>

// A buffered stream buffer over a file descriptor that keeps the reason a
// write failed: a stream only knows that it failed, and by the end of a
// command errno has long been overwritten.
class CDescriptorBuffer : public std::streambuf {
public:
    explicit CDescriptorBuffer(int fd);

    // The errno of the first write that failed; 0 while every byte got out.
    int Error() const { return m_nError; }

protected:
    int_type overflow(int_type c) override;
    int sync() override;

private:
    bool WriteBuffered();

    int m_fd;
    int m_nError = 0;
    // Large enough that a million lines of messages take few write calls.
    std::array<char, 1 << 16> m_buffer;
};

// Gives std::cout and std::cerr such buffers for as long as it lives, so
// that the program can tell at the end whether its output got out. Its
// buffers are in the object itself: writing never needs the heap, not even
// to report that the heap has run out.
class CStandardStreams {
public:
    CStandardStreams();
    ~CStandardStreams();   // flushes, then gives the streams their own buffers back
    CStandardStreams(const CStandardStreams&) = delete;
    CStandardStreams& operator=(const CStandardStreams&) = delete;

    // Writes out what is buffered; returns the errno of the first write that
    // failed on either stream (standard output first), 0 when none did.
    int Flush();

private:
    CDescriptorBuffer m_out;
    CDescriptorBuffer m_err;
    std::streambuf* m_pOldOut;
    std::streambuf* m_pOldErr;
};
