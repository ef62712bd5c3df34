/*
 * Runs the legend equipment windows: a tabbed main window with compose and exchange pages, an
 * advancement window with two pages, and the suit pop-ups. A page's active() binds its widgets and
 * resets its state, then a draw pass reads worn pieces, config tables and bag counts afresh. The
 * action buttons repeat the checks against that data and send a network message without touching
 * local data, so the screen changes later, when a global item event triggers the next draw pass.
 * Pages, slots, rows and entries are numbered from 1, while the vectors behind them start at 0.
 */
#include "qvgame/LegendEquip/view/LegendEquipViews.h"

#include <algorithm>
#include <cstdlib>

#include "config/AttributeText.h"
#include "config/CombatPower.h"
#include "config/EquipGrowthData.h"
#include "config/ItemData.h"
#include "config/MagicData.h"
#include "core/UI.h"
#include "core/UIDefine.h"
#include "core/UIUtil.h"
#include "core/net/Network.h"
#include "core/uiutil/EffectShows.h"
#include "core/utils/Color.h"
#include "core/utils/Common.h"
#include "platform/qv/Actions.h"
#include "platform/qv/ScrollView.h"
#include "qvgame/LegendEquip/model/LegendEquipModel.h"
#include "qvgame/LegendEquip/view/LegendFigure.h"
#include "qvgame/LegendEquip/view/LegendItemTiles.h"
#include "qvgame/ZhuZhao/ZhuZhaoController.h"
#include "qvgame/bag/BagController.h"
#include "qvgame/chongzhi/chongzhiController.h"
#include "qvgame/global/TransportUtil.h"
#include "qvgame/global/model/GameData.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "qvgame/tip/TipController.h"
#include "qvgame/viewBase/OfferPager.h"

namespace game {

namespace {
using core::Value;
namespace PT = GameConsts::PACKAGE_TYPE;
namespace LC = LegendEquipConst;
using Rules = LegendEquipRules::RefineLocks;

std::string num(int64_t v) { return std::to_string(v); }
int64_t typeOf(const Value& record) { return record.get("item_type").asInt(); }
std::string nameOf(int64_t itemType) { return ConfigManager::getItemName(Value(itemType)); }
// The result can be null, so callers in these views test it before use and the click then does
// nothing.
LegendEquipController* ctrl() { return LegendEquipController::instance(); }
void tip(const std::string& text) { TipController::instance().showTip(text); }
Value idList(const std::vector<int64_t>& ids) {
  Value list = Value::array();
  for (int64_t id : ids) list.push(Value(id));
  return list;
}
// Accepts a path with slashes, such as "item_show/icon", to reach a nested child. The helpers
// below test the result, so a layout without that widget is simply skipped.
qv::Widget* at(const BaseView& v, const std::string& path) { return v.widgetAt(path); }
void setText(BaseView& v, const std::string& name, const std::string& text) {
  if (qv::Widget* w = at(v, name)) w->setText(text);
}
void setShown(BaseView& v, const std::string& name, bool on) {
  if (qv::Widget* w = at(v, name)) w->setVisible(on);
}
// Binds the buttons <prefix>1..<prefix>n of a view to a member taking the button's number.
template <class V>
void bindNumbered(V& view, const std::string& prefix, int n, void (V::*method)(int)) {
  // The number is captured by value, so each button keeps its own i after the loop ends. The cast
  // in the handler requires that the bound view really is a V or derives from it.
  for (int i = 1; i <= n; ++i)
    view.bindEvent(at(view, prefix + num(i)), "Clicked",
                   [i, method](BaseView& v, const qv::EventArgs&) { (static_cast<V&>(v).*method)(i); });
}
// Green means enough and red means short: have 3 and need 5 gives a red "3/5", while have 5 and
// need 5 gives a green "5/5". The result is markup, so it belongs in a widget that reads font
// tags.
std::string haveNeed(int64_t have, int64_t need) {
  return "<font color='" + std::string(have >= need ? "#46b038" : "#ff0000") + "'>" + num(have) + "/" + num(need) + "</font>";
}
}  // namespace

// The string given here must equal the filename that LEGEND_UI builds below for the same view,
// since both spell out the path and class name separately.
CLIENT_REGISTER_VIEW("qvgame.LegendEquip.view.LegendEquipBaseView", LegendEquipBaseView);
CLIENT_REGISTER_VIEW("qvgame.LegendEquip.view.LegendPartBaseView", LegendPartBaseView);
CLIENT_REGISTER_VIEW("qvgame.LegendEquip.view.LegendTeJieBaseView", LegendTeJieBaseView);
CLIENT_REGISTER_VIEW("qvgame.LegendEquip.view.ClothAndWeaponComposite", ClothAndWeaponComposite);
CLIENT_REGISTER_VIEW("qvgame.LegendEquip.view.OtherPartsComposite", OtherPartsComposite);
CLIENT_REGISTER_VIEW("qvgame.LegendEquip.view.LegendEquipExchange", LegendEquipExchange);
CLIENT_REGISTER_VIEW("qvgame.LegendEquip.view.LegendJinJieBaseView", LegendJinJieBaseView);
CLIENT_REGISTER_VIEW("qvgame.LegendEquip.view.LegendTongLing", LegendTongLing);
CLIENT_REGISTER_VIEW("qvgame.LegendEquip.view.LegendCuiLing", LegendCuiLing);
CLIENT_REGISTER_VIEW("qvgame.LegendEquip.view.LegendEquipSuit", LegendEquipSuit);
CLIENT_REGISTER_VIEW("qvgame.LegendEquip.view.ReXueEquipSuit", ReXueEquipSuit);
CLIENT_REGISTER_VIEW("qvgame.LegendEquip.view.MoShenEquipSuit", MoShenEquipSuit);
CLIENT_REGISTER_VIEW("qvgame.LegendEquip.view.ZhongJiEquipSuit", ZhongJiEquipSuit);
CLIENT_REGISTER_VIEW("qvgame.LegendEquip.view.TuLongZhanZhuangEquipSuit", TuLongZhanZhuangEquipSuit);
// The name is turned into a string twice: as the key that core::UI opens, for instance
// open("LegendJinJieBaseView"), and as the tail of the registered view path. Renaming a class
// therefore means changing its registration, this entry and the strings that open it.
#define LEGEND_UI(name, layer)                                                                                   \
  CLIENT_REGISTER_UI(#name, {.filename = "qvgame.LegendEquip.view." #name, .ctrl = "LegendEquipController", \
                             .order = layer})
// The legend window opens over the character window that leads to it; the
// advancement window over the legend window, the suit pop-ups over both.
LEGEND_UI(LegendEquipBaseView, core::UI_ORDER_FRAME + 2);
LEGEND_UI(LegendPartBaseView, core::UI_ORDER_FRAME + 2);
LEGEND_UI(LegendTeJieBaseView, core::UI_ORDER_FRAME + 2);
LEGEND_UI(ClothAndWeaponComposite, core::UI_ORDER_FRAME + 2);
LEGEND_UI(OtherPartsComposite, core::UI_ORDER_FRAME + 2);
LEGEND_UI(LegendEquipExchange, core::UI_ORDER_FRAME + 2);
LEGEND_UI(LegendJinJieBaseView, core::UI_ORDER_FRAME + 3);
LEGEND_UI(LegendTongLing, core::UI_ORDER_FRAME + 3);
LEGEND_UI(LegendCuiLing, core::UI_ORDER_FRAME + 3);
LEGEND_UI(LegendEquipSuit, core::UI_ORDER_FRAME + 4);
LEGEND_UI(ReXueEquipSuit, core::UI_ORDER_FRAME + 4);
LEGEND_UI(MoShenEquipSuit, core::UI_ORDER_FRAME + 4);
LEGEND_UI(ZhongJiEquipSuit, core::UI_ORDER_FRAME + 4);
LEGEND_UI(TuLongZhanZhuangEquipSuit, core::UI_ORDER_FRAME + 4);
#undef LEGEND_UI

// ---------------------------------------------------------------- the legend window

void LegendEquipBaseView::declareClassValues(core::ClassValues& v) {
  v.set("UI_FILENAME", "ui/BaseMidWin.ui");
  v.set("TITLE_NAME", "神    装");
  // The order of the rows is the page numbering, with rows[0] as page 1. The compose pages send
  // the player to the exchange with onBaseViewChangePage(4), so moving the "兑换" row would break
  // those buttons.
  PageConfig rows(5);
  // The line break inside a title stacks its two characters, so the tab reads from top to bottom.
  rows[0].tilte = "热\n血";
  rows[0].uiName = "LegendPartBaseView";
  rows[0].sys_id = 3201;
  rows[0].red_dot = 901;
  rows[1].tilte = "神\n装";
  rows[1].uiName = "OtherPartsComposite";
  rows[1].sys_id = 3203;
  rows[1].red_dot = 909;
  rows[2].tilte = "特\n戒";
  rows[2].uiName = "LegendTeJieBaseView";
  rows[2].red_dot = 910;
  rows[3].tilte = "兑\n换";
  rows[3].uiName = "LegendEquipExchange";
  rows[3].sys_id = 3204;
  rows[3].red_dot = 915;
  rows[4].tilte = "副\n装";
  rows[4].uiName = "FuZhuangBaseView";
  rows[4].sys_id = 3205;
  rows[4].red_dot = 916;
  v.setTyped("PAGECONFIG", rows);
}

// Takes the page number in args[0] and, if given, the tab inside that page in args[1]. Arguments
// {1, 3} open the first page and then its third tab. A missing or non-numeric first argument falls
// back to page 1.
void LegendEquipBaseView::active(const ViewArgs& args) {
  BaseMidView::active(args);
  core::UI::instance().close("guide_ssz_view");
  const int page = !args.empty() && args[0].isNumber() ? static_cast<int>(args[0].asInt()) : 1;
  if (args.size() > 1 && args[1].isNumber())
    changePage(page, static_cast<int>(args[1].asInt()));
  else
    selectPage(page);
}

// Selects the outer page first, because the inner tab can be chosen only on a page that exists. If
// the outer selection is refused, the inner index is dropped and nothing else changes.
void LegendEquipBaseView::changePage(int index1, int index2) {
  if (!selectPage(index1)) return;
  const auto it = pageUIs().find(index1);
  if (it == pageUIs().end()) return;
  // The stored reference is weak, so a page already gone yields null here. A page that is not
  // itself a tab container also fails the cast, and then just the outer page has changed.
  if (auto* container = dynamic_cast<BaseBigView*>(it->second.lock().get())) container->selectPage(index2);
}

