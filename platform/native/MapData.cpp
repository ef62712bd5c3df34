/*
 * Holds a map's cells in a grid with a closed border one cell wide, reads and writes them as
 * files, and derives area labels and landmark distances from them. Both are made from base_, the
 * open ground, and are redone on demand after groundOpened marks them out of date. Labels are made
 * on the calling thread; landmark distances normally come from a pool job, which a later call on
 * the map collects. Readers call settle() first, so that held writes are in the cells before they
 * look. The manager at the end owns the loaded maps by id.
 */
#include "platform/native/MapData.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <queue>
#include <fstream>
#include <sstream>

#include "platform/base/Error.h"
#include "platform/base/Log.h"
#include "platform/native/ResourceThreadPool.h"

namespace cc {

namespace {

// Lowest byte first, whatever the host's order: 2C 01 00 00 is 300. The uint8_t casts keep bytes
// of 0x80 and above from sign-extending.
uint32_t readU32(const char* p) {
  return uint32_t(uint8_t(p[0])) | uint32_t(uint8_t(p[1])) << 8 | uint32_t(uint8_t(p[2])) << 16 |
         uint32_t(uint8_t(p[3])) << 24;
}
void putU32(std::string& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(char((v >> (8 * i)) & 0xff));
}

// The sizes come as 64-bit values, so a header field of 0xFFFFFFFF arrives as 4294967295 and fails
// the upper limit instead of wrapping to a negative int.
void checkSizes(const std::string& name, int64_t w, int64_t h, int64_t tw, int64_t th) {
  if (w < 1 || h < 1 || w > MapData::kMaxCells || h > MapData::kMaxCells)
    platform::raise(name + ": impossible map size " + std::to_string(w) + " x " + std::to_string(h));
  if (tw < 1 || th < 1 || tw > MapData::kMaxTileSize || th > MapData::kMaxTileSize)
    platform::raise(name + ": impossible tile size " + std::to_string(tw) + " x " + std::to_string(th));
}

}  // namespace

MapData::MapData(int width, int height, int tileWidth, int tileHeight, std::vector<uint8_t> values)
    : width_(width), height_(height), tileWidth_(tileWidth), tileHeight_(tileHeight) {
  checkSizes("map", width, height, tileWidth, tileHeight);
  if (values.size() != size_t(width) * size_t(height))
    platform::raise("map: " + std::to_string(values.size()) + " cell values for " + std::to_string(width) + " x " +
                    std::to_string(height) + " cells");
  // The border stays 0 on all four sides, so the floods below can read the neighbours of an open
  // cell without bounds checks. A 3 x 2 map takes 5 x 4 = 20 entries.
  walk_.assign(size_t(width + 2) * size_t(height + 2), 0);
  base_.assign(walk_.size(), 0);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      // walk_ keeps the value as given, which toBytes writes out again; base_ keeps only 0 or 1.
      walk_[index(x, y)] = values[size_t(y) * width + x];
      base_[index(x, y)] = values[size_t(y) * width + x] != 0;
    }
  // Room for the padded row and at least 192 more bits: a width of 100 gives 294 / 64 + 1 = 5
  // words, or 320 bits for 102 cells. Columns are sized the same way.
  rowWords_ = size_t(width + 2 + 3 * 64) / 64 + 1;
  colWords_ = size_t(height + 2 + 3 * 64) / 64 + 1;
  rowBits_.assign(rowWords_ * size_t(height + 2), 0);
  colBits_.assign(colWords_ * size_t(width + 2), 0);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      if (walk_[index(x, y)]) setBits(x, y, true);
}

MapData::~MapData() { settle(); }

void MapData::takeHeld() const {
  HeldWrites* writer = held_;
  // Cleared before the writer is called, so one hold is written out once and the map no longer
  // counts as held while the writer changes it.
  held_ = nullptr;
  // The writes change the cells, not what the map is.
  writer->writeHeld(const_cast<MapData&>(*this));
}

