#pragma once
#include <memory>
#include <vector>

#include "dialogs/SettingsDlg.h"

namespace Ui { class ConsultDlg; }
class CFieldGuard;

// "Consult Settings": the variable to test and its possible values, one
// test per value.
class CConsultDlg : public CSettingsDlg {
    Q_OBJECT
public:
    CConsultDlg(QWidget* parent, const CConsultTag& element, CKorvelDoc& doc,
                CDialogRunner& runner);
    ~CConsultDlg() override;

    CElementSettings TakeSettings(CParkedParts& parked) override;

protected:
    QAbstractButton* OkButton() const override;

private:
    CConsultTag& Consult() { return Work<CConsultTag>(); }
    void UpdateRemove();
    void OnAddValue();
    void OnRemoveValue();
    // Another value for the selected test; its body stays as it is.
    void OnRenameValue();

    std::unique_ptr<Ui::ConsultDlg> m_ui;
    CFieldGuard* m_pGuard;   // owned by the dialog (Qt parent)
    // For each working test, the element's test it copies, or null for a
    // new one: the element keeps its own tests, bodies and all.
    std::vector<CTestTag*> m_origins;
};
