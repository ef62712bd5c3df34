// MapView: the picture of the current map, kept as the blocks that cover the
// visible window around the camera plus a margin of one block. Blocks come
// and go as the camera moves (the set is recomputed after a move of at
// least one cell; blocks are released only when new ones were needed). A
// block shows its tile picture when the map ships one, else it is drawn
// from the map's cells by their walk and cover values.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "core/utils/Math.h"

class SceneInfoVo;
namespace engine {
class Node;
class DrawNode;
class Sprite;
class Texture2D;
}

namespace scene {

class MapView;

class MapBlockRo {
 public:
  // Shows the block's piece of the map's snapshot at once, then its tile
  // picture once loaded (when the device has the file).
  MapBlockRo(int blockX, int blockY, MapView& map, std::string url);
  // Lets the tile picture go; a load still under way is dropped on arrival.
  ~MapBlockRo();
  engine::Node* getNode() const { return node_; }
  const std::string& getUrl() const { return url_; }
  int blockX() const { return blockX_; }
  int blockY() const { return blockY_; }
  // (Re)starts loading the tile picture at the map's priority.
  void loadTexture();
  // The snapshot piece under the tile (none without a snapshot).
  const engine::Sprite* snapshotPiece() const { return snap_; }
  // The tile picture, once it arrived.
  const engine::Sprite* tile() const { return tile_; }

 private:
  void drawCells(MapView& map);
  void showSnapshot(MapView& map);
  int blockX_, blockY_;
  std::string url_;
  double scale_ = 1;
  engine::Node* node_ = nullptr;
  engine::Sprite* snap_ = nullptr;
  engine::Sprite* tile_ = nullptr;
  bool requested_ = false;
  // Cleared when the block goes: a tile arriving later is let go unshown.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

class MapView {
 public:
  // `halfWidth`, `halfHeight`: half the visible window in map pixels.
  MapView(std::shared_ptr<SceneInfoVo> info, double halfWidth, double halfHeight);
  ~MapView();

  void setParent(engine::Node* parent);
  void setMapPos(double x, double y);
  void drawRect(core::Point mainPlayer);
  // The ruled lines of the walk grid, once drawn.
  const engine::DrawNode* ruledLines() const { return lines_; }
  static constexpr int kRuledCells = 30;

  engine::Node* node() const { return node_; }
  const SceneInfoVo& info() const { return *info_; }
  int maxBlockX() const { return maxBlockX_; }
  int maxBlockY() const { return maxBlockY_; }
  double blockScale() const { return blockScale_; }
  double blockOffsetY() const { return blockOffsetY_; }
  double width() const { return width_; }
  double height() const { return height_; }
  size_t blockCount() const { return blocks_.size(); }
  bool hasBlock(int bx, int by) const { return blocks_.count(key(bx, by)) != 0; }
  // The tile file of a block.
  std::string blockUrl(int bx, int by) const;
  const MapBlockRo* block(int bx, int by) const;
  // The low-resolution picture of the whole map ("ui/other/d.png" when the
  // map has none), and its size in pixels.
  engine::Texture2D* snapshot() const { return snapshot_; }
  double snapshotWidth() const { return snapW_; }
  double snapshotHeight() const { return snapH_; }
  // The downloader's report for the map's tile package: "0" when the whole
  // package is there, else a finished tile's file name.
  void extDownloadCallback(const std::string& fileName);
  // The tile package folder while it is still being downloaded.
  const std::optional<std::string>& downloading() const { return downloading_; }

 private:
  int key(int bx, int by) const { return bx + by * maxBlockX_; }
  std::shared_ptr<SceneInfoVo> info_;
  double halfW_, halfH_;
  double width_ = 0, height_ = 0;
  double blockScale_ = 1;
  int maxBlockX_ = 1, maxBlockY_ = 1;
  double blockOffsetY_ = 0;
  engine::Node* node_ = nullptr;
  engine::Node* debug_ = nullptr;
  engine::DrawNode* lines_ = nullptr;  // the ruled lines of the walk grid
  std::map<int, std::unique_ptr<MapBlockRo>> blocks_;
  // The blocks by tile file name.
  std::map<std::string, MapBlockRo*> blocksByUrl_;
  std::optional<core::Point> old_;
  engine::Texture2D* snapshot_ = nullptr;
  std::string snapshotPath_;
  double snapW_ = 0, snapH_ = 0;
  std::optional<std::string> downloading_;
  void loadSnapshot();
};

}  // namespace scene
