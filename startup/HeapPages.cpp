#include "startup/HeapPages.h"

#include <malloc.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr const char* kTunables = "GLIBC_TUNABLES";
constexpr const char* kHugePages = "glibc.malloc.hugetlb=1";
// Set across the restart: what GLIBC_TUNABLES held before ("" when unset).
constexpr const char* kRestarted = "KORVEL_TUNABLES_BEFORE";
// Below this size the restart costs more than the pages save; from here on
// an opening touches enough heap for the pages to win.
constexpr off_t kLargeScript = 1 << 20;
// The kernel's policy for transparent huge pages; the C library's tunable
// only asks for them, so it helps only while the kernel grants them.
constexpr const char* kHugePagePolicy = "/sys/kernel/mm/transparent_hugepage/enabled";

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

// The policy file reads like "always [madvise] never", the one in force in
// brackets.
bool KernelGrantsHugePages()
{
    std::ifstream policy(kHugePagePolicy);
    std::string line;
    if (!std::getline(policy, line))
        return false;
    return line.find("[always]") != std::string::npos || line.find("[madvise]") != std::string::npos;
}

} // namespace

void MergeFreedHeapBlocksAtOnce()
{
    mallopt(M_MXFAST, 0);
}

void UseHugePagesForHeap(char* argv[], const char* scriptPath)
{
    MergeFreedHeapBlocksAtOnce();
    if (const char* before = std::getenv(kRestarted)) {
        RestoreTunables(std::string(before).c_str());
        return;
    }
    if (!IsLargeFile(scriptPath))
        return;
    const char* current = std::getenv(kTunables);
    if (current && std::strstr(current, "glibc.malloc.hugetlb"))
        return;   // the user chose already
    if (!KernelGrantsHugePages())
        return;   // a restart would only cost time
    const std::string before = current ? current : "";
    setenv(kRestarted, before.c_str(), 1);
    setenv(kTunables, (before.empty() ? std::string() : before + ":").append(kHugePages).c_str(), 1);
    execv("/proc/self/exe", argv);
    // The restart failed: carry on as started.
    RestoreTunables(before.c_str());
}
