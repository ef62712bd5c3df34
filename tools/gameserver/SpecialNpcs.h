// The NPCs of the special entries on the stand-in game server. The legend
// temple's NPC (whose dialogue and entry the boss NPCs give) lets in only a
// role wearing legend god-equipment in the first equipment slot; the
// two-map NPC offers two maps, open from the fifth server day, the first
// map on event 2 and the second on event 1, entered as the boss maps judge
// an entry; the healer restores the role's health for coins (link 1) or
// ingots (link 2). A refusal answers on task_event's id and leaves the
// dialogue open.
#pragma once

#include <cstdint>
#include <map>

#include "tools/gameserver/GameServer.h"
#include "tools/gameserver/Refusal.h"

namespace gameserver {

class Bag;
class BossMaps;
class Heroes;
class ItemShop;

class SpecialNpcs {
 public:
  static constexpr int64_t kLegendTempleNpc = 43501, kTwoMapNpc = 43502, kHealerNpc = 43503;
  static constexpr int64_t kFirstMap = 1905, kSecondMap = 1913;
  static constexpr int64_t kOpenDay = 5;
  static constexpr int64_t kHealCoins = 50000, kHealIngots = 50;

  SpecialNpcs(GameServer& server, BossMaps& bossMaps, Bag& bag, ItemShop& shop);
  SpecialNpcs(const SpecialNpcs&) = delete;
  SpecialNpcs& operator=(const SpecialNpcs&) = delete;

  // Whether the item type is legend god-equipment (of the legend family, or hot-blood).
  static bool legendGodEquip(int64_t itemType);
  // The server's day from its opening day (the opening day is day 1).
  int64_t serverDay(int64_t nowMs) const;
  // Entries and heals the server carried out (for tests; takes the server's lock).
  int64_t entries() const;
  int64_t heals() const;
  // The heroes the healer's third row heals (none set: no role has a hero out).
  void setHeroes(Heroes* heroes) { heroes_ = heroes; }

 private:
  void onTalk(FeatureContext& ctx, const core::NetMessage& m);
  void onEvent(FeatureContext& ctx, const core::NetMessage& m);
  Refusal twoMaps(FeatureContext& ctx, int64_t event);
  Refusal heal(FeatureContext& ctx, int64_t event);

  GameServer& server_;
  BossMaps& bossMaps_;
  Bag& bag_;
  ItemShop& shop_;
  Heroes* heroes_ = nullptr;
  std::map<int64_t, int64_t> talking_;  // role -> the NPC of this file whose dialogue is open
  int64_t entries_ = 0, heals_ = 0;
  GameServer::FeatureHandler nextTalk_, nextEvent_;
  // Last, so that it goes first: no message or tick reaches the members above once they go.
  FeatureRegistrations registrations_;
};

}  // namespace gameserver
