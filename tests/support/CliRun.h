#pragma once
#include <string>
#include <vector>

// korvel-cli run as a shell runs it, for the tests of the command line.

// Its exit status (-1 when it did not exit) and what it wrote.
struct CRun {
    int m_nExit = -1;
    std::string m_strOut;
    std::string m_strErr;
};

// `text` as one word of a shell command line.
std::string ShellQuoted(const std::string& text);

// Runs the build's korvel-cli with `args` and nothing on its standard
// input; in `folder` when one is given, where relative file names then lie.
CRun RunCli(const std::vector<std::string>& args);
CRun RunCli(const std::string& folder, const std::vector<std::string>& args);
