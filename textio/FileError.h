#pragma once
#include <stdexcept>
#include <string>

#include <sys/types.h>

// A file that cannot be opened, read or written, with the standard message
// the editor shows for it (for example "%1 was not found." with the path).
class CFileError : public std::runtime_error {
public:
    enum class Cause { Generic, FileNotFound, BadPath, TooManyOpenFiles, AccessDenied,
                       DiskFull, HardIO, SharingViolation, EndOfFile, NotRegularFile };

    CFileError(Cause cause, const std::string& path);
    // A file written in place that `cause` stopped part-way and that could not
    // be put back as it was: the message adds where its old content is kept.
    CFileError(Cause cause, const std::string& path, const std::string& keptCopy);
    // The cause that an errno value stands for.
    static Cause FromErrno(int error);

    Cause GetCause() const { return m_cause; }
    const std::string& GetPath() const { return m_strPath; }
    // Where the old content of the file is kept; empty when nowhere.
    const std::string& GetKeptCopy() const { return m_strKeptCopy; }

private:
    Cause m_cause;
    std::string m_strPath;
    std::string m_strKeptCopy;
};

// Throws the error for a file of type `mode` (from stat) that is not a
// regular file: a folder is a wrong path; a device, a pipe or a socket could
// never be read to its end or replaced.
void RefuseUnlessRegular(mode_t mode, const std::string& path);
