/*
 * Raises a worn combo piece by changing its item type in place, so the piece keeps its id. The
 * constructor puts this handler in front of the item_upgrade handler found on the server and
 * passes on requests for other packages. For its own package, onUpgrade checks piece, table row
 * and stage first and takes the fragments last.
 */
#include "tools/gameserver/ComboSuit.h"

#include "core/net/ScriptInit.h"
#include "qvgame/LianJi/LianJiRules.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "tools/gameserver/Bag.h"
#include "tools/gameserver/Refusal.h"
#include "tools/gameserver/Tables.h"

namespace gameserver {

namespace {
using core::Value;
namespace PT = GameConsts::PACKAGE_TYPE;
namespace LR = game::LianJiRules;
}  // namespace

ComboSuit::ComboSuit(GameServer& server, Bag& bag, const std::string& resRoot) : bag_(bag) {
  const std::string cfg = (resRoot.empty() ? core::ScriptInit::resRoot() : resRoot) + "/config/";
  upgrades_ = tables::read(cfg + "ItemUpgradeData.txt", "ItemUpgradeData");
  bag.alsoSendAtEntry(PT::PACKAGE_TYPE_DOUBLEHIT_NORMAL);
  // Fetched before the registration below, so that next_ holds the earlier handler and not this
  // one.
  next_ = server.handler("item_upgrade");
  registrations_.addHandler(server, "item_upgrade", [this](FeatureContext& c, const core::NetMessage& m) { onUpgrade(c, m); });
}

void ComboSuit::onUpgrade(FeatureContext& ctx, const core::NetMessage& m) {
  if (m.at(0).asInt() != PT::PACKAGE_TYPE_DOUBLEHIT_NORMAL) {
    if (next_) next_(ctx, m);
    return;
  }
  const int64_t id = m.at(1).asInt();
  const auto worn = bag_.itemOf(ctx.roleId, PT::PACKAGE_TYPE_DOUBLEHIT_NORMAL, id);
  if (!worn) return ctx.refused(m.id, Refusal::ComboPieceNotWorn);
  const Value row = upgrades_.get(worn->second.type);
  if (!row.isTable()) return ctx.refused(m.id, Refusal::ComboPieceTop);
  // Without comboLevelOf the role counts as combo level 0.
  const int64_t stage = LR::stageOf(comboLevelOf ? comboLevelOf(ctx.roleId) : 0);
  if (stage < LR::requiredStage(row)) return ctx.refused(m.id, Refusal::ComboStageShort);
  // The fragments are counted and taken here; the ids the client lists are not trusted.
  const int64_t material = row.get("req_id").get(int64_t{1}).asInt();
  const int64_t need = row.get("req_num").get(int64_t{1}).asInt();
  // The last step that can refuse: a request turned down earlier costs no fragments. A need of 0
  // or less makes the upgrade free.
  if (need > 0 && !bag_.takeByType(ctx, material, need)) return ctx.refused(m.id, Refusal::ComboFragmentsShort);
  const int64_t target = row.get("target_itemtype").asInt();
  bag_.rework(ctx, PT::PACKAGE_TYPE_DOUBLEHIT_NORMAL, id, [target](Bag::Item& item) { item.type = target; });
  // The piece has a new type by now, so the attributes are refreshed after the rework.
  bag_.refreshAttributes(ctx);
}

}  // namespace gameserver
