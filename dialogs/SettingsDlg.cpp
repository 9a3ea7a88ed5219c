/*
 * Gives the settings dialogs a private clone to edit, a gate before closing, and lists filled from
 * the document. accept() and CanConfirm() both rely on the virtual RefusedNumber(), the first to
 * show its message, the second with a null pointer, so an override must cope with null. The
 * SettingsText helpers carry texts between byte fields and controls.
 */
#include "dialogs/SettingsDlg.h"

#include <algorithm>
#include <climits>

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>

#include "editing/ByteText.h"
#include "editing/DialogRunner.h"
#include "model/AgentSystem.h"
#include "model/KorvelDoc.h"

CSettingsDlg::CSettingsDlg(QWidget* parent, const CTag& element, CKorvelDoc& doc,
                           CDialogRunner& runner)
    : QDialog(parent), m_element(element), m_doc(doc), m_runner(runner),
      m_pWorking(element.Clone())
{
}

CSettingsDlg::~CSettingsDlg() = default;

bool CSettingsDlg::CanConfirm() const
{
    QAbstractButton* ok = OkButton();
    return ok && ok->isEnabled() && !RefusedNumber(nullptr);
}

// Parks nothing; a dialog that creates branches overrides this, as CParDlg does.
CElementSettings CSettingsDlg::TakeSettings(CParkedParts&)
{
    return CElementSettings::Of(*m_pWorking);
}

QString CSettingsDlg::RangeRefusal(const QString& text, qint64 minimum, qint64 maximum)
{
    bool ok = false;
    // Empty text, other characters and overflow all clear `ok`. For 1 to 60, "60" passes, while
    // "61", "" and "1.5" are refused.
    const qint64 value = text.toLongLong(&ok);
    if (ok && value >= minimum && value <= maximum)
        return {};
    return tr("Please enter an integer between %1 and %2.").arg(minimum).arg(maximum);
}

QString CSettingsDlg::IntegerRefusal(const QString& text)
{
    bool ok = false;
    // Only the conversion's success counts. It also fails beyond the range of int, as for
    // 2147483648.
    text.toInt(&ok);
    return ok ? QString() : tr("Please enter an integer.");
}

void CSettingsDlg::accept()
{
    QString message;
    if (QLineEdit* field = RefusedNumber(&message)) {
        m_runner.Message(this, tr("Korvel"), message);
        // The refused text is selected, so typing replaces it.
        field->setFocus();
        field->selectAll();
        return;
    }
    QDialog::accept();
}

QLineEdit* CSettingsDlg::RefusedNumber(QString*) const
{
    return nullptr;
}

void CSettingsDlg::FillAgents(QComboBox* combo) const
{
    for (const auto& agent : m_doc.m_agents)
        combo->addItem(TextFromBytes(agent->m_strId));
}

void CSettingsDlg::FillTargets(QComboBox* combo) const
{
    // Collected from all pages before sorting, so the order runs across pages; a target that
    // occurs twice is listed twice.
    QStringList targets;
    for (const auto& page : m_doc.m_pages)
        for (const std::string& target : page->m_targets)
            targets << TextFromBytes(target);
    SettingsText::AddSorted(combo, targets);
}

void CSettingsDlg::SelectAgent(QComboBox* combo, const CAgentSystem* agent)
{
    SettingsText::Select(combo, agent ? TextFromBytes(agent->m_strId) : QString());
}

CAgentSystem* CSettingsDlg::AgentWithId(const QString& id) const
{
    // The first match wins, and the document keeps ownership of it.
    for (const auto& agent : m_doc.m_agents)
        if (TextFromBytes(agent->m_strId) == id)
            return agent.get();
    return nullptr;
}

CSpot* CSettingsDlg::SpotWithId(const QString& id) const
{
    for (const auto& spot : m_doc.m_spots)
        if (TextFromBytes(spot->m_strId) == id)
            return spot.get();
    return nullptr;
}

namespace SettingsText {

void Assign(std::string& field, const QString& text)
{
    if (TextFromBytes(field) != text)
        field = text.toStdString();
}

void Select(QComboBox* combo, const QString& text)
{
    // findText() gives -1 without a match, which clears the selection. Case counts: "intro" does
    // not select "Intro".
    combo->setCurrentIndex(combo->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive));
}

void AddSorted(QComboBox* combo, QStringList texts)
{
    // Texts that differ only in case keep their incoming order: "b", "A", "a" becomes "A", "a",
    // "b".
    std::stable_sort(texts.begin(), texts.end(), [](const QString& a, const QString& b) {
        return a.compare(b, Qt::CaseInsensitive) < 0;
    });
    combo->addItems(texts);
}

}  // namespace SettingsText
