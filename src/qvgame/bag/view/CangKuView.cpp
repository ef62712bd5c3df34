/*
 * Draws the warehouse as a paged grid of tiles from a copy of the bag model's warehouse records.
 * Opening reads the capacity first, then binds the events and sets the page count; pages arrive
 * through ItemAdd and their tiles go to drawTile, which chooses between locked, filled and empty.
 * Taking out, buying and tidying only send requests. The window changes when the item, capacity or
 * full-list events come back and redraw from fresh data.
 */
#include "qvgame/bag/view/CangKuView.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "config/ItemData.h"
#include "core/UIDefine.h"
#include "core/UIUtil.h"
#include "core/net/Network.h"
#include "core/utils/Color.h"
#include "platform/qv/ScrollView.h"
#include "qvgame/bag/BagController.h"
#include "qvgame/global/model/constData/BagConst.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "qvgame/tip/TipController.h"

namespace game {

CLIENT_REGISTER_VIEW("qvgame.bag.view.CangKuView", CangKuView);
CLIENT_REGISTER_UI("CangKuView", {.filename = "qvgame.bag.view.CangKuView", .ctrl = "BagController", .order = core::UI_ORDER_FRAME_CHILD});

namespace {
using core::Value;
namespace PT = GameConsts::PACKAGE_TYPE;

qv::GridView* pagesOf(const BaseView& v) { return dynamic_cast<qv::GridView*>(v.widget("bagPage")); }
}  // namespace

int64_t CangKuView::warehouseCapacity() {
  BagController* bag = BagController::instance();
  const auto capacity = bag ? bag->model().getBagCapacity(PT::PACKAGE_TYPE_STORAGE) : std::nullopt;
  // The constant serves both when there is no controller and when the model knows no capacity, so
  // the window can still open.
  return capacity.value_or(BagConst::CAGNKU_GRID_UN_LOCKNUM);
}

int64_t CangKuView::tileCount() { return BagConst::CAGNKU_GRID_NUM; }

// Rounds up so that a partly used last page counts: 61 tiles would give (61 + 29) / 30 = 3 pages.
int CangKuView::pageCount() { return static_cast<int>((tileCount() + kTilesPerPage - 1) / kTilesPerPage); }

void CangKuView::active(const ViewArgs& args) {
  BaseView::active(args);
  if (qv::Widget* title = widget("titleImg")) title->setPicture("title/CangKuView.png");
  // Both values start equal, so the first capacity event redraws just the tiles between this
  // capacity and the new one.
  m_capacity_ck = m_oldCapacity = warehouseCapacity();
  if (BagController* bag = BagController::instance()) cangKuData = bag->model().getCangKuData();
  if (qv::GridView* pages = pagesOf(*this)) {
    bindEvent(pages, "ItemAdd", [](BaseView& v, const qv::EventArgs& e) {
      if (e.item && e.index >= 0) static_cast<CangKuView&>(v).onPageAdd(e.item, e.index);
    });
    bindEvent(pages, "ItemRemove", [](BaseView& v, const qv::EventArgs& e) {
      auto& self = static_cast<CangKuView&>(v);
      // The grid view counts pages from 0, the page helper from 1.
      if (self.grid_ && e.index >= 0) self.grid_->onItemRemove(e.index + 1);
    });
    bindEvent(pages, "PageIndexChanged",
              [](BaseView& v, const qv::EventArgs& e) { static_cast<CangKuView&>(v).onPageChanged(e.index); });
    pages->jumpToTop();
    // The handlers above are bound before the count is set, so pages added by it reach onPageAdd.
    pages->setPageCount(0);
    pages->setPageCount(pageCount());
  }
  bindEvent(widget("zhengli"), "Clicked", [](BaseView& v, const qv::EventArgs&) { static_cast<CangKuView&>(v).onTidy(); });
  bindEvent(widget("closeBtn"), "Clicked", [](BaseView& v, const qv::EventArgs&) { v.close(); });
  addGlobalEventHandler(core::Event::UpdateItem, [this](const Value& r) { onUpdateItem(r); });
  addGlobalEventHandler(core::Event::UpdateBagCapacity, [this](const Value&) { onCapacity(); });
  // The answer to the window's own query is a full list, which raises no item
  // events: without this the window would never show what it asked for.
  addGlobalEventHandler(core::Event::BagMoudel_SynchroEnd, [this](const Value& type) {
    if (type.isNumber() && type.asInt() == PT::PACKAGE_TYPE_STORAGE) onFullList();
  });
  onPageChanged(0);
  drawSpace();
  side_.place(*this, BagSideWindow::hostView(*this, args));
}

void CangKuView::deactive() {
  side_.leave(getName());
}

int CangKuView::page() const {
  qv::GridView* pages = pagesOf(*this);
  return pages ? pages->getCurPageIndex() + 1 : 1;
}

void CangKuView::showPage(int p) {
  if (qv::GridView* pages = pagesOf(*this)) pages->scrollToPage(p - 1, 0);
}

void CangKuView::onPageAdd(qv::Widget* pageWidget, int index) {
  core::ResetPageGridView::Params p;
  p.itembase = pageWidget;
  p.itemNode = widget("ckItem");
  p.lineNum = kLines;
  p.rowNum = kColumns;
  p.gridview = widget("bagPage");
  p.pageIndex = index + 1;
  p.viewObj = this;
  p.gapx = p.gapy = 4;
  // The view travels through the helper as an untyped pointer, so the cast back has to name the
  // class stored in viewObj.
  p.frushCallFun = [](void* view, int n, qv::Widget* t, std::optional<int>) {
    static_cast<CangKuView*>(view)->drawTile(n, t);
  };
  // The first page creates the helper; later pages join the same one, which tile() needs to find
  // tiles across pages.
  if (!grid_)
    grid_ = std::make_unique<core::ResetPageGridView>(p);
  else
    grid_->createPageGridViewItem(p);
}

void CangKuView::onPageChanged(int index) {
  // Markers count from 1: index 2 shows select3 and hides the other markers.
  for (int i = 1; i <= kMarkers; ++i)
    if (qv::Widget* marker = widget("select" + std::to_string(i))) marker->setVisible(i == index + 1);
}

qv::Widget* CangKuView::tile(int64_t n) const {
  if (!grid_ || n < 1 || n > int64_t{pageCount()} * kTilesPerPage) return nullptr;
  // Tile 30 is page 1, place 30; tile 31 is page 2, place 1.
  return grid_->tileAt(static_cast<int>((n - 1) / kTilesPerPage + 1), static_cast<int>((n - 1) % kTilesPerPage + 1));
}

void CangKuView::redrawTile(int64_t n) {
  if (qv::Widget* t = tile(n)) drawTile(n, t);
}

void CangKuView::drawTile(int64_t n, qv::Widget* t) {
  if (!t || isnil()) return;
  // The same widget is drawn many times. Without this an emptied tile would keep the tap of its
  // former item.
  unbindEvent(t, "Clicked");
  // The last page may hold more widgets than there are tiles left; the surplus is hidden.
  t->setVisible(n <= tileCount());
  if (n > tileCount()) return;
  if (n == BagConst::BAG_GRID_NUM_VIP / 2 && m_SendData_CK) {
    // Cleared before the query, so later redraws of this tile do not ask again.
    m_SendData_CK = false;
    if (BagController* bag = BagController::instance()) bag->querryCangKuData();
  }
  qv::Widget* icon = t->getChild("icon");
  qv::Widget* count = t->getChild("num");
  if (qv::Widget* job = t->getChild("job")) job->setVisible(false);
  if (qv::Widget* strength = t->getChild("qh")) strength->setText("");
  if (icon) icon->removeAllChildren();
  BagController::clearItemState(t);
  // The lock is tested before the contents, so a record lying beyond the capacity still shows as
  // locked.
  if (n > m_capacity_ck) {
    lockTile(t);
  } else if (auto it = cangKuData.find(n); it != cangKuData.end()) {
    const int64_t pile = BagModel::pileOf(it->second);
    if (icon) icon->setPicture(ConfigManager::getItemIcon(it->second.get("item_type")));
    if (count) {
      count->setText(pile > 1 ? std::to_string(pile) : "");
      // lockTile hides the count, so a tile that has since been opened must show it again.
      count->setVisible(true);
    }
    if (BagController* bag = BagController::instance())
      bag->setItemState(it->second.get("item_type").asInt(), t, it->second);
  } else {
    // An empty grid: no tap action.
    if (icon) icon->setPicture("");
    if (count) count->setText("");
    return;
  }
  // Captures the tile number and not the record, so a tap looks up whatever lies there at that
  // moment.
  bindEvent(t, "Clicked", [n](BaseView& v, const qv::EventArgs&) { static_cast<CangKuView&>(v).onTap(n); });
}

void CangKuView::lockTile(qv::Widget* t) {
  if (qv::Widget* count = t->getChild("num")) {
    count->setText("");
    count->setVisible(false);
  }
  if (qv::Widget* icon = t->getChild("icon")) {
    icon->setVisible(true);
    icon->setPicture("ck_lock.png");
  }
  core::UIUtil::removeItemColorBG(t);
}

// A tap on an item opens its tips at once, as every warehouse item's tile
// does; the tips' one button takes it out. A locked tile offers its grids.
void CangKuView::onTap(int64_t n) {
  if (n < 1 || n > tileCount()) return;
  if (n > m_capacity_ck) return offerGrids(n);
  auto it = cangKuData.find(n);
  if (it == cangKuData.end()) return;
  // A copy, independent of cangKuData, which is replaced whole on every update.
  const Value record = it->second;
  const int64_t itemId = record.get("item_id").asInt();
  TipController::ItemTip tip;
  tip.item_type = record.get("item_type").asInt();
  tip.itemData = record;
  tip.package_type = PT::PACKAGE_TYPE_STORAGE;
  tip.grid = record.get("grid").asInt();
  TipController::ItemTipOptions options;
  options.showOneBtn = true;
  options.rightBtnTxt = "取出";
  std::weak_ptr<BaseView> self = weak_from_this();
  // The tips can outlast this window, so the button holds a weak reference and does nothing once
  // the view is gone.
  options.rightCallBack = [self, itemId] {
    if (auto v = self.lock()) static_cast<CangKuView&>(*v).takeOut(itemId);
  };
  TipController::instance().showItemCommTips(tip, options);
}

void CangKuView::takeOut(int64_t itemId) {
  core::Network::instance().sendMsg("storage_get_item", {Value(itemId)});
}

void CangKuView::offerGrids(int64_t n) {
  // With a capacity of 60, a tap on tile 65 offers 5 grids: 61 to 65.
  const int64_t grids = n - m_capacity_ck;
  const int64_t price = BagController::getStorageOpenGold(n, m_capacity_ck);
  char text[256];
  std::snprintf(text, sizeof text, "是否花费%s钻石购买%s个格子", core::Color::getRedTxt(Value(price)).c_str(),
                core::Color::getGreenTxt(Value(grids)).c_str());
  // Captures the number of grids alone, so the answer needs no living view. The amount stays as
  // offered even if the capacity changes meanwhile.
  TipController::instance().showConfirm("提示", text, "确定", "取消", [grids] {
    core::Network::instance().sendMsg("add_package_capacity", {Value(PT::PACKAGE_TYPE_STORAGE), Value(grids)});
  }, nullptr);
}

void CangKuView::onTidy() {
  core::Network::instance().sendMsg("tidy_pacakge", {Value(PT::PACKAGE_TYPE_STORAGE), Value(int64_t{page()})});
}

void CangKuView::onUpdateItem(const Value& record) {
  // A record without a package type counts as the normal bag's and is passed over.
  if (record.get("package_type").asInt(PT::PACKAGE_TYPE_NORMAL) != PT::PACKAGE_TYPE_STORAGE) return;
  // The copy must be renewed before the redraw, because drawTile reads from it.
  if (BagController* bag = BagController::instance()) cangKuData = bag->model().getCangKuData();
  redrawTile(record.get("grid").asInt());
  drawSpace();
}

void CangKuView::onFullList() {
  if (BagController* bag = BagController::instance()) cangKuData = bag->model().getCangKuData();
  if (grid_) grid_->frushAllPage(pageCount());
  drawSpace();
}

void CangKuView::onCapacity() {
  m_capacity_ck = warehouseCapacity();
  // Covers growth and shrinkage alike: from 30 to 35, or from 35 to 30, tiles 31 to 35 are
  // redrawn. Tiles on pages not built are skipped by redrawTile.
  for (int64_t n = std::min(m_oldCapacity, m_capacity_ck) + 1; n <= std::max(m_oldCapacity, m_capacity_ck); ++n)
    redrawTile(n);
  m_oldCapacity = m_capacity_ck;
  drawSpace();
}

void CangKuView::drawSpace() {
  // Counts occupied grids, so a pile of 20 adds 1.
  if (qv::Widget* label = widget("txt_grid_num"))
    label->setText("仓库空间：" + std::to_string(cangKuData.size()) + "/" + std::to_string(m_capacity_ck));
}

}  // namespace game
