// The canvas offscreen: a full repaint after an edit (layout of the whole
// script, zones and insertion points, drawing of what the window shows) and
// the feedback of one mouse move in Action mode as the view makes it (the
// hit test, the nearest insertion point to the old and the new mouse
// position for the band's area, and the repaint of that area clipped to it,
// on the unchanged document).
// Targets: at 10,000 elements a repaint within 16 ms and a feedback within
// 2 ms; pars nested 12 deep at most twice a flat script of the same count;
// ten times the elements at most eleven times the time. The run ends with a
// table of those figures and ratios (medians of repeated, interleaved runs).
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "InterleavedRuns.h"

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
    std::uint64_t revision = 1;

    // Paints `exposed` as a paint event of the view would: clipped to it.
    void Repaint(const CRect& exposed, EditMode mode, CPoint mouse)
    {
        QPainter painter(&image);
        painter.setClipRect(QRect(exposed.left, exposed.top, exposed.right - exposed.left, exposed.bottom - exposed.top));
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
        input.m_nRevision = revision;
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
    for (auto _ : state) {
        ++fixture.revision;   // as after an edit: the layout is made anew
        fixture.Repaint(all, kModeArrow, CPoint{});
    }
    Report(state, fixture);
}

CRect Around(CPoint a, CPoint b)
{
    return CRect{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x) + 1, std::max(a.y, b.y) + 1};
}

CRect United(const CRect& a, const CRect& b)
{
    return CRect{std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
                 std::max(a.bottom, b.bottom)};
}

// What the Action band at `mouse` covers: its lines to the nearest
// insertion point, widened by the widest pen.
CRect BandArea(const CCanvasFrame& frame, CPoint mouse)
{
    CRect area = Around(CPoint{mouse.x - 2, mouse.y - 2}, CPoint{mouse.x + 29, mouse.y + 16});
    if (const auto target = NearestInsertPoint(frame.m_points, mouse))
        area = United(area, Around(CPoint{target->m_point.x, target->m_point.y}, CPoint{target->m_point.x, target->m_point.y}));
    return CRect{area.left - 6, area.top - 6, area.right + 6, area.bottom + 6};
}

template <void (*Build)(CKorvelDoc&, int)>
void BM_MouseFeedback(benchmark::State& state)
{
    CFixture fixture;
    Build(fixture.document, static_cast<int>(state.range(0)));
    fixture.Repaint(CRect{0, 0, kClientWidth, kClientHeight}, kModeAction, CPoint{});
    CPoint last{40, 200};
    int step = 0;
    for (auto _ : state) {
        // The cursor moves a pixel; the old and the new band are repainted.
        const CPoint mouse{40 + (step & 7), 200 + (step & 3)};
        ++step;
        benchmark::DoNotOptimize(HitTest(fixture.frame.m_zones, mouse));
        const CRect area = United(BandArea(fixture.frame, mouse), BandArea(fixture.frame, last));
        last = mouse;
        fixture.Repaint(area, kModeAction, mouse);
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

// Keeps the time of every run for the table at the end.
class CTableReporter : public benchmark::ConsoleReporter {
public:
    CTableReporter() : ConsoleReporter(OO_None) {}

    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        // With repetitions, the median stands for the run.
        for (const Run& run : runs)
            if ((run.run_type == Run::RT_Iteration && run.repetitions <= 1) || run.aggregate_name == "median")
                m_times[run.run_name.str()] = run.GetAdjustedRealTime();
    }

    // Milliseconds of "Measure/shape/count", or a negative number when it did not run.
    double Time(const std::string& measure, const std::string& shape, int count) const
    {
        const auto found = m_times.find(measure + "/" + shape + "/" + std::to_string(count));
        return found == m_times.end() ? -1 : found->second;
    }

private:
    std::map<std::string, double> m_times;
};

const char* Verdict(bool met) { return met ? "ok" : "MISSED"; }

void PrintTable(const CTableReporter& reporter)
{
    const int counts[] = {1000, 10000, 100000};
    for (const char* measure : {"Repaint", "Feedback"}) {
        const double budget = std::string(measure) == "Repaint" ? 16 : 2;
        std::printf("\n%s (ms)        1k        10k       100k   10k/1k  100k/10k\n", measure);
        for (const char* shape : {"flat", "par12"}) {
            double t[3];
            for (int i = 0; i < 3; ++i)
                t[i] = reporter.Time(measure, shape, counts[i]);
            if (t[0] < 0 || t[1] < 0 || t[2] < 0)
                continue;
            std::printf("  %-7s %9.3f  %9.3f  %9.3f   %5.1fx    %5.1fx %s  (10k within %.0f ms: %s)\n", shape, t[0],
                        t[1], t[2], t[1] / t[0], t[2] / t[1], Verdict(t[1] / t[0] <= 11 && t[2] / t[1] <= 11), budget,
                        Verdict(t[1] <= budget));
        }
        std::printf("  nested/flat");
        for (int count : counts) {
            const double flat = reporter.Time(measure, "flat", count);
            const double nested = reporter.Time(measure, "par12", count);
            if (flat > 0 && nested >= 0)
                std::printf("  %s %.2fx %s", count == 1000 ? "1k" : count == 10000 ? "10k" : "100k", nested / flat,
                            Verdict(nested / flat <= 2));
        }
        std::printf("\n");
    }
}

} // namespace

int main(int argc, char** argv)
{
    // Offscreen: the benchmark needs fonts but no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    InitializeInterleavedRuns(argc, argv);
    CTableReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    PrintTable(reporter);
    benchmark::Shutdown();
    return 0;
}
