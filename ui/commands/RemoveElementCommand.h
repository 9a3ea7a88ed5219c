#pragma once
#include <cstddef>

#include <QUndoCommand>

#include "model/ScriptEdits.h"

// Takes an element out of the script, as dropping it far from every
// insertion point does. Its labels leave the registry until it comes back.
class CRemoveElementCommand : public QUndoCommand {
public:
    CRemoveElementCommand(CKorvelDoc& document, CSeqTag& sequence, std::size_t index,
                          QUndoCommand* parent = nullptr);
    ~CRemoveElementCommand() override;

    void redo() override;
    void undo() override;

private:
    CKorvelDoc& m_document;
    CSeqTag& m_sequence;           // borrowed
    std::size_t m_nIndex;
    CTag* m_pElement;              // borrowed while in the script
    CStageState m_stage;           // its own stage, which a par branch would replace
    CDetachedElement m_detached;   // the element while removed
};
