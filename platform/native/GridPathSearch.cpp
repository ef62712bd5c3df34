#include "platform/native/GridPathSearch.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <optional>

#include <emmintrin.h>

namespace cc {

namespace {

constexpr double kSqrt2 = 1.4142135623730951;

int sign(int v) { return (v > 0) - (v < 0); }

// Whether a leaves the open list before b: the smaller f, then the smaller h.
// Worked out without branches (the open list's choices between children are
// not foreseeable).
bool before(const auto& a, const auto& b) { return (a.f < b.f) | ((a.f == b.f) & (a.h < b.h)); }

}  // namespace

GridPathSearch& GridPathSearch::shared() {
  static GridPathSearch search;
  return search;
}

bool GridPathSearch::stepAllowed(const MapData& map, GridCell from, GridCell to) {
  int dx = to.x - from.x, dy = to.y - from.y;
  if (std::abs(dx) > 1 || std::abs(dy) > 1 || (dx == 0 && dy == 0)) return false;
  if (!map.isTileCanWalk(to.x, to.y)) return false;
  if (dx != 0 && dy != 0)
    return map.isTileCanWalk(from.x + dx, from.y) && map.isTileCanWalk(from.x, from.y + dy);
  return true;
}

double GridPathSearch::pathLength(const std::vector<GridCell>& cells) {
  int straight = 0, diagonal = 0;
  for (size_t i = 1; i < cells.size(); ++i) {
    if (cells[i].x != cells[i - 1].x && cells[i].y != cells[i - 1].y)
      ++diagonal;
    else
      ++straight;
  }
  return straight + diagonal * kSqrt2;
}

void GridPathSearch::reset(size_t cells) {
  if (visits_.size() != cells) {
    visits_.assign(cells, Visit{});
    gen_ = 0;
  }
  if (gen_ >= 0xfffffff0u) {
    for (Visit& n : visits_) n.state = 0;
    gen_ = 0;
  }
  gen_ += 2;
  openSize_ = 0;
  expanded_ = 0;
}

bool GridPathSearch::isGoal(int x, int y) const {
  // In 64 bits: no pair of ints has a difference that wraps.
  return std::llabs(int64_t(x) - tx_) <= range_ && std::llabs(int64_t(y) - ty_) <= range_;
}

[[gnu::always_inline]] inline double GridPathSearch::heuristic(int x, int y) const {
  const int dx = std::max(0, std::abs(x - tx_) - range_);
  const int dy = std::max(0, std::abs(y - ty_) - range_);
  const int lo = std::min(dx, dy), hi = std::max(dx, dy);
  const double octile = (hi - lo) + lo * kSqrt2;
  if (goalNarrow_) {
    // Exact integer distances: the largest difference from the goal's, a
    // lower bound with no rounding but the final division's (a hair of
    // margin covers it). A cell some landmark does not reach takes the
    // octile distance alone.
    static_assert(MapData::kNarrowLandmarks == 8);
    const __m128i n = _mm_loadu_si128(reinterpret_cast<const __m128i*>(narrow_ + size_t((y + 1) * stride_ + x + 1) * 8));
    const __m128i t = _mm_loadu_si128(reinterpret_cast<const __m128i*>(goalNarrow_));
    if (_mm_movemask_epi8(_mm_cmpeq_epi16(n, _mm_set1_epi16(-1)))) return octile;
    // |t - n| unsigned, then the largest of the eight (as signed after a flip of the top bit).
    const __m128i flip = _mm_set1_epi16(-0x8000);
    __m128i d = _mm_xor_si128(_mm_or_si128(_mm_subs_epu16(t, n), _mm_subs_epu16(n, t)), flip);
    d = _mm_max_epi16(d, _mm_shuffle_epi32(d, 0x4e));
    d = _mm_max_epi16(d, _mm_shuffle_epi32(d, 0xb1));
    d = _mm_max_epi16(d, _mm_shufflelo_epi16(d, 0xb1));
    const int best = (_mm_cvtsi128_si32(d) & 0xffff) ^ 0x8000;
    return std::max(octile, best * (1.0 / MapData::kNarrowUnitsPerStep) - 1e-7);
  }
  if (goalMarks_) {
    // Landmark differences are lower bounds too (the goal's marks are all
    // known); a small margin covers the rounding of the stored distances.
    // Worked out without branches, a cell without a mark of some landmark
    // taking the octile distance alone.
    const float* n = landmarks_ + size_t((y + 1) * stride_ + x + 1) * MapData::kLandmarks;
    double best = 0;
    bool unmarked = false;
    for (int k = 0; k < MapData::kLandmarks; ++k) {
      unmarked |= n[k] < 0;
      best = std::max(best, std::abs(double(goalMarks_[k]) - double(n[k])));
    }
    if (!unmarked) return std::max(octile, best - 0.01);
  }
  return octile;
}

[[gnu::always_inline]] inline void GridPathSearch::push(int32_t idx, int x, int y, double g, int32_t parent) {
  visits_[idx].g = g;
  visits_[idx].parent = parent;
  visits_[idx].state = gen_;
  const double h = heuristic(x, y);
  const OpenEntry e{g + h, float(h), idx};
  // No estimate is below the one being expanded: a cell that equals it (up
  // to the rounding of sums of steps) comes next in any case.
  if (e.f <= levelF_ + 1e-9)
    level_.push_back(e);
  else
    openPush(e);
}

// The open list is a four-way heap: half the levels of a binary one, and
// the four children of an entry share a cache line.
void GridPathSearch::openGrow() {
  const size_t cap = std::max<size_t>(1024, openCap_ * 2);
  std::vector<OpenEntry> fresh(cap + 8);
  const auto line = (reinterpret_cast<std::uintptr_t>(fresh.data()) + 63) & ~std::uintptr_t{63};
  OpenEntry* base = reinterpret_cast<OpenEntry*>(line) + 3;
  if (openSize_) std::copy(heap_, heap_ + openSize_, base);
  store_.swap(fresh);
  heap_ = base;
  openCap_ = cap;
}

void GridPathSearch::openPush(OpenEntry e) {
  if (openSize_ == openCap_) openGrow();
  OpenEntry* h = heap_;
  size_t i = openSize_++;
  while (i > 0) {
    const size_t up = (i - 1) >> 2;
    if (!before(e, h[up])) break;
    h[i] = h[up];
    i = up;
  }
  h[i] = e;
}

GridPathSearch::OpenEntry GridPathSearch::openPop() {
  OpenEntry* h = heap_;
  const OpenEntry top = h[0];
  const size_t n = --openSize_;
  if (n == 0) return top;
  const OpenEntry last = h[n];
  size_t i = 0;
  for (;;) {
    const size_t c = 4 * i + 1;
    if (c >= n) break;
    // The first of the children that leaves before the others; with all four
    // there, two pairs and their winners, with no branch.
    size_t best = c;
    if (c + 4 <= n) {
      const size_t a = c + size_t(before(h[c + 1], h[c]));
      const size_t b = c + 2 + size_t(before(h[c + 3], h[c + 2]));
      const size_t pick[2] = {a, b};
      best = pick[before(h[b], h[a])];
    } else {
      for (size_t k = c + 1; k < n; ++k)
        if (before(h[k], h[best])) best = k;
    }
    if (!before(h[best], last)) break;
    h[i] = h[best];
    i = best;
  }
  h[i] = last;
  return top;
}

namespace {

// 64 bits of a line starting at bit `pos`.
inline uint64_t bitsAt(const uint64_t* line, int pos) {
  const int i = pos >> 6, off = pos & 63;
  return off ? (line[i] >> off) | (line[i + 1] << (64 - off)) : line[i];
}

// Scans a line from bit `pos` towards higher bits. Stops at the first cell
// that is blocked (answer -1), has an open side cell whose predecessor on the
// same side is blocked (a jump point), or is the first goal cell `goal`.
[[gnu::always_inline]] inline int scanForward(const uint64_t* line, const uint64_t* side1, const uint64_t* side2, int pos, int goal) {
  for (int p = pos + 1;; p += 64) {
    const uint64_t open = bitsAt(line, p);
    const uint64_t a = bitsAt(side1, p), ap = bitsAt(side1, p - 1);
    const uint64_t b = bitsAt(side2, p), bp = bitsAt(side2, p - 1);
    const uint64_t stops = ~open | (a & ~ap) | (b & ~bp);
    if (stops) {
      const int q = p + __builtin_ctzll(stops);
      if (goal < q) return goal;
      return (open >> (q - p)) & 1 ? q : -1;
    }
    if (goal < p + 64) return goal;
  }
}

// The same towards lower bits.
[[gnu::always_inline]] inline int scanBackward(const uint64_t* line, const uint64_t* side1, const uint64_t* side2, int pos, int goal) {
  for (int p = pos - 1;; p -= 64) {
    const int lo = p - 63;
    const uint64_t open = bitsAt(line, lo);
    const uint64_t a = bitsAt(side1, lo), an = bitsAt(side1, lo + 1);
    const uint64_t b = bitsAt(side2, lo), bn = bitsAt(side2, lo + 1);
    const uint64_t stops = ~open | (a & ~an) | (b & ~bn);
    if (stops) {
      const int q = lo + 63 - __builtin_clzll(stops);
      if (goal > q) return goal;
      return (open >> (q - lo)) & 1 ? q : -1;
    }
    if (goal > p - 64) return goal;
  }
}

constexpr int kNoGoalUp = 1 << 30;
constexpr int kNoGoalDown = -(1 << 30);

}  // namespace

namespace {

// A straight scan along one line of the grid (a row, or a column) from `at`
// in direction `dir`, with the lines on either side; `target` is the goal's
// place along the line and `band` whether the line passes within the goal's
// range. The bit index where the scan stops, or -1.
template <class Bits>
[[gnu::always_inline]] inline int scanLine(Bits line, Bits before, Bits after, int at, int dir, int target, bool band, int range) {
  constexpr int off = MapData::kBitOffset;
  if (dir > 0) {
    const int goal = band && target + range > at ? std::max(at + 1, target - range) + off : kNoGoalUp;
    return scanForward(line, before, after, at + off, goal);
  }
  const int goal = band && target - range < at ? std::min(at - 1, target + range) + off : kNoGoalDown;
  return scanBackward(line, before, after, at + off, goal);
}

}  // namespace

[[gnu::always_inline]] inline bool GridPathSearch::jumpStraightH(int x, int y, int dx, int& jx) const {
  const int q = scanLine(map_->rowBits(y), map_->rowBits(y - 1), map_->rowBits(y + 1), x, dx, tx_,
                         std::abs(y - ty_) <= range_, range_);
  if (q < 0) return false;
  jx = q - MapData::kBitOffset;
  return true;
}

[[gnu::always_inline]] inline bool GridPathSearch::jumpStraightV(int x, int y, int dy, int& jy) const {
  const int q = scanLine(map_->colBits(x), map_->colBits(x - 1), map_->colBits(x + 1), y, dy, ty_,
                         std::abs(x - tx_) <= range_, range_);
  if (q < 0) return false;
  jy = q - MapData::kBitOffset;
  return true;
}

[[gnu::always_inline]] inline void GridPathSearch::fetchRecord(int32_t idx) const {
  __builtin_prefetch(&visits_[idx]);
  if (marks_) __builtin_prefetch(marks_ + size_t(idx) * 16);
}

[[gnu::always_inline]] inline void GridPathSearch::offer(int32_t idx, int x, int y, double g, int32_t parent) {
  // A push reads the cell's landmark marks: fetched while its record is read.
  if (marks_) __builtin_prefetch(marks_ + size_t(idx) * 16);
  if (visits_[idx].state == gen_ + 1) return;
  if (visits_[idx].state != gen_ || g < visits_[idx].g - 1e-9) push(idx, x, y, g, parent);
}

// A cell on the diagonal would be a jump point whose expansion scans on
// along the same three directions; that expansion is done here, at once.
// The cell itself keeps its distance (a later, longer way to it stops
// there, as a jump point reached no shorter would not be pushed again) but
// never enters the open list.
void GridPathSearch::sweepDiagonal(int x, int y, int dx, int dy, double g, int32_t from) {
  for (int k = 1;; ++k) {
    const uint8_t* p = walk_ + (y + 1) * stride_ + x + 1;
    if (!(p[dx] && p[dy * stride_] && p[dy * stride_ + dx])) return;
    x += dx;
    y += dy;
    const double gd = g + k * kSqrt2;
    const int32_t d = (y + 1) * stride_ + x + 1;
    if (isGoal(x, y)) return offer(d, x, y, gd, from);
    // The cell's record is read when a scan finds something: fetched while
    // the scans run.
    __builtin_prefetch(&visits_[d]);
    int jx, jy;
    const bool h = jumpStraightH(x, y, dx, jx);
    const bool v = jumpStraightV(x, y, dy, jy);
    if (!h && !v) continue;
    const int32_t hi = h ? (y + 1) * stride_ + jx + 1 : -1;
    const int32_t vi = v ? (jy + 1) * stride_ + x + 1 : -1;
    if (h) fetchRecord(hi);
    if (v) fetchRecord(vi);
    if (visits_[d].state == gen_ + 1 || (visits_[d].state == gen_ && visits_[d].g <= gd + 1e-9)) return;  // reached no longer before
    // Kept as a straight diagonal from here: should the cell also wait in
    // the open list, its expansion then reads this shorter way.
    visits_[d].g = gd;
    visits_[d].parent = from;
    visits_[d].state = gen_;
    if (h) offer(hi, jx, y, gd + std::abs(jx - x), from);
    if (v) offer(vi, x, jy, gd + std::abs(jy - y), from);
  }
}

// The next jump point from (x, y) in direction (dx, dy): its index, or -1.
int32_t GridPathSearch::jump(int x, int y, int dx, int dy, int& jx, int& jy) const {
  if (dy == 0) {
    if (!jumpStraightH(x, y, dx, jx)) return -1;
    jy = y;
  } else if (dx == 0) {
    if (!jumpStraightV(x, y, dy, jy)) return -1;
    jx = x;
  } else {
    for (;;) {
      const uint8_t* p = walk_ + (y + 1) * stride_ + x + 1;
      if (!(p[dx] && p[dy * stride_] && p[dy * stride_ + dx])) return -1;
      x += dx;
      y += dy;
      if (isGoal(x, y)) break;
      int t;
      if (jumpStraightH(x, y, dx, t) || jumpStraightV(x, y, dy, t)) break;
    }
    jx = x;
    jy = y;
  }
  return (jy + 1) * stride_ + jx + 1;
}

bool GridPathSearch::find(const MapData& map, GridCell start, GridCell target, int range, bool straighten,
                          std::vector<GridCell>& out) {
  out.clear();
  expanded_ = 0;
  // A goal off the grid is refused: the search and its estimates only ever
  // take differences of cells of the grid, which cannot wrap.
  if (!map.inside(start.x, start.y) || !map.inside(target.x, target.y)) return false;
  // A range past the grid's size takes in the whole grid all the same.
  range = std::clamp(range, 0, std::max(map.width(), map.height()));
  tx_ = target.x;
  ty_ = target.y;
  range_ = range;
  if (isGoal(start.x, start.y)) {
    out.push_back(start);
    return true;
  }

  // Refuse at once what cannot be reached: no open goal cell in the start's area.
  const auto& comp = map.components();
  const int startComp = map.isTileCanWalk(start.x, start.y) ? comp[map.index(start.x, start.y)] : -1;
  bool reachable = false;
  for (int y = std::max(0, ty_ - range); y <= std::min(map.height() - 1, ty_ + range) && !reachable; ++y)
    for (int x = std::max(0, tx_ - range); x <= std::min(map.width() - 1, tx_ + range); ++x)
      if (map.isTileCanWalk(x, y) && (startComp < 0 || comp[map.index(x, y)] == startComp)) {
        reachable = true;
        break;
      }
  if (!reachable) return false;

  walk_ = map.walkGrid();
  map_ = &map;
  const MapData::Landmarks* marks = range == 0 ? map.landmarks() : nullptr;
  const size_t goalAt = size_t(map.index(tx_, ty_));
  landmarks_ = marks ? marks->wide : nullptr;
  goalMarks_ = landmarks_ ? landmarks_ + goalAt * MapData::kLandmarks : nullptr;
  for (int k = 0; goalMarks_ && k < MapData::kLandmarks; ++k)
    if (goalMarks_[k] < 0) goalMarks_ = nullptr;  // a goal some landmark does not reach
  narrow_ = marks ? marks->narrow : nullptr;
  goalNarrow_ = narrow_ ? narrow_ + goalAt * MapData::kNarrowLandmarks : nullptr;
  for (int k = 0; goalNarrow_ && k < MapData::kNarrowLandmarks; ++k)
    if (goalNarrow_[k] == MapData::kNarrowUnknown) goalNarrow_ = nullptr;
  static_assert(sizeof(float) * MapData::kLandmarks == 16 && sizeof(uint16_t) * MapData::kNarrowLandmarks == 16);
  marks_ = goalNarrow_ ? reinterpret_cast<const char*>(narrow_)
                       : (goalMarks_ ? reinterpret_cast<const char*>(landmarks_) : nullptr);
  stride_ = map.stride();
  invStride_ = 1.0 / stride_;
  reset(size_t(map.stride()) * size_t(map.height() + 2));
  const int32_t startIdx = map.index(start.x, start.y);
  level_.clear();
  levelF_ = -1;
  push(startIdx, start.x, start.y, 0, -1);

  // Index to cell: the row by a multiply (exact for any map's size), not a division.
  auto rowOf = [this](int32_t idx) { return int((idx + 0.5) * invStride_); };
  int32_t goalIdx = -1;
  while (openSize_ > 0 || !level_.empty()) {
    OpenEntry e;
    if (!level_.empty()) {
      e = level_.back();
      level_.pop_back();
    } else {
      e = openPop();
      // The next top's record is read by the next round unless this one
      // finds cells at its own estimate: fetched while this one runs.
      if (openSize_ > 0) __builtin_prefetch(&visits_[heap_[0].idx]);
    }
    levelF_ = e.f;
    if (visits_[e.idx].state != gen_) continue;  // closed (a stale entry)
    visits_[e.idx].state = gen_ + 1;
    ++expanded_;
    const double g = visits_[e.idx].g;
    const int row = rowOf(e.idx);
    const int x = e.idx - row * stride_ - 1, y = row - 1;
    if (isGoal(x, y)) {
      goalIdx = e.idx;
      break;
    }

    int dirs[8][2];
    int n = 0;
    const int32_t par = visits_[e.idx].parent;
    auto open = [&](int cx, int cy) { return walk_[(cy + 1) * stride_ + cx + 1] != 0; };
    if (par < 0) {
      static const int all[8][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}, {1, 1}, {1, -1}, {-1, 1}, {-1, -1}};
      for (auto& d : all) {
        dirs[n][0] = d[0];
        dirs[n++][1] = d[1];
      }
    } else {
      // The way in: the last step from the parent, which for a cell reached
      // through a diagonal cell is along the longer of the two axes.
      const int prow = rowOf(par);
      const int ax = x - (par - prow * stride_ - 1), ay = y - (prow - 1);
      int dx = sign(ax), dy = sign(ay);
      if (dx != 0 && dy != 0 && std::abs(ax) != std::abs(ay)) (std::abs(ax) > std::abs(ay) ? dy : dx) = 0;
      auto add = [&](int a, int b) {
        dirs[n][0] = a;
        dirs[n++][1] = b;
      };
      if (dx != 0 && dy != 0) {
        add(dx, 0);
        add(0, dy);
        add(dx, dy);
      } else if (dx != 0) {
        add(dx, 0);
        for (int side : {-1, 1})
          if (open(x, y + side) && !open(x - dx, y + side)) {
            add(0, side);
            add(dx, side);
          }
      } else {
        add(0, dy);
        for (int side : {-1, 1})
          if (open(x + side, y) && !open(x + side, y - dy)) {
            add(side, 0);
            add(side, dy);
          }
      }
    }

    // The straight jumps read the map alone: all made first, so the records
    // of the cells they find are fetched while the diagonals are swept; the
    // cells are offered in the directions' order all the same.
    int32_t jumped[8];
    int jxs[8], jys[8];
    for (int k = 0; k < n; ++k) {
      if (dirs[k][0] != 0 && dirs[k][1] != 0) continue;
      jumped[k] = jump(x, y, dirs[k][0], dirs[k][1], jxs[k], jys[k]);
      if (jumped[k] >= 0) fetchRecord(jumped[k]);
    }
    for (int k = 0; k < n; ++k) {
      if (dirs[k][0] != 0 && dirs[k][1] != 0) {
        sweepDiagonal(x, y, dirs[k][0], dirs[k][1], g, e.idx);
        continue;
      }
      const int32_t j = jumped[k];
      if (j >= 0) offer(j, jxs[k], jys[k], g + std::max(std::abs(jxs[k] - x), std::abs(jys[k] - y)), e.idx);
    }
  }
  if (goalIdx < 0) return false;

