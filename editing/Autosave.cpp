/*
 * Writes a recovery copy of a changed script on a worker thread while the interface stays usable.
 * The timer leads through SaveNow to StartJob, and RunSlice then lends the script to the worker
 * for short slices, blocking until it is handed back. Once the text is complete, the worker writes
 * the files by itself and posts Written to the interface thread. A change between slices starts
 * the text over, and a script no longer modified has its copy removed. m_job holds the one job
 * there can be at a time.
 */
#include "editing/Autosave.h"

#include <condition_variable>
#include <mutex>
#include <new>
#include <thread>

#include "editing/ByteText.h"
#include "editing/EditorDocument.h"
#include "textio/FileError.h"
#include "textio/TextFile.h"
#include "xalo/DocumentFile.h"

namespace {

using Clock = std::chrono::steady_clock;

// Thrown on the worker where it waits, to unwind the writing of a text
// that is no longer wanted without touching the script again.
struct CAbandoned {};

// Two absent values are the same, one absent is a difference. Elements are compared by address,
// not by content.
bool SameAside(const std::optional<CElementAside>& a, const std::optional<CElementAside>& b)
{
    if (!a || !b)
        return a.has_value() == b.has_value();
    return a->m_pSequence == b->m_pSequence && a->m_nIndex == b->m_nIndex && a->m_pElement == b->m_pElement;
}

void WriteTextFile(const std::string& path, const std::string& text, const std::string& spareFolder)
{
    CTextFileWriter file(path, CTextFileWriter::Durability::SyncToDisk, spareFolder);
    file.Write(text);
    // Reached only when Write succeeded; an exception there leaves before the commit.
    file.Commit();
}

}  // namespace

// The hand-over between the interface thread and the worker: the worker
// reads the script only in state kRunning, which the interface thread sets
// and then waits out.
struct CAutosave::CJob {
    // RunSlice sets kRunning, PauseIfDue returns to kWaiting, and kWriting is set once by the
    // worker and is final.
    enum class EState { kWaiting, kRunning, kWriting };

    std::mutex mutex;
    std::condition_variable wake;
    EState state = EState::kWaiting;
    bool abandoned = false;
    // The worker reads this without the mutex, which works because it is written only while the
    // worker waits for its turn.
    Clock::time_point sliceEnd;
    std::optional<CElementAside> aside;
    std::thread thread;

    // On the worker: until the interface thread hands over or gives up.
    void WaitForTurn(std::unique_lock<std::mutex>& lock)
    {
        // The condition is checked before sleeping, so a hand-over that came before the worker got
        // here is not missed.
        wake.wait(lock, [this] { return state == EState::kRunning || abandoned; });
        if (abandoned)
            throw CAbandoned{};
    }
    // XaloLines calls this as it builds the text. When the job is abandoned, the exception passes
    // from here out through XaloLines.
    void PauseIfDue()
    {
        if (Clock::now() < sliceEnd)
            return;
        std::unique_lock lock(mutex);
        state = EState::kWaiting;
        wake.notify_all();
        WaitForTurn(lock);
    }
};

CAutosave::CAutosave(CEditorDocument& editor, std::string storeFolder, QObject* parent)
    : QObject(parent), m_editor(editor), m_store(std::move(storeFolder))
{
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &CAutosave::SaveNow);
    m_sliceTimer.setSingleShot(true);
    m_sliceTimer.setInterval(0);
    connect(&m_sliceTimer, &QTimer::timeout, this, &CAutosave::RunSlice);
    connect(&editor, &CEditorDocument::scriptChanged, this, &CAutosave::ScriptTouched);
    connect(&editor, &CEditorDocument::modifiedChanged, this, &CAutosave::ModifiedChanged);
    // Any change, even one whose scriptChanged is still to come, stops the
    // reading; the script is about to go away on a replacement.
    const auto touched = [this] { m_bTouched = true; };
    connect(&editor, &CEditorDocument::elementInserted, this, touched);
    connect(&editor, &CEditorDocument::elementAboutToBeRemoved, this, touched);
    connect(&editor, &CEditorDocument::elementChanged, this, touched);
    connect(&editor, &CEditorDocument::agentAdded, this, touched);
    connect(&editor, &CEditorDocument::agentRemoved, this, touched);
    connect(&editor, &CEditorDocument::agentChanged, this, touched);
    connect(&editor, &CEditorDocument::pageAdded, this, touched);
    connect(&editor, &CEditorDocument::pageRemoved, this, touched);
    connect(&editor, &CEditorDocument::pageChanged, this, touched);
    connect(&editor, &CEditorDocument::spotAdded, this, touched);
    connect(&editor, &CEditorDocument::spotRemoved, this, touched);
    connect(&editor, &CEditorDocument::labelsChanged, this, touched);
    connect(&editor, &CEditorDocument::aboutToReplace, this, [this] {
        if (Snapshotting())
            Abandon();
    });
}

// The worker never touches the script unless the interface thread waits for
// it, so it may outlive the script here: it only has to be stopped.
CAutosave::~CAutosave()
{
    if (Snapshotting())
        Abandon();
    else if (m_job)
        m_job->thread.join();
    // A queued Written is discarded once its receiver is destroyed, so a removal still owed has to
    // happen here.
    if (m_bRemoveAfterWriting)
        m_store.RemoveOwnCopy();
}

// An interval of 0 turns the timer off.
void CAutosave::SetInterval(std::chrono::milliseconds interval)
{
    m_interval = interval;
    m_timer.stop();
    if (m_interval.count() > 0) {
        m_timer.setInterval(m_interval);
        if (m_editor.IsModified())
            m_timer.start();
    }
}

