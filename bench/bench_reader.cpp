// The reader stages one by one over a written script of about 10 MB: the
// scan of its lines, the attribute check, and the structure walk with the
// loader. Opening such a file must scan it in well under 100 ms.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "model/KorvelDoc.h"
#include "support/ScriptFactory.h"
#include "textio/DataFolder.h"
#include "textio/TextFile.h"
#include "xalo/DocumentFile.h"
#include "xalo/XaloReader.h"

namespace {

constexpr std::size_t kTargetBytes = 10u << 20;

std::vector<std::string> SplitLines(const std::string& text)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        std::size_t stop = end > start && text[end - 1] == '\r' ? end - 1 : end;
        lines.emplace_back(text, start, stop - start);
        start = end + 1;
    }
    return lines;
}

struct CSample {
    std::vector<std::string> lines;
    std::size_t bytes = 0;
};

// Grows a linear script until its text reaches the target size.
const CSample& Sample()
{
    static const CSample sample = [] {
        CSample built;
        int elements = 1000;
        for (;;) {
            CKorvelDoc document;
            BuildLinearScript(document, elements);
            std::string text = XaloText(document);
            if (text.size() >= kTargetBytes) {
                built.bytes = text.size();
                built.lines = SplitLines(text);
                return built;
            }
            elements = static_cast<int>(elements * (1.1 * kTargetBytes / text.size())) + 1;
        }
    }();
    return sample;
}

struct CDefinitions {
    std::vector<std::string> attributes;
    std::vector<std::string> structure;
};

const CDefinitions& Definitions()
{
    static const CDefinitions definitions = [] {
        const std::string folder = ProgramDataFolder();
        return CDefinitions{ReadAllLines(folder + "xaloattribute.txt"), ReadAllLines(folder + "xalomaf.txt")};
    }();
    return definitions;
}

void BM_ScanLines(benchmark::State& state)
{
    const CSample& sample = Sample();
    for (auto _ : state) {
        auto reader = std::make_unique<CXaloReader>();
        reader->ScanLines(sample.lines);
        benchmark::DoNotOptimize(reader->m_tokens.data());
        state.PauseTiming();   // releasing the tokens is not part of the scan
        state.counters["tokens"] = static_cast<double>(reader->m_tokens.size());
        reader.reset();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * sample.bytes));
}
BENCHMARK(BM_ScanLines)->Unit(benchmark::kMillisecond);

// The scan alone, as the opening runs it: each token goes to a receiver
// that drops it, so what is timed is the scanner's own work.
class CDroppingSink : public CTokenSink {
public:
    void Take(CXaloToken& token) override { benchmark::DoNotOptimize(token.m_strName.data()); }
};

void BM_ScanLinesInto(benchmark::State& state)
{
    const CSample& sample = Sample();
    for (auto _ : state) {
        CXaloReader reader;
        CDroppingSink sink;
        for (const std::string& line : sample.lines)
            reader.ScanLineInto(line, sink);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * sample.bytes));
}
BENCHMARK(BM_ScanLinesInto)->Unit(benchmark::kMillisecond);

void BM_CheckAttributes(benchmark::State& state)
{
    const CSample& sample = Sample();
    CXaloReader reader;
    reader.ScanLines(sample.lines);
    reader.ReadAttributeDefinitions(Definitions().attributes);
    for (auto _ : state)
        benchmark::DoNotOptimize(reader.CheckAttributes());
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * sample.bytes));
}
BENCHMARK(BM_CheckAttributes)->Unit(benchmark::kMillisecond);

void BM_WalkStructure(benchmark::State& state)
{
    const CSample& sample = Sample();
    CXaloReader scanned;
    scanned.ScanLines(sample.lines);
    for (auto _ : state) {
        state.PauseTiming();
        auto reader = std::make_unique<CXaloReader>();
        reader->m_tokens = scanned.m_tokens;
        reader->ReadStructureDefinitions(Definitions().structure);
        auto document = std::make_unique<CKorvelDoc>();
        state.ResumeTiming();
        benchmark::DoNotOptimize(reader->WalkStructure(*document));
        state.PauseTiming();
        reader->ReleaseDetachedLabels(*document);
        reader.reset();
        document.reset();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * sample.bytes));
}
BENCHMARK(BM_WalkStructure)->Unit(benchmark::kMillisecond);

// One tag with many distinct attribute names: the time per attribute must
// stay the same from 16,000 to 160,000 names.
void BM_ScanManyAttributes(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    std::string line = "<agent";
    for (int i = 0; i < count; ++i)
        line += " a" + std::to_string((i * 7919) % count) + "=\"1\"";
    line += "/>";
    for (auto _ : state) {
        CXaloReader reader;
        reader.ScanLine(line);
        benchmark::DoNotOptimize(reader.m_tokens.data());
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_ScanManyAttributes)->Arg(16000)->Arg(160000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