// The cells must fill the rest of the file exactly, one byte each, row by row without the border:
// a 3 x 2 map has 6 bytes after the header. Bytes 6 and 7 of the header are not looked at.
std::shared_ptr<MapData> MapData::fromBytes(std::string_view bytes, const std::string& name) {
  if (bytes.size() < kHeaderSize)
    platform::raise(name + ": file too short for a map header (" + std::to_string(bytes.size()) + " bytes)");
  const char* p = bytes.data();
  if (std::memcmp(p, "VMAP", 4) != 0) platform::raise(name + ": not a map file");
  unsigned version = unsigned(uint8_t(p[4])) | unsigned(uint8_t(p[5])) << 8;
  if (version != 1) platform::raise(name + ": unknown map file version " + std::to_string(version));
  int64_t w = readU32(p + 8), h = readU32(p + 12), tw = readU32(p + 16), th = readU32(p + 20);
  // Checked before the product below, so the cell count is made from bounded sizes only.
  checkSizes(name, w, h, tw, th);
  size_t cells = size_t(w) * size_t(h);
  size_t have = bytes.size() - kHeaderSize;
  if (have < cells)
    platform::raise(name + ": file too short: " + std::to_string(have) + " of " + std::to_string(cells) +
                    " cell bytes");
  if (have > cells)
    platform::raise(name + ": file too long: " + std::to_string(have - cells) + " bytes after the cells");
  std::vector<uint8_t> values(bytes.begin() + kHeaderSize, bytes.end());
  return std::make_shared<MapData>(int(w), int(h), int(tw), int(th), std::move(values));
}

std::shared_ptr<MapData> MapData::loadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) platform::raise(path.string() + ": cannot open map file");
  std::ostringstream buf;
  // An empty file leaves buf empty, and fromBytes then raises for the short header.
  buf << in.rdbuf();
  return fromBytes(buf.str(), path.string());
}

std::string MapData::toBytes() const {
  settle();
  std::string out = "VMAP";
  // Version 1, low byte first, then the two bytes that fromBytes skips.
  out.push_back(1);
  out.push_back(0);
  out.push_back(0);
  out.push_back(0);
  putU32(out, uint32_t(width_));
  putU32(out, uint32_t(height_));
  putU32(out, uint32_t(tileWidth_));
  putU32(out, uint32_t(tileHeight_));
  for (int y = 0; y < height_; ++y)
    out.append(reinterpret_cast<const char*>(walk_.data() + index(0, y)), size_t(width_));
  return out;
}

void MapData::saveFile(const std::filesystem::path& path) const {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) platform::raise(path.string() + ": cannot write map file");
  std::string bytes = toBytes();
  out.write(bytes.data(), std::streamsize(bytes.size()));
  if (!out) platform::raise(path.string() + ": cannot write map file");
}

// Takes an index into the padded grid. Besides joining areas, an opened cell can shorten ways, and
// old landmark distances would then be too long to serve as lower bounds. The new version number
// makes collectLandmarks drop a job begun over the earlier ground.
void MapData::groundOpened(size_t i) {
  // The area labels may join now.
  base_[i] = 1;
  dirty_ = true;
  landmarksDirty_ = true;
  ++groundVersion_;
}

// Labels are remade here only when the ground has changed. The reference is to the map's own
// vector, so a later relabelling changes what the caller sees through it. Closed cells and the
// border have label 0.
const std::vector<int32_t>& MapData::components() const {
  settle();
  if (dirty_) relabel();
  return comp_;
}

namespace {

// Connected areas of the open cells of a padded grid, numbered from 1.
void labelAreas(const std::vector<uint8_t>& open, int stride, std::vector<int32_t>& comp) {
  comp.assign(open.size(), 0);
  std::vector<int32_t> stack;
  int32_t next = 0;
  for (size_t start = 0; start < open.size(); ++start) {
    if (!open[start] || comp[start]) continue;
    // Diagonal steps need both side cells open, so four-way flooding finds
    // exactly the areas the eight-way walk can reach.
    comp[start] = ++next;
    stack.push_back(int32_t(start));
    while (!stack.empty()) {
      int c = stack.back();
      stack.pop_back();
      for (int n : {c - 1, c + 1, c - stride, c + stride}) {
        if (open[n] && !comp[n]) {
          // Labelled when pushed, not when popped, so a cell enters the stack only once.
          comp[n] = next;
          stack.push_back(n);
        }
      }
    }
  }
}

}  // namespace

