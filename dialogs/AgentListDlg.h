#pragma once
#include <memory>

#include <QDialog>

#include "editing/commands/ChangeAgentFieldCommand.h"

class CAgentSystem;
class CDialogRunner;
class CEditorDocument;
class CFieldGuard;
namespace Ui { class AgentListDlg; }

// The script's agents with the selected agent's details. Every change
// applies at once, as one undo command; there is nothing to cancel. An
// agent can be renamed, and removed after a question when elements use it.
class CAgentListDlg : public QDialog {
    Q_OBJECT
public:
    CAgentListDlg(CEditorDocument& document, CDialogRunner& runner, QWidget* parent = nullptr);
    ~CAgentListDlg() override;

private:
    using Field = CChangeAgentFieldCommand::Field;

    CAgentSystem* SelectedAgent() const;
    void ShowAgent(const CAgentSystem* agent);
    void Change(Field field, CChangeAgentFieldCommand::Value value);
    void OnVoiceEdited(const QString& text);
    void OnCoordinateEdited(Field field, const QString& text);
    void OnAddNewAgent();
    void OnRename();
    void OnRemove();
    // Whether the author agrees to remove an agent that elements use.
    bool ConfirmRemoval(const CAgentSystem& agent);
    void UpdateButtons();

    std::unique_ptr<Ui::AgentListDlg> m_ui;
    CEditorDocument& m_document;
    CDialogRunner& m_runner;
    CFieldGuard* m_pGuard;   // owned as a child
};
