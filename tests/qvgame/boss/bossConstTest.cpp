// The boss maps' entry conditions by kind (level, VIP, kill-god, star lodge,
// official rank, personal boss), the map without a row, the costs with the
// waiver, and the shared tables the boss NPCs read.
#include <gtest/gtest.h>

#include "qvgame/boss/constData/bossConst.h"

namespace {

using core::Value;
namespace bc = game::bossConst;
// The rules in bossConst are tried as plain functions, without a window or a running game.
// getNeedLevel takes a map's row and a Facts value holding all it may know of the player, and
// answers with a plain text, a coloured one, whether the entry is met and a tip. getNeedItem does
// the same for the cost, with the bag replaced by a counting function. The last test pins entries
// of the shared NPC tables, whose order and positions matter to their readers.
Value L(int64_t n) { return Value(static_cast<long long>(n)); }

// The two trailing parameters matter to personal bosses, so rows of other kinds leave them at 0.
Value row(int64_t type, int64_t reqLevel, int64_t min, int64_t touzi = 0, int64_t stage = 0) {
  return Value::table({{"type", L(type)},
                       {"req_level", L(reqLevel)},
                       {"min_condition", L(min)},
                       {"min_touzi", L(touzi)},
                       {"req_stage", L(stage)}});
}

// The player starts with no card and no plan, at personal stage 1. Both functions are set here so
// that a personal row always has something to ask.
bc::Facts facts(int64_t allLevel) {
  bc::Facts f;
  f.allLevel = allLevel;
  f.personalStage = 1;
  f.hasCard = [](int64_t) { return false; };
  f.hasPlan = [](int64_t) { return false; };
  return f;
}

// Reads the colour of the condition's text, which can be green while the entry as a whole is not
// met.
bool green(const std::string& s) { return s.find("#00ff00") != std::string::npos; }

TEST(bossConstTest, AMapWithoutARowIsNeverMet) {
  const bc::Level l = bc::getNeedLevel(Value(), facts(99999));
  EXPECT_FALSE(l.met);
  EXPECT_EQ(l.plain, "");
  EXPECT_EQ(l.coloured, "");
}

TEST(bossConstTest, TheLevelIsAlwaysTheCombinedLevel) {
  // The combined level puts reincarnations in the thousands: 1000 is written as one reincarnation,
  // and 999 falls one short of it.
  EXPECT_EQ(bc::getNeedLevel(row(0, 1000, 0), facts(999)).plain, "1转");
  EXPECT_FALSE(bc::getNeedLevel(row(0, 1000, 0), facts(999)).met);
  EXPECT_EQ(bc::getNeedLevel(row(0, 999, 0), facts(1001)).plain, "999级");
  EXPECT_TRUE(bc::getNeedLevel(row(0, 999, 0), facts(1001)).met) << "one reincarnation meets every level below 1000";
}

TEST(bossConstTest, EachKindAddsItsOwnCondition) {
  // textGreen follows the kind's own condition, while met also needs the level: VIP 5 of 5 at
  // level 70 of 80 is green but not met. A star lodge condition packs two numbers, 2 * 10000 + 35
  // being kind 2 at level 35. A higher kind passes at any level, so kind 3 at level 1 is enough,
  // while kind 2 at 34 is not.
  struct Case {
    const char* what;
    Value rec;
    int64_t allLevel, vip, killGod, official, lodgeKind, lodgeLevel;
    std::string plain;
    bool textGreen, met;
    std::string tip;
  } cases[] = {
      {"VIP below", row(bc::TYPE_VIP, 80, 5), 90, 4, 0, 0, 0, 0, "vip5", false, false, bc::VIP_TIP},
      {"VIP met, level short", row(bc::TYPE_VIP, 80, 5), 70, 5, 0, 0, 0, 0, "vip5", true, false, ""},
      {"kill-god short", row(bc::TYPE_KILL_GOD, 3000, 25), 3000, 0, 24, 0, 0, 0, "杀神3阶", false, false, ""},
      {"kill-god met, level short", row(bc::TYPE_KILL_GOD, 3000, 25), 2999, 0, 25, 0, 0, 0, "杀神3阶", true, false, ""},
      {"kill-god and level met", row(bc::TYPE_KILL_GOD, 3000, 25), 3000, 0, 25, 0, 0, 0, "杀神3阶", true, true, ""},
      {"star lodge: a higher kind", row(bc::TYPE_STAR_LODGE, 0, 2 * 10000 + 35), 1, 0, 0, 0, 3, 1, "南方朱雀星宿4阶",
       true, true, ""},
      {"star lodge: the kind at 35", row(bc::TYPE_STAR_LODGE, 0, 2 * 10000 + 35), 1, 0, 0, 0, 2, 35, "南方朱雀星宿4阶",
       true, true, ""},
      {"star lodge: the kind at 34", row(bc::TYPE_STAR_LODGE, 0, 2 * 10000 + 35), 1, 0, 0, 0, 2, 34, "南方朱雀星宿4阶",
       false, false, ""},
      {"official rank short", row(bc::TYPE_OFFICIAL, 0, 3), 1, 0, 0, 2, 0, 0, "", false, false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    bc::Facts f = facts(c.allLevel);
    f.vip = c.vip;
    f.killGod = c.killGod;
    f.official = c.official;
    f.lodgeKind = c.lodgeKind;
    f.lodgeLevel = c.lodgeLevel;
    const bc::Level l = bc::getNeedLevel(c.rec, f);
    // The wording for an official rank is not compared, so that row's empty plain is no
    // expectation; its colour, met and tip still are.
    if (c.rec.get("type").asInt() != bc::TYPE_OFFICIAL) EXPECT_EQ(l.plain, c.plain);
    EXPECT_EQ(green(l.coloured), c.textGreen) << l.coloured;
    EXPECT_EQ(l.met, c.met);
    // Among these cases only a VIP level too low brings a tip; a level too low leaves it empty.
    EXPECT_EQ(l.tip, c.tip);
  }
}

TEST(bossConstTest, PersonalBossesGoByStageCardAndPlan) {
  bc::Facts f = facts(100);
  // The functions capture these flags by reference, so flipping one later changes the answer
  // without building new facts.
  bool card2 = false, plan3 = false;
  f.hasCard = [&](int64_t c) { return c == 2 && card2; };
  f.hasPlan = [&](int64_t p) { return p == 3 && plan3; };
  // Another stage: the level texts, never met.
  bc::Level other = bc::getNeedLevel(row(bc::TYPE_PERSONAL, 60, 0, 0, 2), f);
  // The row belongs to stage 2 and the player is at stage 1, so level 100 against 60 does not
  // help.
  EXPECT_FALSE(other.met);
  EXPECT_EQ(other.plain, "60级");
  // A month card.
  EXPECT_EQ(bc::getNeedLevel(row(bc::TYPE_PERSONAL, 60, 2, 0, 1), f).plain, "月卡");
  EXPECT_FALSE(bc::getNeedLevel(row(bc::TYPE_PERSONAL, 60, 2, 0, 1), f).met);
  // The row's min_condition of 2 is the card number asked for, so this flag alone turns the
  // answer.
  card2 = true;
  EXPECT_TRUE(bc::getNeedLevel(row(bc::TYPE_PERSONAL, 60, 2, 0, 1), f).met);
  // A week card and a plan: the plan decides.
  const bc::Level both = bc::getNeedLevel(row(bc::TYPE_PERSONAL, 60, 1, 3, 0), f);
  EXPECT_EQ(both.plain, "杀戮投资");
  EXPECT_FALSE(both.met);
  // Card 1 is still not held, yet the entry is now met: where a row names both, the plan replaces
  // the card instead of adding to it.
  plan3 = true;
  EXPECT_TRUE(bc::getNeedLevel(row(bc::TYPE_PERSONAL, 60, 1, 3, 0), f).met);
  // A personal row naming no plan asks the first one.
  EXPECT_EQ(bc::getPersonConf(9190101).get("min_touzi").asInt(), 0) << "a row asking none";
  EXPECT_TRUE(bc::getPersonConf(1).isNil()) << "no row";
  // Nothing asked: the level alone.
  EXPECT_TRUE(bc::getNeedLevel(row(bc::TYPE_PERSONAL, 60, 0, 0, 0), f).met);
  // Level 100 against 160: with no card or plan asked, the level still decides.
  EXPECT_FALSE(bc::getNeedLevel(row(bc::TYPE_PERSONAL, 160, 0, 0, 0), f).met);
}

TEST(bossConstTest, TheWaiverMakesTheEntryFreeAndBothCostsArePaid) {
  const Value items = Value::table({{"req_itemtype", L(5190002)}, {"req_itemtype_num", L(3)}});
  // The bag holds one of whatever is asked, which is short of the three in the row.
  const auto one = [](int64_t) { return int64_t{1}; };
  // 200 against 100 waives the cost, while the equal pair below does not. The count drops to 0 as
  // well, so a caller that takes count items takes none.
  const bc::Need waived = bc::getNeedItem(items, one, 0, 200, 100);
  EXPECT_NE(waived.text.find("(1/0)"), std::string::npos) << waived.text;
  EXPECT_TRUE(waived.enough);
  EXPECT_EQ(waived.count, 0);
  const bc::Need due = bc::getNeedItem(items, one, 0, 100, 100);
  EXPECT_NE(due.text.find("(1/3)"), std::string::npos) << due.text;
  EXPECT_FALSE(due.enough);
  EXPECT_EQ(due.count, 3);
  const Value coins = Value::table({{"req_money", L(5000)}});
  EXPECT_EQ(bc::getNeedItem(coins, one, 0, 200, 100).text, "0金币");
  EXPECT_TRUE(bc::getNeedItem(coins, one, 0, 200, 100).enough);
  // The price is written as the number formatter writes it.
  struct Price {
    int64_t coins;
    const char* text;
  };
  // The coins held are 4999, one short of the smallest price, so all three prices are refused. The
  // text shortens large sums: 120000 becomes 12 units of ten thousand, 150000000 becomes 1.5 of a
  // hundred million.
  for (const Price& p : {Price{5000, "5000金币"}, Price{120000, "12万金币"}, Price{150000000, "1.5亿金币"}}) {
    const bc::Need due = bc::getNeedItem(Value::table({{"req_money", L(p.coins)}}), one, 4999);
    EXPECT_EQ(due.text, p.text);
    EXPECT_FALSE(due.enough) << p.text;
  }
  // A row with neither item nor coins counts as paid, not as missing.
  EXPECT_TRUE(bc::getNeedItem(Value::table({}), one, 0).enough) << "no cost";
  EXPECT_EQ(bc::getNeedItem(Value::table({}), one, 0).text, "");
}

TEST(bossConstTest, TheTablesTheBossNpcsRead) {
  EXPECT_EQ(bc::ZS_NPC().front().text, "转生神殿一层（2转以下）");
  EXPECT_EQ(bc::ZS_NPC().back().threshold, 11);
  EXPECT_EQ(bc::RX_NPC()[2].text, "传说神殿三层（传说·圣魔神剑）");
  EXPECT_EQ(bc::MY_NPC()[1].threshold, 4);
  EXPECT_EQ(bc::WS_NPC()[2].text, "武圣宫3层（7转或以上）");
  // The floor returned counts from one, while the tables are indexed from zero: RX_NPC()[2] above
  // is the third floor.
  EXPECT_EQ(bc::preselectedFloor(bc::ZS_NPC(), 1), 1) << "none reached: the first";
  EXPECT_EQ(bc::preselectedFloor(bc::ZS_NPC(), 6), 3);
  EXPECT_EQ(bc::preselectedFloor(bc::MY_NPC(), 9), 3);

  EXPECT_EQ(bc::BOSSNPC(20410).size(), 17u) << "521-529 and 580-587";
  EXPECT_EQ(bc::BOSSNPC(20410).front(), 521);
  // 521 to 529 fill the indices 0 to 8, so index 9 is where the second run begins.
  EXPECT_EQ(bc::BOSSNPC(20410)[9], 580);
  EXPECT_EQ(bc::BOSSNPC(90007).front(), 970);
  // This group starts at 970 and ends at 938: its order is its own, and sorting the maps would
  // change it.
  EXPECT_EQ(bc::BOSSNPC(90007).back(), 938);
  EXPECT_EQ(bc::BOSSNPC(80006), (std::vector<int64_t>{801}));
  EXPECT_TRUE(bc::BOSSNPC(12345).empty());
  // The single map behind an NPC counts only where the NPC has no group.
  EXPECT_EQ(bc::mapsOfNpc(90002), (std::vector<int64_t>{911}));
  EXPECT_EQ(bc::mapsOfNpc(80007), (std::vector<int64_t>{802}));
  EXPECT_EQ(bc::NPCERVER(90009), 103);
  EXPECT_EQ(bc::NPCERVER(90010), 101);
  // An NPC without a server entry gives 0, not an error.
  EXPECT_EQ(bc::NPCERVER(20410), 0);
  EXPECT_TRUE(bc::isKuafuNpc(120009));
  EXPECT_FALSE(bc::isKuafuNpc(90012));
  // A VIP level without a boss gives 0 too, so callers have to check before using the result as an
  // id.
  EXPECT_EQ(bc::VIP_BOSS(5), 0);
  EXPECT_EQ(bc::VIP_BOSS(8), 310);
  EXPECT_EQ(bc::VIP_BOSS(15), 314);
  EXPECT_EQ(bc::linkOfIndex(203), (std::pair<std::string, int64_t>{"@use,3,2201,3", 3}));
  EXPECT_EQ(bc::linkOfIndex(1203).first, "") << "a group without a tab link";
}

}  // namespace
