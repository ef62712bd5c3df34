// The game server's side of the download gift: take_download_gift pays the
// gift's prize (row 10 of the system prize table: currencies to the purse,
// items to the bag, all or nothing) once per role, marks it taken (the
// role's module record MODULE_TYPE_DOWNLOAD_GIFT, key 1 set to 1, sent back
// as module_info) and refuses every later claim by the refusal's text; a
// bag without room refuses with the bag's text and keeps the gift; a claim
// before the role is in the world fails with system_failed.
#pragma once

#include <cstdint>
#include <string>

#include "core/base/Value.h"
#include "tools/gameserver/FeatureRegistrations.h"
#include "tools/gameserver/Purse.h"

namespace gameserver {

class Bag;
class GameServer;
class ItemShop;

class DownloadGift {
 public:
  static constexpr int64_t kRecordType = 127;  // MODULE_TYPE_DOWNLOAD_GIFT
  static constexpr int64_t kPrizeModule = 10;  // its row of the system prize table
  static constexpr int64_t kMsgBagFull = 23003;
  enum Error : int64_t { kNotInWorld = 1, kAlreadyTaken = 2 };

  DownloadGift(GameServer& server, Bag& bag, ItemShop& shop, const std::string& resRoot = "");
  DownloadGift(const DownloadGift&) = delete;
  DownloadGift& operator=(const DownloadGift&) = delete;

  // The prize row the claim pays (prize_item, prize_num).
  const core::Value& prize() const { return prize_; }

 private:
  Bag& bag_;
  Purse purse_;
  core::Value prize_;
  // Last, so that it goes first: no claim reaches the members above once they go.
  FeatureRegistrations registrations_;
};

}  // namespace gameserver
