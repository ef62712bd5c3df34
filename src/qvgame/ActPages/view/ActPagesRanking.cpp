// The open-server window's cumulative recharge ladder and spending ranking.
#include <cstdio>
#include <string>

#include "config/MagicData.h"
#include "core/uiutil/Badges.h"
#include "qvgame/ActManager/ActManagerController.h"
#include "qvgame/LegendEquip/constData/LegendEquipConst.h"
#include "qvgame/bag/BagController.h"
#include "qvgame/hud/TransportUtil.h"
#include "core/UIDefine.h"
#include "core/uiutil/AwardFormats.h"
#include "qvgame/ActManager/constData/ActManagerConsts.h"
#include "qvgame/ActPages/constData/ActPagesConst.h"
#include "qvgame/ActPages/view/ActPages.h"
#include "qvgame/OpenServerAct/OpenServerActController.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "qvgame/rank/RankController.h"
#include "qvgame/rank/constData/RankConst.h"
#include "qvgame/tip/TipController.h"
#include "platform/qv/NumberFont.h"

namespace game {

// Recharge and spending pages of the activity window, each drawn from the record its
// _updateViewInfo receives. A page stores what it needs from the record, then fills its rows or
// fixed tiles from configData. Pages with a list bind drawRow in ctor, and ActPageList::fill then
// sets how many rows there are. Row states are worked out from the stored record both when drawing
// and when a tap arrives, so label, button and request follow the same numbers. The spending
// ranking also listens for global events, because its names and its own total arrive apart from
// the record.
CLIENT_REGISTER_VIEW("qvgame.ActPages.view.ActTypeLJCZ", ActTypeLJCZ);
CLIENT_REGISTER_UI("ActTypeLJCZ", {.filename = "qvgame.ActPages.view.ActTypeLJCZ", .ctrl = "ActManagerController"});
CLIENT_REGISTER_VIEW("qvgame.ActPages.view.ActTypeXFPM", ActTypeXFPM);
CLIENT_REGISTER_UI("ActTypeXFPM", {.filename = "qvgame.ActPages.view.ActTypeXFPM", .ctrl = "ActManagerController"});

namespace {
using core::Value;
namespace MT = GameConsts::MODULE_TYPE;
namespace AC = ActManagerConsts;
// Used for the query, the event filter and the player's own place alike. If these three differed,
// the answer to the query would be ignored by the handler.
constexpr int64_t kConsume = RankConst::RANK_TYPE::RANK_TYPE_START_CONSUME_ORDER;
void setText(qv::Widget* w, const std::string& t) {
  if (w) w->setText(t);
}
// Reads entry i of a list held in a field of the row. The prize and condition lists read through
// it start at 1, so callers pass 1 for the first entry.
int64_t at(const Value& row, const char* field, int64_t i) { return row.get(field).get(i).asInt(); }
}  // namespace

// --- the cumulative recharge ladder ---

std::string ActTypeLJCZ::yuan(int64_t cents) {
  // Whole amounts print without a decimal part and others keep only the digits they need: 1200
  // becomes "12" and 1250 becomes "12.5".
  if (cents % 100 == 0) return std::to_string(cents / 100);
  char buf[32];
  std::snprintf(buf, sizeof buf, "%g", static_cast<double>(cents) / 100.0);
  return buf;
}

void ActTypeLJCZ::ctor(const ViewOptions&) {
  viewType = 3;
  ActPageList::bind(*this, "stage_list", [](BaseView& v, int i, qv::Widget* row) { static_cast<ActTypeLJCZ&>(v).drawRow(i, row); });
}

void ActTypeLJCZ::active(const ViewArgs& args) {
  BaseActView2::active(args);
  initView();
  setBasePic(std::vector<std::string>{"ui/jpg/Act_DJDL.jpg", "act_kuang.png"});
}

// The open-server total is the family's; other windows bring theirs in the record.
int64_t ActTypeLJCZ::total() const {
  // Both sources count in cents, since drawRow compares the result with condition_value and passes
  // both through yuan. Without a controller the open-server window falls back to the record's own
  // number.
  if (actType == AC::OPENSERVER_ACT_TYPE)
    if (OpenServerActController* f = OpenServerActController::instance()) return f->getCurMoneyRecharge(1);
  return rechargeNum_;
}

void ActTypeLJCZ::_updateViewInfo(int type, const Value& record) {
  BaseActView2::_updateViewInfo(type, record);
  // Stored before the list is filled, because each row calls total() while it is drawn.
  rechargeNum_ = record.get("rechargeNum").asInt();
  ActPageList::fill(*this, "stage_list", configData.isTable() ? static_cast<int>(configData.size()) : 0, true);
}

void ActTypeLJCZ::drawRow(int i, qv::Widget* w) {
  const Value row = configData.isTable() ? configData.get(int64_t{i}) : Value();
  if (!w || !row.isTable()) return;
  const int64_t need = at(row, "condition_value", 1), id = row.get("module_type_id").asInt(), have = total();
  const Value flag = moudleData.isTable() ? moudleData.get(id) : Value();
  // The claimed flag may come as the number 1 or as the text "1". A missing flag, or a different
  // value, counts as not claimed.
  const bool claimed = !flag.isNil() && (flag.isNumber() ? flag.asInt() == 1 : flag.toText() == "1");
  if (qv::Widget* btn = w->getChild("btn_lq")) {
    setText(btn->getChild("btn_lab"), claimed ? "已领取" : "领取奖励");
    // Reaching the target exactly is enough: with need 5000 and have 5000 the row shows 50/50 and
    // the button is enabled, until the claimed flag comes in.
    setWidgetEnabled(btn, !claimed && have >= need);
    // Carries the row's module_type_id rather than its list place i. The claimed flag above is
    // looked up by the same id, so the two must not be mixed.
    btn->setIntParam("module_index", id);
    // The handler tests the sender's enabled state again, so a tap on a claimed or unreached row
    // sends no request even if the click event still arrives.
    bindEvent(btn, "Clicked", [](BaseView& v, const qv::EventArgs& a) {
      if (a.sender && a.sender->isEnabled()) static_cast<ActTypeLJCZ&>(v).req_get_award(a);
    }, true);
  }
  for (int j = 1; j <= 4; ++j) set_item_view(w->getChild("item_base1_" + std::to_string(j)), at(row, "prize_item", j),
                                             static_cast<double>(at(row, "prize_num", j)));
  setText(w->getChild("lab_des"), "累计充值" + yuan(need) + "元");
  // The colour uses the same comparison as the button, green from the target upwards and red below
  // it, so the progress text and the button cannot disagree about a row being reached.
  setText(w->getChild("lab_release"), std::string("<font align='center' color='") + (have >= need ? "#09c300" : "#e00000") + "'>(" +
                                           yuan(have) + "/" + yuan(need) + ")</font>");
  setText(w->getChild("value"), row.get("value").toText());
}

// --- the spending ranking ---

void ActTypeXFPM::ctor(const ViewOptions&) {
  setViewType(1);
  setBasePic("ui/jpg/kfjjBg.jpg");
}

void ActTypeXFPM::active(const ViewArgs& args) {
  BaseActView2::active(args);
  // A skill missing from the tables leaves its icon and text empty.
  const Value skill = ConfigManager::getMagic(ActPagesConst::SCZB_SKILL_ID);
  // The skill entry may be a table of levels or the level's data itself. If entry 1 is a table it
  // is taken as the level to show, otherwise the entry is used directly.
  const Value lv = skill.isTable() && skill.get(1).isTable() ? skill.get(1) : skill;
  if (qv::Widget* icon = widget("s_skillIcon"); icon && lv.isTable()) icon->setPicture(lv.get("icon").asString());
  // Only the table's description is escaped, as it is placed inside markup. The fixed tags around
  // it have to stay unescaped to colour the text.
  setText(widget("skillDest"), lv.isTable() ? "<font color='#00ff00'>黄金屠龙刀</font><font color='#ff00ff'>专属技能</font><br/><font >" +
                                                  core::AwardFormats::escapeMarkup(lv.get("desc").asString()) + "</font>"
                                            : "");
}

// Both events are shared by other modules and rankings, so each handler checks the type first. The
// module event redraws only the player's own total, the ranking event only the names and the
// player's place.
void ActTypeXFPM::addAllGlobalEventHandler() {
  addGlobalEventHandler(core::Event::ModuleInfoChange, [this](const Value& e) {
    if (e.get("type").asInt() == MT::MODULE_TYPE_START_SERVER_ORDER) drawOwnSpending();
  });
  addGlobalEventHandler(core::Event::RankDataChange2, [this](const Value& e) {
    if (e.get("rank_type").asInt() == kConsume) drawNames(e);
  });
}

void ActTypeXFPM::_updateViewInfo(int type, const Value& record) {
  BaseActView2::_updateViewInfo(type, record);
  // Only asks for the ranking; the names are not drawn here. They appear when a RankDataChange2
  // event for kConsume reaches drawNames, while the prizes below are drawn at once from
  // configData.
  if (RankController* rc = RankController::instance()) rc->query_rank_info(kConsume, 1, 10);
  for (int i = 1; i <= 4; ++i) {
    qv::Widget* w = widget("item_" + std::to_string(i));
    const Value row = configData.isTable() ? configData.get(int64_t{i}) : Value();
    if (!w || !row.isTable()) continue;
    setText(w->getChild("condition"), "(" + row.get("condition_show").asString() + ")");
    setText(w->getChild("lab_num"), row.get("value").toText());
    // A lone prize goes into the second tile and the first is hidden. In row 3, one prize lands in
    // item_base3_2, while two prizes fill item_base3_1 and item_base3_2 in order. A third prize
    // would not be shown.
    const bool single = row.get("prize_item").size() < 2;
    const std::string prefix = "item_base" + std::to_string(i) + "_";
    if (qv::Widget* t1 = w->getChild(prefix + "1")) {
      t1->setVisible(!single);
      if (!single) set_item_view(t1, at(row, "prize_item", 1), static_cast<double>(at(row, "prize_num", 1)), true);
    }
    set_item_view(w->getChild(prefix + "2"), at(row, "prize_item", single ? 1 : 2), static_cast<double>(at(row, "prize_num", single ? 1 : 2)),
                  true);
  }
  drawOwnSpending();
}

// The names of places 1 to 3 as the ranking's answer has them (other players' text, escaped).
void ActTypeXFPM::drawNames(const Value& record) {
  const Value names = record.get("name"), orders = record.get("order");
  for (size_t j = 1; names.isTable() && j <= names.size(); ++j) {
    // Names and orders are parallel lists, so the place comes from the orders and not from the
    // position j. With orders 2, 1 the first name goes to item_2 and the second to item_1. Without
    // an orders table the place is 0 and the name is skipped.
    const int64_t place = orders.isTable() ? orders.get(static_cast<int64_t>(j)).asInt() : 0;
    if (place < 1 || place > 3) continue;
    const std::string name = names.get(static_cast<int64_t>(j)).asString();
    // An empty name shows the vacant-place text. The colour tags are added after escaping, so
    // markup characters inside a player's name cannot alter the label.
    const std::string shown = name.empty() ? "虚位以待" : core::AwardFormats::escapeMarkup(name);
    if (qv::Widget* w = widget("item_" + std::to_string(place)))
      setText(w->getChild("rank_name"), place == 1 ? "<font align='center' color='#ffcd07'>" + shown + "</font>"
                                                   : "<font color='#ffcd07'>" + shown + "</font>");
  }
  RankController* rc = RankController::instance();
  // The player's own place comes from the RankController and not from the record, so it can be
  // shown even when it lies outside the three drawn places. No value means not ranked.
  const std::optional<int64_t> mine = rc ? rc->getMyRankOrder(kConsume) : std::nullopt;
  setText(widget("rank"), mine ? std::to_string(*mine) : "尚未入榜");
}

void ActTypeXFPM::drawOwnSpending() {
  // The total is entry 0 of the module's data, read afresh on each call. That lets the event
  // handler and _updateViewInfo share this method without passing a number.
  setText(widget("level"), std::to_string(MainPlayData::instance().getModuleData(MT::MODULE_TYPE_START_SERVER_ORDER).get(int64_t{0}).asInt()));
}

}  // namespace game

