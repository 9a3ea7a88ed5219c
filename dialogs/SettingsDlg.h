#pragma once
#include <memory>

#include <QDialog>
#include <QStringList>

#include "model/ElementSettings.h"

class CAgentSystem;
class CDialogRunner;
class CKorvelDoc;
class CSpot;
class QAbstractButton;
class QComboBox;
class QLineEdit;

// Common ground of the settings dialogs: the element (borrowed), a private
// working copy that every control edits, and the document whose agents,
// pages, spots and labels the lists offer. The element itself is never
// touched here; the caller applies TakeSettings() once the dialog is
// confirmed, so Cancel, or a refused number, leaves it as it was.
class CSettingsDlg : public QDialog {
    Q_OBJECT
public:
    CSettingsDlg(QWidget* parent, const CTag& element, CKorvelDoc& doc, CDialogRunner& runner);
    ~CSettingsDlg() override;

    // Whether OK can close the dialog now: it is enabled and every number
    // field holds an acceptable integer. Shows nothing.
    bool CanConfirm() const;
    // The confirmed settings. Tests or branches new to the element are
    // handed to `parked`.
    virtual CElementSettings TakeSettings(CParkedParts& parked);
    const CTag& Working() const { return *m_pWorking; }

    // The standard refusals of an integer field, or empty when `text` is fine.
    static QString RangeRefusal(const QString& text, qint64 minimum, qint64 maximum);
    static QString IntegerRefusal(const QString& text);

protected:
    // Validates the number fields first: a refused one shows the standard
    // message and keeps the dialog open.
    void accept() override;
    // The first refused number field with its message, or null.
    virtual QLineEdit* RefusedNumber(QString* message) const;
    virtual QAbstractButton* OkButton() const = 0;

    template <class T>
    T& Work() { return static_cast<T&>(*m_pWorking); }

    // Lists the document offers.
    void FillAgents(QComboBox* combo) const;
    // Every target of every page, page after page, sorted as a sorted box
    // shows them.
    void FillTargets(QComboBox* combo) const;
    // Selects the agent's entry; none for no agent or one the document
    // does not hold.
    static void SelectAgent(QComboBox* combo, const CAgentSystem* agent);
    CAgentSystem* AgentWithId(const QString& id) const;
    CSpot* SpotWithId(const QString& id) const;

    const CTag& m_element;       // borrowed
    CKorvelDoc& m_doc;           // borrowed
    CDialogRunner& m_runner;     // borrowed
    std::unique_ptr<CTag> m_pWorking;
};

// Helpers for the texts of the core, which are bytes.
namespace SettingsText {
// Sets a byte field from a control's text, keeping the bytes as they are
// when the text shows them unchanged (a text that is not UTF-8 survives).
void Assign(std::string& field, const QString& text);
// Selects the entry whose text equals `text`, wherever the sorting put it;
// nothing when there is none.
void Select(QComboBox* combo, const QString& text);
// Inserts the texts as a sorted box orders them (case-insensitive, stable).
void AddSorted(QComboBox* combo, QStringList texts);
}  // namespace SettingsText
