// The canvas at 25 % offscreen, as the view paints it: the painter scaled
// to a quarter, the boxes plain, and a window of 1000 x 700 pixels showing
// 4000 x 2800 canvas points. Three repaints of the whole window: of an
// unchanged layout (an expose, a band following the mouse), after the
// script moved (a scroll step, a zoom around the pointer: the layout is made
// anew), and the same halfway down the script. Two shapes: a flat script,
// one box below the other, and pars of 32 branches side by side, wider than
// the window, so that the window is full of boxes.
// Target: at 100,000 elements a repaint within 16 ms. The run ends with a
// table of the medians.
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <cstdint>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "InterleavedRuns.h"

#include "canvas/CanvasRepaint.h"
#include "canvas/CanvasTransform.h"
#include "model/KorvelDoc.h"
#include "support/ScriptFactory.h"
#include "ui/QtPainterSurface.h"

namespace {

constexpr int kWindowWidth = 1000;
constexpr int kWindowHeight = 700;
constexpr int kZoom = 25;
constexpr int kBranches = 32;

// Pars of kBranches branches of three pauses each, until the script holds
// `elementCount` elements.
void BuildWidePars(CKorvelDoc& document, int elementCount)
{
    document.Clear();
    CBackgroundPage* page = document.AddBackgroundPage("page.html");
    int count = 0;
    while (count < elementCount) {
        auto* par = static_cast<CParTag*>(document.m_root.Append(std::make_unique<CParTag>()));
        par->m_pStageState->m_pPage = page;
        ++count;
        for (int b = 0; b < kBranches && count < elementCount; ++b) {
            CSeqTag* branch = par->AddBranch();
            for (int k = 0; k < 3 && count < elementCount; ++k, ++count)
                branch->Append(std::make_unique<CPauseTag>());
        }
    }
}

void BuildFlat(CKorvelDoc& document, int count) { BuildLinearScript(document, count); }

struct CFixture {
    CKorvelDoc document;
    QImage image{kWindowWidth, kWindowHeight, QImage::Format_ARGB32_Premultiplied};
    CCanvasFrame frame;
    CCanvasTransform transform{CPoint{}, kZoom};
    std::uint64_t revision = 1;

    // The whole window, as a paint event of the zoomed view paints it.
    void Repaint()
    {
        QPainter painter(&image);
        painter.setClipRect(image.rect());
        painter.scale(transform.Scale(), transform.Scale());
        CQtPainterSurface surface(painter);
        surface.SetPlain(!transform.DrawsTexts());
        surface.SelectFont(CanvasFont());
        const CRect window = transform.ToCanvas(CRect{0, 0, kWindowWidth, kWindowHeight});
        CCanvasInput input;
        input.m_pScript = &document.m_root;
        input.m_nBoxWidth = 120;
        input.m_client = window;
        input.m_pExposed = &window;
        input.m_scrollRead = frame.m_scroll;
        input.m_nRevision = revision;
        RepaintCanvas(surface, input, frame);
    }
};

enum class EMove { kNone, kScrollAtTop, kScrollHalfway };

template <void (*Build)(CKorvelDoc&, int), EMove move>
void BM_Repaint(benchmark::State& state)
{
    CFixture fixture;
    Build(fixture.document, static_cast<int>(state.range(0)));
    CScriptRoot& root = fixture.document.m_root;
    fixture.Repaint();
    if (move == EMove::kScrollHalfway)
        root.m_nOriginY = kScriptOriginY - fixture.frame.m_nScriptHeight / 2;
    int step = 0;
    for (auto _ : state) {
        // A scroll step moves the origin by a wheel notch's worth and back.
        if (move != EMove::kNone)
            root.m_nOriginY += (step++ & 1) ? 360 : -360;
        fixture.Repaint();
    }
    state.counters["zones"] = static_cast<double>(fixture.frame.m_zones.Count());
}

BENCHMARK(BM_Repaint<BuildFlat, EMove::kNone>)->Name("Zoom25/unchanged/flat")->Arg(10000)->Arg(100000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Repaint<BuildFlat, EMove::kScrollAtTop>)->Name("Zoom25/scrolled/flat")->Arg(10000)->Arg(100000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Repaint<BuildFlat, EMove::kScrollHalfway>)->Name("Zoom25/halfway/flat")->Arg(10000)->Arg(100000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Repaint<BuildWidePars, EMove::kNone>)->Name("Zoom25/unchanged/wide")->Arg(10000)->Arg(100000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Repaint<BuildWidePars, EMove::kScrollAtTop>)->Name("Zoom25/scrolled/wide")->Arg(10000)->Arg(100000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Repaint<BuildWidePars, EMove::kScrollHalfway>)->Name("Zoom25/halfway/wide")->Arg(10000)->Arg(100000)
    ->Unit(benchmark::kMillisecond);

// Keeps the median of every benchmark for the table at the end.
class CTableReporter : public benchmark::ConsoleReporter {
public:
    CTableReporter() : ConsoleReporter(OO_None) {}

    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs)
            if ((run.run_type == Run::RT_Iteration && run.repetitions <= 1) || run.aggregate_name == "median")
                m_times[run.run_name.str()] = run.GetAdjustedRealTime();
    }

    void PrintTable() const
    {
        std::printf("\nRepaint at 25 %% (ms)        10k       100k   (100k within 16 ms)\n");
        for (const char* shape : {"flat", "wide"}) {
            for (const char* move : {"unchanged", "scrolled", "halfway"}) {
                const std::string name = std::string("Zoom25/") + move + "/" + shape + "/";
                const auto small = m_times.find(name + "10000");
                const auto large = m_times.find(name + "100000");
                if (small == m_times.end() || large == m_times.end())
                    continue;
                std::printf("  %-9s %-5s %10.3f %10.3f   %s\n", move, shape, small->second, large->second,
                            large->second <= 16 ? "ok" : "MISSED");
            }
        }
    }

private:
    std::map<std::string, double> m_times;
};

}  // namespace

int main(int argc, char** argv)
{
    // Offscreen: the benchmark needs fonts but no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    InitializeInterleavedRuns(argc, argv);
    CTableReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintTable();
    benchmark::Shutdown();
    return 0;
}
