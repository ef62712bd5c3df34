#include "tools/gameserver/Pets.h"

#include <algorithm>

#include "config/AttributeConsts.h"
#include "core/net/NetMessage.h"
#include "core/net/ScriptInit.h"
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
}  // namespace

Pets::Pets(GameServer& server, Bag& bag, const std::string& resRoot) : server_(server), bag_(bag) {
  const std::string cfg = (resRoot.empty() ? core::ScriptInit::resRoot() : resRoot) + "/config/";
  types_ = tables::read(cfg + "PetTypeData.txt", "PetTypeData");
  magic_ = tables::read(cfg + "PetMagicData.txt", "PetMagicData");
  skins_ = tables::read(cfg + "PetSkinData.txt", "PetSkinData");
  servant_ = tables::read(cfg + "ServantData.txt", "ServantData");

  auto withPet = [this](auto body) {
    return [this, body](FeatureContext& ctx, const core::NetMessage& m) {
      std::lock_guard<std::mutex> lock(mu_);
      body(ctx, m, of(ctx.roleId));
    };
  };

  server.addHandler("uplevel_pet", withPet([this](FeatureContext& ctx, const core::NetMessage& m, Pet& p) {
    if (p.level >= kMaxLevel) return ctx.failed(m.id, errorNo(Refusal::AtTopLevel));
    const Value row = types_.get(p.level + 1);
    if (!row.isTable()) return ctx.failed(m.id, errorNo(Refusal::AtTopLevel));
    if (row.get("up_req_zs_level").asInt() > 0) return ctx.failed(m.id, errorNo(Refusal::LevelTooLow));
    if (!pay(ctx, row.get("up_level_money").asInt())) return ctx.failed(m.id, errorNo(Refusal::NotEnoughMoney));
    ++p.level;
    sendPet(ctx, p);
    if (p.actorId) {
      World::Player* owner = ctx.world.mutablePlayerByRole(ctx.roleId);
      if (owner) ctx.world.toWatchers(ctx.roleId, "pet_info", petRecord(*owner, p));
    }
  }));

  server.addHandler("pet_do", withPet([this](FeatureContext& ctx, const core::NetMessage& m, Pet& p) {
    World::Player* owner = ctx.world.mutablePlayerByRole(ctx.roleId);
    if (!owner) return;
    const int64_t action = m.get("action").asInt();
    if (action == 0) {
      if (p.level == 0) return ctx.failed(m.id, errorNo(Refusal::NotActivated));
      if (p.actorId) return ctx.failed(m.id, errorNo(Refusal::ActivatedAlready));
      spawn(ctx.world, *owner, p, ctx.world.newActorId());
    } else if (action == 1) {
      if (!p.actorId) return ctx.failed(m.id, errorNo(Refusal::NotActivated));
      despawn(ctx.world, *owner, p);
    } else {
      ctx.failed(m.id, errorNo(Refusal::BadCount));
    }
  }));

  server.addHandler("change_pet_att_mode", withPet([](FeatureContext& ctx, const core::NetMessage& m, Pet& p) {
    const int64_t mode = m.get("mode").asInt();
    if (!p.actorId || m.get("role_id").asInt() != p.actorId) return ctx.failed(m.id, errorNo(Refusal::NotOwner));
    if (mode != 0 && mode != 1) return ctx.failed(m.id, errorNo(Refusal::BadCount));
    p.mode = mode;
    if (World::Player* owner = ctx.world.mutablePlayerByRole(ctx.roleId))
      ctx.world.toWatchers(ctx.roleId, "pet_info", petRecord(*owner, p));
  }));

  server.addHandler("active_pet_passiv", withPet([this](FeatureContext& ctx, const core::NetMessage& m, Pet& p) {
    const int64_t i = m.get("passive").asInt();
    if (i < 1 || i > 3) return ctx.failed(m.id, errorNo(Refusal::BadCount));
    if (p.level == 0) return ctx.failed(m.id, errorNo(Refusal::NotActivated));
    if (p.passives[i - 1] > 0) return ctx.failed(m.id, errorNo(Refusal::ActivatedAlready));
    const Value row = magic_.get(i);
    if (row.get("req_vip").asInt() > 0) return ctx.failed(m.id, errorNo(Refusal::VipTooLow));
    if (row.get("money_req").asInt() > 0) return ctx.failed(m.id, errorNo(Refusal::NotEnoughMoney));
    const int64_t need = row.get("req_num").asInt();
    if (need > 0 && !bag_.takeItems(ctx, {{row.get("req_item").asInt(), need}}))
      return ctx.failed(m.id, errorNo(Refusal::TooFewMaterials));
    p.passives[i - 1] = 1;
    sendPet(ctx, p);
  }));

  server.addHandler("uplevel_yinghun", withPet([this](FeatureContext& ctx, const core::NetMessage& m, Pet& p) {
    const Value row = servant_.get(p.soulLevel + 1);
    if (!row.isTable()) return ctx.failed(m.id, errorNo(Refusal::AtTopLevel));
    if (!pay(ctx, row.get("req_money").asInt())) return ctx.failed(m.id, errorNo(Refusal::NotEnoughMoney));
    ++p.soulLevel;
    ctx.world.toWatchers(ctx.roleId, "yinghun_info", {L(ctx.roleId), L(p.soulLevel)});
  }));

  server.addHandler("pet_up_skin_level", withPet([this](FeatureContext& ctx, const core::NetMessage& m, Pet& p) {
    const int64_t type = m.get("skin_type").asInt();
    const Value tiers = skins_.get(type);
    if (!tiers.isTable()) return ctx.failed(m.id, errorNo(Refusal::BadCount));
    const int64_t tier = p.skinTiers.count(type) ? p.skinTiers[type] : 0;
    const Value row = tiers.get(tier + 1);
    if (!row.isTable()) return ctx.failed(m.id, errorNo(Refusal::AtTopLevel));
    if (!bag_.takeItems(ctx, {{row.get("req_item_type").asInt(), row.get("req_num").asInt()}}))
      return ctx.failed(m.id, errorNo(Refusal::TooFewMaterials));
    p.skinTiers[type] = tier + 1;
    if (tier == 0) ctx.send("pet_skin_active", {L(type)});
    ctx.send("pet_skin_info", {L(type), L(tier + 1), L(1), L(0)});
  }));

  server.addHandler("set_pet_skin", withPet([](FeatureContext& ctx, const core::NetMessage& m, Pet& p) {
    const int64_t type = m.get("skin_type").asInt();
    if (type != 0 && !p.skinTiers.count(type)) return ctx.failed(m.id, errorNo(Refusal::NotActivated));
    p.wornSkin = type;
    constexpr int64_t kSkin = AttributeConsts::_ROLEATTRIB_PET_CUR_SKIN_TYPE;
    ctx.world.toWatchers(ctx.roleId, "role_attribute", {L(ctx.roleId), L(kSkin), L(type)});
    if (p.actorId) ctx.world.toWatchers(ctx.roleId, "role_attribute", {L(p.actorId), L(kSkin), L(type)});
  }));

  server.addEnterHook([this](FeatureContext& ctx) {
    std::lock_guard<std::mutex> lock(mu_);
    Pet& p = of(ctx.roleId);
    p.actorId = 0;  // a new entry starts with the pet resting
    sendPet(ctx, p);
    ctx.send("yinghun_info", {L(ctx.roleId), L(p.soulLevel)});
    for (const auto& [type, tier] : p.skinTiers) ctx.send("pet_skin_info", {L(type), L(tier), L(1), L(0)});
  });

  server.withWorld([this](World& w) {
    w.tickWatchers.push_back([this](World& world, int64_t nowMs) {
      std::lock_guard<std::mutex> lock(mu_);
      follow(world, nowMs);
    });
  });
}

