/*
 * Ties four box item types to the bag's use hook and decides, when a box is used, whether it pays.
 * The give path stamps an expiry and an award type into the item's data; the open path reads both
 * back, picks the award row for the server day, checks the kind's condition and hands the prize
 * over. A refusal comes back to the bag as an error number, a success as an empty optional.
 */
#include "tools/gameserver/MysticalBox.h"

#include <algorithm>

#include "core/net/ScriptInit.h"
#include "qvgame/bag/model/constData/BagConst.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "tools/gameserver/GameServer.h"
#include "tools/gameserver/Recharge.h"
#include "tools/gameserver/Refusal.h"
#include "tools/gameserver/Tables.h"

namespace gameserver {

namespace {
using core::Value;
namespace MT = GameConsts::MODULE_TYPE;
namespace FD = game::BagConst::ITEM_FIELD_DATA_TYPE;
constexpr int64_t kNormalBag = GameConsts::PACKAGE_TYPE::PACKAGE_TYPE_NORMAL;
// The kind is the one-based place in kTypes, so 3030013 is kind 3; a type not listed gives 0.
int kindOf(int64_t type) {
  for (size_t i = 0; i < std::size(MysticalBox::kTypes); ++i)
    if (MysticalBox::kTypes[i] == type) return static_cast<int>(i) + 1;
  return 0;
}
}  // namespace

MysticalBox::MysticalBox(GameServer& server, Bag& bag, ItemShop& shop, const std::string& resRoot)
    : server_(server), bag_(bag), purse_(shop) {
  const std::string cfg = (resRoot.empty() ? core::ScriptInit::resRoot() : resRoot) + "/config/";
  table_ = tables::read(cfg + "MysticalTreasureData.txt", "MysticalTreasureData");
  for (int64_t type : kTypes)
    bag_.setUseHook(type, [this, type](FeatureContext& ctx) { return open(ctx, type); });
}

// A treasure_id is the award type times 10000 plus the first server day the row applies to. The
// row with the latest day not after serverDay wins: with ids 20001, 20005 and 20010, award type 2
// on day 7 gets 20005.
Value MysticalBox::award(int64_t itemType, int64_t awardType, int64_t serverDay) const {
  const Value rows = table_.get(itemType).get("rows");
  Value best;
  int64_t bestDay = 0;
  for (size_t i = 1; rows.isTable() && i <= rows.size(); ++i) {
    const Value row = rows.get(static_cast<int64_t>(i));
    const int64_t id = row.get("treasure_id").asInt(), day = id % 10000;
    // The rows need no order; of two with the same day the later one wins.
    if (id / 10000 != awardType || day > serverDay || (best.isTable() && day < bestDay)) continue;
    best = row;
    bestDay = day;
  }
  return best;
}

// A kind outside 1 to 4 also gives nothing.
std::optional<int64_t> MysticalBox::give(FeatureContext& ctx, int kind, int64_t seconds) {
  if (kind < 1 || kind > 4) return std::nullopt;
  const int64_t type = kTypes[kind - 1];
  // The award type is the server's draw among the types the table offers the box.
  std::vector<int64_t> offered;
  const Value rows = table_.get(type).get("rows");
  for (size_t i = 1; rows.isTable() && i <= rows.size(); ++i) {
    const int64_t t = rows.get(static_cast<int64_t>(i)).get("treasure_id").asInt() / 10000;
    if (std::find(offered.begin(), offered.end(), t) == offered.end()) offered.push_back(t);
  }
  // The draw is a rotation: offered types 1, 2, 3 come out as 1, 2, 3, 1. All kinds share the
  // counter, so a box of one kind moves the next draw of another.
  const int64_t awardType = offered.empty() ? 1 : offered[draws_++ % offered.size()];
  const int64_t expiry = ctx.nowMs / 1000 + seconds;
  return bag_.add(ctx, kNormalBag, type, {{FD::ITEM_FIELD_DATA_EXPIRE_TIME, expiry}, {FD::ITEM_FIELD_DATA_SECRET_BOX, awardType}},
                  bag_.holder(ctx.roleId) ? bag_.holder(ctx.roleId)->capacity : 40);
}

std::optional<int64_t> MysticalBox::open(FeatureContext& ctx, int64_t type) {
  const auto held = bag_.itemOf(ctx.roleId, kNormalBag, bag_.itemInUse());
  if (!held) return errorNo(Refusal::MysticalBoxNoAward);
  const Bag::Item& box = held->second;
  // An absent field reads as 0, so a box without an expiry counts as expired.
  const auto data = [&](int64_t key) {
    auto it = box.data.find(key);
    return it == box.data.end() ? int64_t{0} : it->second;
  };
  // The expiry second itself is already too late.
  if (data(FD::ITEM_FIELD_DATA_EXPIRE_TIME) <= ctx.nowMs / 1000) return errorNo(Refusal::MysticalBoxExpired);
  const Value row = award(type, data(FD::ITEM_FIELD_DATA_SECRET_BOX), GameServer::dayOfDate(server_.startDate(), ctx.nowMs));
  if (!row.isTable()) return errorNo(Refusal::MysticalBoxNoAward);
  ModuleRecord& deposit = ctx.module(MT::MODULE_TYPE_DEPOSIT);
  // The day's sum counts only under today's stamp; an older one is left from an earlier day.
  const int64_t today = deposit.ints[Recharge::kDate] == dayStamp(ctx.nowMs) ? deposit.ints[Recharge::kToday] : 0;
  const int64_t dailyCharge = row.get("daily_charge").asInt();
  switch (kindOf(type)) {
    case 2:
      if (deposit.ints[Recharge::kTotal] == 0 || today < dailyCharge) return errorNo(Refusal::MysticalBoxUnmet);
      break;
    case 3:
      // The diamonds need only be held; this check takes none.
      if (purse_.ingots(ctx.roleId) < row.get("gold").asInt()) return errorNo(Refusal::MysticalBoxUnmet);
      break;
    case 4:
      if (today < dailyCharge) return errorNo(Refusal::MysticalBoxUnmet);
      break;
    default:
      break;
  }
  // Paid last, once the conditions hold; a prize that cannot be given is refused.
  if (givePrize(ctx, bag_, purse_, row.get("item"), row.get("num"))) return errorNo(Refusal::MysticalBoxNoAward);
  return std::nullopt;
}

void MysticalBox::installGmCommand(const std::shared_ptr<Gm>& gm) {
  gm->addCommand("mysticalbox", [this](FeatureContext& ctx, const std::vector<std::string>& words) {
    const int kind = words.size() > 1 ? std::atoi(words[1].c_str()) : 1;
    // Text that is no number reads as 0, which makes the life one second.
    const int64_t seconds = words.size() > 2 ? std::max(1, std::atoi(words[2].c_str())) : kLifeSeconds;
    give(ctx, kind, seconds);
  });
}

}  // namespace gameserver