// The hot-blood container: god weapon and god armour (one page), the rare
// pieces and, once the server has merged twice, the supreme pieces.
void LegendPartBaseView::declareClassValues(core::ClassValues& v) {
  v.set("UI_FILENAME", "ui/LegendPartBaseView.ui");
  v.set("TITLE_NAME", "副 装");
  PageConfig rows(4);
  // titles and pages are read side by side by index, so an entry added to one needs its partner in
  // the other and a larger loop bound.
  const char* titles[] = {"神兵", "神甲", "稀有", "至尊"};
  const char* pages[] = {"ClothAndWeaponComposite", "ClothAndWeaponComposite", "LegendRarePartView", "LegendRexuePartView"};
  for (size_t i = 0; i < 4; ++i) {
    rows[i].tilte = titles[i];
    rows[i].uiName = pages[i];
    rows[i].group = 100;
    rows[i].sys_id = i < 3 ? 3202 : 3203;
    // The badge ids run on from 902: the first tab gets 902 and the fourth 905. The tabs must keep
    // their order for the ids to stay with the right page.
    rows[i].red_dot = 902 + static_cast<int>(i);
  }
  // The check is a function, so the controller is asked when the tabs are worked out and not once
  // when this table is built. The other three tabs carry no such condition.
  rows[3].checkFunc = [] { return LegendEquipController::isShowReXuPage(); };
  v.setTyped("PAGECONFIG", rows);
}

void LegendPartBaseView::active(const ViewArgs& args) {
  BaseBigView3::active(args);
  // The tab row stands a little aside of the legend window's own tabs.
  if (!tabsPlaced_) setFenYePos(20, 15);
  // Remembers that the tabs were placed, so activating the same object again does not call
  // setFenYePos a second time.
  tabsPlaced_ = true;
  const int page = !args.empty() && args[0].isNumber() ? static_cast<int>(args[0].asInt()) : 1;
  selectPage(page);
}

// Reports a tab change to the controller through two calls, ChangeFzPage first. The ring container
// below makes just the first of them, so the two handlers are not interchangeable.
void LegendPartBaseView::onChangePage(int index, BaseView*) {
  if (LegendEquipController* c = ctrl()) {
    c->ChangeFzPage(index);
    c->onChangePage(index);
  }
}

// The special ring container: the worn rings' tab, offered whenever the
// window opens, and the rings' levels (their own page) once that feature opens.
void LegendTeJieBaseView::declareClassValues(core::ClassValues& v) {
  v.set("UI_FILENAME", "ui/LegendTeJieBaseView.ui");
  v.set("TITLE_NAME", "副 装");
  PageConfig rows(2);
  rows[0].tilte = "特戒";
  rows[0].uiName = "LegendTeJieView";
  rows[0].group = 101;
  rows[0].red_dot = 911;
  rows[1].tilte = "戒灵";
  rows[1].uiName = "TeJieView";
  rows[1].group = 101;
  rows[1].sys_id = 800;
  rows[1].hideNoOpen = true;
  rows[1].red_dot = 46500;
  v.setTyped("PAGECONFIG", rows);
}

// Opens on the first tab whatever the arguments say, unlike LegendPartBaseView, which reads a tab
// number from them.
void LegendTeJieBaseView::active(const ViewArgs& args) {
  BaseBigView3::active(args);
  if (!tabsPlaced_) setFenYePos(20, 10);
  tabsPlaced_ = true;
  selectPage(1);
}

void LegendTeJieBaseView::onChangePage(int index, BaseView*) {
  if (LegendEquipController* c = ctrl()) c->ChangeFzPage(index);
}

// ---------------------------------------------------------------- god weapon and armour

namespace {
// An entry's item type when the item table knows it, else 0 (the entry stays empty).
int64_t knownType(int64_t itemType) { return ConfigManager::getItemData(Value(itemType)).isTable() ? itemType : 0; }
// Gives the figure look of an item, or 0 when the item table lacks it. drawFigure reads 0 as "keep
// what is worn".
int64_t lookOf(int64_t itemType) {
  const Value cfg = ConfigManager::getItemData(Value(itemType));
  return cfg.isTable() ? cfg.get("animation").asInt() : 0;
}
}  // namespace

// Handlers are bound before rebuild() runs, because the list entries get their content in the
// ItemAdd handler alone. If the list were filled first, its entries would stay blank.
void ClothAndWeaponComposite::active(const ViewArgs& args) {
  BaseView::active(args);
  bindEvent(widget("btn_up"), "Clicked", [](BaseView& v, const qv::EventArgs&) { static_cast<ClothAndWeaponComposite&>(v).onUp(); });
  bindEvent(widget("legendSuit"), "Clicked", [](BaseView&, const qv::EventArgs&) {
    if (LegendEquipController* c = ctrl()) c->showReXueEquipSuit();
  });
  bindEvent(widget("btn_jinjie"), "Clicked", [](BaseView&, const qv::EventArgs&) { core::UI::instance().open("LegendJinJieBaseView"); });
  // The kind is read at the moment of the click and not when binding, because one page object can
  // be switched between weapon and armour by updateViewInfo.
  bindEvent(widget("btn_help"), "Clicked", [](BaseView& v, const qv::EventArgs&) {
    TipController::instance().showTextTips(core::Common::lang(static_cast<ClothAndWeaponComposite&>(v).kind() == 1 ? 155 : 156));
  });
  bindEvent(widget("getTextRLab"), "ElementClicked", [](BaseView& v, const qv::EventArgs&) {
    TipController::TipJump j;
    j.parent = v.widget("getTextRLab");
    j.offx = 230;
    j.offy = 70;
    j.id = static_cast<ClothAndWeaponComposite&>(v).kind() == 1 ? 119 : 120;
    TipController::instance().showTipJumpView(j);
  });
  // The list counts its entries from 0, while onEntry, shown_ and selected_ count from 1, hence
  // the added one.
  bindEvent(widget("equip_list"), "ItemAdd", [](BaseView& v, const qv::EventArgs& e) {
    static_cast<ClothAndWeaponComposite&>(v).onEntry(e.item, e.index + 1);
  });
  // The right side's tiles open their items' tips, with where to win them.
  for (const char* t : {"item_show", "item_have_equip", "item_material", "item_target"})
    LegendItemTiles::bindTip(*this, widget(t), "@use,3,1700,1");
  setShown(*this, "is_show", false);
  if (qv::Widget* w = widget("panel_left")) w->setPicture("ui/jpg/sb_bg_1.jpg");
  if (qv::Widget* w = widget("panel_right")) w->setPicture("ui/jpg/sb_bg_3.jpg");
  // A starting value that lets the page draw at once. updateViewInfo sets the kind for the chosen
  // tab and rebuilds.
  kind_ = 1;
  rebuild();
}

void ClothAndWeaponComposite::addAllGlobalEventHandler() {
  // The worn piece changes as a result of a composition, and this event is what brings the new
  // level to the screen. rebuild() also moves the selection to the last entry again.
  addGlobalEventHandler(core::Event::UpdateItem, [this](const Value& e) {
    if (e.get("package_type").asInt() == PT::PACKEGE_TYPE_lEGEND_EQUIP) rebuild();
  });
}

// The hot-blood container's "神兵" and "神甲" tabs share this page and tell it which it shows.
void ClothAndWeaponComposite::updateViewInfo(int index) {
  // Any index other than 2 means the weapon. kind_ is also used directly as the equipment position
  // when the worn piece is looked up, so its values 1 and 2 cannot be renumbered freely.
  kind_ = index == 2 ? 2 : 1;
  rebuild();
}

// Without a recharge controller the gift counts as not claimed, so the button keeps offering the
// way to it.
bool ClothAndWeaponComposite::firstGiftClaimed() const {
  const chongzhiController* c = chongzhiController::instance();
  return c && c->hasGetAll_hl();
}

// Collects the item type of each level, works out how many entries the list may show for the worn
// piece, and then draws. levels_, shown_ and selected_ must be set before the draw calls, since
// drawRight and drawList both read them.
void ClothAndWeaponComposite::rebuild() {
  const LegendEquipRules::GodLevels all = LegendEquipRules::godLevels(kind_, std::nullopt, LC::LEGEND_EQUIP_MAX_LEVEL);
  levels_.clear();
  // levels_[0] belongs to all.first, which need not be level 1, so an entry's number is its place
  // in this list and not its level.
  for (int64_t level = all.first; level <= LC::LEGEND_EQUIP_MAX_LEVEL; ++level)
    levels_.push_back(LegendEquipController::getTheLegendEquipIdByRules(kind_, level));
  const Value worn = LegendEquipController::getHavePutonTheEquipByPos(kind_);
  // The level sits in the tens and hundreds digits of the item type: a type ending in 071 gives 7,
  // and one ending in 120 gives 12. With nothing worn the level is left unset, which godLevels
  // accepts as its own case.
  const std::optional<int64_t> level = worn.isTable() ? std::optional<int64_t>(typeOf(worn) / 10 % 100) : std::nullopt;
  shown_ = LegendEquipRules::godLevels(kind_, level, LC::LEGEND_EQUIP_MAX_LEVEL).count;
  // The last visible entry starts selected, so the figure previews the furthest level on offer.
  selected_ = shown_;
  drawRight();
  drawList();
}

void ClothAndWeaponComposite::drawList() {
  auto* list = dynamic_cast<qv::ListView*>(widget("equip_list"));
  if (!list) return;
  // Going through zero drops the old entries, so the new ones pass through ItemAdd and are drawn
  // again even when the count has not changed.
  list->setItemCount(0);
  list->setItemCount(shown_);
  // The selected entry is the last one, so the list is scrolled to where it can be seen.
  list->jumpToBottom();
}

// Draws the selected or plain look of one entry. A null item is accepted, so selectEntry can hand
// over the result of getVisitItem without testing it.
void ClothAndWeaponComposite::styleEntry(qv::Widget* item, int index) {
  if (!item) return;
  const bool on = index == selected_;
  item->setPicture(on ? "sb_bg_s.png" : "sb_bg_n.png");
  if (qv::Widget* name = item->getChild("equip_name")) name->setTextColour(core::Color::parseStr(on ? "#fddf98" : "#917760"));
}

