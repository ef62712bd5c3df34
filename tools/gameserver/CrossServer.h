// The cross-server group on the stand-in servers: the open cross-server
// activities, the camps of the group's servers and their opening and merge
// dates, told to every player who enters either server; and the Dragon City
// guild war: its server-wide record (the occupying guild, its home server,
// its leader and officers, its name), the war on Saturdays 21:00-21:30 (or
// at once by the GM command "@dragoncity <seconds>"), joined by guild
// members of 18 rebirths on the cross server's Dragon City map, with its
// ranking; at its end the first guild to have arrived holds the city.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "core/base/Value.h"
#include "tools/gameserver/GameServer.h"
#include "tools/gameserver/World.h"

namespace gameserver {

class Gm;

class CrossServer {
 public:
  static constexpr int64_t kDragonCity = 5018, kCityMap = 990, kRebirths = 18;
  static constexpr int64_t kMsgNoWar = 36014, kMsgNoGuild = 36015, kMsgRebirths = 36016;
  static constexpr World::Cell kCityCell{6, 9};

  CrossServer(GameServer& home, GameServer& cross);
  std::function<int64_t(int64_t roleId)> rebirthsOf;
  void installGmCommand(const std::shared_ptr<Gm>& gm);

  // --- tests and the operator; they take the group's lock ---
  // Server id -> camp id.
  void setCamps(const std::map<int64_t, int64_t>& camps);
  void setActivities(const std::vector<int64_t>& types);
  bool activityOpen(int64_t type) const;
  // The occupying guild (0: none), its home server and name, its leader and officers.
  struct City {
    int64_t server = 0, guild = 0, leader = 0;
    std::vector<int64_t> officers;
    std::string name;
  };
  void setCity(const City& c);
  City city() const;
  bool warRunning() const;
  bool startWar(int64_t seconds);
  // Brings a running war's end to `seconds` from now; false without a war.
  bool endWarIn(int64_t seconds);

 private:
  void onEnter(FeatureContext& ctx, bool onCross);
  void tellAll(const World::Send& send) const;
  std::vector<core::Value> cityRecord() const;
  std::vector<core::Value> ranking() const;
  void crossTick(World& w, int64_t nowMs);

  GameServer& home_;
  GameServer& cross_;
  mutable std::mutex mu_;
  std::map<int64_t, int64_t> camps_ = {{1, 102}, {2, 101}, {3, 103}};
  std::map<int64_t, int64_t> opened_ = {{1, 20260101}, {2, 20260105}, {3, 20260110}};
  std::map<int64_t, int64_t> merged_;
  std::vector<int64_t> activities_ = {101, 102};
  City city_;
  struct Guild {
    int64_t id = 0, score = 0, server = 0, leader = 0;
    std::string name, leaderName;
  };
  bool war_ = false;
  int64_t warEndS_ = 0, warDay_ = 0;
  std::vector<Guild> guilds_;  // in order of arrival
  std::map<int64_t, int64_t> bound_;  // role -> its guild, bound for the city
  // Last, so that it goes first: no message or tick reaches the members above once they go.
  FeatureRegistrations registrations_;
};

}  // namespace gameserver
