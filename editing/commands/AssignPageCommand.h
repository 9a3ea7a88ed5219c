#pragma once
#include <QUndoCommand>

#include "model/ScriptEdits.h"

class CEditorDocument;

// Shows another background page at an element, as the Page mode does: for
// a par everything inside it, for an element of a par branch its whole branch.
class CAssignPageCommand : public QUndoCommand {
public:
    CAssignPageCommand(CEditorDocument& document, CTag& element, CBackgroundPage* page,
                       QUndoCommand* parent = nullptr);

    void redo() override;
    void undo() override;

    // Whether redo would leave every stage as it is, e.g. when the element
    // shows the page already: such a command is no edit and is not pushed.
    bool ChangesNothing() const { return m_bChangesNothing; }

private:
    CEditorDocument& m_document;
    CTag& m_element;            // borrowed
    CBackgroundPage* m_pPage;   // borrowed from the document
    CStageRecord m_before;      // every stage the page reaches, as it was
    bool m_bChangesNothing = false;
};
