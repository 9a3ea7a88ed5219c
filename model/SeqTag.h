#pragma once
#include <memory>
#include <string>
#include <vector>

#include "model/ElementPool.h"

#include "model/Tag.h"

// Ordered, owning sequence of elements. Its kind ("Seq", "Par", "Speak",
// "Think", "Consult") decides how it is written and generated.
class CSeqTag {
public:
    CSeqTag();
    virtual ~CSeqTag();
    CSeqTag(const CSeqTag&) = delete;
    KORVEL_POOLED_ALLOCATION
    // Sequence copy: clears this sequence, clones every source element into
    // it and copies the kind; the owner is kept.
    CSeqTag& operator=(const CSeqTag& source);

    std::string m_strKind = "Seq";
    std::vector<std::unique_ptr<CTag>> m_elements;
    CTag* m_pOwner = nullptr;            // borrowed: the speak, think or par holding it

    // Generation scratch: the emotion carried through a speak's content.
    int m_nEmotionStrength = 0;
    std::string m_strEmotion;

    // Whether this is a branch of a par, whose elements all show the par's
    // stage. A test body may take the kind "Par" from the branch its
    // consult stands in, which decides what may be placed in it, but it has
    // no owner and keeps the stages of its own elements.
    bool IsParBranch() const { return m_strKind == "Par" && m_pOwner; }

    // In a par branch every element receives a copy of `state`.
    virtual void PropagateState(const CStageState& state);
    void SetPage(CBackgroundPage* page);
    // DeleteContents and destruction of every element, in order.
    void DeleteAll();
    // Takes ownership of `element`, sets its parent and appends it.
    CTag* Append(std::unique_ptr<CTag> element);
    // Inserts `element` before position `index` (the size appends). In a
    // par branch the element takes the stage its branch shows, the par's.
    CTag* InsertAt(std::size_t index, std::unique_ptr<CTag> element);
    // Removes the element at `index` without deleting it; its parent is cleared.
    std::unique_ptr<CTag> TakeAt(std::size_t index);
};

// The document's top-level sequence (kind "Seq") and the canvas origin.
class CScriptRoot : public CSeqTag {
public:
    int m_nOriginX = 10;
    int m_nOriginY = 10;
};
