/*
 * Shows one summons with the entry conditions of its map and sends the player's answer. active
 * copies the record from the controller, and from then on the buttons work on that copy while the
 * controller's tick pushes in the time left through setLeftTime. Both answers send their message,
 * have the controller clear the stored summons and close the window. getReqCondition serves twice:
 * its text fills the window, and its refusal blocks the go button.
 */
#include "qvgame/callItem/view/callMemberView.h"

#include "config/ItemData.h"
#include "core/UIDefine.h"
#include "core/UIUtil.h"
#include "core/managers/ConfigManager.h"
#include "core/net/Network.h"
#include "core/utils/Time.h"
#include "core/utils/Utility.h"
#include "qvgame/bag/BagController.h"
#include "qvgame/callItem/callItemController.h"
#include "qvgame/global/model/GameData.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "qvgame/killer/killerController.h"
#include "qvgame/tip/TipController.h"

namespace game {

CLIENT_REGISTER_VIEW("qvgame.callItem.view.callMemberView", callMemberView);
CLIENT_REGISTER_UI("callMemberView", {.filename = "qvgame.callItem.view.callMemberView", .ctrl = "callItemController", .order = core::UI_ORDER_FRAME});

namespace {
using core::Value;
constexpr const char* kMet = "#00ff00";
constexpr const char* kUnmet = "#ff0000";

std::string fill(const std::string& pattern, const std::vector<std::string>& args) {
  return core::utility::fillPlaceholders(pattern, args);
}
std::string n(int64_t v) { return std::to_string(v); }
std::string two(int64_t v) { return v < 10 ? "0" + n(v) : n(v); }
}  // namespace

void callMemberView::declareClassValues(core::ClassValues& v) { v.set("UI_FILENAME", "ui/callMemberView.ui"); }

void callMemberView::active(const ViewArgs& args) {
  BaseMiniView::active(args);
  // A missing or non-numeric argument opens the window as the team view.
  viewId_ = args.empty() || !args.front().isNumber() ? callItemController::kTeamView
                                                     : static_cast<int>(args.front().asInt());
  if (callItemController* c = callItemController::instance()) record_ = c->getShowInfoByViewId(viewId_);
  if (qv::Widget* title = widget("title")) title->setText(record_.type == callItemModel::kTeam ? "队伍召唤" : "行会召唤");
  const Value map = ConfigManager::getConfig("MapData", Value(record_.mapId));
  const std::string mapName = map.isTable() ? map.get("name").toText() : "";
  if (qv::Widget* content = widget("content"))
    content->setText(fill("<font align = 'center' ><font color='#ff0000'>%s</font>在<font color='#55ff00'>%s</font>"
                          "求救，是否立即前往？</font>",
                          {record_.name, mapName}));
  if (qv::Widget* req = widget("s_rep_txt")) req->setText(getReqCondition(record_.mapId).text);
  bindEvent(widget("closeBtn"), "Clicked", [](BaseView& v, const qv::EventArgs&) { v.close(); });
  bindEvent(widget("btn1"), "Clicked", [](BaseView& v, const qv::EventArgs&) { static_cast<callMemberView&>(v).on_btn1_click(); });
  bindEvent(widget("btn2"), "Clicked", [](BaseView& v, const qv::EventArgs&) { static_cast<callMemberView&>(v).on_btn2_click(); });
}

void callMemberView::setLeftTime(double seconds) {
  const core::Time::DHMS t = core::Time::getDHMSByTime(seconds);
  // Only minutes and seconds are shown, each padded to two digits: 2 minutes and 5 seconds read
  // "02:05内有效".
  if (qv::Widget* label = widget("c_time"))
    label->setText(two(t.minutes) + ":" + two(static_cast<int64_t>(t.seconds)) + "内有效");
}

void callMemberView::on_btn1_click() {
  // The refusal carries the id in a list, while respon_call below sends the bare id. record_ is
  // the window's own copy, so clearing the model's record afterwards does not disturb it.
  core::Network::instance().sendMsg("refuse_call", {Value::array({Value(record_.id)})});
  if (callItemController* c = callItemController::instance()) c->clearRecordByViewId(viewId_);
  close();
}

void callMemberView::on_btn2_click() {
  // The conditions are worked out again at the click, since level, items or server time may have
  // changed since the window opened. A refusal shows a tip and leaves both the window and the
  // summons in place.
  const Condition cond = getReqCondition(record_.mapId);
  if (!cond.refusal.empty()) return TipController::instance().showTip(cond.refusal);
  core::Network::instance().sendMsg("respon_call", {Value(record_.id)});
  if (callItemController* c = callItemController::instance()) c->clearRecordByViewId(viewId_);
  close();
}

// Runs the checks in a fixed order: level, VIP, god-killer level, item, token, curse. Each failing
// check overwrites the refusal, so the last one is what the player reads, while the text keeps a
// coloured line for each condition that has one. A map without a BossData row gives empty text and
// no refusal, so it blocks nothing.
callMemberView::Condition callMemberView::getReqCondition(int64_t mapId) {
  Condition out;
  const Value row = ConfigManager::getConfig("BossData", Value(mapId));
  if (!row.isTable()) return out;
  const MainPlayData& me = MainPlayData::instance();
  const int64_t level = me.getAllLevel();
  const int64_t reqLevel = row.get("req_level").asInt();
  const int64_t type = row.get("type").asInt();
  const int64_t minC = row.get("min_condition").asInt(), maxC = row.get("max_condition").asInt();
  const int64_t maxOpen = row.get("max_open").asInt();
  const int64_t openDay = GameData::instance().getServerStartDay();
  const Value bossModule = me.getModuleData(GameConsts::MODULE_TYPE::MODULE_TYPE_BIND_MAP_BOSS);
  auto colour = [](bool met) { return std::string(met ? kMet : kUnmet); };
  std::string levelLine, vipLine, tokenLine, curseLine, itemLine;

  // A req_level below 1000 is a plain minimum with its own line. From 1000 up it becomes a band
  // the level must lie in, which gives a refusal but no line in the text.
  if (reqLevel < 1000) {
    const bool met = level >= reqLevel;
    levelLine = fill("等级：<font color='%s'>%s</font><br/>", {colour(met), n(reqLevel)});
    if (!met) out.refusal = "等级不足，无法进入地图";
  } else {
    int64_t low = reqLevel, high = reqLevel;
    // Types 4 and 8 use min_condition and max_condition for other checks further down, so for them
    // the band stays at req_level alone. For other types, req_level 1001 with a minimum of 1003
    // and a maximum of 1005 admits levels 1003 to 1005.
    if (type != 4 && type != 8) {
      if (minC > 1000) low = minC;
      if (maxC > 1000) high = maxC;
    }
    // Until the server's day count reaches max_open the upper bound is lifted to 99000, so only
    // the lower one counts; the check for type 8 does the same with 999.
    if (openDay < maxOpen) high = 99000;
    if (level < low || level > high) out.refusal = "转生等级不符合，无法进入地图";
  }
  if (type == 4 && minC > 0) {
    const bool met = me.getVip() >= minC;
    vipLine = fill("VIP等级：<font color='%s'>%s</font><br/>", {colour(met), n(minC)});
    if (!met) out.refusal = fill("vip不足%s级", {n(minC)});
  }
  if (type == 8) {
    const int64_t high = openDay < maxOpen ? 999 : maxC;
    const int64_t killGod = killerController::get_kill_god_Level();
    if (killGod < minC || killGod > high) out.refusal = "杀神等级不符合，无法进入地图";
  }
  if (const int64_t item = row.get("req_itemtype").asInt(); item > 0) {
    int64_t need = row.get("req_itemtype_num").isNumber() ? row.get("req_itemtype_num").asInt() : 0;
    const Value entry = bossModule.isTable() ? bossModule.get(mapId) : Value();
    // The boss module may hold a server time under this map's id. While that time lies ahead the
    // item is not required: need becomes 0, any count passes and the line shows *0.
    if (entry.isNumber() && entry.asInt() > static_cast<int64_t>(GameData::instance().getCurServerTime())) need = 0;
    BagController* bag = BagController::instance();
    // Without a bag the count is 0, so an item that is required is refused.
    const int64_t held = bag ? bag->getItemCount(item) : 0;
    const std::string name = ConfigManager::getItemData(Value(item)).get("name").toText();
    const bool met = held >= need;
    itemLine = fill("道具需求：<font color='%s'>%s*%s</font><br/>", {colour(met), name, n(need)});
    if (!met) out.refusal = fill("%s不足，无法进入地图", {name});
  }
  if (const Value spend = ConfigManager::getConfig("BossSpendTypeData", Value(mapId)); spend.isTable()) {
    const int64_t need = spend.get("spend_num").asInt();
    const bool met = me.getMMLCount() >= need;
    // The colour helper may return nothing, in which case the plain number is shown.
    tokenLine = fill("灭魔令：%s<br/>", {core::UIUtil::setTextColorExp(n(need), met).value_or(n(need))});
    if (!met) out.refusal = "灭魔令不足，无法进入地图";
  }
  if (mapId >= 621 && mapId <= 625) {
    // Maps 621 to 625 read the curse value from key 1 of the same module data, a missing one
    // counting as 0. At 99 the player may enter, at 100 not.
    const Value curse = bossModule.isTable() ? bossModule.get(int64_t{1}) : Value();
    const bool high = (curse.isNumber() ? curse.asInt() : 0) >= 100;
    curseLine = fill("诅咒值：<font color='%s'>%s</font><br/>", {colour(!high), high ? "大于100" : "小于100"});
    if (high) out.refusal = "诅咒值过高，无法进入地图";
  }
  // The lines are joined in display order, which differs from the order of the checks: the item is
  // checked before token and curse but comes last here.
  out.text = "<font align='left'>" + levelLine + vipLine + tokenLine + curseLine + itemLine;
  return out;
}

}  // namespace game
