/*
 * Folds the autosave check box and its minutes into one number, where 0 means switched off, both
 * when filling the controls and in Options().
 */
#include "dialogs/OptionsDlg.h"

#include "ui_OptionsDlg.h"

COptionsDlg::COptionsDlg(const CWorkOptions& options, QWidget* parent)
    : QDialog(parent), m_ui(new Ui::OptionsDlg)
{
    m_ui->setupUi(this);
    const bool autosave = options.m_nAutosaveMinutes > 0;
    m_ui->autosave->setChecked(autosave);
    m_ui->minutes->setEnabled(autosave);
    // A 0 is not put into the field, which then keeps the form's own value.
    if (autosave)
        m_ui->minutes->setValue(options.m_nAutosaveMinutes);
    m_ui->backups->setChecked(options.m_bKeepBackups);
}

COptionsDlg::~COptionsDlg() = default;

CWorkOptions COptionsDlg::Options() const
{
    return CWorkOptions{m_ui->autosave->isChecked() ? m_ui->minutes->value() : 0,
                        m_ui->backups->isChecked()};
}
