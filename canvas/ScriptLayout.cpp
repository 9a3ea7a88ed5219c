/*
 * Lays a script out as columns of boxes and paints it, in two passes over the same tree. Placing
 * computes positions, hit zones and insertion points and writes one plan entry per sequence and
 * element; painting walks the model in the same order, reads the entries back by index and draws
 * what meets the exposed rectangle. Placing comes first, and the script must not change in
 * between. Both passes work out the page marks for themselves, so MarksHeight and Transition must
 * agree. A separate, memoised measurement estimates heights without a layout.
 */
#include "canvas/ScriptLayout.h"

#include <algorithm>
#include <cstdint>
#include <climits>
#include <utility>

#include "canvas/BoxContents.h"
#include "model/ActionTags.h"
#include "model/AgentSystem.h"
#include "model/BackgroundPage.h"
#include "model/ControlTags.h"
#include "model/ScriptEdits.h"
#include "model/SeqTag.h"
#include "model/StageState.h"

namespace {

// The stage a missing previous state stands for, and the one that closes
// the pages still open at the end of a script or a test.
const CStageState& EmptyStage()
{
    // The static object has one address for the whole run, so callers can pass a pointer to it as
    // a previous state.
    static const CStageState empty;
    return empty;
}

// No state and a state without a page both give null, so the marks treat them alike. Pages are
// compared by address: two pages of one colour still count as different.
const CBackgroundPage* PageOf(const CStageState* state) { return state ? state->m_pPage : nullptr; }

// Vertical space of the page transition marks, as the height estimate counts it.
int Gap(const CStageState& next, const CStageState* previous)
{
    // Counts 3 even when `next` shows no page, where MarksHeight gives 0; in the other cases the
    // two agree.
    if (!previous)
        return 3;
    if (previous->m_pPage == next.m_pPage)
        return 0;
    if (!previous->m_pPage || !next.m_pPage)
        return 3;
    return 9;
}

// The height of the page transition marks from `previous` to `next`, as
// Transition draws them.
int MarksHeight(const CStageState* previous, const CStageState& next)
{
    const CBackgroundPage* from = PageOf(previous);
    if (from == next.m_pPage)
        return 0;
    return from && next.m_pPage ? 9 : 3;
}

// A go-to whose label has left the script is marked as the loader marks an
// element it found wrong.
bool MarkedInError(const CTag& element)
{
    if (element.m_bError)
        return true;
    // Worked out on each call rather than stored, so the mark follows the label without the error
    // flag being touched.
    return element.Kind() == EElementKind::Goto && HasMissingLabel(static_cast<const CGotoTag&>(element));
}

// What the layout needs to know of an element's kind.
enum Shape : int { kPar, kConsult, kWithAgent, kBelowMarks, kPlain };

// The container shapes are tested first, so a par or consult is laid out as a container whatever
// its other traits say.
int ShapeOfKind(const CElementKindTraits& traits)
{
    if (traits.m_eShape == EContainerShape::Par)
        return kPar;
    if (traits.m_eShape == EContainerShape::Consult)
        return kConsult;
    if (traits.m_bCarriesAgent)
        return kWithAgent;
    // Labels and gotos start their zone below their page marks, as the
    // agent kinds do; emotion, execute, pause and wait keep it where the
    // marks begin.
    return traits.m_bBoxBelowPageMarks ? kBelowMarks : kPlain;
}

CColor Inverse(const CColor& c)
{
    // Each channel is mirrored within 0 to 255: (200, 0, 50) gives (55, 255, 205).
    return CColor{static_cast<std::uint8_t>(255 - c.r), static_cast<std::uint8_t>(255 - c.g),
                  static_cast<std::uint8_t>(255 - c.b)};
}

// Rows of the six mouth pixels, by mood (happy, neutral, unhappy).
constexpr int kMouthRows[3][6] = {
    {18, 19, 19, 19, 19, 18},
    {19, 19, 19, 19, 19, 19},
    {19, 18, 18, 18, 18, 19},
};

// A long sequence is a walk through memory the model allocated element by
// element, and each element's page lies in a block of its own: asking for
// both some elements ahead hides most of the waiting for them.
constexpr std::size_t kElementsAhead = 16;
// Smaller than kElementsAhead because the state's prefetch reads a pointer out of the element
// itself: element 20 is requested at step 4 and read at step 12, by when it should have arrived.
constexpr std::size_t kStatesAhead = 8;

void Prefetch(const void* address)
{
#if defined(__GNUC__)
    // The empty statement keeps the compiler from dropping the hint.
    asm volatile("" : : "r"(address));
    // A prefetch does not fault on an invalid address and changes timing only, not results.
    __builtin_prefetch(address);
#else
    (void)address;
#endif
}

void Prefetch(const std::vector<std::unique_ptr<CTag>>& elements, std::size_t i)
{
    // The distance is added to the index rather than subtracted from the size, which is unsigned
    // and would wrap for a short sequence.
    if (i + kElementsAhead < elements.size())
        Prefetch(elements[i + kElementsAhead].get());
    if (i + kStatesAhead < elements.size())
        Prefetch(&elements[i + kStatesAhead]->m_pStageState->m_pPage);
}

// The first elements of a sequence, which the look-ahead of the walk
// never reaches: in a script of short branches, nearly all of them.
void PrefetchStart(const std::vector<std::unique_ptr<CTag>>& elements)
{
    const std::size_t count = std::min(elements.size(), kStatesAhead);
    for (std::size_t i = 0; i < count; ++i)
        Prefetch(elements[i].get());
}

// Anything drawn for an element lies at most this far above its entry or
// below its end (wide pens and the consult's join line).
constexpr int kReach = 8;

// Between the kind name and the content line, and around a go-to's arrow.
constexpr int kContentGap = 8;

} // namespace