// Fills one entry as the list creates it. An item type the table does not know yields 0, which
// leaves the name blank, hides the badge and leaves the worn mark off.
void ClothAndWeaponComposite::onEntry(qv::Widget* item, int index) {
  if (!item || index < 1 || index > static_cast<int>(levels_.size())) return;
  const int64_t t = knownType(levels_[static_cast<size_t>(index - 1)]);
  // The entry's number is kept on the widget, so the click handler can read it back from the
  // sender and needs no captured state.
  item->setIntParam("entry", index);
  if (qv::Widget* w = item->getChild("equip_name")) w->setText(t ? nameOf(t) : "");
  styleEntry(item, index);
  // Only the next level's entry can carry the badge: its own step is paid for.
  bool red = false;
  if (t && index == shown_) {
    // The badge needs an upgrade row, a material named in that row and enough of it in the bag. A
    // row whose material is 0 shows no badge, even if nothing would have to be paid.
    const Value row = ConfigManager::getItemUpgradeData(Value(t));
    red = row.isTable() && row.get("req_id").get(1).asInt() != 0 && LegendEquipModel::affordable(row);
  }
  if (qv::Widget* w = item->getChild("red_dot")) w->setVisible(red);
  const Value worn = LegendEquipController::getHavePutonTheEquipByPos(kind_);
  if (qv::Widget* w = item->getChild("on_put")) w->setVisible(t && worn.isTable() && typeOf(worn) == t);
  bindEvent(item, "Clicked", [](BaseView& v, const qv::EventArgs& e) {
    if (e.sender) static_cast<ClothAndWeaponComposite&>(v).selectEntry(static_cast<int>(e.sender->getIntParam("entry")));
  });
}

// Ignores entries past shown_ and a click on the entry already selected. Just the two entries
// concerned are restyled and the figure redrawn, because the rest of the right side depends on the
// worn piece and not on the selection.
void ClothAndWeaponComposite::selectEntry(int index) {
  if (index < 1 || index > shown_ || index == selected_) return;
  const int before = selected_;
  selected_ = index;
  if (auto* list = dynamic_cast<qv::ListView*>(widget("equip_list"))) {
    // getVisitItem counts from 0, so one is taken off each entry number.
    styleEntry(list->getVisitItem(before - 1), before);
    styleEntry(list->getVisitItem(index - 1), index);
  }
  drawFigure();
}

// Draws one of three states: nothing worn, a worn piece with a next level, or a worn piece at its
// last level. The common parts are reset first because the branches return early and would
// otherwise leave traces of the previous state.
void ClothAndWeaponComposite::drawRight() {
  // A type of 0 empties the tile, including the item remembered for its tip, so an empty tile does
  // not keep the tip of the item shown before.
  auto show = [this](const std::string& path, int64_t t) {
    if (qv::Widget* w = widgetAt(path + "/icon")) w->setPicture(t ? core::UIUtil::getItemIcon(t) : "");
    if (qv::Widget* w = widgetAt(path + "/name")) w->setText(t ? nameOf(t) : "");
    if (qv::Widget* w = widgetAt(path + "/count")) w->setText("");
    LegendItemTiles::remember(widget(path), t);
  };
  if (qv::Widget* w = widget("getTextRLab"))
    w->setText(std::string("<font underline=1 touch=true>") + (kind_ == 1 ? "神兵获取" : "神甲获取") + "</font>");
  for (const char* t : {"item_have_equip", "item_material", "item_target"}) show(t, 0);
  const Value worn = LegendEquipController::getHavePutonTheEquipByPos(kind_);
  setShown(*this, "view_1", !worn.isTable());
  setShown(*this, "view_2", worn.isTable());
  // Undoes the disabled grey look that the claimed-gift branch below may have left on the button
  // from an earlier draw.
  setWidgetEnabled(widget("btn_up"), true);
  if (qv::Widget* w = widget("btn_up")) w->setGrey(false, true);
  qv::Widget* fight = widget("fight_bg");
  // The old power display is removed here and not next to the calls that draw a new one, because
  // the branch for an empty position draws none.
  if (fight) fight->removeAllChildren();
  if (!worn.isTable()) {
    setShown(*this, "mfs_flag", kind_ == 1);
    // With nothing worn, the tile shows the lowest level's piece as the first thing to obtain, or
    // stays empty if no level exists.
    show("item_show", levels_.empty() ? 0 : knownType(levels_.front()));
    if (kind_ == 2) {
      setText(*this, "btn_up/text", "前往兑换");
    } else if (firstGiftClaimed()) {
      setText(*this, "btn_up/text", "已领取");
      setWidgetEnabled(widget("btn_up"), false);
      // The gift is claimed but no weapon is worn, so the button has nowhere to lead. It is
      // disabled as well as greyed.
      if (qv::Widget* w = widget("btn_up")) w->setGrey(true, true);
    } else {
      setText(*this, "btn_up/text", "前往获取");
    }
    drawFigure();
    return;
  }
  const int64_t t = typeOf(worn);
  setText(*this, "btn_up/text", "合成");
  show("item_have_equip", t);
  const int64_t own = ConfigManager::getItemData(Value(t)).get("attribute_id").asInt();
  const Value row = ConfigManager::getItemUpgradeData(Value(t));
  // A missing upgrade row is how the tables mark the last level. onUp uses the same test to refuse
  // a further composition.
  if (!row.isTable()) {
    // The last level: its power alone.
    if (fight) core::UIUtil::instance().updateFight(fight, {own}, fight->getWidth() / 2, fight->getHeight() / 2, true);
    drawFigure();
    return;
  }
  const int64_t material = row.get("req_id").get(1).asInt(), target = row.get("target_itemtype").asInt();
  // An absent amount means one piece of material. A need read as 0 would show the cost as met with
  // an empty bag.
  const int64_t need = row.get("req_num").get(1).isNil() ? 1 : row.get("req_num").get(1).asInt();
  show("item_material", material);
  show("item_target", target);
  // The worn piece is itself consumed by the step, so it is listed as an ingredient that is
  // present by definition, a green "1/1".
  setText(*this, "item_have_equip/count", haveNeed(1, 1));
  setText(*this, "item_material/count", haveNeed(BagController::countInBag(material), need));
  if (fight) {
    // Passes the target's attribute set along with the worn one, so the panel can set the power
    // after the step against the present power.
    core::FightOptions rise;
    rise.newAttrIds = {ConfigManager::getItemData(Value(target)).get("attribute_id").asInt()};
    rise.hasNewAttrIds = true;
    rise.fightBg = "";
    core::UIUtil::instance().updateFight(fight, {own}, fight->getWidth() / 2, fight->getHeight() / 2, true, std::nullopt, 0, rise);
  }
  drawFigure();
}

// Starts from the looks the player wears and replaces one part with the selected level's look. The
// two preview fields stay 0 if no figure could be drawn, and otherwise record what was shown.
void ClothAndWeaponComposite::drawFigure() {
  previewBody_ = previewWeapon_ = 0;
  qv::Widget* holder = widget("roleImg");
  if (!holder) return;
  auto f = LegendEquipController::getLegendFigure();
  if (!f) return;
  // The selected level's look takes the place of the worn weapon (or armour).
  if (selected_ >= 1 && selected_ <= static_cast<int>(levels_.size())) {
    const int64_t look = lookOf(levels_[static_cast<size_t>(selected_ - 1)]);
    // The conditional picks the field to overwrite: the weapon for kind 1, the body for kind 2. A
    // look of 0 changes nothing, so an unknown item leaves the worn look in place.
    if (look) (kind_ == 1 ? f->weapon : f->body) = look;
  }
  // Without this, each redraw would put another figure on top of the last one.
  holder->removeAllChildren();
  // A negative horizontal scale mirrors the figure. It is set to a fixed -1 and not multiplied, so
  // repeated redraws do not flip it back and forth.
  holder->setScaleX(-1);
  core::EffectShows::addRoleShow(holder, {.body = f->body, .weapon = f->weapon, .wing = f->wing, .hat = f->hat,
                                          .shield = f->shield, .mask = f->mask, .cloak = f->cloak});
  previewBody_ = f->body;
  previewWeapon_ = f->weapon;
}

// Acts on the worn piece, not on the entry selected in the list. With nothing worn it follows the
// label drawRight gave the button: to the gift for a weapon not yet claimed, to the exchange page
// for armour.
void ClothAndWeaponComposite::onUp() {
  const Value worn = LegendEquipController::getHavePutonTheEquipByPos(kind_);
  if (!worn.isTable()) {
    if (kind_ == 1 && !firstGiftClaimed()) {
      TransportUtil::instance().split_event_by_str("@use,3,3300,1");
    } else if (LegendEquipController* c = ctrl()) {
      c->onBaseViewChangePage(4);
    }
    return;
  }
  const Value row = ConfigManager::getItemUpgradeData(Value(typeOf(worn)));
  // The last level is tested before the materials, because without a row there is no cost to
  // compare and the player should read the right reason.
  if (!row.isTable()) return tip("已满星");
  if (!LegendEquipModel::affordable(row)) return tip("道具不足");
  const int64_t material = row.get("req_id").get(1).asInt();
  BagController* bag = BagController::instance();
  // Sends the package, the id of the worn piece and the ids of the material items found in the
  // bag. Nothing is deducted here; the page redraws when the update event for the package arrives.
  core::Network::instance().sendMsg("item_upgrade", {Value(PT::PACKEGE_TYPE_lEGEND_EQUIP), Value(worn.get("item_id").asInt()),
                                                     idList(bag ? bag->getItemsById(material) : std::vector<int64_t>{})});
}

// ---------------------------------------------------------------- god equipment

int64_t OtherPartsComposite::positionOf(int slot) {
  // Slots count from 1, and a slot outside the table gives position 0, which slotOpen treats as
  // closed.
  const std::vector<int64_t>& ps = LC::LEGEND_VIEW_POS_CHANGE_TAB();
  return slot >= 1 && slot <= static_cast<int>(ps.size()) ? ps[static_cast<size_t>(slot - 1)] : 0;
}

// Asks the rule about this single position, using the table of opening levels and the server's
// running day. An empty answer means the position is not open yet.
bool OtherPartsComposite::slotOpen(int slot) {
  const int64_t p = positionOf(slot);
  return p != 0 && !LegendEquipRules::openPositions({p}, LC::LEGEND_EQUIP_OPEN_LEVEL(), GameData::instance().getServerStartDay()).empty();
}

// Two positions borrow the picture of another number: position 2 uses sz_equip_5.png and position
// 3 uses sz_equip_6.png. Other positions use their own, so 11 gives sz_equip_11.png.
std::string OtherPartsComposite::emptyPicture(int64_t position) {
  const int64_t shown = position == 2 ? 5 : position == 3 ? 6 : position;
  return "sz_equip_" + num(shown) + ".png";
}

bool OtherPartsComposite::slotRed(const Value& worn) {
  return worn.isTable() && LegendEquipModel::canUpgrade(worn);
}

