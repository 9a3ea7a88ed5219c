// korvel-cli: opens, checks, reformats and converts XALO scripts from the
// command line exactly as the editor does.
#include <charconv>
#include <cstring>
#include <iostream>
#include <new>
#include <span>
#include <string>
#include <string_view>

#include "KorvelVersion.h"
#include "cli/Commands.h"
#include "cli/ManyFiles.h"
#include "cli/OutOfMemory.h"
#include "cli/StandardStreams.h"
#include "startup/HeapPages.h"
#include "textio/DataFolder.h"

namespace {

const char kUsage[] =
    "Usage: korvel-cli check FILE [--lint] [--data-dir DIR]\n"
    "       korvel-cli format FILE -o OUT [--force] [--data-dir DIR]\n"
    "       korvel-cli convert FILE [-o OUT] [--data-dir DIR]\n"
    "       korvel-cli check|format|convert FILE... [-j N] [--output-dir DIR] [--json]\n"
    "       korvel-cli layout FILE [--data-dir DIR] [--height H] [--contents]\n"
    "       korvel-cli render FILE -o OUT.svg|OUT.png [--contents] [--data-dir DIR]\n"
    "       korvel-cli run [--time-limit SECONDS] [--data-dir DIR] SCRIPT.js [ARGS...]\n"
    "       korvel-cli --help | --version\n"
    "\n"
    "Commands:\n"
    "  check    open FILE as the editor does and print what it would show:\n"
    "           the message box text, then the lines of the Error dialog;\n"
    "           with --lint, then one line per problem of the script\n"
    "  format   open FILE and save it to OUT as the editor would; the opening's\n"
    "           messages go to standard error\n"
    "  convert  open FILE and write its presentation page\n"
    "           (XALO.html in FILE's folder unless -o is given); the opening's\n"
    "           messages go to standard error\n"
    "  layout   open FILE and print the canvas's hit zones, insertion points\n"
    "           and scroll range after its first repaint; texts are measured\n"
    "           7 pixels a byte and 13 pixels high\n"
    "  render   open FILE and write the canvas's picture of the whole script\n"
    "           to OUT, as SVG or PNG by its extension; the opening's messages\n"
    "           go to standard error\n"
    "  run      run the JavaScript file SCRIPT.js with korvel.args set to ARGS\n"
    "           (korvel-cli run --help tells more); its exit status is the\n"
    "           script's: 0 it ended, 1 it failed or was stopped\n"
    "\n"
    "Options:\n"
    "  -o OUT          the file to write; a symbolic link writes the file it\n"
    "                  leads to, and only a regular file is replaced\n"
    "  --lint          check: also list what will break or surprise the\n"
    "                  presentation, as FILE:LINE: warning: TEXT [id]\n"
    "  --force         format: write OUT even when it is FILE and FILE opened\n"
    "                  with messages (what the reader could not use is lost)\n"
    "  --data-dir DIR  read the definition and emotion files from DIR instead\n"
    "                  of the program's data folder\n"
    "  --height H      layout: the canvas's client height in pixels (600)\n"
    "  --contents      layout, render: the boxes as they show a line of their\n"
    "                  content, each box and column 200 pixels wider\n"
    "  -j N            several FILEs: run N at once (one per processor)\n"
    "  --output-dir DIR  format (required with several FILEs), convert: write\n"
    "                  each FILE's output into DIR as NAME.xlo or NAME.html;\n"
    "                  convert with several FILEs otherwise writes NAME.html\n"
    "                  beside each\n"
    "  --json          check, format, convert: one JSON object a line per FILE\n"
    "                  (file, status, messages; problems with --lint)\n"
    "  --help          show this text\n"
    "  --version       show the version\n"
    "\n"
    "Exit status: 0 done and the opening had nothing to show; 1 the opening had\n"
    "messages, check --lint found problems, or convert lacked an emotion file\n"
    "(format and convert still wrote their file); 2 wrong arguments, a file that\n"
    "cannot be read or written, output that cannot be written, format declining\n"
    "to write over FILE, convert declining to replace FILE with its page, render\n"
    "declining a PNG longer than 32,767 pixels on a side, or not enough memory.\n"
    "With several FILEs, each one's report comes under its name, in the order\n"
    "given, and the exit status is the worst of theirs.\n";

// Commands by name; each is one function of Commands.h.
struct CCommand {
    const char* m_szName;
    int (*m_pRun)(const CCliOptions& options, std::ostream& out, std::ostream& err);
};

// The run command is not in this table because main handles it before Parse. It must therefore be
// the first argument: in "--json run x.js" the word run is looked up here and reported as an
// unknown command.
constexpr CCommand kCommands[] = {
    {"check", RunCheckCommand},
    {"format", RunFormatCommand},
    {"convert", RunConvertCommand},
    {"layout", RunLayoutCommand},
    {"render", RunRenderCommand},
};

// Returns null for a name not in the table. Parse turns that into a fault, which is why Run can
// use the result without a test.
const CCommand* FindCommand(std::string_view name)
{
    for (const CCommand& command : kCommands) {
        if (name == command.m_szName)
            return &command;
    }
    return nullptr;
}

// Run looks at these in a fixed order: help, version, error, and only then the options. The
// options are checked as a whole only when the other three are unset.
struct CParsedLine {
    CCliOptions m_options;
    bool m_bHelp = false;
    bool m_bVersion = false;
    std::string m_strError;   // empty when the line is usable
};

// Turns data into data/ and leaves data/ alone. An empty name stays empty, since a slash added to
// it would mean the root folder.
std::string AsFolder(std::string folder)
{
    if (!folder.empty() && folder.back() != '/')
        folder += '/';
    return folder;
}

// The whole text must be a decimal number of at least least: 4 passes, while 4x, +4, an empty text
// and a value too large for int are refused. On failure number keeps its old value.
bool ParseNumber(std::string_view text, int& number, int least)
{
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < least)
        return false;
    number = value;
    return true;
}

