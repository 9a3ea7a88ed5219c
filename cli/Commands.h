#pragma once
#include <iosfwd>
#include <span>
#include <string>
#include <vector>

struct COpenReport;

// The parsed command line of korvel-cli.
struct CCliOptions {
    std::string m_strCommand;   // the name of one of the commands below
    std::string m_strFile;
    std::string m_strOutput;    // -o
    std::string m_strDataDir;   // --data-dir, or the program's data folder
    bool m_bForce = false;      // --force: format writes over a damaged input
    bool m_bLint = false;       // --lint: check lists the script's problems too
    int m_nHeight = 600;        // layout: --height, the canvas's client height
    bool m_bContents = false;   // layout: --contents, boxes wide enough for a line of their content
    // check, format and convert take several files.
    std::vector<std::string> m_files;   // every FILE given; m_strFile is the first
    std::string m_strOutputDir;         // --output-dir
    int m_nJobs = 0;                    // -j, the files run at once (0: one per processor)
    bool m_bJson = false;               // --json: one JSON object per file instead of the report
};

// Each returns the process exit status.
int RunCheckCommand(const CCliOptions& options, std::ostream& out, std::ostream& err);
int RunFormatCommand(const CCliOptions& options, std::ostream& out, std::ostream& err);
int RunConvertCommand(const CCliOptions& options, std::ostream& out, std::ostream& err);
int RunLayoutCommand(const CCliOptions& options, std::ostream& out, std::ostream& err);
int RunRenderCommand(const CCliOptions& options, std::ostream& out, std::ostream& err);

// What render writes, by the output's extension (either case).
enum class PictureFormat { kNone, kSvg, kPng };
PictureFormat PictureFormatOf(const std::string& path);

// korvel-cli run: everything after "run" goes unchanged to the script
// runner, a program of its own, so that the other commands load no Qt.
int RunScriptCommand(std::span<char* const> arguments, std::ostream& err);

// What the editor would show after an opening: the message box's text
// first, then the Error dialog's lines.
void PrintOpeningReport(const COpenReport& report, std::ostream& to);
