/*
 * Keeps the OK button of a small frameless box in step with the one value typed into it. The
 * constructor sets the starting text and then hands the field to a guard with its checks; the
 * caller runs the box and reads Value() afterwards.
 */
#include "dialogs/NewValueDlg.h"

#include <QPushButton>

#include "dialogs/FieldRules.h"
#include "ui_NewValueDlg.h"

CNewValueDlg::CNewValueDlg(QWidget* parent, const QStringList& takenValues, const QString& value)
    : QDialog(parent), m_ui(new Ui::NewValueDlg)
{
    m_ui->setupUi(this);
    setWindowFlag(Qt::FramelessWindowHint);
    if (!value.isEmpty()) {
        setWindowTitle(tr("Rename Value"));
        m_ui->valueEdit->setText(value);
        m_ui->valueEdit->selectAll();
    }
    m_ui->valueEdit->setFocus();
    m_pGuard = new CFieldGuard(m_ui->buttons->button(QDialogButtonBox::Ok), this);
    // The list is captured by copy, as the check outlives the constructor's argument. The
    // comparison is case-sensitive: with "yes" taken, "yes" gets the message below, while "Yes"
    // goes on to the attribute rule.
    m_pGuard->Watch(m_ui->valueEdit, m_ui->valueRefusal, [takenValues](const QString& value) {
        if (takenValues.contains(value))
            return tr("This consult already has the value \"%1\".").arg(value);
        return FieldRules::AttributeText(value);
    });
    m_pGuard->SetCondition([this] { return !m_ui->valueEdit->text().isEmpty(); });
    connect(m_ui->valueEdit, &QLineEdit::textChanged, m_pGuard, &CFieldGuard::Recheck);
}

CNewValueDlg::~CNewValueDlg() = default;

QString CNewValueDlg::Value() const
{
    return m_ui->valueEdit->text();
}

bool CNewValueDlg::CanConfirm() const
{
    return m_ui->buttons->button(QDialogButtonBox::Ok)->isEnabled();
}

void CNewValueDlg::showEvent(QShowEvent* event)
{
    // Left edges aligned, the top at the parent window's bottom edge.
    if (const QWidget* parent = parentWidget()) {
        const QRect frame = parent->window()->frameGeometry();
        // QRect::bottom() is the last row inside the frame: a window at top 100 with height 50
        // gives 149, so the box starts at 150.
        move(frame.left(), frame.bottom() + 1);
    }
    QDialog::showEvent(event);
}
