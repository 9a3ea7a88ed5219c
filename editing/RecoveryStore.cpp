/*
 * Keeps the recovery copies in one folder and tells by lock files which of them belong to an
 * editor still running. PrepareOwnCopy comes before anything is written to this editor's own
 * paths. ClaimLeftBehind gathers the copies whose locks can be had, and Discard, TakeOver or LetGo
 * then settles each. Holding a QLockFile object holds the lock, so dropping it from m_ownLock or
 * m_claimed releases it.
 */
#include "editing/RecoveryStore.h"

#include <algorithm>

#include <QDir>
#include <QFileInfo>
#include <QLockFile>
#include <QUuid>

#include "editing/ByteText.h"
#include "textio/BackupCopy.h"
#include "textio/DataFolder.h"
#include "textio/FileError.h"
#include "textio/TextFile.h"

namespace {

const char* const kCopySuffix = ".xlo";
const char* const kOriginSuffix = ".origin";
const char* const kLockSuffix = ".lock";

}  // namespace

CRecoveryStore::CRecoveryStore(std::string folder)
    : m_strFolder(std::move(folder)), m_strOwnId(QUuid::createUuid().toString(QUuid::WithoutBraces))
{
}

// Defined here because the header only declares QLockFile, and destroying the unique_ptr members
// needs the whole type.
CRecoveryStore::~CRecoveryStore() = default;

std::string CRecoveryStore::DefaultFolder()
{
    const std::string data = UserDataFolder();
    // An empty data folder must stay empty: "recovery/" alone would be a path relative to the
    // working directory.
    return data.empty() ? std::string() : data + "recovery/";
}

std::string CRecoveryStore::PathOf(const QString& id, const char* suffix) const
{
    return m_strFolder + id.toStdString() + suffix;
}

// A lock that an editor holds for hours is never stale by its age: only a
// lock whose process is gone is.
std::unique_ptr<QLockFile> CRecoveryStore::TryLock(const QString& id) const
{
    auto lock = std::make_unique<QLockFile>(PathFromBytes(PathOf(id, kLockSuffix)));
    lock->setStaleLockTime(0);
    // Zero means one attempt without waiting, so a copy in use does not hold up the caller.
    if (!lock->tryLock(0))
        return nullptr;
    return lock;
}

bool CRecoveryStore::PrepareOwnCopy()
{
    // Once the lock is held, further calls cost nothing. After a failure it is still null, so the
    // next call tries again.
    if (m_ownLock)
        return true;
    if (m_strFolder.empty())
        return false;
    try {
        MakeFolders(m_strFolder);
    } catch (const CFileError&) {
        return false;
    }
    m_ownLock = TryLock(m_strOwnId);
    return m_ownLock != nullptr;
}

std::string CRecoveryStore::OwnCopyPath() const { return PathOf(m_strOwnId, kCopySuffix); }

std::string CRecoveryStore::OwnOriginPath() const { return PathOf(m_strOwnId, kOriginSuffix); }

void CRecoveryStore::RemoveFiles(const QString& id) const
{
    QFile::remove(PathFromBytes(PathOf(id, kCopySuffix)));
    QFile::remove(PathFromBytes(PathOf(id, kOriginSuffix)));
}

void CRecoveryStore::RemoveOwnCopy() { RemoveFiles(m_strOwnId); }

std::string CRecoveryStore::ReadOrigin(const std::string& originPath)
{
    try {
        const std::vector<std::string> lines = ReadAllLines(originPath);
        return lines.empty() ? std::string() : lines.front();
    } catch (const CFileError&) {
        // An origin file that cannot be read counts as untitled, so the copy itself can still be
        // offered.
        return {};
    }
}

std::vector<CRecoveryCopy> CRecoveryStore::ClaimLeftBehind()
{
    std::vector<CRecoveryCopy> copies;
    if (m_strFolder.empty())
        return copies;
    const QDir folder(PathFromBytes(m_strFolder));
    for (const QFileInfo& file : folder.entryInfoList({QString("*") + kCopySuffix}, QDir::Files)) {
        const QString id = file.completeBaseName();
        // Copies claimed earlier are passed over, so a second call returns only what has been left
        // behind since.
        if (id == m_strOwnId || m_claimed.count(id))
            continue;
        std::unique_ptr<QLockFile> lock = TryLock(id);
        if (!lock)
            continue;   // its editor still runs
        // The details are read only with the lock in hand, when no running editor should still be
        // writing these files.
        CRecoveryCopy copy{id, PathOf(id, kCopySuffix), ReadOrigin(PathOf(id, kOriginSuffix)),
                           file.lastModified()};
        m_claimed[id] = std::move(lock);
        copies.push_back(std::move(copy));
    }
    std::sort(copies.begin(), copies.end(),
              [](const CRecoveryCopy& a, const CRecoveryCopy& b) { return a.m_time > b.m_time; });
    return copies;
}

void CRecoveryStore::Discard(const CRecoveryCopy& copy)
{
    // The files go while the lock is still held; released first, it would let another editor claim
    // the copy in between.
    RemoveFiles(copy.m_strId);
    m_claimed.erase(copy.m_strId);   // the lock file goes with its unlocking
}

void CRecoveryStore::TakeOver(const CRecoveryCopy& copy)
{
    const auto claimed = m_claimed.find(copy.m_strId);
    if (claimed == m_claimed.end())
        return;
    // This must come before m_strOwnId changes, or it would delete the copy being taken over.
    // Replacing m_ownLock then releases the lock of the earlier id.
    RemoveOwnCopy();
    m_ownLock = std::move(claimed->second);
    m_claimed.erase(claimed);
    m_strOwnId = copy.m_strId;
}

void CRecoveryStore::LetGo(const CRecoveryCopy& copy) { m_claimed.erase(copy.m_strId); }
