#pragma once
#include <string>

// The folder holding the program's definition and emotion files, with a
// trailing '/': the executable's own folder when it holds "xalomaf.txt"
// (a build tree or a portable copy), else the installed share folder.
std::string ProgramDataFolder();

// The same rule for a given executable path.
std::string DataFolderForExecutable(const std::string& executablePath);
