// A row of a data table that may not be shipped at all: nil when the table
// file is missing or the row is, without raising (a raise records a
// backtrace, too dear for what render objects ask on every construction).
#pragma once

#include <filesystem>
#include <string_view>

#include "core/managers/ConfigManager.h"

namespace scene {

inline core::Value optionalTableRow(std::string_view table, const core::Value& key) {
  if (!ConfigManager::isLoaded(table)) {
    std::error_code ec;
    if (!std::filesystem::exists(ConfigManager::tableFile(table), ec)) return core::Value();
  }
  try {
    return ConfigManager::getConfig(table, key);
  } catch (const std::exception&) {
    return core::Value();
  }
}

// Whether the split-download table lists `id` under `list` ("fenbao_model",
// "fenbao_effect"): its files come as an on-demand download. Without the
// table nothing is listed.
inline bool isSplitPackageListed(const char* list, int64_t id) {
  const core::Value listed = optionalTableRow("fenbaoConfig", core::Value(list));
  if (!listed.isTable()) return false;
  const core::Value entry = listed.get(id);
  return !entry.isNil() && entry.asBool();
}

}  // namespace scene
