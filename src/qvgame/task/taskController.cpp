/*
 * Turns module data, player attributes and day changes into daily-task records, panel updates,
 * tracker rows and a red flag. A daily record goes through derive, which has the model compute the
 * remaining attempts and then shows or removes the placeholder row, before pushInfo tells the open
 * panels. Bounty reads work on the module data held by MainPlayData, not on the record an event
 * carries. The senders just wrap network requests; results come back later as module data.
 */
#include "qvgame/task/taskController.h"

#include <algorithm>

#include "config/AttributeConsts.h"
#include "config/TaskDungeonBossData.h"
#include "core/UI.h"
#include "core/managers/ConfigManager.h"
#include "core/net/Network.h"
#include "core/utils/Time.h"
#include "qvgame/AI/AIController.h"
#include "qvgame/ModuleDefine.h"
#include "qvgame/bag/BagController.h"
#include "qvgame/global/model/GameData.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "qvgame/hud/HudController.h"
#include "qvgame/global/TransportUtil.h"
#include "qvgame/mvc/Globals.h"
#include "qvgame/task/model/taskModel.h"

namespace game {

CLIENT_REGISTER_MODULE(ModuleId::task, {.dic = "task", .ctrl = "taskController", .model = "taskModel"});
CLIENT_REGISTER_CONTROLLER("qvgame.task.taskController", taskController);

namespace {
using core::Key;
using core::Value;
namespace MT = GameConsts::MODULE_TYPE;
using namespace HudDefine;


Value L(int64_t v) { return Value(static_cast<long long>(v)); }
int64_t intAt(const Value& rec, int64_t key) { return rec.get(Key(key)).asInt(); }
MainPlayData& me() { return MainPlayData::instance(); }

// Flag k (from 1) of a 32-bit word is bit k - 1.
bool flagOf(int64_t word, int64_t k) { return k >= 1 && k <= 32 && ((static_cast<uint64_t>(word) >> (k - 1)) & 1U); }

}  // namespace

// One set shared by the whole program. Its members start empty, and calling an empty std::function
// throws, so test a member before calling it.
taskController::Services& taskController::services() {
  static Services s;
  return s;
}

taskController* taskController::instance() { return Globals::instance().as<taskController>("taskController"); }

void taskController::init() {
  BaseController::init();
  // True means that no record of the type has arrived yet, so initRCTask may still ask for one.
  initRC_ = {{MT::MODULE_TYPE_EXP_TASK, true}, {MT::MODULE_TYPE_MASTER_TASK, true}};
}

void taskController::dtor() {
  initRC_ = {{MT::MODULE_TYPE_EXP_TASK, true}, {MT::MODULE_TYPE_MASTER_TASK, true}};
  prevBounty_.reset();
  rewardRed_ = false;
  // Makes the next job-change check treat its row as new, whatever count was seen before.
  lastTurnpost_.reset();
  if (model_) model().dtor();
}

void taskController::addAllGlobalEventHandler() {
  addGlobalEventHandler(core::Event::ModuleInfoChange, &taskController::onModuleInfo);
  addGlobalEventHandler(core::Event::PlayerDataUpdate, &taskController::onPlayerDataUpdate);
  addGlobalEventHandler(core::Event::IsOtherDayChange, &taskController::onOtherDay);
  addGlobalEventHandler(core::Event::Update_GuildBase_Info, &taskController::onGuildBase);
  addGlobalEventHandler(core::Event::UpdateItem, &taskController::onUpdateItem);
}

taskModel& taskController::model() { return *static_cast<taskModel*>(getModel()); }

Value taskController::heldModule(int64_t type) { return me().getModuleData(type); }

// ------------------------------------------------------------ daily records

Value taskController::getRCTaskData(int64_t moduleType) { return model().getRCTaskData(moduleType); }

bool taskController::initRC(int64_t moduleType) const {
  auto it = initRC_.find(moduleType);
  // A type that is not in the map counts as still waiting for its record.
  return it == initRC_.end() || it->second;
}

void taskController::initRCTask(int64_t moduleType, int64_t value) {
  // After the first record arrived, further calls send nothing, so repeated triggers such as VIP
  // changes cost no extra requests.
  if (!initRC(moduleType) || value < 1) return;
  core::Network::instance().sendMsg("query_module_info", {L(moduleType)});
}

std::optional<int> taskController::trackerState(int64_t taskId) const {
  HudController* hud = HudController::instance();
  // Id 0 stands for no current task. An empty result here makes the model choose the can-accept
  // state.
  if (!hud || taskId == 0) return std::nullopt;
  std::optional<TaskEntry> row = hud->getTaskById(taskId);
  if (!row) return std::nullopt;
  return row->state;
}

// With a record, stores and derives it; with null, derives the held one again, for example after
// its tracker row changed.
void taskController::derive(int64_t type, const Value* record) {
  const int64_t today = GameData::instance().getCurrentDay();
  // The model still holds the previous record at this point, so the current task must come from
  // the arriving one. Otherwise the state would be looked up for the old task.
  const int64_t current = record ? intAt(*record, 3) : model().currentTask(type);
  const std::optional<int> state = trackerState(current);
  const int64_t remaining =
      record ? model().setRCTaskData(type, *record, state, today) : model().refresh(type, state, today);
  HudController* hud = HudController::instance();
  auto def = taskConst::DEF_TASK_ID().find(type);
  if (!hud || def == taskConst::DEF_TASK_ID().end()) return;
  // While a daily task of the type runs its own row stands for it (the
  // placeholder shares its id), so the placeholder is left alone.
  if (model().currentTask(type) != 0) return;
  // Example: 2 remaining attempts and no current experience task show row 300101; at 0 or below
  // the row is taken away.
  if (remaining > 0)
    hud->setKeyJieData(def->second);
  else
    hud->_removeKeJie(def->second);
}

// Passing null unregisters the name. The map holds plain pointers and does not own them, so a view
// must unregister before it is destroyed.
void taskController::setPanel(const std::string& uiName, TaskPanelApi* panel) {
  if (panel)
    panels_[uiName] = panel;
  else
    panels_.erase(uiName);
}

void taskController::pushInfo(int64_t moduleType) {
  // The purchase window is not among these; buyRCTask updates it when it is asked for.
  for (const char* name : {"taskInfoView", "HudExpTask", "HudPrestigeTask"}) {
    auto it = panels_.find(name);
    if (it != panels_.end() && it->second) it->second->updateInfo(moduleType);
  }
}

void taskController::finishTask(int64_t taskType, int64_t) {
  // Maps the task type to its module type, 3 to experience and 4 to prestige. Other types are not
  // daily tasks and change nothing here.
  auto it = taskConst::TASK_TYPE_KEY().find(taskType);
  if (it == taskConst::TASK_TYPE_KEY().end()) return;
  derive(it->second, nullptr);
  pushInfo(it->second);
}

// ----------------------------------------------------------------- senders

void taskController::one_key_finish(int64_t moduleType) {
  const Value rec = getRCTaskData(moduleType);
  // No current task: the kind's own placeholder task, so that the server
  // finishes this kind's attempts (the experience task's id would finish the
  // experience attempts for a prestige record).
  auto def = taskConst::DEF_TASK_ID().find(moduleType);
  const int64_t fallback = def == taskConst::DEF_TASK_ID().end() ? taskConst::DEFAULT_TASK : def->second;
  const int64_t task = intAt(rec, 3) != 0 ? intAt(rec, 3) : fallback;
  // Key 1 was rewritten by the model, so the count sent is the remaining attempts, not the used
  // ones. Example: a prestige record with no current task and 3 remaining sends 400101, 3, 1.
  send_one_key_finish(task, intAt(rec, 1), 1);
}

void taskController::buyRCTask(int64_t moduleType) {
  auto& ui = core::UI::instance();
  if (!ui.isOpened("taskBuyView")) ui.open("taskBuyView");
  // Looked up after the open call, so a window that registers itself while opening still receives
  // the module type.
  auto it = panels_.find("taskBuyView");
  if (it != panels_.end() && it->second) it->second->updateInfo(moduleType);
}

void taskController::send_accept_day_task(int64_t taskId) {
  core::Network::instance().sendMsg("accept_day_task", {L(taskId)});
}
void taskController::send_submit_day_task(int64_t taskId, int64_t multiple) {
  core::Network::instance().sendMsg("submit_day_task", {L(taskId), L(multiple)});
}
void taskController::send_quick_finish_day_task(int64_t taskId) {
  core::Network::instance().sendMsg("quick_finish_day_task", {L(taskId)});
}
void taskController::send_buy_day_task_tiems(int64_t taskId, int64_t count) {
  core::Network::instance().sendMsg("buy_day_task_tiems", {L(taskId), L(count)});
}
void taskController::send_flush_exp_task_star() { core::Network::instance().sendMsg("flush_exp_task_star", {}); }
void taskController::send_one_key_finish(int64_t taskId, int64_t count, int64_t multiple) {
  core::Network::instance().sendMsg("one_key_finish", {L(taskId), L(count), L(multiple)});
}

// ----------------------------------------------------------- stage lookups

namespace {
// Returns the 1-based position of the first row whose range contains `at`, both ends included, or
// `missing` if none does. With ranges 1-7 and 8-14, day 7 gives 1 and day 8 gives 2.
int64_t stageOf(const Value& rows, int64_t at, int64_t missing) {
  for (size_t i = 1; i <= rows.size(); ++i) {
    const Value row = rows.get(static_cast<int64_t>(i));
    if (row.get("begin_day").asInt() <= at && at <= row.get("end_day").asInt()) return static_cast<int64_t>(i);
  }
  return missing;
}
}  // namespace

// A day outside all ranges falls back to the last row, so the final stage goes on after its end
// day. With no rows the index is 0 and isMax is true; row indexes start at 1, so check for that
// before using it.
taskController::Stage taskController::getTheStage(const Value& rows) {
  const int64_t n = static_cast<int64_t>(rows.size());
  const int64_t s = stageOf(rows, GameData::instance().getServerStartDay(), n);
  return {s, s == n};
}

taskController::Stage taskController::getTheStageByLevel(const Value& rows) {
  const int64_t n = static_cast<int64_t>(rows.size());
  // Level 0 is looked up as level 1. Unlike the lookup by day, a level that no range contains
  // falls back to the first row.
  const int64_t r = std::max<int64_t>(1, me().getmetemLevel());
  const int64_t s = stageOf(rows, r, 1);
  return {s, s == n};
}

taskController::Stage taskController::getCurTaskStage(int64_t stageType) {
  return getTheStage(ConfigManager::getTaskStepData(stageType));
}

std::pair<Value, bool> taskController::getTheStageConfigByType(int64_t stageType) {
  const Stage s = getCurTaskStage(stageType);
  Value row = ConfigManager::getTaskStepData(stageType).get(s.index);
  // Callers get an empty table rather than nil when the stage has no row, so they can read its
  // fields without a check.
  return {row.isNil() ? Value::table() : row, s.isMax};
}

std::pair<int64_t, int64_t> taskController::getTheFMGTimeStrByType(const Value& row) {
  const int64_t endDay = row.get("end_day").asInt();
  const std::vector<int64_t> left = core::Time::getRemainTimeWithHour(static_cast<double>(core::Time::getEndTime2(endDay)));
  // The remaining time may hold fewer than two parts; an absent hour or minute becomes 0.
  return {left.size() > 0 ? left[0] : 0, left.size() > 1 ? left[1] : 0};
}

taskController::StageTime taskController::getTheStageDataAndTimeStr(int64_t stageType) {
  StageTime out;
  out.index = getCurTaskStage(stageType).index;
  auto [row, isMax] = getTheStageConfigByType(stageType);
  out.isMax = isMax;
  out.row = row;
  std::tie(out.hours, out.minutes) = getTheFMGTimeStrByType(row);
  return out;
}

taskController::Stage taskController::getTheStageConfigByTypeFMG() { return getTheStage(ConfigManager::getFMGSDConfig(Value(1))); }

// ------------------------------------------------------------ bounty tasks

int64_t taskController::getModuleData(int64_t key) const { return intAt(heldModule(MT::MODULE_TYPE_METEM_TASK), key); }

// Key 100 of the bounty record is a bit word with task k at bit k - 1. A value of 5, binary 101,
// means that tasks 1 and 3 are claimed.
bool taskController::isHasGetAward(int64_t taskId) const { return flagOf(getModuleData(100), taskId); }

// Key 102 is read the same way, with tiers numbered from 1 in RwardProb order.
bool taskController::hasGetExtraAward(int64_t tier) const { return flagOf(getModuleData(102), tier); }

// Gives the equipment level that task 2 counts from, chosen by reincarnation level. Without a
// condition table the answer is 100.
int64_t taskController::getEquipShowZs() const {
  const auto& tasks = taskConst::RewardTask();
  if (tasks.size() < 2 || tasks[1].condition.empty()) return 100;
  const auto& cond = tasks[1].condition;
  const int64_t r = me().getmetemLevel();
  // From level 10 on, lower_bound would find no key, so levels 9 and up share the entry of key 9.
  if (r >= 9) {
    auto it = cond.find(9);
    return it == cond.end() ? 0 : it->second.second;
  }
  // Takes the smallest key not below the level: level 3 finds key 4 and gives 3000, level 7 finds
  // key 9 and gives 8000.
  auto it = cond.lower_bound(r);
  return it == cond.end() ? 0 : it->second.second;
}

int64_t taskController::getRTTaskPro(int64_t taskId) const {
  const int64_t stored = getRewardTaskPro(taskId);
  // Task 2 falls back to counting matching bag equipment, but just while the stored progress is 0;
  // a stored value wins over the live count.
  if (taskId != 2 || stored != 0) return stored;
  auto& count = services().countBagEquipAtLeast;
  return count ? count(getEquipShowZs()) : 0;
}

int64_t taskController::getCurFinishPro() const {
  int64_t n = 0;
  for (const auto& t : taskConst::RewardTask())
    if (isHasGetAward(t.id)) ++n;
  return n;
}

bool taskController::hasCanGetAward() const {
  for (const auto& t : taskConst::RewardTask())
    if (!isHasGetAward(t.id) && getRTTaskPro(t.id) >= t.target) return true;
  return false;
}

// Sorts for display: claimable first, then running, then claimed, with table order kept inside
// each group. If task 1 is claimed and just task 3 is complete, the order is 3, 2, 4 to 10, 1.
std::vector<taskConst::RewardTaskRow> taskController::getRewardTaskShowData() const {
  std::vector<taskConst::RewardTaskRow> ready, running, claimed;
  for (const auto& t : taskConst::RewardTask()) {
    if (isHasGetAward(t.id))
      claimed.push_back(t);
    else if (getRTTaskPro(t.id) >= t.target)
      ready.push_back(t);
    else
      running.push_back(t);
  }
  ready.insert(ready.end(), running.begin(), running.end());
  ready.insert(ready.end(), claimed.begin(), claimed.end());
  return ready;
}

void taskController::updateRedState() {
  rewardRed_ = false;
  // One claimable task is enough, so the score tiers are looked at just when there is none.
  if (hasCanGetAward()) {
    rewardRed_ = true;
    return;
  }
  const int64_t score = getModuleData(101);
  const auto& tiers = taskConst::RwardProb();
  for (size_t i = 0; i < tiers.size(); ++i) {
    // Tier i + 1 is the claim bit for index i. With score 120 and the first two tiers claimed, the
    // flag stays false, because the third needs 150.
    if (!hasGetExtraAward(static_cast<int64_t>(i + 1)) && score >= tiers[i].score) {
      rewardRed_ = true;
      return;
    }
  }
}

// ------------------------------------------------------------------ events

void taskController::onModuleInfo(const Value& record) {
  const int64_t type = record.get("type").asInt();
  const Value ints = record.get("IntValues");
  switch (type) {
    case MT::MODULE_TYPE_EXP_TASK:
    case MT::MODULE_TYPE_MASTER_TASK:
      // Derive before pushing, so that panels read the new remaining count and state. Clearing the
      // flag afterwards ends the initial requests for this type.
      derive(type, &ints);
      pushInfo(type);
      initRC_[type] = false;
      break;
    case MT::MODULE_TYPE_SKY_BOOK: checkTianShu(ints); break;
    case MT::MODULE_TYPE_CARRIAGE: checkYaBiao(ints); break;
    case MT::MODULE_TYPE_SEND_LEGED_INFO:
    case MT::MODULE_TYPE_SKY_GOD_TOWER: checkSongSZ(); break;
    case MT::MODULE_TYPE_METEM_TASK:
      // Takes no record and reads the held module data, so it relies on that data already
      // containing this update. checkRewardTask also gets the record itself, to compare it with
      // the previous one.
      updateRedState();
      checkRewardTask(ints);
      break;
    case MT::MODULE_TYPE_TURNPOST_KILL_BOSS_INFO: checkZZTaskShow(); break;
    case MT::MODULE_TYPE_TAKE_ACTIVE_CODE:
      // Both checks also run on a level change, since a level can open their rows without any new
      // record.
      checkSuperTask();
      checkQZFTask();
      break;
    case MT::MODULE_TYPE_DRAGON_HILL: checkDragonHill(); break;
    default: break;
  }
}

void taskController::onPlayerDataUpdate(const Value& e) {
  namespace A = AttributeConsts;
  const int64_t key = e.get("key").asInt();
  const int64_t value = e.get("value").asInt();
  if (key == A::_ROLEATTRIB_LEVEL) {
    checkSuperTask();
    checkQZFTask();
    // The nil test keeps a level gain from judging the escort row before its record has arrived.
    if (!me().getModuleInfo(MT::MODULE_TYPE_CARRIAGE).isNil()) checkYaBiao(heldModule(MT::MODULE_TYPE_CARRIAGE));
  } else if (key == A::_ROLEATTRIB_VIP_LEVEL) {
    initRCTask(MT::MODULE_TYPE_EXP_TASK, 1);
    initRCTask(MT::MODULE_TYPE_MASTER_TASK, 1);
  } else if (key == A::_ROLEATTRIB_METEM_LEVEL) {
    // The two tests are independent: a change to level 2 checks both the sky book and the bounty
    // row. Their thresholds match the level gates inside the two methods.
    if (value >= 1 && !me().getModuleInfo(MT::MODULE_TYPE_SKY_BOOK).isNil())
      checkTianShu(heldModule(MT::MODULE_TYPE_SKY_BOOK));
    if (value >= 2 && !me().getModuleInfo(MT::MODULE_TYPE_METEM_TASK).isNil())
      checkRewardTask(heldModule(MT::MODULE_TYPE_METEM_TASK));
    checkZZTaskShow();
    checkSongSZ();
  } else if (key == A::_ROLEATTRIB_TURNPOST_TIMES) {
    checkZZTaskShow();
  }
}

void taskController::onOtherDay(const Value&) {
  model().clearRecords();
  // The nil value drops the remembered bounty record, so the new day's first record is compared
  // with itself and cannot stop automatic gathering.
  checkRewardTask(Value());
  checkDragonHill();
}

void taskController::onUpdateItem(const Value& item) {
  const int64_t pkg = item.get("package_type").asInt();
  if (pkg == GameConsts::PACKAGE_TYPE::PACKAGE_TYPE_EQUIP_NORMAL || pkg == GameConsts::PACKAGE_TYPE::PACKEGE_TYPE_lEGEND_EQUIP) {
    // Equipment changes can move the free-gift progress, so its row is written again.
    checkSongSZ();
  } else if (pkg == GameConsts::PACKAGE_TYPE::PACKAGE_TYPE_NORMAL &&
             BagController::judge_is_equip_with_suit(item.get("item_type").asInt()).value_or(false)) {
    // Equipment entering or leaving the bag can change task 2's live count and with it the red
    // flag. An item whose kind is unknown counts as no equipment.
    updateRedState();
  }
}

}  // namespace game
