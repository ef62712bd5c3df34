// What the views of the shared floor ask of the features, without including
// them (see qvgame/mvc/Hooks.h): the HUD's money bar and the activity
// manager's tabs.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "core/base/Value.h"
#include "qvgame/mvc/Hooks.h"

namespace game::ViewHooks {

// Shows and takes down the money bar over a window whose row asks for it.
HookSlot<void()>& openMoneyView();
HookSlot<void()>& closeMoneyView();

// What the item tiles of the view base ask of the inventory and its
// neighbours: the bag's record at a package and grid (nil when empty); a
// double tap's actions (wear, put on a martial soul, use); the amulet-stone
// tip of the equipment strengthening.
HookSlot<core::Value(int64_t packageType, int64_t grid)>& bagItemAt();
HookSlot<void(const core::Value& record)>& wearItem();
HookSlot<void(const core::Value& record)>& putOnWuhun();
HookSlot<void(const core::Value& record)>& useItem();
HookSlot<void(const core::Value& record)>& showFuShiTipBag();

// What the activity windows (viewBase/BaseActView) ask of the activity manager:
// a tab was chosen; whether a tab is open and its time text; the claim's
// event id and the current module index of an activity type (none when the
// type is not registered).
HookSlot<void(int actType, int tab)>& actTabChosen();
HookSlot<std::pair<bool, std::string>(int actType, int tab)>& actOpenTime();
HookSlot<std::optional<std::pair<int64_t, int64_t>>(int actType)>& actClaim();
// The time text of the tab an activity type shows now (its page's countdown, each second).
HookSlot<std::string(int actType)>& actCurrentTimeText();

}  // namespace game::ViewHooks
