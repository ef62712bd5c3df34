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
}

namespace scene {

class MapView;

class MapBlockRo {
 public:
  MapBlockRo(int blockX, int blockY, MapView& map, std::string url);
  ~MapBlockRo();
  engine::Node* getNode() const { return node_; }
  const std::string& getUrl() const { return url_; }
  int blockX() const { return blockX_; }
  int blockY() const { return blockY_; }

 private:
  void drawCells(MapView& map);
  int blockX_, blockY_;
  std::string url_;
  engine::Node* node_ = nullptr;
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
  std::optional<core::Point> old_;
};

}  // namespace scene
