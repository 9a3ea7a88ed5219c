#include "textio/TextFile.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>

#include <sys/stat.h>
#include <unistd.h>

#include "textio/FileError.h"

namespace {

constexpr std::size_t kBlockSize = 1 << 16;

[[noreturn]] void ThrowErrno(int error, const std::string& path)
{
    throw CFileError(CFileError::FromErrno(error), path);
}

// Opens a file for reading; a folder is refused here because the C library
// would open it and report nothing but an empty file.
std::FILE* OpenForReading(const std::string& path)
{
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file)
        ThrowErrno(errno, path);
    struct stat info {};
    if (fstat(fileno(file), &info) != 0) {
        const int error = errno;
        std::fclose(file);
        ThrowErrno(error, path);
    }
    if (S_ISDIR(info.st_mode)) {
        std::fclose(file);
        throw CFileError(CFileError::Cause::BadPath, path);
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

mode_t ModeForNewFile()
{
    const mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

}  // namespace

// --- reading -------------------------------------------------------------------

CTextFileReader::CTextFileReader(const std::string& path)
    : m_file(OpenForReading(path)), m_strPath(path)
{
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
    m_buffer.erase(0, m_nPos);
    m_nPos = 0;
    const std::size_t kept = m_buffer.size();
    m_buffer.resize(kept + kBlockSize);
    const std::size_t got = std::fread(m_buffer.data() + kept, 1, kBlockSize, m_file);
    m_buffer.resize(kept + got);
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
        const char* start = m_buffer.data() + m_nPos;
        const std::size_t available = m_buffer.size() - m_nPos;
        const void* end = std::memchr(start + searched, '\n', available - searched);
        if (end) {
            const std::size_t length = static_cast<const char*>(end) - start;
            line = WithoutLineEnd(std::string_view(start, length));
            m_nPos += length + 1;
            return true;
        }
        searched = available;
        if (!ReadBlock())
            break;
    }
    if (m_nPos == m_buffer.size())
        return false;
    // The last line has no line end; a CR there is part of the text.
    line = std::string_view(m_buffer).substr(m_nPos);
    m_nPos = m_buffer.size();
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
    std::size_t pos = 0;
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
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file)
        return false;
    struct stat info {};
    const bool readable = fstat(fileno(file), &info) == 0 && !S_ISDIR(info.st_mode);
    std::fclose(file);
    return readable;
}

// --- writing -------------------------------------------------------------------

CTextFileWriter::CTextFileWriter(const std::string& path, Durability durability)
    : m_strPath(path), m_durability(durability)
{
    const std::size_t slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? "" : path.substr(0, slash + 1);
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    if (name.empty())
        throw CFileError(CFileError::Cause::BadPath, path);

    // The temporary file lies beside the target so that the final rename
    // never crosses file systems.
    std::string temp = folder + "." + name + ".XXXXXX";
    const int fd = mkstemp(temp.data());
    if (fd < 0) {
        const int error = errno;
        if (error == ENOENT)
            throw CFileError(CFileError::Cause::BadPath, path);
        ThrowErrno(error, path);
    }
    m_strTempPath = temp;
    m_file = fdopen(fd, "wb");
    if (!m_file) {
        const int error = errno;
        close(fd);
        unlink(m_strTempPath.c_str());
        m_strTempPath.clear();
        ThrowErrno(error, path);
    }
}

CTextFileWriter::~CTextFileWriter()
{
    if (m_file)
        std::fclose(m_file);
    if (!m_strTempPath.empty())
        unlink(m_strTempPath.c_str());
}

void CTextFileWriter::Write(std::string_view text)
{
    if (!m_file)
        throw CFileError(CFileError::Cause::Generic, m_strPath);
    const std::string converted = ToCrLf(text);
    if (std::fwrite(converted.data(), 1, converted.size(), m_file) != converted.size())
        ThrowErrno(errno, m_strPath);
}

void CTextFileWriter::Commit()
{
    if (!m_file)
        throw CFileError(CFileError::Cause::Generic, m_strPath);
    std::FILE* file = std::exchange(m_file, nullptr);
    int error = 0;
    if (std::fflush(file) != 0 ||
        (m_durability == Durability::SyncToDisk && fsync(fileno(file)) != 0))
        error = errno;
    if (std::fclose(file) != 0 && error == 0)
        error = errno;
    if (error != 0)
        ThrowErrno(error, m_strPath);

    // The new file keeps the permissions of the one it replaces.
    struct stat info {};
    const mode_t mode = stat(m_strPath.c_str(), &info) == 0 ? (info.st_mode & 07777)
                                                            : ModeForNewFile();
    if (chmod(m_strTempPath.c_str(), mode) != 0 ||
        std::rename(m_strTempPath.c_str(), m_strPath.c_str()) != 0)
        ThrowErrno(errno, m_strPath);
    m_strTempPath.clear();
}

std::string ToCrLf(std::string_view text)
{
    std::string converted;
    converted.reserve(text.size() + text.size() / 16);
    // Copy whole runs between line ends rather than one byte at a time.
    std::size_t start = 0;
    for (std::size_t end = text.find('\n'); end != std::string_view::npos;
         start = end + 1, end = text.find('\n', start)) {
        converted.append(text.data() + start, end - start);
        converted += "\r\n";
    }
    converted.append(text.data() + start, text.size() - start);
    return converted;
}
