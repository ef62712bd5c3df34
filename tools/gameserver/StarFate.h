// The totem collection and the star-fate pieces on the stand-in game server.
// The collection: each role's card levels, pushed at world entry
// (collection_info) and advanced by collection_commit, which takes the
// card's own totems (and, for an activated card, the universal totems of its
// type) for the next level. The star fate: spare pieces in the star-fate
// bag, worn pieces in the star-fate worn package by slot; a piece is worn
// into its own slot once the role's cleared tower floors reach the slot's
// open level (equip_fight_soul), its soul level raised for star-fate
// essence (uplevel_soul), and spare pieces no better than the worn piece of
// their slot are decomposed into essence (equipment_recycling of the
// star-fate bag); the exchange offers (recipes of family 4) turn a bag
// material into a star-fate piece in the star-fate bag (item_formula).
// Requests of other families go on to the handlers that answered them before.
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "core/base/Value.h"
#include "core/net/NetMessage.h"
#include "tools/gameserver/Bag.h"
#include "tools/gameserver/GameServer.h"

namespace gameserver {

class StarFate {
 public:
  static constexpr int64_t kBagSize = 100;
  StarFate(GameServer& server, Bag& bag, const std::string& resRoot = "");

  void setCardLevel(int64_t roleId, int64_t cardId, int64_t level);
  int64_t cardLevel(int64_t roleId, int64_t cardId) const;

 private:
  void onCommit(FeatureContext& ctx, const core::NetMessage& m);
  void onWear(FeatureContext& ctx, const core::NetMessage& m);
  void onSoulLevel(FeatureContext& ctx, const core::NetMessage& m);
  void onRecycle(FeatureContext& ctx, const core::NetMessage& m);
  void onFormula(FeatureContext& ctx, const core::NetMessage& m);
  int64_t qualityOf(int64_t itemType) const;
  static int64_t soulLevel(const Bag::Item& item);

  GameServer& server_;
  Bag& bag_;
  core::Value slots_, levels_, recycling_, cards_, cardLevels_, items_, formulas_;
  GameServer::FeatureHandler nextWear_, nextSoulLevel_, nextRecycle_, nextFormula_;
  std::map<int64_t, std::map<int64_t, int64_t>> collections_;  // role -> card -> level
  // Last, so that it goes first: no message or tick reaches the members above once they go.
  FeatureRegistrations registrations_;
};

}  // namespace gameserver
