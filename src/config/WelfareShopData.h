// Getters of the welfare hall, the shops, the recharge rewards and the task
// rewards. Most are plain lookups (a nil key gives the whole table); the
// online rewards, the resource find-back list, the first recharge and the
// channel-dependent rows pick or regroup rows, anew on each call.
#pragma once

#include "core/base/Value.h"
#include "core/managers/ConfigManager.h"

namespace ConfigManager {

// A new list whose entry i is the OnlineTimeData row with id i.
core::Value getOnlineData();
core::Value getSignData();
core::Value getSignAccumulateData(const core::Value& count);
core::Value getCumulativeLoginData(const core::Value& day = {});
// With an id its row; without, the rows open to the player (combined level
// and server open day) sorted by type.
core::Value getFindResourceData(const core::Value& id = {});
// Day 0: a new list of rows 1 to 6; recharge day d: row d + 6.
core::Value getFirstChargeData(int64_t day);
core::Value getDailyrebateData();
core::Value getInvestmentData(const core::Value& type = {});
core::Value getSuperGiftData(const core::Value& id);
core::Value getMysticalTreasureData(const core::Value& itemType);
core::Value getMeteryShopData(const core::Value& index = {});
core::Value getPrayEventData(const core::Value& id = {});
core::Value getBuyExpData(const core::Value& number);
core::Value getSpecialTreasureData(const core::Value& type);
core::Value getTreasureData(const core::Value& id);
core::Value getMallConfig();
core::Value getMallPageConfig();
core::Value getRedPacketData(const core::Value& index);
// The row of the given channel, or of the player's own when none is given.
core::Value getWechatAward(const core::Value& channel = {});
core::Value geVipServiceData(const core::Value& ignored = {});
core::Value geSuperStarData();
core::Value getAwardInfo(const core::Value& id);
core::Value getDailyTaskAward();
core::Value getGuildDailyTaskAward();
core::Value getTeamTaskAward(const core::Value& level);
core::Value getGuildBox(const core::Value& id);

// The player's distribution channel as a number (nil when it is none).
core::Value playerChannel();

}  // namespace ConfigManager
