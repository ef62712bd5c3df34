// Automatic play's states and driver, the target step, the skill choice per
// profession, the always-on skills and the quest run, against a scripted
// world whose answers each case sets.
#include "qvgame/AI/AIController.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "core/base/Runtime.h"
#include "core/managers/TimerManager.h"
#include "qvgame/AI/model/AIModel.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/hud/model/constData/HudDefine.h"
#include "qvgame/scene/model/consts/ObjectConsts.h"
#include "qvgame/skill/constData/SkillConsts.h"

namespace {

using core::Value;
using game::AIController;
namespace SC = game::SkillConsts;
namespace ST = ObjectConsts::STATUS_TYPE;

// The same id goes into MainPlayData and comes back from mainPlayerId(), so anything the
// controller aims at the player itself shows up as 7 in the recorded text.
constexpr int64_t kMe = 7;

// Queries answer straight from the fields, and requests append one line of text to `asked`, so
// comparing that vector checks what was requested and in what order. Requests change no answers: a
// cast leaves the player idle and the target alive until a case changes the fields itself.
struct Scripted : game::AIWorld {
  // The main player.
  bool data = true, shown = true, idle = true, command = false, heart = true;
  // Zero for `targetId` stands for having no current target. `tokens` and `curse` are weighed
  // against the target's tokenPrice and curseLimit when the combo is considered.
  int64_t level = 10, targetId = 0, angerValue = 0, tokens = 0, curse = 0;
  int job = 1, facing = 0;
  core::Point position{0, 0};
  std::set<int> statuses;
  // Targets and the scene.
  std::map<int64_t, game::AITarget> targets;
  std::set<int64_t> alive;
  // These counts are returned whatever point, direction or radius is passed in, so a case sets the
  // number of hits directly instead of placing monsters.
  int around = 0, banYue = 1, ciSha = 1;
  // Skills.
  std::set<int64_t> learned, onCd, switchedOff;
  // Rows are keyed by skill id, and learn() fills them with auto = 1. A skill can therefore be
  // learned without being marked for automatic play, or the other way round.
  Value rows = Value::table();
  bool combo = true;
  // Quests.
  std::map<int64_t, Value> tasks, npcs;
  std::set<int64_t> finished, livingMonsters;
  bool arrived = false, gathering = false;
  std::optional<game::AIGatherable> object;
  // What was asked.
  std::vector<std::string> asked;

  void say(const std::string& s) { asked.push_back(s); }

