/*
 * One form serves two kinds of element that each hold a single target string. The constructors
 * differ in the string m_pTarget points to and in the wording; Open does the rest and writes typed
 * or chosen text straight through that pointer. m_pTarget must be set before Open, which reads it.
 */
#include "dialogs/TargetDlg.h"

#include <QLineEdit>
#include <QPushButton>

#include "dialogs/FieldRules.h"
#include "editing/ByteText.h"
#include "ui_TargetDlg.h"

CTargetDlg::CTargetDlg(QWidget* parent, const CExecuteTag& element, CKorvelDoc& doc,
                       CDialogRunner& runner)
    : CSettingsDlg(parent, element, doc, runner), m_ui(new Ui::TargetDlg)
{
    m_pTarget = &Work<CExecuteTag>().m_strTarget;
    Open(tr("Execute Settings"), tr("Target to execute:"));
}

CTargetDlg::CTargetDlg(QWidget* parent, const CWaitTag& element, CKorvelDoc& doc,
                       CDialogRunner& runner)
    : CSettingsDlg(parent, element, doc, runner), m_ui(new Ui::TargetDlg)
{
    m_pTarget = &Work<CWaitTag>().m_strTarget;
    Open(tr("Wait Settings"), tr("Variable:"));
}

CTargetDlg::~CTargetDlg() = default;

QAbstractButton* CTargetDlg::OkButton() const
{
    return m_ui->buttons->button(QDialogButtonBox::Ok);
}

void CTargetDlg::Open(const QString& title, const QString& caption)
{
    m_ui->setupUi(this);
    setWindowTitle(title);
    m_ui->targetLabel->setText(caption);
    QComboBox* combo = m_ui->targetCombo;
    combo->setCompleter(nullptr);   // typing must not be completed behind the author's back
    // The field inside the box is what a screen reader lands on.
    combo->lineEdit()->setAccessibleName(QString(caption).remove('&').remove(':'));
    FillTargets(combo);
    // Taken before the combo box is changed, because it is both the text to show and the original
    // passed to ExceptOriginal.
    const QString target = TextFromBytes(*m_pTarget);
    SettingsText::Select(combo, target);
    // A target typed earlier need not be among the pages' targets.
    combo->setEditText(target);
    combo->setFocus();

    m_pGuard = new CFieldGuard(OkButton(), this);
    m_pGuard->Watch(combo->lineEdit(), m_ui->targetRefusal,
                    FieldRules::ExceptOriginal(target, FieldRules::AttributeText));
    m_pGuard->SetCondition([combo] { return !combo->currentText().isEmpty(); });

    // Connected last, so filling and selecting above do not write to the working element. The text
    // is stored even when the guard objects to it.
    connect(combo, &QComboBox::editTextChanged, this, [this](const QString& text) {
        SettingsText::Assign(*m_pTarget, text);
        m_pGuard->Recheck();
    });
}
