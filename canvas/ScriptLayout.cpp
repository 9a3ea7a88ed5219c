#include "canvas/ScriptLayout.h"

#include <algorithm>
#include <cstdint>
#include <typeinfo>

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
    static const CStageState empty;
    return empty;
}

const CBackgroundPage* PageOf(const CStageState* state) { return state ? state->m_pPage : nullptr; }

// Vertical space of the page transition marks, as the height estimate counts it.
int Gap(const CStageState& next, const CStageState* previous)
{
    if (!previous)
        return 3;
    if (previous->m_pPage == next.m_pPage)
        return 0;
    if (!previous->m_pPage || !next.m_pPage)
        return 3;
    return 9;
}

// What the layout needs to know of an element's class. The classes are
// leaves (a think is a speak), so comparing types is exact and far cheaper
// than a chain of casts, which a hundred thousand elements notice.
enum class Shape { kPar, kConsult, kWithAgent, kBelowMarks, kPlain };

// A go-to whose label has left the script is marked as the loader marks an
// element it found wrong.
bool MarkedInError(const CTag& element)
{
    if (element.m_bError)
        return true;
    return typeid(element) == typeid(CGotoTag) && HasMissingLabel(static_cast<const CGotoTag&>(element));
}

Shape ShapeOf(const CTag& element)
{
    const std::type_info& type = typeid(element);
    if (type == typeid(CParTag))
        return Shape::kPar;
    if (type == typeid(CConsultTag))
        return Shape::kConsult;
    if (type == typeid(CSpeakTag) || type == typeid(CThinkTag) || type == typeid(CActTag) ||
        type == typeid(CMoveTag))
        return Shape::kWithAgent;
    // Labels and gotos start their zone below their page marks, as the
    // agent kinds do; emotion, execute, pause and wait keep it where the
    // marks begin.
    if (type == typeid(CLabelTag) || type == typeid(CGotoTag))
        return Shape::kBelowMarks;
    return Shape::kPlain;
}

const CAgentSystem* AgentOf(const CTag& element)
{
    if (const auto* act = dynamic_cast<const CActTag*>(&element))
        return act->m_pAgent;
    if (const auto* move = dynamic_cast<const CMoveTag*>(&element))
        return move->m_pAgent;
    if (const auto* speak = dynamic_cast<const CSpeakTag*>(&element))
        return speak->m_pAgent;
    return nullptr;
}

bool SameStage(const CStageState& a, const CStageState& b)
{
    if (a.m_pPage != b.m_pPage || a.m_agents != b.m_agents || a.m_moods.size() != b.m_moods.size())
        return false;
    for (const auto& [agent, mood] : a.m_moods)
        if (b.MoodOf(agent) != mood)
            return false;
    return true;
}

CColor Inverse(const CColor& c)
{
    return CColor{static_cast<std::uint8_t>(255 - c.r), static_cast<std::uint8_t>(255 - c.g),
                  static_cast<std::uint8_t>(255 - c.b)};
}

// Rows of the six mouth pixels, by mood (happy, neutral, unhappy).
constexpr int kMouthRows[3][6] = {
    {18, 19, 19, 19, 19, 18},
    {19, 19, 19, 19, 19, 19},
    {19, 18, 18, 18, 18, 19},
};

} // namespace

template <class Value>
std::size_t CScriptLayout::CMemo<Value>::SlotOf(const Key& key) const
{
    const auto node = reinterpret_cast<std::uintptr_t>(key.node);
    const auto page = reinterpret_cast<std::uintptr_t>(key.page);
    std::uint64_t h = node * 0x9e3779b97f4a7c15ull ^ page * 0xc2b2ae3d27d4eb4full ^ (key.hasPrevious ? 1u : 0u);
    h ^= h >> 29;
    return static_cast<std::size_t>(h) & (m_slots.size() - 1);
}

template <class Value>
const Value* CScriptLayout::CMemo<Value>::Find(const Key& key) const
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

