/*
 * Edits the pause of a working copy as digits in one text field. Each text change goes through
 * OnPauseChanged, which stores the number and switches OK; the range check waits until accept()
 * asks RefusedNumber.
 */
#include "dialogs/PauseDlg.h"

#include <QPushButton>
#include <QRegularExpressionValidator>

#include "ui_PauseDlg.h"

CPauseDlg::CPauseDlg(QWidget* parent, const CPauseTag& element, CKorvelDoc& doc,
                     CDialogRunner& runner)
    : CSettingsDlg(parent, element, doc, runner), m_ui(new Ui::PauseDlg)
{
    m_ui->setupUi(this);
    m_ui->pauseEdit->setValidator(
        new QRegularExpressionValidator(QRegularExpression("[0-9]*"), m_ui->pauseEdit));
    m_ui->pauseEdit->setText(QString::number(Work<CPauseTag>().m_nPause));
    m_ui->pauseEdit->selectAll();
    // Called by hand because the signal is connected only on the next line, so OK would not
    // reflect the initial value.
    OnPauseChanged(m_ui->pauseEdit->text());
    connect(m_ui->pauseEdit, &QLineEdit::textChanged, this, &CPauseDlg::OnPauseChanged);
}

CPauseDlg::~CPauseDlg() = default;

QAbstractButton* CPauseDlg::OkButton() const
{
    return m_ui->buttons->button(QDialogButtonBox::Ok);
}

QLineEdit* CPauseDlg::RefusedNumber(QString* message) const
{
    const QString refusal = RangeRefusal(m_ui->pauseEdit->text(), 0, kMaxPause);
    if (refusal.isEmpty())
        return nullptr;
    if (message)
        *message = refusal;
    return m_ui->pauseEdit;
}

void CPauseDlg::OnPauseChanged(const QString& text)
{
    // A value past the range is refused at OK with the standard message.
    const qint64 value = text.toLongLong();
    // 2147483648 is not stored but leaves OK enabled, so that accept() can show the range message.
    if (!text.isEmpty() && value <= kMaxPause)
        Work<CPauseTag>().m_nPause = int(value);
    OkButton()->setEnabled(!text.isEmpty() && value > 0);
}
