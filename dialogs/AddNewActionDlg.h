#pragma once
#include <memory>

#include <QDialog>
#include <QString>

namespace Ui { class AddNewActionDlg; }

// "Add New Action": a button per element kind that can be inserted. Each
// closes the chooser; the kind chosen, by the name its elements carry
// ("Speak", ..., "Goto", "Consult", "Par"), is what the caller makes an
// element of and opens the settings of.
class CAddNewActionDlg : public QDialog {
    Q_OBJECT
public:
    explicit CAddNewActionDlg(QWidget* parent = nullptr);
    ~CAddNewActionDlg() override;

    // The element kind chosen, or empty when the chooser was closed.
    QString ChosenKind() const { return m_strKind; }

private:
    void Choose(const QString& kind);

    std::unique_ptr<Ui::AddNewActionDlg> m_ui;
    QString m_strKind;
};