// --- the general ladder ---

namespace game {

CLIENT_REGISTER_VIEW("qvgame.ActPages.view.ActTypeMRCZ", ActTypeMRCZ);
CLIENT_REGISTER_UI("ActTypeMRCZ", {.filename = "qvgame.ActPages.view.ActTypeMRCZ", .ctrl = "ActManagerController"});

void ActTypeMRCZ::ctor(const ViewOptions&) {
  ActPageList::bind(*this, "stage_list", [](BaseView& v, int i, qv::Widget* row) { static_cast<ActTypeMRCZ&>(v).drawRow(i, row); });
}

void ActTypeMRCZ::active(const ViewArgs& args) {
  BaseActView2::active(args);
  viewType = 3;
  initView();
  setBasePic("ui/jpg/a_kfhd_ht_1.jpg");
}

int64_t ActTypeMRCZ::valueOf(const Value& row) const {
  const Value values = record_.get("valueTab");
  if (!values.isTable()) return 0;
  // One value under key 1 for every row, or one per row by its id.
  const auto t = values.asTable();
  // With at most one key the value under key 1 serves all rows: a lone 300 under key 1 gives 300
  // everywhere. With keys 5 and 6 holding 10 and 20, the row whose id is 6 gets 20.
  if (!t || t->sortedKeys().size() <= 1) return values.get(int64_t{1}).asInt();
  return values.get(row.get("module_type_id").asInt()).asInt();
}

// Returns 1 for claimable, 2 for below target or no such row, and 3 for claimed. The claimed flag
// is tested before the value, so a claimed row stays 3 even if its value is under the target.
// ActTypeLCDL numbers its states differently, so the two sets are not interchangeable.
int ActTypeMRCZ::stateOf(int i) const {
  const Value row = configData.isTable() ? configData.get(int64_t{i}) : Value();
  if (!row.isTable()) return 2;
  const Value got = record_.get("getStateTab");
  const bool claimed = got.isTable() && got.get(row.get("module_type_id").asInt()).asInt() == 1;
  if (claimed) return 3;
  return valueOf(row) >= at(row, "condition_value", 1) ? 1 : 2;
}

void ActTypeMRCZ::_updateViewInfo(int type, const Value& record) {
  BaseActView2::_updateViewInfo(type, record);
  // Kept because drawRow, stateOf and claim read it later, the last one only when a tap arrives.
  // It has to be set before the fill, or rows would be drawn from the previous record.
  record_ = record;
  const Value showNum = record.get("showNum");
  // The title background and the number exclude each other: a record with showNum shows the number
  // and hides the background, one without it does the reverse.
  if (qv::Widget* bar = widget("titleBG")) bar->setVisible(showNum.isNil());
  if (qv::Widget* num = widget("rcNum")) {
    num->setVisible(!showNum.isNil());
    num->setText(showNum.isNil() ? "" : showNum.toText());
  }
  setText(widget("title"), record.get("titleText").toText());
  ActPageList::fill(*this, "stage_list", configData.isTable() ? static_cast<int>(configData.size()) : 0);
}

void ActTypeMRCZ::drawRow(int i, qv::Widget* w) {
  const Value row = configData.isTable() ? configData.get(int64_t{i}) : Value();
  if (!w || !row.isTable()) return;
  const int64_t value = valueOf(row), need = at(row, "condition_value", 1);
  const int state = stateOf(i);
  // Chooses how the condition is shown: 2, also the default, shows the text and 1 the picture.
  // Another value hides both.
  const int64_t showType = record_.get("showType").isNil() ? 2 : record_.get("showType").asInt();
  if (qv::Widget* des = w->getChild("label_des")) {
    des->setVisible(showType == 2);
    // Only the configured sentence is escaped. The progress part is markup made by setTextColorExp
    // and would show its tags if it were escaped too; if no coloured text comes back, the progress
    // is left out.
    des->setText(core::AwardFormats::escapeMarkup(row.get("condition_show").asString()) +
                 core::AwardFormats::setTextColorExp("(" + std::to_string(value) + "/" + std::to_string(need) + ")", value >= need)
                     .value_or(""));
  }
  if (qv::Widget* pic = w->getChild("img_des")) pic->setVisible(showType == 1);
  qv::setNumberText(w->getChild("needNum"), qv::numberfont::kRecharge, std::to_string(need) + "y");
  const Value notEnough = record_.get("notEnoughText");
  std::string below = "未达成";
  if (notEnough.isTable() && notEnough.size() > 0) {
    // Several texts are matched to rows by place, so row 3 takes the third; a single text serves
    // all rows. An entry that is not a string leaves the default text standing.
    const Value t = notEnough.size() > 1 ? notEnough.get(int64_t{i}) : notEnough.get(int64_t{1});
    if (t.isString()) below = t.asString();
  }
  const Value enough = record_.get("enoughText");
  if (qv::Widget* btn = w->getChild("btn_lq")) {
    // The row may be drawn again after its state has changed, so the old flash is taken off first
    // and added back only for state 1. Otherwise a row just claimed would go on flashing.
    core::Badges::removeFlashEffect(btn);
    setText(btn->getChild("btn_lab"), state == 1 ? (enough.isString() ? enough.asString() : "可领取") : state == 2 ? below : "已领取");
    // Enabled below the target as well, because a tap there follows the link to reach it. Only a
    // claimed row is disabled.
    setWidgetEnabled(btn, state != 3);
    if (state == 1) core::Badges::addFlashEffect(btn);
    btn->setIntParam("index", i);
    btn->setIntParam("module_index", row.get("module_type_id").asInt());
    // Captures just the place i. claim looks up the row and its state again at the tap, so a
    // record that arrived after the drawing is respected.
    bindEvent(btn, "Clicked", [i](BaseView& v, const qv::EventArgs&) { static_cast<ActTypeMRCZ&>(v).claim(i); });
  }
  if (qv::Widget* v = w->getChild("label_value")) v->setText(row.get("value").toText());
  for (int j = 1; j <= 6; ++j) {
    qv::Widget* tile = w->getChild("item_base1_" + std::to_string(j));
    if (!tile) continue;
    int64_t item = at(row, "prize_item", j);
    // Items of this type stand for a piece that depends on the player, so getMainPlayerEquip
    // supplies the item to show. The result is tested again below, and the tile is hidden if it is
    // not above 0.
    if (item > 0 && BagController::get_sz_type(item) == LegendEquipConst::LEGEND_EQUIP_TYPE_RX) item = BagController::getMainPlayerEquip(item);
    tile->setVisible(item > 0);
    set_item_view(tile, item, static_cast<double>(at(row, "prize_num", j)));
  }
}

// A reached row claims under the record's event (else the tab's); a row below its
// target follows the record's way to reach it; a claimed row does nothing.
void ActTypeMRCZ::claim(int i) {
  const Value row = configData.isTable() ? configData.get(int64_t{i}) : Value();
  if (!row.isTable()) return;
  const int state = stateOf(i);
  ActManagerController* mgr = ActManagerController::instance();
  if (state == 1)
    ActPageRequest::send(ActPageRequest::eventOf(record_, "enoughEvent", actType), mgr ? mgr->getCurMoudleIndex() : 0,
                         row.get("module_type_id").asInt());
  else if (state == 2) {
    // The way to reach a row: one link for every row, or one per row by its id.
    const Value byId = record_.get("notEnoughLinks");
    // A table of links takes precedence: a row whose id is missing from it does nothing and does
    // not fall back to the single link.
    const Value link = byId.isTable() ? byId.get(row.get("module_type_id").asInt()) : record_.get("notEnoughLink");
    if (link.isString() && !link.asString().empty()) TransportUtil::instance().split_event_by_str(link.asString());
  }
}

}  // namespace game

