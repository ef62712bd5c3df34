/*
 * Reads benchmark maps and queries, compiles ASCII maps into a layout record and a path grid, and
 * generates repeatable maps and queries. The file readers raise an error that names the path, and
 * every producer of a grid collects its cells row by row before handing them to cc::MapData.
 * compileAsciiFile chains readAsciiRows, compileAsciiMap and layoutText and writes both outputs.
 * Generated data draws on an Lcg local to the call, so equal arguments give equal results;
 * changing the order of the draws changes the data. referenceAStar searches a finished grid.
 */
#include "tools/mapconv/MapFiles.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <queue>
#include <sstream>

#include "platform/base/Error.h"

namespace mapconv {

namespace {

// A small fixed generator so that maps and queries never change.
struct Lcg {
  uint64_t s;
  explicit Lcg(uint32_t seed) : s(seed * 6364136223846793005ULL + 1442695040888963407ULL) {}
  uint32_t next() {
    s = s * 6364136223846793005ULL + 1442695040888963407ULL;
    // Only the top 31 bits are used: with a modulus of 2^64 the low bits repeat in short cycles,
    // which the remainder in below() would expose.
    return uint32_t(s >> 33);
  }
  int below(int n) { return int(next() % uint32_t(n)); }
};

}  // namespace

std::shared_ptr<cc::MapData> readBenchmarkMap(const std::string& path, int tileWidth, int tileHeight) {
  std::ifstream in(path);
  if (!in) platform::raise(path + ": cannot open");
  std::string word;
  int width = -1, height = -1;
  while (in >> word && word != "map") {
    if (word == "height")
      in >> height;
    else if (word == "width")
      in >> width;
    else if (word == "type")
      in >> word;
    else
      platform::raise(path + ": unexpected header word " + word);
  }
  // A size that is missing or fails to parse is below 1 here, so both cases end in this error
  // before the sizes are used to reserve memory.
  if (word != "map" || width < 1 || height < 1 || width > cc::MapData::kMaxCells || height > cc::MapData::kMaxCells)
    platform::raise(path + ": bad header");
  std::vector<uint8_t> values;
  values.reserve(size_t(width) * height);
  std::string line;
  // The >> above stops right after "map". This drops the rest of that line, which would otherwise
  // be taken for row 0.
  std::getline(in, line);
  for (int y = 0; y < height; ++y) {
    if (!std::getline(in, line)) platform::raise(path + ": missing row " + std::to_string(y));
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (int(line.size()) != width) platform::raise(path + ": row " + std::to_string(y) + " has the wrong width");
    for (char c : line) values.push_back(c == '.' || c == 'G' ? 1 : 0);
  }
  return std::make_shared<cc::MapData>(width, height, tileWidth, tileHeight, std::move(values));
}

std::vector<Query> readScenario(const std::string& path) {
  std::ifstream in(path);
  if (!in) platform::raise(path + ": cannot open");
  std::vector<Query> out;
  std::string line;
  std::getline(in, line);  // version line
  while (std::getline(in, line)) {
    if (line.empty()) continue;
    std::istringstream row(line);
    int bucket, w, h;
    std::string file;
    Query q;
    // Fields may be separated by tabs or spaces. bucket, file, w and h are read only to reach the
    // coordinates, and text after the optimum is ignored.
    if (!(row >> bucket >> file >> w >> h >> q.start.x >> q.start.y >> q.goal.x >> q.goal.y >> q.optimal))
      platform::raise(path + ": bad query line: " + line);
    out.push_back(q);
  }
  return out;
}

CompiledMap compileAsciiMap(const std::vector<std::string>& rows, int tileWidth, int tileHeight,
                            const core::Value& jumpCross) {
  if (rows.empty()) platform::raise("ascii map: no rows");
  const int width = int(rows[0].size()), height = int(rows.size());
  std::vector<uint8_t> values;
  core::Value mask = core::Value::array();
  for (const std::string& r : rows) {
    if (int(r.size()) != width) platform::raise("ascii map: rows of different widths");
    core::Value row = core::Value::array();
    for (char c : r) {
      int v;
      if (c == '#' || c == '@')
        v = 0;
      else if (c == '.')
        v = 1;
      else if (c >= '0' && c <= '9')
        v = c - '0';
      else
        platform::raise(std::string("ascii map: unknown cell '") + c + "'");
      // The same v goes into the grid and the mask, which keeps the two in step: '7' becomes 7 in
      // both, '#' becomes 0.
      values.push_back(uint8_t(v));
      row.push(v);
    }
    mask.push(row);
  }
  CompiledMap out;
  out.grid = std::make_shared<cc::MapData>(width, height, tileWidth, tileHeight, std::move(values));
  out.layout = core::Value::table({{"mapWidth", width},
                                   {"mapHeight", height},
                                   {"tileWidth", tileWidth},
                                   {"tileHeight", tileHeight},
                                   {"maskData", mask}});
  if (!jumpCross.isNil()) out.layout.set("jump_cross", jumpCross);
  return out;
}

std::vector<std::string> readAsciiRows(const std::string& path) {
  std::ifstream in(path);
  if (!in) platform::raise(path + ": cannot open");
  std::vector<std::string> rows;
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.rfind("--", 0) == 0) continue;
    if (line.empty()) {
      // Blank lines are accepted only ahead of the first row; later ones raise, even at the very
      // end. The newline that closes the last row does not count as one.
      if (rows.empty()) continue;
      platform::raise(path + ": an empty line inside the map");
    }
    rows.push_back(line);
  }
  return rows;
}

