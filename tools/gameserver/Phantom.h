// The gold-ingot phantom on the stand-in game server. gold_ghost_uplevel
// activates phantom n once when its gate is met (job changes or VIP level,
// either suffices, or none): the activation record (GOLD_GOST_INFO) marks it,
// the phantom level rises to it and its lucky charges and ingot cap are
// granted (GHOST_INFO). A piggy bank used from the bag goes into a free
// piggy-bank slot; with none free the use is refused. The ingots a boss kill
// lets the phantom pick up and a lucky drop firing are the server's news,
// sent as the module record and lucky_critical_info. A boss belongs to the
// first player who hits it (told to everyone who sees it as role_belonger);
// when its belonger kills it, that player's phantom picks up its ingots, up
// to the phantom's cap.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>

#include "core/base/Value.h"
#include "core/net/NetMessage.h"
#include "tools/gameserver/FeatureRegistrations.h"

namespace gameserver {

class Bag;
class GameServer;
struct FeatureContext;

class Phantom {
 public:
  Phantom(GameServer& server, Bag& bag, const std::string& resRoot = "");

  // The role's job changes and VIP level (0 when not told).
  std::function<int64_t(int64_t roleId)> jobChangesOf, vipOf;

  struct Record {
    int64_t level = 0;
    std::set<int64_t> active;
  };
  Record record(int64_t roleId) const;
  // The phantom picks up `ingots` for a role's boss kill (GHOST_INFO key 1 rises).
  void pickUp(int64_t roleId, int64_t ingots);
  // Exclusive ingots the phantom picks up for a boss its owner killed (0: none).
  void setIngotsPerBoss(int64_t ingots) { ingotsPerBoss_ = ingots; }
  // The role a boss belongs to (its first attacker since it last stood), 0 for none.
  int64_t belongerOf(int64_t actorId) const;
  // How many bosses were given a belonger (role_belonger sent).
  int64_t belongersNamed() const { return named_; }
  // A lucky drop of tier 1 to 3 fired for the role and produced `itemType`.
  void luckyDrop(int64_t roleId, int64_t tier, int64_t itemType);

 private:
  void onEnter(FeatureContext& ctx);
  void onUpLevel(FeatureContext& ctx, const core::NetMessage& m);
  void refuse(FeatureContext& ctx, const core::NetMessage& m, int64_t refusal, int64_t text) const;

  GameServer& server_;
  Bag& bag_;
  core::Value phantoms_, items_;
  std::map<int64_t, Record> records_;
  std::map<int64_t, int64_t> belongers_;  // boss actor -> role
  int64_t ingotsPerBoss_ = 20;
  std::atomic<int64_t> named_{0};
  // Last, so that it goes first: no message or tick reaches the members above once they go.
  FeatureRegistrations registrations_;
};

}  // namespace gameserver
