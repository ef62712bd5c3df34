// Offline hang-up on the stand-in game server. Starting picks the place
// itself: the role's profession's best place of the hang-up table whose
// combat power the role has (none below the first place: refused). While
// the role hangs up, the hang-up record (module 222) holds the start (key 0,
// server seconds) and the place (key 1); stopping adds the rewards of every
// minute begun, the place's experience per minute to key 2 and its second
// kind (coins here) to key 3, and clears key 0. The claim stops a running
// hang-up first, pays keys 2 and 3 and empties the record.
#pragma once

#include <cstdint>
#include <string>

#include "core/base/Value.h"
#include "tools/gameserver/Purse.h"
#include "tools/gameserver/FeatureRegistrations.h"

namespace gameserver {

class Bag;
class GameServer;
struct FeatureContext;
struct ModuleRecord;

class HangUp {
 public:
  static constexpr int64_t kMsgTooWeak = 39030, kMsgHanging = 39031, kMsgNotHanging = 39032, kMsgNothing = 39033;
  static constexpr int64_t kStart = 0, kPlace = 1, kExp = 2, kSecond = 3;

  HangUp(GameServer& server, Bag& bag, ItemShop& shop, const std::string& resRoot = "");

  // The place of a profession for a combat power, or 0 when below every place.
  int64_t placeFor(int64_t profession, int64_t power) const;
  // Adds the minutes begun between the start and `nowS` to the record and stops it.
  void accrue(ModuleRecord& rec, int64_t nowS) const;

 private:
  void onStart(FeatureContext& ctx);
  void onStop(FeatureContext& ctx);
  void onClaim(FeatureContext& ctx);

  Bag& bag_;
  Purse purse_;
  core::Value places_;
  // Last, so that it goes first: no message or tick reaches the members above once they go.
  FeatureRegistrations registrations_;
};

}  // namespace gameserver

namespace gameserver {

// Experience refining on the stand-in game server: during the server's first
// 72 hours a role of level 68 or more refines up to three times a day, each
// refining charged in unbound diamonds by its price row (888 without one)
// and paid in the row's pills; the refining record (module 55) holds the
// day and the day's count.
class ExpRefining {
 public:
  static constexpr int64_t kMsgAtLimit = 39050, kMsgOver = 39051, kMsgLevel = 39052, kMsgDiamonds = 39004,
                           kMsgBagFull = 39008;
  static constexpr int64_t kPerDay = 3, kLevel = 68, kHours = 72, kDefaultPrice = 888;

  ExpRefining(GameServer& server, Bag& bag, ItemShop& shop, const std::string& resRoot = "");

 private:
  void onRefine(FeatureContext& ctx);
  GameServer& server_;
  Bag& bag_;
  Purse purse_;
  core::Value rows_;
  // Last, so that it goes first: no message or tick reaches the members above once they go.
  FeatureRegistrations registrations_;
};

}  // namespace gameserver
