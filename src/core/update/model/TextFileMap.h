// The two text maps of the split-package content: the client map (path to
// entry) and the loaded-UI set (paths). They are data: read with a strict
// grammar of exactly their written layout (and that of their packaged seeds)
// and written byte for byte in that layout.
//
//   client map: "local <name> = {" ["\n"] { "['<path>']={md5 = '<md5>',size = <n>,row = <n>,col = <n>},\n" }
//               "}\nreturn <name>"
//   UI set:     "local <name> = {" ["\n"] { "['<path>']=true,\n" } "}\nreturn <name>"
#pragma once

#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "core/update/model/FileMapEntry.h"

namespace core::update {

// Longest text map read, in bytes.
inline constexpr size_t kMaxTextMap = 64 * 1024 * 1024;

struct TextMapError {
  size_t offset = 0;
  std::string what;
};

// Entries in the order of the text; nullopt (and the error) when the text is
// not exactly in the layout or an entry is refused (unsafe path, bad tag,
// numbers out of range).
std::optional<std::vector<std::pair<std::string, FileMapEntry>>> parseClientMap(std::string_view text,
                                                                                TextMapError* error = nullptr);
std::optional<std::vector<std::string>> parseUiSet(std::string_view text, TextMapError* error = nullptr);

// The written layouts: row and col are always written as 0.
std::string writeClientMap(const FileMap& map);
std::string writeUiSet(const std::set<std::string>& paths);

}  // namespace core::update
