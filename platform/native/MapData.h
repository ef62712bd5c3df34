// MapData: the path grid of one map resource, one small integer per cell
// (0 = blocked, any other value walkable; the values are the cells' mask
// values, so writing a cell's own value back restores it). Cells are
// (column, row) with rows counted from the top of the map.
//
// The ".m" file of a map:
//   offset 0  "VMAP"                       magic
//   offset 4  u16 version (1), u16 0       little endian
//   offset 8  u32 columns, u32 rows, u32 tile width, u32 tile height (pixels)
//   offset 24 columns x rows bytes         cell values, row by row from the top
// A file that is short, too long or names impossible sizes is refused.
//
// MapDataManager keeps one MapData per map resource id for the whole process.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace cc {

class MapData;

// A writer of a map's cells that may hold its writes back (see
// MapData::holdWrites).
class HeldWrites {
 public:
  // Applies every write held, in the order they were made.
  virtual void writeHeld(MapData& map) = 0;

 protected:
  ~HeldWrites() = default;
};

class MapData {
 public:
  static constexpr int kMaxCells = 8192;     // per side
  static constexpr int kMaxTileSize = 4096;  // pixels
  static constexpr size_t kHeaderSize = 24;

  // Cell values row by row from the top; throws platform::Error on bad sizes.
  MapData(int width, int height, int tileWidth, int tileHeight, std::vector<uint8_t> values);

  // Parses the bytes of a ".m" file; `name` appears in the error message.
  static std::shared_ptr<MapData> fromBytes(std::string_view bytes, const std::string& name = "map");
  static std::shared_ptr<MapData> loadFile(const std::filesystem::path& path);
  std::string toBytes() const;
  void saveFile(const std::filesystem::path& path) const;

  int width() const { return width_; }
  int height() const { return height_; }
  int tileWidth() const { return tileWidth_; }
  int tileHeight() const { return tileHeight_; }
  bool inside(int gx, int gy) const { return gx >= 0 && gy >= 0 && gx < width_ && gy < height_; }

  ~MapData();
  MapData(const MapData&) = delete;
  MapData& operator=(const MapData&) = delete;

  // The cell's value; 0 outside the map.
  int getData(int gx, int gy) const {
    settle();
    return inside(gx, gy) ? walk_[size_t(index(gx, gy))] : 0;
  }
  // Writes a cell's value (0..255); cells outside the map are ignored.
  void setTileIndex(int gx, int gy, int value) {
    if (inside(gx, gy)) writeCell(gx, gy, uint8_t(value < 0 ? 0 : value > 255 ? 255 : value));
  }
  // The same for a cell known to lie on the map.
  void writeCell(int gx, int gy, uint8_t value) {
    settle();
    const size_t i = size_t(index(gx, gy));
    const bool open = value != 0;
    walk_[i] = value;
    setBits(gx, gy, open);
    if (open && !base_[i]) groundOpened(i);
  }

  // --- writes held back ---
  // A writer that changes many cells between two readings (the block marks
  // of a crowd) holds its writes and hands them over when the map is next
  // read or written by anyone else: every read, every other write and the
  // map's end first take in the held writes. One writer holds at a time; a
  // second one first makes the first hand its writes over.
  void holdWrites(HeldWrites* writer) {
    if (held_ == writer) return;
    settle();
    held_ = writer;
  }
  // Takes in the held writes now.
  void settle() const {
    if (held_) takeHeld();
  }
  // A held write of a cell on the map: its value after a run of writes
  // since the last one taken in, and whether one of them opened it. The
  // same as writing each of them in turn.
  void writeHeldCell(int gx, int gy, uint8_t value, bool openedMeanwhile) {
    const size_t i = size_t(index(gx, gy));
    const bool open = value != 0;
    // A cell's bits follow its value, and an open cell is known to the area
    // labels: a value written again changes nothing.
    if (walk_[i] != value) {
      walk_[i] = value;
      setBits(gx, gy, open);
      if (open && !base_[i]) groundOpened(i);
    }
    if (!open && openedMeanwhile && !base_[i]) groundOpened(i);
  }
  // Whether a cell can be walked on; cells outside the map cannot.
  bool isTileCanWalk(int gx, int gy) const { return getData(gx, gy) != 0; }

