// The official rank on the stand-in game server: each role's official level,
// feat points, prestige and honorific title, kept across logins. It sends
// the official record of the role and of the world's scripted players at
// entry (and to the watchers on a change); raises the level when the
// combined level and the feat points of the next row allow; gives a stage's
// seal once its stage is reached; counts the official tasks' progress
// itself and pays a grade only when that count reaches it; raises the
// honorific title when the whole suit of the next stage is worn and the
// prestige pays; and puts official gear on only at its official level.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>

#include "core/base/Value.h"
#include "core/net/NetMessage.h"
#include "tools/gameserver/GameServer.h"

namespace gameserver {

class Bag;

class Official {
 public:
  struct Record {
    int64_t level = 0, feat = 0, prestige = 0, title = 0;
    std::set<int64_t> loginDays;  // yyyymmdd of each day the role entered
  };
  Official(GameServer& server, Bag& bag, const std::string& resRoot = "");

  // --- for tests and the other features ---
  Record record(int64_t roleId) const;
  void setRecord(int64_t roleId, const Record& r);
  // The official level of a role or a scripted player (0 without a record).
  int64_t level(int64_t roleId) const;
  // The server's count of a task's progress for a role.
  int64_t progress(FeatureContext& ctx, int64_t taskType) const;
  // The role's reincarnation tier (the character keeps it; 0 when unset).
  std::function<int64_t(int64_t roleId)> rebirthsOf;
  // The role's place on the arena ladder, 0 when unranked (asked under the server's lock).
  std::function<int64_t(int64_t roleId)> arenaPlaceOf;

 private:
  core::Value levelRow(int64_t level, int64_t job) const;
  static int64_t jobOf(const FeatureContext& ctx);
  void sendRecord(FeatureContext& ctx, bool toWatchers);
  void sendTasks(FeatureContext& ctx);
  void sendTitle(FeatureContext& ctx);
  void onLevelUp(FeatureContext& ctx, const core::NetMessage& m);
  void onSeal(FeatureContext& ctx, const core::NetMessage& m);
  void onTask(FeatureContext& ctx, const core::NetMessage& m);
  void onTitle(FeatureContext& ctx, const core::NetMessage& m);
  void onWear(FeatureContext& ctx, const core::NetMessage& m);

  GameServer& server_;
  Bag& bag_;
  core::Value levels_, titles_, prizes_, tasks_, items_;
  std::map<int64_t, Record> records_;
  GameServer::FeatureHandler wearElse_;
  // Last, so that it goes first: no message or tick reaches the members above once they go.
  FeatureRegistrations registrations_;
};

}  // namespace gameserver