// The slot count is a power of two, so the mask takes the remainder. Object addresses tend to end
// in zero bits, which the multiplications keep, so the upper bits are folded down first; otherwise
// keys would crowd into few slots. The table must not be empty.
std::size_t CScriptLayout::CHeightMemo::SlotOf(const Key& key) const
{
    const auto node = reinterpret_cast<std::uintptr_t>(key.node);
    const auto page = reinterpret_cast<std::uintptr_t>(key.page);
    std::uint64_t h = node * 0x9e3779b97f4a7c15ull ^ page * 0xc2b2ae3d27d4eb4full ^ (key.hasPrevious ? 1u : 0u);
    h ^= h >> 29;
    return static_cast<std::size_t>(h) & (m_slots.size() - 1);
}

// Probes slot after slot. An unused slot ends the search, and there always is one because Insert
// keeps at least half of the table unused. The returned pointer goes stale when a later Insert
// grows the table.
const int* CScriptLayout::CHeightMemo::Find(const Key& key) const
{
    if (m_slots.empty())
        return nullptr;
    for (std::size_t i = SlotOf(key);; i = (i + 1) & (m_slots.size() - 1)) {
        const Slot& slot = m_slots[i];
        if (!slot.used)
            return nullptr;
        if (slot.key == key)
            return &slot.value;
    }
}

void CScriptLayout::CHeightMemo::Insert(const Key& key, int value)
{
    // Counts the entry about to be added: of 64 slots 32 may be filled, and the 33rd key makes the
    // table grow to 128 first. An empty table gets its first 64 slots here.
    if (2 * (m_nUsed + 1) > m_slots.size())
        Grow();
    std::size_t i = SlotOf(key);
    while (m_slots[i].used && !(m_slots[i].key == key))
        i = (i + 1) & (m_slots.size() - 1);
    // An equal key is overwritten in place and must not be counted twice.
    if (!m_slots[i].used)
        ++m_nUsed;
    m_slots[i] = Slot{key, value, true};
}

// Entries are hashed anew because their slots depend on the table size. Insert counts them again
// from 0 and does not grow the table in turn, as they fill at most a quarter of it.
void CScriptLayout::CHeightMemo::Grow()
{
    std::vector<Slot> old = std::move(m_slots);
    m_slots.assign(old.empty() ? 64 : 2 * old.size(), Slot{});
    m_nUsed = 0;
    for (const Slot& slot : old)
        if (slot.used)
            Insert(slot.key, slot.value);
}

// A height depends on the previous state only through its page and through whether there is a
// state at all, since Gap reads nothing else. States that share a page can therefore share one
// memo entry.
CScriptLayout::Key CScriptLayout::MakeKey(const void* node, const CStageState* previous)
{
    return Key{node, PageOf(previous), previous != nullptr};
}

// m_nBoxWidth holds the column width as drawn: a box width of 120 becomes 320 when contents are
// shown, and m_nShift is then 200. A null `exposed` means that everything is painted; a rectangle
// passed here is borrowed and must outlive the painting.
CScriptLayout::CScriptLayout(const CLayoutOptions& options, CDrawSurface& surface, const CRect* exposed)
    : m_nBoxWidth(options.ColumnWidth()), m_nShift(options.ContentsShift()), m_bContents(options.m_bContents),
      m_surface(surface), m_pExposed(exposed)
{
}

CScriptLayout::CScriptLayout(int boxWidth, CDrawSurface& surface, const CRect* exposed)
    : CScriptLayout(CLayoutOptions{boxWidth, false}, surface, exposed)
{
}

CScriptLayout::~CScriptLayout() = default;

// PlaceScript adds to `zones` and `points` without emptying them, so a caller that reuses them has
// to clear them first.
void CScriptLayout::DrawScript(CScriptRoot& script, CZoneTree& zones, InsertPointList& points)
{
    CLayoutPlan plan;
    PlaceScript(script, zones, points, plan);
    PaintScript(script, plan);
}

// Returns the zone of the fragment's first element, or null when it has none. m_pPoints is left
// null, so no insertion points are registered. `zones` must hold just its root, or the successor
// returned would be an older one.
const CHitZone* CScriptLayout::DrawFragment(CScriptRoot& fragment, CZoneTree& zones)
{
    CLayoutPlan plan;
    m_pZones = &zones;
    m_pPlan = &plan;
    const CStageState fresh;
    PlaceSequence(fragment, fragment.m_nOriginX, fragment.m_nOriginY, &fresh, nullptr, &zones.Root());
    m_pZones = nullptr;
    m_pPlan = nullptr;

    m_pPainted = &plan;
    std::size_t index = 0;
    PaintSequence(fragment, fragment.m_nOriginX, &fresh, index);
    // The plan's first entry is the main sequence, so its bottom is where the last element ended,
    // and a page still open is closed there.
    if (!fragment.m_elements.empty())
        Transition(fragment.m_nOriginX, plan.m_entries.front().bottom, fragment.m_elements.back()->m_pStageState.get(),
                   EmptyStage());
    m_pPainted = nullptr;
    const auto& first = zones.Root().m_successors;
    return first.empty() ? nullptr : first.front();
}

