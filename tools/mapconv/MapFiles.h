// Map sources for tests, benchmarks and the converter: the public benchmark
// text format (".map" grids and ".scen" query lists), ASCII test fixtures
// compiled into both the layout record and the path grid, and generated maps.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/base/Value.h"
#include "platform/native/GridPathSearch.h"
#include "platform/native/MapData.h"

namespace mapconv {

// A ".map" file of the benchmark set: '.' and 'G' walkable (value 1), every
// other character blocked. Throws platform::Error on a malformed file.
std::shared_ptr<cc::MapData> readBenchmarkMap(const std::string& path, int tileWidth = 48, int tileHeight = 32);

struct Query {
  cc::GridCell start;
  cc::GridCell goal;
  double optimal = -1;  // published optimum, -1 when unknown
};
// The queries of a ".scen" file.
std::vector<Query> readScenario(const std::string& path);

// An ASCII map: one string per row from the top; '#' and '@' are blocked
// cells (0), '.' a cell of mask value 1, a digit a cell of that mask value.
struct CompiledMap {
  core::Value layout;                  // mapWidth, mapHeight, tileWidth, tileHeight, maskData[, jump_cross]
  std::shared_ptr<cc::MapData> grid;   // the same cells as the path grid
};
CompiledMap compileAsciiMap(const std::vector<std::string>& rows, int tileWidth = 48, int tileHeight = 32,
                            const core::Value& jumpCross = core::Value());

// An ASCII map source file: "--" comment lines, then the rows of the map.
std::vector<std::string> readAsciiRows(const std::string& path);
// The layout record as the client's table text ("config/map/<id>.txt").
std::string layoutText(const core::Value& layout);
// Compiles one source file into <res>/config/map/<id>.txt and <res>/map/<id>.m,
// the id being the source file's stem.
void compileAsciiFile(const std::string& source, const std::string& resFolder, int tileWidth = 48,
                      int tileHeight = 32);

// Generated maps, the same for the same size and seed.
enum class Generated { OpenField, RandomObstacles, RoomsAndCorridors, Maze };
const char* generatedName(Generated kind);
std::shared_ptr<cc::MapData> generateMap(Generated kind, int size, uint32_t seed = 1);

// Fixed queries between open cells of the same connected area.
std::vector<Query> makeQueries(const cc::MapData& map, int count, uint32_t seed = 7);

// The plain textbook A*: octile distance, a binary heap, fresh arrays for
// every search. Answers the path length, or -1 when there is none.
double referenceAStar(const cc::MapData& map, cc::GridCell start, cc::GridCell goal,
                      std::vector<cc::GridCell>* path = nullptr);

}  // namespace mapconv
