// SceneInfoVo: what the client knows about the map it stands in: the scene's
// record, the map layout (size, cell size, cell masks, jump crossings), the
// native path data, the entry position, the map's flags and the blocks that
// standing objects write into the path data. It converts between the
// server's cells (rows counted from the top) and the client's pixels (y up
// from the bottom); the two conversions are exact inverses on cell centres.
#pragma once

#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <bit>
#include <climits>
#include <cstdint>
#include <utility>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "core/base/Value.h"
#include "core/utils/FindPath.h"
#include "platform/native/MapData.h"
#include "qvgame/scene/model/consts/ObjectConsts.h"
#include "qvgame/scene/model/vo/BlockCell.h"
#include "qvgame/scene/model/vo/MapHold.h"

class SceneInfoVo : public core::PathMap, private cc::HeldWrites {
 public:
  // `sceneRecord`: the scene's configuration record (id, mapdoc, type,
  // is_safe, flag, client_flag); `exits`: its exit row (stored into the record
  // as `exits`); `layout`: the map layout record of its mapdoc; `pathData`:
  // the map's native path data. Raises on a missing record or a jump crossing
  // whose end lies in no area.
  SceneInfoVo(int sceneId, core::Value sceneRecord, core::Value exits, core::Value layout, cc::MapData* pathData);
  // Hands the path data the block writes it still holds.
  ~SceneInfoVo();
  SceneInfoVo(const SceneInfoVo&) = delete;
  SceneInfoVo& operator=(const SceneInfoVo&) = delete;

  // The map information of a scene, read through the table access: its map
  // row, its exit row and its mapdoc's layout record and path data. Raises
  // for a scene without a map row or a mapdoc without a layout record.
  static std::shared_ptr<SceneInfoVo> create(int sceneId);

  // The native path data of a map resource, loaded from "map/<mapdoc>.m" on
  // first use and kept for the process; nullptr when it cannot be loaded.
  static cc::MapData* loadPathData(const std::string& mapdoc);

  void destroy() {}

  int getSceneId() const { return sceneId_; }
  core::Value getMapId() const { return sceneConfig_.get("id"); }
  std::string getMapResId() const { return sceneConfig_.get("mapdoc").toText(); }
  const core::Value& getSceneConfig() const { return sceneConfig_; }
  core::Value getMapType() const { return sceneConfig_.get("type"); }
  core::Value getMapIsSafe() const { return sceneConfig_.get("is_safe"); }
  void setEnterPos(double x, double y) { enterPos_ = {x, y}; }
  core::Point getEnterPos() const { return enterPos_; }
  const core::Value& getMapConfig() const { return mapConfig_; }
  cc::MapData* getMapFindpathData() const { return pathData_; }
  std::pair<double, double> getMapSize() const {
    return {double(mapWidth_) * tileWidth_, double(mapHeight_) * tileHeight_};
  }
  int getGridOffsetY() const { return 0; }
  // True for a cell of this map (the server's cells are checked with it).
  // The sizes are never negative: a negative coordinate reads as a large
  // unsigned one, past them.
  bool isOnMap(int64_t gx, int64_t gy) const {
    return uint64_t(gx) < uint64_t(mapWidth_) && uint64_t(gy) < uint64_t(mapHeight_);
  }

  // Final, so that a call through a SceneInfoVo is direct and inlined.
  core::Point getPixelByGrid(int gx, int gy) const final { return cellCentre(gx, gy); }
  core::GridPos getGridByPixel(double x, double y) const override;
  double getGridRangeByPixelRange(double range) const override;
  std::optional<int> getGridGroup(int gx, int gy) const override;
  std::optional<int> getGridMaskData(double x, double y) const;
  bool isPixelAttainable(double x, double y) const override;

