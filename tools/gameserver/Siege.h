// The castle siege on the stand-in game server: the royal castle's record
// (the royal guild, its leader and four members beside him, their terms and
// the next siege), the shared worship counts and log, and worshipping or
// despising the city lord, once in each of the day's two worship windows
// (12:00-14:00 and 18:00-20:00, both ends included), for a reward that luck
// may double. The royal guild is the scripted guild the world starts with.
#pragma once

#include <cstdint>
#include <mutex>
#include <string>

#include "tools/gameserver/GameServer.h"

namespace gameserver {

class Records;

class Siege {
 public:
  // Keys of the royal castle's record.
  static constexpr int64_t kKeyGuild = 1, kKeyLeader = 2, kKeyMembersFrom = 3, kKeyMembersTo = 6, kKeyAward = 7,
                           kKeyTerms = 8, kKeyNextStart = 9, kKeyFirstName = 10;
  static constexpr int64_t kKingWorld = 5011, kWorshipCounts = 5020, kWorshipModule = 274, kWorshipRecord = 9;
  static constexpr int64_t kAwardCoins = 2, kCoins = 20000;
  static constexpr int64_t kMsgNotNow = 19030, kMsgDone = 19031, kMsgBadKind = 19032;
  static constexpr int kLuckPercent = 10;

  Siege(GameServer& server, Records& records);

  // The window (1 or 2) a server time (s) lies in, 0 none; days by the local calendar.
  static int window(int64_t nowS, int64_t atS);
  int64_t worships() const;
  int64_t despisals() const;

 private:
  void worship(FeatureContext& ctx, const core::NetMessage& m);
  void sendCounts(World& w) const;

  GameServer& server_;
  Records& records_;
  mutable std::mutex mu_;
  int64_t worships_ = 0, despisals_ = 0;
};

}  // namespace gameserver
