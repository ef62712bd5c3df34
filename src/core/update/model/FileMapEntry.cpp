/*
 * Recognises map tile folders by their path and builds the paths of their tiles.
 */
#include "core/update/model/FileMapEntry.h"

namespace core::update {

bool isTileFolder(const std::string& path) {
  size_t pos = 0;
  while ((pos = path.find("map/", pos)) != std::string::npos) {
    size_t i = pos + 4;
    size_t digits = i;
    while (digits < path.size() && path[digits] >= '0' && path[digits] <= '9') ++digits;
    if (digits > i && path.compare(digits, 6, "/front") == 0) return true;
    // A failed match resumes one character on, so "map/x/map/7/front" is still found.
    ++pos;
  }
  return false;
}

std::string tilePath(const std::string& folder, int64_t row, int64_t col) {
  return folder + "/" + std::to_string(row) + "_" + std::to_string(col) + ".jpg";
}

}  // namespace core::update
