/*
 * Trades sky-book fragments for awards, counting the runs in the role's module record. A claim
 * passes the price, the daily limit and the bag exchange in that order, and is counted only once
 * the exchange is done. The record is brought to the current day before each use, on entering as
 * well as on claiming.
 */
#include "tools/gameserver/SkyBook.h"

#include <vector>

#include "core/net/NetMessage.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "tools/gameserver/Bag.h"
#include "tools/gameserver/DailyTasks.h"
#include "tools/gameserver/GameServer.h"
#include "tools/gameserver/Refusal.h"

namespace gameserver {

// The price is not proportional: four awards cost 12, or 3 each, against 4 each for one or two.
// Zero marks a multiple such as 3 as refused.
int64_t SkyBook::fragmentsFor(int64_t multiple) {
  switch (multiple) {
    case 1: return 4;
    case 2: return 8;
    case 4: return 12;
    default: return 0;
  }
}

SkyBook::SkyBook(GameServer& server, Bag& bag) {
  auto today = [](FeatureContext& ctx) -> ModuleRecord& {
    ModuleRecord& r = ctx.module(kRecord);
    DailyTasks::toDay(r, DailyTasks::dayOf(ctx.nowMs));
    return r;
  };
  registrations_.addHandler(server, "commit_sky_book", [&bag, today](FeatureContext& ctx, const core::NetMessage& m) {
    const int64_t multiple = m.get("multiple").asInt();
    const int64_t need = fragmentsFor(multiple);
    if (need == 0) return ctx.refused(m.id, Refusal::BadCount);
    ModuleRecord& r = today(ctx);
    const int64_t done = r.ints.count(1) ? r.ints.at(1) : 0;
    if (done >= kRunsPerDay) return ctx.refused(m.id, Refusal::NoAttemptsLeft);
    // Gathers the ids of all fragment stacks, as the price may be spread over several; without a
    // bag the list stays empty.
    std::vector<int64_t> fragments;
    if (const auto h = bag.holder(ctx.roleId)) {
      auto bagItems = h->packages.find(GameConsts::PACKAGE_TYPE::PACKAGE_TYPE_NORMAL);
      if (bagItems != h->packages.end())
        for (const auto& [grid, item] : bagItems->second)
          if (item.type == kFragment) fragments.push_back(item.id);
    }
    switch (bag.exchange(ctx, fragments, {{kFragment, need}}, kAward, multiple)) {
      case Bag::Exchange::Done: break;
      case Bag::Exchange::NoRoom: return ctx.refused(m.id, Refusal::BagFull);
      default: return ctx.refused(m.id, Refusal::TooFewMaterials);
    }
    // Reached only after a done exchange, so a full bag costs no attempt. A claim at four times
    // still counts as one run.
    r.ints[1] = done + 1;
    ctx.sendModule(kRecord);
  });
  registrations_.addEnterHook(server, [today](FeatureContext& ctx) {
    today(ctx);
    ctx.sendModule(kRecord);
  });
}

}  // namespace gameserver
