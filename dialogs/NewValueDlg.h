#pragma once
#include <memory>

#include <QDialog>

namespace Ui { class NewValueDlg; }
class CFieldGuard;

// "New Value": one value for a consult, typed in a small box without a
// title bar that stands directly below the consult dialog.
class CNewValueDlg : public QDialog {
    Q_OBJECT
public:
    explicit CNewValueDlg(QWidget* parent);
    ~CNewValueDlg() override;

    QString Value() const;
    // OK is enabled: a value is typed and the field accepts it.
    bool CanConfirm() const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    std::unique_ptr<Ui::NewValueDlg> m_ui;
    CFieldGuard* m_pGuard;   // owned by the dialog (Qt parent)
};