  bool hasMainPlayerData() const override { return data; }
  int64_t mainPlayerLevel() const override { return level; }
  bool hasMainPlayer() const override { return shown; }
  bool mainPlayerIdle() const override { return idle; }
  // The command is used up by the call that reports it: the first call answers true and clears the
  // flag, the next answers false. A case can thus block exactly one step.
  bool doCommand() override { return std::exchange(command, false); }
  int64_t mainPlayerId() const override { return kMe; }
  core::Point mainPlayerPosition() const override { return position; }
  int mainPlayerFacing() const override { return facing; }
  int64_t mainPlayerTargetId() const override { return targetId; }
  bool mainPlayerHasStatus(int s) const override { return statuses.count(s) != 0; }
  int64_t anger() const override { return angerValue; }
  int64_t tokenCount() const override { return tokens; }
  int64_t curseCount() const override { return curse; }
  int profession() const override { return job; }
  bool heartRunning() const override { return heart; }
  void castSkill(int64_t s, int64_t t) override { say("cast " + std::to_string(s) + " " + std::to_string(t)); }
  void castShield() override { say("shield"); }
  void sendAttack(int64_t t, core::GridPos c, int64_t s, int64_t lv) override {
    say("attack " + std::to_string(t) + " " + std::to_string(c.x) + "," + std::to_string(c.y) + " " +
        std::to_string(s) + " " + std::to_string(lv));
  }
  bool actorShownAlive(int64_t id) const override { return alive.count(id) != 0; }
  std::optional<game::AITarget> target(int64_t id) const override {
    auto it = targets.find(id);
    if (it == targets.end()) return std::nullopt;
    return it->second;
  }
  int monstersAround(core::Point, double, double) const override { return around; }
  int banYueNum(int, double, double) const override { return banYue; }
  int ciShaNum(int, double, double) const override { return ciSha; }
  // Cells are 48 by 32 pixels and the division truncates, so (97, 97) gives cell 2,3. The answer
  // is never empty here.
  std::optional<core::GridPos> cellOf(core::Point p) const override {
    return core::GridPos{static_cast<int>(p.x / 48), static_cast<int>(p.y / 32)};
  }
  // Gives the middle of the cell, shifted by 10000 per map id, so the x in the recorded text also
  // tells which map was used: cell x 4 on map 2 gives 20000 + 4 * 48 + 24 = 20216.
  std::optional<core::Point> pixelOnMap(int mapId, int gx, int gy) const override {
    return core::Point{gx * 48.0 + 24 + mapId * 10000, gy * 32.0 + 16};
  }
  void addMainEffect(int id) override { say("effect+ " + std::to_string(id)); }
  void removeMainEffect(int id) override { say("effect- " + std::to_string(id)); }
  void setGuaJiStata(bool on) override { say(on ? "button on" : "button off"); }
  void showZhuXianEffect() override { say("prompt"); }
  bool isInCaiji() const override { return gathering; }
  bool taskIsFinished(int64_t id) const override { return finished.count(id) != 0; }
  // The click is recorded either way; `arrived` only decides the answer, which the quest run reads
  // as having reached the quest's place.
  bool onClickTask(int64_t id) override {
    say("click task " + std::to_string(id));
    return arrived;
  }
  // An unknown quest gives a nil Value, which is how a case presents a quest without a table row.
  Value taskConfig(int64_t id) const override {
    auto it = tasks.find(id);
    return it == tasks.end() ? Value() : it->second;
  }
  Value npcConfig(int64_t id) const override {
    auto it = npcs.find(id);
    return it == npcs.end() ? Value() : it->second;
  }
  // The command runs at once instead of waiting in a queue, so "queued" stands directly before
  // whatever the command itself asks for.
  void addMainCommand(std::function<void()> c) override {
    say("queued");
    c();
  }
  // Only x is recorded, cut to a whole number; it already carries the map offset from
  // pixelOnMap().
  void gotoNpc(int mapId, int64_t npcId, core::Point goal) override {
    say("goto npc " + std::to_string(npcId) + " on " + std::to_string(mapId) + " at " +
        std::to_string(static_cast<int>(goal.x)));
  }
  void taskTeleport(int64_t id) override { say("teleport " + std::to_string(id)); }
  bool hasLivingMonster(int64_t c) const override { return livingMonsters.count(c) != 0; }
  // The config id is ignored: whichever object the case has placed is offered to any search.
  std::optional<game::AIGatherable> gatherable(std::optional<int64_t>) const override { return object; }
  void activateInteractive(int64_t id) override { say("activate " + std::to_string(id)); }
  void walkNear(double x, double y, int r) override {
    say("walk near " + std::to_string(static_cast<int>(x)) + "," + std::to_string(static_cast<int>(y)) + " r" +
        std::to_string(r));
  }
  Value autoReleaseRows() const override { return rows; }
  bool skillLearned(int64_t s) const override { return learned.count(s) != 0; }
  // One fixed level for every skill; it is the last number in the recorded attack text.
  int64_t skillLevel(int64_t) const override { return 2; }
  bool skillOnCd(int64_t s) const override { return onCd.count(s) != 0; }
  // Only records the request. The skill does not enter `onCd`, so a later attempt is not held back
  // by a cooldown unless the case adds one.
  void startSkillCd(int64_t s) override { say("cd " + std::to_string(s)); }
  // Switches are on unless listed, so a case names only the ones it turns off.
  bool skillSwitchOn(int64_t s) const override { return switchedOff.count(s) == 0; }
  bool comboToggleOn() const override { return combo; }
};

class AIControllerTest : public ::testing::Test {
 protected:
  // The rebuild comes first, since the player id, the world, the idle hook and the driver are then
  // set up on the fresh runtime. The hook records "idle" in the same list as the world's requests,
  // which keeps their order comparable.
  void SetUp() override {
    core::Runtime::rebuild();
    game::MainPlayData::instance().playerId = kMe;
    w = std::make_shared<Scripted>();
    AIController::setWorld(w);
    AIController::idleMainPlayer() = [this] { w->say("idle"); };
    AIController::startTick();
  }
  // The world is taken from the controller before the runtime is rebuilt, so the controller no
  // longer refers to this case's world when the next one starts.
  void TearDown() override {
    AIController::setWorld(nullptr);
    core::Runtime::rebuild();
  }
  // Advances the timers n times by dt. Nothing in the scripted world moves with time, so any
  // change seen after a tick comes from the controller.
  void tick(double dt = 0.1, int n = 1) {
    for (int i = 0; i < n; ++i) core::TimerManager::instance().update(dt);
  }
  // Learns skills and marks them for automatic play.
  void learn(std::initializer_list<int64_t> ids) {
    // Skills are only added, never taken away. A case that needs a clean set has to empty both
    // `learned` and `rows` first.
    for (int64_t id : ids) {
      w->learned.insert(id);
      w->rows.set(id, Value::table({{"auto", 1}}));
    }
  }
  std::shared_ptr<Scripted> w;
};

// --- states and driver ---

// The switch replaces the record and forgets the quest's monster; state 0
// resets the idle counter and takes down the auto-battle effect; the same
// state set again still starts over.
TEST_F(AIControllerTest, EverySwitchReplacesTheRecordAndStateZeroTakesDownTheBattleEffect) {
  // The record passed in becomes the new state's data. Starting `pick` at 3 lets the check after
  // one tick of 0.1 s tell a running countdown from one that was lost or started over.
  AIController::setAIState(game::AI_STATA_KILLLMONSTER, Value::table({{"pick", 3}}));
  EXPECT_NE(AIController::timerId(), core::kNoTimer);
  tick();
  EXPECT_TRUE(AIController::killEffect());
  EXPECT_EQ(w->asked, (std::vector<std::string>{"effect+ 99997", "button on"}));
  EXPECT_GT(AIController::aiData().get("pick").asNumber(), 2.8) << "the caller's countdown is kept";
  // The state is the same but no record is given, so the old countdown must be gone rather than
  // carried over.
  AIController::setAIState(game::AI_STATA_KILLLMONSTER);
  EXPECT_TRUE(AIController::aiData().get("pick").isNil());
  // A non-zero counter is needed here, or the later check for 0 would pass without any reset.
  // Clearing `asked` leaves only the takedown requests to compare.
  AIController::setAutoTaskTime(3);
  w->asked.clear();
  AIController::setAIState(game::AI_STATA_NONE);
  EXPECT_EQ(AIController::idleTime(), 0);
  EXPECT_FALSE(AIController::killEffect());
  EXPECT_EQ(w->asked, (std::vector<std::string>{"effect- 99997", "button off"}));
  // State 0 is already set, so this covers the switch from 0 to 0: the counter still goes from 2
  // back to 0.
  AIController::setAutoTaskTime(2);
  AIController::setAIState(game::AI_STATA_NONE);
  EXPECT_EQ(AIController::idleTime(), 0);
  // The counter is compared with its value before the calls, so nothing depends on where it
  // started. The two calls together add one arrival and leave state 0 alone.
  const int before = AIController::arrivals();
  AIController::onMainPlayerTeleport();
  AIController::resetDingdian(10, 10);
  EXPECT_EQ(AIController::getAIStata(), game::AI_STATA_NONE);
  EXPECT_EQ(AIController::arrivals(), before + 1);
}

// Deleting a quest ends whichever state carries that quest's id in its record, the monster battle
// as well as the quest run. A record without an id must not match a deleted id of 0, which the
// last case checks.
TEST_F(AIControllerTest, DeleteTaskIdComparesOnlyTheRecordsQuest) {
  struct Case {
    int state;
    Value record;
    int64_t deleted;
    int after;
  };
  const Case cases[] = {
      {game::AI_STATA_TASK, Value::table({{"task_id", 5}}), 5, game::AI_STATA_NONE},
      {game::AI_STATA_TASK, Value::table({{"task_id", 5}}), 6, game::AI_STATA_TASK},
      {game::AI_STATA_KILLLMONSTER, Value::table({{"task_id", 5}}), 5, game::AI_STATA_NONE},
      {game::AI_STATA_KILLLMONSTER, Value(), 0, game::AI_STATA_KILLLMONSTER},
  };
  for (const Case& c : cases) {
    AIController::setAIState(c.state, c.record);
    AIController::deleteTaskId(c.deleted);
    EXPECT_EQ(AIController::getAIStata(), c.after) << c.state << " deleting " << c.deleted;
  }
}

// The idle counter runs only in state 0 (or an unknown state) below the
// auto-run level: the prompt after more than 5 s, 35 s after a -30.
TEST_F(AIControllerTest, TheIdleCounterPromptsTheMainQuestBelowTheAutoRunLevel) {
  struct Case {
    int64_t level;
    int state;
    double startAt;
    int seconds;
    int prompts;
  };
  // The level itself no longer counts: at `top` even 60 s bring no prompt, while at top - 1 six
  // seconds bring one.
  const int64_t top = game::HudDefine::AutoRun_MainTask_Level;
  const Case cases[] = {
      {top - 1, game::AI_STATA_NONE, 0, 5, 0},   {top - 1, game::AI_STATA_NONE, 0, 6, 1},
      {top, game::AI_STATA_NONE, 0, 60, 0},      {top - 1, game::AI_STATA_NONE, -30, 35, 0},
      {top - 1, game::AI_STATA_NONE, -30, 36, 1}, {top - 1, 9, 0, 6, 1},
  };
  // Half-second ticks add up without rounding error, so the limit is met exactly: 10 ticks give
  // 5.0, which does not prompt, and the 11th gives 5.5, which does. From -30, 35 s end at 5.0 and
  // 36 s pass it. The expected count of 1 also shows that the following tick does not prompt
  // again.
  for (const Case& c : cases) {
    w->asked.clear();
    w->level = c.level;
    AIController::setAIState(c.state);
    AIController::setAutoTaskTime(c.startAt);
    tick(0.5, c.seconds * 2);
    EXPECT_EQ(std::count(w->asked.begin(), w->asked.end(), "prompt"), c.prompts)
        << "level " << c.level << " from " << c.startAt << " for " << c.seconds << " s";
  }
  // The level and the state would both allow counting, so the missing player data alone must hold
  // the counter at 0 for these ten seconds.
  w->data = false;
  AIController::setAIState(game::AI_STATA_NONE);
  tick(1, 10);
  EXPECT_EQ(AIController::idleTime(), 0) << "no count before the main player's data";
}

// Without the main player's scene object, or while it is busy, no step acts
// and the state stays.
TEST_F(AIControllerTest, StepsWaitForAnIdleMainPlayer) {
  // The target state is the telling one: with no target set, a step that ran would fall back to
  // state 0. Its staying put shows that the step never started. In the battle state even the
  // effect is not shown yet.
  for (int state : {game::AI_STATA_KILLLMONSTER, game::AI_STATA_KILLLTARGET, game::AI_STATA_CAIJI}) {
    for (bool shown : {false, true}) {
      w->shown = shown;
      // Exactly one of the two conditions fails in each pass, so neither can hide behind the
      // other.
      w->idle = !shown;  // shown but busy, or idle without an object
      w->asked.clear();
      AIController::setAIState(state);
      tick(0.1, 3);
      EXPECT_EQ(AIController::getAIStata(), state);
      EXPECT_TRUE(w->asked.empty()) << state;
    }
  }
}

// --- target step ---

TEST_F(AIControllerTest, TheTargetStepHitsTheCurrentTargetUntilItIsGone) {
  // Three separate facts are needed for a hit: `targets` describes the actor for the skill choice,
  // `alive` keeps the step going, and `targetId` makes it the current target. The checks below
  // remove them one at a time.
  w->targets[50] = {.isPlayer = true, .position = {48, 0}};
  w->alive = {50};
  w->targetId = 50;
  AIController::setAIState(game::AI_STATA_KILLLTARGET, Value::table({{"targetId", 50}}));
  tick();
  EXPECT_EQ(w->asked, (std::vector<std::string>{"cast 100 50"})) << "players too, with the warrior's fallback";
  // The pending command takes this whole tick, so the number of requests stays at 1.
  w->command = true;
  tick();
  EXPECT_EQ(w->asked.size(), 1u) << "a queued command runs first";
  // The target's description and its place as current target remain; only its being shown alive is
  // gone, and that is enough to end the state.
  w->alive.clear();
  tick();
  EXPECT_EQ(AIController::getAIStata(), game::AI_STATA_NONE) << "a dead or vanished target ends the step";
  // The actor is alive again, so only the missing current target can end the state this time.
  w->alive = {50};
  w->targetId = 0;
  AIController::setAIState(game::AI_STATA_KILLLTARGET);
  tick();
  EXPECT_EQ(AIController::getAIStata(), game::AI_STATA_NONE) << "no target";
  // The actor is current and alive but has no description, so getSkillID() has nothing to choose
  // for and the state ends instead of retrying each tick.
  w->targetId = 50;
  w->targets.clear();
  AIController::setAIState(game::AI_STATA_KILLLTARGET);
  tick();
  EXPECT_EQ(AIController::getAIStata(), game::AI_STATA_NONE) << "no skill can be chosen";
}

// --- skill choice ---

struct Choice {
  const char* what;
  int job;
  // Passed to getSkillID() as its second argument. It matters most to the mage and the priest:
  // with the same skills learned, the shield, fire wall and summon are expected only when it is
  // true.
  bool guaji;
  std::vector<int64_t> learned;
  std::vector<int64_t> onCd;
  std::set<int> statuses;
  game::AITarget target;
  int64_t skill;
  // When set, the choice must name the main player as its target. Otherwise the returned target
  // must be empty.
  bool onSelf = false;
};

TEST_F(AIControllerTest, TheSkillChoiceFollowsEachProfessionsRules) {
  // The player stands at (0, 0) and a cell is 48 pixels wide, so these monsters are 1, 5 and 8
  // cells away. Five cells are beyond a warrior's reach for the half-moon comparison, and eight
  // are outside the fire wall's 6 cells.
  const game::AITarget monsterNear{.isMonster = true, .position = {48, 0}};
  const game::AITarget monsterFar{.isMonster = true, .position = {48 * 5, 0}};
  const game::AITarget monsterVeryFar{.isMonster = true, .position = {48 * 8, 0}};
  const game::AITarget player{.isPlayer = true, .position = {48, 0}};
  const game::AITarget poisoned{.isMonster = true, .position = {48, 0}, .poisoned = true};
  const Choice cases[] = {
      {"warrior, nothing learned", 1, true, {}, {}, {}, monsterNear, SC::MAGIC_NORMALATTACK},
      {"warrior, fire sword on", 1, true, {SC::MAGICWARRIOR_ZHURI}, {}, {ST::STATUS_FIRESWORD}, monsterNear,
       SC::MAGIC_NORMALATTACK},
      {"warrior, sun strike first", 1, false, {SC::MAGICWARRIOR_ZHURI, SC::MAGICWARRIOR_LINE}, {}, {}, player,
       SC::MAGICWARRIOR_ZHURI},
      {"warrior, thrust at a player", 1, true, {SC::MAGICWARRIOR_LINE, SC::MAGICWARRIOR_FAN}, {}, {}, player,
       SC::MAGICWARRIOR_LINE},
      {"warrior, far target gets the thrust", 1, true, {SC::MAGICWARRIOR_LINE, SC::MAGICWARRIOR_FAN}, {}, {},
       monsterFar, SC::MAGICWARRIOR_LINE},
      {"warrior, half-moon alone", 1, true, {SC::MAGICWARRIOR_FAN}, {}, {}, monsterFar, SC::MAGICWARRIOR_FAN},
      {"warrior, advanced skill first", 1, true, {10008, SC::MAGICWARRIOR_ZHURI}, {}, {}, monsterNear, 10008},
      {"warrior, advanced on cooldown", 1, true, {10008, SC::MAGICWARRIOR_ZHURI}, {10008}, {}, monsterNear,
       SC::MAGICWARRIOR_ZHURI},
      {"mage outside battle", 2, false, {SC::MAGA_SKYDUN, SC::MAGA_FIRE_WALL}, {}, {}, monsterNear, SC::MAGA_THUNDER},
      {"mage, shield first", 2, true, {SC::MAGA_SKYDUN, SC::MAGA_FIRE_WALL}, {}, {}, monsterNear, SC::MAGA_SKYDUN},
      {"mage, shielded: fire wall", 2, true, {SC::MAGA_SKYDUN, SC::MAGA_FIRE_WALL}, {}, {ST::STATUS_DAMAGE_DEC},
       monsterNear, SC::MAGA_FIRE_WALL},
      {"mage, fire wall out of 6 cells", 2, true, {SC::MAGA_FIRE_WALL}, {}, {}, monsterVeryFar, SC::MAGA_THUNDER},
      {"mage, players get the bolt", 2, true, {SC::MAGA_FIRE_WALL}, {}, {}, player, SC::MAGA_THUNDER},
      {"mage, area thunder with 3 around", 2, true, {SC::MAGA_DYLG}, {}, {}, monsterNear, SC::MAGA_DYLG},
      {"priest outside battle poisons", 4, false, {SC::MAGICPRIEST_POSION, SC::MAGICPRIEST_SUMMON}, {}, {},
       monsterNear, SC::MAGICPRIEST_POSION},
      {"priest, poisoned target", 4, false, {SC::MAGICPRIEST_POSION}, {}, {}, poisoned, SC::MAGICPRIEST_FIRE},
      {"priest summons first", 4, true, {SC::MAGICPRIEST_POSION, SC::MAGICPRIEST_SUMMON}, {}, {}, monsterNear,
       SC::MAGICPRIEST_SUMMON, true},
      {"priest, armour", 4, true, {SC::MAGICPRIEST_ARMOUR}, {}, {}, monsterNear, SC::MAGICPRIEST_ARMOUR, true},
      {"priest, armoured", 4, true, {SC::MAGICPRIEST_ARMOUR}, {}, {ST::STATUS_HOLY_ARMOR}, monsterNear,
       SC::MAGICPRIEST_FIRE},
      {"another profession", 3, true, {SC::MAGA_THUNDER}, {}, {}, monsterNear, SC::MAGIC_NORMALATTACK},
  };
  // The world is shared by all the cases, so whatever a case can set is replaced before the choice
  // is made. The cooldown and status sets are assigned whole, while learned skills and rows must
  // be emptied because learn() only adds.
  for (const Choice& c : cases) {
    SCOPED_TRACE(c.what);
    w->job = c.job;
    w->learned.clear();
    w->rows = Value::table();
    learn({});
    for (int64_t id : c.learned) learn({id});
    w->onCd = {c.onCd.begin(), c.onCd.end()};
    w->statuses = c.statuses;
    w->targets[60] = c.target;
    // Three monsters are reported in every case, so the area thunder is held back only by not
    // being learned.
    w->around = 3;
    auto got = AIController::getSkillID(60, c.guaji);
    // The choice can be empty, so the case stops here rather than reading through an empty result.
    ASSERT_TRUE(got);
    EXPECT_EQ(got->skillId, c.skill);
    EXPECT_EQ(got->target, c.onSelf ? std::optional<int64_t>(kMe) : std::nullopt);
  }
}

// Next to the target with both ready, the half-moon needs strictly more
// than the thrust would hit; the direction is the facing when both stand
// on one point.
TEST_F(AIControllerTest, TheHalfMoonNeedsMoreHitsThanTheThrust) {
  // Both skills are ready and the target is one cell away, so only the two counts decide. Equal
  // counts, 2 against 2, go to the thrust; 3 against 2 goes to the half-moon.
  learn({SC::MAGICWARRIOR_LINE, SC::MAGICWARRIOR_FAN});
  w->targets[60] = {.isMonster = true, .position = {48, 0}};
  for (auto [banYue, ciSha, skill] : {std::tuple{2, 2, SC::MAGICWARRIOR_LINE}, std::tuple{3, 2, SC::MAGICWARRIOR_FAN},
                                      std::tuple{1, 2, SC::MAGICWARRIOR_LINE}}) {
    w->banYue = banYue;
    w->ciSha = ciSha;
    EXPECT_EQ(AIController::getSkillID(60, true)->skillId, skill) << banYue << " against " << ciSha;
  }
}

// The queued skill comes first against anyone once off cooldown; the combo
// needs 100 anger, the toggle, a non-player, more tokens than the monster
// asks, and a curse within its limit (which replaces the token test).
TEST_F(AIControllerTest, TheQueuedSkillAndTheComboComeBeforeTheRules) {
  w->targets[60] = {.isPlayer = true, .position = {48, 0}};
  AIController::setNextSkillId(12345);
  // While the queued skill is on cooldown the normal rules answer, here with the plain attack, and
  // the queue is left as it is. The first choice after the cooldown returns the skill and empties
  // the queue.
  w->onCd = {12345};
  EXPECT_EQ(AIController::getSkillID(60)->skillId, SC::MAGIC_NORMALATTACK);
  EXPECT_EQ(AIController::nextSkillId(), std::optional<int64_t>(12345)) << "kept while on cooldown";
  w->onCd.clear();
  EXPECT_EQ(AIController::getSkillID(60)->skillId, 12345) << "against a player, without an auto row";
  EXPECT_EQ(AIController::nextSkillId(), std::nullopt);

  // From here the combo skill is learned and marked for automatic play, so each refusal below
  // comes from the case's own numbers.
  learn({50001});
  struct Case {
    // `price` and `limit` become the monster's tokenPrice and curseLimit. With a price of 0 no
    // tokens are needed; with a price of 5, 5 tokens fail and 6 pass. A limit of 10 passes a curse
    // of 10 even with no tokens, and refuses a curse of 11 even with 9 tokens.
    int64_t anger, tokens, curse, price, limit;
    bool toggle, isPlayer, combo;
  };
  const Case cases[] = {
      {99, 0, 0, 0, 0, true, false, false},  {100, 0, 0, 0, 0, true, false, true},
      {100, 0, 0, 0, 0, false, false, false}, {100, 0, 0, 0, 0, true, true, false},
      {100, 5, 0, 5, 0, true, false, false},  {100, 6, 0, 5, 0, true, false, true},
      {100, 0, 10, 5, 10, true, false, true}, {100, 9, 11, 5, 10, true, false, false},
  };
  for (const Case& c : cases) {
    w->angerValue = c.anger;
    w->tokens = c.tokens;
    w->curse = c.curse;
    w->combo = c.toggle;
    w->targets[60] = {.isPlayer = c.isPlayer, .isMonster = !c.isPlayer, .position = {48, 0},
                      .tokenPrice = c.price, .curseLimit = c.limit};
    // A refused combo still yields a choice, some ordinary skill, so the comparison asks only
    // whether the combo was the one picked.
    EXPECT_EQ(AIController::getSkillID(60, true)->skillId == 50001, c.combo)
        << "anger " << c.anger << " tokens " << c.tokens << "/" << c.price << " curse " << c.curse << "/" << c.limit;
  }
  // The target is still described and the combo still learned; without the player's scene object
  // there is no choice at all.
  w->shown = false;
  EXPECT_FALSE(AIController::getSkillID(60, true)) << "without the main player's object";
}

// A fire wall is not laid again on a cell holding one of the mage's own
// traps; others' traps do not count. The priest summons again once its
// summon is gone.
TEST_F(AIControllerTest, OwnTrapsAndTheOwnSummonSteerTheMageAndThePriest) {
  w->job = 2;
  learn({SC::MAGA_FIRE_WALL});
  // Pixel (106, 37) lies inside cell 2,1, away from its corner, so the trap is matched by cell and
  // not by exact position. Two cells away is also within the fire wall's range.
  w->targets[60] = {.isMonster = true, .position = {48 * 2 + 10, 32 * 1 + 5}};
  AIController::addTrap(99, 2, 1);
  EXPECT_EQ(AIController::getSkillID(60, true)->skillId, SC::MAGA_FIRE_WALL);
  AIController::addTrap(kMe, 2, 1);
  EXPECT_EQ(AIController::getSkillID(60, true)->skillId, SC::MAGA_THUNDER);
  // The second removal finds nothing left to take off. The count must then be 0, although the trap
  // of player 99 was added and never removed, which shows that the count covers only the player's
  // own traps.
  AIController::deleteTrap(kMe, 2, 1);
  AIController::deleteTrap(kMe, 2, 1);
  EXPECT_EQ(AIController::trapsOn(2, 1), 0) << "never below zero";
  EXPECT_EQ(AIController::getSkillID(60, true)->skillId, SC::MAGA_FIRE_WALL);

  w->job = 4;
  learn({SC::MAGICPRIEST_SUMMON});
  AIController::addSummon(kMe);
  EXPECT_EQ(AIController::getSkillID(60, true)->skillId, SC::MAGICPRIEST_FIRE);
  // The removal of another player's summon must not clear the flag, or the priest would summon
  // again with its own summon still there.
  AIController::deleteSummon(99);
  EXPECT_TRUE(AIController::havaSummon());
  AIController::deleteSummon(kMe);
  EXPECT_EQ(AIController::getSkillID(60, true)->skillId, SC::MAGICPRIEST_SUMMON);
}

// --- always-on skills ---

TEST_F(AIControllerTest, TheAlwaysOnCheckKeepsTheShieldAndTheFireSwordUp) {
  struct Case {
    const char* what;
    int job;
    // `switchOff` applies to the mage's shield only and `onCd` to the warrior's fire sword only,
    // which is why each is tried with that profession.
    bool heart, gathering, switchOff, onCd;
    std::set<int> statuses;
    std::vector<std::string> asked;
  };
  const Case cases[] = {
      {"mage", 2, true, false, false, false, {}, {"shield"}},
      {"shielded mage", 2, true, false, false, false, {ST::STATUS_DAMAGE_DEC}, {}},
      {"no heartbeat", 2, false, false, false, false, {}, {}},
      {"gathering", 2, true, true, false, false, {}, {}},
      {"switch off", 2, true, false, true, false, {}, {}},
      {"on cooldown", 1, true, false, false, true, {}, {}},
      {"warrior", 1, true, false, false, false, {}, {"attack 7 2,3 10011 2", "cd 10011"}},
      {"priest", 4, true, false, false, false, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case needs a fresh wait, since time gathered by the case before would bring the first
    // attempt too early. The player id and the world are set again after the rebuild.
    core::Runtime::rebuild();
    game::MainPlayData::instance().playerId = kMe;
    AIController::setWorld(w);
    w->asked.clear();
    w->job = c.job;
    w->heart = c.heart;
    w->gathering = c.gathering;
    // Pixel (97, 97) is cell 2,3, the cell expected in the warrior's attack text. That attack
    // carries the player's own id, 7, as its target.
    w->position = {48 * 2 + 1, 32 * 3 + 1};
    w->statuses = c.statuses;
    // Both skills are learned in every case, so the profession alone decides which one is kept up.
    learn({SC::MAGA_SKYDUN, SC::MAGICWARRIOR_FIRE});
    w->switchedOff = c.switchOff ? std::set<int64_t>{SC::MAGA_SKYDUN} : std::set<int64_t>{};
    w->onCd = c.onCd ? std::set<int64_t>{SC::MAGICWARRIOR_FIRE} : std::set<int64_t>{};
    // The calls add up to 0.9 s, then 1.1 s, which passes the first wait of 1 s. The last 0.4 s
    // are too short for another attempt. Neither the status nor the cooldown was changed by the
    // first request, so only the timing keeps the last call quiet.
    AIController::onAlwaysSkillRelease(0.9);
    EXPECT_TRUE(w->asked.empty()) << "the first attempt comes after 1 s";
    AIController::onAlwaysSkillRelease(0.2);
    EXPECT_EQ(w->asked, c.asked);
    AIController::onAlwaysSkillRelease(0.4);
    EXPECT_EQ(w->asked.size(), c.asked.size()) << "then every 0.5 s";
  }
}

// --- quest run ---

class QuestRunTest : public AIControllerTest {
 protected:
  // The base set-up must run first because it creates the world that is filled here.
  void SetUp() override {
    AIControllerTest::SetUp();
    // `pubNpc` gives the quest and `subNpc` takes it back; 0 means there is none. The first entry
    // of `req` names what is wanted: type 1 is a monster to kill, type 11 an object to gather.
    w->tasks[kKill] = Value::table({{"pubNpc", 11}, {"subNpc", 12}, {"req", Value::array({Value::table({{"id", 3001}, {"type", 1}})})}});
    w->tasks[kGather] = Value::table({{"pubNpc", 0}, {"subNpc", 0}, {"req", Value::array({Value::table({{"id", 4001}, {"type", 11}})})}});
    w->tasks[kExp] = Value::table({{"pubNpc", 11}, {"subNpc", 12}});
    // NPC places are in cells on their own map, and the recorded x follows from them: NPC 11 gives
    // 10000 + 2 * 48 + 24 = 10120.
    w->npcs[11] = Value::table({{"map_id", 1}, {"posx", 2}, {"posy", 3}});
    w->npcs[12] = Value::table({{"map_id", 2}, {"posx", 4}, {"posy", 5}});
  }
  // Without a step the record has no such key at all, which makes the run choose its own starting
  // point from whether the quest is completed.
  void run(int64_t task, std::optional<int> step = std::nullopt) {
    Value record = Value::table({{"task_id", task}});
    if (step) record.set("step", *step);
    AIController::setAIState(game::AI_STATA_TASK, record);
  }
  // Answers -1 when the record holds no step, so a missing step cannot be mistaken for a numbered
  // one.
  int step() const { return static_cast<int>(AIController::aiData().get("step").asInt(-1)); }
  // The experience quest's id is built from its type, type * 100000 + 1, and this is the quest
  // expected to be handed in by teleport rather than by a walk to the NPC.
  static constexpr int64_t kKill = 100101, kGather = 100201,
                           kExp = game::HudDefine::TASK_TYPE_JINGY * 100000 + 1;
};

TEST_F(QuestRunTest, EachStepGoesWhereItsConditionsLead) {
  struct Case {
    const char* what;
    int64_t task;
    std::optional<int> from;
    bool finished, monsterThere, arrived;
    int state, to;
    std::vector<std::string> asked;
  };
  using S = std::vector<std::string>;
  // Marks cases where the run ends in state 0, so the step is not checked at all.
  const int none = -1;
  // Each case allows one tick, hence one move between steps. Completion is weighed before the
  // monster: a finished quest goes from fighting to handing in even while monster 3001 is alive.
  // Without completion, a living monster keeps the fight going and its absence leads back to
  // walking.
  const Case cases[] = {
      {"no step, completed: handed in at once", kKill, std::nullopt, true, false, false, game::AI_STATA_NONE, none,
       {"queued", "goto npc 12 on 2 at 20216"}},
      {"no step, under way", kKill, std::nullopt, false, false, false, game::AI_STATA_TASK, game::TASK_STATA_ING,
       {"click task 100101"}},
      {"giving NPC", kKill, game::TASK_STATA_KEJIE, false, false, false, game::AI_STATA_NONE, none,
       {"queued", "goto npc 11 on 1 at 10120"}},
      {"no giving NPC", kGather, game::TASK_STATA_KEJIE, false, false, false, game::AI_STATA_NONE, none, {}},
      {"hand in", kKill, game::TASK_STATA_FINISH, true, false, false, game::AI_STATA_NONE, none,
       {"queued", "goto npc 12 on 2 at 20216"}},
      {"hand in by teleport", kExp, game::TASK_STATA_FINISH, true, false, false, game::AI_STATA_NONE, none,
       {"teleport " + std::to_string(kExp)}},
      {"under way, completed", kKill, game::TASK_STATA_ING, true, false, false, game::AI_STATA_TASK,
       game::TASK_STATA_FINISH, {}},
      {"under way, monster in the scene", kKill, game::TASK_STATA_ING, false, true, false, game::AI_STATA_TASK,
       game::TASK_STATA_KILL, {}},
      {"under way, arrived", kKill, game::TASK_STATA_ING, false, false, true, game::AI_STATA_TASK,
       game::TASK_STATA_KILL, {"click task 100101"}},
      {"fighting, completed and clear", kKill, game::TASK_STATA_KILL, true, true, false, game::AI_STATA_TASK,
       game::TASK_STATA_FINISH, {}},
      {"fighting, no monster left", kKill, game::TASK_STATA_KILL, false, false, false, game::AI_STATA_TASK,
       game::TASK_STATA_ING, {}},
      {"fighting", kKill, game::TASK_STATA_KILL, false, true, false, game::AI_STATA_TASK, game::TASK_STATA_KILL,
       {"effect+ 99997", "button on"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    w->asked.clear();
    w->finished = c.finished ? std::set<int64_t>{c.task} : std::set<int64_t>{};
    w->livingMonsters = c.monsterThere ? std::set<int64_t>{3001} : std::set<int64_t>{};
    w->arrived = c.arrived;
    run(c.task, c.from);
    tick();
    EXPECT_EQ(AIController::getAIStata(), c.state);
    if (c.to != none) {
      EXPECT_EQ(step(), c.to);
    }
    EXPECT_EQ(w->asked, S(c.asked));
    // Ending in state 0 takes down a battle effect left by the fighting case. The requests this
    // makes are cleared at the top of the next round.
    AIController::setAIState(game::AI_STATA_NONE);
  }
}

// The quest's monster is the battle's preferred target while the run walks
// or fights; leaving the fight takes the battle effect down; a quest
// without a table row ends the run.
TEST_F(QuestRunTest, TheQuestMonsterAndTheBattleEffectFollowTheStep) {
  run(kKill, game::TASK_STATA_ING);
  tick();
  // The id comes from the quest's own requirement, 3001, and is already set while the run is still
  // walking.
  EXPECT_EQ(AIController::aiMonsterId(), 3001);
  w->livingMonsters = {3001};
  run(kKill, game::TASK_STATA_KILL);
  tick();
  EXPECT_TRUE(AIController::killEffect());
  // With no living monster left, one tick moves the step back and removes the effect. The walk is
  // not asked for in that same tick, as the exact list of requests shows.
  w->livingMonsters.clear();
  w->asked.clear();
  tick();
  EXPECT_EQ(step(), game::TASK_STATA_ING);
  EXPECT_FALSE(AIController::killEffect());
  EXPECT_EQ(w->asked, (std::vector<std::string>{"effect- 99997", "button off"}));

  AIController::setAIState(game::AI_STATA_TASK);
  tick();
  EXPECT_EQ(AIController::getAIStata(), game::AI_STATA_NONE) << "no quest id";
  // Quest 555 has no table row, yet the run must not end while the player is not shown. The player
  // is checked before the table, so the missing row ends the run only after the player appears.
  w->shown = false;
  run(555);
  tick();
  EXPECT_EQ(AIController::getAIStata(), game::AI_STATA_TASK) << "the run waits while the player is not shown";
  w->shown = true;
  tick();
  EXPECT_EQ(AIController::getAIStata(), game::AI_STATA_NONE) << "no table row";
}

// A quest monster coming near the screen stops the walk to the target and
// starts the fight; any other monster, step or state changes nothing.
TEST_F(QuestRunTest, TheQuestMonsterComingIntoViewStartsTheFight) {
  run(kKill, game::TASK_STATA_ING);
  // A busy player stands for a walk in progress. The tick asks for nothing in this condition, so
  // the later list holds only the call that stops the walk.
  w->idle = false;
  tick();
  AIController::addMonster(3002);
  EXPECT_EQ(step(), game::TASK_STATA_ING);
  AIController::addMonster(3001);
  EXPECT_EQ(step(), game::TASK_STATA_KILL);
  EXPECT_EQ(w->asked, (std::vector<std::string>{"idle"}));
  // The switch replaces the record, so there is no step in it. The same monster coming into view
  // must not write one while plain battle runs.
  AIController::setAIState(game::AI_STATA_KILLLMONSTER);
  AIController::addMonster(3001);
  EXPECT_TRUE(AIController::aiData().get("step").isNil());
}

// Gathering: activated within the object's reach, walked to otherwise,
// nothing while the gathering bar runs; state 4 takes any object.
TEST_F(QuestRunTest, GatheringActivatesWithinReachAndWalksOtherwise) {
  // Object 77 stands in cell 3,3 and has a reach of 1 cell.
  w->object = game::AIGatherable{77, {3, 3}, 1};
  struct Case {
    core::Point me;
    bool bar;
    std::vector<std::string> asked;
  };
  // The first position is cell 4,2, one away on both axes, so a diagonal neighbour is within
  // reach. The second is cell 5,3, two columns away, so the walk goes to the middle of the
  // object's cell, 3 * 48 + 24 = 168 and 3 * 32 + 16 = 112, with the reach as its radius. The
  // third repeats the first with the gathering bar running.
  const Case cases[] = {
      {{48 * 4 + 1, 32 * 2 + 1}, false, {"activate 77"}},
      {{48 * 5 + 1, 32 * 3 + 1}, false, {"walk near 168,112 r1"}},
      {{48 * 4 + 1, 32 * 2 + 1}, true, {}},
  };
  for (const Case& c : cases) {
    w->asked.clear();
    w->position = c.me;
    w->gathering = c.bar;
    AIController::setAIState(game::AI_STATA_CAIJI);
    tick();
    EXPECT_EQ(w->asked, c.asked);
  }
  w->gathering = false;
  // Back within reach and with no bar, so the quest's own step can activate the object at once.
  w->position = {48 * 4 + 1, 32 * 2 + 1};
  w->asked.clear();
  // A gathering quest uses the same step as a fight: its type 11 requirement makes that step look
  // for the object instead of a monster.
  run(kGather, game::TASK_STATA_KILL);
  tick();
  EXPECT_EQ(w->asked, (std::vector<std::string>{"activate 77"}));
  // The missing object plays the part of the missing monster: the run goes back to walking to the
  // quest's place.
  w->object.reset();
  tick();
  EXPECT_EQ(step(), game::TASK_STATA_ING) << "the object is gone";
}

}  // namespace
