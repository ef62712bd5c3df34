/*
 * Keeps the state of bosses and of boss-map stays in two tables, and turns that state into
 * windows, notices and badges. Server messages and the personal-boss record write the tables
 * through setBossState and boss_map_timeout, then raise an event so panels read again. Readers go
 * through getCanNotKillBossById, which also ages a passed respawn stamp to 0, so a read can write.
 * A timer started by checkBossNotice compares today's merge boss with the same table and re-lays
 * the HUD when the answer changes. The badge functions at the end combine the state table with the
 * player's entry conditions. Many members are static and work on the shared tables, but the tables
 * are emptied when the controller is torn down.
 */
#include "qvgame/boss/bossController.h"

#include <algorithm>
#include "qvgame/fuben/FubenController.h"
#include "qvgame/fuben/constData/FubenConst.h"

#include <limits>
#include <map>
#include <stdexcept>
#include <string>

#include "config/TaskDungeonBossData.h"
#include "core/UI.h"
#include "core/UIDefine.h"
#include "core/base/EventBus.h"
#include "core/base/Logging.h"
#include "core/base/Runtime.h"
#include "core/utils/Common.h"
#include "core/net/NetMessage.h"
#include "core/net/Network.h"
#include "qvgame/ModuleDefine.h"
#include "core/RedDot/RedDotConfig.h"
#include "core/managers/ConfigManager.h"
#include "qvgame/boss/constData/bossConst.h"
#include "qvgame/boss/view/bossAward.h"
#include "qvgame/boss/view/bossNoticeSet.h"
#include "qvgame/boss/view/bossPages.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/boss/view/bossViews.h"
#include "qvgame/global/TransportUtil.h"
#include "qvgame/global/model/GameData.h"
#include "core/managers/TimerManager.h"
#include "qvgame/hud/HudController.h"
#include "core/utils/Calendar.h"
#include "core/utils/Time.h"
#include "platform/engine/UserDefault.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "qvgame/mvc/Globals.h"
#include "qvgame/global/GlobalController.h"
#include "qvgame/hud/model/constData/HudDefine.h"
#include "qvgame/scene/SceneController.h"
#include "qvgame/scene/MapUtil.h"
#include "qvgame/AI/AIController.h"
#include "qvgame/AI/constData/AIConst.h"
#include "config/WorldData.h"
#include "core/utils/Arith.h"

