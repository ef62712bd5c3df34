/*
 * Keeps each role's owned and worn skins in memory and answers the messages that activate, level
 * and wear them. Handlers reach a role's skins through storeOf, which creates them on first use;
 * they check ownership and the table before charging the bag, and change the store last. The owner
 * then gets its full list, while a change of worn skins goes to the watchers. The stores are
 * shared by handlers, the enter hook and the sight watcher, so mu_ is held around each use.
 */
#include "tools/gameserver/Skins.h"

#include <vector>

#include "core/net/NetMessage.h"
#include "core/net/ScriptInit.h"
#include "tools/gameserver/Bag.h"
#include "tools/gameserver/Bots.h"
#include "tools/gameserver/GameServer.h"
#include "tools/gameserver/Refusal.h"
#include "tools/gameserver/Wire.h"
#include "tools/gameserver/Tables.h"

namespace gameserver {

using core::Value;
using wire::L;
using wire::uints;

namespace {
// Two parallel lists in the map's id order: owning skin 3 at level 1 and skin 7 at level 2 gives
// [3, 7] and [1, 2].
std::vector<Value> infoArgs(const Skins::Store& s) {
  std::vector<int64_t> ids, levels;
  for (const auto& [id, lv] : s.own) {
    ids.push_back(id);
    levels.push_back(lv);
  }
  return {uints(ids), uints(levels)};
}
// Sends the whole worn set, not a change, so an empty list is how taking off the last skin is
// told.
std::vector<Value> showArgs(int64_t roleId, const Skins::Store& s) {
  std::vector<int64_t> ids;
  for (const auto& [slot, id] : s.worn) ids.push_back(id);
  return {L(roleId), uints(ids)};
}
}  // namespace

Skins::Skins(GameServer& server, Bag& bag, const std::string& resRoot) {
  table_ = tables::read((resRoot.empty() ? core::ScriptInit::resRoot() : resRoot) + "/config/SkinData.txt", "SkinData");
  registrations_.addHandler(server, "active_skill", [this, &bag](FeatureContext& ctx, const core::NetMessage& m) {
    const int64_t skin = m.get("skin_id").asInt();
    // The level 1 row serves both as the test that the skin exists and as the price of activating
    // it.
    const Value r = row(skin, 1);
    if (!r.isTable()) return ctx.refused(m.id, Refusal::NoSuchSkin);
    std::lock_guard<std::mutex> lock(mu_);
    Store& s = storeOf(ctx.roleId);
    if (s.own.count(skin)) return ctx.refused(m.id, Refusal::SkinOwned);
    // Taking the items comes after the other checks, so a skin already owned is refused before the
    // bag is touched.
    if (!bag.takeItems(ctx, {{r.get("req_itemtype").asInt(), r.get("req_num").asInt()}}))
      return ctx.refused(m.id, Refusal::TooFewMaterials);
    s.own[skin] = 1;
    ctx.send("skill_info", infoArgs(s));
  });
  registrations_.addHandler(server, "uplevel_skin", [this, &bag](FeatureContext& ctx, const core::NetMessage& m) {
    const int64_t skin = m.get("skin_id").asInt();
    std::lock_guard<std::mutex> lock(mu_);
    Store& s = storeOf(ctx.roleId);
    auto it = s.own.find(skin);
    if (it == s.own.end()) return ctx.refused(m.id, Refusal::SkinNotOwned);
    // The price is read from the row of the level to be reached; a missing row ends the levelling,
    // so no maximum is kept here.
    const Value next = row(skin, it->second + 1);
    if (!next.isTable()) return ctx.refused(m.id, Refusal::NoSuchSkin);
    if (!bag.takeItems(ctx, {{next.get("req_itemtype").asInt(), next.get("req_num").asInt()}}))
      return ctx.refused(m.id, Refusal::TooFewMaterials);
    ++it->second;
    ctx.send("skill_info", infoArgs(s));
  });
  registrations_.addHandler(server, "wear_skill", [this](FeatureContext& ctx, const core::NetMessage& m) {
    const int64_t skin = m.get("skin_id").asInt();
    const bool wear = m.get("wear").asBool();
    std::lock_guard<std::mutex> lock(mu_);
    Store& s = storeOf(ctx.roleId);
    if (!s.own.count(skin)) return ctx.refused(m.id, Refusal::SkinNotOwned);
    const int64_t slot = row(skin, 1).get("type").asInt();
    if (wear) {
      // A slot holds one skin, so wearing another of the same type replaces it without a separate
      // message.
      s.worn[slot] = skin;
    } else {
      auto w = s.worn.find(slot);
      // Without comparing the id, a request naming one owned skin would take off a different one
      // in the same slot.
      if (w == s.worn.end() || w->second != skin) return ctx.refused(m.id, Refusal::NotWorn);
      s.worn.erase(w);
    }
    ctx.world.toWatchers(ctx.roleId, "skill_show", showArgs(ctx.roleId, s));
  });
  registrations_.addEnterHook(server, [this](FeatureContext& ctx) {
    std::lock_guard<std::mutex> lock(mu_);
    const Store& s = storeOf(ctx.roleId);
    ctx.send("skill_info", infoArgs(s));
    ctx.send("skill_show", showArgs(ctx.roleId, s));
  });
  server.withWorld([this](World& w) {
    // A viewer is told nothing about a player who wears no skins.
    w.sightWatchers.push_back(registrations_.guard([this](World::Player& viewer, const World::Player& seen) {
      std::lock_guard<std::mutex> lock(mu_);
      const Store& s = storeOf(seen.roleId);
      if (!s.worn.empty()) viewer.send("skill_show", showArgs(seen.roleId, s));
    }));
  });
}

// Skin 12 at level 3 is row 1203. Levels must stay below 100, or they would run into the next
// skin's rows.
Value Skins::row(int64_t skinId, int64_t level) const { return table_.get(skinId * 100 + level); }

// The caller must hold mu_, which cannot be locked twice by one thread. The reference stays good
// after the call, since map entries do not move and none is erased here.
Skins::Store& Skins::storeOf(int64_t roleId) {
  auto it = stores_.find(roleId);
  if (it != stores_.end()) return it->second;
  Store s;
  if (const Bots::Looks* looks = Bots::looksOf(roleId)) {
    s.own = looks->skins;
    // Only ids are listed for worn skins, so the slot comes from the table; of two skins for one
    // slot the later stays.
    for (int64_t id : looks->wornSkins) s.worn[row(id, 1).get("type").asInt()] = id;
  }
  return stores_[roleId] = std::move(s);
}

// Returns a copy, so the caller can read it after the lock is released.
Skins::Store Skins::of(int64_t roleId) {
  std::lock_guard<std::mutex> lock(mu_);
  return storeOf(roleId);
}

}  // namespace gameserver