  std::vector<int32_t> chain;
  for (int32_t i = goalIdx; i >= 0; i = visits_[i].parent) chain.push_back(i);
  std::reverse(chain.begin(), chain.end());
  out.push_back(start);
  for (size_t k = 1; k < chain.size(); ++k) {
    const int x = chain[k] % stride_ - 1, y = chain[k] / stride_ - 1;
    GridCell c = out.back();
    // Diagonally until in line, then straight on.
    while (c.x != x || c.y != y) {
      c.x += sign(x - c.x);
      c.y += sign(y - c.y);
      out.push_back(c);
    }
  }
  if (straighten) straightenPath(map, out);
  return true;
}

// Replaces each stretch that is already as short as the direct octile way
// between its ends by the evenly spread line between them, when that line is
// open. Lengths stay exactly the same.
void GridPathSearch::straightenPath(const MapData& map, std::vector<GridCell>& cells) const {
  if (cells.size() < 3) return;
  // Corners: the ends and every cell where the step direction changes.
  std::vector<size_t> corners{0};
  for (size_t i = 1; i + 1 < cells.size(); ++i) {
    if (cells[i].x - cells[i - 1].x != cells[i + 1].x - cells[i].x ||
        cells[i].y - cells[i - 1].y != cells[i + 1].y - cells[i].y)
      corners.push_back(i);
  }
  corners.push_back(cells.size() - 1);
  if (corners.size() < 3) return;
  // Diagonal steps before each cell.
  std::vector<int> diag(cells.size(), 0);
  for (size_t i = 1; i < cells.size(); ++i)
    diag[i] = diag[i - 1] + (cells[i].x != cells[i - 1].x && cells[i].y != cells[i - 1].y);

  auto taut = [&](size_t a, size_t b) {
    int adx = std::abs(cells[b].x - cells[a].x), ady = std::abs(cells[b].y - cells[a].y);
    int steps = int(b - a), d = diag[b] - diag[a];
    return steps == std::max(adx, ady) && d == std::min(adx, ady);
  };
  // A step between neighbouring cells of the path's box, read from the
  // bordered walk grid directly.
  const uint8_t* walk = map.walkGrid();
  const int stride = map.stride();
  auto openAt = [&](int x, int y) { return walk[(y + 1) * stride + x + 1] != 0; };
  auto stepOpen = [&](GridCell from, GridCell to) {
    if (!openAt(to.x, to.y)) return false;
    return from.x == to.x || from.y == to.y || (openAt(to.x, from.y) && openAt(from.x, to.y));
  };
  auto line = [&](GridCell from, GridCell to, std::vector<GridCell>* emit) {
    int adx = std::abs(to.x - from.x), ady = std::abs(to.y - from.y);
    int sx = sign(to.x - from.x), sy = sign(to.y - from.y);
    int major = std::max(adx, ady), minor = std::min(adx, ady);
    bool xMajor = adx >= ady;
    GridCell c = from;
    int prevMinor = 0;
    for (int k = 1; k <= major; ++k) {
      int m = int((2LL * k * minor + major) / (2LL * major));
      GridCell next = c;
      if (xMajor) {
        next.x += sx;
        next.y += (m - prevMinor) * sy;
      } else {
        next.y += sy;
        next.x += (m - prevMinor) * sx;
      }
      if (!stepOpen(c, next)) return false;
      if (emit) emit->push_back(next);
      prevMinor = m;
      c = next;
    }
    return true;
  };

  std::vector<GridCell> result{cells[0]};
  size_t ci = 0;
  while (ci + 1 < corners.size()) {
    size_t far = ci + 1;
    while (far + 1 < corners.size() && taut(corners[ci], corners[far + 1])) ++far;
    size_t pick = ci + 1;
    for (size_t j = far; j > ci + 1; --j)
      if (line(cells[corners[ci]], cells[corners[j]], nullptr)) {
        pick = j;
        break;
      }
    if (pick == ci + 1) {
      for (size_t i = corners[ci] + 1; i <= corners[pick]; ++i) result.push_back(cells[i]);
    } else {
      line(cells[corners[ci]], cells[corners[pick]], &result);
    }
    ci = pick;
  }
  cells.swap(result);
}

