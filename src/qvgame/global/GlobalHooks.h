// What the global controller asks of the features at its moments, without
// including them: each feature adds its part in its own folder's hook block
// (see qvgame/mvc/Hooks.h).
#pragma once

#include <cstdint>
#include <vector>

#include "core/base/Value.h"
#include "qvgame/mvc/Hooks.h"

namespace game::GlobalHooks {

// The selected role is admitted (the server's date arrives): before the game
// data takes the date, then after it.
HookList<void()>& beforeServerDate();
HookList<void()>& afterServerDate();
// The set of cross-server activities changed.
HookList<void()>& crossActivityChanged();
// The connection moved between the home server and a cross server.
HookList<void()>& crossServerChanged();
// The server's cross-server times (system record) arrived.
HookList<void()>& crossTimesChanged();
// A skill record of the main player arrived, before it is stored: (the record).
HookList<void(const core::Value& record)>& mainSkillArrived();
// ... and once it is stored, before the skill update is announced: (its skill type).
HookList<void(int64_t skillType)>& mainSkillStored();
// A module record of any player arrived: (its type, the record).
HookList<void(int64_t type, const core::Value& record)>& moduleInfo();
// The full reset back to the login state: first thing, and after the
// modules and models have left the scene (before the main player's data goes).
HookList<void()>& reloginBegin();
HookList<void()>& reloginEnd();

// The connection's questions the login and main features answer.
HookSlot<bool()>& isInSceneQuery();  // whether the login road has entered the world
HookSlot<void()>& reqConnect();      // connect to the chosen server
HookSlot<void()>& loginSuccess();    // the login was accepted

// What the floor's views and panels ask of the bag and the cross-server feature.
HookSlot<std::vector<int64_t>(int64_t itemType)>& bagItemIds();             // the bag's item ids of a type
HookSlot<std::vector<core::Value>(int64_t itemType)>& bagItemRecords();     // the bag's records of a type
HookSlot<int64_t()>& crossServerMergeDay();                                  // days since the cross-server merge

}  // namespace game::GlobalHooks
