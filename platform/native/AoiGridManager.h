// AoiGridManager: the area-of-interest grid of the map being played. It
// knows every registered scene object by an id with its position (map pixels,
// y up from the bottom), its type bit and its volume (body radius in pixels),
// tells watchers when objects come into or leave their rectangles, and answers
// shape queries by type mask looking only at the cells that the shape covers.
//
// Ids are never reused within a process, so an id that a caller still holds
// can never name a newer object, and a later object has a larger id. An id
// holds the object's slot in its low bits under a count of the adds, so that
// finding an object by its id is one load and a check. Between finailize()
// and the next initiailze() no object can be added (addObj answers 0). Watcher callbacks
// run synchronously inside the call that caused them, each guarded.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace cc {

using AoiId = int64_t;
using AoiIdList = std::vector<AoiId>;
using AoiCallback = std::function<void(const AoiIdList&)>;

class AoiGridManager {
 public:
  static AoiGridManager* getInstance() {
    static AoiGridManager instance;
    return &instance;
  }

  void initiailze(int columns, int rows, double cellWidth, double cellHeight);
  void finailize();
  // Drops every object and watcher and keeps the grid.
  void clear();
  bool isInitialized() const { return columns_ > 0; }

  AoiId addObj(double x, double y, uint32_t type) { return addObj(x, y, type, std::nullopt); }
  // addObj followed by setObjVolume(id, *volume) when a volume is given, in
  // one walk: without a watcher to tell, the volume is written with the rest.
  AoiId addObj(double x, double y, uint32_t type, const std::optional<double>& volume);
  void updateObj(AoiId id, double x, double y);
  void setObjVolume(AoiId id, double volume);
  void removeObj(AoiId id);

  AoiId addWatcher(double x, double y, double halfWidth, double halfHeight, uint32_t mask, AoiCallback enter,
                   AoiCallback leave);
  void updateWatcher(AoiId id, double x, double y);
  void removeWatcher(AoiId id);
  AoiIdList queryObjs(AoiId watcher) const;

  // Lower-left corner and size.
  AoiIdList querObjByRect(double x, double y, double width, double height, uint32_t mask, double maxVolume) const;
  AoiIdList querObjByCircle(double x, double y, double radius, uint32_t mask, double maxVolume) const;
  // The rectangle of `width` whose axis runs from the start point to the
  // second point (dx, dy).
  AoiIdList querObjBySkewRect(double x, double y, double dx, double dy, double width, uint32_t mask,
                              double maxVolume) const;
  // The sector with its apex at (x, y) and the middle of its arc at (dx, dy);
  // `angle` is the full opening in degrees.
  AoiIdList querObjBySector(double x, double y, double dx, double dy, double angle, uint32_t mask,
                            double maxVolume) const;
  // The nearest object of the mask in the cells within range / cell size of
  // the point's cell; 0 when none. Equal distances: the lower id.
  AoiId queryNearestObject(double x, double y, double range, uint32_t mask) const;

  size_t objectCount() const { return live_; }
  bool hasObj(AoiId id) const { return slotOfId(id) >= 0; }

 private:
  struct Obj {
    AoiId id = 0;
    double x = 0, y = 0, volume = 0;
    uint32_t type = 0;
    int32_t cell = -1;
    int32_t slotInCell = -1;
  };
  struct Watcher {
    double x, y, hw, hh;
    uint32_t mask;
    std::shared_ptr<AoiCallback> enter, leave;
    std::unordered_set<AoiId> inside;
    bool contains(double px, double py) const {
      return px >= x - hw && px <= x + hw && py >= y - hh && py <= y + hh;
    }
  };

  // A cell's objects in the order they came (a removal moves the cell's
  // last object into its place): the first kInline in the cell itself, so
  // that the grid's cells lie in one block and most adds and queries touch
  // no other memory, the rest in the cell's spill list.
  static constexpr int32_t kInline = 3;
  struct Cell {
    int32_t count = 0;
    int32_t first[kInline] = {};
  };

  int cellOf(double x, double y) const;
  // v / cellW_ and v / cellH_: a multiply by the exact inverse when the
  // cell's side is a power of two (the usual cell height), a division else.
  double columnsIn(double v) const { return inverseW_ != 0 ? v * inverseW_ : v / cellW_; }
  double rowsIn(double v) const { return inverseH_ != 0 ? v * inverseH_ : v / cellH_; }
  void place(int32_t slot);
  void unplace(int32_t slot);
  // unplace for a cell whose last object lies in its spill list: that one
  // moves to `pos`.
  [[gnu::noinline]] void unspill(int32_t cell, int32_t pos);
  // Adds the slot past the cell's first kInline objects.
  [[gnu::noinline]] void spill(int32_t cell, int32_t slot);
  // Calls `f(slot)` for every object of the cells from `from` to `to`
  // (both included, one row), cell by cell in each one's order.
  template <class F>
  void forMembers(size_t from, size_t to, F&& f) const;
  // Calls `f(slot)` for every object in the cells overlapping the box.
  template <class F>
  void forCells(double x0, double y0, double x1, double y1, uint32_t mask, F&& f) const;
  // More slots past used_ (kept out of addObj); false when every slot an id
  // can hold is made.
  [[gnu::noinline]] bool growSlots();
  // addObj's work for the watchers that take the new object in.
  [[gnu::noinline]] void tellWatchersOfNew(AoiId id, int32_t slot, double x, double y, uint32_t type,
                                          std::optional<double> volume);
  AoiIdList collectInWatcher(const Watcher& w) const;
  static void notify(const std::shared_ptr<AoiCallback>& cb, const AoiIdList& ids);
  static constexpr int kSlotBits = 24;
  static constexpr AoiId kSlotMask = (AoiId(1) << kSlotBits) - 1;
  int32_t slotOfId(AoiId id) const;  // -1 when the id is not live

  int columns_ = 0, rows_ = 0;
  double cellW_ = 1, cellH_ = 1;
  double inverseW_ = 1, inverseH_ = 1;  // 1 / the side when exact, else 0
  double lastColumn_ = 0, lastRow_ = 0;  // columns_ - 1 and rows_ - 1
  std::vector<Cell> cells_;
  // By cell: its objects past the first kInline. Empty until a cell first
  // spills; spill() makes it as long as cells_ whenever it is shorter.
  std::vector<std::vector<int32_t>> spill_;
  // The slots below used_ hold a live object or are free (id 0, listed in
  // free_); those from used_ on are room for more.
  std::vector<Obj> objs_;
  int32_t used_ = 0;
  int32_t made_ = 0;  // objs_'s size, at hand for the adds
  std::vector<int32_t> free_;
  size_t live_ = 0;
  std::unordered_map<AoiId, Watcher> watchers_;
  AoiId nextSerial_ = 1;  // the count part of the next object id
  AoiId nextWatcherId_ = 1;
};

}  // namespace cc
