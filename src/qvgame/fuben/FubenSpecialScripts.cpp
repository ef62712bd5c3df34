/*
 * Ties a few maps to scripts that steer the player. A map change goes through onMapChange, which
 * turns the map id into a special id, ends the script remembered in special_ and starts the new
 * one. The timed scripts share one per-frame call, held in frame_, and keep their progress in
 * state owned by the callback, so each entry begins with fresh values. They act through
 * AIController and SceneController, while clock, siege schedule and screen changes go through the
 * replaceable hooks_.
 */
#include "qvgame/fuben/FubenSpecialScripts.h"

#include <memory>
#include <optional>
#include <set>

#include "core/base/Value.h"
#include "platform/base/Error.h"
#include "qvgame/AI/AIController.h"
#include "qvgame/AI/constData/AIConst.h"
#include "qvgame/AI/AIWorld.h"
#include "qvgame/drop/DropController.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "qvgame/velkarnch/velkarnchController.h"
#include "qvgame/fuben/FubenController.h"
#include "qvgame/global/model/GameData.h"
#include "qvgame/hud/HudController.h"
#include "qvgame/scene/MapUtil.h"
#include "qvgame/scene/SceneController.h"
#include "qvgame/wanfa/wanfaController.h"

namespace game {

// The slot is a function-local static, built at the first call, so whoever sets it need not wait
// for a FubenSpecialScripts object to exist.
HookSlot<FubenSpecialScripts::SiegeToday()>& FubenSpecialScripts::hallSiege() {
  static HookSlot<SiegeToday()> slot;
  return slot;
}

FubenSpecialScripts::FubenSpecialScripts() {
  hooks_.serverNow = [] { return GameData::instance().getCurServerTime(); };
  // The slot is read at each call, so a schedule source set after this constructor ran is still
  // used.
  hooks_.siegeToday = [] { return hallSiege()(); };
  hooks_.rerunMapChange = [] {
    // The map is read when the hook runs, not when it is installed.
    fubenController* c = fubenController::instance();
    if (c) c->onMapChange(core::Value::table({{"mapId", core::Value(static_cast<long long>(c->currentMap()))}}));
  };
  hooks_.mainScreen = [](bool hide) {
    if (HudController* hud = HudController::instance()) hud->HideOrShowUI(hide);
  };
  hooks_.arenaScene = [](bool show) {
    if (show)
      wanfaController::showJinjiScene();
    else
      wanfaController::closeJinjiScene();
  };
}

// Special ids are a numbering of their own: map 200 gives 301 and map 47003 gives 407, while 199,
// 423 and 505 give themselves. Both enter and exit do nothing for 0.
int64_t FubenSpecialScripts::specialIdOf(int64_t mapId) {
  switch (mapId) {
    case 200: return SPECIAL_SIEGE_WAIT;
    case 423: return SPECIAL_XIN_SCZB;
    case 199: return SPECIAL_FIGHT_NUDGE;
    case 505: return SPECIAL_ARENA;
    case MAP_LEGEND_BOSS: return SPECIAL_BOSS_WALKER;
    default: return 0;
  }
}

// The old id must be used before it is overwritten, since exit picks its cleanup by it. Going from
// map 200 to 199 runs exit(301), stores 199, then starts the nudge with its counter at 0.
void FubenSpecialScripts::onMapChange(int64_t mapId) {
  exit(special_);
  special_ = specialIdOf(mapId);
  enter(special_);
}

void FubenSpecialScripts::enter(int64_t id) {
  switch (id) {
    case SPECIAL_SIEGE_WAIT: return enterSiegeWait();
    case SPECIAL_XIN_SCZB: return enterNoviceSiege();
    case SPECIAL_FIGHT_NUDGE: return enterFightNudge();
    case SPECIAL_ARENA: return enterArena();
    case SPECIAL_BOSS_WALKER: return enterBossWalker();
    default: return;
  }
}

// A script that only owns the per-frame call needs removeTime alone. One that changes anything
// else needs an exit of its own here, matching its enter.
void FubenSpecialScripts::exit(int64_t id) {
  switch (id) {
    case SPECIAL_SIEGE_WAIT:
    case SPECIAL_BOSS_WALKER:
    case SPECIAL_FIGHT_NUDGE: return removeTime();
    case SPECIAL_XIN_SCZB: return exitNoviceSiege();
    case SPECIAL_ARENA: return exitArena();
    default: return;
  }
}

// The running call is removed first because frame_ holds a single id; overwriting it would leave
// the old call running with no way to stop it. The wrapper returns Keep each time, so a script
// ends only through removeTime.
void FubenSpecialScripts::createTime(std::function<void(double)> func) {
  removeTime();
  auto& timers = core::TimerManager::instance();
  life_ = timers.lifeToken();
  frame_ = timers.addEachFrame([f = std::move(func)](double dt) {
    f(dt);
    return core::FrameResult::Keep;
  });
}

void FubenSpecialScripts::removeTime() {
  if (frame_ == core::kNoTimer) return;
  // The destructor comes through here too, perhaps after the timer manager is gone; the expired
  // token then keeps the manager from being touched.
  if (!life_.expired()) core::TimerManager::instance().removeEachFrame(frame_);
  frame_ = core::kNoTimer;
}

bool FubenSpecialScripts::running() const {
  return frame_ != core::kNoTimer && !life_.expired() && core::TimerManager::instance().hasEachFrame(frame_);
}

void FubenSpecialScripts::enterBossWalker() {
  removeTime();
  struct State {
    double wait = 0, step = 0;
    std::set<size_t> walked, waited;
  };
  // Shared ownership lets the progress outlive this method and last from frame to frame.
  auto st = std::make_shared<State>();
  const core::Value bosses = velkarnchController::getStaticConfig().get("boss");
  createTime([st, bosses](double dt) {
    // step starts at 0, so the first frame acts at once. Overshoot is not carried over: at 0.016 s
    // a frame, the next step comes after seven frames, 0.112 s.
    st->step -= dt;
    if (st->step > 0) return;
    st->step = kWalkerStep;
    AIWorld& w = AIController::world();
    if (!w.hasMainPlayer()) return;
    // The wait falls by the nominal 0.1 s a step, so 5 s takes about 50 steps, slightly longer in
    // real time.
    if (st->wait > 0) {
      st->wait -= kWalkerStep;
      return;
    }
    if (!w.mainPlayerIdle()) return;
    const core::Value states =
        MainPlayData::instance().getModuleData(GameConsts::MODULE_TYPE::MODULE_TYPE_LEGEND_BOSS);
    const std::optional<bool> nothing = AIController::_killMonster(kWalkerStep);
    // Only an answer of true, nothing to attack, lets the walk go on; both an empty answer and
    // false end this step.
    if (!nothing || !*nothing) return;
    int64_t x = 0, y = 0;
    for (size_t i = 1; bosses.isTable() && i <= bosses.size(); ++i) {
      if (states.get(static_cast<int64_t>(i)).asInt() > 0) continue;  // down
      if (!st->walked.count(i)) {
        // waited allows one pause per boss, so drops that stay on the ground cannot hold the
        // player back for good.
        if (!DropController::getAllDropVo().empty() && !st->waited.count(i)) {
          st->waited.insert(i);
          st->wait = kWalkerDropWait;
          return;
        }
        const core::Value b = bosses.get(static_cast<int64_t>(i));
        x = b.get("x").asInt();
        y = b.get("y").asInt();
        st->walked.insert(i);
        DropController::getCanQuickPick();
      }
      // The search ends at the first boss still standing, even one already walked to. In that case
      // x and y stay 0 and the test below returns, so boss 3 is not approached while boss 2
      // stands.
      break;
    }
    if (x <= 0 && y <= 0) return;
    SceneController* s = SceneController::instance();
    const int map = s ? s->getCurSceneId() : 0;
    if (const auto px = MapUtil::getPixelByGrid(map, static_cast<int>(x), static_cast<int>(y)); s && px)
      s->mainPlayerMoveTo(map, px->x, px->y, nullptr, 0);
    AIController::setAIState(AI_STATA_KILLLMONSTER);
  });
}

void FubenSpecialScripts::enterNoviceSiege() {
  removeTime();
  SceneController* scene = SceneController::instance();
  const int map = scene ? scene->getCurSceneId() : 0;
  const std::optional<core::Point> goal = MapUtil::getPixelByGrid(map, kSiegeGoalX, kSiegeGoalY);
  // Whether the player is on the way to the goal (a walk a fight may break off).
  auto walking = std::make_shared<bool>(false);
  createTime([map, goal, walking](double dt) {
    // Repeated every frame, so automatic play switched on elsewhere is switched off again at the
    // next frame.
    AIController::setAIState(AI_STATA_NONE);
    AIWorld& w = AIController::world();
    if (!w.hasMainPlayer()) return;
    if (w.mainPlayerIdle()) {
      const std::optional<bool> nothing = AIController::_killMonster(dt);
      // An empty answer leaves the walking flag as it was, whereas false clears it.
      if (!nothing) return;
      *walking = *nothing;
      SceneController* s = SceneController::instance();
      if (!*nothing || !s || !goal) return;
      // Standing on the goal already: no walk is ordered again each frame.
      const core::Point me = w.mainPlayerPosition();
      // Squared distances are compared against 16 * 16 = 256: offsets of 10 and 12 give 244 and no
      // walk, 12 and 12 give 288 and a walk.
      const double dx = me.x - goal->x, dy = me.y - goal->y;
      if (dx * dx + dy * dy > kAtGoalPixels * kAtGoalPixels) s->mainPlayerMoveTo(map, goal->x, goal->y, nullptr, 0);
      return;
    }
    // Clearing the flag makes this stop happen once per walk; when the player next stands, the
    // branch above takes up the fight.
    if (*walking && (w.nearestDrop() || w.nearestMonster())) {
      if (auto& idle = AIController::idleMainPlayer()) idle();
      *walking = false;
    }
  });
}

void FubenSpecialScripts::exitNoviceSiege() {
  // The call must stop first, as it sets automatic play to none each frame and would undo what the
  // main quest starts.
  removeTime();
  fubenController::followMainQuest();
}

void FubenSpecialScripts::enterSiegeWait() {
  removeTime();
  const auto now = [this] { return static_cast<int64_t>(hooks_.serverNow ? hooks_.serverNow() : 0); };
  // Kept from entry, so the callback can tell a start the player waited through from one already
  // past.
  const int64_t arrival = now();
  const SiegeToday today = hooks_.siegeToday ? hooks_.siegeToday() : SiegeToday{};
  // No siege today, or it began a while ago: the arrival's handling stands.
  if (today.known && (!today.start || arrival > *today.start + kSiegeGrace)) return;
  // With a start of 1000 the gate is 1005. A player who arrived at 990 gets the rerun at 1006; one
  // who arrived at 1010, before the schedule was known, only has the call removed.
  createTime([this, now, arrival](double) {
    const SiegeToday s = hooks_.siegeToday ? hooks_.siegeToday() : SiegeToday{};
    if (!s.known) return;  // the schedule is built after the world entry
    if (!s.start) return removeTime();
    const int64_t gate = *s.start + kSiegeGrace;
    if (now() <= gate) return;
    removeTime();
    // Only a start that passed while the player waited here calls for the rerun.
    if (arrival <= gate && hooks_.rerunMapChange) hooks_.rerunMapChange();
  });
}

void FubenSpecialScripts::enterFightNudge() {
  removeTime();
  auto counter = std::make_shared<double>(0);
  createTime([counter](double dt) {
    *counter += dt;
    // The counter runs whatever automatic play does, so fighting switched off at second 29 is back
    // about a second later.
    if (*counter < kNudgeEvery) return;
    *counter = 0;
    // Tested so that another automatic state in progress is not replaced.
    if (AIController::isNoAI()) AIController::setAIState(AI_STATA_KILLLMONSTER);
  });
}

// No per-frame call is started here, so exitArena has only these two switches to turn back.
void FubenSpecialScripts::enterArena() {
  if (hooks_.mainScreen) hooks_.mainScreen(true);
  if (hooks_.arenaScene) hooks_.arenaScene(true);
}

void FubenSpecialScripts::exitArena() {
  if (hooks_.mainScreen) hooks_.mainScreen(false);
  if (hooks_.arenaScene) hooks_.arenaScene(false);
}

}  // namespace game
