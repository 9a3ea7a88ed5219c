/*
 * Builds a dialog whose whole content comes from its generated form.
 */
#include "dialogs/OverwriteDlg.h"

#include "ui_OverwriteDlg.h"

COverwriteDlg::COverwriteDlg(QWidget* parent) : QDialog(parent), m_ui(new Ui::OverwriteDlg)
{
    m_ui->setupUi(this);
}

COverwriteDlg::~COverwriteDlg() = default;
