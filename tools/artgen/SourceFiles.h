// Reading what the generator draws from: whole files and data-table rows.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "core/base/Value.h"

namespace artgen {

std::string readAll(const std::filesystem::path& p);
// The rows of a data table by integer key, in key order; none when the file is absent.
std::vector<std::pair<int64_t, core::Value>> tableRows(const std::filesystem::path& file);
std::string textOf(const core::Value& v);

}  // namespace artgen
