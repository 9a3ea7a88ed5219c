#pragma once
#include <memory>
#include <string>

#include <QWidget>

class QPlainTextEdit;
namespace Ui { class ScriptView; }

// The script as read-only XALO text, with a 10-pixel margin around it.
class CScriptView : public QWidget {
    Q_OBJECT
public:
    explicit CScriptView(QWidget* parent = nullptr);
    ~CScriptView() override;

    // Shows the text (CR LF line ends) with nothing selected.
    void SetXaloText(const std::string& text);
    QPlainTextEdit* TextBox() const;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    std::unique_ptr<Ui::ScriptView> m_ui;
};