bool TakesManyFiles(const std::string& command)
{
    return command == "check" || command == "format" || command == "convert";
}

// Several files (or --output-dir, --json) run each file apart; what is
// wrong with such a line, or empty.
std::string ManyFilesFault(const CCliOptions& options, bool haveOutput, bool haveJobs)
{
    const bool many = options.m_files.size() > 1;
    // The other commands take a single file and none of the options for several, so they are
    // settled here and the rules below need to think only of check, format and convert.
    if (!TakesManyFiles(options.m_strCommand)) {
        if (many)
            return "more than one FILE given ('" + options.m_files[1] + "')";
        if (haveJobs || options.m_bJson || !options.m_strOutputDir.empty())
            return "-j, --json and --output-dir are only for check, format and convert";
        return {};
    }
    if (!options.m_strOutputDir.empty() && options.m_strCommand == "check")
        return "check writes no file; --output-dir is not allowed";
    if (!options.m_strOutputDir.empty() && haveOutput)
        return "-o and --output-dir exclude each other";
    // One -o cannot name the outputs of several files. The test above has already dealt with -o
    // beside --output-dir, so this message can recommend the folder.
    if (many && haveOutput)
        return "-o takes one FILE; with several, use --output-dir DIR";
    if (many && options.m_strCommand == "format" && options.m_strOutputDir.empty())
        return "format with several FILEs needs --output-dir DIR";
    return {};
}

// A single file also goes through RunManyFiles when --json or --output-dir is given, since the
// JSON report and the output names in a folder are made there.
bool RunsFilesApart(const CCliOptions& options)
{
    return options.m_files.size() > 1 || options.m_bJson || !options.m_strOutputDir.empty();
}

// Starts from a fresh CParsedLine, so nothing read before the fault reaches the caller except the
// message.
CParsedLine Failed(std::string message)
{
    CParsedLine parsed;
    parsed.m_strError = std::move(message);
    return parsed;
}

