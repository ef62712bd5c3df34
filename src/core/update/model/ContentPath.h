// Content paths come from downloaded file maps and version records: each is
// checked before it names a file, so nothing is ever read or written outside
// the package folder.
#pragma once

#include <string>
#include <string_view>

namespace core::update {

// Longest content path accepted, in bytes.
inline constexpr size_t kMaxContentPath = 512;

// A relative path with "/" separators: not empty, not absolute, no "..", "."
// or empty component, no backslash, NUL, quote or control character.
bool isSafeContentPath(std::string_view path);

// The package folder joined with the content path, or "" when the path is
// refused or the joined path would leave the folder (through a link, say).
std::string confinedPath(const std::string& packageFolder, std::string_view path);

// A version tag or MD5 of a map row: 1 to 64 printable characters, no quote
// or backslash.
bool isSafeTag(std::string_view tag);

}  // namespace core::update
