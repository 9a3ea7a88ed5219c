/*
 * Collects messages as bytes and turns them into list rows when the dialog runs. Rows stay in the
 * list, so a later run with new messages appends to them.
 */
#include "dialogs/ErrorDialog.h"

#include "editing/ByteText.h"
#include "editing/DialogRunner.h"
#include "ui_ErrorDialog.h"

CErrorDialog::CErrorDialog(QWidget* parent) : QDialog(parent), m_ui(new Ui::ErrorDialog)
{
    m_ui->setupUi(this);
}

CErrorDialog::~CErrorDialog() = default;

void CErrorDialog::AddMessage(const std::string& text) { m_messages.push_back(text); }

int CErrorDialog::DoModal(CDialogRunner& runner)
{
    if (m_messages.empty())
        return Accepted;
    for (const std::string& message : m_messages)
        m_ui->messageList->addItem(TextFromBytes(message));
    // Emptied before running, so that a later call does not list the same messages twice.
    m_messages.clear();
    return runner.Exec(*this);
}

QStringList CErrorDialog::Rows() const
{
    QStringList rows;
    for (int i = 0; i < m_ui->messageList->count(); ++i)
        rows << m_ui->messageList->item(i)->text();
    return rows;
}
