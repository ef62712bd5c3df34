// The star lodges on the stand-in game server: each role's four lodge
// levels and its star essence. stars_info reports a role's levels at entry
// and after each level-up (up_stars_level, paid in essence), and another
// role's when its sheet is viewed; the essence is bought with experience
// and coins a few times a day (stars_exchange, counted in the STARS module
// record: key 0 the day, key 1 the count). Star pieces are worn into their
// slots once the lodge level opens them (wear_equip) and raised by their
// upgrade rows while the lodge's stage allows (item_upgrade).
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <string>

#include "core/base/Value.h"
#include "core/net/NetMessage.h"
#include "tools/gameserver/Bag.h"
#include "tools/gameserver/GameServer.h"

namespace gameserver {

class StarLodges {
 public:
  // Registers after the bag, the holy equipment and the inspection, whose handlers it extends.
  StarLodges(GameServer& server, Bag& bag, const std::string& resRoot = "");

  struct Lodges {
    std::map<int64_t, int64_t> levels;  // lodge type -> level
    int64_t essence = 0;
  };
  void set(int64_t roleId, Lodges lodges);
  Lodges of(int64_t roleId) const;
  // The highest lodge kind opened (kind 1 always; a later one once the one
  // before it reaches its opening level) and the role's level in it.
  std::pair<int64_t, int64_t> highestOpen(int64_t roleId) const;
  // The role's reincarnations (none when unset).
  std::function<int64_t(int64_t roleId)> rebirthsOf;
  // The role's experience cost floor: the lowest level of its reincarnation (0 when unset).
  std::function<int64_t(int64_t roleId)> levelFloorOf;

 private:
  void sendLevels(FeatureContext& ctx, int64_t roleId) const;
  void sendEssence(FeatureContext& ctx) const;
  int64_t level(int64_t roleId, int64_t type) const;
  void onUpLevel(FeatureContext& ctx, const core::NetMessage& m);
  void onExchange(FeatureContext& ctx, const core::NetMessage& m);
  void onWear(FeatureContext& ctx, const core::NetMessage& m);
  void onUpgrade(FeatureContext& ctx, const core::NetMessage& m);
  void onInspect(FeatureContext& ctx, const core::NetMessage& m);

  Bag& bag_;
  core::Value stars_, exchanges_, upgrades_, items_;
  GameServer::FeatureHandler nextWear_, nextUpgrade_, nextInspect_;
  mutable std::mutex mu_;
  std::map<int64_t, Lodges> roles_;
  // Last, so that it goes first: no message or tick reaches the members above once they go.
  FeatureRegistrations registrations_;
};

}  // namespace gameserver
