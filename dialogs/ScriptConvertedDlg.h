#pragma once
#include <memory>

#include <QDialog>

namespace Ui { class ScriptConvertedDlg; }

// Tells that the page is written and offers to launch the presentation
// (accepted) or to go back (rejected).
class CScriptConvertedDlg : public QDialog {
    Q_OBJECT
public:
    explicit CScriptConvertedDlg(QWidget* parent = nullptr);
    ~CScriptConvertedDlg() override;

private:
    std::unique_ptr<Ui::ScriptConvertedDlg> m_ui;
};
