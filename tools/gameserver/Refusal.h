// Why the stand-in game server refuses a client's request: the error number
// it answers with in `system_failed` (message id, error number).
#pragma once

#include <cstdint>

namespace gameserver {

enum class Refusal : int64_t {
  None = 0,
  // Fights.
  UnknownTarget = 1,   // no such actor on the attacker's map
  DeadTarget = 2,
  OutOfRange = 3,      // farther than the skill reaches
  SkillCooldown = 4,
  PublicCooldown = 5,
  NoMana = 6,
  NotLearned = 7,      // a skill or level the role does not have
  Dead = 8,            // the asking player is dead
  NotAttackable = 9,   // a player, an NPC: no fights between players here
  // Ground items.
  DropGone = 10,       // no such item on the ground (any more)
  TooFar = 11,
  NotOwner = 12,       // still protected for the player who won it
  BagFull = 13,        // the bag has no room for it
  // Teleports.
  NoSuchTeleport = 20,
  LevelTooLow = 21,
  NoDestination = 22,  // the row's map is not in this world
  DestinationBlocked = 23,
  // Gatherable objects.
  ObjectGone = 30,     // no such object here (gathered, or never)
  NotGatherable = 31,  // a portal, a tombstone
  Busy = 32,           // another player gathers it

  NoSuchTask = 40,      // no such daily task, bounty task or ladder tier
  NotReached = 41,      // the task's target is not reached
  AlreadyClaimed = 42,
  NoAttemptsLeft = 43,  // today's attempts are used up
  TaskRunning = 44,     // a task of the kind is already accepted
  VipTooLow = 45,
  ScoreTooLow = 46,     // the bounty score is below the tier's
  BadCount = 47,        // a count or multiple outside what the request allows
  NotEnoughMoney = 48,
  NotRunning = 49,      // no task of the kind is accepted
};

inline int64_t errorNo(Refusal r) { return static_cast<int64_t>(r); }

}  // namespace gameserver
