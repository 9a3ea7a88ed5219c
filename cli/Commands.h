#pragma once
#include <iosfwd>
#include <string>

// The parsed command line of korvel-cli.
struct CCliOptions {
    std::string m_strCommand;   // "check", "format", "convert" or "layout"
    std::string m_strFile;
    std::string m_strOutput;    // -o
    std::string m_strDataDir;   // --data-dir, or the program's data folder
    int m_nHeight = 600;        // layout: --height, the canvas's client height
};

// Each returns the process exit status.
int RunCheckCommand(const CCliOptions& options, std::ostream& out, std::ostream& err);
int RunFormatCommand(const CCliOptions& options, std::ostream& out, std::ostream& err);
int RunConvertCommand(const CCliOptions& options, std::ostream& out, std::ostream& err);
int RunLayoutCommand(const CCliOptions& options, std::ostream& out, std::ostream& err);
