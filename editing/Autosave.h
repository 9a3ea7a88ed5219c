#pragma once
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <QObject>
#include <QString>
#include <QTimer>

#include "editing/RecoveryStore.h"
#include "xalo/XaloWriter.h"

class CEditorDocument;

// Writes the modified script to this editor's recovery copy one interval
// after the first change since the last copy or save, so that no change is
// older than an interval when the editor dies. A save, or the script
// becoming unmodified otherwise, removes the copy.
//
// The text is made on a thread of its own but only while the interface
// thread waits for it, a few milliseconds at a time: between those slices
// the interface thread handles its events, and a change of the script in
// the meantime makes the copy start again from the script as it is then.
// So the script is never read while it changes, and no event waits for
// more than a slice. Writing the text to the file, which takes longest,
// runs beside the interface thread.
class CAutosave : public QObject {
    Q_OBJECT
public:
    // The element a drag holds out of the script, if any.
    using AsideSource = std::function<std::optional<CElementAside>()>;

    // The copies go to `store`'s folder. Off until an interval is set.
    CAutosave(CEditorDocument& editor, std::string storeFolder, QObject* parent = nullptr);
    ~CAutosave() override;

    CRecoveryStore& Store() { return m_store; }

    // Zero switches the autosave off; a copy already written stays.
    void SetInterval(std::chrono::milliseconds interval);
    std::chrono::milliseconds Interval() const { return m_interval; }
    bool IsPending() const { return m_timer.isActive(); }
    // A copy is being made from the script, which it reads slice by slice.
    bool IsReadingScript() const { return Snapshotting(); }
    // How long the interface thread lends itself to the text at a time;
    // 4 ms unless set. Zero makes every element a slice of its own.
    void SetSlice(std::chrono::microseconds slice) { m_slice = slice; }
    void SetAsideSource(AsideSource source) { m_asideSource = std::move(source); }

    // Starts a copy at once when the script is modified.
    void SaveNow();
    // The script is closed without saving: no copy stays.
    void RemoveCopy();

signals:
    void copyWritten();
    void copyFailed(const QString& message);

private:
    struct CJob;

    void ScriptTouched();
    void ModifiedChanged(bool modified);
    void StartJob();
    void RunSlice();
    void Abandon();
    bool Snapshotting() const;
    bool ScriptMovedOn() const;
    void Written(const QString& error);

    CEditorDocument& m_editor;
    CRecoveryStore m_store;
    QTimer m_timer;
    QTimer m_sliceTimer;   // the next slice, after the events that came meanwhile
    std::chrono::milliseconds m_interval{0};
    std::chrono::microseconds m_slice{4000};
    AsideSource m_asideSource;
    std::unique_ptr<CJob> m_job;
    bool m_bTouched = false;             // the script changed since the job began
    bool m_bAgain = false;               // a copy is due once the one being written is done
    bool m_bRemoveAfterWriting = false;  // the copy being written is no longer wanted
};
