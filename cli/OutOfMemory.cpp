/*
 * Turns an exhausted heap into a line on standard error and status 2. The installed handler spends
 * its reserve on a std::bad_alloc the first time and ends the process when called again. The
 * report goes straight to the descriptor, with the script's name taken from a global pointer.
 */
#include "cli/OutOfMemory.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <new>

#include <unistd.h>

namespace {

// Enough for an exception object and for what the unwinding allocates.
constexpr std::size_t kReserveSize = 64 << 10;

void* g_pReserve = nullptr;
const char* g_szScript = nullptr;

void WriteToStandardError(const char* text)
{
    std::size_t left = std::strlen(text);
    while (left > 0) {
        const ssize_t written = write(STDERR_FILENO, text, left);
        if (written < 0 && errno != EINTR)
            return;
        if (written < 0)
            continue;
        text += written;
        left -= static_cast<std::size_t>(written);
    }
}

void OnOutOfMemory()
{
    // The reserve is null once spent, or when malloc failed at installation; an exception could
    // then not count on any memory.
    if (g_pReserve == nullptr) {
        ReportOutOfMemory();
        _exit(2);
    }
    std::free(g_pReserve);
    g_pReserve = nullptr;
    throw std::bad_alloc();
}

}  // namespace

void InstallOutOfMemoryHandler()
{
    std::set_new_handler(OnOutOfMemory);
    g_pReserve = std::malloc(kReserveSize);
}

void NameScriptForOutOfMemory(const char* script)
{
    g_szScript = script;
}

void ReportOutOfMemory()
{
    std::cout.rdbuf()->pubsync();
    std::cerr.rdbuf()->pubsync();
    WriteToStandardError("korvel-cli: ");
    if (g_szScript != nullptr) {
        WriteToStandardError(g_szScript);
        WriteToStandardError(": ");
    }
    WriteToStandardError("not enough memory\n");
}
