/*
 * Follows a dungeon's task from entering the map to claiming its reward. onEnter takes the task id
 * from the map's config and resets the state; progress updates then pass through showProgress,
 * which starts the reward timer when the task is first seen as reached. The timer opens the reward
 * window, whose button calls claim, and claim submits the task and exits. Separately, a boss's
 * death turns the same task's awards into drop events for the scene.
 */
#include "qvgame/fuben/view/mainFubenPanel.h"

#include "core/uiutil/AwardFormats.h"

#include "config/TaskDungeonBossData.h"
#include "core/UIDefine.h"
#include "core/managers/ConfigManager.h"
#include "core/net/Network.h"
#include "qvgame/ModuleDefine.h"
#include "qvgame/fuben/FubenController.h"
#include "qvgame/fuben/constData/FubenConst.h"
#include "qvgame/fuben/view/FubenRewards.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/hud/HudController.h"
#include "qvgame/scene/MapUtil.h"
#include "qvgame/scene/SceneGroundItems.h"
#include "qvgame/scene/model/vo/MonsterVo.h"
#include "qvgame/viewBase/ItemTiles.h"
#include "config/ItemData.h"
#include "core/base/EventBus.h"
#include "qvgame/global/model/GameData.h"

#include <algorithm>
#include <cmath>

