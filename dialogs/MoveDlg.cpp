/*
 * Edits a move: its agent, and as destination either a spot or x and y. The enabled state of the x
 * field records which mode is active, so ShowMode has to run before UpdateOk, which reads it
 * through InCoordinates. Choices go straight into the working copy, while a refused number leaves
 * the last accepted one there.
 */
#include "dialogs/MoveDlg.h"

#include <QPushButton>

#include "dialogs/FieldRules.h"
#include "editing/ByteText.h"
#include "model/AgentSystem.h"
#include "model/KorvelDoc.h"
#include "ui_MoveDlg.h"

CMoveDlg::CMoveDlg(QWidget* parent, const CMoveTag& element, CKorvelDoc& doc,
                   CDialogRunner& runner)
    : CSettingsDlg(parent, element, doc, runner), m_ui(new Ui::MoveDlg)
{
    m_ui->setupUi(this);
    for (QLineEdit* edit : {m_ui->xEdit, m_ui->yEdit})
        edit->setValidator(FieldRules::NewCoordinateValidator(edit));

    CMoveTag& move = Work<CMoveTag>();
    FillAgents(m_ui->agentCombo);
    SelectAgent(m_ui->agentCombo, move.m_pAgent);
    QStringList spots;
    for (const auto& spot : m_doc.m_spots)
        spots << TextFromBytes(spot->m_strId);
    SettingsText::AddSorted(m_ui->spotCombo, spots);

    // A move whose target was not chosen yet takes the other branch and becomes a move to a spot.
    if (move.m_nTarget != kMoveToSpot && move.m_nTarget != kMoveNotChosen) {
        // Coordinates, whether given as a location or as x and y: the kind
        // stays as it is unless the author switches, so the file keeps its
        // form.
        move.m_pSpot = nullptr;
        m_ui->xEdit->setText(QString::number(move.m_nX));
        m_ui->yEdit->setText(QString::number(move.m_nY));
        ShowMode(true);
    } else {
        move.m_nTarget = kMoveToSpot;
        // The move goes where the list points: its own spot's entry, or the
        // first entry when it has none or one the list does not show.
        if (move.m_pSpot)
            SettingsText::Select(m_ui->spotCombo, TextFromBytes(move.m_pSpot->m_strId));
        // Covers a move without a spot and one whose spot the list lacks. With no spots at all
        // nothing gets selected, and UpdateOk keeps OK disabled.
        if (!move.m_pSpot || m_ui->spotCombo->currentIndex() < 0) {
            m_ui->spotCombo->setCurrentIndex(0);
            HoldShownSpot();
        }
        ShowMode(false);
    }
    UpdateOk();

    // activated comes from the user's choice alone, so filling and selecting above do not write to
    // the copy.
    connect(m_ui->agentCombo, &QComboBox::activated, this, [this](int index) {
        Work<CMoveTag>().m_pAgent = AgentWithId(m_ui->agentCombo->itemText(index));
    });
    connect(m_ui->spotCombo, &QComboBox::activated, this, &CMoveDlg::HoldShownSpot);
    connect(m_ui->spotButton, &QPushButton::clicked, this, &CMoveDlg::OnSpot);
    connect(m_ui->coordinatesButton, &QPushButton::clicked, this, &CMoveDlg::OnCoordinates);
    connect(m_ui->xEdit, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (IntegerRefusal(text).isEmpty())
            Work<CMoveTag>().m_nX = text.toInt();
        UpdateOk();
    });
    connect(m_ui->yEdit, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (IntegerRefusal(text).isEmpty())
            Work<CMoveTag>().m_nY = text.toInt();
        UpdateOk();
    });
}

CMoveDlg::~CMoveDlg() = default;

QAbstractButton* CMoveDlg::OkButton() const
{
    return m_ui->buttons->button(QDialogButtonBox::Ok);
}

// Looks at x before y and returns the first refused field, or null when both are fine. In spot
// mode the numbers do not matter, so nothing is refused; message may be null.
QLineEdit* CMoveDlg::RefusedNumber(QString* message) const
{
    if (!InCoordinates())
        return nullptr;
    for (QLineEdit* edit : {m_ui->xEdit, m_ui->yEdit}) {
        const QString refusal = IntegerRefusal(edit->text());
        if (!refusal.isEmpty()) {
            if (message)
                *message = refusal;
            return edit;
        }
    }
    return nullptr;
}

void CMoveDlg::HoldShownSpot()
{
    // The copy follows the text shown in the box, so this must run after the selection changes.
    Work<CMoveTag>().m_pSpot = SpotWithId(m_ui->spotCombo->currentText());
}

bool CMoveDlg::InCoordinates() const
{
    return m_ui->xEdit->isEnabled();
}

// Each mode button is enabled only in the other mode, so it always offers a switch.
void CMoveDlg::ShowMode(bool coordinates)
{
    m_ui->spotCombo->setEnabled(!coordinates);
    m_ui->xEdit->setEnabled(coordinates);
    m_ui->yEdit->setEnabled(coordinates);
    m_ui->spotButton->setEnabled(coordinates);
    m_ui->coordinatesButton->setEnabled(!coordinates);
}

void CMoveDlg::UpdateOk()
{
    // Coordinates need only be filled in here; whether they are numbers is for RefusedNumber to
    // tell. A spot move needs at least one spot and one agent in the document.
    const bool ready = InCoordinates()
        ? !m_ui->xEdit->text().isEmpty() && !m_ui->yEdit->text().isEmpty()
        : !m_doc.m_spots.empty() && !m_doc.m_agents.empty();
    OkButton()->setEnabled(ready);
}

void CMoveDlg::OnSpot()
{
    Work<CMoveTag>().m_nTarget = kMoveToSpot;
    // OnCoordinates cleared the spot, so the one shown in the box is taken up again.
    HoldShownSpot();
    ShowMode(false);
    UpdateOk();
    m_ui->spotCombo->setFocus();
}

void CMoveDlg::OnCoordinates()
{
    CMoveTag& move = Work<CMoveTag>();
    move.m_nTarget = kMoveToLocation;
    // A move to coordinates holds no spot: none can come back unseen when
    // the author switches to Spot again, and removing a spot is not held up.
    move.m_pSpot = nullptr;
    // Takes over what the fields show: returning to this mode changes no text, so no textChanged
    // would store it.
    if (IntegerRefusal(m_ui->xEdit->text()).isEmpty())
        move.m_nX = m_ui->xEdit->text().toInt();
    if (IntegerRefusal(m_ui->yEdit->text()).isEmpty())
        move.m_nY = m_ui->yEdit->text().toInt();
    ShowMode(true);
    UpdateOk();
    m_ui->xEdit->setFocus();
}
