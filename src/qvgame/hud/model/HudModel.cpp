/*
 * Holds the task tracker's data together with smaller HUD state such as skill slots, online time
 * and layout. A server record enters through setTaskData, which builds or updates the entry, lets
 * updataState derive its progress and state, lists it with addTask and reports it through the
 * hooks. entries_ owns the records by id, order_ holds the ids on show, and dialog_ may share a
 * record with entries_. Offers come in through setKeyJieData, and finished tasks leave through
 * task_end and removeTask. Each hook is optional and is tested before use.
 */
#include "qvgame/hud/model/HudModel.h"

#include <algorithm>
#include <cmath>

#include "config/ItemData.h"
#include "config/TaskDungeonBossData.h"
#include "config/WorldData.h"
#include "core/UIUtil.h"
#include "core/base/EventBus.h"
#include "qvgame/ModuleDefine.h"
#include "qvgame/hud/model/TaskProgressCounts.h"

namespace game {

CLIENT_REGISTER_MODEL("qvgame.hud.model.HudModel", HudModel);

namespace {
// The most tasks the tracker's store keeps at once.
constexpr size_t kMaxTaskEntries = 256;
}  // namespace

namespace {
using core::Value;
using namespace HudDefine;

// Client rows whose records other features give whole: stored unchanged.
const std::set<int64_t>& DEF_TASK_MAP() {
  static const std::set<int64_t> s = {1100000, 1200000, 1300000, 1400000, 1500000, 1700000, 1800001,
                                      1800002, 1800003, 1800004, 1800005, 1800006, 1900000};
  return s;
}
// Entries that get no NPC head marks, and the NPC whose marks are left alone.
bool noMarks(int64_t id) { return id == 200000 || id == 300000 || id == 400000; }
constexpr int64_t kNoMarkNpc = 10306;
// Sent to hooks.npcMark for an NPC that should show none of the marks 0, 1 and 2.
constexpr int kMarkNone = 4;

constexpr int64_t kSoundListed = 201;
constexpr int64_t kSoundEnded = 202;
constexpr int64_t kEffectMainListed = 79982;
constexpr int64_t kEffectComplete = 79983;
constexpr int kLoginStepTaskFirst = 6;

std::vector<TaskRequirement> requirements(const Value& cfg) {
  std::vector<TaskRequirement> out;
  Value req = cfg.get("req");
  // Config lists count from 1, so the loop runs from 1 up to and including the size.
  for (size_t i = 1; i <= req.size(); ++i) {
    Value r = req.get(static_cast<int64_t>(i));
    out.push_back({r.get("type").asInt(), r.get("id").asInt(), r.get("num").asInt(),
                   r.get("des").isString() ? r.get("des").asString() : std::string()});
  }
  return out;
}

// The shown goal of a requirement: level goals of 1000 and more are
// combined levels, shown on the 180 + 30 per rebirth scale.
double shownGoal(const TaskRequirement& r) {
  // A goal of 3000 shows as 180 + 30 * (3 - 1) = 240, and 1000 shows as 180.
  if (r.type == 4 && r.num >= 1000) return 180 + 30 * (static_cast<double>(r.num) / 1000 - 1);
  // Type 20 goals above 10 are levels shown as tiers of ten, rounded up: 45 shows as 5.
  if (r.type == 20 && r.num > 10) return std::ceil(static_cast<double>(r.num) / 10);
  if (r.type == 16 && r.num == 1) return 4;
  return static_cast<double>(r.num);
}

// Fills one mark only: the first %s, or the first %d if there is no %s. The value is inserted as
// plain text, so a percent sign in a name does no harm; a format without a mark comes back
// unchanged.
std::string fillFormat(const std::string& format, const std::string& value) {
  for (const char* mark : {"%s", "%d"}) {
    size_t at = format.find(mark);
    if (at != std::string::npos) return format.substr(0, at) + value + format.substr(at + 2);
  }
  return format;
}

std::string nameOf(const Value& row) { return row.get("name").isString() ? row.get("name").asString() : std::string(); }

}  // namespace

// An ordinary reset, not the C++ destructor: the object stays in use afterwards and its hooks stay
// set.
void HudModel::dtor() {
  entries_.clear();
  order_.clear();
  finishedMain_.clear();
  runningDaily_.clear();
  dialog_.reset();
  slots_.clear();
  firstSkill_.clear();
  hudCreated_ = isSetCut_ = firstMainListed_ = false;
  onlineBase_ = 0;
  // The screen is built in its normal layout (2): the first switch shows the PK layout (1).
  viewType_ = NORMAL_VIEW_SHOW_TYPE;
  inviteCode_.reset();
  // The current main-line id survives a reset.
}

// ------------------------------------------------------------ tracker input

void HudModel::completeFromConfig(TaskEntry& e, const Value& cfg) {
  // Only the first requirement supplies the shown goal and type. A name or description sent with
  // the record wins over the config's, and the running state set here is provisional until
  // updataState derives the real one.
  std::vector<TaskRequirement> reqs = requirements(cfg);
  if (!reqs.empty()) {
    e.req = reqs.front();
    e.reqType = e.req.type;
    e.count = shownGoal(e.req);
  }
  e.state = TASKSTATE_ING;
  if (!cfg.get("type").isNil()) e.type = cfg.get("type").asInt();
  e.awards = cfg.get("award");
  if (e.name.empty()) e.name = nameOf(cfg);
  if (e.des.empty() || e.des.front().empty()) e.des = getTaskDes(e.taskid);
  e.ttype = TaskKind(e.taskid);
}

void HudModel::setTaskData(const TaskRecord& r) {
  // A late record of a finished task is dropped here; otherwise it would put the task back on the
  // tracker.
  if (finishedMain_.count(r.taskid) || (r.flag & TASKFLAG_FINISHED)) return;
  TaskEntryPtr stored = entries_.count(r.taskid) ? entries_[r.taskid] : nullptr;
  // The tracker keeps a bounded store: past it a new task is not kept (the
  // ones kept still follow their records).
  if (!stored && entries_.size() >= kMaxTaskEntries) return;
  TaskEntryPtr e;
  // A stored offer is replaced, not updated, when the task is taken: updataState leaves
  // TASKSTATE_KEJIE alone, so a reused entry would stay an offer for good.
  if (!stored || stored->state == TASKSTATE_KEJIE || stored->state == TASKSTATE_REACHE ||
      stored->state == TASKSTATE_CANGET) {
    e = std::make_shared<TaskEntry>();
    e->taskid = r.taskid;
    e->flag = r.flag;
    e->begin_time = r.begin_time;
    e->finish_times = r.finish_times;
    e->finish_time = r.finish_time;
    e->day_max_times = r.day_max_times;
    e->finish_vip_times = r.finish_vip_times;
    e->expire_time = r.expire_time;
    e->target_data = r.target_data;
    e->name = r.name;
    e->des = r.des;
    if (DEF_TASK_MAP().count(r.taskid)) {
      if (r.state) e->state = *r.state;
      e->ttype = r.ttype.value_or(TaskKind(r.taskid));
      if (r.count) e->count = *r.count;
    } else {
      completeFromConfig(*e, ConfigManager::getTask(Value(r.taskid)));
    }
    // The open dialogue keeps its record when it concerns this task.
    if (dialog_ && dialog_ == stored) {
      // The dialogue fields move to the new entry before dialog_ does. Without this dialog_ would
      // keep the replaced object alive and later events would go to a record the tracker no longer
      // holds.
      e->events = stored->events;
      e->taskname = stored->taskname;
      e->txt = stored->txt;
      dialog_ = e;
    }
    entries_[r.taskid] = e;
  } else {
    e = stored;
    e->target_data = r.target_data;
    e->flag = r.flag;
    if (DEF_TASK_MAP().count(r.taskid)) {
      if (!r.name.empty()) e->name = r.name;
      if (!r.des.empty()) e->des = r.des;
      if (r.state) e->state = *r.state;
      if (r.count) e->count = *r.count;
    }
    // The record has just brought a raw level again, so type 20 progress must be converted once
    // more.
    e->petTierConverted = false;
  }
  takenDaily(r.taskid);
  // The state must be settled before addTask, which uses it to decide on listing, to sort and to
  // fill the event.
  updataState(*e);
  // The job-change task takes its progress from elsewhere, so news of this row makes its state be
  // derived again.
  if (r.taskid == kJobChangeRow) {
    if (TaskEntry* job = getTaskById(kJobChangeTask)) updataState(*job);
  }
  addTask(*e);
  if (hooks.updateTask) hooks.updateTask(e->taskid, *e);
}

void HudModel::updataState(TaskEntry& e) {
  Value cfg = ConfigManager::getTask(Value(e.taskid));
  std::vector<TaskRequirement> reqs = requirements(cfg);
  // Missing progress values become 0, which keeps the index in the goal check below within range.
  if (e.target_data.size() < reqs.size()) e.target_data.resize(reqs.size(), 0);
  const int64_t kind = reqs.empty() ? e.reqType : reqs.front().type;
  if (!reqs.empty()) {
    int64_t& p = e.target_data.front();
    // Progress of 0 is taken as not sent for types 4, 19, 18 and 20 and is filled from the
    // client's own counts. Type 16 uses the client's count whenever there is one.
    if (kind == 4 && p == 0 && hooks.playerLevel) p = hooks.playerLevel();
    const TaskProgressCounts& counts = TaskProgressCounts::instance();
    if (kind == 19 && p == 0 && counts.towerFloor) p = counts.towerFloor();
    if (kind == 18 && p == 0 && counts.trainingStage) p = counts.trainingStage();
    if (kind == 20 && !e.petTierConverted) {
      // A level the server sent becomes its tier; none: the pet's own tier.
      if (p == 0 && counts.petTier)
        p = counts.petTier();
      else
        p = static_cast<int64_t>(std::ceil(static_cast<double>(p) / 10));
      // Converting twice would spoil the value: level 45 becomes tier 5, and a second pass would
      // make it 1.
      e.petTierConverted = true;
    }
    if (kind == 16 && counts.jobChangeProgress) p = counts.jobChangeProgress();
  }
  // A task without a condition is complete at once, and this path plays no effect and does not
  // call taskReached.
  if (kind == 0) {
    e.state = TASKSTATE_WANCHENG;
  } else if (e.state != TASKSTATE_KEJIE) {
    // The server's flag is enough by itself. Without it every requirement must be met, and a task
    // that has no requirement rows stays unfinished.
    bool done = (e.flag & TASKFLAG_REACH_TARGET) != 0;
    if (!done && !reqs.empty()) {
      done = true;
      for (size_t i = 0; i < reqs.size(); ++i) {
        // Goals are put on the scale of the progress: a type 20 goal of 45 is compared as 5. Type
        // 4 keeps its raw number, since shownGoal's 180 scale is for display only.
        double goal = static_cast<double>(reqs[i].num);
        if (reqs[i].type == 20 && reqs[i].num > 10) goal = std::ceil(goal / 10);
        if (reqs[i].type == 16 && reqs[i].num == 1) goal = 4;
        if (static_cast<double>(e.target_data[i]) < goal) done = false;
      }
    }
    e.state = done ? TASKSTATE_WANCHENG : TASKSTATE_ING;
    // Every derivation that finds the target reached celebrates it and tells
    // the daily tasks, a record sent again for a reached task included.
    if (done && e.type.value_or(0) != 18 && hooks.showEffect) hooks.showEffect(kEffectComplete, 300);
    if (done && hooks.taskReached) hooks.taskReached(TaskKind(e.taskid), e.taskid);
  }
  update_task_npc_state(e.taskid, e.state);
  sortList();
}

bool HudModel::listed(int64_t id) const { return std::find(order_.begin(), order_.end(), id) != order_.end(); }

void HudModel::addTask(TaskEntry& e) {
  const int kind = TaskKind(e.taskid);
  // These two kinds are listed only as offers; once taken they stay in entries_ but get no line of
  // their own here.
  if ((kind == TASK_TYPE_FB || kind == TASK_TYPE_MIJIN) && e.state != TASKSTATE_KEJIE) return;
  if (listed(e.taskid)) return;
  order_.push_back(e.taskid);
  // Runs after the id is added, so that a list of the guide row plus this task counts two and the
  // guide row is asked to go.
  checkNoTask();
  if (hooks.playSound) hooks.playSound(kSoundListed);
  if (kind == TASK_TYPE_ZX) {
    mainTaskId_ = e.taskid;
    if (hooks.showEffect) hooks.showEffect(kEffectMainListed, 300);
    // The first main-line task after a reset is not started automatically; later ones are,
    // provided the AI reports itself idle.
    if (firstMainListed_ && hooks.aiIdle && hooks.aiIdle() && hooks.aiRunTask) hooks.aiRunTask(e.taskid);
    firstMainListed_ = true;
    Value payload = Value::table({{"taskid", Value(e.taskid)}, {"name", Value(e.name)}, {"state", Value(e.state)}});
    core::EventBus::instance().dispatchEvent(core::Event::AddMainTask, payload);
  }
  sortList();
}

// Clears every trace of the task: list, store, dialogue, AI, NPC mark and main-line id. Pointers
// got from getTaskById for this id are invalid afterwards. For an unknown id the erasing does
// nothing, but the event is still sent.
void HudModel::removeTask(int64_t id) {
  if (listed(id)) {
    // Frees the daily slot of this kind; while it is taken, setKeyJieData turns away offers of the
    // same kind.
    releasedDaily(id);
    order_.erase(std::remove(order_.begin(), order_.end(), id), order_.end());
  }
  checkNoTask();
  entries_.erase(id);
  if (dialog_ && dialog_->taskid == id) dialog_.reset();
  if (hooks.aiDropTask) hooks.aiDropTask(id);
  sortList();
  dispatchEvent(kUpdataRenWu);
  const int64_t subNpc = ConfigManager::getTask(Value(id)).get("subNpc").asInt();
  if (subNpc != 0 && hooks.npcMark) hooks.npcMark(subNpc, kMarkNone);
  if (mainTaskId_ == id) mainTaskId_.reset();
}

// The guide row fills an otherwise empty tracker and leaves as soon as another task stands beside
// it. Alone on the list, it stays.
void HudModel::checkNoTask() {
  if (order_.empty()) {
    if (hooks.setKeyJieData) hooks.setKeyJieData(kGuideRow, TASKSTATE_KEJIE);
  } else if (order_.size() > 1 && listed(kGuideRow)) {
    if (hooks.removeKeJie) hooks.removeKeJie(kGuideRow);
  }
}

void HudModel::sortList() {
  auto rank = [](const std::map<int, int>& table, int key) {
    auto it = table.find(key);
    return it == table.end() ? 0 : it->second;
  };
  // Main-line tasks come first, then the higher state rank, then the higher type rank, then the
  // smaller id. A missing entry or an unranked key counts as 0, and the final id test leaves no
  // ties.
  auto before = [&](int64_t a, int64_t b) {
    const TaskEntry* ea = getTaskById(a);
    const TaskEntry* eb = getTaskById(b);
    const bool ma = TaskKind(a) == TASK_TYPE_ZX, mb = TaskKind(b) == TASK_TYPE_ZX;
    if (ma != mb) return ma;
    const int sa = ea ? rank(TaskSortState(), ea->state) : 0, sb = eb ? rank(TaskSortState(), eb->state) : 0;
    if (sa != sb) return sa > sb;
    const int ka = ea ? rank(TaskSortType(), ea->ttype) : 0, kb = eb ? rank(TaskSortType(), eb->ttype) : 0;
    if (ka != kb) return ka > kb;
    return a < b;
  };
  std::stable_sort(order_.begin(), order_.end(), before);
}

void HudModel::update_task_npc_state(int64_t taskId, int state) {
  if (noMarks(taskId) || !hooks.npcMark) return;
  Value cfg = ConfigManager::getTask(Value(taskId));
  const int64_t pub = cfg.get("pubNpc").asInt(), sub = cfg.get("subNpc").asInt();
  // If either end of the task is this NPC, the marks of both ends stay untouched.
  if (pub == kNoMarkNpc || sub == kNoMarkNpc) return;
  int pubMark = kMarkNone, subMark = kMarkNone;
  switch (state) {
    case TASKSTATE_KEJIE: pubMark = 0; subMark = kMarkNone; break;
    case TASKSTATE_ING: pubMark = kMarkNone; subMark = 1; break;
    case TASKSTATE_WANCHENG: pubMark = kMarkNone; subMark = 2; break;
    default: break;
  }
  if (pub != 0) hooks.npcMark(pub, pubMark);
  if (sub != 0 && sub != pub) hooks.npcMark(sub, subMark);
  // When one NPC is both ends, this later call decides. For a running task he first gets 4 from
  // the call above and ends with 1.
  if (sub != 0 && sub == pub) hooks.npcMark(sub, state == TASKSTATE_KEJIE ? pubMark : subMark);
}

void HudModel::takenDaily(int64_t id) {
  const int kind = TaskKind(id);
  // One id is remembered per kind, so a newer task of the same kind takes the older one's place.
  if (kind == TASK_TYPE_JINGY || kind == TASK_TYPE_GX) runningDaily_[kind] = id;
}

void HudModel::releasedDaily(int64_t id) {
  const int kind = TaskKind(id);
  if (kind == TASK_TYPE_JINGY || kind == TASK_TYPE_GX) runningDaily_.erase(kind);
}

void HudModel::setKeyJieData(int64_t taskId, std::optional<int> state) {
  const int kind = TaskKind(taskId);
  if (runningDaily_.count(kind)) return;
  // A call without a state means an offer.
  const int given = state.value_or(TASKSTATE_KEJIE);
  TaskEntryPtr stored = entries_.count(taskId) ? entries_[taskId] : nullptr;
  if (!stored) {
    Value cfg = ConfigManager::getTask(Value(taskId));
    auto e = std::make_shared<TaskEntry>();
    e->taskid = taskId;
    // The given state is stored as it is; updataState is not run, so no progress is derived for an
    // entry made here.
    e->state = given;
    if (!cfg.get("type").isNil()) e->type = cfg.get("type").asInt();
    e->name = nameOf(cfg);
    e->ttype = TaskKind(taskId);
    std::vector<TaskRequirement> reqs = requirements(cfg);
    if (!reqs.empty()) {
      e->req = reqs.front();
      e->reqType = e->req.type;
      e->count = shownGoal(e->req);
    }
    entries_[taskId] = e;
    addTask(*e);
    dispatchEvent(kUpdataRenWu, Value(taskId));
  } else if (stored->state != given) {
    // Only a real change of state sorts the list and sends the event, so repeating the same offer
    // costs neither.
    stored->state = given;
    sortList();
    dispatchEvent(kUpdataRenWu, Value(taskId));
  }
  const int64_t sub = ConfigManager::getTask(Value(taskId)).get("subNpc").asInt();
  if (sub != 0 && hooks.npcMark && !noMarks(taskId)) {
    const int s = entries_[taskId]->state;
    hooks.npcMark(sub, s == TASKSTATE_KEJIE ? kMarkNone : s == TASKSTATE_ING ? 1 : s == TASKSTATE_WANCHENG ? 2 : kMarkNone);
  }
}

void HudModel::removeKeJieFB(int64_t taskId) {
  // Without this test removeTask would send its event and reset the NPC mark for a task never
  // held.
  if (!entries_.count(taskId)) return;
  removeTask(taskId);
}

void HudModel::finish_zx_id(const std::vector<int64_t>& ids) {
  // The new ids replace the old set altogether. From then on setTaskData refuses records for them.
  finishedMain_ = std::set<int64_t>(ids.begin(), ids.end());
  checkNoTask();
}

// ------------------------------------------------------------- NPC dialogue

void HudModel::task_talk(int64_t /*npcid*/, int64_t taskid, const std::string& taskname) {
  // A tracked task lends the dialogue its own record. An untracked one gets a record that only
  // dialog_ holds, so it can be talked about without appearing on the tracker.
  TaskEntryPtr e = entries_.count(taskid) ? entries_[taskid] : std::make_shared<TaskEntry>();
  e->events.clear();
  e->taskid = taskid;
  e->taskname = taskname;
  e->txt.clear();
  dialog_ = e;
}

void HudModel::task_talk_txt(int64_t taskid, const std::string& txt) {
  // Text and events that belong to another task than the open dialogue's are ignored, so a late
  // message cannot mix into it.
  if (dialog_ && dialog_->taskid == taskid) dialog_->txt = txt;
}

void HudModel::task_event(const TaskEvent& e) {
  if (dialog_ && dialog_->taskid == e.taskid) dialog_->events.push_back(e);
}

bool HudModel::task_talk_end(int64_t taskid) {
  if (!dialog_ || dialog_->taskid != taskid) return false;
  const TaskEntry* tracked = getTaskById(taskid);
  // True only for a tracked task that is not under way; a dialogue about an untracked task gives
  // false.
  return tracked && tracked->state != TASKSTATE_ING;
}

void HudModel::task_end(int64_t taskid) {
  if (hooks.playSound) hooks.playSound(kSoundEnded);
  if (TaskKind(taskid) == TASK_TYPE_ZX) {
    // Recorded before the removal, so that a further record for this task is refused by
    // setTaskData.
    finishedMain_.insert(taskid);
    if (taskid == kFirstMainTask && hooks.loginStep) hooks.loginStep(kLoginStepTaskFirst);
  }
  removeTask(taskid);
}

// ----------------------------------------------------------------- queries

TaskEntry* HudModel::getTaskById(int64_t id) const {
  // The pointer is borrowed from the store. It ends with removeTask, and setTaskData may replace
  // the entry behind it, so do not keep it across either.
  auto it = entries_.find(id);
  return it == entries_.end() ? nullptr : it->second.get();
}

bool HudModel::getTaskIsFinish(int64_t id) const {
  const TaskEntry* e = getTaskById(id);
  return e && e->state == TASKSTATE_WANCHENG;
}

const std::vector<TaskEvent>& HudModel::getCurEvents() const {
  // A shared empty list lets the method return a reference even when no dialogue is open.
  static const std::vector<TaskEvent> none;
  return dialog_ ? dialog_->events : none;
}

std::vector<std::string> HudModel::getTaskDes(int64_t id) const {
  std::vector<std::string> out;
  for (const TaskRequirement& r : requirements(ConfigManager::getTask(Value(id)))) {
    auto f = TaskDest().find(static_cast<int>(r.type));
    if (f == TaskDest().end()) {
      // Requirements without a text still take up a place, so the description at index i always
      // belongs to requirement i.
      out.emplace_back();
      continue;
    }
    std::string value;
    switch (r.type) {
      case 1: value = ConfigManager::getItemName(Value(r.id)); break;
      case 2: value = nameOf(ConfigManager::getMonster(Value(r.id))); break;
      case 11: value = nameOf(ConfigManager::getConfig("InteractiveTypeData", Value(r.id))); break;
      case 3:
      case 12: value = nameOf(ConfigManager::getScene(Value(r.id))); break;
      case 4: value = std::to_string(r.num); break;
      case 5: value = nameOf(ConfigManager::getTask(Value(r.id))); break;
      case 7:
      case 9: value = std::to_string(r.id); break;
      // This continue acts on the for loop, skipping the push below that would add a second string
      // for the same requirement.
      default: out.emplace_back(); continue;
    }
    out.push_back(fillFormat(f->second, value));
  }
  return out;
}

std::string HudModel::dialogText(const std::string& playerName) const {
  if (!dialog_) return {};
  std::string text = dialog_->txt;
  const std::string safe = core::UIUtil::escapeMarkup(playerName);
  // The search goes on behind the inserted name, so a player name that itself contains {name} is
  // not expanded again. The 6 is the length of that mark.
  for (size_t at = text.find("{name}"); at != std::string::npos; at = text.find("{name}", at + safe.size()))
    text.replace(at, 6, safe);
  return text;
}

// ------------------------------------------------------------- other state

void HudModel::setOnLineTime(double /*total*/, double today) {
  const double now = hooks.serverNow ? hooks.serverNow() : 0;
  // Keeps the moment today's count would have begun, so the time grows with the server clock. With
  // now 10000 and today 600 the base is 9400, and at 10060 the answer is 660.
  onlineBase_ = now - today;
}

double HudModel::getTodayOnLineTime() const { return (hooks.serverNow ? hooks.serverNow() : 0) - onlineBase_; }

std::optional<HudModel::Slot> HudModel::getCutData(int index) const {
  auto it = slots_.find(index);
  if (it == slots_.end()) return std::nullopt;
  return it->second;
}

bool HudModel::getHaveSetSkill(int64_t skillId) const {
  for (int i = 1; i <= 7; ++i) {
    auto s = getCutData(i);
    // The box type is compared as well, because a slot of another type may hold the same number.
    if (s && s->type == core::UIUtil::SKILL_BOX && s->value == skillId) return true;
  }
  return false;
}

void HudModel::setFirstSkill(const Value& intValues) {
  // The old answers go first, so a value that is not a table leaves none and every skill counts as
  // first.
  firstSkill_.clear();
  if (!intValues.isTable()) return;
  intValues.asTable()->forEach([&](const core::Key& k, const Value& v) {
    if (k.isInt()) firstSkill_[k.asInt()] = v.asInt();
  });
}

bool HudModel::getSkillIsFirst(int64_t skillId) const {
  auto it = firstSkill_.find(skillId);
  // Only a stored 1 means the skill is no longer first; an unknown skill or any other value gives
  // true.
  return it == firstSkill_.end() || it->second != 1;
}

void HudModel::setTheViewShowState() {
  viewType_ = viewType_ == NORMAL_VIEW_SHOW_TYPE ? PK_VIEW_SHOW_TYPE : NORMAL_VIEW_SHOW_TYPE;
}

}  // namespace game
