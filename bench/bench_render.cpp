// `korvel-cli render FILE -o OUT.svg` on a large script: the picture's
// layout, drawing and file in process, and the whole command as a user runs
// it, the opening of the script included. Target: at 100,000 elements the
// command within 2 s.
#include <benchmark/benchmark.h>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "canvas/ScriptPicture.h"
#include "canvas/SvgSurface.h"
#include "model/BoxWidth.h"
#include "model/KorvelDoc.h"
#include "model/ScriptEdits.h"
#include "support/ScriptFactory.h"
#include "textio/DataFolder.h"
#include "xalo/DocumentFile.h"

// POSIX leaves this declaration to the program; posix_spawn below passes it on, so the command
// runs with this process's environment.
extern char** environ;

namespace {

std::string Folder() { return std::filesystem::temp_directory_path().string() + "/"; }

// The script saved as a file of `elements` elements, then opened as the
// command opens it.
std::string SavedScript(int elements)
{
    CKorvelDoc document;
    BuildLinearScript(document, elements);
    // 10000 elements give bench-render-10000.xlo; the caller must remove the file.
    const std::string file = Folder() + "bench-render-" + std::to_string(elements) + ".xlo";
    SaveDocument(document, file);
    return file;
}

std::string BesideThisProgram(const std::string& name)
{
    // Taken from the running executable's link, so the current directory does not matter.
    return std::filesystem::read_symlink("/proc/self/exe").parent_path().string() + "/" + name;
}

void BM_PictureAsSvg(benchmark::State& state)
{
    const std::string file = SavedScript(int(state.range(0)));
    CKorvelDoc document;
    document.m_strAppFolder = ProgramDataFolder();
    OpenDocument(document, file);
    SettleParStages(document.m_root);
    std::size_t bytes = 0;
    for (auto _ : state) {
        CScriptPicture picture(document.m_root, CLayoutOptions{BoxWidth(), state.range(1) != 0});
        CSvgSurface surface(picture.Width(), picture.Height());
        picture.Draw(surface);
        const std::string svg = surface.Finish();
        // The temporary stream closes at the end of this statement, which keeps flushing the file
        // inside the timed pass.
        std::ofstream(Folder() + "bench-render.svg", std::ios::binary) << svg;
        bytes = svg.size();
    }
    state.counters["MB"] = double(bytes) / 1e6;
    std::filesystem::remove(file);
    std::filesystem::remove(Folder() + "bench-render.svg");
}

void BM_RenderCommand(benchmark::State& state)
{
    const std::string file = SavedScript(int(state.range(0)));
    std::string cli = BesideThisProgram("korvel-cli");
    const std::string output = Folder() + "bench-render.svg";
    std::string contents = "--contents";
    std::string render = "render", dashO = "-o";
    // The entries point into the strings above, which must outlive the loop. Without contents the
    // sixth entry is already null and ends the list after the output path; with contents it is the
    // option, and the seventh ends the list.
    char* argv[] = {cli.data(), render.data(), const_cast<char*>(file.c_str()), dashO.data(),
                    const_cast<char*>(output.c_str()), state.range(1) ? contents.data() : nullptr, nullptr};
    for (auto _ : state) {
        pid_t child = 0;
        int status = 0;
        // The order matters: child is valid only after a successful spawn, and the exit status has
        // a meaning only if the child exited normally rather than by a signal.
        if (posix_spawn(&child, cli.c_str(), nullptr, nullptr, argv, environ) != 0 ||
            waitpid(child, &status, 0) < 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError("korvel-cli render failed");
            break;
        }
    }
    std::filesystem::remove(file);
    // After a failed command there may be no output; remove then returns false instead of
    // throwing.
    std::filesystem::remove(output);
}

}  // namespace

BENCHMARK(BM_PictureAsSvg)
    ->ArgNames({"elements", "contents"})
    ->ArgsProduct({{10000, 100000}, {0, 1}})
    ->Unit(benchmark::kMillisecond);
// The work is done in a child process, which this process's CPU time leaves out, so wall time has
// to drive the iteration count and the result.
BENCHMARK(BM_RenderCommand)
    ->ArgNames({"elements", "contents"})
    ->ArgsProduct({{10000, 100000}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

BENCHMARK_MAIN();
