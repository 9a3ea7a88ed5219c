// Find over every text of a script as the find bar runs it: the walk over
// sentences, names, targets, values, labels and page names with the editor's
// matcher, for each kind of pattern. Target: at 100,000 elements a search
// within 50 ms.
#include <benchmark/benchmark.h>

#include "editing/TextMatcher.h"
#include "model/KorvelDoc.h"
#include "search/ScriptSearch.h"
#include "support/ScriptFactory.h"

namespace {

struct CPattern {
    const char* text;
    CFindOptions options;
};

const CPattern kPatterns[] = {
    {"the", {}},                          // any case
    {"The", {true, false, false}},        // match case
    {"the", {false, true, false}},        // whole words
    {"t[a-z]+e", {false, false, true}},   // regular expression
};

void BM_Find(benchmark::State& state)
{
    static CKorvelDoc document;
    static int built = 0;
    if (built != state.range(0)) {
        BuildLinearScript(document, int(state.range(0)));
        built = int(state.range(0));
    }
    const CPattern& pattern = kPatterns[state.range(1)];
    const CTextMatcher matcher(QString::fromLatin1(pattern.text), pattern.options);
    std::size_t texts = 0;
    ForEachSearchField(document.m_root, [&](const CSearchField&) { ++texts; });
    std::size_t matches = 0;
    for (auto _ : state) {
        const CSearchResult result = SearchScript(document.m_root, matcher.Counter());
        matches = result.m_nMatches;
        benchmark::DoNotOptimize(result.m_elements.data());
    }
    state.counters["texts"] = double(texts);
    state.counters["matches"] = double(matches);
}

}  // namespace

BENCHMARK(BM_Find)
    ->ArgNames({"elements", "pattern"})
    ->ArgsProduct({{10000, 100000}, {0, 1, 2, 3}})
    ->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
