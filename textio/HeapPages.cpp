#include "textio/HeapPages.h"

#include <cstdlib>
#include <cstring>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr const char* kTunables = "GLIBC_TUNABLES";
constexpr const char* kHugePages = "glibc.malloc.hugetlb=1";
// Set across the restart: what GLIBC_TUNABLES held before ("" when unset).
constexpr const char* kRestarted = "KORVEL_TUNABLES_BEFORE";
// Below this size the restart costs more than the pages save.
constexpr off_t kLargeScript = 4 << 20;

void RestoreTunables(const char* before)
{
    if (*before)
        setenv(kTunables, before, 1);
    else
        unsetenv(kTunables);
    unsetenv(kRestarted);
}

bool IsLargeFile(const char* path)
{
    struct stat info {};
    return path && stat(path, &info) == 0 && S_ISREG(info.st_mode) && info.st_size >= kLargeScript;
}

} // namespace

void UseHugePagesForHeap(char* argv[], const char* scriptPath)
{
    if (const char* before = std::getenv(kRestarted)) {
        RestoreTunables(std::string(before).c_str());
        return;
    }
    if (!IsLargeFile(scriptPath))
        return;
    const char* current = std::getenv(kTunables);
    if (current && std::strstr(current, "glibc.malloc.hugetlb"))
        return;   // the user chose already
    const std::string before = current ? current : "";
    setenv(kRestarted, before.c_str(), 1);
    setenv(kTunables, (before.empty() ? std::string() : before + ":").append(kHugePages).c_str(), 1);
    execv("/proc/self/exe", argv);
    // The restart failed: carry on as started.
    RestoreTunables(before.c_str());
}
