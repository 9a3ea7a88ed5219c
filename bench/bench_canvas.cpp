// The canvas offscreen: a full repaint (layout of the whole script, zones
// and insertion points, drawing of what the window shows) and the feedback
// of one mouse move in Action mode (the repaint of the band's rectangle,
// which rebuilds zones and points too, plus the nearest insertion point).
// Targets: at 10,000 elements a repaint within 16 ms and a feedback within
// 2 ms; pars nested 12 deep at most twice a flat script of the same count;
// ten times the elements at most eleven times the time.
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <memory>

#include <benchmark/benchmark.h>

#include "canvas/CanvasRepaint.h"
#include "canvas/HitTest.h"
#include "model/KorvelDoc.h"
#include "support/ScriptFactory.h"
#include "ui/QtPainterSurface.h"

namespace {

constexpr int kClientWidth = 1000;
constexpr int kClientHeight = 700;
constexpr int kNestDepth = 12;

int CountElements(const CSeqTag& sequence)
{
    int count = 0;
    for (const auto& element : sequence.m_elements) {
        ++count;
        if (const auto* par = dynamic_cast<const CParTag*>(element.get()))
            for (const auto& branch : par->m_branches)
                count += CountElements(*branch);
        else if (const auto* consult = dynamic_cast<const CConsultTag*>(element.get()))
            for (const auto& test : consult->m_tests)
                count += CountElements(test->m_body);
    }
    return count;
}

// Blocks of pars nested kNestDepth deep, each level a pause beside the next
// level, until the script holds `elementCount` elements.
void BuildParNest(CKorvelDoc& document, int elementCount)
{
    document.Clear();
    CBackgroundPage* page = document.AddBackgroundPage("page.html");
    int count = 0;
    while (count < elementCount) {
        CSeqTag* level = &document.m_root;
        for (int depth = 0; depth < kNestDepth && count < elementCount; ++depth) {
            auto* par = static_cast<CParTag*>(level->Append(std::make_unique<CParTag>()));
            par->m_pStageState->m_pPage = page;
            ++count;
            CSeqTag* inner = par->AddBranch();
            CSeqTag* beside = par->AddBranch();
            beside->Append(std::make_unique<CPauseTag>());
            ++count;
            level = inner;
        }
        if (count < elementCount) {
            level->Append(std::make_unique<CWaitTag>());
            ++count;
        }
    }
}

struct CFixture {
    CKorvelDoc document;
    QImage image{kClientWidth, kClientHeight, QImage::Format_ARGB32_Premultiplied};
    CCanvasFrame frame;

    void Repaint(const CRect& exposed, EditMode mode, CPoint mouse)
    {
        QPainter painter(&image);
        CQtPainterSurface surface(painter);
        surface.SelectFont(CanvasFont());
        CCanvasInput input;
        input.m_pScript = &document.m_root;
        input.m_nBoxWidth = 120;
        input.m_client = CRect{0, 0, kClientWidth, kClientHeight};
        input.m_pExposed = &exposed;
        input.m_mode = mode;
        input.m_mouse = mouse;
        input.m_scrollRead = frame.m_scroll;
        RepaintCanvas(surface, input, frame);
    }
};

void Report(benchmark::State& state, const CFixture& fixture)
{
    state.counters["elements"] = CountElements(fixture.document.m_root);
    state.counters["zones"] = static_cast<double>(fixture.frame.m_zones.Count());
}

template <void (*Build)(CKorvelDoc&, int)>
void BM_Repaint(benchmark::State& state)
{
    CFixture fixture;
    Build(fixture.document, static_cast<int>(state.range(0)));
    const CRect all{0, 0, kClientWidth, kClientHeight};
    for (auto _ : state)
        fixture.Repaint(all, kModeArrow, CPoint{});
    Report(state, fixture);
}

template <void (*Build)(CKorvelDoc&, int)>
void BM_MouseFeedback(benchmark::State& state)
{
    CFixture fixture;
    Build(fixture.document, static_cast<int>(state.range(0)));
    fixture.Repaint(CRect{0, 0, kClientWidth, kClientHeight}, kModeAction, CPoint{});
    int step = 0;
    for (auto _ : state) {
        // The cursor moves a pixel; the band's rectangle is repainted.
        const CPoint mouse{40 + (step & 7), 200 + (step & 3)};
        ++step;
        const auto target = NearestInsertPoint(fixture.frame.m_points, mouse);
        benchmark::DoNotOptimize(target);
        const CRect band{mouse.x - 40, mouse.y - 80, mouse.x + 40, mouse.y + 20};
        fixture.Repaint(band, kModeAction, mouse);
    }
    Report(state, fixture);
}

void BuildFlat(CKorvelDoc& document, int count) { BuildLinearScript(document, count); }

BENCHMARK(BM_Repaint<BuildFlat>)->Name("Repaint/flat")->Arg(1000)->Arg(10000)->Arg(100000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Repaint<BuildParNest>)->Name("Repaint/par12")->Arg(1000)->Arg(10000)->Arg(100000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MouseFeedback<BuildFlat>)->Name("Feedback/flat")->Arg(1000)->Arg(10000)->Arg(100000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MouseFeedback<BuildParNest>)->Name("Feedback/par12")->Arg(1000)->Arg(10000)->Arg(100000)
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // Offscreen: the benchmark needs fonts but no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
