#pragma once
#include <memory>

#include "dialogs/SettingsDlg.h"

namespace Ui { class GotoDlg; }

// "Go to Settings": the label to jump to, from the label registry.
class CGotoDlg : public CSettingsDlg {
    Q_OBJECT
public:
    CGotoDlg(QWidget* parent, const CGotoTag& element, CKorvelDoc& doc, CDialogRunner& runner);
    ~CGotoDlg() override;

protected:
    QAbstractButton* OkButton() const override;

private:
    std::unique_ptr<Ui::GotoDlg> m_ui;
};
