#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <thread>

#include <sys/stat.h>

class CFileCopy;

// The new content of a file, which takes the old content's place so that no
// failure leaves the file half written.
//
// A target that is a symbolic link (or a chain of them) stands for the file
// it leads to: that file gets the content and the links stay. A target that
// exists and is not a regular file (a folder, a device, a pipe) is refused,
// since replacing it would destroy it.
//
// The content goes to a new file in the target's folder that is renamed over
// the old one once complete, wherever that keeps what the file is: the
// folder takes new files, the new file can have the old one's owner, group
// and extended attributes (ACLs among them), and the old one has no other
// hard link. Otherwise the content is written into the file itself, after a
// copy of the old content was made beside it, or in the spare folder when
// its own takes no new files; a write that fails puts the old content back
// from the copy, and the copy goes once the new content is in. Where the file
// cannot be written in place but its folder takes new files, it is replaced
// all the same, keeping what the user may keep.
//
// The new file lies in the target's folder, so that the rename never crosses
// file systems. Where the file system allows, it has no name until it is
// complete, so a writer that dies leaves nothing behind. Elsewhere it is
// named after the target (see TemporaryNamePrefix) and held locked while it
// lives; whoever next saves or opens the same target removes the unlocked
// ones, which belonged to writers that died.
class CReplacementFile {
public:
    // With `sync`, Commit returns once the content is on the disk, and the
    // copy of a file written in place is on the disk before it changes.
    // Throws CFileError; where nothing can write the file because of its
    // folder, the error names the folder.
    CReplacementFile(const std::string& path, bool sync, std::string spareFolder);
    ~CReplacementFile();   // leaves the old content unless committed
    CReplacementFile(const CReplacementFile&) = delete;
    CReplacementFile& operator=(const CReplacementFile&) = delete;

    // The path as the caller gave it, for messages.
    const std::string& Path() const { return m_strPath; }
    // Whether the content goes into the file itself.
    bool WritesInPlace() const { return m_copy != nullptr; }

    // Appends bytes. A failure in place puts the old content back first;
    // where even that fails, the error says where the copy is kept.
    void Write(std::string_view bytes);
    // Puts the content in the old one's place, keeping the owner, group,
    // permissions and extended attributes of the old file (those the user
    // may keep, where the file had to be replaced all the same).
    void Commit();

private:
    int CreateNewFile();
    int CreateUnnamed();
    int CreateNamed();
    bool ReplacementKeepsTheFile();
    bool CanGiveOwnerAndGroup(const struct stat& old);
    bool StartWritingInPlace(bool folderTakesFiles);
    std::unique_ptr<CFileCopy> CopyOldContent(int fd, bool besideIt) const;
    void DiscardNewFile();
    void KeepWhatTheFileIs();
    void NameUnnamed();
    void CommitReplacement();
    void CommitInPlace();
    void Truncate();
    void StartWriteBack();
    void StartForgettingOldPages();
    void ForgetOldPages() const;
    [[noreturn]] void Fail(int error);
    [[noreturn]] void ThrowFolderError(int error) const;
    std::string FolderForCalls() const;

    std::string m_strPath;         // as given
    std::string m_strTarget;       // the file that the path leads to
    std::string m_strFolder;       // the target's folder, with its '/' ("" for the current one)
    std::string m_strName;         // the target's own name
    std::string m_strSpareFolder;  // for the copy when the folder takes no new files
    std::size_t m_nNameMax = 0;    // of the target's folder
    bool m_bSync = true;
    int m_fd = -1;                 // the new file, or the target in place; -1 once spent
    struct stat m_old {};          // the target before the save
    bool m_bExisted = false;
    std::size_t m_nWritten = 0;       // bytes of the new content so far
    std::size_t m_nWrittenBack = 0;   // of those, what the disk was set to write

    // Replacing by rename.
    std::string m_strTempPath;     // the new file's name while it has one
    bool m_bUnnamed = false;
    bool m_bKeepsAll = false;      // owner, group and attributes were shown to be kept
    std::thread m_forgetting;      // runs ForgetOldPages beside the writing

    // Writing in place.
    std::unique_ptr<CFileCopy> m_copy;
    bool m_bTruncated = false;
};

// The prefix of the names that replacements of a file called `name` use
// while they are named, in a folder that takes names of `nameMax` bytes:
// "." + name + ".korvel-", shortened as SideNamePrefix says where that and
// the suffix would not fit. Empty where no such name fits.
std::string TemporaryNamePrefix(const std::string& name, std::size_t nameMax = 255);
// The same for the copy of the old content kept beside a file written in
// place ("." + name + ".korvel-copy-").
std::string CopyNamePrefix(const std::string& name, std::size_t nameMax = 255);

// Removes what saves of the file at `path` (or of the file its links lead
// to) left beside it when they died; temporaries that a living save holds
// stay. Never fails.
void RemoveTemporariesOfDeadSaves(const std::string& path);
