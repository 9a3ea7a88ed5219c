/*
 * Runs korvel-cli through the shell with its words quoted, catching both output streams in a
 * temporary folder that is read back before it is removed.
 */
#include "support/CliRun.h"

#include <sys/wait.h>

#include <cstdlib>

#include "support/ScriptFiles.h"

std::string ShellQuoted(const std::string& text)
{
    // Nothing can be escaped inside single quotes, so a quote closes them, adds \' and opens them
    // again: it's becomes 'it'\''s'.
    std::string quoted = "'";
    for (const char c : text)
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

CRun RunCli(const std::vector<std::string>& args) { return RunCli(std::string(), args); }

CRun RunCli(const std::string& folder, const std::vector<std::string>& args)
{
    CTempFolder capture;
    std::string command = ShellQuoted(std::string(KORVEL_BIN_DIR) + "/korvel-cli");
    for (const std::string& arg : args)
        command += ' ' + ShellQuoted(arg);
    command += " >" + ShellQuoted(capture.Path() + "out") + " 2>" + ShellQuoted(capture.Path() + "err") + " </dev/null";
    // A failed cd skips the program, and the shell's own status is returned.
    if (!folder.empty())
        command = "cd " + ShellQuoted(folder) + " && " + command;
    const int status = std::system(command.c_str());
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadBytes(capture.Path() + "out"),
            ReadBytes(capture.Path() + "err")};
}
