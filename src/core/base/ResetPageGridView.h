// Fills the pages of a paged grid with a fixed matrix of tiles and lets the
// owning view draw each tile by its index in the whole collection. Tiles are
// clones of a template widget or, without one, item tiles from the toolkit's
// shared pool. A view keeps one filler per paged widget and passes every page
// the widget announces ("ItemAdd") to it; a page widget that is recycled for
// another page number keeps its tiles and is only redrawn.
//
// Index of the tile at position p (1-based, row by row) of page n:
// count * (n - 1) + p, count being lineNum * rowNum.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <unordered_map>
#include <vector>

#include "platform/engine/Weak.h"
#include "platform/qv/Widget.h"

namespace core {

class ResetPageGridView {
 public:
  // (view, global index, tile, tag); the tag is absent for resetItem.
  using DrawFn = std::function<void(void* view, int index, qv::Widget* tile, std::optional<int> tag)>;

  struct Params {
    qv::Widget* itembase = nullptr;  // the page widget to fill
    qv::Widget* itemNode = nullptr;  // tile template; none: pooled item tiles
    int lineNum = 1;                 // rows per page
    int rowNum = 1;                  // columns per page
    DrawFn frushCallFun;
    qv::Widget* gridview = nullptr;  // the paged widget (for frushAllItem)
    int pageIndex = 1;               // from 1
    void* viewObj = nullptr;
    float offx = 0, offy = 0;
    float gapx = 0, gapy = 0;
    std::optional<int> showNum;      // default lineNum * rowNum
    int utype = 1;
  };

  explicit ResetPageGridView(const Params& p);

  void createPageGridViewItem(const Params& p);
  void resetItem(int index);
  void frushAllItem(std::optional<int> tag = std::nullopt);
  void frushAllPage(std::optional<int> pageCount = std::nullopt, std::optional<int> tag = std::nullopt);
  void onItemRemove(int pageNumber);

  int count() const { return count_; }
  // The tile at a position (1-based) of a page number, or nullptr.
  qv::Widget* tileAt(int pageNumber, int position) const;
  bool hasPage(int pageNumber) const { return cachNode_.count(pageNumber) != 0; }

 private:
  void addItem(qv::Widget* page, int position, int pageNumber, int tag);
  void redrawPage(qv::Widget* page, int pageNumber, std::optional<int> tag);
  qv::Widget* pageWidget(int pageNumber) const;

  int count_ = 1;
  int rowNum_ = 1;
  DrawFn draw_;
  void* viewObj_ = nullptr;
  engine::Weak<qv::Widget> gridview_;
  float offx_ = 0, offy_ = 0, gapx_ = 0, gapy_ = 0;
  engine::Weak<qv::Widget> itemNode_;
  std::map<int, engine::Weak<qv::Widget>> cachNode_;
  // Page widget -> its tiles by position (1..count); page widgets that hold tiles.
  struct PageTiles {
    engine::Weak<qv::Widget> page;
    std::map<int, engine::Weak<qv::Widget>> tiles;
  };
  std::unordered_map<const qv::Widget*, PageTiles> itemNodes_;
  PageTiles* tilesOf(const qv::Widget* page);
};

}  // namespace core
