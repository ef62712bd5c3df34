/*
 * Draws the map around the camera as a grid of blocks, counted from 1 with row 1 at the bottom,
 * building and dropping them as the position changes. The constructor works out the grid, loads
 * the low-resolution snapshot, then places the first window or registers for tile downloads.
 * setMapPos turns a position into a range of columns and rows and creates the blocks it lacks. A
 * block reads scale, offset and snapshot from the map while it is built, so these must be set
 * first. Finished downloads reach a live block through its tile file name.
 */
#include "qvgame/scene/view/map/MapView.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "core/base/Logging.h"
#include "core/base/TextureCache.h"
#include "core/managers/ConfigManager.h"
#include "core/managers/ResourceLoader.h"
#include "core/update/DownloadExtLogic.h"
#include "platform/engine/FileUtils.h"
#include "platform/engine/Layer.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/Texture2D.h"
#include "platform/native/MapData.h"
#include "qvgame/scene/MapUtil.h"
#include "qvgame/scene/model/consts/MapConsts.h"
#include "qvgame/scene/model/consts/RenderObjectConsts.h"
#include "qvgame/scene/model/consts/SceneConsts.h"
#include "qvgame/scene/model/vo/SceneInfoVo.h"
#include "qvgame/scene/view/NodePool.h"

