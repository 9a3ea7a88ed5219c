#pragma once
#include <memory>

#include <QDialog>
#include <QStringList>

namespace Ui { class NewValueDlg; }
class CFieldGuard;

// "New Value": one value for a consult, typed in a small box without a
// title bar that stands directly below the consult dialog. A value the
// consult has already is refused: only its first test could ever be taken.
class CNewValueDlg : public QDialog {
    Q_OBJECT
public:
    // `takenValues`: the values of the consult's other tests. With a
    // `value`, the box is "Rename Value" and starts with it.
    explicit CNewValueDlg(QWidget* parent, const QStringList& takenValues = {},
                          const QString& value = {});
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
