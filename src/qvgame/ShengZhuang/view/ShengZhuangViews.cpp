/*
 * Draws the tabbed holy armour window, three of its pages, and two pop-ups for the skill preview
 * and the suit bonus. The pages keep little state of their own, mainly the chosen type, set or
 * slot; levels and worn pieces are read afresh from the controller, and costs and attributes from
 * the config tables, on each redraw. A tap on an upgrade button runs the local checks, shows a tip
 * on the first one that fails, and otherwise sends one network message without touching the
 * display. The new state appears when item or ShenLiUpdate events arrive and the global handlers
 * redraw the page. Draw methods therefore have to cope with being called at any moment, and they
 * reset widgets before choosing what to show.
 */
#include "qvgame/ShengZhuang/view/ShengZhuangViews.h"
#include "config/NamedRows.h"

#include "core/utils/Color.h"

#include <algorithm>

#include "config/AttributeText.h"
#include "config/CombatPower.h"
#include "config/EquipGrowthData.h"
#include "config/ItemData.h"
#include "config/MagicData.h"
#include "core/UI.h"
#include "core/UIDefine.h"
#include "core/UIUtil.h"
#include "core/net/Network.h"
#include "core/utils/Common.h"
#include "qvgame/ShengZhuang/ShengZhuangController.h"
#include "qvgame/viewBase/CellText.h"
#include "qvgame/ShengZhuang/view/ShengZhuangSuitView.h"
#include "qvgame/bag/BagController.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/tip/TipController.h"

