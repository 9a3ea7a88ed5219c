#pragma once
#include <QUndoCommand>

#include "model/ElementSettings.h"
#include "model/RegistryEdits.h"

class CEditorDocument;

// A confirmed settings dialog: the element's settings before and after.
// Redo puts the confirmed settings in, undo the earlier ones; tests and
// branches that either side does not hold stay alive in the command.
class CEditElementCommand : public QUndoCommand {
public:
    // `element` is borrowed: whatever removes it from the tree later is a
    // command above this one on the stack, so it is alive whenever this one
    // is undone or redone.
    CEditElementCommand(CEditorDocument& document, CTag& element, CElementSettings before,
                        CElementSettings after, CParkedParts parked, const QString& text);

    void undo() override;
    void redo() override;

    CTag& Element() const { return m_element; }

private:
    CEditorDocument& m_document;
    CTag& m_element;
    CElementSettings m_before;
    CElementSettings m_after;
    CParkedParts m_parked;
    // The target of an execute, wait or consult that redo made known to
    // its page.
    CRegisteredTarget m_target;
};
