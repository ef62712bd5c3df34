// Boss corpse digging on the stand-in game server: who may dig which corpse,
// from where and how often, what a dig yields and who hears of it.
#include <gtest/gtest.h>

#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "tools/gameserver/Dig.h"
#include "tools/gameserver/GameServer.h"
#include "tools/gameserver/World.h"

namespace {

using core::Value;
using gameserver::Dig;
using gameserver::ModuleRecord;
using gameserver::Refusal;
using gameserver::World;
using Cell = World::Cell;

constexpr int64_t kT0 = 1'767'225'600'000;
constexpr int64_t kBoss = 1020301;  // its row carries the dig flag
constexpr int64_t kWolf = 1020101;  // an ordinary monster

class DigTest : public ::testing::Test {
 protected:
  World w{CLIENT_RES_DIR};
  struct Sent {
    int connection;
    std::string name;
    std::vector<Value> args;
  };
  std::vector<Sent> sent;
  std::map<int64_t, std::vector<std::pair<int64_t, int64_t>>> granted;  // role -> items
  int64_t now = kT0;

  void SetUp() override {
    w.grantItem = [this](World::Player& p, int64_t item, int64_t count) -> std::optional<std::string> {
      granted[p.roleId].emplace_back(item, count);
      return std::nullopt;
    };
  }
  World::Player& enter(int connection, int64_t role, Cell at) {
    w.describe(connection, "角色" + std::to_string(role), 11, 1);
    w.enter(connection, role, 4242, 102, 1, at, [this, connection](const std::string& n, const std::vector<Value>& a) {
      sent.push_back({connection, n, a});
    });
    return *w.mutablePlayer(connection);
  }
  // The first monster of a type on the field, dead at `at` a moment ago.
  World::Monster& corpse(int64_t type, Cell at) {
    for (World::Monster& m : w.mutableMap(102)->monsters) {
      if (m.monsterType != type) continue;
      m.cell = m.home = at;
      m.alive = false;
      m.hp = 0;
      m.goneAtMs = now + Dig::kCorpseMs;
      m.respawnAtMs = now + 300000;
      return m;
    }
    throw std::runtime_error("no such monster on the field");
  }
  std::vector<Sent> of(const std::string& name, int connection) const {
    std::vector<Sent> out;
    for (const Sent& s : sent)
      if (s.name == name && s.connection == connection) out.push_back(s);
    return out;
  }
};

TEST_F(DigTest, OnlyALyingDiggableCorpseWithinTwoCellsMayBeDugOncePerPlayerTwentyTimesADay) {
  World::Monster& boss = corpse(kBoss, {20, 20});
  World::Monster& wolf = corpse(kWolf, {30, 20});
  World::Player& p = enter(1, 7, {22, 20});
  ModuleRecord record;
  struct Case {
    const char* what;
    int64_t id;
    Cell at;
    int64_t usedToday;
    Refusal want;
  };
  const Case cases[] = {
      {"an ordinary monster's corpse", wolf.actorId, {30, 21}, 0, Refusal::NotDiggable},
      {"no such actor", 4242, {22, 20}, 0, Refusal::UnknownTarget},
      {"three cells away", boss.actorId, {23, 20}, 0, Refusal::TooFar},
      {"the day's digs used", boss.actorId, {22, 20}, Dig::kDailyDigs, Refusal::DigsUsedUp},
      {"two cells away with one dig left", boss.actorId, {22, 18}, Dig::kDailyDigs - 1, Refusal::None},
      {"the same corpse again", boss.actorId, {21, 20}, 0, Refusal::DugAlready},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    p.cell = c.at;
    record.ints[Dig::kCountKey] = c.usedToday;
    EXPECT_EQ(Dig::dig(w, p, c.id, record, now), c.want);
  }
  EXPECT_EQ(record.ints[Dig::kCountKey], 0) << "a refusal counts nothing";

  p.alive = false;
  EXPECT_EQ(Dig::dig(w, p, boss.actorId, record, now), Refusal::Dead);
  p.alive = true;

  // A living boss, or a corpse that has gone, cannot be dug.
  World::Player& q = enter(2, 8, {21, 21});
  ModuleRecord other;
  now = boss.goneAtMs;
  EXPECT_EQ(Dig::dig(w, q, boss.actorId, other, now), Refusal::NotDiggable);
  boss.alive = true;
  EXPECT_EQ(Dig::dig(w, q, boss.actorId, other, now - 1), Refusal::NotDiggable);
}

TEST_F(DigTest, ADigYieldsTheSureItemsCountsTheDayAndTellsWhoSeesTheCorpseWhoDugIt) {
  World::Monster& boss = corpse(kBoss, {20, 20});
  World::Player& p = enter(1, 7, {21, 20});
  World::Player& q = enter(2, 8, {19, 20});
  ModuleRecord rp, rq;
  ASSERT_EQ(Dig::dig(w, p, boss.actorId, rp, now), Refusal::None);
  EXPECT_EQ(rp.ints[Dig::kCountKey], 1);
  // Drop table 103: two sure entries (3 of 4010002 and one 3010002); the 30 % ones are not given.
  const std::vector<std::pair<int64_t, int64_t>> sure = {{4010002, 3}, {3010002, 1}};
  EXPECT_EQ(granted[7], sure);
  ASSERT_EQ(of("grub_info", 2).size(), 1u) << "the other player sees the corpse";
  EXPECT_EQ(of("grub_info", 2)[0].args[0].asInt(), boss.actorId);
  ASSERT_EQ(of("grub_info", 2)[0].args[1].size(), 1u);
  EXPECT_EQ(of("grub_info", 2)[0].args[1].get(1).asInt(), 7);

  sent.clear();
  ASSERT_EQ(Dig::dig(w, q, boss.actorId, rq, now), Refusal::None);
  ASSERT_EQ(of("grub_info", 1).size(), 1u);
  EXPECT_EQ(of("grub_info", 1)[0].args[1].size(), 2u) << "both diggers are listed";

  // A full bag keeps the corpse and the day's count as they were.
  World::Player& r = enter(3, 9, {20, 21});
  ModuleRecord rr;
  w.grantItem = [](World::Player&, int64_t, int64_t) -> std::optional<std::string> { return "背包已满"; };
  EXPECT_EQ(Dig::dig(w, r, boss.actorId, rr, now), Refusal::BagFull);
  EXPECT_EQ(rr.ints[Dig::kCountKey], 0);
}

// The digger carries the digging status for the dig's time: everyone who sees
// the digger hears the status flag and then its record naming the corpse; a
// refused dig puts nothing on the player.
TEST_F(DigTest, ADiggerCarriesTheDiggingStatusNamingTheCorpse) {
  constexpr int kGrub = 8;  // the digging status
  World::Monster& boss = corpse(kBoss, {20, 20});
  World::Player& p = enter(1, 7, {21, 20});
  enter(2, 8, {19, 20});
  ModuleRecord rp;
  p.cell = {25, 20};
  ASSERT_EQ(Dig::dig(w, p, boss.actorId, rp, now), Refusal::TooFar);
  EXPECT_TRUE(p.statusUntilMs.empty());
  EXPECT_TRUE(of("status_info", 2).empty());

  p.cell = {21, 20};
  sent.clear();
  ASSERT_EQ(Dig::dig(w, p, boss.actorId, rp, now), Refusal::None);
  ASSERT_TRUE(p.statusUntilMs.count(kGrub));
  EXPECT_EQ(p.statusUntilMs[kGrub], now + Dig::kDiggingMs);
  for (int watcher : {1, 2}) {
    SCOPED_TRACE(watcher);
    std::vector<std::string> order;
    for (const auto& m : sent)
      if (m.connection == watcher && (m.name == "status_mask" || m.name == "status_info")) order.push_back(m.name);
    EXPECT_EQ(order, (std::vector<std::string>{"status_mask", "status_info"}));
    const auto mask = of("status_mask", watcher);
    ASSERT_EQ(mask.size(), 1u);
    EXPECT_EQ(mask[0].args[0].asInt(), 7);
    EXPECT_EQ(mask[0].args[1].get(1).asInt() & (int64_t{1} << kGrub), int64_t{1} << kGrub);
    const auto info = of("status_info", watcher);
    ASSERT_EQ(info.size(), 1u);
    const auto& a = info[0].args;
    EXPECT_EQ(a[0].asInt(), 7) << "the digger";
    EXPECT_EQ(a[1].asInt(), kGrub);
    EXPECT_EQ(a[7].asInt(), boss.actorId) << "its state names the dug corpse";
    EXPECT_EQ(a[8].asInt(), now + Dig::kDiggingMs) << "when it ends";
  }
}

}  // namespace
