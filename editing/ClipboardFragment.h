#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "model/KorvelDoc.h"

struct CReadFragment;

// Boxes read from the clipboard, made ready to go into a script: their
// agents, spots and pages are the script's own where it has one of that
// name; the others come along as new records, to be added with the paste.
// Labels whose name the script already uses take a free one, and their
// go-tos follow them; a go-to whose label did not come along jumps to the
// script's label of that name, or to none and is marked in error.
class CPastePlan {
public:
    CPastePlan(CReadFragment fragment, const CKorvelDoc& target);
    ~CPastePlan();
    CPastePlan(CPastePlan&&) noexcept;
    CPastePlan& operator=(CPastePlan&&) noexcept;

    std::vector<std::unique_ptr<CTag>> m_elements;
    std::vector<std::unique_ptr<CAgentSystem>> m_newAgents;
    std::vector<std::unique_ptr<CBackgroundPage>> m_newPages;
    std::vector<std::unique_ptr<CSpot>> m_newSpots;
    // Go-tos of the script left without their label (it was cut) that a
    // pasted label of that very name takes back.
    std::vector<std::pair<CGotoTag*, CLabelTag*>> m_relinks;

    bool AddsRecords() const { return !m_newAgents.empty() || !m_newPages.empty() || !m_newSpots.empty(); }
    // Whether a label or a go-to is among the elements or inside them.
    bool HoldsJumps() const;

private:
    void MatchRecords(CKorvelDoc& fragment, const CKorvelDoc& target);
    void DropUnusedRecords();
    void RenameLabels(const CKorvelDoc& target);
    void LinkGotos(const CKorvelDoc& target);
    void TakeBackGotos(const CKorvelDoc& target);

    std::unique_ptr<CKorvelDoc> m_pFragment;   // what the elements came out of
};

// The question that lists the records a paste would add, e.g. "Add the
// agents Anna, Bob and the page intro.html to this script?".
std::string AddRecordsQuestion(const CPastePlan& plan);

// Why the plan's elements may not go into `sequence`: labels and go-tos
// stand only in a plain sequence. Nothing when they may.
std::optional<std::string> RefusePaste(const CPastePlan& plan, const CSeqTag& sequence);

// `name`, or the first of name_2, name_3, ... that no registered label of
// `document` carries and `taken` does not hold.
std::string FreeLabelName(const CKorvelDoc& document, const std::string& name,
                          const std::vector<std::string>& taken);
