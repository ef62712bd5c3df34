// The shared pool of item tiles and the tags and details of a tile.
// One part of the UI helper toolkit; callers reach it through core::UIUtil.
#pragma once

#include "core/uiutil/Common.h"

namespace core {

class TilePool {
 public:
  static constexpr int kInitialPoolSize = 100;
  static constexpr const char* kDefaultItemBg = "item_a1.png";

  // Remembers the template and tops the pool up to `count` tiles (slots
  // already filled stay); preloads the item icon sheets.
  void initGloabItemBase(qv::Widget* templ);
  // A free tile (nothing but the pool holds it), reset, detached; clones one
  // more only when none is free. The caller's hold lasts until the end of the
  // frame, by which time the tile is expected under a parent.
  qv::Widget* getGloabItemBase(bool forceNew = false, const std::string& background = "");
  // Brings a tile back to its empty state.
  static void resetTheItem(qv::Widget* tile, const std::string& background = "");
  bool isPoolTileFree(const qv::Widget* tile) const;
  // Sets "item_bg2" to the picture or the game's default tile background.
  static void removeItemColorBG(qv::Widget* tile, const std::string& background = "");
  // Quality-coloured tile backgrounds are off: tiles keep their background.
  static bool addItemColorBG(qv::Widget*, int64_t) { return true; }

  TilePool() = default;
  ~TilePool();
  TilePool(const TilePool&) = delete;
  TilePool& operator=(const TilePool&) = delete;

  int poolCount() const { return count_; }
  int poolItemIndex() const { return itemIndex_; }
  size_t poolSize() const { return globItemBase_.size(); }
  qv::Widget* poolSlot(int slot) const;  // 1-based
  qv::Widget* poolTemplate() const { return itemBase_.get(); }

  // ------------------------------------------------ tile tags and details
  // Job mark (with showJob), level tag, totem tag and stage tag of a tile
  // for an item record (at least "item_type"); missing children are skipped.
  static void itemIsNeedShowJob(qv::Widget* tile, const Value& item, bool showJob = false);
  // True when the paged grid already holds an item widget at the index.
  static bool checkTheItemIsLoaded(qv::Widget* grid, int index);
  struct OItemDetail {
    qv::Widget* item = nullptr;
    std::optional<int64_t> item_type;
    double num = 1;
  };
  // The tile's "icon" shows the item's icon and its "num" label the number.
  static void setOItemDetail(const OItemDetail& detail);

 private:
  qv::Widget* cloneTile();

  std::vector<engine::RefPtr<qv::Widget>> globItemBase_;
  int itemIndex_ = 1;
  int count_ = kInitialPoolSize;
  engine::RefPtr<qv::Widget> itemBase_;
  // Tiles cloned since the autorelease pool last drained still carry their
  // clone's pending release; the sentinel expires at that drain.
  std::set<const qv::Widget*> fresh_;
  engine::Weak<engine::Ref> freshSentinel_;
};

}  // namespace core
