#pragma once
#include <memory>
#include <optional>
#include <vector>

#include <QDialog>

#include "editing/RecoveryStore.h"

class CDialogRunner;
namespace Ui { class RecoveryDlg; }

// The recovery copies that editors left when they did not close: each with
// its file and the time of the copy. Recover takes the chosen one into the
// editor, Discard removes it for good, Show Difference shows what it changes
// against the file on disk. Copies left alone are offered again at the next
// start.
class CRecoveryDlg : public QDialog {
    Q_OBJECT
public:
    CRecoveryDlg(CRecoveryStore& store, std::vector<CRecoveryCopy> copies, CDialogRunner& runner,
                 QWidget* parent = nullptr);
    ~CRecoveryDlg() override;

    // The copy to recover, once Recover was pressed.
    const std::optional<CRecoveryCopy>& Chosen() const { return m_chosen; }
    // The copies neither recovered nor discarded.
    const std::vector<CRecoveryCopy>& Remaining() const { return m_copies; }

private:
    void Fill();
    void UpdateButtons();
    int CurrentRow() const;
    void OnRecover();
    void OnDiscard();
    void OnShowDifference();

    std::unique_ptr<Ui::RecoveryDlg> m_ui;
    CRecoveryStore& m_store;
    std::vector<CRecoveryCopy> m_copies;
    CDialogRunner& m_runner;
    std::optional<CRecoveryCopy> m_chosen;
};

// The name a copy is shown under: its file's path, or "Untitled".
QString RecoveryCopyName(const CRecoveryCopy& copy);
// The difference that Show Difference shows for `copy`, from the file on
// disk (or nothing, when it is gone) to the copy.
QString RecoveryDifference(const CRecoveryCopy& copy);
