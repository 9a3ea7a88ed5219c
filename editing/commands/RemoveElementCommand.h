#pragma once
#include <cstddef>
#include <vector>

#include <QUndoCommand>

#include "model/ScriptEdits.h"

class CEditorDocument;

// Takes an element out of the script, as dropping it far from every
// insertion point does. Its labels leave the registry until it comes back.
class CRemoveElementCommand : public QUndoCommand {
public:
    CRemoveElementCommand(CEditorDocument& document, CSeqTag& sequence, std::size_t index,
                          QUndoCommand* parent = nullptr);
    ~CRemoveElementCommand() override;

    void redo() override;
    void undo() override;

private:
    CEditorDocument& m_document;
    CSeqTag& m_sequence;           // borrowed
    std::size_t m_nIndex;
    CTag* m_pElement;              // borrowed while in the script
    CStageState m_stage;           // its own stage, which a par branch would replace
    CDetachedElement m_detached;   // the element while removed
};

// A label that an element holds (or is) and how many go-tos outside that
// element jump to it.
struct CLabelInUse {
    const CLabelTag* m_pLabel;   // borrowed from the script
    int m_nGotos;
};

// The labels of `element`, itself included, that go-tos elsewhere in the
// script use, in script order: removing the element leaves those go-tos
// without their label.
std::vector<CLabelInUse> LabelsInUse(const CKorvelDoc& document, CTag& element);
