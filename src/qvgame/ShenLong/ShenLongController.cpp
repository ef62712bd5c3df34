/*
 * Answers when the hill's bosses and chests appear, keeps the badge and opens or closes the
 * window. Questions about a boss go through find(), which takes the set in force from
 * getShenLongConfig() and hands the spawn row, the kill state and the server time to the static
 * rules. Those rules hold no state, so they can be worked out from their arguments alone. config_
 * is shared by all answers and lives until dtor(); the badge is kept in the model and recomputed
 * on entering the game, on boss changes and when cross-server play starts or stops.
 */
#include "qvgame/ShenLong/ShenLongController.h"

#include <cstdlib>

#include "core/UI.h"
#include "core/base/EventBus.h"
#include "core/managers/ConfigManager.h"
#include "core/utils/Time.h"
#include "core/RedDot/RedDotConfig.h"
#include "qvgame/ModuleDefine.h"
#include "qvgame/ShenLong/constData/ShenLongConst.h"
#include "qvgame/ShenLong/model/ShenLongModel.h"
#include "qvgame/boss/bossController.h"
#include "qvgame/global/GlobalController.h"
#include "qvgame/global/model/GameData.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/global/TransportUtil.h"
#include "qvgame/mvc/Globals.h"

namespace game {

CLIENT_REGISTER_MODULE(ModuleId::ShenLong, {.dic = "ShenLong", .ctrl = "ShenLongController", .model = "ShenLongModel"});
CLIENT_REGISTER_CONTROLLER("qvgame.ShenLong.ShenLongController", ShenLongController);
CLIENT_REGISTER_MODEL("qvgame.ShenLong.model.ShenLongModel", ShenLongModel);

CLIENT_RED_DOT_CHECK("checkSLSZ", []() -> std::optional<bool> {
  ShenLongController* c = ShenLongController::instance();
  // Without a controller the check gives no answer at all, which is distinct from answering that
  // the badge is off.
  return c ? std::optional<bool>(c->getSLSZRed()) : std::nullopt;
});

namespace {
using core::Value;
int64_t now() { return static_cast<int64_t>(GameData::instance().getCurServerTime()); }
bool crossRunning() { return GlobalController::instance().getKuafuActivity(ShenLongConst::CROSS_ACTIVITY); }
bool open(int64_t feature) { return TransportUtil::instance().is_open_sys(Value(feature)); }
constexpr int64_t kDay = 86400;
}  // namespace

ShenLongController* ShenLongController::instance() {
  return Globals::instance().as<ShenLongController>("ShenLongController");
}

ShenLongModel* ShenLongController::model() { return dynamic_cast<ShenLongModel*>(getModel()); }

void ShenLongController::dtor() {
  // Dropping config_ lets the next getShenLongConfig() adopt a fresh row in full; the monster list
  // goes together with the lookup built from it, so that find() rebuilds both.
  config_.reset();
  bossTimes_.clear();
  timesOf_.clear();
}

void ShenLongController::addAllGlobalEventHandler() {
  addGlobalEventHandler(core::Event::IsOtherDayChange, core::HandlerKey::token(this), [this](const Value&) { anotherDay(); });
  addGlobalEventHandler(core::Event::EnterGameEnd, core::HandlerKey::token(this), [this](const Value&) {
    getShenLongConfig();
    checkSLSZRed();
  });
  addGlobalEventHandler(core::Event::Battle_BossFrush, core::HandlerKey::token(this), [this](const Value&) { checkSLSZRed(); });
}

// ---------------------------------------------------------------- rules

int64_t ShenLongController::todayStamp(const std::string& hhmm, int64_t at) {
  // "12:30" gives the start of the day of `at` plus 43200 + 1800 = 45000 seconds. Text without a
  // colon is read as a whole hour, and text that is no number counts as 0.
  const size_t colon = hhmm.find(':');
  const int hour = std::atoi(hhmm.substr(0, colon).c_str());
  const int minute = colon == std::string::npos ? 0 : std::atoi(hhmm.substr(colon + 1).c_str());
  return core::Time::getZoreTime(static_cast<double>(at)) + hour * 3600 + minute * 60;
}

int64_t ShenLongController::lostTime(const Spawn& s, int64_t state, int64_t at) {
  // State 1 and a boss with no reported state have no window to count down.
  if (state == 1 || state == bossController::kNeverReported) return 0;
  const int64_t end = todayStamp(s.genTime, at) + s.lastTime;
  // The end itself is already outside the window: a boss of 20:00 with 1800 seconds gives 20:30
  // until 20:29:59 and 0 from 20:30:00. Before 20:00 the answer is 20:30 too, as the start is not
  // tested.
  return at >= end ? 0 : end;
}

int64_t ShenLongController::refreshTime(const Spawn& s, int64_t state, int64_t at) {
  if (state == 0) return 0;
  const int64_t stamp = todayStamp(s.genTime, at);
  // A spawn time already past today moves to tomorrow: for "20:00", 21:00 gives tomorrow's 20:00
  // and 19:00 gives today's. At exactly 20:00:00 the stamp equals `at` and is not moved.
  return stamp < at ? stamp + kDay : stamp;
}

int64_t ShenLongController::chestRefresh(const std::vector<std::string>& times, int64_t at) {
  int64_t answer = 0;
  // Walks from the last time to the first, so each later hit replaces the answer with an earlier
  // upcoming time; this needs ascending times. With 10:00, 14:00 and 18:00, 14:05 returns 0
  // (within 600 seconds of 14:00), 15:00 returns 18:00, and 19:00 finds nothing left and returns
  // tomorrow's 10:00. An empty list returns 0.
  for (size_t i = times.size(); i-- > 0;) {
    const int64_t t = todayStamp(times[i], at);
    if (at < t) {
      answer = t;
    } else if (at < t + ShenLongConst::CHEST_FRESH_SECS) {
      return 0;
    } else if (i == 0 && answer == 0) {
      answer = t + kDay;
    }
  }
  return answer;
}

ShenLongController::Config ShenLongController::readRow(const Value& row, bool cross) {
  Config c;
  const Value set = row.get(cross ? "bossInfo2" : "bossInfo1");
  const Value rows = set.get("bossRefresh");
  // The configuration tables count from 1, the vectors filled here from 0.
  for (size_t i = 1; i <= rows.size(); ++i) {
    const Value r = rows.get(static_cast<int64_t>(i));
    c.bossRefresh.push_back({r.get("monster_type").asInt(), r.get("gen_time").toText(), r.get("lastTime").asInt()});
  }
  c.finalBossType = set.get("finalBossType").asInt();
  c.awards = row.get("awards");
  c.slbzAwards = row.get("slbzAwards");
  const Value boxes = row.get("boxRefresh");
  for (size_t i = 1; i <= boxes.size(); ++i) c.boxRefresh.push_back(boxes.get(static_cast<int64_t>(i)).get("gen_time").toText());
  return c;
}

// ---------------------------------------------------------------- answers

const ShenLongController::Config* ShenLongController::getShenLongConfig() {
  const int64_t merges = GameData::instance().getServerMergetCnt();
  const Value row = ConfigManager::getConfig("SLSZData", Value(merges));
  // A merge count without a row yields null even when config_ holds an earlier row.
  if (!row.isTable()) return nullptr;
  Config current = readRow(row, crossRunning());
  // The row first read after a reset stays; the boss set follows the current row.
  if (!config_) {
    config_ = current;
    config_->mergeCount = merges;
  }
  // Replaced on every call, so references into bossRefresh taken from an earlier result do not
  // outlive the next call, while the returned pointer itself stays valid until dtor().
  config_->bossRefresh = std::move(current.bossRefresh);
  config_->finalBossType = current.finalBossType;
  return &*config_;
}

const ShenLongController::Spawn* ShenLongController::find(int64_t monsterId) {
  const Config* c = getShenLongConfig();
  if (!c) return nullptr;
  std::vector<int64_t> ids;
  for (const Spawn& s : c->bossRefresh) ids.push_back(s.monster);
  // The lookup is rebuilt when the ordered monster ids differ from those it was built from, as
  // when the home set gives way to the cross-server one. A Spawn pointer from an earlier find() is
  // invalid after that.
  if (ids != timesOf_) {
    bossTimes_.clear();
    // Where one monster stands in two rows the later row counts.
    for (const Spawn& s : c->bossRefresh) bossTimes_[s.monster] = s;
    timesOf_ = std::move(ids);
  }
  auto it = bossTimes_.find(monsterId);
  return it == bossTimes_.end() ? nullptr : &it->second;
}

std::pair<int64_t, std::string> ShenLongController::getLostTime(int64_t monsterId) {
  const Spawn* s = find(monsterId);
  if (!s) return {0, ""};
  return {lostTime(*s, bossController::getCanNotKillBossById(monsterId), now()), s->genTime};
}

int64_t ShenLongController::getShenLongRefresh(int64_t monsterId) {
  const Spawn* s = find(monsterId);
  if (!s) return 0;
  return refreshTime(*s, bossController::getCanNotKillBossById(monsterId), now());
}

void ShenLongController::checkSLSZRed() {
  if (ShenLongModel* m = model()) m->checkSLSZRed();
}

bool ShenLongController::getSLSZRed() {
  ShenLongModel* m = model();
  return m && m->getSLSZRed();
}

void ShenLongModel::checkSLSZRed() {
  // Cleared first, so every early return below leaves the badge off. It is lit when at least one
  // of the two features is open and a listed boss or the final boss has state 0, the state in
  // which it may be fought.
  slszRed = false;
  if (!open(ShenLongConst::FEATURE) && !open(ShenLongConst::FEATURE_HUB_TAB)) return;
  ShenLongController* c = ShenLongController::instance();
  const ShenLongController::Config* config = c ? c->getShenLongConfig() : nullptr;
  if (!config) return;
  for (const auto& s : config->bossRefresh)
    if (bossController::getCanNotKillBossById(s.monster) == 0) {
      slszRed = true;
      return;
    }
  if (bossController::getCanNotKillBossById(config->finalBossType) == 0) slszRed = true;
}

// ---------------------------------------------------------------- the window

void ShenLongController::openView() {
  if (!TransportUtil::instance().is_open_sys(Value(ShenLongConst::FEATURE), true)) return;
  // An open window is left as it is, so a second call does not open it again.
  if (getView("ShenLongView")) return;
  core::UI::instance().open("ShenLongView");
}

void ShenLongController::closeView() {
  if (getView("ShenLongView")) core::UI::instance().close("ShenLongView");
}

// The window closes when its feature is no longer open, while the two land panels close on any day
// change that finds the player on a land of the hill. The last call brings the boss set up to date
// with the current merge count.
void ShenLongController::anotherDay() {
  if (!open(ShenLongConst::FEATURE)) closeView();
  if (ShenLongConst::isLand(MainPlayData::instance().mapId)) {
    core::UI& ui = core::UI::instance();
    if (ui.isOpened("BossEnter")) ui.close("BossEnter");
    if (ui.isOpened("HudDragonTask")) ui.close("HudDragonTask");
  }
  getShenLongConfig();
}

}  // namespace game