// Binds the handlers, chooses a starting slot and then draws. The slot must be settled before
// drawing, since the tiles' highlight and the compose side both follow from it.
void OtherPartsComposite::active(const ViewArgs& args) {
  BaseView::active(args);
  for (int i = 1; i <= kSlots; ++i)
    bindEvent(widget("slot_" + num(i)), "Clicked", [i](BaseView& v, const qv::EventArgs&) { static_cast<OtherPartsComposite&>(v).selectSlot(i); });
  bindEvent(widgetAt("btn_up"), "Clicked", [](BaseView& v, const qv::EventArgs&) { static_cast<OtherPartsComposite&>(v).onUp(); });
  bindEvent(widget("legendSuit"), "Clicked", [](BaseView&, const qv::EventArgs&) {
    if (LegendEquipController* c = ctrl()) c->showLegendEquipSuit();
  });
  bindEvent(widget("btn_help"), "Clicked", [](BaseView&, const qv::EventArgs&) { TipController::instance().showTextTips(core::Common::lang(158)); });
  bindEvent(widget("getFrom"), "ElementClicked", [](BaseView& v, const qv::EventArgs&) {
    TipController::TipJump j;
    j.parent = v.widget("getFrom");
    j.offx = 230;
    j.offy = 70;
    j.id = 121;
    TipController::instance().showTipJumpView(j);
  });
  if (qv::Widget* w = widget("getFrom")) w->setText("<font underline=1 touch=true>神装获取</font>");
  // The backdrops of the slot area and of the compose side.
  if (qv::Widget* w = widget("panel_left")) w->setPicture("ui/jpg/sb_bg_2.jpg");
  if (qv::Widget* w = widget("rightBg")) w->setPicture("ui/jpg/sb_bg_5.jpg");
  // The right side's tiles open their items' tips, with where to win them.
  for (const char* t : {"item_have_equip", "item_material", "item_target"})
    LegendItemTiles::bindTip(*this, widget(t), "@use,3,1700,1");
  // The first open slot whose next level the bag pays for, else the first.
  slot_ = 1;
  // The search stops at the first match, so of several upgradable slots the lowest number wins.
  // Closed slots are skipped even if something is worn there.
  for (int i = 1; i <= kSlots; ++i)
    if (slotOpen(i) && slotRed(LegendEquipController::getHavePutonTheEquipByPos(positionOf(i)))) {
      slot_ = i;
      break;
    }
  drawRight();
  refreshSlots();
}

void OtherPartsComposite::addAllGlobalEventHandler() {
  addGlobalEventHandler(core::Event::UpdateItem, [this](const Value& e) {
    if (e.get("package_type").asInt() == PT::PACKEGE_TYPE_lEGEND_EQUIP) updateViewInfo(0);
  });
}

// The argument is ignored, as this page has a single view. The update event passes 0 just to fill
// the parameter.
void OtherPartsComposite::updateViewInfo(int) {
  refreshSlots();
  drawRight();
}

// Redraws each tile from what is worn now. Closed slots are hidden and left otherwise untouched,
// so their picture is set once they open.
void OtherPartsComposite::refreshSlots() {
  for (int i = 1; i <= kSlots; ++i) {
    qv::Widget* tile = widget("slot_" + num(i));
    if (!tile) continue;
    const bool open = slotOpen(i);
    tile->setVisible(open);
    if (!open) continue;
    const int64_t p = positionOf(i);
    const Value worn = LegendEquipController::getHavePutonTheEquipByPos(p);
    tile->setScale(i == slot_ ? 1.2f : 1.0f);
    if (qv::Widget* w = tile->getChild("select")) w->setVisible(i == slot_);
    if (qv::Widget* w = tile->getChild("icon")) w->setPicture(worn.isTable() ? core::UIUtil::getItemIcon(typeOf(worn)) : emptyPicture(p));
    if (qv::Widget* w = tile->getChild("redPot")) w->setVisible(slotRed(worn));
  }
}

// A closed slot cannot be selected, which keeps the compose side on an open position. slot_
// changes before the redraw because refreshSlots compares each tile's number with it.
void OtherPartsComposite::selectSlot(int slot) {
  if (!slotOpen(slot)) return;
  slot_ = slot;
  refreshSlots();
  drawRight();
}

void OtherPartsComposite::drawRight() {
  auto show = [this](const std::string& path, int64_t t) {
    if (qv::Widget* w = widgetAt(path + "/icon")) w->setPicture(t ? core::UIUtil::getItemIcon(t) : "");
    if (qv::Widget* w = widgetAt(path + "/name")) w->setText(t ? nameOf(t) : "");
    if (qv::Widget* w = widgetAt(path + "/count")) w->setText("");
    LegendItemTiles::remember(widget(path), t);
  };
  // The tiles are emptied before the state is examined, since an empty position fills just the
  // target tile and returns.
  for (const char* t : {"item_have_equip", "item_material", "item_target"}) show(t, 0);
  const int64_t p = selectedPosition();
  const Value worn = LegendEquipController::getHavePutonTheEquipByPos(p);
  if (!worn.isTable()) {
    // An empty position shows its level 1 piece as the target, and the button offers the exchange
    // instead of a composition.
    show("item_target", LegendEquipController::getTheLegendEquipIdByRules(p, 1));
    setText(*this, "btn_up/text", "前往兑换");
    drawFigure();
    return;
  }
  const int64_t t = typeOf(worn);
  setText(*this, "btn_up/text", "合成");
  show("item_have_equip", t);
  const Value row = ConfigManager::getItemUpgradeData(Value(t));
  if (!row.isTable()) return;  // the last level
  const int64_t material = row.get("req_id").get(1).asInt();
  const int64_t need = row.get("req_num").get(1).isNil() ? 1 : row.get("req_num").get(1).asInt();
  show("item_material", material);
  show("item_target", row.get("target_itemtype").asInt());
  setText(*this, "item_have_equip/count", haveNeed(1, 1));
  setText(*this, "item_material/count", haveNeed(BagController::countInBag(material), need));
  drawFigure();
}

void OtherPartsComposite::drawFigure() { drawLegendFigure(widget("roleImg")); }

// Mirrors drawRight: an empty position leads to the exchange page, a worn piece to a composition.
// The request has the same shape as that of the god weapon page, with the worn piece's id and the
// ids of its material in the bag.
void OtherPartsComposite::onUp() {
  const Value worn = LegendEquipController::getHavePutonTheEquipByPos(selectedPosition());
  if (!worn.isTable()) {
    if (LegendEquipController* c = ctrl()) c->onBaseViewChangePage(4);
    return;
  }
  const Value row = ConfigManager::getItemUpgradeData(Value(typeOf(worn)));
  if (!row.isTable()) return tip("已满星");
  if (!LegendEquipModel::affordable(row)) return tip("道具不足");
  const int64_t material = row.get("req_id").get(1).asInt();
  BagController* bag = BagController::instance();
  core::Network::instance().sendMsg("item_upgrade", {Value(PT::PACKEGE_TYPE_lEGEND_EQUIP), Value(worn.get("item_id").asInt()),
                                                     idList(bag ? bag->getItemsById(material) : std::vector<int64_t>{})});
}

// ---------------------------------------------------------------- exchange

namespace {
// Keeps the last seven digits of the row's item type: 21000123 becomes 1000123. This cut type is
// for display and lookups, while onExchange sends the row's uncut value.
int64_t exchangeType(const Value& row) { return row.get("itemtype").asInt() % 10000000; }
// An item's name in its quality's colour.
std::string qualityName(int64_t itemType) {
  const Value cfg = ConfigManager::getItemData(Value(itemType));
  // The quality is held within 1 to 7, the range used for the colours: a value of 0 gives 1 and a
  // value of 9 gives 7. An item without a table entry is shown in quality 1.
  return core::Color::getItemNameTxt(Value(nameOf(itemType)), std::clamp<int64_t>(cfg.isTable() ? cfg.get("name_color").asInt(1) : 1, 1, 7));
}
int64_t exchangeNeed(const Value& row) {
  // As on the compose pages, an absent amount means one.
  const Value n = row.get("req_num").get(1);
  return n.isNil() ? 1 : n.asInt();
}
bool exchangeAffordable(const Value& row) {
  return BagController::countInBag(row.get("req_id").get(1).asInt()) >= exchangeNeed(row);
}
// The attribute sets a row's piece brings: the artifact token's are those of
// the first level of artifact 2.
std::vector<int64_t> exchangeAttributes(const Value& row) {
  const int64_t t = exchangeType(row);
  if (t != LegendEquipExchange::kArtifactToken) return {ConfigManager::getItemData(Value(t)).get("attribute_id").asInt()};
  // The search returns at the first entry of level 1. If the table is missing or has no such
  // entry, the set is empty and the page shows no attributes for the token.
  const Value levels = ConfigManager::getConfig("ArtifactData").get(int64_t{2});
  for (int64_t i = 1; levels.isTable() && i <= static_cast<int64_t>(levels.size()); ++i)
    if (levels.get(i).get("level").asInt() == 1)
      return {levels.get(i).get("attribute_id").asInt(), levels.get(i).get("super_attr_id").asInt()};
  return {};
}
}  // namespace

// Prepares the page in a fixed order: handlers first, then the rows and the counters, and the list
// last, because filling it calls onRowAdd, which reads rows_ and writes inUse_ and fills_.
void LegendEquipExchange::active(const ViewArgs& args) {
  BaseView::active(args);
  bindEvent(widget("btn_up"), "Clicked", [](BaseView& v, const qv::EventArgs&) { static_cast<LegendEquipExchange&>(v).onExchange(); });
  bindEvent(widget("btn_help"), "Clicked", [](BaseView&, const qv::EventArgs&) { TipController::instance().showTextTips(core::Common::lang(111)); });
  bindEvent(widget("getFrom"), "ElementClicked", [](BaseView& v, const qv::EventArgs&) {
    TipController::TipJump j;
    j.parent = v.widget("getFrom");
    j.id = 122;
    TipController::instance().showTipJumpView(j);
  });
  if (qv::Widget* w = widget("getFrom")) w->setText("<font underline=1 touch=true>材料获取</font>");
  // ItemAdd and ItemRemove together keep inUse_ equal to the rows that have a widget now. Dropping
  // the second would leave widgets in the map that the list has already taken out.
  bindEvent(widget("equip_list"), "ItemAdd", [](BaseView& v, const qv::EventArgs& e) {
    static_cast<LegendEquipExchange&>(v).onRowAdd(e.item, e.index + 1);
  });
  bindEvent(widget("equip_list"), "ItemRemove", [](BaseView& v, const qv::EventArgs& e) {
    static_cast<LegendEquipExchange&>(v).onRowRemove(e.index + 1);
  });
  // The hint under the list blinks while the page lives; it hides while the
  // list scrolls and comes back at the top.
  bindEvent(widget("equip_list"), "Scrolling", [](BaseView& v, const qv::EventArgs&) { setShown(static_cast<BaseView&>(v), "is_bottom", false); });
  bindEvent(widget("equip_list"), "ScrollToTop", [](BaseView& v, const qv::EventArgs&) { setShown(static_cast<BaseView&>(v), "is_bottom", true); });
  bindEvent(widget("equip_list"), "AutoScrollEnded", [](BaseView& v, const qv::EventArgs&) {
    // Covers a scroll that comes to rest near the top without reaching it. Any offset up to
    // kHintOffset counts as being at the top.
    auto* list = dynamic_cast<qv::ScrollView*>(v.widget("equip_list"));
    if (list && list->getScrollOffset() <= kHintOffset) setShown(v, "is_bottom", true);
  });
  if (qv::Widget* mark = widget("is_bottom")) {
    // The endless blink of an earlier opening is stopped first, or two of them would work on the
    // same widget. One cycle lasts 0.75 + 0.75 = 1.5 seconds.
    mark->stopAllActions();
    mark->runAction(qv::RepeatForever::create(qv::Sequence::create({qv::FadeIn::create(0.75f), qv::FadeOut::create(0.75f)})));
  }
  LegendItemTiles::bindTip(*this, widget("target_item"));
  if (qv::Widget* w = widget("skill_item")) w->setVisible(false);
  // The rows are taken afresh at every opening: the server day may offer more.
  rows_ = LegendEquipModel::offeredExchangeRows();
  // The artifact token is added behind the offered rows, and just if the formula table has an
  // entry for it. Its place at the end leaves the numbers of the other rows unchanged.
  if (const Value token = ConfigManager::getItemFormulaData(Value(kArtifactToken)); token.isTable()) rows_.push_back(token);
  selected_ = 1;
  fills_ = 0;
  // The widgets of an earlier opening are forgotten before the list is refilled, so selectRow and
  // the bag event cannot reach them.
  inUse_.clear();
  if (auto* list = dynamic_cast<qv::ListView*>(widget("equip_list"))) {
    list->setItemCount(0);
    list->jumpToTop();
    list->setItemCount(static_cast<int>(rows_.size()));
  }
  drawRight();
}

