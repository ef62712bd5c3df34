#include "tools/gameserver/DownloadGift.h"

#include "tools/gameserver/GameServer.h"

namespace gameserver {

void DownloadGift::install(GameServer& server) {
  server.addHandler("take_download_gift", [](FeatureContext& ctx, const core::NetMessage& m) {
    if (ctx.roleId == 0) return ctx.failed(m.id, kNotInWorld);
    ModuleRecord& rec = ctx.module(kRecordType);
    if (rec.ints[1] == 1) return ctx.refusedWithText(m.id, kAlreadyTaken, refusalText(Refusal::AlreadyClaimed));
    rec.ints[1] = 1;
    ctx.sendModule(kRecordType);
  });
}

}  // namespace gameserver
