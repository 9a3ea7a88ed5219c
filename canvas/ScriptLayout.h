#pragma once
#include <cstddef>
#include <vector>

#include "canvas/DrawSurface.h"
#include "canvas/HitZone.h"
#include "canvas/InsertPoint.h"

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
// columns of the box width. While drawing, each element adds its hit zone
// and the insertion point below it.
//
// A par or consult needs the bottom of its longest branch before it draws
// the branches, so it measures them first. Measuring is a pure walk that
// draws and registers nothing; its results are kept per sequence and
// previous page for the lifetime of the layout object, so a par nested
// twelve deep measures each branch once instead of 4,096 times.
//
// One layout object serves one repaint: the tree must not change while it
// lives. Elements of par branches take the stage of the par while drawn, as
// they do when the document is saved.
class CScriptLayout {
public:
    // Only what intersects `exposed` is drawn (everything when it is null);
    // zones and insertion points cover the whole script either way.
    CScriptLayout(int boxWidth, CDrawSurface& surface, const CRect* exposed = nullptr);
    ~CScriptLayout();

    // The whole script at its origin: the start mark, the main sequence with
    // zones under `zones`'s root and its insertion points, and the closing
    // page mark.
    void DrawScript(CScriptRoot& script, CZoneTree& zones, InsertPointList& points);
    // A dragged fragment at its origin: zones under `zones`'s root, no start
    // mark and no insertion points. Returns the zone of its element, or null.
    const CHitZone* DrawFragment(CScriptRoot& fragment, CZoneTree& zones);

    // Estimated heights, as the scroll range and a dragged element use them.
    int SequenceHeight(const CSeqTag& sequence, const CStageState* previous);
    int ElementHeight(const CTag& element, const CStageState* previous);

private:
    enum class Form { kDraw, kZone, kBox, kMeasure };
    struct Walk {
        int y = 0;                               // the pen's y afterwards
        int width = 1;                           // in columns
        const CStageState* last = nullptr;       // stage of the last element, if any
    };
    struct Key {
        const void* node;
        const CBackgroundPage* page;
        bool hasPrevious;
        friend bool operator==(const Key&, const Key&) = default;
    };
    // Results by key: open addressing in one array, since a repaint stores
    // one entry per branch and a node per entry would cost more than the
    // measuring saves.
    template <class Value>
    class CMemo {
    public:
        const Value* Find(const Key& key) const;
        void Insert(const Key& key, const Value& value);

    private:
        struct Slot {
            Key key{};
            Value value{};
            bool used = false;
        };
        std::size_t SlotOf(const Key& key) const;
        void Grow();
        std::vector<Slot> m_slots;
        std::size_t m_nUsed = 0;
    };
    static Key MakeKey(const void* node, const CStageState* previous);

    Walk Sequence(CSeqTag& sequence, int x, int y, const CStageState* previous, CHitZone* parent, Form form);
    Walk Element(CTag& element, int x, int y, const CStageState* previous, CHitZone* parent, CSeqTag& owner,
                 Form form, const CStageState* forced);
    Walk Plain(CTag& element, int x, int y, const CStageState* previous, CHitZone* parent, CSeqTag& owner,
               Form form, const CStageState& own);
    Walk Par(CParTag& par, int x, int y, const CStageState* previous, CHitZone* parent, CSeqTag& owner,
             Form form, const CStageState& own);
    Walk Consult(CConsultTag& consult, int x, int y, const CStageState* previous, CHitZone* parent,
                 CSeqTag& owner, Form form, const CStageState& own);
    Walk Test(CTestTag& test, int x, int y, CHitZone* parent, Form form);
    // Draws the page transition marks; returns the pen's y after them.
    int Transition(int x, int y, const CStageState* previous, const CStageState& next, Form form);
    int Box(const CTag& element, int x, int y, const CStageState* previous, const CStageState& own, Form form);
    void BoxPicture(const CTag& element, int x, int y, const CStageState& own);
    void Faces(int x, int y, const CStageState& own);
    void ParBars(int x, int y, int maxBottom, int last, const CBackgroundPage& page);
    void ConsultBars(int x, int y, int maxBottom, const std::vector<int>& widths, const CBackgroundPage& page);
    int HeightOf(const CTag& element, const CStageState* previous, const CStageState& own);

    CHitZone* AddZone(CHitZone* parent, const CRect& rect, CTag* element, Form form);
    void Register(int x, int y, CSeqTag& owner, Form form);
    bool Visible(const CRect& rect) const;
    void DrawLine(int x1, int y1, int x2, int y2);
    static bool Drawing(Form form) { return form != Form::kMeasure; }

    const int m_nBoxWidth;
    CDrawSurface& m_surface;
    const CRect* m_pExposed;                 // borrowed, may be null
    CZoneTree* m_pZones = nullptr;           // borrowed, during a draw
    InsertPointList* m_pPoints = nullptr;    // borrowed, during a draw
    CMemo<Walk> m_measured;   // y holds the height walked
    CMemo<int> m_heights;
};
