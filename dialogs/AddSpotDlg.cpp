/*
 * Asks for a spot's name and two coordinates. Add is enabled only while the three fields are
 * filled and the name guard accepts; accept() then converts the coordinates, so X() and Y() hold
 * the entered values only after the dialog was accepted.
 */
#include "dialogs/AddSpotDlg.h"

#include <QPushButton>

#include "dialogs/FieldRules.h"
#include "editing/DialogRunner.h"
#include "ui_AddSpotDlg.h"

CAddSpotDlg::CAddSpotDlg(const QStringList& usedNames, CDialogRunner& runner, QWidget* parent)
    : QDialog(parent), m_ui(new Ui::AddSpotDlg), m_runner(runner), m_usedNames(usedNames)
{
    m_ui->setupUi(this);
    m_ui->xEdit->setValidator(FieldRules::NewCoordinateValidator(m_ui->xEdit));
    m_ui->yEdit->setValidator(FieldRules::NewCoordinateValidator(m_ui->yEdit));
    m_pGuard = new CFieldGuard(m_ui->addButton, this);
    m_pGuard->Watch(m_ui->nameEdit, m_ui->nameExplanation, [this](const QString& name) {
        return FieldRules::UniqueName(name, m_usedNames);
    });
    for (QLineEdit* field : {m_ui->nameEdit, m_ui->xEdit, m_ui->yEdit})
        connect(field, &QLineEdit::textChanged, this, &CAddSpotDlg::UpdateAddButton);
    // No field has signalled a change yet, so the button's first state is set here.
    UpdateAddButton();
    m_ui->nameEdit->setFocus();
}

CAddSpotDlg::~CAddSpotDlg() = default;

QString CAddSpotDlg::Name() const { return m_ui->nameEdit->text(); }

void CAddSpotDlg::UpdateAddButton()
{
    m_ui->addButton->setEnabled(!m_ui->nameEdit->text().isEmpty() &&
                                !m_ui->xEdit->text().isEmpty() &&
                                !m_ui->yEdit->text().isEmpty() && m_pGuard->AllAccepted());
}

void CAddSpotDlg::accept()
{
    for (auto [field, value] : {std::pair{m_ui->xEdit, &m_nX}, std::pair{m_ui->yEdit, &m_nY}}) {
        bool ok = false;
        *value = field->text().toInt(&ok);
        // A value such as 3000000000 or a lone "-" fails in toInt. Returning without
        // QDialog::accept() keeps the dialog open with the offending field selected for retyping.
        if (!ok) {
            m_runner.Message(this, QStringLiteral("Korvel"), tr("Please enter an integer."));
            field->setFocus();
            field->selectAll();
            return;
        }
    }
    QDialog::accept();
}
