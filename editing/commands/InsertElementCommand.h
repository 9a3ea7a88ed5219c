#pragma once
#include <cstddef>
#include <memory>

#include <QUndoCommand>

#include "model/RegistryEdits.h"
#include "model/ScriptEdits.h"

class CEditorDocument;

// Inserts a new element, as the Action mode does: it takes the page of the
// element it comes before, a label joins the label registry, and the target
// of an execute, wait or consult becomes known to its page.
class CInsertElementCommand : public QUndoCommand {
public:
    // `index` counts from 0 among `sequence`'s elements.
    CInsertElementCommand(CEditorDocument& document, CSeqTag& sequence, std::size_t index,
                          std::unique_ptr<CTag> element, QUndoCommand* parent = nullptr);
    ~CInsertElementCommand() override;

    void redo() override;
    void undo() override;

    CTag& Element() const { return *m_pElement; }

private:
    CEditorDocument& m_document;
    CSeqTag& m_sequence;             // borrowed
    std::size_t m_nIndex;
    CTag* m_pElement;                // borrowed while in the script
    CDetachedElement m_detached;     // the element while undone
    CRegisteredTarget m_target;
};
