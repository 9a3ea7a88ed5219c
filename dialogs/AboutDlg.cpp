/*
 * Builds the form and puts an icon of 48 by 48 pixels on it.
 */
#include "dialogs/AboutDlg.h"

#include <QIcon>

#include "ui_AboutDlg.h"

CAboutDlg::CAboutDlg(QWidget* parent) : QDialog(parent), m_ui(new Ui::AboutDlg)
{
    m_ui->setupUi(this);
    m_ui->icon->setPixmap(QIcon(":/icons/korvel.svg").pixmap(48, 48));
}

CAboutDlg::~CAboutDlg() = default;
