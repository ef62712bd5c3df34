#include "tools/gameserver/ComboSuit.h"

#include "core/net/ScriptInit.h"
#include "qvgame/LianJi/LianJiRules.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "tools/gameserver/Bag.h"
#include "tools/gameserver/ItemShop.h"
#include "tools/gameserver/Purse.h"
#include "tools/gameserver/Recharge.h"
#include "tools/gameserver/Refusal.h"
#include "tools/gameserver/Tables.h"

namespace gameserver {

namespace {
using core::Value;
namespace PT = GameConsts::PACKAGE_TYPE;
namespace LR = game::LianJiRules;
namespace MT = GameConsts::MODULE_TYPE;
constexpr int64_t kIngots = 3, kBoundIngots = 4;
}  // namespace

ComboSuit::ComboSuit(GameServer& server, Bag& bag, const std::string& resRoot) : bag_(bag) {
  const std::string cfg = (resRoot.empty() ? core::ScriptInit::resRoot() : resRoot) + "/config/";
  upgrades_ = tables::read(cfg + "ItemUpgradeData.txt", "ItemUpgradeData");
  quickBuys_ = tables::read(cfg + "QuickBuyData.txt", "QuickBuyData");
  bag.alsoSendAtEntry(PT::PACKAGE_TYPE_DOUBLEHIT_NORMAL);
  next_ = server.handler("item_upgrade");
  server.addHandler("item_upgrade", [this](FeatureContext& c, const core::NetMessage& m) { onUpgrade(c, m); });
}

void ComboSuit::onUpgrade(FeatureContext& ctx, const core::NetMessage& m) {
  if (m.at(0).asInt() != PT::PACKAGE_TYPE_DOUBLEHIT_NORMAL) {
    if (next_) next_(ctx, m);
    return;
  }
  const int64_t id = m.at(1).asInt();
  const auto worn = bag_.itemOf(ctx.roleId, PT::PACKAGE_TYPE_DOUBLEHIT_NORMAL, id);
  if (!worn) return ctx.failed(m.id, errorNo(Refusal::ComboPieceNotWorn));
  const Value row = upgrades_.get(worn->second.type);
  if (!row.isTable()) return ctx.failed(m.id, errorNo(Refusal::ComboPieceTop));
  const int64_t stage = LR::stageOf(comboLevelOf ? comboLevelOf(ctx.roleId) : 0);
  if (stage < LR::requiredStage(row)) return ctx.failed(m.id, errorNo(Refusal::ComboStageShort));
  // The fragments are counted and taken here; the ids the client lists are not trusted.
  const int64_t material = row.get("req_id").get(int64_t{1}).asInt();
  const int64_t need = row.get("req_num").get(int64_t{1}).asInt();
  if (need > 0 && !bag_.takeByType(ctx, material, need)) return ctx.failed(m.id, errorNo(Refusal::ComboFragmentsShort));
  const int64_t target = row.get("target_itemtype").asInt();
  bag_.rework(ctx, PT::PACKAGE_TYPE_DOUBLEHIT_NORMAL, id, [target](Bag::Item& item) { item.type = target; });
  bag_.refreshAttributes(ctx);
}

void ComboSuit::installQuickBuy(GameServer& server, ItemShop& shop) {
  shop_ = &shop;
  nextQuickBuy_ = server.handler("quick_buy");
  server.addHandler("quick_buy", [this](FeatureContext& c, const core::NetMessage& m) { onQuickBuy(c, m); });
}

void ComboSuit::onQuickBuy(FeatureContext& ctx, const core::NetMessage& m) {
  const Value row = quickBuys_.get(m.at(0).asInt());
  if (!row.isTable() || !shop_) {
    if (nextQuickBuy_) nextQuickBuy_(ctx, m);
    return;
  }
  const int64_t count = m.at(1).asInt(), item = row.get("itemtype").asInt();
  if (count < 1 || count > 99) return ctx.failed(m.id, errorNo(Refusal::QuickBuyRefused));
  ModuleRecord& bought = ctx.module(MT::MODULE_TYPE_QUICK_NUY_LIMIT);
  if (const int64_t today = dayStamp(ctx.nowMs); bought.ints[0] != today) {
    bought.ints.clear();
    bought.ints[0] = today;
  }
  const int64_t limit = row.get("buy_limit").asInt();
  if (limit > 0 && bought.ints[item] + count > limit) return ctx.failed(m.id, errorNo(Refusal::QuickBuyRefused));
  // The price is the table's, never the client's.
  const int64_t price = row.get("price").asInt() * count, currency = row.get("money_type").asInt();
  Purse purse(*shop_);
  const int64_t held = currency == kBoundIngots ? purse.boundIngots(ctx.roleId) : currency == kIngots ? purse.ingots(ctx.roleId) : -1;
  if (held < price) return ctx.failed(m.id, errorNo(Refusal::QuickBuyRefused));
  if (bag_.giveItem(ctx, item, count)) return ctx.failed(m.id, errorNo(Refusal::QuickBuyRefused));
  if (currency == kBoundIngots)
    purse.setBoundIngots(ctx.world, ctx.roleId, held - price);
  else
    purse.setIngots(ctx.world, ctx.roleId, held - price);
  bought.ints[item] += count;
  ctx.sendModule(MT::MODULE_TYPE_QUICK_NUY_LIMIT);
}

}  // namespace gameserver
