// The legend equipment on the stand-in game server: the worn pieces of the
// legend, mount, wing and worn-gear packages raised by their upgrade rows
// (item_upgrade), spirit-linked by the spirit-link levels of their position
// type (up_super_level, which grants premium attributes as the levels
// rise), refined with locks (reset_super_attr: the unlocked premium
// attributes are rolled again) and converted into war outfits
// (item_battle_equip). Every cost comes from the server's own tables
// (ItemUpgradeData, SuperLevelData, SuperAttrStageData, SuperAttrData,
// LegendCLData, BattleEquipMergeData) and is taken from the bag all or
// nothing; the server's merge count is reported as system data.
#pragma once

#include <cstdint>
#include <optional>
#include <utility>
#include <string>
#include <vector>

#include "core/base/Value.h"
#include "core/net/NetMessage.h"
#include "tools/gameserver/Bag.h"
#include "tools/gameserver/FeatureRegistrations.h"

namespace gameserver {

class GameServer;
struct FeatureContext;

class LegendEquip {
 public:
  static constexpr int64_t kMaxPremium = 5;
  // The combined level (turns x 1000) a piece needs to become a war outfit.
  static constexpr int64_t kOutfitGrade = 11000;
  // Reads the tables under `resRoot`/config (the client's resources when
  // empty) and registers the handlers; the server and the bag outlive it.
  LegendEquip(GameServer& server, Bag& bag, const std::string& resRoot = "");

  // The merge count the server reports (system data 5013).
  void setMergeCount(int64_t count);
  // The premium attributes a piece holds at a spirit-link level: one for every two levels, at most five.
  static int64_t premiumFor(int64_t superLevel);

 private:
  // The piece a request names by package and item id: the role's own, in a
  // package pieces grow in, of that package's kind, and for the advancement
  // of level 10 or more. Otherwise the refusal is sent and nothing returned.
  std::optional<Bag::Item> namedPiece(FeatureContext& ctx, const core::NetMessage& m, bool advancing) const;
  void onUpgrade(FeatureContext& ctx, const core::NetMessage& m);
  void onSuperLevel(FeatureContext& ctx, const core::NetMessage& m);
  void onRefine(FeatureContext& ctx, const core::NetMessage& m);
  void onBattleEquip(FeatureContext& ctx, const core::NetMessage& m);
  // A premium attribute rolled for a piece at a spirit-link level: key and value from the level's attribute rows.
  int64_t rollPremium(int64_t superLevel, int64_t job, int64_t avoidKey);
  int64_t nextRoll();

  GameServer& server_;
  Bag& bag_;
  core::Value upgrades_, superLevels_, stages_, superAttrs_, refining_, battle_, items_;
  uint64_t seed_ = 20261228;
  // Last, so that it goes first: no message or tick reaches the members above once they go.
  FeatureRegistrations registrations_;
};

}  // namespace gameserver
