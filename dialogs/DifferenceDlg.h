#pragma once
#include <memory>

#include <QDialog>

namespace Ui { class DifferenceDlg; }

// A text difference to read: what a recovery copy changes against the
// file on disk.
class CDifferenceDlg : public QDialog {
    Q_OBJECT
public:
    CDifferenceDlg(const QString& heading, const QString& difference, QWidget* parent = nullptr);
    ~CDifferenceDlg() override;

private:
    std::unique_ptr<Ui::DifferenceDlg> m_ui;
};
