#include "textio/ExtendedAttributes.h"

#include <algorithm>
#include <cerrno>
#include <string_view>

#include <sys/xattr.h>

namespace {

// Reads a list or a value whose size may change between asking and
// reading: `call` takes a buffer and its size, as the system's calls do.
template <typename Call>
bool ReadSized(Call call, std::string& out)
{
    for (;;) {
        const ssize_t size = call(nullptr, 0);
        if (size <= 0) {
            out.clear();
            return size == 0;
        }
        out.resize(static_cast<std::size_t>(size));
        const ssize_t got = call(out.data(), out.size());
        if (got >= 0) {
            out.resize(static_cast<std::size_t>(got));
            return true;
        }
        if (errno != ERANGE)
            return false;   // grew in between: ask again
    }
}

bool IsUnsupported(int error)
{
    return error == ENOTSUP || error == ENOSYS;
}

// Reads the names and values that `list` and `get` give.
template <typename List, typename Get>
bool ReadAll(List list, Get get, CExtendedAttributes& attributes)
{
    attributes.clear();
    std::string names;
    if (!ReadSized(list, names))
        return IsUnsupported(errno);
    for (std::size_t at = 0; at < names.size();) {
        const std::string name(names.c_str() + at);
        at += name.size() + 1;
        std::string value;
        if (!ReadSized([&](char* buffer, std::size_t size) { return get(name.c_str(), buffer, size); }, value)) {
            if (errno == ENODATA)
                continue;   // removed in between
            return false;
        }
        attributes.emplace_back(name, std::move(value));
    }
    return true;
}

bool ReadOpened(int fd, CExtendedAttributes& attributes)
{
    return ReadAll([fd](char* buffer, std::size_t size) { return flistxattr(fd, buffer, size); },
                   [fd](const char* name, char* buffer, std::size_t size) {
                       return fgetxattr(fd, name, buffer, size);
                   },
                   attributes);
}

}  // namespace

bool ReadExtendedAttributes(const std::string& path, CExtendedAttributes& attributes)
{
    const char* file = path.c_str();
    return ReadAll([file](char* buffer, std::size_t size) { return llistxattr(file, buffer, size); },
                   [file](const char* name, char* buffer, std::size_t size) {
                       return lgetxattr(file, name, buffer, size);
                   },
                   attributes);
}

bool ApplyExtendedAttributes(int fd, const CExtendedAttributes& attributes)
{
    CExtendedAttributes present;
    if (!ReadOpened(fd, present))
        return false;
    for (const auto& [name, value] : present) {
        const bool wanted = std::any_of(attributes.begin(), attributes.end(),
                                        [&name = name](const auto& kept) { return kept.first == name; });
        if (!wanted && fremovexattr(fd, name.c_str()) != 0)
            return false;
    }
    for (const auto& attribute : attributes) {
        // What the file holds already is not set again: some attributes
        // (a security label) only the system may set, even to their value.
        if (std::find(present.begin(), present.end(), attribute) != present.end())
            continue;
        const auto& [name, value] = attribute;
        if (fsetxattr(fd, name.c_str(), value.data(), value.size(), 0) != 0)
            return false;
    }
    return true;
}
