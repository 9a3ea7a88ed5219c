#include "textio/TextFile.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <system_error>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "textio/FileError.h"
#include "textio/ReplacementFile.h"
#include "textio/WriteBehind.h"

namespace {

constexpr std::size_t kBlockSize = 1 << 16;
// What a new file's writer gathers before the helper thread converts and
// writes it: one slice, so that the blocks in memory stay small beside even
// a script of a few megabytes.
constexpr std::size_t kBehindBlockSize = kBlockSize;
// Room for such a block and the slice that completes it, so that the buffer
// is never made larger.
constexpr std::size_t kBufferRoom = kBehindBlockSize + kBlockSize;

[[noreturn]] void ThrowErrno(int error, const std::string& path)
{
    throw CFileError(CFileError::FromErrno(error), path);
}

// Opens a file for reading. Only a regular file is accepted, and before
// anything is read: a folder reads as empty, a pipe may never end or block
// the opening itself, a device like /dev/zero never ends. The open does not
// wait for a pipe's writer, so that a pipe is refused at once.
std::FILE* OpenForReading(const std::string& path)
{
    const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        ThrowErrno(errno, path);
    struct stat info {};
    std::FILE* file = nullptr;
    try {
        if (fstat(fd, &info) != 0)
            ThrowErrno(errno, path);
        RefuseUnlessRegular(info.st_mode, path);
        if (fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0 ||
            !(file = fdopen(fd, "rb")))
            ThrowErrno(errno, path);
    } catch (...) {
        close(fd);
        throw;
    }
    return file;
}

// A line ended by "\n" loses that and a CR right before it.
std::string_view WithoutLineEnd(std::string_view line)
{
    if (!line.empty() && line.back() == '\r')
        line.remove_suffix(1);
    return line;
}

}  // namespace

// --- reading -------------------------------------------------------------------

namespace {

// The first "\n" in [at, end), or end; `buffer` is where the bytes that may
// be read start. Most lines of a script are short: sixteen bytes are looked
// at in one go (with SSE2, which every x86-64 has), the buffer's last
// sixteen too when fewer remain, and only a long line goes to memchr.
const char* FindLineFeed(const char* at, const char* end, const char* buffer)
{
    if (at == end)
        return end;   // (before the first read there is no buffer at all)
#if defined(__SSE2__)
    if (end - buffer >= 16) {
        const char* const last = end - 16;
        const __m128i feeds = _mm_set1_epi8('\n');
        for (int step = 0; step < 4 && at < end; ++step) {
            const char* const block = at < last ? at : last;
            const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(block));
            const auto bits = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, feeds)));
            if (const unsigned ahead = bits >> (at - block))
                return at + __builtin_ctz(ahead);
            at = block + 16;
        }
        if (at >= end)
            return end;
    }
#else
    (void)buffer;
#endif
    const void* found = std::memchr(at, '\n', static_cast<std::size_t>(end - at));
    return found ? static_cast<const char*>(found) : end;
}

}  // namespace


CTextFileReader::CTextFileReader(const std::string& path)
    : m_file(OpenForReading(path)), m_strPath(path)
{
    // The first block holds the whole mark wherever the file is long enough.
    try {
        ReadBlock();
    } catch (...) {
        std::fclose(m_file);
        throw;
    }
    if (std::string_view(m_pBuffer.get(), m_nSize).starts_with(kByteOrderMark)) {
        m_nPos = kByteOrderMark.size();
        m_bByteOrderMark = true;
    }
}

CTextFileReader::~CTextFileReader()
{
    if (m_file)
        std::fclose(m_file);
}

bool CTextFileReader::ReadBlock()
{
    if (m_bAtEnd)
        return false;
    // What is left of the last line moves to the front; a line longer than
    // the buffer doubles it.
    const std::size_t kept = m_nSize - m_nPos;
    if (kept + kBlockSize > m_nCapacity) {
        const std::size_t capacity = std::max(2 * m_nCapacity, kept + kBlockSize);
        auto larger = std::make_unique_for_overwrite<char[]>(capacity);
        if (kept > 0)
            std::memcpy(larger.get(), m_pBuffer.get() + m_nPos, kept);
        m_pBuffer = std::move(larger);
        m_nCapacity = capacity;
    } else if (kept > 0) {
        std::memmove(m_pBuffer.get(), m_pBuffer.get() + m_nPos, kept);
    }
    m_nPos = 0;
    m_nSize = kept;
    const std::size_t got = std::fread(m_pBuffer.get() + kept, 1, kBlockSize, m_file);
    m_nSize += got;
    if (got > 0)
        return true;
    if (std::ferror(m_file))
        ThrowErrno(errno, m_strPath);
    m_bAtEnd = true;
    return false;
}

bool CTextFileReader::ReadLine(std::string& line)
{
    std::string_view view;
    if (!ReadLine(view))
        return false;
    line.assign(view);
    return true;
}

