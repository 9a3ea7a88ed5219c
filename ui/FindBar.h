#pragma once
#include <cstddef>
#include <memory>
#include <optional>

#include <QString>
#include <QWidget>

#include "editing/TextMatcher.h"
#include "search/ScriptSearch.h"

class CEditorDocument;
class CFindMarks;
class CKorvelView;

namespace Ui {
class FindBar;
}

// The bar above the canvas that finds texts of the script: sentences, act
// and emotion names, targets, values, labels, agent, spot and page names.
// The boxes that match are marked on the canvas; Next and Previous select
// them in turn and scroll to them. Replace works on the texts the element
// keeps itself; a replacement the file could not carry is refused, with
// the reason its dialog gives, and nothing changes.
class CFindBar : public QWidget {
    Q_OBJECT
public:
    CFindBar(CKorvelView& view, CEditorDocument& editor, QWidget* parent = nullptr);
    ~CFindBar() override;

    // Shows the bar with the find field focused and its text selected.
    void Open();
    void Close();
    // Select the next or previous matching box, from the selected one, and
    // scroll to it; wraps around.
    void FindNext() { Step(+1); }
    void FindPrevious() { Step(-1); }
    // Replaces in the selected box when it matches, then selects the next.
    void Replace();
    // Replaces in every box as one undo step.
    void ReplaceAll();

    const CSearchResult& Result() const { return m_result; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    CTextMatcher Matcher() const;
    void Search();
    void Forget();
    void Step(int direction);
    // Pushes the replacements of `hits` as one undo step, or returns why
    // none can be made.
    std::optional<QString> ReplaceIn(const std::vector<CSearchHit>& hits, const QString& undoText);
    void ShowCount();
    void ShowReason(const QString& reason);

    std::unique_ptr<Ui::FindBar> m_ui;
    CKorvelView& m_view;
    CEditorDocument& m_editor;
    CFindMarks* m_pMarks;   // child of the view
    CSearchResult m_result;
    // The position in m_result.m_elements of the box Next or Previous went
    // to last, kept when that box stops matching after a replacement.
    std::optional<std::size_t> m_current;
};
