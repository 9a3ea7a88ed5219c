/*
 * Copies a file's bytes to a fresh side file and can write them back over the original. The
 * constructor creates the file, fills it and optionally syncs it. RestoreInto runs the same copy
 * loop the other way, and the destructor removes the file unless it was kept. The helpers return
 * an errno value, 0 for success, so the constructor can clean up before it throws.
 */
#include "textio/FileCopy.h"

#include <cerrno>
#include <memory>

#include <fcntl.h>
#include <unistd.h>

#include "textio/FileError.h"
#include "textio/SideNames.h"

namespace {

constexpr int kNameAttempts = 100;
constexpr std::size_t kChunk = 1 << 16;

[[noreturn]] void ThrowErrno(int error, const std::string& path)
{
    throw CFileError(CFileError::FromErrno(error), path);
}

// Writes all of `bytes` at `offset`; errno when that fails.
int WriteAt(int fd, const char* bytes, std::size_t size, off_t offset)
{
    while (size > 0) {
        const ssize_t written = pwrite(fd, bytes, size, offset);
        if (written < 0 && errno == EINTR)
            continue;
        // A count of zero sets no errno, so it becomes EIO; retrying it could loop forever.
        if (written <= 0)
            return written < 0 ? errno : EIO;
        bytes += written;
        size -= static_cast<std::size_t>(written);
        offset += written;
    }
    return 0;
}

// Copies every byte of `from` to the start of `to`; errno when that fails.
int CopyBytes(int from, int to)
{
    const auto chunk = std::make_unique_for_overwrite<char[]>(kChunk);
    for (off_t offset = 0;;) {
        // pread and pwrite leave the descriptors' own positions alone. CReplacementFile relies on
        // this: it copies from a descriptor and then calls write on it, which must start at byte
        // 0.
        const ssize_t got = pread(from, chunk.get(), kChunk, offset);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return errno;
        if (got == 0)
            return 0;
        if (const int error = WriteAt(to, chunk.get(), static_cast<std::size_t>(got), offset))
            return error;
        offset += got;
    }
}

// The folder's new entry on the disk; some file systems cannot sync a
// folder, and their entries are as safe as they get.
int SyncFolder(const std::string& folder)
{
    const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return errno;
    // The result is saved before close, which may change errno.
    const int error = fsync(fd) == 0 || errno == EINVAL ? 0 : errno;
    close(fd);
    return error;
}

}  // namespace

CFileCopy::CFileCopy(int source, const std::string& folder, const std::string& prefix, bool sync)
{
    for (int attempt = 0; attempt < kNameAttempts && m_fd < 0; ++attempt) {
        const std::string path = folder + prefix + RandomSideNameSuffix();
        // O_EXCL makes a taken name fail with EEXIST, which leads to another random suffix; other
        // errors end the search at once. Reading is needed too, for RestoreInto.
        m_fd = open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (m_fd >= 0)
            m_strPath = path;
        else if (errno != EEXIST)
            ThrowErrno(errno, folder);
    }
    if (m_fd < 0)
        ThrowErrno(EEXIST, folder);
    int error = CopyBytes(source, m_fd);
    if (!error && sync)
        error = fsync(m_fd) == 0 ? SyncFolder(folder) : errno;
    // A constructor that throws gets no destructor call, so the file and descriptor are released
    // here.
    if (error) {
        unlink(m_strPath.c_str());
        close(m_fd);
        ThrowErrno(error, m_strPath);
    }
}

CFileCopy::~CFileCopy()
{
    if (!m_bKept)
        unlink(m_strPath.c_str());
    close(m_fd);
}

void CFileCopy::RestoreInto(int target, const std::string& targetPath, bool sync) const
{
    // Cutting first matters when the target has grown: 4 copied bytes over 10 would leave 6 old
    // ones behind.
    if (ftruncate(target, 0) != 0)
        ThrowErrno(errno, targetPath);
    if (const int error = CopyBytes(m_fd, target))
        ThrowErrno(error, targetPath);
    if (sync && fsync(target) != 0)
        ThrowErrno(errno, targetPath);
}
