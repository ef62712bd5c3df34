/*
 * Shows one grade of the selected dungeon and either enters or sweeps it. The selected tab gives
 * mapId, from which gradeRows finds the rows of the dungeon's task; show picks a grade, keeps it
 * in grade_ and redraws the page from it. The arrows call show with a neighbouring grade, while
 * updateDetailShow and FuBenInfoChange call it without one and so return to the player's own.
 * onEnterCallBack repeats the tests by which show labelled the button, so the two have to change
 * together.
 */
#include "qvgame/RiChangFuBen/view/MaterialFuben.h"

#include <algorithm>

#include "config/TaskDungeonBossData.h"
#include "core/UIDefine.h"
#include "core/base/EventBus.h"
#include "core/managers/ConfigManager.h"
#include "core/net/Network.h"
#include "qvgame/RiChangFuBen/RiChangFuBenController.h"
#include "qvgame/fuben/FubenController.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/hud/HudController.h"
#include "qvgame/global/TransportUtil.h"
#include "qvgame/RiChangFuBen/constData/RiChangFuBenConst.h"
#include "qvgame/set/constData/setConst.h"
#include "qvgame/set/setController.h"
#include "qvgame/tip/TipController.h"

namespace game {

CLIENT_REGISTER_VIEW("qvgame.RiChangFuBen.view.MaterialFuben", MaterialFuben);
CLIENT_REGISTER_UI("MaterialFuben", {.filename = "qvgame.RiChangFuBen.view.MaterialFuben",
                                     .ctrl = "RiChangFuBenController", .order = core::UI_ORDER_FRAME});

namespace {
using core::Value;
Value L(int64_t n) { return Value(static_cast<long long>(n)); }
std::string coloured(const std::string& t, bool ok) {
  return std::string("<font color='") + (ok ? "#00ff00" : "#ff0000") + "'>" + t + "</font>";
}
constexpr int64_t kItemPrize = 9;  // a prize of type 9 is an item; the others are currencies
std::string numeral(int n) {
  static const char* const k[] = {"一", "二", "三", "四", "五", "六", "七", "八", "九", "十"};
  return n >= 1 && n <= 10 ? k[n - 1] : std::to_string(n);
}
}  // namespace

void MaterialFuben::declareClassValues(core::ClassValues& v) {
  v.set("UI_FILENAME", "ui/MaterialFuben.ui");
}

void MaterialFuben::ctor(const ViewOptions&) {
  fb_type = 1;
}

void MaterialFuben::active(const ViewArgs& args) {
  BaseFubenDetailView::active(args);
  if (lab_cost)
    bindEvent(lab_cost, "Clicked", [](BaseView&, const qv::EventArgs&) {
      TransportUtil::instance().split_event_by_str("@use,3,1002,1");
    });
  if (img_vip)
    bindEvent(img_vip, "Clicked", [](BaseView& v, const qv::EventArgs&) {
      TransportUtil::instance().split_event_by_str("@use,3,1001,1");
      // The page closes with its window.
      if (BaseView* window = v.getParent()) return window->close();
      v.close();
    });
  // A new record of the day redraws at the player's own grade.
  addGlobalEventHandler(core::Event::FuBenInfoChange, [this](const Value&) { show(std::nullopt); });
  // The first argument, when there is one, is the place of the tab to open; without it the choice
  // is left to the base page.
  initBaseSelect(args.empty() ? std::nullopt : std::optional<int>(static_cast<int>(args[0].asInt())));
}

// Tabs count from 1 and staticData from 0. A result of 0 means that no valid tab is selected, and
// show and onEnterCallBack return on it.
int64_t MaterialFuben::mapId() const {
  if (_page_index < 1 || static_cast<size_t>(_page_index) > staticData.size()) return 0;
  return staticData[static_cast<size_t>(_page_index) - 1];
}

Value MaterialFuben::gradeRows() const {
  return ConfigManager::getTaskStepData(2).get(ConfigManager::getFbMapData(L(mapId())).get("taskid").asInt());
}

// The loop does not stop at the first row out of reach, so the last row that fits wins, and the
// result is sound only while req_zs rises with the grade. For rows asking 0, 2000 and 3000, a
// level of 2500 gives 2.
int MaterialFuben::gradeOf(const Value& rows, int64_t allLevel) {
  int g = 1;
  for (size_t i = 1; i <= rows.size() && i <= kMaxGrade; ++i)
    if (rows.get(static_cast<int64_t>(i)).get("req_zs").asInt() <= allLevel) g = static_cast<int>(i);
  return g;
}

int64_t MaterialFuben::rebirthsOf(const Value& row) { return row.get("req_zs").asInt() / 1000; }

bool MaterialFuben::sweepOpen() const {
  // The guard dungeon is challenged until the player has once been inside.
  if (mapId() == RiChangFuBenConst::GUARD_FUBEN_MAP) {
    // Without the settings controller the player counts as not having been inside, and the button
    // stays a challenge.
    setController* set = setController::instance();
    if (!set || set->getValueByKey(setConst::SHFB_ENTERED) == 0) return false;
  }
  return MainPlayData::instance().getmetemLevel() >= kSweepRebirths;
}

void MaterialFuben::show(std::optional<int> grade) {
  const int64_t map = mapId();
  if (map == 0) return;
  const Value fbconf = ConfigManager::getFbMapData(L(map));
  const Value rows = gradeRows();
  MainPlayData& me = MainPlayData::instance();
  // At least 1 even when the dungeon has no rows, because std::clamp needs a lower bound that is
  // not above the upper one.
  const int last = std::clamp(static_cast<int>(rows.size()), 1, kMaxGrade);
  grade_ = std::clamp(grade.value_or(gradeOf(rows, me.getAllLevel())), 1, last);
  if (lab_cur_jie) lab_cur_jie->setText(numeral(grade_) + "阶");
  const Value row = rows.get(grade_);

  // Rewards: the grade's item prize (type 9) in the first tile, a currency
  // in the second; a later prize of a kind replaces an earlier one.
  Value tiles = Value::table();
  const Value types = row.get("prize_type"), ids = row.get("prize_id"), amounts = row.get("prize_amount");
  // Stops at the shortest of the three lists, so an entry without its type, id or amount is
  // dropped.
  for (size_t i = 1; i <= types.size() && i <= ids.size() && i <= amounts.size(); ++i) {
    const auto k = static_cast<int64_t>(i);
    const int64_t type = types.get(k).asInt();
    // A currency is identified by its type and its prize_id is ignored. A prize of type 3
    // therefore goes to the second tile with id 3, while one of type 9 goes to the first with its
    // prize_id.
    const int64_t id = type == kItemPrize ? ids.get(k).asInt() : type;
    tiles.set(type == kItemPrize ? 1 : 2, Value::table({{"id", L(id)}, {"num", amounts.get(k)}}));
  }
  dealTheAwardShow(tiles);

  // The entry level: the dungeon's own on the first grade, the grade's reincarnations above it.
  std::string level;
  if (grade_ == 1) {
    const int64_t req = fbconf.get("req_level").asInt();
    level = coloured(req >= 1000 ? std::to_string(req / 1000) + "转" : std::to_string(req) + "级", me.getAllLevel() >= req);
  } else {
    const int64_t req = row.get("req_zs").asInt();
    level = coloured(std::to_string(req / 1000) + "转", me.getAllLevel() >= req);
  }
  const auto left = static_cast<int64_t>(getTheTimesByType(2));
  dealConditionShow("<font align=center>进入条件:" + level + "</font>",
                    "<font align=center>剩余次数:" + coloured(std::to_string(left), left > 0) + "次</font>");

  const auto used = static_cast<int64_t>(getTheTimesByType(1));
  bool enabled = true;
  // The first use carries no price, and sweepOpen alone decides its label. After that the button
  // is either disabled, with no attempts left, or a sweep priced at req_gold: 1 used and 2 left
  // shows the price.
  if (used == 0) {
    setEnterBtnText(sweepOpen() ? "扫 荡" : "挑 战");
    setTheCostDes();
  } else if (left == 0) {
    setEnterBtnText("扫 荡");
    setTheCostDes();
    enabled = false;
  } else {
    setEnterBtnText("扫 荡");
    setTheCostDes(Value(fbconf.get("req_gold").asNumber()));
  }
  if (btn_enter) setWidgetEnabled(btn_enter, enabled);
}

void MaterialFuben::onLeftBtnCallBack() {
  if (grade_ >= 2) show(grade_ - 1);
}

void MaterialFuben::onRightBtnCallBack() {
  // Bounded by the rows as well as by kMaxGrade, so a dungeon with 7 rows stops at 7.
  if (grade_ < std::min<int>(kMaxGrade, static_cast<int>(gradeRows().size()))) show(grade_ + 1);
}

void MaterialFuben::onEnterCallBack(const qv::EventArgs&) {
  const int64_t map = mapId();
  if (map == 0) return;
  // Sent before it is settled whether this is a challenge or a sweep, so declining the price
  // afterwards does not take it back. A row asking 3000 sends 3.
  core::Network::instance().sendMsg("enter_material_fb", {L(rebirthsOf(gradeRows().get(grade_)))});
  if (getTheTimesByType(1) == 0 && !sweepOpen()) {
    if (HudController* hud = HudController::instance()) hud->sendTaskEventByMapId(map);
    if (BaseView* window = getParent()) return window->close();
    close();
    return;
  }
  // A sweep that costs diamonds is asked first, as on the dungeons' list.
  const int64_t cost = getTheTimesByType(1) > 0 ? ConfigManager::getFbMapData(L(map)).get("req_gold").asInt() : 0;
  // The map is captured by value because the dialog may call this after the method has returned,
  // when another tab may be selected.
  auto sweep = [map] {
    if (fubenController* fb = fubenController::instance()) fb->sweep(fubenController::kSweepPage, {map}, {1});
  };
  // Nothing to confirm on the first use, or when the dungeon's req_gold is 0.
  if (cost <= 0) return sweep();
  TipController::instance().showConfirm(
      "扫荡", "扫荡" + ConfigManager::getFbMapData(L(map)).get("map_name").toText() + "一次，花费" +
                  std::to_string(cost) + "钻石，确定吗？",
      "确定", "取消", sweep, nullptr);
}

}  // namespace game