Pets::Pet& Pets::of(int64_t roleId) { return pets_[roleId]; }

std::optional<Pets::Pet> Pets::pet(int64_t roleId) const {
  std::lock_guard<std::mutex> lock(mu_);
  auto it = pets_.find(roleId);
  if (it == pets_.end()) return std::nullopt;
  return it->second;
}

void Pets::setPet(int64_t roleId, int64_t level) {
  std::lock_guard<std::mutex> lock(mu_);
  pets_[roleId].level = std::clamp<int64_t>(level, 0, kMaxLevel);
}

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

bool Pets::pay(FeatureContext& ctx, int64_t cost) {
  World::Player* p = ctx.world.mutablePlayerByRole(ctx.roleId);
  if (!p || cost < 0 || p->money < cost) return false;
  p->money -= cost;
  ctx.send("role_attribute", {L(ctx.roleId), L(AttributeConsts::_ROLEATTRIB_MONEY), L(p->money)});
  return true;
}

void Pets::sendPet(FeatureContext& ctx, const Pet& p) const {
  Value passives = Value::array({L(p.passives[0]), L(p.passives[1]), L(p.passives[2])});
  ctx.send("user_pet_data", {L(p.level), passives});
}

std::vector<Value> Pets::petRecord(const World::Player& owner, const Pet& p) {
  return {L(p.actorId), L(p.level), L(owner.roleId), Value(owner.name), L(p.cell.x), L(p.cell.y), L(0), L(p.mode)};
}

void Pets::spawn(World& w, World::Player& owner, Pet& p, int64_t actorId) {
  p.actorId = actorId;
  p.mode = 0;
  p.cell = owner.cell;
  if (const World::Map* m = w.map(owner.mapId))
    for (World::Cell c : {World::Cell{owner.cell.x + 1, owner.cell.y}, World::Cell{owner.cell.x - 1, owner.cell.y},
                          World::Cell{owner.cell.x, owner.cell.y + 1}, World::Cell{owner.cell.x, owner.cell.y - 1}})
      if (m->walkable(c)) {
        p.cell = c;
        break;
      }
  w.toWatchers(owner.roleId, "pet_info", petRecord(owner, p));
}

void Pets::despawn(World& w, const World::Player& owner, Pet& p) {
  w.toWatchers(owner.roleId, "role_disappear", {L(p.actorId)});
  p.actorId = 0;
}

void Pets::follow(World& w, int64_t nowMs) {
  for (auto& [c, owner] : w.players()) {
    auto it = pets_.find(owner.roleId);
    if (it == pets_.end() || !it->second.actorId) continue;
    Pet& p = it->second;
    if (World::distance(p.cell, owner.cell) <= kFollowCells || nowMs < p.nextStepMs) continue;
    p.nextStepMs = nowMs + kStepMs;
    auto toward = [](int from, int to) { return from < to ? from + 1 : from > to ? from - 1 : from; };
    World::Cell next{toward(p.cell.x, owner.cell.x), toward(p.cell.y, owner.cell.y)};
    const World::Map* m = w.map(owner.mapId);
    if (m && !m->walkable(next)) next = owner.cell;
    p.cell = next;
    w.toWatchers(owner.roleId, "move_to",
                 {L(p.actorId), L(next.x), L(next.y), L(0), L(BattleConsts::ROLE_MOVE_TYPE_RUN), L(0)});
  }
}

}  // namespace gameserver
