/*
 * Fills a form from the act element that Work<CActTag>() hands out and writes later changes
 * straight back into it, one slot per field. A field guard controls the OK button, combining the
 * rule for the action text with the condition that it is not empty. The fields are filled before
 * the slots are connected, so opening the dialog writes nothing back through them.
 */
#include "dialogs/ActDlg.h"

#include <QPushButton>

#include "dialogs/Completions.h"
#include "dialogs/FieldRules.h"
#include "editing/ByteText.h"
#include "model/AgentSystem.h"
#include "ui_ActDlg.h"

CActDlg::CActDlg(QWidget* parent, const CActTag& element, CKorvelDoc& doc, CDialogRunner& runner)
    : CSettingsDlg(parent, element, doc, runner), m_ui(new Ui::ActDlg)
{
    m_ui->setupUi(this);
    const CActTag& act = Work<CActTag>();
    FillAgents(m_ui->agentCombo);
    SelectAgent(m_ui->agentCombo, act.m_pAgent);
    m_ui->actionEdit->setText(TextFromBytes(act.m_strAct));
    OfferCompletions(m_ui->actionEdit, ActNamesUsed(doc));
    m_ui->actionEdit->setFocus();

    m_pGuard = new CFieldGuard(OkButton(), this);
    m_pGuard->Watch(m_ui->actionEdit, m_ui->actionRefusal,
                    FieldRules::ExceptOriginal(m_ui->actionEdit->text(), FieldRules::AttributeText));
    m_pGuard->SetCondition([this] { return !m_ui->actionEdit->text().isEmpty(); });

    connect(m_ui->agentCombo, &QComboBox::activated, this, &CActDlg::OnAgentChosen);
    connect(m_ui->actionEdit, &QLineEdit::textChanged, this, &CActDlg::OnActionChanged);
}

CActDlg::~CActDlg() = default;

QAbstractButton* CActDlg::OkButton() const
{
    return m_ui->buttons->button(QDialogButtonBox::Ok);
}

void CActDlg::OnAgentChosen(int index)
{
    // The element holds a pointer to its agent, so the chosen text is looked up again by id.
    Work<CActTag>().m_pAgent = AgentWithId(m_ui->agentCombo->itemText(index));
}

void CActDlg::OnActionChanged(const QString& text)
{
    SettingsText::Assign(Work<CActTag>().m_strAct, text);
    m_pGuard->Recheck();
}