void CScriptLayout::PlaceScript(CScriptRoot& script, CZoneTree& zones, InsertPointList& points, CLayoutPlan& plan)
{
    m_pZones = &zones;
    m_pPoints = &points;
    m_pPlan = &plan;
    // Painting reads the entries from index 0, so those of an earlier layout have to go.
    plan.m_entries.clear();
    const CStageState fresh;
    const Span span = PlaceSequence(script, script.m_nOriginX, script.m_nOriginY, &fresh, nullptr, &zones.Root());
    // Down to where the pen ends, below the mark that closes the last page.
    const int end = span.last ? span.y + MarksHeight(span.last, EmptyStage()) : span.y;
    // From an origin at y 10, a single box with a page ends at 10 + 3 + 30 = 43, the closing mark
    // brings the end to 46, and the height is 36.
    plan.m_nScriptHeight = end - script.m_nOriginY;
    m_pZones = nullptr;
    m_pPoints = nullptr;
    m_pPlan = nullptr;
}

void CScriptLayout::PaintScript(const CScriptRoot& script, const CLayoutPlan& plan)
{
    // The x positions come from the script's origin and the y positions of the elements from the
    // plan, so a plan made for another origin would not fit the picture. The start disc fills the
    // 10 pixels above the origin.
    const int x = script.m_nOriginX;
    const int y = script.m_nOriginY;
    if (Visible(CRect{x + 5, y - 10, x + 15, y}))
        m_surface.Ellipse(CRect{x + 5, y - 10, x + 15, y});
    m_pPainted = &plan;
    const CStageState fresh;
    std::size_t index = 0;
    PaintSequence(script, x, &fresh, index);
    if (!script.m_elements.empty())
        Transition(x, plan.m_entries.front().bottom, script.m_elements.back()->m_pStageState.get(), EmptyStage());
    m_pPainted = nullptr;
}

// The estimate counts each element against `estimatedAfter`, the state the
// height of the sequence is asked for, which is not always the one it is
// laid out after (a test is laid out after none, estimated after an empty
// stage).
CScriptLayout::Span CScriptLayout::PlaceSequence(CSeqTag& sequence, int x, int y, const CStageState* previous,
                                                 const CStageState* estimatedAfter, CHitZone* parent)
{
    // Kept as an index, not a reference, because the nested calls append entries and may move the
    // vector's storage. The entry is reserved now so that it precedes its contents, and is filled
    // in at the end.
    const std::size_t index = m_pPlan->m_entries.size();
    m_pPlan->m_entries.emplace_back();
    // The point for position 1, which also gives an empty sequence a place to drop into. Each
    // element then registers one point for this owner below itself, which keeps the k-th point
    // equal to position k.
    Register(x + 10, y, sequence);
    // The width starts at 1, so an empty branch or test still keeps a column.
    Span span{y, 1, nullptr, 0};
    const CStageState* state = previous;
    CHitZone* zone = parent;
    const auto& elements = sequence.m_elements;
    PrefetchStart(elements);
    for (std::size_t i = 0; i < elements.size(); ++i) {
        Prefetch(elements, i);
        const auto& element = elements[i];
        const CStageState& own = *element->m_pStageState;
        const int shape = ShapeOf(*element);
        const Span step = PlaceElement(*element, shape, x, span.y, state, zone, sequence);
        state = &own;
        // The estimate can exceed the drawn height: in a test, three boxes on one page are
        // estimated at 3 + 30 each, 99 in all, but are placed 93 high, or 96 with the closing
        // mark.
        span.y = step.y;
        span.width = std::max(span.width, step.width);
        // A par's estimate leaves its own page marks out.
        span.estimate += step.estimate + (shape == kPar ? 0 : Gap(own, estimatedAfter));
        // The next element hangs below the last zone of this one. After a par that is its closing
        // zone; after a consult, whose successors have been moved to its columns, it is the header
        // itself.
        if (zone) {
            while (!zone->m_successors.empty())
                zone = zone->m_successors.back();
        }
    }
    // A null `last` tells the caller that the sequence is empty and no closing mark is due.
    span.last = sequence.m_elements.empty() ? nullptr : state;
    CLayoutPlan::Entry& entry = m_pPlan->m_entries[index];
    entry.top = y;
    entry.bottom = span.y;
    entry.width = static_cast<std::uint32_t>(span.width);
    entry.end = static_cast<std::uint32_t>(m_pPlan->m_entries.size());
    return span;
}

