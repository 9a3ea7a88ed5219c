// The Problems panel's list brought up to date after one edit, as the panel
// does it: a pause or a label inserted in the middle of the script or taken
// out again, told to the panel's index as the document's change events tell
// it, then the list found, page files looked for beside the script; and, for
// comparison, every problem found afresh as `check --lint` does. The
// script is opened from its file, as the editor has it (elements on the
// same stage share its agent list), or built in memory with a stage of its
// own for each element. Target: the panel's update at 100,000 elements
// within 5 ms.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "model/KorvelDoc.h"
#include "problems/ScriptProblems.h"
#include "support/ScriptFactory.h"
#include "textio/DataFolder.h"
#include "xalo/DocumentFile.h"

namespace {

// The script of `state`'s size, opened from its file in `folder` or as built.
void Prepare(CKorvelDoc& document, const benchmark::State& state, const std::string& folder)
{
    BuildLinearScript(document, int(state.range(0)));
    if (state.range(1)) {
        const std::string file = folder + "bench-problems.xlo";
        SaveDocument(document, file);
        document.m_strAppFolder = ProgramDataFolder();
        OpenDocument(document, file);
        std::filesystem::remove(file);
    }
}

void BM_ProblemsAfterEdit(benchmark::State& state)
{
    CKorvelDoc document;
    const std::string folder = std::filesystem::temp_directory_path().string() + "/";
    Prepare(document, state, folder);
    CProblemIndex index;
    index.Find(document, folder);
    CSeqTag& main = document.m_root;
    const std::size_t middle = main.m_elements.size() / 2;
    // A label changes what every go-to and label of the script reports.
    std::unique_ptr<CTag> edited;
    if (state.range(2))
        edited = std::make_unique<CLabelTag>();
    else
        edited = std::make_unique<CPauseTag>();
    std::size_t problems = 0;
    for (auto _ : state) {
        if (edited) {
            main.InsertAt(middle, std::move(edited));
            index.Inserted(main, middle);
        } else {
            index.AboutToRemove(main, middle);
            edited = main.TakeAt(middle);
        }
        const std::vector<CProblem> found = index.Find(document, folder);
        problems = found.size();
        benchmark::DoNotOptimize(found.data());
    }
    state.counters["problems"] = double(problems);
}

void BM_ProblemsFoundAfresh(benchmark::State& state)
{
    CKorvelDoc document;
    const std::string folder = std::filesystem::temp_directory_path().string() + "/";
    Prepare(document, state, folder);
    CSeqTag& main = document.m_root;
    const std::size_t middle = main.m_elements.size() / 2;
    std::unique_ptr<CTag> pause = std::make_unique<CPauseTag>();
    std::size_t problems = 0;
    for (auto _ : state) {
        if (pause)
            main.InsertAt(middle, std::move(pause));
        else
            pause = main.TakeAt(middle);
        const std::vector<CProblem> found = FindProblems(document, folder);
        problems = found.size();
        benchmark::DoNotOptimize(found.data());
    }
    state.counters["problems"] = double(problems);
}

}  // namespace

BENCHMARK(BM_ProblemsAfterEdit)
    ->ArgNames({"elements", "opened", "label"})
    ->ArgsProduct({{10000, 100000}, {1, 0}, {0, 1}})
    ->Unit(benchmark::kMillisecond);

BENCHMARK(BM_ProblemsFoundAfresh)
    ->ArgNames({"elements", "opened"})
    ->ArgsProduct({{10000, 100000}, {1, 0}})
    ->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
