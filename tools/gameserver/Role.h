// The character's growth on the stand-in game server: each role's
// reincarnation level, inner power, noble rank, aptitude and war souls, kept
// across logins, and the answers to every growth request, checked as the
// real server checks them: renaming (length, a free name, the rename card),
// reincarnation (level, tower floors, coins), aptitude items (the band's use
// limit), war-soul wear, level-up, hunting and resolving (the soul
// experience record), noble rank (combat power and tokens), inner power and
// its jades. It sends the character's static record at entry and after each
// change, as a burst of records the way the real server does.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "core/base/Value.h"
#include "tools/gameserver/FeatureRegistrations.h"

namespace gameserver {

class Bag;
class GameServer;
struct FeatureContext;

class Character {
 public:
  static constexpr int64_t kSoulBagSize = 100;
  static constexpr int64_t kHuntCoins = 2000000;
  static constexpr int64_t kSpiritCap = 1500;

  struct Growth {
    int64_t metemLevel = 0;
    int64_t spiritLevel = 0, spiritExp = 0;
    int64_t noble = 0;
    int64_t ziZhiCombat = 0;
    std::map<int64_t, int64_t> ziZhiUses;  // aptitude item -> uses
    int64_t hunts = 0;                     // hunts made, for the stand-in's choice of soul
    bool wornKit = false;                  // the worn families of the sheet were given
  };
  // What a new role wears beyond its normal gear: package, grid, item type.
  struct KitPiece {
    int64_t package, grid, itemType;
  };
  static const std::vector<KitPiece>& wornKit();

  Character(GameServer& server, Bag& bag, const std::string& resRoot = "");

  // --- for tests ---
  Growth growth(int64_t roleId) const;
  void setGrowth(int64_t roleId, Growth g);

  // The combat power the growth adds to what the bag counts.
  int64_t growthPower(int64_t roleId) const;

 private:
  GameServer& server_;
  Bag& bag_;
  core::Value metem_, noble_, spirit_, ziZhiNum_, souls_, soulSlots_, items_;
  std::map<int64_t, Growth> growth_;
  std::string cfg_;
  std::map<std::string, core::Value> attributeTables_;

  void sendAll(FeatureContext& ctx);
  void giveWornKit(FeatureContext& ctx);
  void sendStatic(FeatureContext& ctx);
  void sendGrowthAttributes(FeatureContext& ctx);
  void sendZiZhi(FeatureContext& ctx);
  int64_t money(FeatureContext& ctx) const;
  core::Value jobRow(const core::Value& table, int64_t level, const FeatureContext& ctx) const;
  core::Value soulLevels(int64_t itemType) const;
  core::Value attributeSet(int64_t id);
  void installSouls(GameServer& server);
  void installGrowth(GameServer& server);
  // Last, so that it goes first: no message or tick reaches the members above once they go.
  FeatureRegistrations registrations_;
};

}  // namespace gameserver
