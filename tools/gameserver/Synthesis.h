// Item synthesis on the stand-in game server, answered from the tables as
// the real server answers: item_uplevel fuses three pieces of the recipe's
// material level (a worn piece of the target's part among them) into the
// target; item_merge makes two pieces of one type at one advance level one
// piece at the next (answering item_merge with its flag); item_formula of a
// skill-book formula takes its materials and gives the book (the formula's
// key modulo 10,000,000), other formulas going on to the combining; and
// item_resolve of a combo-suit piece gives its combo fragments once the
// combo level allows, other items going on to the war souls. Everything the
// client sends is checked: the items are the role's, of the right types and
// levels, listed once, and the role's level, profession and sex fit.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "core/base/Value.h"
#include "core/net/NetMessage.h"
#include "tools/gameserver/GameServer.h"

namespace gameserver {

class Bag;

class Synthesis {
 public:
  static constexpr int64_t kFragment = 4050204;
  static constexpr int64_t kFormulaBase = 10000000;
  Synthesis(GameServer& server, Bag& bag, const std::string& resRoot = "");

  // A role's combo level (the combo strike's), which decomposition needs.
  std::function<int64_t(int64_t roleId)> comboLevelOf;
  // A role's reincarnation level (0 when nothing tells it).
  std::function<int64_t(int64_t roleId)> metemOf;

 private:
  void onUplevel(FeatureContext& ctx, const core::NetMessage& m);
  void onMerge(FeatureContext& ctx, const core::NetMessage& m);
  void onFormula(FeatureContext& ctx, const core::NetMessage& m);
  void onResolve(FeatureContext& ctx, const core::NetMessage& m);
  int64_t metem(const FeatureContext& ctx) const { return metemOf ? metemOf(ctx.roleId) : 0; }

  GameServer& server_;
  Bag& bag_;
  core::Value uplevel_, merge_, formulas_, resolve_, items_;
  GameServer::FeatureHandler formulaElse_, resolveElse_;
  // Last, so that it goes first: no message or tick reaches the members above once they go.
  FeatureRegistrations registrations_;
};

}  // namespace gameserver
