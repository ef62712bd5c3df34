// Grid path search on a MapData.
//
// Moves go to the eight neighbours; a straight step costs 1, a diagonal step
// sqrt(2), and a diagonal step is allowed only when both cells beside it are
// open (the server checks moves by the same rule). The search answers a
// shortest path or nothing, never part of one: a target in another connected
// area, or a blocked target, is refused before any search. The goal is the
// square of cells within `range` of the target on both axes; the path ends at
// the first cell of it. Paths are lists of cells, each one step from the
// last. Straightening picks, among the equally short paths, one whose
// diagonal steps are spread evenly along each straight stretch.
//
// MapAStar is the call surface the game uses (pixels where a call says so:
// x to the right, y up from the bottom of the map); every call fills a
// MapPointList, which the caller reads before the next call.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/native/MapData.h"

namespace cc {

struct MapPoint {
  double x = 0;
  double y = 0;
  bool operator==(const MapPoint& o) const { return x == o.x && y == o.y; }
};

class MapPointList {
 public:
  int getPointCount() const { return int(points_.size()); }
  // Point i (from 0); a point at (0, 0) for an index out of range.
  MapPoint getPoint(int i) const { return i >= 0 && i < int(points_.size()) ? points_[i] : MapPoint{}; }
  void clear() { points_.clear(); }
  void add(double x, double y) { points_.push_back({x, y}); }
  std::vector<MapPoint>& points() { return points_; }
  const std::vector<MapPoint>& points() const { return points_; }

 private:
  std::vector<MapPoint> points_;
};

struct GridCell {
  int x = 0;
  int y = 0;
  bool operator==(const GridCell& o) const { return x == o.x && y == o.y; }
};

class GridPathSearch {
 public:
  GridPathSearch() = default;
  GridPathSearch(const GridPathSearch&) = delete;  // the heap points into its own store
  GridPathSearch& operator=(const GridPathSearch&) = delete;

  // Fills `out` with the cells from start to the first goal cell and answers
  // true; answers false with `out` empty when no path exists.
  bool find(const MapData& map, GridCell start, GridCell target, int range, bool straighten,
            std::vector<GridCell>& out);
  // Cells expanded by the last search (for benchmarks and tests).
  int expanded() const { return expanded_; }

  // The one search object of the main thread.
  static GridPathSearch& shared();

  // Length of a cell path with the step costs above.
  static double pathLength(const std::vector<GridCell>& cells);
  // Whether one step between neighbouring cells is allowed on `map` now.
  static bool stepAllowed(const MapData& map, GridCell from, GridCell to);

 private:
  // An open cell: its estimate f = g + h, and h (among equal estimates the
  // one nearest the goal, so the deepest, comes first). A cell pushed again
  // with a shorter way keeps its h, so its better entry always leaves first
  // and the stale one finds the cell closed.
  struct OpenEntry {
    double f;
    float h;
    int32_t idx;
  };
  void openPush(OpenEntry e);
  OpenEntry openPop();
  void reset(size_t cells);
  bool isGoal(int x, int y) const;
  double heuristic(int x, int y) const;
  void push(int32_t idx, int x, int y, double g, int32_t parent);
  // Offers a cell found from an expanded one: pushed when it is new or now
  // reached by a shorter way.
  void offer(int32_t idx, int x, int y, double g, int32_t parent);
  // Starts fetching what an offer of the cell reads.
  void fetchRecord(int32_t idx) const;
  int32_t jump(int x, int y, int dx, int dy, int& jx, int& jy) const;
  // The diagonal from an expanded cell in direction (dx, dy): every cell on
  // it that a straight scan leaves from is passed through, not pushed, and
  // what its scans find is offered at once.
  void sweepDiagonal(int x, int y, int dx, int dy, double g, int32_t from);
  bool jumpStraightH(int x, int y, int dx, int& jx) const;
  bool jumpStraightV(int x, int y, int dy, int& jy) const;
  void straightenPath(const MapData& map, std::vector<GridCell>& cells) const;

  const uint8_t* walk_ = nullptr;
  const MapData* map_ = nullptr;
  // The landmark marks of the cells (16 bytes a cell in either form) when
  // the goal has all of its own, else null; one of the two forms.
  const char* marks_ = nullptr;
  const float* landmarks_ = nullptr;
  const float* goalMarks_ = nullptr;
  const uint16_t* narrow_ = nullptr;
  const uint16_t* goalNarrow_ = nullptr;
  int stride_ = 0;
  double invStride_ = 0;  // rows of an index by one multiply
  int tx_ = 0, ty_ = 0, range_ = 0;
  // What the search knows of a cell, in one place (16 bytes: one read per
  // cell touched): its distance, its parent and its state (the generation,
  // +1 when closed). A cell reached through a diagonal cell lies off both
  // the straight lines and the diagonals of its parent: the way between
  // them is the diagonal first, then the straight line.
  struct Visit {
    double g = 0;
    int32_t parent = -1;
    uint32_t state = 0;
  };
  std::vector<Visit> visits_;
  uint32_t gen_ = 0;
  // The open list's heap: heap_[0] is its top, and the four children of
  // entry i, heap_[4i + 1 .. 4i + 4], fill one 64-byte line of store_.
  std::vector<OpenEntry> store_;
  // Cells found with the estimate of the cell being expanded: none of the
  // open list can come before them, so they skip it and are taken first,
  // the last found first.
  std::vector<OpenEntry> level_;
  double levelF_ = 0;
  OpenEntry* heap_ = nullptr;
  size_t openSize_ = 0, openCap_ = 0;
  void openGrow();
  int expanded_ = 0;
};

class MapAStar {
 public:
  // Grid path from cell to cell; the list gets the cells on success.
  static bool pathFind(const MapData* map, int startGridX, int startGridY, int targetGridX, int targetGridY,
                       int targetGridRange, bool isOptimize, MapPointList* list);
  // Straight walk from the start pixel towards the end pixel in steps of
  // `stepDis` pixels; true when it arrives within `endRange` pixels of the end.
  // The list gets one point: where the walk ended (the start when its first
  // step is blocked).
  static bool directWalk(const MapData* map, double startX, double startY, double endX, double endY,
                         double endRange, double stepDis, MapPointList* list);
  // From the start pixel towards the end pixel in steps of `stepDis`, the
  // first point on a walkable cell (the start itself counts). The list gets
  // that point, or the start when there is none (false).
  static bool firstPoint(const MapData* map, double startX, double startY, double endX, double endY,
                         double stepDis, MapPointList* list);

  // Pixel to cell and cell centre to pixel on a map (rows from the top).
  static GridCell cellOf(const MapData& map, double x, double y);
  static MapPoint centreOf(const MapData& map, int gx, int gy);
};

}  // namespace cc
