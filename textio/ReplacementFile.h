#pragma once
#include <string>

// The new file that takes a target's place in one step, so that the old file
// survives any failure before that step.
//
// A target that is a symbolic link (or a chain of them) stands for the file
// it leads to: that file is replaced and the links stay. A target that exists
// and is not a regular file (a folder, a device, a pipe) is refused, since
// replacing it would destroy it.
//
// The new file lies in the target's folder, so that the final rename never
// crosses file systems. Where the file system allows, it has no name until
// it is complete, so a writer that dies leaves nothing behind. Elsewhere it is
// named after the target ("." + name + ".korvel-" + six characters) and held
// locked while it lives; each new replacement of the same target removes the
// unlocked ones, which belonged to writers that died.
class CReplacementFile {
public:
    explicit CReplacementFile(const std::string& path);   // throws CFileError
    ~CReplacementFile();   // discards the new file unless committed
    CReplacementFile(const CReplacementFile&) = delete;
    CReplacementFile& operator=(const CReplacementFile&) = delete;

    // Where the bytes go; -1 once committed.
    int Descriptor() const { return m_fd; }
    // The path as the caller gave it, for messages.
    const std::string& Path() const { return m_strPath; }

    // Gives the new file the owner, group and permissions of the old one
    // (as far as the user may set them), then puts it in the old one's place.
    // With `sync`, the text and the folder's new entry are on the disk first.
    void Commit(bool sync);

private:
    void CreateUnnamed();
    void CreateNamed();
    void KeepOwnerAndMode();
    void NameUnnamed();
    void SyncFolder() const;
    std::string FolderForCalls() const;

    std::string m_strPath;       // as given
    std::string m_strTarget;     // the file that the path leads to
    std::string m_strFolder;     // the target's folder, with its '/' ("" for the current one)
    std::string m_strName;       // the target's own name
    std::string m_strTempPath;   // the new file's name while it has one
    int m_fd = -1;
    bool m_bUnnamed = false;
};

// The prefix of the names that replacements of a file called `name` use
// while they are named.
std::string TemporaryNamePrefix(const std::string& name);