bool CTextFileReader::ReadLine(std::string_view& line)
{
    std::size_t searched = 0;   // bytes after m_nPos known to hold no "\n"
    for (;;) {
        const char* start = m_pBuffer.get() + m_nPos;
        const std::size_t available = m_nSize - m_nPos;
        const char* end = FindLineFeed(start + searched, start + available, m_pBuffer.get());
        if (end != start + available) {
            const std::size_t length = end - start;
            line = WithoutLineEnd(std::string_view(start, length));
            m_nPos += length + 1;
            return true;
        }
        searched = available;
        if (!ReadBlock())
            break;
    }
    if (m_nPos == m_nSize)
        return false;
    // The last line has no line end; a CR there is part of the text.
    line = std::string_view(m_pBuffer.get() + m_nPos, m_nSize - m_nPos);
    m_nPos = m_nSize;
    return true;
}

std::vector<std::string> ReadAllLines(const std::string& path)
{
    std::FILE* file = OpenForReading(path);
    // Read straight into one string sized by the file, then for whatever
    // may have been added since.
    std::string text;
    struct stat info {};
    if (fstat(fileno(file), &info) == 0 && info.st_size > 0)
        text.resize(static_cast<std::size_t>(info.st_size));
    std::size_t size = std::fread(text.data(), 1, text.size(), file);
    while (size == text.size() && !std::feof(file) && !std::ferror(file)) {
        text.resize(size + kBlockSize);
        size += std::fread(text.data() + size, 1, kBlockSize, file);
    }
    text.resize(size);
    const bool failed = std::ferror(file);
    const int error = errno;
    std::fclose(file);
    if (failed)
        ThrowErrno(error, path);

    std::vector<std::string> lines;
    lines.reserve(std::count(text.begin(), text.end(), '\n') + 1);
    const std::string_view all(text);
    std::size_t pos = all.starts_with(kByteOrderMark) ? kByteOrderMark.size() : 0;
    while (pos < all.size()) {
        const std::size_t end = all.find('\n', pos);
        if (end == std::string_view::npos) {
            lines.emplace_back(all.substr(pos));
            break;
        }
        lines.emplace_back(WithoutLineEnd(all.substr(pos, end - pos)));
        pos = end + 1;
    }
    return lines;
}

bool FileIsReadable(const std::string& path)
{
    try {
        std::fclose(OpenForReading(path));
        return true;
    } catch (const CFileError&) {
        return false;
    }
}

// --- writing -------------------------------------------------------------------

CTextFileWriter::CTextFileWriter(const std::string& path, Durability durability, std::string spareFolder)
    : m_file(std::make_unique<CReplacementFile>(path, durability == Durability::SyncToDisk,
                                                std::move(spareFolder))),
      m_strPath(path)
{
    m_buffer.reserve(kBufferRoom);
}

CTextFileWriter::~CTextFileWriter()
{
    // The helper goes first: it may still be writing into the file.
    m_behind.reset();
}

void CTextFileWriter::Write(std::string_view text)
{
    if (!m_file)
        throw CFileError(CFileError::Cause::Generic, m_strPath);
    // A file written in place gets converted slices at once; a new file
    // gathers blocks that the helper converts and writes. Taken in slices,
    // so that a large text never has a second copy.
    const bool inPlace = m_file->WritesInPlace();
    while (!text.empty()) {
        const std::string_view slice = text.substr(0, kBlockSize);
        text.remove_prefix(slice.size());
        if (inPlace) {
            AppendCrLf(m_buffer, slice);
            if (m_buffer.size() >= kBlockSize)
                Flush(*m_file);
        } else {
            m_buffer.append(slice);
            if (m_buffer.size() >= kBehindBlockSize)
                HandOn(*m_file);
        }
    }
}

void CTextFileWriter::HandOn(CReplacementFile& file)
{
    if (!m_behind) {
        try {
            m_behind = std::make_unique<CWriteBehind>(file, kBufferRoom);
        } catch (const std::system_error&) {
            Flush(file);   // no thread to spare: the block is written at once
            return;
        }
    }
    try {
        m_behind->Hand(m_buffer);
    } catch (...) {
        m_buffer.clear();
        throw;
    }
    m_buffer.reserve(kBufferRoom);
}

// What the buffer holds, converted unless it already is.
void CTextFileWriter::Flush(CReplacementFile& file)
{
    try {
        file.Write(file.WritesInPlace() ? m_buffer : ToCrLf(m_buffer));
    } catch (...) {
        m_buffer.clear();
        throw;
    }
    m_buffer.clear();
}

void CTextFileWriter::Commit()
{
    if (!m_file)
        throw CFileError(CFileError::Cause::Generic, m_strPath);
    // The writer is spent whether or not the commit succeeds; the helper
    // ends before the file.
    const std::unique_ptr<CReplacementFile> file = std::move(m_file);
    const std::unique_ptr<CWriteBehind> behind = std::move(m_behind);
    if (behind)
        behind->Finish();
    Flush(*file);
    file->Commit();
}

// Appends `text` with each "\n" stored as CR LF.
void AppendCrLf(std::string& converted, std::string_view text)
{
    converted.reserve(converted.size() + text.size() + text.size() / 16);
    // Copy whole runs between line ends rather than one byte at a time.
    std::size_t start = 0;
    for (std::size_t end = text.find('\n'); end != std::string_view::npos;
         start = end + 1, end = text.find('\n', start)) {
        converted.append(text.data() + start, end - start);
        converted += "\r\n";
    }
    converted.append(text.data() + start, text.size() - start);
}

std::string ToCrLf(std::string_view text)
{
    std::string converted;
    AppendCrLf(converted, text);
    return converted;
}
