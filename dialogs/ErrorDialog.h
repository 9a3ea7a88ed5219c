#pragma once
#include <memory>
#include <string>
#include <vector>

#include <QDialog>

class CDialogRunner;
namespace Ui { class ErrorDialog; }

// Lists the problems an opening found, one per row, in the order added.
class CErrorDialog : public QDialog {
    Q_OBJECT
public:
    explicit CErrorDialog(QWidget* parent = nullptr);
    ~CErrorDialog() override;

    void AddMessage(const std::string& text);
    // Shows nothing and accepts when there is no message; otherwise moves the
    // messages into the list and runs the dialog.
    int DoModal(CDialogRunner& runner);
    // The rows of the list as shown.
    QStringList Rows() const;

private:
    std::vector<std::string> m_messages;
    std::unique_ptr<Ui::ErrorDialog> m_ui;
};