void LegendEquipExchange::addAllGlobalEventHandler() {
  // Materials lie in the normal package, so changes elsewhere are ignored. Just the rows that have
  // a widget are marked again; the others get their marks from onRowAdd when they come into view.
  addGlobalEventHandler(core::Event::ItemCountChange, [this](const Value& e) {
    if (e.get("package_type").asInt() != PT::PACKAGE_TYPE_NORMAL) return;
    for (const auto& [index, item] : inUse_) markRow(item, index);
    drawRight();
  });
}

// Gives the item type of the selected row in its cut form, or 0 if the selection lies outside the
// list.
int64_t LegendEquipExchange::selectedTarget() const {
  return selected_ >= 1 && selected_ <= static_cast<int>(rows_.size()) ? exchangeType(rows_[static_cast<size_t>(selected_ - 1)]) : 0;
}

// Returns null for a row that is currently without a widget, which callers must expect in a
// scrolling list.
qv::Widget* LegendEquipExchange::rowWidget(int index) const {
  const auto it = inUse_.find(index);
  return it == inUse_.end() ? nullptr : it->second;
}

void LegendEquipExchange::markRow(qv::Widget* item, int index) {
  if (!item || index < 1 || index > static_cast<int>(rows_.size())) return;
  if (qv::Widget* w = item->getChild("red_dot")) w->setVisible(exchangeAffordable(rows_[static_cast<size_t>(index - 1)]));
  if (qv::Widget* w = item->getChild("select")) w->setVisible(index == selected_);
}

// Fills a row as the list creates it and records its widget. Besides drawing, it counts the fills,
// and that count can change the selection at the end.
void LegendEquipExchange::onRowAdd(qv::Widget* item, int index) {
  if (!item || index < 1 || index > static_cast<int>(rows_.size())) return;
  // The widget is recorded before anything else, so a selectRow call at the end of this method can
  // already reach it.
  inUse_[index] = item;
  const Value& o = rows_[static_cast<size_t>(index - 1)];
  // A row without an item type is left undrawn, but it still counts as a fill below.
  if (!o.get("itemtype").isNil()) {
    const int64_t t = exchangeType(o);
    if (qv::Widget* w = item->getChild("item_bg")) {
      if (qv::Widget* icon = w->getChild("icon")) {
        icon->setPicture(core::UIUtil::getItemIcon(t));
        core::UIUtil::addItemEffect(icon, t);
      }
      LegendItemTiles::remember(w, t);
      LegendItemTiles::bindTip(*this, w);
    }
    if (qv::Widget* w = item->getChild("equip_name")) w->setText("<font align='left' color='#ffdbb6'>" + qualityName(t) + "</font>");
    markRow(item, index);
    // The row's number travels with the widget, since the click handler captures nothing and
    // learns the row from the sender.
    item->setIntParam("row", index);
    bindEvent(item, "Clicked", [](BaseView& v, const qv::EventArgs& e) {
      if (e.sender) static_cast<LegendEquipExchange&>(v).selectRow(static_cast<int>(e.sender->getIntParam("row")));
    });
  }
  // Every tenth fill since the page opened turns the selection to the first affordable row.
  if (++fills_ < 10) return;
  // The counter restarts, so the next turn comes after ten more fills. Rows that scroll into view
  // count as well as those of the first filling.
  fills_ = 0;
  // If no row can be paid for, the selection turns to row 1. If the third row is the first
  // affordable one, r is 2 and first becomes 3.
  int first = 1;
  for (size_t r = 0; r < rows_.size(); ++r)
    if (exchangeAffordable(rows_[r])) {
      first = static_cast<int>(r) + 1;
      break;
    }
  selectRow(first);
}

void LegendEquipExchange::onRowRemove(int index) { inUse_.erase(index); }

// Moves the highlight and redraws the right side. Selecting the current row again is a no-op,
// which also spares a redraw when the tenth fill picks the row already shown.
void LegendEquipExchange::selectRow(int index) {
  if (index < 1 || index > static_cast<int>(rows_.size()) || index == selected_) return;
  // The row selected before may have scrolled out and have no widget. Nothing needs clearing then,
  // because markRow sets the highlight anew when the row comes back.
  if (qv::Widget* old = rowWidget(selected_))
    if (qv::Widget* w = old->getChild("select")) w->setVisible(false);
  selected_ = index;
  if (qv::Widget* now = rowWidget(selected_))
    if (qv::Widget* w = now->getChild("select")) w->setVisible(true);
  drawRight();
}

// Shows the selected row's cost, piece, attributes, power and skill. With an empty list it returns
// without drawing.
void LegendEquipExchange::drawRight() {
  if (selected_ < 1 || selected_ > static_cast<int>(rows_.size())) return;
  const Value& o = rows_[static_cast<size_t>(selected_ - 1)];
  const int64_t t = exchangeType(o), m = o.get("req_id").get(1).asInt(), need = exchangeNeed(o);
  const int64_t owned = BagController::countInBag(m);
  setText(*this, "lab_cost", "<font align =center color='#d5ba5c'>消耗" + qualityName(m) + ":</font>" +
                                 haveNeed(owned, need));
  if (qv::Widget* w = widgetAt("target_item/icon")) w->setPicture(core::UIUtil::getItemIcon(t));
  LegendItemTiles::remember(widget("target_item"), t);
  setText(*this, "target_name", nameOf(t));
  // The same sets feed both the attribute text and the power panel, so the two cannot disagree.
  // For the token they are those of the artifact, not of the token item.
  const std::vector<int64_t> attrs = exchangeAttributes(o);
  const auto [names, values] = ConfigManager::getTherAttrByAttrIds(attrs);
  setText(*this, "attrNames", "<font align=center>" + names + "</font>");
  setText(*this, "attrValues", "<font align=center>" + values + "</font>");
  // The attributes' power on the standard panel.
  if (qv::Widget* w = widget("fight_bg")) {
    w->removeAllChildren();
    core::UIUtil::instance().updateFight(w, attrs, w->getWidth() / 2, w->getHeight() / 2, true);
  }
  const Value magic = ConfigManager::getEquipMagicData(Value(t));
  qv::Widget* skill = widget("skill_item");
  // Most of the page is complete at this point; a piece without a skill just hides the skill tile
  // left from the last selection.
  if (!magic.isTable()) {
    if (skill) skill->setVisible(false);
    return;
  }
  const Value data = ConfigManager::getSkillData(magic.get("magic_type").asInt(), magic.get("magic_level").asInt());
  if (skill) skill->setVisible(true);
  if (qv::Widget* w = widgetAt("skill_item/icon")) w->setPicture(data.get("icon").isNil() ? "" : data.get("icon").toText());
  setText(*this, "skill_item/name", data.get("name").isNil() ? "" : data.get("name").toText());
  // The description is plain text from the tables, so it is escaped to keep characters in it from
  // being read as markup.
  setText(*this, "skill_item/skill_des", data.get("desc").isNil() ? "" : core::UIUtil::escapeMarkup(data.get("desc").toText()));
}

// Checks the selection and the material again at the click, since the bag may have changed since
// the row was drawn.
void LegendEquipExchange::onExchange() {
  if (selected_ < 1 || selected_ > static_cast<int>(rows_.size())) return tip("请选中道具");
  const Value& o = rows_[static_cast<size_t>(selected_ - 1)];
  const int64_t m = o.get("req_id").get(1).asInt();
  if (BagController::countInBag(m) < exchangeNeed(o)) {
    // A shortage opens the hint on where to get the material and also shows the short message.
    TipController::instance().showTipsGetItem(m);
    return tip("材料不足");
  }
  BagController* bag = BagController::instance();
  // The row's item type goes out as stored, not in the cut form shown on the page. As with
  // composition, the bag is left alone until the item events arrive.
  core::Network::instance().sendMsg("item_formula", {o.get("itemtype"), idList(bag ? bag->getItemsById(m) : std::vector<int64_t>{}), Value(1)});
}

// ---------------------------------------------------------------- advancement

void LegendJinJieBaseView::declareClassValues(core::ClassValues& v) {
  v.set("UI_FILENAME", "ui/BaseMidWin.ui");
  v.set("TITLE_NAME", "神装进阶");
  PageConfig rows(2);
  rows[0].tilte = "通\n灵";
  rows[0].uiName = "LegendTongLing";
  rows[0].red_dot = 3301;
  rows[1].tilte = "淬\n炼";
  rows[1].uiName = "LegendCuiLing";
  rows[1].red_dot = 3302;
  v.setTyped("PAGECONFIG", rows);
}

void LegendJinJieBaseView::active(const ViewArgs& args) {
  BaseMidView::active(args);
  const int page = !args.empty() && args[0].isNumber() ? static_cast<int>(args[0].asInt()) : 1;
  selectPage(page);
}