// Everything after the command: FILE (several for check, format and
// convert), and options in any order. The
// arguments are read in place: the out-of-memory line can name FILE before
// anything is allocated.
CParsedLine Parse(std::span<char* const> args)
{
    CParsedLine parsed;
    CCliOptions& options = parsed.m_options;
    bool haveOutput = false;
    bool haveDataDir = false;
    bool haveHeight = false;
    bool haveJobs = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        // Help and version end the parsing at once, so faults after them go unnoticed, but an
        // earlier fault wins: "check --bogus --help" reports the unknown option. Taken as the
        // value of -o, --help is a file name, because values are consumed below without being
        // looked at.
        if (arg == "--help" || arg == "-h") {
            parsed.m_bHelp = true;
            return parsed;
        }
        if (arg == "--version") {
            parsed.m_bVersion = true;
            return parsed;
        }
        if (arg == "-o" || arg == "--data-dir" || arg == "--output-dir") {
            if (i + 1 >= args.size())
                return Failed(std::string(arg) + " needs a value");
            // Only -o and --data-dir have a flag of their own. For --output-dir the reference
            // falls on haveDataDir, which must not change: a repeat is told by the value being set
            // already, which works because an empty value is refused, and the assignment below
            // writes the flag's old value back.
            bool& seen = arg == "-o" ? haveOutput : haveDataDir;
            std::string& value = arg == "-o" ? options.m_strOutput
                                 : arg == "--data-dir" ? options.m_strDataDir
                                                       : options.m_strOutputDir;
            if (arg == "--output-dir" ? !value.empty() : seen)
                return Failed(std::string(arg) + " given twice");
            seen = arg != "--output-dir" || seen;
            value = args[++i];
            if (value.empty())
                return Failed(std::string(arg) + (arg == "-o" ? " needs a file name" : " needs a folder"));
        } else if (arg == "-j") {
            // The number must be an argument of its own, and ParseNumber stores it straight into
            // the options. A later -j replaces an earlier one, as no repeat is checked.
            if (i + 1 >= args.size() || !ParseNumber(args[i + 1], options.m_nJobs, 1))
                return Failed("-j needs a number of files to run at once");
            haveJobs = true;
            ++i;
        } else if (arg == "--json") {
            options.m_bJson = true;
        } else if (arg == "--force") {
            options.m_bForce = true;
        } else if (arg == "--contents") {
            options.m_bContents = true;
        } else if (arg == "--lint") {
            options.m_bLint = true;
        } else if (arg == "--height") {
            if (i + 1 >= args.size() || !ParseNumber(args[i + 1], options.m_nHeight, 0))
                return Failed("--height needs a number of pixels");
            haveHeight = true;
            ++i;
        } else if (options.m_strCommand.empty()) {
            // The first word that is none of the options above must be the command, even if it
            // begins with a dash: "--bogus check" is reported as an unknown command, whereas
            // "check --bogus" is an unknown option.
            if (!FindCommand(arg))
                return Failed("unknown command '" + std::string(arg) + "'");
            options.m_strCommand = arg;
        } else if (arg.size() > 1 && arg[0] == '-') {
            // A lone dash is too short for this branch and is taken as a FILE name.
            return Failed("unknown option '" + std::string(arg) + "'");
        } else {
            if (options.m_strFile.empty()) {
                // Named before the copies below are made, so that running out of memory in them
                // can already name the script. The pointer is into argv, which lives as long as
                // the process. Only the first FILE gets here; m_files collects them all, the first
                // included.
                NameScriptForOutOfMemory(args[i]);
                options.m_strFile = arg;
            }
            options.m_files.emplace_back(arg);
        }
    }
    if (options.m_strCommand.empty())
        return Failed("no command given");
    if (options.m_strFile.empty())
        return Failed(options.m_strCommand + " needs a FILE");
    // Comes before the checks for single commands, so its messages win: check with two files and
    // -o is told that -o takes one FILE, not that check writes no file.
    if (const std::string fault = ManyFilesFault(options, haveOutput, haveJobs); !fault.empty())
        return Failed(fault);
    if (options.m_strCommand == "format" && !haveOutput && !RunsFilesApart(options))
        return Failed("format needs -o OUT");
    if ((options.m_strCommand == "check" || options.m_strCommand == "layout") && haveOutput)
        return Failed(options.m_strCommand + " writes no file; -o is not allowed");
    if (options.m_strCommand != "format" && options.m_bForce)
        return Failed("only format takes --force");
    if (options.m_bLint && options.m_strCommand != "check")
        return Failed("only check takes --lint");
    if (haveHeight && options.m_strCommand != "layout")
        return Failed("--height is only for layout");
    if (options.m_bContents && options.m_strCommand != "layout" && options.m_strCommand != "render")
        return Failed("--contents is only for layout and render");
    if (options.m_strCommand == "render" && !haveOutput)
        return Failed("render needs -o OUT.svg or -o OUT.png");
    // Uses the same function as RunRenderCommand, so a name accepted here is sure to be SVG or PNG
    // there too.
    if (options.m_strCommand == "render" && PictureFormatOf(options.m_strOutput) == PictureFormat::kNone)
        return Failed("render writes SVG or PNG: OUT must end in .svg or .png");
    // The default folder is looked up only for a line that passed all checks. A folder from the
    // command line gets its closing slash here, once for all commands.
    options.m_strDataDir = haveDataDir ? AsFolder(options.m_strDataDir) : ProgramDataFolder();
    return parsed;
}

