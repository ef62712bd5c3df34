/*
 * Drives automatic play as a small state machine: setAIState stores a state and its record, and
 * the timer calls onTimer, which runs the step for that state. Steps share the record's "pick"
 * countdown, "pickTarget", "task_id" and "step", so a callback that arrives later has to check the
 * record again before acting. The quest run is layered on the others: its kill phase calls the
 * battle or the gathering step. Scene events such as a removed drop, a new monster or a trap come
 * in through separate methods that adjust the same state between ticks.
 */
#include "qvgame/AI/AIController.h"

#include <algorithm>
#include <cmath>

#include "core/base/Runtime.h"
#include "platform/base/Log.h"
#include "qvgame/AI/model/AIModel.h"
#include "qvgame/ModuleDefine.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/global/model/constData/TaskKinds.h"
#include "qvgame/scene/model/vo/DropVo.h"

namespace game {

CLIENT_REGISTER_MODULE(ModuleId::AI, {.dic = "AI", .ctrl = "AIController", .model = "AIModel"});
CLIENT_REGISTER_CONTROLLER("qvgame.AI.AIController", AIController);

namespace {

using core::Value;

// aiMonsterId is 0 when no quest monster is wanted. kill_effect remembers that the battle effect
// and the flag behind setGuaJiStata are on, so that they are taken down once.
struct AIState {
  int states = AI_STATA_NONE;
  Value aiData = Value::table();
  int64_t aiMonsterId = 0;
  double idleTime = 0;
  bool kill_effect = false;
  core::TimerId timer = core::kNoTimer;
  int arrivals = 0;
  std::function<void()> idleMainPlayer;
  std::shared_ptr<AIWorld> world;
};

AIState& st() { return core::Runtime::current().get<AIState>(); }

double pickOf(const Value& data) { return data.get("pick").asNumber(0); }

bool isMainPlayer(int64_t actorId) { return actorId == MainPlayData::instance().playerId; }

}  // namespace

void AIController::init() {
  BaseController::init();
  startTick();
}

void AIController::dtor() {
  // The timer keeps running after the reset. The next tick falls into idleTick, which takes down a
  // battle effect that is still shown.
  AIState& s = st();
  s.states = AI_STATA_NONE;
  resetSkillChoice();
}

void AIController::setWorld(std::shared_ptr<AIWorld> world) { st().world = std::move(world); }

AIWorld& AIController::world() {
  // The inert world spares callers a null test. Don't keep the returned reference across setWorld,
  // which may release the world behind it.
  static AIWorld inert;
  AIWorld* w = st().world.get();
  return w ? *w : inert;
}

std::function<void()>& AIController::idleMainPlayer() { return st().idleMainPlayer; }
core::TimerId AIController::timerId() { return st().timer; }

// --- states ---

void AIController::setAIState(int state, const Value& aiData) {
  AIState& s = st();
  if (s.states != state)
    platform::log::write(platform::log::Level::Info, "automatic play: state " + std::to_string(state) +
                                                         (state == AI_STATA_NONE ? " (off)" : ""));
  // Cleared even when the state stays the same, so a restarted quest run has to set its monster
  // again in its TASK_STATA_ING step.
  s.aiMonsterId = 0;
  s.states = state;
  s.aiData = aiData.isTable() ? aiData : Value::table();
  if (state == AI_STATA_NONE) {
    s.idleTime = 0;
    takeDownKillEffect();
  } else {
    // A feature may switch the state before init has run, so the tick is started here as well.
    startTick();
  }
}

int AIController::getAIStata() { return st().states; }
const Value& AIController::aiData() { return st().aiData; }
double AIController::idleTime() { return st().idleTime; }
int64_t AIController::aiMonsterId() { return st().aiMonsterId; }
bool AIController::killEffect() { return st().kill_effect; }

void AIController::deleteTaskId(int64_t taskId) {
  // A record without a task_id belongs to some other state and must not match, hence the nil test
  // first.
  const Value id = st().aiData.get("task_id");
  if (!id.isNil() && id.asInt() == taskId) setAIState(AI_STATA_NONE);
}

void AIController::setAutoTaskTime(double seconds) { st().idleTime = seconds; }

void AIController::onMainPlayerTeleport() { ++st().arrivals; }
int AIController::arrivals() { return st().arrivals; }

void AIController::startTick() {
  AIState& s = st();
  auto& timers = core::TimerManager::instance();
  // Makes repeated calls harmless: a second timer would run each step twice per frame. An id the
  // scheduler no longer knows leads to a new timer.
  if (s.timer != core::kNoTimer && timers.hasTimer(s.timer)) return;
  s.timer = timers.addTimer([](double dt) { onTimer(dt); }, 0.001);
}

void AIController::takeDownKillEffect() {
  AIState& s = st();
  if (!s.kill_effect) return;
  world().removeMainEffect(AIConst::EFFECT_AUTO_BATTLE);
  world().setGuaJiStata(false);
  s.kill_effect = false;
}

void AIController::doIdle() {
  if (const auto& idle = st().idleMainPlayer) idle();
}

void AIController::onTimer(double dt) {
  switch (st().states) {
    case AI_STATA_KILLLMONSTER: _killMonster(dt); break;
    case AI_STATA_TASK: _autoTask(dt); break;
    case AI_STATA_KILLLTARGET: _killTarget(); break;
    case AI_STATA_CAIJI: _caiji(std::nullopt); break;
    default: idleTick(dt); break;
  }
}

void AIController::idleTick(double dt) {
  // Below the level limit idle time adds up until it exceeds IDLE_PROMPT_SECONDS, then the prompt
  // shows and counting restarts from 0. setAutoTaskTime overwrites the same counter.
  AIWorld& w = world();
  if (!w.hasMainPlayerData()) return;
  AIState& s = st();
  if (w.mainPlayerLevel() < TaskKinds::kMainTaskAutoRunLevel) {
    s.idleTime += dt;
    if (s.idleTime > AIConst::IDLE_PROMPT_SECONDS) {
      w.showZhuXianEffect();
      st().idleTime = 0;
    }
  }
  takeDownKillEffect();
}

// --- battle step ---

std::optional<bool> AIController::_killMonster(double dt) {
  // The order of the checks is the priority: queued commands, the running wait, drops, corpses,
  // then fighting. Each action ends the step, so one tick starts at most one of them.
  AIWorld& w = world();
  if (!w.hasMainPlayer() || !w.mainPlayerIdle()) return std::nullopt;
  AIState& s = st();
  w.addMainEffect(AIConst::EFFECT_AUTO_BATTLE);
  if (!s.kill_effect) {
    w.setGuaJiStata(true);
    s.kill_effect = true;
  }
  if (w.doCommand()) return std::nullopt;

  Value& data = s.aiData;
  // "pick" is the wait in seconds before the next action. With 0.50 left and a dt of 0.02 it
  // becomes 0.48 and the step ends; a missing value counts as 0, so a new record acts at once. It
  // stands still while the player is busy or a command is taken.
  const double pick = pickOf(data) - dt;
  data.set("pick", pick);
  if (pick > 0) return std::nullopt;

  // A pickup whose stop answer did not come: ask for it once now, and give
  // the server time to answer before the drop may be chosen again (chosen in
  // this same tick, it would be asked for twice).
  if (const Value target = data.get("pickTarget"); !target.isNil()) {
    data.set("pickTarget", Value());
    if (auto drop = w.listedDrop(target.asInt())) {
      w.pickUp(*drop);
      data.set("pick", AIConst::PICK_ASK_WAIT);
      return std::nullopt;
    }
  }

  if (std::shared_ptr<DropVo> drop = w.nearestDrop()) {
    if (w.canNotMove()) return std::nullopt;
    const int64_t dropId = drop->getId();
    // Target and wait are stored before moveTo because its callback tests pickTarget and sets a
    // wait of its own. Stored afterwards, they would overwrite that if the callback ran at once.
    data.set("pickTarget", dropId);
    data.set("pick", AIConst::PICK_WALK_WAIT);
    const core::Point at = drop->getPosition();
    // Only the id is captured. By the time of arrival the drop may be gone or the record replaced,
    // so both are looked up again.
    w.moveTo(at.x, at.y, 0, [dropId](bool alreadyThere) {
      if (!isPickTarget(dropId)) return;
      AIWorld& here = world();
      std::shared_ptr<DropVo> still = here.listedDrop(dropId);
      if (!still) return;
      still->setGet();
      st().aiData.set("pick", AIConst::PICK_ARRIVE_WAIT);
      // After a real walk nothing is asked for here. If pickTarget is still set when the wait runs
      // out, the check further up asks for the drop.
      if (alreadyThere) here.pickUp(*still);
    });
    return std::nullopt;
  }

  if (!AIModelData::current().boss.empty()) {
    // The lowest actor id comes first. The corpse stays in the set until deleteBoss, so digging is
    // tried again after each DIG_WAIT.
    const int64_t corpse = *AIModelData::current().boss.begin();
    if (w.hasActorSo(corpse)) w.digCorpse(corpse);
    st().aiData.set("pick", AIConst::DIG_WAIT);
    return std::nullopt;
  }

  // Tested only now, so that looting and digging go on during the cooldown.
  if (w.isPublicCd()) return std::nullopt;

  // The player's current target wins if it is an attackable monster, then the nearest one of the
  // quest's kind, then the nearest of any kind.
  std::optional<int64_t> target;
  if (const int64_t current = w.mainPlayerTargetId(); current != 0 && w.isAttackableMonster(current))
    target = current;
  if (!target && s.aiMonsterId != 0) target = w.nearestMonsterById(s.aiMonsterId);
  if (!target) target = w.nearestMonster();
  if (!target) return true;

  if (auto choice = getSkillID(*target, true)) w.castSkill(choice->skillId, choice->target.value_or(*target));
  return std::nullopt;
}

void AIController::_killTarget() {
  AIWorld& w = world();
  if (!w.hasMainPlayer() || !w.mainPlayerIdle()) return;
  // A lost target or no usable skill switches automatic play off; unlike the battle step, this one
  // looks for no replacement.
  const int64_t target = w.mainPlayerTargetId();
  if (target == 0 || !w.actorShownAlive(target)) {
    setAIState(AI_STATA_NONE);
    return;
  }
  if (w.doCommand()) return;
  if (auto choice = getSkillID(target)) {
    w.castSkill(choice->skillId, choice->target.value_or(target));
  } else {
    setAIState(AI_STATA_NONE);
  }
}

bool AIController::isPickTarget(int64_t dropId) {
  const Value target = st().aiData.get("pickTarget");
  return !target.isNil() && target.asInt() == dropId;
}

void AIController::onRemoveDropHandler(int64_t dropId) {
  if (!isPickTarget(dropId)) return;
  Value& data = st().aiData;
  const double pick = pickOf(data);
  data.set("pickTarget", Value());
  // Leaves at most 0.2 s, less the time by which the wait has already dropped below 1 s. A wait of
  // 3 gives 0.2, 0.9 gives 0.1, and 0.5 gives -0.3, which lets the next battle step act at once.
  data.set("pick", 0.2 - std::max(0.0, 1.0 - pick));
}

void AIController::setCantDrop(int64_t dropId) {
  if (!isPickTarget(dropId)) return;
  Value& data = st().aiData;
  data.set("pickTarget", Value());
  data.set("pick", 0);
  // The steps act only on an idle player, so the walk to the refused drop has to end before
  // another choice can be made.
  doIdle();
}

void AIController::addBoss(int64_t actorId) { AIModelData::current().boss.insert(actorId); }
void AIController::deleteBoss(int64_t actorId) { AIModelData::current().boss.erase(actorId); }
const std::set<int64_t>& AIController::bossList() { return AIModelData::current().boss; }

std::optional<int64_t> AIController::getBossSo() {
  const auto& boss = AIModelData::current().boss;
  if (boss.empty()) return std::nullopt;
  const int64_t id = *boss.begin();
  // Only the lowest id is tried; if it has no scene object, the result is empty even when other
  // corpses are remembered.
  if (!world().hasActorSo(id)) return std::nullopt;
  return id;
}

// --- quest run ---

void AIController::_autoTask(double dt) {
  AIWorld& w = world();
  // Before the main player is shown (start-up, a map change) the run waits.
  if (!w.hasMainPlayer()) return;
  AIState& s = st();
  const int64_t taskId = s.aiData.get("task_id").asInt(0);
  const Value cfg = w.taskConfig(taskId);
  if (cfg.isNil()) {
    setAIState(AI_STATA_NONE);
    return;
  }
  // A caller may preset the step in the record; otherwise it follows from whether the quest is
  // already finished.
  if (s.aiData.get("step").isNil())
    s.aiData.set("step", w.taskIsFinished(taskId) ? TASK_STATA_FINISH : TASK_STATA_ING);

  const Value req = cfg.get("req").get(1);
  const int64_t reqId = req.get("id").asInt(0);
  const bool gathering = req.get("type").asInt(0) == AIConst::TASK_REQ_GATHER;

  // Queues the walk to an NPC of the quest (none: nothing) and ends the run.
  auto walkToNpcAndStop = [&w](int64_t npcId) {
    if (npcId != 0) {
      const Value npc = w.npcConfig(npcId);
      const int mapId = static_cast<int>(npc.get("map_id").asInt(0));
      if (auto goal = w.pixelOnMap(mapId, static_cast<int>(npc.get("posx").asInt(0)),
                                   static_cast<int>(npc.get("posy").asInt(0)))) {
        const core::Point at = *goal;
        // The command may run after this call has returned, so it captures plain values and asks
        // for the world again.
        w.addMainCommand([mapId, npcId, at] { world().gotoNpc(mapId, npcId, at); });
      }
    }
    setAIState(AI_STATA_NONE);
  };

  switch (static_cast<int>(s.aiData.get("step").asInt())) {
    case TASK_STATA_KEJIE:
      walkToNpcAndStop(cfg.get("pubNpc").asInt(0));
      break;
    case TASK_STATA_FINISH: {
      // Integer division keeps the leading digits as the kind: quest 1200034 gives 12.
      const int64_t kind = taskId / 100000;
      if (kind == TaskKinds::kExperience || kind == TaskKinds::kSecondDaily) {
        w.taskTeleport(taskId);
        setAIState(AI_STATA_NONE);
      } else {
        walkToNpcAndStop(cfg.get("subNpc").asInt(0));
      }
      break;
    }
    case TASK_STATA_ING:
      // Lets addMonster recognise the wanted monster while the player is still on the way.
      s.aiMonsterId = reqId;
      if (w.mainPlayerIdle()) {
        if (w.taskIsFinished(taskId)) {
          s.aiData.set("step", TASK_STATA_FINISH);
        } else if (w.hasLivingMonster(reqId)) {
          s.aiData.set("step", TASK_STATA_KILL);
        } else if (w.onClickTask(taskId)) {
          st().aiData.set("step", TASK_STATA_KILL);
        }
      }
      break;
    case TASK_STATA_KILL: {
      if (w.mainPlayerIdle()) {
        // Remaining drops and a diggable corpse hold the run in this step, so loot is collected
        // before the quest is handed in.
        const bool nothingLeft = !w.nearestDrop() && !getBossSo();
        if (nothingLeft && w.taskIsFinished(taskId)) {
          s.aiMonsterId = 0;
          s.aiData.set("step", TASK_STATA_FINISH);
          break;
        }
        if (nothingLeft) {
          const bool targetThere = gathering ? w.gatherable(reqId).has_value() : w.hasLivingMonster(reqId);
          if (!targetThere) {
            // Back to the travelling step, which looks for a living monster again or calls
            // onClickTask.
            s.aiData.set("step", TASK_STATA_ING);
            break;
          }
        }
      }
      if (gathering)
        _caiji(reqId);
      else
        _killMonster(dt);
      break;
    }
    default: break;
  }
  // The steps above may have changed the state or the step, so both are read afresh before
  // deciding whether the battle effect stays.
  if (getAIStata() != AI_STATA_TASK || st().aiData.get("step").asInt(-1) != TASK_STATA_KILL) takeDownKillEffect();
}

void AIController::addMonster(int64_t configId) {
  AIState& s = st();
  // 0 is refused explicitly because aiMonsterId is also 0 when no monster is wanted.
  if (configId == 0 || configId != s.aiMonsterId || s.states != AI_STATA_TASK) return;
  if (s.aiData.get("step").asInt(-1) != TASK_STATA_ING) return;
  s.aiData.set("step", TASK_STATA_KILL);
  // Stops the player's walk, so that the kill step can act on the next tick.
  doIdle();
}

// --- gathering ---

void AIController::_caiji(std::optional<int64_t> configId) {
  AIWorld& w = world();
  if (!w.hasMainPlayer() || !w.mainPlayerIdle()) return;
  if (w.isInCaiji()) return;
  const std::optional<AIGatherable> object = w.gatherable(configId);
  if (!object) return;
  const std::optional<core::GridPos> here = w.cellOf(w.mainPlayerPosition());
  if (!here) return;
  // The range is measured per axis, which makes it a square. With range 2 and the player at (10,
  // 10), an object at (12, 9) is activated, while one at (13, 10) is walked to first.
  if (std::abs(here->x - object->cell.x) <= object->range && std::abs(here->y - object->cell.y) <= object->range) {
    w.activateInteractive(object->interactiveId);
    return;
  }
  if (auto at = w.pixelOnMap(0, object->cell.x, object->cell.y)) w.walkNear(at->x, at->y, object->range);
}

// --- own traps and summon ---

void AIController::addTrap(int64_t ownerId, int gx, int gy) {
  if (!isMainPlayer(ownerId)) return;
  ++AIModelData::current().trapData[AIModelData::cellKey(gx, gy)];
}

void AIController::deleteTrap(int64_t ownerId, int gx, int gy) {
  if (!isMainPlayer(ownerId)) return;
  auto& traps = AIModelData::current().trapData;
  const std::string key = AIModelData::cellKey(gx, gy);
  auto it = traps.find(key);
  // An unknown cell counts as 1 and so ends at 0; the count can't go negative when a removal
  // arrives without its trap.
  const int count = it == traps.end() ? 1 : it->second;
  traps[key] = std::max(0, count - 1);
}

int AIController::trapsOn(int gx, int gy) {
  const auto& traps = AIModelData::current().trapData;
  auto it = traps.find(AIModelData::cellKey(gx, gy));
  return it == traps.end() ? 0 : it->second;
}

bool AIController::havaTrap(double x, double y) {
  // A point outside the grid has no cell and counts as free of traps.
  const std::optional<core::GridPos> cell = world().cellOf({x, y});
  return cell && trapsOn(cell->x, cell->y) > 0;
}

void AIController::addSummon(int64_t ownerId) {
  // A flag and not a count: one deleteSummon clears it, however many addSummon calls came before.
  if (isMainPlayer(ownerId)) AIModelData::current().haveSum = true;
}
void AIController::deleteSummon(int64_t ownerId) {
  if (isMainPlayer(ownerId)) AIModelData::current().haveSum = false;
}
bool AIController::havaSummon() { return AIModelData::current().haveSum; }

}  // namespace game