namespace scene {

namespace {
constexpr double BW = MapConsts::BlockWidth, BH = MapConsts::BlockHeight;

// Masks other than 2, 4 and 6 fall back to 0, so a walkable cell with mask 4 gives
// "map/tiles/walk1_mask4.png" and one with mask 3 gives "map/tiles/walk1_mask0.png".
std::string cellTile(bool walk, int mask) {
  if (mask != 2 && mask != 4 && mask != 6) mask = 0;
  return "map/tiles/walk" + std::to_string(walk ? 1 : 0) + "_mask" + std::to_string(mask) + ".png";
}
}  // namespace

MapBlockRo::MapBlockRo(int blockX, int blockY, MapView& map, std::string url)
    : blockX_(blockX), blockY_(blockY), url_(std::move(url)), scale_(map.blockScale()) {
  const double s = scale_;
  const double x = (blockX - 1) * BW * s;
  // Rows are aligned to the top edge of the map, so blockOffsetY shifts them down. Row 1 may then
  // start below the map, and its position is held at 0.
  const double y = std::max(0.0, (blockY - 1) * BH * s - map.blockOffsetY());
  node_ = NodePool::allocNode();
  node_->setPosition(static_cast<float>(x), static_cast<float>(y));
  showSnapshot(map);
  if (engine::FileUtils::getInstance()->isFileExist(url_)) {
    loadTexture();
  } else {
    // Without the tile on the device the block is drawn from the map's
    // cells over its snapshot piece; a downloaded tile covers both.
    drawCells(map);
  }
}

// The block's rectangle of the snapshot, stretched over the block.
void MapBlockRo::showSnapshot(MapView& map) {
  engine::Texture2D* tex = map.snapshot();
  if (!tex || map.width() <= 0 || map.height() <= 0) return;
  // Snapshot pixels per map pixel. The piece is cut out in snapshot pixels and scaled back by 1/kx
  // and 1/ky, which makes it BW * s by BH * s on the map again.
  const double kx = map.snapshotWidth() / map.width(), ky = map.snapshotHeight() / map.height();
  if (kx <= 0 || ky <= 0) return;
  const double s = scale_;
  const double left = (blockX_ - 1) * BW * s * kx;
  // Texture rectangles count down from the top while block rows count up, so the row is flipped:
  // with 5 rows, row 5 starts at 0 and row 4 one block height further down.
  const double top = (map.maxBlockY() - blockY_) * BH * s * ky;
  snap_ = NodePool::allocSprite();
  snap_->setTexture(tex);
  snap_->setTextureRect(engine::Rect(static_cast<float>(left), static_cast<float>(top),
                                     static_cast<float>(BW * s * kx), static_cast<float>(BH * s * ky)));
  snap_->setAnchorPoint(engine::Vec2(0, 0));
  snap_->setScaleX(static_cast<float>(1 / kx));
  snap_->setScaleY(static_cast<float>(1 / ky));
  snap_->setColor(engine::Color3B(255, 255, 255));
  snap_->setOpacity(255);
  node_->addChild(snap_, 0);
}

// Can run again for the same block, as when its file is downloaded later; the tile sprite is made
// on the first arrival and reused after that. The z-order of 2 puts it above the snapshot piece at
// 0.
void MapBlockRo::loadTexture() {
  requested_ = true;
  // The callback may run after the block is gone, so it tests this weak pointer before touching
  // any member and uses its own copy of the url to let the texture go.
  std::weak_ptr<bool> alive = alive_;
  const std::string url = url_;
  core::TextureCache::addGTextureAsync(
      url_,
      [this, alive, url] {
        if (alive.expired()) {
          core::TextureCache::removeTexture(url);
          return;
        }
        if (!tile_) {
          tile_ = NodePool::allocSprite();
          tile_->setAnchorPoint(engine::Vec2(0, 0));
          node_->addChild(tile_, 2);
        }
        tile_->setTexture(url);
        tile_->setScale(static_cast<float>(scale_));
      },
      ResourceLoader::PRIORITY_MAP_FRONT);
}

// The cells whose centre lies in the block, each from its walk tile.
void MapBlockRo::drawCells(MapView& map) {
  const SceneInfoVo& info = map.info();
  cc::MapData* data = info.getMapFindpathData();
  if (!data) return;
  const double tw = data->tileWidth(), th = data->tileHeight();
  const double s = map.blockScale();
  // The same origin as the node's position in the constructor, including the hold at 0, because
  // the cells are placed relative to it.
  const double x0 = (blockX_ - 1) * BW * s, y0 = std::max(0.0, (blockY_ - 1) * BH * s - map.blockOffsetY());
  const double x1 = blockX_ * BW * s, y1 = blockY_ * BH * s - map.blockOffsetY();
  const int rows = data->height();
  for (int gx = static_cast<int>(x0 / tw); gx * tw < x1 && gx < data->width(); ++gx) {
    const double cx = (gx + 0.5) * tw;
    // The test on the centre takes the left edge in and leaves the right edge out, so a cell on a
    // border belongs to one block. With x0 = 120 and cells 32 wide the loop starts at cell 3,
    // whose centre 112 is left to the neighbour, and drawing begins at cell 4.
    if (cx < x0 || cx >= x1) continue;
    for (int gy = 0; gy < rows; ++gy) {
      // Grid row 0 is the top row of the map, so the row is flipped to get its lower edge in
      // pixels.
      const double py = (rows - gy - 1) * th;
      const double cy = py + th / 2;
      if (cy < y0 || cy >= y1) continue;
      engine::Sprite* cell = NodePool::allocSprite();
      const bool walk = data->isTileCanWalk(gx, gy);
      cell->setTexture(cellTile(walk, info.getGridMaskData(cx, cy).value_or(0)));
      cell->setAnchorPoint(engine::Vec2(0, 0));
      cell->setPosition(static_cast<float>(gx * tw - x0), static_cast<float>(py - y0));
      node_->addChild(cell);
    }
  }
}

MapBlockRo::~MapBlockRo() {
  // Has to happen while the block is being torn down, so that a load arriving later finds the
  // pointer expired.
  alive_.reset();
  if (requested_) core::TextureCache::removeTexture(url_);
  if (!node_) return;
  // The children are copied first, so that the loop does not walk the node's own list while its
  // entries are being freed.
  std::vector<engine::Node*> kids(node_->getChildren().begin(), node_->getChildren().end());
  for (engine::Node* k : kids) NodePool::free(k);
  NodePool::free(node_);
}

MapView::MapView(std::shared_ptr<SceneInfoVo> info, double halfWidth, double halfHeight)
    : info_(std::move(info)), halfW_(halfWidth), halfH_(halfHeight) {
  const auto [w, h] = info_->getMapSize();
  width_ = w;
  height_ = h;
  const double sc = info_->getMapConfig().get("sceneScale").asNumber(0);
  // A missing, zero or negative scale counts as 1, which also keeps the divisions below from
  // dividing by zero.
  blockScale_ = sc > 0 ? sc : 1;
  // Rounded to the nearest whole number of blocks, with at least one: a map 7.6 blocks wide gets 8
  // columns, one of 7.4 gets 7.
  maxBlockX_ = std::max(1, static_cast<int>(std::floor(width_ / (BW * blockScale_) + 0.5)));
  maxBlockY_ = std::max(1, static_cast<int>(std::floor(height_ / (BH * blockScale_) + 0.5)));
  // The height of the rows together less the height of the map. Adding it to a map y gives the y
  // measured from the bottom of row 1.
  blockOffsetY_ = maxBlockY_ * BH * blockScale_ - height_;
  node_ = NodePool::allocNode();
  // The map's own reference, given back at the end of the destructor; it keeps the node alive
  // while setParent moves it between parents.
  node_->retain();
  loadSnapshot();
  // A map whose tiles come as an on-demand package waits for the camera's
  // first position while the package downloads; its tiles show as they come.
  const std::string resId = info_->getMapResId();
  core::Value split;
  try {
    split = ConfigManager::getConfig("fenbaoConfig").get("fenbao_map");
  } catch (const std::exception&) {
    // Without the split-download table every map comes whole.
  }
  char* end = nullptr;
  const long long id = std::strtoll(resId.c_str(), &end, 10);
  // The whole id has to be digits to be looked up: "1001" is, while "1001a" stops the conversion
  // early and counts as not listed.
  const bool numeric = !resId.empty() && end && *end == '\0';
  const core::Value listed = split.isTable() && numeric ? split.get(static_cast<int64_t>(id)) : core::Value();
  if (!listed.isNil() && listed.asBool()) {
    const std::string folder = "map/" + resId + "/front";
    auto& down = core::update::DownloadExtLogic::instance();
    const auto [present, missing] = down.isLoad({folder});
    if (!present) {
      downloading_ = folder;
      // The callback captures this map, so the destructor has to take it back. Returning here
      // leaves the map without blocks until setMapPos is called.
      down.setMapCallback(folder, [this](const std::string& file) { extDownloadCallback(file); });
      down.addDown(missing);
      return;
    }
  }
  const core::Point enter = info_->getEnterPos();
  setMapPos(enter.x, enter.y);
}

void MapView::loadSnapshot() {
  char own[256];
  std::snprintf(own, sizeof own, "map/%s/map.jpg", info_->getMapResId().c_str());
  auto load = [](const std::string& path) -> engine::Texture2D* {
    if (!core::TextureCache::getTexture(path)) core::TextureCache::addGTextureSync(path);
    return core::TextureCache::getTexture(path).texture;
  };
  engine::Texture2D* tex = load(own);
  // Remembered just for the map's own picture, so that the destructor leaves the shared fallback
  // picture in the cache.
  if (tex) snapshotPath_ = own;
  if (!tex) tex = load("ui/other/d.png");
  if (!tex) return;
  snapshot_ = tex;
  snapshot_->retain();
  snapW_ = tex->getPixelsWide();
  snapH_ = tex->getPixelsHigh();
}

MapView::~MapView() {
  // The url index holds plain pointers into blocks_, so it is emptied first; the blocks go before
  // the snapshot that their sprites show.
  blocksByUrl_.clear();
  blocks_.clear();
  if (snapshot_) {
    snapshot_->release();
    snapshot_ = nullptr;
    if (!snapshotPath_.empty()) core::TextureCache::removeTexture(snapshotPath_);
  }
  if (downloading_) core::update::DownloadExtLogic::instance().setMapCallback(std::nullopt, nullptr);
  if (debug_) NodePool::free(debug_);
  NodePool::free(node_);
  node_->release();
}

// The column has to lie in 1 to maxBlockX_ for the key to be unique: with 4 columns, (0, 2) and
// (4, 1) both give 8.
const MapBlockRo* MapView::block(int bx, int by) const {
  auto it = blocks_.find(key(bx, by));
  return it == blocks_.end() ? nullptr : it->second.get();
}

void MapView::extDownloadCallback(const std::string& fileName) {
  // A finished tile without a live block needs nothing here, since a block built later finds the
  // file on the device by itself.
  if (fileName == "0" || !node_) return;
  auto it = blocksByUrl_.find(fileName);
  if (it != blocksByUrl_.end()) it->second->loadTexture();
}

// The name counts rows from the top and columns from the left, both from 0: with 5 rows, column 3
// of row 2 is "3_2".
std::string MapView::blockUrl(int bx, int by) const {
  return MapUtil::getMapResUrl(info_->getMapResId(), std::to_string(maxBlockY_ - by) + "_" + std::to_string(bx - 1));
}

void MapView::setParent(engine::Node* parent) {
  node_->removeFromParent();
  if (parent) parent->addChild(node_, RenderObjectConsts::SceneZOrders::Map);
}

void MapView::setMapPos(double x, double y) {
  // old_ moves only when the window is recomputed, so small steps add up: after two steps of 0.6
  // cells the distance is 1.2 and the blocks are worked out again.
  if (old_ && std::fabs(x - old_->x) < SceneConsts::AoiGridWidth && std::fabs(y - old_->y) < SceneConsts::AoiGridHeight)
    return;
  const double m = BW;
  double left = x - halfW_ - m, right = x + halfW_ + m;
  double bottom = y - halfH_ - m + blockOffsetY_, top = y + halfH_ + m + blockOffsetY_;
  // What sticks out on one side is added to the other, so the window keeps its breadth at the
  // map's edge. If the map is 2000 wide and the window with margin runs from 1200 to 2600, left
  // becomes 600.
  if (right > width_) left -= right - width_;
  if (top > height_) bottom -= top - height_;
  if (bottom < 0) top += -bottom;
  if (left < 0) right += -left;
  const double bw = BW * blockScale_, bh = BH * blockScale_;
  auto clampI = [](int v, int hi) { return std::clamp(v, 1, hi); };
  // Rounding up turns a position into a block number from 1: with blocks 200 wide, 600 is in
  // column 3 and 601 in column 4. Positions outside the grid are held to its first or last block.
  const int c0 = clampI(static_cast<int>(std::ceil(left / bw)), maxBlockX_);
  const int c1 = clampI(static_cast<int>(std::ceil(right / bw)), maxBlockX_);
  const int r0 = clampI(static_cast<int>(std::ceil(bottom / bh)), maxBlockY_);
  const int r1 = clampI(static_cast<int>(std::ceil(top / bh)), maxBlockY_);
  bool created = false;
  for (int r = r0; r <= r1; ++r)
    for (int c = c0; c <= c1; ++c) {
      const int k = key(c, r);
      if (blocks_.count(k)) continue;
      auto block = std::make_unique<MapBlockRo>(c, r, *this, blockUrl(c, r));
      node_->addChild(block->getNode(), 2);
      // The plain pointer stays valid when the owner is moved into blocks_ on the next line, since
      // the block itself does not move.
      blocksByUrl_[block->getUrl()] = block.get();
      blocks_[k] = std::move(block);
      created = true;
    }
  if (created && !old_)
    core::log_info("scene view: drew map blocks", blocks_.size(), "of map", info_->getMapResId());
  if (created) {
    for (auto it = blocks_.begin(); it != blocks_.end();) {
      const int c = it->second->blockX(), r = it->second->blockY();
      if (c < c0 || c > c1 || r < r0 || r > r1) {
        // The index entry goes first, because the url used to find it belongs to the block that
        // the next line destroys.
        blocksByUrl_.erase(it->second->getUrl());
        it = blocks_.erase(it);
      } else {
        ++it;
      }
    }
  }
  old_ = core::Point{x, y};
}

void MapView::drawRect(core::Point at) {
  // The walk grid: every cell within ten of the main player in the colour of its value.
  if (!debug_) {
    debug_ = NodePool::allocNode();
    node_->addChild(debug_, 9999);
  }
  std::vector<engine::Node*> kids(debug_->getChildren().begin(), debug_->getChildren().end());
  for (engine::Node* k : kids) {
    // The ruled lines were not taken from the pool, so they are not given back to it; the node is
    // kept and redrawn.
    if (k == lines_) continue;
    NodePool::free(k);
  }
  if (lines_) lines_->clear();
  cc::MapData* data = info_->getMapFindpathData();
  if (!data) return;
  const core::GridPos g = info_->getGridByPixel(at.x, at.y);
  static const engine::Color3B colours[] = {{255, 0, 0}, {0, 255, 0}, {255, 255, 0}, {0, 0, 255}, {0, 255, 255}, {255, 255, 0}};
  for (int gx = g.x - 10; gx <= g.x + 10; ++gx)
    for (int gy = g.y - 10; gy <= g.y + 10; ++gy) {
      if (!data->inside(gx, gy)) continue;
      // Values outside 0 to 5 take the nearest end, which keeps the index inside the colour table.
      const int v = std::clamp(data->getData(gx, gy), 0, 5);
      engine::Sprite* cell = NodePool::allocSprite();
      cell->setTexture("map/tiles/walk1_mask0.png");
      cell->setAnchorPoint(engine::Vec2(0, 0));
      cell->setColor(colours[v]);
      cell->setOpacity(64);
      cell->setPosition(static_cast<float>(gx * data->tileWidth()),
                        static_cast<float>((data->height() - gy - 1) * data->tileHeight()));
      debug_->addChild(cell);
    }
  // Thirty cells of ruled lines from fifteen cells left of the player and ten
  // above him, one every cell, drawn over the colours.
  if (!lines_) {
    lines_ = engine::DrawNode::create();
    debug_->addChild(lines_, 1);
  }
  const double cw = data->tileWidth(), ch = data->tileHeight();
  // The lower edge of grid row g.y + 10. Rows count down from the top, so the ruling starts there
  // and runs thirty cells up.
  const double ox = (g.x - 15) * cw, oy = (data->height() - (g.y + 10) - 1) * ch;
  const engine::Color4F black(0, 0, 0, 1);
  for (int i = 1; i <= kRuledCells; ++i) {
    lines_->drawLine(engine::Vec2(static_cast<float>(ox), static_cast<float>(oy + i * ch)),
                     engine::Vec2(static_cast<float>(ox + kRuledCells * cw), static_cast<float>(oy + i * ch)), black);
    lines_->drawLine(engine::Vec2(static_cast<float>(ox + i * cw), static_cast<float>(oy)),
                     engine::Vec2(static_cast<float>(ox + i * cw), static_cast<float>(oy + kRuledCells * ch)), black);
  }
}

}  // namespace scene
