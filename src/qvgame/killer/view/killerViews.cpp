/*
 * Draws the killer window, its tabs and its dialogs, and turns taps into requests sent through
 * killerController. The window hosts the tab pages; the rune page in turn switches between four
 * panels, and showPanel resets and redraws them. The views hold little beyond the player's
 * selection, and read levels, runes, signets and costs again from the controller, the bag and the
 * config tables when they draw. Sending a request changes no level or worn item here, so a result
 * shows only at a later redraw. In the active methods, state and bindings are set before the first
 * draw, because the draw methods read that state.
 */
#include "qvgame/killer/view/killerViews.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "config/AttributeConsts.h"
#include "config/AttributeText.h"
#include "config/ItemData.h"
#include "config/SceneTables.h"
#include "core/UI.h"
#include "core/UIDefine.h"
#include "core/RedDot/RedDotManager.h"
#include "core/UIUtil.h"
#include "core/uiutil/EffectShows.h"
#include "core/uiutil/ItemMarks.h"
#include "core/utils/Color.h"
#include "core/utils/Common.h"
#include "core/net/Network.h"
#include "platform/qv/ScrollView.h"
#include "platform/qv/Widget.h"
#include "qvgame/bag/BagController.h"
#include "qvgame/global/model/constData/BagConst.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "qvgame/hud/TransportUtil.h"
#include "qvgame/killer/constData/killerConst.h"
#include "qvgame/set/constData/setConst.h"
#include "qvgame/set/setController.h"
#include "qvgame/tip/TipController.h"
#include "qvgame/tip/TipDefine.h"