  // An object of grid type `kind` stands at (x, y) / left it: blocks and
  // lifts its cell where this map lets that kind block.
  void setBlock(uint32_t kind, double x, double y, int value = 0);
  // Safe cells (mask 4) were never counted, so they are not counted down.
  void removeBlock(uint32_t kind, double x, double y);
  // The same for an object that keeps the cell its mark fell on: setting
  // answers the cell, lifting and moving take the one the mark stands on
  // (found by this map information for that position) instead of searching.
  BlockCell setBlockAt(uint32_t kind, double x, double y);
  void removeBlockAt(uint32_t kind, const BlockCell& at, double x, double y);
  // removeBlock at the first position and setBlock (value 0) at the second.
  BlockCell moveBlock(uint32_t kind, const BlockCell& from, double fromX, double fromY, double toX, double toY);
  // How many blocks stand on a cell (for checks and tests).
  int blockCount(int gx, int gy) const;
  bool isPlayerBlock(double x, double y) const;
  bool blocks(uint32_t kind) const;

  // PathMap
  const std::map<int, std::vector<core::JumpLink>>& groupJumpData() const override { return groupJumpData_; }
  int maxGroup() const override { return maxGroup_; }
  cc::MapData* mapFindpathData() const override { return pathData_; }

  bool noBack = false;
  bool noRand = false;
  bool noPet = false;
  bool noRide = false;
  bool noWeaponAndCloth = false;
  bool noWing = false;
  bool noTitle = false;

 private:
  friend class MapHold;
  // The objects holding this information (see MapHold) and the one shared
  // reference they keep it alive by while any does.
  int holders_ = 0;
  std::shared_ptr<SceneInfoVo> heldByObjects_;

  bool inside(int gx, int gy) const { return gx >= 0 && gy >= 0 && gx < mapWidth_ && gy < mapHeight_; }
  size_t cellIndex(int gx, int gy) const { return size_t(gy) * size_t(mapWidth_) + size_t(gx); }
  struct PointHash {
    size_t operator()(const std::pair<double, double>& p) const {
      const uint64_t a = std::bit_cast<uint64_t>(p.first), b = std::bit_cast<uint64_t>(p.second);
      return size_t((a * 0x9E3779B97F4A7C15ull) ^ (b + 0x632BE59BD9B4E019ull + (a << 6) + (a >> 2)));
    }
  };

  int sceneId_;
  core::Value sceneConfig_;
  core::Value mapConfig_;
  core::Value maskData_;
  cc::MapData* pathData_;
  int mapWidth_ = 0, mapHeight_ = 0;
  double tileWidth_ = 1, tileHeight_ = 1;
  core::Point enterPos_;
  std::map<int, std::vector<core::JumpLink>> groupJumpData_;
  int maxGroup_ = 0;
  // The grid types whose objects block their cell on this map (a set of
  // single-type bits: the monster, player and NPC types at most).
  uint32_t blockKinds_ = 0;
  // The path data has a cell for every cell of the layout, so a block mark
  // writes its cell without asking whether it lies on the path data.
  bool pathCovers_ = false;
  // Per cell: how many blocks stand on it and whether a player's mark stands
  // on its centre; whether it counts blocks at all (a mask other than the
  // safe 4) and the path data value its mask restores when the last block
  // goes; and the path data write the marks hold for it. Four bytes, so that
  // the cells a crowd's marks fall on stay near at hand; the masks themselves
  // lie apart (kNoMask when the layout gives none).
  static constexpr int kNoMask = INT32_MIN;
  struct Cell {
    // Only the actors in view block (a bounded crowd): the count never
    // nears its limit, and stops there if it ever did.
    uint16_t blocks = 0;
    uint8_t restore = 0;
    bool takesBlock : 1 = false;
    bool centreMark : 1 = false;
    // A path data write is held for the cell (it is in heldCells_): the
    // value `restore` when no block stands on it, else 0 (a held write of
    // 0 comes with a block, and the count leaves 0 only through a mark,
    // which holds a write of 0 or hands the held writes over first);
    // openedHeld when one of the writes held since the last handed over
    // wrote a non-zero `restore`.
    bool held : 1 = false;
    bool openedHeld : 1 = false;
  };
  static_assert(sizeof(Cell) == 4);
  std::vector<Cell> cells_;
  std::vector<int32_t> masks_;
  // The cells whose path data writes are held, in the order first held.
  // Marks come and go many times between two readings of the path data
  // (a crowd entering, stepping and leaving in one frame): each cell's last
  // value is written when the path data is next read (see cc::MapData::holdWrites).
  std::vector<size_t> heldCells_;
  void writeHeld(cc::MapData& map) override;
  // A block mark's path data write of 0 (`open` false) or the cell's
  // `restore` (true).
  void holdTile(const BlockCell& m, Cell& cell, bool open);
  // Player marks at positions other than a cell centre; a removal forgets its mark.
  std::unordered_map<std::pair<double, double>, bool, PointHash> playerMarks_;
  // The cell whose centre is exactly (x, y), or -1.
  int64_t centreCell(double x, double y) const;
  // The pixel centre of a cell, in doubles: a cell the server names may lie
  // anywhere in the int range.
  core::Point cellCentre(int gx, int gy) const {
    return {tileWidth_ * (double(gx) + 0.5), tileHeight_ * (double(mapHeight_) - double(gy) - 0.5)};
  }
  // The cell a block at (x, y) falls on; offMapCell for a position whose
  // quotients do not lie on the map (off it, NaN).
  BlockCell blockCell(double x, double y) const;
  BlockCell offMapCell(double x, double y) const;
  void placeBlock(uint32_t kind, const BlockCell& m, double x, double y, uint8_t value);
  void liftBlock(uint32_t kind, const BlockCell& m, double x, double y);
  // Writes the path data value of a cell of the layout.
  void writeTile(const BlockCell& m, uint8_t value);
  // A player's mark at a position other than a cell centre.
  void setPlayerMark(double x, double y);
  void erasePlayerMark(double x, double y);
  double widthInCells_ = 0, heightInCells_ = 0;  // the map's size in cells, as doubles
};

