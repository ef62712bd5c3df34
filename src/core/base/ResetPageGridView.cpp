/*
 * Fills grid pages with tiles and redraws them through the owner's draw function.
 * createPageGridViewItem() links a page number to its widget in cachNode_, then either builds the
 * tiles or, when itemNodes_ already knows the widget, only redraws them. The later refresh calls
 * go from page number to widget to tile through these two maps. Widgets are held by weak handles,
 * so each lookup may find one gone and then skips it.
 */
#include "core/base/ResetPageGridView.h"

#include <cmath>

#include "core/UIUtil.h"
#include "platform/qv/ScrollView.h"

namespace core {

ResetPageGridView::ResetPageGridView(const Params& p) { createPageGridViewItem(p); }

ResetPageGridView::PageTiles* ResetPageGridView::tilesOf(const qv::Widget* page) {
  auto it = itemNodes_.find(page);
  if (it == itemNodes_.end()) return nullptr;
  // Dropping the stale entry makes createPageGridViewItem() treat the widget as a new page and
  // build its tiles.
  if (it->second.page.get() != page) {  // freed; the address is another widget's now
    itemNodes_.erase(it);
    return nullptr;
  }
  return &it->second;
}

qv::Widget* ResetPageGridView::pageWidget(int pageNumber) const {
  auto it = cachNode_.find(pageNumber);
  return it == cachNode_.end() ? nullptr : it->second.get();
}

void ResetPageGridView::createPageGridViewItem(const Params& p) {
  if (!p.itembase) return;
  // Columns and count_ are kept at 1 or more because the index arithmetic divides by them.
  const int lineNum = std::max(p.lineNum, 0), rowNum = std::max(p.rowNum, 1);
  count_ = std::max(lineNum * rowNum, 1);
  rowNum_ = rowNum;
  if (p.frushCallFun) draw_ = p.frushCallFun;
  if (p.viewObj) viewObj_ = p.viewObj;
  if (p.gridview) gridview_ = p.gridview;
  offx_ = p.offx;
  offy_ = p.offy;
  gapx_ = p.gapx;
  gapy_ = p.gapy;
  itemNode_ = p.itemNode;
  cachNode_[p.pageIndex] = p.itembase;

  if (tilesOf(p.itembase)) {
    redrawPage(p.itembase, p.pageIndex, p.utype);
    return;
  }
  // The entry must exist before addItem() runs, which records each tile through tilesOf().
  itemNodes_[p.itembase] = PageTiles{p.itembase, {}};
  // Limits the tiles built, not the numbering: with 2 rows of 3 and showNum 4, positions 1 to 4
  // are filled and the next page still starts at index 7.
  const int showNum = p.showNum.value_or(lineNum * rowNum);
  int added = 0;
  for (int row = 1; row <= lineNum; ++row) {
    for (int col = 1; col <= rowNum; ++col) {
      if (added >= showNum) return;
      addItem(p.itembase, (row - 1) * rowNum + col, p.pageIndex, p.utype);
      ++added;
    }
  }
}

void ResetPageGridView::addItem(qv::Widget* page, int position, int pageNumber, int tag) {
  qv::Widget* tile = nullptr;
  if (qv::Widget* templ = itemNode_.get()) {
    tile = templ->clone("");
    if (tile && tile->getParent()) tile->removeFromParent();
  } else {
    tile = UIUtil::instance().getGloabItemBase();
  }
  if (!tile) return;
  const float w = tile->getWidth(), h = tile->getHeight(), H = page->getHeight();
  // With 3 columns, position 6 gives row (6 + 2) / 3 = 2 and remainder 0, which stands for column
  // 3. Rows count down from the page's top, so a larger offy_ moves tiles lower.
  const int r = (position + rowNum_ - 1) / rowNum_;
  int c = position % rowNum_;
  if (c == 0) c = rowNum_;
  tile->setPosition(w / 2 + (c - 1) * (w + gapx_) + offx_, H - h / 2 - (r - 1) * (h + gapy_) - offy_);
  page->addChildWidget(tile);
  tile->setVisible(true);
  tile->setTouchEnabled(true);
  if (draw_) draw_(viewObj_, count_ * (pageNumber - 1) + position, tile, tag);
  if (PageTiles* t = tilesOf(page)) t->tiles[position] = tile;
}

void ResetPageGridView::redrawPage(qv::Widget* page, int pageNumber, std::optional<int> tag) {
  PageTiles* t = page ? tilesOf(page) : nullptr;
  if (!t || !draw_) return;
  // Indexes are not checked against the collection's size, so the draw function must cope with
  // those past its end on a last, partly used page.
  for (int pos = 1; pos <= count_; ++pos) {
    auto it = t->tiles.find(pos);
    if (it == t->tiles.end()) continue;
    if (qv::Widget* tile = it->second.get()) draw_(viewObj_, count_ * (pageNumber - 1) + pos, tile, tag);
  }
}

qv::Widget* ResetPageGridView::tileAt(int pageNumber, int position) const {
  qv::Widget* page = pageWidget(pageNumber);
  if (!page) return nullptr;
  auto it = itemNodes_.find(page);
  // Makes the same check as tilesOf(), but leaves a stale entry in place because this method is
  // const.
  if (it == itemNodes_.end() || it->second.page.get() != page) return nullptr;
  auto t = it->second.tiles.find(position);
  return t == it->second.tiles.end() ? nullptr : t->second.get();
}

void ResetPageGridView::resetItem(int index) {
  if (index < 1 || !draw_) return;
  // Inverts the index formula: with count_ 6, index 12 gives page (12 + 5) / 6 = 2 and remainder
  // 0, meaning position 6.
  const int pageNumber = (index + count_ - 1) / count_;
  int pos = index % count_;
  if (pos == 0) pos = count_;
  if (qv::Widget* tile = tileAt(pageNumber, pos)) draw_(viewObj_, index, tile, std::nullopt);
}

void ResetPageGridView::frushAllItem(std::optional<int> tag) {
  auto* grid = dynamic_cast<qv::GridView*>(gridview_.get());
  if (!grid) return;
  // The grid's page index is raised by one to match the page numbers here, which start from 1.
  const int pageNumber = grid->getCurPageIndex() + 1;
  if (qv::Widget* page = pageWidget(pageNumber)) redrawPage(page, pageNumber, tag);
}

void ResetPageGridView::frushAllPage(std::optional<int> pageCount, std::optional<int> tag) {
  // Without a page count only pages 1 to 20 are redrawn; a longer grid must pass its own.
  const int n = pageCount.value_or(20);
  for (int i = 1; i <= n; ++i) {
    if (qv::Widget* page = pageWidget(i)) redrawPage(page, i, tag);
  }
}

// Forgets only the page number. The widget's tiles stay in itemNodes_, so it can return under
// another number and merely be redrawn.
void ResetPageGridView::onItemRemove(int pageNumber) { cachNode_.erase(pageNumber); }

}  // namespace core
