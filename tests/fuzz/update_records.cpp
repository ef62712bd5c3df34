// Fuzz target: any bytes read as a split-package client map, as a loaded-UI
// set and as a version record either give a checked result or are refused;
// an accepted map writes back to text that reads as the same entries, and no
// accepted path can leave the package folder.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/update/model/ContentPath.h"
#include "core/update/model/TextFileMap.h"
#include "core/update/model/VersionRecord.h"

using namespace core::update;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);

  if (auto entries = parseClientMap(text)) {
    FileMap map;
    for (const auto& [path, entry] : *entries) {
      if (!isSafeContentPath(path) || !isSafeTag(entry.md5)) __builtin_trap();
      map[path] = entry;
    }
    auto again = parseClientMap(writeClientMap(map));
    if (!again || again->size() != map.size()) __builtin_trap();
    for (const auto& [path, entry] : *again) {
      auto it = map.find(path);
      if (it == map.end() || it->second.md5 != entry.md5 || it->second.size != entry.size) __builtin_trap();
    }
  }

  if (auto paths = parseUiSet(text)) {
    for (const auto& p : *paths) {
      if (confinedPath("/pkg/", p).empty()) __builtin_trap();
    }
  }

  int code = -1;
  auto record = parseVersionRecord(text, &code);
  if (record) {
    if (code != 0 || !record->is_object() || !(*record)["updataVersion"].is_number()) __builtin_trap();
  } else if (code != 2 && code != 3) {
    __builtin_trap();
  }
  return 0;
}
