#pragma once
#include <memory>

#include "dialogs/SettingsDlg.h"

namespace Ui { class EmotionDlg; }
class CFieldGuard;

// "Emotion Settings": which agent expresses which emotion, how strongly.
// Selecting an assignment shows its intensity on the slider; "Set
// Intensity" gives it the slider's.
class CEmotionDlg : public CSettingsDlg {
    Q_OBJECT
public:
    // `currentAgent` (borrowed, may be null: the first agent) is selected
    // in the agent list at the start.
    CEmotionDlg(QWidget* parent, const CEmotionTag& element, CKorvelDoc& doc,
                CDialogRunner& runner, CAgentSystem* currentAgent);
    ~CEmotionDlg() override;

protected:
    QAbstractButton* OkButton() const override;

private:
    void UpdateButtons();
    void OnAdd();
    void OnDelete();
    void OnAssignmentSelected(int row);
    void OnSetIntensity();

    std::unique_ptr<Ui::EmotionDlg> m_ui;
    CFieldGuard* m_pEmotionGuard;   // owned by the dialog (Qt parent)
};
