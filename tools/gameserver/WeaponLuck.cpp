/*
 * Answers one weapon_lucky request from checks to written luck. The weapon checks come before the
 * payment, so a refused request costs nothing, while a roll that misses keeps what was paid. mu_
 * is held throughout and guards the counter and the random generator.
 */
#include "tools/gameserver/WeaponLuck.h"

#include "core/net/ScriptInit.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "tools/gameserver/Bag.h"
#include "tools/gameserver/GameServer.h"
#include "tools/gameserver/Purse.h"
#include "tools/gameserver/Refusal.h"
#include "tools/gameserver/Tables.h"
#include "tools/gameserver/Wire.h"

namespace gameserver {

namespace {
using core::Value;
using wire::L;
namespace PT = GameConsts::PACKAGE_TYPE;
constexpr int64_t kWeaponGrid = 1;
}  // namespace

WeaponLuck::WeaponLuck(GameServer& server, Bag& bag, ItemShop& shop, const std::string& resRoot) : bag_(bag), shop_(shop) {
  const std::string cfg = (resRoot.empty() ? core::ScriptInit::resRoot() : resRoot) + "/config/";
  items_ = tables::read(cfg + "ItemTypeData.txt", "ItemTypeData");
  registrations_.addHandler(server, "weapon_lucky", [this](FeatureContext& c, const core::NetMessage& m) { onBless(c, m); });
}

void WeaponLuck::onBless(FeatureContext& ctx, const core::NetMessage& m) {
  std::lock_guard<std::mutex> lock(mu_);
  auto refuse = [&](int64_t text) {
    ctx.refused(m.id, Refusal::BlessingRefused);
    ctx.send("system_msg", {L(text), Value::array()});
  };
  const int64_t package = m.at(0).asInt(), weaponId = m.at(1).asInt(), oilId = m.at(2).asInt();
  const bool autoBuy = m.at(3).asBool(m.at(3).asInt() != 0);
  if (ctx.roleId == 0 || package != PT::PACKAGE_TYPE_EQUIP_NORMAL) return refuse(kText);
  // The weapon must be the one worn in the weapon's place.
  const auto worn = bag_.package(ctx.roleId, PT::PACKAGE_TYPE_EQUIP_NORMAL);
  auto it = worn.find(kWeaponGrid);
  if (it == worn.end() || it->second.id != weaponId) return refuse(kText);
  // A weapon without the key in its extra data has luck 0.
  const int64_t luck = it->second.data.count(kLuckKey) ? it->second.data.at(kLuckKey) : 0;
  if (luck >= kMaxLuck) return refuse(kText + 1);
  if (oilId != 0) {
    const auto oil = bag_.itemOf(ctx.roleId, PT::PACKAGE_TYPE_NORMAL, oilId);
    // Taking the oil is the last condition, so a wrong id or type is refused before the bag is
    // touched.
    if (!oil || oil->second.type != kOil || !bag_.takeByType(ctx, kOil, 1)) return refuse(kText + 2);
  } else {
    Purse purse(shop_);
    const int64_t price = items_.get(kOil).get("price_gold").asInt(100);
    if (!autoBuy) return refuse(kText + 2);
    if (purse.ingots(ctx.roleId) < price) return refuse(39512);
    purse.setIngots(ctx.world, ctx.roleId, purse.ingots(ctx.roleId) - price);
  }
  ++blessings_;
  std::uniform_int_distribution<int> hundred(1, 100);
  // Luck 0 to 2 succeeds on any draw, 3 to 5 on draws up to 60, 6 to 8 up to 30: at luck 5 a 60
  // succeeds and a 61 misses.
  const bool up = roll ? roll(luck) : hundred(rng_) <= (luck < 3 ? 100 : luck < 6 ? 60 : 30);
  // A miss writes the old luck back. Luck 9 was refused above, so luck + 1 stays within kMaxLuck.
  bag_.setData(ctx, PT::PACKAGE_TYPE_EQUIP_NORMAL, weaponId, kLuckKey, up ? luck + 1 : luck);
}

}  // namespace gameserver
