#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <QDateTime>
#include <QString>

class QLockFile;

// A recovery copy: unsaved work on a script, written by the autosave of an
// editor that did not close.
struct CRecoveryCopy {
    QString m_strId;
    std::string m_strCopyPath;       // the copy's XALO file
    std::string m_strOriginalPath;   // the file it is unsaved work on; empty when untitled
    QDateTime m_time;                // when the copy was written
};

// The recovery copies in a folder of the user's data folder, never beside
// the author's file. Each editor writes one copy, "ID.xlo", with the path of
// its file in "ID.origin", and holds "ID.lock" with its process's id while
// it runs: copies whose lock a living editor holds are never offered, and
// a copy whose editor died has a lock anyone may take.
class CRecoveryStore {
public:
    // `folder` ends with '/' and is made when the first copy is written.
    explicit CRecoveryStore(std::string folder = DefaultFolder());
    ~CRecoveryStore();   // lets go of the locks; a copy not removed stays for the next start
    CRecoveryStore(const CRecoveryStore&) = delete;
    CRecoveryStore& operator=(const CRecoveryStore&) = delete;

    // "recovery/" in the user's data folder.
    static std::string DefaultFolder();
    const std::string& Folder() const { return m_strFolder; }

    // This editor's own copy and the file holding its original path. The
    // lock is taken first; false when the folder cannot be made or locked.
    bool PrepareOwnCopy();
    std::string OwnCopyPath() const;
    std::string OwnOriginPath() const;
    // Removes this editor's copy (its lock stays while the editor runs).
    void RemoveOwnCopy();

    // The copies that editors which no longer run left behind, newest
    // first. Each one stays locked by this editor, so that no other editor
    // starting meanwhile offers it too, until it is discarded, taken over or
    // let go.
    std::vector<CRecoveryCopy> ClaimLeftBehind();
    // Removes a claimed copy for good.
    void Discard(const CRecoveryCopy& copy);
    // A claimed copy becomes this editor's own: the next autosave replaces
    // it, a save removes it. This editor's earlier copy is removed.
    void TakeOver(const CRecoveryCopy& copy);
    // A claimed copy stays for a later start.
    void LetGo(const CRecoveryCopy& copy);

    // The original path written beside a copy; empty when untitled.
    static std::string ReadOrigin(const std::string& originPath);

private:
    std::string PathOf(const QString& id, const char* suffix) const;
    std::unique_ptr<QLockFile> TryLock(const QString& id) const;
    void RemoveFiles(const QString& id) const;

    std::string m_strFolder;
    QString m_strOwnId;
    std::unique_ptr<QLockFile> m_ownLock;
    std::map<QString, std::unique_ptr<QLockFile>> m_claimed;
};