// --- the accumulated-recharge gifts ---

namespace game {

CLIENT_REGISTER_VIEW("qvgame.ActPages.view.ActTypeLCDL", ActTypeLCDL);
CLIENT_REGISTER_UI("ActTypeLCDL", {.filename = "qvgame.ActPages.view.ActTypeLCDL", .ctrl = "ActManagerController"});

void ActTypeLCDL::ctor(const ViewOptions&) {
  ActPageList::bind(*this, "stage_list", [](BaseView& v, int i, qv::Widget* row) { static_cast<ActTypeLCDL&>(v).drawRow(i, row); });
}

void ActTypeLCDL::active(const ViewArgs& args) {
  BaseActView2::active(args);
  viewType = 3;
  initView();
  setBasePic("ui/jpg/a_kfhd_ht_1.jpg");
  if (qv::Widget* t = widget("s_tips")) t->setText("活动期间累计充值:");
}

// Returns 0 for below target or no such row, 1 for claimable and 2 for claimed. The target is
// tested first, so a claimed flag counts only once the total is reached. With target 100 and total
// 100, a flag of 0 gives 1 and a nonzero flag gives 2.
int ActTypeLCDL::stateOf(int i) const {
  const Value row = configData.isTable() ? configData.get(int64_t{i}) : Value();
  if (!row.isTable()) return 0;
  if (record_.get("rechargeNum").asInt() < row.get("condition_value").get(int64_t{1}).asInt()) return 0;
  const Value got = record_.get("getStateTab");
  return got.isTable() && got.get(row.get("module_type_id").asInt()).asInt() != 0 ? 2 : 1;
}

void ActTypeLCDL::_updateViewInfo(int type, const Value& record) {
  BaseActView2::_updateViewInfo(type, record);
  record_ = record;
  // The amount is whole yuan here and is printed as it stands, unlike ActTypeLJCZ, whose totals
  // are cents and go through yuan.
  if (qv::Widget* n = widget("s_numLab")) n->setText(std::to_string(record.get("rechargeNum").asInt()) + "元");
  ActPageList::fill(*this, "stage_list", configData.isTable() ? static_cast<int>(configData.size()) : 0);
}

void ActTypeLCDL::drawRow(int i, qv::Widget* w) {
  const Value row = configData.isTable() ? configData.get(int64_t{i}) : Value();
  if (!w || !row.isTable()) return;
  for (const char* hidden : {"redImg", "remainLab"})
    if (qv::Widget* h = w->getChild(hidden)) h->setVisible(false);
  const int64_t need = row.get("condition_value").get(int64_t{1}).asInt(), have = record_.get("rechargeNum").asInt();
  setText(w->getChild("label_des"), "活动期间累计充值" + std::to_string(need) + "元可领取" +
                                        core::AwardFormats::setTextColorExp(
                                            "(" + std::to_string(have) + "/" + std::to_string(need) + ")", have >= need)
                                            .value_or(""));
  const int state = stateOf(i);
  if (qv::Widget* btn = w->getChild("btn_lq")) {
    core::Badges::removeFlashEffect(btn);
    setText(btn->getChild("btn_lab"), state == 0 ? "前往充值" : state == 1 ? "领 取" : "已领取");
    // Below the target the button stays enabled, since its tap leads to the recharge window
    // through claim.
    setWidgetEnabled(btn, state != 2);
    if (state == 1) core::Badges::addFlashEffect(btn);
    btn->setIntParam("state", state);
    btn->setIntParam("module_index", row.get("module_type_id").asInt());
    bindEvent(btn, "Clicked", [i](BaseView& v, const qv::EventArgs&) { static_cast<ActTypeLCDL&>(v).claim(i); });
  }
  for (int j = 1; j <= 6; ++j) {
    qv::Widget* tile = w->getChild("item_base1_" + std::to_string(j));
    if (!tile) continue;
    const int64_t item = at(row, "prize_item", j);
    tile->setVisible(item > 0);
    set_item_view(tile, item, static_cast<double>(at(row, "prize_num", j)));
  }
}

// Below target the recharge window; claimed nothing; a reached row is claimed
// under the merge weeks' gift event once the bag has room.
void ActTypeLCDL::claim(int i) {
  const Value row = configData.isTable() ? configData.get(int64_t{i}) : Value();
  if (!row.isTable()) return;
  const int state = stateOf(i);
  if (state == 0) return TransportUtil::instance().split_event_by_str("@use,3,1002,0");
  if (state == 2) return;
  // Checked only for a claimable row, after the other states have returned, so a full bag does not
  // keep a player below the target from reaching the recharge window.
  if (BagController::pakageIsFull()) return TipController::instance().showTip("你背包已满，请整理");
  ActManagerController* mgr = ActManagerController::instance();
  ActPageRequest::send(ActManagerConsts::HFHD_ACT_TYPE_MODULE_TYPE4, mgr ? mgr->getCurMoudleIndex() : 0,
                       row.get("module_type_id").asInt());
}

}  // namespace game

