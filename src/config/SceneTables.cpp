/*
 * Reads a configuration table only once it is loaded or its file exists, checking memory before
 * disk.
 */
#include "config/SceneTables.h"

#include <filesystem>

#include "core/managers/ConfigManager.h"

namespace ConfigManager {

core::Value getShippedConfig(std::string_view name, const core::Value& key) {
  if (!isLoaded(name) && !std::filesystem::exists(tableFile(name))) return {};
  return getConfig(name, key);
}

}  // namespace ConfigManager
