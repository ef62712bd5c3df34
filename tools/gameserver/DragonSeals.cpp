/*
 * Wears seals by moving them from the bag into the seal package, and hands wear requests for other
 * packages to the handler registered before.
 */
#include "tools/gameserver/DragonSeals.h"

#include "qvgame/global/model/constData/GameConsts.h"
#include "tools/gameserver/Refusal.h"

namespace gameserver {

namespace {
namespace PT = GameConsts::PACKAGE_TYPE;
bool isSeal(int64_t type) { return type / 100000 == 17; }
// For type 1703005 the leading 17 marks a seal and the next two digits give position 3.
int64_t positionOf(int64_t type) { return type / 1000 % 100; }
}  // namespace

DragonSeals::DragonSeals(GameServer& server, Bag& bag) : bag_(bag) {
  bag.alsoSendAtEntry(PT::PACKAGE_TYPE_DRAGON_STAMP);
  // Taken before registering, or it would be this class's own handler.
  nextWear_ = server.handler("wear_equip");
  registrations_.addHandler(server, "wear_equip", [this](FeatureContext& c, const core::NetMessage& m) { onWear(c, m); });
}

void DragonSeals::onWear(FeatureContext& ctx, const core::NetMessage& m) {
  if (m.at(0).asInt() != PT::PACKAGE_TYPE_DRAGON_STAMP) {
    if (nextWear_) nextWear_(ctx, m);
    return;
  }
  const auto found = bag_.itemOf(ctx.roleId, PT::PACKAGE_TYPE_NORMAL, m.at(2).asInt());
  if (!found || !isSeal(found->second.type)) return ctx.refused(m.id, Refusal::NotASeal);
  const int64_t position = positionOf(found->second.type);
  // The position asked for must be the seal's own.
  if (m.at(1).asInt() != position || position < 1) return ctx.refused(m.id, Refusal::NotASeal);
  bag_.move(ctx, PT::PACKAGE_TYPE_NORMAL, found->second.id, PT::PACKAGE_TYPE_DRAGON_STAMP, position);
}

}  // namespace gameserver
