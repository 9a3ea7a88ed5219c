#pragma once
#include <memory>

#include "dialogs/SettingsDlg.h"

namespace Ui { class ActDlg; }
class CFieldGuard;

// "Act Settings": the agent and the animation it plays.
class CActDlg : public CSettingsDlg {
    Q_OBJECT
public:
    CActDlg(QWidget* parent, const CActTag& element, CKorvelDoc& doc, CDialogRunner& runner);
    ~CActDlg() override;

protected:
    QAbstractButton* OkButton() const override;

private:
    void OnAgentChosen(int index);
    void OnActionChanged(const QString& text);

    std::unique_ptr<Ui::ActDlg> m_ui;
    CFieldGuard* m_pGuard;   // owned by the dialog (Qt parent)
};
