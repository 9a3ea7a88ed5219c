#pragma once
#include <memory>
#include <string>

#include <QWidget>

#include "model/KorvelDoc.h"
#include "canvas/EditMode.h"
#include "ui/ActionKind.h"

namespace Ui { class ModePanel; }
class QLineEdit;
class QMenu;
class QToolButton;

// The information panel at the right of the canvas: it chooses the canvas's
// editing mode, holds the action kind to insert, the current agent and the
// current background page, opens the agent and page lists, and shows the
// information text of the element under the mouse. It owns no record; the
// agent and page it points at belong to the document.
class CModePanel : public QWidget {
    Q_OBJECT
public:
    explicit CModePanel(CKorvelDoc& document, QWidget* parent = nullptr);
    ~CModePanel() override;

    QSize sizeHint() const override;

    ActionKind CurrentActionKind() const { return m_kind; }
    CAgentSystem* CurrentAgent() const { return m_pAgent; }        // borrowed, or null
    CBackgroundPage* CurrentPage() const { return m_pPage; }       // borrowed, or null
    // Whether the Action mode can make the current kind: an agent's kind
    // from the current agent and page, every other kind from nothing. Its
    // button is enabled exactly then.
    bool ActionAvailable() const;

    // Shows the buttons of every mode but `mode`; emits nothing. The canvas
    // calls it when it changes mode by itself.
    void ShowMode(EditMode mode);
    // An element's information text (lines end in CR LF).
    void SetInfoText(const std::string& text);
    QString InfoText() const;

public slots:
    void SetActionKind(ActionKind kind);
    void NextActionKind();
    void PrevActionKind();

    // Null selects none. The name box takes the record's colour and name.
    void SelectAgent(CAgentSystem* agent);
    void SelectPage(CBackgroundPage* page);
    void NextAgent();
    void PrevAgent();
    void NextPage();
    void PrevPage();

    // After the agent or page lists changed: a current record still in the
    // document stays (name and colour refreshed), otherwise the first one
    // becomes current, or none.
    void RefreshFromDocument(CKorvelDoc& document);
    // After an opening: the first page and the first agent become current.
    void ShowOpenedDocument(CKorvelDoc& document);
    // A new document: no current agent or page.
    void ClearSelection();

signals:
    // A mode button was clicked; the canvas takes the mode and the focus.
    void modeChosen(EditMode mode);
    void actionKindChanged(ActionKind kind);
    void currentAgentChanged(CAgentSystem* agent);
    void currentPageChanged(CBackgroundPage* page);
    // The List buttons of the agent and page rows.
    void agentListRequested();
    void pageListRequested();

private:
    void ChooseMode(EditMode mode);
    void EnableModeButtons();
    void ShowActionPicture();
    void ShowActionMenu();
    static void ShowRecord(QLineEdit& box, const std::string& name, const CColor* color);

    std::unique_ptr<Ui::ModePanel> m_ui;
    CKorvelDoc* m_pDocument;                  // borrowed
    ActionKind m_kind = ActionKind::Speak;
    CAgentSystem* m_pAgent = nullptr;         // borrowed
    CBackgroundPage* m_pPage = nullptr;       // borrowed
    QMenu* m_pActionMenu;                     // owned by the panel as its child
};

// Black text on a colour whose mean of red, green and blue is above 79,
// white text otherwise.
bool NeedsDarkText(const CColor& color);
