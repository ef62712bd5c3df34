/*
 * Draws the warehouse and bag grids side by side and turns taps into moves between them. Opening
 * fixes the warehouse capacity, binds the grids' row event and selects page 1. From then on a page
 * change or a bag event takes one path: refetch a side's list, set its grid's row count, and fill
 * the rows from that list. Drawing and tapping look records up by tile number, so a list must be
 * fetched before its grid is refreshed.
 */
#include "qvgame/bag/view/newBagCangKu.h"

#include <algorithm>

#include "core/UIDefine.h"
#include "config/ItemData.h"
#include "core/net/Network.h"
#include "platform/qv/ScrollView.h"
#include "qvgame/bag/BagController.h"
#include "qvgame/bag/model/BagModel.h"
#include "qvgame/global/model/constData/BagConst.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "qvgame/tequan/tequanController.h"
#include "qvgame/tip/TipController.h"
#include "qvgame/tip/TipDefine.h"
#include "qvgame/viewBase/ItemTiles.h"

namespace game {

CLIENT_REGISTER_VIEW("qvgame.bag.view.newBagCangKu", newBagCangKu);
CLIENT_REGISTER_UI("newBagCangKu", {.filename = "qvgame.bag.view.newBagCangKu", .ctrl = "BagController"});

namespace {
using core::Value;
namespace PT = GameConsts::PACKAGE_TYPE;

const char* gridName(newBagCangKu::Side side) { return side == newBagCangKu::Warehouse ? "l_gridview" : "r_gridview"; }
// Rounds up, for a of zero or more and b above zero: 300 tiles at 4 a row need 75 rows, 301 need
// 76.
int64_t ceilDiv(int64_t a, int64_t b) { return (a + b - 1) / b; }
}  // namespace

// Levels up to 5 give 300, each further level 40 more, and levels above 10 count as 10: level 6
// gives 340, levels 10 and 12 both 500.
int64_t newBagCangKu::capacityOfVip(int64_t vip) {
  const int64_t v = std::min<int64_t>(vip, 10);
  return v < 6 ? 300 : 300 + 40 * (v - 5);
}

std::string newBagCangKu::lockPicture(int64_t n) {
  // Each caption spans three neighbouring tiles inside a 40-tile step of capacityOfVip. Tile 317
  // is column 1 of the fifth row of 301 to 340, so 317 to 319 lie side by side; a new step or row
  // width has to move these numbers.
  static const std::pair<int64_t, const char*> captions[] = {
      {317, "vip6_freed.png"}, {357, "vip7_freed.png"}, {397, "vip8_freed.png"},
      {437, "vip9_freed.png"}, {477, "vip10_freed.png"},
  };
  for (const auto& [at, picture] : captions) {
    if (n == at) return picture;
    if (n == at + 1) return "vip_freed1.png";
    if (n == at + 2) return "vip_freed2.png";
  }
  return "lock_horse.png";
}

void newBagCangKu::active(const ViewArgs& args) {
  BaseView::active(args);
  realNum_ = capacityOfVip(MainPlayData::instance().getVip());
  for (Side side : {Warehouse, Bag}) {
    if (auto* grid = dynamic_cast<qv::ListView*>(widget(gridName(side)))) {
      // Bound before the first selectPage, so that the rows it brings about reach fillRow with the
      // right side.
      bindEvent(grid, "ItemAdd", [side](BaseView& v, const qv::EventArgs& e) {
        if (e.item && e.index >= 0) static_cast<newBagCangKu&>(v).fillRow(side, e.item, e.index);
      });
    }
  }
  for (int k = 1; k <= 3; ++k) {
    for (const std::string& name : {"s_btnck_" + std::to_string(k), "s_bagpage_" + std::to_string(k)})
      bindEvent(widget(name), "Clicked", [k](BaseView& v, const qv::EventArgs&) { static_cast<newBagCangKu&>(v).selectPage(k); });
  }
  bindEvent(widget("btn_tie"), "Clicked", [](BaseView& v, const qv::EventArgs&) { static_cast<newBagCangKu&>(v).onTidy(); });
  bindEvent(widget("btn_vip"), "Clicked",
            [](BaseView&, const qv::EventArgs&) { tequanController::openTequanView(tequanConst::PAGETQ); });
  addGlobalEventHandler(core::Event::UpdateItem, [this](const Value& r) { onUpdateItem(r); });
  addGlobalEventHandler(core::Event::BagMoudel_SynchroEnd, [this](const Value& t) { onSynchroEnd(t); });
  addGlobalEventHandler(core::Event::UpdateBagCapacity, [this](const Value&) { drawLabels(); });
  selectPage(1);
}

// The ids are reset as well as removed, because onTap takes anything but kNoTimer for a running
// wait and would start no new one.
void newBagCangKu::deactive() {
  core::TimerManager::instance().removeTimer(tapTimer_);
  core::TimerManager::instance().removeTimer(tidyTimer_);
  tapTimer_ = tidyTimer_ = core::kNoTimer;
}

// Replaces the whole list, so references into the old one end here. Without a controller the side
// becomes empty.
void newBagCangKu::fetch(Side side) {
  BagController* bag = BagController::instance();
  auto& list = side == Warehouse ? cangKuData_ : bagData_;
  list = bag ? bag->getBagShowItemData(side == Warehouse ? ckPage_ : bagPage_, side == Warehouse)
             : std::vector<Value>{};
}

int newBagCangKu::rowCount(Side side) const {
  const int page = side == Warehouse ? ckPage_ : bagPage_;
  // Page 1 has a fixed number of rows, whatever the list holds. The other pages fit their items
  // with a minimum of five rows: 3 items give 5, 22 items give 6.
  if (page == 1)
    return static_cast<int>(ceilDiv(side == Warehouse ? BagConst::CAGNKU_GRID_NUM : BagConst::BAG_GRID_NUM_VIP5, kTilesPerRow));
  return static_cast<int>(std::max<int64_t>(ceilDiv(static_cast<int64_t>(items(side).size()), kTilesPerRow), 5));
}

void newBagCangKu::setRows(Side side) {
  auto* grid = dynamic_cast<qv::ListView*>(widget(gridName(side)));
  if (!grid) return;
  grid->setItemCount(rowCount(side));
  grid->refreshItems();
}

void newBagCangKu::selectPage(int k) {
  if (k < 1 || k > 3) return;
  ckPage_ = bagPage_ = k;
  for (Side side : {Warehouse, Bag}) {
    fetch(side);
    setRows(side);
  }
  for (int i = 1; i <= 3; ++i) {
    for (const std::string& name : {"s_btnck_" + std::to_string(i), "s_bagpage_" + std::to_string(i)})
      if (qv::Widget* b = widget(name)) b->setGrey(i != k);
  }
  drawLabels();
}

void newBagCangKu::fillRow(Side side, qv::Widget* row, int index) {
  for (int c = 1; c <= kTilesPerRow; ++c) {
    qv::Widget* t = row->getChild("t" + std::to_string(c));
    if (!t) continue;
    // Rows count from 0 and tiles from 1: row 2, column 3 is tile 2 * 4 + 3 = 11. tile() works
    // this backwards, so the two must change together.
    const int64_t n = static_cast<int64_t>(index) * kTilesPerRow + c;
    t->setIntParam("tile", n);
    drawTile(side, t, n);
  }
}

qv::Widget* newBagCangKu::tile(Side side, int64_t n) const {
  auto* grid = dynamic_cast<qv::ListView*>(widget(gridName(side)));
  if (!grid || n < 1) return nullptr;
  qv::Widget* row = grid->getVisitItem(static_cast<int>((n - 1) / kTilesPerRow));
  return row ? row->getChild("t" + std::to_string((n - 1) % kTilesPerRow + 1)) : nullptr;
}

// Draws both states in full, because a refresh can turn an item's tile into an empty one: the
// marks, count, state and click handler set for an item all have to be undone below.
void newBagCangKu::drawTile(Side side, qv::Widget* t, int64_t n) {
  const auto& list = items(side);
  qv::Widget* icon = t->getChild("icon");
  qv::Widget* count = t->getChild("num");
  t->setPicture("item_a3.png");
  if (n <= static_cast<int64_t>(list.size()) && list[static_cast<size_t>(n - 1)].isTable()) {
    const Value& r = list[static_cast<size_t>(n - 1)];
    const int64_t pile = BagModel::pileOf(r);
    if (icon) icon->setPicture(ConfigManager::getItemIcon(r.get("item_type")));
    ItemTiles::drawMarks(icon, r);
    if (count) count->setText(pile > 1 ? std::to_string(pile) : "");
    if (BagController* bag = BagController::instance()) bag->setItemState(r.get("item_type").asInt(), t, r);
    // The handler keeps the number, not the record, so a tap looks up what the list holds at that
    // moment.
    bindEvent(t, "Clicked", [side, n](BaseView& v, const qv::EventArgs&) { static_cast<newBagCangKu&>(v).onTap(side, n); });
    return;
  }
  BagController::clearItemState(t);
  unbindEvent(t, "Clicked");
  if (count) count->setText("");
  // A locked tile shows its lock picture without any quality effect.
  ItemTiles::drawMarks(icon, Value());
  // Only the warehouse has locked tiles. The tile equal to realNum_ is still open: at 340, tile
  // 341 is the first locked one.
  if (icon) icon->setPicture(side == Warehouse && n > realNum_ ? lockPicture(n) : "");
}

void newBagCangKu::drawLabels() {
  BagController* bag = BagController::instance();
  if (!bag) return;
  if (qv::Widget* l = widget("cur_item_num"))
    l->setText(std::to_string(bag->getPakageCount()) + "/" + std::to_string(bag->getClientCapacity()));
  // The whole warehouse's list holds a gap for every empty grid.
  const auto held = std::count_if(cangKuData_.begin(), cangKuData_.end(), [](const Value& r) { return r.isTable(); });
  if (qv::Widget* l = widget("cur_ck_num")) l->setText(std::to_string(held) + "/" + std::to_string(realNum_));
}

// One tap shows the item's tips, two on the same item within the double-tap
// window move it across; a tap on another item while the first one's wait
// runs cancels both.
void newBagCangKu::onTap(Side side, int64_t n) {
  const auto& list = items(side);
  if (n < 1 || n > static_cast<int64_t>(list.size()) || !list[static_cast<size_t>(n - 1)].isTable()) return;
  curIndex_[side] = n;
  // Held by value, because an update event during the wait can replace the list that the reference
  // above points to.
  const Value record = list[static_cast<size_t>(n - 1)];
  const int64_t id = record.get("item_id").asInt();
  if (tapTimer_ != core::kNoTimer && id != tapItem_) {
    taps_ = 0;
    return;
  }
  // The first tap counts 1 and starts the wait. A second on the same item counts 2 and returns
  // below, leaving endTap to judge the count when the time is up.
  ++taps_;
  tapItem_ = id;
  if (tapTimer_ != core::kNoTimer) return;
  std::weak_ptr<BaseView> self = weak_from_this();
  tapTimer_ = core::TimerManager::instance().safeDelayToTime(core::kNoTimer, [self, record, side](double) {
    if (auto v = self.lock()) static_cast<newBagCangKu&>(*v).endTap(record, side);
  }, BagConst::CLICK_DELAY_TIME);
}

void newBagCangKu::endTap(Value record, Side side) {
  // The tap state is cleared before the early return, so the next tap can start a new wait however
  // this one ends.
  const int taps = taps_;
  taps_ = 0;
  tapItem_ = 0;
  tapTimer_ = core::kNoTimer;
  BagController* bag = BagController::instance();
  if (!bag) return;
  if (taps == 2) {
    if (side == Warehouse)
      bag->takeOutItem(record);
    else
      bag->depositItem(record);
    return;
  }
  TipController::ItemTip tip;
  tip.item_type = record.get("item_type").asInt();
  tip.itemData = record;
  tip.package_type = record.get("package_type").asInt();
  tip.grid = record.get("grid").asInt();
  // The tip's one button moves the item to the other page.
  const int page = side == Warehouse ? TipDefine::TIPS_ITEMVIEW_CANGKU : TipDefine::TIPS_ITEMVIEW_BAG;
  TipController::ItemTipOptions options;
  options.showOneBtn = true;
  // The bag item's button is this window's own "存 入"; a warehouse item's
  // tip takes it out.
  options.rightBtnTxt = page == TipDefine::TIPS_ITEMVIEW_BAG ? "存 入" : TipDefine::itemViewButton(page);
  // Captures the record and page but not the view, so the button does not depend on this window
  // still being there.
  options.rightCallBack = [record, page] {
    BagController* b = BagController::instance();
    if (!b) return;
    if (page == TipDefine::TIPS_ITEMVIEW_CANGKU)
      b->takeOutItem(record);
    else
      b->depositItem(record);
  };
  TipController::instance().showItemCommTips(tip, options);
}

void newBagCangKu::onTidy() {
  if (canTie_) {
    core::Network::instance().sendMsg("tidy_pacakge", {Value(PT::PACKAGE_TYPE_STORAGE), Value(int64_t{0})});
    canTie_ = false;
  } else {
    TipController::instance().showTip("操作过于频繁");
  }
  // Accepted and refused presses both get here, so a press during the block starts the wait again.
  std::weak_ptr<BaseView> self = weak_from_this();
  tidyTimer_ = core::TimerManager::instance().safeDelayToTime(tidyTimer_, [self](double) {
    if (auto v = self.lock()) {
      auto& page = static_cast<newBagCangKu&>(*v);
      page.canTie_ = true;
      page.tidyTimer_ = core::kNoTimer;
    }
  }, kTidyBlock);
}

// A record without a package_type counts as the bag's. The whole side is fetched again instead of
// patching one tile, so a filtered page can gain, lose or shift entries; the labels follow the
// fetch because they count its result.
void newBagCangKu::onUpdateItem(const Value& record) {
  const int64_t pkg = record.get("package_type").asInt(PT::PACKAGE_TYPE_NORMAL);
  if (pkg != PT::PACKAGE_TYPE_NORMAL && pkg != PT::PACKAGE_TYPE_STORAGE) return;
  const Side side = pkg == PT::PACKAGE_TYPE_STORAGE ? Warehouse : Bag;
  fetch(side);
  drawLabels();
  setRows(side);
}

void newBagCangKu::onSynchroEnd(const Value& packageType) {
  const int64_t pkg = packageType.isNumber() ? packageType.asInt() : PT::PACKAGE_TYPE_NORMAL;
  if (pkg != PT::PACKAGE_TYPE_NORMAL && pkg != PT::PACKAGE_TYPE_STORAGE) return;
  const Side side = pkg == PT::PACKAGE_TYPE_STORAGE ? Warehouse : Bag;
  fetch(side);
  drawLabels();
  setRows(side);
}

}  // namespace game
