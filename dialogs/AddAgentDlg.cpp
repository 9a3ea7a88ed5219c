/*
 * Collects a name, a system and a character, and enables the Add button only while the three
 * together are acceptable. Choosing a system replaces the panel below, and with it the character
 * field and its guard; the button is then worked out again from the new panel. The name guard
 * lives as long as the dialog, the character guard only as long as its panel.
 */
#include "dialogs/AddAgentDlg.h"

#include <QPushButton>

#include "dialogs/FieldRules.h"
#include "ui_AddAgentDlg.h"
#include "ui_AgentCharacterPanel.h"
#include "ui_AgentUnusablePanel.h"

namespace {

const char* const kUnusableSystem = "Talvex";

}  // namespace

CAddAgentDlg::CAddAgentDlg(const QStringList& usedNames, QWidget* parent)
    : QDialog(parent), m_ui(new Ui::AddAgentDlg), m_usedNames(usedNames)
{
    m_ui->setupUi(this);
    m_pNameGuard = new CFieldGuard(m_ui->addButton, this);
    // An empty name only keeps the button disabled; it needs no explanation.
    m_pNameGuard->Watch(m_ui->nameEdit, m_ui->nameExplanation, [this](const QString& name) {
        return name.isEmpty() ? QString() : FieldRules::AgentName(name, m_usedNames);
    });
    // Qt calls slots in the order of connection, so this runs after anything Watch connected and
    // has the last word on the button.
    connect(m_ui->nameEdit, &QLineEdit::textChanged, this, &CAddAgentDlg::UpdateAddButton);
    connect(m_ui->systemCombo, &QComboBox::currentTextChanged, this, [this](const QString& system) {
        ShowPanelFor(system);
        UpdateAddButton();
    });
    m_ui->systemCombo->setCurrentIndex(0);
    // The combo may already stand at index 0 and then sends no signal, so the first panel is built
    // by hand.
    ShowPanelFor(m_ui->systemCombo->currentText());
    UpdateAddButton();
    m_ui->nameEdit->setFocus();
}

CAddAgentDlg::~CAddAgentDlg() = default;

QString CAddAgentDlg::Name() const { return m_ui->nameEdit->text(); }

QString CAddAgentDlg::System() const { return m_ui->systemCombo->currentText(); }

QString CAddAgentDlg::Character() const
{
    return m_pCharacterEdit ? m_pCharacterEdit->text() : QString();
}

bool CAddAgentDlg::SystemIsUsable() const { return System() != kUnusableSystem; }

// The panel of the old system goes, with what was typed into it, and the
// panel of the new one takes its place.
void CAddAgentDlg::ShowPanelFor(const QString& system)
{
    delete m_pPanel;   // with its guard
    m_pCharacterGuard = nullptr;
    m_pCharacterEdit = nullptr;
    m_pPanel = new QWidget(m_ui->panelArea);
    if (system == kUnusableSystem) {
        // The form object is needed only during setup; the widgets it creates belong to m_pPanel.
        Ui::AgentUnusablePanel panel;
        panel.setupUi(m_pPanel);
    } else {
        Ui::AgentCharacterPanel panel;
        panel.setupUi(m_pPanel);
        m_pCharacterEdit = panel.characterEdit;
        // This guard gets no button: it only judges the text, and UpdateAddButton asks for its
        // verdict.
        m_pCharacterGuard = new CFieldGuard(nullptr, m_pPanel);
        m_pCharacterGuard->Watch(panel.characterEdit, panel.characterExplanation,
                                 &FieldRules::AttributeText);
        connect(panel.characterEdit, &QLineEdit::textChanged, this, &CAddAgentDlg::UpdateAddButton);
    }
    m_ui->panelArea->layout()->addWidget(m_pPanel);
    m_pPanel->show();
}

void CAddAgentDlg::UpdateAddButton()
{
    const bool charactersAccepted = !m_pCharacterGuard || m_pCharacterGuard->AllAccepted();
    m_ui->addButton->setEnabled(SystemIsUsable() && !Name().isEmpty() && !Character().isEmpty() &&
                                m_pNameGuard->AllAccepted() && charactersAccepted);
}
