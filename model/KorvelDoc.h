#pragma once
#include <memory>
#include <string>
#include <vector>

#include "model/ActionTags.h"
#include "model/AgentSystem.h"
#include "model/BackgroundPage.h"
#include "model/ControlTags.h"
#include "model/SeqTag.h"
#include "model/Spot.h"

// One script with its agents, background pages, spots and labels.
class CKorvelDoc {
public:
    CKorvelDoc();
    ~CKorvelDoc();
    CKorvelDoc(const CKorvelDoc&) = delete;
    CKorvelDoc& operator=(const CKorvelDoc&) = delete;

    CScriptRoot m_root;
    std::string m_strAppFolder;   // data folder, with a trailing '/'
    std::vector<std::unique_ptr<CAgentSystem>> m_agents;
    std::vector<std::unique_ptr<CBackgroundPage>> m_pages;
    std::vector<std::unique_ptr<CSpot>> m_spots;
    std::vector<CLabelTag*> m_labels;                     // registry, borrowed
    std::vector<std::unique_ptr<CLabelTag>> m_unplacedLabels;   // registered labels not in the tree
    // Labels of discarded elements, out of the registry; kept because go-tos
    // may still point at them.
    std::vector<std::unique_ptr<CLabelTag>> m_retiredLabels;
    CGeneratorBuffers m_buffers;
    // The file opened began with a UTF-8 byte order mark, which saving
    // writes again.
    bool m_bByteOrderMark = false;

    // Registry edits of the managers and the loader.
    CAgentSystem* AddAgent(const std::string& system, const std::string& name,
                           const std::string& character);   // null for a system without back-end
    CBackgroundPage* AddBackgroundPage(const std::string& name);   // null when the name exists
    CSpot* AddSpot(const std::string& name, int x, int y);
    // Registers a label that a goto names before it is placed.
    CLabelTag* AddUnplacedLabel(const std::string& id);
    // Hands over an unplaced label so that it can be placed in a sequence.
    std::unique_ptr<CLabelTag> TakeUnplacedLabel(CLabelTag* label);
    // Deletes the script and empties every registry.
    void Clear();
};
