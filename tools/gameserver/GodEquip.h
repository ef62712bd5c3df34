// The god equipment on the stand-in game server: god_item_upgrade raises
// the god piece worn in the weapon or clothes slot one tier, or makes the
// first piece of an empty slot, by the upgrade table: the id must be the
// role's own (profession, the sex digit of a sex-matched position), the
// named piece the one worn there at the tier below, the level condition
// met and the legend fragments held; they are taken and the slot's piece
// replaced, told as item updates. With the automatic purchase asked and a
// shop given, fragments short are bought with ingots at the fragment's
// price_gold (refused when the ingots do not pay for them). Tiers from the sixth are the hot-blood
// line's: they raise the worn hot-blood piece (or make the first) and also
// take the bag piece the row consumes. The god-equipment record (sz_info)
// is pushed at entry and after each upgrade.
#pragma once

#include <cstdint>
#include <string>

#include "core/base/Value.h"
#include "core/net/NetMessage.h"
#include "tools/gameserver/Bag.h"
#include "tools/gameserver/GameServer.h"
#include "tools/gameserver/ItemShop.h"

namespace gameserver {

class GodEquip {
 public:
  static constexpr int64_t kFragment = 4080001;
  GodEquip(GameServer& server, Bag& bag, const std::string& resRoot = "");
  std::function<int64_t(int64_t roleId)> rebirthsOf;
  // The shop whose ingots pay for fragments short; without one nothing is bought.
  void setShop(ItemShop* shop) { shop_ = shop; }

 private:
  void onUpgrade(FeatureContext& ctx, const core::NetMessage& m);
  void onHotBlood(FeatureContext& ctx, const core::NetMessage& m, const core::Value& row, int64_t position, int64_t tier);
  // Takes the row's fragments, buying those short when asked; false (nothing taken) when they cannot be had.
  bool takeFragments(FeatureContext& ctx, const core::NetMessage& m, int64_t need);
  Bag& bag_;
  ItemShop* shop_ = nullptr;
  core::Value upgrades_, items_;
  // Last, so that it goes first: no message or tick reaches the members above once they go.
  FeatureRegistrations registrations_;
};

}  // namespace gameserver
