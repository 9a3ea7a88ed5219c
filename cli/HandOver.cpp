/*
 * Starts a program that lies beside the running executable, waits for it and passes its exit
 * status on. The folder comes from the link /proc/self/exe, so this relies on Linux.
 */
#include "cli/HandOver.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <iostream>

extern char** environ;

std::string OwnExecutableFolder()
{
    std::string path(4096, '\0');
    for (;;) {
        const ssize_t length = readlink("/proc/self/exe", path.data(), path.size());
        if (length < 0)
            return {};
        // readlink cuts a long path without an error and adds no terminator. A completely filled
        // buffer may therefore hold a cut path and is doubled for another try.
        if (static_cast<std::size_t>(length) < path.size()) {
            path.resize(static_cast<std::size_t>(length));
            break;
        }
        path.resize(path.size() * 2);
    }
    return path.substr(0, path.rfind('/') + 1);
}

int HandOver(const std::string& program, const std::vector<std::string>& arguments, std::ostream& err)
{
    const std::string folder = OwnExecutableFolder();
    if (folder.empty()) {
        err << "korvel-cli: cannot find the folder of korvel-cli, where " << program << " lies\n";
        return 2;
    }
    const std::string path = folder + program;
    std::vector<char*> argv;
    // The entries point into the caller's strings, which must stay unchanged until the spawn. The
    // first is the bare program name, and a null pointer ends the list.
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);

    std::cout.flush();
    std::cerr.flush();
    err.flush();
    pid_t child = 0;
    const int error = posix_spawn(&child, path.c_str(), nullptr, nullptr, argv.data(), environ);
    if (error != 0) {
        err << "korvel-cli: cannot start " << path << ": " << std::strerror(error) << '\n';
        return 2;
    }
    int status = 0;
    // A signal handled here can interrupt the wait while the child still runs, so only other
    // errors give up.
    while (waitpid(child, &status, 0) < 0) {
        if (errno != EINTR) {
            err << "korvel-cli: lost " << program << ": " << std::strerror(errno) << '\n';
            return 2;
        }
    }
    if (WIFEXITED(status))
        return WEXITSTATUS(status);
    err << "korvel-cli: " << program << " was stopped by signal " << WTERMSIG(status) << " ("
        << strsignal(WTERMSIG(status)) << ")\n";
    return 2;
}
