// korvel-script: runs a user's script from the command line, for
// `korvel-cli run`, which hands its arguments over unchanged.
#include <charconv>
#include <chrono>
#include <cstdio>
#include <string_view>

#include <QCoreApplication>
#include <QStringList>

#include "scripting/ScriptRunner.h"
#include "startup/HeapPages.h"
#include "textio/DataFolder.h"

namespace {

// The 60 is written out here while the value in force is kDefaultTimeLimit, so the two have to be
// changed together.
const char kUsage[] =
    "Usage: korvel-cli run [--time-limit SECONDS] [--data-dir DIR] SCRIPT.js [ARGS...]\n"
    "\n"
    "Runs SCRIPT.js with korvel.args set to ARGS. What the script logs goes to\n"
    "standard output; an error goes to standard error as SCRIPT:LINE: message.\n"
    "\n"
    "Options (before SCRIPT.js; everything after it belongs to the script):\n"
    "  --time-limit SECONDS  stop the script after this long (60)\n"
    "  --data-dir DIR        read the definition and emotion files from DIR\n"
    "                        instead of the program's data folder\n"
    "\n"
    "Exit status: 0 the script ended; 1 it threw, had a syntax error or was\n"
    "stopped; 2 wrong arguments.\n";

// Null means help was asked for: the text goes to standard output with status 0. With a problem,
// the message and the text go to standard error with status 2.
int Usage(const char* problem)
{
    if (problem)
        std::fprintf(stderr, "korvel-cli: %s\n\n", problem);
    std::fputs(kUsage, problem ? stderr : stdout);
    return problem ? 2 : 0;
}

// The script a run most likely opens: its first argument naming a file of
// the format, whose size decides the heap's settings as for korvel-cli.
const char* FirstScriptArgument(int argc, char** argv, int first)
{
    // Starts after the script's own name. The size test passes over a bare ".xlo", and the
    // comparison is case-sensitive; null means no argument fits.
    for (int i = first + 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg.size() > 4 && arg.substr(arg.size() - 4) == ".xlo")
            return argv[i];
    }
    return nullptr;
}

bool ParseSeconds(std::string_view text, int& seconds)
{
    // The whole text has to be a positive int: "10s" fails because parsing ends before the "s",
    // "0" and "-5" fail the last test, and a number too large for int gives an error.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), seconds);
    return error == std::errc() && end == text.data() + text.size() && seconds > 0;
}

}  // namespace

int main(int argc, char** argv)
{
    int seconds = static_cast<int>(CScriptRunner::kDefaultTimeLimit.count());
    std::string dataFolder;
    int first = 1;
    // Ends at the first argument that is no option, leaving `first` at the script. Options after
    // that point are not looked at here and reach the script as its own arguments.
    for (; first < argc; ++first) {
        const std::string_view arg = argv[first];
        if (arg == "--help" || arg == "-h")
            return Usage(nullptr);
        if (arg == "--time-limit") {
            if (first + 1 >= argc || !ParseSeconds(argv[first + 1], seconds))
                return Usage("--time-limit needs a number of seconds");
            // Steps over the value; the loop's own increment steps over the option.
            ++first;
        } else if (arg == "--data-dir") {
            if (first + 1 >= argc || !*argv[first + 1])
                return Usage("--data-dir needs a folder");
            dataFolder = argv[++first];
            // back() needs a non-empty string, which the check above ensures. "data" becomes
            // "data/".
            if (dataFolder.back() != '/')
                dataFolder += '/';
        } else if (arg.size() > 1 && arg[0] == '-') {
            // A lone "-" does not come here but is taken as the script's name. The temporary
            // string lives until Usage returns.
            return Usage(("unknown option '" + std::string(arg) + "'").c_str());
        } else {
            break;
        }
    }
    if (first >= argc)
        return Usage("run needs a SCRIPT.js");

    UseHugePagesForHeap(argv, FirstScriptArgument(argc, argv, first));
    QCoreApplication app(argc, argv);
    QStringList args;
    for (int i = first + 1; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);
    // Empty can only mean that --data-dir was not given, since an empty folder is refused above.
    CScriptRunner runner(dataFolder.empty() ? ProgramDataFolder() : dataFolder);
    runner.SetTimeLimit(std::chrono::seconds(seconds));
    runner.SetEndsProcess(true);
    runner.SetOutput([](const QString& line) {
        std::fputs(line.toUtf8().append('\n').constData(), stdout);
    });
    const QString script = QString::fromLocal8Bit(argv[first]);
    // The name is passed twice, as the path to open and as the name in error lines, so errors show
    // it as it was typed.
    const CScriptOutcome outcome = runner.Run(script, script, args);
    // Flushed first, so that logged lines come before the error when both streams go to the same
    // place.
    std::fflush(stdout);
    if (!outcome.m_bSucceeded) {
        std::fputs(outcome.m_strError.toUtf8().append('\n').constData(), stderr);
        return 1;
    }
    return 0;
}
