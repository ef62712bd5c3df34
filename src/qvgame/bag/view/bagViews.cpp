#include <algorithm>
#include <string>

#include "config/AttributeConsts.h"
#include "config/ItemData.h"
#include "core/RedDot/RedDotConfig.h"
#include "core/UIDefine.h"
#include "core/base/EventBus.h"
#include "core/net/Network.h"
#include "qvgame/bag/BagHooks.h"
#include "qvgame/bag/BagController.h"
#include "qvgame/bag/model/BagModel.h"
#include "qvgame/global/model/constData/BagConst.h"
#include "qvgame/bag/view/bagBaseView.h"
#include "qvgame/bag/view/newBagView.h"
#include "qvgame/global/model/GameData.h"
#include "qvgame/global/model/MainPlayData.h"
#include "platform/engine/UserDefault.h"
#include "platform/qv/ScrollView.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "qvgame/global/TransportUtil.h"
#include "qvgame/tip/TipController.h"
#include "qvgame/viewBase/ItemTiles.h"

namespace game {

CLIENT_REGISTER_VIEW("qvgame.bag.view.bagBaseView", bagBaseView);
CLIENT_REGISTER_UI("bagBaseView", {.filename = "qvgame.bag.view.bagBaseView", .ctrl = "BagController", .order = core::UI_ORDER_FRAME});
CLIENT_REGISTER_VIEW("qvgame.bag.view.newBagView", newBagView);
CLIENT_REGISTER_UI("newBagView", {.filename = "qvgame.bag.view.newBagView", .ctrl = "BagController"});

namespace {
using core::Value;
namespace PT = GameConsts::PACKAGE_TYPE;
constexpr const char* kTilePicture = "item_a3.png";
constexpr const char* kChosenLabel = "#fde197";
constexpr const char* kOtherLabel = "#9f805e";
}  // namespace

// ---------------------------------------------------------------- the frame

void bagBaseView::declareClassValues(core::ClassValues& v) {
  v.set("UI_FILENAME", "ui/baseBigWin4.ui");
  v.set("TITLE_NAME", "js.png");
  // Recycling and the warehouse have a VIP gate.
  PageConfig rows(5);
  rows[0] = {.tilte = "背\n包", .uiName = "newBagView", .sys_id = 1501};
  rows[1] = {.tilte = "回\n收", .uiName = "newRecycleBag", .sys_id = 1502, .red_dot = BagConst::RecycleRedDot,
             .red_id = BagConst::RecycleRedDot};
  rows[1].checkOpen = [](int index) { return BagController::clickBagPage(index); };
  rows[2] = {.tilte = "商\n店", .uiName = "newBagShop", .sys_id = 1503};
  rows[3] = {.tilte = "仓\n库", .uiName = "newBagCangKu", .sys_id = 1504};
  rows[3].checkOpen = [](int index) { return BagController::clickBagPage(index); };
  // The frame says every tab is open, so the combining tab's gate is its own test.
  rows[4] = {.tilte = "合\n成", .uiName = "newBagCombine", .sys_id = 1505, .hideNoOpen = true,
             .red_dot = BagConst::CombineRedDot, .red_id = BagConst::CombineRedDot};
  rows[4].checkFunc = [] { return TransportUtil::instance().is_open_sys(Value(int64_t{1505})); };
  v.setTyped("PAGECONFIG", rows);
}

// Opened by a jump link, the link's page is the bag tab's filter row; a link
// to the feature of another tab opens that tab.
void bagBaseView::active(const ViewArgs& args) {
  BaseBigView4::active(args);
  if (qv::Widget* frame = viewBase()) basePos_ = frame->getPosition();
  const int ext = args.empty() ? 1 : static_cast<int>(args.front().asInt(1));
  int tab = 1;
  if (const auto feature = TransportUtil::instance().followingFeature()) {
    const PageConfig& rows = pageConfig();
    for (size_t i = 1; i < rows.size(); ++i)
      if (rows[i].sys_id == *feature) tab = static_cast<int>(i) + 1;
  }
  changePage(tab, tab == 1 ? ext : 1);
  if (curSelcetIndex() != tab) changePage(1, ext);
}

qv::Widget* bagBaseView::viewBase() const { return ui() ? ui()->getSkinRoot() : nullptr; }

engine::Vec2 bagBaseView::getBasePosition() const {
  if (basePos_) return *basePos_;
  qv::Widget* frame = viewBase();
  return frame ? frame->getPosition() : engine::Vec2();
}

void bagBaseView::setBagViewOrgPos(const std::string&) {
  if (qv::Widget* frame = viewBase()) frame->setPosition(getBasePosition());
}

void bagBaseView::changePage(int index, int ext) {
  if (!selectPage(index)) return;
  auto it = pageUIs().find(index);
  if (it == pageUIs().end()) return;
  if (auto* page = dynamic_cast<newBagView*>(it->second.lock().get())) page->doExt(ext);
}

// ---------------------------------------------------------------- the bag tab

void newBagView::active(const ViewArgs& args) {
  BaseView::active(args);
  if (auto* grid = dynamic_cast<qv::ListView*>(widget("bagPage"))) {
    bindEvent(grid, "ItemAdd", [](BaseView& v, const qv::EventArgs& e) {
      if (e.item && e.index >= 0) static_cast<newBagView&>(v).fillRow(e.item, e.index);
    });
  }
  for (int i = 1; i <= kMenuRows; ++i) {
    qv::Widget* b = widget("menu" + std::to_string(i));
    if (!b) continue;
    const auto& rows = BagConst::BagMenueInfo();
    b->setVisible(static_cast<size_t>(i) <= rows.size());
    if (static_cast<size_t>(i) <= rows.size()) b->setText(rows[static_cast<size_t>(i - 1)].name);
    bindEvent(b, "Clicked", [i](BaseView& v, const qv::EventArgs&) { static_cast<newBagView&>(v).doExt(i); });
  }
  if (qv::Widget* tidy = widget("s_zhengli"))
    bindEvent(tidy, "Clicked", [](BaseView& v, const qv::EventArgs&) { static_cast<newBagView&>(v).onTidy(); });
  // Where coins (1) and ingots (0) come from.
  for (const auto& [name, currency] : {std::pair<const char*, int64_t>{"btn_add_1", 1}, {"money_bg", 1}, {"btn_add_2", 0}, {"gold_bg", 0}}) {
    qv::Widget* w = widget(name);
    if (!w) continue;
    w->setTouchEnabled(true);
    const int64_t id = currency;  // a lambda captures a variable, not a binding
    bindEvent(w, "Clicked", [id](BaseView&, const qv::EventArgs&) { TipController::instance().showTipsGetItem(id); });
  }
  addGlobalEventHandler(core::Event::UpdateItem, [this](const Value& r) { onUpdateItem(r); });
  // The filtered rows redraw once a batch of changes has ended.
  addGlobalEventHandler(core::Event::UpdateItemEnd, [this](const Value&) {
    if (lastIndex != 1) refreshLater();
  });
  addGlobalEventHandler(core::Event::BagMoudel_SynchroEnd, [this](const Value& type) {
    const int64_t pkg = type.asInt(-1);
    if ((pkg == PT::PACKAGE_TYPE_NORMAL && lastIndex == 1) || (pkg == PT::PACKAGE_TYPE_AMULET_STONE && lastIndex == 4)) {
      redrawAll();
      drawCount();
    }
  });
  addGlobalEventHandler(core::Event::UpdateBagCapacity, [this](const Value& e) {
    if (e.get("package_type").asInt(-1) != PT::PACKAGE_TYPE_NORMAL) return;
    sizeGrid();
    redrawAll();
    drawCount();
  });
  // Only a change of the money redraws the money labels.
  addGlobalEventHandler(core::Event::PlayerDataUpdate, [this](const Value& e) {
    const int64_t key = e.get("key").asInt(-1);
    for (int money : {AttributeConsts::_ROLEATTRIB_GOLD, AttributeConsts::_ROLEATTRIB_GOLD_BIND,
                      AttributeConsts::_ROLEATTRIB_MONEY, AttributeConsts::_ROLEATTRIB_MONEY_BIND})
      if (key == money) return drawMoney();
  });
  deleteBrokenItems();
  const int row = args.empty() ? 1 : static_cast<int>(args.front().asInt(1));
  // Shown again on the row it had, the tab still redraws what changed meanwhile.
  if (lastIndex != 0 && row == lastIndex) {
    redrawAll();
    drawCount();
    drawMoney();
  } else {
    doExt(row);
  }
}

void newBagView::deactive() {
  core::TimerManager::instance().removeTimer(refreshTimer_);
  core::TimerManager::instance().removeTimer(tapTimer_);
  refreshTimer_ = tapTimer_ = core::kNoTimer;
}

int64_t newBagView::gridSize(int row) {
  const auto& rows = BagConst::BagMenueInfo();
  if (row < 1 || static_cast<size_t>(row) > rows.size()) return BagConst::BAG_GRID_NUM_VIP5;
  switch (rows[static_cast<size_t>(row - 1)].pagkage_type) {
    case PT::PACKAGE_TYPE_XINGMING: return BagConst::XINGMING_GRID_NUM;
    case PT::PACKAGE_TYPE_AMULET_STONE: return BagConst::HUNSHI_GRID_NUM;
    case PT::PACKEGE_TYPE_TEXTURE_STORAGE: return BagConst::SHENWEN_GRID_NUM;
    default: return BagConst::BAG_GRID_NUM_VIP5;
  }
}

std::string newBagView::lockPicture(int64_t n) {
  // A caption spans three tiles and names the VIP level that opens the grids from it on.
  static const std::pair<int64_t, const char*> captions[] = {
      {139, "vip3_freed.png"}, {179, "vip5_freed.png"}, {219, "vip6_freed.png"}, {259, "vip7_freed.png"},
      {299, "vip8_freed.png"}, {339, "vip9_freed.png"}, {379, "vip10_freed.png"},
  };
  for (const auto& [at, picture] : captions) {
    if (n == at) return picture;
    if (n == at + 1) return "vip_freed1.png";
    if (n == at + 2) return "vip_freed2.png";
  }
  return "lock_horse.png";
}

void newBagView::sizeGrid() {
  const int row = lastIndex == 0 ? 1 : lastIndex;
  const int64_t size = gridSize(row);
  pageNum = static_cast<int>((size + kCols - 1) / kCols);
  BagController* bag = BagController::instance();
  const bool normal = BagConst::BagMenueInfo()[static_cast<size_t>(row - 1)].pagkage_type == PT::PACKAGE_TYPE_NORMAL;
  curCapacity = normal ? (bag ? bag->getClientCapacity() : 0) : size;
  if (auto* grid = dynamic_cast<qv::ListView*>(widget("bagPage"))) grid->setItemCount(pageNum);
}

qv::Widget* newBagView::tile(int64_t n) const {
  auto* grid = dynamic_cast<qv::ListView*>(widget("bagPage"));
  if (!grid || n < 1) return nullptr;
  qv::Widget* row = grid->getVisitItem(static_cast<int>((n - 1) / kCols));
  return row ? row->getChildAtIndex(static_cast<size_t>((n - 1) % kCols)) : nullptr;
}

// A grid row keeps its tiles in order; each takes the name of its tile number.
void newBagView::fillRow(qv::Widget* row, int index) {
  for (int c = 1; c <= kCols; ++c) {
    qv::Widget* t = row->getChildAtIndex(static_cast<size_t>(c - 1));
    if (!t) continue;
    const int64_t n = static_cast<int64_t>(index) * kCols + c;
    t->setName("cell" + std::to_string(n));
    drawTile(n, t);
  }
}

void newBagView::drawTile(int64_t n, qv::Widget* t) {
  if (!t || isnil()) return;
  unbindEvent(t, "Clicked");
  qv::Widget* icon = t->getChild("icon");
  qv::Widget* num = t->getChild("num");
  const bool beyond = n > curCapacity;
  // Beyond the capacity the whole-bag row shows locked tiles and the other
  // rows show none; neither carries an item.
  t->setVisible(!beyond || lastIndex <= 1);
  t->setPicture(kTilePicture);
  if (num) num->setText("");
  BagController::clearItemState(t);
  const Value r = !beyond && static_cast<size_t>(n) <= bagData.size() ? bagData[static_cast<size_t>(n - 1)] : Value();
  // A locked tile shows its lock picture without any quality effect.
  ItemTiles::drawMarks(icon, r);
  if (!r.isTable()) {
    if (icon) icon->setPicture(beyond ? lockPicture(n) : "");
    return;
  }
  const int64_t pile = BagModel::pileOf(r);
  if (icon) icon->setPicture(ConfigManager::getItemIcon(r.get("item_type")));
  if (num) num->setText(pile > 1 ? std::to_string(pile) : "");
  if (BagController* bag = BagController::instance()) bag->setItemState(r.get("item_type").asInt(), t, r);
  bindEvent(t, "Clicked", [n](BaseView& v, const qv::EventArgs&) { static_cast<newBagView&>(v).onCell(n); });
}

const char* newBagView::tidyLabel(int row) {
  switch (row) {
    case 2:
    case 3: return "";
    case 4: return "魂石镶嵌";
    case 5: return "星命装备";
    case 6: return "神纹装备";
    default: return "整  理";
  }
}

void newBagView::doExt(int row) {
  const int rows = static_cast<int>(BagConst::BagMenueInfo().size());
  const int chosen = row >= 1 && row <= rows ? row : 1;
  if (chosen == lastIndex) return;
  lastIndex = chosen;
  // The chosen filter button shows its marker and the bright label.
  for (int i = 1; i <= kMenuRows; ++i) {
    qv::Widget* b = widget("menu" + std::to_string(i));
    if (!b) continue;
    if (qv::Widget* mark = b->getChild("select")) mark->setVisible(i == lastIndex);
    b->setTextColour(*qv::ColourValue::fromHex(i == lastIndex ? kChosenLabel : kOtherLabel));
  }
  if (qv::Widget* bagNum = widget("bag_num"))
    bagNum->setVisible(BagConst::BagMenueInfo()[static_cast<size_t>(lastIndex - 1)].showVolume);
  if (qv::Widget* tidy = widget("s_zhengli")) {
    tidy->setVisible(lastIndex != 2 && lastIndex != 3);
    tidy->setText(tidyLabel(lastIndex));
  }
  // The soul stones are put in order on the server each time their row is chosen.
  if (lastIndex == 4)
    core::Network::instance().sendMsg("tidy_pacakge", {Value(PT::PACKAGE_TYPE_AMULET_STONE), Value(0)});
  if (auto* grid = dynamic_cast<qv::ListView*>(widget("bagPage"))) grid->jumpToIndex(0);
  sizeGrid();
  redrawAll();
  drawCount();
  drawMoney();
}

// Items of the bag whose type is below any kind's range are broken records
// left by an old server; the first opening asks the server to delete them,
// and once a request went out the scan is not run again.
void newBagView::deleteBrokenItems() {
  auto* store = engine::UserDefault::getInstance();
  if (store->getBoolForKey(kBrokenItemsFlag, false)) return;
  BagController* bag = BagController::instance();
  if (!bag) return;
  bool sent = false;
  for (const Value& r : bag->getBagShowItemData(1)) {
    if (!r.isTable() || r.get("item_type").asInt() >= 1000000) continue;
    core::Network::instance().sendMsg("del_item", {Value(r.get("item_id").asInt(0))});
    sent = true;
  }
  if (sent) store->setBoolForKey(kBrokenItemsFlag, true);
}

void newBagView::refreshLater() {
  std::weak_ptr<BaseView> self = weak_from_this();
  refreshTimer_ = core::TimerManager::instance().delayUpdate(refreshTimer_, 0.1, [self](double) {
    if (auto v = self.lock()) {
      auto& page = static_cast<newBagView&>(*v);
      page.refreshTimer_ = core::kNoTimer;
      page.refresh();
    }
  });
}

void newBagView::refresh() {
  redrawAll();
  drawCount();
}

void newBagView::redrawAll() {
  BagController* bag = BagController::instance();
  bagData = bag ? bag->getBagShowItemData(lastIndex == 0 ? 1 : lastIndex) : std::vector<Value>{};
  if (auto* grid = dynamic_cast<qv::ListView*>(widget("bagPage"))) grid->refreshItems();
}

// The counter always counts the bag itself.
void newBagView::drawCount() {
  BagController* bag = BagController::instance();
  if (!bag) return;
  if (qv::Widget* used = widget("cur_item_num"))
    used->setText(std::to_string(bag->getPakageCount(PT::PACKAGE_TYPE_NORMAL)) + "/" +
                  std::to_string(bag->getClientCapacity()));
}

void newBagView::onUpdateItem(const Value& record) {
  const int64_t pkg = record.get("package_type").asInt(-1);
  switch (pkg) {
    case PT::PACKAGE_TYPE_NORMAL:
    case PT::PACKEGE_TYPE_HORSE_EQUIP: {
      if (lastIndex != 1) return;
      BagController* bag = BagController::instance();
      bagData = bag ? bag->getBagShowItemData(1) : std::vector<Value>{};
      // The tile of the record's grid: where the fresh list holds it, else the grid itself.
      const int64_t grid = record.get("grid").asInt();
      int64_t n = grid;
      for (size_t i = 0; i < bagData.size(); ++i)
        if (bagData[i].isTable() && bagData[i].get("grid").asInt() == grid &&
            bagData[i].get("package_type").asInt(PT::PACKAGE_TYPE_NORMAL) == PT::PACKAGE_TYPE_NORMAL)
          n = static_cast<int64_t>(i) + 1;
      if (qv::Widget* t = tile(n)) drawTile(n, t);
      drawCount();
      redrawMatching(record.get("item_type").asInt());
      return;
    }
    case PT::PACKAGE_TYPE_EQUIP_NORMAL:
    case PT::PACKEGE_TYPE_MASSACRE_EQUIP:
    case PT::PACKEGE_TYPE_TEXTURE_STORAGE:
    case PT::PACKAGE_TYPE_DOUBLEHIT_NORMAL: redrawMatching(record.get("item_type").asInt()); return;
    case PT::PACKAGE_TYPE_AMULET_STONE:
      if (lastIndex != 1) redrawAll();
      return;
    case PT::PACKAGE_TYPE_ATK_WUHUN:
    case PT::PACKAGE_TYPE_DEF_WUHUN:
      if (lastIndex == 1) redrawAll();
      return;
    default: return;
  }
}

// A change of worn gear moves the upgrade marks of the bag's pieces for the
// same slots (the two bracelet and the two ring slots go together).
void newBagView::redrawMatching(int64_t itemType) {
  BagController* bag = BagController::instance();
  if (!bag) return;
  const int64_t slot = bag->getEquipPos(itemType);
  auto inGroup = [slot](int64_t s) {
    if (slot == 5 || slot == 6) return s == 5 || s == 6;
    if (slot == 7 || slot == 8) return s == 7 || s == 8;
    return s == slot;
  };
  for (size_t i = 0; i < bagData.size(); ++i) {
    const Value& r = bagData[i];
    if (!r.isTable()) continue;
    const int64_t t = r.get("item_type").asInt();
    if (BagController::getItemType(t).first != BagConst::ITEM_TYPE::ITEM_TYPE_EQUIP || !inGroup(bag->getEquipPos(t))) continue;
    const int64_t n = static_cast<int64_t>(i) + 1;
    if (qv::Widget* w = tile(n)) drawTile(n, w);
  }
}

void newBagView::drawMoney() {
  const MainPlayData& me = MainPlayData::instance();
  if (qv::Widget* money = widget("money")) money->setText(std::to_string(static_cast<int64_t>(me.getMoney())));
  if (qv::Widget* gold = widget("yuan")) gold->setText(std::to_string(static_cast<int64_t>(me.getGold())));
}

void newBagView::onCell(int64_t n) {
  if (n < 1 || n > curCapacity || static_cast<size_t>(n) > bagData.size()) return;
  const Value record = bagData[static_cast<size_t>(n - 1)];
  if (!record.isTable()) return;
  // Items of the other packages (soul stones, star fates, runes) are neither
  // worn nor used from here: a tap opens their tip at once.
  if (record.get("package_type").asInt(PT::PACKAGE_TYPE_NORMAL) != PT::PACKAGE_TYPE_NORMAL) {
    core::TimerManager::instance().removeTimer(tapTimer_);
    tapTimer_ = core::kNoTimer;
    taps_ = 0;
    tapItem_ = 0;
    // A package with a tip of its own (the soul stones) shows that.
    const auto& packageTips = BagHooks::packageTips();
    if (auto it = packageTips.find(record.get("package_type").asInt()); it != packageTips.end() && it->second)
      return it->second(record);
    TipController::ItemTip tip;
    tip.item_type = record.get("item_type").asInt();
    tip.itemData = record;
    tip.package_type = record.get("package_type").asInt();
    tip.grid = record.get("grid").asInt();
    TipController::instance().showItemCommTips(tip);
    return;
  }
  const int64_t id = record.get("item_id").asInt();
  // A tap on another item while the first one's wait runs spoils the double
  // tap: the count starts again and the first item's tips open when it ends.
  if (tapTimer_ != core::kNoTimer && id != tapItem_) {
    taps_ = 0;
    return;
  }
  tapItem_ = id;
  ++taps_;
  if (tapTimer_ != core::kNoTimer) return;  // the wait already runs
  std::weak_ptr<BaseView> self = weak_from_this();
  tapTimer_ = core::TimerManager::instance().safeDelayToTime(tapTimer_, [self, record](double) {
    auto v = self.lock();
    if (!v) return;
    auto& page = static_cast<newBagView&>(*v);
    const int taps = page.taps_;
    page.taps_ = 0;
    page.tapTimer_ = core::kNoTimer;
    BagController* bag = BagController::instance();
    if (!bag) return;
    const int64_t t = record.get("item_type").asInt();
    // A piece of a gear family (the martial souls): a double tap wears it, a tap shows its own tip.
    if (const BagHooks::GearFamily* family = BagHooks::gearFamilyOf(t)) {
      if (taps == 2) {
        if (family->wear) family->wear(record);
      } else if (family->showTip) {
        family->showTip(record);
      }
      return;
    }
    if (taps == 2) {
      if (BagConst::DCLICK_PUT_ON_EQUIP.count(t / 1000000))
        bag->equipPutOn(record);
      else
        bag->useItem(record);
      return;
    }
    // A package with a tip of its own (the soul stones) shows that.
    const auto& packageTips = BagHooks::packageTips();
    if (auto it = packageTips.find(record.get("package_type").asInt()); it != packageTips.end() && it->second)
      return it->second(record);
    TipController::ItemTip tip;
    tip.item_type = t;
    tip.itemData = record;
    tip.package_type = record.get("package_type").asInt();
    tip.grid = record.get("grid").asInt();
    // The tip wears or uses the item, as a double tap would.
    const bool worn = BagConst::DCLICK_PUT_ON_EQUIP.count(t / 1000000) > 0;
    tip.btnName2 = worn ? "装  备" : "使  用";
    tip.btnFunc2 = [record, worn] {
      BagController* b = BagController::instance();
      if (!b) return;
      if (worn)
        b->equipPutOn(record);
      else
        b->useItem(record);
    };
    // A stack of the bag can be split in two from its tip.
    if (BagModel::pileOf(record) > 1) {
      tip.btnName1 = "拆 分";
      tip.btnFunc1 = [record] {
        if (BagController* b = BagController::instance()) b->cf_item(record);
      };
    }
    TipController::instance().showItemCommTips(tip);
  }, BagConst::CLICK_DELAY_TIME);
}

void newBagView::onTidy() {
  switch (lastIndex) {
    case 2:
    case 3: return;
    case 4: TransportUtil::instance().split_event_by_str("@use,3,505,5"); return;
    case 5: TransportUtil::instance().split_event_by_str("@use,3,9700,1"); return;
    case 6:
      if (GameData::instance().isKuaFu()) {
        TipController::instance().showTip("跨服无法打开");
        return;
      }
      TransportUtil::instance().split_event_by_str("@use,3,10605");
      return;
    default: core::Network::instance().sendMsg("tidy_pacakge", {Value(PT::PACKAGE_TYPE_NORMAL), Value(0)});
  }
}

}  // namespace game
