#pragma once
#include <memory>
#include <vector>

#include "dialogs/SettingsDlg.h"

namespace Ui { class ParDlg; }

// "Par Settings": the branches that run at the same time (two at least).
class CParDlg : public CSettingsDlg {
    Q_OBJECT
public:
    CParDlg(QWidget* parent, const CParTag& element, CKorvelDoc& doc, CDialogRunner& runner);
    ~CParDlg() override;

    CElementSettings TakeSettings(CParkedParts& parked) override;

protected:
    QAbstractButton* OkButton() const override;

private:
    CParTag& Par() { return Work<CParTag>(); }
    void UpdateButtons();
    void OnAddSeq();
    void OnRemoveSeq();

    std::unique_ptr<Ui::ParDlg> m_ui;
    // For each working branch, the element's branch it copies, or null for
    // a new one: the element keeps its own branches with their elements.
    std::vector<CSeqTag*> m_origins;
};
