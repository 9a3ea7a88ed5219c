#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "model/ElementKinds.h"
#include "model/ElementPool.h"
#include "model/StageState.h"

class CSeqTag;

// Base of every script element.
class CTag {
public:
    CTag();   // the bare element
    virtual ~CTag();
    CTag(const CTag&) = delete;
    CTag& operator=(const CTag&) = delete;
    KORVEL_POOLED_ALLOCATION

    CSeqTag* m_pParent = nullptr;                 // borrowed: the sequence holding the element
    std::unique_ptr<CStageState> m_pStageState;   // owned, never null
    std::string m_strName;                        // the kind's name (its traits' m_strName)
    // The file line of its start tag (of its text, for a sentence); 0 for an
    // element made in the editor.
    std::uint32_t m_nLine = 0;
    bool m_bError = false;                        // the loader found errors in its XALO text

    EElementKind Kind() const { return m_eKind; }
    const CElementKindTraits& Traits() const { return TraitsOf(m_eKind); }

    virtual void DeleteContents();
    virtual std::string GetInfo() const;
    // A new element of the same class copying this one.
    virtual std::unique_ptr<CTag> Clone() const;
    virtual void PropagateState();
    virtual void SetPage(CBackgroundPage* page);

protected:
    explicit CTag(EElementKind kind);
    void CopyBaseFrom(const CTag& source);

private:
    EElementKind m_eKind;   // fixed by the class that makes the element
};