void MapData::relabel() const {
  labelAreas(base_, stride(), comp_);
  dirty_ = false;
}

namespace {

// Distances from `source` over the open cells of a padded grid, in units of
// 1/29 of a straight step with a diagonal step of 41 units (a shade under
// sqrt(2)), so they never exceed the real ones and differences of them stay
// lower bounds. Integer steps let a ring of buckets replace the heap.
constexpr uint32_t kStraight = 29, kDiagonal = 41, kUnreachable = 0xffffffffu;

// A way of one diagonal and two straight steps comes to 41 + 2 * 29 = 99 units, or 3.4138 steps,
// just below the real 3.4142. Cells that cannot be reached keep kUnreachable.
void distancesFrom(const std::vector<uint8_t>& open, int stride, int source, std::vector<uint32_t>& dist) {
  dist.assign(open.size(), kUnreachable);
  // The ring must be longer than the longest step, 41, so that a bucket never mixes two distances:
  // from d = 50 a diagonal goes to 91, bucket 27. No step is a multiple of 64 either, so the
  // bucket being read does not grow.
  constexpr size_t ring = 64;
  std::vector<std::vector<int32_t>> buckets(ring);
  dist[source] = 0;
  buckets[0].push_back(source);
  size_t pending = 1;
  const int straight[4] = {1, -1, stride, -stride};
  const int diagonal[4][3] = {{1 + stride, 1, stride}, {1 - stride, 1, -stride}, {-1 + stride, -1, stride},
                              {-1 - stride, -1, -stride}};
  for (uint32_t d = 0; pending > 0; ++d) {
    auto& bucket = buckets[d % ring];
    for (size_t k = 0; k < bucket.size(); ++k) {
      const int c = bucket[k];
      // A cell reached again by a shorter way leaves its older entry behind; that entry no longer
      // matches and is passed over.
      if (dist[c] != d) continue;
      for (int s : straight)
        if (open[c + s] && d + kStraight < dist[c + s]) {
          dist[c + s] = d + kStraight;
          buckets[(d + kStraight) % ring].push_back(c + s);
          ++pending;
        }
      for (const auto& dg : diagonal) {
        const int n = c + dg[0];
        if (open[n] && open[c + dg[1]] && open[c + dg[2]] && d + kDiagonal < dist[n]) {
          dist[n] = d + kDiagonal;
          buckets[(d + kDiagonal) % ring].push_back(n);
          ++pending;
        }
      }
    }
    // Counts entries, outdated ones included, so the loop runs on over empty buckets and stops
    // when the whole ring is empty.
    pending -= bucket.size();
    bucket.clear();
  }
}

// Small maps search fast enough without them.
bool wantsLandmarks(int width, int height) { return size_t(width) * size_t(height) >= 16384; }

// Landmark distances over the open cells of a padded grid (empty when it has
// no open cell).
MapData::LandmarkSet landmarkDistances(const std::vector<uint8_t>& open, int stride) {
  MapData::LandmarkSet marks;
  std::vector<int32_t> comp;
  labelAreas(open, stride, comp);
  // The largest area gets the landmarks; others fall back to distance alone.
  std::vector<int> sizes;
  for (size_t i = 0; i < comp.size(); ++i) {
    if (!comp[i]) continue;
    if (size_t(comp[i]) >= sizes.size()) sizes.resize(size_t(comp[i]) + 1, 0);
    ++sizes[comp[i]];
  }
  if (sizes.empty()) return marks;
  // Among areas of equal size the lowest label wins.
  const int area = int(std::max_element(sizes.begin(), sizes.end()) - sizes.begin());
  int first = -1;
  for (size_t i = 0; i < comp.size() && first < 0; ++i)
    if (comp[i] == area) first = int(i);
  // Landmarks spread out: each the cell farthest from those chosen before.
  std::vector<uint32_t> dist, nearest(open.size(), kUnreachable);
  distancesFrom(open, stride, first, dist);
  // Ties go to the lowest index. The search starts from `first`, which lies in the area and so has
  // a finite distance in both lists passed here.
  auto farthest = [&](const std::vector<uint32_t>& d) {
    int best = first;
    for (size_t i = 0; i < d.size(); ++i)
      if (comp[i] == area && d[i] != kUnreachable && d[i] > d[best]) best = int(i);
    return best;
  };
  static_assert(kStraight == MapData::kNarrowUnitsPerStep);
  constexpr int kNarrow = MapData::kNarrowLandmarks, kWide = MapData::kLandmarks;
  static_assert(kWide <= kNarrow);
  // Narrow marks while every distance fits them; the first that does not
  // turns the ones made so far into wide marks, and the rest are wide.
  marks.narrow.assign(open.size() * kNarrow, MapData::kNarrowUnknown);
  // The first cell only serves to find the first landmark, the cell farthest from it, and does not
  // become one by itself.
  int next = farthest(dist);
  // The bound is read anew each round, so it drops from kNarrow to kWide once the narrow marks are
  // given up.
  for (int k = 0; k < (marks.narrow.empty() ? kWide : kNarrow); ++k) {
    distancesFrom(open, stride, next, dist);
    if (!marks.narrow.empty()) {
      bool fits = true;
      // Strictly below kNarrowUnknown, as that value marks a cell without a distance.
      for (uint32_t d : dist) fits &= d == kUnreachable || d < MapData::kNarrowUnknown;
      if (!fits) {
        marks.wide.assign(open.size() * kWide, -1.0f);
        for (size_t i = 0; i < open.size(); ++i)
          for (int j = 0; j < k && j < kWide; ++j) {
            const uint16_t v = marks.narrow[i * kNarrow + j];
            // Wide marks are in straight steps, narrow ones in units: 58 becomes 2.0. Unknown ones
            // keep the -1.
            if (v != MapData::kNarrowUnknown) marks.wide[i * kWide + j] = float(double(v) / kStraight);
          }
        marks.narrow = {};
        // The earlier landmarks already fill the wide marks, so this one is not needed.
        if (k >= kWide) break;
      }
    }
    for (size_t i = 0; i < dist.size(); ++i) {
      if (dist[i] == kUnreachable) continue;
      if (!marks.narrow.empty())
        marks.narrow[i * kNarrow + k] = uint16_t(dist[i]);
      else
        marks.wide[i * kWide + k] = float(double(dist[i]) / kStraight);
      // Distance to the closest landmark so far; the next landmark is the cell where this is
      // largest.
      nearest[i] = std::min(nearest[i], dist[i]);
    }
    next = farthest(nearest);
  }
  return marks;
}

}  // namespace

