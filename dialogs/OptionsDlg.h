#pragma once
#include <memory>

#include <QDialog>

namespace Ui { class OptionsDlg; }

// What the editor does to keep the author's work.
struct CWorkOptions {
    int m_nAutosaveMinutes = 2;   // 1 to 60; 0 for no recovery copies
    bool m_bKeepBackups = true;   // NAME.xlo~ on each save
};

// Tools > Options: the recovery copy's interval and the backups.
class COptionsDlg : public QDialog {
    Q_OBJECT
public:
    explicit COptionsDlg(const CWorkOptions& options, QWidget* parent = nullptr);
    ~COptionsDlg() override;

    CWorkOptions Options() const;

private:
    std::unique_ptr<Ui::OptionsDlg> m_ui;
};
