#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "canvas/Geometry.h"
#include "canvas/LayoutOptions.h"

class CScriptRoot;
class CHitZone;
class CTag;
class CZoneTree;

// Where one layout put the script: an entry for every sequence and every
// element, in the order the layout walk meets them (a sequence's entry, then
// its elements, each followed by the entries of its branches or tests).
// Painting reads the positions from here instead of laying out again, and
// skips an element's whole subtree by jumping to its `end`.
class CLayoutPlan {
public:
    struct Entry {
        int top = 0;                 // the pen's y on entry
        int bottom = 0;              // the pen's y afterwards; a par's columns end 5 above, a consult's 9
        std::uint32_t end = 0;       // the entry after this one's contents
        std::uint32_t width : 24 = 1;   // in columns
        std::uint32_t shape : 8 = 0;    // the layout's class of the element
    };

    std::vector<Entry> m_entries;
    int m_nScriptHeight = 0;         // the height the whole script is drawn with, as the scroll range reads it
};

// The plan, zones and insertion points of the last layout, and what they
// were made from, so that a repaint of an unchanged document (a mouse
// move's band, an expose) paints from them without laying out again.
//
// The caller owns the revision: a number it changes whenever the script may
// have changed (any edit, undo or redo, opening or clearing a document).
// Revision 0 means "unknown" and always lays out again. Moving the origin
// or changing the box width or the contents lays out again by itself.
class CLayoutCache {
public:
    struct Key {
        std::uint64_t revision = 0;
        const CScriptRoot* script = nullptr;
        int originX = 0;
        int originY = 0;
        CLayoutOptions options;
        std::size_t elementCount = 0;   // of the main sequence: a cheap guard against a forgotten revision
        friend bool operator==(const Key&, const Key&) = default;
    };

    // Whether `zones` and `pointCount` still are what the layout of `key` left.
    bool Holds(const Key& key, const CZoneTree& zones, std::size_t pointCount) const;
    // Records that `zones` and `pointCount` are the layout of `key`.
    void Remember(const Key& key, const CZoneTree& zones, std::size_t pointCount);
    void Forget() { m_bValid = false; }

    CLayoutPlan m_plan;
    // The union of the zones of one element (the selected one), found once
    // per layout rather than by a search of every zone at every repaint.
    struct CBounds {
        const CTag* element = nullptr;   // borrowed, never read
        bool known = false;
        bool found = false;
        CRect rect;
    };
    CBounds m_bounds;

private:
    Key m_key;
    const CHitZone* m_pZoneStore = nullptr;   // identity of the zone tree's first zone; borrowed, never read
    std::size_t m_nZones = 0;
    std::size_t m_nPoints = 0;
    bool m_bValid = false;
};