// ---------------------------------------------------------------------------

GridCell MapAStar::cellOf(const MapData& map, double x, double y) {
  return {int(std::floor(x / map.tileWidth())), map.height() - 1 - int(std::floor(y / map.tileHeight()))};
}

MapPoint MapAStar::centreOf(const MapData& map, int gx, int gy) {
  return {map.tileWidth() * (gx + 0.5), map.tileHeight() * (map.height() - gy - 0.5)};
}

bool MapAStar::pathFind(const MapData* map, int startGridX, int startGridY, int targetGridX, int targetGridY,
                        int targetGridRange, bool isOptimize, MapPointList* list) {
  if (!list) return false;
  list->clear();
  if (!map) return false;
  static std::vector<GridCell> cells;
  if (!GridPathSearch::shared().find(*map, {startGridX, startGridY}, {targetGridX, targetGridY}, targetGridRange,
                                     isOptimize, cells))
    return false;
  for (const GridCell& c : cells) list->add(c.x, c.y);
  return true;
}

namespace {

// Whether the segment between two pixels crosses only open cells, stepping
// diagonally through a cell corner only when both cells beside it are open.
// The cell of `a` itself is not tested.
bool segmentOpen(const MapData& map, double ax, double ay, double bx, double by) {
  const double tw = map.tileWidth(), th = map.tileHeight();
  int cx = int(std::floor(ax / tw)), cy = int(std::floor(ay / th));  // rows from the bottom here
  const int ex = int(std::floor(bx / tw)), ey = int(std::floor(by / th));
  const int h = map.height();
  auto open = [&](int x, int yb) { return map.isTileCanWalk(x, h - 1 - yb); };
  const double dx = bx - ax, dy = by - ay;
  const int sx = dx > 0 ? 1 : (dx < 0 ? -1 : 0), sy = dy > 0 ? 1 : (dy < 0 ? -1 : 0);
  const double inf = 1e300;
  double tDeltaX = sx ? tw / std::abs(dx) : inf, tDeltaY = sy ? th / std::abs(dy) : inf;
  double tMaxX = sx > 0 ? ((cx + 1) * tw - ax) / dx : (sx < 0 ? (cx * tw - ax) / dx : inf);
  double tMaxY = sy > 0 ? ((cy + 1) * th - ay) / dy : (sy < 0 ? (cy * th - ay) / dy : inf);
  int guard = std::abs(ex - cx) + std::abs(ey - cy) + 2;
  while ((cx != ex || cy != ey) && guard-- > 0) {
    if (std::abs(tMaxX - tMaxY) < 1e-12) {
      if (!open(cx + sx, cy) || !open(cx, cy + sy)) return false;
      cx += sx;
      cy += sy;
      tMaxX += tDeltaX;
      tMaxY += tDeltaY;
    } else if (tMaxX < tMaxY) {
      cx += sx;
      tMaxX += tDeltaX;
    } else {
      cy += sy;
      tMaxY += tDeltaY;
    }
    if (!open(cx, cy)) return false;
  }
  return true;
}

double defaultStep(const MapData& map, double step) {
  return step > 0 ? step : std::min(map.tileWidth(), map.tileHeight()) / 2.0;
}

// No map is this many steps across: a longer walk is a bad request.
constexpr double kMaxSteps = 1 << 22;

// The number of steps of length `step` that cover `d`, or nothing when the
// request is not a walk on any map (a coordinate that is not a number, an
// endless distance, or more steps than any map holds).
std::optional<int> stepCount(double d, double step) {
  const double n = d > 0 ? std::ceil(d / step) : 0;
  if (!std::isfinite(d) || !std::isfinite(n) || n > kMaxSteps) return std::nullopt;
  return static_cast<int>(n);
}

}  // namespace

