#include "cli/StandardStreams.h"

#include <cerrno>
#include <iostream>

#include <unistd.h>

CDescriptorBuffer::CDescriptorBuffer(int fd) : m_fd(fd)
{
    setp(m_buffer.data(), m_buffer.data() + m_buffer.size());
}

// After a failure the stream goes bad and writes nothing more: the output is
// incomplete anyway, and the first reason is the one worth telling.
bool CDescriptorBuffer::WriteBuffered()
{
    const char* next = pbase();
    while (m_nError == 0 && next < pptr()) {
        const ssize_t written = write(m_fd, next, static_cast<std::size_t>(pptr() - next));
        if (written >= 0)
            next += written;
        else if (errno != EINTR)
            m_nError = errno;
    }
    setp(m_buffer.data(), m_buffer.data() + m_buffer.size());
    return m_nError == 0;
}

CDescriptorBuffer::int_type CDescriptorBuffer::overflow(int_type c)
{
    if (!WriteBuffered())
        return traits_type::eof();
    if (!traits_type::eq_int_type(c, traits_type::eof()))
        sputc(traits_type::to_char_type(c));
    return traits_type::not_eof(c);
}

int CDescriptorBuffer::sync()
{
    return WriteBuffered() ? 0 : -1;
}

CStandardStreams::CStandardStreams()
    : m_out(STDOUT_FILENO), m_err(STDERR_FILENO), m_pOldOut(std::cout.rdbuf(&m_out)),
      m_pOldErr(std::cerr.rdbuf(&m_err))
{
    // Messages are buffered too: a damaged script may bring a million of
    // them, and one write call each would take longer than the opening.
    std::cerr.unsetf(std::ios::unitbuf);
}

CStandardStreams::~CStandardStreams()
{
    Flush();
    std::cout.rdbuf(m_pOldOut);
    std::cerr.rdbuf(m_pOldErr);
}

int CStandardStreams::Flush()
{
    m_out.pubsync();
    m_err.pubsync();
    return m_out.Error() != 0 ? m_out.Error() : m_err.Error();
}
