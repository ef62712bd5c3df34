// The open-server window's pages: the national boss, the city siege, the
// continuous-recharge ladder and the limited-time privilege.
#include <algorithm>
#include <cstdio>
#include <tuple>

#include "config/MagicData.h"
#include "platform/qv/ScrollView.h"
#include "core/UIDefine.h"
#include "core/net/Network.h"
#include "core/uiutil/AwardFormats.h"
#include "core/uiutil/Badges.h"
#include "core/utils/Time.h"
#include "core/uiutil/EffectShows.h"
#include "qvgame/ActManager/ActManagerController.h"
#include "qvgame/ActManager/constData/ActManagerConsts.h"
#include "qvgame/ActPages/constData/ActPagesConst.h"
#include "qvgame/ActPages/view/ActPages.h"
#include "qvgame/OpenServerAct/OpenServerActController.h"
#include "qvgame/SecondWeekAct/SecondWeekActController.h"
#include "qvgame/LegendEquip/constData/LegendEquipConst.h"
#include "qvgame/bag/BagController.h"
#include "qvgame/global/model/GameData.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "qvgame/hud/TransportUtil.h"
#include "qvgame/shacheng/constData/shachengConst.h"
#include "qvgame/shacheng/shachengController.h"
#include "qvgame/tequan/tequanController.h"
#include "qvgame/tip/TipController.h"
#include "qvgame/viewBase/Clicks.h"

