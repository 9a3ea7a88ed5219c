#pragma once
#include <cstddef>
#include <string>
#include <string_view>

// Names of the files that a save puts beside its target: a tag and a random
// suffix after the target's own name, so that they are known for that
// target's and no other's.

constexpr std::size_t kSideNameSuffixLength = 6;

// The longest name the folder takes (at least 1).
std::size_t NameMaxOf(const std::string& folder);

// "." + name + "." + tag, to which a suffix of kSideNameSuffixLength
// characters is added. Where that would not fit into `nameMax` bytes, the
// name is cut (never inside a UTF-8 sequence) and followed by a hash of the
// whole name. Empty when not even that fits.
std::string SideNamePrefix(const std::string& name, std::string_view tag, std::size_t nameMax);

// Random characters that may stand in a name, of kSideNameSuffixLength.
std::string RandomSideNameSuffix();

// Whether `entry` is `prefix` followed by a suffix as made above.
bool HasSideNameSuffix(std::string_view entry, std::string_view prefix);