template <class Value>
void CScriptLayout::CMemo<Value>::Insert(const Key& key, const Value& value)
{
    if (2 * (m_nUsed + 1) > m_slots.size())
        Grow();
    std::size_t i = SlotOf(key);
    while (m_slots[i].used && !(m_slots[i].key == key))
        i = (i + 1) & (m_slots.size() - 1);
    if (!m_slots[i].used)
        ++m_nUsed;
    m_slots[i] = Slot{key, value, true};
}

template <class Value>
void CScriptLayout::CMemo<Value>::Grow()
{
    std::vector<Slot> old = std::move(m_slots);
    m_slots.assign(old.empty() ? 64 : 2 * old.size(), Slot{});
    m_nUsed = 0;
    for (const Slot& slot : old)
        if (slot.used)
            Insert(slot.key, slot.value);
}

CScriptLayout::Key CScriptLayout::MakeKey(const void* node, const CStageState* previous)
{
    return Key{node, PageOf(previous), previous != nullptr};
}

CScriptLayout::CScriptLayout(int boxWidth, CDrawSurface& surface, const CRect* exposed)
    : m_nBoxWidth(boxWidth), m_surface(surface), m_pExposed(exposed)
{
}

CScriptLayout::~CScriptLayout() = default;

void CScriptLayout::DrawScript(CScriptRoot& script, CZoneTree& zones, InsertPointList& points)
{
    m_pZones = &zones;
    m_pPoints = &points;
    const int x = script.m_nOriginX;
    const int y = script.m_nOriginY;
    if (Visible(CRect{x + 5, y - 10, x + 15, y}))
        m_surface.Ellipse(CRect{x + 5, y - 10, x + 15, y});
    const CStageState fresh;
    const Walk walk = Sequence(script, x, y, &fresh, &zones.Root(), Form::kDraw);
    if (!script.m_elements.empty())
        Transition(x, walk.y, walk.last, EmptyStage(), Form::kDraw);
    m_pZones = nullptr;
    m_pPoints = nullptr;
}

const CHitZone* CScriptLayout::DrawFragment(CScriptRoot& fragment, CZoneTree& zones)
{
    m_pZones = &zones;
    const int x = fragment.m_nOriginX;
    const CStageState fresh;
    const Walk walk = Sequence(fragment, x, fragment.m_nOriginY, &fresh, &zones.Root(), Form::kZone);
    if (!fragment.m_elements.empty())
        Transition(x, walk.y, walk.last, EmptyStage(), Form::kZone);
    m_pZones = nullptr;
    const auto& first = zones.Root().m_successors;
    return first.empty() ? nullptr : first.front();
}

CScriptLayout::Walk CScriptLayout::Sequence(CSeqTag& sequence, int x, int y, const CStageState* previous,
                                            CHitZone* parent, Form form)
{
    const Key key = MakeKey(&sequence, previous);
    if (form == Form::kMeasure) {
        if (const Walk* found = m_measured.Find(key))
            return Walk{y + found->y, found->width, found->last};
    }
    Register(x + 10, y, sequence, form);
    const int top = y;
    // Branches of a par show the par's stage: each element takes the state
    // before it, which is the par's own for all of them.
    const bool takesPrevious = sequence.m_strKind == "Par";
    Walk walk{y, 1, nullptr};
    const CStageState* state = previous;
    CHitZone* zone = parent;
    for (const auto& element : sequence.m_elements) {
        const CStageState* forced = takesPrevious ? (state ? state : &EmptyStage()) : nullptr;
        const Walk step = Element(*element, x, walk.y, state, zone, sequence, form, forced);
        state = step.last;
        walk.y = step.y;
        walk.width = std::max(walk.width, step.width);
        if (zone) {
            while (!zone->m_successors.empty())
                zone = zone->m_successors.back();
        }
    }
    walk.last = sequence.m_elements.empty() ? nullptr : state;
    if (form == Form::kMeasure)
        m_measured.Insert(key, Walk{walk.y - top, walk.width, walk.last});
    return walk;
}

