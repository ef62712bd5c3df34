/*
 * Follows the player from map to map and keeps the matching activity, its panel and its end time
 * in step with the server. onMapChange() decides which activity runs, enterActivity() opens or
 * reuses its panel and exitActivity() takes it down; activity_, mapId_, panelName_ and panel_ hold
 * that state and must change together. Server messages go into FubenModel first and are then
 * passed to the open panel, which currentPanel() finds. The static methods serve callers without a
 * controller at hand and fall back to nil, 0 or no action when none exists. Further handlers send
 * the player's requests, guide the automatic fighting and update a quest entry on the main screen.
 */
#include "qvgame/fuben/FubenController.h"

#include "config/TaskDungeonBossData.h"
#include "core/UI.h"
#include "core/UIDefine.h"
#include "core/base/EventBus.h"
#include "core/base/Logging.h"
#include "core/net/NetMessage.h"
#include "core/net/Network.h"
#include "platform/base/Error.h"
#include "qvgame/AI/AIController.h"
#include "qvgame/AI/constData/AIConst.h"
#include "qvgame/AI/AIWorld.h"
#include "qvgame/NoviceGuide/GuideDefine.h"
#include "config/AttributeConsts.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "qvgame/hud/model/constData/HudDefine.h"
#include "core/managers/TimerManager.h"
#include "qvgame/ModuleDefine.h"
#include "qvgame/fuben/view/FuBenEnterView.h"
#include "qvgame/fuben/constData/FubenConst.h"
#include "qvgame/fuben/view/mainBaseView.h"
#include "qvgame/fuben/view/FubenRewards.h"
#include "qvgame/fuben/view/fubenExpView.h"
#include "qvgame/global/model/GameData.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/hud/HudController.h"
#include "qvgame/hud/view/HudTaskView.h"
#include "qvgame/mvc/Globals.h"
#include "qvgame/tip/TipController.h"
#include "qvgame/townevent/view/mainTTCJ.h"

