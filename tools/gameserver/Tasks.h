// The stand-in game server's tasks: the main line of the shipped task table,
// given and taken back by its NPCs. Talking to an NPC (trigger_npc) opens a
// dialogue: the next main-line task the NPC gives (event 1 accepts it), the
// held task the NPC takes back once its target is reached (event 2 hands it
// in), or the NPC's greeting. A talk is refused unless the NPC stands on the
// player's map within reach; a dialogue choice is refused unless that event
// was offered in the dialogue open for the role. A kill task counts the
// role's kills of its monster; other progress is the world's to report
// (progress()). A role's tasks survive a new world entry. A new role (one
// that enters the world for the first time at level 1, holding no task and
// having finished none) starts on the first task of the main line.
#pragma once

#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/base/Value.h"
#include "tools/gameserver/World.h"
#include "tools/gameserver/FeatureRegistrations.h"

namespace gameserver {

class GameServer;
struct FeatureContext;

class Tasks {
 public:
  // Cells between the player and an NPC it may talk to.
  static constexpr int kTalkReach = 3;
  // task_info flag bits (as the client reads them).
  static constexpr int64_t kFlagFinished = 1;
  static constexpr int64_t kFlagReachTarget = 2;
  // Event kinds of a dialogue.
  static constexpr int64_t kEventAccept = 1;
  static constexpr int64_t kEventHandIn = 2;
  // system_failed error numbers.
  static constexpr int64_t kErrNotInWorld = 1;
  static constexpr int64_t kErrNpcOutOfReach = 20;
  static constexpr int64_t kErrNoSuchEvent = 21;

  // Loads the task table below `resRoot` and registers the handlers on `server`.
  Tasks(GameServer& server, const std::string& resRoot);

  struct Held {
    int64_t progress = 0;
    bool reached = false;
  };
  // The world reports progress on a held task; the role's client hears it.
  // False when the role does not hold the task.
  bool progress(int64_t roleId, int64_t taskId, int64_t value);
  std::optional<Held> held(int64_t roleId, int64_t taskId) const;
  // The role holds the task from the start, as if it had accepted it; false
  // for a task the table does not give.
  bool give(int64_t roleId, int64_t taskId);
  std::set<int64_t> finished(int64_t roleId) const;

 private:
  struct Task {
    int64_t id = 0;
    std::string name, text;
    int64_t pubNpc = 0, subNpc = 0, goal = 1;
    int64_t reqType = 0, reqId = 0;  // the first requirement
    int64_t exp = 0;                 // the experience the hand-in gives
  };
  // The requirement kind of a task whose monsters are counted.
  static constexpr int64_t kReqKill = 2;
  // The requirement kind of an errand: word carried to the task's other NPC,
  // reached as soon as it is taken.
  static constexpr int64_t kReqTalk = 1;
  // The award kind of experience, and the most one hand-in may give.
  static constexpr int64_t kAwardExp = 8;
  static constexpr int64_t kMaxAwardExp = 100000000;
  // A task as it is taken: an errand is reached at once.
  static Held fresh(const Task& t);
  struct Dialogue {
    int64_t npc = 0, task = 0;
    std::map<int64_t, int64_t> events;  // event index -> kind
  };
  struct RoleTasks {
    std::map<int64_t, Held> held;
    std::set<int64_t> finished;
    std::optional<Dialogue> open;
    bool started = false;  // the role has entered the world once
  };

  void onTalk(FeatureContext& ctx, int64_t npcId);
  void onEvent(FeatureContext& ctx, int64_t msgId, int64_t eventIdx);
  void onEnter(FeatureContext& ctx);
  void onKill(int64_t roleId, int64_t monsterType, const World::Send& send);
  std::vector<core::Value> infoOf(int64_t taskId, const Held& h) const;
  const Task* nextMainFor(const RoleTasks& r, int64_t npcId) const;

  GameServer& server_;
  std::map<int64_t, Task> tasks_;  // the main line in id order
  std::map<int64_t, std::string> greetings_;
  mutable std::mutex mu_;
  std::map<int64_t, RoleTasks> roles_;
  // Last, so that it goes first: no message or tick reaches the members above once they go.
  FeatureRegistrations registrations_;
};

}  // namespace gameserver
