/*
 * Ties autosave, recovery, backups and their options to one editor window. The constructor
 * connects the parts and applies the stored options; after that the settings dialog changes them
 * through the same ApplyOptions. Recovery runs through the autosave's store: copies are claimed,
 * shown in a dialog, and then either released or taken over as this editor's own. BeforeSave
 * reports a failed backup and returns normally, so the caller can go on saving.
 */
#include "ui/WorkGuard.h"

#include <algorithm>
#include <chrono>
#include <new>

#include <QDir>
#include <QSettings>

#include "dialogs/RecoveryDlg.h"
#include "editing/Autosave.h"
#include "editing/ByteText.h"
#include "editing/DialogRunner.h"
#include "editing/EditorDocument.h"
#include "textio/BackupCopy.h"
#include "textio/DataFolder.h"
#include "textio/FileError.h"
#include "ui/CommandTable.h"
#include "ui/KorvelApp.h"
#include "ui/KorvelView.h"
#include "ui/MainFrame.h"
#include "ui/RestoredBar.h"

namespace {

const char* const kAutosaveKey = "Options/AutosaveMinutes";
const char* const kBackupsKey = "Options/KeepBackups";
// For tests of the real program: an interval in milliseconds in place of
// the author's minutes.
const char* const kIntervalOverride = "KORVEL_AUTOSAVE_INTERVAL_MS";

QSettings Settings() { return QSettings(kSettingsOrganization, kSettingsApplication); }

std::chrono::milliseconds IntervalFor(const CWorkOptions& options)
{
    // An unset variable, or one that is no integer, leaves overridden false and the minutes apply;
    // 500 gives half a second.
    bool overridden = false;
    const int milliseconds = qEnvironmentVariableIntValue(kIntervalOverride, &overridden);
    if (overridden)
        return std::chrono::milliseconds(milliseconds);
    return std::chrono::minutes(options.m_nAutosaveMinutes);
}

}  // namespace

CWorkGuard::CWorkGuard(CEditorDocument& editor, CMainFrame& frame, CKorvelView& canvas, CDialogRunner& runner,
                       const std::string& recoveryFolder, QObject* parent)
    : QObject(parent), m_editor(editor), m_frame(frame), m_runner(runner),
      m_pAutosave(new CAutosave(editor, recoveryFolder, this)), m_pBar(new CRestoredBar)
{
    m_pAutosave->SetAsideSource([&canvas] { return canvas.DraggedAside(); });
    connect(m_pAutosave, &CAutosave::copyFailed, &frame, &CMainFrame::ShowPassingMessage);
    // The bar is created without a parent; the frame takes it over here.
    m_frame.AddBarAboveViews(m_pBar);
    m_pBar->hide();
    connect(m_pBar, &CRestoredBar::saveRequested, this, &CWorkGuard::saveRequested);
    connect(&editor, &CEditorDocument::saved, m_pBar, &QWidget::hide);
    connect(&editor, &CEditorDocument::documentReplaced, m_pBar, &QWidget::hide);
    m_frame.Handle(ID_TOOLS_OPTIONS, [this] { EditOptions(); });
    ApplyOptions(StoredOptions());
}

CWorkGuard::~CWorkGuard() = default;

CWorkOptions CWorkGuard::StoredOptions()
{
    const QSettings settings = Settings();
    const CWorkOptions defaults;
    // A value that does not read as a number becomes 0, and the clamp turns 90 into 60 and -5 into
    // 0.
    const int minutes = settings.value(kAutosaveKey, defaults.m_nAutosaveMinutes).toInt();
    return CWorkOptions{std::clamp(minutes, 0, 60), settings.value(kBackupsKey, defaults.m_bKeepBackups).toBool()};
}

void CWorkGuard::ApplyOptions(const CWorkOptions& options)
{
    m_pAutosave->SetInterval(IntervalFor(options));
    m_bKeepBackups = options.m_bKeepBackups;
}

void CWorkGuard::EditOptions()
{
    COptionsDlg dialog(StoredOptions(), &m_frame);
    // Cancelling leaves both the stored settings and the running options untouched.
    if (m_runner.Exec(dialog) != QDialog::Accepted)
        return;
    const CWorkOptions options = dialog.Options();
    QSettings settings = Settings();
    settings.setValue(kAutosaveKey, options.m_nAutosaveMinutes);
    settings.setValue(kBackupsKey, options.m_bKeepBackups);
    ApplyOptions(options);
}

void CWorkGuard::OfferRecovery()
{
    CRecoveryStore& store = m_pAutosave->Store();
    std::vector<CRecoveryCopy> copies = store.ClaimLeftBehind();
    if (copies.empty())
        return;
    CRecoveryDlg dialog(store, std::move(copies), m_runner, &m_frame);
    m_runner.Exec(dialog);
    // What the dialog leaves over must be released here, as ClaimLeftBehind claimed it for this
    // editor.
    for (const CRecoveryCopy& copy : dialog.Remaining())
        store.LetGo(copy);
    if (dialog.Chosen())
        Recover(*dialog.Chosen());
}

// The copy is read as a script of its own, then counts as unsaved work on
// its file; it stays this editor's copy until the script is saved.
void CWorkGuard::Recover(const CRecoveryCopy& copy)
{
    CRecoveryStore& store = m_pAutosave->Store();
    try {
        m_editor.Open(copy.m_strCopyPath);
    } catch (const CFileError& error) {
        // The copy is released, not taken over, so the editor does not adopt a copy whose text it
        // failed to load.
        m_runner.Message(&m_frame, QStringLiteral("Korvel"), TextFromBytes(error.what()));
        store.LetGo(copy);
        return;
    } catch (const std::bad_alloc&) {
        m_runner.Message(&m_frame, QStringLiteral("Korvel"),
                         tr("There is not enough memory to recover \"%1\".").arg(RecoveryCopyName(copy)));
        store.LetGo(copy);
        return;
    }
    // Open was given the copy's path, so the script is tied back to its original file here.
    m_editor.MarkRestored(copy.m_strOriginalPath);
    store.TakeOver(copy);
    // documentReplaced hides the bar, so it is shown after the opening.
    m_pBar->show();
}

void CWorkGuard::BeforeSave(const QString& path)
{
    if (!m_bKeepBackups)
        return;
    const std::string data = UserDataFolder();
    try {
        // With no user data folder the second argument is empty; "backups/" alone would be a path
        // relative to the working directory.
        KeepPreviousVersion(PathToBytes(path), data.empty() ? std::string() : data + "backups/");
    } catch (const CFileError& error) {
        m_runner.Message(&m_frame, QStringLiteral("Korvel"),
                         tr("The previous version of \"%1\" could not be kept: %2")
                             .arg(QDir::toNativeSeparators(path), TextFromBytes(error.what())));
    }
}

void CWorkGuard::Closing() { m_pAutosave->RemoveCopy(); }
