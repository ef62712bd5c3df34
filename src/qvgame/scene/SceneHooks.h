// What the scene asks of the features that own a part of an actor or a map,
// filled by each feature in its own hook block (see qvgame/mvc/Hooks.h): the
// looks a feature gives the players, the names and tags it puts on them, what
// it does when an actor appears, moves or goes, and the touches it refuses.
// A slot left empty answers as a client without that feature would (no look,
// no name, nothing refused), so the scene never includes the feature for it.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "core/base/Value.h"
#include "qvgame/mvc/Hooks.h"
#include "qvgame/scene/model/consts/AutoPlayStates.h"

class InteractiveVo;
class MainPlayerVo;
class MonsterVo;

namespace game::SceneHooks {

#define SCENE_HOOK(type, name) \
  inline type& name() {        \
    static type hook;          \
    return hook;               \
  }

// --- looks and names of the players ---
// Whether the main player's holy suit is complete, and its scene cloth by sex.
SCENE_HOOK(HookSlot<bool()>, holySuitWorn)
SCENE_HOOK(HookSlot<int64_t(int64_t sex)>, holySuitCloth)
// Whether the whole legend suit is open, and its weapon and cloth looks.
SCENE_HOOK(HookSlot<bool()>, legendSuitOpen)
SCENE_HOOK(HookSlot<int64_t()>, legendWeaponLook)
SCENE_HOOK(HookSlot<int64_t(int64_t sex)>, legendClothLook)
// Whether the servers' merges reached the second stage (the legend looks show).
SCENE_HOOK(HookSlot<bool()>, secondStage)
// The look a dressing skill gives a player's part (1 weapon, 2 body, 3 wing), 0 for none.
SCENE_HOOK(HookSlot<int64_t(int64_t playerId, int part)>, skillLook)
// The combo suit's stage while it is active.
SCENE_HOOK(HookSlot<std::optional<int64_t>()>, comboSuitStage)
// The stage an office level shows as.
SCENE_HOOK(HookSlot<int64_t(int64_t officeLevel)>, officeShowId)
// The camp name of a server in the cross-server world.
SCENE_HOOK(HookSlot<std::string(int64_t serverId)>, campName)
// The guild holding the royal city, and the one holding the dragon city.
SCENE_HOOK(HookSlot<int64_t()>, royalGuild)
SCENE_HOOK(HookSlot<int64_t()>, dragonCityGuild)
// The main player's guild, 0 without one; whether a player is in his team.
SCENE_HOOK(HookSlot<int64_t()>, ownGuild)
SCENE_HOOK(HookSlot<bool(int64_t playerId)>, teamMember)
// The place a player's name plate marks on this map from an activity ranking, if any.
SCENE_HOOK(HookSlot<std::optional<int64_t>(int64_t playerId)>, rankMark)
// The main player's horse: its look and its level (0 without a horse).
SCENE_HOOK(HookSlot<int64_t()>, horseLook)
SCENE_HOOK(HookSlot<int64_t()>, horseLevel)
// The title picture of a job's legend skill level.
SCENE_HOOK(HookSlot<std::string(int job, int level)>, legendJobTitle)
// A display setting of the main player by its key.
SCENE_HOOK(HookSlot<int64_t(int64_t key)>, displaySetting)

// --- the maps and their activities ---
// The running activity of a map (its values), nil without one.
SCENE_HOOK(HookSlot<core::Value(int64_t mapId)>, activityData)
// Whether the main player is inside an instance.
SCENE_HOOK(HookSlot<bool()>, inInstance)
// The grade of the cart the main player escorts, nil without one.
SCENE_HOOK(HookSlot<core::Value()>, escortedCartGrade)
// Digs a day beyond the common ones.
SCENE_HOOK(HookSlot<int64_t()>, extraDigs)

// --- moments of the scene ---
// A map was entered (after the main player was placed).
SCENE_HOOK(HookList<void(int64_t sceneId)>, mapEntered)
// Another player attacked the main player while he was at peace.
SCENE_HOOK(HookList<void()>, attackedAtPeace)
// An actor was killed (by the killer id the server names).
SCENE_HOOK(HookList<void(int64_t killedId, int64_t killerId)>, actorKilled)
// A pet left the scene, with the hit points it had.
SCENE_HOOK(HookList<void(int64_t petId, int64_t hp)>, petGone)
// A pet's name: its master's soul prefix, and the name it is drawn with.
SCENE_HOOK(HookSlot<std::string(int64_t masterId)>, petSoulPrefix)
SCENE_HOOK(HookSlot<std::string(int64_t masterId, const std::string& masterName)>, petName)
// Whether the main player is calling his hero (his pet shows the call).
SCENE_HOOK(HookSlot<bool()>, callingHero)
// A monster came, moved or went (the mini map follows them).
SCENE_HOOK(HookList<void(const std::shared_ptr<MonsterVo>&)>, monsterAdded)
SCENE_HOOK(HookList<void(const std::shared_ptr<MonsterVo>&)>, monsterMoved)
SCENE_HOOK(HookList<void(int64_t monsterId)>, monsterRemoved)
// A touch on a map object that a feature refuses (it shows why): true stops the touch.
SCENE_HOOK(HookList<bool(const InteractiveVo&)>, touchRefused)
// A use of a map object (by a tap or by standing near it) that a feature
// refuses (it shows why): true sends nothing. The main player is given when
// he is on the map.
SCENE_HOOK(HookList<bool(const InteractiveVo&, const MainPlayerVo* me)>, useRefused)
// The mine's miners: the facing of each spot by grid key (a table of
// records with `dir`), whether the main player robbed an owner's miner
// already, the robberies he has left, and the window that robs a miner.
SCENE_HOOK(HookSlot<core::Value()>, minerFacings)
SCENE_HOOK(HookSlot<bool(int64_t ownerId)>, minerRobbed)
SCENE_HOOK(HookSlot<int64_t()>, robsLeft)
SCENE_HOOK(HookSlot<void(const InteractiveVo&)>, openRobbery)
// A mining reward waits to be claimed: says so, opens the claim and answers
// true (a mine spot is not used meanwhile).
SCENE_HOOK(HookSlot<bool()>, claimMineRewardFirst)

// --- automatic play, which the scene starts, stops and tells of its actors ---
// Its state (AI_STATA_*) and that state's record, and a new state with its record.
SCENE_HOOK(HookSlot<int()>, autoPlayState)
SCENE_HOOK(HookSlot<core::Value()>, autoPlayData)
SCENE_HOOK(HookSlot<void(int state, const core::Value& data)>, setAutoPlay)
// The main player entered a map or was teleported.
SCENE_HOOK(HookList<void()>, mainPlayerTeleported)
// A boss, a trap or a summon came or went.
SCENE_HOOK(HookList<void(int64_t actorId)>, bossAdded)
SCENE_HOOK(HookList<void(int64_t actorId)>, bossRemoved)
SCENE_HOOK(HookList<void(int64_t ownerId, int gx, int gy)>, trapAdded)
SCENE_HOOK(HookList<void(int64_t ownerId, int gx, int gy)>, trapRemoved)
SCENE_HOOK(HookList<void(int64_t ownerId)>, summonAdded)
SCENE_HOOK(HookList<void(int64_t ownerId)>, summonRemoved)

#undef SCENE_HOOK

inline void setAutoPlayState(int state, const core::Value& data = core::Value()) { setAutoPlay()(state, data); }
inline bool autoPlayOff() { return autoPlayState()() == AI_STATA_NONE; }

}  // namespace game::SceneHooks