namespace game {

namespace {
using core::Value;
using cells::num;
using cells::firstOf;
using cells::idList;
using cells::typeOf;
namespace SZ = ShengZhuangConst;
using SC = ShengZhuangController;

TipController& tips() { return TipController::instance(); }
void send(const std::string& name, const std::vector<Value>& args) { core::Network::instance().sendMsg(name, args); }
}  // namespace

CLIENT_REGISTER_VIEW("qvgame.ShengZhuang.view.ShengZhuangBaseView", ShengZhuangBaseView);
CLIENT_REGISTER_VIEW("qvgame.ShengZhuang.view.ShenLiView", ShenLiView);
CLIENT_REGISTER_VIEW("qvgame.ShengZhuang.view.SZShenHunView", SZShenHunView);
CLIENT_REGISTER_VIEW("qvgame.ShengZhuang.view.SZNewShengJiaView", SZNewShengJiaView);
CLIENT_REGISTER_VIEW("qvgame.ShengZhuang.view.ShengZhuangEquipSuit", ShengZhuangEquipSuit);
CLIENT_REGISTER_VIEW("qvgame.ShengZhuang.view.SZShengJiaSkillShow", SZShengJiaSkillShow);
// Joins the prefix and the class name into the view's registered name, so HOLY_UI(ShenLiView, ...)
// gives "qvgame.ShengZhuang.view.ShenLiView". That text has to match the string registered above
// for the same class, and #name alone is the key the window is opened by.
#define HOLY_UI(name, layer) \
  CLIENT_REGISTER_UI(#name, {.filename = "qvgame.ShengZhuang.view." #name, .ctrl = "ShengZhuangController", .order = layer})
// The window opens over the character window that leads to it, the suit pop-up over the window.
HOLY_UI(ShengZhuangBaseView, core::UI_ORDER_FRAME + 2);
HOLY_UI(ShenLiView, core::UI_ORDER_FRAME + 2);
HOLY_UI(SZShenHunView, core::UI_ORDER_FRAME + 2);
HOLY_UI(SZNewShengJiaView, core::UI_ORDER_FRAME + 2);
HOLY_UI(ShengZhuangEquipSuit, core::UI_ORDER_FRAME + 4);
HOLY_UI(SZShengJiaSkillShow, core::UI_ORDER_FRAME + 4);
#undef HOLY_UI

// ---------------------------------------------------------------- the window

void ShengZhuangBaseView::declareClassValues(core::ClassValues& v) {
  v.set("UI_FILENAME", "ui/baseBigWin6.ui");
  v.set("TITLE_NAME", "圣    装");
  PageConfig rows(4);
  // The line break inside each title stacks its two characters, for tabs that are taller than
  // wide. These three arrays are read with one index, so a new tab needs an entry in each of them,
  // in the same place, and a larger row count.
  const char* titles[] = {"神\n力", "神\n魂", "青\n龙", "合\n成"};
  const char* pages[] = {"ShenLiView", "SZShenHunView", "SZNewShengJiaView", "SZComposeBaseView"};
  const int reds[] = {4501, 4502, 0, 4504};
  for (size_t i = 0; i < 4; ++i) {
    rows[i].tilte = titles[i];
    rows[i].uiName = pages[i];
    rows[i].red_dot = reds[i];
  }
  v.setTyped("PAGECONFIG", rows);
}

// A numeric first argument picks the page and may carry an entry inside it, in the form selectPage
// decodes. Without one, or with another kind of value, the first tab opens.
void ShengZhuangBaseView::active(const ViewArgs& args) {
  BaseBigView::active(args);
  const int page = !args.empty() && args[0].isNumber() ? static_cast<int>(args[0].asInt()) : 1;
  selectPage(page);
}

// Takes a plain tab number or a two-digit code with the tab in the tens and the entry in the
// units: 13 gives tab 1, entry 3, while 4 and 40 both give tab 4 with no entry. The code leaves
// room for entries 1 to 9. The result tells whether the tab was selected; an entry that finds no
// page to act on does not change it.
bool ShengZhuangBaseView::selectPage(int n) {
  const int tab = n >= 10 ? n / 10 : n;
  const int entry = n >= 10 ? n % 10 : 0;
  // The tab has to be selected first, because the entry is handed to the page object looked up
  // afterwards.
  if (!BaseBigView::selectPage(tab)) return false;
  if (entry <= 0) return true;
  const auto page = pageUIs().find(tab);
  BaseView* v = page == pageUIs().end() ? nullptr : page->second.lock().get();
  // Entries mean something to two kinds of page: the divine power page takes one as a type, and a
  // nested tabbed window takes one as its own tab. For other pages the entry is dropped.
  if (auto* power = dynamic_cast<ShenLiView*>(v)) power->selectPage(entry);
  else if (auto* compose = dynamic_cast<BaseBigView*>(v)) compose->selectPage(entry);
  return true;
}

// ---------------------------------------------------------------- divine power

void ShenLiView::active(const ViewArgs& args) {
  BaseView::active(args);
  for (int i = 1; i <= SZ::SL_TYPE_MAX; ++i) {
    // The handler captures just the index and gets the view as its argument. The cast relies on
    // the event being bound on this same class.
    bindEvent(widget("tab_" + num(i)), "Clicked", [i](BaseView& v, const qv::EventArgs&) { static_cast<ShenLiView&>(v).onTab(i); });
    cells::setText(*this, "tab_" + num(i) + "/title", SZ::SL_NAMES(i));
  }
  bindEvent(widget("btn_up"), "Clicked", [](BaseView& v, const qv::EventArgs&) { static_cast<ShenLiView&>(v).onUp(); });
  bindEvent(widgetAt("activeLayer/btn_active"), "Clicked",
            [](BaseView& v, const qv::EventArgs&) { static_cast<ShenLiView&>(v).onActivate(); });
  bindEvent(widget("btn_add"), "Clicked", [](BaseView& v, const qv::EventArgs&) { static_cast<ShenLiView&>(v).onAdd(); });
  bindEvent(widget("btn_help"), "Clicked",
            [](BaseView&, const qv::EventArgs&) { tips().showTextTips(core::Common::lang(252)); });
  updateTypeView();
  drawTabRed();
}

// Redraws as little as an item change calls for. In the normal bag, the type's details depend on
// the material now shown and the red dots on any divine power material; a change in a god soul
// package refreshes both.
void ShenLiView::addAllGlobalEventHandler() {
  auto onItem = [this](const Value& e) {
    const int64_t package = e.get("package_type").asInt(), t = e.get("item_type").asInt();
    if (package == GameConsts::PACKAGE_TYPE::PACKAGE_TYPE_NORMAL) {
      // material_ is 0 when the shown type has no next level, so the zero test keeps an event
      // without an item type from matching it.
      if (t == material_ && t != 0) updateTypeView();
      if (SZ::SL_TOOL(t)) drawTabRed();
    } else if (SZ::SH_PACKAGE().count(package)) {
      updateTypeView();
      drawTabRed();
    }
  };
  addGlobalEventHandler(core::Event::UpdateItem, onItem);
  addGlobalEventHandler(core::Event::ItemCountChange, onItem);
  addGlobalEventHandler(core::Event::ShenLiUpdate, [this](const Value&) {
    updateTypeView();
    drawTabRed();
  });
}

// Entry point for the window's code. A number out of range leaves the current type as it is; a
// type that is still closed is accepted here and turned back to type 1 by updateTypeView.
void ShenLiView::selectPage(int type) {
  if (type < 1 || type > SZ::SL_TYPE_MAX) return;
  curType_ = type;
  updateTypeView();
}

// Unlike selectPage, a tap on a closed type gives the reason and keeps the type on display.
void ShenLiView::onTab(int type) {
  const auto [ok, why] = SC::check_open_shenli(type);
  if (!ok) return tips().showTip(why);
  curType_ = type;
  updateTypeView();
}

void ShenLiView::drawTabRed() {
  for (int i = 1; i <= SZ::SL_TYPE_MAX; ++i) cells::setShown(*this, "tab_" + num(i) + "/redPot", SC::get_red_shenli(i));
}

// Full redraw of the page for curType_: tabs first, then attributes, stars, power, button and
// material. The first loop may change curType_, so everything that marks or reads the chosen type
// comes after it.
void ShenLiView::updateTypeView() {
  for (int i = 1; i <= SZ::SL_TYPE_MAX; ++i) {
    const bool open = SC::check_open_shenli(i).first;
    // Type 1 is the fallback even if it is itself closed, which is why the enabling test below
    // asks about openness again.
    if (i == curType_ && !open) curType_ = 1;
    const int64_t stage = SC::get_sl_format_level(SC::get_sl_level(i)).first;
    if (qv::Widget* tag = widgetAt("tab_" + num(i) + "/stage")) {
      tag->setPicture("a_jie_" + num(stage) + ".png");
      tag->setVisible(stage > 0);
    }
    if (qv::Widget* w = widget("tab_" + num(i))) w->setGrey(!open, true);
  }
  // The tab of the type shown is a switch already on: it takes no tap while
  // it is chosen (a closed one still tells why it is closed).
  for (int i = 1; i <= SZ::SL_TYPE_MAX; ++i) {
    cells::setShown(*this, "tab_" + num(i) + "/select", i == curType_);
    if (qv::Widget* w = widget("tab_" + num(i))) w->setEnabled(i != curType_ || !SC::check_open_shenli(i).first);
  }
  const int64_t level = SC::get_sl_level(curType_);
  drawAttributes(level);
  drawStars(level);
  // Level 0 has no attributes of its own, so the lookup is raised to level 1; the test on level in
  // the next step then leaves the power text blank for an inactive type.
  const Value row = ConfigManager::getShenLiData(Value(int64_t{curType_}), std::max<int64_t>(level, 1));
  // Attribute rows are kept per job, 10000 apart: an attribute_id of 500 becomes 20500 for job 2.
  const int64_t attr = row.isTable() && level > 0 ? row.get("attribute_id").asInt() + MainPlayData::instance().job * 10000 : 0;
  cells::setText(*this, "fight", attr ? "战力 " + num(config::fightCapacity(attr)) : "");
  drawButtonAndMaterial(level);
}

// Fills the current and next columns. The three widgets are first put back to their ordinary
// state, since the type drawn before may have been at its maximum and have hidden them. At level 0
// both columns show the level 1 row, because the current level is raised to 1 and the next one is
// 1 anyway.
void ShenLiView::drawAttributes(int64_t level) {
  cells::setShown(*this, "maxNote", false);
  cells::setShown(*this, "material", true);
  cells::setShown(*this, "btn_up", true);
  const int64_t job = MainPlayData::instance().job;
  auto lines = [job](const Value& row) {
    const int64_t id = row.get("attribute_id").asInt() + job * 10000;
    const auto [names, values] = ConfigManager::getTheNameAndTheValue(id, "#a57e59", "#e2cfbd");
    return std::pair<std::string, std::string>{names, values};
  };
  const Value cur = ConfigManager::getShenLiData(Value(int64_t{curType_}), std::max<int64_t>(level, 1));
  if (!cur.isTable()) return;
  const auto [curNames, curValues] = lines(cur);
  cells::setText(*this, "curAttr/names", curNames);
  cells::setText(*this, "curAttr/values", curValues);
  const Value next = ConfigManager::getShenLiData(Value(int64_t{curType_}), level + 1);
  if (next.isTable()) {
    const auto [nextNames, nextValues] = lines(next);
    cells::setText(*this, "nextAttr/names", nextNames);
    cells::setText(*this, "nextAttr/values", nextValues);
  } else {
    // A missing row for level + 1 is how the maximum is recognised: material and button give way
    // to the note, and the next column is emptied so that another type's values do not linger.
    cells::setShown(*this, "material", false);
    cells::setShown(*this, "btn_up", false);
    cells::setShown(*this, "maxNote", true);
    cells::setText(*this, "nextAttr/names", "");
    cells::setText(*this, "nextAttr/values", "");
  }
}

void ShenLiView::drawStars(int64_t level) {
  const auto [stage, star] = SC::get_sl_format_level(level);
  (void)stage;
  // The pictures depend on the star count alone, so two types with equal counts need no
  // repainting. Going from 3 to 4 stars on one type sets stars 1 to 4 lit and 5 to 10 dark, then
  // plays the burst on star_4.
  if (star != lastStar_) {
    for (int i = 1; i <= 10; ++i)
      if (qv::Widget* w = widget("star_" + num(i))) w->setPicture(i <= star ? "star1.png" : "star0.png");
    // A rise of the type shown lights its last star with the level-up burst; a change of type does not.
    if (curType_ == lastType_ && star > 0)
      if (qv::Widget* w = widget("star_" + num(star))) {
        core::EffectShows::addEffect3(w, kStarBurst, 0, 0, false, nullptr, true, 999);
        ++starBursts_;
      }
  }
  // Both values are stored after the comparison above, and even when the count did not change.
  // After a switch to a type with the same count, the next rise on it is then seen as belonging to
  // the same type and gets its burst.
  lastStar_ = star;
  lastType_ = curType_;
}

// Chooses between the activation panel and the star row, then shows the cost of the next level. It
// also sets material_, which the item handler uses to decide whether a bag change concerns this
// page.
void ShenLiView::drawButtonAndMaterial(int64_t level) {
  const bool inactive = level == 0;
  cells::setShown(*this, "activeLayer", inactive);
  // The activation panel stands in the star row's place: a type not yet
  // active has no stars to show, and none lies under the panel.
  for (int i = 1; i <= 10; ++i) cells::setShown(*this, "star_" + num(i), !inactive);
  if (inactive) {
    const auto [ok, why] = SC::check_open_shenli(curType_, 1);
    // The panel gives either the readiness text or the reason level 1 is refused; onActivate
    // repeats the same check on the tap.
    cells::setText(*this, "activeLayer/text", ok ? "可以激活" : why);
  }
  if (qv::Widget* w = widget("btn_up")) w->setEnabled(!inactive);
  const Value next = ConfigManager::getShenLiData(Value(int64_t{curType_}), level + 1);
  if (!next.isTable()) {
    // Clearing the material stops bag changes from redrawing a type that has nothing left to buy.
    material_ = 0;
    return;
  }
  material_ = next.get("req_itemtype").asInt();
  const int64_t have = BagController::countInBag(material_), need = next.get("req_num").asInt();
  cells::setText(*this, "material/name", ConfigManager::getItemName(Value(material_)) + ":");
  cells::setText(*this, "material/count", "<font align = 'center' >" + cells::countText(have, need) + "</font>");
}

// Checks maximum, then the opening condition for the next level, then the material, so the player
// reads the most basic obstacle first. Level and bag are read again instead of being taken from
// the drawing, which may be older than the tap.
void ShenLiView::onUp() {
  const int64_t level = SC::get_sl_level(curType_);
  const Value next = ConfigManager::getShenLiData(Value(int64_t{curType_}), level + 1);
  if (!next.isTable()) return tips().showTip("已满星");
  if (const auto [ok, why] = SC::check_open_shenli(curType_, level + 1); !ok) return tips().showTip(why);
  const int64_t item = next.get("req_itemtype").asInt();
  // A row without a material item skips the count. Otherwise having exactly req_num is enough.
  if (item > 0 && BagController::countInBag(item) < next.get("req_num").asInt()) return tips().showTip("道具不足");
  send("sl_power_up_level", {Value(int64_t{curType_})});
}

// Acts on level 0 alone, so a tap that arrives after activation does not buy a further level. From
// there onUp looks up level 0 + 1 and adds the material check, so activation and upgrade share one
// message.
void ShenLiView::onActivate() {
  if (SC::get_sl_level(curType_) != 0) return;
  if (const auto [ok, why] = SC::check_open_shenli(curType_, 1); !ok) return tips().showTip(why);
  // The layer stays until the server reports the type at level 1 or more.
  onUp();
}

void ShenLiView::onAdd() {
  const int64_t level = SC::get_sl_level(curType_);
  Value row = ConfigManager::getShenLiData(Value(int64_t{curType_}), level + 1);
  // At the maximum there is no next row, so the row of the current level names the material whose
  // sources are shown.
  if (!row.isTable()) row = ConfigManager::getShenLiData(Value(int64_t{curType_}), std::max<int64_t>(level, 1));
  if (row.isTable()) tips().showTipsGetItem(row.get("req_itemtype").asInt());
}

// ---------------------------------------------------------------- god souls

void SZShenHunView::active(const ViewArgs& args) {
  BaseView::active(args);
  for (int s = 1; s <= 4; ++s) {
    bindEvent(widget("tab_" + num(s)), "Clicked", [s](BaseView& v, const qv::EventArgs&) { static_cast<SZShenHunView&>(v).onTab(s); });
    cells::setText(*this, "tab_" + num(s) + "/title", SZ::SJ_TYPE_NAME(s));
  }
  for (int i = 1; i <= kSlots; ++i)
    bindEvent(widget("slot_" + num(i)), "Clicked", [i](BaseView& v, const qv::EventArgs&) { static_cast<SZShenHunView&>(v).onSlot(i); });
  bindEvent(widget("btn_up"), "Clicked", [](BaseView& v, const qv::EventArgs&) { static_cast<SZShenHunView&>(v).onUp(); });
  bindEvent(widget("btn_help"), "Clicked",
            [](BaseView&, const qv::EventArgs&) { tips().showTextTips(core::Common::lang(253)); });
  // The text is markup with a touchable element, so the tap arrives as ElementClicked and not as
  // Clicked.
  cells::setText(*this, "getWay", "<font underline=1 touch=true>神魂获取</font>");
  bindEvent(widget("getWay"), "ElementClicked", [](BaseView& v, const qv::EventArgs&) {
    TipController::TipJump j;
    j.parent = v.widget("getWay");
    j.offx = 135;
    j.offy = 20;
    j.id = 10125;
    tips().showTipJumpView(j);
  });
  drawSet();
  drawTabRed();
}

// Three sources affect this page: worn god souls, god souls or their materials, and divine power,
// which upgrades require. The item type's digits above the last six are its kind, so 12345678 /
// 1000000 gives kind 12.
void SZShenHunView::addAllGlobalEventHandler() {
  auto onItem = [this](const Value& e) {
    const int64_t package = e.get("package_type").asInt(), t = e.get("item_type").asInt();
    if (SZ::SH_PACKAGE().count(package)) {
      drawSlots();
      drawRight();
      drawTabRed();
    } else if (t / 1000000 == SZ::KIND_SHENHUN || SZ::SH_TOOL(t)) {
      drawRight();
      drawTabRed();
      drawSlots();
    }
  };
  addGlobalEventHandler(core::Event::UpdateItem, onItem);
  addGlobalEventHandler(core::Event::ItemCountChange, onItem);
  // A new divine power level can change which requirements are met. Going through drawSet also
  // drops the chosen slot, so the right side returns to its hint.
  addGlobalEventHandler(core::Event::ShenLiUpdate, [this](const Value&) { drawSet(); });
}

void SZShenHunView::onTab(int set) {
  // Tabs of sets above the limit are grey but still take taps, so that this message can be given.
  if (set > SZ::SH_OPEN_MAX) return tips().showTip("敬请期待");
  set_ = set;
  drawSet();
}

void SZShenHunView::onSlot(int slot) {
  const auto [ok, why] = SC::check_open_shenhun(set_, slot);
  if (!ok) return tips().showTip(why);
  slot_ = slot;
  drawRight();
}

// Shows set_ from the start: tab marks, slots, then the right side.
void SZShenHunView::drawSet() {
  for (int s = 1; s <= 4; ++s) {
    // The chosen set's tab takes no tap while it is chosen.
    if (qv::Widget* w = widget("tab_" + num(s))) {
      w->setGrey(s > SZ::SH_OPEN_MAX, true);
      w->setEnabled(s != set_);
    }
    cells::setShown(*this, "tab_" + num(s) + "/select", s == set_);
  }
  // Slots differ between sets, so the selection is cleared. It has to happen before the two draws
  // below, as both read slot_.
  slot_ = 0;
  drawSlots();
  drawRight();
}

void SZShenHunView::drawTabRed() {
  for (int s = 1; s <= 4; ++s) cells::setShown(*this, "tab_" + num(s) + "/redPot", SC::get_red_shenhun(s));
}

// Draws the left side for the chosen set. Slots beyond the number the set uses are hidden and
// skipped, and a set without a package counts as having nothing worn.
void SZShenHunView::drawSlots() {
  const auto pkg = SZ::SH_PACKAGES().find(set_);
  for (int i = 1; i <= kSlots; ++i) {
    const std::string cell = "slot_" + num(i);
    const bool used = i <= SZ::SH_POS(set_);
    cells::setShown(*this, cell, used);
    if (!used) continue;
    const Value worn = pkg == SZ::SH_PACKAGES().end() ? Value() : SC::wornAt(pkg->second, i);
    // The lock is taken off first and put back further down just for an empty slot that may not be
    // opened yet, so a worn piece is never drawn locked.
    cells::setShown(*this, cell + "/lock", false);
    cells::showItem(*this, cell, typeOf(worn), false);
    if (qv::Widget* tag = widgetAt(cell + "/stage")) {
      tag->setPicture(worn.isTable() ? "a_jie_" + num(SC::levelOf(typeOf(worn))) + ".png" : "");
      tag->setVisible(worn.isTable());
    }
    if (!worn.isTable()) cells::setShown(*this, cell + "/lock", !SC::check_open_shenhun(set_, i, true).first);
    cells::setShown(*this, cell + "/redPot", worn.isTable() && SC::is_item_can_up(worn));
    cells::setShown(*this, cell + "/select", i == slot_);
  }
}

// Hides everything on the right, then shows one of four states: no slot chosen, slot empty, piece
// at its maximum, or piece that can be upgraded. The early returns depend on that full reset; a
// widget shown in one state and left out of the reset would stay visible in the next.
void SZShenHunView::drawRight() {
  // The cells stand in their views: the piece in the single-piece view, the
  // worn piece, the material and the target in the upgrade view.
  for (const char* c : {"right/upView/worn", "right/upView/material", "right/upView/target", "right/singleView/single"})
    cells::showItem(*this, c, 0);
  for (const char* p : {"right/upView", "right/singleView", "btn_up", "right/hint", "right/maxNote", "right/need"})
    cells::setShown(*this, p, false);
  cells::setShown(*this, "getWay", true);
  cells::setShown(*this, "btn_help", true);
  for (int i = 1; i <= kSlots; ++i) cells::setShown(*this, "slot_" + num(i) + "/select", i == slot_);
  // The first set names the selected slot by its picture (the first slot while none is selected).
  if (qv::Widget* w = widgetAt("right/slotName")) {
    w->setVisible(set_ == 1);
    if (set_ == 1) w->setPicture("a_ygsz_qlt" + num(slot_ > 0 ? slot_ : 1) + ".png");
  }
  if (slot_ == 0) return cells::setShown(*this, "right/hint", true);
  const auto pkg = SZ::SH_PACKAGES().find(set_);
  const Value worn = pkg == SZ::SH_PACKAGES().end() ? Value() : SC::wornAt(pkg->second, slot_);
  if (!worn.isTable()) {
    cells::setShown(*this, "right/singleView", true);
    // An empty slot previews the level 1 piece that belongs there.
    cells::showItem(*this, "right/singleView/single", SC::getTheYGSZEquipIdByRules(SZ::KIND_SHENHUN, set_, slot_, 1));
    cells::setShown(*this, "btn_up", true);
    // The same button serves two purposes. Here it leads to the ways of getting a piece, and onUp
    // takes the matching branch because nothing is worn.
    cells::setText(*this, "btn_up", "前往获取");
    return;
  }
  const Value row = ConfigManager::getItemUpgradeData(Value(typeOf(worn)));
  // No upgrade row means the piece cannot rise further, so it stands alone with the note, and
  // btn_up stays hidden from the reset.
  if (!row.isTable()) {
    cells::setShown(*this, "right/singleView", true);
    cells::setShown(*this, "right/maxNote", true);
    cells::showItem(*this, "right/singleView/single", typeOf(worn));
    cells::setShown(*this, "getWay", false);
    cells::setShown(*this, "btn_help", false);
    return;
  }
  cells::setShown(*this, "right/upView", true);
  cells::setShown(*this, "btn_up", true);
  cells::setText(*this, "btn_up", "升  级");
  cells::showItem(*this, "right/upView/worn", typeOf(worn), true, cells::countText(1, 1));
  // Only the first material of the row is used, with 0 as the item and 1 as the amount when the
  // row gives none. onUp reads them the same way, so the count shown and the check agree.
  const int64_t m = firstOf(row.get("req_id"), 0), need = firstOf(row.get("req_num"), 1);
  cells::showItem(*this, "right/upView/material", m, true, cells::countText(BagController::countInBag(m), need));
  const int64_t target = row.get("target_itemtype").asInt();
  cells::showItem(*this, "right/upView/target", target);
  // The requirement belongs to the target piece, not to the worn one: a divine power type and the
  // level it must have reached. The text gives that level as a stage, and its colour tells whether
  // it is met.
  const auto [type, level] = SC::requirementOf(target);
  cells::setShown(*this, "right/need", true);
  cells::setText(*this, "right/need",
                cells::colored(cells::fill("%s%s阶", {SZ::SL_NAMES(type), num(SC::get_sl_format_level(level).first)}),
                              SC::get_sl_level(type) >= level));
}

void SZShenHunView::onUp() {
  const auto pkg = SZ::SH_PACKAGES().find(set_);
  // Slot 0 means no choice and is treated like an empty slot.
  const Value worn = pkg == SZ::SH_PACKAGES().end() || slot_ == 0 ? Value() : SC::wornAt(pkg->second, slot_);
  if (!worn.isTable()) {
    TipController::TipJump j;
    j.parent = widget("getWay");
    j.offx = 50;
    j.offy = 70;
    j.id = 10125;
    return tips().showTipJumpView(j);
  }
  const Value row = ConfigManager::getItemUpgradeData(Value(typeOf(worn)));
  if (!row.isTable()) return tips().showTip("已满星");
  const int64_t m = firstOf(row.get("req_id"), 0), need = firstOf(row.get("req_num"), 1);
  if (m > 0 && BagController::countInBag(m) < need) return tips().showTip("道具不足");
  const auto [type, level] = SC::requirementOf(row.get("target_itemtype").asInt());
  // The requirement is compared in raw levels, while the message names the stage the level falls
  // in.
  if (SC::get_sl_level(type) < level)
    return tips().showTip(cells::fill("%s%s阶可升级", {SZ::SL_NAMES(type), num(SC::get_sl_format_level(level).first)}));
  // pkg can be dereferenced here because worn is a table only if the set's package was found. The
  // message names the package, the id of the worn item itself rather than its type, and the
  // material list.
  send("item_upgrade", {Value(pkg->second), Value(worn.get("item_id").asInt()), idList(m)});
}

// ---------------------------------------------------------------- the Azure Dragon showcase

// The showcase previews the level-15 piece of every slot of the first set.
CLIENT_NAMES_ROWS(azurePreviews, "ItemTypeData", "the azure-dragon showcase's previews", 11101150, 11102150, 11103150,
                  11104150, 11105150, 11106150, 11107150, 11108150);

void SZNewShengJiaView::active(const ViewArgs& args) {
  BaseView::active(args);
  for (int i = 1; i <= kSlots; ++i) {
    // Slots are 1000 apart in the item ids: slot 3 gives 11100150 + 3000 = 11103150. The results
    // are the eight ids named above, so a change to either has to be made in both.
    const int64_t preview = 11100150 + i * 1000;
    cells::showItem(*this, "frame_" + num(i), preview, false);
    const auto [dx, dy] = SZ::PART_TO_EFFECT_POS_FIX(i);
    if (qv::Widget* w = widget("frame_" + num(i))) core::EffectShows::addEffect2(w, SZ::PART_TO_EFFECT(i), dx, dy);
    bindEvent(widget("frame_" + num(i)), "Clicked", [preview](BaseView&, const qv::EventArgs&) {
      TipController::ItemTip tip;
      tip.item_type = preview;
      tips().showItemCommTips(tip);
    });
  }
  bindEvent(widget("btn_suit"), "Clicked", [](BaseView&, const qv::EventArgs&) {
    if (ShengZhuangController* c = ShengZhuangController::instance()) c->showShengZhuangEquipSuit();
  });
  bindEvent(widget("btn_armour"), "Clicked", [](BaseView&, const qv::EventArgs&) { core::UI::instance().open("SZShengJiaView"); });
  bindEvent(widget("btn_skill"), "Clicked", [](BaseView&, const qv::EventArgs&) { core::UI::instance().open("SZShengJiaSkillShow"); });
  restartFigure();
}

// Showing the page again replays the entrance from its start.
void SZNewShengJiaView::onShow() {
  BaseView::onShow();
  restartFigure();
}

// Plays the entrance effect in one widget, then lets a timer put the standing figure in the other.
// Both are emptied first, so repeated calls do not stack figures; active and onShow can each start
// it.
void SZNewShengJiaView::restartFigure() {
  qv::Widget* model = widget("model");
  qv::Widget* look = widget("look");
  if (!model || !look) return;
  look->removeAllChildren();
  model->removeAllChildren();
  const int64_t sex = MainPlayData::instance().sex;
  const int64_t entering = SZ::SHENGZHUANG_ENTER_CLOTH_TYPEID(sex) + core::EffectShows::kModelEffectBase;
  core::EffectShows::addEffect3(model, entering, 55, 113, false, nullptr, false);
  const Value row = core::EffectShows::getEffectRow(entering);
  // The entrance lasts frames times delay: 20 frames at 0.1 give 2 seconds. Missing values count
  // as 1 frame and 0.1, and a frame count of 0 is raised to 1, so the timer still gets a length.
  const double length = std::max<int64_t>(1, row.get("frames").asInt(1)) * row.get("delay").asNumber(0.1);
  // A timer left from an earlier start would cut the new entrance short.
  if (figureTimer_ != core::kNoTimer) killTimer(figureTimer_);
  figureTimer_ = setTimer(length, [](BaseView& v, double) { static_cast<SZNewShengJiaView&>(v).showLook(); });
}

// Ends the entrance and puts up the figure for the player's sex. The timer is dropped and its
// handle cleared before the widgets are checked, so restartFigure does not later kill an id that
// is no longer in use.
void SZNewShengJiaView::showLook() {
  if (figureTimer_ != core::kNoTimer) killTimer(figureTimer_);
  figureTimer_ = core::kNoTimer;
  qv::Widget* model = widget("model");
  qv::Widget* look = widget("look");
  if (!model || !look) return;
  model->removeAllChildren();
  core::EffectShows::addRoleShow(look, SZ::SHENGZHUANG_CLOTH_TYPEID(MainPlayData::instance().sex), 0, 0, 0, 60);
}

// ---------------------------------------------------------------- the skill showcase

namespace {
// A point of the widget (from its lower left corner) as an offset from its centre.
std::pair<float, float> fromCentre(const qv::Widget* w, float x, float y) {
  // For a widget of 400 by 300, the point (100, 50) becomes (-100, -100), and the middle (200,
  // 150) becomes (0, 0).
  return {x - w->getWidth() / 2, y - w->getHeight() / 2};
}
}  // namespace

// Sets up the scene once, with the player and the summoned figure at fixed points, and then plays
// the skill. The again button calls cast alone, so the figures stay while the effects repeat.
void SZShengJiaSkillShow::active(const ViewArgs& args) {
  BaseView::active(args);
  bindEvent(widget("btn_close"), "Clicked", [](BaseView& v, const qv::EventArgs&) { v.close(); });
  bindEvent(widget("btn_again"), "Clicked", [](BaseView& v, const qv::EventArgs&) { static_cast<SZShengJiaSkillShow&>(v).cast(); });
  qv::Widget* model = widget("model");
  if (!model) return;
  // Emptied before the figures are added, so a second activation does not double them.
  model->removeAllChildren();
  const auto [px, py] = fromCentre(model, SZ::SKILL_SHOW_CASTER_POS.first, SZ::SKILL_SHOW_CASTER_POS.second);
  core::EffectShows::addPlayerShow(model, px, py);
  const Value summon = ConfigManager::getConfig("ClonedTypeData", Value(SZ::SKILL_SHOW_SUMMON_TYPE)).get(1);
  const int64_t look = summon.get("look").asInt();
  const auto [sx, sy] = fromCentre(model, SZ::SKILL_SHOW_SUMMON_POS.first, SZ::SKILL_SHOW_SUMMON_POS.second);
  summonLook_ = look;
  if (look > 0) core::EffectShows::addModelInWidget(model, look, sx, sy, 1, "summon");
  if (qv::Widget* w = widget("skill_name")) w->setText(summon.get("name").toText());
  cast();
}

// Plays the skill's two effects, one at the caster and one at the target point, and writes its
// description. It returns without counting a cast when the model widget or the skill's config is
// absent.
void SZShengJiaSkillShow::cast() {
  qv::Widget* model = widget("model");
  const Value skill = ConfigManager::getMagic(SZ::SKILL_SHOW_SKILL);
  if (!model || skill.isNil()) return;
  // The config may be a list of rows or a single row: if entry 1 is a table it is taken, otherwise
  // the value itself is used as the row.
  const Value first = skill.get(1).isTable() ? skill.get(1) : skill;
  const auto [px, py] = fromCentre(model, SZ::SKILL_SHOW_CASTER_POS.first, SZ::SKILL_SHOW_CASTER_POS.second);
  const auto [tx, ty] = fromCentre(model, SZ::SKILL_SHOW_TARGET.first, SZ::SKILL_SHOW_TARGET.second);
  if (const int64_t e = first.get("seffect").asInt(); e > 0) core::EffectShows::addEffect3(model, e, px, py, false, nullptr, true, 5);
  if (const int64_t e = first.get("teffect").asInt(); e > 0) core::EffectShows::addEffect3(model, e, tx, ty, false, nullptr, true, 5);
  // The description is escaped so that characters in it are shown as text and not read as markup.
  if (qv::Widget* w = widget("skill_desc")) w->setText(core::UIUtil::escapeMarkup(first.get("desc").toText()));
  ++casts_;
}

// ---------------------------------------------------------------- the holy light

void ShengZhuangEquipSuit::active(const ViewArgs& args) {
  BaseView::active(args);
  // Of the layout's three panels this view uses the second, and the other methods address their
  // widgets under viewBG_2. The text itself is written by updateViewInfo.
  for (int p = 1; p <= 3; ++p) cells::setShown(*this, "viewBG_" + num(p), p == 2);
  bindEvent(widget("btnClose"), "Clicked", [](BaseView& v, const qv::EventArgs&) { v.close(); });
}

// Writes the suit name, the worn pieces, the bonus lines and the skill. Completeness affects the
// bonus colours alone; the lines are listed either way, so the player can see what the full set
// would give.
void ShengZhuangEquipSuit::updateViewInfo() {
  const bool complete = SC::getCurSZSuitLvAndNum(0);
  cells::setText(*this, "viewBG_2/suitName", "[青龙1]青龙圣光");
  if (qv::Widget* name = widgetAt("viewBG_2/suitName")) name->setTextColour(core::Color::COLOR_ITEM[6]);
  const std::string c1 = complete ? "#d4b75e" : "#6C6C6C", c2 = complete ? "#46b038" : "#6C6C6C";
  const int64_t attr = SZ::SHENGZHUANG_ATTRTAB(MainPlayData::instance().job);
  const auto [names, values] = ConfigManager::getTheNameAndTheValue(attr, c2, c1);
  std::string lines;
  size_t from = 0;
  // Cuts the values at each line break and puts the label before every non-empty line. "A<br/>B"
  // yields A with from moved to 6, then B, where no further break is found and the loop ends.
  // Empty pieces, such as the one after a trailing break, are skipped and get no label.
  for (;;) {
    const size_t at = values.find("<br/>", from);
    const std::string line = values.substr(from, at == std::string::npos ? std::string::npos : at - from);
    if (!line.empty()) lines += (lines.empty() ? "" : "<br/>") + std::string("<font color=#e8c816>[行会]</font>   ") + line;
    if (at == std::string::npos) break;
    // 5 is the length of the break tag just found.
    from = at + 5;
  }
  (void)names;
  cells::setText(*this, "viewBG_2/showList",
                 "<font color='#edb14d'>当前效果</font><br/>" + SC::getTheShengJiaSuitStr(1) + "<br/>" + lines);
  // The suit's skill, when the set's first piece belongs to a suit: its icon beside its name and description.
  const Value suit = ConfigManager::getEquipSuitId(Value(SC::getSZItemTypeByRules(1, 1)));
  // Without a suit the skill is 0, and drawSkill then receives an empty value and hides its block.
  const int64_t skill = suit.isNil() ? 0 : ConfigManager::getSuitEquipAttr(suit).get("magic_type").asInt();
  drawSkill(skill ? ConfigManager::getSkillData(skill, 1) : Value());
}

// Shows the skill under the list. The block is built on the first call that has a skill and found
// by name later, because building it also shrinks the list, which must happen once only. Without a
// skill an existing block is just hidden, and the list keeps its reduced height.
void ShengZhuangEquipSuit::drawSkill(const Value& rec) {
  qv::Widget* panel = widget("viewBG_2");
  qv::Widget* list = widgetAt("viewBG_2/showList");
  if (!panel || !list) return;
  qv::Widget* block = panel->getChild("skill_block");
  if (!rec.isTable()) {
    if (block) block->setVisible(false);
    return;
  }
  if (!block) {
    // The text list gives up its lower part to the skill block.
    list->setSize(list->getWidth(), list->getHeight() - kSkillHeight);
    // Positions are centres, so moving up by half the lost height keeps the top edge in place. A
    // list 300 high at y 200 spans 50 to 350; it becomes 210 high at 245 and spans 140 to 350.
    list->setPositionY(list->getPositionY() + kSkillHeight / 2);
    block = panel->createChild("skill_block", "Widget");
    block->setSize(list->getWidth(), kSkillHeight);
    // Uses the list's new size and position, so it has to follow the resize. In the same example
    // the centre is 245 - 105 - 45 = 95, and the block fills the freed 50 to 140.
    block->setPosition({list->getPositionX(), list->getPositionY() - list->getHeight() / 2 - kSkillHeight / 2});
    qv::Widget* icon = block->createChild("icon", "Picturebox");
    icon->setSize(kSkillIcon, kSkillIcon);
    icon->setPosition({kSkillIcon / 2 + 4, kSkillHeight / 2});
    qv::Widget* des = block->createChild("des", "RichText");
    des->setSize(list->getWidth() - kSkillIcon - 12, kSkillHeight);
    // The icon covers 4 to 58 across and the text starts at 62. With a list 300 wide the text is
    // 234 wide, its centre is at 179, and it ends at 296, leaving 4 at the right.
    des->setPosition({kSkillIcon + 8 + des->getWidth() / 2, kSkillHeight / 2});
  }
  block->setVisible(true);
  // Icon and text are set on each call, also for a block built earlier, so a changed skill record
  // is followed.
  if (qv::Widget* icon = block->getChild("icon")) icon->setPicture(rec.get("icon").isNil() ? "" : rec.get("icon").toText());
  if (qv::Widget* des = block->getChild("des"))
    des->setText("<font color='#dd68ff'>[" + core::UIUtil::escapeMarkup(rec.get("name").toText()) + "]<br/>" +
                 core::UIUtil::escapeMarkup(rec.get("desc").toText()) + "</font>");
}

std::string ShengZhuangEquipSuit::listText() const { return cells::textOf(*this, "viewBG_2/showList"); }

}  // namespace game

namespace game {
// Tells whether the standing figure has replaced the entrance: restartFigure empties this widget
// and showLook fills it again.
bool SZNewShengJiaView::lookShown() const {
  qv::Widget* look = widget("look");
  return look && !look->getChildren().empty();
}
}  // namespace game
