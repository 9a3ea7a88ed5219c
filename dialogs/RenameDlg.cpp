/*
 * Joins a naming rule from the caller to a text field: the rule judges the text, and its refusal
 * is turned into words for the guard.
 */
#include "dialogs/RenameDlg.h"

#include <QPushButton>

#include "dialogs/FieldRules.h"
#include "editing/NameRefusalText.h"
#include "ui_RenameDlg.h"

CRenameDlg::CRenameDlg(QWidget* parent, const QString& title, const QString& name, Rule rule)
    : QDialog(parent), m_ui(new Ui::RenameDlg)
{
    m_ui->setupUi(this);
    setWindowTitle(title);
    m_ui->nameEdit->setText(name);
    m_ui->nameEdit->selectAll();
    m_ui->nameEdit->setFocus();
    m_pGuard = new CFieldGuard(m_ui->buttons->button(QDialogButtonBox::Ok), this);
    // The check owns the rule, so whatever the rule refers to must live as long as the dialog.
    m_pGuard->Watch(m_ui->nameEdit, m_ui->nameExplanation,
                    [rule = std::move(rule)](const QString& value) {
                        return NameRefusalText(rule(value), value);
                    });
}

CRenameDlg::~CRenameDlg() = default;

QString CRenameDlg::Name() const
{
    return m_ui->nameEdit->text();
}