void CAutosave::ScriptTouched()
{
    m_bTouched = true;
    // A running timer is not restarted, so steady typing cannot keep putting the copy off.
    if (m_interval.count() > 0 && m_editor.IsModified() && !m_timer.isActive())
        m_timer.start();
}

void CAutosave::ModifiedChanged(bool modified)
{
    if (modified)
        ScriptTouched();
    else
        RemoveCopy();
}

void CAutosave::RemoveCopy()
{
    m_timer.stop();
    m_bAgain = false;
    if (Snapshotting())
        Abandon();
    // After Abandon there is no job and the copy goes at once. A job still here is writing and
    // would create the file again, so Written removes it afterwards.
    if (m_job)
        m_bRemoveAfterWriting = true;
    else
        m_store.RemoveOwnCopy();
}

void CAutosave::SaveNow()
{
    if (!m_editor.IsModified() || Snapshotting())
        return;
    if (m_job) {
        // The running job is past reading the script, so newer changes need another round, which
        // Written starts.
        m_bAgain = true;
        return;
    }
    StartJob();
}

// No mutex is needed: the worker changes the state only out of kRunning, and during that time this
// thread waits in RunSlice.
bool CAutosave::Snapshotting() const
{
    return m_job && m_job->state != CJob::EState::kWriting;
}

bool CAutosave::ScriptMovedOn() const
{
    return m_bTouched || !SameAside(m_job->aside, m_asideSource ? m_asideSource() : std::nullopt);
}

void CAutosave::StartJob()
{
    if (!m_store.PrepareOwnCopy()) {
        emit copyFailed(tr("No recovery copy can be written into \"%1\".")
                            .arg(PathFromBytes(m_store.Folder())));
        return;
    }
    m_bTouched = false;
    m_bRemoveAfterWriting = false;
    m_job = std::make_unique<CJob>();
    CJob& job = *m_job;
    job.aside = m_asideSource ? m_asideSource() : std::nullopt;
    const CKorvelDoc& document = m_editor.Doc();
    // The worker gets copies of the paths, so it needs neither m_editor nor m_store.
    const std::string originalPath = m_editor.Path();
    const std::string copyPath = m_store.OwnCopyPath();
    const std::string originPath = m_store.OwnOriginPath();
    const std::string folder = m_store.Folder();
    job.thread = std::thread([this, &job, &document, originalPath, copyPath, originPath, folder] {
        std::string text;
        QString error;
        try {
            std::unique_lock lock(job.mutex);
            job.WaitForTurn(lock);
            lock.unlock();
            text = XaloLines(document, job.aside ? &*job.aside : nullptr, [&job] { job.PauseIfDue(); });
        } catch (const CAbandoned&) {
            // No Written is posted on this way out; Abandon joins the thread and drops the job
            // itself.
            return;
        } catch (const std::bad_alloc&) {
            error = tr("There is not enough memory for a recovery copy.");
        }
        {
            // Also reached when memory ran out, or RunSlice would wait forever for the state to
            // leave kRunning.
            std::lock_guard lock(job.mutex);
            job.state = CJob::EState::kWriting;
        }
        job.wake.notify_all();
        // The script is not read from here on.
        if (error.isEmpty()) {
            try {
                // The origin goes first, so a failure here means that the copy is not written
                // either.
                WriteTextFile(originPath, originalPath + "\n", folder);
                WriteTextFile(copyPath, text, folder);
            } catch (const CFileError& failure) {
                error = TextFromBytes(failure.what());
            } catch (const std::bad_alloc&) {
                error = tr("There is not enough memory for a recovery copy.");
            }
        }
        QMetaObject::invokeMethod(this, [this, error] { Written(error); }, Qt::QueuedConnection);
    });
    // The worker is waiting for its first turn, and the slice timer starts only from within
    // RunSlice.
    RunSlice();
}

// One slice of the text; the next follows once the events that came
// meanwhile are handled.
void CAutosave::RunSlice()
{
    if (!Snapshotting())
        return;
    if (ScriptMovedOn()) {
        Abandon();
        StartJob();
        return;
    }
    CJob& job = *m_job;
    std::unique_lock lock(job.mutex);
    job.sliceEnd = Clock::now() + m_slice;
    job.state = CJob::EState::kRunning;
    job.wake.notify_all();
    // wait releases the mutex, so the worker can take it. This thread stays blocked until the
    // worker pauses or has finished reading.
    job.wake.wait(lock, [&job] { return job.state != CJob::EState::kRunning; });
    if (job.state == CJob::EState::kWaiting)
        m_sliceTimer.start();
}

void CAutosave::Abandon()
{
    m_sliceTimer.stop();
    {
        // The lock ends before the join: the worker needs the mutex to wake up, and holding it
        // would leave both threads stuck.
        std::lock_guard lock(m_job->mutex);
        m_job->abandoned = true;
    }
    m_job->wake.notify_all();
    m_job->thread.join();
    m_job.reset();
}

void CAutosave::Written(const QString& error)
{
    // Posting this call was the worker's last act, so the join is short.
    m_job->thread.join();
    m_job.reset();
    if (m_bRemoveAfterWriting) {
        m_bRemoveAfterWriting = false;
        m_store.RemoveOwnCopy();
        return;
    }
    if (error.isEmpty())
        emit copyWritten();
    else
        emit copyFailed(error);
    if (m_bAgain) {
        m_bAgain = false;
        SaveNow();
    }
}
