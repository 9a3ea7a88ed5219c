#pragma once
#include <QObject>
#include <QString>

#include "dialogs/OptionsDlg.h"

class CAutosave;
class CDialogRunner;
class CEditorDocument;
class CKorvelView;
class CMainFrame;
class CRestoredBar;
struct CRecoveryCopy;

// What keeps the author's work when the editor dies or a save goes wrong:
// the autosave to a recovery copy, the offer of the copies left behind at
// start, the bar over a recovered script, the previous version kept on
// each save, and Tools > Options where the author sets them.
class CWorkGuard : public QObject {
    Q_OBJECT
public:
    // Copies go to `recoveryFolder` (ends with '/').
    CWorkGuard(CEditorDocument& editor, CMainFrame& frame, CKorvelView& canvas, CDialogRunner& runner,
               const std::string& recoveryFolder, QObject* parent = nullptr);
    ~CWorkGuard() override;

    CAutosave& Autosave() const { return *m_pAutosave; }
    CRestoredBar* RestoredBar() const { return m_pBar; }

    // As stored in the settings.
    static CWorkOptions StoredOptions();
    void ApplyOptions(const CWorkOptions& options);
    // Tools > Options.
    void EditOptions();

    // At start: the copies that editors which did not close left behind,
    // offered in one dialog.
    void OfferRecovery();
    // Before a save replaces the file at `path`: its previous version is kept
    // as NAME.xlo~ when the author wants it. A failure is told and the save
    // goes on.
    void BeforeSave(const QString& path);
    // The window closes, saved or not: no recovery copy stays.
    void Closing();

signals:
    // The bar's Save button.
    void saveRequested();

private:
    void Recover(const CRecoveryCopy& copy);

    CEditorDocument& m_editor;
    CMainFrame& m_frame;
    CDialogRunner& m_runner;
    CAutosave* m_pAutosave;   // child
    CRestoredBar* m_pBar;     // owned by the frame
    bool m_bKeepBackups = true;
};
