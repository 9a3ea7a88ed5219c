#include "textio/SideNames.h"

#include <cstdint>
#include <ctime>

#include <sys/random.h>
#include <unistd.h>

namespace {

constexpr std::size_t kUnknownNameMax = 255;   // what every common file system takes
constexpr std::string_view kSuffixAlphabet =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";

// FNV-1a: enough to tell apart names that share their first couple of
// hundred bytes.
std::string HashOf(std::string_view text)
{
    std::uint64_t hash = 14695981039346656037ULL;
    for (const char c : text) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 1099511628211ULL;
    }
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string hex(16, '0');
    for (int i = 15; i >= 0; --i, hash >>= 4)
        hex[static_cast<std::size_t>(i)] = kDigits[hash & 15];
    return hex;
}

// The first bytes of `name`, at most `length`, ending on a character's end.
std::string_view HeadOf(std::string_view name, std::size_t length)
{
    if (name.size() <= length)
        return name;
    while (length > 0 && (static_cast<unsigned char>(name[length]) & 0xC0) == 0x80)
        --length;
    return name.substr(0, length);
}

}  // namespace

std::size_t NameMaxOf(const std::string& folder)
{
    const long nameMax = pathconf(folder.empty() ? "." : folder.c_str(), _PC_NAME_MAX);
    return nameMax > 0 ? static_cast<std::size_t>(nameMax) : kUnknownNameMax;
}

std::string SideNamePrefix(const std::string& name, std::string_view tag, std::size_t nameMax)
{
    std::string prefix = "." + name + "." + std::string(tag);
    if (prefix.size() + kSideNameSuffixLength <= nameMax)
        return prefix;
    const std::string hash = HashOf(name);
    const std::size_t fixed = 1 + 1 + hash.size() + 1 + tag.size() + kSideNameSuffixLength;
    if (fixed > nameMax)
        return {};
    return "." + std::string(HeadOf(name, nameMax - fixed)) + "." + hash + "." + std::string(tag);
}

std::string RandomSideNameSuffix()
{
    unsigned char bytes[kSideNameSuffixLength] = {};
    if (getrandom(bytes, sizeof bytes, 0) != static_cast<ssize_t>(sizeof bytes)) {
        // No entropy to be had: the clock and the process still differ
        // between attempts, and a taken name is simply tried again.
        unsigned long seed = static_cast<unsigned long>(clock()) ^
                             (static_cast<unsigned long>(getpid()) << 16);
        for (unsigned char& byte : bytes) {
            seed = seed * 6364136223846793005UL + 1442695040888963407UL;
            byte = static_cast<unsigned char>(seed >> 33);
        }
    }
    std::string suffix;
    for (const unsigned char byte : bytes)
        suffix += kSuffixAlphabet[byte % kSuffixAlphabet.size()];
    return suffix;
}

bool HasSideNameSuffix(std::string_view entry, std::string_view prefix)
{
    if (entry.size() != prefix.size() + kSideNameSuffixLength || entry.substr(0, prefix.size()) != prefix)
        return false;
    return entry.substr(prefix.size()).find_first_not_of(kSuffixAlphabet) == std::string_view::npos;
}
