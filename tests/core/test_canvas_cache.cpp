// Repaints of an unchanged document paint from the last layout: the same
// picture, zones and points as a fresh layout for any exposed part, and a
// fresh layout whenever the revision, the origin, the box width or the
// caller's zones say the last one no longer holds.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "canvas/CanvasRepaint.h"
#include "canvas/RecordingSurface.h"
#include "model/ActionTags.h"
#include "model/KorvelDoc.h"
#include "support/ScriptFactory.h"

namespace {

// One repaint turned into text: draw calls with pen and brush, zones with their successor and
// column counts, and insertion points. Failures then print readable differences.
struct CResult {
    std::vector<std::string> calls;
    std::vector<std::string> zones;
    std::vector<std::string> points;
    int scriptHeight = 0;
};

CResult Repaint(CKorvelDoc& document, CCanvasFrame& frame, std::uint64_t revision, const CRect* exposed,
                int boxWidth = 110)
{
    CRecordingSurface surface;
    CCanvasInput input;
    input.m_pScript = &document.m_root;
    input.m_nBoxWidth = boxWidth;
    input.m_client = CRect{0, 0, 900, 600};
    input.m_pExposed = exposed;
    input.m_mode = kModeAction;
    // Action mode with the mouse over the canvas adds the band to the picture, so the comparison
    // also covers what is drawn from the kept zones and points.
    input.m_mouse = CPoint{60, 140};
    input.m_nRevision = revision;
    RepaintCanvas(surface, input, frame);
    CResult result;
    for (const CDrawCall& call : surface.Calls())
        result.calls.push_back(call.ToString() + " " + ToString(call.pen) + " " + ToString(call.brush));
    for (const CHitZone& zone : frame.m_zones.Zones())
        result.zones.push_back(std::to_string(zone.m_nLeft) + "," + std::to_string(zone.m_nTop) + "-" +
                               std::to_string(zone.m_nRight) + "," + std::to_string(zone.m_nBottom) + " " +
                               std::to_string(zone.m_successors.size()) + "/" + std::to_string(zone.m_columns.size()));
    for (const InsertPoint& point : frame.m_points)
        result.points.push_back(std::to_string(point.x) + "," + std::to_string(point.y));
    result.scriptHeight = frame.m_nScriptHeight;
    return result;
}

void ExpectSame(const CResult& a, const CResult& b)
{
    EXPECT_EQ(a.calls, b.calls);
    EXPECT_EQ(a.zones, b.zones);
    EXPECT_EQ(a.points, b.points);
    EXPECT_EQ(a.scriptHeight, b.scriptHeight);
}

TEST(CanvasCache, KeptLayoutPaintsAsAFreshOne)
{
    const CRect parts[] = {{0, 0, 900, 600}, {20, 90, 140, 210}, {0, 400, 900, 430}, {300, 0, 500, 600}};
    for (unsigned seed : {3u, 8u, 21u}) {
        CKorvelDoc document;
        BuildRandomScript(document, seed);
        CCanvasFrame kept;
        // The first repaint exposes just a narrow strip. The layout it leaves behind must still
        // hold the elements outside that strip, because the parts below are painted from it.
        const CRect first{0, 50, 200, 80};
        Repaint(document, kept, 5, &first);
        for (const CRect& part : parts) {
            SCOPED_TRACE("seed " + std::to_string(seed) + " part top " + std::to_string(part.top));
            CCanvasFrame fresh;
            // The kept frame repeats revision 5 and may reuse its layout; the new frame has
            // nothing to reuse and gives the reference picture.
            ExpectSame(Repaint(document, kept, 5, &part), Repaint(document, fresh, 0, &part));
        }
    }
}

TEST(CanvasCache, EachCauseForAFreshLayoutIsHeard)
{
    CKorvelDoc document;
    BuildLinearScript(document, 40);
    CCanvasFrame kept;
    Repaint(document, kept, 1, nullptr);

    struct Case {
        const char* name;
        void (*change)(CKorvelDoc&, CCanvasFrame&);
        std::uint64_t revision;
        int boxWidth;
    };
    // The rows run in order on one document and one frame, so each starts from what the row before
    // left. After the first, the revision stays at 2 until the last row, so the origin, the width,
    // the emptied lists or the added element must cause the new layout by themselves. The width
    // stays at 125 after it changes, which keeps it from being the cause in later rows. The last
    // row passes revision 0, under which an edit must be seen as well.
    const Case cases[] = {
        {"an edit with a new revision",
         [](CKorvelDoc& d, CCanvasFrame&) { d.m_root.m_elements.erase(d.m_root.m_elements.begin()); }, 2, 110},
        {"a panned origin", [](CKorvelDoc& d, CCanvasFrame&) { d.m_root.m_nOriginX += 30; }, 2, 110},
        {"a scrolled origin", [](CKorvelDoc& d, CCanvasFrame&) { d.m_root.m_nOriginY -= 45; }, 2, 110},
        {"a wider box", [](CKorvelDoc&, CCanvasFrame&) {}, 2, 125},
        {"zones the caller emptied", [](CKorvelDoc&, CCanvasFrame& f) { f.m_zones.Clear(); }, 2, 125},
        {"points the caller emptied", [](CKorvelDoc&, CCanvasFrame& f) { f.m_points.clear(); }, 2, 125},
        {"an element appended under a forgotten revision",
         [](CKorvelDoc& d, CCanvasFrame&) { d.m_root.Append(std::make_unique<CPauseTag>()); }, 2, 125},
        {"an edit under revision 0",
         [](CKorvelDoc& d, CCanvasFrame&) { d.m_root.m_elements.pop_back(); }, 0, 125},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.change(document, kept);
        // Built after the change, so both results describe the same document.
        CCanvasFrame fresh;
        ExpectSame(Repaint(document, kept, c.revision, nullptr, c.boxWidth),
                   Repaint(document, fresh, 0, nullptr, c.boxWidth));
    }
}

} // namespace
