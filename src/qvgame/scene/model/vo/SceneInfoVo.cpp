/*
 * Builds a grid of cells from a scene's record and its map's layout, then answers which cell a
 * pixel lies in, which group a cell has and what blocks or marks it. The constructor fills sizes
 * and masks first, because the jump links look up groups through them. Block changes can wait in a
 * list of held cells until writeHeld passes their final state to the path data.
 */
#include "qvgame/scene/model/vo/SceneInfoVo.h"

#include <utility>

#include <algorithm>
#include <cmath>

#include "config/SceneTables.h"
#include "core/managers/ResManager.h"
#include "core/utils/AStar.h"
#include "platform/base/Error.h"
#include "qvgame/scene/model/consts/ObjectConsts.h"
#include "qvgame/scene/model/consts/SceneConsts.h"
#include "qvgame/scene/model/vo/MapHold.h"

namespace {

// A pixel's cell along one axis, held well inside the int range so that the
// cell arithmetic after it cannot overflow (a pixel far off the map is a
// cell far off the map).
int cellOf(double pixel, double tile) {
  constexpr int kFar = 1 << 29;
  const double q = pixel / tile;
  // Only NaN differs from itself; converting it to int would be undefined, so it becomes cell 0.
  if (q != q) return 0;
  if (q >= kFar) return kFar;
  if (q <= -kFar) return -kFar;
  // Truncation, one down for a negative value with a fraction: the floor.
  const int t = int(q);
  // For a tile of 60, pixel -10 gives -0.17, truncated to 0 and lowered to -1, while -120 is
  // exactly -2 and stays.
  return double(t) > q ? t - 1 : t;
}

// The pixel to cell conversion, for the map's cell size and row count (rows
// counted from the top, pixels from the bottom); cellCentre is its inverse.
core::GridPos gridOf(double x, double y, double tileW, double tileH, int rows) {
  // With 10 rows of height 40, y 0 is in row 9, y 399 in row 0, and y 400 gives row -1, off the
  // map.
  return {cellOf(x, tileW), rows - (cellOf(y, tileH) + 1)};
}

// Changes the record's table in place, even through a const value; a value that is no table is
// left alone.
void put(const core::Value& record, const char* key, core::Value v) {
  if (auto t = record.asTable()) t->rawset(key, std::move(v));
}

}  // namespace

