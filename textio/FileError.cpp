/*
 * Turns a cause, often derived from errno, into an exception whose text names the path. The text
 * is built while the base class is constructed, so what() is complete from the start, and the
 * cause and path stay readable separately.
 */
#include "textio/FileError.h"

#include <cerrno>

#include <sys/stat.h>

namespace {

const char* MessageTemplate(CFileError::Cause cause)
{
    using Cause = CFileError::Cause;
    switch (cause) {
    case Cause::Generic: return "An unexpected error occurred while accessing %1.";
    case Cause::FileNotFound: return "%1 was not found.";
    case Cause::BadPath: return "%1 contains an incorrect path.";
    case Cause::TooManyOpenFiles: return "Could not open %1 because there are too many open files.";
    case Cause::AccessDenied: return "Access to %1 was denied.";
    case Cause::DiskFull: return "There is not enough space on the disk to write %1.";
    case Cause::HardIO: return "A hardware I/O error was reported while accessing %1.";
    case Cause::SharingViolation: return "A sharing violation occurred while accessing %1.";
    case Cause::EndOfFile: return "An attempt was made to access %1 past its end.";
    case Cause::NotRegularFile: return "%1 is not a regular file.";
    }
    return "An unexpected error occurred while accessing %1.";
}

std::string FormatMessage(CFileError::Cause cause, const std::string& path)
{
    std::string message = MessageTemplate(cause);
    // Each template must hold %1: without it, find gives npos and replace throws
    // std::out_of_range. Only the first one is replaced, so a path that itself contains %1 stays
    // intact.
    const auto at = message.find("%1");
    return message.replace(at, 2, path);
}

}  // namespace

CFileError::CFileError(Cause cause, const std::string& path)
    : std::runtime_error(FormatMessage(cause, path)), m_cause(cause), m_strPath(path)
{
}

CFileError::CFileError(Cause cause, const std::string& path, const std::string& keptCopy)
    : std::runtime_error(FormatMessage(cause, path) + " It could not be put back as it was: its previous content is kept in " +
                         keptCopy + "."),
      m_cause(cause), m_strPath(path), m_strKeptCopy(keptCopy)
{
}

CFileError::Cause CFileError::FromErrno(int error)
{
    // Several values share a cause: EROFS, a read-only file system, reads as denied access.
    // Unlisted ones become Generic, such as the EEXIST thrown when no free side name was found.
    // SharingViolation, EndOfFile and NotRegularFile never come from here.
    switch (error) {
    case ENOENT: return Cause::FileNotFound;
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP:
    case EISDIR: return Cause::BadPath;
    case EACCES:
    case EPERM:
    case EROFS: return Cause::AccessDenied;
    case EMFILE:
    case ENFILE: return Cause::TooManyOpenFiles;
    case ENOSPC:
    case EDQUOT: return Cause::DiskFull;
    case EIO: return Cause::HardIO;
    default: return Cause::Generic;
    }
}

void RefuseUnlessRegular(mode_t mode, const std::string& path)
{
    // Folders are tested first because they would also fail the regular-file test below; BadPath
    // matches what FromErrno gives for EISDIR. A symbolic link's own mode, as lstat reports it,
    // would be refused as NotRegularFile, so links must be followed beforehand.
    if (S_ISDIR(mode))
        throw CFileError(CFileError::Cause::BadPath, path);
    if (!S_ISREG(mode))
        throw CFileError(CFileError::Cause::NotRegularFile, path);
}