// Shared start of both advancement pages. It ends in refresh(), which calls the page's own
// drawRight, so a derived page must reset its state before calling this and not after.
void LegendAdvancePage::active(const ViewArgs& args) {
  BaseView::active(args);
  bindNumbered<LegendAdvancePage>(*this, "row_", kRows, &LegendAdvancePage::selectRow);
  // A row's tile opens its piece's tip.
  for (int i = 1; i <= kRows; ++i)
    if (qv::Widget* tile = widgetAt("row_" + num(i) + "/slot")) {
      // The tile needs touch switched on for itself, so that a click on it can open the tip and is
      // not left to the row button around it.
      tile->setTouchEnabled(true);
      LegendItemTiles::bindTip(*this, tile);
    }
  bindEvent(widget("offer_prev"), "Clicked", [](BaseView& v, const qv::EventArgs&) { static_cast<LegendAdvancePage&>(v).turnPage(-1); });
  bindEvent(widget("offer_next"), "Clicked", [](BaseView& v, const qv::EventArgs&) { static_cast<LegendAdvancePage&>(v).turnPage(1); });
  // Id 0 stands for no earlier choice, and refresh() lets keepSelected settle on a piece.
  selectedId_ = 0;
  page_ = 1;
  refresh();
}

// Rounds up, so one piece more than kRows gives (kRows + 1 + kRows - 1) / kRows = 2 pages. An
// empty list still has one page, which keeps the clamps on page_ valid.
int LegendAdvancePage::pages() const { return std::max(1, (static_cast<int>(pieces_.size()) + kRows - 1) / kRows); }

void LegendAdvancePage::turnPage(int delta) {
  // Turning past either end is clamped to the current page and ignored. The selected piece stays
  // the same, so the right side may show a piece that is not on the visible page.
  const int to = std::clamp(page_ + delta, 1, pages());
  if (to == page_) return;
  page_ = to;
  refresh();
}

void LegendAdvancePage::onShow() {
  BaseView::onShow();
  refresh();
}

void LegendAdvancePage::addAllGlobalEventHandler() {
  addGlobalEventHandler(core::Event::UpdateItem, [this](const Value& e) {
    // The listed pieces are not tied to one package, so a change in any of these three can alter
    // the list.
    const int64_t p = e.get("package_type").asInt();
    if (p == PT::PACKEGE_TYPE_lEGEND_EQUIP || p == PT::PACKEGE_TYPE_HORSE_EQUIP || p == PT::PACKAGE_TYPE_WING_EQUIP) refresh();
  });
  addGlobalEventHandler(core::Event::ItemCountChange, [this](const Value& e) {
    // watches() names the materials the page's cost depends on, so other changes in the bag cause
    // no redraw.
    if (e.get("package_type").asInt() == PT::PACKAGE_TYPE_NORMAL && watches(e.get("item_type").asInt())) refresh();
  });
}

// Reads the pieces anew, settles the selection and the page number, then draws the rows and the
// right side. This order matters: the rows depend on both values, and both depend on the new list.
void LegendAdvancePage::refresh() {
  pieces_ = LegendEquipController::getAllLegendEquip();
  std::vector<int64_t> ids;
  for (const Value& p : pieces_) ids.push_back(p.get("item_id").asInt());
  // The selection is kept by item id and not by place, so it stays with the same piece when the
  // list changes its order.
  selectedId_ = LegendEquipRules::keepSelected(ids, selectedId_);
  // The list may have become shorter since the last draw, and a page number past the end would
  // show nothing but empty rows.
  page_ = std::clamp(page_, 1, pages());
  drawOfferPager(*this, page_, pages());
  for (int i = 1; i <= kRows; ++i) {
    qv::Widget* w = widget("row_" + num(i));
    if (!w) continue;
    // Turns a row on the current page into a place in the whole list: row 3 on page 2 is piece
    // kRows + 3.
    const int index = (page_ - 1) * kRows + i;
    const bool used = index <= static_cast<int>(pieces_.size());
    w->setVisible(used);
    if (!used) continue;
    const Value& piece = pieces_[static_cast<size_t>(index - 1)];
    // The piece's name in its quality's colour (a button draws plain text).
    w->setText(nameOf(typeOf(piece)));
    const int64_t quality = ConfigManager::getItemData(Value(typeOf(piece))).get("name_color").asInt(1);
    w->setTextColour(core::Color::COLOR_ITEM[std::clamp<int64_t>(quality, 1, 7)]);
    // Its tile, and its spirit-link level as stars.
    if (qv::Widget* tile = w->getChild("slot")) {
      tile->setPicture(core::UIUtil::getItemIcon(typeOf(piece)));
      LegendItemTiles::remember(tile, typeOf(piece));
    }
    if (qv::Widget* stars = w->getChild("starBg"))
      core::UIUtil::updataTLXingXing(stars, static_cast<int>(LegendEquipController::superLevel(piece)), 2);
    core::UIUtil::instance().setRedDocVisible(w, rowRed(piece), -2, -2);
    // The selected row carries its marker.
    const bool chosen = piece.get("item_id").asInt() == selectedId_;
    if (qv::Widget* mark = w->getChild("selected")) mark->setVisible(chosen);
    // The selected row cannot be clicked again, which spares a needless redraw. The other rows are
    // enabled again in the same pass.
    w->setEnabled(!chosen);
  }
  drawRight();
}

// The row is checked against the whole list as well as against kRows, since the last page may be
// only partly filled.
void LegendAdvancePage::selectRow(int row) {
  const int index = (page_ - 1) * kRows + row;
  if (row < 1 || row > kRows || index > static_cast<int>(pieces_.size())) return;
  selectedId_ = pieces_[static_cast<size_t>(index - 1)].get("item_id").asInt();
  refresh();
}

// Returns an empty value if the selected id is no longer in the list, so callers test isTable()
// first.
Value LegendAdvancePage::selected() const {
  for (const Value& p : pieces_)
    if (p.get("item_id").asInt() == selectedId_) return p;
  return Value();
}

namespace {
// The large picture of the selected piece, by the piece's kind (its item type without the last three digits).
void drawBigPiece(const BaseView& page, int64_t itemType) {
  qv::Widget* big = page.widget("bigEquip");
  if (!big) return;
  // The division drops the last three digits: item type 1203045 gives ui/szjj/sw1203.png. A type
  // of 0 clears the picture and hides the widget.
  big->setPicture(itemType > 0 ? "ui/szjj/sw" + num(itemType / 1000) + ".png" : "");
  big->setVisible(itemType > 0);
}
}  // namespace

void LegendTongLing::active(const ViewArgs& args) {
  bindEvent(widget("btn1"), "Clicked", [](BaseView& v, const qv::EventArgs&) { static_cast<LegendTongLing&>(v).onLink(); });
  // Reset before the shared active() runs, because that call ends in drawRight, which sets the
  // real state. A reset afterwards would wipe it out and make the button refuse.
  state_ = NoPiece;
  LegendAdvancePage::active(args);
}

void LegendTongLing::drawRight() {
  const Value piece = selected();
  qv::Widget* button = widget("btn1");
  // With no piece selected the texts, stars, badge and picture are cleared one by one, since they
  // still hold those of the piece shown before.
  if (!piece.isTable()) {
    setText(*this, "nameLab", "");
    setText(*this, "attLab", "");
    setText(*this, "jiPinLab", "");
    setText(*this, "needLab", "");
    setText(*this, "levelLab", "");
    costItem_ = 0;
    core::UIUtil::instance().setRedDocVisible(button, false);
    if (qv::Widget* stars = widget("rightStar")) stars->setVisible(false);
    drawBigPiece(*this, 0);
    return;
  }
  const int64_t t = typeOf(piece), level = LegendEquipController::superLevel(piece);
  drawBigPiece(*this, t);
  const int64_t job = MainPlayData::instance().job;
  // The first lookup gives the row of the present level and the highest level, the second the row
  // of the next level, which holds the cost of reaching it.
  const auto [row, top] = ConfigManager::getSuperLvCfg(Value(t), Value(level));
  const auto [next, count] = ConfigManager::getSuperLvCfg(Value(t), Value(level + 1));
  (void)count;
  int64_t attrId = 0;
  if (level >= top) {
    attrId = row.get("attribute_id").asInt();
    setText(*this, "needLab", "");
    state_ = Top;
    costItem_ = 0;
    core::UIUtil::instance().setRedDocVisible(button, false);
  } else {
    // A piece that has no row for its present level shows the attributes of the next one as a
    // preview. The profession shifts the id in steps of 10000: base 500 with job 2 gives 20500.
    attrId = (row.isTable() ? row : next).get("attribute_id").asInt() + job * 10000;
    const int64_t cost = LegendEquipController::changeEquipType(next.get("req_item_type").asInt());
    const int64_t need = next.get("req_item_num").asInt(), have = BagController::countInBag(cost);
    setText(*this, "needLab", "<font align='center'>" + qualityName(cost) + ":" + " " + haveNeed(have, need) + "</font>");
    // The outcome is stored for onLink, which relies on it and does not count the bag again.
    // costItem_ is set along with it so that both describe the same cost.
    state_ = have >= need ? Ready : Short;
    costItem_ = cost;
    core::UIUtil::instance().setRedDocVisible(button, have >= need);
  }
  setText(*this, "nameLab", nameOf(t));
  setText(*this, "levelLab", "通灵等级：" + num(level));
  if (qv::Widget* stars = widget("rightStar")) {
    stars->setVisible(true);
    core::UIUtil::updataTLXingXing(stars, static_cast<int>(level), 2);
  }
  ConfigManager::AttrFormatParam green;
  green.colorValue = "#00ff00";
  setText(*this, "attLab", ConfigManager::getTheAttrFormatStr({attrId}, green));
  setText(*this, "jiPinLab", LegendEquipController::getEquipTLJPAttr(piece, 1).first);
  // The total adds up to three parts: the item's own attributes, the spirit-link level's
  // attributes if the level is above 0, and the extra attributes if the piece carries some.
  int64_t power = config::fightCapacity(ConfigManager::getItemData(Value(t)).get("attribute_id").asInt());
  if (level > 0) power += config::fightCapacity(row.get("attribute_id").asInt() + job * 10000);
  if (piece.get("attrs").isTable() && piece.get("attrs").size() > 0) power += LegendEquipController::getTLJPFight(piece);
  // The piece's power on the standard panel, a fixed value.
  if (qv::Widget* w = widget("fight")) {
    w->setText("");
    // The attribute list is empty and the finished number is passed instead, because part of the
    // sum is worked out from the piece itself.
    core::UIUtil::instance().updateFight(w, {}, w->getWidth() / 2, w->getHeight() / 2, true, static_cast<double>(power));
  }
}

// Depends on the state_ left by the last drawRight and turns it into a message or a request. The
// piece is tested first, because state_ has a meaning just for a selected piece.
void LegendTongLing::onLink() {
  const Value piece = selected();
  if (!piece.isTable()) return tip("尚未装备10阶以上神装");
  if (state_ == Short) return tip("道具不足");
  if (state_ == Top) return tip("等级已满");
  if (state_ != Ready) return tip("尚未装备10阶以上神装");
  // The package is taken from the piece, since the list can mix pieces of several packages. The
  // new level shows once the update event refreshes the page.
  core::Network::instance().sendMsg("up_super_level", {Value(piece.get("package_type").asInt()), Value(piece.get("item_id").asInt())});
}

