/*
 * Lists the script's agents and edits the selected one in place. Field signals lead to Change,
 * which pushes an undo command only when the value differs; adding, renaming and removing call the
 * document directly and then update the list. A row is tied to its agent by position alone: row n
 * stands for m_agents[n], so both must change together and the list must not be sorted. The
 * selection drives the detail fields as well as the Rename and Remove buttons.
 */
#include "dialogs/AgentListDlg.h"

#include <QPushButton>
#include <QRegularExpression>
#include <QSignalBlocker>

#include "dialogs/AddAgentDlg.h"
#include "dialogs/FieldRules.h"
#include "dialogs/RenameDlg.h"
#include "dialogs/UsersText.h"
#include "editing/ByteText.h"
#include "editing/DialogRunner.h"
#include "editing/EditorDocument.h"
#include "editing/commands/ChangeAgentFieldCommand.h"
#include "model/AgentUsers.h"
#include "model/KorvelDoc.h"
#include "model/RegistryEdits.h"
#include "ui_AgentListDlg.h"

namespace {

// The selected row, or -1. The list's current row is not enough: a list
// that receives the focus makes its first row current without selecting it.
int SelectedRow(const QListWidget& list)
{
    const QList<QListWidgetItem*> selected = list.selectedItems();
    return selected.isEmpty() ? -1 : list.row(selected.front());
}

// The number a text begins with, read as "%d" reads it: blanks, an optional
// sign, digits. Nothing when the text does not begin with a number.
std::optional<int> LeadingNumber(const QString& text)
{
    // "12px" gives 12 and " -5" gives -5, while a lone "-" does not match.
    static const QRegularExpression number(QStringLiteral("^\\s*([+-]?[0-9]+)"));
    const QRegularExpressionMatch match = number.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    // The pattern limits the characters but not the size: "3000000000" matches, fails in toInt and
    // so counts as no number.
    bool ok = false;
    const int value = match.captured(1).toInt(&ok);
    return ok ? std::optional<int>(value) : std::nullopt;
}

}  // namespace

CAgentListDlg::CAgentListDlg(CEditorDocument& document, CDialogRunner& runner, QWidget* parent)
    : QDialog(parent), m_ui(new Ui::AgentListDlg), m_document(document), m_runner(runner)
{
    m_ui->setupUi(this);
    for (const auto& agent : m_document.Doc().m_agents)
        m_ui->agentList->addItem(TextFromBytes(agent->m_strId));
    m_ui->agentList->setCurrentRow(-1);

    m_pGuard = new CFieldGuard(m_ui->okButton, this);
    m_pGuard->Watch(m_ui->voiceEdit, m_ui->voiceExplanation, &FieldRules::AttributeText);

    connect(m_ui->agentList, &QListWidget::itemSelectionChanged, this, [this] {
        ShowAgent(SelectedAgent());
        UpdateButtons();
    });
    connect(m_ui->agentList, &QListWidget::itemDoubleClicked, this, &CAgentListDlg::OnRename);
    // textEdited fires for typing but not for setText, so ShowAgent can fill these fields without
    // storing anything.
    connect(m_ui->voiceEdit, &QLineEdit::textEdited, this, &CAgentListDlg::OnVoiceEdited);
    connect(m_ui->xEdit, &QLineEdit::textEdited, this,
            [this](const QString& text) { OnCoordinateEdited(Field::X, text); });
    connect(m_ui->yEdit, &QLineEdit::textEdited, this,
            [this](const QString& text) { OnCoordinateEdited(Field::Y, text); });

    // A slider stores its position when it is let go; moves by keyboard or
    // by a click beside the handle store at once.
    const struct {
        QSlider* slider;
        Field field;
    } sliders[] = {{m_ui->agreeablenessSlider, Field::Agreeableness},
                   {m_ui->activitySlider, Field::Activity}};
    for (const auto& entry : sliders) {
        QSlider* slider = entry.slider;
        const Field field = entry.field;
        // Dragging from 2 to 6 may pass several values but stores only the last, here, so a single
        // undo step takes the whole drag back.
        connect(slider, &QSlider::sliderReleased, this,
                [this, slider, field] { Change(field, slider->value()); });
        connect(slider, &QSlider::valueChanged, this, [this, slider, field](int value) {
            if (!slider->isSliderDown())
                Change(field, value);
        });
    }
    connect(m_ui->addAgentButton, &QPushButton::clicked, this, &CAgentListDlg::OnAddNewAgent);
    connect(m_ui->renameButton, &QPushButton::clicked, this, &CAgentListDlg::OnRename);
    connect(m_ui->removeButton, &QPushButton::clicked, this, &CAgentListDlg::OnRemove);
    // The initial setCurrentRow(-1) ran before the signals were connected, so the buttons get
    // their first state here.
    UpdateButtons();
}

CAgentListDlg::~CAgentListDlg() = default;

CAgentSystem* CAgentListDlg::SelectedAgent() const
{
    const int row = SelectedRow(*m_ui->agentList);
    const auto& agents = m_document.Doc().m_agents;
    // The upper bound matters in OnRemove, where the document drops the agent before the list
    // drops its row: with the last of three gone, row 2 meets a size of 2 and gives null.
    if (row < 0 || row >= static_cast<int>(agents.size()))
        return nullptr;
    return agents[static_cast<std::size_t>(row)].get();
}

