#include "platform/native/AoiGridManager.h"

#include <algorithm>
#include <cmath>

#include "platform/base/Guard.h"

namespace cc {

namespace {

double sq(double v) { return v * v; }

// floor(v) clamped to [0, last]: below zero (and NaN) is the first cell, at
// or past `last` the last one; in between truncation is the floor. `last`
// is a whole number, so its truncation is itself.
int clampedCell(double v, double last) {
  const double low = std::max(0.0, v);  // the first argument when unordered: NaN is 0
  return int(std::min(low, last));
}

// Gap from the point to the rectangle whose axis runs from a to b.
bool inSkewRect(double ax, double ay, double bx, double by, double width, double px, double py, double volume) {
  const double mx = (ax + bx) / 2, my = (ay + by) / 2;
  const double x1 = px - mx, y1 = py - my;
  const double a = std::atan2(by - ay, bx - ax);
  const double u = std::abs(x1 * std::cos(a) + y1 * std::sin(a));
  const double v = std::abs(-x1 * std::sin(a) + y1 * std::cos(a));
  const double len = std::hypot(bx - ax, by - ay);
  const double p = std::max(u - len / 2, 0.0), q = std::max(v - width / 2, 0.0);
  return p * p + q * q <= volume * volume;
}

bool inSector(double ax, double ay, double dx, double dy, double angle, double px, double py, double volume) {
  if (px == ax && py == ay) return true;
  const double radius = std::hypot(dx - ax, dy - ay);
  const double ct = std::hypot(px - ax, py - ay);
  if (ct > radius + volume) return false;
  const double den = 2 * ct * radius;
  double c = 0;
  if (std::abs(den) >= 0.00001) c = (sq(ct) + sq(radius) - (sq(px - dx) + sq(py - dy))) / den;
  c = std::clamp(c, -1.0, 1.0);
  return angle / 2 >= std::acos(c) * 180.0 / M_PI;
}

// 1 / size when that is exactly a power of two, so that v * (1 / size) is
// v / size bit for bit (both round the same exact value once); else 0.
double exactInverse(double size) {
  int e = 0;
  if (std::frexp(size, &e) != 0.5) return 0;
  const double inverse = 1.0 / size;
  return inverse != 0 && 1.0 / inverse == size && std::frexp(inverse, &e) == 0.5 ? inverse : 0;
}

}  // namespace

void AoiGridManager::initiailze(int columns, int rows, double cellWidth, double cellHeight) {
  finailize();
  columns_ = std::max(columns, 1);
  rows_ = std::max(rows, 1);
  cellW_ = cellWidth > 0 ? cellWidth : 1;
  cellH_ = cellHeight > 0 ? cellHeight : 1;
  inverseW_ = exactInverse(cellW_);
  inverseH_ = exactInverse(cellH_);
  lastColumn_ = double(columns_ - 1);
  lastRow_ = double(rows_ - 1);
  // The cells of the grid left are empty; their spill lists keep their room,
  // so that re-entering a crowded map does not allocate them again.
  cells_.resize(size_t(columns_) * rows_);
}

void AoiGridManager::finailize() {
  clear();
  // Rooms past what a large map needs are given back.
  constexpr size_t kKeptCells = size_t(1) << 16;
  if (cells_.size() > kKeptCells) {
    cells_.resize(kKeptCells);
    cells_.shrink_to_fit();
  }
  if (spill_.size() > kKeptCells) {
    spill_.resize(kKeptCells);
    spill_.shrink_to_fit();
  }
  columns_ = rows_ = 0;
}

void AoiGridManager::clear() {
  for (Cell& c : cells_) c.count = 0;
  for (auto& s : spill_) s.clear();
  used_ = 0;
  free_.clear();
  live_ = 0;
  watchers_.clear();
}

inline int AoiGridManager::cellOf(double x, double y) const {
  const int cx = clampedCell(columnsIn(x), lastColumn_);
  const int cy = clampedCell(rowsIn(y), lastRow_);
  return cy * columns_ + cx;
}

void AoiGridManager::spill(int32_t cell, int32_t slot) {
  if (spill_.size() < cells_.size()) spill_.resize(cells_.size());
  spill_[size_t(cell)].push_back(slot);
}

inline void AoiGridManager::place(int32_t slot) {
  Obj& o = objs_[slot];
  o.cell = cellOf(o.x, o.y);
  Cell& cell = cells_[size_t(o.cell)];
  const int32_t pos = cell.count++;
  o.slotInCell = pos;
  if (pos < kInline) [[likely]]
    cell.first[pos] = slot;
  else
    spill(o.cell, slot);
}

void AoiGridManager::unplace(int32_t slot) {
  Obj& o = objs_[slot];
  Cell& cell = cells_[size_t(o.cell)];
  const int32_t lastPos = cell.count - 1;
  if (lastPos < kInline) [[likely]] {
    const int32_t last = cell.first[lastPos];
    cell.first[o.slotInCell] = last;
    objs_[last].slotInCell = o.slotInCell;
  } else {
    unspill(o.cell, o.slotInCell);
  }
  cell.count = lastPos;
  o.cell = -1;
}

void AoiGridManager::unspill(int32_t cell, int32_t pos) {
  std::vector<int32_t>& spilled = spill_[size_t(cell)];
  const int32_t last = spilled.back();
  (pos < kInline ? cells_[size_t(cell)].first[pos] : spilled[size_t(pos - kInline)]) = last;
  objs_[last].slotInCell = pos;
  spilled.pop_back();
}

template <class F>
void AoiGridManager::forMembers(size_t from, size_t to, F&& f) const {
  const Cell* const cells = cells_.data();
  const Cell* c = cells + from;
  const Cell* const end = cells + to + 1;
  for (;; ++c) {
    // Most cells of a shape are empty: they are passed over in a loop of their own.
    while (c != end && c->count == 0) ++c;
    if (c == end) return;
    const int32_t n = c->count;
    if (n > kInline) [[unlikely]] {
      for (int32_t slot : c->first) f(slot);
      for (int32_t slot : spill_[size_t(c - cells)]) f(slot);
      continue;
    }
    for (int32_t i = 0; i < n; ++i) f(c->first[i]);
  }
}

int32_t AoiGridManager::slotOfId(AoiId id) const {
  if (id <= 0) return -1;
  const int32_t slot = int32_t(id & kSlotMask);
  return slot < used_ && objs_[size_t(slot)].id == id ? slot : -1;
}

void AoiGridManager::notify(const std::shared_ptr<AoiCallback>& cb, const AoiIdList& ids) {
  if (!cb || !*cb || ids.empty()) return;
  std::shared_ptr<AoiCallback> keep = cb;  // the watcher may go away inside its own callback
  platform::guarded([&] { (*keep)(ids); });
}

AoiId AoiGridManager::addObj(double x, double y, uint32_t type, const std::optional<double>& volume) {
  if (!isInitialized()) return 0;
  int32_t slot;
  if (!free_.empty()) {
    slot = free_.back();
    free_.pop_back();
  } else {
    if (used_ == made_ && !growSlots()) [[unlikely]]
      return 0;
    slot = used_++;
  }
  const AoiId id = (nextSerial_++ << kSlotBits) | slot;
  objs_[size_t(slot)] = Obj{id, x, y, 0, type, -1, -1};
  place(slot);
  ++live_;
  if (watchers_.empty()) [[likely]] {
    if (volume) objs_[size_t(slot)].volume = std::max(*volume, 0.0);
    return id;
  }
  tellWatchersOfNew(id, slot, x, y, type, volume);
  return id;
}

bool AoiGridManager::growSlots() {
  constexpr size_t kMostSlots = size_t(kSlotMask) + 1;
  if (objs_.size() >= kMostSlots) return false;
  objs_.resize(std::min(kMostSlots, std::max<size_t>(64, objs_.size() * 2)));
  made_ = int32_t(objs_.size());
  return true;
}

void AoiGridManager::tellWatchersOfNew(AoiId id, int32_t slot, double x, double y, uint32_t type,
                                       std::optional<double> volume) {
  std::vector<std::shared_ptr<AoiCallback>> calls;
  for (auto& [wid, w] : watchers_)
    if ((w.mask & type) && w.contains(x, y)) {
      w.inside.insert(id);
      calls.push_back(w.enter);
    }
  if (calls.empty()) {
    if (volume) objs_[size_t(slot)].volume = std::max(*volume, 0.0);
    return;
  }
  // The watchers hear of the object before it has its volume, and one of
  // them may already have removed it again.
  for (const auto& cb : calls) notify(cb, {id});
  if (volume) setObjVolume(id, *volume);
}

void AoiGridManager::updateObj(AoiId id, double x, double y) {
  const int32_t slot = slotOfId(id);
  if (slot < 0) return;
  Obj& o = objs_[slot];
  o.x = x;
  o.y = y;
  if (cellOf(x, y) != o.cell) {
    unplace(slot);
    place(slot);
  }
  if (watchers_.empty()) return;
  std::vector<std::pair<std::shared_ptr<AoiCallback>, bool>> calls;
  for (auto& [wid, w] : watchers_) {
    if (!(w.mask & o.type)) continue;
    const bool now = w.contains(x, y);
    const bool was = w.inside.count(id) != 0;
    if (now && !was) {
      w.inside.insert(id);
      calls.push_back({w.enter, true});
    } else if (!now && was) {
      w.inside.erase(id);
      calls.push_back({w.leave, false});
    }
  }
  for (const auto& c : calls) notify(c.first, {id});
}

void AoiGridManager::setObjVolume(AoiId id, double volume) {
  if (const int32_t slot = slotOfId(id); slot >= 0) objs_[size_t(slot)].volume = std::max(volume, 0.0);
}

void AoiGridManager::removeObj(AoiId id) {
  const int32_t slot = slotOfId(id);
  if (slot < 0) return;
  unplace(slot);
  objs_[size_t(slot)].id = 0;
  free_.push_back(slot);
  --live_;
  if (watchers_.empty()) return;
  std::vector<std::shared_ptr<AoiCallback>> calls;
  for (auto& [wid, w] : watchers_)
    if (w.inside.erase(id)) calls.push_back(w.leave);
  for (const auto& cb : calls) notify(cb, {id});
}

template <class F>
void AoiGridManager::forCells(double x0, double y0, double x1, double y1, uint32_t mask, F&& f) const {
  if (!isInitialized()) return;
  const int cx0 = clampedCell(columnsIn(x0), lastColumn_);
  const int cx1 = clampedCell(columnsIn(x1), lastColumn_);
  const int cy0 = clampedCell(rowsIn(y0), lastRow_);
  const int cy1 = clampedCell(rowsIn(y1), lastRow_);
  if (cx0 > cx1) return;  // a box of negative width covers no cell
  for (int cy = cy0; cy <= cy1; ++cy) {
    const size_t row = size_t(cy) * size_t(columns_);
    forMembers(row + size_t(cx0), row + size_t(cx1), [&](int32_t slot) {
      if (objs_[slot].type & mask) f(objs_[slot]);
    });
  }
}

AoiIdList AoiGridManager::collectInWatcher(const Watcher& w) const {
  AoiIdList out;
  forCells(w.x - w.hw, w.y - w.hh, w.x + w.hw, w.y + w.hh, w.mask, [&](const Obj& o) {
    if (w.contains(o.x, o.y)) out.push_back(o.id);
  });
  std::sort(out.begin(), out.end());
  return out;
}

AoiId AoiGridManager::addWatcher(double x, double y, double halfWidth, double halfHeight, uint32_t mask,
                                 AoiCallback enter, AoiCallback leave) {
  if (!isInitialized()) return 0;
  const AoiId id = nextWatcherId_++;
  Watcher w{x, y, std::abs(halfWidth), std::abs(halfHeight), mask,
            std::make_shared<AoiCallback>(std::move(enter)), std::make_shared<AoiCallback>(std::move(leave)), {}};
  AoiIdList inside = collectInWatcher(w);
  w.inside.insert(inside.begin(), inside.end());
  auto cb = w.enter;
  watchers_.emplace(id, std::move(w));
  notify(cb, inside);
  return id;
}

void AoiGridManager::updateWatcher(AoiId id, double x, double y) {
  auto it = watchers_.find(id);
  if (it == watchers_.end()) return;
  Watcher& w = it->second;
  w.x = x;
  w.y = y;
  AoiIdList now = collectInWatcher(w);
  AoiIdList entered, left;
  for (AoiId o : now)
    if (!w.inside.count(o)) entered.push_back(o);
  std::unordered_set<AoiId> nowSet(now.begin(), now.end());
  for (AoiId o : w.inside)
    if (!nowSet.count(o)) left.push_back(o);
  std::sort(left.begin(), left.end());
  w.inside.swap(nowSet);
  auto enter = w.enter, leave = w.leave;
  notify(leave, left);
  notify(enter, entered);
}

void AoiGridManager::removeWatcher(AoiId id) { watchers_.erase(id); }

AoiIdList AoiGridManager::queryObjs(AoiId watcher) const {
  auto it = watchers_.find(watcher);
  if (it == watchers_.end()) return {};
  AoiIdList out(it->second.inside.begin(), it->second.inside.end());
  std::sort(out.begin(), out.end());
  return out;
}

AoiIdList AoiGridManager::querObjByRect(double x, double y, double width, double height, uint32_t mask,
                                        double maxVolume) const {
  AoiIdList out;
  const double x0 = std::min(x, x + width), x1 = std::max(x, x + width);
  const double y0 = std::min(y, y + height), y1 = std::max(y, y + height);
  const double m = std::max(maxVolume, 0.0);
  forCells(x0 - m, y0 - m, x1 + m, y1 + m, mask, [&](const Obj& o) {
    const double gx = std::max({x0 - o.x, 0.0, o.x - x1}), gy = std::max({y0 - o.y, 0.0, o.y - y1});
    if (gx * gx + gy * gy <= o.volume * o.volume) out.push_back(o.id);
  });
  std::sort(out.begin(), out.end());
  return out;
}

AoiIdList AoiGridManager::querObjByCircle(double x, double y, double radius, uint32_t mask, double maxVolume) const {
  AoiIdList out;
  const double reach = radius + std::max(maxVolume, 0.0);
  forCells(x - reach, y - reach, x + reach, y + reach, mask, [&](const Obj& o) {
    if (sq(radius + o.volume) > sq(o.x - x) + sq(o.y - y)) out.push_back(o.id);
  });
  std::sort(out.begin(), out.end());
  return out;
}

AoiIdList AoiGridManager::querObjBySkewRect(double x, double y, double dx, double dy, double width, uint32_t mask,
                                            double maxVolume) const {
  AoiIdList out;
  const double m = std::max(maxVolume, 0.0) + std::abs(width) / 2;
  forCells(std::min(x, dx) - m, std::min(y, dy) - m, std::max(x, dx) + m, std::max(y, dy) + m, mask,
           [&](const Obj& o) {
             if (inSkewRect(x, y, dx, dy, width, o.x, o.y, o.volume)) out.push_back(o.id);
           });
  std::sort(out.begin(), out.end());
  return out;
}

AoiIdList AoiGridManager::querObjBySector(double x, double y, double dx, double dy, double angle, uint32_t mask,
                                          double maxVolume) const {
  AoiIdList out;
  const double reach = std::hypot(dx - x, dy - y) + std::max(maxVolume, 0.0);
  forCells(x - reach, y - reach, x + reach, y + reach, mask, [&](const Obj& o) {
    if (inSector(x, y, dx, dy, angle, o.x, o.y, o.volume)) out.push_back(o.id);
  });
  std::sort(out.begin(), out.end());
  return out;
}

AoiId AoiGridManager::queryNearestObject(double x, double y, double range, uint32_t mask) const {
  if (!isInitialized()) return 0;
  const int rx = std::max(0, int(columnsIn(range))), ry = std::max(0, int(rowsIn(range)));
  const int c = cellOf(x, y);
  const int cx = c % columns_, cy = c / columns_;
  AoiId best = 0;
  double bestD = 0;
  const int x0 = std::max(0, cx - rx), x1 = std::min(columns_ - 1, cx + rx);
  if (x0 > x1) return 0;
  for (int yy = std::max(0, cy - ry); yy <= std::min(rows_ - 1, cy + ry); ++yy) {
    const size_t row = size_t(yy) * size_t(columns_);
    forMembers(row + size_t(x0), row + size_t(x1), [&](int32_t slot) {
      const Obj& o = objs_[slot];
      if (!(o.type & mask)) return;
      const double d = sq(o.x - x) + sq(o.y - y);
      if (best == 0 || d < bestD || (d == bestD && o.id < best)) {
        best = o.id;
        bestD = d;
      }
    });
  }
  return best;
}

}  // namespace cc