CScriptLayout::Walk CScriptLayout::Element(CTag& element, int x, int y, const CStageState* previous,
                                           CHitZone* parent, CSeqTag& owner, Form form,
                                           const CStageState* forced)
{
    const CStageState* own = element.m_pStageState.get();
    if (forced) {
        if (Drawing(form) && own != forced && !SameStage(*own, *forced))
            *element.m_pStageState = *forced;
        else if (!Drawing(form))
            own = forced;
    }
    switch (ShapeOf(element)) {
    case Shape::kPar: return Par(static_cast<CParTag&>(element), x, y, previous, parent, owner, form, *own);
    case Shape::kConsult:
        return Consult(static_cast<CConsultTag&>(element), x, y, previous, parent, owner, form, *own);
    default: return Plain(element, x, y, previous, parent, owner, form, *own);
    }
}

CScriptLayout::Walk CScriptLayout::Plain(CTag& element, int x, int y, const CStageState* previous,
                                         CHitZone* parent, CSeqTag& owner, Form form, const CStageState& own)
{
    const Shape shape = ShapeOf(element);
    const CStageState* boxPrevious = previous;
    if (shape != Shape::kPlain) {
        y = Transition(x, y, previous, own, form);
        boxPrevious = &own;
    }
    const int bottom = Box(element, x, y, boxPrevious, own, form);
    const CAgentSystem* agent =
        shape == Shape::kWithAgent && Drawing(form) && Visible(CRect{x, y, x + 20, y + 22}) ? AgentOf(element) : nullptr;
    if (agent) {
        CPenScope pen(m_surface, OrdinaryPen());
        CBrushScope brush(m_surface, SolidBrush(agent->m_crColor));
        m_surface.Rectangle(CRect{x, y + 2, x + 20, y + 22});
    }
    AddZone(parent, CRect{x, y, x + m_nBoxWidth, y + kBoxHeight}, &element, form);
    Register(x + 10, y + kBoxHeight, owner, form);
    return Walk{bottom, 1, &own};
}

int CScriptLayout::Box(const CTag& element, int x, int y, const CStageState* previous, const CStageState& own,
                       Form form)
{
    y = Transition(x, y, previous, own, form);
    if (Drawing(form) && Visible(CRect{x - 4, y, x + m_nBoxWidth + 2, y + kBoxHeight}))
        BoxPicture(element, x, y, own);
    return y + kBoxHeight;
}

void CScriptLayout::BoxPicture(const CTag& element, int x, int y, const CStageState& own)
{
    const int w = m_nBoxWidth;
    CDrawSurface& s = m_surface;
    if (own.m_pPage) {
        CPenScope pen(s, PagePen(own.m_pPage->m_crColor));
        CBrushScope brush(s, SolidBrush(own.m_pPage->m_crColor));
        s.Line(x - 2, y, x - 2, y + 30);
        s.Line(x + w - 5, y, x + w - 5, y + 30);
    }
    {
        CPenScope pen(s, OrdinaryPen());
        s.Line(x + 10, y, x + 10, y + 2);
        s.MoveTo(x, y + 2);               // the icon square
        s.LineTo(x + 19, y + 2);
        s.LineTo(x + 19, y + 21);
        s.LineTo(x, y + 21);
        s.LineTo(x, y + 2);
        s.Line(x + 20, y + 12, x + 25, y + 12);
        s.MoveTo(x + 25, y + 2);          // the label box
        s.LineTo(x + 77, y + 2);
        s.LineTo(x + 77, y + 21);
        s.LineTo(x + 25, y + 21);
        s.LineTo(x + 25, y + 2);
        s.Line(x + 10, y + 22, x + 10, y + 30);
        s.Line(x + 5, y + 26, x + 15, y + 26);
        s.TextOut(x + 27, y + 4, element.m_strName);
    }
    if (MarkedInError(element)) {
        CPenScope pen(s, ErrorPen());
        CBrushScope brush(s, HollowBrush());
        s.Rectangle(CRect{x, y, x + w, y + 30});
        s.Rectangle(CRect{x + 1, y + 1, x + w - 1, y + 29});
    }
    Faces(x, y, own);
}