namespace game {

CLIENT_REGISTER_VIEW("qvgame.fuben.view.mainFubenPanel", mainFubenPanel);
CLIENT_REGISTER_UI("mainFubenPanel", {.filename = "qvgame.fuben.view.mainFubenPanel", .ctrl = "fubenController"});

namespace {
using core::Value;
// The cast picks Value's long long form, since int64_t is plain long on some platforms.
Value L(int64_t n) { return Value(static_cast<long long>(n)); }
}  // namespace

void mainFubenPanel::declareClassValues(core::ClassValues& v) { v.set("UI_FILENAME", "ui/mainFubenPanel.ui"); }

void mainFubenPanel::active(const ViewArgs& args) {
  mainBaseView::active(args);
  // The exit asks first while the dungeon is not done.
  if (qv::Widget* b = widget("exitBtn")) {
    // The earlier click handler has to go first, or it would still run beside onExitPress and its
    // question.
    unbindEvent(b, "Clicked");
    bindEvent(b, "Clicked", bind(&mainFubenPanel::onExitPress));
  }
}

void mainFubenPanel::deactive() {
  // The timer's callback uses this panel, so it must not outlast it.
  if (rewardTimer_ != core::kNoTimer) killTimer(rewardTimer_);
  rewardTimer_ = core::kNoTimer;
  TipController::instance().closeFbGetTipsA();
  mainBaseView::deactive();
}

void mainFubenPanel::addAllGlobalEventHandler() {
  addGlobalEventHandler(core::Event::BOSSDIE, [this](const Value& boss) { onBossDie(boss); });
}

// Builds one table per flying piece, in award order. An experience award of 12000000 gives
// floor(2.4) = 2 balls and an item award of 3 gives 3 pieces, so five drops take the first five
// ring offsets.
std::vector<Value> mainFubenPanel::flyingDrops(const std::vector<TipController::FbEntry>& awards, int64_t bossId,
                                               int cellX, int cellY, double now) {
  // Every item piece takes the type of the first non-virtual award, even when it stands for a
  // later one, so that type is found before any counting.
  int64_t firstItem = 0;
  for (const auto& a : awards)
    if (!config::ItemTypeId{a.item_type}.isVirtual()) {
      firstItem = a.item_type;
      break;
    }
  std::vector<int64_t> kinds;
  const size_t cap = scene::SceneGroundItems::kRingCells;
  for (const auto& a : awards) {
    int64_t n = 0, kind = 0;
    if (a.item_type == kExpAward) {
      // The cap is applied while the number is still a double, so a huge count is cut down before
      // the cast, where it could overflow.
      n = static_cast<int64_t>(std::min<double>(static_cast<double>(cap), std::floor(a.count / kExpPerBall)));
      kind = kExpBall;
    } else if (!config::ItemTypeId{a.item_type}.isVirtual()) {
      n = static_cast<int64_t>(std::min<double>(static_cast<double>(cap), std::max(0.0, a.count)));
      kind = firstItem;
    }
    // Virtual awards other than experience leave n at 0 and add nothing. The size check counts
    // across all awards, which keeps the ring index below kRingCells in the loop that follows.
    for (int64_t i = 0; i < n && kinds.size() < cap; ++i) kinds.push_back(kind);
  }
  std::vector<Value> out;
  const auto& ring = scene::SceneGroundItems::ringOffsets();
  // k picks the ring offset and is also added to kFlyIdBase, so the ids within one call differ.
  for (size_t k = 0; k < kinds.size(); ++k)
    out.push_back(Value::table({{"isfly", true},
                                {"mapitem_id", L(scene::SceneGroundItems::kFlyIdBase + static_cast<int64_t>(k))},
                                {"itemtype", L(kinds[k])},
                                {"pos_x", L(cellX + ring[k].first)},
                                {"pos_y", L(cellY + ring[k].second)},
                                {"type", L(1)},
                                {"data", L(1)},
                                {"idOwner", L(1)},
                                {"idDroper", L(bossId)},
                                {"ownerTimeout", Value(now + 1000)}}));
  return out;
}

void mainFubenPanel::onBossDie(const Value& boss) {
  auto vo = boss.as<ObjectVo>();
  if (!vo) return;
  const core::Point at = vo->getPosition();
  const auto cell = MapUtil::getGridByPixel(static_cast<int>(mapId()), at.x, at.y);
  // A position that maps to no grid cell leaves nowhere to place the drops, so none are sent.
  if (!cell) return;
  for (const Value& drop : flyingDrops(awardsOf(taskId_, MainPlayData::instance().getAllLevel()), vo->getId(), cell->x,
                                       cell->y, GameData::instance().getServerTime()))
    core::EventBus::instance().dispatchEvent(core::Event::AddSceneDrops, drop);
}

// Picks the prize row by level: a later row whose req_zs is met replaces an earlier one, so the
// choice depends on the order of the rows. With rows at 0, 50 and 100, level 70 takes the second.
// When no row fits, the list is empty.
std::vector<TipController::FbEntry> mainFubenPanel::prizesOf(int64_t taskId, int64_t allLevel) {
  std::vector<TipController::FbEntry> out;
  const Value rows = ConfigManager::getTaskStepData(2).get(taskId);
  Value chosen;
  for (size_t i = 1; i <= rows.size(); ++i) {
    const Value row = rows.get(static_cast<int64_t>(i));
    if (row.get("req_zs").asInt() <= allLevel) chosen = row;
  }
  if (!chosen.isTable()) return out;
  const Value items = chosen.get("prize_item"), nums = chosen.get("prize_num");
  // Config lists count from 1. Items and amounts are paired by position, and stopping at the
  // shorter list leaves out an entry without a partner.
  for (size_t i = 1; i <= items.size() && i <= nums.size(); ++i) {
    const int64_t k = static_cast<int64_t>(i);
    out.push_back({items.get(k).asInt(), static_cast<double>(nums.get(k).asInt())});
  }
  return out;
}

std::vector<TipController::FbEntry> mainFubenPanel::rewardOf(int64_t taskId, int64_t allLevel) {
  std::vector<TipController::FbEntry> out;
  const std::vector<TipController::FbEntry> awards = awardsOf(taskId, allLevel);
  if (awards.empty()) return out;
  // The window shows the first award alone; further ones do not appear in it.
  const TipController::FbEntry& first = awards.front();
  for (int64_t n : FubenRewards::splitStacks(static_cast<int64_t>(first.count), FubenConst::MAX_REWARD_STACKS))
    out.push_back({first.item_type, static_cast<double>(n)});
  return out;
}

void mainFubenPanel::onEnter(int64_t activityId, int64_t mapId) {
  const Value row = ConfigManager::getFbMapData(L(mapId));
  // The id and flags are set before the base's onEnter, so whatever that call triggers here
  // already works on the new dungeon. Clearing finished_ allows a new reward timer, and clearing
  // claimed_ allows a new claim.
  taskId_ = row.get("taskid").asInt();
  finished_ = claimed_ = false;
  mainBaseView::onEnter(activityId, mapId);
  // The dungeon's own title in place of the map's name.
  if (qv::Widget* t = widget("mapName"); t && !row.get("map_background").isNil())
    t->setText(row.get("map_background").toText());
  showAwards();
  showProgress();
}

// Leaving is handed to the controller's daily part; mainBaseView::onExit is not called.
void mainFubenPanel::onExit() {
  fubenController::daily().leave(mapId());
}

void mainFubenPanel::updataInfo() { showProgress(); }

void mainFubenPanel::updateTask(int64_t taskId) {
  if (taskId == taskId_) showProgress();
}

std::string mainFubenPanel::requirementLines(const std::vector<std::string>& des, const Value& reqs,
                                             const std::vector<int64_t>& done) {
  std::string out;
  for (size_t i = 0; i < des.size(); ++i) {
    // Texts and done counts are indexed from 0 but the requirements from 1, hence i + 1. A text
    // without a done count reads as 0, so a need of 5 shows (0/5); at (5/5) the line turns green.
    const int64_t need = reqs.get(static_cast<int64_t>(i + 1)).get("num").asInt();
    const int64_t have = i < done.size() ? done[i] : 0;
    const std::string line = des[i] + "(" + std::to_string(have) + "/" + std::to_string(need) + ")";
    out += (have >= need ? "<font color='#00ff00'>" + line + "</font>" : line) + "<br/>";
  }
  return out;
}

// The integer division selects ids 200000 to 299999: task 200015 goes to prizesOf, while 300015
// reads its own award list. Entries of that list without a positive item id are dropped, unlike in
// awardTiles.
std::vector<TipController::FbEntry> mainFubenPanel::awardsOf(int64_t taskId, int64_t allLevel) {
  // A daily-task dungeon's prizes go by the player's grade; another's are its task's.
  if (taskId / 100000 == 2) return prizesOf(taskId, allLevel);
  std::vector<TipController::FbEntry> out;
  const Value award = ConfigManager::getTask(L(taskId)).get("award");
  for (size_t i = 1; i <= award.size(); ++i) {
    const Value a = award.get(static_cast<int64_t>(i));
    if (a.get("id").asInt() > 0) out.push_back({a.get("id").asInt(), a.get("num").asNumber()});
  }
  return out;
}

// Awards without an item id keep their own type here, so they still get a tile: id 0 with type 5
// stays type 5, while any positive id becomes kItemAward.
std::vector<core::Award> mainFubenPanel::awardTiles(int64_t taskId, int64_t allLevel) {
  std::vector<core::Award> out;
  if (taskId / 100000 == 2) {
    for (const auto& p : prizesOf(taskId, allLevel)) out.push_back({kItemAward, p.item_type, p.count});
    return out;
  }
  const Value award = ConfigManager::getTask(L(taskId)).get("award");
  for (size_t i = 1; i <= award.size(); ++i) {
    const Value a = award.get(static_cast<int64_t>(i));
    // An award naming an item id is that item, whatever kind the row gives.
    const int64_t id = a.get("id").asInt();
    out.push_back({id > 0 ? kItemAward : a.get("type").asInt(), id, a.get("num").asNumber()});
  }
  return out;
}

// One tile per award: its picture, its count (1 when it gives none), and its tip on a tap.
void mainFubenPanel::showAwards() {
  const std::vector<core::Award> awards = awardTiles(taskId_, MainPlayData::instance().getAllLevel());
  for (int i = 1; i <= kAwardTiles; ++i) {
    qv::Widget* tile = widget("award" + std::to_string(i));
    if (!tile) continue;
    // With two awards, tiles 1 and 2 are shown and the others hidden; awards past kAwardTiles get
    // no tile.
    const bool shown = static_cast<size_t>(i) <= awards.size();
    tile->setVisible(shown);
    if (!shown) continue;
    // Copied because the tap handler needs the award after the local list is gone.
    const core::Award a = awards[static_cast<size_t>(i - 1)];
    if (qv::Widget* icon = tile->getChild("icon")) {
      icon->setPicture(core::AwardFormats::getAwardIcon(a).value_or(""));
      icon->setTouchEnabled(true);
      // This method runs on each enter, and without the unbind a repeated run would add a second
      // tip handler to the icon.
      unbindEvent(icon, "Clicked");
      bindEvent(icon, "Clicked", [a](BaseView&, const qv::EventArgs&) { TipController::instance().showAwardTips(a); });
    }
    if (qv::Widget* c = tile->getChild("count")) {
      const Value n = core::AwardFormats::getAwardCount(a);
      c->setText(n.isNil() || n.toText().empty() ? "1" : n.toText());
    }
  }
}

void mainFubenPanel::showProgress() {
  HudController* hud = HudController::instance();
  const std::optional<TaskEntry> e = hud ? hud->getTaskById(taskId_) : std::nullopt;
  const Value reqs = ConfigManager::getTask(L(taskId_)).get("req");
  // The bit of value 2 decides: a flag of 3 counts as reached, a flag of 1 does not. A task
  // without a record is treated as not reached.
  const bool reached = e && (e->flag & 2) != 0;
  // Without the tracker's record, the texts the tracker would build for the task.
  const std::vector<std::string> des = e ? e->des : (hud ? hud->getTaskDest(taskId_) : std::vector<std::string>{});
  if (qv::Widget* l = widget("line1"))
    l->setText(requirementLines(des, reqs, e ? e->target_data : std::vector<int64_t>{}));
  if (!reached) {
    // Not finished (again): a pending reward window is called off.
    if (rewardTimer_ != core::kNoTimer) killTimer(rewardTimer_);
    rewardTimer_ = core::kNoTimer;
    finished_ = false;
    if (qv::Widget* b = widget("exitBtn")) b->setVisible(true);
    return;
  }
  // Further updates of a reached task stop here, so they neither restart the delay nor open the
  // window again.
  if (finished_) return;
  finished_ = true;
  if (rewardTimer_ != core::kNoTimer) killTimer(rewardTimer_);
  // The callback ends its own timer on the first tick, so the window opens once. The reward is
  // worked out at that moment, with the player's level at that time.
  rewardTimer_ = setTimer(kRewardDelay, [this](BaseView&, double) {
    killTimer(rewardTimer_);
    rewardTimer_ = core::kNoTimer;
    TipController::instance().showFbGetTipsA2(rewardOf(taskId_, MainPlayData::instance().getAllLevel()),
                                              [this](int) { claim(); }, 6, "", "领取奖励");
  });
}

void mainFubenPanel::claim() {
  if (claimed_) return;
  // Set before anything is sent, so a second press of the button submits nothing.
  claimed_ = true;
  // The submission goes out before exit(), so that leaving does not come ahead of the claim.
  core::Network::instance().sendMsg("submit_day_task", {L(taskId_), L(1)});
  exit();
}

void mainFubenPanel::onExitPress(const qv::EventArgs&) {
  if (finished_) return exit();
  // The yes handler captures nothing and fetches the controller when pressed, so it does not
  // depend on this panel still being open.
  TipController::instance().showConfirm("提示", kLeaveEarlyText, "确定", "取消", [] {
    if (fubenController* c = fubenController::instance()) c->leaveMap();
  }, nullptr);
}

}  // namespace game