namespace game {

CLIENT_REGISTER_MODULE(ModuleId::boss,
                       {.dic = "boss", .ctrl = "bossController", .protocol = std::vector<int64_t>{17002, 21000}});
CLIENT_REGISTER_CONTROLLER("qvgame.boss.bossController", bossController);

namespace {
// Both tables hang on the current Runtime and not on the controller object, which lets the static
// readers work without an instance. The controller's dtor empties them through clear().
struct States {
  std::map<int64_t, int64_t> byMonster;
  std::map<int64_t, int64_t> timeoutByMap;
};
constexpr const char* kWindow = "bossView";
}  // namespace

// The reference is to the live table: indexing it with an unknown id would add a 0, which means
// standing. Readers therefore use find or try_emplace.
std::map<int64_t, int64_t>& bossController::states() { return core::Runtime::current().get<States>().byMonster; }
std::map<int64_t, int64_t>& bossController::timeouts() { return core::Runtime::current().get<States>().timeoutByMap; }

bossController* bossController::instance() { return Globals::instance().as<bossController>("bossController"); }

// The fraction of a second is cut off, so stamps are compared in whole seconds.
int64_t bossController::now() { return static_cast<int64_t>(GameData::instance().getServerTime()); }

// One lookup both finds the entry and, for an unknown id, stores kNeverReported. The comparison is
// strict: a stamp of 5000 still reads 5000 when the clock says 5000, and at 5001 it reads 0 and is
// stored as 0. A state of 1 is not a stamp and does not age. No event is raised for a boss that
// ages to 0 here.
int64_t bossController::getCanNotKillBossById(int64_t monsterId) {
  auto [it, fresh] = states().try_emplace(monsterId, kNeverReported);
  if (fresh) return kNeverReported;
  // A respawn stamp that has passed: the boss stands again.
  if (it->second > kNeverReported && now() > it->second) it->second = 0;
  return it->second;
}

// Rows are tried in table order and the first one still ahead wins, even if a later row would come
// sooner, so the schedule's order matters. Example: on weekday 3 a row with wDay 5 and gen_time
// "20:30" gives todayStart + 2 * 86400 + 20 * 3600 + 30 * 60, which is todayStart + 246600.
int64_t bossController::nextRefresh(const core::Value& refreshTimes, int64_t at, int weekday, int64_t todayStart) {
  auto momentOf = [&](const core::Value& row, int64_t days) {
    const std::string hm = row.get("gen_time").toText();
    const auto colon = hm.find(':');
    int64_t h = 0, m = 0;
    try {
      // Without a colon, substr takes the whole text, so "20" means 20:00. stoll throws on empty
      // or non-numeric text.
      h = std::stoll(hm.substr(0, colon));
      if (colon != std::string::npos) m = std::stoll(hm.substr(colon + 1));
    } catch (const std::exception&) {
      // Both figures are reset, since the hour may already have been read when the minute fails:
      // "20:xx" becomes 00:00, not 20:00.
      h = m = 0;
    }
    // Clamping keeps the moment inside its own day: "25:70" becomes 23:59 and does not spill into
    // the next day.
    h = std::clamp<int64_t>(h, 0, 23);
    m = std::clamp<int64_t>(m, 0, 59);
    return todayStart + days * 86400 + h * 3600 + m * 60;
  };
  // A day outside the week is pulled to its nearest end, so 0 counts as Monday and 9 as Sunday.
  auto dayOf = [](const core::Value& row) { return std::clamp<int64_t>(row.get("wDay").asInt(), 1, 7); };
  const size_t n = refreshTimes.size();
  if (n == 0) return 0;
  for (size_t i = 1; i <= n; ++i) {
    const core::Value row = refreshTimes.get(static_cast<int64_t>(i));
    // Days already gone this week are passed over, which keeps the day offset below from going
    // negative.
    if (weekday > dayOf(row)) continue;
    const int64_t at2 = momentOf(row, dayOf(row) - weekday);
    // A moment equal to the given time counts as past, so the result is later than the time asked
    // about.
    if (at2 > at) return at2;
  }
  // Everything listed for this week is over. On weekday 3 a first row with wDay 1 lies 1 + 7 - 3 =
  // 5 days ahead; a first row for today whose hour has passed lies 7 days ahead.
  const core::Value first = refreshTimes.get(int64_t{1});
  return momentOf(first, dayOf(first) + 7 - weekday);
}

int64_t bossController::getXueYuBossTime(int64_t bossId) {
  // Any other state, a boss never reported included, is answered from the schedule and not from
  // the stored stamp.
  if (getCanNotKillBossById(bossId) == 0) return 0;
  const core::Value times = ConfigManager::getConfig("JinDiData", "refreshTimes");
  const double t = static_cast<double>(now());
  return nextRefresh(times, now(), core::Time::getweekday(t), core::Time::getZoreTime(t));
}

core::Value bossController::getShenYuBossCfg(int64_t mapId) {
  const core::Value list = ConfigManager::getShenYuConfig();
  // Config lists count from 1. The first row with the map id wins, and a map without a row yields
  // nil.
  for (size_t i = 1; i <= list.size(); ++i)
    if (const core::Value row = list.get(static_cast<int64_t>(i)); row.get("mapid").asInt() == mapId) return row;
  return core::Value();
}

void bossController::setBossState(int64_t monsterId, int64_t state) { states()[monsterId] = state; }
void bossController::clear() {
  states().clear();
  timeouts().clear();
}

void bossController::openView(int side, int inner) {
  auto& ui = core::UI::instance();
  core::ViewArgs args{core::Value(int64_t{side}), core::Value(int64_t{inner})};
  // An open window is turned to the tabs in place; the arguments matter only when the window is
  // newly opened.
  if (auto* win = dynamic_cast<bossBaseView*>(ui.getOpenedUI(kWindow))) return win->selectTabs(side, inner);
  ui.open(kWindow, nullptr, args);
}

void bossController::closeView() {
  if (core::UI::instance().isOpened(kWindow)) core::UI::instance().close(kWindow);
}

void bossController::gotoPage(const std::string& link, int index) {
  auto* win = dynamic_cast<bossBaseView*>(core::UI::instance().getOpenedUI(kWindow));
  // A link to one of the open window's own tabs ("@use,3,<2200 + side>,<inner>")
  // turns the window there: opened again, the window would keep its tab.
  const std::vector<std::string> f = core::Common::split(link, ",");
  // For "@use,3,2203,1" the fields are "@use", "3", "2203" and "1", so the feature is 2203: side
  // 3, inner tab 1. A link with fewer than four fields gives 0, which the range check below turns
  // away.
  const int64_t feature = f.size() >= 4 && f[1] == "3" ? std::atoll(f[2].c_str()) : 0;
  if (win && feature > bossBaseView::kFeature && feature <= bossBaseView::kFeature + bossBaseView::kSides) {
    win->selectTabs(static_cast<int>(feature - bossBaseView::kFeature), std::atoi(f[3].c_str()));
  } else {
    TransportUtil::instance().split_event_by_str(link);
    // The link may have opened the window just now, so it is looked up again. If it is still not
    // open, the entry selection is dropped.
    win = dynamic_cast<bossBaseView*>(core::UI::instance().getOpenedUI(kWindow));
  }
  if (win) win->gotoPage(index);
}

int64_t bossController::mapTimeout(int64_t mapId) {
  // A find, so that asking about an untold map does not leave an entry behind.
  auto it = timeouts().find(mapId);
  return it == timeouts().end() ? 0 : it->second;
}

void bossController::boss_map_timeout(const core::NetMessage& m) {
  const int64_t mapId = m.get("mapid").asInt();
  // Stored before the event is raised, because the event carries just the map id and listeners
  // have to fetch the time through mapTimeout.
  timeouts()[mapId] = m.get("time").asInt();
  // The instances keep a boss map's end under the map id, which is its activity id.
  if (fubenController* fb = fubenController::instance()) fb->updataExitTime(mapId, timeouts()[mapId]);
  core::EventBus::instance().dispatchEvent(BossMapTimeout, core::Value::table({{"mapId", core::Value(mapId)}}));
}

void bossController::enterBossMap(int64_t mapId) {
  core::Network::instance().sendMsg("enter_boss_map", {core::Value(static_cast<long long>(mapId))});
}

void bossController::enterCrossBossMap(int64_t mapId) {
  core::Network::instance().sendMsg("enterCrossBossMap", {core::Value(static_cast<long long>(mapId))});
}

// This map is a function static outside States, so clear() and a new controller leave the choices
// in place.
std::map<int64_t, int64_t>& bossController::bossEnters() {
  static std::map<int64_t, int64_t> m;
  return m;
}

void bossController::setBossEnter(int64_t npcId, int64_t mapId) { bossEnters()[npcId] = mapId; }

int64_t bossController::getBossEnter(int64_t npcId) {
  auto it = bossEnters().find(npcId);
  return it == bossEnters().end() ? 0 : it->second;
}

void bossController::enterPersonalBossMap(int64_t bossId) {
  core::Network::instance().sendMsg("enter_personal_boss_map", {core::Value(static_cast<long long>(bossId))});
}

void bossController::showAwardWin(int64_t monsterActorId) {
  auto& ui = core::UI::instance();
  // An open award window is handed the new monster, so switching targets does not open it a second
  // time.
  if (auto* win = dynamic_cast<bossAward*>(ui.getOpenedUI("bossAward"))) return win->showInfo(monsterActorId);
  ui.open("bossAward", nullptr, core::ViewArgs{core::Value(static_cast<long long>(monsterActorId))});
}

void bossController::showSetBoss(int64_t list) {
  auto& ui = core::UI::instance();
  if (auto* win = dynamic_cast<bossNoticeSet*>(ui.getOpenedUI("bossNoticeSet"))) return win->showList(list);
  ui.open("bossNoticeSet", nullptr, core::ViewArgs{core::Value(static_cast<long long>(list))});
}

// Keys and values are paired by position, and the surplus of the longer list is dropped. Nothing
// is changed locally: flush reads the mute settings from the module data in MainPlayData.
void bossController::setTheBossFreshData(const std::vector<int64_t>& keys, const std::vector<int64_t>& values) {
  core::Value k = core::Value::array(), v = core::Value::array();
  for (size_t i = 0; i < keys.size() && i < values.size(); ++i) {
    k.push(core::Value(static_cast<long long>(keys[i])));
    v.push(core::Value(static_cast<long long>(values[i])));
  }
  constexpr int64_t kNotice = GameConsts::MODULE_TYPE::MODULE_TYPE_BOSS_NOTICE;
  core::Network::instance().sendMsg("set_module_data", {core::Value(kNotice), k, v, core::Value::array(), core::Value::array()});
}

void bossController::closeAwardWin() {
  if (core::UI::instance().isOpened("bossAward")) core::UI::instance().close("bossAward");
}

void bossController::ctor(int) {
  // Handlers are bound by message name, so these strings must match the names the server sends.
  bindSocketHandler("battle_boss_flush", &bossController::battle_boss_flush);
  bindSocketHandler("boss_map_timeout", &bossController::boss_map_timeout);
}

void bossController::battle_boss_flush(const core::NetMessage& m) {
  flush(m.intList("monsterid"), m.intList("time"), m.intList("mapid"));
}

// For each entry the old state is judged first, then overwritten, then a notice is considered.
// Example: a boss stored as 1 that arrives with time 0 has refreshed and may pop the notice; one
// stored as 2, or not stored at all, that arrives with 0 is just recorded as standing.
void bossController::flush(const std::vector<int64_t>& ids, const std::vector<int64_t>& times,
                           const std::vector<int64_t>& maps) {
  const core::Value muted = MainPlayData::instance().getModuleData(GameConsts::MODULE_TYPE::MODULE_TYPE_BOSS_NOTICE);
  // Limits the pop-up to one per flush; later refreshed bosses still get their states stored.
  bool noticed = false;
  // Lists of unequal length: the entries both give.
  for (size_t i = 0; i < ids.size() && i < times.size(); ++i) {
    // Looked up before setBossState overwrites the entry. It reads the raw table because
    // getCanNotKillBossById would insert missing ids and turn a passed stamp into 0, hiding that
    // the boss had been down.
    const auto known = states().find(ids[i]);
    // A refresh is a boss known to be down that stands again (not the first report of a standing one).
    const bool wasDown = known != states().end() && known->second != 0 && known->second != kNeverReported;
    // Zero and negative times both mean standing and are stored as 0.
    setBossState(ids[i], times[i] <= 0 ? 0 : times[i]);
    // A map list that is too short costs the entry its notice but not its state, which is already
    // stored at this point.
    if (times[i] > 0 || !wasDown || noticed || i >= maps.size()) continue;
    if (muted.get(ids[i]).asInt() != 0 || !checkCanDo(maps[i], ids[i])) continue;
    noticed = true;
    core::UI::instance().open("hudBossNotice", nullptr,
                              {core::Value(static_cast<long long>(ids[i])), core::Value(static_cast<long long>(maps[i]))});
  }
  // Raised once after the whole list is stored, so listeners see the flush complete. It is raised
  // for empty lists too.
  core::EventBus::instance().dispatchEvent(core::Event::Battle_BossFrush, core::Value());
  checkBossNotice();
}

void bossController::dtor() {
  // The timer's callback holds a bare this, so it must be removed before the controller goes away.
  if (checkBossTimer_ != core::kNoTimer) core::TimerManager::instance().removeTimer(checkBossTimer_);
  checkBossTimer_ = core::kNoTimer;
  isNoticeBoss_ = false;
  clear();
}

std::optional<bossController::MergeBoss> bossController::getTodayBossConfig() {
  GameData& gd = GameData::instance();
  const int64_t count = gd.getServerMergetCnt(), day = gd.getServerMergetDay();
  // Before the first merge there is no merge day to match, so the table is not searched.
  if (count <= 0 || day <= 0) return std::nullopt;
  std::optional<MergeBoss> today;
  const core::Value table = ConfigManager::getConfig("BossTips");
  if (!table.isTable()) return std::nullopt;
  table.asTable()->forEach([&](const core::Key&, const core::Value& row) {
    // forEach goes on after a match, so the check on today is what keeps the first matching row
    // from being replaced.
    if (today || row.get("merge_time").asInt() != count || row.get("merge_day").asInt() != day) return;
    today = MergeBoss{row.get("boss_id").asInt(), row.get("time_start").asInt(), row.get("time_end").asInt(),
                      row.get("icon").asString(), row.get("jump_link").asString()};
  });
  return today;
}

// The date comes from the server clock and the time of day from the digits: 93015 gives hour 9,
// minute 930 % 100 = 30 and second 15.
int64_t bossController::todayAt(int64_t hhmmss) {
  core::calendar::Fields f = core::calendar::localFields(static_cast<double>(now()));
  f.hour = static_cast<int>(hhmmss / 10000);
  f.min = static_cast<int>(hhmmss / 100 % 100);
  f.sec = static_cast<int>(hhmmss % 100);
  return core::calendar::localEpoch(f);
}

bool bossController::haveTheBossToKilled() {
  const auto today = getTodayBossConfig();
  if (!today) return false;
  const int64_t t = now();
  // The end is exclusive: with time_end 220000 the window is already closed at 22:00:00.
  return t >= todayAt(today->timeStart) && t < todayAt(today->timeEnd);
}

bool bossController::getHaveBossCanKill() const {
  // Ties the badge to the button: while the notice is hidden the badge is off, whatever the boss's
  // state.
  if (!isNoticeBoss_) return false;
  const auto today = getTodayBossConfig();
  return today && today->bossId != 0 && haveTheBossToKilled() && getCanNotKillBossById(today->bossId) == 0;
}

void bossController::checkBossNotice() {
  auto& timers = core::TimerManager::instance();
  // Removing the earlier timer first keeps a single check alive, however many events or flushes
  // call this.
  if (checkBossTimer_ != core::kNoTimer) timers.removeTimer(checkBossTimer_);
  checkBossTimer_ = timers.addTimer([this](double) { evaluateBossNotice(); }, 1.0);
}

void bossController::evaluateBossNotice() {
  // A merge boss nobody has reported reads 2, not 0, so the button stays hidden until its state
  // arrives.
  const auto today = getTodayBossConfig();
  // The window's start plays no part: the notice stands from the merge day's start until its end.
  const bool shown = today && getCanNotKillBossById(today->bossId) == 0 && now() <= todayAt(today->timeEnd);
  // The HUD is laid out again only on a change, not at every check.
  if (shown == isNoticeBoss_) return;
  isNoticeBoss_ = shown;
  if (HudController* hud = HudController::instance()) hud->checkOpen();
}

bool bossController::checkCanDo(int64_t mapId, int64_t bossId) {
  const core::Value row = ConfigManager::getConfig("BossData", core::Value(static_cast<long long>(mapId)));
  // Only bosses of the boss maps are offered; a rebirth boss below the player's tier is not.
  if (!row.isTable()) return false;
  MainPlayData& me = MainPlayData::instance();
  if (row.get("type").asInt() == 1 && row.get("req_level").asInt() < core::timesHeld(me.getmetemLevel(), 1000)) return false;
  // This is the same entry test the badges use, here with the player's current facts.
  return bossConst::getNeedLevelOf(mapId, bossId).met;
}

bool bossController::check_boss_sy() {
  constexpr int64_t kGodDomainMap = 1131;
  const core::Value row = ConfigManager::getConfig("BossData", core::Value(kGodDomainMap));
  GameData& gd = GameData::instance();
  return gd.getServerStartDay() >= row.get("req_start_days").asInt() &&
         gd.getServerMergetDay() >= row.get("req_merge_days").asInt() && GlobalController::instance().getKuafuActivity(101);
}

// With places 1 and 3 listed, a count of 4 picks place 3 and a count of 2 picks place 1. A count
// of 0 matches no place and falls back to place 1.
int64_t bossController::shenYuMapFor(const core::Value& mapIds, int64_t mergeCount) {
  // The listed place nearest below the count (the list may have gaps).
  int64_t best = 0, map = 0;
  if (auto rows = mapIds.asTable())
    rows->forEach([&](const core::Key& k, const core::Value& v) {
      // Comparing with the best place so far makes the result independent of the order forEach
      // visits the rows. Places whose value is not a number are ignored.
      if (k.isInt() && k.asInt() >= 1 && k.asInt() <= mergeCount && k.asInt() > best && v.isNumber()) {
        best = k.asInt();
        map = v.asInt();
      }
    });
  return best > 0 ? map : mapIds.get(int64_t{1}).asInt();
}

int64_t bossController::getShenYuMapId() {
  return shenYuMapFor(ConfigManager::getConfig("ShenYuData", "mergetMapId"), GameData::instance().getKuaFuMergetCnt());
}

bool bossController::check_boss_xingxiu() { return GameData::instance().getServerMergetCnt() >= 2; }

void bossController::autoGotoNPC(int64_t npcId) {
  SceneController* scene = SceneController::instance();
  if (!scene || npcId <= 0) return;
  scene::PendingLink walk;
  walk.elements = {core::Value(HudDefine::TaskLinkType::callfunc)};
  // The controller is fetched again when the link runs, since the one seen now may be gone by
  // then. Map id 0 is passed along with the NPC.
  walk.callback = [npcId] {
    if (SceneController* s = SceneController::instance()) s->playerGotoNpc(0, npcId);
  };
  scene->addLinkInfo(std::move(walk), 3.0);
}

bool bossController::autoGotoBossPos(int64_t bossId, int64_t mapId) {
  SceneController* scene = SceneController::instance();
  if (!scene) return false;
  // The boss's marker on its map; without one there is nowhere to walk.
  const core::Value marks = ConfigManager::getMiniMapBoss(core::Value(static_cast<long long>(mapId)));
  core::Value mark;
  // The config gives either a single marker, with monsterId at its top level, or a list of
  // markers; both shapes end up in mark.
  if (!marks.get("monsterId").isNil()) {
    if (marks.get("monsterId").asInt() == bossId) mark = marks;
  } else {
    for (size_t i = 1; i <= marks.size() && mark.isNil(); ++i)
      if (marks.get(static_cast<int64_t>(i)).get("monsterId").asInt() == bossId) mark = marks.get(static_cast<int64_t>(i));
  }
  if (mark.isNil()) return false;
  const int x = static_cast<int>(mark.get("x").asInt()), y = static_cast<int>(mark.get("y").asInt());
  const int map = static_cast<int>(mapId);
  scene::PendingLink walk;
  walk.elements = {core::Value(HudDefine::TaskLinkType::callfunc)};
  // Grid coordinates are turned into pixels only when the link runs, and the scene is checked at
  // that moment: if the player is on another map, nothing happens.
  walk.callback = [map, x, y] {
    SceneController* s = SceneController::instance();
    const auto px = MapUtil::getPixelByGrid(map, x, y);
    if (!s || !px || s->getCurSceneId() != map) return;
    // Fighting is switched on in the arrival callback, so the player walks first and attacks on
    // reaching the radius around the marker.
    s->mainPlayerMoveTo(map, px->x, px->y, [] { AIController::setAIState(AI_STATA_KILLLMONSTER); }, kBossWalkRadius);
  };
  scene->addLinkInfo(std::move(walk), 3.0);
  // True means the walk is queued, not that the player has arrived.
  return true;
}

void bossController::addAllGlobalEventHandler() {
  addGlobalEventHandler(core::Event::ModuleInfoChange, &bossController::onModuleInfo);
  // A new day, the end of the first entry and a new merge count look at the merge boss again.
  auto recheck = [this](const core::Value&) { checkBossNotice(); };
  addGlobalEventHandler(core::Event::IsOtherDayChange, core::HandlerKey::unique(), recheck);
  addGlobalEventHandler(core::Event::FirstEnterGameEnd, core::HandlerKey::unique(), recheck);
  addGlobalEventHandler(core::Event::SystemInfoChange, core::HandlerKey::unique(),
                        [this](const core::Value& e) {
                          // The event serves several system values; anything but the merge count
                          // is ignored here.
                          if (e.get("type").asInt() != GameConsts::SYSTEM_TYPE::SYSTEMDATA_TYPE_MERGE_CONUT) return;
                          checkBossNotice();
                          // The loading screen of the next start reads the merge count.
                          auto* store = engine::UserDefault::getInstance();
                          store->setIntegerForKey(kMergeCountKey, GameData::instance().getServerMergetCnt());
                          // Flushing writes the count out at once, so it is not lost if the game
                          // is closed soon after.
                          store->flush();
                        });
}

void bossController::onModuleInfo(const core::Value& e) {
  if (e.get("type").asInt() != GameConsts::MODULE_TYPE::MODULE_TYPE_PERSSON_BOSS) return;
  const core::Value rec = e.get("IntValues");
  // Key 0 only tells whether a record exists; the bosses start at key 1, matching the list's
  // 1-based places.
  const bool entered = !rec.get(core::Key(int64_t(0))).isNil();
  const core::Value list = ConfigManager::getBossSuoyinData(core::Value(int64_t(kPersonalBossList)));
  for (size_t i = 1; i <= list.size(); ++i) {
    const int64_t id = list.get(static_cast<int64_t>(i)).get("bossid").asInt();
    // Every boss of the list is written, so marks from an earlier record do not linger. A mark of
    // 1 is not a stamp and stays until the boss's state is written again.
    setBossState(id, entered ? rec.get(core::Key(static_cast<int64_t>(i))).asInt() : 0);
  }
  core::EventBus::instance().dispatchEvent(core::Event::Battle_BossFrush, core::Value());
}

void bossController::send_query_battle_boss() {
  core::Network::instance().sendMsg("query_battle_boss", {});
  // The camps of the cross-server group come with the bosses: the chat and the boss doors name them.
  core::Network::instance().sendMsg("query_cross_server_info", {});
}

// ---------------------------------------------------------------- badges

namespace {
// The boss lists of the dungeon tab's pages and of the snow region.
constexpr int64_t LIST_OWN = 100, LIST_REINCARNATION = 200, LIST_SECRET_REALM = 300, LIST_DEMONISED = 700;
constexpr int64_t kSnowList = 1400;
// A boss of the list stands and the player may enter its map (with `withVip`
// false, the map's level need alone counts).
std::optional<bool> readyIn(int64_t list, bool withVip = true) {
  // An empty answer means there is no controller to ask yet, which is different from false.
  if (!bossController::instance()) return std::nullopt;
  bossConst::Facts facts = bossConst::currentFacts();
  // The highest possible VIP level makes any VIP need count as met, leaving the other needs to
  // decide.
  if (!withVip) facts.vip = std::numeric_limits<int32_t>::max();
  for (const auto& e : bossPageGR::filterList(list, nullptr))
    if (bossController::getCanNotKillBossById(e.bossId) == 0 && bossConst::getNeedLevelOf(e.mapId, e.bossId, facts).met)
      return true;
  // Unreported bosses read 2 and do not count as standing, so before the first report the answer
  // is false.
  return false;
}

// The experience bosses: a challenge left today, its wait over, and the
// tokens the experience-boss map asks.
std::optional<bool> expBossReady() {
  if (!bossController::instance()) return std::nullopt;
  MainPlayData& p = MainPlayData::instance();
  const core::Value rec = p.getModuleData(GameConsts::MODULE_TYPE::MODULE_TYPE_EXP_BOSS);
  const int64_t spend =
      ConfigManager::getConfig("BossSpendTypeData", core::Value(bossConst::MAP_EXP_BOSS)).get("spend_num").asInt();
  // The wait is over on the stamp's own second. Having exactly the number of tokens asked is
  // enough.
  return bossController::now() >= rec.get(3).asInt() && bossConst::EXP_BOSS_DAILY - rec.get(1).asInt() > 0 &&
         p.getMMLCount() >= spend;
}
// The rune boss: the ring dungeon not yet entered today (its day record
// carries today's stamp from the first entry on).
std::optional<bool> runeBossReady() {
  if (!bossController::instance()) return std::nullopt;
  return bossPageRing::entriesLeft() > 0;
}
// The cursed land: a boss of the list stands, the player may enter its map
// and the curse is not full.
std::optional<bool> cursedLandReady() {
  if (!bossController::instance()) return std::nullopt;
  // A full curse settles the answer before the boss list is walked.
  if (bossPageZZ::curse() >= bossConst::CURSE_FULL) return false;
  return readyIn(bossConst::LIST_CURSED_LAND);
}
}  // namespace

// Page 1 sums up pages 2 to 5 by calling itself one level deep. By the table below, page 5 reads
// LIST_DEMONISED and page 7 LIST_FIELD.
bool bossController::checkRedNew(int64_t page, bool withVip) {
  // The dungeon tab's pages and the boss list each shows.
  static const std::map<int64_t, int64_t> kPageList = {
      {2, LIST_OWN}, {3, LIST_REINCARNATION}, {4, LIST_SECRET_REALM}, {5, LIST_DEMONISED}, {7, bossConst::LIST_FIELD}};
  if (page == 1) {
    for (int64_t p : {2, 3, 4, 5})
      if (checkRedNew(p, withVip)) return true;
    return false;
  }
  // The experience page has its own test, and withVip has no effect on it.
  if (page == 6) return expBossReady().value_or(false);
  auto it = kPageList.find(page);
  // A page without a list, or a missing controller, shows no badge.
  return it != kPageList.end() && readyIn(it->second, withVip).value_or(false);
}
bool bossController::checkRed() {
  // Page 1 already covers 2 to 5, so these three reach every page that checkRedNew knows.
  for (int64_t page : {1, 6, 7})
    if (checkRedNew(page, true)) return true;
  return false;
}
bool bossController::checkZYBossRed() { return readyIn(LIST_OWN).value_or(false); }
bool bossController::checkMHRed() { return readyIn(LIST_DEMONISED).value_or(false); }
bool bossController::checkJinyanBoss() { return expBossReady().value_or(false); }
bool bossController::checkMyBoss() { return readyIn(bossConst::LIST_PERSONAL).value_or(false); }
bool bossController::checkJDBoss() { return readyIn(kSnowList).value_or(false); }
bool bossController::checkSWBoss() { return fubenController::getFubenTimeById(FubenConst::MAP_RING) == 0; }

// The checks hand the optional on as it is, so a missing controller stays distinct from a badge
// that is off; the bool members above fold both into false.
CLIENT_RED_DOT_CHECK("check_boss_exp", [] { return expBossReady(); });
CLIENT_RED_DOT_CHECK("check_boss_rune", [] { return runeBossReady(); });
CLIENT_RED_DOT_CHECK("check_boss_cursed", [] { return cursedLandReady(); });
CLIENT_RED_DOT_CHECK("check_boss_personal", [] { return readyIn(bossConst::LIST_PERSONAL); });
// Same answer as check_boss_personal under a second name, so a change to one rule probably belongs
// in both.
CLIENT_RED_DOT_CHECK("check_boss_dg", [] { return readyIn(bossConst::LIST_PERSONAL); });
CLIENT_RED_DOT_CHECK("check_boss_jd", [] { return readyIn(kSnowList); });
CLIENT_RED_DOT_CHECK("check_boss_xueyu", [] { return readyIn(kSnowList); });

}  // namespace game
