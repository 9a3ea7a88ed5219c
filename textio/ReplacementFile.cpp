#include "textio/ReplacementFile.h"

#include <cerrno>
#include <cstdio>
#include <string_view>
#include <system_error>

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include "textio/ExtendedAttributes.h"
#include "textio/FileCopy.h"
#include "textio/FileError.h"
#include "textio/SideNames.h"

namespace {

constexpr int kMaxLinkHops = 40;   // as the system's own path lookup
constexpr int kNameAttempts = 100;
// How much written text a synced file lets pile up before the disk starts
// on it.
constexpr std::size_t kWriteBackStep = std::size_t{1} << 20;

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

bool SameFile(const struct stat& a, const struct stat& b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Why a folder takes no new file, where the file may still be written in
// place.
bool IsFolderRefusal(int error)
{
    return error == EACCES || error == EPERM || error == EROFS || error == ENOSPC ||
           error == EDQUOT || error == ENAMETOOLONG;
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
void RemoveStaleTemporaries(const std::string& folder, const std::string& name, std::size_t nameMax)
{
    const std::string prefix = TemporaryNamePrefix(name, nameMax);
    if (name.empty() || prefix.empty())
        return;
    DIR* dir = opendir(folder.empty() ? "." : folder.c_str());
    if (!dir)
        return;   // the creation that follows reports the cause
    while (const dirent* entry = readdir(dir)) {
        if (HasSideNameSuffix(entry->d_name, prefix))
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

// Creates the folders of `folder` (which ends with '/') that are missing,
// for the user alone; what cannot be created shows when the folder is used.
void MakeFolders(const std::string& folder)
{
    for (std::size_t slash = folder.find('/', 1); slash != std::string::npos; slash = folder.find('/', slash + 1))
        mkdir(folder.substr(0, slash).c_str(), 0700);
}

}  // namespace

std::string TemporaryNamePrefix(const std::string& name, std::size_t nameMax)
{
    return SideNamePrefix(name, "korvel-", nameMax);
}

std::string CopyNamePrefix(const std::string& name, std::size_t nameMax)
{
    return SideNamePrefix(name, "korvel-copy-", nameMax);
}

void RemoveTemporariesOfDeadSaves(const std::string& path)
{
    try {
        const std::string target = FollowLinks(path);
        const std::string folder = FolderOf(target);
        RemoveStaleTemporaries(folder, NameOf(target), NameMaxOf(folder));
    } catch (const CFileError&) {
        // Not a file that a save would replace: nothing of ours lies there.
    }
}

CReplacementFile::CReplacementFile(const std::string& path, bool sync, std::string spareFolder)
    : m_strPath(path), m_strSpareFolder(std::move(spareFolder)), m_bSync(sync)
{
    if (NameOf(path).empty())
        throw CFileError(CFileError::Cause::BadPath, path);
    m_strTarget = FollowLinks(path);
    m_strFolder = FolderOf(m_strTarget);
    m_strName = NameOf(m_strTarget);
    m_nNameMax = NameMaxOf(m_strFolder);
    RemoveStaleTemporaries(m_strFolder, m_strName, m_nNameMax);
    m_bExisted = stat(m_strTarget.c_str(), &m_old) == 0;
    if (!m_bExisted && errno != ENOENT)
        ThrowErrno(errno, path);

    const int folderError = CreateNewFile();
    if (!m_bExisted) {
        if (m_fd < 0)
            ThrowFolderError(folderError);
        return;
    }
    try {
        if (m_fd >= 0 && ReplacementKeepsTheFile()) {
            m_bKeepsAll = true;
            return;
        }
        if (StartWritingInPlace(m_fd >= 0))
            return;
        if (m_fd >= 0)
            return;   // replaced all the same, keeping what the user may
    } catch (...) {
        DiscardNewFile();
        throw;
    }
    ThrowFolderError(folderError);
}

CReplacementFile::~CReplacementFile()
{
    if (m_forgetting.joinable())
        m_forgetting.join();
    // Given up part-way in place: the old content goes back, or its copy stays.
    if (m_copy && m_bTruncated && m_fd >= 0) {
        try {
            m_copy->RestoreInto(m_fd, m_strPath, m_bSync);
        } catch (...) {
            m_copy->Keep();
        }
    }
    DiscardNewFile();
}

std::string CReplacementFile::FolderForCalls() const
{
    return m_strFolder.empty() ? std::string(".") : m_strFolder;
}

void CReplacementFile::ThrowFolderError(int error) const
{
    std::string folder = m_strFolder.empty() ? std::string(".") : m_strFolder;
    if (folder.size() > 1 && folder.back() == '/')
        folder.pop_back();
    ThrowErrno(error, folder);
}

// The new file beside the target: 0, or why the folder takes none.
int CReplacementFile::CreateNewFile()
{
    if (TemporaryNamePrefix(m_strName, m_nNameMax).empty())
        return ENAMETOOLONG;
    if (const int error = CreateUnnamed())
        return error;
    return m_fd < 0 ? CreateNamed() : 0;
}

// An unnamed file in the target's folder, where the file system has them and
// the process can name one later through its descriptor.
int CReplacementFile::CreateUnnamed()
{
    if (access("/proc/self/fd", X_OK) != 0)
        return 0;
    const int fd = open(FolderForCalls().c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0666);
    if (fd < 0) {
        const int error = errno;
        if (error == EOPNOTSUPP || error == EISDIR || error == EINVAL)
            return 0;   // the file system has no unnamed files
        if (IsFolderRefusal(error))
            return error;
        ThrowCreationError(error, m_strPath);
    }
    // Locked from the start, so that the name it gets at the end is never
    // taken for a dead writer's.
    flock(fd, LOCK_EX);
    m_fd = fd;
    m_bUnnamed = true;
    return 0;
}

int CReplacementFile::CreateNamed()
{
    const std::string prefix = m_strFolder + TemporaryNamePrefix(m_strName, m_nNameMax);
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        const std::string temp = prefix + RandomSideNameSuffix();
        const int fd = open(temp.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd < 0) {
            if (errno == EEXIST)
                continue;
            if (IsFolderRefusal(errno))
                return errno;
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
            return 0;
        }
        close(fd);
    }
    ThrowErrno(EEXIST, m_strPath);
}

void CReplacementFile::DiscardNewFile()
{
    if (!m_strTempPath.empty())
        unlink(m_strTempPath.c_str());
    m_strTempPath.clear();
    if (m_fd >= 0)
        close(m_fd);
    m_fd = -1;
    m_bUnnamed = false;
}

// Whether the rename would keep the file as it is, tried on the new file.
bool CReplacementFile::ReplacementKeepsTheFile()
{
    if (m_old.st_nlink > 1)
        return false;
    // A user who may give the new file the old one's owner owns the file or
    // may do anything, so a folder with the sticky bit lets them rename too.
    CExtendedAttributes attributes;
    return CanGiveOwnerAndGroup(m_old) && ReadExtendedAttributes(m_strTarget, attributes) &&
           ApplyExtendedAttributes(m_fd, attributes);
}

bool CReplacementFile::CanGiveOwnerAndGroup(const struct stat& old)
{
    struct stat now {};
    if (fstat(m_fd, &now) == 0 && now.st_uid == old.st_uid && now.st_gid == old.st_gid)
        return true;
    return fchown(m_fd, old.st_uid, old.st_gid) == 0;
}

// Opens the target for writing in place and copies its content first; false
// when either cannot be done.
bool CReplacementFile::StartWritingInPlace(bool folderTakesFiles)
{
    const int fd = open(m_strTarget.c_str(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat opened {};
    std::unique_ptr<CFileCopy> copy;
    if (fstat(fd, &opened) == 0 && S_ISREG(opened.st_mode) && SameFile(opened, m_old) &&
        fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK) == 0)
        copy = CopyOldContent(fd, folderTakesFiles);
    if (!copy) {
        close(fd);
        return false;
    }
    DiscardNewFile();
    m_fd = fd;
    m_copy = std::move(copy);
    return true;
}

// The copy beside the file where its folder takes files, else in the spare
// folder; null when neither takes it.
std::unique_ptr<CFileCopy> CReplacementFile::CopyOldContent(int fd, bool besideIt) const
{
    if (const std::string prefix = CopyNamePrefix(m_strName, m_nNameMax); besideIt && !prefix.empty()) {
        try {
            return std::make_unique<CFileCopy>(fd, m_strFolder.empty() ? "./" : m_strFolder, prefix, m_bSync);
        } catch (const CFileError&) {
            // The spare folder may still take it.
        }
    }
    if (m_strSpareFolder.empty())
        return nullptr;
    MakeFolders(m_strSpareFolder);
    // The spare folder is the program's own: the copy need not hide there.
    std::string prefix = CopyNamePrefix(m_strName, NameMaxOf(m_strSpareFolder));
    if (prefix.empty())
        return nullptr;
    prefix.erase(0, 1);
    try {
        return std::make_unique<CFileCopy>(fd, m_strSpareFolder, prefix, m_bSync);
    } catch (const CFileError&) {
        return nullptr;
    }
}

void CReplacementFile::Write(std::string_view bytes)
{
    if (m_fd < 0)
        throw CFileError(CFileError::Cause::Generic, m_strPath);
    if (m_copy && !m_bTruncated)
        Truncate();
    else if (!m_copy && m_bSync && m_bExisted && m_nWritten == 0 && !m_forgetting.joinable())
        StartForgettingOldPages();
    while (!bytes.empty()) {
        const ssize_t count = write(m_fd, bytes.data(), bytes.size());
        if (count < 0 && errno == EINTR)
            continue;
        if (count <= 0)
            Fail(count < 0 ? errno : EIO);
        bytes.remove_prefix(static_cast<std::size_t>(count));
        m_nWritten += static_cast<std::size_t>(count);
    }
    if (m_bSync && m_nWritten - m_nWrittenBack >= kWriteBackStep)
        StartWriteBack();
}

// The old file goes at the commit, and with it whatever of it the system
// keeps in memory: dropping that now, while the new content is still being
// made, spares the commit the wait. Its content stays on the disk. Only for
// a synced save, whose old file was synced too: the pages of one not yet
// written would be sent to the disk first, only to be thrown away.
void CReplacementFile::ForgetOldPages() const
{
    const int fd = open(m_strTarget.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return;
    struct stat opened {};
    if (fstat(fd, &opened) == 0 && S_ISREG(opened.st_mode) && SameFile(opened, m_old))
        posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED);
    close(fd);
}

// Dropping the pages of a large file takes as long as making a good part of
// the new one: a thread of its own does it, or this one where none is left.
void CReplacementFile::StartForgettingOldPages()
{
    try {
        m_forgetting = std::thread([this] { ForgetOldPages(); });
    } catch (const std::system_error&) {
        ForgetOldPages();
    }
}

// Sets the disk writing what was written so far while more is produced, so
// that the sync of the commit finds little left to wait for. A failure here
// only loses the head start: the sync reports what went wrong.
void CReplacementFile::StartWriteBack()
{
#if defined(SYNC_FILE_RANGE_WRITE)
    sync_file_range(m_fd, static_cast<off_t>(m_nWrittenBack), static_cast<off_t>(m_nWritten - m_nWrittenBack),
                    SYNC_FILE_RANGE_WRITE);
#endif
    m_nWrittenBack = m_nWritten;
}

void CReplacementFile::Truncate()
{
    m_bTruncated = true;
    if (ftruncate(m_fd, 0) != 0)
        Fail(errno);
}

// A write that failed: in place the old content goes back first.
void CReplacementFile::Fail(int error)
{
    const CFileError cause(CFileError::FromErrno(error), m_strPath);
    if (!m_copy || !m_bTruncated)
        throw cause;
    const std::unique_ptr<CFileCopy> copy = std::move(m_copy);
    try {
        copy->RestoreInto(m_fd, m_strPath, m_bSync);
    } catch (const CFileError&) {
        copy->Keep();
        DiscardNewFile();
        throw CFileError(cause.GetCause(), m_strPath, copy->Path());
    }
    DiscardNewFile();
    throw cause;
}

void CReplacementFile::KeepWhatTheFileIs()
{
    struct stat old {};
    if (stat(m_strTarget.c_str(), &old) != 0) {
        // A new file: what the user's file creation mask gives; an unnamed
        // file was created with that already.
        if (!m_bUnnamed && fchmod(m_fd, ModeForNewFile()) != 0)
            ThrowErrno(errno, m_strPath);
        return;
    }
    // Once shown to be possible, owner, group and attributes must be kept;
    // else the user keeps what the user may, the group perhaps, and the save
    // goes on.
    if (!CanGiveOwnerAndGroup(old)) {
        if (m_bKeepsAll)
            ThrowErrno(errno, m_strPath);
        fchown(m_fd, static_cast<uid_t>(-1), old.st_gid);
    }
    CExtendedAttributes attributes;
    if (!(ReadExtendedAttributes(m_strTarget, attributes) && ApplyExtendedAttributes(m_fd, attributes)) &&
        m_bKeepsAll)
        ThrowErrno(errno, m_strPath);
    // Last: changing the owner or the attributes may clear the set-id bits.
    if (fchmod(m_fd, old.st_mode & 07777) != 0)
        ThrowErrno(errno, m_strPath);
}

// Gives the complete unnamed file a temporary name beside the target.
void CReplacementFile::NameUnnamed()
{
    const std::string self = "/proc/self/fd/" + std::to_string(m_fd);
    const std::string prefix = m_strFolder + TemporaryNamePrefix(m_strName, m_nNameMax);
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        const std::string temp = prefix + RandomSideNameSuffix();
        if (linkat(AT_FDCWD, self.c_str(), AT_FDCWD, temp.c_str(), AT_SYMLINK_FOLLOW) == 0) {
            m_strTempPath = temp;
            return;
        }
        if (errno != EEXIST)
            ThrowErrno(errno, m_strPath);
    }
    ThrowErrno(EEXIST, m_strPath);
}

void CReplacementFile::Commit()
{
    if (m_fd < 0)
        throw CFileError(CFileError::Cause::Generic, m_strPath);
    if (m_copy)
        CommitInPlace();
    else
        CommitReplacement();
}

void CReplacementFile::CommitReplacement()
{
    KeepWhatTheFileIs();
    if (m_bSync && fsync(m_fd) != 0)
        ThrowErrno(errno, m_strPath);
    if (m_bUnnamed)
        NameUnnamed();
    if (m_forgetting.joinable())
        m_forgetting.join();
    if (std::rename(m_strTempPath.c_str(), m_strTarget.c_str()) != 0)
        ThrowErrno(errno, m_strPath);
    m_strTempPath.clear();
    // Closing releases the lock; the name it guarded is the target's now.
    DiscardNewFile();
    if (!m_bSync)
        return;
    const int folder = open(FolderForCalls().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0)
        ThrowErrno(errno, m_strPath);
    const int result = fsync(folder);
    const int error = errno;
    close(folder);
    // Some file systems cannot sync a folder; their entries are as safe as
    // they get.
    if (result != 0 && error != EINVAL)
        ThrowErrno(error, m_strPath);
}

void CReplacementFile::CommitInPlace()
{
    if (!m_bTruncated)
        Truncate();
    if (m_bSync && fsync(m_fd) != 0)
        Fail(errno);
    DiscardNewFile();
    m_copy.reset();
}