SceneInfoVo::SceneInfoVo(int sceneId, core::Value sceneRecord, core::Value exits, core::Value layout,
                         cc::MapData* pathData)
    : sceneId_(sceneId), sceneConfig_(std::move(sceneRecord)), mapConfig_(std::move(layout)), pathData_(pathData) {
  if (!sceneConfig_.isTable()) platform::raise("scene " + std::to_string(sceneId) + " has no scene record");
  if (!mapConfig_.isTable())
    platform::raise("map " + sceneConfig_.get("mapdoc").toText() + " of scene " + std::to_string(sceneId) +
                    " has no layout record");
  put(sceneConfig_, "exits", exits);

  mapWidth_ = int(mapConfig_.get("mapWidth").asInt());
  mapHeight_ = int(mapConfig_.get("mapHeight").asInt());
  tileWidth_ = mapConfig_.get("tileWidth").asNumber(1);
  tileHeight_ = mapConfig_.get("tileHeight").asNumber(1);
  // A zero tile size would divide by zero in cellOf, and a negative cell count would turn into a
  // huge size_t when the grid is allocated.
  if (tileWidth_ <= 0 || tileHeight_ <= 0 || mapWidth_ < 0 || mapHeight_ < 0)
    platform::raise("map " + sceneConfig_.get("mapdoc").toText() + ": impossible layout sizes");
  maskData_ = mapConfig_.get("maskData");
  cells_.assign(size_t(mapWidth_) * size_t(mapHeight_), Cell{});
  masks_.assign(cells_.size(), kNoMask);
  for (int gy = 0; gy < mapHeight_; ++gy) {
    // The mask tables count from 1 and the cells from 0, so cell (0, 0) is row 1, entry 1. An
    // entry that is no number leaves its cell at kNoMask.
    const core::Value row = maskData_.get(gy + 1);
    for (int gx = 0; gx < mapWidth_; ++gx) {
      const core::Value v = row.get(gx + 1);
      if (v.isNumber()) masks_[cellIndex(gx, gy)] = int(v.asInt());
    }
  }
  for (size_t i = 0; i < cells_.size(); ++i) {
    const int32_t mask = masks_[i];
    // Cells without a mask, or with mask 4, take no block. The restore value is the mask squeezed
    // into a byte (300 becomes 255), which writeHeld puts back once no block is left.
    cells_[i].takesBlock = mask != kNoMask && mask != 4;
    cells_[i].restore = uint8_t(std::clamp(mask, 0, 255));
  }
  // When the path data is at least as large as the layout, writeHeld can skip the bounds check for
  // each cell.
  pathCovers_ = pathData_ && pathData_->width() >= mapWidth_ && pathData_->height() >= mapHeight_;
  widthInCells_ = double(mapWidth_);
  heightInCells_ = double(mapHeight_);
  // The grid limits are in cells, width and height in pixels: 100 columns of 60 give a width of
  // 6000.
  put(mapConfig_, "maxGridX", mapWidth_);
  put(mapConfig_, "maxGridY", mapHeight_);
  put(mapConfig_, "width", mapWidth_ * tileWidth_);
  put(mapConfig_, "height", mapHeight_ * tileHeight_);
  put(mapConfig_, "titleWidth", tileWidth_);
  put(mapConfig_, "titleHeight", tileHeight_);

  // Jump links: each crossing yields one link from each end.
  core::Value cross = mapConfig_.get("jump_cross");
  if (auto t = cross.asTable()) {
    // Sorted keys give the links the same order on every load.
    for (const core::Key& key : t->sortedKeys()) {
      core::Value e = t->get(key);
      core::Point p1{e.get("x1").asNumber(), e.get("y1").asNumber()};
      core::Point p2{e.get("x2").asNumber(), e.get("y2").asNumber()};
      std::optional<int> g[2];
      const core::Point* pts[2] = {&p1, &p2};
      for (int i = 0; i < 2; ++i) {
        core::GridPos c = getGridByPixel(pts[i]->x, pts[i]->y);
        g[i] = getGridGroup(c.x, c.y);
        // An end off the map or on a cell without a mask belongs to no group, so no link could be
        // filed for it.
        if (!g[i])
          platform::raise(key.toString() + " group is nil! (" + core::Value(pts[i]->x).toText() + "/" +
                          core::Value(pts[i]->y).toText() + ")");
      }
      // For ends in groups 1 and 2, group 1 gets the link p1 to p2 leading to 2, and group 2 gets
      // p2 to p1 leading to 1.
      groupJumpData_[*g[0]].push_back({p1, p2, *g[1]});
      groupJumpData_[*g[1]].push_back({p2, p1, *g[0]});
      maxGroup_ = std::max({maxGroup_, *g[0], *g[1]});
    }
  }

  const int64_t flag = sceneConfig_.get("flag").asInt(), clientFlag = sceneConfig_.get("client_flag").asInt();
  using namespace SceneConsts::MAPFLAG;
  using namespace SceneConsts::MAPFLAG_CLIENT;
  using namespace ObjectConsts::ObjectType;
  // Collects the object kinds that block cells in this scene into one bit set.
  blockKinds_ = (flag & MAPFLAG_COLLISION1 ? Monster : 0) | (flag & MAPFLAG_COLLISION2 ? Player : 0) |
                (flag & MAPFLAG_COLLISION3 ? Npc : 0);
  noBack = flag & MAPFLAG_DISABLE_FLYMAP;
  noRand = flag & MAPFLAG_DISABLE_RANDTRANS;
  noPet = flag & MAPFLAG_DISABLE_HERO;
  noRide = flag & MAPFLAG_DISABLE_RIDING;
  noWeaponAndCloth = clientFlag & MAPFLAG_CLIENT_DISABLE_CLOTH_WEAPON;
  noWing = clientFlag & MAPFLAG_CLIENT_DISABLE_WING;
  noTitle = clientFlag & MAPFLAG_CLIENT_DISABLE_TITLE;
}

void MapHold::join() { ++info_->holders_; }

// Needs a set info_, which it clears. Once the count reaches zero the information may be
// destroyed, so nothing may touch it afterwards.
void MapHold::leave() {
  SceneInfoVo* info = std::exchange(info_, nullptr);
  // The last holder's reference is let go of after the count is settled: it
  // may be the information's last one.
  if (--info->holders_ == 0) std::shared_ptr<SceneInfoVo> last = std::move(info->heldByObjects_);
}

// Settling runs in the body because cells_ and heldCells_ still exist there; members are destroyed
// only after it.
SceneInfoVo::~SceneInfoVo() {
  // Writes are held only while the path data is alive (its end takes them in).
  if (!heldCells_.empty() && pathData_) pathData_->settle();
}

// Writes each held cell from its block count as it stands now, so a cell blocked and freed again
// while held simply gets its restore value. The index is split by the row width: at width 100, 250
// is column 50, row 2.
void SceneInfoVo::writeHeld(cc::MapData& map) {
  const size_t width = size_t(mapWidth_);
  for (const size_t at : heldCells_) {
    Cell& cell = cells_[at];
    cell.held = false;
    const int gx = int(at % width), gy = int(at / width);
    if (pathCovers_ || map.inside(gx, gy))
      map.writeHeldCell(gx, gy, cell.blocks == 0 ? cell.restore : 0, cell.openedHeld);
  }
  heldCells_.clear();
}

