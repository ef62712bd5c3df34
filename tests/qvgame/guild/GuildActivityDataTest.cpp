// The guild boss ladder's walk and the pass-prize states by the claimed
// bits and the joining time; the red-packet store's pruning and the packet
// to grab; the merged record list; the red-packet amount's cap.
#include "qvgame/guild/model/GuildActivityData.h"

#include <gtest/gtest.h>

#include "core/base/Runtime.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/guild/view/GuildActivityViews.h"

namespace {

using game::GuildBossStore;
using game::kPrizeClaimable;
using game::kPrizeClaimed;
constexpr int64_t kRows = 21;

GuildBossStore ladder(std::initializer_list<std::pair<int64_t, int64_t>> idKill) {
  GuildBossStore s;
  for (auto [id, kill] : idKill) s.store({id, 0, kill});
  return s;
}

TEST(GuildBossStoreTest, TheWalkStopsAtTheFirstMissingRecord) {
  struct Case {
    const char* what;
    GuildBossStore store;
    int64_t cur, next;
  };
  const Case cases[] = {
      {"no records", ladder({}), 0, 1},
      {"three of five killed", ladder({{1, 10}, {2, 20}, {3, 30}, {4, 0}, {5, 0}}), 3, 4},
      {"a gap at 3", ladder({{1, 10}, {2, 0}, {4, 40}}), 1, 2},
      {"all walked killed", ladder({{1, 10}, {2, 20}}), 2, 2},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.store.curKillBoss(), c.cur) << c.what;
    EXPECT_EQ(c.store.nextKillBoss(), c.next) << c.what;
  }
}

TEST(GuildBossStoreTest, PrizeStatesFollowTheClaimedBitsAndTheJoiningTime) {
  const GuildBossStore s = ladder({{1, 100}, {2, 300}, {3, 500}, {4, 0}});
  const int64_t joined = 200;
  struct Case {
    int64_t id, bits;
    std::optional<int> state;
  };
  const Case cases[] = {
      {1, 0, std::nullopt},           // killed before the player joined
      {2, 0, kPrizeClaimable},        // killed after
      {3, 0b100, kPrizeClaimed},      // bit id - 1 set
      {2, 0b100, kPrizeClaimable},    // another boss's bit
      {1, 0b1, kPrizeClaimed},        // claimed wins over the joining time
      {4, 0, std::nullopt},           // alive
      {4, 0b1000, kPrizeClaimed},     // a set bit reads claimed whatever the boss
      {22, int64_t{1} << 21, std::nullopt},  // beyond the table's bits
  };
  for (const Case& c : cases)
    EXPECT_EQ(s.prizeState(c.id, c.bits, kRows, joined), c.state) << "boss " << c.id << " bits " << c.bits;
  EXPECT_EQ(s.claimable(0, kRows, joined), 2);
  EXPECT_EQ(s.claimable(0b110, kRows, joined), std::nullopt);
}

TEST(GuildBossStoreTest, TheBadgeWantsAGuildAndAPrizeOrAFightLeft) {
  const GuildBossStore s = ladder({{1, 300}, {2, 0}});
  EXPECT_FALSE(s.badge(false, 3, 0, kRows, 0));
  EXPECT_TRUE(s.badge(true, 0, 0, kRows, 0)) << "boss 1's prize";
  EXPECT_FALSE(s.badge(true, 0, 0b1, kRows, 0));
  EXPECT_TRUE(s.badge(true, 1, 0b1, kRows, 0)) << "a fight left";
}

TEST(GuildBossStoreTest, AMissingBossIsNoRecordAndRankingsSortByDamage) {
  GuildBossStore s = ladder({{1, 0}});
  EXPECT_EQ(s.record(7), nullptr);
  EXPECT_EQ(s.killTime(7), 0);
  s.storeRank({1, {5, 6, 7}, {10, 30, 20}});
  const auto r = s.rankSorted(1);
  ASSERT_EQ(r.size(), 3u);
  EXPECT_EQ(r[0], (std::pair<int64_t, int64_t>{6, 30}));
  EXPECT_EQ(r[2].first, 5);
  EXPECT_TRUE(s.rankSorted(2).empty());
}

game::GuildRedPaper packet(int64_t id, int64_t timeout, int64_t remainNum = 2, int64_t remainGold = 100,
                           std::vector<int64_t> takers = {}) {
  game::GuildRedPaper p;
  p.id = id;
  p.timeout = timeout;
  p.remain_num = remainNum;
  p.remain_gold = remainGold;
  p.total_num = 3;
  p.take_userid = std::move(takers);
  return p;
}