// --- the recharge multiplier ---

namespace game {

CLIENT_REGISTER_VIEW("qvgame.ActPages.view.ActTypeCZDB", ActTypeCZDB);
CLIENT_REGISTER_UI("ActTypeCZDB", {.filename = "qvgame.ActPages.view.ActTypeCZDB", .ctrl = "ActManagerController"});

void ActTypeCZDB::ctor(const ViewOptions&) {
  if (qv::Widget* b = widget("getBtn"))
    bindEvent(b, "Clicked", [](BaseView& v, const qv::EventArgs& a) { static_cast<ActTypeCZDB&>(v).getBtnFunc(a); });
  if (qv::Widget* b = widget("superBtn"))
    bindEvent(b, "Clicked", [](BaseView& v, const qv::EventArgs& a) { static_cast<ActTypeCZDB&>(v).superBtnFunc(a); });
}

void ActTypeCZDB::active(const ViewArgs& args) {
  BaseActView2::active(args);
  viewType = 3;
  initView();
  setBasePic("ui/jpg/a_kfhd_ht_1.jpg");
  // Cleared at each opening and set by the first record after it. Later records then refresh only
  // the states and texts and leave the prize tiles alone.
  drawn_ = false;
}

void ActTypeCZDB::_updateViewInfo(int type, const Value& record) {
  BaseActView2::_updateViewInfo(type, record);
  // Both states use 2 for claimable and 3 for claimed. With 1 the daily reward cannot be taken
  // yet, while the seven-day button leads to the recharge window instead.
  toState_ = record.get("toState").asInt(1);
  superState_ = record.get("superState").asInt(1);
  const int64_t days = record.get("rechargeDay").asInt(0);
  if (qv::Widget* b = widget("superBtn")) b->setGrey(superState_ == 3);
  setText(widget("superLab"), superState_ == 1 ? "前往充值" : superState_ == 2 ? "领取奖励" : "已领取");
  setText(widget("mulLab"), std::to_string(multiplier(days, toState_)) + "倍");
  if (qv::Widget* b = widget("getBtn")) b->setGrey(toState_ == 1 || toState_ == 3);
  setText(widget("getLab"), toState_ == 3 ? "已领取" : "领取奖励");
  setText(widget("dayLab"), "<font align='center'>充值天数:<font color='" + std::string(days >= 7 ? "#00ff00" : "#ff0000") + "'>" +
                                std::to_string(days) + "/7</font></font>");
  if (drawn_) return;
  drawn_ = true;
  // The prizes once per opening: the daily reward's four tiles and the seven-day reward.
  const Value row = configData.isTable() && configData.get("prize_item").isNil() ? configData.get(int64_t{1}) : configData;
  for (int i = 1; i <= 4 && row.isTable(); ++i) {
    const int64_t item = at(row, "prize_item", i);
    if (item > 0) set_item_view(widget("itemBase" + std::to_string(i)), item, static_cast<double>(row.get("prize_num").get(int64_t{i}).asInt(1)));
  }
  // The seven-day reward has its own pair of lists, prize_item1 and prize_num1, of which only the
  // first entry is shown.
  if (row.isTable() && at(row, "prize_item1", 1) > 0)
    set_item_view(widget("reward"), at(row, "prize_item1", 1), static_cast<double>(row.get("prize_num1").get(int64_t{1}).asInt(1)), true);
}

void ActTypeCZDB::getBtnFunc(const qv::EventArgs& a) {
  // Decides by the stored state and not by the button's grey look, so only state 2 sends a
  // request.
  if (toState_ == 2) req_get_award(a);
}

void ActTypeCZDB::superBtnFunc(const qv::EventArgs& a) {
  // State 1 opens the same target as ActTypeLCDL's unreached rows, state 2 claims, and state 3
  // falls through without doing anything.
  if (superState_ == 1) return TransportUtil::instance().split_event_by_str("@use,3,1002,0");
  if (superState_ == 2) req_get_award(a);
}

}  // namespace game