CScriptLayout::Span CScriptLayout::PlaceElement(CTag& element, int shape, int x, int y,
                                                const CStageState* previous, CHitZone* parent, CSeqTag& owner)
{
    const CStageState& own = *element.m_pStageState;
    const std::size_t index = m_pPlan->m_entries.size();
    m_pPlan->m_entries.emplace_back();
    Span span;
    switch (shape) {
    case kPar:
        // Containers are handed the y below their page marks, while the entry keeps the y above
        // them, from which painting draws the marks.
        span = PlacePar(static_cast<CParTag&>(element), x, y + MarksHeight(previous, own), parent, owner, own);
        break;
    case kConsult:
        span = PlaceConsult(static_cast<CConsultTag&>(element), x, y + MarksHeight(previous, own), previous,
                            parent, owner, own);
        break;
    default: {
        // Plain kinds keep their zone where the page marks begin.
        const int boxTop = y + MarksHeight(previous, own);
        // With y at 100 and a page opening, the box runs from 103 to 133. A kPlain zone is then
        // 100 to 130 with its insertion point at 130; for the other kinds both follow the box, 103
        // to 133 and 133.
        const int zoneTop = shape == kPlain ? y : boxTop;
        AddZone(parent, CRect{x, zoneTop, x + m_nBoxWidth, zoneTop + kBoxHeight}, &element);
        Register(x + 10, zoneTop + kBoxHeight, owner);
        span = Span{boxTop + kBoxHeight, 1, &own, kBoxHeight};
        break;
    }
    }
    CLayoutPlan::Entry& entry = m_pPlan->m_entries[index];
    entry.top = y;
    entry.bottom = span.y;
    entry.width = static_cast<std::uint32_t>(span.width);
    entry.shape = static_cast<std::uint32_t>(shape);
    // A par with two branches of one box each, starting at entry 0, takes entries 0 to 4. Its
    // `end` is 5, the first branch's is 3 and the second's is 5, so an `end` leads to whatever
    // follows the whole subtree.
    entry.end = static_cast<std::uint32_t>(m_pPlan->m_entries.size());
    return span;
}

// (x, y) lies below the par's page marks.
CScriptLayout::Span CScriptLayout::PlacePar(CParTag& par, int x, int y, CHitZone* parent, CSeqTag& owner,
                                            const CStageState& own)
{
    const int w = m_nBoxWidth;
    for (const auto& branch : par.m_branches)
        Prefetch(branch.get());
    // The header zone is at first just the 5-pixel strip on top. The first zones of the branches
    // gather in its successors until all branches are placed.
    CHitZone* header = AddZone(parent, CRect{x, y, x + w, y + 5}, &par);
    int column = 0;
    int tallest = 0;
    int lowest = INT_MIN;
    for (const auto& branch : par.m_branches) {
        // A branch starts from the par's own state, so an element on the par's page draws no marks
        // of its own.
        const Span span = PlaceSequence(*branch, x + w * column, y + 5, &own, &own, header);
        lowest = std::max(lowest, span.y);
        tallest = std::max(tallest, span.estimate);
        column += span.width;
    }
    // The estimate is the first guess of the bottom; a branch may reach lower.
    const int estimate = 10 + tallest;
    // With y at 100 and branches of two boxes and one box, all without marks, tallest is 60 and
    // the bottom 165, which is where the longer branch ends. Without branches `lowest` stays
    // INT_MIN and the bottom is 105.
    const int maxBottom = std::max(y + estimate - 5, lowest);
    const int width = std::max(column, 1);
    const int right = x + w * width;
    if (header) {
        // Has to wait for the last branch, because PlaceSequence finds the zones of a branch
        // through the header's successors. Afterwards the closing zone is the sole successor, so
        // what follows the par hangs from it.
        header->m_columns.swap(header->m_successors);   // the columns were empty
        header->m_successors.clear();
        // No branch holds an element, so the header is stretched over the closing strip as well,
        // from y to y + 10.
        if (maxBottom == y + 5)
            header->m_nBottom = maxBottom + 5;
        header->m_nRight = right;
        header->m_successors.push_back(&m_pZones->Create(CRect{x, maxBottom, right, maxBottom + 5}, &par));
    }
    // This point belongs to the sequence that owns the par: a drop here lands after the par, not
    // in a branch.
    Register(x + 10, maxBottom + 5, owner);
    return Span{maxBottom + 5, width, &own, estimate};
}

// (x, y) lies below the consult's page marks; `previous` is the state before them.
CScriptLayout::Span CScriptLayout::PlaceConsult(CConsultTag& consult, int x, int y, const CStageState* previous,
                                                CHitZone* parent, CSeqTag& owner, const CStageState& own)
{
    const int w = m_nBoxWidth;
    CHitZone* header = AddZone(parent, CRect{x, y, x + w, y + 30}, &consult);
    int column = 0;
    int tallest = 0;
    int lowest = INT_MIN;
    for (const auto& test : consult.m_tests) {
        const int cx = x + w * column;
        // A test starts after no state, so its first page draws opening marks even when the
        // consult shows the same page, and its last page is closed again below.
        const Span span = PlaceSequence(test->m_body, cx, y + 31, nullptr, &EmptyStage(), header);
        int bottom = span.y;
        if (span.last)
            bottom += MarksHeight(span.last, EmptyStage());
        lowest = std::max(lowest, bottom);
        tallest = std::max(tallest, span.estimate + 5);
        column += span.width;
    }
    // With y at 100, no page change and one test of one unmarked box, the estimate gives 100 + 0 +
    // 31 + 35 - 5 = 161, the same as the test's own end at 131 + 30.
    const int maxBottom = std::max(y + Gap(own, previous) + 31 + tallest - 5, lowest);
    const int width = std::max(column, 1);
    if (header) {
        // Unlike a par, a consult gets no closing zone: its successors stay empty until the next
        // element attaches to the header.
        header->m_columns.swap(header->m_successors);   // the columns were empty
        header->m_successors.clear();
        header->m_nRight = x + w * width;
        // Holds when the tests are all empty and Gap gives 0; the zone then ends at y + 36 instead
        // of y + 30.
        if (maxBottom == y + 31)
            header->m_nBottom = maxBottom + 5;
    }
    // The 9 pixels below maxBottom hold the line joining the tests, at 4, and the stem down to the
    // next element.
    Register(x + 10, maxBottom + 9, owner);
    return Span{maxBottom + 9, width, &own, 31 + tallest};
}

