#pragma once
#include <memory>

#include "dialogs/SettingsDlg.h"

namespace Ui { class SpeakDlg; }
class CFieldGuard;

// "Speak Settings" or "Think Settings": the agent and the content of the
// speech. The content list ends with an empty line; the selected line is
// where new content goes (before its element, or at the end). A sentence
// is corrected in place (double click or F2), and "Move Up" and "Move
// Down" move the selected line's element past its neighbour.
class CSpeakDlg : public CSettingsDlg {
    Q_OBJECT
public:
    CSpeakDlg(QWidget* parent, const CSpeakTag& element, CKorvelDoc& doc, CDialogRunner& runner);
    ~CSpeakDlg() override;

    static constexpr int kMaxPause = 300000;

protected:
    QAbstractButton* OkButton() const override;

private:
    CSeqTag& Content() { return Work<CSpeakTag>().m_content; }
    // Puts `element` before the selected line's element and its line above
    // the selection, which stays on the line it was on.
    void InsertContent(std::unique_ptr<CTag> element);
    void UpdateButtons();

    void OnAgentChosen(int index);
    void OnAddSentence();
    void OnMsChanged(const QString& text);
    void OnNewBalloon();
    void OnAddEmotion();
    void OnDelete();
    // Swaps the selected line's element with the one `step` lines away.
    void OnMove(int step);
    // The sentence text of a content line, for editing in place; whether
    // the line is a sentence.
    bool SentenceAt(int row, QString* text) const;
    // A sentence corrected in place; blanks only keep the sentence as it was.
    void ReplaceSentence(int row, const QString& text);

    std::unique_ptr<Ui::SpeakDlg> m_ui;
    CFieldGuard* m_pSentenceGuard;   // owned by the dialog (Qt parent)
};
