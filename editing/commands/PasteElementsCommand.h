#pragma once
#include <cstddef>
#include <memory>
#include <vector>

#include <QUndoCommand>

#include "editing/ClipboardFragment.h"
#include "model/RegistryEdits.h"
#include "model/ScriptEdits.h"

class CEditorDocument;

// Pastes boxes as one step: the agents, pages and spots they bring are
// added, then the boxes go in a row before position `index` of
// `sequence`, each keeping its own stage (in a par branch, the par's).
// Their labels join the registry, and the targets of the waits, executes
// and consults among them become known to their pages.
class CPasteElementsCommand : public QUndoCommand {
public:
    CPasteElementsCommand(CEditorDocument& document, CSeqTag& sequence, std::size_t index, CPastePlan plan);
    ~CPasteElementsCommand() override;

    void redo() override;
    void undo() override;

    // The pasted boxes, in order; in the script while the step is done.
    const std::vector<CTag*>& Elements() const { return m_pasted; }

private:
    void Relink(CGotoTag& jump, CLabelTag* label);
    void CollectTargetElements(CTag& element);

    CEditorDocument& m_document;
    CSeqTag& m_sequence;   // borrowed
    std::size_t m_nIndex;
    std::vector<CTag*> m_pasted;                      // borrowed while in the script
    std::vector<CDetachedElement> m_detached;         // the boxes while undone
    std::vector<std::unique_ptr<CAgentSystem>> m_agents;   // held while not in the registries
    std::vector<std::unique_ptr<CBackgroundPage>> m_pages;
    std::vector<std::unique_ptr<CSpot>> m_spots;
    std::size_t m_nFirstAgent, m_nFirstPage, m_nFirstSpot;
    // Go-tos of the script that the pasted labels take back, with the
    // labels they had.
    std::vector<std::pair<CGotoTag*, CLabelTag*>> m_relinks;
    std::vector<CLabelTag*> m_formerLabels;
    std::vector<const CTag*> m_targetElements;   // borrowed: the boxes, or within them, that name a target
    std::vector<CRegisteredTarget> m_targets;    // one per element above
};