void LegendCuiLing::active(const ViewArgs& args) {
  for (int j = 1; j <= Rules::kSlots; ++j)
    bindEvent(at(*this, "rightItem" + num(j) + "/suoBtn"), "Clicked",
              [j](BaseView& v, const qv::EventArgs&) { static_cast<LegendCuiLing&>(v).onLock(j); });
  bindEvent(widget("upBtn"), "Clicked", [](BaseView& v, const qv::EventArgs&) { static_cast<LegendCuiLing&>(v).onRefine(); });
  // The locks of an earlier opening are dropped before the shared active() draws, so the page does
  // not open with old locks on show.
  locks_.clear();
  LegendAdvancePage::active(args);
}

// The cost depends on the piece's kind and on how many attributes are activated and locked, so it
// changes with each lock toggled. Without a piece it is empty.
LegendEquipRules::RefineCost LegendCuiLing::cost() const {
  const Value piece = selected();
  if (!piece.isTable()) return {};
  return LegendEquipRules::refineCost(ConfigManager::getCLData(), LegendEquipController::getPosType(typeOf(piece)),
                                      locks_.activated(), locks_.locked());
}

bool LegendCuiLing::affordable() const {
  const LegendEquipRules::RefineCost c = cost();
  // An empty cost must be refused explicitly, because all_of over an empty list is true and a
  // missing piece would count as paid for.
  if (c.items.empty()) return false;
  return std::all_of(c.items.begin(), c.items.end(),
                     [](const auto& item) { return BagController::countInBag(item.first) >= item.second; });
}

// Draws the attributes with their locks, then the cost and the button. The locks are brought in
// line with the piece first, since the lock pictures and cost() both read them.
void LegendCuiLing::drawRight() {
  const Value piece = selected();
  // text holds the attributes as lines joined by <br/>, and k says how many of them the piece has.
  const auto [text, k] = LegendEquipController::getEquipTLJPAttr(piece, 1);
  // The locks belong to the piece: another piece, or another attribute count, starts unlocked.
  locks_.follow(piece.isTable() ? piece.get("item_id").asInt() : 0, static_cast<int>(k));
  drawBigPiece(*this, piece.isTable() ? typeOf(piece) : 0);
  std::vector<std::string> lines;
  for (size_t from = 0; from < text.size();) {
    // Cuts the text at each break. For "a<br/>b" the first break is found at 1, the line "a" is
    // stored and the search goes on at 1 + 5 = 6, where "b" begins. The last line has no break
    // after it and ends the loop.
    const size_t at = text.find("<br/>", from);
    lines.push_back(text.substr(from, at == std::string::npos ? std::string::npos : at - from));
    if (at == std::string::npos) break;
    from = at + 5;
  }
  // Built again on each draw, so it matches the attributes and the piece now shown. onRefine uses
  // it to decide whether to ask first.
  orangeSlots_.clear();
  for (int j = 1; j <= Rules::kSlots; ++j) {
    const std::string base = "rightItem" + num(j) + "/";
    const bool active = j <= k;
    // A slot can be active and yet find no line if the text has fewer lines than k. It then shows
    // empty text instead of reading past the end.
    const std::string line = active && j <= static_cast<int>(lines.size()) ? lines[static_cast<size_t>(j - 1)] : "";
    // Reads the star count from the bracket before the last "星": a line ending in "(8星)" gives 8.
    // Without a bracket or a number the count stays 0.
    const size_t star = line.rfind("星");
    int64_t stars = 0;
    if (star != std::string::npos) {
      size_t b = line.rfind('(', star);
      if (b != std::string::npos) stars = std::atoll(line.substr(b + 1, star - b - 1).c_str());
    }
    // Eight stars or more make an attribute one of those the player is warned about before
    // refining. Inactive slots do not count.
    if (active && stars >= 8) orangeSlots_.push_back(j);
    // The attribute's name over its value, centred.
    std::string shown = line;
    // The full-width colon takes three bytes and the tag five, so three bytes are replaced and the
    // search goes on five further, behind the new tag.
    for (size_t at = shown.find("："); at != std::string::npos; at = shown.find("：", at + 5)) shown.replace(at, 3, "<br/>");
    setText(*this, base + "attLab", active ? "<font align='center'>" + shown + "</font>" : "");
    setShown(*this, base + "lockText", !active);
    setShown(*this, base + "select", locks_.state(j) == Rules::Locked);
    // The lock's picture by its state: 1 locked, 2 open, 3 not activated.
    setText(*this, base + "suoBtn", "");
    if (qv::Widget* img = at(*this, base + "suoBtn/suoImg")) img->setPicture("lock" + num(locks_.state(j)) + ".png");
  }
  setText(*this, "nameLab", piece.isTable() ? nameOf(typeOf(piece)) : "");
  // The first material, the second (a line left empty for a kind with one) and the common material.
  const LegendEquipRules::RefineCost c = cost();
  std::vector<std::string> costs;
  for (const auto& [item, count] : c.items)
    costs.push_back(core::UIUtil::getItemNumColorText(item, static_cast<double>(count)).first);
  std::string need;
  // Fewer than three costs begin with a break, so two costs stand on the second and third lines
  // and a single one on the second. With no cost the label is cleared.
  if (costs.size() == 3) need = costs[0] + "<br/>" + costs[1] + "<br/>" + costs[2];
  else if (costs.size() == 2) need = "<br/>" + costs[0] + "<br/>" + costs[1];
  else if (costs.size() == 1) need = "<br/>" + costs[0];
  setText(*this, "needLab", need);
  // With no piece there is nothing to refine; the button's badge shows while a refining is paid for.
  qv::Widget* button = widget("upBtn");
  if (button) button->setVisible(piece.isTable());
  core::UIUtil::instance().setRedDocVisible(button, piece.isTable() && locks_.activated() > 0 && affordable());
}

// Uses the cost as it stands with the present locks, so a material that is not needed at the
// moment causes no redraw. Without a piece nothing is watched.
bool LegendCuiLing::watches(int64_t itemType) const {
  const LegendEquipRules::RefineCost c = cost();
  return std::any_of(c.items.begin(), c.items.end(), [itemType](const auto& item) { return item.first == itemType; });
}

// A refused toggle returns false and changes nothing. An accepted one redraws the whole right
// side, because the number of locks also alters the cost and the badge.
void LegendCuiLing::onLock(int slot) {
  if (locks_.toggle(slot)) drawRight();
}

// Refines at once unless an attribute of eight or more stars is still unlocked, in which case the
// player must confirm. The checks run from the most basic to the last: a piece, an activated
// attribute, the materials.
void LegendCuiLing::onRefine() {
  const Value piece = selected();
  if (!piece.isTable()) return tip("尚未装备10阶以上神装");
  if (locks_.activated() < 1) return tip("尚未获得极品属性,无法淬炼");
  if (!affordable()) return tip("道具不足");
  const bool warn = std::any_of(orangeSlots_.begin(), orangeSlots_.end(), [&](int j) { return locks_.state(j) == Rules::Unlocked; });
  if (!warn) return send();
  TipController::instance().showConfirm("提示", "您有橙色的极品属性未锁定，是否确认继续淬炼？", "确定", "取消",
                                        [this] { send(); }, nullptr);
}

void LegendCuiLing::send() {
  // The piece is looked up again because the confirm box answers later and the list may have been
  // refreshed in between. If no piece is left, nothing is sent. The locked slots go along as a
  // list.
  const Value piece = selected();
  if (!piece.isTable()) return;
  core::Network::instance().sendMsg("reset_super_attr", {Value(piece.get("package_type").asInt()),
                                                         Value(piece.get("item_id").asInt()), idList(locks_.list())});
}

// ---------------------------------------------------------------- suit pop-ups

void LegendSuitView::active(const ViewArgs& args) {
  BaseView::active(args);
  bindEvent(widget("btnClose"), "Clicked", [](BaseView& v, const qv::EventArgs&) { v.close(); });
}

// Counts the worn pieces of a suit by level. Without next the scan works out the suit's present
// level, with next it judges the pieces against that given level. A derived pop-up can replace the
// source of the worn pieces.
LegendEquipRules::SuitScan LegendSuitView::scan(const Suit& s, std::optional<int64_t> next) const {
  return LegendEquipRules::scanSuit(s.positions, LegendEquipController::wornLegendLevels(), next);
}

// A suit is found through one of its pieces, the representative. An id of 0 means that the piece
// belongs to no suit.
int64_t LegendSuitView::suitIdOf(int64_t representative) const {
  return ConfigManager::getEquipSuitId(Value(representative)).asInt();
}

Value LegendSuitView::suitRecord(int64_t representative) const {
  const int64_t suit = suitIdOf(representative);
  if (suit == 0) return Value();
  const Value record = ConfigManager::getSuitEquipAttrNoJob(Value(suit));
  // The table may hold one record or a list of them. The first element is taken if it is itself a
  // table, otherwise the record is returned as it is.
  return record.isTable() && record.get(1).isTable() ? record.get(1) : record;
}

std::string LegendSuitView::entryText(const std::string& label, int64_t representative, bool active) const {
  // Without a suit the entry says nothing, not even its label.
  const Value first = suitRecord(representative);
  if (!first.isTable()) return "";
  const int64_t attr = first.get("attribute_id").asInt();
  // An effect that is not reached is drawn in one grey throughout, so the colours alone tell the
  // player whether it counts.
  ConfigManager::AttributeDestOptions opts;
  opts.color1 = active ? "#d4b75e" : "#6C6C6C";
  opts.color2 = active ? "#46b038" : "#6C6C6C";
  return wrapLabel(label) + ConfigManager::getAttributeDest(attr, opts) +
         ConfigManager::getSpeciallAttributeDest(attr, {}, active ? "#8ac624" : "#6C6C6C", active ? "#dd68ff" : "#6C6C6C");
}

std::string LegendSuitView::heading(const std::string& word, const std::string& pieces) const { return word + "<br/>" + pieces; }
std::string LegendSuitView::wrapLabel(const std::string& label) const { return "<font color='#d08e4d'>" + label + "</font><br/>"; }
// Here the word alone is coloured and wrapLabel adds no colour, while the general version leaves
// the word plain and colours the whole label. The two methods are overridden as a pair; changing
// one alone would lose the colour or nest it.
std::string TuLongZhanZhuangEquipSuit::heading(const std::string& word, const std::string& pieces) const {
  return "<font color='#edb14d'>" + word + "</font><br/>" + pieces;
}
std::string TuLongZhanZhuangEquipSuit::wrapLabel(const std::string& label) const { return label + "<br/>"; }
std::string LegendSuitView::pieceName(int64_t itemType) const { return nameOf(itemType); }
std::string TuLongZhanZhuangEquipSuit::pieceName(int64_t itemType) const { return "[屠龙]" + nameOf(itemType); }

