// The stand-in server's combining: answers item_formula (target item type,
// the bag items offered as materials, count) by the formula table, as the
// real server does. A request is refused when no formula makes the target
// (or the target is for another profession), when the formula opens later
// after the server merge, when the count is not between 1 and kMaxCount,
// when the role's level is below the formula's, when the items sent are not
// the role's materials or hold too few of them, and when the result would
// not fit into the bag. An accepted request takes the materials and gives
// one target per combination, reported as ordinary item synchronisation.
#pragma once

#include <cstdint>
#include <string>

#include "core/base/Value.h"
#include "core/net/NetMessage.h"
#include "tools/gameserver/FeatureRegistrations.h"

namespace gameserver {

class Bag;
class GameServer;
struct FeatureContext;

class Combine {
 public:
  static constexpr int64_t kMaxCount = 9999;

  // Reads config/ItemFormulaData.txt and config/ItemTypeData.txt under
  // `resRoot` (the client's resources when empty) and registers the
  // handler; the bag and the server must outlive it.
  Combine(GameServer& server, Bag& bag, const std::string& resRoot = "");

 private:
  void onFormula(FeatureContext& ctx, const core::NetMessage& m);
  // Days since the server merge on the server's clock; 0 when never merged.
  int64_t mergeDays(int64_t nowMs) const;

  GameServer& server_;
  Bag& bag_;
  core::Value formulas_, items_;
  // Last, so that it goes first: no message or tick reaches the members above once they go.
  FeatureRegistrations registrations_;
};

}  // namespace gameserver
