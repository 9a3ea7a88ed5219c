#pragma once
#include <cstddef>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "model/KorvelDoc.h"

// Edits of the script that keep the document whole: labels follow their
// elements in and out of the label registry, and nothing that a go-to may
// point at is ever freed while the document lives. The editor's undo
// commands are built from these.

// Every sequence inside `element` (speak content, test bodies, par branches),
// outer ones before the sequences they contain.
void ForEachSequenceWithin(CTag& element, const std::function<void(CSeqTag&)>& visit);

// A label's place in the registry, so that taking it out can be undone.
struct CLabelSlot {
    CLabelTag* m_pLabel = nullptr;   // borrowed
    std::size_t m_nIndex = 0;
};

// An element out of the script, with the registry places its labels had
// (ascending), ready to go back.
struct CDetachedElement {
    std::unique_ptr<CTag> m_pElement;
    std::vector<CLabelSlot> m_labels;
};

// Inserts `element` before position `index` of `sequence`. The labels it
// holds stand in the script again: those of `detached.m_labels` return to
// their registry places, any other one is appended to the registry.
CTag* InsertElement(CKorvelDoc& document, CSeqTag& sequence, std::size_t index,
                    CDetachedElement detached);
CTag* InsertElement(CKorvelDoc& document, CSeqTag& sequence, std::size_t index,
                    std::unique_ptr<CTag> element);

// Takes the element at `index` out of `sequence`. Its labels leave the
// registry and lose their parent, so go-tos that point at them count as
// go-tos to an undefined label until the element comes back.
CDetachedElement TakeElement(CKorvelDoc& document, CSeqTag& sequence, std::size_t index);

// Destroys an element that is out of the script. Its labels are kept by the
// document until it is cleared, because go-tos held elsewhere (in the script
// or by an undo step) may still point at them.
void DiscardElement(CKorvelDoc& document, std::unique_ptr<CTag> element);

// Whether `sequence` is `element`'s own content, a test body or a branch of
// it, at any depth.
bool IsWithin(const CSeqTag& sequence, CTag& element);

// A go-to whose label is not in the script: the canvas marks it and the
// conversion treats it as a jump to an undefined label.
bool HasMissingLabel(const CGotoTag& jump);

// Page inheritance of a new element inserted before position `index`: it
// shows the page of the element it comes before. Appended elements keep
// their own page.
void InheritPage(const CSeqTag& sequence, std::size_t index, CTag& element);

// A consult takes the kind of the sequence it stands in for its test bodies,
// which decides what may be placed inside them.
void AdoptSequenceKind(CTag& element, const CSeqTag& sequence);

// The agent field that the Agent mode sets: that of a speak, think or move;
// null for every other kind.
CAgentSystem** AssignableAgent(CTag& element);

// The par whose branch holds `element`, or null.
CParTag* ParOfBranch(const CTag& element);

// The stage the In/Out mode changes for `element`: the par's own stage for
// an element of a par branch, otherwise the element's own.
CStageState& InOutStage(CTag& element);

// What an In/Out click does to `agent` on `element`.
enum class EInOutChange { PutOn, NextMood, TakeOff };
EInOutChange InOutChangeFor(CTag& element, const CAgentSystem& agent);

// One In/Out click: on a par branch element the agent comes onto or leaves
// the par's stage (moods untouched) and every branch shows that stage again;
// elsewhere the agent comes on happy, grows one mood step per click, and
// leaves after unhappy.
void ApplyInOut(CTag& element, CAgentSystem& agent);

// The elements of every branch show the par's stage; nested pars hand
// theirs on in turn. Every edit keeps this so, and the canvas draws the
// stages as it finds them.
void SpreadParStage(CParTag& par);

// After `element` entered a par branch or its stage changed there: it and
// the rest of its branch show the par's stage again; a par hands its own on
// to its branches.
void SettleParStage(CTag& element);

// Every par branch within `sequence`, outer ones first, as an opened script
// needs them: a file may give a branch a scene of its own, which the editor
// shows and saves as the par's.
void SettleParStages(CSeqTag& sequence);

// The Page mode's assignment: SetPage, after which a par branch shows its
// par's stage again.
void AssignPage(CTag& element, CBackgroundPage* page);

// The stage of a set of elements as it was, to be put back exactly.
class CStageRecord {
public:
    // `element` and every element inside it, at any depth.
    void CaptureWithin(CTag& element);
    // The elements of `sequence` themselves.
    void CaptureElementsOf(CSeqTag& sequence);
    // `element`'s own stage only.
    void Capture(CTag& element);
    void Restore() const;

private:
    std::vector<std::pair<CTag*, CStageState>> m_states;   // elements borrowed
};
