/*
 * Finds the program's data folder from the running executable's path, and the user's own from the
 * environment with the password database as a last resort.
 */
#include "textio/DataFolder.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

#include "textio/TextFile.h"

namespace {

std::string ExecutablePath()
{
    std::vector<char> buffer(4096);
    for (;;) {
        const ssize_t length = readlink("/proc/self/exe", buffer.data(), buffer.size());
        if (length < 0)
            return {};
        // readlink cuts a long path without an error, so a completely filled buffer may hold a cut
        // path and is doubled for another try.
        if (static_cast<size_t>(length) < buffer.size())
            return std::string(buffer.data(), static_cast<size_t>(length));
        buffer.resize(buffer.size() * 2);
    }
}

std::string HomeFolder()
{
    if (const char* home = std::getenv("HOME"); home && *home)
        return home;
    const passwd* user = getpwuid(getuid());
    return user && user->pw_dir ? user->pw_dir : "";
}

} // namespace

std::string DataFolderForExecutable(const std::string& executablePath)
{
    const size_t slash = executablePath.rfind('/');
    const std::string folder =
        slash == std::string::npos ? std::string("./") : executablePath.substr(0, slash + 1);
    // This one file decides for the whole folder. Without it, /usr/bin/korvel leads to
    // /usr/bin/../share/korvel/.
    if (FileIsReadable(folder + "xalomaf.txt"))
        return folder;
    return folder + "../share/korvel/";
}

std::string ProgramDataFolder()
{
    return DataFolderForExecutable(ExecutablePath());
}

std::string UserDataFolder()
{
    // A relative value is passed over as if the variable were unset.
    if (const char* data = std::getenv("XDG_DATA_HOME"); data && data[0] == '/')
        return std::string(data) + "/korvel/";
    const std::string home = HomeFolder();
    return home.empty() ? std::string() : home + "/.local/share/korvel/";
}