void CScriptLayout::Faces(int x, int y, const CStageState& own)
{
    CDrawSurface& s = m_surface;
    for (std::size_t k = 0; k < own.m_agents.size(); ++k) {
        const CAgentSystem* agent = own.m_agents[k];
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
        const short mood = own.MoodOf(agent);
        if (mood < kMoodHappy || mood > kMoodUnhappy)
            continue;
        for (int dx = 0; dx < 6; ++dx)
            s.SetPixel(fx + dx, y + kMouthRows[mood - 1][dx], ink);
    }
}

int CScriptLayout::Transition(int x, int y, const CStageState* previous, const CStageState& next, Form form)
{
    const CBackgroundPage* from = PageOf(previous);
    const CBackgroundPage* to = next.m_pPage;
    if (from == to)
        return y;
    const int w = m_nBoxWidth;
    const bool draw = Drawing(form) && Visible(CRect{x - 4, y - 2, x + w, y + 11});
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

CScriptLayout::Walk CScriptLayout::Par(CParTag& par, int x, int y, const CStageState* previous,
                                       CHitZone* parent, CSeqTag& owner, Form form, const CStageState& own)
{
    const int w = m_nBoxWidth;
    y = Transition(x, y, previous, own, form);
    CHitZone* header = AddZone(parent, CRect{x, y, x + w, y + 5}, &par, form);
    int maxBottom = y + HeightOf(par, previous, own) - 5;
    int column = 0;
    int last = 0;
    for (const auto& branch : par.m_branches) {
        const Walk walk = Sequence(*branch, x + w * column, y + 5, &own, nullptr, Form::kMeasure);
        maxBottom = std::max(maxBottom, walk.y);
        last = walk.width;
        column += last;
    }
    // The par's own picture spans its columns; off the exposed part it
    // selects no tools at all.
    const bool shown = Drawing(form) && Visible(CRect{x - 4, y, x + w * std::max(column, 1) + 2, maxBottom + 6});
    if (own.m_pPage && shown)
        ParBars(x, y, maxBottom, last, *own.m_pPage);
    if (Drawing(form)) {
        column = 0;
        last = 0;
        for (const auto& branch : par.m_branches) {
            const Walk walk = Sequence(*branch, x + w * column, y + 5, &own, header, form);
            DrawLine(x + w * column + 10, walk.y, x + w * column + 10, maxBottom);
            last = walk.width;
            column += last;
        }
    }
    const int total = column;
    const int right = x + w * std::max(total, 1);
    if (header) {
        header->m_columns = header->m_successors;
        header->m_successors.clear();
        if (maxBottom == y + 5)
            header->m_nBottom = maxBottom + 5;
        header->m_nRight = right;
        header->m_successors.push_back(&m_pZones->Create(CRect{x, maxBottom, right, maxBottom + 5}, &par));
    }
    if (shown) {
        const int r = x + w * (total - last + 1) - 1;   // right edge of the last branch's first column
        DrawLine(x + 10, y, x + 10, y + 2);
        DrawLine(x, y + 3, r, y + 3);
        DrawLine(x, y + 5, r, y + 5);
        DrawLine(x + 10, maxBottom + 3, x + 10, maxBottom + 5);
        DrawLine(x, maxBottom, r, maxBottom);
        DrawLine(x, maxBottom + 2, r, maxBottom + 2);
    }
    Register(x + 10, maxBottom + 5, owner, form);
    return Walk{maxBottom + 5, std::max(total, 1), &own};
}

void CScriptLayout::ParBars(int x, int y, int maxBottom, int last, const CBackgroundPage& page)
{
    CPenScope pen(m_surface, PagePen(page.m_crColor));
    CBrushScope brush(m_surface, SolidBrush(page.m_crColor));
    DrawLine(x - 2, y, x - 2, maxBottom + 4);
    DrawLine(x + m_nBoxWidth * last - 5, y, x + m_nBoxWidth * last - 5, maxBottom + 4);
}

CScriptLayout::Walk CScriptLayout::Consult(CConsultTag& consult, int x, int y, const CStageState* previous,
                                           CHitZone* parent, CSeqTag& owner, Form form, const CStageState& own)
{
    const int w = m_nBoxWidth;
    y = Transition(x, y, previous, own, form);
    CHitZone* header = AddZone(parent, CRect{x, y, x + w, y + 30}, &consult, form);
    int maxBottom = y + HeightOf(consult, previous, own) - 5;
    std::vector<int> widths;
    widths.reserve(consult.m_tests.size());
    int column = 0;
    for (const auto& test : consult.m_tests) {
        const Walk walk = Test(*test, x + w * column, y + 26, nullptr, Form::kMeasure);
        int bottom = walk.y;
        if (!test->m_body.m_elements.empty())
            bottom = Transition(x + w * column, bottom, walk.last, EmptyStage(), Form::kMeasure);
        maxBottom = std::max(maxBottom, bottom);
        widths.push_back(walk.width);
        column += walk.width;
    }
    const bool shown = Drawing(form) && Visible(CRect{x - 6, y, x + w * std::max(column, 1) + 2, maxBottom + 11});
    if (own.m_pPage && shown)
        ConsultBars(x, y, maxBottom, widths, *own.m_pPage);
    int last = widths.empty() ? 0 : widths.back();
    if (Drawing(form)) {
        column = 0;
        last = 0;
        for (const auto& test : consult.m_tests) {
            const int cx = x + w * column;
            DrawLine(cx + 10, y + 24, cx + 10, y + 26);
            const Walk walk = Test(*test, cx, y + 26, header, form);
            int bottom = walk.y;
            if (!test->m_body.m_elements.empty())
                bottom = Transition(cx, bottom, walk.last, EmptyStage(), form);
            DrawLine(cx + 10, bottom, cx + 10, maxBottom + 4);
            last = walk.width;
            column += last;
        }
    }
    const int total = column;
    if (header) {
        header->m_columns = header->m_successors;
        header->m_successors.clear();
        header->m_nRight = x + w * std::max(total, 1);
        if (maxBottom == y + 31)
            header->m_nBottom = maxBottom + 5;
    }
    if (shown) {
        CDrawSurface& s = m_surface;
        CPenScope pen(s, OrdinaryPen());
        const int fork = x + w * (total - last) + 10;   // above the last test
        DrawLine(x + 10, y, x + 10, y + 2);
        if (Visible(CRect{x, y, x + 79, y + 23})) {
            s.Rectangle(CRect{x, y + 2, x + 20, y + 22});
            s.Line(x + 20, y + 12, x + 25, y + 12);
            s.Rectangle(CRect{x + 25, y + 2, x + 78, y + 22});
            s.TextOut(x + 27, y + 4, consult.m_strName);
        }
        DrawLine(x + 10, y + 22, x + 10, y + 24);
        DrawLine(x + 10, y + 24, fork, y + 24);
        DrawLine(x + 10, maxBottom + 4, fork + 1, maxBottom + 4);
        DrawLine(x + 10, maxBottom, x + 10, maxBottom + 9);
        if (Visible(CRect{x + 78, y + 7, x + w + 3, y + 23})) {
            for (std::size_t k = 0; k < own.m_agents.size(); ++k) {
                const int left = x + 81 + 12 * static_cast<int>(k);
                CPenScope face(s, AgentPen(own.m_agents[k]->m_crColor));
                s.Ellipse(CRect{left, y + 10, left + 10, y + 20});
            }
        }
    }
    Register(x + 10, maxBottom + 9, owner, form);
    return Walk{maxBottom + 9, std::max(total, 1), &own};
}

void CScriptLayout::ConsultBars(int x, int y, int maxBottom, const std::vector<int>& widths,
                                const CBackgroundPage& page)
{
    const int w = m_nBoxWidth;
    CPenScope pen(m_surface, PagePen(page.m_crColor));
    CBrushScope brush(m_surface, SolidBrush(page.m_crColor));
    int column = 0;
    for (std::size_t i = 0; i < widths.size(); ++i) {
        const int span = widths[i];
        if (i == 0) {
            DrawLine(x - 2, y, x - 2, maxBottom + 9);
            DrawLine(x + w - 5, y, x + w - 5, y + 28);
            if (span > 1) {
                DrawLine(x + w - 2, y + 28, x + w * span - 5, y + 28);
                DrawLine(x + w - 2, maxBottom + 9, x + w * span - 5, maxBottom + 9);
            }
        } else {
            DrawLine(x + w * column - 2, y + 28, x + w * (column + span) - 5, y + 28);
            DrawLine(x + w * column - 2, maxBottom + 9, x + w * (column + span) - 5, maxBottom + 9);
        }
        column += span;
    }
    DrawLine(x - 2, y, x - 2, maxBottom + 5);
    DrawLine(x + w * column - 5, y + 28, x + w * column - 5, maxBottom + 9);
}

CScriptLayout::Walk CScriptLayout::Test(CTestTag& test, int x, int y, CHitZone* parent, Form form)
{
    if (Drawing(form)) {
        DrawLine(x + 10, y, x + 10, y + 5);
        DrawLine(x + 5, y + 3, x + 15, y + 3);
    }
    return Sequence(test.m_body, x, y + 5, nullptr, parent, form);
}

int CScriptLayout::SequenceHeight(const CSeqTag& sequence, const CStageState* previous)
{
    const Key key = MakeKey(&sequence, previous);
    if (const int* found = m_heights.Find(key))
        return *found;
    const bool takesPrevious = sequence.m_strKind == "Par";
    int height = 0;
    for (const auto& element : sequence.m_elements) {
        const CStageState& own =
            takesPrevious ? (previous ? *previous : EmptyStage()) : *element->m_pStageState;
        height += HeightOf(*element, previous, own);
    }
    m_heights.Insert(key, height);
    return height;
}

int CScriptLayout::ElementHeight(const CTag& element, const CStageState* previous)
{
    return HeightOf(element, previous, *element.m_pStageState);
}

int CScriptLayout::HeightOf(const CTag& element, const CStageState* previous, const CStageState& own)
{
    const Shape shape = ShapeOf(element);
    if (shape != Shape::kPar && shape != Shape::kConsult)
        return Gap(own, previous) + kBoxHeight;
    const auto* par = shape == Shape::kPar ? static_cast<const CParTag*>(&element) : nullptr;
    const auto* consult = shape == Shape::kConsult ? static_cast<const CConsultTag*>(&element) : nullptr;
    const Key key = MakeKey(&element, previous);
    if (const int* found = m_heights.Find(key))
        return *found;
    int height = 0;
    if (par) {
        // The branches are measured against the par's own stage, which
        // their elements show.
        int tallest = 0;
        for (const auto& branch : par->m_branches)
            tallest = std::max(tallest, SequenceHeight(*branch, &own));
        height = 10 + tallest;
    } else {
        int tallest = 0;
        for (const auto& test : consult->m_tests)
            tallest = std::max(tallest, SequenceHeight(test->m_body, &EmptyStage()) + 5);
        height = Gap(own, previous) + 31 + tallest;
    }
    m_heights.Insert(key, height);
    return height;
}

CHitZone* CScriptLayout::AddZone(CHitZone* parent, const CRect& rect, CTag* element, Form form)
{
    if (!parent || form == Form::kBox || form == Form::kMeasure)
        return nullptr;
    CHitZone& zone = m_pZones->Create(rect, element);
    parent->m_successors.push_back(&zone);
    return &zone;
}

void CScriptLayout::Register(int x, int y, CSeqTag& owner, Form form)
{
    if (form == Form::kDraw)
        m_pPoints->push_back(InsertPoint{x, y, &owner});
}

bool CScriptLayout::Visible(const CRect& rect) const { return !m_pExposed || m_pExposed->Intersects(rect); }

void CScriptLayout::DrawLine(int x1, int y1, int x2, int y2)
{
    // Wide pens reach 3 pixels beside the line.
    const CRect box{std::min(x1, x2) - 3, std::min(y1, y2) - 3, std::max(x1, x2) + 4, std::max(y1, y2) + 4};
    if (Visible(box))
        m_surface.Line(x1, y1, x2, y2);
}