namespace game {

CLIENT_REGISTER_MODULE(ModuleId::FuBen, {.dic = "fuben",
                                         .ctrl = "fubenController",
                                         .model = "FubenModel",
                                         .protocol = std::vector<int64_t>{10003, 17000, 17001, 20000}});
CLIENT_REGISTER_CONTROLLER("qvgame.fuben.fubenController", fubenController);

namespace {
using core::Value;
Value L(int64_t n) { return Value(static_cast<long long>(n)); }
// Packs the numbers in order into one array value, the form in which sendMsg() takes a list as a
// single argument.
Value ints(const std::vector<int64_t>& v) {
  Value a = Value::array();
  for (int64_t n : v) a.push(L(n));
  return a;
}
}  // namespace

// Can be null, which is why the static methods below check it before use.
fubenController* fubenController::instance() { return Globals::instance().as<fubenController>("fubenController"); }

Value fubenController::getActivityData(int64_t mapId) {
  fubenController* c = instance();
  FubenModel* m = c ? c->modelOrNull() : nullptr;
  return m ? m->getActivityData(mapId) : Value();
}

// A map without a record counts as 0 times, the same as no model.
int64_t fubenController::getFubenTimeById(int64_t mapId) {
  fubenController* c = instance();
  FubenModel* m = c ? c->modelOrNull() : nullptr;
  const auto r = m ? m->record(mapId) : std::nullopt;
  return r ? r->times : 0;
}

// Being on escort is an activity too, but it takes place on ordinary maps and does not count as
// being in an instance.
bool fubenController::isInFuben() {
  fubenController* c = instance();
  return c && c->activity_ > 0 && c->activity_ != FubenConst::ACTIVITY_ESCORT;
}

// Reaches the current activity's panel, if one is open; otherwise the kill goes unreported here.
void fubenController::be_kill(int64_t actorId, int64_t killerId) {
  fubenController* c = instance();
  if (mainBaseView* p = c ? c->currentPanel() : nullptr) p->be_kill(actorId, killerId);
}

void fubenController::setTttIconShow(bool shown) {
  fubenController* c = instance();
  if (mainBaseView* p = c ? c->currentPanel() : nullptr) p->showGoldIcon(shown);
}

void fubenController::updateZRSDData(const Value& record) {
  fubenController* c = instance();
  if (mainBaseView* p = c ? c->currentPanel() : nullptr) p->updateZRSDPlayerData(record);
}

void fubenController::ctor(int) {
  bindSocketHandler("map_param", &fubenController::map_param);
  bindSocketHandler("user_fb_info", &fubenController::user_fb_info);
  bindSocketHandler("sao_dang_result", &fubenController::sao_dang_result);
  bindSocketHandler("ring_fb_dice_result", &fubenController::ring_fb_dice_result);
}

void fubenController::userInfoReset() {
  if (FubenModel* m = modelOrNull()) m->reset();
}

std::optional<int64_t> fubenController::getActivityTimes(int64_t activityId) {
  fubenController* c = instance();
  FubenModel* m = c ? c->modelOrNull() : nullptr;
  return m ? m->getActivityTimes(activityId) : std::nullopt;
}

// Ends the running activity while its panel can still be found, then clears the map state. The
// timer has to go because its callback holds a bare pointer to this controller.
void fubenController::dtor() {
  if (FubenModel* m = modelOrNull()) m->reset();
  scripts_.reset();
  exitActivity();
  mapId_ = 0;
  leaveSentFor_ = 0;
  if (noviceTimer_ != core::kNoTimer) core::TimerManager::instance().removeTimer(noviceTimer_);
  noviceTimer_ = core::kNoTimer;
}

void fubenController::addAllGlobalEventHandler() {
  addGlobalEventHandler(core::Event::MapChange, &fubenController::onMapChange);
  addGlobalEventHandler(core::Event::IsOtherDayChange, &fubenController::onOtherDay);
  addGlobalEventHandler(core::Event::InitPlayInfo, &fubenController::onInitPlayInfo);
  addGlobalEventHandler(core::Event::PlayerDataUpdate, &fubenController::onPlayerData);
  addGlobalEventHandler(core::Event::ModuleInfoChange, &fubenController::onModuleInfo);
}

// getModel() is not const, hence the cast; the result is null when no model exists or it has
// another type.
FubenModel* fubenController::modelOrNull() const {
  return dynamic_cast<FubenModel*>(const_cast<fubenController*>(this)->getModel());
}

// For code that cannot go on without the model: it throws where modelOrNull() would give null.
FubenModel& fubenController::model() const {
  FubenModel* m = modelOrNull();
  if (!m) throw platform::Error("the instance model is not made");
  return *m;
}

// The weak pointer alone is not enough, as a closed window may still be alive; it must also be
// open under panelName_. Null also when the window is not an activity panel.
mainBaseView* fubenController::currentPanel() const {
  auto v = panel_.lock();
  if (!v || !core::UI::instance().isOpened(panelName_)) return nullptr;
  return dynamic_cast<mainBaseView*>(v.get());
}

// ---------------------------------------------------------------- messages

void fubenController::map_param(const core::NetMessage& m) {
  const int64_t mapId = m.get("temp_map_id").asInt();
  const bool special = FubenConst::TSHD().count(mapId) > 0;
  // The values go into the model before anything else, since applyEndTime() and map_param2() read
  // them back from there.
  model().mergeMapParam(mapId, m.intList("data_types"), m.intList("values"), m.intList("str_types"), m.textList("strs"),
                        special || FubenConst::NEEDCLEAR().count(mapId) > 0);
  // The town's events have windows of their own and skip the panel handling below.
  if (special) return map_param2(mapId);
  // Every message applies the map's end time again, 0 included, also when it carried other values only.
  applyEndTime(mapId, mapId);
  // The four beast maps have the ids right after the hub's: hub + 1 to hub + 4.
  const bool beastMap = mapId >= FubenConst::MAP_SGZC_HUB + 1 && mapId <= FubenConst::MAP_SGZC_HUB + 4;
  mainBaseView* p = currentPanel();
  // With no panel open, the message may still open one, though just for the maps named in
  // showSCZBMainView().
  if (!p) return showSCZBMainView(mapId);
  if (mapId == mapId_) return p->updataInfo();
  if (beastMap && mapId_ == FubenConst::MAP_SGZC_HUB) {
    // The hub shows its four beast maps side by side: their end times are the hub's.
    applyEndTime(mapId, FubenConst::MAP_SGZC_HUB);
    return p->updataOtherMap(mapId);
  }
  // The mismatch is logged, but the panel still gets the values in the next line.
  if (!beastMap) core::log_info("map_param error in diff map ", mapId, " ", mapId_);
  p->updataOtherMap(mapId);
}

// Reads the end time stored for one map and gives it to the activity of another; the two differ
// when a beast map reports for the hub. Nothing happens if the target has no activity, is listed
// as having no time, or no end time was ever stored. A stored 0 is passed on like any other value.
void fubenController::applyEndTime(int64_t valuesOf, int64_t activityMap) {
  const auto act = FubenConst::activityOfMap(activityMap);
  if (!act || FubenConst::NOT_TIME().count(activityMap) || !model().hasValue(valuesOf, FubenConst::VALUE_END_TIME))
    return;
  updataExitTime(act->id, model().value(valuesOf, FubenConst::VALUE_END_TIME));
}

// The slot is created on the first call and shared by all callers. Thus siegeStart()() first
// fetches the slot and then calls what it holds.
HookSlot<int64_t()>& fubenController::siegeStart() {
  static HookSlot<int64_t()> slot;
  return slot;
}

// One set of slots for the whole program, handed out by reference so that it can be filled from
// outside; daily() and escorting() work the same way.
fubenController::BossStanding& fubenController::bosses() {
  static BossStanding slots;
  return slots;
}

fubenController::DailyDungeons& fubenController::daily() {
  static DailyDungeons slots;
  return slots;
}

HookSlot<bool()>& fubenController::escorting() {
  static HookSlot<bool()> slot;
  return slot;
}

// Only the siege has a gate. A start of 0 means that none is set; with a start of 1000 the entry
// is refused at server time 999 and granted at 1000.
bool fubenController::isCanEnterActivity(int64_t activityId) {
  if (activityId != FubenConst::ACTIVITY_ShaCheng) return true;
  const int64_t start = siegeStart()();
  return start != 0 && start <= static_cast<int64_t>(GameData::instance().getServerTime());
}

void fubenController::showSCZBMainView(int64_t mapId) {
  // The siege's maps and the Dragon City's: their state opens their panel, gate or not.
  if (mapId != FubenConst::MAP_SC_200 && mapId != FubenConst::MAP_SC_201 && mapId != FubenConst::MAP_LC_990 &&
      mapId != FubenConst::MAP_LC_991)
    return;
  if (const auto act = FubenConst::activityOfMap(mapId)) {
    // Set without asking isCanEnterActivity(): a state message for the map is reason enough to
    // open the panel.
    activity_ = act->id;
    enterActivity(*act);
  }
}

// The model keeps the time for every activity, while the panel is told only when the activity is
// the running one. A panel opened later can therefore still find it in the model.
void fubenController::updataExitTime(int64_t activityId, int64_t endTime) {
  model().setActivityTime(activityId, endTime);
  if (activityId != activity_) return;
  if (mainBaseView* p = currentPanel()) p->setTime(endTime);
}

void fubenController::user_fb_info(const core::NetMessage& m) {
  const auto maps = m.intList("mapids"), times = m.intList("times"), ends = m.intList("end_times");
  // The lists run in parallel and the shorter of maps and times sets the limit. A missing end time
  // counts as 0: with 3 maps, 3 times and 1 end, the last two records get 0.
  for (size_t i = 0; i < maps.size() && i < times.size(); ++i) {
    const int64_t end = i < ends.size() ? ends[i] : 0;
    // Records are kept by the full map id, so no dungeon's record overwrites another's.
    model().setRecord(maps[i], {times[i], end});
    // Sent after the record is stored, so a listener that asks the model sees the new numbers.
    core::EventBus::instance().dispatchEvent(
        core::Event::FuBenInfoChange,
        Value::table({{"mapid", Value(maps[i])}, {"times", Value(times[i])}, {"endTime", Value(end)}}));
    // A run's end stamp is its dungeon's end time; a record without a run tells none.
    if (const auto act = FubenConst::activityOfMap(maps[i]); act && end > 0) updataExitTime(act->id, end);
  }
}

void fubenController::sao_dang_result(const core::NetMessage& m) {
  // What the server gave, in stacks that add up to it.
  std::vector<TipController::FbEntry> shown;
  const auto items = m.intList("items"), amounts = m.intList("amounts");
  // The second argument of splitStacks() is the room left, so all items share one limit: once 4
  // stacks are listed, the next item may add up to the maximum less 4.
  for (size_t i = 0; i < items.size() && i < amounts.size(); ++i)
    for (int64_t n : FubenRewards::splitStacks(amounts[i], FubenConst::MAX_REWARD_STACKS - shown.size()))
      shown.push_back({items[i], static_cast<double>(n)});
  // Taking it plays the item's get effect once per stack.
  TipController::instance().showFbGetTipsA2(
      shown,
      [shown](int) {
        // The handler owns a copy of the list, because it runs after this function has returned.
        for (const TipController::FbEntry& e : shown) TipController::instance().showGetEffect(e.item_type);
      },
      0, "", "领取奖励");
}

// The town's events on ordinary maps: their windows open at the top level,
// unless the player's own state there is over (0 under the own role id).
void fubenController::map_param2(int64_t mapId) {
  const Value values = model().getActivityData(mapId).get("InitValues");
  // The guild gathering has a panel and rules of its own, so it branches off before the window of
  // the town event is considered.
  if (mapId == FubenConst::MAP_BHCJ) return guildGatherParam(values);
  if (mapId != mainTTCJ::kMap) return;
  // The player's own state broken off (exactly 0 under the own role id): nothing opens or changes.
  const Value own = values.get(MainPlayData::instance().getPlayerId());
  auto& ui = core::UI::instance();
  // A missing own value is not a number and passes, so the window does open for a player without
  // an entry.
  if (own.isNumber() && own.asInt() == 0) return;
  if (!ui.isOpened("mainTTCJ")) ui.open("mainTTCJ");
  if (auto* w = dynamic_cast<mainTTCJ*>(ui.getOpenedUI("mainTTCJ"))) w->updateInfo(values);
}

// Opens the gathering's panel by name, without enterActivity(): activity_, panelName_ and panel_
// stay as they are, and an escort, for instance, goes on beside it.
void fubenController::guildGatherParam(const Value& values) {
  // A message whose own value is exactly 0 is another member's; a missing one is not.
  const Value own = values.get(MainPlayData::instance().getPlayerId());
  if (own.isNumber() && own.asInt() == 0) return;
  constexpr const char* kPanel = "mainBPCJPanel";
  const auto act = FubenConst::activityOfMap(FubenConst::MAP_BHCJ);
  auto& ui = core::UI::instance();
  if (!ui.isOpened(kPanel)) {
    ui.open(kPanel);
    // onEnter() belongs to the opening and runs once; updataInfo() at the end runs for each
    // message that gets this far.
    if (auto* p = dynamic_cast<mainBaseView*>(ui.getOpenedUI(kPanel)); p && act) p->onEnter(act->id, FubenConst::MAP_BHCJ);
  }
  // A message without an end time leaves the stored one standing.
  if (act && values.get(FubenConst::VALUE_END_TIME).isNumber())
    updataExitTime(act->id, values.get(FubenConst::VALUE_END_TIME).asInt());
  if (auto* p = dynamic_cast<mainBaseView*>(ui.getOpenedUI(kPanel))) p->updataInfo();
}

void fubenController::openGetExpView(const Value& values) {
  auto& ui = core::UI::instance();
  // An open window is kept and just gets the new values.
  if (!ui.isOpened("fubenExpView")) ui.open("fubenExpView");
  if (auto* w = dynamic_cast<fubenExpView*>(ui.getOpenedUI("fubenExpView"))) w->updateData(values);
}

void fubenController::showTTTRank() {
  if (!core::UI::instance().isOpened("tttRankView")) core::UI::instance().open("tttRankView");
}

void fubenController::closeTTTView() {
  // The play-modes window holds the tower page; where the tower window stands
  // on its own (opened from the tower's envoy) it goes too, and its lottery with it.
  auto& ui = core::UI::instance();
  for (const char* name : {"wanfaBaseView", "fubenTTTView"})
    if (ui.isOpened(name)) ui.close(name);
}

// Finds the first group of rows whose conditions hold and returns its rows keyed by map id, or an
// empty table. The group's first row speaks for the whole group. On a merged server the merge
// count must reach merge_num and the days since the merge count: 3 merges on day 5 fit a row with
// 2, days 1 to 7. On an unmerged one merge_num must be 0 and the days since opening decide.
Value fubenController::getSWMYConfig(int64_t mergeCount, int64_t mergeDay, int64_t openDay) {
  Value out = Value::table();
  bool found = false;
  if (auto groups = ConfigManager::getConfig("FuBenSWMYMap").asTable())
    groups->forEach([&](const core::Key&, const Value& group) {
      // forEach() goes on over the remaining groups, so the flag makes them pass without effect.
      if (found || group.size() == 0) return;
      const Value first = group.get(int64_t{1});
      const int64_t need = first.get("merge_num").asInt(), from = first.get("startDay").asInt(),
                    to = first.get("endDay").asInt();
      const bool holds = mergeCount > 0 ? mergeCount >= need && from <= mergeDay && mergeDay <= to
                                        : need == 0 && from <= openDay && openDay <= to;
      if (!holds) return;
      found = true;
      // Table rows are counted from 1, so the size itself is the last index.
      for (size_t i = 1; i <= group.size(); ++i) {
        const Value row = group.get(static_cast<int64_t>(i));
        out.set(core::Key(row.get("mapid").asInt()), row);
      }
    });
  return out;
}

Value fubenController::getSWMYConfig() {
  GameData& gd = GameData::instance();
  return getSWMYConfig(gd.getServerMergetCnt(), gd.getServerMergetDay(), gd.getServerStartDay());
}

// Sends the automatic play to the main quest, or sets it to the idle state when there is no main
// screen or no main quest.
void fubenController::followMainQuest() {
  HudController* hud = HudController::instance();
  if (const std::optional<int64_t> task = hud ? hud->getMainTaskId() : std::nullopt)
    AIController::setAIState(AI_STATA_TASK, Value::table({{"task_id", L(*task)}}));
  else
    AIController::setAIState(AI_STATA_NONE);
}

void fubenController::closeTTCJView() {
  if (core::UI::instance().isOpened("mainTTCJ")) core::UI::instance().close("mainTTCJ");
}

void fubenController::ring_fb_dice_result(const core::NetMessage& m) {
  core::EventBus::instance().dispatchEvent(
      core::Event::RingRockResult,
      Value::table({{"is_gold_dice", Value(m.get("is_gold_dice").asBool())}, {"points", m.get("points")}}));
}

void fubenController::enterEscort() {
  // The escort never displaces a running activity.
  if (activity_ != 0) return;
  // The escort belongs to no map, so its id and panel are given here instead of coming from
  // activityOfMap().
  enterActivity({FubenConst::ACTIVITY_ESCORT, "mainYaBiaoPanel"});
}

// Ends the activity only if it is the running one, so a late call for an earlier activity cannot
// close its successor.
void fubenController::exitActivity(int64_t activityId) {
  if (activity_ == activityId) exitActivity();
}

// ---------------------------------------------------------------- requests

void fubenController::req_fubenInfo() { core::Network::instance().sendMsg("query_fb_task", {}); }

// Sends one leave request per stay: a second tap on the same map is dropped because leaveSentFor_
// already equals mapId_. onMapChange() clears the mark. Before the first map, mapId_ is 0 and
// nothing is sent.
void fubenController::leaveMap() {
  if (mapId_ == 0 || leaveSentFor_ == mapId_) return;
  leaveSentFor_ = mapId_;
  core::Network::instance().sendMsg("leave_map", {});
}

void fubenController::showFuben(int index) {
  auto& ui = core::UI::instance();
  if (!ui.isOpened("FuBenEnterView")) ui.open("FuBenEnterView");
  if (auto* w = dynamic_cast<FuBenEnterView*>(ui.getOpenedUI("FuBenEnterView"))) w->ShowFuben(index);
}

void fubenController::enterResourceSecretArea(int64_t index) {
  // Areas are counted from 1.
  if (index < 1) return;
  core::Network::instance().sendMsg("enter_resource_secret_area", {L(index)});
}

void fubenController::sweep(int64_t kind, const std::vector<int64_t>& maps, const std::vector<int64_t>& counts) {
  // Entry i of counts belongs to entry i of maps, so lists of different length are not sent, nor
  // are empty ones.
  if (maps.empty() || maps.size() != counts.size()) return;
  core::Network::instance().sendMsg("user_sd_material_fb", {L(kind), ints(maps), ints(counts)});
}

void fubenController::updateRenWu(int64_t taskId) {
  // Only the dungeons and secret realms that follow their tasks hear of them.
  if (!FubenConst::followsTasks(activity_)) return;
  if (mainBaseView* p = currentPanel()) p->updateTask(taskId);
}

void fubenController::setSelect(int page) {
  if (mainBaseView* p = currentPanel()) p->setSelect(page);
}

void fubenController::moveActivityView(bool open) {
  if (mainBaseView* p = currentPanel()) p->openView(open);
}

// ---------------------------------------------------------------- map following

void fubenController::onMapChange(const Value& e) {
  const int64_t mapId = e.get("mapId").asInt();
  // The map left: the scene's word for it, else the last map this controller followed.
  const int64_t left = e.get("oldMapId").asInt() > 0 ? e.get("oldMapId").asInt() : mapId_;
  // Overwritten only after the line above has used the old value as a fallback for the map left.
  mapId_ = mapId;
  if (mapId != mainTTCJ::kMap) closeTTCJView();
  // A new stay begins, so leaveMap() may send again, even on a return to the same map.
  leaveSentFor_ = 0;
  scripts_.onMapChange(mapId);
  if (const auto act = FubenConst::activityOfMap(mapId)) {
    // The old activity has to end first. Otherwise enterActivity() would find its panel still open
    // and hand it the new activity. Moving between two maps of one activity keeps the panel.
    if (act->id != activity_) exitActivity();
    // The activity is the map's even while its panel may not open yet (the
    // siege before its start): the map's state opens it later.
    activity_ = act->id;
    if (isCanEnterActivity(act->id)) enterActivity(*act);
  } else {
    // Only leaving the activity's own map ends it; an activity begun by
    // another way (the escort) goes on across ordinary maps.
    const auto was = FubenConst::activityOfMap(left);
    // An example: during an escort the player walks from one ordinary map to another; the map left
    // has no activity, so nothing ends.
    if (was && was->id == activity_) exitActivity();
    // Checked after the exit above, which may just have set activity_ to 0; an escort still under
    // way then gets its panel back.
    if (activity_ == 0 && escorting()()) enterEscort();
  }
  // A dungeon of the dungeon table, and a map of the fighting groups, is fought automatically.
  if (ConfigManager::getFbMapData(L(mapId)).isTable() || FubenConst::isAIMap(mapId))
    AIController::setAIState(AI_STATA_KILLLMONSTER);
  if (!e.isNil() && GuideDefine::CloseTaskViewMapId().count(mapId) && core::UI::instance().isOpened("HudMainTaskView"))
    core::UI::instance().close("HudMainTaskView");
  checkIsAutoTask(mapId);
}

// Keeps one timer running while the player is on one of the novice maps and removes it on any
// other map.
void fubenController::checkIsAutoTask(int64_t mapId) {
  auto& timers = core::TimerManager::instance();
  if (!GuideDefine::FbMapIds().count(mapId)) {
    if (noviceTimer_ != core::kNoTimer) timers.removeTimer(noviceTimer_);
    noviceTimer_ = core::kNoTimer;
    return;
  }
  // Each entry starts without loot seen, also when the timer goes on from another novice map.
  havgGet_ = false;
  // A second timer would overwrite the id of the first, which could then no longer be removed.
  if (noviceTimer_ != core::kNoTimer) return;
  noviceTimer_ = timers.addTimer([this](double) { noviceTick(); }, 1.0);
}

// Waits until the map is cleared, acting only while the player stands idle. One tick sees a
// monster and waits, a later one sees a drop and sets havgGet_, and the first with neither left
// ends the timer. Without the flag, a map whose monsters have not appeared yet would pass for
// cleared.
void fubenController::noviceTick() {
  AIWorld& w = AIController::world();
  if (!w.hasMainPlayer() || !w.mainPlayerIdle()) return;
  if (w.nearestDrop()) {
    havgGet_ = true;
    return;
  }
  if (w.nearestMonster() || !havgGet_) return;
  // Cleared: the main quest takes over below the level the quest line runs to.
  core::TimerManager::instance().removeTimer(noviceTimer_);
  // Marks the timer as gone, so that checkIsAutoTask() starts a new one on the next novice map.
  noviceTimer_ = core::kNoTimer;
  if (MainPlayData::instance().getLevel() < kNoviceQuestLevel) followMainQuest();
}

// Asks for the module data that updateFMG() reads; onModuleInfo() runs that update when a change
// of this module is reported.
void fubenController::onInitPlayInfo(const Value&) {
  core::Network::instance().sendMsg("query_module_info", {L(GameConsts::MODULE_TYPE::MODULE_TYPE_EXP_COPY)});
}

void fubenController::onPlayerData(const Value& e) {
  const int64_t key = e.get("key").asInt();
  // The level affects both updates, the VIP level just the second.
  if (key == AttributeConsts::_ROLEATTRIB_LEVEL) updateFB();
  if (key == AttributeConsts::_ROLEATTRIB_VIP_LEVEL || key == AttributeConsts::_ROLEATTRIB_LEVEL) updateFMG();
}

void fubenController::onModuleInfo(const Value& e) {
  if (e.get("type").asInt() == GameConsts::MODULE_TYPE::MODULE_TYPE_EXP_COPY) updateFMG();
}

void fubenController::updateFB() {
  daily().levelChanged();
}

// Sets the quest entry from the module's record. Value 1 above 0 takes precedence and shows it as
// finished. Otherwise value 4 is compared with today's entries: with 3 entries, 2 still offers the
// quest and 3 removes it.
void fubenController::updateFMG() {
  HudController* hud = HudController::instance();
  if (!hud || MainPlayData::instance().getLevel() < kFmgLevel) return;
  const Value rec = MainPlayData::instance().getModuleData(GameConsts::MODULE_TYPE::MODULE_TYPE_EXP_COPY);
  const int64_t total = daily().entriesToday(kFmgType);
  if (rec.get(1).asInt() > 0)
    hud->setKeyJieData(FubenConst::FMG_TASK_ID, HudDefine::TASKSTATE_WANCHENG);
  else if (rec.get(4).asInt() < total)
    hud->setKeyJieData(FubenConst::FMG_TASK_ID, HudDefine::TASKSTATE_KEJIE);
  else
    hud->_removeKeJie(FubenConst::FMG_TASK_ID);
}

// Goes to the running activity's panel, whichever it is, whereas finishTask() below addresses
// mainFubenPanel by name even if it is not the one tracked here.
void fubenController::updateTaskState(int64_t taskId) {
  if (mainBaseView* p = currentPanel()) p->finishTask(taskId);
}

void fubenController::finishTask(int64_t taskId) {
  if (auto* p = dynamic_cast<mainBaseView*>(core::UI::instance().getOpenedUI("mainFubenPanel"))) p->finishTask(taskId);
}

// Makes the activity current and shows its panel. An open panel is reused and merely told of the
// new map.
void fubenController::enterActivity(const FubenConst::Activity& a) {
  activity_ = a.id;
  auto& ui = core::UI::instance();
  if (mainBaseView* p = currentPanel()) return p->onEnter(a.id, mapId_);
  // A view without a registered UI row cannot be opened; the activity stays set, but has no panel.
  if (!core::UIDefine::instance().row(a.view)) return;
  HudController* hud = HudController::instance();
  HudTaskView* parent = hud ? hud->getActivityParent() : nullptr;
  // A window of that name can be open without being the one in panel_; it is closed so that the
  // new one gets the right parent and arguments.
  if (ui.isOpened(a.view)) ui.close(a.view);
  // currentPanel() checks this name, so it must be set before the call below.
  panelName_ = a.view;
  panel_ = ui.open(a.view, parent, {L(a.id), L(mapId_)});
  if (hud) hud->onEnterFuben();
  if (mainBaseView* p = currentPanel()) {
    // Below level 500 a closed task panel opens for the instance; above it the
    // instance's panel slides out while the task panel is closed or the main
    // screen shows its fighting layout; at 500 neither.
    const int64_t level = MainPlayData::instance().getLevel();
    // Read before the button is pressed in the next line, so it tells how the task panel stood on
    // entry. No task panel at all counts as closed.
    const bool closed = !parent || !parent->isOpen();
    if (level < kSlideLevel && parent && closed) parent->onOpenBtnClick();
    p->onEnter(a.id, mapId_);
    if (level > kSlideLevel && (closed || (hud && hud->model().getTheViewShowState() == HudDefine::PK_VIEW_SHOW_TYPE)))
      p->openView(false);
  }
}

// Replaces the small ranking panel with the large ranking window of the given type.
void fubenController::showActivityRankView(int64_t rankType) {
  core::UI::instance().close("mainActivityRank");
  core::UI::instance().open("fubenRankView", nullptr, {core::Value(rankType)});
}

void fubenController::showMainRankView(int64_t rankType) {
  auto& ui = core::UI::instance();
  // An open list is opened anew on the asked type.
  if (ui.isOpened("mainActivityRank")) ui.close("mainActivityRank");
  ui.open("mainActivityRank", nullptr, {core::Value(rankType)});
}

void fubenController::showTXZBResultView() {
  if (!core::UI::instance().isOpened("mainTXZBResultView")) core::UI::instance().open("mainTXZBResultView");
}

// Adds up values 2, 3 and 4 of the map, so 2 + 1 + 0 makes 3 gathered, and compares the sum with
// the cap. Outside that activity the answer is no, even if old values are still in the model.
bool fubenController::isFullBaoXiang() {
  fubenController* c = instance();
  if (!c || c->currentActivity() != FubenConst::ACTIVITY_JNBX) return false;
  const int64_t map = FubenConst::MAP_JNBX;
  const int64_t gathered = c->model().value(map, 2) + c->model().value(map, 3) + c->model().value(map, 4);
  return gathered >= FubenConst::JNBX_CHEST_CAP;
}

// Takes the activity down; with none running it does nothing, so repeated calls are allowed.
void fubenController::exitActivity() {
  if (activity_ == 0) return;
  // Cleared before onExit(), so that a call coming back here from the panel returns at once.
  activity_ = 0;
  if (mainBaseView* p = currentPanel()) {
    // The panel is told before it is closed, while its widgets still exist.
    p->onExit();
    core::UI::instance().close(panelName_);
  }
  // The activity's ranking goes with its panel.
  if (core::UI::instance().isOpened("mainActivityRank")) core::UI::instance().close("mainActivityRank");
  // Dropped only now, as currentPanel() needed it above. The main screen is told afterwards, also
  // when the activity never had a panel.
  panel_.reset();
  if (HudController* hud = HudController::instance()) hud->onExitFuben();
}

}  // namespace game