// `index` names this sequence's entry at the start and the entry after its contents on return, on
// every path, because the callers look for the next branch or test there.
void CScriptLayout::PaintSequence(const CSeqTag& sequence, int x, const CStageState* previous, std::size_t& index)
{
    const CLayoutPlan::Entry* entries = m_pPainted->m_entries.data();
    const std::size_t end = entries[index].end;
    if (!Near(entries[index].top, entries[index].bottom)) {
        index = end;
        return;
    }
    ++index;
    // The state before an element is the last element's own; an element
    // skipped unseen is only looked at when the next one is painted.
    const CStageState* state = previous;
    const CTag* skipped = nullptr;
    for (const auto& element : sequence.m_elements) {
        const CLayoutPlan::Entry& entry = entries[index];
        if (m_pExposed && entry.top - kReach >= m_pExposed->bottom)
            break;   // this and all later elements lie below the exposed part
        if (m_pExposed && entry.bottom + kReach <= m_pExposed->top) {
            // Skips a par or consult in one step, since `end` lies behind all entries of its
            // contents.
            index = entry.end;
            skipped = element.get();
            continue;
        }
        if (skipped)
            state = skipped->m_pStageState.get();
        skipped = nullptr;
        PaintElement(*element, x, state, index);
        state = element->m_pStageState.get();
    }
    // Needed after the break, which leaves the entries of the later elements unread.
    index = end;
}

void CScriptLayout::PaintElement(const CTag& element, int x, const CStageState* previous, std::size_t& index)
{
    const CLayoutPlan::Entry& entry = m_pPainted->m_entries[index];
    // The shape is read from the plan, so that painting treats the element as placing did.
    switch (entry.shape) {
    case kPar: PaintPar(static_cast<const CParTag&>(element), x, previous, index); break;
    case kConsult: PaintConsult(static_cast<const CConsultTag&>(element), x, previous, index); break;
    default:
        PaintPlain(element, x, entry.top, previous, entry.shape);
        index = entry.end;
        break;
    }
}

void CScriptLayout::PaintPlain(const CTag& element, int x, int y, const CStageState* previous, int shape)
{
    const CStageState& own = *element.m_pStageState;
    // Transition returns the top of the box whether or not it draws, so y equals PlaceElement's
    // boxTop even when the marks are out of sight.
    y = Transition(x, y, previous, own);
    if (Visible(CRect{x - 4, y, x + m_nBoxWidth + 2, y + kBoxHeight}))
        BoxPicture(element, x, y, own);
    const CAgentSystem* agent = shape == kWithAgent && Visible(CRect{x, y, x + 20, y + 22}) ? AgentOf(element) : nullptr;
    // Painted over the icon square of the box, so it has to come second. As right and bottom are
    // excluded, the outline covers x to x + 19 and y + 2 to y + 21, the same pixels as the square.
    if (agent) {
        CPenScope pen(m_surface, OrdinaryPen());
        CBrushScope brush(m_surface, SolidBrush(agent->m_crColor));
        m_surface.Rectangle(CRect{x, y + 2, x + 20, y + 22});
    }
}

void CScriptLayout::BoxPicture(const CTag& element, int x, int y, const CStageState& own)
{
    const int w = m_nBoxWidth;
    CDrawSurface& s = m_surface;
    // The bars run the full 30 pixels, so those of adjoining boxes on one page meet in an unbroken
    // border.
    if (own.m_pPage) {
        CPenScope pen(s, PagePen(own.m_pPage->m_crColor));
        CBrushScope brush(s, SolidBrush(own.m_pPage->m_crColor));
        s.Line(x - 2, y, x - 2, y + 30);
        s.Line(x + w - 5, y, x + w - 5, y + 30);
    }
    {
        CPenScope pen(s, OrdinaryPen());
        s.Line(x + 10, y, x + 10, y + 2);
        // A line leaves out its last point, which the next line draws as its first; the fourth
        // returns to the start and closes the square.
        s.MoveTo(x, y + 2);               // the icon square
        s.LineTo(x + 19, y + 2);
        s.LineTo(x + 19, y + 21);
        s.LineTo(x, y + 21);
        s.LineTo(x, y + 2);
        s.Line(x + 20, y + 12, x + 25, y + 12);
        s.MoveTo(x + 25, y + 2);          // the label box
        s.LineTo(x + 77 + m_nShift, y + 2);
        s.LineTo(x + 77 + m_nShift, y + 21);
        s.LineTo(x + 25, y + 21);
        s.LineTo(x + 25, y + 2);
        s.Line(x + 10, y + 22, x + 10, y + 30);
        s.Line(x + 5, y + 26, x + 15, y + 26);
        s.TextOut(x + 27, y + 4, element.m_strName);
        if (m_bContents)
            ContentLine(element, x + 27 + s.TextExtent(element.m_strName).cx, x, y);
    }
    // Two one-pixel frames, one inside the other, make a border two pixels wide. The hollow brush
    // keeps the picture beneath visible.
    if (MarkedInError(element)) {
        CPenScope pen(s, ErrorPen());
        CBrushScope brush(s, HollowBrush());
        s.Rectangle(CRect{x, y, x + w, y + 30});
        s.Rectangle(CRect{x + 1, y + 1, x + w - 1, y + 29});
    }
    Faces(x + m_nShift, y, own);
}

