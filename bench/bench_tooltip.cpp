// The text of a box tooltip as the canvas finds it when the mouse rests: the
// hit test on the zones of the last layout, then the box's full account.
// Target: within 5 ms on a script of 100,000 elements, wherever the box
// lies (the hit test walks down the script to the point). The layout is
// made once beforehand, as the paint after every edit has made it.
#include <memory>

#include <benchmark/benchmark.h>

#include "canvas/BoxContents.h"
#include "canvas/CanvasRepaint.h"
#include "canvas/HitTest.h"
#include "model/KorvelDoc.h"
#include "support/ScriptFactory.h"

namespace {

constexpr int kClientHeight = 700;

struct CFixture {
    CKorvelDoc document;
    CCanvasFrame frame;
    CCanvasInput input;

    CFixture(int elementCount, bool contents)
    {
        BuildLinearScript(document, elementCount);
        input.m_pScript = &document.m_root;
        input.m_nBoxWidth = 125;
        input.m_bContents = contents;
        input.m_client = CRect{0, 0, 1000, kClientHeight};
        input.m_nRevision = 1;
        LayOutCanvas(input, frame);
    }
    // The middle of the label box of the element at `fraction` of the zones.
    CPoint PointAt(double fraction) const
    {
        const auto zones = frame.m_zones.Zones();
        const CHitZone& zone = zones[1 + static_cast<std::size_t>(fraction * static_cast<double>(zones.size() - 2))];
        return CPoint{zone.m_nLeft + 50, zone.m_nTop + 12};
    }
};

void BM_Tooltip(benchmark::State& state)
{
    const CFixture fixture(static_cast<int>(state.range(0)), state.range(2) != 0);
    const CPoint point = fixture.PointAt(static_cast<double>(state.range(1)) / 100.0);
    std::size_t bytes = 0;
    for (auto _ : state) {
        const CHitZone* zone = HitTest(fixture.frame.m_zones, point);
        if (!zone) {
            state.SkipWithError("no box under the point");
            return;
        }
        const std::string text = BoxTooltip(*zone->m_pElement);
        bytes = text.size();
        benchmark::DoNotOptimize(text.data());
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}

} // namespace

// Arguments: elements, where the box lies (percent of the way down), contents shown.
BENCHMARK(BM_Tooltip)
    ->ArgNames({"elements", "at", "contents"})
    ->Args({100000, 0, 0})
    ->Args({100000, 50, 0})
    ->Args({100000, 100, 0})
    ->Args({100000, 100, 1})
    ->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
