#pragma once
#include <string>

// The folder holding the program's definition and emotion files, with a
// trailing '/': the executable's own folder when it holds "xalomaf.txt"
// (a build tree or a portable copy), else the installed share folder.
std::string ProgramDataFolder();

// The same rule for a given executable path.
std::string DataFolderForExecutable(const std::string& executablePath);

// The user's own folder for the program's files, with a trailing '/':
// $XDG_DATA_HOME/korvel/ where that variable holds an absolute path, else
// korvel/ in the home folder's .local/share; empty when there is no home.
// It need not exist yet.
std::string UserDataFolder();
