/*
 * Sets up the generated form and connects no signals of its own.
 */
#include "dialogs/AddVariableTextDlg.h"

#include "ui_AddVariableTextDlg.h"

CAddVariableTextDlg::CAddVariableTextDlg(QWidget* parent)
    : QDialog(parent), m_ui(new Ui::AddVariableTextDlg)
{
    m_ui->setupUi(this);
}

CAddVariableTextDlg::~CAddVariableTextDlg() = default;
