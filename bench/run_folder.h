// Every file a benchmark writes lives under the run's own temporary folder,
// which main() makes before any benchmark runs and removes when the run ends:
// two runs on one machine never share a name, and nothing of a run outlives it.
#pragma once

#include <filesystem>
#include <string_view>

namespace bench {

// The run's own folder (set once by main()).
const std::filesystem::path& runFolder();
void setRunFolder(const std::filesystem::path& folder);

// An empty folder of that name inside the run's folder, made afresh.
std::filesystem::path runSubfolder(std::string_view name);

}  // namespace bench