namespace game {

// The dotted path is repeated as filename in the UI entries below, so a path has to change in both
// places at once.
CLIENT_REGISTER_VIEW("qvgame.killer.view.killerBaseView", killerBaseView);
CLIENT_REGISTER_VIEW("qvgame.killer.view.killerGod", killerGod);
CLIENT_REGISTER_VIEW("qvgame.killer.view.killerSignet", killerSignet);
CLIENT_REGISTER_VIEW("qvgame.killer.view.killerShenWenBaseView", killerShenWenBaseView);
CLIENT_REGISTER_VIEW("qvgame.killer.view.ShenWenGetNew", ShenWenGetNew);
CLIENT_REGISTER_VIEW("qvgame.killer.view.ShenWenChange", ShenWenChange);
// The short name is the key by which this screen is opened and fetched again: onChange uses
// "ShenWenChange", the page rows of killerBaseView use "killerGod" and the other page names, and
// the filter pop-up's callback looks up "killerShenWenBaseView". The two dialogs take the dialog
// order and the pages the frame order.
CLIENT_REGISTER_UI("ShenWenChange", {.filename = "qvgame.killer.view.ShenWenChange", .ctrl = "killerController",
                                     .order = core::UI_ORDER_DIALOG});
CLIENT_REGISTER_UI("ShenWenGetNew", {.filename = "qvgame.killer.view.ShenWenGetNew", .ctrl = "killerController",
                                     .order = core::UI_ORDER_DIALOG});
CLIENT_REGISTER_UI("killerBaseView", {.filename = "qvgame.killer.view.killerBaseView", .ctrl = "killerController",
                                      .order = core::UI_ORDER_FRAME});
CLIENT_REGISTER_UI("killerGod", {.filename = "qvgame.killer.view.killerGod", .ctrl = "killerController",
                                 .order = core::UI_ORDER_FRAME});
CLIENT_REGISTER_UI("killerSignet", {.filename = "qvgame.killer.view.killerSignet", .ctrl = "killerController",
                                    .order = core::UI_ORDER_FRAME});
CLIENT_REGISTER_UI("killerShenWenBaseView", {.filename = "qvgame.killer.view.killerShenWenBaseView",
                                             .ctrl = "killerController", .order = core::UI_ORDER_FRAME});

namespace {
// The language entry of the decompose page's rules.
constexpr int64_t kDecomposeHelp = 200;
}  // namespace

namespace {
using core::Value;
namespace PT = GameConsts::PACKAGE_TYPE;
namespace KC = killerConst;
std::string num(int64_t v) { return std::to_string(v); }
MainPlayData& me() { return MainPlayData::instance(); }
void tip(const std::string& text) { TipController::instance().showTip(text); }
killerController* ctrl() { return killerController::instance(); }
// Returns a reference, so with no bag controller it hands out one shared empty grid. Callers can
// therefore call find, end and count without a null check, and an absent bag looks the same as an
// empty package.
const BagModel::Grid& grid(int64_t package) {
  static const BagModel::Grid none;
  BagController* bag = BagController::instance();
  return bag ? bag->model().grid(package) : none;
}
std::string nameOf(int64_t itemType) { return ConfigManager::getItemName(Value(static_cast<long long>(itemType))); }
Value L(int64_t v) { return Value(static_cast<long long>(v)); }
}  // namespace

// ---------------------------------------------------------------- the window

void killerBaseView::declareClassValues(core::ClassValues& v) {
  v.set("UI_FILENAME", "ui/baseBigWin.ui");
  v.set("TITLE_NAME", "角    色");
  // The rows are counted from 0 here, while tab numbers in links and in selectPage start at 1.
  // rows[4], the rune page, is thus the fifth tab, and inserting a row earlier shifts the numbers
  // that existing links use.
  PageConfig rows(5);
  // The line break stacks the two characters, so the title reads from top to bottom on its tab.
  rows[0].tilte = "杀\n神";
  rows[0].uiName = "killerGod";
  rows[0].red_dot = 2903;
  rows[1].tilte = "印\n记";
  rows[1].uiName = "killerSignet";
  rows[1].red_dot = 2904;
  rows[2].tilte = "杀\n戮";
  rows[2].uiName = "killerEquip";
  rows[2].red_dot = 2905;
  // This row and the next one share a feature id and both set hideNoOpen. The rune row carries a
  // feature id of its own but leaves hideNoOpen alone, and active below copes with selectPage
  // refusing that tab.
  rows[2].sys_id = static_cast<int>(KC::SYS_KILLER_SUIT);
  rows[2].hideNoOpen = true;
  rows[3].tilte = "兑\n换";
  rows[3].uiName = "KExchangeBaseView";
  rows[3].red_dot = 2906;
  rows[3].sys_id = static_cast<int>(KC::SYS_KILLER_SUIT);
  rows[3].hideNoOpen = true;
  rows[4].tilte = "神\n纹";
  rows[4].uiName = "killerShenWenBaseView";
  rows[4].red_dot = 1920;
  rows[4].sys_id = static_cast<int>(KC::SYS_SHENWEN);
  v.setTyped("PAGECONFIG", rows);
}

// The choices are tried in order: a followed link to the rune feature, then a tab number in range
// that is not the shown one, then the first tab if none is selected yet. A first argument of 3
// selects the third tab and returns; 9 lies beyond the five rows, so it falls through and leaves a
// shown tab as it is.
void killerBaseView::active(const ViewArgs& args) {
  BaseBigView::active(args);
  // A link names the tab to show (the runes' link the fifth); none keeps the shown one.
  const int asked = !args.empty() && args[0].isNumber() ? static_cast<int>(args[0].asInt()) : 0;
  // A link to the rune feature opens the rune tab; the page it names is the rune tab's own.
  if (const auto feature = TransportUtil::instance().followingFeature(); feature && *feature == KC::SYS_SHENWEN) {
    // If the rune tab is already shown, the short circuit skips selectPage, so the page is not
    // selected a second time just to change its panel.
    if (curSelcetIndex() == kRuneTab || selectPage(kRuneTab)) {
      // The window holds its pages by weak pointer, so lock can give null; the cast then gives
      // null too, and the tab stays selected without a panel change. A number equal to kRuneTab
      // means the tab itself and is not passed on. Other numbers go to doExt, which drops those
      // outside its panels, such as the 0 used when no number came.
      if (auto* runes = dynamic_cast<killerShenWenBaseView*>(pageUIs()[kRuneTab].lock().get()))
        if (asked != kRuneTab) runes->doExt(asked);
      return;
    }
  } else if (asked >= 1 && asked <= static_cast<int>(pageConfig().size()) && asked != curSelcetIndex()) {
    // A refused selection does not return, so the fallback at the end can still open the first tab
    // in a window that shows none.
    if (selectPage(asked)) return;
  }
  // The rune tab refused (its feature closed), or no tab named: the level page.
  if (curSelcetIndex() < 1) selectPage(1);
}

// ---------------------------------------------------------------- the level page

void killerGod::declareClassValues(core::ClassValues& v) {
  v.set("UI_FILENAME", "ui/killerGod.ui");
  v.setTyped("EVENT_BINDINGS", ViewBindings{{"btn_xiulian", bind(&killerGod::onUp)}});
}

// Sets up the level page when it opens: remembers the star count, binds badges and buttons, then
// draws everything once. Later changes come in through the two handlers of
// addAllGlobalEventHandler and through updateView.
void killerGod::active(const ViewArgs& args) {
  BaseView::active(args);
  // Must run before updateView, which plays the burst when the star count differs from
  // shownStars_. Taking the present count first keeps the opening draw quiet.
  shownStars_ = static_cast<int>(killerController::get_kill_god_Stars());
  core::NodeBindRedDot(KC::KILL_GOD_UP_RED, widget("btn_xiulian"));
  core::NodeBindRedDot(KC::KILL_GOD_EXCHANGE_RED, widget("btn_exchange"));
  if (qv::Widget* full = widget("s_level_full")) full->setVisible(false);
  // The energy exchange and the signet talent.
  bindEvent(widget("btn_exchange"), "Clicked", [](BaseView&, const qv::EventArgs&) { core::UI::instance().open("killerExchange"); });
  bindEvent(widget("killergift"), "Clicked", [](BaseView&, const qv::EventArgs&) { core::UI::instance().open("killerGift"); });
  bindEvent(widget("btn_tip"), "Clicked", [](BaseView&, const qv::EventArgs&) {
    TipController::instance().showTextTips(core::Common::lang(KC::KILL_GOD_HELP));
  });
  if (qv::Widget* gift = widget("killergift"))
    if (qv::Widget* icon = gift->getChild("icon"))
      icon->setPicture(ConfigManager::getShippedConfig("MagicTypeData", L(KC::SIGNET_MAGIC_TYPE)).get(1).get("icon").toText());
  qv::Widget* cells = widget("s_gridview");
  // The loop condition also tests cells, so a layout without the grid binds nothing. n is captured
  // by value, giving each handler its own slot number.
  for (int n = 1; cells && n <= KC::SIGNET_SLOTS; ++n)
    bindEvent(cells->getChild("cell_" + num(n)), "Clicked", [n](BaseView&, const qv::EventArgs&) {
      // The worn signet is looked up at the tap and not at binding time, so the tip describes what
      // the slot holds now, even after a signet has been changed while the page was open.
      const auto& worn = grid(PT::PACKEGE_TYPE_STAMP_EQUIP);
      auto it = worn.find(n);
      // A tap on an empty slot does nothing.
      if (it == worn.end()) return;
      TipController::ItemTip item;
      item.item_type = it->second.get("item_type").asInt();
      item.itemData = it->second;
      item.package_type = PT::PACKEGE_TYPE_STAMP_EQUIP;
      item.grid = n;
      TipController::instance().showItemCommTips(item);
    });
  updateView();
  drawSignets();
  core::EffectShows::addEffect2(widget("roleIcon"), KC::KILL_GOD_FIGURE_EFFECT);
}

void killerGod::addAllGlobalEventHandler() {
  // Item updates of other packages are ignored, since the slots drawn by drawSignets depend on the
  // worn signets alone.
  addGlobalEventHandler(core::Event::UpdateItem, [this](const Value& e) {
    if (e.get("package_type").asInt() == PT::PACKEGE_TYPE_STAMP_EQUIP) drawSignets();
  });
  // A change of energy redraws only the bar and its text; the stars, the stage and the attributes
  // are left to updateView.
  addGlobalEventHandler(core::Event::ModuleInfoChange, [this](const Value& e) {
    if (e.get("type").asInt() == GameConsts::MODULE_TYPE::MODULE_TYPE_KILL_GOD_EXP_TURN) drawEnergy();
  });
}

void killerGod::updateView() {
  // Stars and stage; a changed star count lights its last star with a burst.
  const int stars = static_cast<int>(killerController::get_kill_god_Stars());
  // The effect name is filled only when the count has changed. With 3 stars remembered and 4 now
  // held it is "level_up"; the next line then stores 4, so a second redraw with 4 passes an empty
  // name and the burst is not repeated.
  core::UIUtil::updataXingXing(widget("starbg"), stars, stars != shownStars_ ? "level_up" : "", 10, 20);
  shownStars_ = stars;
  const int64_t stage = killerController::get_kill_god_jie();
  if (qv::Widget* pic = widget("s_cur_jie")) {
    // Stage 0 hides the picture and skips setPicture, so no file name is built for a stage that
    // has none.
    pic->setVisible(stage > 0);
    if (stage > 0) pic->setPicture("a_sw_stage_" + num(stage) + ".png");
  }
  // Before the first level the first level's attributes are shown.
  const Value next = killerController::getNextConfig();
  Value row = killerController::getCurConfig();
  // getCurConfig gives no table while there is no current level, and next stands in for it. If
  // neither is a table, attr is expected to read as 0, and the attribute texts are emptied and the
  // power number is not updated.
  if (!row.isTable()) row = next;
  const int64_t attr = row.get("attribute_id").asInt();
  // One attribute row is formatted twice, once with the values blanked and once with the names
  // blanked. That gives two labels whose lines match, so both calls have to use the same attribute
  // id.
  ConfigManager::AttrFormatParam names, values;
  names.colorName = "#a57e59";
  names.noValue = Value("");
  values.colorValue = "#e2cfbd";
  values.noName = "";
  if (qv::Widget* w = widget("attr_name")) w->setText(attr > 0 ? ConfigManager::getTheAttrFormatStr({attr}, names) : "");
  if (qv::Widget* w = widget("attr_value"))
    w->setText(attr > 0 ? "<font align='center'>" + ConfigManager::getTheAttrFormatStr({attr}, values) + "</font>" : "");
  if (qv::Widget* holder = widget("fightbg"); holder && attr > 0) {
    core::FightOptions bare;
    bare.fightBg = std::string();  // the number stands on the page, no backing picture
    core::UIUtil::instance().updateFight(holder, {attr}, 0, 0, true, std::nullopt, 0, bare);
  }
  // The rebirths the next level wants.
  const int64_t needLevel = next.get("req_level").asInt();
  if (qv::Widget* w = widget("txt_req")) {
    // The number shown is the thousands part of the required level, while the comparison on the
    // next line uses the whole value. A requirement of 3000 reads as 3 and turns green once
    // getAllLevel reaches 3000.
    const Value rebirths(num(needLevel / 1000));
    w->setText(me().getAllLevel() >= needLevel ? core::Color::getGreenTxt(rebirths) : core::Color::getRedTxt(rebirths));
  }
  drawEnergy();
}

// Also runs on its own when the energy changes, so it fetches the next level's need again and
// takes nothing over from updateView.
void killerGod::drawEnergy() {
  const int64_t need = killerController::getNextConfig().get("req_exp").asInt(), held = killerController::get_cur_energet();
  qv::Widget* back = widget("probg");
  if (!back) return;
  if (auto* bar = dynamic_cast<qv::ProgressBar*>(back->getChild("pro"))) {
    // The maximum is set before the value, so the bar measures the value against the new need and
    // not the previous level's.
    bar->setMaxValue(static_cast<double>(need));
    // The bar stops at full while the text below keeps the real amount: with 150 held and 100
    // needed the bar stands at 100 of 100 and the text reads 150/100.
    bar->setValue(static_cast<double>(std::min(held, need)));
  }
  if (qv::Widget* text = back->getChild("provalue")) text->setText(num(held) + "/" + num(need));
  const bool full = held >= need;
  // The effect is created the first time the energy suffices and kept in fullEffect_. After that
  // only its visibility changes, so repeated energy updates do not add another effect to the bar.
  // A need of 0 counts as full.
  if (full && !fullEffect_) fullEffect_ = core::EffectShows::addEffect2(back, KC::KILL_GOD_FULL_EFFECT).first;
  if (fullEffect_) fullEffect_->setVisible(full);
}

// Fills the slot cells from the worn signets. An empty slot gets a placeholder picture named after
// its number, for example item_2_killer.png for the second, and an item_type of 0.
void killerGod::drawSignets() {
  qv::Widget* cells = widget("s_gridview");
  if (!cells) return;
  const auto& worn = grid(PT::PACKEGE_TYPE_STAMP_EQUIP);
  for (int n = 1; n <= KC::SIGNET_SLOTS; ++n) {
    qv::Widget* cell = cells->getChild("cell_" + num(n));
    if (!cell) continue;
    auto it = worn.find(n);
    // The reset comes before the icon and item_type are written, so that it cannot undo them.
    core::UIUtil::resetTheItem(cell);
    qv::Widget* icon = cell->getChild("icon");
    if (!icon) continue;
    icon->setVisible(true);
    icon->setPicture(it == worn.end() ? "item_" + num(n) + "_killer.png"
                                      : core::UIUtil::getItemIcon(it->second.get("item_type").asInt()));
    cell->setIntParam("item_type", it == worn.end() ? 0 : it->second.get("item_type").asInt());
  }
}

// The conditions are tested one by one and the first that fails decides the tip: top level, then
// energy, then the required level. The top level has to be tested first, since the other two read
// the next level's row. On success a request goes out and nothing on the page is changed here.
void killerGod::onUp(const qv::EventArgs&) {
  killerController* c = ctrl();
  if (!c) return;
  if (killerController::get_kill_god_Level() >= killerController::getMaxLevel()) return tip("已满级");
  const Value next = killerController::getNextConfig();
  if (killerController::get_cur_energet() < next.get("req_exp").asInt()) return tip("能量不足，无法修炼");
  if (me().getAllLevel() < next.get("req_level").asInt()) return tip("转生等级不足");
  c->sendUpLevel();
}

// ---------------------------------------------------------------- the signet page

void killerSignet::declareClassValues(core::ClassValues& v) { v.set("UI_FILENAME", "ui/killerSignet.ui"); }

// Opens the signet page: binds the buttons, starts the badge timer and builds the slot menu at
// once, without the delay that later changes go through.
void killerSignet::active(const ViewArgs& args) {
  BaseView::active(args);
  // The handler is given its view as an argument and captures nothing. The downcast holds because
  // bindEvent is called by this class on its own widgets.
  bindEvent(widget("btn_compose"), "Clicked", [](BaseView& v, const qv::EventArgs&) { static_cast<killerSignet&>(v).onUp(); });
  bindEvent(widget("btn_help"), "Clicked", [](BaseView&, const qv::EventArgs&) {
    TipController::instance().showTextTips(core::Common::lang(KC::SIGNET_HELP));
  });
  bindEvent(widget("getTextRLab"), "Clicked", [](BaseView& v, const qv::EventArgs&) {
    TipController::TipJump j;
    j.parent = v.widget("getTextRLab");
    j.id = KC::SIGNET_GETWAY;
    j.offx = 50;
    j.offy = 70;
    TipController::instance().showTipJumpView(j);
  });
  // The slots' marks are looked at again once a second while the page is open.
  setTimer(1.0, [](BaseView& v, double) { static_cast<killerSignet&>(v).checkBadges(); });
  buildMenu();
}

void killerSignet::addAllGlobalEventHandler() {
  addGlobalEventHandler(core::Event::UpdateItem, [this](const Value& e) {
    // Two kinds of change matter: the worn signets themselves, and item type 4080116 in whichever
    // package it moves. The menu is not rebuilt directly, because one action can raise several
    // item events.
    if (e.get("package_type").asInt() == PT::PACKEGE_TYPE_STAMP_EQUIP ||
        e.get("item_type").asInt() == BagConst::ItemTypeId_4080116)
      scheduleRebuild();
  });
}

// Gathers a burst of item events into one rebuild. Each call drops the pending timer and starts a
// new half second: events at 0.0, 0.2 and 0.4 seconds lead to a single rebuild at about 0.9.
void killerSignet::scheduleRebuild() {
  if (rebuild_ != core::kNoTimer) killTimer(rebuild_);
  rebuild_ = setTimer(0.5, [](BaseView& v, double) {
    auto& page = static_cast<killerSignet&>(v);
    // A timer goes on firing until it is killed, as the once-a-second badge check relies on, so
    // the callback ends its own timer first. Putting rebuild_ back to kNoTimer keeps the next
    // scheduleRebuild from killing an id that is no longer its own.
    page.killTimer(page.rebuild_);
    page.rebuild_ = core::kNoTimer;
    ++page.rebuilds_;
    page.buildMenu();
  });
}

// Refreshes the upgrade panel and the badges but leaves the menu rows standing. A change in which
// signets are listed needs buildMenu.
void killerSignet::updateView() {
  drawUpgrade();
  checkBadges();
}

// An empty slot also reports level 1, so the result cannot tell it from a worn level 1 signet.
// Callers for whom that matters look in the grid as well, as buildMenu does with slotWorn and
// drawUpgrade with s.worn.
int64_t killerSignet::wornLevel(int64_t slot) const {
  auto it = grid(PT::PACKEGE_TYPE_STAMP_EQUIP).find(slot);
  return it == grid(PT::PACKEGE_TYPE_STAMP_EQUIP).end() ? 1 : BagController::getSignetEquipLevel(it->second.get("item_type").asInt());
}

// Rebuilds the two-level menu from scratch: one first-level row per slot, and under it a row for
// each listed level that has an item. The widget names and ids given here are what onFirst,
// clickLevel and checkBadges use later to find the rows.
void killerSignet::buildMenu() {
  auto* list = dynamic_cast<qv::ListView*>(widget("menue_list"));
  qv::Widget* templ1 = widget("firstMenue");
  qv::Widget* templ2 = widget("secondMenue");
  if (!list || !templ1 || !templ2) return;
  // The old rows go before the new ones are cloned, because the clones take the same names and the
  // later lookups go by name.
  list->removeAllItems();
  const auto ids = BagController::getKillerEquipIds();
  core::WidgetKit::ListMenu m;
  m.viewObject = this;
  m.listObject = list;
  m.lineGap = 0;
  for (int slot = 1; slot <= 6; ++slot) {
    qv::Widget* first = templ1->clone("firstMenue_" + num(slot));
    first->setVisible(true);
    // Slots run from 1 to 6 while the name table starts at 0, hence the shift by one.
    if (qv::Widget* w = first->getChild("name")) w->setText(KC::SIGNET_SLOT_NAMES[static_cast<size_t>(slot - 1)]);
    if (qv::Widget* w = first->getChild("select")) w->setVisible(false);
    core::WidgetKit::ListMenuEntry row{first, {}};
    const auto types = ids.find(slot);
    const int64_t worn = wornLevel(slot);
    const bool slotWorn = grid(PT::PACKEGE_TYPE_STAMP_EQUIP).count(slot) != 0;
    int j = 0;
    // The worn level and the highest level decide which levels are listed. wornLevel gives 1 for
    // an empty slot, so its list is the same as with a level 1 signet worn.
    for (int64_t level : killerRules::signetLevelsListed(worn, KC::Max_YinJi_Jie)) {
      if (types == ids.end()) break;
      const auto& list2 = types->second;
      const auto t = std::find_if(list2.begin(), list2.end(),
                                  [level](int64_t type) { return BagController::getSignetEquipLevel(type) == level; });
      // A level without an item of its own is skipped and does not use up a number in the ids
      // below.
      if (t == list2.end()) continue;
      // The id packs the slot and the row: the second row shown under slot 3 becomes 302. j grows
      // only for rows really made, so the ids of a slot have no gaps. clickLevel gets the slot
      // back by dividing by 100, which needs fewer than 100 rows per slot.
      qv::Widget* second = templ2->clone("secondMenue_" + num(slot * 100 + ++j));
      second->setVisible(true);
      if (qv::Widget* w = second->getChild("name")) w->setText(nameOf(*t));
      // slotWorn is needed besides the level: an empty slot reports level 1, and without this test
      // its level 1 row would be marked as worn.
      if (qv::Widget* w = second->getChild("on_put")) w->setVisible(slotWorn && level == worn);
      if (qv::Widget* w = second->getChild("select")) w->setVisible(false);
      row.secondMenuData.push_back(second);
    }
    m.firstMenuData.push_back(std::move(row));
  }
  m.clickMenu_1 = [](core::View* v, int id, qv::Widget*, bool expanded) {
    if (auto* self = dynamic_cast<killerSignet*>(v)) self->onFirst(id, expanded);
  };
  m.clickMenu_2 = [](core::View* v, int id, qv::Widget*) {
    if (auto* self = dynamic_cast<killerSignet*>(v)) self->clickLevel(id);
  };
  // Hands the remembered selection to the new menu, so a rebuild caused by an item event does not
  // throw the player back to the first slot.
  m.initFirstMenuId = firstIndex_;
  m.initSecondMenuId = secondIdx_;
  ops_ = core::WidgetKit::createListMenu(m);
  // Comes last because checkBadges finds the first-level rows by name and skips those that do not
  // exist yet.
  checkBadges();
}

// Remembers which slot is open; drawUpgrade, onUp and the next buildMenu go by firstIndex_. The
// upgrade panel is not redrawn here but in clickLevel and updateView.
void killerSignet::onFirst(int entry, bool expanded) {
  if (entry < 1 || entry > 6) return;
  firstIndex_ = entry;
  // Makes the slot's first level row the preferred one, so opening slot 4 prefers 401. The guard
  // covers a call that arrives before buildMenu has stored ops_, when the function is still empty.
  if (ops_.setPreferredSecond) ops_.setPreferredSecond(entry * 100 + 1);
  // One arrow at most is drawn upright, that of the opened slot; the others, and that of a slot
  // just folded, are flipped by a negative scale.
  for (int slot = 1; slot <= 6; ++slot) {
    qv::Widget* w = widget("firstMenue_" + num(slot));
    if (qv::Widget* arrow = w ? w->getChild("arrow") : nullptr)
      arrow->setScaleY(slot == entry && expanded ? 1.0f : -1.0f);
  }
}

void killerSignet::clickLevel(int secondId) {
  if (qv::Widget* w = widget("panel_right1")) w->setVisible(false);
  if (qv::Widget* w = widget("panel_right2")) w->setVisible(true);
  // Only ids whose slot part is 1 to 6 are remembered: 405 / 100 is 4 and is kept, 705 gives 7 and
  // is not. The panel is redrawn in either case, and it follows firstIndex_, not this id.
  if (secondId / 100 >= 1 && secondId / 100 <= 6) secondIdx_ = secondId;
  drawUpgrade();
}

// Fills the panel with the current signet, the material and the target, and prepares the state for
// the button. target_ and tipsTxt_ are what onUp reads, so this must have run for the selected
// slot before a tap can be judged.
void killerSignet::drawUpgrade() {
  // Whichever level is highlighted, the panel shows the worn signet's next.
  const int64_t slot = firstIndex_;
  const auto& worn = grid(PT::PACKEGE_TYPE_STAMP_EQUIP);
  const auto it = worn.find(slot);
  const int64_t level = wornLevel(slot);
  // The target is one level above the worn one, held at the highest level. Level 3 worn gives
  // level 4. An empty slot counts as level 1, so its target is level 2, next to the level 1 signet
  // shown as current.
  target_ = BagController::getSignetEquipIdByLevel(slot, std::min(level + 1, KC::Max_YinJi_Jie));
  tipsTxt_.clear();
  auto text = [this](const std::string& path, const std::string& t) {
    if (qv::Widget* w = widgetAt(path)) w->setText(t);
  };
  auto shown = [this](const std::string& path, bool on) {
    if (qv::Widget* w = widgetAt(path)) w->setVisible(on);
  };
  // An item type of 0 empties the tile's icon and name, which the branch for the highest level
  // uses to clear both tiles.
  auto tile = [this, &text](const std::string& path, int64_t t) {
    if (qv::Widget* icon = widgetAt(path + "/icon")) icon->setPicture(t ? core::UIUtil::getItemIcon(t) : "");
    text(path + "/name", t ? nameOf(t) : "");
  };
  auto pair = [](int64_t have, int64_t need) {
    const std::string p = num(have) + "/" + num(need);
    return have >= need ? core::Color::getGreenTxt(Value(p)) : core::Color::getRedTxt(Value(p));
  };
  // The facts that may stand in the way are gathered in s while the panel is drawn, and
  // signetBlockingTip turns them into one text. An empty text means that nothing blocks the
  // upgrade.
  killerRules::SignetUpgrade s;
  s.worn = it != worn.end();
  // The highest level counts as reached only with a signet worn; an empty slot is never at the
  // top.
  s.top = s.worn && level >= KC::Max_YinJi_Jie;
  int64_t current = 0;
  if (s.worn) {
    current = it->second.get("item_type").asInt();
    text("item_have_equip/lab1", core::Color::getGreenTxt(Value("已穿戴")));
  } else {
    current = BagController::getSignetEquipIdByLevel(slot, 1);
    // The name is filled in only for an empty slot, where the signet to wear first is the thing
    // that is lacking.
    s.signetName = nameOf(current);
    text("item_have_equip/lab1", core::Color::getRedTxt(Value("未穿戴")));
  }
  tile("item_have_equip", current);
  text("item_have_equip/count", pair(s.worn ? 1 : 0, 1));
  // Nothing is left to upgrade to, so the material and target tiles are emptied and the method
  // returns early. The tip is made before the return, because the material and stage fields of s
  // are not filled on this path.
  if (s.top) {
    tipsTxt_ = killerRules::signetBlockingTip(s);
    for (const char* path : {"item_material", "item_target2"}) {
      tile(path, 0);
      text(std::string(path) + "/count", "");
      shown(std::string(path) + "/icontag", false);
    }
    shown("item_target2/up", false);
    text("sz_req2", "");
    return;
  }
  // Shown again explicitly, since the same widgets may have been hidden by the branch above when a
  // slot at its highest level was drawn before this one.
  shown("item_material/icontag", true);
  shown("item_target2/icontag", true);
  // The upgrade row belongs to the current item, not to the target. For an empty slot it is the
  // level 1 signet's row, so the cost of going from level 1 to 2 is shown.
  const Value row = ConfigManager::getItemUpgradeData(L(current));
  // Tables from the config count from 1, so get(1) is the first material; the panel deals with one
  // material only.
  const Value ids = row.get("req_id"), nums = row.get("req_num");
  const int64_t material = ids.isTable() && ids.size() > 0 ? ids.get(1).asInt() : 0;
  // Without a cost in the config the need falls back to 1. With no material known have is 0, so
  // the pair reads 0/1 and the upgrade counts as short of material.
  const int64_t need = nums.isTable() && nums.size() > 0 ? nums.get(1).asInt() : 1;
  BagController* bag = BagController::instance();
  // Only the normal bag is counted, so material lying in another package does not make the pair
  // green.
  const int64_t have = bag && material ? bag->getItemCount(material, PT::PACKAGE_TYPE_NORMAL) : 0;
  tile("item_material", material);
  text("item_material/count", pair(have, need));
  s.materialShort = have < need;
  s.materialName = nameOf(material);
  s.neededStage = killerController::neededStage(target_);
  s.stageShort = killerController::get_kill_god_jie() < s.neededStage;
  const std::string stage = "杀神" + num(s.neededStage) + "阶";
  text("sz_req2", "需求：" + (s.stageShort ? core::Color::getRedTxt(Value(stage)) : core::Color::getGreenTxt(Value(stage))));
  tile("item_target2", target_);
  text("item_target2/count", "");
  // The arrow on the target is shown only with a signet worn, because an empty slot has nothing
  // that could be raised.
  shown("item_target2/up", s.worn);
  tipsTxt_ = killerRules::signetBlockingTip(s);
}

// Runs once a second, after a menu rebuild and on updateView. It changes only the badges of rows
// that exist and selects nothing, so it does not disturb the player's choice.
void killerSignet::checkBadges() {
  const auto ids = BagController::getKillerEquipIds();
  for (int slot = 1; slot <= 6; ++slot) {
    qv::Widget* entry = widget("firstMenue_" + num(slot));
    if (!entry) continue;
    bool can = false;
    const auto types = ids.find(slot);
    // The conditional copies the slot's list or makes an empty one, and the loop keeps that vector
    // alive. This avoids reading through ids.end() for a slot without signets. A signet counts if
    // it is at most one level above the worn one and checkEquiIsCanUp agrees: with level 3 worn,
    // levels up to 4 are looked at.
    for (int64_t t : types == ids.end() ? std::vector<int64_t>{} : types->second)
      can = can || (BagController::getSignetEquipLevel(t) <= wornLevel(slot) + 1 && killerController::checkEquiIsCanUp(t));
    if (can) core::UIUtil::instance().addRedDot(entry, -2, -2);
    else core::UIUtil::instance().removeRedDot(entry);
  }
}

void killerSignet::onUp() {
  // tipsTxt_ comes from the last drawUpgrade. Any text in it is the reason the upgrade cannot go
  // ahead, so it is shown instead of sending.
  if (!tipsTxt_.empty()) return tip(tipsTxt_);
  // The stage is asked again at the tap and not taken from the drawn panel, so the refusal rests
  // on the present stage.
  if (!killerController::stageReached(target_))
    return tip("杀神等级不足" + num(killerController::neededStage(target_)) + "阶");
  const auto& worn = grid(PT::PACKEGE_TYPE_STAMP_EQUIP);
  const auto it = worn.find(firstIndex_);
  // An empty slot has no item record to name in the request, so nothing is sent.
  if (it == worn.end()) return;
  const Value row = ConfigManager::getItemUpgradeData(it->second.get("item_type"));
  const Value reqIds = row.get("req_id"), reqNums = row.get("req_num");
  const int64_t material = reqIds.isTable() && reqIds.size() > 0 ? reqIds.get(1).asInt() : 0;
  const int64_t count = reqNums.isTable() && reqNums.size() > 0 ? reqNums.get(1).asInt() : 0;
  BagController* bag = BagController::instance();
  Value ids = Value::array();
  if (bag && material != 0) {
    // The request lists bag records and not just an amount. One record is taken per unit needed:
    // with a count of 3 and five records the first three go in, with two records only those two,
    // and with a count of 0 the list stays empty.
    const std::vector<int64_t> records = bag->getItemsById(material);
    for (size_t i = 0; i < records.size() && static_cast<int64_t>(i) < count; ++i) ids.push(L(records[i]));
  }
  core::Network::instance().sendMsg("item_upgrade", {L(PT::PACKEGE_TYPE_STAMP_EQUIP), it->second.get("item_id"), ids});
}

// ---------------------------------------------------------------- the rune page

void killerShenWenBaseView::declareClassValues(core::ClassValues& v) {
  v.set("UI_FILENAME", "ui/killerShenWenBaseView.ui");
  // Ties widget names in the layout to handlers. The entries written as lambdas get the view as
  // BaseView and cast it down, which holds because this class declares them for its own layout.
  v.setTyped("EVENT_BINDINGS", ViewBindings{{"sw_lvup", bind(&killerShenWenBaseView::onLevelUp)},
                                            {"btnChange", bind(&killerShenWenBaseView::onChange)},
                                            // The compose page of this window, and the rune bosses' page of the boss window.
                                            {"hcBtn", [](BaseView& b, const qv::EventArgs&) { static_cast<killerShenWenBaseView&>(b).doExt(kComposePage); }},
                                            {"bossBtn", [](BaseView&, const qv::EventArgs&) { TransportUtil::instance().split_event_by_str("@,3,2204,3"); }},
                                            {"sw_compose", bind(&killerShenWenBaseView::onCompose)},
                                            {"sw_filter", bind(&killerShenWenBaseView::onFilter)},
                                            {"sw_star_filter", bind(&killerShenWenBaseView::onStarFilter)},
                                            {"sw_hc_add", bind(&killerShenWenBaseView::onComposeAdd)},
                                            {"sw_hc_sub", bind(&killerShenWenBaseView::onComposeSub)},
                                            {"sw_fj_btn", bind(&killerShenWenBaseView::onDecompose)},
                                            {"sw_rp_btn", bind(&killerShenWenBaseView::onReplace)},
                                            {"sw_suit1", [](BaseView& b, const qv::EventArgs&) {
                                               killerController::showShenWenQualitySuit(static_cast<killerShenWenBaseView&>(b).runeType());
                                             }},
                                            {"sw_suit2", [](BaseView& b, const qv::EventArgs&) {
                                               killerController::showShenWenStarSuit(static_cast<killerShenWenBaseView&>(b).runeType());
                                             }}});
}

// Binds the widgets of all four panels once at opening, whichever panel is shown, then resets the
// page state and draws the first panel. The handlers take the view as an argument and capture only
// their own number or flag by value.
void killerShenWenBaseView::active(const ViewArgs& args) {
  BaseView::active(args);
  for (int p = 1; p <= 4; ++p)
    if (qv::Widget* w = widget("sw_tab" + num(p)))
      bindEvent(w, "Clicked", [p](BaseView& self, const qv::EventArgs&) { static_cast<killerShenWenBaseView&>(self).showPanel(p); });
  // The tabs' badges: inlay, decompose and compose (the replacement has none).
  for (const auto& [tab, badge] : {std::pair<const char*, int64_t>{"sw_tab1", kInlayBadge}, {"sw_tab3", kDecomposeTabBadge},
                                   {"sw_tab4", kComposeTabBadge}})
    if (qv::Widget* w = widget(tab)) {
      // Taken off before it is bound again, so that opening the page a second time does not leave
      // the same badge bound twice to the tab.
      core::unBandRedDot(badge, w);
      core::NodeBindRedDot(badge, w);
    }
  for (int64_t part = 1; part <= 6; ++part)
    if (qv::Widget* w = widget("sw_slot" + num(part)))
      bindEvent(w, "Clicked", [part](BaseView& self, const qv::EventArgs&) { static_cast<killerShenWenBaseView&>(self).onSlot(part); });
  bindEvent(widget("leftBtn"), "Clicked", [](BaseView& self, const qv::EventArgs&) { static_cast<killerShenWenBaseView&>(self).stepType(-1); });
  bindEvent(widget("rightBtn"), "Clicked", [](BaseView& self, const qv::EventArgs&) { static_cast<killerShenWenBaseView&>(self).stepType(1); });
  for (int cell = 1; cell <= kFjCells; ++cell)
    if (qv::Widget* w = widget("sw_fj" + num(cell)))
      bindEvent(w, "Clicked", [cell](BaseView& self, const qv::EventArgs&) { static_cast<killerShenWenBaseView&>(self).onFjCell(cell); });
  for (int64_t i = 1; i <= static_cast<int64_t>(KC::SHENWEN_COMPOSE_MENUE.size()); ++i)
    if (qv::Widget* w = widget("sw_hc_menu" + num(i))) {
      bindEvent(w, "Clicked", [i](BaseView& self, const qv::EventArgs&) { static_cast<killerShenWenBaseView&>(self).onComposeMenu(i); });
      // The compose badges have consecutive ids: entry 1 uses kComposeBadge itself, entry 2 the
      // next one, and so on in the order of the menu table. Reordering the table changes which
      // entry gets which badge.
      core::unBandRedDot(kComposeBadge + i - 1, w);
      core::NodeBindRedDot(kComposeBadge + i - 1, w);
      // Each entry wears its rune type's icon.
      if (qv::Widget* icon = w->getChild("icon")) icon->setPicture(KC::SHENWEN_COMPOSE_MENUE[static_cast<size_t>(i - 1)].iconpath);
    }
  // Where to get runes: the jump list anchored at its label.
  if (qv::Widget* w = widget("getFrom"))
    bindEvent(w, "ElementClicked", [](BaseView& v, const qv::EventArgs&) {
      TipController::TipJump j;
      j.parent = v.widget("getFrom");
      j.id = kRuneWays;
      TipController::instance().showTipJumpView(j);
    });
  // The replacement's chosen runes show their tips.
  for (const char* tile : {"mainSlot", "secondSlot"})
    if (qv::Widget* w = widget(tile))
      bindEvent(w, "Clicked", [](BaseView&, const qv::EventArgs& e) {
        // The item type is read from the tapped tile, where drawReplace stores it. 0 means that no
        // rune is chosen, and then no tip opens.
        const int64_t type = e.sender ? e.sender->getIntParam("item_type") : 0;
        if (type == 0) return;
        TipController::ItemTip item;
        item.item_type = type;
        TipController::instance().showItemCommTips(item);
      });
  // The gains of the decompose show their currency's tip.
  if (qv::Widget* w = widget("sw_fj_getItem"))
    bindEvent(w, "Clicked", [](BaseView&, const qv::EventArgs&) {
      TipController::ItemTip item;
      item.item_type = kEssenceItem;
      TipController::instance().showItemCommTips(item);
    });
  // A material of the formula shows its item tip.
  for (int cell = 1; cell <= kComposeMaterials; ++cell)
    if (qv::Widget* w = widget("sw_hc_mat" + num(cell))) {
      // Touch is switched on explicitly, so that the tile can receive the click bound on the next
      // line.
      w->setTouchEnabled(true);
      bindEvent(w, "Clicked", [cell](BaseView& self, const qv::EventArgs&) {
        const auto& page = static_cast<killerShenWenBaseView&>(self);
        // The formula is looked up at the tap, because the same tiles serve every compose entry
        // and the chosen entry may have changed since the binding.
        const Value row = ConfigManager::getShippedConfig("TextureFormulaData", L(page.composeIndex()));
        const int64_t type = row.get("req_item_types").get(cell).asInt();
        // A cell past the end of the formula's material list is expected to read as type 0 and is
        // ignored.
        if (type == 0) return;
        TipController::ItemTip t;
        t.item_type = type;
        TipController::instance().showItemCommTips(t);
      });
    }
  // The lucky charm: its check box, and a tap on its text.
  if (qv::Widget* w = widget("btn_check"))
    bindEvent(w, "Clicked", [](BaseView& self, const qv::EventArgs&) {
      auto& page = static_cast<killerShenWenBaseView&>(self);
      // Passes the opposite of the present state, so onCheckBox receives the state the player
      // wants and not the one shown.
      page.onCheckBox(!page.charmsUsed());
    });
  if (qv::Widget* w = widget("s_xyf_txt")) {
    w->setTouchEnabled(true);
    bindEvent(w, "Clicked", [](BaseView& self, const qv::EventArgs&) { static_cast<killerShenWenBaseView&>(self).onCharmText(); });
  }
  // The compose page's help has no text of its own.
  if (qv::Widget* w = widget("btn_help"))
    bindEvent(w, "Clicked", [](BaseView&, const qv::EventArgs&) { TipController::instance().showTextTips(""); });
  // The decompose page's rules.
  if (qv::Widget* w = widget("sw_fj_help"))
    bindEvent(w, "Clicked", [](BaseView&, const qv::EventArgs&) {
      TipController::instance().showTextTips(core::Common::lang(kDecomposeHelp));
    });
  // The bag buttons lead to the bag's rune store.
  for (const char* name : {"sw_hc_bag", "sw_fj_bag"})
    if (qv::Widget* w = widget(name))
      bindEvent(w, "Clicked", [](BaseView&, const qv::EventArgs&) { TransportUtil::instance().split_event_by_str("@use,3,1501,6"); });
  for (int delta : {-1, 1})
    if (qv::Widget* w = widget(delta < 0 ? "sw_fj_prev" : "sw_fj_next"))
      bindEvent(w, "Clicked", [delta](BaseView& self, const qv::EventArgs&) { static_cast<killerShenWenBaseView&>(self).onFjPage(delta); });
  // The choices of an earlier opening are dropped here, after the bindings and before showPanel
  // draws from them.
  firstIndex_ = initNum_ = 1;
  useXyf_ = false;
  fjPage_ = 1;
  for (int row = 1; row <= kReplaceRows; ++row)
    for (bool sec : {false, true})
      if (qv::Widget* w = widget(std::string(sec ? "rAttBg" : "lAttBg") + num(row)))
        bindEvent(w, "Clicked", [row, sec](BaseView& self, const qv::EventArgs&) {
          static_cast<killerShenWenBaseView&>(self).onReplaceAttr(sec, row);
        });
  for (int list = 1; list <= 2; ++list)
    if (qv::Widget* w = widget("sw_rp_tab" + num(list)))
      bindEvent(w, "Clicked", [list](BaseView& self, const qv::EventArgs&) { static_cast<killerShenWenBaseView&>(self).onReplaceList(list); });
  for (int cell = 1; cell <= kReplaceCells; ++cell)
    if (qv::Widget* w = widget("sw_rp_cell" + num(cell)))
      bindEvent(w, "Clicked", [cell](BaseView& self, const qv::EventArgs&) { static_cast<killerShenWenBaseView&>(self).onReplaceCell(cell); });
  for (const char* name : {"sw_rp_main", "sw_rp_sec"})
    if (qv::Widget* w = widget(name)) {
      w->setTouchEnabled(true);
      // The side is worked out once while binding and captured as a flag, so the handler need not
      // compare names at each tap.
      const bool sec = std::string(name) == "sw_rp_sec";
      bindEvent(w, "Clicked", [sec](BaseView& self, const qv::EventArgs&) {
        auto& page = static_cast<killerShenWenBaseView&>(self);
        // The rune is looked up from the chosen id at the tap, and the tip is skipped if that id
        // no longer leads to a rune.
        const Value rune = sec ? page.chosenSecondary() : page.chosenMain();
        if (rune.isTable()) TipController::instance().showItemTips(rune.get("item_type").asInt());
      });
    }
  // Comes last, because it draws at once and so needs the values reset above.
  showPanel(1);
}

// The entry for callers from outside the page, the window's link and the compose button. A number
// that is no panel is ignored and the shown panel stays.
void killerShenWenBaseView::doExt(int page) {
  if (page >= kInlayPage && page <= kComposePage) showPanel(page);
}

void killerShenWenBaseView::showPanel(int panel) {
  // Each showing of the replacement starts afresh on the list of worn runes.
  // Each showing of the inlay page starts on the first rune type, nothing selected yet.
  if (panel == kInlayPage && panel_ != kInlayPage) page_ = 1, part_ = -1, upState_ = 0;
  if (panel == kReplacePage && panel_ != kReplacePage) rpList_ = 1, mainId_ = secondaryId_ = mainOrdinal_ = secOrdinal_ = 0;
  // Set after the two tests above, which compare with the former panel, and before updateView,
  // which picks the draw method by this field. Showing the same panel again therefore keeps its
  // selection.
  panel_ = panel;
  for (int p = 1; p <= 4; ++p)
    if (qv::Widget* w = widget("sw_panel" + num(p))) w->setVisible(p == panel);
  updateView();
}

// The arrows: back to the previous rune type; on to the next once its first slot is open, else its opening tip.
void killerShenWenBaseView::stepType(int64_t step) {
  const int64_t to = page_ + step;
  if (to < 1 || to > 3) return;
  if (step > 0) {
    // Slots are numbered through all rune types, six to a type, so the first slot of a type is (to
    // - 1) * 6 + 1: for type 2 that is 7, for type 3 it is 13. Steps back are not tested for being
    // open.
    const auto [isOpen, why] = killerController::canWearShenWen(std::nullopt, (to - 1) * 6 + 1);
    if (!isOpen) return TipController::instance().showTip(why);
  }
  showType(to);
}

// -1 asks drawInlay to look for a slot to select. The former part must not carry over, because the
// same part of another rune type may still be closed.
void killerShenWenBaseView::showType(int64_t type) {
  page_ = type;
  part_ = -1;
  updateView();
}

// Draws the shown panel only. The hidden ones may be out of date, which does no harm, since
// showPanel calls this again when they come up.
void killerShenWenBaseView::updateView() {
  if (panel_ == kInlayPage) drawInlay();
  if (panel_ == kReplacePage) drawReplace();
  // The decompose list is filled afresh on its own events (below); any other change keeps the player's choice.
  if (panel_ == kDecomposePage) drawDecompose(false);
  if (panel_ == kComposePage) drawCompose();
}

void killerShenWenBaseView::addAllGlobalEventHandler() {
  // The decompose list is filled again, every rune chosen afresh, when the essence or the rune store changes.
  addGlobalEventHandler(core::Event::ModuleInfoChange, [this](const Value& e) {
    // Tested against the shown panel first, so changes of other values or with another panel open
    // do not touch the choice. Called without an argument, drawDecompose refills the list, unlike
    // drawDecompose(false).
    if (panel_ == kDecomposePage && e.get("type").asInt() == GameConsts::MODULE_TYPE::MODULE_TYPE_VALUE_TYPE) drawDecompose();
  });
  addGlobalEventHandler(core::Event::UpdateItem, [this](const Value& e) {
    if (panel_ == kDecomposePage && e.get("package_type").asInt() == PT::PACKEGE_TYPE_TEXTURE_STORAGE) drawDecompose();
  });
}


namespace {
// Draws a rune's icon with its stars and quality effect, or clears all three when worn is no
// table. Type 0 stands for an empty slot throughout.
void drawSlotIcon(qv::Widget* icon, const Value& worn, int64_t page) {
  if (!icon) return;
  const int64_t type = worn.isTable() ? worn.get("item_type").asInt() : 0;
  icon->setPicture(type ? core::UIUtil::getItemIcon(type) : "");
  icon->setVisible(type != 0);
  const Value attrs = worn.get("attrs");
  // Called for an empty slot too, with a count of 0, since the icon widget is reused and could
  // still carry the stars of a rune taken off.
  core::ItemMarks::addShenWenStar(icon, type, type && attrs.isTable() ? static_cast<int>(attrs.size()) : 0);
  // One quality effect at most: the one drawn before goes first.
  if (const long long shown = icon->getIntParam("colorEffect"); shown != 0) {
    // The effect is found by its name, "effect" followed by its id, and the id is kept on the icon
    // as colorEffect. Without that note the next draw could not tell which child to remove, and
    // effects would pile up when a slot is redrawn.
    if (qv::Widget* old = icon->getChild("effect" + num(shown))) old->destroy();
    icon->setIntParam("colorEffect", 0);
  }
  if (!type) return;
  const int64_t quality = ConfigManager::getItemData(Value(type)).get("name_color").asInt();
  // A quality need not have an effect; then nothing is added and colorEffect stays 0 from the
  // reset above.
  if (const std::optional<int64_t> fx = KC::SHENWEN_COLOR_EFFECT(quality, page)) {
    core::UIUtil::addEffect(icon, *fx, 0.f, -8.f);
    icon->setIntParam("colorEffect", *fx);
  }
}
}  // namespace

// Draws the whole inlay panel: slots, arrows, power, the selected rune's attributes and the costs
// of its next level. It also settles part_ when that is still open, so it has to run before the
// selected slot can be relied on.
void killerShenWenBaseView::drawInlay() {
  if (qv::Widget* bg = widget("sw_bg")) bg->setPicture("ui/jpg/sw_di" + num(page_) + ".jpg");
  // A rune type drawn afresh selects its first slot that is open or holds a rune; none qualifies: none is selected.
  if (part_ < 0) {
    // 0 means that no slot is selected, while -1 means that the choice is still to be made.
    // Setting 0 first ends the search even if no slot fits, so later redraws do not search again.
    part_ = 0;
    for (int64_t part = 1; part <= 6 && part_ == 0; ++part) {
      // Turns rune type and part into the slot number used by the controller: type 2, part 3 is (2
      // - 1) * 6 + 3 = 9. Three types of six parts give the slots 1 to 18.
      const int64_t slot = (page_ - 1) * 6 + part;
      if (killerController::wornRune(slot).isTable() || killerController::canWearShenWen(std::nullopt, slot).first) part_ = part;
    }
  }
  for (int64_t part = 1; part <= 6; ++part) {
    qv::Widget* w = widget("sw_slot" + num(part));
    if (!w) continue;
    const int64_t slot = (page_ - 1) * 6 + part;
    const Value worn = killerController::wornRune(slot);
    const bool isOpen = killerController::canWearShenWen(std::nullopt, slot).first;
    // The slot's backdrop by rune type and state (closed, open, selected); a worn rune's icon carries a star
    // per premium attribute and its quality's effect, its level and its name in its quality's colour; an
    // empty slot names its part in grey.
    w->setPicture("shenwen_page" + num(page_) + num(!isOpen ? 0 : part == part_ ? 2 : 1) + ".png");
    drawSlotIcon(w->getChild("icon"), worn, page_);
    const int64_t type = worn.isTable() ? worn.get("item_type").asInt() : 0;
    if (qv::Widget* lv = w->getChild("lv")) lv->setText(type ? "lv." + num(killerController::runeLevel(worn)) : "");
    if (qv::Widget* name = w->getChild("name")) {
      // The part names are indexed by the part itself, from 1 to 6, without the shift by one that
      // the signet slot names need.
      name->setText(type ? nameOf(type) : std::string(KC::SHENWEN_PART_NAMES[static_cast<size_t>(part)]));
      // The colour tables are read from 1 to 7, and the clamp keeps a missing or larger quality
      // inside them.
      name->setTextColour(type ? core::Color::COLOR_ITEM[std::clamp<int64_t>(ConfigManager::getItemData(Value(type)).get("name_color").asInt(), 1, 7)]
                               : core::Color::GRAY);
    }
    // A slot with a better stored rune, or a rune that can level up, carries a badge.
    if (killerController::checkShenWenPosRed(slot)) core::UIUtil::instance().addRedDot(w, -2, -2);
    else core::UIUtil::instance().removeRedDot(w);
  }
  // The arrows stand where there is a rune type to go to, each badged while a slot of that type is.
  for (const auto& [name, step] : {std::pair<const char*, int64_t>{"leftBtn", -1}, {"rightBtn", 1}}) {
    qv::Widget* w = widget(name);
    if (!w) continue;
    const int64_t type = page_ + step;
    w->setVisible(type >= 1 && type <= 3);
    // The loop below also tests that the type is 1 to 3. On the first and last type the missing
    // neighbour therefore leaves any at false, and its hidden arrow loses an old badge.
    bool any = false;
    for (int64_t part = 1; part <= 6 && !any && type >= 1 && type <= 3; ++part)
      any = killerController::checkShenWenPosRed((type - 1) * 6 + part);
    if (any) core::UIUtil::instance().addRedDot(w, -2, -2);
    else core::UIUtil::instance().removeRedDot(w);
  }
  if (qv::Widget* w = widget("sw_typeImg")) w->setPicture("shenwen_type" + num(page_) + ".png");
  // The power of every worn rune and of the suits in force.
  if (qv::Widget* w = widget("sw_fight"))
    w->setText("战力：" + num(killerController::getShenWenTotalFight() + killerController::getSWPinZhiFight() +
                             killerController::getSWStarFight()));
  // Slot 0 stands for no selection, and the next line then uses an empty Value without asking the
  // controller.
  const int64_t slot = part_ > 0 ? (page_ - 1) * 6 + part_ : 0;
  const Value worn = slot ? killerController::wornRune(slot) : Value();
  if (qv::Widget* w = widget("attrView")) w->setVisible(worn.isTable());
  if (qv::Widget* w = widget("noneView")) w->setVisible(!worn.isTable());
  // With no rune to describe, the labels are reset and the method ends here. The rest of it reads
  // the rune's type and level, so it must not be reached without one.
  if (!worn.isTable()) {
    if (qv::Widget* w = widget("swMax")) w->setVisible(false);
    for (const char* name : {"rightName", "baseLab", "jpLab"})
      if (qv::Widget* w = widget(name)) w->setText("无");
    for (const char* name : {"baseValLab", "jpValLab"})
      if (qv::Widget* w = widget(name)) w->setText("");
    // The costs are a worn rune's; the level-up state and the buttons' badges stay as they were.
    for (const char* name : {"costLab1", "costLab2"})
      if (qv::Widget* w = widget(name)) w->setText("");
    return;
  }
  const int64_t type = worn.get("item_type").asInt(), level = killerController::runeLevel(worn);
  // The colour index is the controller's colour plus 2, held within 1 to 7: a colour of 3 gives 5,
  // while 6 would give 8 and is held at 7.
  if (qv::Widget* w = widget("rightName"))
    w->setText("<font align='center'><font color='" +
               core::Color::COLOR_ITEM_STR[std::clamp<int64_t>(killerController::getShenColor(type) + 2, 1, 7)] + "'>" + nameOf(type) +
               "</font>" + core::Color::getGreenTxt(Value("Lv." + num(level))) + "</font>");
  const killerController::SplitAttrTexts texts = killerController::getShenWenAttrDescSplit(worn);
  for (const auto& [name, text] : {std::pair<const char*, const std::string*>{"baseLab", &texts.baseNames}, {"baseValLab", &texts.baseValues},
                                   {"jpLab", &texts.premiumNames}, {"jpValLab", &texts.premiumValues}})
    if (qv::Widget* w = widget(name)) w->setText(*text);
  // Each attribute line sits on a row of its own; the base rows carry the level-up arrows while a next level
  // exists. A rune with its quality's count of premium attributes wears the full mark.
  const Value next = ConfigManager::getShippedConfig("TextureData", worn.get("item_type")).get(level + 1);
  // The row counts are taken from the same texts the labels show, so the backgrounds and arrows
  // match the visible lines. kBaseRows and kPremiumRows are the numbers of rows looked up in the
  // loops below.
  const int baseRows = killerRules::attributeRows(texts.baseNames, 0, kBaseRows);
  const int premiumRows = killerRules::attributeRows(texts.premiumNames, 1, kPremiumRows);
  for (int r = 1; r <= kBaseRows; ++r) {
    if (qv::Widget* w = widget("sw_titleBg" + num(r))) w->setVisible(r <= baseRows);
    if (qv::Widget* w = widget("sw_jiantou" + num(r))) w->setVisible(next.isTable() && r <= baseRows);
  }
  for (int r = 1; r <= kPremiumRows; ++r)
    if (qv::Widget* w = widget("sw_jpBg" + num(r))) w->setVisible(r <= premiumRows);
  if (qv::Widget* w = widget("swMax")) {
    const Value attrs = worn.get("attrs");
    const int64_t quality = ConfigManager::getItemData(worn.get("item_type")).get("name_color").asInt();
    // The count is compared with at least, not equal, so a rune with more attributes than its
    // quality's number also gets the mark.
    w->setVisible(attrs.isTable() && static_cast<int64_t>(attrs.size()) >= KC::SHENWEN_COLOR_MAX(quality));
  }
  // The change button's badge: a better rune of this slot is stored.
  if (qv::Widget* w = widget("btnChange")) {
    if (killerController::checkShenWenPosChangeRed(slot)) core::UIUtil::instance().addRedDot(w, -2, -2);
    else core::UIUtil::instance().removeRedDot(w);
  }
  // The costs of the next level, each pair green when enough; at the highest level only the essence held stands.
  const int64_t essence = killerController::getEssence();
  const double coins = me().getMoney();
  // 0 means the level can be raised, 1 that essence is short, 2 that coins are short and 3 that
  // there is no next level, as onLevelUp reads the same values. The flag goes in with the costs
  // because the costs say nothing when next is no table.
  upState_ = killerRules::runeLevelUpState(next.isTable(), essence, next.get("upgrade_exp").asInt(), coins, next.get("upgrade_money").asInt());
  // Held amounts come in as double because the money does. They are cut to whole numbers for the
  // text, while the colour is decided on the uncut value.
  auto pair = [](double held, int64_t need) {
    return "<font color='" + std::string(held >= static_cast<double>(need) ? "#00ff00" : "#ff0000") + "'>" +
           num(static_cast<int64_t>(held)) + "/" + num(need) + "</font>";
  };
  qv::Widget* essenceLab = widget("costLab1");
  qv::Widget* coinsLab = widget("costLab2");
  if (!next.isTable()) {
    if (essenceLab) essenceLab->setText("<font align='center'>神纹精华:" + core::Color::getGreenTxt(Value(num(essence))) + "</font>");
    if (coinsLab) coinsLab->setText("");
  } else {
    if (essenceLab)
      essenceLab->setText("<font align='center'>神纹精华:" + pair(static_cast<double>(essence), next.get("upgrade_exp").asInt()) + "</font>");
    if (coinsLab) coinsLab->setText("<font align='center'>金币:" + pair(coins, next.get("upgrade_money").asInt()) + "</font>");
  }
  if (qv::Widget* w = widget("sw_lvup")) {
    if (upState_ == 0) core::UIUtil::instance().addRedDot(w, -2, -2);
    else core::UIUtil::instance().removeRedDot(w);
  }
}

// Selects a slot and, when it is open and empty, also asks for a stored rune to be put in. A slot
// that holds a rune is only selected.
void killerShenWenBaseView::onSlot(int64_t part) {
  const int64_t slot = (page_ - 1) * 6 + part;
  const auto [isOpen, why] = killerController::canWearShenWen(std::nullopt, slot);
  // A closed slot only tells when it opens.
  if (!isOpen) return tip(why);
  part_ = part;
  if (!killerController::wornRune(slot).isTable()) {
    // An empty open slot takes the best stored rune of its own.
    // With none stored the slot is only selected.
    const std::vector<Value> best = killerController::getShenWenByPos(slot, Value());
    // The list comes with the best rune first, so its front is the one sent. The redraw at the end
    // shows the new selection at once; the rune appears in the slot when wornRune reports it.
    if (!best.empty())
      if (killerController* c = ctrl()) c->sendInlay(slot, best.front().get("item_id").asInt());
  }
  drawInlay();
}

void killerShenWenBaseView::onLevelUp(const qv::EventArgs&) {
  const int64_t slot = part_ > 0 ? (page_ - 1) * 6 + part_ : 0;
  const Value worn = slot ? killerController::wornRune(slot) : Value();
  if (!worn.isTable()) return tip("请先镶嵌神纹");
  // The next level and the amounts are fetched again at the tap. upState_ is not used here, since
  // it dates from the last draw and the essence or the coins may have changed since.
  const Value next = ConfigManager::getShippedConfig("TextureData", worn.get("item_type")).get(killerController::runeLevel(worn) + 1);
  // Lacking essence or coins leads to the ways of getting them, and a rune at its highest level
  // only gets a tip. 0 leaves the switch, and the request goes out with the slot number.
  switch (killerRules::runeLevelUpState(next.isTable(), killerController::getEssence(), next.get("upgrade_exp").asInt(),
                                        me().getMoney(), next.get("upgrade_money").asInt())) {
    case 1: return TipController::instance().showTipsGetItem(kEssenceWay);
    case 2: return TipController::instance().showTipsGetItem(kCoinsWay);
    case 3: return tip("该神纹已满级");
    default: break;
  }
  if (killerController* c = ctrl()) c->sendUpgradeRune(slot);
}

void killerShenWenBaseView::onChange(const qv::EventArgs&) {
  const Value worn = part_ > 0 ? killerController::wornRune((page_ - 1) * 6 + part_) : Value();
  if (!worn.isTable()) return tip("请先镶嵌神纹");
  auto& ui = core::UI::instance();
  // A dialog that is already open is not opened again but filled with the rune now selected.
  if (!ui.isOpened("ShenWenChange")) ui.open("ShenWenChange");
  // The rune is handed over after opening, through updateViewInfo. If no such dialog is open at
  // this point, the cast gives null and nothing is filled.
  if (auto* v = dynamic_cast<ShenWenChange*>(ui.getOpenedUI("ShenWenChange"))) v->updateViewInfo(worn);
}

// Brings the choices on the compose panel into line with the bag and then draws them. The handlers
// of this panel change a field and call this, and rely on it to bring the count back within its
// bound.
void killerShenWenBaseView::drawCompose() {
  const int64_t menus = static_cast<int64_t>(KC::SHENWEN_COMPOSE_MENUE.size());
  if (firstIndex_ < 1 || firstIndex_ > menus) firstIndex_ = 1;
  const int64_t charms = BagController::countInBag(KC::SHENWEN_CHARM);
  // The last charm used up unticks the charms.
  if (useXyf_ && charms <= 0) useXyf_ = false;
  // No number from the controller counts as no compose possible.
  const int64_t materials = killerController::getCanComposeNum(firstIndex_).value_or(0);
  // composeRefresh takes the wished count, the material and charm numbers and the charm choice,
  // and gives back the count to show and the highest one allowed. combineNum_ is the limit
  // onComposeAdd goes by, and onCompose takes 0 there as lacking material.
  const killerRules::ComposeCount counted = killerRules::composeRefresh(initNum_, materials, useXyf_, charms);
  initNum_ = counted.count;
  combineNum_ = counted.bound;
  for (int64_t i = 1; i <= menus; ++i)
    if (qv::Widget* w = widget("sw_hc_menu" + num(i)))
      w->setText(std::string(i == firstIndex_ ? "▶" : "") + KC::SHENWEN_COMPOSE_MENUE[static_cast<size_t>(i - 1)].name + "（" +
                 num(killerController::getCanComposeNum(i).value_or(0)) + "）");
  const auto& entry = KC::SHENWEN_COMPOSE_MENUE[static_cast<size_t>(firstIndex_ - 1)];
  if (qv::Widget* w = widget("sw_compose_info")) w->setText(std::string(entry.name) + "：可合成" + num(materials) + "次");
  // What the formula makes: its icon on the result tile, its name under it.
  if (qv::Widget* w = widgetAt("combine_Item/icon")) w->setPicture(entry.iconpath);
  if (qv::Widget* w = widget("title_3")) w->setText(entry.name);
  // The material tiles of the chosen count: held / needed, green when enough.
  const Value row = ConfigManager::getShippedConfig("TextureFormulaData", L(firstIndex_));
  const Value types = row.get("req_item_types"), nums = row.get("req_item_nums");
  for (int cell = 1; cell <= kComposeMaterials; ++cell) {
    qv::Widget* w = widget("sw_hc_mat" + num(cell));
    if (!w) continue;
    // Formulas may use fewer materials than there are tiles; the tiles left over are hidden and
    // skipped, so that no missing entry is read.
    const bool shown = types.isTable() && cell <= static_cast<int>(types.size());
    w->setVisible(shown);
    if (!shown) continue;
    // The need grows with the chosen count: 2 of a material per compose and a count of 3 give 6,
    // and the tile is green from 6 held.
    const int64_t type = types.get(cell).asInt(), need = nums.get(cell).asInt() * initNum_, have = BagController::countInBag(type);
    if (qv::Widget* icon = w->getChild("icon")) icon->setPicture(core::UIUtil::getItemIcon(type));
    if (qv::Widget* count = w->getChild("count")) {
      count->setText(num(have) + "/" + num(need));
      count->setTextColour(have >= need ? core::Color::GREEN : core::Color::RED);
    }
  }
  if (qv::Widget* w = widget("sw_hc_num")) w->setText(num(initNum_));
  if (qv::Widget* w = widget("sw_hc_add")) w->setGrey(initNum_ >= combineNum_);
  if (qv::Widget* w = widget("sw_hc_sub")) w->setGrey(combineNum_ <= 1);
  if (qv::Widget* w = widgetAt("btn_check/tick")) w->setVisible(useXyf_);
  // One charm goes with each compose, so the charms held are set against the chosen count: 2 held
  // for a count of 3 reads 2/3 in red.
  if (qv::Widget* w = widget("s_xyf_txt"))
    w->setText(nameOf(KC::SHENWEN_CHARM) + "（<font color='" + (charms >= initNum_ ? "#00ff00" : "#ff0000") + "'>" + num(charms) + "/" +
               num(initNum_) + "</font>）");
}

void killerShenWenBaseView::onComposeMenu(int64_t index) {
  if (index < 1 || index > static_cast<int64_t>(KC::SHENWEN_COMPOSE_MENUE.size())) return;
  firstIndex_ = index;
  // The count starts again at 1, because the count chosen for the former formula may be more than
  // the materials of the new one allow.
  initNum_ = 1;
  drawCompose();
}

void killerShenWenBaseView::onComposeAdd(const qv::EventArgs&) {
  // The bound is the one of the last draw; drawCompose works it out again straight away and
  // corrects the count if the bag has changed.
  if (initNum_ < combineNum_) ++initNum_;
  drawCompose();
}

void killerShenWenBaseView::onComposeSub(const qv::EventArgs&) {
  // The count does not go below 1 by this button, so the needs shown on the tiles do not fall to
  // nothing.
  if (initNum_ > 1) --initNum_;
  drawCompose();
}

namespace {
// Fewer lucky charms than composes: the tip and where to get the charm.
void charmShortTip() {
  tip("幸运符不足");
  TipController::instance().showTipsGetItem(KC::SHENWEN_CHARM);
}
}  // namespace

void killerShenWenBaseView::onCheckBox(bool ticked) {
  // Refuses to switch the charms on when none is held. With the charms already in use the test is
  // passed over, so they can still be switched off.
  if (!useXyf_ && BagController::countInBag(KC::SHENWEN_CHARM) <= 0) {
    charmShortTip();
    // This path returns without drawCompose, so the tick is hidden here by hand and cannot stay
    // visible with useXyf_ false.
    if (qv::Widget* w = widgetAt("btn_check/tick")) w->setVisible(false);
    return;
  }
  useXyf_ = ticked;
  drawCompose();
  // Compared after drawCompose, which may have changed initNum_, so the warning goes by the count
  // the player now sees.
  if (BagController::countInBag(KC::SHENWEN_CHARM) < initNum_) charmShortTip();
}

void killerShenWenBaseView::onCharmText() {
  if (!useXyf_ && BagController::countInBag(KC::SHENWEN_CHARM) <= 0) return charmShortTip();
  useXyf_ = !useXyf_;
  drawCompose();
}

// The page refuses only what it can see: a full rune store, too few charms
// for the count, no compose possible. The rest is the server's to judge.
void killerShenWenBaseView::onCompose(const qv::EventArgs&) {
  // The number of entries in the store's grid is its number of runes. Without a bag controller the
  // grid would only look empty, so the test is left out and the method goes on.
  if (BagController::instance() && static_cast<int64_t>(grid(PT::PACKEGE_TYPE_TEXTURE_STORAGE).size()) >= KC::SHENWEN_STORE_SIZE)
    return tip("神纹背包已满");
  // Works out the count, its bound and the charm choice again from the present bag, before the two
  // tests below read them and before they go into the request.
  drawCompose();
  if (useXyf_ && BagController::countInBag(KC::SHENWEN_CHARM) < initNum_) return tip("幸运符不足");
  if (combineNum_ <= 0) return tip("材料不足");
  if (killerController* c = ctrl()) c->sendCompose(firstIndex_, initNum_, useXyf_);
}

// Rounds up, so a part-filled last page counts: if a page had 10 cells, 21 runes would take (21 +
// 9) / 10 = 3 pages. An empty list still has one page, which keeps the range from 1 to fjPages()
// valid for the clamps.
int killerShenWenBaseView::fjPages() const {
  const int listed = static_cast<int>(picks_.listed().size());
  return std::max(1, (listed + kFjCells - 1) / kFjCells);
}

// Draws one page of the runes that may be decomposed, the sum gained by the chosen ones and the
// two limits. fill chooses the list afresh; without it the player's choice is kept as long as the
// listed runes are the same.
void killerShenWenBaseView::drawDecompose(bool fill) {
  std::vector<int64_t> listed;
  std::vector<Value> runes = killerController::getCanEatShenWenItems();
  for (const Value& r : runes) listed.push_back(r.get("item_id").asInt());
  // A list that differs in content or order is refilled even without fill, since cells are matched
  // to runes by position and old positions would point to other runes.
  if (fill || listed != picks_.listed()) picks_.refill(listed);
  // Must follow the refill, because fjPages counts the refilled list. If the last page has gone,
  // the page falls back to the new last one.
  fjPage_ = std::clamp(fjPage_, 1, fjPages());
  const int first = (fjPage_ - 1) * kFjCells;
  int64_t gain = 0;
  // Each rune as its tile, without name or tip, its mark while chosen; cells past the list stay empty.
  for (int cell = 1; cell <= kFjCells; ++cell) {
    qv::Widget* w = widget("sw_fj" + num(cell));
    if (!w) continue;
    // Positions in the list start at 0 and run on over the pages, while cells start at 1. onFjCell
    // uses the same formula to find the tapped rune, so the two have to change together.
    const int at = first + cell - 1;
    const bool filled = at < static_cast<int>(runes.size());
    const int64_t type = filled ? runes[static_cast<size_t>(at)].get("item_type").asInt() : 0;
    if (qv::Widget* icon = w->getChild("icon")) icon->setPicture(filled ? core::UIUtil::getItemIcon(type) : "");
    if (qv::Widget* mark = w->getChild("selectBG"))
      mark->setVisible(filled && picks_.picked(runes[static_cast<size_t>(at)].get("item_id").asInt()));
    w->setIntParam("item_type", type);
  }
  if (qv::Widget* w = widget("sw_fj_page")) w->setText(num(fjPage_) + "/" + num(fjPages()));
  if (qv::Widget* w = widget("sw_fj_prev")) w->setGrey(fjPage_ <= 1);
  if (qv::Widget* w = widget("sw_fj_next")) w->setGrey(fjPage_ >= fjPages());
  // Sums over the whole list, not just the shown page, so runes chosen on other pages count too.
  // The gain depends on a rune's type and on its level.
  for (const Value& r : runes)
    if (picks_.picked(r.get("item_id").asInt()))
      gain += ConfigManager::getShippedConfig("TextureData", r.get("item_type")).get(killerController::runeLevel(r)).get("resolve_exp").asInt();
  if (qv::Widget* w = widget("sw_fj_gain"))
    w->setText("已选" + num(static_cast<int64_t>(picks_.chosen().size())) + "/" + num(static_cast<int64_t>(listed.size())) +
               "个，可获得神纹精华：" + num(gain));
  // The gains: one tile of rune essence with its count while anything is chosen, none otherwise.
  if (qv::Widget* w = widget("sw_fj_getItem")) {
    const bool any = !picks_.chosen().empty();
    w->setVisible(any);
    if (qv::Widget* icon = w->getChild("icon")) icon->setPicture(any ? core::UIUtil::getItemIcon(kEssenceItem) : "");
    if (qv::Widget* count = w->getChild("count")) count->setText(any ? num(gain) : "");
  }
  // The limits: the highest quality by its name in its colour, the highest star in the colour of its count.
  const int64_t quality = KC::SHEN_WEN_STAGE_VALUE[static_cast<size_t>(killerController::decomposeColorChoice())];
  if (qv::Widget* w = widget("sw_filter")) {
    // The quality names start at 0 and the colours at 1, so quality 4 reads name 3 and colour 4.
    w->setText(BagConst::QUALITY_TO_STR[static_cast<size_t>(std::clamp<int64_t>(quality, 1, 7) - 1)]);
    w->setTextColour(core::Color::COLOR_ITEM[std::clamp<int64_t>(quality, 1, 7)]);
  }
  // The stored choice is a position in the value table and not the star number itself, so it has
  // to go through the table before it is shown.
  const int64_t star = KC::SHEN_WEN_STAR_VALUE[static_cast<size_t>(killerController::decomposeStarChoice())];
  if (qv::Widget* w = widget("sw_star_filter")) {
    w->setText(num(star) + "星");
    w->setTextColour(core::Color::COLOR_ITEM[killerRules::starColourIndex(star)]);
  }
}

void killerShenWenBaseView::onFjCell(int cell) {
  const std::vector<int64_t>& listed = picks_.listed();
  // Looks the rune up in the list that was last drawn, not in a fresh one from the controller, so
  // the tap hits the rune the player saw in that cell.
  const int at = (fjPage_ - 1) * kFjCells + cell - 1;
  if (cell < 1 || cell > kFjCells || at >= static_cast<int>(listed.size())) return;
  picks_.toggle(listed[static_cast<size_t>(at)]);
  drawDecompose(false);
}

void killerShenWenBaseView::onFjPage(int delta) {
  // At the first and last page the arrows change nothing but cause a redraw, since the clamp holds
  // the page within 1 and fjPages().
  fjPage_ = std::clamp(fjPage_ + delta, 1, fjPages());
  drawDecompose(false);
}

void killerShenWenBaseView::onFilter(const qv::EventArgs&) { openFilter(false); }

void killerShenWenBaseView::onStarFilter(const qv::EventArgs&) { openFilter(true); }

// Opens the pop-up for one of the two limits, anchored under the button that was tapped. The same
// pop-up serves both, and the flag decides which table fills it and where the choice goes.
void killerShenWenBaseView::openFilter(bool stars) {
  TipController::SelectTip r;
  r.showType = TipDefine::SELECT_TYPE_1;
  r.align = 1;
  r.parent = widget(stars ? "sw_star_filter" : "sw_filter");
  r.offx = 0;
  r.offy = 35;
  // Each entry reads in the colour of the limit it sets: a quality's own, a star count's.
  if (stars)
    for (size_t i = 1; i < KC::SHEN_WEN_STAR_NAME.size(); ++i) {
      r.showTab.emplace_back(KC::SHEN_WEN_STAR_NAME[i]);
      r.showColours.push_back(core::Color::COLOR_ITEM[killerRules::starColourIndex(KC::SHEN_WEN_STAR_VALUE[i])]);
    }
  else
    for (size_t i = 1; i < KC::SHEN_WEN_STAGE_NAME.size(); ++i) {
      r.showTab.emplace_back(KC::SHEN_WEN_STAGE_NAME[i]);
      r.showColours.push_back(core::Color::COLOR_ITEM[std::clamp<int64_t>(KC::SHEN_WEN_STAGE_VALUE[i], 1, 7)]);
    }
  // Captures only the flag and looks the page up by name when the choice is made. The pop-up can
  // still be open after the page has been closed, and a captured page pointer would then dangle.
  r.callFunc = [stars](int index) {
    auto* page = dynamic_cast<killerShenWenBaseView*>(core::UI::instance().getOpenedUI("killerShenWenBaseView"));
    if (page) page->chooseFilter(stars, index);
  };
  TipController::instance().showGlobalSelectTip(r);
}

void killerShenWenBaseView::chooseFilter(bool stars, int index) {
  const int64_t count = static_cast<int64_t>(stars ? KC::SHEN_WEN_STAR_VALUE.size() : KC::SHEN_WEN_STAGE_VALUE.size());
  // Entry 0 is refused, as openFilter does not offer it, and so is anything past the table; a
  // table of 6 values accepts 1 to 5.
  if (index < 1 || index >= count) return;
  const int64_t current = stars ? killerController::decomposeStarChoice() : killerController::decomposeColorChoice();
  // Both tables are copied into vectors so that the two branches have one type, whatever the
  // lengths of the tables are.
  const auto& values = stars ? std::vector<int64_t>(KC::SHEN_WEN_STAR_VALUE.begin(), KC::SHEN_WEN_STAR_VALUE.end())
                             : std::vector<int64_t>(KC::SHEN_WEN_STAGE_VALUE.begin(), KC::SHEN_WEN_STAGE_VALUE.end());
  // Only a new limit is kept; either way the list is drawn afresh with every rune chosen.
  if (values[static_cast<size_t>(index)] != values[static_cast<size_t>(current)])
    if (setController* s = setController::instance()) s->setSetValue(stars ? setConst::SHENWEN_FJ_STAR : setConst::SHENWEN_FJ_COLOR, index);
  // Cleared before the redraw, so that no choice made under the former limit is carried into the
  // new list.
  picks_.clear();
  drawDecompose();
}

void killerShenWenBaseView::onDecompose(const qv::EventArgs&) {
  // Takes the chosen runes of every page, not just the shown one. The list itself is left alone
  // here; it is filled again when the rune store reports a change.
  const std::vector<int64_t> chosen = picks_.chosen();
  if (chosen.empty()) return tip("您未选中要分解的神纹");
  if (killerController* c = ctrl()) c->sendResolve(chosen);
}

// Looks the chosen id up among the present candidates each time instead of keeping a rune. A rune
// taken off since then gives an empty Value, which callers test with isTable.
Value killerShenWenBaseView::chosenMain() const {
  for (const Value& r : mains())
    if (r.get("item_id").asInt() == mainId_) return r;
  return Value();
}

// Searches the candidates for the present main rune, so the answer also depends on mainId_: with
// no main rune, or one of another type, an id chosen earlier is no longer found.
Value killerShenWenBaseView::chosenSecondary() const {
  for (const Value& r : secondaries())
    if (r.get("item_id").asInt() == secondaryId_) return r;
  return Value();
}

std::vector<Value> killerShenWenBaseView::mains() const {
  std::vector<Value> out;
  // 18 slots are three rune types of six parts. They are walked in slot order, which fixes the
  // order of the cells in the list of worn runes.
  for (int64_t slot = 1; slot <= 18; ++slot) {
    const Value r = killerController::wornRune(slot);
    // A rune without premium attributes is left out, since it has nothing that could be replaced.
    if (r.isTable() && !killerController::getShenWenAttrValues(r).empty()) out.push_back(r);
  }
  return out;
}

// Lists the stored runes that can give an attribute to the chosen main rune: same rune type and at
// least one premium attribute, best first. Without a main rune the list is empty.
std::vector<Value> killerShenWenBaseView::secondaries() const {
  std::vector<Value> out;
  const Value main = chosenMain();
  if (!main.isTable()) return out;
  const int64_t type = killerController::getShenWenBigType(main.get("item_type").asInt());
  for (const Value& r : killerController::storedRunes())
    if (killerController::getShenWenBigType(r.get("item_type").asInt()) == type && !killerController::getShenWenAttrValues(r).empty())
      out.push_back(r);
  // Best quality first, then more premium attributes, then the higher star, then the slot.
  struct Key {
    int64_t color, attrs, star, slot;
  };
  auto keyOf = [](const Value& r) {
    const int64_t type = r.get("item_type").asInt();
    return Key{ConfigManager::getItemColor(Value(type)).asInt(), static_cast<int64_t>(killerController::getShenWenAttrValues(r).size()),
               killerController::getShenwenMaxStar(r), killerController::runeSlot(type)};
  };
  // Compares one key at a time and goes to the next only on a tie: quality 5 with one attribute
  // stands before quality 4 with three. Runes equal in all four keep their stored order, so cells
  // do not swap between redraws.
  std::stable_sort(out.begin(), out.end(), [&](const Value& a, const Value& b) {
    const Key x = keyOf(a), y = keyOf(b);
    if (x.color != y.color) return x.color > y.color;
    if (x.attrs != y.attrs) return x.attrs > y.attrs;
    if (x.star != y.star) return x.star > y.star;
    return x.slot < y.slot;
  });
  return out;
}

void killerShenWenBaseView::onReplaceList(int list) {
  // The second list depends on the main rune's type and would be empty without one, so the tab is
  // refused with a tip.
  if (list == 2 && !chosenMain().isTable()) return tip("请先选取主神纹");
  rpList_ = list;
  drawReplace();
}

void killerShenWenBaseView::onReplaceCell(int cell) {
  // Built in the same way as in drawReplace, so a cell number leads to the same rune as long as
  // the runes have not changed since the draw.
  const std::vector<Value> list = rpList_ == 1 ? mains() : secondaries();
  if (cell < 1 || cell > static_cast<int>(list.size())) return;
  const Value& rune = list[static_cast<size_t>(cell - 1)];
  const int64_t id = rune.get("item_id").asInt();
  if (rpList_ == 1) {
    // A tap on the rune already chosen returns early, which keeps the attributes picked so far.
    if (id == mainId_) return;
    mainId_ = id;
    // 0 matches no attribute, so drawReplace picks the first one of the new rune.
    mainOrdinal_ = 0;
    // A secondary rune of another rune type than the new main one goes.
    const Value sec = chosenSecondary();
    if (!sec.isTable()) secondaryId_ = 0;
  } else {
    if (id == secondaryId_) return;
    secondaryId_ = id;
  }
  // Reached whichever of the two runes has changed. The picked secondary attribute belongs to the
  // former pair, so it has to be picked again.
  secOrdinal_ = 0;
  drawReplace();
}

// Checks the whole selection against the present runes and then draws lists, tiles, attribute
// panels and costs. The handlers of this panel change a field and leave the clean-up of what no
// longer fits to this method.
void killerShenWenBaseView::drawReplace() {
  const Value main = chosenMain();
  // A main rune that is gone is dropped before the secondary one is looked up, since the secondary
  // candidates hang on the main rune.
  if (!main.isTable()) mainId_ = 0;
  const Value sec = chosenSecondary();
  if (!sec.isTable()) secondaryId_ = 0;
  // The list tabs and the shown list's cells.
  for (int list = 1; list <= 2; ++list)
    if (qv::Widget* w = widget("sw_rp_tab" + num(list))) {
      w->setPicture(list == rpList_ ? "a_select_2.png" : "a_select_1.png");
      w->setTextColour(list == rpList_ ? core::Color::COLOR_HPBTN2_S : core::Color::COLOR_HPBTN2_N);
    }
  // Only the shown list fills the cells, so the marks below have to ask rpList_ which of the two
  // chosen ids they belong to.
  const std::vector<Value> list = rpList_ == 1 ? mains() : secondaries();
  for (int cell = 1; cell <= kReplaceCells; ++cell) {
    qv::Widget* w = widget("sw_rp_cell" + num(cell));
    if (!w) continue;
    const bool filled = cell <= static_cast<int>(list.size());
    const Value rune = filled ? list[static_cast<size_t>(cell - 1)] : Value();
    const int64_t id = rune.get("item_id").asInt(), type = rune.get("item_type").asInt();
    if (qv::Widget* icon = w->getChild("icon")) {
      icon->setVisible(filled);
      if (filled) icon->setPicture(core::UIUtil::getItemIcon(type));
    }
    if (qv::Widget* name = w->getChild("name")) name->setText(filled ? nameOf(type) : "");
    if (qv::Widget* mark = w->getChild("selectBG")) mark->setVisible(filled && id == (rpList_ == 1 ? mainId_ : secondaryId_));
    if (qv::Widget* mark = w->getChild("zbz")) mark->setVisible(filled && rpList_ == 1);
    // In the stored list a rune is marked when checkCanExchange accepts it for the chosen main
    // rune; in the worn list this mark is hidden.
    if (qv::Widget* mark = w->getChild("tjzh")) mark->setVisible(filled && rpList_ == 2 && killerController::checkCanExchange(main, rune));
  }
  auto setText = [this](const std::string& name, const std::string& text, bool shown) {
    if (qv::Widget* w = widget(name)) {
      w->setVisible(shown);
      w->setText(text);
    }
  };
  setText("sw_rp_main", main.isTable() ? "主神纹：" + nameOf(main.get("item_type").asInt()) : "主神纹：无", true);
  setText("sw_rp_sec", sec.isTable() ? "辅神纹：" + nameOf(sec.get("item_type").asInt()) : "辅神纹：无", true);
  // The chosen runes' tiles, emptied while none is chosen; a tap shows the rune's tip.
  for (const auto& [tile, rune] : {std::pair<const char*, const Value*>{"mainSlot", &main}, {"secondSlot", &sec}})
    if (qv::Widget* w = widget(tile)) {
      const int64_t type = rune->isTable() ? rune->get("item_type").asInt() : 0;
      // The tap handler bound in active reads this value, and 0 keeps it from opening a tip for an
      // empty tile.
      w->setIntParam("item_type", type);
      if (qv::Widget* icon = w->getChild("icon")) icon->setPicture(type ? core::UIUtil::getItemIcon(type) : "");
    }
  const auto rows = [](const Value& r) { return r.isTable() ? killerController::getShenWenAttrValues(r) : std::vector<RuneAttr>{}; };
  const std::vector<RuneAttr> mine = rows(main), theirs = rows(sec);
  // The main rune's first premium attribute is chosen while none is; a
  // secondary attribute the new choice no longer allows is let go.
  if (std::none_of(mine.begin(), mine.end(), [&](const RuneAttr& a) { return a.ordinal == mainOrdinal_; }))
    mainOrdinal_ = mine.empty() ? 0 : mine.front().ordinal;
  // Runs after the main attribute has been settled above, because secondaryAllowed judges against
  // mainOrdinal_. In the other order a choice could be tested against an attribute that is about
  // to change.
  for (const RuneAttr& a : theirs)
    if (a.ordinal == secOrdinal_ && !secondaryAllowed(mine, a)) secOrdinal_ = 0;
  // The main rune's attributes are passed twice, as the lines to draw and as the measure for the
  // grey covers, which are used only on the secondary side.
  drawAttrPanel(false, main, mine, mine);
  drawAttrPanel(true, sec, theirs, mine);
  const int64_t essence = killerController::getEssence();
  const double coins = me().getMoney();
  auto pair = [](const std::string& label, double held, int64_t need) {
    const std::string colour = held >= static_cast<double>(need) ? "#00ff00" : "#ff0000";
    return label + "<font color='" + colour + "'>" + num(static_cast<int64_t>(held)) + "/" + num(need) + "</font>";
  };
  setText("sw_rp_cost1", "<font align='center'>" + pair("神纹精华:", static_cast<double>(essence), KC::REPLACE_REQ_EXP) + "</font>", true);
  setText("sw_rp_cost2", "<font align='center'>" + pair("金币:", coins, KC::REPLACE_REQ_MONEY) + "</font>", true);
}

// A chosen rune's panel: its premium lines as one text, a row over each line
// ticked and lit on the chosen attribute; on the secondary side a row whose
// attribute may not take the chosen one's place stands under its grey cover.
void killerShenWenBaseView::drawAttrPanel(bool secondary, const Value& rune, const std::vector<RuneAttr>& attrs,
                                          const std::vector<RuneAttr>& mine) {
  qv::Widget* panel = widget(secondary ? "rightAttr" : "leftAttr");
  if (!panel) return;
  const bool chosen = rune.isTable();
  panel->setVisible(chosen);
  const std::string text = chosen ? killerController::getShenWenAttrDesc(rune).second : std::string();
  int lines = 0;
  // Counts the line breaks in the text, five characters each, so the search goes on behind the one
  // found. A text such as "a<br/>b<br/>" gives 2 lines.
  for (size_t at = text.find("<br/>"); at != std::string::npos; at = text.find("<br/>", at + 5)) ++lines;
  // Held to the attributes at hand as well as to the rows of the layout, because the loop below
  // reads attrs[row - 1] for each shown row.
  lines = std::min({lines, kReplaceRows, static_cast<int>(attrs.size())});
  if (qv::Widget* w = panel->getChild(secondary ? "rAttrLab" : "lAttrLab")) w->setText(text);
  if (qv::Widget* w = panel->getChild(secondary ? "noneTips2" : "noneTips1")) w->setVisible(chosen && lines == 0);
  // 0 means that nothing is picked on this side; the rows then show their unticked mark.
  const int64_t pick = secondary ? secOrdinal_ : mainOrdinal_;
  for (int row = 1; row <= kReplaceRows; ++row) {
    const bool shown = row <= lines;
    const RuneAttr a = shown ? attrs[static_cast<size_t>(row - 1)] : RuneAttr{};
    const bool ticked = shown && a.ordinal == pick;
    if (qv::Widget* w = panel->getChild((secondary ? "rAttBg" : "lAttBg") + num(row))) {
      w->setVisible(shown);
      if (qv::Widget* mark = w->getChild("gou1")) mark->setVisible(!ticked);
      if (qv::Widget* mark = w->getChild("gou2")) mark->setVisible(ticked);
      if (qv::Widget* mark = w->getChild("select")) mark->setVisible(ticked);
    }
    // The grey covers belong to the right-hand panel; the main rune's own attributes can all be
    // chosen.
    if (!secondary) continue;
    if (qv::Widget* grey = panel->getChild("gray" + num(row))) grey->setVisible(shown && !secondaryAllowed(mine, a));
  }
}

// Gathers what the rule needs, the candidate's key, the main rune's picked attribute and the keys
// of all its premium attributes, and leaves the decision to replaceAllowed.
bool killerShenWenBaseView::secondaryAllowed(const std::vector<RuneAttr>& mine, const RuneAttr& a) const {
  std::vector<int64_t> keys;
  // Stays null while no main attribute is picked, which tells the rule so. It later points at the
  // local main below, which is declared outside the loop so that it still exists at the call.
  const killerRules::ReplaceAttr* chosen = nullptr;
  killerRules::ReplaceAttr main;
  for (const RuneAttr& m : mine) {
    keys.push_back(m.attrKey);
    if (m.ordinal == mainOrdinal_) {
      main = {m.attrKey, m.star};
      chosen = &main;
    }
  }
  return killerRules::replaceAllowed(a.attrKey, chosen, keys);
}

void killerShenWenBaseView::onReplaceAttr(bool secondary, int row) {
  const Value rune = secondary ? chosenSecondary() : chosenMain();
  const std::vector<RuneAttr> attrs = rune.isTable() ? killerController::getShenWenAttrValues(rune) : std::vector<RuneAttr>{};
  // The rows of the panel and the attributes are in the same order, so the row number less one is
  // the index. Without a rune the list is empty and every tap ends here.
  if (row < 1 || row > static_cast<int>(attrs.size())) return;
  const RuneAttr& a = attrs[static_cast<size_t>(row - 1)];
  // A tap on a secondary attribute that may not replace the chosen one is ignored.
  if (secondary && !secondaryAllowed(killerController::getShenWenAttrValues(chosenMain()), a)) return;
  (secondary ? secOrdinal_ : mainOrdinal_) = a.ordinal;
  drawReplace();
}

void killerShenWenBaseView::onReplace(const qv::EventArgs&) {
  const Value main = chosenMain(), sec = chosenSecondary();
  // The picked ordinals are turned back into attributes of the runes as they are now. If an
  // ordinal no longer matches, its optional stays empty and the step below asks for a new choice.
  std::optional<RuneAttr> m, s;
  if (main.isTable())
    for (const RuneAttr& a : killerController::getShenWenAttrValues(main))
      if (a.ordinal == mainOrdinal_) m = a;
  if (sec.isTable())
    for (const RuneAttr& a : killerController::getShenWenAttrValues(sec))
      if (a.ordinal == secOrdinal_) s = a;
  // An attribute that is missing is filled with zeros, but its pointer in state is null. The rule
  // therefore sees that it is missing and does not take it for a real key of 0.
  const killerRules::ReplaceAttr mainAttr{m ? m->attrKey : 0, m ? m->star : 0}, secAttr{s ? s->attrKey : 0, s ? s->star : 0};
  killerRules::ReplaceState state;
  state.main = main.isTable();
  state.mainAttr = m ? &mainAttr : nullptr;
  state.secondaryAttr = s ? &secAttr : nullptr;
  state.essence = killerController::getEssence();
  state.reqEssence = KC::REPLACE_REQ_EXP;
  state.coins = me().getMoney();
  state.reqCoins = KC::REPLACE_REQ_MONEY;
  using Step = killerRules::ReplaceStep;
  // The rule names the first thing to do. The short steps return a tip or the ways of getting
  // essence or coins, while Confirm and Send go on below.
  const Step step = killerRules::replaceStep(state);
  switch (step) {
    case Step::NoMain: return tip("请先选取主神纹");
    case Step::NoMainAttr: return tip("主神纹没有极品属性");
    case Step::NoSecondaryAttr: return tip("需选择辅神纹极品属性才可置换");
    case Step::EssenceShort: return TipController::instance().showTipsGetItem(kEssenceWay);
    case Step::CoinsShort: return TipController::instance().showTipsGetItem(kCoinsWay);
    case Step::Confirm:
    case Step::Send: break;
  }
  const int64_t secId = sec.get("item_id").asInt(), mainId = main.get("item_id").asInt();
  const RuneAttr from = *s, to = *m;
  // A weak pointer, because the confirmation can be answered after this page has been closed; it
  // neither keeps the page alive nor dangles.
  auto self = std::weak_ptr<BaseView>(shared_from_this());
  // The ids and attributes are captured by value, so the request carries what was picked when the
  // button was tapped, even if the selection changes while the question is open.
  auto send = [self, secId, mainId, from, to] {
    if (killerController* c = killerController::instance()) c->sendReplace(secId, mainId, from, to);
    // The secondary attribute must be chosen again for the next replacement.
    if (auto v = std::dynamic_pointer_cast<killerShenWenBaseView>(self.lock())) {
      v->secOrdinal_ = 0;
      // The pick is dropped in any case, but the panel is redrawn only if it is still the shown
      // one.
      if (v->panel_ == kReplacePage) v->drawReplace();
    }
  };
  // Send goes out at once. Confirm runs the same function from the question's first button, so
  // both ways leave the page in the same state.
  if (step == Step::Send) return send();
  TipController::instance().showConfirm("提示", "置换属性为低星极品属性，是否进行?", "确定", "取消", send, nullptr);
}

// ---------------------------------------------------------------- the new-rune offer

void ShenWenGetNew::declareClassValues(core::ClassValues& v) {
  v.set("UI_FILENAME", "ui/ShenWenGetNew.ui");
  v.setTyped("EVENT_BINDINGS", ViewBindings{{"gn_btn", bind(&ShenWenGetNew::onWear)}});
}

// Binds the buttons and notes the positions and heights of the layout before updateViewInfo
// stretches it. growPremium can only move widgets that have been noted here.
void ShenWenGetNew::active(const ViewArgs& args) {
  BaseView::active(args);
  bindEvent(widget("closeBtn"), "Clicked", [](BaseView& v, const qv::EventArgs&) { v.close(); });
  bindEvent(widget("itemBG"), "Clicked", [](BaseView& v, const qv::EventArgs&) {
    const int64_t type = static_cast<ShenWenGetNew&>(v).offeredType();
    if (type != 0) TipController::instance().showItemTips(type);
  });
  // The layout of one premium line, which more lines grow from.
  for (const char* name : {"gn_bg", "gn_premium"})
    if (qv::Widget* w = widget(name)) baseLayout_[name] = {w->getPositionY(), w->getSize().height};
  // The height is noted as 0, because these widgets are only moved and not stretched.
  for (const char* name : kAbovePremium)
    if (qv::Widget* w = widget(name)) baseLayout_[name] = {w->getPositionY(), 0};
  // The empty name is the key of the pop-up's own root, which has no place among the named
  // children.
  if (ui()) baseLayout_[""] = {ui()->getPositionY(), ui()->getSize().height};
}

void ShenWenGetNew::growPremium(int lines) {
  // The layout already has room for one line, so 0 or 1 lines add nothing and 3 lines add two line
  // heights.
  const float extra = kLineHeight * static_cast<float>(std::max(1, lines) - 1);
  auto grow = [&](qv::Widget* w, const std::string& name) {
    auto it = baseLayout_.find(name);
    // Working from the noted values and not from the present ones makes the result the same
    // however often the dialog is filled; going back from 3 lines to 1 restores the first layout.
    if (!w || it == baseLayout_.end()) return;
    // The widget rises by half of what it gains in height. With 40 extra it moves up 20 and grows
    // by 40, which leaves the lower edge in place for a widget positioned by its middle.
    w->setPositionY(it->second.first + extra / 2);
    w->setSize(w->getSize().width, it->second.second + extra);
  };
  // The pop-up and its background grow from the bottom, the premium text with them; what stands above it rises.
  grow(ui(), "");
  grow(widget("gn_bg"), "gn_bg");
  grow(widget("gn_premium"), "gn_premium");
  for (const char* name : kAbovePremium)
    if (qv::Widget* w = widget(name); w && baseLayout_.count(name)) w->setPositionY(baseLayout_[name].first + extra);
}

// Takes a rune record, notes what the wear button will need and fills the dialog. A value that is
// no table is ignored, and an offer shown before stays.
void ShenWenGetNew::updateViewInfo(const Value& record) {
  if (!record.isTable()) return;
  // onWear sends this id with slot_. An id of 0 means that no rune is offered, and the button then
  // does nothing.
  itemId_ = record.get("item_id").asInt();
  const int64_t type = record.get("item_type").asInt();
  itemType_ = type;
  slot_ = killerController::runeSlot(type);
  // Held to 1 to 7 because it indexes both colour tables, and less one the table of quality names.
  const int64_t quality = std::clamp<int64_t>(ConfigManager::getItemData(type).get("name_color").asInt(), 1, 7);
  if (qv::Widget* w = widgetAt("itemBG/icon")) w->setPicture(core::UIUtil::getItemIcon(type));
  if (qv::Widget* w = widget("gn_name")) {
    w->setText(nameOf(type));
    w->setTextColour(core::Color::COLOR_ITEM[quality]);
  }
  if (qv::Widget* w = widget("gn_quality"))
    w->setText("<font color='" + core::Color::COLOR_ITEM_STR[quality] + "'>" +
               BagConst::QUALITY_TO_STR[static_cast<size_t>(quality - 1)] + "</font>");
  if (qv::Widget* w = widget("gn_fight"))
    w->setText("战力：" + num(static_cast<int64_t>(killerController::getShenWenFight(record))));
  const auto [base, premium] = killerController::getShenWenAttrDesc(record);
  if (qv::Widget* w = widget("gn_base")) w->setText(base);
  if (qv::Widget* w = widget("gn_premium")) w->setText(premium);
  // The caption goes together with the text, so a rune without premium attributes leaves no
  // heading standing over nothing.
  for (const char* name : {"gn_premium", "gn_premium_cap"})
    if (qv::Widget* w = widget(name)) w->setVisible(!premium.empty());
  // Comes after the text has been set and takes its number of rows from the same text; the layout
  // grows for at most six lines.
  growPremium(killerRules::attributeRows(premium, 1, 6));
}

void ShenWenChange::declareClassValues(core::ClassValues& v) {
  v.set("UI_FILENAME", "ui/ShenWenChange.ui");
  v.setTyped("EVENT_BINDINGS", ViewBindings{{"closeBtn", [](BaseView& b, const qv::EventArgs&) { b.close(); }}});
}

void ShenWenChange::active(const ViewArgs& args) { BaseView::active(args); }

// Fills the dialog with the worn rune first and the stored runes for the same slot after it. It
// can be called again while the dialog is open, since the list is emptied before it is filled.
void ShenWenChange::updateViewInfo(const Value& worn) {
  slot_ = killerController::runeSlot(worn.get("item_type").asInt());
  // Position 0 is the worn rune and position 1 the best stored one. The loop below relies on this
  // order for the mark of the worn rune, the wear buttons and the badge.
  shown_ = {worn};
  for (const Value& r : killerController::getShenWenByPos(slot_, Value())) shown_.push_back(r);
  auto* list = dynamic_cast<qv::ListView*>(widget("equipList"));
  qv::Widget* templ = list ? list->getItemTemplate() : nullptr;
  // Without a list or its row template the method ends before any row is touched, but slot_ and
  // shown_ already hold the new runes.
  if (!templ) return;
  list->removeAllItems();
  for (size_t i = 0; i < shown_.size(); ++i) {
    const Value& r = shown_[i];
    const int64_t type = r.get("item_type").asInt(), id = r.get("item_id").asInt();
    const int64_t quality = std::clamp<int64_t>(ConfigManager::getItemData(type).get("name_color").asInt(), 1, 7);
    qv::Widget* row = templ->clone("entry" + num(static_cast<int64_t>(i + 1)));
    row->setVisible(true);
    if (qv::Widget* w = row->getChild("item")) {
      w->setPicture(core::UIUtil::getItemIcon(type));
      // The type is captured by value, because the row's local variables are gone by the time of a
      // tap.
      bindEvent(w, "Clicked", [type](BaseView&, const qv::EventArgs&) { TipController::instance().showItemTips(type); });
    }
    if (qv::Widget* w = row->getChild("name")) {
      w->setText(nameOf(type) + "lv." + num(killerController::runeLevel(r)));
      w->setTextColour(core::Color::COLOR_ITEM[quality]);
    }
    if (qv::Widget* w = row->getChild("attr")) w->setText(killerController::getShenWenAttrDesc(r).first);
    if (qv::Widget* w = row->getChild("cur")) w->setVisible(i == 0);
    if (qv::Widget* w = row->getChild("btn_wear")) {
      // The worn rune's row has no button, since putting it on again would change nothing.
      w->setVisible(i > 0);
      // Only the best stored rune is marked, and only when it beats the worn one.
      if (i == 1 && killerController::checkShenWenData(r, shown_[0])) core::UIUtil::instance().addRedDot(w, -2, -2);
      // Each button carries the item id of its own row. A position in shown_ would no longer fit
      // once the list had been filled again.
      bindEvent(w, "Clicked", [id](BaseView& self, const qv::EventArgs&) { static_cast<ShenWenChange&>(self).onWear(id); });
    }
    list->pushBackCustomItem(row);
  }
  list->jumpToTop();
}

// Sends the chosen rune for the slot noted in updateViewInfo and closes the dialog at once,
// without waiting for an answer.
void ShenWenChange::onWear(int64_t itemId) {
  if (auto* c = killerController::instance()) c->sendInlay(slot_, itemId);
  close();
}

void ShenWenGetNew::onWear(const qv::EventArgs&) {
  // Without a rune offered there is nothing to put on.
  if (itemId_ == 0) return;
  if (killerController* c = ctrl()) c->sendInlay(slot_, itemId_);
  close();
}

}  // namespace game