namespace game {

// Draws four activity pages and sends their prize claims. On each, _updateViewInfo lets
// BaseActView2 take the record first, then reads configData, whose rows count from 1, and fills
// the widgets. On the boss and recharge pages, moudleData, keyed by a row's module_type_id, tells
// what has been reached or claimed. A tap works its state out again from that data before anything
// is sent, and it changes no state itself, so a button turns only when newer data is drawn.
// ActPageRequest and ActPageList hold the claim message and list handling in one place.
CLIENT_REGISTER_VIEW("qvgame.ActPages.view.ActTypeQMBS", ActTypeQMBS);
CLIENT_REGISTER_UI("ActTypeQMBS", {.filename = "qvgame.ActPages.view.ActTypeQMBS", .ctrl = "ActManagerController"});
CLIENT_REGISTER_VIEW("qvgame.ActPages.view.ActTypeSCZB", ActTypeSCZB);
CLIENT_REGISTER_UI("ActTypeSCZB", {.filename = "qvgame.ActPages.view.ActTypeSCZB", .ctrl = "ActManagerController"});
CLIENT_REGISTER_VIEW("qvgame.ActPages.view.ActTypeLCHL", ActTypeLCHL);
CLIENT_REGISTER_UI("ActTypeLCHL", {.filename = "qvgame.ActPages.view.ActTypeLCHL", .ctrl = "ActManagerController"});
CLIENT_REGISTER_VIEW("qvgame.ActPages.view.ActTypeXSTQ", ActTypeXSTQ);
CLIENT_REGISTER_UI("ActTypeXSTQ", {.filename = "qvgame.ActPages.view.ActTypeXSTQ", .ctrl = "ActManagerController"});

namespace {
using core::Value;
namespace MT = GameConsts::MODULE_TYPE;
namespace AC = ActManagerConsts;
namespace PC = ActPagesConst;

void setText(qv::Widget* w, const std::string& t) {
  if (w) w->setText(t);
}
// The rows of a record's configData: a list, or a single row taken as one.
Value rowsOf(const Value& config) {
  // Callers can always ask for get(1): a config that is not a table becomes an empty list, and a
  // bare row, known by its own module_type_id or prize_item, is wrapped so that it becomes row 1.
  if (!config.isTable()) return Value::array();
  if (!config.get("module_type_id").isNil() || !config.get("prize_item").isNil()) return Value::array({config});
  return config;
}
// Reads entry i, counted from 1, of a list field. drawSelected also calls it when it has no row,
// so it depends on lookups on a missing value giving 0.
int64_t at(const Value& row, const char* field, int64_t i) { return row.get(field).get(i).asInt(); }
int64_t moduleId() {
  ActManagerController* m = ActManagerController::instance();
  return m ? m->getCurMoudleIndex() : 0;
}
// A claim button: its text, whether it can be pressed (greyed otherwise) and the pulse of a claimable prize.
void claimButton(BaseView& v, qv::Widget* btn, const char* label, const std::string& text, bool enabled, bool flash) {
  if (!btn) return;
  // The old pulse comes off before anything else, so a button redrawn many times carries one pulse
  // at most, and one whose prize has just been claimed loses it.
  core::Badges::removeFlashEffect(btn);
  setText(btn->getChild(label), text);
  v.setWidgetEnabled(btn, enabled);
  if (flash) core::Badges::addFlashEffect(btn);
}
}  // namespace

namespace ActPageRequest {
// What index means depends on the caller: the boss and recharge pages send a row's module_type_id,
// while other users of this call may send a plain position.
void send(int64_t event, int64_t module, int64_t index) {
  core::Network::instance().sendMsg("executeSpecialEvent", {Value(event), Value(module), Value(index), Value("")});
}
// The record's own event wins only when it is a number above 0. A field that is missing, not a
// number or 0 falls back to the event mapped to actType.
int64_t eventOf(const Value& record, const char* field, int actType) {
  const Value own = record.isTable() ? record.get(field) : Value();
  return own.isNumber() && own.asInt() > 0 ? own.asInt() : ActManagerController::claimEventOf(actType);
}
}  // namespace ActPageRequest

namespace ActPageList {
// The drawer is copied into the handler, so it outlives this call. List items count from 0 and
// rows from 1: item 0 is named row_1 and drawn as row 1. A missing list or an empty drawer binds
// nothing.
void bind(BaseView& v, const std::string& list, Drawer draw) {
  qv::Widget* w = v.widget(list);
  if (!w || !draw) return;
  v.bindEvent(w, "ItemAdd", [draw](BaseView& view, const qv::EventArgs& a) {
    if (!a.item || a.index < 0) return;
    a.item->setName("row_" + std::to_string(a.index + 1));
    draw(view, a.index + 1, a.item);
  });
  v.bindEvent(w, "ItemRemove", [](BaseView&, const qv::EventArgs&) {});
}
void fill(BaseView& v, const std::string& list, int count, bool toTop) {
  auto* lv = dynamic_cast<qv::ListView*>(v.widget(list));
  if (!lv) return;
  // A negative count is treated as an empty list. The count is set before the jump, and the
  // refresh comes last so that it works on the final count and position.
  lv->setItemCount(std::max(count, 0));
  if (toTop) lv->jumpToIndex(0);
  lv->refreshItems();
}
}  // namespace ActPageList

// --- the national boss ---

void ActTypeQMBS::ctor(const ViewOptions&) {
  setViewType(3);
  setBasePic("ui/jpg/a_kfhd_ht_1.jpg");
  // The heads are a scrolling row: a head coming into view is drawn and selects on a tap.
  if (qv::Widget* list = widget("list_monster")) {
    bindEvent(list, "ItemAdd", [](BaseView& v, const qv::EventArgs& a) {
      if (!a.item || a.index < 0) return;
      const int i = a.index + 1;
      // The name must be set before drawHead runs below, because drawHead finds its widget by
      // looking up boss_N on the page. Item 0 becomes boss_1, matching row 1 of configData.
      a.item->setName("boss_" + std::to_string(i));
      a.item->setIntParam("index", i);
      auto& page = static_cast<ActTypeQMBS&>(v);
      // Bound each time a head is added, so the tap carries the row number the head has now.
      onClick<ActTypeQMBS>(page, a.item, [i](ActTypeQMBS& p) { p.select(i); });
      page.drawHead(i);
    });
    bindEvent(list, "ItemRemove", [](BaseView&, const qv::EventArgs&) {});
    bindEvent(list, "ContainerMoved", [](BaseView& v, const qv::EventArgs&) { static_cast<ActTypeQMBS&>(v).drawArrows(); });
  }
  // Both claim buttons belong to the page and not to a head; their handlers act on whichever row
  // selected_ names at the moment of the tap.
  onClick<ActTypeQMBS>(*this, widget("btn_lq"), [](ActTypeQMBS& v) { v.onKillButton(); });
  onClick<ActTypeQMBS>(*this, widget("first_lq"), [](ActTypeQMBS& v) { v.onFirstKillButton(); });
}

void ActTypeQMBS::active(const ViewArgs& args) {
  BaseActView2::active(args);
  if (OpenServerActController* f = OpenServerActController::instance()) f->setTheItemIsClicked(7);
}

// Gives 0 while the boss has no recorded kill, 1 when its prize can be claimed and 2 once it has
// been. These values also index the label arrays in drawSelected, so a new state needs a new label
// there. Without the controller a killed boss stays at 1.
int ActTypeQMBS::killState(const Value& row) const {
  const int64_t id = row.get("module_type_id").asInt();
  if (!moudleData.isTable() || moudleData.get(id).asInt() <= 0) return 0;
  OpenServerActController* f = OpenServerActController::instance();
  return f && f->getTheAwardIsGet(id) ? 2 : 1;
}

// The same three states as killState, but read from bossData_ and a separate claimed flag. The two
// can differ for one boss, so a head has to look at both.
int ActTypeQMBS::firstKillState(const Value& row) const {
  const int64_t id = row.get("module_type_id").asInt();
  if (!bossData_.isTable() || bossData_.get(id).asInt() <= 0) return 0;
  OpenServerActController* f = OpenServerActController::instance();
  return f && f->getTheFirstAwardIsGet(id) ? 2 : 1;
}

void ActTypeQMBS::_updateViewInfo(int type, const Value& record) {
  BaseActView2::_updateViewInfo(type, record);
  // Normalised in place, since the heads, the selection and the claims all index configData by row
  // number later on.
  configData = rowsOf(configData);
  bossData_ = record.get("boss_data");
  // Each new record chooses the selection afresh: the first row whose kill prize is waiting, else
  // row 1. With kill states 2, 0, 1, 1 the loop stops at row 3. A waiting first-kill prize does
  // not affect the choice.
  selected_ = 1;
  for (size_t i = 1; i <= configData.size(); ++i)
    if (killState(configData.get(static_cast<int64_t>(i))) == 1) {
      selected_ = static_cast<int>(i);
      break;
    }
  if (auto* list = dynamic_cast<qv::ListView*>(widget("list_monster"))) {
    // The item count is set before the jump so that the target exists. The jump counts from 0, so
    // selected row 3 goes to index 2.
    list->setItemCount(static_cast<int>(configData.size()));
    list->refreshItems();
    // The selection is brought into view.
    if (selected_ != 1) list->jumpToIndex(selected_ - 1);
  }
  drawArrows();
  drawSelected();
}

// The arrows only tell whether the row scrolls further each way.
void ActTypeQMBS::drawArrows() {
  auto* list = dynamic_cast<qv::ListView*>(widget("list_monster"));
  // Each edge is capped by the furthest the row can scroll. A row too short to reach kRightEdge
  // therefore still greys the right arrow at its end, and with no list or nothing to scroll, 0 >=
  // min(kRightEdge, 0) greys it as well.
  const float at = list ? list->getScrollOffset() : 0, most = list ? list->getMaxOffset() : 0;
  if (qv::Widget* l = widget("btn_left")) l->setGrey(at <= std::min(kLeftEdge, most));
  if (qv::Widget* r = widget("btn_right")) r->setGrey(at >= std::min(kRightEdge, most));
}

// Only heads already added to the list have the name looked up here; for the others this does
// nothing, and ItemAdd draws them when they come into view.
void ActTypeQMBS::drawHead(int i) {
  qv::Widget* head = widget("boss_" + std::to_string(i));
  if (!head) return;
  const Value row = configData.get(int64_t{i});
  head->setVisible(row.isTable());
  if (!row.isTable()) return;
  const int k = killState(row), f = firstKillState(row);
  if (qv::Widget* icon = head->getChild("icon")) {
    // The picture name comes from des1 when that is a non-empty string, otherwise from the
    // position: row 2 without des1 uses ui/bossHead/qmbs_2_head.png.
    icon->setPicture("ui/bossHead/" + (row.get("des1").isString() && !row.get("des1").asString().empty() ? row.get("des1").asString() : "qmbs_" + std::to_string(i)) + "_head.png");
    // Grey means nothing is left to collect, so both prizes must be claimed.
    icon->setGrey(k == 2 && f == 2);
  }
  setText(head->getChild("name"), row.get("condition_show").asString());
  if (qv::Widget* sel = head->getChild("select")) sel->setVisible(i == selected_);
  // One waiting prize is enough for the dot: with the kill prize claimed (2) and the first-kill
  // prize waiting (1) it still shows.
  if (qv::Widget* red = head->getChild("red")) red->setVisible(!(k == 2 && f == 2) && (k == 1 || f == 1));
  // Shown from the first recorded kill on, whether or not the prize has been taken.
  if (qv::Widget* yjs = head->getChild("yjs")) yjs->setVisible(k >= 1);
}

void ActTypeQMBS::drawSelected() {
  const Value row = configData.get(int64_t{selected_});
  const bool has = row.isTable();
  // With no selected row both states fall to 0, which keeps the label lookups in range; has then
  // keeps the kill button disabled.
  const int k = has ? killState(row) : 0, f = has ? firstKillState(row) : 0;
  static const char* killText[] = {"前往击杀", "领取奖励", "已领取"};
  static const char* firstText[] = {"未达成", "领取奖励", "已领取"};
  // The kill button also stays pressable in state 0, because a tap then leads to the boss. The
  // first-kill button has no such use and opens only in state 1.
  claimButton(*this, widget("btn_lq"), "lab", killText[k], has && k != 2, k == 1);
  claimButton(*this, widget("first_lq"), "lab", firstText[f], f == 1, f == 1);
  // One loop serves both prize lists, each named with its own pair of fields. Tile award_2 of
  // first_list_award, for example, takes entry 2 of prize_item1 and of prize_num1.
  for (const auto& [list, items, counts] : {std::tuple{"list_award", "prize_item", "prize_num"},
                                           std::tuple{"first_list_award", "prize_item1", "prize_num1"}}) {
    qv::Widget* l = widget(list);
    for (int p = 1; l && p <= 4; ++p) {
      qv::Widget* tile = l->getChild("award_" + std::to_string(p));
      if (!tile) continue;
      // A row with fewer than four prizes gives 0 for the rest, which hides those tiles.
      const int64_t item = has ? at(row, items, p) : 0;
      tile->setVisible(item > 0);
      set_item_view(tile, item, static_cast<double>(at(row, counts, p)), true);
    }
  }
}

void ActTypeQMBS::select(int index) {
  // An index without a row leaves the current selection untouched, so selected_ keeps naming a
  // drawable row.
  if (!configData.get(int64_t{index}).isTable()) return;
  selected_ = index;
  // The marker is moved by visiting the heads directly, without refreshing the list. Heads out of
  // view are skipped; drawHead compares with selected_ when they are added again.
  for (int i = 1; i <= static_cast<int>(configData.size()); ++i)
    if (qv::Widget* head = widget("boss_" + std::to_string(i)))
      if (qv::Widget* sel = head->getChild("select")) sel->setVisible(i == selected_);
  drawHead(index);
  drawSelected();
}

void ActTypeQMBS::onKillButton() {
  const Value row = configData.get(int64_t{selected_});
  if (!row.isTable()) return;
  // The state is worked out again here and not taken from the button's label, so a prize already
  // claimed sends nothing.
  switch (killState(row)) {
    case 0:
      // Not killed yet, so the tap follows a travel link and makes no claim.
      TransportUtil::instance().split_event_by_str("@use,3,2201,1");
      break;
    case 1:
      ActPageRequest::send(ActManagerController::claimEventOf(actType), moduleId(), row.get("module_type_id").asInt());
      break;
    default:
      break;
  }
}

void ActTypeQMBS::onFirstKillButton() {
  const Value row = configData.get(int64_t{selected_});
  if (!row.isTable() || firstKillState(row) != 1) return;
  // Event and row id are the same as for the ordinary kill prize. Only the fixed module number,
  // used in place of the current module, tells the two claims apart.
  ActPageRequest::send(ActManagerController::claimEventOf(actType), PC::QMBS_FIRST_KILL_MODULE, row.get("module_type_id").asInt());
}

// --- the city siege ---

void ActTypeSCZB::ctor(const ViewOptions&) {
  viewType = 3;
  initView();
  setBasePic("ui/jpg/a_kfhd_ht_2.jpg");
}

void ActTypeSCZB::active(const ViewArgs& args) {
  BaseActView2::active(args);
  // A skill missing from the tables leaves its icon and text empty.
  const Value skill = ConfigManager::getMagic(PC::SCZB_SKILL_ID);
  // The lookup may give a table of entries or the skill's own fields. When entry 1 is itself a
  // table it is used, otherwise the whole value is.
  const Value lv = skill.isTable() && skill.get(1).isTable() ? skill.get(1) : skill;
  if (qv::Widget* icon = widget("s_skillIcon"); icon && lv.isTable()) icon->setPicture(lv.get("icon").asString());
  setText(widget("skillDest"), lv.isTable() ? "<font color='#00ff00'>屠龙勇士</font><font color='#ff00ff'>专属技能</font><br/><font >" +
                                                  lv.get("desc").asString() + "</font>"
                                            : "");
  if (OpenServerActController* f = OpenServerActController::instance()) f->setTheItemIsClicked(8);
  // The page's decorations, once for the page's life.
  if (!effects_) {
    // Set before the effects are added, so that opening the page again does not stack a second set
    // on the same widgets.
    effects_ = true;
    if (qv::Widget* base = widget("view_base"))
      if (engine::Node* glow = core::EffectShows::addEffect2(base, 99926, -220, -75).first) glow->setScale(1.3f);
    if (qv::Widget* weapon = widget("img_weapon")) core::EffectShows::addEffect2(weapon, 2010101 + 100000000);
  }
}

void ActTypeSCZB::_updateViewInfo(int type, const Value& record) {
  BaseActView2::_updateViewInfo(type, record);
  setText(widget("lab_guild_name"), shachengController::getSystemData(std::nullopt, shachengConst::Modul_Key_FirstKingName).second);
  // Only the first row matters here, so the normalised list is a temporary and configData itself
  // keeps its shape. Without a row the three tiles stay as they were.
  const Value row = rowsOf(configData).get(1);
  for (int i = 1; i <= 3 && row.isTable(); ++i)
    set_item_view(widget("item_base_" + std::to_string(i)), at(row, "prize_item", i), static_cast<double>(at(row, "prize_num", i)), true);
}

// --- the continuous-recharge ladder ---

void ActTypeLCHL::ctor(const ViewOptions&) {
  viewType = 3;
  // Bound once, at construction; later updates only call ActPageList::fill, and the rows come back
  // through this drawer.
  ActPageList::bind(*this, "stage_list", [](BaseView& v, int i, qv::Widget* row) { static_cast<ActTypeLCHL&>(v).drawRow(i, row); });
}

void ActTypeLCHL::active(const ViewArgs& args) {
  BaseActView2::active(args);
  initView();
  setBasePic("ui/jpg/a_kfhd_ht_1.jpg");
  if (lab_time) lab_time->setText("");
  if (SecondWeekActController* w = SecondWeekActController::instance()) w->setTheItemIsClicked(1);
  if (OpenServerActController* f = OpenServerActController::instance()) f->setTheItemIsClicked(5);
}

// A haveValue that is a number wins even when it is 0; only a missing or non-numeric one falls
// back to the deposit module data. This differs from eventOf, where 0 counts as absent.
int64_t ActTypeLCHL::rechargeDays() const {
  const Value own = record_.isTable() ? record_.get("haveValue") : Value();
  if (own.isNumber()) return own.asInt();
  return MainPlayData::instance().getModuleData(MT::MODULE_TYPE_DEPOSIT).get(int64_t{98}).asInt();
}

void ActTypeLCHL::_updateViewInfo(int type, const Value& record) {
  BaseActView2::_updateViewInfo(type, record);
  // Kept before the list is filled, because drawRow reaches it through rechargeDays, and claim
  // reads it again on a later tap.
  record_ = record;
  configData = rowsOf(configData);
  const Value show = record.get("showConfigData");
  // The showcase prizes come from a separate row, showConfigData, with their own pair of fields.
  // They do not depend on which ladder rows exist.
  for (int i = 1; i <= 5 && show.isTable(); ++i)
    set_item_view(widget("item_show_" + std::to_string(i)), at(show, "prize_item1", i), static_cast<double>(at(show, "prize_num1", i)), true);
  ActPageList::fill(*this, "stage_list", static_cast<int>(configData.size()));
}

void ActTypeLCHL::drawRow(int i, qv::Widget* w) {
  const Value row = configData.get(int64_t{i});
  if (!w || !row.isTable()) return;
  const int64_t need = at(row, "condition_value", 1), id = row.get("module_type_id").asInt();
  // Type 89 shows the row's own text, escaped because the label takes markup. Other rows build it
  // from the day count: need 3 reads 累计充值3天.
  setText(w->getChild("label_des"), row.get("module_type").asInt() == 89
                                        ? core::AwardFormats::escapeMarkup(row.get("condition_show").asString())
                                        : "累计充值<font color=\"#e5b623\">" + std::to_string(need) + "</font>天");
  const bool claimed = moudleData.isTable() && moudleData.get(id).asInt() != 0;
  // With need 3, two recharge days leave the button greyed and three open it. A claimed row is
  // never claimable, however many days are reached.
  const bool claimable = !claimed && rechargeDays() >= need;
  claimButton(*this, w->getChild("btn_lq"), "btn_lab", claimed ? "已领取" : "领取奖励", claimable, claimable);
  // Bound again on each draw so that the handler carries the number of the row this widget shows
  // now.
  onClick<ActTypeLCHL>(*this, w->getChild("btn_lq"), [i](ActTypeLCHL& v) { v.claim(i); });
  if (qv::Widget* value = w->getChild("label_value")) value->setText(row.get("value").toText());
  for (int j = 1; j <= 4; ++j) {
    qv::Widget* tile = w->getChild("item_base1_" + std::to_string(j));
    if (!tile) continue;
    int64_t item = at(row, "prize_item", j);
    // Items of this type are swapped for the one getMainPlayerEquip returns. The visibility test
    // comes after the swap, so a lookup giving 0 hides the tile.
    if (item > 0 && BagController::get_sz_type(item) == LegendEquipConst::LEGEND_EQUIP_TYPE_RX)
      item = BagController::getMainPlayerEquip(item);
    tile->setVisible(item > 0);
    set_item_view(tile, item, static_cast<double>(at(row, "prize_num", j)));
  }
}

// Claimed under the window's own event (never another window's); only a reached row sends.
void ActTypeLCHL::claim(int i) {
  const Value row = configData.get(int64_t{i});
  if (!row.isTable()) return;
  const int64_t id = row.get("module_type_id").asInt();
  const bool claimed = moudleData.isTable() && moudleData.get(id).asInt() != 0;
  // Repeats drawRow's conditions on the data as it is at the tap, since it may have changed after
  // the row was drawn. Keep the two tests in step.
  if (claimed || rechargeDays() < at(row, "condition_value", 1)) return;
  ActPageRequest::send(ActPageRequest::eventOf(record_, "enoughEvent", actType), moduleId(), id);
}

// --- the limited-time privilege ---

void ActTypeXSTQ::ctor(const ViewOptions&) {
  viewType = 1;
  setViewShowType();
  setBasePic(std::vector<std::string>{"ui/jpg/bg_sxtq.jpg"});
  onClick<ActTypeXSTQ>(*this, widget("tq_active"), [](ActTypeXSTQ& v) { v.onBuy(); });
  onClick<ActTypeXSTQ>(*this, widget("btn_left"), [](ActTypeXSTQ& v) { v.changePage(1); });
  onClick<ActTypeXSTQ>(*this, widget("btn_right"), [](ActTypeXSTQ& v) { v.changePage(2); });
  changePage(0);  // pictures 1, 2, 3
  drawButton();
}

void ActTypeXSTQ::active(const ViewArgs& args) {
  BaseActView2::active(args);
  // The purchase may have gone through since the button was last drawn.
  drawButton();
}

void ActTypeXSTQ::addAllGlobalEventHandler() {
  addGlobalEventHandler(core::Event::ModuleInfoChange, [this](const Value& e) {
    // This is how the button turns after a purchase: onBuy leaves it alone, and the change of the
    // privilege module's data redraws it.
    if (e.get("type").asInt() == MT::MODULE_TYPE_PRIVILEGE) drawButton();
  });
}

// Read from the player's module data and not from the page's record, so it can already be asked in
// the constructor, before any record has been drawn.
bool ActTypeXSTQ::bought() {
  return MainPlayData::instance().getModuleData(MT::MODULE_TYPE_PRIVILEGE).get(PC::XSTQ_BOUGHT_KEY).asInt() > 0;
}

// The price shown is the price asked: the row's current price, else the privilege table's.
int64_t ActTypeXSTQ::price() const {
  // condition_value1 is read here as a single number, unlike condition_value, which is a list.
  // With no row, or a value of 0, the table's price is used.
  const int64_t own = rowsOf(configData).get(1).get("condition_value1").asInt();
  return own > 0 ? own : tequanController::buyAllPrice();
}

void ActTypeXSTQ::drawButton() {
  const bool done = bought();
  qv::Widget* btn = widget("tq_active");
  if (btn) setWidgetEnabled(btn, !done);
  if (qv::Widget* lab = btn ? btn->getChild("btn_lab") : nullptr) {
    // The label is a picture, so its state is shown by swapping files and greying, not by text.
    lab->setPicture(done ? "tq_yjh.png" : "one_act.png");
    lab->setGrey(done);
  }
}

void ActTypeXSTQ::_updateViewInfo(int type, const Value& record) {
  BaseActView2::_updateViewInfo(type, record);
  const Value row = rowsOf(configData).get(1);
  if (act_des) act_des->setText(core::AwardFormats::escapeMarkup(row.get("des").asString()));
  const double end = static_cast<double>(GameData::instance().getDaoQiTime(7));
  // An end time at or before the server's clock, 0 included, reads as already returned.
  setText(widget("tq_release_time"), end > GameData::instance().getCurServerTime()
                                         ? "返还时间:" + core::Time::getRemainTime5(end)
                                         : std::string("返还时间:已返还"));
  setText(widget("tq_yj"), std::to_string(at(row, "condition_value", 1)));
  // This label and the next both take price(), the same amount onBuy compares with the player's
  // gold, so the figures shown and the figure checked cannot drift apart.
  setText(widget("tq_xj"), std::to_string(price()));
  setText(widget("tq_fh"), std::to_string(price()));
  drawButton();
}

void ActTypeXSTQ::onBuy() {
  if (bought()) return;
  TipController& tips = TipController::instance();
  // Gold equal to the price is enough. A player who is short gets the recharge tip and never sees
  // the confirmation.
  if (MainPlayData::instance().getGold() < static_cast<double>(price())) {
    tips.showCZTips();
    return;
  }
  // The confirm callback captures nothing from the page, so it does not depend on the page still
  // being open when the player answers.
  tips.showConfirm("提示", "是否确定购买<font color = '#00FF00'>全部特权</font>", "确定", "取消",
                   [] { tequanController::send_quick_buy_privilege(); }, nullptr);
}

void ActTypeXSTQ::changePage(int id) {
  // 1 steps back, any other non-zero value steps forward, and 0 only redraws. The two lines below
  // wrap the result into 1 to 3, so stepping back from 1 gives 3.
  if (id != 0) index_ += id == 1 ? -1 : 1;
  if (index_ < 1) index_ = 3;
  if (index_ > 3) index_ = 1;
  for (int i = 1; i <= 3; ++i) {
    // Slot i shows the picture i places after index_. Index 1 gives pictures 2, 3, 1 and index 3
    // gives 1, 2, 3. The sum is at most 6, so subtracting 3 once is enough.
    int n = index_ + i;
    if (n > 3) n -= 3;
    if (qv::Widget* pic = widget("tq_img_" + std::to_string(i))) pic->setPicture("ui/jpg/bg_sxtq_" + std::to_string(n) + ".png");
  }
}

}  // namespace game
