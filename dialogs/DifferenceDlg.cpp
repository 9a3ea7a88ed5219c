/*
 * Shows a heading and a difference text, in a fixed-width font so that columns line up and as
 * plain text so that markup stays literal.
 */
#include "dialogs/DifferenceDlg.h"

#include <QFontDatabase>

#include "ui_DifferenceDlg.h"

CDifferenceDlg::CDifferenceDlg(const QString& heading, const QString& difference, QWidget* parent)
    : QDialog(parent), m_ui(new Ui::DifferenceDlg)
{
    m_ui->setupUi(this);
    m_ui->heading->setText(heading);
    m_ui->difference->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    m_ui->difference->setPlainText(difference);
}

CDifferenceDlg::~CDifferenceDlg() = default;
