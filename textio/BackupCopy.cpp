/*
 * Copies a file's current bytes to a backup before it is saved over. KeepPreviousVersion opens the
 * file, picks the folder beside it or the fallback, and streams the content into a
 * CReplacementFile, whose Commit comes last. System errors on the way are thrown as CFileError
 * with the path concerned.
 */
#include "textio/BackupCopy.h"

#include <cerrno>
#include <string_view>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "textio/FileError.h"
#include "textio/ReplacementFile.h"

namespace {

constexpr std::size_t kChunk = 1 << 16;

[[noreturn]] void ThrowErrno(int error, const std::string& path)
{
    throw CFileError(CFileError::FromErrno(error), path);
}

std::string FolderOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string("./") : path.substr(0, slash + 1);
}

std::string NameOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool FolderTakesNewFiles(const std::string& folder)
{
    // Adding a name to a folder takes both write and search permission on it.
    return access(folder.c_str(), W_OK | X_OK) == 0;
}

// Streams the open file `fd` into the backup, which takes the old backup's
// place only once complete.
void CopyInto(int fd, const std::string& path, CReplacementFile& backup)
{
    std::string chunk(kChunk, '\0');
    for (;;) {
        const ssize_t got = read(fd, chunk.data(), chunk.size());
        // A signal interrupted the read before any bytes came, so it is simply tried again.
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            ThrowErrno(errno, path);
        if (got == 0)
            break;
        backup.Write(std::string_view(chunk.data(), static_cast<std::size_t>(got)));
    }
    backup.Commit();
}

}  // namespace

std::string BackupPathFor(const std::string& path, const std::string& fallbackFolder, bool besideIt)
{
    // For /a/b.xlo this gives /a/b.xlo~ beside it, or b.xlo~ in the fallback folder.
    return (besideIt ? FolderOf(path) : fallbackFolder) + NameOf(path) + "~";
}

void MakeFolders(const std::string& folder)
{
    // The search starts at 1 to pass over the root's slash: /a/b/ makes /a, then /a/b. Folders
    // that exist already are no error.
    for (std::size_t slash = folder.find('/', 1); slash != std::string::npos;
         slash = folder.find('/', slash + 1)) {
        const std::string prefix = folder.substr(0, slash);
        if (mkdir(prefix.c_str(), 0700) != 0 && errno != EEXIST)
            ThrowErrno(errno, prefix);
    }
    // Without a closing slash the last folder was not reached by the loop.
    if (!folder.empty() && folder.back() != '/' && mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST)
        ThrowErrno(errno, folder);
}

std::string KeepPreviousVersion(const std::string& path, const std::string& fallbackFolder)
{
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT)
            return {};
        ThrowErrno(errno, path);
    }
    // Closes the file on every way out, including the throws below.
    struct Closer {
        int fd;
        ~Closer() { close(fd); }
    } closer{fd};
    const bool besideIt = FolderTakesNewFiles(FolderOf(path));
    // With no fallback there is nowhere to put the backup, so the caller gets an error instead of
    // an unprotected save.
    if (!besideIt && fallbackFolder.empty())
        ThrowErrno(EACCES, FolderOf(path));
    if (!besideIt)
        MakeFolders(fallbackFolder);
    const std::string backupPath = BackupPathFor(path, fallbackFolder, besideIt);
    CReplacementFile backup(backupPath, true, fallbackFolder);
    CopyInto(fd, path, backup);
    return backupPath;
}
