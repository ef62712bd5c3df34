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

}  // namespace scene
