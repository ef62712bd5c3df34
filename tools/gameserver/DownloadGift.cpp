/*
 * Pays one prize row to a role, once. The row is read at construction; the claim handler then
 * checks the role, looks at the taken flag in its module record, tries the payment and sets the
 * flag after that has succeeded.
 */
#include "tools/gameserver/DownloadGift.h"

#include "core/net/NetMessage.h"
#include "core/net/ScriptInit.h"
#include "tools/gameserver/GameServer.h"
#include "tools/gameserver/Recharge.h"
#include "tools/gameserver/Refusal.h"
#include "tools/gameserver/Tables.h"

namespace gameserver {

DownloadGift::DownloadGift(GameServer& server, Bag& bag, ItemShop& shop, const std::string& resRoot)
    : bag_(bag), purse_(shop) {
  const std::string cfg = (resRoot.empty() ? core::ScriptInit::resRoot() : resRoot) + "/config/";
  const core::Value rows = tables::read(cfg + "SystemPrizeData.txt", "SystemPrizeData").get(kPrizeModule);
  // When the table has no such row an empty table stands in, so prize() returns a table either way
  // and the handler needs no test of its own.
  prize_ = rows.isTable() && rows.get(int64_t{1}).isTable() ? rows.get(int64_t{1}) : core::Value::table();
  registrations_.addHandler(server, "take_download_gift", [this](FeatureContext& ctx, const core::NetMessage& m) {
    if (ctx.roleId == 0) return ctx.failed(m.id, kNotInWorld);
    ModuleRecord& rec = ctx.module(kRecordType);
    if (rec.ints[1] == 1) return ctx.refusedWithText(m.id, kAlreadyTaken, refusalText(Refusal::AlreadyClaimed));
    // All of the gift or none of it: a full bag keeps it for a later claim.
    if (givePrize(ctx, bag_, purse_, prize_.get("prize_item"), prize_.get("prize_num")))
      return ctx.send("system_msg", {core::Value(kMsgBagFull), core::Value::array()});
    rec.ints[1] = 1;
    ctx.sendModule(kRecordType);
  });
}

}  // namespace gameserver
