#pragma once
#include <iosfwd>
#include <string>
#include <vector>

// Runs one of the suite's own programs for a command that needs more than
// the core: `program` from the folder of korvel-cli's own executable (never
// from PATH or the script's folder), with `arguments` as its argument
// vector, no shell between. The standard streams are flushed first, so that
// what korvel-cli printed stands before what the program prints. Returns
// the program's exit status; when it cannot be started or does not end by
// itself, says so on `err` and returns 2.
int HandOver(const std::string& program, const std::vector<std::string>& arguments, std::ostream& err);

// The folder of the running executable, with its trailing '/'; empty when
// the system does not tell.
std::string OwnExecutableFolder();
