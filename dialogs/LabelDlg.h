#pragma once
#include <memory>

#include "dialogs/SettingsDlg.h"

namespace Ui { class LabelDlg; }
class CFieldGuard;

// "Label Settings": the label's name, unique among the script's labels.
class CLabelDlg : public CSettingsDlg {
    Q_OBJECT
public:
    CLabelDlg(QWidget* parent, const CLabelTag& element, CKorvelDoc& doc, CDialogRunner& runner);
    ~CLabelDlg() override;

protected:
    QAbstractButton* OkButton() const override;

private:
    // Names of the other labels of the script. A registered label that is
    // not in the tree is one a goto names and the file never defined: this
    // label may take its name, which is how the author defines it.
    QStringList NamesInUse() const;

    std::unique_ptr<Ui::LabelDlg> m_ui;
    CFieldGuard* m_pGuard;   // owned by the dialog (Qt parent)
};
