/*
 * Offers one button per element kind and ends as accepted on the first click, leaving the kind for
 * the caller to read.
 */
#include "dialogs/AddNewActionDlg.h"

#include <QPushButton>

#include "ui_AddNewActionDlg.h"

CAddNewActionDlg::CAddNewActionDlg(QWidget* parent)
    : QDialog(parent), m_ui(new Ui::AddNewActionDlg)
{
    m_ui->setupUi(this);
    const std::pair<QPushButton*, const char*> kinds[] = {
        {m_ui->addSpeakButton, "Speak"},     {m_ui->addThinkButton, "Think"},
        {m_ui->addMoveButton, "Move"},       {m_ui->addEmotionButton, "Emotion"},
        {m_ui->addActButton, "Act"},         {m_ui->addExecuteButton, "Execute"},
        {m_ui->addWaitButton, "Wait"},       {m_ui->addPauseButton, "Pause"},
        {m_ui->addLabelButton, "Label"},     {m_ui->addGotoButton, "Goto"},
        {m_ui->addConsultButton, "Consult"}, {m_ui->addParButton, "Par"},
    };
    // Each lambda keeps its own QString copy of the kind, since the table is gone once the
    // constructor returns.
    for (const auto& [button, kind] : kinds)
        connect(button, &QPushButton::clicked, this, [this, kind = QString(kind)] { Choose(kind); });
}

CAddNewActionDlg::~CAddNewActionDlg() = default;

void CAddNewActionDlg::Choose(const QString& kind)
{
    // Stored before accept() ends the dialog; closing it any other way leaves the kind empty.
    m_strKind = kind;
    accept();
}
