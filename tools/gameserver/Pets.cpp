/*
 * Keeps each role's pet in pets_, guarded by mu_, and shows it in the world as an actor that
 * follows its owner. Client messages change the pet's growth, and the price is taken after the
 * checks and before the change. A non-zero actorId means the pet is out: spawn sets it, and
 * despawn or a new entry clears it. On world ticks follow moves the pets that are out and forget
 * withdraws them from viewers who lost sight of the owner, using the toldTo list that spawn and
 * the sight watcher fill.
 */
#include "tools/gameserver/Pets.h"

#include <algorithm>

#include "config/AttributeConsts.h"
#include "core/net/NetMessage.h"
#include "core/net/ScriptInit.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "qvgame/scene/model/consts/BattleConsts.h"
#include "tools/gameserver/Bag.h"
#include "tools/gameserver/GameServer.h"
#include "tools/gameserver/Refusal.h"
#include "tools/gameserver/Tables.h"

namespace gameserver {

namespace {
using core::Value;
Value L(int64_t v) { return Value(static_cast<long long>(v)); }
constexpr int64_t kMaxLevel = 100;
constexpr int kFollowCells = 2;  // the pet steps once its owner is farther than this
// The beast spirits open with a tier-10 pet and 18 rebirths.
constexpr int64_t kSpiritPetLevel = 91;
constexpr int64_t kSpiritRebirths = 18;
}  // namespace

Pets::Pets(GameServer& server, Bag& bag, const std::string& resRoot) : server_(server), bag_(bag) {
  const std::string cfg = (resRoot.empty() ? core::ScriptInit::resRoot() : resRoot) + "/config/";
  types_ = tables::read(cfg + "PetTypeData.txt", "PetTypeData");
  magic_ = tables::read(cfg + "PetMagicData.txt", "PetMagicData");
  skins_ = tables::read(cfg + "PetSkinData.txt", "PetSkinData");
  servant_ = tables::read(cfg + "ServantData.txt", "ServantData");
  swallowLevels_ = tables::read(cfg + "PetSwallowData.txt", "PetSwallowData");
  swallowItems_ = tables::read(cfg + "PetSwallowItemData.txt", "PetSwallowItemData");
  spirit_ = tables::read(cfg + "PetBeastSpiritData.txt", "PetBeastSpiritData");
  spiritParam_ = tables::read(cfg + "PetBeastSpiritParamData.txt", "PetBeastSpiritParamData");

  // Wraps a handler body so that it runs with mu_ held and gets the role's pet, created on first
  // use. The mutex is not recursive, so neither a body nor a hook it calls, such as rebirthsOf or
  // vipOf, may call pet() or the setters that lock it again.
  auto withPet = [this](auto body) {
    return [this, body](FeatureContext& ctx, const core::NetMessage& m) {
      std::lock_guard<std::mutex> lock(mu_);
      body(ctx, m, of(ctx.roleId));
    };
  };

  registrations_.addHandler(server, "uplevel_pet", withPet([this](FeatureContext& ctx, const core::NetMessage& m, Pet& p) {
    if (p.level >= kMaxLevel) return ctx.refused(m.id, Refusal::AtTopLevel);
    // The row of the next level holds the price and the demands. Going from level 0 to 1 takes
    // this same path, and until then pet_do refuses to call the pet out.
    const Value row = types_.get(p.level + 1);
    if (!row.isTable()) return ctx.refused(m.id, Refusal::AtTopLevel);
    const int64_t needRebirths = row.get("up_req_zs_level").asInt();
    // When the row asks for rebirths and no hook is set, the request is refused.
    if (needRebirths > 0 && (!rebirthsOf || rebirthsOf(ctx.roleId) < needRebirths))
      return ctx.refused(m.id, Refusal::LevelTooLow);
    // Paying comes after the other checks because it already takes the money; nothing after it can
    // refuse.
    if (!pay(ctx, row.get("up_level_money").asInt())) return ctx.refused(m.id, Refusal::NotEnoughMoney);
    ++p.level;
    sendPet(ctx, p);
    // Viewers hold a record of the pet only while it is out, so a resting pet's new level goes to
    // its owner alone.
    if (p.actorId) {
      World::Player* owner = ctx.world.mutablePlayerByRole(ctx.roleId);
      if (owner) ctx.world.toWatchers(ctx.roleId, "pet_info", petRecord(*owner, p));
    }
  }));

  registrations_.addHandler(server, "pet_do", withPet([this](FeatureContext& ctx, const core::NetMessage& m, Pet& p) {
    World::Player* owner = ctx.world.mutablePlayerByRole(ctx.roleId);
    if (!owner) return;
    const int64_t action = m.get("action").asInt();
    // Action 0 calls the pet out under a new actor id and action 1 sends it back. Each is refused
    // when the pet is already in that state.
    if (action == 0) {
      if (p.level == 0) return ctx.refused(m.id, Refusal::NotActivated);
      if (p.actorId) return ctx.refused(m.id, Refusal::ActivatedAlready);
      spawn(ctx.world, *owner, p, ctx.world.newActorId());
    } else if (action == 1) {
      if (!p.actorId) return ctx.refused(m.id, Refusal::NotActivated);
      despawn(ctx.world, *owner, p);
    } else {
      ctx.refused(m.id, Refusal::BadCount);
    }
  }));

  registrations_.addHandler(server, "change_pet_att_mode", withPet([](FeatureContext& ctx, const core::NetMessage& m, Pet& p) {
    const int64_t mode = m.get("mode").asInt();
    // The role_id field here carries the pet's actor id, not the owner's role id, so a resting pet
    // cannot match.
    if (!p.actorId || m.get("role_id").asInt() != p.actorId) return ctx.refused(m.id, Refusal::NotOwner);
    if (mode != 0 && mode != 1) return ctx.refused(m.id, Refusal::BadCount);
    p.mode = mode;
    if (World::Player* owner = ctx.world.mutablePlayerByRole(ctx.roleId))
      ctx.world.toWatchers(ctx.roleId, "pet_info", petRecord(*owner, p));
  }));

  registrations_.addHandler(server, "active_pet_passiv", withPet([this](FeatureContext& ctx, const core::NetMessage& m, Pet& p) {
    const int64_t i = m.get("passive").asInt();
    if (i < 1 || i > 3) return ctx.refused(m.id, Refusal::BadCount);
    if (p.level == 0) return ctx.refused(m.id, Refusal::NotActivated);
    // Passives are numbered 1 to 3 on the wire and stored at 0 to 2.
    if (p.passives[i - 1] > 0) return ctx.refused(m.id, Refusal::ActivatedAlready);
    const Value row = magic_.get(i);
    if (!row.isTable()) return ctx.refused(m.id, Refusal::BadCount);
    const int64_t vip = row.get("req_vip").asInt();
    if (vip > 0 && (!vipOf || vipOf(ctx.roleId) < vip)) return ctx.refused(m.id, Refusal::VipTooLow);
    // The item is the price when the passive names one; the yuanbao otherwise.
    const int64_t need = row.get("req_num").asInt(), ingots = row.get("money_req").asInt();
    // A row with neither an item count nor an ingot price makes the passive free. The item is
    // tested first, so a row naming both costs only the item.
    if (need > 0) {
      if (!bag_.takeItems(ctx, {{row.get("req_item").asInt(), need}})) return ctx.refused(m.id, Refusal::TooFewMaterials);
    } else if (ingots > 0 && (!payIngots || !payIngots(ctx, ingots))) {
      return ctx.refused(m.id, Refusal::NotEnoughMoney);
    }
    p.passives[i - 1] = 1;
    sendPet(ctx, p);
  }));

  registrations_.addHandler(server, "uplevel_yinghun", withPet([this](FeatureContext& ctx, const core::NetMessage& m, Pet& p) {
    // The end of the table is the top level here; there is no constant for it.
    const Value row = servant_.get(p.soulLevel + 1);
    if (!row.isTable()) return ctx.refused(m.id, Refusal::AtTopLevel);
    if (!pay(ctx, row.get("req_money").asInt())) return ctx.refused(m.id, Refusal::NotEnoughMoney);
    ++p.soulLevel;
    ctx.world.toWatchers(ctx.roleId, "yinghun_info", {L(ctx.roleId), L(p.soulLevel)});
  }));

  registrations_.addHandler(server, "pet_up_skin_level", withPet([this](FeatureContext& ctx, const core::NetMessage& m, Pet& p) {
    const int64_t type = m.get("skin_type").asInt();
    const Value tiers = skins_.get(type);
    if (!tiers.isTable()) return ctx.refused(m.id, Refusal::BadCount);
    // Looks before indexing, because indexing would add an entry with tier 0. The other handlers
    // take the mere presence of an entry as owning the skin, so a refused request must not leave
    // one behind.
    const int64_t tier = p.skinTiers.count(type) ? p.skinTiers[type] : 0;
    const Value row = tiers.get(tier + 1);
    if (!row.isTable()) return ctx.refused(m.id, Refusal::AtTopLevel);
    if (!bag_.takeItems(ctx, {{row.get("req_item_type").asInt(), row.get("req_num").asInt()}}))
      return ctx.refused(m.id, Refusal::TooFewMaterials);
    p.skinTiers[type] = tier + 1;
    // Tier 0 means the skin was not owned, so the first purchase also announces its activation,
    // ahead of the skin's details.
    if (tier == 0) ctx.send("pet_skin_active", {L(type)});
    sendSkin(ctx, p, type);
  }));

  // Mode 1 swallows whole bag stacks the client names, mode 2 the server's coin price.
  registrations_.addHandler(server, "pet_swallow_item", withPet([this](FeatureContext& ctx, const core::NetMessage& m, Pet& p) {
    const int64_t type = m.get("skin_type").asInt(), mode = m.get("mode").asInt();
    if (!p.skinTiers.count(type)) return ctx.refused(m.id, Refusal::NotActivated);
    // At the cap even the experience is refused, not just the level. Swallowing adds experience
    // alone; pet_up_swallow_level turns it into levels.
    if (p.swallow[type].level >= swallowCap(p, type)) return ctx.refused(m.id, Refusal::AtTopLevel);
    if (mode == 2) {
      if (!pay(ctx, kCoinSwallowPrice)) return ctx.refused(m.id, Refusal::NotEnoughMoney);
      p.swallow[type].exp += kCoinSwallowExp;
      return sendSkin(ctx, p, type);
    }
    if (mode != 1) return ctx.refused(m.id, Refusal::BadCount);
    const std::vector<int64_t> ids = m.intList("item_ids");
    if (ids.empty()) return ctx.refused(m.id, Refusal::BadCount);
    const std::set<int64_t> distinct(ids.begin(), ids.end());
    // A repeated id would count its stack twice while there is only one to remove, so the whole
    // request is refused.
    if (distinct.size() != ids.size()) return ctx.refused(m.id, Refusal::BadCount);
    int64_t gain = 0;
    // This pass only adds up and the removal waits for the next loop, so one unsuitable item
    // refuses the request with the bag untouched. A stack of 5 worth 20 each gives 100, and a
    // count below 1 is taken as 1.
    for (int64_t id : ids) {
      const auto held = bag_.itemOf(ctx.roleId, GameConsts::PACKAGE_TYPE::PACKAGE_TYPE_NORMAL, id);
      const Value row = held ? swallowItems_.get(held->second.type) : Value();
      if (!row.isTable()) return ctx.refused(m.id, Refusal::NotAMaterial);
      gain += row.get("swallow_exp").asInt() * std::max<int64_t>(1, held->second.count);
    }
    for (int64_t id : ids) bag_.remove(ctx, GameConsts::PACKAGE_TYPE::PACKAGE_TYPE_NORMAL, id);
    p.swallow[type].exp += gain;
    sendSkin(ctx, p, type);
  }));

  registrations_.addHandler(server, "pet_up_swallow_level", withPet([this](FeatureContext& ctx, const core::NetMessage& m, Pet& p) {
    const int64_t type = m.get("skin_type").asInt();
    if (!p.skinTiers.count(type)) return ctx.refused(m.id, Refusal::NotActivated);
    Pet::Swallow& sw = p.swallow[type];
    const Value next = swallowLevels_.get(sw.level + 1);
    // Two limits apply: the end of the level table and the cap set by the skin's tier. Raising the
    // tier can lift the second.
    if (!next.isTable() || sw.level >= swallowCap(p, type)) return ctx.refused(m.id, Refusal::AtTopLevel);
    const int64_t need = next.get("req_exp").asInt();
    if (sw.exp < need) return ctx.refused(m.id, Refusal::TooFewMaterials);
    // What is left over stays: 130 experience with a need of 100 leaves 30. One message raises one
    // level.
    sw.exp -= need;
    ++sw.level;
    sendSkin(ctx, p, type);
  }));

  // A chapter is paid as a whole; the server raises one of its spirits below the top.
  registrations_.addHandler(server, "up_beast_spirit", withPet([this](FeatureContext& ctx, const core::NetMessage& m, Pet& p) {
    const int64_t chapter = m.get("chapter").asInt();
    if (chapter < 1 || chapter > 15) return ctx.refused(m.id, Refusal::BadCount);
    if (p.level < kSpiritPetLevel) return ctx.refused(m.id, Refusal::NotActivated);
    if (rebirthsOf && rebirthsOf(ctx.roleId) < kSpiritRebirths) return ctx.refused(m.id, Refusal::LevelTooLow);
    // Chapters hold eight spirits each, and the first spirit's row carries the demands and base
    // price of the whole chapter: chapter 3 reads row 17.
    const Value first = spirit_.get((chapter - 1) * 8 + 1);
    if (!first.isTable() || p.soulLevel < first.get("req_servant_level").asInt())
      return ctx.refused(m.id, Refusal::LevelTooLow);
    // From chapter 2 on, the weakest spirit of the chapter before must have reached the demanded
    // level. Chapter 1 has none before it.
    if (chapter > 1 && spiritSuit(p, chapter - 1) < first.get("req_suit_level").asInt())
      return ctx.refused(m.id, Refusal::LevelTooLow);
    // Fifteen chapters of eight make 120 entries. A list not yet filled is padded with zeros, so
    // the indexing below stays inside it.
    p.spirits.resize(120, 0);
    std::vector<int64_t> open;
    int64_t sum = 0;
    for (int64_t k = 1; k <= 8; ++k) {
      const int64_t lv = p.spirits[(chapter - 1) * 8 + k - 1];
      sum += lv;
      // Collects positions counted from 1, as the client is told them; the stored list counts from
      // 0, so chapter 3 has positions 17 to 24 at indexes 16 to 23.
      if (lv < kSpiritTop) open.push_back((chapter - 1) * 8 + k);
    }
    if (open.empty()) return ctx.refused(m.id, Refusal::AtTopLevel);
    // The price step follows the average level, rounded down: a sum of 20 gives 20 / 8 + 1 = 3,
    // and a sum of 80 gives 11, held to 10.
    const int64_t chapterLevel = std::min<int64_t>(10, sum / 8 + 1);
    // The parameter is in ten-thousandths: a base of 500 with 12000 costs 600. Multiplying before
    // dividing keeps the fraction that integer division would drop.
    const int64_t cost = first.get("req_base_money").asInt() * spiritParam_.get(chapterLevel).get("param").asInt() / 10000;
    if (!pay(ctx, cost)) return ctx.refused(m.id, Refusal::NotEnoughMoney);
    // The roll indexes the list of open spirits, so it has to fall between 0 and one less than its
    // size. Spirits at the top are not in the list and cannot use up a paid raise.
    const int64_t pos = open[static_cast<size_t>(ctx.world.roll(static_cast<int>(open.size())))];
    const int64_t level = ++p.spirits[pos - 1];
    ctx.send("beast_spirit_up_result", {L(pos), L(level)});
  }));

  registrations_.addHandler(server, "set_pet_skin", withPet([](FeatureContext& ctx, const core::NetMessage& m, Pet& p) {
    const int64_t type = m.get("skin_type").asInt();
    // Type 0 takes the skin off and needs no ownership.
    if (type != 0 && !p.skinTiers.count(type)) return ctx.refused(m.id, Refusal::NotActivated);
    p.wornSkin = type;
    constexpr int64_t kSkin = AttributeConsts::_ROLEATTRIB_PET_CUR_SKIN_TYPE;
    ctx.world.toWatchers(ctx.roleId, "role_attribute", {L(ctx.roleId), L(kSkin), L(type)});
    // The attribute is sent once for the owner and again under the pet's own actor id when it is
    // out, since viewers know the two as separate actors.
    if (p.actorId) ctx.world.toWatchers(ctx.roleId, "role_attribute", {L(p.actorId), L(kSkin), L(type)});
  }));

  registrations_.addEnterHook(server, [this](FeatureContext& ctx) {
    std::lock_guard<std::mutex> lock(mu_);
    Pet& p = of(ctx.roleId);
    // Clearing the id also makes follow, forget and the sight watcher pass over this pet until it
    // is called out again.
    p.actorId = 0;  // a new entry starts with the pet resting
    p.toldTo.clear();
    sendPet(ctx, p);
    ctx.send("yinghun_info", {L(ctx.roleId), L(p.soulLevel)});
    for (const auto& [type, tier] : p.skinTiers) sendSkin(ctx, p, type);
    Value levels = Value::array();
    for (int64_t lv : p.spirits) levels.push(L(lv));
    ctx.send("pet_beast_spirit_info", {levels});
  });

  server.withWorld([this](World& w) {
    w.tickWatchers.push_back(registrations_.guard([this](World& world, int64_t nowMs) {
      std::lock_guard<std::mutex> lock(mu_);
      // Both steps run under one lock, so no message can call a pet out or send it back between
      // them.
      follow(world, nowMs);
      forget(world);
    }));
    // Who comes into the owner's sight later is told of the pet already out.
    w.sightWatchers.push_back(registrations_.guard([this](World::Player& viewer, const World::Player& seen) {
      std::lock_guard<std::mutex> lock(mu_);
      auto it = pets_.find(seen.roleId);
      if (it == pets_.end() || !it->second.actorId || !viewer.send) return;
      viewer.send("pet_info", petRecord(seen, it->second));
      // Remembering the viewer is what lets forget send the disappearance later.
      it->second.toldTo.insert(viewer.roleId);
    }));
  });
}

Pets::Pet& Pets::of(int64_t roleId) { return pets_[roleId]; }

// Returns a copy, so the caller holds nothing that mu_ guards. A role with no entry gives nullopt,
// which differs from a pet at level 0.
std::optional<Pets::Pet> Pets::pet(int64_t roleId) const {
  std::lock_guard<std::mutex> lock(mu_);
  auto it = pets_.find(roleId);
  if (it == pets_.end()) return std::nullopt;
  return it->second;
}

// Sets the level without sending anything, and creates the entry if needed. The value is held
// within 0 to 100.
void Pets::setPet(int64_t roleId, int64_t level) {
  std::lock_guard<std::mutex> lock(mu_);
  pets_[roleId].level = std::clamp<int64_t>(level, 0, kMaxLevel);
}

void Pets::setSoul(int64_t roleId, int64_t level) {
  std::lock_guard<std::mutex> lock(mu_);
  pets_[roleId].soulLevel = std::max<int64_t>(0, level);
}

void Pets::setSkin(int64_t roleId, int64_t type, int64_t tier) {
  std::lock_guard<std::mutex> lock(mu_);
  // A tier of 0 or less removes the entry instead of storing it, since a stored entry counts as
  // owned. The skin's swallow progress is left in place.
  if (tier > 0) pets_[roleId].skinTiers[type] = tier;
  else pets_[roleId].skinTiers.erase(type);
}

void Pets::setSpirits(int64_t roleId, std::vector<int64_t> levels) {
  std::lock_guard<std::mutex> lock(mu_);
  // Cuts or pads the list to the 120 entries the chapters use.
  levels.resize(120, 0);
  pets_[roleId].spirits = std::move(levels);
}

// Money belongs to the world's player and not to the pet, so this goes through withWorld and does
// not take mu_. A role that is not in the world is left as it is.
void Pets::setCoins(int64_t roleId, int64_t coins) {
  server_.withWorld([&](World& w) {
    if (World::Player* p = w.mutablePlayerByRole(roleId)) {
      p->money = coins;
      if (p->send) p->send("role_attribute", {L(roleId), L(AttributeConsts::_ROLEATTRIB_MONEY), L(coins)});
    }
  });
}

int64_t Pets::coins(int64_t roleId) {
  int64_t n = 0;
  server_.withWorld([&](World& w) {
    if (const World::Player* p = w.playerByRole(roleId)) n = p->money;
  });
  return n;
}

// Either takes the full cost and tells the client the new balance, or returns false with the money
// untouched. A negative cost is refused because subtracting it would add money. A cost of 0
// succeeds.
bool Pets::pay(FeatureContext& ctx, int64_t cost) {
  World::Player* p = ctx.world.mutablePlayerByRole(ctx.roleId);
  if (!p || cost < 0 || p->money < cost) return false;
  p->money -= cost;
  ctx.send("role_attribute", {L(ctx.roleId), L(AttributeConsts::_ROLEATTRIB_MONEY), L(p->money)});
  return true;
}

void Pets::sendSkin(FeatureContext& ctx, const Pet& p, int64_t type) const {
  auto tier = p.skinTiers.find(type);
  if (tier == p.skinTiers.end()) return;
  auto sw = p.swallow.find(type);
  // A skin that has swallowed nothing may have no entry yet and is sent with a fresh state; none
  // is created here.
  const Pet::Swallow state = sw == p.swallow.end() ? Pet::Swallow{} : sw->second;
  ctx.send("pet_skin_info", {L(type), L(tier->second), L(state.level), L(state.exp)});
}

// The swallowing cap of the skin's tier.
int64_t Pets::swallowCap(const Pet& p, int64_t type) const {
  auto tier = p.skinTiers.find(type);
  if (tier == p.skinTiers.end()) return 0;
  const Value row = skins_.get(type).get(tier->second);
  // A row without a numeric cap gives 0, and since the callers refuse at level >= cap, such a tier
  // allows no swallowing.
  return row.get("swallow_max_level").isNumber() ? row.get("swallow_max_level").asInt() : 0;
}

// The lowest level among a chapter's eight spirits.
int64_t Pets::spiritSuit(const Pet& p, int64_t chapter) const {
  int64_t low = kSpiritTop;
  for (int64_t k = 1; k <= 8; ++k) {
    const size_t i = static_cast<size_t>((chapter - 1) * 8 + k - 1);
    // Entries beyond the stored list count as 0, so a role without spirits gets 0 for a chapter.
    // One lagging spirit holds back the whole chapter: seven at 5 and one at 2 give 2.
    low = std::min(low, i < p.spirits.size() ? p.spirits[i] : 0);
  }
  return low;
}

void Pets::sendPet(FeatureContext& ctx, const Pet& p) const {
  Value passives = Value::array({L(p.passives[0]), L(p.passives[1]), L(p.passives[2])});
  ctx.send("user_pet_data", {L(p.level), passives});
}

std::vector<Value> Pets::petRecord(const World::Player& owner, const Pet& p) {
  // The client reads these by position, so the order is part of the message.
  return {L(p.actorId), L(p.level), L(owner.roleId), Value(owner.name), L(p.cell.x), L(p.cell.y), L(0), L(p.mode)};
}

void Pets::spawn(World& w, World::Player& owner, Pet& p, int64_t actorId) {
  p.actorId = actorId;
  p.mode = 0;
  // The owner's cell is the fallback, kept when the map is unknown or no neighbour is walkable.
  // For an owner at (10,5) the tries are (11,5), (9,5), (10,6) and (10,4), and the first walkable
  // one wins.
  p.cell = owner.cell;
  if (const World::Map* m = w.map(owner.mapId))
    for (World::Cell c : {World::Cell{owner.cell.x + 1, owner.cell.y}, World::Cell{owner.cell.x - 1, owner.cell.y},
                          World::Cell{owner.cell.x, owner.cell.y + 1}, World::Cell{owner.cell.x, owner.cell.y - 1}})
      if (m->walkable(c)) {
        p.cell = c;
        break;
      }
  w.toWatchers(owner.roleId, "pet_info", petRecord(owner, p));
  // Starts the list anew for this actor: the owner and the players who now see the owner. Later
  // arrivals are added by the sight watcher.
  p.toldTo.clear();
  for (const auto& [c, o] : w.players())
    if (o.roleId == owner.roleId || o.seenActors.count(owner.roleId)) p.toldTo.insert(o.roleId);
}

void Pets::despawn(World& w, const World::Player& owner, Pet& p) {
  // Sent before the id is cleared, because the message has to name the actor that goes.
  w.toWatchers(owner.roleId, "role_disappear", {L(p.actorId)});
  p.actorId = 0;
  p.toldTo.clear();
}

void Pets::forget(World& w) {
  for (auto& [roleId, p] : pets_) {
    if (!p.actorId) continue;
    for (auto it = p.toldTo.begin(); it != p.toldTo.end();) {
      World::Player* viewer = *it == roleId ? nullptr : w.mutablePlayerByRole(*it);
      // The owner stays on the list. A viewer who left the world is dropped without a message, and
      // one who merely lost sight of the owner is told that the pet is gone.
      if (*it != roleId && (!viewer || !viewer->seenActors.count(roleId))) {
        if (viewer && viewer->send) viewer->send("role_disappear", {L(p.actorId)});
        // erase hands back the next position, so the loop advances by itself only in the other
        // branch.
        it = p.toldTo.erase(it);
      } else {
        ++it;
      }
    }
  }
}

void Pets::follow(World& w, int64_t nowMs) {
  for (auto& [c, owner] : w.players()) {
    auto it = pets_.find(owner.roleId);
    if (it == pets_.end() || !it->second.actorId) continue;
    Pet& p = it->second;
    // A pet within two cells rests, and one farther away waits until its next step is due.
    if (World::distance(p.cell, owner.cell) <= kFollowCells || nowMs < p.nextStepMs) continue;
    p.nextStepMs = nowMs + kStepMs;
    // Moves one cell on each axis that differs, so steps can be diagonal: a pet at (5,5) with its
    // owner at (9,6) goes to (6,6), then (7,6).
    auto toward = [](int from, int to) { return from < to ? from + 1 : from > to ? from - 1 : from; };
    World::Cell next{toward(p.cell.x, owner.cell.x), toward(p.cell.y, owner.cell.y)};
    const World::Map* m = w.map(owner.mapId);
    // There is no search for a way round: when the next cell is blocked the pet goes straight to
    // the owner's cell.
    if (m && !m->walkable(next)) next = owner.cell;
    p.cell = next;
    w.toWatchers(owner.roleId, "move_to",
                 {L(p.actorId), L(next.x), L(next.y), L(0), L(BattleConsts::ROLE_MOVE_TYPE_RUN), L(0)});
  }
}

}  // namespace gameserver