void CAgentListDlg::ShowAgent(const CAgentSystem* agent)
{
    if (!agent)
        return;
    // Unlike the edit fields, the sliders also signal changes made by code. setValue clamps to the
    // slider's range, so without the blockers merely selecting an agent with a value outside it
    // would store the clamped one.
    const QSignalBlocker blockAgreeableness(m_ui->agreeablenessSlider);
    const QSignalBlocker blockActivity(m_ui->activitySlider);
    m_ui->systemEdit->setText(TextFromBytes(agent->m_strSystem));
    m_ui->voiceEdit->setText(TextFromBytes(agent->m_strVoice));
    m_ui->agreeablenessSlider->setValue(agent->m_nAgreeableness);
    m_ui->activitySlider->setValue(agent->m_nActivity);
    switch (agent->m_nPosition) {
    case kPositionLocation:
    case kPositionXY:
        m_ui->xEdit->setText(QString::number(agent->m_nX));
        m_ui->yEdit->setText(QString::number(agent->m_nY));
        break;
    // An agent placed at a spot shows the spot's name in both fields instead of numbers.
    case kPositionSpot:
        m_ui->xEdit->setText(TextFromBytes(agent->m_strSpot));
        m_ui->yEdit->setText(TextFromBytes(agent->m_strSpot));
        break;
    default: break;
    }
}

void CAgentListDlg::Change(Field field, CChangeAgentFieldCommand::Value value)
{
    CAgentSystem* agent = SelectedAgent();
    // Dropping equal values keeps empty steps out of the undo history: extending "7" to "7a" still
    // reads as 7 and pushes nothing.
    if (!agent || CChangeAgentFieldCommand::Get(*agent, field) == value)
        return;
    m_document.Push(new CChangeAgentFieldCommand(m_document, *agent, field, std::move(value)));
}

void CAgentListDlg::OnVoiceEdited(const QString& text)
{
    // A refused voice is shown with its explanation and not stored.
    if (FieldRules::AttributeText(text).isEmpty())
        Change(Field::Voice, text.toUtf8().toStdString());
}

void CAgentListDlg::OnCoordinateEdited(Field field, const QString& text)
{
    // Text without a leading number, such as a spot's name or a minus sign just typed, leaves the
    // stored coordinate alone.
    if (const std::optional<int> number = LeadingNumber(text))
        Change(field, *number);
}

void CAgentListDlg::OnAddNewAgent()
{
    QStringList usedNames;
    for (const auto& agent : m_document.Doc().m_agents)
        usedNames << TextFromBytes(agent->m_strId);
    CAddAgentDlg add(usedNames, this);
    if (m_runner.Exec(add) != QDialog::Accepted)
        return;
    if (!m_document.AddAgent(add.System().toStdString(), add.Name().toUtf8().toStdString(),
                             add.Character().toUtf8().toStdString()))
        return;
    // Adding the row at the end matches m_agents only as long as AddAgent puts the new agent last
    // too.
    m_ui->agentList->addItem(add.Name());
    // Selecting the row fills the details and enables the buttons through the selection signal.
    m_ui->agentList->setCurrentRow(m_ui->agentList->count() - 1);
}

void CAgentListDlg::UpdateButtons()
{
    const bool selected = SelectedAgent() != nullptr;
    m_ui->renameButton->setEnabled(selected);
    m_ui->removeButton->setEnabled(selected);
}

void CAgentListDlg::OnRename()
{
    CAgentSystem* agent = SelectedAgent();
    if (!agent)
        return;
    CRenameDlg rename(this, tr("Rename Agent"), TextFromBytes(agent->m_strId),
                      [this, agent](const QString& name) {
                          return AgentNameRefusal(m_document.Doc(), name.toUtf8().toStdString(), agent);
                      });
    if (m_runner.Exec(rename) != QDialog::Accepted)
        return;
    // The document decides again after the dialog was accepted; the row changes only if it renamed
    // the agent, and takes its text from the stored id.
    if (m_document.RenameAgent(*agent, rename.Name().toUtf8().toStdString()) == ENameRefusal::None)
        m_ui->agentList->selectedItems().front()->setText(TextFromBytes(agent->m_strId));
}

bool CAgentListDlg::ConfirmRemoval(const CAgentSystem& agent)
{
    const std::vector<CTag*> users = FindAgentUsers(m_document.Doc(), agent);
    if (users.empty())
        return true;
    QStringList names;
    for (const CTag* user : users)
        names << ElementUserName(*user);
    const QString count = users.size() == 1 ? tr("1 element") : tr("%1 elements").arg(users.size());
    // The three-argument arg fills all places in one pass, so a "%2" inside an agent's name stays
    // as it is.
    const QString text = tr("The agent \"%1\" is used by %2: %3. Remove it anyway? The elements "
                            "lose it and are marked in error, and it leaves every stage.")
                             .arg(TextFromBytes(agent.m_strId), count, FirstFewOf(names));
    return m_runner.Ask(this, windowTitle(), text, QMessageBox::Yes | QMessageBox::No,
                        QMessageBox::No) == QMessageBox::Yes;
}

void CAgentListDlg::OnRemove()
{
    CAgentSystem* agent = SelectedAgent();
    if (!agent || !ConfirmRemoval(*agent))
        return;
    const int row = SelectedRow(*m_ui->agentList);
    m_document.RemoveAgent(*agent);
    // takeItem hands the item over to the caller, so it has to be deleted here.
    delete m_ui->agentList->takeItem(row);
    // Qt may select a neighbouring row when an item goes, so the selection is cleared to leave no
    // agent chosen.
    m_ui->agentList->clearSelection();
    // ShowAgent leaves the fields untouched when nothing is selected, so the removed agent's texts
    // are emptied here.
    for (QLineEdit* field : {m_ui->systemEdit, m_ui->voiceEdit, m_ui->xEdit, m_ui->yEdit})
        field->clear();
    UpdateButtons();
}
