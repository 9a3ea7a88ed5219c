#pragma once
#include <memory>

#include <QDialog>

namespace Ui { class AddVariableTextDlg; }

// "Add Variable Text": a target variable whose value the speech would say.
// No script file can carry such a text, so the speak dialog keeps its
// button disabled; the dialog stays as the form for that future feature.
class CAddVariableTextDlg : public QDialog {
    Q_OBJECT
public:
    explicit CAddVariableTextDlg(QWidget* parent = nullptr);
    ~CAddVariableTextDlg() override;

private:
    std::unique_ptr<Ui::AddVariableTextDlg> m_ui;
};
