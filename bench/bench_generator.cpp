// Converting scripts into presentation pages: time and peak heap per size,
// beside opening the same script, which converting must not outlast.
// Generation is linear: ten times the elements may cost at most about ten
// times the time, deep nesting included.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include <benchmark/benchmark.h>
#include <unistd.h>

#include "generator/PresentationWriter.h"
#include "model/KorvelDoc.h"
#include "support/ScriptFactory.h"
#include "textio/DataFolder.h"
#include "HeapCounter.h"
#include "xalo/DocumentFile.h"

namespace {

// Calls `visit` on every element of the sequence, depth first.
template <class Visit>
void ForEachElement(CSeqTag& sequence, Visit visit)
{
    for (const auto& element : sequence.m_elements) {
        visit(*element);
        if (auto* speak = dynamic_cast<CSpeakTag*>(element.get()))
            ForEachElement(speak->m_content, visit);
        else if (auto* consult = dynamic_cast<CConsultTag*>(element.get()))
            for (const auto& test : consult->m_tests)
                ForEachElement(test->m_body, visit);
        else if (auto* par = dynamic_cast<CParTag*>(element.get()))
            for (const auto& branch : par->m_branches)
                ForEachElement(*branch, visit);
    }
}

// Ten levels of consults and pars, repeated `copies` times along the top
// level, so that deep nesting comes in the same sizes as the flat scripts.
// Each copy's labels get names of their own, as in a script an author wrote.
void BuildRepeatedNesting(CKorvelDoc& document, int copies)
{
    BuildNestedScript(document, 10);
    const std::size_t once = document.m_root.m_elements.size();
    for (int copy = 1; copy < copies; ++copy) {
        CSeqTag block;
        for (std::size_t i = 0; i < once; ++i)
            block.Append(document.m_root.m_elements[i]->Clone());
        ForEachElement(block, [&](CTag& element) {
            if (auto* label = dynamic_cast<CLabelTag*>(&element)) {
                label->m_strId += "_" + std::to_string(copy);
                document.m_labels.push_back(label);
            }
        });
        for (auto& element : block.m_elements)
            document.m_root.Append(std::move(element));
        block.m_elements.clear();
    }
}

int CountElements(CKorvelDoc& document)
{
    int count = 0;
    ForEachElement(document.m_root, [&count](CTag&) { ++count; });
    return count;
}

std::string TempPath(const char* name)
{
    return (std::filesystem::temp_directory_path() /
            ("korvel-bench-generator-" + std::to_string(getpid()) + "-" + name)).string();
}

void Build(CKorvelDoc& document, bool nested, int size)
{
    if (nested)
        BuildRepeatedNesting(document, size);
    else
        BuildLinearScript(document, size);
}

void Report(benchmark::State& state, CKorvelDoc& document, long long peak, std::size_t bytes)
{
    state.counters["elements"] = CountElements(document);
    state.counters["peak_MiB"] = static_cast<double>(peak) / (1024.0 * 1024.0);
    state.counters["page_MiB"] = static_cast<double>(bytes) / (1024.0 * 1024.0);
}

// Builds the page and writes it to a file, as the convert command does; the
// atomic write (temporary file, flush to disk, rename) is a fixed cost that
// dominates tiny scripts.
void BM_Convert(benchmark::State& state, bool nested)
{
    CKorvelDoc document;
    Build(document, nested, static_cast<int>(state.range(0)));
    const std::string path = TempPath("XALO.html");
    for (auto _ : state)
        WritePresentation(document, path);
    const long long peak = PeakHeapOf([&] { WritePresentation(document, path); });
    Report(state, document, peak, std::filesystem::file_size(path));
    std::remove(path.c_str());
}

// The page in memory only: generation without the file system's share.
void BM_Build(benchmark::State& state, bool nested)
{
    CKorvelDoc document;
    Build(document, nested, static_cast<int>(state.range(0)));
    std::size_t bytes = 0;
    for (auto _ : state)
        bytes = BuildPresentation(document).size();
    const long long peak = PeakHeapOf([&] { benchmark::DoNotOptimize(BuildPresentation(document)); });
    Report(state, document, peak, bytes);
}

// Opening the same script from its saved file: the yardstick for converting.
void BM_Open(benchmark::State& state, bool nested)
{
    CKorvelDoc document;
    Build(document, nested, static_cast<int>(state.range(0)));
    const std::string path = TempPath("script.xlo");
    SaveDocument(document, path);
    CKorvelDoc opened;
    opened.m_strAppFolder = ProgramDataFolder();
    for (auto _ : state)
        benchmark::DoNotOptimize(OpenDocument(opened, path));
    const long long peak = PeakHeapOf([&] { OpenDocument(opened, path); });
    Report(state, opened, peak, std::filesystem::file_size(path));
    std::remove(path.c_str());
}

// Flat sizes are elements; nested sizes are copies of the ten-level block
// (about 40 elements each with this factory).
BENCHMARK_CAPTURE(BM_Convert, linear, false)
    ->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Build, linear, false)
    ->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Open, linear, false)
    ->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Convert, nested10, true)
    ->Arg(1)->Arg(25)->Arg(250)->Arg(2500)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Build, nested10, true)
    ->Arg(1)->Arg(25)->Arg(250)->Arg(2500)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Open, nested10, true)
    ->Arg(1)->Arg(25)->Arg(250)->Arg(2500)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
