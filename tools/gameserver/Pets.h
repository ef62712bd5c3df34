// The combat pets on the stand-in game server: each role's pet (level,
// passives, beast soul, skins with their swallowing, the skin worn, the beast
// spirits) and the pet actor that stands beside its owner while called out.
// The server prices every step from its own tables (PetTypeData,
// PetMagicData, PetSkinData, PetSwallowData, PetSwallowItemData,
// ServantData, PetBeastSpiritData, PetBeastSpiritParamData), takes the
// world's coins and the bag's items, and refuses what is short or not the
// role's. The pet actor is told to the owner, to those who see the owner and
// to whoever comes into the owner's sight later; it steps after its owner
// when the owner walks away, and leaves the view of those who lose sight of
// the owner.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/base/Value.h"
#include "tools/gameserver/World.h"
#include "tools/gameserver/FeatureRegistrations.h"

namespace gameserver {

class Bag;
class GameServer;
struct FeatureContext;

class Pets {
 public:
  struct Pet {
    int64_t level = 0;
    int64_t passives[3] = {0, 0, 0};
    int64_t soulLevel = 0;
    std::map<int64_t, int64_t> skinTiers;  // skin type -> tier
    struct Swallow {
      int64_t level = 0, exp = 0;
    };
    std::map<int64_t, Swallow> swallow;  // skin type -> swallowing
    int64_t wornSkin = 0;
    std::vector<int64_t> spirits;  // beast-spirit levels by position 1..120
    // The players (role ids) whose clients were told of the actor.
    std::set<int64_t> toldTo;
    // The actor while out.
    int64_t actorId = 0;
    int64_t mode = 0;
    World::Cell cell;
    int64_t nextStepMs = 0;
  };
  // Time between two of the pet's steps after its owner.
  static constexpr int64_t kStepMs = 300;
  // The coin swallow: the server's price and the experience it gives.
  static constexpr int64_t kCoinSwallowPrice = 10000000;
  static constexpr int64_t kCoinSwallowExp = 50000;
  static constexpr int64_t kSpiritTop = 10;  // the top level of one beast spirit

  Pets(GameServer& server, Bag& bag, const std::string& resRoot = "");

  // --- for tests and the operator ---
  std::optional<Pet> pet(int64_t roleId) const;
  void setPet(int64_t roleId, int64_t level);
  void setSoul(int64_t roleId, int64_t level);
  void setSkin(int64_t roleId, int64_t type, int64_t tier);
  // A role's rebirths, kept by the character's growth: the beast spirits
  // open at 18. Unchecked when not given.
  std::function<int64_t(int64_t roleId)> rebirthsOf;
  // A role's VIP level, which a passive may need (refused when needed and not given).
  std::function<int64_t(int64_t roleId)> vipOf;
  // Takes a role's ingots for a passive that costs them; false when short
  // (refused when a passive costs ingots and this is not given).
  std::function<bool(FeatureContext& ctx, int64_t ingots)> payIngots;
  // Beast-spirit levels by position from 1.
  void setSpirits(int64_t roleId, std::vector<int64_t> levels);
  // The coins of a role in the world, told to its client.
  void setCoins(int64_t roleId, int64_t coins);
  int64_t coins(int64_t roleId);

 private:
  Pet& of(int64_t roleId);
  void sendPet(FeatureContext& ctx, const Pet& p) const;
  static std::vector<core::Value> petRecord(const World::Player& owner, const Pet& p);
  void spawn(World& w, World::Player& owner, Pet& p, int64_t actorId);
  void despawn(World& w, const World::Player& owner, Pet& p);
  void follow(World& w, int64_t nowMs);
  // Players who lost sight of the owner lose the pet actor too.
  void forget(World& w);
  void sendSkin(FeatureContext& ctx, const Pet& p, int64_t type) const;
  int64_t swallowCap(const Pet& p, int64_t type) const;
  int64_t spiritSuit(const Pet& p, int64_t chapter) const;
  // Takes coins from the role in the world; false when it holds fewer.
  static bool pay(FeatureContext& ctx, int64_t cost);

  GameServer& server_;
  Bag& bag_;
  core::Value types_, magic_, skins_, servant_, swallowLevels_, swallowItems_, spirit_, spiritParam_;
  mutable std::mutex mu_;
  std::map<int64_t, Pet> pets_;
  // Last, so that it goes first: no message or tick reaches the members above once they go.
  FeatureRegistrations registrations_;
};

}  // namespace gameserver