// Names the piece expected at each position for the scanned level, in green if it counts towards
// the suit and grey if not. The break goes between names and not after the last one.
std::string LegendSuitView::piecesText(const LegendEquipRules::SuitScan& scan) const {
  std::string pieces;
  for (size_t i = 0; i < scan.pieces.size(); ++i) {
    const LegendEquipRules::SuitPiece& p = scan.pieces[i];
    const int64_t t = LegendEquipController::getTheLegendEquipIdByRules(p.position, p.level, family());
    pieces += " <font color='" + std::string(p.counted ? "#46b038" : "#6C6C6C") + "'>" + pieceName(t) + "</font>";
    if (i + 1 < scan.pieces.size()) pieces += "<br/>";
  }
  return pieces;
}

// By default the skill's level is that of the representative piece, and the suit record is not
// consulted.
int64_t LegendSuitView::skillLevel(const Value&, int64_t representative) const {
  return BagController::getEquipLevelByItemType(representative);
}

namespace {
// A skill's name and description at a level; nothing for a skill the tables lack.
std::optional<Value> suitSkill(int64_t type, int64_t level) {
  // Asks for the skill itself before its level data, so an unknown type or a level of 0 ends in
  // "no skill" and the panel leaves out that part.
  if (type <= 0 || level <= 0 || ConfigManager::getMagic(type).isNil()) return std::nullopt;
  const Value data = ConfigManager::getSkillData(type, level);
  if (!data.isTable()) return std::nullopt;
  return data;
}
std::string field(const Value& row, const char* key) { return row.get(key).isNil() ? "" : row.get(key).toText(); }
}  // namespace

std::string LegendSuitView::skillText(int64_t representative) const {
  const Value record = suitRecord(representative);
  if (!record.isTable()) return "";
  // A suit can have attributes but no skill, and then this part is empty while entryText still
  // fills the panel.
  const auto skill = suitSkill(record.get("magic_type").asInt(), skillLevel(record, representative));
  if (!skill) return "";
  // The skill's icon heads its name and description.
  const std::string icon = field(*skill, "icon");
  return "<br/>" + (icon.empty() ? std::string() : "<img src ='" + icon + "' valign = center></img>") + "<font color='#dd68ff'>[" +
         core::UIUtil::escapeMarkup(field(*skill, "name")) + "]<br/>" + core::UIUtil::escapeMarkup(field(*skill, "desc")) + "</font>";
}

// Fills up to three panels, one for each suit in the order suits() gives them, and hides the rest.
// A panel shows the present level and, for a complete suit that can still rise, the next one.
void LegendSuitView::updateViewInfo() {
  // Filled afresh: opening it again shows each suit once.
  const std::vector<Suit> all = suits();
  for (int panel = 1; panel <= 3; ++panel) {
    const std::string base = "viewBG_" + num(panel) + "/";
    const bool used = panel <= static_cast<int>(all.size());
    setShown(*this, "viewBG_" + num(panel), used);
    if (!used) continue;
    const Suit& s = all[static_cast<size_t>(panel - 1)];
    const LegendEquipRules::SuitScan now = scan(s, std::nullopt);
    std::string title = titleFormat();
    // A title format with two places takes the suit's level in the first and its name in the
    // second. With a single place the first and last match are the same, the level is left out and
    // the name fills it.
    if (title.find("%s") != title.rfind("%s")) title.replace(title.find("%s"), 2, num(now.level));
    title.replace(title.find("%s"), 2, s.name);
    // Every title in the red of the sixth item quality.
    setText(*this, base + "suitName", core::Color::getItemNameTxt(Value(title), 6));
    // The piece at the suit's first position stands for the whole suit in the lookups, so the
    // order of the positions matters there. A suit without positions gives 0.
    const int64_t rep = s.positions.empty() ? 0 : LegendEquipController::getTheLegendEquipIdByRules(s.positions.front(), now.level, family());
    std::string text = entryText(heading("当前效果", piecesText(now)), rep, now.complete) + skillText(rep);
    // A complete suit below the top shows the next level's pieces and effect, each piece counted once it reaches that level.
    if (now.complete && now.level < 10) {
      // A complete suit at level 9 is scanned again against 10, and at level 10 this part is
      // skipped. The colours follow up.complete, so the effect is grey until all pieces reach the
      // next level.
      const LegendEquipRules::SuitScan up = scan(s, now.level + 1);
      const int64_t nextRep = LegendEquipController::getTheLegendEquipIdByRules(s.positions.front(), up.level, family());
      text += "<br/>" + entryText(heading("下级效果", piecesText(up)), nextRep, up.complete) + skillText(nextRep);
    }
    setText(*this, base + "showList", text);
  }
}

// Reads back the text a panel shows, or an empty string if the layout has no such panel.
std::string LegendSuitView::panelText(int panel) const {
  qv::Widget* w = at(*this, "viewBG_" + num(panel) + "/showList");
  return w ? w->getText() : "";
}

// The order of the entries decides the panel, so the first suit fills viewBG_1 and the second
// viewBG_2.
std::vector<LegendSuitView::Suit> LegendEquipSuit::suits() const {
  return {{"神装防具套装", ZhuZhaoConsts::TYPE_TO_PART().at(2)}, {"神装首饰套装", ZhuZhaoConsts::TYPE_TO_PART().at(3)}};
}
std::vector<LegendSuitView::Suit> ReXueEquipSuit::suits() const {
  return {{"神兵神甲套装", ZhuZhaoConsts::TYPE_TO_PART().at(1)},
          {LegendEquipController::isOpenAllSuite() ? "热血无敌有套装" : "热血稀有套装", ZhuZhaoConsts::TYPE_TO_PART().at(6)}};
}
std::vector<LegendSuitView::Suit> MoShenEquipSuit::suits() const {
  return {{"热血至尊套装", {28, 29, 30, 31, 32, 33, 34, 35}}};
}
// The supreme suit's entry is the supreme outfit itself: its item's icon, its name and what the whole set grants.
std::string MoShenEquipSuit::skillText(int64_t) const {
  const std::string icon = core::UIUtil::getItemIcon(LC::RX_CLOTH_ICON_ID);
  return "<br/>" + (icon.empty() ? std::string() : "<img src ='" + icon + "' valign = center></img>") +
         "<font color='#dd68ff'>[热血至尊]<br/>集齐全套热血激活热血至尊套装外观</font>";
}

void MoShenEquipSuit::updateViewInfo() {
  // The shared part fills the first three panels. The fourth lies outside its loop, so it is shown
  // and filled here.
  LegendSuitView::updateViewInfo();
  setShown(*this, "viewBG_4", true);
  // The supreme look, whatever the player wears.
  if (qv::Widget* holder = at(*this, "viewBG_4/rolepos")) {
    holder->removeAllChildren();
    const auto [body, weapon] = LegendEquipController::getZhiZunReXueEquip();
    core::EffectShows::addRoleShow(holder, body, weapon, 0, 30, 100);
    // The looks are noted on the holder after drawing, so they can be read from the widget without
    // asking the controller again.
    holder->setIntParam("body", body);
    holder->setIntParam("weapon", weapon);
  }
  // The suit skill of the player's profession at the suit's level: its icon
  // and its special description; nothing without a suit.
  const std::vector<Suit> all = suits();
  // Scans the suit again in the same way as the panel does, so the skill and the panel speak of
  // the same level.
  const LegendEquipRules::SuitScan now = scan(all.front(), std::nullopt);
  const int64_t rep = LegendEquipController::getTheLegendEquipIdByRules(all.front().positions.front(), now.level, family());
  const int64_t suit = suitIdOf(rep);
  if (suit == 0) return;
  const Value record = ConfigManager::getSuitEquipAttr(Value(suit));
  // The skill's level here is the suit's level, not that of the representative piece as
  // skillLevel() would give. An incomplete lookup leaves the skill unset, and the icon and text
  // are then cleared.
  const auto skill = record.isTable() ? suitSkill(record.get("magic_type").asInt(), now.level) : std::nullopt;
  if (qv::Widget* w = at(*this, "viewBG_4/skill_item/icon")) w->setPicture(skill ? field(*skill, "icon") : "");
  setText(*this, "viewBG_4/skill_des", skill ? core::UIUtil::escapeMarkup(field(*skill, "spc_desc")) : "");
}

void ZhongJiEquipSuit::updateViewInfo() {
  LegendSuitView::updateViewInfo();
  // Both panels lie outside the shared loop over the first three, so their visibility has to be
  // set here.
  setShown(*this, "viewBG_4", false);
  setShown(*this, "viewBG_5", true);
}
std::vector<LegendSuitView::Suit> ZhongJiEquipSuit::suits() const {
  // One suit of fourteen positions: the eight of the supreme suit, four further ones, and the
  // weapon and armour positions 1 and 2. Position 11 comes first and so supplies the
  // representative piece.
  return {{"终极热血套装", {11, 12, 13, 14, 28, 29, 30, 31, 32, 33, 34, 35, 1, 2}}};
}
std::vector<LegendSuitView::Suit> TuLongZhanZhuangEquipSuit::suits() const {
  // The parts are taken in the order 1, 3, 2, so the jewellery fills the second panel and the
  // armour pieces the third.
  return {{"[屠龙]战兵战甲套装", LC::TYPE_TO_PART().at(1)},
          {"[屠龙]战装首饰套装", LC::TYPE_TO_PART().at(3)},
          {"[屠龙]战装防具套装", LC::TYPE_TO_PART().at(2)}};
}
// Judges the separate outfit instead of the worn legend levels, against the level constant of this
// equipment. The shared drawing code works on the result unchanged.
LegendEquipRules::SuitScan TuLongZhanZhuangEquipSuit::scan(const Suit& s, std::optional<int64_t> next) const {
  return LegendEquipRules::scanOutfit(s.positions, LegendEquipController::wornOutfit(), LC::TLZZ_EQUIP_LV, next);
}
// The level comes from the suit record itself, so the representative piece plays no part in it.
int64_t TuLongZhanZhuangEquipSuit::skillLevel(const Value& record, int64_t) const { return record.get("magic_level").asInt(); }
// This family's suits are listed under item types raised by a fixed offset: representative 1000123
// is looked up as 161000123. The names and icons elsewhere keep the plain type.
int64_t TuLongZhanZhuangEquipSuit::suitIdOf(int64_t representative) const {
  return ConfigManager::getEquipSuitId(Value(representative + 160000000)).asInt();
}

}  // namespace game
