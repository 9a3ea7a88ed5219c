// Opening and saving XALO scripts of growing size: time per run, and the
// peak of heap memory that one opening or saving needs above what was in
// use before it.
//
// Besides the benchmarks the program writes sample scripts:
//   bench_xalo --write-sample FILE SIZE_MB   a linear script of about SIZE_MB
//   bench_xalo --write-random FILE SEED      a small script with every kind
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <string>

#include "model/KorvelDoc.h"
#include "startup/HeapPages.h"
#include "support/ScriptFactory.h"
#include "textio/DataFolder.h"
#include "xalo/DocumentFile.h"
#include "HeapCounter.h"

namespace {

// --- scripts on disk -------------------------------------------------------------

std::string TempPath(const std::string& name)
{
    const char* folder = std::getenv("TMPDIR");
    return std::string(folder && *folder ? folder : "/tmp") + "/korvel-bench-" +
           std::to_string(getpid()) + "-" + name;
}

struct CScriptFile {
    std::string m_strPath;
    std::size_t m_nBytes = 0;
    ~CScriptFile() { std::remove(m_strPath.c_str()); }
};

// A script built by `build`, saved once for all runs of a benchmark.
template <class Build>
CScriptFile SaveScript(const std::string& name, Build build)
{
    CKorvelDoc document;
    build(document);
    CScriptFile file{TempPath(name + ".xlo")};
    SaveDocument(document, file.m_strPath);
    file.m_nBytes = XaloText(document).size();
    return file;
}

// The opening alone: each document is freed outside the timed part, since
// what freeing costs belongs to the next opening or to the end of the
// program (BM_FreeLinear times it).
void OpenScript(benchmark::State& state, const CScriptFile& file)
{
    const std::string dataFolder = ProgramDataFolder();
    double peak = 0;
    for (auto _ : state) {
        CPeakMeasure measure;
        auto document = std::make_unique<CKorvelDoc>();
        document->m_strAppFolder = dataFolder;
        const COpenReport report = OpenDocument(*document, file.m_strPath);
        if (!report.IsEmpty())
            state.SkipWithError("the generated script did not open cleanly");
        benchmark::DoNotOptimize(document->m_root.m_elements.data());
        peak = std::max(peak, static_cast<double>(measure.PeakBytes()));
        state.PauseTiming();
        document.reset();
        state.ResumeTiming();
    }
    state.counters["peak_MB"] = peak / 1e6;
    state.counters["file_MB"] = static_cast<double>(file.m_nBytes) / 1e6;
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * file.m_nBytes));
}

void BM_OpenLinear(benchmark::State& state)
{
    const int elements = static_cast<int>(state.range(0));
    const CScriptFile file = SaveScript("linear" + std::to_string(elements),
                                        [&](CKorvelDoc& doc) { BuildLinearScript(doc, elements); });
    OpenScript(state, file);
    state.counters["elements"] = elements;
}
BENCHMARK(BM_OpenLinear)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_OpenNested(benchmark::State& state)
{
    const int depth = static_cast<int>(state.range(0));
    const CScriptFile file = SaveScript("nested" + std::to_string(depth),
                                        [&](CKorvelDoc& doc) { BuildNestedScript(doc, depth); });
    OpenScript(state, file);
    state.counters["depth"] = depth;
}
BENCHMARK(BM_OpenNested)->Arg(10)->Arg(100)->Arg(300)->Unit(benchmark::kMillisecond);

