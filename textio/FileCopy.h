#pragma once
#include <string>

// A copy of a file's bytes, made before the file is changed, from which the
// file can be put back. It goes with this object unless kept (a copy that
// must outlive the program, as a backup, is kept).
class CFileCopy {
public:
    // Copies the regular file open for reading at `source`, from its start,
    // to a new file in `folder` (which ends with '/') named `prefix` and a
    // random suffix; only its owner may read it. With `sync`, the copy and its
    // name are on the disk when this returns. Throws CFileError naming the
    // copy (or the folder, when no copy could be created); a partial copy is
    // removed.
    CFileCopy(int source, const std::string& folder, const std::string& prefix, bool sync);
    ~CFileCopy();
    CFileCopy(const CFileCopy&) = delete;
    CFileCopy& operator=(const CFileCopy&) = delete;

    const std::string& Path() const { return m_strPath; }

    // Makes the file open for writing at `target` hold the copied bytes again,
    // with nothing after them; with `sync` on the disk. Throws CFileError
    // naming `targetPath`.
    void RestoreInto(int target, const std::string& targetPath, bool sync) const;

    // Leaves the copy in place when this object goes.
    void Keep() { m_bKept = true; }

private:
    std::string m_strPath;
    int m_fd = -1;
    bool m_bKept = false;
};
