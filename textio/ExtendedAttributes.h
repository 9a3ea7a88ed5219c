#pragma once
#include <string>
#include <utility>
#include <vector>

// The extended attributes of a file, name and value; POSIX ACLs are among
// them (system.posix_acl_access).
using CExtendedAttributes = std::vector<std::pair<std::string, std::string>>;

// Reads the attributes of the file at `path` (not following a link). False
// when they cannot be read; a file system without attributes has none.
bool ReadExtendedAttributes(const std::string& path, CExtendedAttributes& attributes);

// Makes the file open at `fd` carry exactly `attributes`: those it lacks or
// holds with another value are set, those not listed removed. False (with
// errno set) when one could not be set or removed.
bool ApplyExtendedAttributes(int fd, const CExtendedAttributes& attributes);