// Gotos that name their labels before the labels appear: every goto
// registers a label ahead, every label then takes its placeholder. Each
// costs the same however many came before, so ten times the gotos cost
// ten times the time.
void BM_OpenLabelsNamedAhead(benchmark::State& state)
{
    const int labels = static_cast<int>(state.range(0));
    std::string text = "<xalo>\r\n<head>\r\n</head>\r\n<body>\r\n<seq>\r\n";
    for (int i = 0; i < labels; ++i)
        text += "<goto to=\"L" + std::to_string(i) + "\"/>\r\n";
    // Placed in an order of their own, so that neither end of the waiting
    // labels is always the one taken.
    for (int i = 0; i < labels; ++i)
        text += "<label id=\"L" + std::to_string(static_cast<long long>(i) * 7919 % labels) + "\"/>\r\n";
    text += "</seq>\r\n</body>\r\n</xalo>\r\n";
    CScriptFile file{TempPath("ahead" + std::to_string(labels) + ".xlo"), text.size()};
    if (std::FILE* out = std::fopen(file.m_strPath.c_str(), "wb")) {
        std::fwrite(text.data(), 1, text.size(), out);
        std::fclose(out);
    }
    OpenScript(state, file);
    state.counters["labels"] = labels;
}
// 7919 is prime and divides neither count, so every label is placed once.
// Below some ten thousand labels everything fits in the caches, which makes
// the smaller sizes no measure of growth.
BENCHMARK(BM_OpenLabelsNamedAhead)->Arg(50000)->Arg(500000)->Unit(benchmark::kMillisecond);

// Freeing an opened document, as the next opening or the end of the
// program does.
void BM_FreeLinear(benchmark::State& state)
{
    const int elements = static_cast<int>(state.range(0));
    const CScriptFile file = SaveScript("free" + std::to_string(elements),
                                        [&](CKorvelDoc& doc) { BuildLinearScript(doc, elements); });
    for (auto _ : state) {
        state.PauseTiming();
        auto document = std::make_unique<CKorvelDoc>();
        document->m_strAppFolder = ProgramDataFolder();
        OpenDocument(*document, file.m_strPath);
        state.ResumeTiming();
        document.reset();
    }
    state.counters["elements"] = elements;
}
BENCHMARK(BM_FreeLinear)->Arg(1000)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

void BM_SaveLinear(benchmark::State& state)
{
    const int elements = static_cast<int>(state.range(0));
    CKorvelDoc document;
    BuildLinearScript(document, elements);
    const std::string path = TempPath("save" + std::to_string(elements) + ".xlo");
    double peak = 0;
    for (auto _ : state) {
        CPeakMeasure measure;
        SaveDocument(document, path);
        peak = std::max(peak, static_cast<double>(measure.PeakBytes()));
    }
    std::remove(path.c_str());
    state.counters["peak_MB"] = peak / 1e6;
    state.counters["elements"] = elements;
}
BENCHMARK(BM_SaveLinear)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_WriteTextLinear(benchmark::State& state)
{
    const int elements = static_cast<int>(state.range(0));
    CKorvelDoc document;
    BuildLinearScript(document, elements);
    double peak = 0;
    for (auto _ : state) {
        CPeakMeasure measure;
        benchmark::DoNotOptimize(XaloText(document));
        peak = std::max(peak, static_cast<double>(measure.PeakBytes()));
    }
    state.counters["peak_MB"] = peak / 1e6;
    state.counters["elements"] = elements;
}
BENCHMARK(BM_WriteTextLinear)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// --- sample files ----------------------------------------------------------------

int WriteSample(const std::string& path, double megabytes)
{
    CKorvelDoc probe;
    BuildLinearScript(probe, 1000);
    const double bytesPerElement = static_cast<double>(XaloText(probe).size()) / 1000;
    CKorvelDoc document;
    BuildLinearScript(document, static_cast<int>(megabytes * 1e6 / bytesPerElement));
    SaveDocument(document, path);
    return 0;
}

int WriteRandom(const std::string& path, unsigned seed)
{
    CKorvelDoc document;
    BuildRandomScript(document, seed);
    SaveDocument(document, path);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    const std::string mode = argc > 1 ? argv[1] : "";
    try {
        if (mode == "--write-sample" && argc == 4)
            return WriteSample(argv[2], std::atof(argv[3]));
        if (mode == "--write-random" && argc == 4)
            return WriteRandom(argv[2], static_cast<unsigned>(std::strtoul(argv[3], nullptr, 10)));
    } catch (const std::exception& error) {
        std::cerr << error.what() << '\n';
        return 2;
    }
    if (mode == "--write-sample" || mode == "--write-random") {
        std::cerr << "usage: bench_xalo --write-sample FILE SIZE_MB | --write-random FILE SEED\n";
        return 2;
    }
    // As korvel-cli and the editor run.
    MergeFreedHeapBlocksAtOnce();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
