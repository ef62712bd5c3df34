/*
 * Keeps hunt items in a separate package of the same Bag, so this class holds no items itself.
 * store fills that package, for the GM command as for other callers, and onTakeOut moves one item
 * on into the normal bag.
 */
#include "tools/gameserver/TreasureStorage.h"

#include <algorithm>
#include <cstdlib>

#include "core/net/NetMessage.h"
#include "qvgame/bag/model/constData/BagConst.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "tools/gameserver/GameServer.h"

namespace gameserver {

namespace {
using core::Value;
namespace PT = GameConsts::PACKAGE_TYPE;
}  // namespace

TreasureStorage::TreasureStorage(GameServer& server, Bag& bag) : bag_(bag) {
  // An id that is not a number becomes 0 and goes through the same lookup as any other.
  registrations_.addHandler(server, "treasure_storage_get", [this](FeatureContext& ctx, const core::NetMessage& m) {
    if (ctx.roleId == 0) return ctx.failed(m.id, 1);
    onTakeOut(ctx, m.at(0).isNumber() ? m.at(0).asInt() : 0);
  });
}

std::optional<int64_t> TreasureStorage::store(FeatureContext& ctx, int64_t itemType) {
  return bag_.add(ctx, PT::PACKAGE_TYPE_TREASURE, itemType, {}, game::BagConst::TREASURE_GRID_NUM);
}

void TreasureStorage::onTakeOut(FeatureContext& ctx, int64_t itemId) {
  auto refuse = [&](int64_t msg) { ctx.send("system_msg", {Value(msg), Value::array()}); };
  const auto held = bag_.itemOf(ctx.roleId, PT::PACKAGE_TYPE_TREASURE, itemId);
  if (!held) return refuse(kMsgNotStored);
  // Room is checked before the item leaves the storage, because the removal below is not undone.
  if (bag_.freeGrids(ctx.roleId) <= 0) return refuse(kMsgBagFull);
  // Copied before the removal, so the whole item, not just its type, goes into the bag.
  Bag::Item item = held->second;
  if (!bag_.remove(ctx, PT::PACKAGE_TYPE_TREASURE, itemId)) return refuse(kMsgNotStored);
  bag_.putIn(ctx, std::move(item));
}

void TreasureStorage::installGmCommand(const std::shared_ptr<Gm>& gm) {
  gm->addCommand("treasurestore", [this](FeatureContext& ctx, const std::vector<std::string>& words) {
    if (words.size() < 2) return;
    const int64_t type = std::atoll(words[1].c_str());
    // The count is held between 1 and 50: 80 becomes 50, and 0 or a word that is not a number
    // becomes 1.
    const int count = words.size() > 2 ? std::clamp(std::atoi(words[2].c_str()), 1, 50) : 1;
    for (int i = 0; i < count; ++i) store(ctx, type);
  });
}

}  // namespace gameserver