bool MapAStar::directWalk(const MapData* map, double startX, double startY, double endX, double endY,
                          double endRange, double stepDis, MapPointList* list) {
  if (!list) return false;
  list->clear();
  if (!map) {
    list->add(startX, startY);
    return false;
  }
  const double d = std::hypot(endX - startX, endY - startY);
  const double step = defaultStep(*map, stepDis);
  const std::optional<int> steps = stepCount(d, step);
  if (!steps || !std::isfinite(startX) || !std::isfinite(startY)) {
    list->add(startX, startY);
    return false;
  }
  if (d <= std::max(endRange, 0.0)) {
    list->add(startX, startY);
    return true;
  }
  const double ux = (endX - startX) / d, uy = (endY - startY) / d;
  double px = startX, py = startY;
  for (int k = 1; k <= *steps; ++k) {
    const double t = k == *steps ? d : std::min(k * step, d);
    const double nx = t >= d ? endX : startX + ux * t, ny = t >= d ? endY : startY + uy * t;
    if (!segmentOpen(*map, px, py, nx, ny)) {
      list->add(px, py);
      return false;
    }
    px = nx;
    py = ny;
    if (t >= d || std::hypot(endX - px, endY - py) <= endRange) {
      list->add(px, py);
      return true;
    }
  }
  list->add(px, py);  // not reached: the last step ends on the target
  return true;
}

bool MapAStar::firstPoint(const MapData* map, double startX, double startY, double endX, double endY,
                          double stepDis, MapPointList* list) {
  if (!list) return false;
  list->clear();
  if (!map) {
    list->add(startX, startY);
    return false;
  }
  const double d = std::hypot(endX - startX, endY - startY);
  const double step = defaultStep(*map, stepDis);
  const std::optional<int> steps = stepCount(d, step);
  if (!steps || !std::isfinite(startX) || !std::isfinite(startY)) {
    list->add(startX, startY);
    return false;
  }
  const int n = *steps;
  for (int k = 0; k <= n; ++k) {
    const double t = std::min(k * step, d);
    const double x = k == n ? endX : startX + (d > 0 ? (endX - startX) * t / d : 0);
    const double y = k == n ? endY : startY + (d > 0 ? (endY - startY) * t / d : 0);
    GridCell c = cellOf(*map, x, y);
    if (map->isTileCanWalk(c.x, c.y)) {
      list->add(x, y);
      return true;
    }
  }
  list->add(startX, startY);
  return false;
}

}  // namespace cc