// One set-up handed to the pool: the ground it was made over and, once
// `done`, its result. The worker and the map share it; a job dropped from
// the pool's queue leaves the map its only holder.
struct MapData::LandmarkJob {
  // A copy, so the map may change its own ground while the worker reads this one.
  std::vector<uint8_t> ground;
  int stride = 0;
  uint64_t version = 0;
  MapData::LandmarkSet result;
  std::atomic<bool> done{false};
};

// Does nothing while the marks are current or a job is outstanding, so a map has at most one job
// to collect. A small map gets an empty set at once and counts as current.
void MapData::startLandmarks() const {
  settle();
  if (!landmarksDirty_ || landmarkJob_) return;
  if (!wantsLandmarks(width_, height_)) {
    landmarks_ = {};
    landmarksDirty_ = false;
    return;
  }
  auto job = std::make_shared<LandmarkJob>();
  job->ground = base_;
  job->stride = stride();
  job->version = groundVersion_;
  landmarkJob_ = job;
  ResourceThreadPool::getInstance()->submit(
      ResourceThreadPool::PRIORITY_LOWEST,
      [job] {
        job->result = landmarkDistances(job->ground, job->stride);
        job->ground = {};
        // Set last: the release pairs with the acquire in collectLandmarks, so whoever sees `done`
        // also sees the complete result.
        job->done.store(true, std::memory_order_release);
      },
      nullptr);
}