int Run(const CParsedLine& parsed)
{
    // Help that was asked for is a result: it goes to standard output with status 0. The same text
    // after a fault goes to standard error with status 2.
    if (parsed.m_bHelp) {
        std::cout << kUsage;
        return 0;
    }
    if (parsed.m_bVersion) {
        std::cout << "korvel-cli " << kKorvelVersion << '\n';
        return 0;
    }
    if (!parsed.m_strError.empty()) {
        std::cerr << "korvel-cli: " << parsed.m_strError << "\n\n" << kUsage;
        return 2;
    }
    const CCliOptions& options = parsed.m_options;
    // Parse accepts no line without a known command, so the lookup cannot give null once help,
    // version and errors are out of the way.
    const auto run = FindCommand(options.m_strCommand)->m_pRun;
    if (RunsFilesApart(options))
        return RunManyFiles(options, run, std::cout, std::cerr);
    return run(options, std::cout, std::cerr);
}

// Output that did not get out (a full disk, /dev/full) fails the command,
// whatever it did before.
int CheckOutput(CStandardStreams& streams, int status)
{
    // Must come after the command's last output: the text may still sit in the buffers, and a full
    // disk shows only when they are written.
    const int error = streams.Flush();
    if (error == 0)
        return status;
    std::cerr << "korvel-cli: cannot write the output: " << std::strerror(error) << '\n';
    // The message is itself buffered, so it needs a flush of its own. If standard error was the
    // stream that failed, its buffer writes nothing more, and status 2 is then the only sign.
    streams.Flush();
    return 2;
}

} // namespace

// The out-of-memory handler comes before anything that allocates, the
// command line included. The streams' buffers are static: on the stack they
// would need room that a limit on the address space may not leave.
int main(int argc, char** argv)
{
    InstallOutOfMemoryHandler();
    static CStandardStreams streams;
    // The arguments after run are passed on unparsed, so options such as --help or --time-limit
    // are left to korvel-script.
    if (argc > 1 && std::string_view(argv[1]) == "run")
        return CheckOutput(streams, RunScriptCommand(std::span<char* const>(argv + 2, argv + argc), std::cerr));
    try {
        const CParsedLine parsed = Parse(std::span<char* const>(argv + 1, argv + argc));
        // Waits for Parse because it takes the FILE's name, and comes before Run, which opens the
        // script. After a fault the name is empty.
        UseHugePagesForHeap(argv, parsed.m_options.m_strFile.c_str());
        return CheckOutput(streams, Run(parsed));
    } catch (const std::bad_alloc&) {
        // The streams object is static and outlives the unwinding, so what it still holds can be
        // written before the line. A child forked by RunManyFiles also arrives here when its
        // command runs out of memory, and the 2 becomes its exit status.
        ReportOutOfMemory();
        return 2;
    }
}
