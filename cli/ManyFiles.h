#pragma once
#include <iosfwd>
#include <string>

#include "cli/Commands.h"

using CommandFunction = int (*)(const CCliOptions& options, std::ostream& out, std::ostream& err);

// check, format and convert over several files (or with --output-dir or
// --json): each file runs in a process of its own, up to m_nJobs at once,
// so that nothing one file leaves behind (the open script, the element
// pools, the box width, the emotion tables) reaches another. The reports
// come out in the order the files were given, each under its file's name,
// or as one JSON object a line. Returns the worst status (2 over 1 over 0).
int RunManyFiles(const CCliOptions& options, CommandFunction run, std::ostream& out,
                 std::ostream& err);

// One file's report as a JSON object: its file, status, messages and, for
// check --lint, its problems. Exposed for the tests.
std::string ReportAsJson(const std::string& file, int status, const std::string& report,
                         bool lint);
