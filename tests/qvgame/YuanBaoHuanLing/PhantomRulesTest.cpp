// The ingot phantom's gate (job changes or VIP, either suffices), the gate's
// text, and how many drops an ingot increase gives the drop effect.
#include <gtest/gtest.h>

#include "qvgame/YuanBaoHuanLing/YuanBaoHuanLingController.h"

namespace {

using core::Value;
using C = game::YuanBaoHuanLingController;

Value row(int64_t jobChanges, int64_t vip) {
  return Value::table({{"req_turnpost_times", static_cast<long long>(jobChanges)}, {"req_vip_level", static_cast<long long>(vip)}});
}

TEST(PhantomRulesTest, EitherRequirementOpensTheGate) {
  const struct {
    int64_t needJobs, needVip, jobs, vip;
    bool met;
  } cases[] = {
      {0, 0, 0, 0, true},  {2, 0, 1, 9, false}, {2, 0, 2, 0, true}, {0, 3, 9, 2, false},
      {0, 3, 0, 3, true},  {2, 1, 0, 1, true},  {2, 1, 2, 0, true}, {2, 1, 1, 0, false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(C::gateMet(row(c.needJobs, c.needVip), c.jobs, c.vip), c.met)
        << c.needJobs << "/" << c.needVip << " with " << c.jobs << "/" << c.vip;
  EXPECT_EQ(C::gateText(row(2, 1)), "转职2次或VIP1");
  EXPECT_EQ(C::gateText(row(2, 1), "可激活"), "转职2次可激活或VIP1可激活");
  EXPECT_EQ(C::gateText(row(0, 0)), "");
}

TEST(PhantomRulesTest, IngotIncreasesGiveHundredsOrSingleDrops) {
  const struct {
    int64_t increase, drops;
  } cases[] = {{1, 1}, {99, 99}, {100, 1}, {199, 1}, {250, 2}, {5000, 50}, {0, 0}, {-30, 0}};
  for (const auto& c : cases) EXPECT_EQ(C::effectDropCount(c.increase), c.drops) << c.increase;
}

}  // namespace

#include <cstdlib>
#include <set>

#include "core/base/Class.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/global/model/constData/GameConsts.h"

namespace {

// The effect's drops are the effect's own: numbered from 100000 every time,
// at most 16, around the boss's cell; a fall of the count places none.
TEST(PhantomRulesTest, TheIngotEffectNumbersItsOwnDropsFromItsOwnBase) {
  auto& me = game::MainPlayData::instance();
  const int64_t info = GameConsts::MODULE_TYPE::MODULE_TYPE_GHOST_INFO;
  auto phantom = core::create<game::YuanBaoHuanLingController>(0);
  me.setLocalModuleInfo(info, 1, Value(250));
  phantom->checkIngots(9001, 10, 20);
  ASSERT_EQ(phantom->effectDrops().size(), 2u);
  EXPECT_EQ(phantom->effectDrops()[0].mapitem_id, 100000);
  EXPECT_EQ(phantom->effectDrops()[1].mapitem_id, 100001);
  EXPECT_EQ(phantom->effectDrops()[0].idDroper, 9001);
  EXPECT_EQ(std::make_pair(phantom->effectDrops()[0].x, phantom->effectDrops()[0].y), std::make_pair(12, 22))
      << "the first drop lies at the ring's corner (+2, +2)";
  EXPECT_EQ(std::make_pair(phantom->effectDrops()[1].x, phantom->effectDrops()[1].y), std::make_pair(11, 22));
  const Value shown = phantom->effectDrops()[0].record(5000);
  EXPECT_EQ(shown.get("idOwner").asInt(), 1) << "nobody's drop: the player's pickup leaves it alone";
  EXPECT_EQ(shown.get("ownerTimeout").asNumber(), 6000);
  EXPECT_TRUE(shown.get("isfly").truthy());
  me.setLocalModuleInfo(info, 1, Value(5250));
  phantom->checkIngots(9002, 0, 0);
  ASSERT_EQ(phantom->effectDrops().size(), 16u) << "at most sixteen drops";
  EXPECT_EQ(phantom->effectDrops()[0].mapitem_id, 100000) << "every effect starts again at its own base";
  // The sixteen cells are the ring at distance 2, each once.
  std::set<std::pair<int, int>> cells;
  for (const auto& d : phantom->effectDrops()) {
    EXPECT_EQ(std::max(std::abs(d.x), std::abs(d.y)), 2) << d.x << "," << d.y;
    cells.insert({d.x, d.y});
  }
  EXPECT_EQ(cells.size(), 16u);
  // A count that fell: no drops, a new base, the effect still counted.
  me.setLocalModuleInfo(info, 1, Value(100));
  phantom->checkIngots(9003, 0, 0);
  EXPECT_TRUE(phantom->effectDrops().empty());
  EXPECT_EQ(phantom->effects(), 3);
  me.setLocalModuleInfo(info, 1, Value(199));
  phantom->checkIngots(9004, 0, 0);
  EXPECT_EQ(phantom->effectDrops().size(), 16u) << "99 more from the new base of 100 give 99 drops, sixteen placed";
  me.setModuleInfoToNil(info);
}

}  // namespace
