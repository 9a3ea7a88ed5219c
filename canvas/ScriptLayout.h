#pragma once
#include <cstddef>
#include <vector>

#include "canvas/DrawSurface.h"
#include "canvas/HitZone.h"
#include "canvas/InsertPoint.h"
#include "canvas/LayoutOptions.h"
#include "canvas/LayoutPlan.h"

class CBackgroundPage;
class CConsultTag;
class CParTag;
class CScriptRoot;
class CSeqTag;
class CStageState;
class CTag;
class CTestTag;

// Lays the script out as a vertical flow of boxes and draws it. Every
// element is drawn with its top-left corner at the position the previous
// one ended at; parallel branches and consult tests stand side by side in
// columns of the box width. Each element adds its hit zone and the
// insertion point below it.
//
// A par or consult needs the bottom of its longest branch before it draws
// the branches. So the script is laid out first, in one walk that creates
// the zones and insertion points in drawing order and notes every position
// in a plan (bottom-up, each branch once however deep the nesting), and
// then painted from the plan, which skips whatever lies off the exposed
// part without visiting it.
//
// One layout object serves one repaint: the tree must not change while it
// lives. The layout only reads the script: every stage is drawn as the model
// holds it (the model keeps the elements of a par branch on the par's
// stage). Zones and insertion points hand the elements and sequences on to
// the editing tools, so laying out takes the script as the tools may change
// it; painting and heights take it read-only.
class CScriptLayout {
public:
    // Only what intersects `exposed` is drawn (everything when it is null);
    // zones and insertion points cover the whole script either way.
    CScriptLayout(const CLayoutOptions& options, CDrawSurface& surface, const CRect* exposed = nullptr);
    // Boxes of `boxWidth` without their contents.
    CScriptLayout(int boxWidth, CDrawSurface& surface, const CRect* exposed = nullptr);
    ~CScriptLayout();

    // The whole script at its origin: the start mark, the main sequence with
    // zones under `zones`'s root and its insertion points, and the closing
    // page mark.
    void DrawScript(CScriptRoot& script, CZoneTree& zones, InsertPointList& points);
    // A dragged fragment at its origin: zones under `zones`'s root, no start
    // mark and no insertion points. Returns the zone of its element, or null.
    const CHitZone* DrawFragment(CScriptRoot& fragment, CZoneTree& zones);

    // The two halves of DrawScript. PlaceScript adds the zones and points
    // (to emptied ones) and fills `plan`; PaintScript draws from a plan that
    // PlaceScript made of the unchanged script with the same box width.
    void PlaceScript(CScriptRoot& script, CZoneTree& zones, InsertPointList& points, CLayoutPlan& plan);
    void PaintScript(const CScriptRoot& script, const CLayoutPlan& plan);

    // Estimated heights, as a dragged element uses them.
    int SequenceHeight(const CSeqTag& sequence, const CStageState* previous);
    int ElementHeight(const CTag& element, const CStageState* previous);

private:
    // What a layout step leaves: the pen's y, the width in columns, the
    // stage of the last element (if any) and the height estimate.
    struct Span {
        int y = 0;
        int width = 1;
        const CStageState* last = nullptr;
        int estimate = 0;
    };
    struct Key {
        const void* node;
        const CBackgroundPage* page;
        bool hasPrevious;
        friend bool operator==(const Key&, const Key&) = default;
    };
    // Estimated heights by key: open addressing in one array.
    class CHeightMemo {
    public:
        const int* Find(const Key& key) const;
        void Insert(const Key& key, int value);

    private:
        struct Slot {
            Key key{};
            int value = 0;
            bool used = false;
        };
        std::size_t SlotOf(const Key& key) const;
        void Grow();
        std::vector<Slot> m_slots;
        std::size_t m_nUsed = 0;
    };
    static Key MakeKey(const void* node, const CStageState* previous);

    // Laying out: zones, points and the plan. A par nested twelve deep
    // recurses through these three per level; folding the two inner ones
    // into PlaceSequence keeps the return addresses within what the
    // processor predicts, and the frames of a deep script small.
    Span PlaceSequence(CSeqTag& sequence, int x, int y, const CStageState* previous,
                       const CStageState* estimatedAfter, CHitZone* parent);
    [[gnu::always_inline]] inline Span PlaceElement(CTag& element, int shape, int x, int y,
                                                    const CStageState* previous, CHitZone* parent, CSeqTag& owner);
    [[gnu::always_inline]] inline Span PlacePar(CParTag& par, int x, int y, CHitZone* parent, CSeqTag& owner,
                                                const CStageState& own);
    Span PlaceConsult(CConsultTag& consult, int x, int y, const CStageState* previous, CHitZone* parent,
                      CSeqTag& owner, const CStageState& own);
    // Painting: the drawing calls of what `m_pExposed` shows. `index` walks the plan.
    void PaintSequence(const CSeqTag& sequence, int x, const CStageState* previous, std::size_t& index);
    void PaintElement(const CTag& element, int x, const CStageState* previous, std::size_t& index);
    void PaintPlain(const CTag& element, int x, int y, const CStageState* previous, int shape);
    void PaintPar(const CParTag& par, int x, const CStageState* previous, std::size_t& index);
    void PaintConsult(const CConsultTag& consult, int x, const CStageState* previous, std::size_t& index);

    // Draws the page transition marks; returns the pen's y after them.
    int Transition(int x, int y, const CStageState* previous, const CStageState& next);
    void BoxPicture(const CTag& element, int x, int y, const CStageState& own);
    // The content line after the kind name that ends at `nameEnd`.
    void ContentLine(const CTag& element, int nameEnd, int x, int y);
    void Faces(int x, int y, const CStageState& own);
    void ParBars(int x, int y, int maxBottom, int last, const CBackgroundPage& page);
    void ConsultBars(int x, int y, int maxBottom, std::size_t firstTest, std::size_t testCount,
                     const CBackgroundPage& page);
    int ShapeOf(const CTag& element);

    CHitZone* AddZone(CHitZone* parent, const CRect& rect, CTag* element);
    void Register(int x, int y, CSeqTag& owner);
    bool Visible(const CRect& rect) const;
    // Whether anything drawn for an entry from `top` to `bottom` may touch the exposed part.
    bool Near(int top, int bottom) const;
    void DrawLine(int x1, int y1, int x2, int y2);

    const int m_nBoxWidth;                   // of a box and a column as drawn
    const int m_nShift;                      // the contents' widening of the label box
    const bool m_bContents;
    CDrawSurface& m_surface;
    const CRect* m_pExposed;                 // borrowed, may be null
    CZoneTree* m_pZones = nullptr;           // borrowed, while laying out
    InsertPointList* m_pPoints = nullptr;    // borrowed, while laying out; null: no points
    CLayoutPlan* m_pPlan = nullptr;          // borrowed, while laying out
    const CLayoutPlan* m_pPainted = nullptr; // borrowed, while painting
    CHeightMemo m_heights;
};