// Two blanks' width after the kind name, elided to the label box. A go-to's
// arrow points at the name of its label, dark red when the label has left
// the script.
void CScriptLayout::ContentLine(const CTag& element, int nameEnd, int x, int y)
{
    CDrawSurface& s = m_surface;
    // With contents shown and a name 35 pixels wide, the text begins at x + 27 + 35 + 8 = x + 70
    // and has to end by x + 275, which leaves 205 pixels.
    const int right = x + 75 + m_nShift;   // inside the label box's right edge
    int left = nameEnd + kContentGap;
    if (element.Kind() == EElementKind::Goto) {
        CPenScope pen(s, MarkedInError(element) ? ErrorPen() : OrdinaryPen());
        s.Line(left, y + 12, left + 11, y + 12);
        s.Line(left + 6, y + 8, left + 10, y + 12);
        s.Line(left + 6, y + 16, left + 10, y + 12);
        left += 11 + kContentGap;
    }
    const std::string line = BoxContentLine(element);
    // A long name can use up the label box; nothing is written then, and no width of zero or less
    // is passed on.
    if (!line.empty() && left < right)
        s.TextOutElided(left, y + 4, line, right - left);
}

void CScriptLayout::Faces(int x, int y, const CStageState& own)
{
    CDrawSurface& s = m_surface;
    for (std::size_t k = 0; k < own.m_agents.size(); ++k) {
        const CAgentSystem* agent = own.m_agents[k];
        // Faces stand 12 pixels apart in the order of m_agents: the first at x + 82, the third at
        // x + 106.
        const int fx = x + 82 + 12 * static_cast<int>(k);
        {
            CPenScope pen(s, AgentPen(agent->m_crColor));
            CBrushScope brush(s, SolidBrush(agent->m_crColor));
            s.Ellipse(CRect{fx - 1, y + 10, fx + 8, y + 20});
        }
        const CColor ink = Inverse(agent->m_crColor);
        for (int dx : {0, 1, 4, 5})
            s.SetPixel(fx + dx, y + 13, ink);
        for (int dx : {2, 3})
            for (int dy : {15, 16})
                s.SetPixel(fx + dx, y + dy, ink);
        // A mood outside the range from happy to unhappy has no row in the table, so that face is
        // left without a mouth.
        const short mood = own.MoodOf(agent);
        if (mood < kMoodHappy || mood > kMoodUnhappy)
            continue;
        // The rows count downwards, so the ends of the happy mouth at 18 lie above its middle at
        // 19.
        for (int dx = 0; dx < 6; ++dx)
            s.SetPixel(fx + dx, y + kMouthRows[mood - 1][dx], ink);
    }
}

// Going from page A to page B at y 100 draws A's closing line at 100 and B's opening line at 106
// with sides down to 109, and returns 109. The result must not depend on `draw`, since the callers
// position what follows by it.
int CScriptLayout::Transition(int x, int y, const CStageState* previous, const CStageState& next)
{
    const CBackgroundPage* from = PageOf(previous);
    const CBackgroundPage* to = next.m_pPage;
    if (from == to)
        return y;
    const int w = m_nBoxWidth;
    const bool draw = Visible(CRect{x - 4, y - 2, x + w, y + 11});
    if (from) {
        if (draw) {
            CPenScope pen(m_surface, PagePen(from->m_crColor));
            m_surface.Line(x - 2, y, x + w - 5, y);
        }
        if (!to)
            return y + 3;
        if (draw) {
            CPenScope pen(m_surface, PagePen(to->m_crColor));
            m_surface.Line(x - 2, y + 6, x + w - 5, y + 6);
            m_surface.Line(x - 2, y + 6, x - 2, y + 9);
            m_surface.Line(x + w - 5, y + 6, x + w - 5, y + 9);
        }
        return y + 9;
    }
    if (draw) {
        CPenScope pen(m_surface, PagePen(to->m_crColor));
        m_surface.Line(x - 2, y, x + w - 5, y);
        m_surface.Line(x - 2, y, x - 2, y + 3);
        m_surface.Line(x + w - 5, y, x + w - 5, y + 3);
    }
    return y + 3;
}

void CScriptLayout::PaintPar(const CParTag& par, int x, const CStageState* previous, std::size_t& index)
{
    const int w = m_nBoxWidth;
    const CLayoutPlan::Entry* entries = m_pPainted->m_entries.data();
    const CLayoutPlan::Entry& entry = entries[index];
    const CStageState& own = *par.m_pStageState;
    const int y = Transition(x, entry.top, previous, own);
    // Takes off the 5 that PlacePar added for the closing strip.
    const int maxBottom = entry.bottom - 5;
    const std::size_t firstBranch = index + 1;
    int last = 0;
    // The last branch's width is wanted before any branch is painted, so its entry is found by
    // hopping from one `end` to the next.
    for (std::size_t i = firstBranch, b = 0; b < par.m_branches.size(); ++b, i = entries[i].end)
        last = entries[i].width;
    // The par's own picture spans its columns; off the exposed part it
    // selects no tools at all.
    const bool shown = Visible(CRect{x - 4, y, x + w * entry.width + 2, maxBottom + 6});
    if (own.m_pPage && shown)
        ParBars(x, y, maxBottom, last, *own.m_pPage);
    int column = 0;
    index = firstBranch;
    for (const auto& branch : par.m_branches) {
        const CLayoutPlan::Entry& placed = entries[index];
        // Also moves `index` on to the next branch, even if nothing of this one is drawn; `placed`
        // still refers to the branch just painted.
        PaintSequence(*branch, x + w * column, &own, index);
        DrawLine(x + w * column + 10, placed.bottom, x + w * column + 10, maxBottom);
        column += placed.width;
    }
    const int total = column;
    if (shown) {
        // With columns of 120 and branches 1 and 2 wide, total is 3 and last is 2, so r is x + 120
        // * 2 - 1 = x + 239.
        const int r = x + w * (total - last + 1) - 1;   // right edge of the last branch's first column
        DrawLine(x + 10, y, x + 10, y + 2);
        DrawLine(x, y + 3, r, y + 3);
        DrawLine(x, y + 5, r, y + 5);
        DrawLine(x + 10, maxBottom + 3, x + 10, maxBottom + 5);
        DrawLine(x, maxBottom, r, maxBottom);
        DrawLine(x, maxBottom + 2, r, maxBottom + 2);
    }
    index = entry.end;
}