// Writes the four sizes and the mask only; a jump_cross field in the record is not put out. A mask
// row of 1, 0, 1 becomes {1,0,1}, on its own line.
std::string layoutText(const core::Value& layout) {
  std::string out = "-- The layout of a map, compiled from its ASCII source by mapconv.\n-- keys: record\n{\n";
  for (const char* f : {"mapWidth", "mapHeight", "tileWidth", "tileHeight"})
    out += std::string("  ") + f + " = " + layout.get(f).toText() + ",\n";
  out += "  maskData = {\n";
  for (const core::Value& row : layout.get("maskData").asTable()->items()) {
    out += "    {";
    bool first = true;
    for (const core::Value& v : row.asTable()->items()) {
      out += first ? "" : ",";
      first = false;
      out += v.toText();
    }
    out += "},\n";
  }
  return out + "  },\n}\n";
}

void compileAsciiFile(const std::string& source, const std::string& resFolder, int tileWidth, int tileHeight) {
  // "maps/town.txt" gives "town", so sources with the same stem in different folders share their
  // output paths.
  const std::string id = std::filesystem::path(source).stem().string();
  CompiledMap map = compileAsciiMap(readAsciiRows(source), tileWidth, tileHeight);
  std::filesystem::create_directories(std::filesystem::path(resFolder) / "config" / "map");
  std::filesystem::create_directories(std::filesystem::path(resFolder) / "map");
  std::ofstream(std::filesystem::path(resFolder) / "config" / "map" / (id + ".txt"), std::ios::binary)
      << layoutText(map.layout);
  map.grid->saveFile(std::filesystem::path(resFolder) / "map" / (id + ".m"));
}

const char* generatedName(Generated kind) {
  switch (kind) {
    case Generated::OpenField: return "open";
    case Generated::RandomObstacles: return "random";
    case Generated::RoomsAndCorridors: return "rooms";
    case Generated::Maze: return "maze";
  }
  return "?";
}

