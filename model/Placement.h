#pragma once
#include <memory>
#include <optional>
#include <string>

#include "model/ElementKinds.h"

class CAgentSystem;
class CBackgroundPage;
class CKorvelDoc;
class CSeqTag;
class CTag;

// What the canvas says when it refuses to place an element: a message box
// with this caption and text.
struct CPlacementRefusal {
    std::string m_strCaption;
    std::string m_strText;
    bool operator==(const CPlacementRefusal&) const = default;
};

// The selections a new element is made from: the current agent and the
// current background page, either may be none.
struct CPlacementPresets {
    CAgentSystem* m_pAgent = nullptr;        // borrowed
    CBackgroundPage* m_pPage = nullptr;      // borrowed
};

// Whether the presets hold what a new element of `kind` is made from: the
// current agent for a kind that carries one, the current page for a kind
// that needs one. The kinds that need neither are always served; where
// they may go is told at the click.
bool PresetsServe(EElementKind kind, const CPlacementPresets& presets);

// Why no element of `kind` can be made at all, wherever it would go: the
// document lacks what the kind needs (an agent, then a page), or the
// presets do. Nothing when the kind can be made.
std::optional<CPlacementRefusal> RefuseKind(EElementKind kind, const CKorvelDoc& document,
                                            const CPlacementPresets& presets);

// Why a new element of `kind` may not go into `target`, or nothing when it
// may: first RefuseKind's reasons, then the target's. The document must hold what the kind needs (an agent, then a page),
// a go-to needs a label to jump to, and labels and go-tos stand only in a
// plain sequence; a go-to's missing label is told before its wrong place.
// A kind that needs an agent and a page is made from the current ones, so
// while either is none it is refused as well.
std::optional<CPlacementRefusal> RefusePlacement(EElementKind kind, const CKorvelDoc& document,
                                                 const CSeqTag& target, const CPlacementPresets& presets);

// A new element of `kind` for `target`, with the presets: the agent for a
// kind that carries one, the page for every kind. A consult knows the
// sequence it goes into, whose kind its dialog gives new test bodies.
std::unique_ptr<CTag> NewPlacedElement(EElementKind kind, CSeqTag& target, const CPlacementPresets& presets);
