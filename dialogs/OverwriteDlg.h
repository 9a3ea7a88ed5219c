#pragma once
#include <memory>

#include <QDialog>

namespace Ui { class OverwriteDlg; }

// Asks before a conversion replaces the page written by an earlier one.
class COverwriteDlg : public QDialog {
    Q_OBJECT
public:
    explicit COverwriteDlg(QWidget* parent = nullptr);
    ~COverwriteDlg() override;

private:
    std::unique_ptr<Ui::OverwriteDlg> m_ui;
};
