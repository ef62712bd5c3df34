// Divine power and the holy equipment on the stand-in game server: each
// role's divine-power levels (pushed in sl_power_info at entry and after
// each level-up), raised one step at a time for the level's material
// (sl_power_up_level); god-soul and holy pieces worn into their set's
// package behind the gates the client shows (wear_equip), raised by their
// upgrade rows (item_upgrade) and, for the holy pieces, composed only while
// the god-soul suit they need is complete (item_formula). Every cost comes
// from the server's own tables and is taken from the bag all or nothing.
#pragma once

#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "core/base/Value.h"
#include "core/net/NetMessage.h"
#include "tools/gameserver/Bag.h"
#include "tools/gameserver/GameServer.h"
#include "tools/gameserver/Refusal.h"

namespace gameserver {

class HolyEquip {
 public:
  // Reads the tables under `resRoot`/config (the client's resources when empty) and
  // registers its handlers after the bag's, the combining's and the legend equipment's.
  HolyEquip(GameServer& server, Bag& bag, const std::string& resRoot = "");

  // A role's divine-power levels (type -> level), as a test or a script sets them.
  void setLevels(int64_t roleId, std::map<int64_t, int64_t> levels);
  std::map<int64_t, int64_t> levels(int64_t roleId) const;
  // The lowest level over the eight slots of a god-soul set, 0 when one is empty.
  int64_t soulSuitLevel(int64_t roleId, int64_t set) const;

 private:
  int64_t level(int64_t roleId, int64_t type) const;
  void sendLevels(FeatureContext& ctx) const;
  void onUpLevel(FeatureContext& ctx, const core::NetMessage& m);
  void onWear(FeatureContext& ctx, const core::NetMessage& m);
  void onUpgrade(FeatureContext& ctx, const core::NetMessage& m);
  void onFormula(FeatureContext& ctx, const core::NetMessage& m);
  // (kind or set, level) an item record's value asks for.
  std::pair<int64_t, int64_t> requirementOf(int64_t itemType) const;

  Bag& bag_;
  core::Value powers_, upgrades_, items_;
  GameServer::FeatureHandler nextWear_, nextUpgrade_, nextFormula_;
  mutable std::mutex mu_;
  std::map<int64_t, std::map<int64_t, int64_t>> levels_;
  // Last, so that it goes first: no message or tick reaches the members above once they go.
  FeatureRegistrations registrations_;
};

// What a request offers as materials, checked: every id the role's own bag
// item of a needed type, named once; the refusal when not, or when the
// items hold fewer than `need`.
std::optional<Refusal> checkOffered(const Bag& bag, int64_t roleId, const core::Value& ids,
                                    const std::map<int64_t, int64_t>& need);
// Raises a worn piece by its upgrade row: the row's first material, among
// the stacks `ids` offers, taken all or nothing, and the piece becomes the
// row's target. The refusal when not.
std::optional<Refusal> raiseWorn(Bag& bag, FeatureContext& ctx, int64_t package, int64_t itemId, const core::Value& row,
                                 const core::Value& ids);

}  // namespace gameserver
