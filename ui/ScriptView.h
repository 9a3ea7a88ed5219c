#pragma once
#include <memory>
#include <string>

#include <QWidget>

class CEditorDocument;
class QPlainTextEdit;
namespace Ui { class ScriptView; }

// The script as read-only XALO text, with a 10-pixel margin around it. It
// follows the changes of the script while shown and catches up when shown
// again, so that edits made meanwhile cost no text.
class CScriptView : public QWidget {
    Q_OBJECT
public:
    // `document` outlives the view.
    explicit CScriptView(const CEditorDocument& document, QWidget* parent = nullptr);
    ~CScriptView() override;

    // Shows the text (CR LF line ends) with nothing selected.
    void SetXaloText(const std::string& text);
    QPlainTextEdit* TextBox() const;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void OnScriptChanged();
    void ShowScript();

    std::unique_ptr<Ui::ScriptView> m_ui;
    const CEditorDocument& m_document;
    bool m_bStale = true;   // the script changed since the text was written
};
