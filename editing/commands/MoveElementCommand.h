#pragma once
#include <cstddef>
#include <string>
#include <vector>

#include <QUndoCommand>

#include "model/ScriptEdits.h"

class CEditorDocument;

// Moves an element from one insertion point to another, possibly into
// another sequence, as a drag and drop does. A consult gives its test bodies
// the kind of the sequence it lands in; the element's page stays. Undo gives
// the element and everything it holds the stages they had where it came
// from, whatever a par's branch made of them meanwhile.
class CMoveElementCommand : public QUndoCommand {
public:
    // The element stands at `fromIndex` of `from`; `toIndex` counts among
    // `to`'s elements once the element has left `from`. `to` must not lie
    // inside the element.
    CMoveElementCommand(CEditorDocument& document, CSeqTag& from, std::size_t fromIndex, CSeqTag& to,
                        std::size_t toIndex, QUndoCommand* parent = nullptr);

    void redo() override;
    void undo() override;

private:
    CEditorDocument& m_document;
    CSeqTag& m_from;                         // borrowed
    std::size_t m_nFromIndex;
    CSeqTag& m_to;                           // borrowed
    std::size_t m_nToIndex;
    CTag* m_pElement;                        // borrowed
    CStageRecord m_stages;                   // its own and those it holds, where it came from
    std::vector<std::string> m_testKinds;    // a consult's test body kinds where it came from
};
