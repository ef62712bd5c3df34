// A small actor scene object for the component and state tests: a value
// object in memory, a drawing that records what is played on it, and a scene
// world that records what would be sent.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/managers/TimerManager.h"
#include "qvgame/scene/components/ActorHost.h"
#include "qvgame/scene/components/ActorStatesComponent.h"
#include "qvgame/scene/components/DirectionComponent.h"
#include "qvgame/scene/components/MoveComponent.h"
#include "qvgame/scene/components/StateAnimationComponent.h"
#include "qvgame/scene/model/consts/StateConsts.h"

namespace scene_test {

// Keeps an actor's values in plain public fields, so a test sets up a case by assigning to them
// and reads results back the same way. FakeActor owns one and hands it out through getVo(), and
// FakePet does the same, so a component that calls setPosition() or setWeapon() changes exactly
// what the test then sees. The defaults describe a living, unhurried case: a test changes just the
// fields its case depends on.
struct FakeVo : scene::ActorModel {
  int64_t id = 7;
  core::Point pos{480, 320};
  double speed = 0.3;
  bool main = false;
  int profession = 1;
  double hp = 100;
  int weapon = 2002;
  int collectId = 0;
  int64_t zujiId = 0;  // the footprint, read through scene::footprintOf()
  int64_t getId() const override { return id; }
  core::Point getPosition() const override { return pos; }
  void setPosition(double x, double y) override { pos = {x, y}; }
  double getSpeed() const override { return speed; }
  bool isMainPlayer() const override { return main; }
  int getProfession() const override { return profession; }
  double getHp() const override { return hp; }
  int getWeapon() const override { return weapon; }
  void setWeapon(int w) override { weapon = w; }
  int getCollectId() const override { return collectId; }
};

// One recorded playPartsAnimation() call. The field order matters, because FakeParts fills it by
// position.
struct Play {
  std::vector<int> parts;
  int action, dir;
  bool loop, flip, force;
};

struct FakeParts : scene::RenderParts {
  std::vector<Play> plays;
  // Holds just the callbacks that were not empty, so an index here need not match the index in
  // plays. Nothing in this recorder runs them: a test ends an animation by calling one itself.
  std::vector<scene::Callback> ends;
  std::map<int, bool> visible;
  // Stays empty until setAllPartVisible() is called, which tells "never asked" from "asked to
  // hide".
  std::optional<bool> allVisible;
  void playPartsAnimation(const std::vector<int>& parts, int action, int dir, bool loop, bool flip,
                          scene::Callback onEnd, bool, bool force) override {
    plays.push_back({parts, action, dir, loop, flip, force});
    if (onEnd) ends.push_back(std::move(onEnd));
  }
  void setAllPartVisible(bool v) override { allVisible = v; }
  void setPartVisible(int part, bool v) override { visible[part] = v; }
  // Gives -1 when nothing was played, so a test can compare without checking for an empty list
  // first.
  int lastAction() const { return plays.empty() ? -1 : plays.back().action; }
};

enum class Kind { Monster, Player, MainPlayer };

struct FakeActor : scene::ActorHost {
  FakeVo vo;
  FakeParts parts;
  Kind kind;
  std::optional<double> totalTime;
  std::optional<int> job;
  int64_t targetId = 0;
  FakeActor* target = nullptr;
  int wajueShown = 0;
  bool riding = false, boss = false;
  // The kind, the values and the drawing are in place before initActorComponents(), so components
  // find them complete while they are being set up. With drawn false the recorder is not attached
  // as ro.
  explicit FakeActor(Kind k = Kind::Monster, bool drawn = true, double hp = 100) : kind(k) {
    vo.main = k == Kind::MainPlayer;
    vo.hp = hp;
    if (drawn) ro = &parts;
    initActorComponents();
  }
  // Components go in this destructor and not later: once its body is done, vo and parts are
  // destroyed and the overrides below can no longer be reached.
  ~FakeActor() override { destroyActorComponents(); }
  scene::ActorModel& getVo() override { return vo; }
  // The main player counts as a player too, so for Kind::MainPlayer both this and
  // isMainPlayerType() answer true.
  bool isPlayerType() const override { return kind != Kind::Monster; }
  bool isMainPlayerType() const override { return kind == Kind::MainPlayer; }
  bool isMonsterType() const override { return kind == Kind::Monster; }
  bool isBoss() const override { return boss; }
  bool getRideState() const override { return riding; }
  std::optional<int> getJob() const override { return job; }
  std::optional<double> getTotalTime() const override { return totalTime; }
  void setTargetID(int64_t id) override { targetId = id; }
  ActorHost* getTarget() override { return target; }
  void showWajueWeapon() override { ++wajueShown; }

  int cur() const { return states->getCurStateID(); }
  // Asks for a state the ordinary way and returns whether it was granted; force() uses the forced
  // path and has no answer to give.
  bool request(int id, std::vector<core::Value> args = {}) { return states->changeState(id, std::move(args)); }
  void force(int id, std::vector<core::Value> args = {}) { states->changeStateForce(id, std::move(args)); }
};

struct FakeWorld : scene::ActorWorld {
  int mapId = 1001;
  // Differs from FakeVo's default id of 7, so an actor made with the defaults does not share the
  // main player's id.
  int64_t mainId = 1;
  std::map<int64_t, core::Point> actors;
  std::map<int, int> skills;
  std::map<int, SkillSing> sings;
  std::vector<std::string> sent;
  std::optional<double> moveDelay;
  std::set<int> comboSkills;
  int currentMapId() const override { return mapId; }
  int64_t mainPlayerId() const override { return mainId; }
  std::optional<core::Point> actorPosition(int64_t id) const override {
    auto it = actors.find(id);
    return it == actors.end() ? std::nullopt : std::optional<core::Point>(it->second);
  }
  // The send is recorded even when moveDelay is empty, so a test can check the attempt and the
  // answer separately. Of the arguments just the direction is kept.
  std::optional<double> trySendMapPlayermove(int dir, int64_t, core::Point) override {
    sent.push_back("move " + std::to_string(dir));
    return moveDelay;
  }
  std::optional<int> skillLevel(int id) const override {
    auto it = skills.find(id);
    return it == skills.end() ? std::nullopt : std::optional<int>(it->second);
  }
  bool isMainComboSkill(int id) const override { return comboSkills.count(id) != 0; }
  // Target 9 with skill 501 at level 1 is recorded as "attack 9 501 1"; the two unnamed arguments
  // are left out.
  void sendAttack(int64_t target, int, int, int skill, int level) override {
    sent.push_back("attack " + std::to_string(target) + " " + std::to_string(skill) + " " + std::to_string(level));
  }
  std::optional<SkillSing> skillSing(int id) const override {
    auto it = sings.find(id);
    return it == sings.end() ? std::nullopt : std::optional<SkillSing>(it->second);
  }
  void showProgress(double s, const std::string& text) override {
    // Seconds are cut to a whole number: 2.9 is recorded as 2.
    sent.push_back("progress " + std::to_string(static_cast<int>(s)) + " " + text);
  }
};

// One frame: the game-wide scheduler, then the actor's own step.
inline void tick(std::vector<FakeActor*> actors, double dt) {
  // The scheduler is shared by the whole process, so this moves timers of actors outside the list
  // as well. Pass all actors of a frame in one call; a call per actor would advance the timers
  // several times.
  core::TimerManager::instance().update(dt);
  for (auto* a : actors) a->update(dt);
}

}  // namespace scene_test
