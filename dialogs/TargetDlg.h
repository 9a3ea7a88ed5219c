#pragma once
#include <memory>

#include "dialogs/SettingsDlg.h"

namespace Ui { class TargetDlg; }
class CFieldGuard;

// "Execute Settings" and "Wait Settings": one target, chosen among the
// pages' targets or typed.
class CTargetDlg : public CSettingsDlg {
    Q_OBJECT
public:
    CTargetDlg(QWidget* parent, const CExecuteTag& element, CKorvelDoc& doc, CDialogRunner& runner);
    CTargetDlg(QWidget* parent, const CWaitTag& element, CKorvelDoc& doc, CDialogRunner& runner);
    ~CTargetDlg() override;

protected:
    QAbstractButton* OkButton() const override;

private:
    void Open(const QString& title, const QString& caption);

    std::unique_ptr<Ui::TargetDlg> m_ui;
    std::string* m_pTarget = nullptr;   // the working element's target
    CFieldGuard* m_pGuard = nullptr;    // owned by the dialog (Qt parent)
};