std::shared_ptr<cc::MapData> generateMap(Generated kind, int size, uint32_t seed) {
  Lcg rng(seed);
  std::vector<uint8_t> v(size_t(size) * size, 1);
  auto at = [&](int x, int y) -> uint8_t& { return v[size_t(y) * size + x]; };
  switch (kind) {
    case Generated::OpenField:
      break;
    case Generated::RandomObstacles:
      for (auto& c : v) c = rng.below(100) < 25 ? 0 : 1;
      break;
    case Generated::RoomsAndCorridors: {
      // Rooms of 16 x 16 cells with walls between them and a door in each wall.
      const int room = 16;
      for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
          if (x % room == 0 || y % room == 0) at(x, y) = 0;
      for (int ry = 0; ry < size; ry += room)
        for (int rx = 0; rx < size; rx += room) {
          // A wall gets its door in 8 of 10 draws, so some rooms may stay closed off. The size
          // test comes first, so the last column of rooms makes no draw here.
          if (rx + room < size && rng.below(10) < 8) {
            // d lies 1 to 13 cells past ry, so the two-cell door ends by ry + 14, clear of the
            // crossing wall at ry + 16. For ry = 16 the door falls within rows 17 to 30.
            int d = ry + 1 + rng.below(room - 3);
            for (int k = 0; k < 2 && d + k < size; ++k) at(rx + room, d + k) = 1;
          }
          if (ry + room < size && rng.below(10) < 8) {
            int d = rx + 1 + rng.below(room - 3);
            for (int k = 0; k < 2 && d + k < size; ++k) at(d + k, ry + room) = 1;
          }
        }
      break;
    }
    case Generated::Maze: {
      // Passages two cells wide, walls one cell: a depth-first maze on cells of 3.
      std::fill(v.begin(), v.end(), 0);
      // Cell c covers 3c + 1 and 3c + 2, between walls at 3c and 3c + 3. A size of 10 gives 3
      // cells with walls at 0, 3, 6 and 9; a size of 12 also gives 3 and leaves columns 10 and 11
      // blocked. One cell needs a size of at least 4.
      const int cells = (size - 1) / 3;
      std::vector<uint8_t> seen(size_t(cells) * cells, 0);
      auto open = [&](int cx, int cy) {
        for (int y = 0; y < 2; ++y)
          for (int x = 0; x < 2; ++x) at(cx * 3 + 1 + x, cy * 3 + 1 + y) = 1;
      };
      std::vector<std::pair<int, int>> stack{{0, 0}};
      seen[0] = 1;
      open(0, 0);
      // The stack holds the way from the first cell to the current one. A cell is pushed once,
      // when first seen, and popped when it has no unseen neighbour, so every cell is reached and
      // exactly one route joins any two.
      while (!stack.empty()) {
        auto [cx, cy] = stack.back();
        int dirs[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
        int order[4] = {0, 1, 2, 3};
        for (int i = 3; i > 0; --i) std::swap(order[i], order[rng.below(i + 1)]);
        bool moved = false;
        for (int oi : order) {
          int nx = cx + dirs[oi][0], ny = cy + dirs[oi][1];
          if (nx < 0 || ny < 0 || nx >= cells || ny >= cells || seen[size_t(ny) * cells + nx]) continue;
          seen[size_t(ny) * cells + nx] = 1;
          open(nx, ny);
          // Knock down the wall between the two cells.
          int wx = dirs[oi][0] > 0 ? cx * 3 + 3 : (dirs[oi][0] < 0 ? cx * 3 : -1);
          // One of wx and wy is the wall to open and the other is -1. Going right from cell (0, 0)
          // gives wx = 3, which opens (3, 1) and (3, 2).
          int wy = dirs[oi][1] > 0 ? cy * 3 + 3 : (dirs[oi][1] < 0 ? cy * 3 : -1);
          for (int k = 1; k <= 2; ++k) {
            if (wx >= 0) at(wx, cy * 3 + k) = 1;
            if (wy >= 0) at(cx * 3 + k, wy) = 1;
          }
          stack.push_back({nx, ny});
          moved = true;
          break;
        }
        if (!moved) stack.pop_back();
      }
      break;
    }
  }
  return std::make_shared<cc::MapData>(size, size, 48, 32, std::move(v));
}

std::vector<Query> makeQueries(const cc::MapData& map, int count, uint32_t seed) {
  Lcg rng(seed);
  const auto& comp = map.components();
  std::vector<Query> out;
  // The limit on tries ends the loop on maps with few or no usable pairs; the result may then hold
  // fewer than count queries. Pairs can repeat.
  for (int tries = 0; int(out.size()) < count && tries < count * 1000; ++tries) {
    cc::GridCell a{rng.below(map.width()), rng.below(map.height())};
    cc::GridCell b{rng.below(map.width()), rng.below(map.height())};
    if (!map.isTileCanWalk(a.x, a.y) || !map.isTileCanWalk(b.x, b.y) || a == b) continue;
    if (comp[map.index(a.x, a.y)] != comp[map.index(b.x, b.y)]) continue;
    out.push_back({a, b, -1});
  }
  return out;
}

double referenceAStar(const cc::MapData& map, cc::GridCell start, cc::GridCell goal,
                      std::vector<cc::GridCell>* path) {
  const int w = map.width(), h = map.height();
  const size_t n = size_t(w) * h;
  const double inf = std::numeric_limits<double>::infinity();
  std::vector<double> g(n, inf);
  std::vector<int> parent(n, -1);
  std::vector<char> closed(n, 0);
  // The cost of the best route on an empty grid: dx = 3 and dy = 1 give about 3.414. It never
  // overestimates, which A* needs to find the shortest length.
  auto octile = [&](int x, int y) {
    int dx = std::abs(x - goal.x), dy = std::abs(y - goal.y);
    return std::max(dx, dy) + (std::sqrt(2.0) - 1) * std::min(dx, dy);
  };
  using Item = std::pair<double, int>;
  std::priority_queue<Item, std::vector<Item>, std::greater<Item>> open;
  const int s = start.y * w + start.x, t = goal.y * w + goal.x;
  g[s] = 0;
  open.push({octile(start.x, start.y), s});
  static const int dirs[8][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}, {1, 1}, {1, -1}, {-1, 1}, {-1, -1}};
  while (!open.empty()) {
    int cur = open.top().second;
    open.pop();
    // A cell is pushed again whenever a cheaper way to it turns up; its older entries stay in the
    // heap and are skipped here.
    if (closed[cur]) continue;
    closed[cur] = 1;
    // The search stops when the goal is popped, not when it is first reached, so a cheaper route
    // still in the heap can win.
    if (cur == t) break;
    int x = cur % w, y = cur / w;
    for (auto& d : dirs) {
      int nx = x + d[0], ny = y + d[1];
      // No other bounds check comes before ni indexes the arrays, so cells off the map have to
      // fail this test.
      if (!map.isTileCanWalk(nx, ny)) continue;
      bool diagonal = d[0] != 0 && d[1] != 0;
      // A diagonal step needs both side cells open, so a path never cuts a corner. Going from (2,
      // 2) to (3, 3) needs (3, 2) and (2, 3).
      if (diagonal && (!map.isTileCanWalk(x + d[0], y) || !map.isTileCanWalk(x, y + d[1]))) continue;
      int ni = ny * w + nx;
      double ng = g[cur] + (diagonal ? std::sqrt(2.0) : 1.0);
      if (ng < g[ni]) {
        g[ni] = ng;
        parent[ni] = cur;
        open.push({ng + octile(nx, ny), ni});
      }
    }
  }
  if (!closed[t]) return -1;
  if (path) {
    path->clear();
    // The start's parent stays -1, which ends the walk back. When start equals goal the path is
    // that one cell and the length 0.
    for (int i = t; i >= 0; i = parent[i]) path->push_back({i % w, i / w});
    std::reverse(path->begin(), path->end());
  }
  return g[t];
}

}  // namespace mapconv