// Every block mark of a crowded map is set, moved and lifted by the
// functions below, twice per move: they are inline, so that the marking
// object's own call does the work.

[[gnu::always_inline]] inline bool SceneInfoVo::blocks(uint32_t kind) const {
  // One type, and one of those that block here.
  return (kind & (kind - 1)) == 0 && (kind & blockKinds_) != 0;
}

// The cell is found with one division per axis.
[[gnu::always_inline]] inline BlockCell SceneInfoVo::blockCell(double x, double y) const {
#if defined(__SSE2__)
  // Both axes at once (x in the low lane), lane by lane the same arithmetic
  // as below.
  const __m128d p = _mm_set_pd(y, x), tile = _mm_set_pd(tileHeight_, tileWidth_);
  const __m128d q = _mm_div_pd(p, tile);
  // Ordered comparisons: a NaN quotient is off the map.
  const __m128d on = _mm_and_pd(_mm_cmpge_pd(q, _mm_setzero_pd()),
                                _mm_cmplt_pd(q, _mm_set_pd(heightInCells_, widthInCells_)));
  if (_mm_movemask_pd(on) != 3) return offMapCell(x, y);
  // A quotient on the map is non-negative: truncation is its floor.
  const __m128i cell = _mm_cvttpd_epi32(q);
  const int gx = _mm_cvtsi128_si32(cell), row = _mm_cvtsi128_si32(_mm_srli_si128(cell, 4)), gy = mapHeight_ - 1 - row;
  // cellCentre's y factor, mapHeight_ - gy - 0.5, is row + 0.5 exactly.
  const __m128d centre = _mm_mul_pd(tile, _mm_add_pd(_mm_cvtepi32_pd(cell), _mm_set1_pd(0.5)));
  return {int32_t(cellIndex(gx, gy)), gx, gy, _mm_movemask_pd(_mm_cmpeq_pd(centre, p)) == 3, true};
#else
  const double qx = x / tileWidth_, qy = y / tileHeight_;
  if (!(qx >= 0 && qx < widthInCells_ && qy >= 0 && qy < heightInCells_)) return offMapCell(x, y);
  // A quotient on the map is non-negative: truncation is its floor.
  const int gx = int(qx), row = int(qy), gy = mapHeight_ - 1 - row;
  // cellCentre's y factor, mapHeight_ - gy - 0.5, is row + 0.5 exactly
  // (whole numbers and halves this small are exact in a double).
  const double cx = tileWidth_ * (double(gx) + 0.5), cy = tileHeight_ * (double(row) + 0.5);
  return {int32_t(cellIndex(gx, gy)), gx, gy, cx == x && cy == y, true};
#endif
}

