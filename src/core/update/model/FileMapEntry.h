// One path of a file map.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>

namespace core::update {

struct FileMapEntry {
  std::string md5;  // MD5 of the file; for a map tile folder a version tag of the whole folder
  int64_t size = 0;  // bytes; for a tile folder the total of its tiles
  int64_t row = 0;   // 0 for a plain file; tile rows of a folder
  int64_t col = 0;   // 0 for a plain file; tile columns of a folder
};

using FileMap = std::unordered_map<std::string, FileMapEntry>;

// Bounds of a tile folder (rows, columns, tiles).
inline constexpr int64_t kMaxTileRows = 512;
inline constexpr int64_t kMaxTileCols = 512;
inline constexpr int64_t kMaxTiles = 65536;
// Largest file size accepted from a map (1 TiB).
inline constexpr int64_t kMaxFileSize = int64_t(1) << 40;

// Whether a path names a map tile folder: it contains "map/", one or more
// digits and "/front".
bool isTileFolder(const std::string& path);
// The path of the tile at (row, col) of a folder.
std::string tilePath(const std::string& folder, int64_t row, int64_t col);

}  // namespace core::update
