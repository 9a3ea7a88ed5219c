// Reading and writing large text files: a 10 MB script must load in a few
// milliseconds, so lines are cut out of big blocks, never byte by byte.
#include <cstdio>
#include <filesystem>
#include <string>

#include <benchmark/benchmark.h>
#include <unistd.h>

#include "textio/TextFile.h"

namespace {

constexpr int kLines = 150000;   // 150000 lines of 70 bytes: about 10 MB

std::string MakeText()
{
    std::string text;
    const std::string line(68, 'x');
    // Even lines end in LF and odd ones in CRLF, so both endings are read: 75,000 lines of 69
    // bytes and 75,000 of 70 make 10,425,000 bytes.
    for (int i = 0; i < kLines; ++i)
        text += line + (i % 2 ? "\r\n" : "\n");
    return text;
}

// One 10 MB file for the whole run, removed at exit.
const std::string& BigFile()
{
    // Being a local static, the file is written on the first call and shared by later ones.
    static const struct File {
        std::string path;
        File()
        {
            // The process id keeps runs going on at the same time from sharing a file.
            path = (std::filesystem::temp_directory_path() /
                    ("korvel-bench-textio-" + std::to_string(getpid()) + ".txt")).string();
            std::FILE* file = std::fopen(path.c_str(), "wb");
            const std::string text = MakeText();
            std::fwrite(text.data(), 1, text.size(), file);
            std::fclose(file);
        }
        ~File() { std::remove(path.c_str()); }
    } file;
    return file.path;
}

void BM_ReadLine(benchmark::State& state)
{
    const std::string& path = BigFile();
    for (auto _ : state) {
        // A new reader for each pass starts again at the first line, so opening the file is timed
        // too.
        CTextFileReader reader(path);
        std::string line;
        std::size_t lines = 0;
        while (reader.ReadLine(line))
            ++lines;
        benchmark::DoNotOptimize(lines);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(std::filesystem::file_size(path)));
}
BENCHMARK(BM_ReadLine)->Unit(benchmark::kMillisecond);

void BM_ReadAllLines(benchmark::State& state)
{
    const std::string& path = BigFile();
    // The returned lines are freed within the pass, so their release counts in the time.
    for (auto _ : state)
        benchmark::DoNotOptimize(ReadAllLines(path));
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(std::filesystem::file_size(path)));
}
BENCHMARK(BM_ReadAllLines)->Unit(benchmark::kMillisecond);

void BM_WriteAndCommit(benchmark::State& state)
{
    // Built before the loop, so that only the writer's work is timed.
    const std::string text = MakeText();
    const std::string path = BigFile() + ".out";
    for (auto _ : state) {
        CTextFileWriter writer(path);
        writer.Write(text);
        writer.Commit();
    }
    // BigFile removes its own path only, so this output has to be deleted here.
    std::remove(path.c_str());
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_WriteAndCommit)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