  // --- for the grid search ---
  // Walkability with a one-cell blocked border: index (gy + 1) * stride() + gx + 1,
  // non-zero where walkable (the cell's value: the grid holds no other copy).
  const uint8_t* walkGrid() const {
    settle();
    return walk_.data();
  }
  int stride() const { return width_ + 2; }
  int index(int gx, int gy) const { return (gy + 1) * (width_ + 2) + gx + 1; }
  // Connected area of every cell (0 for cells never walkable), over the cells
  // walkable when last labelled or opened since; blocks written later only
  // split areas, so different labels always mean unreachable.
  const std::vector<int32_t>& components() const;
  // The same walkability as bit lines for scanning 64 cells at a time: the
  // line of row y (y = -1 .. height) and of column x (x = -1 .. width). Cell
  // x of a row line is bit x + kBitOffset, likewise cell y of a column line.
  static constexpr int kBitOffset = 65;
  // Distances from a few landmark cells to every cell over the ground
  // walkable when last labelled. Blocks written later only lengthen real
  // distances, so differences of these stay lower bounds.
  //
  // Where every distance fits 16 bits in units of 1/29 of a straight step
  // (a diagonal step is 41 of them), each padded cell holds kNarrowLandmarks
  // of them exactly (kNarrowUnknown where unreachable); on larger grounds it
  // holds kLandmarks floats in steps (-1 where unreachable). Both take 16
  // bytes a cell.
  //
  // They are made on the resource thread pool: startLandmarks() hands the
  // set-up to it (loading a map does so), and landmarks() answers nullptr
  // until it is done, starting it when nobody has. Searches meanwhile go by
  // distance alone, so no caller ever waits for the set-up. A cell opened
  // while it runs makes its result stale; it is made again.
  static constexpr int kLandmarks = 4;
  static constexpr int kNarrowLandmarks = 8;
  static constexpr uint16_t kNarrowUnknown = 0xffff;
  static constexpr int kNarrowUnitsPerStep = 29;
  struct Landmarks {
    const uint16_t* narrow = nullptr;  // kNarrowLandmarks a cell, or
    const float* wide = nullptr;       // kLandmarks a cell
  };
  // What a set-up makes: one of the two filled.
  struct LandmarkSet {
    std::vector<uint16_t> narrow;
    std::vector<float> wide;
    Landmarks view() const {
      return {narrow.empty() ? nullptr : narrow.data(), wide.empty() ? nullptr : wide.data()};
    }
  };
  const Landmarks* landmarks() const;
  void startLandmarks() const;
  // Makes them now on the calling thread (tools, benchmarks, tests).
  void prepareLandmarks() const;
  // Whether landmarks() would answer them (maps too small for them count as
  // ready: they search without).
  bool landmarksReady() const;
  const uint64_t* rowBits(int y) const {
    settle();
    return rowBits_.data() + size_t(y + 1) * rowWords_;
  }
  const uint64_t* colBits(int x) const {
    settle();
    return colBits_.data() + size_t(x + 1) * colWords_;
  }

 private:
  struct LandmarkJob;
  void relabel() const;
  // Takes in a finished set-up; true when the landmarks are current.
  bool collectLandmarks() const;
  mutable LandmarkSet landmarks_;
  mutable Landmarks landmarkView_;
  mutable bool landmarksDirty_ = true;
  // Counts the openings of cells the labels did not know: a set-up made
  // over an older ground is stale.
  uint64_t groundVersion_ = 0;
  mutable std::shared_ptr<LandmarkJob> landmarkJob_;

  void takeHeld() const;

  int width_, height_, tileWidth_, tileHeight_;
  // The writer whose writes are held, or none.
  mutable HeldWrites* held_ = nullptr;
  std::vector<uint8_t> walk_;     // padded: the cell values, 0 on the border
  std::vector<uint8_t> base_;     // padded: walkable at labelling or opened since
  mutable std::vector<int32_t> comp_;  // padded
  size_t rowWords_ = 0, colWords_ = 0;
  std::vector<uint64_t> rowBits_, colBits_;
  void setBits(int gx, int gy, bool open) {
    putBit(rowBits_.data() + size_t(gy + 1) * rowWords_, gx + kBitOffset, open);
    putBit(colBits_.data() + size_t(gx + 1) * colWords_, gy + kBitOffset, open);
  }
  static void putBit(uint64_t* line, int bit, bool open) {
    uint64_t& word = line[bit >> 6];
    const uint64_t m = uint64_t(1) << (bit & 63);
    word = (word & ~m) | (open ? m : 0);
  }
  // A cell opened that the area labels do not know (padded index `i`).
  void groundOpened(size_t i);
  mutable bool dirty_ = true;
};

class MapDataManager {
 public:
  static MapDataManager& getInstance();

  // The data of a loaded map, or nullptr.
  MapData* getMapData(const std::string& id) const;
  // Loads "path" (relative to the resource root) for `id`; false with an error
  // logged when the file is missing, malformed or the path leaves the root.
  bool loadMapData(const std::string& id, const std::string& path);
  // Installs data built in memory (tests, tools).
  void addMapData(const std::string& id, std::shared_ptr<MapData> data);
  void removeMapData(const std::string& id);
  void clear();

  void setResourceRoot(std::filesystem::path root) { root_ = std::move(root); }
  const std::filesystem::path& resourceRoot() const { return root_; }

 private:
  MapDataManager();
  std::unordered_map<std::string, std::shared_ptr<MapData>> maps_;
  std::filesystem::path root_;
};

}  // namespace cc
