/*
 * Declares a dialog that holds nothing but its generated form, kept behind a forward-declared
 * type.
 */
#pragma once
#include <memory>

#include <QDialog>

namespace Ui { class AboutDlg; }

// The program's name and version.
class CAboutDlg : public QDialog {
    Q_OBJECT
public:
    explicit CAboutDlg(QWidget* parent = nullptr);
    ~CAboutDlg() override;

private:
    std::unique_ptr<Ui::AboutDlg> m_ui;
};