void CScriptLayout::ParBars(int x, int y, int maxBottom, int last, const CBackgroundPage& page)
{
    CPenScope pen(m_surface, PagePen(page.m_crColor));
    CBrushScope brush(m_surface, SolidBrush(page.m_crColor));
    DrawLine(x - 2, y, x - 2, maxBottom + 4);
    DrawLine(x + m_nBoxWidth * last - 5, y, x + m_nBoxWidth * last - 5, maxBottom + 4);
}

void CScriptLayout::PaintConsult(const CConsultTag& consult, int x, const CStageState* previous, std::size_t& index)
{
    const int w = m_nBoxWidth;
    const CLayoutPlan::Entry* entries = m_pPainted->m_entries.data();
    const CLayoutPlan::Entry& entry = entries[index];
    const CStageState& own = *consult.m_pStageState;
    const int y = Transition(x, entry.top, previous, own);
    const int maxBottom = entry.bottom - 9;
    const std::size_t firstTest = index + 1;
    // Summed here because the entry's width is 1 for a consult without tests; a sum of 0 puts the
    // fork at x + 10.
    int total = 0;
    for (std::size_t i = firstTest, t = 0; t < consult.m_tests.size(); ++t, i = entries[i].end)
        total += entries[i].width;
    const bool shown = Visible(CRect{x - 6, y, x + w * std::max(total, 1) + 2, maxBottom + 11});
    // Comes before the tests, so that their pictures lie over the bars where they overlap.
    if (own.m_pPage && shown)
        ConsultBars(x, y, maxBottom, firstTest, consult.m_tests.size(), *own.m_pPage);
    int column = 0;
    int last = 0;
    index = firstTest;
    for (const auto& test : consult.m_tests) {
        const int cx = x + w * column;
        const CLayoutPlan::Entry& placed = entries[index];
        DrawLine(cx + 10, y + 24, cx + 10, y + 26);
        DrawLine(cx + 10, y + 26, cx + 10, y + 31);   // the test's head mark
        DrawLine(cx + 5, y + 29, cx + 15, y + 29);
        const CSeqTag& body = test->m_body;
        // Null, as in PlaceConsult: another state could change the marks and shift the picture
        // against the plan.
        PaintSequence(body, cx, nullptr, index);
        int bottom = placed.bottom;
        // The plan's bottom is the end of the last element, above the closing mark, so the mark's
        // height is added here as PlaceConsult does.
        if (!body.m_elements.empty())
            bottom = Transition(cx, bottom, body.m_elements.back()->m_pStageState.get(), EmptyStage());
        DrawLine(cx + 10, bottom, cx + 10, maxBottom + 4);
        last = placed.width;
        column += last;
    }
    if (shown) {
        CDrawSurface& s = m_surface;
        CPenScope pen(s, OrdinaryPen());
        // With columns of 120 and tests 2 and 1 wide, total is 3 and last is 1, so the fork
        // reaches x + 250, where the last test's stem stands.
        const int fork = x + w * (total - last) + 10;   // above the last test
        DrawLine(x + 10, y, x + 10, y + 2);
        if (Visible(CRect{x, y, x + 79 + m_nShift, y + 23})) {
            s.Rectangle(CRect{x, y + 2, x + 20, y + 22});
            s.Line(x + 20, y + 12, x + 25, y + 12);
            s.Rectangle(CRect{x + 25, y + 2, x + 78 + m_nShift, y + 22});
            s.TextOut(x + 27, y + 4, consult.m_strName);
            if (m_bContents)
                ContentLine(consult, x + 27 + s.TextExtent(consult.m_strName).cx, x, y);
        }
        DrawLine(x + 10, y + 22, x + 10, y + 24);
        DrawLine(x + 10, y + 24, fork, y + 24);
        // Runs one pixel past the fork, because the last test's stem stops just above this row and
        // a line excludes its end point.
        DrawLine(x + 10, maxBottom + 4, fork + 1, maxBottom + 4);
        DrawLine(x + 10, maxBottom, x + 10, maxBottom + 9);
        if (Visible(CRect{x + 78 + m_nShift, y + 7, x + w + 3, y + 23})) {
            // The agents appear here as plain discs, without the eyes and mouths that Faces draws.
            for (std::size_t k = 0; k < own.m_agents.size(); ++k) {
                const int left = x + 81 + m_nShift + 12 * static_cast<int>(k);
                CPenScope face(s, AgentPen(own.m_agents[k]->m_crColor));
                s.Ellipse(CRect{left, y + 10, left + 10, y + 20});
            }
        }
    }
    index = entry.end;
}

