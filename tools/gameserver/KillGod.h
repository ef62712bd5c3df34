// The stand-in server's kill-god track: each role's kill-god level and
// energy (sent as kill_god_info at entry and after every change), the day's
// energy conversions and bought conversions (module record 179, keys 1 and
// 2, emptied when the server's day turns), charged from its own tables: a level-up wants the next level's energy
// and combined level; a conversion wants a conversion left, the band's
// coins and a character level above the rebirth's lowest; a purchase is
// capped at what the VIP level still allows today and paid in diamonds at
// the table's price. It also upgrades worn signets, slaughter pieces and
// dragon seals by the upgrade table, taking only the amount the recipe asks
// and refusing a result whose kill-god stage is not reached; other packages
// go on to the upgrade handler installed before it. It puts on signets (in
// their own slot) and slaughter pieces (in their own slot, a bracelet or
// ring also in its pair's) of the role's profession and sex once the
// kill-god stage reaches theirs; other packages go on to the handler before.
// A role wearing all six signets cleaves with the signet skill on every
// fifth blow it lands on a monster, and is told (trigger_passive_skill).
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <string>

#include "core/base/Value.h"
#include "core/net/NetMessage.h"
#include "tools/gameserver/GameServer.h"

namespace gameserver {

class Bag;

class KillGod {
 public:
  struct Record {
    int64_t level = 0, energy = 0;
  };
  KillGod(GameServer& server, Bag& bag, const std::string& resRoot = "");

  // The role's rebirths and VIP level, and the paying of diamonds (false
  // when the role has too few); without them the role has none and pays nothing.
  std::function<int64_t(int64_t roleId)> rebirthsOf, vipOf;
  std::function<bool(FeatureContext& ctx, int64_t ingots)> payIngots;

  Record record(int64_t roleId) const;
  void setRecord(int64_t roleId, Record r);
  int64_t stage(int64_t roleId) const;
  int64_t levels() const { return levels_; }
  // Blows landed per cleave of a role wearing every signet.
  static constexpr int64_t kBlowsPerCleave = 5;

 private:
  void send(FeatureContext& ctx);
  void onUpLevel(FeatureContext& ctx, const core::NetMessage& m);
  void onBuy(FeatureContext& ctx, const core::NetMessage& m);
  void onUpgrade(FeatureContext& ctx, const core::NetMessage& m);
  void onWear(FeatureContext& ctx, const core::NetMessage& m);
  void refuse(FeatureContext& ctx, const core::NetMessage& m, int64_t refusal, int64_t text) const;
  core::Value jobEntry(int64_t level, const FeatureContext& ctx) const;
  // The day's counts, emptied when the server's day has turned since they were kept.
  ModuleRecord& turns(FeatureContext& ctx);
  core::Value band(int64_t level) const;

  GameServer& server_;
  Bag& bag_;
  core::Value killGod_, power_, buyCount_, metem_, upgrades_, items_;
  int64_t levels_ = 0;
  GameServer::FeatureHandler nextUpgrade_, nextWear_;
  mutable std::mutex mu_;
  std::map<int64_t, Record> records_;
  std::map<int64_t, int64_t> countedDay_;  // role -> the server day its counts are of
  std::mutex blowsMu_;
  std::map<int64_t, int64_t> blows_;  // role -> blows landed towards the next cleave
  // Last, so that it goes first: no message or tick reaches the members above once they go.
  FeatureRegistrations registrations_;
};

}  // namespace gameserver