[[gnu::always_inline]] inline void SceneInfoVo::writeTile(const BlockCell& m, uint8_t value) {
  if (pathCovers_)
    pathData_->writeCell(m.gx, m.gy, value);
  else if (pathData_)
    pathData_->setTileIndex(m.gx, m.gy, value);
}

[[gnu::always_inline]] inline void SceneInfoVo::holdTile(const BlockCell& m, Cell& cell, bool open) {
  if (!pathData_) return;
  if (!cell.held) {
    // The path data gives up its holder only by handing it its writes
    // (writeHeld, which empties heldCells_): while one cell is held, the
    // path data holds this map information's writes.
    if (heldCells_.empty()) pathData_->holdWrites(this);
    cell.held = true;
    cell.openedHeld = false;
    heldCells_.push_back(size_t(m.at));
  }
  if (open && cell.restore != 0) cell.openedHeld = true;
}

[[gnu::always_inline]] inline void SceneInfoVo::placeBlock(uint32_t kind, const BlockCell& m, double x, double y,
                                                           uint8_t value) {
  // Tested as the place itself, not as a pointer the compiler cannot prove non-null.
  const bool onMap = m.at >= 0;
  Cell* const cell = onMap ? &cells_[size_t(m.at)] : nullptr;
  // Safe cells (mask 4) and cells without a mask take no block.
  if (onMap && cell->takesBlock) {
    if (value == 0) {
      holdTile(m, *cell, false);
    } else {
      // A value of its own is written now, after the writes held.
      if (pathData_) pathData_->settle();
      writeTile(m, value);
    }
    if (cell->blocks != UINT16_MAX) ++cell->blocks;
  }
  if (kind == ObjectConsts::ObjectType::Player) {
    if (onMap && m.centre)
      cell->centreMark = true;
    else
      setPlayerMark(x, y);
  }
}

[[gnu::always_inline]] inline void SceneInfoVo::liftBlock(uint32_t kind, const BlockCell& m, double x, double y) {
  const bool onMap = m.at >= 0;
  Cell* const cell = onMap ? &cells_[size_t(m.at)] : nullptr;
  // Outside the map, or a safe cell whose block was never counted: nothing to lift.
  if (onMap && cell->takesBlock) {
    if (cell->blocks > 0) --cell->blocks;
    if (cell->blocks == 0) holdTile(m, *cell, true);
  }
  if (kind == ObjectConsts::ObjectType::Player) {
    if (onMap && m.centre)
      cell->centreMark = false;
    else
      erasePlayerMark(x, y);
  }
}

[[gnu::always_inline]] inline BlockCell SceneInfoVo::setBlockAt(uint32_t kind, double x, double y) {
  if (!blocks(kind)) return BlockCell{};
  const BlockCell c = blockCell(x, y);
  placeBlock(kind, c, x, y, 0);
  return c;
}

[[gnu::always_inline]] inline void SceneInfoVo::removeBlockAt(uint32_t kind, const BlockCell& at, double x, double y) {
  if (blocks(kind)) liftBlock(kind, at.known ? at : blockCell(x, y), x, y);
}

[[gnu::always_inline]] inline BlockCell SceneInfoVo::moveBlock(uint32_t kind, const BlockCell& from, double fromX,
                                                                double fromY, double toX, double toY) {
  if (!blocks(kind)) return BlockCell{};
  liftBlock(kind, from.known ? from : blockCell(fromX, fromY), fromX, fromY);
  const BlockCell to = blockCell(toX, toY);
  placeBlock(kind, to, toX, toY, 0);
  return to;
}

inline void MapHold::hold(const std::shared_ptr<SceneInfoVo>& info) {
  if (info.get() == info_) return;
  reset();
  if (!info) return;
  info_ = info.get();
  if (info_->holders_++ == 0) info_->heldByObjects_ = info;
}

inline MapHold& MapHold::operator=(const std::shared_ptr<SceneInfoVo>& info) {
  hold(info);
  return *this;
}