TEST(GuildRedPaperStoreTest, PruningKeepsOnlyPacketsThePlayerMayStillGrab) {
  constexpr int64_t me = 9;
  game::GuildRedPaperStore s;
  s.store(packet(7, 1000), me, 500);
  s.store(packet(5, 1000), me, 500);
  EXPECT_EQ(s.minOpenId(me, 500), 5);
  EXPECT_FALSE(s.removable(5, me, 1000)) << "open at its timeout";
  EXPECT_TRUE(s.removable(5, me, 1001));
  EXPECT_EQ(s.minOpenId(me, 1001), std::nullopt) << "readers apply the expiry themselves";
  s.store(packet(5, 1000, 1, 50, {me}), me, 500);
  EXPECT_EQ(s.get(5), nullptr) << "grabbed by the player";
  EXPECT_EQ(s.minOpenId(me, 500), 7);
  s.store(packet(8, 1000, 0, 0), me, 500);
  EXPECT_EQ(s.get(8), nullptr) << "no share left";
  EXPECT_FALSE(s.removable(42, me, 500)) << "an unknown id";
}

// Packets from a hostile burst: each arrival judges its own packet only, the
// store keeps a bounded number (the oldest ids give way), and of a packet's
// takers only whether the player is among them is kept.
TEST(GuildRedPaperStoreTest, TheStoreIsBoundedAndKeepsNoTakerLists) {
  constexpr int64_t me = 9;
  game::GuildRedPaperStore s;
  std::vector<int64_t> takers(5000);
  for (size_t i = 0; i < takers.size(); ++i) takers[i] = 100 + static_cast<int64_t>(i);
  const int64_t n = 3 * static_cast<int64_t>(game::GuildRedPaperStore::kMaxPackets);
  for (int64_t id = 1; id <= n; ++id) s.store(packet(id, 1000, 2, 100, takers), me, 500);
  EXPECT_EQ(s.all().size(), game::GuildRedPaperStore::kMaxPackets);
  EXPECT_EQ(s.get(1), nullptr);
  ASSERT_NE(s.get(n), nullptr);
  EXPECT_TRUE(s.get(n)->take_userid.empty());
  EXPECT_FALSE(s.removable(n, me, 500));
  takers.push_back(me);
  s.store(packet(n, 1000, 2, 100, takers), me, 500);
  EXPECT_EQ(s.get(n), nullptr) << "grabbed by the player";
  EXPECT_EQ(s.minOpenId(me, 500), n - static_cast<int64_t>(game::GuildRedPaperStore::kMaxPackets) + 1);
}

TEST(GuildRedPaperStoreTest, RecordsMergePairByPairFromTheNewest) {
  using R = game::GuildRedRecord;
  const std::vector<R> sent = {{true, "s1", 1}, {true, "s2", 2}, {true, "s3", 3}};
  const std::vector<R> taken = {{false, "t1", 4}};
  std::vector<std::string> names;
  for (const R& r : game::GuildRedPaperStore::merge(sent, taken, 10)) names.push_back(r.user_name);
  EXPECT_EQ(names, (std::vector<std::string>{"s1", "s2", "t1", "s3"}));
  names.clear();
  for (const R& r : game::GuildRedPaperStore::merge(sent, taken, 1)) names.push_back(r.user_name);
  EXPECT_EQ(names, (std::vector<std::string>{"t1", "s3"})) << "the limit is tested before each pair";
}

// Only unbound ingots can go into a packet, so bound ones do not raise the cap.
TEST(GuildRedPaperStoreTest, TheAmountIsCappedByTheUnboundIngotsTheCheckCounts) {
  core::Runtime::rebuild();
  auto& me = game::MainPlayData::instance();
  me.setAttr("gold", core::Value(int64_t{150}));
  me.setAttr("bindGold", core::Value(int64_t{5000}));
  EXPECT_EQ(game::guild_redpaper::amountCap(), 150);
  const std::string line = game::guild_redpaper::recordLine({true, "<font color='#ff0000'>x</font>", 200});
  EXPECT_EQ(line.find("<font"), std::string::npos) << line;
  EXPECT_NE(line.find("&lt;font"), std::string::npos) << line;
  EXPECT_NE(line.find("发了200元宝"), std::string::npos) << line;
}

}  // namespace
