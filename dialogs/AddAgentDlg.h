#pragma once
#include <memory>

#include <QDialog>
#include <QStringList>

class CFieldGuard;
class QLineEdit;
namespace Ui { class AddAgentDlg; }

// Collects a new agent's name, system and character. The character panel
// at the bottom follows the chosen system: a character field for the two
// systems with a back-end, a notice for the third.
class CAddAgentDlg : public QDialog {
    Q_OBJECT
public:
    // `usedNames` are the agents already declared.
    explicit CAddAgentDlg(const QStringList& usedNames, QWidget* parent = nullptr);
    ~CAddAgentDlg() override;

    QString Name() const;
    QString System() const;
    // Empty for a system without a character panel.
    QString Character() const;
    // The character field of the shown panel, or null.
    QLineEdit* CharacterEdit() const { return m_pCharacterEdit; }

private:
    void ShowPanelFor(const QString& system);
    bool SystemIsUsable() const;
    void UpdateAddButton();

    std::unique_ptr<Ui::AddAgentDlg> m_ui;
    QStringList m_usedNames;
    CFieldGuard* m_pNameGuard;          // owned as a child
    CFieldGuard* m_pCharacterGuard = nullptr;   // a child of the panel shown
    QWidget* m_pPanel = nullptr;        // owned by the panel area
    QLineEdit* m_pCharacterEdit = nullptr;
};