// Test by test, with the widths the plan holds for the tests' bodies.
void CScriptLayout::ConsultBars(int x, int y, int maxBottom, std::size_t firstTest, std::size_t testCount,
                                const CBackgroundPage& page)
{
    const int w = m_nBoxWidth;
    const CLayoutPlan::Entry* entries = m_pPainted->m_entries.data();
    CPenScope pen(m_surface, PagePen(page.m_crColor));
    CBrushScope brush(m_surface, SolidBrush(page.m_crColor));
    int column = 0;
    std::size_t index = firstTest;
    for (std::size_t i = 0; i < testCount; ++i, index = entries[index].end) {
        const int span = entries[index].width;
        // The first test's column lies under the consult's box, so the left bar runs the full
        // height, while the bar at the box's right edge stops at y + 28, where the border turns
        // outwards over the other columns.
        if (i == 0) {
            DrawLine(x - 2, y, x - 2, maxBottom + 9);
            DrawLine(x + w - 5, y, x + w - 5, y + 28);
            if (span > 1) {
                DrawLine(x + w - 2, y + 28, x + w * span - 5, y + 28);
                DrawLine(x + w - 2, maxBottom + 9, x + w * span - 5, maxBottom + 9);
            }
        } else {
            // A test 2 wide that starts at column 1, with columns of 120, gets its border from x +
            // 118 to x + 355, above and below.
            DrawLine(x + w * column - 2, y + 28, x + w * (column + span) - 5, y + 28);
            DrawLine(x + w * column - 2, maxBottom + 9, x + w * (column + span) - 5, maxBottom + 9);
        }
        column += span;
    }
    DrawLine(x - 2, y, x - 2, maxBottom + 5);
    DrawLine(x + w * column - 5, y + 28, x + w * column - 5, maxBottom + 9);
}

// Estimates the height without placing anything. Results are stored by node address and previous
// page, so they describe the script as it was when first measured.
int CScriptLayout::SequenceHeight(const CSeqTag& sequence, const CStageState* previous)
{
    const Key key = MakeKey(&sequence, previous);
    if (const int* found = m_heights.Find(key))
        return *found;
    int height = 0;
    // Every element is measured against the same `previous`, not against its predecessor, as in
    // the estimate of PlaceSequence.
    for (const auto& element : sequence.m_elements)
        height += ElementHeight(*element, previous);
    m_heights.Insert(key, height);
    return height;
}

int CScriptLayout::ElementHeight(const CTag& element, const CStageState* previous)
{
    const CStageState& own = *element.m_pStageState;
    const int shape = ShapeOf(element);
    // A plain element takes one addition, so just the containers, which recurse, go into the memo.
    if (shape != kPar && shape != kConsult)
        return Gap(own, previous) + kBoxHeight;
    const Key key = MakeKey(&element, previous);
    if (const int* found = m_heights.Find(key))
        return *found;
    int height = 0;
    if (shape == kPar) {
        // The branches are measured against the par's own stage, which
        // their elements show.
        int tallest = 0;
        for (const auto& branch : static_cast<const CParTag&>(element).m_branches)
            tallest = std::max(tallest, SequenceHeight(*branch, &own));
        // The 10 are the header strip and the closing strip, 5 each: a longest branch of two
        // unmarked boxes gives 70.
        height = 10 + tallest;
    } else {
        int tallest = 0;
        for (const auto& test : static_cast<const CConsultTag&>(element).m_tests)
            tallest = std::max(tallest, SequenceHeight(test->m_body, &EmptyStage()) + 5);
        // One test with one unmarked box and no page change gives 0 + 31 + 35 = 66.
        height = Gap(own, previous) + 31 + tallest;
    }
    m_heights.Insert(key, height);
    return height;
}

int CScriptLayout::ShapeOf(const CTag& element)
{
    return ShapeOfKind(element.Traits());
}

// A null parent turns zones off for the whole subtree, so callers test the result before using it.
// Zones of branches and tests are linked as successors too, and their container moves them to its
// columns afterwards.
CHitZone* CScriptLayout::AddZone(CHitZone* parent, const CRect& rect, CTag* element)
{
    if (!parent)
        return nullptr;
    CHitZone& zone = m_pZones->Create(rect, element);
    parent->m_successors.push_back(&zone);
    return &zone;
}

void CScriptLayout::Register(int x, int y, CSeqTag& owner)
{
    if (m_pPoints)
        m_pPoints->push_back(InsertPoint{x, y, &owner});
}

bool CScriptLayout::Visible(const CRect& rect) const { return !m_pExposed || m_pExposed->Intersects(rect); }

// Allows for drawing beyond the entry's range: a sequence that ends at 100 is still painted when
// the exposed part starts at 107, but not when it starts at 108.
bool CScriptLayout::Near(int top, int bottom) const
{
    return !m_pExposed || (top - kReach < m_pExposed->bottom && m_pExposed->top < bottom + kReach);
}

// The end points may come in either order. The margin is one larger at the right and bottom
// because those edges are excluded: a vertical line at x 50 is tested as 47 up to, but not
// including, 54.
void CScriptLayout::DrawLine(int x1, int y1, int x2, int y2)
{
    // Wide pens reach 3 pixels beside the line.
    const CRect box{std::min(x1, x2) - 3, std::min(y1, y2) - 3, std::max(x1, x2) + 4, std::max(y1, y2) + 4};
    if (Visible(box))
        m_surface.Line(x1, y1, x2, y2);
}
