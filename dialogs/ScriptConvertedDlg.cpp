/*
 * Builds the dialog from its form; the destructor sits where the form class is complete, as
 * unique_ptr requires.
 */
#include "dialogs/ScriptConvertedDlg.h"

#include "ui_ScriptConvertedDlg.h"

CScriptConvertedDlg::CScriptConvertedDlg(QWidget* parent) : QDialog(parent), m_ui(new Ui::ScriptConvertedDlg)
{
    m_ui->setupUi(this);
}

CScriptConvertedDlg::~CScriptConvertedDlg() = default;
