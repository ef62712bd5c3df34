/*
 * Answers questions about the red-packet pool from records kept elsewhere: the player's counters
 * in MainPlayData, the pool in SystemData, sends and grabs in RecordController and the ranking in
 * RankController. onFirstEnter starts the button timer and asks the server for the data, and later
 * system changes refresh the chat tip. The only state held here is the timer, its countdown, the
 * effect flag and the mark that the grab button was pressed, which dtor puts back to their
 * starting values.
 */
#include "qvgame/redpaper/redpaperController.h"

#include <algorithm>

#include "core/base/EventBus.h"
#include "core/net/Network.h"
#include "core/utils/Time.h"
#include "qvgame/ModuleDefine.h"
#include "qvgame/Record/RecordController.h"
#include "qvgame/global/model/GameData.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/global/model/SystemData.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "qvgame/hud/HudController.h"
#include "qvgame/global/TransportUtil.h"
#include "qvgame/hud/model/constData/HudDefine.h"
#include "qvgame/mvc/Globals.h"
#include "qvgame/rank/constData/RankConst.h"
#include "qvgame/redpaper/constData/redpaperConst.h"

namespace game {

CLIENT_REGISTER_MODULE(ModuleId::redpaper, {.dic = "redpaper", .ctrl = "redpaperController"});
CLIENT_REGISTER_CONTROLLER("qvgame.redpaper.redpaperController", redpaperController);

namespace {
using core::Value;
namespace RC = redpaperConst;
namespace RT = GameConsts::RECORD_TYPE;
double now() { return GameData::instance().getCurServerTime(); }
// A record is today's when it carries no date or today's date in key 0.
bool today(const Value& data) {
  const int64_t date = data.get(int64_t{0}).asInt();
  return date == 0 || core::Time::IsSameDate2(date);
}
// Gives 0 for a missing record, and with clear also for a record of another day unless the key is
// exempt. A count of 7 dated yesterday reads 0 with clear and 7 without.
int64_t read(const Value& data, int64_t key, bool clear, bool exempt) {
  if (!data.isTable()) return 0;
  if (clear && !exempt && !today(data)) return 0;
  return data.get(key).asInt();
}
}  // namespace

// Read straight from key 2, without the date check that the red-packet counters go through.
int64_t todayRecharge() {
  return MainPlayData::instance().getModuleData(GameConsts::MODULE_TYPE::MODULE_TYPE_DEPOSIT).get(int64_t{2}).asInt();
}

// Callers test the result for null before they use it.
redpaperController* redpaperController::instance() {
  return Globals::instance().as<redpaperController>("redpaperController");
}

void redpaperController::ctor(int) {}

void redpaperController::dtor() {
  // Comes first because it also turns showEffect_ off, which the lines below set back to true.
  clearEffectFlag();
  showBtnTime_ = 60;
  showEffect_ = true;
  clickBtnTag_ = false;
}

void redpaperController::addAllGlobalEventHandler() {
  addGlobalEventHandler(core::Event::FirstEnterGameEnd, &redpaperController::onFirstEnter);
  const auto key = core::HandlerKey::token(this);
  addGlobalEventHandler(core::Event::SystemInfoChange, key, [this](const Value&) { updateTip(); });
}

void redpaperController::onFirstEnter(const Value&) {
  addEffectTimer();
  RecordController::queryRecordInfo(RT::RECORD_TYPE_SEND_RED);
  RecordController::queryRecordInfo(RT::RECORD_TYPE_TAKE_RED);
  // The counters and the recharges the grab rule reads.
  for (int64_t type : {GameConsts::MODULE_TYPE::MODULE_TYPE_RED_PACKET, GameConsts::MODULE_TYPE::MODULE_TYPE_DEPOSIT})
    core::Network::instance().sendMsg("query_module_info", {Value(type)});
  // Sets the tip from what is known already, without waiting for the next system change.
  updateTip();
}

int64_t redpaperController::getMoudelData(int64_t key, bool neeClear) const {
  const Value data = MainPlayData::instance().getModuleData(GameConsts::MODULE_TYPE::MODULE_TYPE_RED_PACKET);
  return read(data, key, neeClear, key == RC::ModuleKey_FristRedpagerNum);
}

int64_t redpaperController::getSystmeData(int64_t key, bool neeClear) const {
  const Value data = SystemData::instance().getSystemData(GameConsts::SYSTEM_TYPE::SYSTEMDATA_TYPE_RED_PACKET);
  return read(data, key, neeClear, false);
}

// All the conditions must hold together. The next grab time is read without clearing, as it is
// compared with the clock: at 1000 seconds against a clock of 1000 the difference is 0 and the
// grab is open. The count is read with clearing, so ten grabs of yesterday do not block today.
bool redpaperController::isCanSantch() const {
  return getSystmeData(RC::SysDataKey_GoldNum, false) > 0 && MainPlayData::instance().getVip() > 1 &&
         static_cast<double>(getMoudelData(RC::ModuleKey_NextTime, false)) - now() <= 0 &&
         getMoudelData(RC::ModuleKey_RCount, true) < RC::MaxSnatchCount;
}

bool redpaperController::getEffectTag() const {
  if (!TransportUtil::instance().is_open_sys(Value(RC::kEffectSystemId))) return false;
  // After a recharge today the effect follows whether a grab is possible now; before one it
  // follows the one-minute flag.
  return todayRecharge() > 0 ? isCanSantch() : showEffect_;
}

void redpaperController::addEffectTimer() {
  // One timer at most: a second would run the countdown at double speed, and its id would replace
  // the only one kept for removal.
  if (timer_ != core::kNoTimer) return;
  timer_ = core::TimerManager::instance().addTimer([this](double) { checkTag(); }, 1.0);
}

// Runs once a second. From 60, the first 60 calls count down to 0 with the effect on, and the 61st
// removes the timer and turns it off.
void redpaperController::checkTag() {
  if (showBtnTime_ > 0) {
    --showBtnTime_;
    showEffect_ = true;
  } else {
    clearEffectFlag();
  }
}

// May be called again at any time, with or without a timer. It leaves showBtnTime_ alone, so a
// timer added later goes on from the seconds left.
void redpaperController::clearEffectFlag() {
  if (timer_ != core::kNoTimer) core::TimerManager::instance().removeTimer(timer_);
  timer_ = core::kNoTimer;
  showEffect_ = false;
}

std::vector<Value> redpaperController::getRedpaperRecord() const {
  RecordController* r = RecordController::instance();
  if (!r) return {};
  return mergeRedpaperRecords(r->getRecordInfo(RT::RECORD_TYPE_SEND_RED), r->getRecordInfo(RT::RECORD_TYPE_TAKE_RED));
}

// Both lists are turned newest first, then built up towards the front. Sends s1, s2 and the grab
// t1 give s2, then t1 s2, then s1 t1 s2: records are paired by their position from the end, not by
// their times.
std::vector<Value> mergeRedpaperRecords(std::vector<Value> sends, std::vector<Value> takes) {
  std::vector<Value> out;
  std::reverse(sends.begin(), sends.end());
  std::reverse(takes.begin(), takes.end());
  const size_t longest = std::max(sends.size(), takes.size());
  for (size_t i = 0; i < longest; ++i) {
    if (out.size() >= static_cast<size_t>(RC::RecordNum)) break;
    if (i < sends.size()) out.insert(out.begin(), sends[i]);
    if (i < takes.size()) out.insert(out.begin(), takes[i]);
  }
  // One step can add two records, so a list of 19 may end at 21; the excess is cut from the front,
  // where the older ones stand.
  if (out.size() > static_cast<size_t>(RC::RecordNum)) out.erase(out.begin(), out.end() - RC::RecordNum);
  return out;
}

// A null list gives an empty map, and of two rows with the same order the later one stays.
std::map<int64_t, RankRow> rankRowsByOrder(const RankList* rows) {
  std::map<int64_t, RankRow> out;
  if (!rows) return out;
  for (const auto& row : *rows)
    if (row && row->order > 0) out[row->order] = *row;
  return out;
}

std::map<int64_t, RankRow> redpaperController::getRedPaperRankData() const {
  RankController* rank = RankController::instance();
  return rankRowsByOrder(rank ? rank->getRankData(RankConst::RANK_TYPE::RANK_TYPE_RED_PACKET) : nullptr);
}

// Only sends the request; no counter is changed here.
void redpaperController::takeRedPacket() { core::Network::instance().sendMsg("takeRedPacket", {}); }

// Runs on any system change and sets the tip from the pool alone, so the outcome does not depend
// on earlier calls. at() throws if the tip table has no "redpaper" entry.
void redpaperController::updateTip() const {
  HudController* hud = HudController::instance();
  if (!hud) return;
  const HudDefine::TipIcon& icon = HudDefine::ChatViewTips().at("redpaper");
  if (getSystmeData(RC::SysDataKey_GoldNum, false) > 0)
    hud->addMainTipIcon(icon);
  else
    hud->removeMainTipIcon(icon);
}

}  // namespace game
