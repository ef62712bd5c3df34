/*
 * The page lets the player wear, level up and hunt souls: it draws the worn slots, the soul bag
 * and the hunt panel from the bag and role controllers. Opening the page wires the widgets;
 * afterwards the item, module and player data events lead back to the draw methods. Taps send
 * network messages and leave the local soul data alone, so what they change shows once such an
 * event arrives. The draw methods share the selected slot, the sorted copy of the bag, the slots
 * that can level up with their glows, and a progress marker per slot. The controller's best souls
 * have to be refreshed before the slots are drawn, and the sorted bag before its tiles.
 */
#include "qvgame/role/view/zhanhunView.h"

#include <algorithm>
#include <tuple>
#include <utility>
#include <vector>

#include "config/AttributeConsts.h"
#include "config/AttributeData.h"
#include "config/AttributeText.h"
#include "config/CombatPower.h"
#include "config/ItemData.h"
#include "core/RedDot/RedDotManager.h"
#include "core/UI.h"
#include "core/UIDefine.h"
#include "core/managers/ConfigManager.h"
#include "core/net/Network.h"
#include "core/uiutil/AwardFormats.h"
#include "core/uiutil/Badges.h"
#include "core/uiutil/EffectShows.h"
#include "core/uiutil/WidgetKit.h"
#include "core/utils/Color.h"
#include "core/utils/Common.h"
#include "core/utils/Utility.h"
#include "platform/qv/ScrollView.h"
#include "platform/qv/Widgets.h"
#include "qvgame/bag/BagController.h"
#include "qvgame/global/model/constData/BagConst.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "qvgame/global/TransportUtil.h"
#include "qvgame/tip/TipController.h"