std::shared_ptr<SceneInfoVo> SceneInfoVo::create(int sceneId) {
  core::Value record = ConfigManager::getScene(sceneId);
  // Checked before the constructor's own test, since mapdoc is read from the record first.
  if (!record.isTable()) platform::raise("scene " + std::to_string(sceneId) + " has no scene record");
  core::Value exits = ConfigManager::getMapExit(sceneId);
  auto [layout, grid] = ResManager::getMapConfigData(record.get("mapdoc"));
  return std::make_shared<SceneInfoVo>(sceneId, record, exits, layout, grid);
}

// Reuses path data already loaded under this name and reads the file only otherwise; nullptr when
// loading fails.
cc::MapData* SceneInfoVo::loadPathData(const std::string& mapdoc) {
  auto& mgr = cc::MapDataManager::getInstance();
  if (cc::MapData* d = mgr.getMapData(mapdoc)) return d;
  if (!mgr.loadMapData(mapdoc, "map/" + mapdoc + ".m")) return nullptr;
  return mgr.getMapData(mapdoc);
}

core::GridPos SceneInfoVo::getGridByPixel(double x, double y) const {
  return gridOf(x, y, tileWidth_, tileHeight_, mapHeight_);
}

double SceneInfoVo::getGridRangeByPixelRange(double range) const {
  // A range below 30 is returned as it is; a larger one is taken as pixels and rounded up to
  // cells. With tiles of 60, 25 stays 25 and 130 becomes 3.
  if (range < 30) return range;
  return std::ceil(range / tileWidth_);
}

// The group is the cell's mask value itself; a cell off the map or without a mask has none.
std::optional<int> SceneInfoVo::getGridGroup(int gx, int gy) const {
  if (!inside(gx, gy)) return std::nullopt;
  const int v = masks_[cellIndex(gx, gy)];
  if (v == kNoMask) return std::nullopt;
  return v;
}

std::optional<int> SceneInfoVo::getGridMaskData(double x, double y) const {
  core::GridPos c = getGridByPixel(x, y);
  // Column 0 and row 0 count as outside here.
  if (c.x <= 0 || c.x >= mapWidth_ || c.y <= 0 || c.y >= mapHeight_) return std::nullopt;
  return getGridGroup(c.x, c.y);
}

bool SceneInfoVo::isPixelAttainable(double x, double y) const {
  core::GridPos c = getGridByPixel(x, y);
  return AStar::isValid(pathData_, c.x, c.y);
}

// Also handles positions on the map. Outside it the index is -1 but the computed column and row
// are kept; inside, the first flag tells whether the position is exactly the cell's centre.
BlockCell SceneInfoVo::offMapCell(double x, double y) const {
  // As every other pixel conversion reads such a position.
  const core::GridPos c = gridOf(x, y, tileWidth_, tileHeight_, mapHeight_);
  if (!inside(c.x, c.y)) return {-1, c.x, c.y, false, true};
  const core::Point p = cellCentre(c.x, c.y);
  return {int32_t(cellIndex(c.x, c.y)), c.x, c.y, p.x == x && p.y == y, true};
}

// Marks are keyed by exact coordinates, so erasing one takes the very same x and y.
void SceneInfoVo::setPlayerMark(double x, double y) { playerMarks_[{x, y}] = true; }

void SceneInfoVo::erasePlayerMark(double x, double y) { playerMarks_.erase({x, y}); }

void SceneInfoVo::setBlock(uint32_t kind, double x, double y, int value) {
  if (blocks(kind)) placeBlock(kind, blockCell(x, y), x, y, uint8_t(std::clamp(value, 0, 255)));
}

// Asks the same question about the kind as setBlock, so a kind ignored when placed is ignored when
// lifted too.
void SceneInfoVo::removeBlock(uint32_t kind, double x, double y) {
  if (blocks(kind)) liftBlock(kind, blockCell(x, y), x, y);
}

int SceneInfoVo::blockCount(int gx, int gy) const { return inside(gx, gy) ? cells_[cellIndex(gx, gy)].blocks : 0; }

// Gives a cell index only for a position exactly on the centre, else -1. If a centre is at x 90,
// then 91 gives -1 though it lies in the same cell.
int64_t SceneInfoVo::centreCell(double x, double y) const {
  const core::GridPos c = getGridByPixel(x, y);
  if (!inside(c.x, c.y)) return -1;
  const core::Point centre = getPixelByGrid(c.x, c.y);
  return centre.x == x && centre.y == y ? int64_t(cellIndex(c.x, c.y)) : -1;
}

bool SceneInfoVo::isPlayerBlock(double x, double y) const {
  // A centre position is answered by the cell's own flag alone; playerMarks_ is searched only for
  // positions off a centre or off the map.
  if (const int64_t at = centreCell(x, y); at >= 0) return cells_[size_t(at)].centreMark;
  auto it = playerMarks_.find({x, y});
  return it != playerMarks_.end() && it->second;
}
