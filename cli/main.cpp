// korvel-cli: opens, checks, reformats and converts XALO scripts from the
// command line exactly as the editor does.
#include <charconv>
#include <iostream>
#include <string>
#include <vector>

#include "cli/Commands.h"
#include "textio/DataFolder.h"
#include "textio/HeapPages.h"

namespace {

const char kUsage[] =
    "Usage: korvel-cli check FILE [--data-dir DIR]\n"
    "       korvel-cli format FILE -o OUT [--data-dir DIR]\n"
    "       korvel-cli convert FILE [-o OUT] [--data-dir DIR]\n"
    "       korvel-cli layout FILE [--data-dir DIR] [--height H]\n"
    "       korvel-cli --help\n"
    "\n"
    "Commands:\n"
    "  check    open FILE as the editor does and print what it would show:\n"
    "           the message box text, then the lines of the Error dialog\n"
    "  format   open FILE and save it to OUT as the editor would\n"
    "  convert  open FILE and write its presentation page\n"
    "           (XALO.html in FILE's folder unless -o is given)\n"
    "  layout   open FILE and print the canvas's hit zones, insertion points\n"
    "           and scroll range after its first repaint; texts are measured\n"
    "           7 pixels a byte and 13 pixels high\n"
    "\n"
    "Options:\n"
    "  -o OUT          the file to write\n"
    "  --data-dir DIR  read the definition and emotion files from DIR instead\n"
    "                  of the program's data folder\n"
    "  --height H      layout: the canvas's client height in pixels (600)\n"
    "  --help          show this text\n"
    "\n"
    "Exit status: 0 done (check: nothing to show), 1 check found problems,\n"
    "2 wrong arguments or a file that cannot be read or written.\n";

struct CParsedLine {
    CCliOptions m_options;
    bool m_bHelp = false;
    std::string m_strError;   // empty when the line is usable
};

std::string AsFolder(std::string folder)
{
    if (!folder.empty() && folder.back() != '/')
        folder += '/';
    return folder;
}

bool ParseHeight(const std::string& text, int& height)
{
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < 0)
        return false;
    height = value;
    return true;
}

CParsedLine Failed(std::string message)
{
    CParsedLine parsed;
    parsed.m_strError = std::move(message);
    return parsed;
}

// Everything after the command: one FILE, and options in any order.
CParsedLine Parse(const std::vector<std::string>& args)
{
    CParsedLine parsed;
    CCliOptions& options = parsed.m_options;
    bool haveOutput = false;
    bool haveDataDir = false;
    bool haveHeight = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--help" || arg == "-h") {
            parsed.m_bHelp = true;
            return parsed;
        }
        if (arg == "-o" || arg == "--data-dir") {
            if (i + 1 >= args.size())
                return Failed(arg + " needs a value");
            bool& seen = arg == "-o" ? haveOutput : haveDataDir;
            if (seen)
                return Failed(arg + " given twice");
            seen = true;
            (arg == "-o" ? options.m_strOutput : options.m_strDataDir) = args[++i];
        } else if (arg == "--height") {
            if (i + 1 >= args.size() || !ParseHeight(args[i + 1], options.m_nHeight))
                return Failed("--height needs a number of pixels");
            haveHeight = true;
            ++i;
        } else if (options.m_strCommand.empty()) {
            if (arg != "check" && arg != "format" && arg != "convert" && arg != "layout")
                return Failed("unknown command '" + arg + "'");
            options.m_strCommand = arg;
        } else if (arg.size() > 1 && arg[0] == '-') {
            return Failed("unknown option '" + arg + "'");
        } else if (options.m_strFile.empty()) {
            options.m_strFile = arg;
        } else {
            return Failed("more than one FILE given ('" + arg + "')");
        }
    }
    if (options.m_strCommand.empty())
        return Failed("no command given");
    if (options.m_strFile.empty())
        return Failed(options.m_strCommand + " needs a FILE");
    if (options.m_strCommand == "format" && !haveOutput)
        return Failed("format needs -o OUT");
    if ((options.m_strCommand == "check" || options.m_strCommand == "layout") && haveOutput)
        return Failed(options.m_strCommand + " writes no file; -o is not allowed");
    if (haveHeight && options.m_strCommand != "layout")
        return Failed("--height is only for layout");
    if (haveOutput && options.m_strOutput.empty())
        return Failed("-o needs a file name");
    if (haveDataDir && options.m_strDataDir.empty())
        return Failed("--data-dir needs a folder");
    options.m_strDataDir = haveDataDir ? AsFolder(options.m_strDataDir) : ProgramDataFolder();
    return parsed;
}

} // namespace

int main(int argc, char** argv)
{
    const CParsedLine parsed = Parse(std::vector<std::string>(argv + 1, argv + argc));
    UseHugePagesForHeap(argv, parsed.m_options.m_strFile.c_str());
    if (parsed.m_bHelp) {
        std::cout << kUsage;
        return 0;
    }
    if (!parsed.m_strError.empty()) {
        std::cerr << "korvel-cli: " << parsed.m_strError << "\n\n" << kUsage;
        return 2;
    }
    const CCliOptions& options = parsed.m_options;
    if (options.m_strCommand == "check")
        return RunCheckCommand(options, std::cout, std::cerr);
    if (options.m_strCommand == "format")
        return RunFormatCommand(options, std::cout, std::cerr);
    if (options.m_strCommand == "layout")
        return RunLayoutCommand(options, std::cout, std::cerr);
    return RunConvertCommand(options, std::cout, std::cerr);
}