namespace game {

CLIENT_REGISTER_VIEW("qvgame.role.view.zhanhunView", zhanhunView);
CLIENT_REGISTER_UI("zhanhunView", {.filename = "qvgame.role.view.zhanhunView", .ctrl = "RoleController"});

namespace {
using core::Value;
namespace MT = GameConsts::MODULE_TYPE;
namespace PT = GameConsts::PACKAGE_TYPE;
MainPlayData& me() { return MainPlayData::instance(); }
// The looping glow of a slot whose soul the pool can level up.
constexpr int64_t kCanLevelEffect = 99879;
std::string num(int64_t v) { return std::to_string(v); }
// A record without a stored soul level counts as level 1, so its next step is row 2 of the level
// table.
int64_t levelOf(const Value& rec) {
  const Value lv = rec.get("exdata").get(BagConst::ITEM_FIELD_DATA_TYPE::ITEM_SOUL_LEVEL);
  return lv.isNil() ? 1 : lv.asInt();
}
// The grid map stays the bag controller's own. The result is null when there is no controller, so
// callers test it before walking the map.
const BagModel::Grid* package(int64_t pkg) {
  BagController* bag = BagController::instance();
  return bag ? bag->getItemDatasByPackageType(pkg) : nullptr;
}
// The grid number in the worn package is the slot number itself. An empty slot gives a nil value,
// which the callers take as "nothing worn".
Value wornIn(int64_t slot) {
  const auto* worn = package(PT::PACKAGE_TYPE_SOUL_EQUIP);
  if (!worn) return Value();
  auto it = worn->find(slot);
  return it == worn->end() ? Value() : it->second;
}
// A soul set's attributes on one line, names then values: the souls' sets
// hold base attributes, which the description of the normal ones leaves out.
std::vector<std::pair<std::string, std::string>> soulAttrs(int64_t setId, bool zeros) {
  return ConfigManager::getAttributeDest2(setId, zeros ? Value(0) : Value(), ConfigManager::getAttributeData(setId));
}
std::string soulAttrLine(int64_t setId, bool zeros) {
  std::string out;
  for (const auto& [name, value] : soulAttrs(setId, zeros))
    out += std::string(out.empty() ? "" : " ") + "<font color=#ffcc07>" + name + "</font><font color=#00ea00>" + value + "</font>";
  return out;
}
// Rows are found by soul type and then by level. A level past the table yields no table, and
// callers read that as "no further level" through isTable().
Value levelRow(int64_t type, int64_t level) {
  return ConfigManager::getConfig("FightSoulUplevelData", Value(type)).get(level);
}
}  // namespace

// The page registers itself with the controller here, and close() undoes that with an empty view.
// The slot to start on is chosen before the buttons are bound.
void zhanhunView::active(const ViewArgs& args) {
  if (RoleController* c = ctrl()) c->setView("zhanhunView", std::static_pointer_cast<BaseView>(shared_from_this()));
  RolePage::active(args);
  selectSlot(openingSlot());
  if (qv::Widget* bg = widget("s_bg")) bg->setPicture("ui/jpg/zbbg.jpg");
  for (int64_t s = 1; s <= RoleConsts::SoulSlots; ++s) {
    qv::Widget* slot = widget("s_zhanhun" + num(s));
    if (!slot) continue;
    // The handler keeps just the slot number and gets the view as an argument, so the binding
    // holds no reference that would keep the page alive.
    auto tap = [s](BaseView& v, const qv::EventArgs&) { static_cast<zhanhunView&>(v).onSlot(s); };
    bindEvent(slot->getChild("icon"), "Clicked", tap);
    bindEvent(slot->getChild("addBtn"), "Clicked", tap);
  }
  bindEvent(widget("uplevelBtn"), "Clicked", [](BaseView& v, const qv::EventArgs&) { static_cast<zhanhunView&>(v).onUplevel(); });
  bindEvent(widget("btnEatAll"), "Clicked", [](BaseView& v, const qv::EventArgs&) { static_cast<zhanhunView&>(v).onOneKey(); });
  bindEvent(widget("zytipsBtn"), "Clicked",
            [](BaseView&, const qv::EventArgs&) { TipController::instance().showTextTips(core::Common::lang(75)); });
  // The red_dot parameter doubles as a marker: a button that already carries it is not bound to
  // the red dot again when the page is activated once more.
  if (qv::Widget* hunt = widget("liemingBtn"); hunt && !hunt->hasParam("red_dot")) {
    hunt->setIntParam("red_dot", 9262);
    core::NodeBindRedDot(9262, hunt);
  }
  bindEvent(widget("liemingBtn"), "Clicked", [](BaseView& v, const qv::EventArgs&) { static_cast<zhanhunView&>(v).showHunt(true); });
  bindEvent(widget("backBtn"), "Clicked", [](BaseView& v, const qv::EventArgs&) { static_cast<zhanhunView&>(v).showHunt(false); });
  bindEvent(widget("liehunBtn"), "Clicked", [](BaseView&, const qv::EventArgs&) {
    core::Network::instance().sendMsg("hunt_fight_soul", {Value(1)});
  });
  bindEvent(widget("getBoxBtn"), "Clicked", [](BaseView&, const qv::EventArgs&) {
    core::Network::instance().sendMsg("hunt_fight_soul", {Value(2)});
  });
  for (int n = 1; n <= 2; ++n)
    bindEvent(widget("bagRbtn" + num(n)), "Clicked", [n](BaseView& v, const qv::EventArgs&) {
      static_cast<zhanhunView&>(v).showBagPage(n);
    });
  // Both handlers are bound before the page count is set, because a page added earlier would never
  // reach them. Setting the count to 0 first makes the pages start over.
  if (auto* pages = dynamic_cast<qv::GridView*>(widget("s_equipBag"))) {
    bindEvent(pages, "ItemAdd", [](BaseView& v, const qv::EventArgs& e) {
      auto& self = static_cast<zhanhunView&>(v);
      if (!e.item || e.index < 0) return;
      // Event indices start at 0 and the grid's pages at 1, so index 0 becomes page 1. The first
      // page added creates the shared grid helper; later pages are handed to the existing one.
      core::ResetPageGridView::Params p;
      p.itembase = e.item;
      p.itemNode = self.widget("soulItem");
      p.lineNum = kBagRows;
      p.rowNum = kBagColumns;
      p.gridview = self.widget("s_equipBag");
      p.pageIndex = e.index + 1;
      p.viewObj = &self;
      p.gapx = p.gapy = 3;
      // The helper returns the view as an untyped pointer. The cast back holds because viewObj was
      // set from a zhanhunView above, and the helper belongs to that same view.
      p.frushCallFun = [](void* view, int n, qv::Widget* t, std::optional<int>) {
        static_cast<zhanhunView*>(view)->drawBagTile(n, t);
      };
      if (!self.grid_)
        self.grid_ = std::make_unique<core::ResetPageGridView>(p);
      else
        self.grid_->createPageGridViewItem(p);
    });
    bindEvent(pages, "ItemRemove", [](BaseView& v, const qv::EventArgs& e) {
      auto& self = static_cast<zhanhunView&>(v);
      if (self.grid_ && e.index >= 0) self.grid_->onItemRemove(e.index + 1);
    });
    pages->jumpToTop();
    pages->setPageCount(0);
    pages->setPageCount(kBagPages);
  }
  // The hunts the monster tower grants: its link leads there.
  if (qv::Widget* link = widget("linkDest")) {
    // The value in the link text and the teleport argument are the same number, 14. The handler
    // closes the role window first and uses nothing of this page afterwards; the teleport hook may
    // be unset, hence the test.
    link->setText("<font color='#00ff00' touch=true value=14 underline=1>通天塔</font>");
    bindEvent(link, "ElementClicked", [](BaseView&, const qv::EventArgs&) {
      core::UI::instance().close("RoleBaseView");
      if (auto& teleport = TransportUtil::instance().activityTeleport) teleport(14);
    });
  }
}

// A pending bag rebuild is cancelled before the page goes down, and the id is reset so that
// nothing later takes it for a running timer.
void zhanhunView::close() {
  core::TimerManager::instance().removeTimer(bagTimer_);
  bagTimer_ = core::kNoTimer;
  if (RoleController* c = ctrl()) c->setView("zhanhunView", {});
  RolePage::close();
}

void zhanhunView::addAllGlobalEventHandler() {
  addGlobalEventHandler(core::Event::ModuleInfoChange, [this](const Value& e) {
    if (e.get("type").asInt() == MT::MODULE_TYPE_SOUL_EXP) updateAll();
  });
  addGlobalEventHandler(core::Event::UpdateItem, [this](const Value& e) {
    // The package decides how much is redrawn. A change to worn souls touches everything; a change
    // in the soul bag refreshes the best souls, then the slots that show them, and leaves the grid
    // to the delayed rebuild. Other packages matter here just for the count of item 4110000.
    const int64_t pkg = e.get("package_type").asInt();
    if (pkg == PT::PACKAGE_TYPE_SOUL_EQUIP) updateAll();
    if (pkg == PT::PACKAGE_TYPE_SOUL) {
      if (RoleController* c = ctrl()) c->updateMaxZhanhun();
      drawSlots();
      requestBag();
    }
    if (pkg != PT::PACKAGE_TYPE_SOUL && pkg != PT::PACKAGE_TYPE_SOUL_EQUIP)
      if (BagController* bag = BagController::instance())
        if (qv::Widget* w = widget("hhspCount")) w->setText("魂石：" + num(bag->getItemCount(4110000)));
  });
  addGlobalEventHandler(core::Event::PlayerDataUpdate, [this](const Value& e) {
    if (e.get("key").asInt() == AttributeConsts::_ROLEATTRIB_MONEY) drawHunt();
  });
}

// The best souls are refreshed first because drawSlots asks the controller through bestWaits
// whether a slot gets the add mark. Drawn the other way round, the marks would follow the previous
// bag.
void zhanhunView::updateAll() {
  if (RoleController* c = ctrl()) c->updateMaxZhanhun();
  drawSlots();
  drawBag();
  drawHunt();
}

std::vector<Value> zhanhunView::sortedBag() const {
  std::vector<Value> out;
  if (const auto* bag = package(PT::PACKAGE_TYPE_SOUL))
    for (const auto& [grid, rec] : *bag) out.push_back(rec);
  // Souls are ordered by quality, then level, then type number, the highest first. A quality 3
  // soul of level 1 thus stands before a quality 2 soul of level 9, and level decides just between
  // equal qualities.
  auto rank = [](const Value& r) {
    const int64_t t = r.get("item_type").asInt();
    return std::make_tuple(RoleConsts::soulQuality(t), levelOf(r), t);
  };
  std::sort(out.begin(), out.end(), [&](const Value& a, const Value& b) { return rank(a) > rank(b); });
  return out;
}

void zhanhunView::drawSlots() {
  RoleController* c = ctrl();
  if (!c) return;
  const int64_t all = me().getAllLevel();
  std::string attrs;
  for (int64_t s = 1; s <= RoleConsts::SoulSlots; ++s) {
    qv::Widget* slot = widget("s_zhanhun" + num(s));
    if (!slot) continue;
    const int64_t open = ConfigManager::getConfig("FightSoulData", Value(s)).get("open_level").asInt();
    const Value soul = wornIn(s);
    // An empty slot borrows a default type so that its attributes can still be looked up: slot 3
    // gives 4090001 + 300 = 4090301. Its level is shown as 0, while the attribute line below reads
    // row 1.
    const int64_t type = soul.isNil() ? 4090001 + 100 * s : soul.get("item_type").asInt();
    const int64_t level = soul.isNil() ? 0 : levelOf(soul);
    if (qv::Widget* l = slot->getChild("nameLal")) l->setText("Lv." + num(level));
    if (qv::Widget* l = slot->getChild("lab16")) l->setText(open > all ? num(open) + "级开启" : "");
    if (qv::Widget* icon = slot->getChild("icon")) icon->setPicture(soul.isNil() ? "item_bg.png" : ConfigManager::getItemIcon(Value(type)));
    // The add mark: the slot is open and a better soul waits in the bag; else
    // the level-up mark while the pool pays for the next level.
    const bool waits = open <= all && c->bestWaits(s);
    bool canLevel = false;
    // Experience already in the slot counts towards the next level, so the pool pays the
    // difference: with 500 required and 120 in the slot, 380 in the pool is enough. A soul at its
    // top level has no next row and gets no mark.
    if (!waits && !soul.isNil()) {
      const Value next = levelRow(type, level + 1);
      canLevel = next.isTable() && c->soulExp(RoleConsts::SoulExpPool) >= next.get("req_exp").asInt() - c->soulExp(s);
    }
    if (canLevel)
      canLevel_.insert(s);
    else
      canLevel_.erase(s);
    // One button serves both marks. A waiting better soul rules out the level-up mark, so the two
    // pictures never compete.
    if (qv::Widget* add = slot->getChild("addBtn")) {
      add->setVisible(waits || canLevel);
      add->setPicture(canLevel ? "up_zh.png" : "add_zh.png");
    }
    // A slot that can level up glows round its ring until it cannot.
    auto glow = upEffects_.find(s);
    // The map entry tells that a glow is already playing, which keeps repeated redraws from
    // stacking effects. If the ring widget is missing no entry is made, and the next redraw tries
    // again.
    if (canLevel && glow == upEffects_.end()) {
      if (qv::Widget* ring = slot->getChild("proBg")) upEffects_[s] = core::EffectShows::addEffect2(ring, kCanLevelEffect, 0, 0, 99);
    } else if (!canLevel && glow != upEffects_.end()) {
      // The stored effect may be empty, so it is tested before it is destroyed. The entry goes in
      // either case, which lets a new glow start when the slot can level up again.
      if (glow->second.second) glow->second.second->destroy();
      upEffects_.erase(glow);
    }
    drawProgress(s, soul);
    attrs += (s > 1 ? "<br/>" : "") + soulAttrLine(levelRow(type, std::max<int64_t>(level, 1)).get("attribute_id").asInt(), soul.isNil());
  }
  if (qv::Widget* w = widget("s_attrDest")) w->setText(attrs);
  if (qv::Widget* w = widget("s_taozhuan")) w->setText(suitText());
  drawPool();
  // Selecting the current slot again refreshes its info text and the flashing button, which depend
  // on the soul and the pool just drawn.
  selectSlot(selected_);
}

// The quality suits: counts of worn souls of each quality or better, and
// from the highest complete suit of the first three, three suits in a row
// with their counts and attributes (greyed while incomplete).
std::string zhanhunView::suitText() const {
  static const char* const kTitles[] = {
      "<font color='#00ff00'>装备八个绿色品质战魂</font>", "<font color='#1396e9'>装备八个蓝色品质战魂</font>",
      "<font color='#dc3dff'>装备八个紫色品质战魂</font>", "<font color='#ff4b34'>装备八个橙色品质战魂</font>",
      "<font color='#ff0000'>装备八个红色品质战魂</font>"};
  // The counts are cumulative and index 0 stays unused: a quality 3 soul adds one to counts 1, 2
  // and 3. A better soul therefore also helps to complete the lower suits.
  int64_t counts[6] = {0, 0, 0, 0, 0, 0};
  for (int64_t s = 1; s <= RoleConsts::SoulSlots; ++s) {
    const Value soul = wornIn(s);
    if (soul.isNil()) continue;
    const int64_t q = RoleConsts::soulQuality(soul.get("item_type").asInt());
    for (int64_t k = 1; k <= 5 && k <= q; ++k) ++counts[k];
  }
  // The start is capped at 3 because three suits are listed and there are five titles. With suits
  // 1 and 2 complete and 3 not, the list shows 2, 3 and 4; with none complete it shows 1, 2 and 3.
  int64_t start = 1;
  for (int64_t q = 1; q <= 3; ++q)
    if (counts[q] >= RoleConsts::SoulSlots) start = q;
  std::string text;
  for (int64_t q = start; q <= start + 2; ++q) {
    const bool active = counts[q] >= RoleConsts::SoulSlots;
    text += std::string(q > start ? "<br/>" : "") + kTitles[q - 1] + "<font color='" + (active ? "#00ff00" : "#ff0000") +
            "'>(" + num(counts[q]) + "/8)</font>";
    ConfigManager::AttributeDestOptions opts;
    // The colours are overridden just for an incomplete suit; a complete one keeps the default
    // colours of the description.
    if (!active) opts.color1 = opts.color2 = std::string("#6C6C6C");
    const std::string lines = ConfigManager::getAttributeDest(suitSet(q), opts);
    if (!lines.empty()) text += "<br/>" + lines;
  }
  return text;
}

// A soul of the bag: its tip, with the action that sets it in its slot
// unless the slot already wears a soul of its type or a better one.
void zhanhunView::showSoulTip(const Value& rec) {
  // Souls of one slot are compared by type number, a higher number being the better soul. Level
  // plays no part in it, so a soul of the worn type opens the plain tip whatever its level.
  const int64_t type = rec.get("item_type").asInt();
  const int64_t slot = RoleConsts::soulSlot(type);
  const Value worn = wornIn(slot);
  if (!worn.isNil() && worn.get("item_type").asInt() >= type) return TipController::instance().showFuShiTips(rec);
  // The item id and the slot are copied into the action, since it runs when the player presses the
  // tip's button, after this method has returned.
  const Value id = rec.get("item_id");
  TipController::instance().showFuShiTips(rec, "镶嵌", [id, slot] {
    core::Network::instance().sendMsg("equip_fight_soul", {id, Value(slot)});
  });
}

// The rebuild sorts the whole bag and redraws its pages, so it waits 0.1 and runs once. bagTimer_
// holds the pending id, and a direct drawBag cancels it because that call already does the work.
void zhanhunView::requestBag() {
  std::weak_ptr<BaseView> self = weak_from_this();
  bagTimer_ = core::TimerManager::instance().safeAddTimer(bagTimer_, [self](double) {
    // A page closed meanwhile rebuilds nothing.
    auto v = std::dynamic_pointer_cast<zhanhunView>(self.lock());
    if (!v || v->isnil()) return;
    // The timer has fired its single time, so its id is forgotten before drawBag, which would
    // otherwise try to remove it.
    v->bagTimer_ = core::kNoTimer;
    v->drawBag();
  }, 0.1, 1);
}

// A rebuild also picks the front page anew, so a tab chosen by hand lasts until the next change of
// the soul bag.
void zhanhunView::drawBag() {
  core::TimerManager::instance().removeTimer(bagTimer_);
  bagTimer_ = core::kNoTimer;
  // The sorted copy must be replaced before the grid is refreshed, because drawBagTile reads its
  // souls from bag_ by position.
  bag_ = sortedBag();
  if (grid_) grid_->frushAllPage(kBagPages);
  // An empty soul bag leaves the attributes in front; souls bring the grid.
  showBagPage(bag_.empty() ? 1 : 2);
  if (BagController* bag = BagController::instance())
    if (qv::Widget* w = widget("hhspCount")) w->setText("魂石：" + num(bag->getItemCount(4110000)));
}

// Tile n of the soul grid: the n-th soul of the bag with its stack count,
// blank past the end.
void zhanhunView::drawBagTile(int n, qv::Widget* tile) {
  if (!tile || isnil()) return;
  tile->setName("soul" + num(n));
  tile->setVisible(true);
  // Tiles are drawn again and again, so the old tap handler is removed first. Otherwise a tile
  // would still answer for the soul it showed before, or pile up handlers.
  unbindEvent(tile, "Clicked");
  // Tile numbers start at 1: with five souls, tile 5 shows bag_[4] and tile 6 is blank and takes
  // no touches.
  const bool held = n >= 1 && static_cast<size_t>(n) <= bag_.size();
  const Value rec = held ? bag_[static_cast<size_t>(n - 1)] : Value();
  if (qv::Widget* icon = tile->getChild("icon")) icon->setPicture(held ? ConfigManager::getItemIcon(rec.get("item_type")) : "");
  if (qv::Widget* count = tile->getChild("count")) {
    const Value pile = rec.get("exdata").get(BagConst::ITEM_FIELD_DATA_TYPE::ITEM_FIELD_DATA_PILE_NUM);
    count->setText(held && !pile.isNil() ? num(pile.asInt()) : "");
  }
  tile->setTouchEnabled(held);
  // The record is copied into the handler, so a tap shows the soul the tile was drawn with even if
  // bag_ has been sorted anew since.
  if (held) bindEvent(tile, "Clicked", [rec](BaseView&, const qv::EventArgs&) { showSoulTip(rec); });
}

void zhanhunView::showBagPage(int page) {
  // A page number other than 2 falls back to page 1, so one of the two pages is in front after the
  // call.
  bagPage_ = page == 2 ? 2 : 1;
  for (int n = 1; n <= 2; ++n) {
    if (qv::Widget* w = widget("bagPage" + num(n))) w->setVisible(n == bagPage_);
    if (auto* btn = dynamic_cast<qv::Checkbox*>(widget("bagRbtn" + num(n)))) {
      btn->setChecked(n == bagPage_);
      if (qv::Widget* lab = btn->getChild("lab"))
        lab->setTextColour(n == bagPage_ ? core::Color::COLOR_HPBTN2_S : core::Color::COLOR_HPBTN2_N);
    }
  }
}

// The shared pool of soul experience, on the slots' side and on the bag's.
void zhanhunView::drawPool() {
  RoleController* c = ctrl();
  if (!c) return;
  for (const char* name : {"allExp", "allExp2"})
    if (qv::Widget* w = widget(name)) w->setText("战魂经验：" + num(c->soulExp(RoleConsts::SoulExpPool)));
}

void zhanhunView::drawHunt() {
  RoleController* c = ctrl();
  if (!c) return;
  // The free hunts are those the monster tower has granted less those already used: 5 granted and
  // 2 used leave 3.
  const int64_t free = me().getModuleData(MT::MODULE_TYPE_MONSTER_TOWER).get(1).asInt() - c->soulExp(RoleConsts::SoulHuntsUsed);
  if (qv::Widget* w = widget("freeTimes")) w->setText("免费次数：" + num(free));
  if (qv::Widget* w = widget("moneyLab"))
    w->setTextColour(core::Color::parseStr(me().getMoney() >= 2000000 ? "#00ff00" : "#ff0000"));
  if (qv::Widget* w = widget("needlNum"))
    w->setTextColour(core::Color::parseStr(me().getGold() >= 9888 ? "#00ff00" : "#ff0000"));
  // A stored value of 0 counts as the first box. Just the box with this number is enabled and
  // coloured; the others are greyed.
  const int64_t box = std::max<int64_t>(1, c->soulExp(RoleConsts::SoulHuntBox));
  for (int64_t i = 1; i <= 4; ++i) {
    if (qv::Widget* b = widget("itemBox" + num(i))) {
      b->setEnabled(i == box, true);
      b->setGrey(i != box, true);
    }
  }
  auto* list = dynamic_cast<qv::ListView*>(widget("getList"));
  if (!list) return;
  // The list is emptied and built again from the hunted souls in the controller's order, with
  // cells named hunted1, hunted2 and so on. Without an item template it stays empty.
  qv::Widget* templ = list->getItemTemplate();
  list->removeAllItems();
  int n = 0;
  for (int64_t type : c->getZhanhunList()) {
    if (!templ) break;
    qv::Widget* cell = templ->clone("hunted" + num(++n));
    cell->setVisible(true);
    if (qv::Widget* icon = cell->getChild("icon")) icon->setPicture(ConfigManager::getItemIcon(Value(type)));
    // The soul's name in its quality's colour.
    if (qv::Widget* name = cell->getChild("name")) {
      const auto [text, quality] = core::AwardFormats::getAwardName(core::Award{type, 0, 1});
      name->setText(text);
      // A quality without an entry in the colour table leaves the name in the template's colour.
      if (core::Color::COLOR_ITEM.has(quality)) name->setTextColour(core::Color::COLOR_ITEM[quality]);
    }
    list->pushBackCustomItem(cell);
  }
}

void zhanhunView::drawProgress(int64_t slot, const Value& soul) {
  qv::Widget* ring = widget("s_zhanhun" + num(slot));
  ring = ring ? ring->getChild("proBg") : nullptr;
  auto* bar = ring ? dynamic_cast<qv::ProgressBar*>(ring->getChild("proBar")) : nullptr;
  qv::Widget* value = ring ? ring->getChild("proValue") : nullptr;
  RoleController* c = ctrl();
  if (!bar || !c) return;
  if (soul.isNil()) {
    // Forgetting the marker makes the next soul put in this slot start with a plain bar, instead
    // of animating from the progress of the soul worn before.
    markers_.erase(slot);
    bar->setMaxValue(1);
    bar->setValue(0);
    if (value) value->setText("1");
    return;
  }
  const int64_t type = soul.get("item_type").asInt();
  // The number of rows serves as the top level. The next level is held at it, so a soul at the top
  // keeps showing the last requirement rather than a missing row.
  const int64_t top = static_cast<int64_t>(ConfigManager::getConfig("FightSoulUplevelData", Value(type)).size());
  const int64_t next = std::min(levelOf(soul) + 1, std::max<int64_t>(top, 1));
  // Both requirements are raised to at least 1: the first becomes the bar's maximum, and the
  // second is a divisor below.
  const int64_t need = std::max<int64_t>(levelRow(type, next).get("req_exp").asInt(), 1);
  const int64_t base = std::max<int64_t>(levelRow(type, top).get("req_exp").asInt(), 1);
  const int64_t exp = c->soulExp(slot);
  // The marker packs the next level and the experience into one number. With a base of 500, next
  // level 3 and 120 experience give 3 * 50000 + 120 = 150120, so a change in either shows up as a
  // different marker.
  const int64_t marker = exp + next * base * 100;
  if (value) value->setText(num(need));
  auto old = markers_.find(slot);
  const bool changed = old != markers_.end() && old->second != marker;
  // Dividing the old marker by base * 100 gives back the earlier level, as long as the experience
  // stays below that product. From 150120 with base 500 this is 3, so a next level of 4 means one
  // lap. A fall in level is held at 0 laps.
  const int64_t laps = changed ? std::max<int64_t>(0, next - old->second / (base * 100)) : 0;
  markers_[slot] = marker;
  // On a first draw, or when nothing has changed, the bar is set directly. A running animation is
  // left alone, since setting the value would cut it short.
  if (!changed) {
    if (!core::WidgetKit::isProEffectRunning(bar)) {
      bar->setMaxValue(static_cast<double>(need));
      bar->setValue(static_cast<double>(std::min(exp, need)));
    }
    return;
  }
  // The ring is shown for the animation even if another slot is selected. When the animation ends
  // it is hidden again, unless the player has selected this slot by then. The weak pointer covers
  // a page that is gone before the end.
  ring->setVisible(true);
  std::weak_ptr<BaseView> self = weak_from_this();
  core::WidgetKit::playProEffect(bar, static_cast<int>(laps), static_cast<double>(std::min(exp, need)),
                                 static_cast<double>(need), 0.01, [self, slot] {
    auto v = std::dynamic_pointer_cast<zhanhunView>(self.lock());
    if (!v || v->selected_ == slot) return;
    if (qv::Widget* w = v->widget("s_zhanhun" + num(slot)))
      if (qv::Widget* r = w->getChild("proBg")) r->setVisible(false);
  });
}

bool zhanhunView::ringAnimating(int64_t slot) const {
  qv::Widget* w = widget("s_zhanhun" + num(slot));
  qv::Widget* bar = w ? w->getChild("proBar") : nullptr;
  return bar && core::WidgetKit::isProEffectRunning(bar);
}

void zhanhunView::selectSlot(int64_t slot) {
  RoleController* c = ctrl();
  if (!c || slot < 1 || slot > RoleConsts::SoulSlots) return;
  // The ring of the slot being left is hidden at once, except while its bar is reported as
  // running; then the end of the animation in drawProgress hides it.
  if (slot != selected_)
    if (qv::Widget* w = widget("s_zhanhun" + num(selected_)))
      if (qv::Widget* r = w->getChild("proBg"); r && !ringAnimating(selected_)) r->setVisible(false);
  selected_ = slot;
  if (qv::Widget* w = widget("s_zhanhun" + num(slot)))
    if (qv::Widget* r = w->getChild("proBg")) r->setVisible(true);
  // The pointer in the ring's centre turns to the chosen slot.
  if (qv::Widget* marker = widget("selectBg")) {
    // Neighbouring slots lie 45 degrees apart and slot 1 is at 0, so slot 3 turns the pointer to
    // 90 degrees.
    marker->setRotation(static_cast<float>((slot - 1) * 45));
    marker->setVisible(true);
  }
  const Value soul = wornIn(slot);
  const std::string name = ConfigManager::getConfig("FightSoulData", Value(slot)).get("name").toText();
  const int64_t type = soul.isNil() ? 4090001 + 100 * slot : soul.get("item_type").asInt();
  const int64_t level = soul.isNil() ? 1 : levelOf(soul);
  const int64_t id = levelRow(type, level).get("attribute_id").asInt();
  // The next level's first attribute, in the attribute order: its value, or its range.
  const int64_t top = static_cast<int64_t>(ConfigManager::getConfig("FightSoulUplevelData", Value(type)).size());
  // For an empty slot the gain shown is what level 1 brings. At the top level the last row is used
  // again, so the text repeats the current value instead of coming out blank.
  const int64_t next = soul.isNil() ? 1 : std::min<int64_t>(level + 1, std::max<int64_t>(top, 1));
  const auto nextAttrs = soulAttrs(levelRow(type, next).get("attribute_id").asInt(), false);
  const std::string gain = nextAttrs.empty() ? std::string() : nextAttrs.front().second;
  // The placeholders are filled in order: the slot's name, the fighting power, the current
  // attributes and the gain. An empty slot shows a power of 0, although its attributes come from
  // the default type.
  const std::string text = core::utility::fillPlaceholders(
      "%s<font color='#00ea00'>（%s）</font><br/>%s<br/><font color='#ffcc07'>下级属性：</font><font color='#00ea00'>%s</font>",
      {name, num(soul.isNil() ? 0 : config::fightCapacity(id)), soulAttrLine(id, soul.isNil()), gain});
  if (qv::Widget* w = widget("curInfoLab")) w->setText(text);
  // The level-up button flashes while the selected soul can rise.
  if (qv::Widget* up = widget("uplevelBtn")) {
    // The flash is taken off before the condition is checked, so repeated selections do not stack
    // it and it ends once the pool no longer suffices.
    core::Badges::removeFlashEffect(up);
    const Value nextRow = levelRow(type, level + 1);
    if (!soul.isNil() && nextRow.isTable() &&
        c->soulExp(RoleConsts::SoulExpPool) >= nextRow.get("req_exp").asInt() - c->soulExp(slot))
      core::Badges::addFlashEffect(up);
  }
}

// A tap selects the slot in any case and sends the equip message just when a better soul waits.
// That check also comes before best.at(slot), which needs an entry for the slot.
void zhanhunView::onSlot(int64_t slot) {
  selectSlot(slot);
  RoleController* c = ctrl();
  if (!c || !c->bestWaits(slot)) return;
  const auto best = c->getMaxZhanhun();
  core::Network::instance().sendMsg("equip_fight_soul", {best.at(slot).get("item_id"), Value(slot)});
}

void zhanhunView::onUplevel() {
  RoleController* c = ctrl();
  if (!c) return;
  const Value soul = wornIn(selected_);
  if (soul.isNil()) {
    showHunt(true);
    TipController::instance().showTip("请先装备战魂");
    return;
  }
  // The next level is not capped here, so a missing row is what tells a soul at its top level.
  // Afterwards slot and pool are added together: 120 and 380 meet a requirement of 500, the same
  // rule as the level-up mark's.
  const Value next = levelRow(soul.get("item_type").asInt(), levelOf(soul) + 1);
  if (!next.isTable()) {
    TipController::instance().showTip("已满级");
    return;
  }
  if (c->soulExp(selected_) + c->soulExp(RoleConsts::SoulExpPool) >= next.get("req_exp").asInt()) {
    core::Network::instance().sendMsg("uplevel_soul", {Value(selected_)});
    return;
  }
  showHunt(true);
  TipController::instance().showTip("战魂经验不足");
}

void zhanhunView::onOneKey() {
  RoleController* c = ctrl();
  if (!c) return;
  // Each slot's waiting best soul is set in its slot; every other soul of
  // the bag is resolved.
  const auto best = c->getMaxZhanhun();
  // The ids sent for wearing are remembered so that the loop below leaves them out. Without this,
  // a soul just chosen for a slot would also be sent to be resolved.
  std::set<int64_t> kept;
  for (int64_t s = 1; s <= RoleConsts::SoulSlots; ++s) {
    if (!c->bestWaits(s)) continue;
    const Value id = best.at(s).get("item_id");
    kept.insert(id.asInt());
    core::Network::instance().sendMsg("equip_fight_soul", {id, Value(s)});
  }
  // The bag is read afresh here instead of from bag_, which can lag behind while a delayed rebuild
  // is pending.
  for (const Value& rec : sortedBag())
    if (!kept.count(rec.get("item_id").asInt())) core::Network::instance().sendMsg("item_resolve", {rec.get("item_id")});
}

// The slots' side and the hunt panel take turns in the same view. Turning the hunt on redraws it,
// so its counts and boxes are current when it appears.
void zhanhunView::showHunt(bool on) {
  if (qv::Widget* w = widget("leftZH")) w->setVisible(!on);
  if (qv::Widget* w = widget("liehun")) w->setVisible(on);
  if (on) drawHunt();
}

}  // namespace game
