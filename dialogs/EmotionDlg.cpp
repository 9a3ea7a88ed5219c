/*
 * Edits a working list of assignments, each giving an agent an emotion and an intensity in
 * percent. Row i of the list shows assignment i, so each change goes to both. Selecting a row
 * moves the slider to its intensity; moving the slider changes no assignment until the intensity
 * button writes the value back. A CFieldGuard controls the add button, and UpdateButtons the other
 * buttons, OK included.
 */
#include "dialogs/EmotionDlg.h"

#include <QPushButton>

#include "dialogs/Completions.h"
#include "dialogs/FieldRules.h"
#include "editing/ByteText.h"
#include "model/AgentSystem.h"
#include "ui_EmotionDlg.h"

namespace {

// Gives, for example, "Ann ==> joy (40%)"; an assignment without an agent shows "undefined" in the
// agent's place.
QString LineOf(const CEmotionAssignment& assignment)
{
    const QString agent =
        assignment.m_pAgent ? TextFromBytes(assignment.m_pAgent->m_strId) : QString("undefined");
    return QString("%1 ==> %2 (%3%)")
        .arg(agent, TextFromBytes(assignment.m_strEmotion))
        .arg(assignment.m_nIntensity);
}

}  // namespace

CEmotionDlg::CEmotionDlg(QWidget* parent, const CEmotionTag& element, CKorvelDoc& doc,
                         CDialogRunner& runner, CAgentSystem* currentAgent)
    : CSettingsDlg(parent, element, doc, runner), m_ui(new Ui::EmotionDlg)
{
    m_ui->setupUi(this);
    FillAgents(m_ui->agentCombo);
    if (currentAgent)
        SettingsText::Select(m_ui->agentCombo, TextFromBytes(currentAgent->m_strId));
    for (const auto& assignment : Work<CEmotionTag>().m_assignments)
        m_ui->assignmentList->addItem(LineOf(*assignment));
    OfferCompletions(m_ui->emotionEdit, EmotionWords());

    // The "Add" button commits the typed name, so it is the one held back.
    m_pEmotionGuard = new CFieldGuard(m_ui->addButton, this);
    m_pEmotionGuard->Watch(m_ui->emotionEdit, m_ui->emotionRefusal, FieldRules::EmotionName);
    // The name rule accepts an empty text, so the condition asks for a name, and for a chosen
    // agent.
    m_pEmotionGuard->SetCondition([this] {
        return !m_ui->emotionEdit->text().isEmpty() && m_ui->agentCombo->currentIndex() >= 0;
    });
    UpdateButtons();

    connect(m_ui->intensitySlider, &QSlider::valueChanged, this, [this](int value) {
        m_ui->intensityValue->setText(QString("%1%").arg(value));
        UpdateButtons();
    });
    // The guard watches the name field alone, so a change of agent has to ask for the recheck that
    // runs its condition.
    connect(m_ui->agentCombo, &QComboBox::currentIndexChanged, m_pEmotionGuard,
            &CFieldGuard::Recheck);
    connect(m_ui->addButton, &QPushButton::clicked, this, &CEmotionDlg::OnAdd);
    connect(m_ui->assignmentList, &QListWidget::currentRowChanged, this,
            &CEmotionDlg::OnAssignmentSelected);
    connect(m_ui->deleteButton, &QPushButton::clicked, this, &CEmotionDlg::OnDelete);
    connect(m_ui->setIntensityButton, &QPushButton::clicked, this, &CEmotionDlg::OnSetIntensity);
}

CEmotionDlg::~CEmotionDlg() = default;

QAbstractButton* CEmotionDlg::OkButton() const
{
    return m_ui->buttons->button(QDialogButtonBox::Ok);
}

void CEmotionDlg::UpdateButtons()
{
    const int row = m_ui->assignmentList->currentRow();
    m_ui->deleteButton->setEnabled(row >= 0);
    const auto& assignments = Work<CEmotionTag>().m_assignments;
    // Enabled only when there is something to write: with 40 stored, the slider at 40 disables the
    // button and at 45 enables it.
    m_ui->setIntensityButton->setEnabled(
        row >= 0 && row < static_cast<int>(assignments.size()) &&
        assignments[static_cast<std::size_t>(row)]->m_nIntensity != m_ui->intensitySlider->value());
    // A list without assignments cannot be confirmed.
    OkButton()->setEnabled(m_ui->assignmentList->count() > 0);
}

void CEmotionDlg::OnAdd()
{
    // The button's state is the guard's verdict on the name and the agent.
    if (!m_ui->addButton->isEnabled())
        return;
    auto assignment = std::make_unique<CEmotionAssignment>();
    assignment->m_pAgent = AgentWithId(m_ui->agentCombo->currentText());
    assignment->m_strEmotion = m_ui->emotionEdit->text().toStdString();
    assignment->m_nIntensity = m_ui->intensitySlider->value();
    // The row text is built first, because the move below leaves the pointer null.
    m_ui->assignmentList->addItem(LineOf(*assignment));
    Work<CEmotionTag>().m_assignments.push_back(std::move(assignment));
    UpdateButtons();
}

void CEmotionDlg::OnDelete()
{
    const int row = m_ui->assignmentList->currentRow();
    if (row < 0)
        return;
    auto& assignments = Work<CEmotionTag>().m_assignments;
    // Erased before the row is taken: taking it can report a new current row to
    // OnAssignmentSelected, which looks up the assignments by row.
    assignments.erase(assignments.begin() + row);
    delete m_ui->assignmentList->takeItem(row);
    // With no row selected the delete button goes off, so a second click does not remove the
    // neighbour.
    m_ui->assignmentList->setCurrentRow(-1);
    UpdateButtons();
}

void CEmotionDlg::OnAssignmentSelected(int row)
{
    const auto& assignments = Work<CEmotionTag>().m_assignments;
    if (row >= 0 && row < static_cast<int>(assignments.size()))
        m_ui->intensitySlider->setValue(assignments[static_cast<std::size_t>(row)]->m_nIntensity);
    // Needed although the slider's signal also updates the buttons: setValue sends none when the
    // slider already stands at that value.
    UpdateButtons();
}

void CEmotionDlg::OnSetIntensity()
{
    const int row = m_ui->assignmentList->currentRow();
    auto& assignments = Work<CEmotionTag>().m_assignments;
    if (row < 0 || row >= static_cast<int>(assignments.size()))
        return;
    CEmotionAssignment& assignment = *assignments[static_cast<std::size_t>(row)];
    assignment.m_nIntensity = m_ui->intensitySlider->value();
    m_ui->assignmentList->item(row)->setText(LineOf(assignment));
    // The stored value now equals the slider's, so this disables the intensity button.
    UpdateButtons();
}
