/*
 * Builds the day's schedule from the activity table, answers from it by server time, and handles
 * the liveness chests, task progress and badges. convertData fills the model at first entry and at
 * each day change; before that getLatestActiveData answers nothing. Liveness figures are read from
 * MainPlayData at each call, so a claimed chest shows as claimed only once its record has changed
 * there. The announcement cursor lives in the model and is shared between callers, so a badge
 * check can move it as well as a page.
 */
#include "qvgame/activehall/activehallController.h"

#include "config/ActivityHallData.h"
#include "core/RedDot/RedDotConfig.h"
#include "core/UI.h"
#include "core/base/EventBus.h"
#include "core/net/Network.h"
#include "core/utils/Time.h"
#include "platform/base/Error.h"
#include "qvgame/ModuleDefine.h"
#include "qvgame/activehall/constData/activehallConst.h"
#include "qvgame/global/model/GameData.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "qvgame/mvc/Globals.h"
#include "qvgame/redpaper/redpaperController.h"
#include "config/TaskDungeonBossData.h"

namespace game {

// The ctrl text is the name instance() looks up in Globals, so the two have to change together.
CLIENT_REGISTER_MODULE(ModuleId::activehall, {.dic = "activehall",
                                              .ctrl = "activehallController",
                                              .model = "activehallModel",
                                              .protocol = std::vector<int64_t>{}});
CLIENT_REGISTER_CONTROLLER("qvgame.activehall.activehallController", activehallController);

namespace {
using core::Value;
namespace C = activehallConst;
namespace MT = GameConsts::MODULE_TYPE;
int64_t now() { return static_cast<int64_t>(GameData::instance().getCurServerTime()); }
int64_t num(const Value& row, const char* field) { return row.get(field).asInt(); }
std::string text(const Value& row, const char* field) { return std::string(row.get(field).asView()); }

// A row without a day list, or with an empty one, runs daily, and so does a list holding 0. A list
// of 2 and 4 gives false on weekday 3.
bool runsOnWeekday(const Value& row, int weekday) {
  const Value days = row.get("time_day");
  if (!days.isTable() || days.size() == 0) return true;
  for (size_t i = 1; i <= days.size(); ++i) {
    const int64_t d = days.get(static_cast<int64_t>(i)).asInt();
    if (d == 0 || d == weekday) return true;
  }
  return false;
}
}  // namespace

activehallController* activehallController::instance() {
  return Globals::instance().as<activehallController>("activehallController");
}

// Goes through modelOrNull because model() throws when there is no model. A pending tier left set
// would make takeActivePrize refuse each later claim.
void activehallController::dtor() {
  if (activehallModel* m = modelOrNull()) m->reset();
  pendingTier_ = 0;
  finishTask_ = false;
  defPage_.clear();
}

void activehallController::addAllGlobalEventHandler() {
  addGlobalEventHandler(core::Event::FirstEnterGameEnd, &activehallController::onFirstEnter);
  addGlobalEventHandler(core::Event::IsOtherDayChange, &activehallController::onOtherDay);
  addGlobalEventHandler(core::Event::ModuleInfoChange, &activehallController::onModuleChange);
}

activehallModel* activehallController::modelOrNull() const {
  return dynamic_cast<activehallModel*>(const_cast<activehallController*>(this)->getModel());
}

// For callers that cannot work without the model: convertData and getSachengData throw through
// here, while the announcement and entry checks use modelOrNull and answer "nothing" or false
// instead.
activehallModel& activehallController::model() const {
  activehallModel* m = modelOrNull();
  if (!m) throw platform::Error("the activity hall's model is not made");
  return *m;
}

void activehallController::onFirstEnter(const Value&) { convertData(); }
void activehallController::onOtherDay(const Value&) { convertData(); }

void activehallController::onModuleChange(const Value& e) {
  const int64_t type = e.get("type").asInt();
  if (type != MT::MODULE_TYPE_LIVENESS && type != MT::MODULE_TYPE_LIVENESS_CTL) return;
  // Only the liveness record itself ends the wait for a claim; a change of the task records leaves
  // it in place. The release comes before the event so that a page redrawing on it already finds
  // claiming() false.
  if (type == MT::MODULE_TYPE_LIVENESS) pendingTier_ = 0;
  core::EventBus::instance().dispatchEvent(core::Event::UpdateActiveModel, Value());
}

// ---------------------------------------------------------------- schedule

void activehallController::convertData() {
  // The rows keep the table's order, and the model steps through them in that order, so the table
  // has to list them by start time.
  const Value today = ConfigManager::getActivityShowData(C::Activity_Type_Limit);
  std::vector<ScheduleRow> rows;
  for (size_t i = 1; i <= today.size(); ++i) {
    const Value r = today.get(static_cast<int64_t>(i));
    if (!r.isTable()) continue;
    ScheduleRow s;
    s.id = num(r, "id");
    s.name = text(r, "name");
    s.icon = text(r, "activity_icons");
    s.startTamp = num(r, "startTamp");
    s.endTamp = num(r, "endTamp");
    s.priority = num(r, "priority");
    s.levelLimit = num(r, "level_limit");
    s.link = num(r, "link");
    s.livenessId = num(r, "liveness_id");
    s.openStr = core::Time::getTimeByString2(r.get("time_start")) + "-" + core::Time::getTimeByString2(r.get("time_end"));
    rows.push_back(std::move(s));
  }
  // The day stamp is what makes built() true, so a day without rows still counts as built. The
  // cursor returns to the first row; after a rebuild late in the day, each getLatestActiveData
  // call passes one ended row.
  model().setSchedule(std::move(rows), core::Time::getZoreTime(static_cast<double>(now())));
}

std::optional<activehallModel::Announcement> activehallController::getLatestActiveData() {
  activehallModel* m = modelOrNull();
  if (!m || !m->built()) return std::nullopt;
  bool moved = false;
  auto a = m->latest(now(), &moved);
  // The event goes out after the model has moved, so a listener that reads the cursor sees the new
  // row. Moving from the first row to the second sends 2; moving past the last of five rows sends
  // 6, a position with no row.
  if (moved)
    core::EventBus::instance().dispatchEvent(core::Event::ActivityHall_ActiveChange,
                                             Value(static_cast<int64_t>(m->cursor() + 1)));
  return a;
}

bool activehallController::checkActIsOpen(int64_t rowId) {
  const activehallModel* m = modelOrNull();
  return m && m->checkActIsOpen(rowId, now());
}

int activehallController::activiStatus(const Value& start, const Value& end) {
  return activehallModel::activiStatus(core::Time::getTimeStampByStr(start), core::Time::getTimeStampByStr(end), now());
}

bool activehallController::runsToday(const Value& row, int64_t openDay, int64_t mergeDay, int weekday) {
  const int64_t id = num(row, "id");
  // The siege's special days win over its weekday list. Open day 4 gives true on any weekday; open
  // day 10 with merge day 0 follows the weekdays; open day 10 with merge day 3 gives false,
  // because the merge day has not yet passed 6.
  if (id == C::kSiegeRow) {
    if (openDay == 4 || mergeDay == 6) return true;
    if (openDay > 4 && (mergeDay == 0 || mergeDay > 6)) return runsOnWeekday(row, weekday);
    return false;
  }
  // Rows 6 and 7 give way on the siege's two special days and ignore their own weekday list on the
  // others.
  if (id == 6 || id == 7) return !(openDay == 4 || mergeDay == 6);
  return runsOnWeekday(row, weekday);
}

int activehallController::sortIdOf(const Value& row, int64_t at) {
  GameData& game = GameData::instance();
  // The day is checked before the clock, so a row that does not run today is never reported as
  // running or ended, whatever its hours.
  if (!runsToday(row, game.getServerStartDay(), game.getServerMergetDay(), core::Time::getweekday()))
    return C::Activity_Status_NotToday;
  const int64_t start = core::Time::getTimeStampByStr(row.get("time_start"));
  const int64_t end = core::Time::getTimeStampByStr(row.get("time_end"));
  // The end is excluded here: a row from 20:00 to 20:30 is ended at exactly 20:30, while
  // activiStatus still calls that second running.
  if (start <= at && at < end) return C::Activity_Status_Begin;
  return at < start ? C::Activity_Status_NotBegin : C::Activity_Status_End;
}

Value activehallController::getTheActSortData(const Value& rows) {
  // The time is read once for the whole list, so two rows cannot be judged at different seconds.
  const int64_t at = now();
  for (size_t i = 1; i <= rows.size(); ++i) {
    Value row = rows.get(static_cast<int64_t>(i));
    if (!row.isTable()) continue;
    row.set("startTamp", core::Time::getTimeStampByStr(row.get("time_start")));
    row.set("endTamp", core::Time::getTimeStampByStr(row.get("time_end")));
    row.set("sortId", static_cast<int64_t>(sortIdOf(row, at)));
  }
  return rows;
}

// Returns a copy that stays valid when the schedule is rebuilt. Should several rows carry the
// siege id, the last one wins. Throws when the model is not made, which callers outside the hall
// have to expect.
std::optional<ScheduleRow> activehallController::getSachengData() const {
  std::optional<ScheduleRow> out;
  for (const ScheduleRow& r : model().schedule())
    if (r.id == C::kSiegeRow) out = r;
  return out;
}

// ---------------------------------------------------------------- liveness

namespace {
// Stops at the first row that matches, even when that row has no prize list. The result is a table
// in either case, so callers can loop over it without a nil check.
core::Value firstPrizes(int64_t category, const char* field, int64_t value) {
  const core::Value today = ConfigManager::getActivityShowData(category);
  for (size_t i = 1; i <= today.size(); ++i) {
    const core::Value row = today.get(static_cast<int64_t>(i));
    if (row.get(field).asInt() == value) {
      const core::Value items = row.get("prize_item");
      return items.isTable() ? items : core::Value::array();
    }
  }
  return core::Value::array();
}
}  // namespace

core::Value activehallController::getAwardByLivenessId(int64_t livenessId, int64_t category) {
  return firstPrizes(category, "liveness_id", livenessId);
}

core::Value activehallController::getAwardById(int64_t rowId, int64_t category) {
  return firstPrizes(category, "id", rowId);
}

bool activehallController::isSameDay(const Value& stamp) {
  if (stamp.isNil() || (stamp.isNumber() && stamp.asNumber() == 0)) return true;
  return core::Time::isSameDay(stamp);
}

std::optional<int64_t> activehallController::specialAct(int64_t livenessId) {
  for (const auto& [liveness, map] : C::SpecialActId)
    if (liveness == livenessId) return map;
  return std::nullopt;
}

int64_t activehallController::getModuleData(int64_t key, int64_t moduleType) {
  return MainPlayData::instance().getModuleData(moduleType).get(key).asInt();
}

int64_t activehallController::livenessPoints() {
  return getModuleData(C::Module_Key_CurHuoYue, MT::MODULE_TYPE_LIVENESS);
}

int64_t activehallController::chestNeed(int tier) {
  return num(ConfigManager::getLivenessPrizeData(Value(int64_t{tier})), "req_exp");
}

// The claimed mark is tested first, since the points still meet the need after a claim. Chest 3
// has its mark under key 103; with 60 points and a need of 50 it is Claimable until that key reads
// 1.
activehallController::Chest activehallController::chestState(int tier) {
  if (getModuleData(C::Module_Key_CurHuoYue + tier, MT::MODULE_TYPE_LIVENESS) == 1) return Chest::Claimed;
  return livenessPoints() >= chestNeed(tier) ? Chest::Claimable : Chest::Locked;
}

bool activehallController::takeActivePrize(int tier) {
  // One pending tier blocks claims for all seven chests, not just for itself. A refused call sends
  // nothing and returns false.
  if (tier < 1 || tier > C::kChestCount || pendingTier_ != 0) return false;
  if (chestState(tier) != Chest::Claimable) return false;
  // Set before the request goes out, so a second click cannot send another. No points or marks
  // change here; the chest turns Claimed through the server's record.
  pendingTier_ = tier;
  core::Network::instance().sendMsg("take_active_prize", {Value(int64_t{tier})});
  return true;
}

int64_t activehallController::taskKey(const Value& livenessRow) {
  // Key 0 of the record is its day stamp: a task without a model id counts under its own id.
  const int64_t model = num(livenessRow, "model_id");
  return model != 0 ? model : num(livenessRow, "id");
}

int64_t activehallController::taskProgress(const Value& livenessRow) {
  if (!livenessRow.isTable()) return 0;
  return getModuleData(taskKey(livenessRow), MT::MODULE_TYPE_LIVENESS_CTL);
}

// The level test comes first on purpose of order: below level 100 the announcement is not asked
// for, so this check neither moves the cursor nor fires its event.
bool activehallController::checkRed() {
  return MainPlayData::instance().getLevel() >= 100 && getLatestActiveData().has_value();
}

bool activehallController::checkRed2() {
  const int64_t points = livenessPoints();
  for (int tier = 1; tier <= C::kChestCount; ++tier) {
    // Stopping at the first chest out of reach relies on needs that rise with the tier. With 50
    // points and needs of 20, 40 and 60, an unclaimed chest 2 gives true; with chests 1 and 2
    // claimed, chest 3 ends the loop with false.
    if (chestNeed(tier) > points) return false;
    if (getModuleData(C::Module_Key_CurHuoYue + tier, MT::MODULE_TYPE_LIVENESS) != 1) return true;
  }
  return false;
}

bool activehallController::checkRed3(int category) {
  const Value today = ConfigManager::getActivityShowData(category);
  for (size_t i = 1; i <= today.size(); ++i) {
    const Value record = ConfigManager::getLivenessData(today.get(static_cast<int64_t>(i)).get("liveness_id"));
    if (!record.isTable()) continue;
    const int64_t m = taskKey(record);
    // Progress lies under the task's key and the reward mark 100 above it: a task with key 12
    // counts under 12 and is taken when 112 reads 1.
    if (taskProgress(record) >= num(record, "condtion") &&
        getModuleData(100 + m, MT::MODULE_TYPE_LIVENESS_CTL) != 1) {
      // Remembered before the early return, because getDefPage chooses the page from this set and
      // does not look at the tasks itself.
      defPage_.insert(category);
      return true;
    }
  }
  return false;
}

// With only the limited-time category in the set the answer is 2; with both categories, only the
// daily one or none it is 1.
int activehallController::getDefPage() const {
  return defPage_.count(static_cast<int>(C::Activity_Type_Limit)) && !defPage_.count(static_cast<int>(C::Activity_Type_Daily)) ? 2 : 1;
}

// Realm 4 needs open day 5 and the level that map 433 asks for. A realm outside 1 to 4 has open
// day 0 and is refused before its map is looked up. The second entry counts only after one use, so
// a recharge never adds a third.
bool activehallController::mijinEntryWaits(int realm) {
  if (C::miJinOpenDay(realm) == 0 || C::miJinOpenDay(realm) > GameData::instance().getServerStartDay()) return false;
  const Value map = ConfigManager::getFbMapData(Value(C::miJinMapId(realm)));
  if (!map.isTable() || MainPlayData::instance().getAllLevel() < num(map, "req_level")) return false;
  const int64_t used = getModuleData(realm, MT::MODULE_TYPE_RESOURCE_SECRET);
  return used == 0 || (used == 1 && todayRecharge() > 0);
}

bool activehallController::checkMijinRed() {
  for (int realm = 1; realm <= 4; ++realm)
    if (mijinEntryWaits(realm)) return true;
  return false;
}

namespace {
// Without a controller the badge has no answer, which is kept apart from false, meaning nothing to
// show. The checks on static methods pass through here as well, so they too wait for the hall to
// exist.
std::optional<bool> hallBadge(const std::function<bool(activehallController&)>& f) {
  activehallController* c = activehallController::instance();
  if (!c) return std::nullopt;
  return f(*c);
}
}  // namespace
// The hall's badges: a liveness chest can be claimed; an activity is announced.
CLIENT_RED_DOT_CHECK("check_activehall_chest", [] {
  return hallBadge([](activehallController&) { return activehallController::checkRed2(); });
});
CLIENT_RED_DOT_CHECK("check_activehall_active", [] {
  return hallBadge([](activehallController& c) { return c.checkRed(); });
});
CLIENT_RED_DOT_CHECK("check_activehall_mijin", [] {
  return hallBadge([](activehallController&) { return activehallController::checkMijinRed(); });
});
CLIENT_RED_DOT_CHECK("check_activehall_finish", [] {
  return hallBadge([](activehallController& c) { return c.getFinishTask(); });
});

// ---------------------------------------------------------------- window

void activehallController::openWin(int page) { core::UI::instance().open(C::kWindow, nullptr, {Value(int64_t{page})}); }

void activehallController::closeWin() {
  if (core::UI::instance().isOpened(C::kWindow)) core::UI::instance().close(C::kWindow);
}

void activehallController::closeHDDT() { core::UI::instance().close(C::kWindow); }

}  // namespace game