// Never waits. A finished job is taken only if its version is still the map's: one begun at
// version 4 is dropped when a cell opened since made it 5, and the answer stays false until a new
// job is started and collected.
bool MapData::collectLandmarks() const {
  settle();
  if (!landmarksDirty_) return true;
  if (!landmarkJob_) return false;
  LandmarkJob& job = *landmarkJob_;
  if (job.done.load(std::memory_order_acquire)) {
    if (job.version == groundVersion_) {
      landmarks_ = std::move(job.result);
      landmarksDirty_ = false;
    }
    landmarkJob_.reset();
  } else if (landmarkJob_.use_count() == 1 && !job.done.load(std::memory_order_acquire)) {
    // A count of 1 means that neither queue nor worker holds the job. `done` is read a second time
    // because the worker may finish and let go between the first look and the count; that result
    // waits for the next call.
    landmarkJob_.reset();  // dropped from the pool's queue unrun
  }
  return !landmarksDirty_;
}

// Answers null while a job is under way, and also for a small map or one without open cells, so
// callers must manage without marks. The pointer is to a view inside the map, which is refilled on
// later calls.
const MapData::Landmarks* MapData::landmarks() const {
  if (!collectLandmarks()) {
    startLandmarks();
    // Looked at again because startLandmarks settles a small map on the spot.
    if (!collectLandmarks()) return nullptr;
  }
  landmarkView_ = landmarks_.view();
  return landmarkView_.narrow || landmarkView_.wide ? &landmarkView_ : nullptr;
}

// Makes the marks on the calling thread when none are ready, so it can take long on a large map. A
// job already running keeps its own share of the data, and its result goes unused.
void MapData::prepareLandmarks() const {
  if (collectLandmarks()) return;
  landmarkJob_.reset();
  landmarks_ = wantsLandmarks(width_, height_) ? landmarkDistances(base_, stride()) : LandmarkSet{};
  landmarksDirty_ = false;
}

// Asking also takes in a finished job, but starts none.
bool MapData::landmarksReady() const { return collectLandmarks(); }

// ---------------------------------------------------------------------------

MapDataManager::MapDataManager() : root_(CLIENT_RES_DIR) {}

MapDataManager& MapDataManager::getInstance() {
  static MapDataManager instance;
  return instance;
}

// The manager keeps its share of the map, so the pointer is good only until the id is removed or
// replaced, unless someone else shares ownership.
MapData* MapDataManager::getMapData(const std::string& id) const {
  auto it = maps_.find(id);
  return it == maps_.end() ? nullptr : it->second.get();
}

bool MapDataManager::loadMapData(const std::string& id, const std::string& path) {
  std::filesystem::path rel(path);
  bool safe = !path.empty() && rel.is_relative() && !rel.has_root_name();
  // Compares whole path parts, so "maps/../a" is refused while "maps/a..b" passes.
  for (const auto& part : rel)
    if (part == "..") safe = false;
  if (!safe) {
    platform::log::write(platform::log::Level::Error, "map data path refused: " + path);
    return false;
  }
  try {
    auto data = MapData::loadFile(root_ / rel);
    // Areas are labelled now, while the map loads, and the landmark
    // distances are made on the resource pool meanwhile.
    data->components();
    data->startLandmarks();
    // Stored only once loading has succeeded, so a failed load leaves an earlier map under this id
    // in place.
    maps_[id] = std::move(data);
    return true;
  } catch (const std::exception& e) {
    platform::log::write(platform::log::Level::Error, e.what());
    return false;
  }
}

// Replaces a map already under the id; the old one lives on only while others share it.
void MapDataManager::addMapData(const std::string& id, std::shared_ptr<MapData> data) { maps_[id] = std::move(data); }
void MapDataManager::removeMapData(const std::string& id) { maps_.erase(id); }
void MapDataManager::clear() { maps_.clear(); }

}  // namespace cc
