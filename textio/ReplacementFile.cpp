#include "textio/ReplacementFile.h"

#include <cerrno>
#include <cstdio>
#include <ctime>
#include <string_view>

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include "textio/FileError.h"

namespace {

constexpr int kMaxLinkHops = 40;   // as the system's own path lookup
constexpr int kNameAttempts = 100;
constexpr std::size_t kSuffixLength = 6;
constexpr std::string_view kSuffixAlphabet =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";

[[noreturn]] void ThrowErrno(int error, const std::string& path)
{
    throw CFileError(CFileError::FromErrno(error), path);
}

std::string FolderOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string NameOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Follows symbolic links from `path` to the file they lead to, which need
// not exist yet (a dangling link names the file to create). An existing file
// that is not a regular one is refused.
std::string FollowLinks(const std::string& path)
{
    std::string current = path;
    for (int hop = 0; hop <= kMaxLinkHops; ++hop) {
        struct stat info {};
        if (lstat(current.c_str(), &info) != 0) {
            if (errno == ENOENT)
                return current;
            ThrowErrno(errno, path);
        }
        if (!S_ISLNK(info.st_mode)) {
            RefuseUnlessRegular(info.st_mode, path);
            return current;
        }
        std::string target(static_cast<std::size_t>(info.st_size) + 1, '\0');
        const ssize_t length = readlink(current.c_str(), target.data(), target.size());
        if (length < 0)
            ThrowErrno(errno, path);
        if (static_cast<std::size_t>(length) >= target.size())
            continue;   // the link changed under us: read it again
        target.resize(static_cast<std::size_t>(length));
        current = target.front() == '/' ? target : FolderOf(current) + target;
    }
    throw CFileError(CFileError::Cause::BadPath, path);
}

std::string RandomSuffix()
{
    unsigned char bytes[kSuffixLength] = {};
    if (getrandom(bytes, sizeof bytes, 0) != static_cast<ssize_t>(sizeof bytes)) {
        // No entropy to be had: the clock and the process still differ
        // between attempts, and a taken name is simply tried again.
        unsigned long seed = static_cast<unsigned long>(clock()) ^
                             (static_cast<unsigned long>(getpid()) << 16);
        for (unsigned char& byte : bytes) {
            seed = seed * 6364136223846793005UL + 1442695040888963407UL;
            byte = static_cast<unsigned char>(seed >> 33);
        }
    }
    std::string suffix;
    for (const unsigned char byte : bytes)
        suffix += kSuffixAlphabet[byte % kSuffixAlphabet.size()];
    return suffix;
}

bool IsTemporaryName(std::string_view entry, std::string_view prefix)
{
    if (entry.size() != prefix.size() + kSuffixLength || entry.substr(0, prefix.size()) != prefix)
        return false;
    return entry.substr(prefix.size()).find_first_not_of(kSuffixAlphabet) == std::string_view::npos;
}

bool SameFile(const struct stat& a, const struct stat& b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Removes the named temporary at `path` if no living writer holds it. A
// writer takes its lock before it relies on the name, and checks the name
// still leads to its file once locked, so removing an unlocked one is safe.
void RemoveIfStale(const std::string& path)
{
    const int fd = open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return;
    struct stat opened {};
    struct stat named {};
    if (fstat(fd, &opened) == 0 && S_ISREG(opened.st_mode) && flock(fd, LOCK_EX | LOCK_NB) == 0 &&
        lstat(path.c_str(), &named) == 0 && SameFile(opened, named))
        unlink(path.c_str());
    close(fd);
}

// What earlier replacements of the same target left when they died.
void RemoveStaleTemporaries(const std::string& folder, const std::string& name)
{
    DIR* dir = opendir(folder.empty() ? "." : folder.c_str());
    if (!dir)
        return;   // the creation that follows reports the cause
    const std::string prefix = TemporaryNamePrefix(name);
    while (const dirent* entry = readdir(dir)) {
        if (IsTemporaryName(entry->d_name, prefix))
            RemoveIfStale(folder + entry->d_name);
    }
    closedir(dir);
}

mode_t ModeForNewFile()
{
    const mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

// Creating the new file failed: a missing folder is a wrong path.
[[noreturn]] void ThrowCreationError(int error, const std::string& path)
{
    if (error == ENOENT)
        throw CFileError(CFileError::Cause::BadPath, path);
    ThrowErrno(error, path);
}

}  // namespace

std::string TemporaryNamePrefix(const std::string& name)
{
    return "." + name + ".korvel-";
}

CReplacementFile::CReplacementFile(const std::string& path) : m_strPath(path)
{
    if (NameOf(path).empty())
        throw CFileError(CFileError::Cause::BadPath, path);
    m_strTarget = FollowLinks(path);
    m_strFolder = FolderOf(m_strTarget);
    m_strName = NameOf(m_strTarget);
    RemoveStaleTemporaries(m_strFolder, m_strName);
    CreateUnnamed();
    if (m_fd < 0)
        CreateNamed();
}

CReplacementFile::~CReplacementFile()
{
    if (!m_strTempPath.empty())
        unlink(m_strTempPath.c_str());
    if (m_fd >= 0)
        close(m_fd);
}

std::string CReplacementFile::FolderForCalls() const
{
    return m_strFolder.empty() ? std::string(".") : m_strFolder;
}

// An unnamed file in the target's folder, where the file system has them and
// the process can name one later through its descriptor.
void CReplacementFile::CreateUnnamed()
{
    if (access("/proc/self/fd", X_OK) != 0)
        return;
    const int fd = open(FolderForCalls().c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0666);
    if (fd < 0) {
        const int error = errno;
        if (error == EOPNOTSUPP || error == EISDIR || error == EINVAL)
            return;   // the file system has no unnamed files
        ThrowCreationError(error, m_strPath);
    }
    // Locked from the start, so that the name it gets at the end is never
    // taken for a dead writer's.
    flock(fd, LOCK_EX);
    m_fd = fd;
    m_bUnnamed = true;
}

void CReplacementFile::CreateNamed()
{
    const std::string prefix = m_strFolder + TemporaryNamePrefix(m_strName);
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        const std::string temp = prefix + RandomSuffix();
        const int fd = open(temp.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd < 0) {
            if (errno == EEXIST)
                continue;
            ThrowCreationError(errno, m_strPath);
        }
        // A cleaner of another save may have taken the file for a dead
        // writer's before the lock: then the name is gone, and another is
        // tried.
        struct stat opened {};
        struct stat named {};
        if (flock(fd, LOCK_EX) == 0 && fstat(fd, &opened) == 0 &&
            lstat(temp.c_str(), &named) == 0 && SameFile(opened, named)) {
            m_fd = fd;
            m_strTempPath = temp;
            return;
        }
        close(fd);
    }
    ThrowErrno(EEXIST, m_strPath);
}

void CReplacementFile::KeepOwnerAndMode()
{
    struct stat old {};
    if (stat(m_strTarget.c_str(), &old) != 0) {
        // A new file: what the user's file creation mask gives; an unnamed
        // file was created with that already.
        if (!m_bUnnamed && fchmod(m_fd, ModeForNewFile()) != 0)
            ThrowErrno(errno, m_strPath);
        return;
    }
    // Only the owner's own rights decide whether the owner can be kept; the
    // group alone may still be possible. Neither stops the save.
    if (fchown(m_fd, old.st_uid, old.st_gid) != 0 && errno == EPERM)
        fchown(m_fd, static_cast<uid_t>(-1), old.st_gid);
    // After the owner: changing it may clear the set-id bits.
    if (fchmod(m_fd, old.st_mode & 07777) != 0)
        ThrowErrno(errno, m_strPath);
}

// Gives the complete unnamed file a temporary name beside the target.
void CReplacementFile::NameUnnamed()
{
    const std::string self = "/proc/self/fd/" + std::to_string(m_fd);
    const std::string prefix = m_strFolder + TemporaryNamePrefix(m_strName);
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        const std::string temp = prefix + RandomSuffix();
        if (linkat(AT_FDCWD, self.c_str(), AT_FDCWD, temp.c_str(), AT_SYMLINK_FOLLOW) == 0) {
            m_strTempPath = temp;
            return;
        }
        if (errno != EEXIST)
            ThrowErrno(errno, m_strPath);
    }
    ThrowErrno(EEXIST, m_strPath);
}

void CReplacementFile::SyncFolder() const
{
    const int fd = open(FolderForCalls().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        ThrowErrno(errno, m_strPath);
    const int result = fsync(fd);
    const int error = errno;
    close(fd);
    // Some file systems cannot sync a folder; their entries are as safe as
    // they get.
    if (result != 0 && error != EINVAL)
        ThrowErrno(error, m_strPath);
}

void CReplacementFile::Commit(bool sync)
{
    if (m_fd < 0)
        throw CFileError(CFileError::Cause::Generic, m_strPath);
    KeepOwnerAndMode();
    if (sync && fsync(m_fd) != 0)
        ThrowErrno(errno, m_strPath);
    if (m_bUnnamed)
        NameUnnamed();
    if (std::rename(m_strTempPath.c_str(), m_strTarget.c_str()) != 0)
        ThrowErrno(errno, m_strPath);
    m_strTempPath.clear();
    // Closing releases the lock; the name it guarded is the target's now.
    close(m_fd);
    m_fd = -1;
    if (sync)
        SyncFolder();
}
