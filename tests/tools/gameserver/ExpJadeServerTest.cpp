// The stand-in's experience pool and jades judge as a real server does: the
// pool's claim by the server's own VIP level and pool of today, whatever the
// client believes; a refusal is told once, in words, and moves nothing.
#include <gtest/gtest.h>

#include "qvgame/global/model/constData/GameConsts.h"
#include "support/Probe.h"
#include "tools/gameserver/Bag.h"
#include "tools/gameserver/ExpJade.h"
#include "tools/gameserver/Recharge.h"
#include "tools/gameserver/Refusal.h"

namespace {

using core::Value;
using gameserver::ExpJade;
using gameserver::Refusal;
namespace MT = GameConsts::MODULE_TYPE;
Value L(int64_t v) { return Value(static_cast<long long>(v)); }

class ExpJadeServerTest : public ::testing::Test {
 protected:
  // The server thread stops before the features it calls are destroyed.
  void TearDown() override { server.stop(); }
  void SetUp() override {
    server.setClockMillis(kNow);
    server.start();
    server.addRole("hero", {0, "hero", 11, 60, 1});
    hero = server.roles("hero").at(0).id;
    jade.vipOf = [this](int64_t) { return vip; };
  }
  // The system texts told so far.
  static std::vector<int64_t> texts(const nettest::Probe& p) {
    std::vector<int64_t> out;
    for (const auto& m : p.got)
      if (m.name() == "system_msg") out.push_back(m.values.at(0).asInt());
    return out;
  }
  int64_t pool() { return server.module(hero, MT::MODULE_TYPE_EXP_ITME).value_or(gameserver::ModuleRecord{}).ints[1]; }
  std::pair<int64_t, int64_t> levelAndExp() {
    std::pair<int64_t, int64_t> out;
    server.withWorld([&](gameserver::World& w) {
      if (const auto* p = w.playerByRole(hero)) out = {p->level, p->exp};
    });
    return out;
  }
  static constexpr int64_t kNow = 1'767'225'600'000;
  gameserver::GameServer server;
  gameserver::Bag bag{server};
  ExpJade jade{server, bag};
  int64_t hero = 0, vip = 0;
};

TEST_F(ExpJadeServerTest, ThePoolsClaimIsJudgedByTheServersVipAndTodaysPool) {
  nettest::Probe h;
  ASSERT_NO_FATAL_FAILURE(h.enter(server, "hero", hero));
  struct Case {
    const char* what;
    int64_t vip, pooled;
    bool yesterday;           // the pool was stored on the day before
    int64_t text;             // 0: paid
  } cases[] = {
      {"below VIP 2, whatever the client was told", 1, 5000, false, gameserver::refusalText(Refusal::VipTooLow)},
      {"an empty pool", 2, 0, false, gameserver::refusalText(Refusal::ExpPoolEmpty)},
      {"yesterday's pool is gone", 3, 5000, true, gameserver::refusalText(Refusal::ExpPoolEmpty)},
      {"VIP 2 with today's pool", 2, 5000, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    vip = c.vip;
    gameserver::ModuleRecord rec;
    rec.ints = {{0, gameserver::dayStamp(kNow - (c.yesterday ? 86'400'000 : 0))}, {1, c.pooled}};
    server.setModule(hero, MT::MODULE_TYPE_EXP_ITME, rec);
    const auto before = levelAndExp();
    const size_t told = texts(h).size(), records = h.seen("module_info");
    h.send("get_expitem_pool_exp", {});
    if (c.text) {
      ASSERT_TRUE(h.pumpUntil([&] { return texts(h).size() > told; }, 10));
      EXPECT_EQ(texts(h).size(), told + 1) << "one tip";
      EXPECT_EQ(texts(h).back(), c.text);
      EXPECT_EQ(levelAndExp(), before) << "a refusal gives nothing";
      if (!c.yesterday) EXPECT_EQ(pool(), c.pooled) << "a refusal keeps the pool";
    } else {
      ASSERT_TRUE(h.pumpUntil([&] { return h.seen("module_info") > records; }, 10));
      EXPECT_EQ(pool(), 0);
      const auto after = levelAndExp();
      EXPECT_TRUE(after.first > before.first || after.second == before.second + c.pooled);
      EXPECT_EQ(texts(h).size(), told);
    }
  }
}

// A jade that is not the role's is refused with the jade's own text, told once.
TEST_F(ExpJadeServerTest, AJadeRefusalIsToldOnce) {
  nettest::Probe h;
  ASSERT_NO_FATAL_FAILURE(h.enter(server, "hero", hero));
  h.send("take_item_exp", {L(0), Value::array({L(424242)})});
  ASSERT_TRUE(h.pumpUntil([&] { return !texts(h).empty(); }, 10));
  h.pumpUntil([] { return false; }, 0.2);
  EXPECT_EQ(texts(h), std::vector<int64_t>{ExpJade::kText + 1});
}

}  // namespace
