// The kill-god track's arithmetic and the divine runes' rules: stars and
// stages of levels (with the stage capped by the table), the stage an item
// needs, the order of the conversion check, the stars of a premium
// attribute, the better rune and the rune order, the decompose filter, the
// compose counts, and the decompose page's picks across refills.
#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "qvgame/killer/killerRules.h"
#include "qvgame/global/model/constData/killerConst.h"

namespace {

namespace R = game::killerRules;

TEST(KillerRulesTest, StarsAndStagesOfLevels) {
  struct Case {
    int64_t level, rows, stars, stage;
  } cases[] = {
      {0, 100, 0, 0},   {1, 100, 1, 1},   {9, 100, 9, 1},   {10, 100, 10, 1}, {11, 100, 1, 2},
      {20, 100, 10, 2}, {21, 100, 1, 3},  {100, 100, 10, 10},
      {105, 100, 5, 10},  // a level past the table keeps the table's top stage
      {5, 0, 5, 0},       // an empty table has no stage at all
      {25, 30, 5, 3},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(R::stars(c.level), c.stars) << "level " << c.level;
    EXPECT_EQ(R::stage(c.level, c.rows), c.stage) << "level " << c.level << " of " << c.rows;
  }
  // A stage opens its whole band of item values: stage 3 (level 21) reaches value 30, not 31.
  EXPECT_LE(R::neededStage(30), R::stage(21, 100));
  EXPECT_GT(R::neededStage(31), R::stage(21, 100));
  EXPECT_EQ(R::neededStage(0), 0);
  EXPECT_EQ(R::neededStage(1), 1);
  // Levels and values come from the server: the top of the range rounds up without wrapping.
  constexpr int64_t kTop = std::numeric_limits<int64_t>::max();
  EXPECT_EQ(R::neededStage(kTop), kTop / 10 + 1);
  EXPECT_EQ(R::stage(kTop, kTop), kTop / 10 + 1);
}

TEST(KillerRulesTest, ConversionCheckFailsOnTheFirstShortfallInOrder) {
  struct Case {
    const char* what;
    R::ConversionState s;
    bool ok;
    int code;
    const char* text;
  } cases[] = {
      {"all there", {1, 20000, 10000, 81, 80}, true, 0, ""},
      {"none left", {0, 20000, 10000, 81, 80}, false, 1, "剩余转化次数不足"},
      {"none left and coins short: the count comes first", {0, 10, 10000, 81, 80}, false, 1, "剩余转化次数不足"},
      {"coins short", {2, 9999, 10000, 81, 80}, false, 2, "金币不足"},
      {"at the rebirth's lowest level", {2, 20000, 10000, 80, 80}, false, 3, "等级不足，无法转化"},
      {"one level above it", {2, 20000, 0, 81, 80}, true, 0, ""},
  };
  for (const Case& c : cases) {
    const R::ConversionCheck r = R::canConvert(c.s);
    EXPECT_EQ(r.ok, c.ok) << c.what;
    EXPECT_EQ(r.code, c.code) << c.what;
    EXPECT_EQ(r.text, c.text) << c.what;
  }
  EXPECT_EQ(R::leftConversions(0, false, 0, 0), 3) << "a band without day_times gives 3";
  EXPECT_EQ(R::leftConversions(3, true, 0, 3), 0);
  EXPECT_EQ(R::leftConversions(3, true, 2, 3), 2) << "buying 2 after using 3 leaves 2";
  EXPECT_EQ(R::leftConversions(3, true, std::numeric_limits<int64_t>::max(), 0), 0) << "a wild count is none";
  EXPECT_EQ(R::buyableConversions(std::numeric_limits<int64_t>::min(), 1), 0);
  // What may still be bought is the allowance less what was bought, not the whole allowance.
  EXPECT_EQ(R::buyableConversions(5, 2), 3);
  EXPECT_EQ(R::buyableConversions(5, 7), 0);
}

TEST(KillerRulesTest, SignetBlockingTipNamesTheWeightiestShortfall) {
  struct Case {
    bool worn, top, materialShort, stageShort;
    const char* tip;
  } cases[] = {
      {true, false, false, false, ""},
      {true, true, true, true, "杀神印记已满级"},
      {true, false, true, true, "杀神3阶可升级"},
      {false, false, true, true, "杀神3阶可升级"},
      {true, false, true, false, "淬炼石不足"},
      {false, false, true, false, "淬炼石不足"},
      {false, false, false, false, "未穿戴天の印记1阶"},
      // The top level counts only for a worn signet.
      {false, true, false, false, "未穿戴天の印记1阶"},
  };
  for (const Case& c : cases) {
    R::SignetUpgrade s;
    s.worn = c.worn;
    s.top = c.top;
    s.materialShort = c.materialShort;
    s.stageShort = c.stageShort;
    s.neededStage = 3;
    s.signetName = "天の印记1阶";
    s.materialName = "淬炼石";
    EXPECT_EQ(R::signetBlockingTip(s), c.tip) << c.worn << c.top << c.materialShort << c.stageShort;
  }
  EXPECT_EQ(R::signetLevelsListed(1, 10), (std::vector<int64_t>{2}));
  EXPECT_EQ(R::signetLevelsListed(0, 10), (std::vector<int64_t>{2}));
  EXPECT_EQ(R::signetLevelsListed(4, 10), (std::vector<int64_t>{2, 3, 4, 5}));
  EXPECT_EQ(R::signetLevelsListed(10, 10), (std::vector<int64_t>{2, 3, 4, 5, 6, 7, 8, 9, 10}));
}

TEST(KillerRulesTest, StarsOfAPremiumAttribute) {
  struct Case {
    int64_t v, min, max, stars;
  } cases[] = {
      {10, 10, 210, 1},    // the bottom: 0 becomes 1
      {0, 10, 210, 1},     // below the bottom
      {210, 10, 210, 20},  // the top
      {110, 10, 210, 10},  // halfway
      {111, 10, 210, 11},  // a little past halfway rounds up
      {410, 10, 210, 40},  // past the top: more than 20
      {50, 50, 50, 20},    // an empty range reads as its top rather than dividing by nothing
  };
  for (const Case& c : cases) EXPECT_EQ(R::attrStars(c.v, c.min, c.max), c.stars) << c.v << " in " << c.min << ".." << c.max;
  EXPECT_EQ(R::starColourIndex(0), 1);
  EXPECT_EQ(R::starColourIndex(3), 3);
  EXPECT_EQ(R::starColourIndex(10), 6);
  EXPECT_EQ(R::starColourIndex(20), 7);
}

TEST(KillerRulesTest, BetterRuneAndRuneOrder) {
  const R::RuneKey purple{4, 1, 100, 3}, blue{3, 3, 900, 1}, purpleMore{4, 2, 50, 2}, purpleTwin{4, 1, 100, 1};
  EXPECT_TRUE(R::better(purple, nullptr)) << "anything beats an empty slot";
  EXPECT_TRUE(R::better(purple, &blue)) << "colour first";
  EXPECT_TRUE(R::better(purpleMore, &purple)) << "then the attribute count";
  EXPECT_FALSE(R::better(purpleTwin, &purple)) << "equal power is not better";
  EXPECT_FALSE(R::better(purple, &purpleTwin));
  std::vector<R::RuneKey> list = {blue, purple, purpleTwin, purpleMore};
  std::stable_sort(list.begin(), list.end(), R::before);
  EXPECT_EQ(list[0].slot, 2) << "most attributes of the best colour";
  EXPECT_EQ(list[1].slot, 1) << "then the lower slot";
  EXPECT_EQ(list[2].slot, 3);
  EXPECT_EQ(list[3].color, 3);
}

TEST(KillerRulesTest, DecomposeFilterAndComposeCounts) {
  EXPECT_TRUE(R::mayDecompose(3, 1, 5, 1));
  EXPECT_FALSE(R::mayDecompose(3, 2, 5, 1)) << "a 2-star attribute is kept under a 1-star limit";
  EXPECT_FALSE(R::mayDecompose(5, 0, 4, 1)) << "a colour above the limit is kept";
  EXPECT_EQ(R::composeCount({{7, 3}, {10, 2}}), 2);
  EXPECT_EQ(R::composeCount({}), 99999999);
  EXPECT_EQ(R::composeCount({{1, 2}}), 0);
}

// The compose count after a refresh: without charms the materials bound it;
// with charms a count at or above the charms held drops to them and the bound
// follows the count, so the server judges the materials.
TEST(KillerRulesTest, ComposeCountUnderTheLuckyCharms) {
  struct Case {
    int64_t count, materials;
    bool charms;
    int64_t held, wantCount, wantBound;
    const char* why;
  };
  const Case cases[] = {
      {3, 5, false, 0, 3, 5, "no charms: the materials bound the count"},
      {1, 0, false, 0, 1, 0, "no compose possible: the bound is 0 and the count stays 1"},
      {3, 5, true, 2, 2, 2, "two charms for three composes: the count drops to two"},
      {1, 5, true, 4, 1, 5, "fewer composes than charms: the materials bound the count"},
      {2, 0, true, 2, 2, 2, "charms held for the count: the bound is the count though the materials allow none"},
      {1, 3, true, 0, 1, 1, "no charm left: the count stays 1"},
  };
  for (const Case& c : cases) {
    const R::ComposeCount got = R::composeRefresh(c.count, c.materials, c.charms, c.held);
    EXPECT_EQ(got.count, c.wantCount) << c.why;
    EXPECT_EQ(got.bound, c.wantBound) << c.why;
  }
}

TEST(KillerRulesTest, EveryFillingChoosesEveryRuneAgain) {
  R::RunePicks picks;
  picks.refill({11, 12, 13});
  EXPECT_EQ(picks.chosen(), (std::vector<int64_t>{11, 12, 13})) << "everything listed starts chosen";
  picks.toggle(12);
  EXPECT_FALSE(picks.picked(12));
  EXPECT_EQ(picks.chosen(), (std::vector<int64_t>{11, 13}));
  // The store changed: the list is filled again and every rune is chosen, the one taken out too.
  picks.refill({14, 13, 12, 11});
  EXPECT_EQ(picks.chosen(), (std::vector<int64_t>{14, 13, 12, 11})) << "a filling kept a rune out";
  // A rune no longer listed is never chosen; a rune never listed cannot be chosen by toggling.
  picks.toggle(14);
  picks.refill({13, 11});
  EXPECT_FALSE(picks.picked(12));
  EXPECT_EQ(picks.chosen(), (std::vector<int64_t>{13, 11}));
  picks.toggle(99);
  EXPECT_FALSE(picks.picked(99));
  picks.clear();
  EXPECT_TRUE(picks.chosen().empty());
}

// The replacement: which secondary attributes may take the chosen main
// attribute's place, and what the button does, judged in its order.
TEST(KillerRulesTest, AReplacementAsksOnlyWhenAHigherStarAttributeWouldGo) {
  const R::ReplaceAttr attackA{1, 5};
  const std::vector<int64_t> mainKeys{1, 2};  // the main rune carries kinds 1 and 2
  EXPECT_TRUE(R::replaceAllowed(1, &attackA, mainKeys)) << "the same kind";
  EXPECT_FALSE(R::replaceAllowed(2, &attackA, mainKeys)) << "a kind the main rune carries elsewhere";
  EXPECT_TRUE(R::replaceAllowed(7, &attackA, mainKeys)) << "a kind the main rune lacks";
  EXPECT_FALSE(R::replaceAllowed(1, nullptr, mainKeys)) << "no main attribute chosen";

  using Step = R::ReplaceStep;
  const R::ReplaceAttr five{1, 5}, three{1, 3}, threeToo{1, 3};
  struct Case {
    bool main;
    const R::ReplaceAttr *mainAttr, *secAttr;
    int64_t essence;
    double coins;
    Step step;
  } cases[] = {
      {false, &five, &three, 100, 100, Step::NoMain},
      {true, nullptr, &three, 100, 100, Step::NoMainAttr},
      {true, &five, nullptr, 100, 100, Step::NoSecondaryAttr},
      {true, &five, &three, 9, 9, Step::EssenceShort},  // both short: the essence first
      {true, &five, &three, 100, 9, Step::CoinsShort},
      {true, &five, &three, 100, 100, Step::Confirm},   // 5 stars would give way to 3
      {true, &three, &threeToo, 100, 100, Step::Send},  // equal stars: sent at once
      {true, &three, &five, 100, 100, Step::Send},
  };
  for (const Case& c : cases) {
    R::ReplaceState s;
    s.main = c.main;
    s.mainAttr = c.mainAttr;
    s.secondaryAttr = c.secAttr;
    s.essence = c.essence;
    s.reqEssence = 10;
    s.coins = c.coins;
    s.reqCoins = 10;
    EXPECT_EQ(R::replaceStep(s), c.step) << static_cast<int>(c.step);
  }
}

TEST(KillerRulesTest, TheInlayPageGivesEachAttributeLineARowWithinItsBounds) {
  struct Case {
    const char* text;
    int least, most, rows;
  } cases[] = {
      {"", 0, 4, 0},                                  // no base attributes: no rows
      {"", 1, 6, 1},                                  // no premium attribute still takes one row ("无")
      {"攻击<br/>防御<br/>生命", 0, 4, 3},            // separated lines
      {"攻击<br/>防御<br/>", 1, 6, 2},                // premium lines each end with a break
      {"a<br/>b<br/>c<br/>d<br/>e<br/>", 0, 4, 4},    // more lines than rows: the rows stop
      {"a<br/>b<br/>c<br/>d<br/>e<br/>f<br/>g<br/>", 1, 6, 6},
  };
  for (const Case& c : cases) EXPECT_EQ(R::attributeRows(c.text, c.least, c.most), c.rows) << c.text;
}

TEST(KillerRulesTest, ARuneIsFullAtItsQualitysPremiumCount) {
  namespace KC = game::killerConst;
  EXPECT_EQ(KC::SHENWEN_COLOR_MAX(1), 1);
  EXPECT_EQ(KC::SHENWEN_COLOR_MAX(4), 3);
  EXPECT_EQ(KC::SHENWEN_COLOR_MAX(7), 6);
  EXPECT_EQ(KC::SHENWEN_COLOR_MAX(0), 1) << "an unknown quality is full with one";
  EXPECT_EQ(KC::SHENWEN_COLOR_MAX(9), 1);
}

TEST(KillerRulesTest, ARuneLevelUpReportsTheCoinsBeforeTheEssence) {
  struct Case {
    bool next;
    int64_t essence;
    double coins;
    int state;
  } cases[] = {
      {true, 100, 100, 0},   // both enough
      {true, 9, 100, 1},     // essence short
      {true, 100, 9, 2},     // coins short
      {true, 9, 9, 2},       // both short: the coins win
      {false, 0, 0, 3},      // at the highest level, whatever is held
  };
  for (const Case& c : cases)
    EXPECT_EQ(R::runeLevelUpState(c.next, c.essence, 10, c.coins, 10), c.state) << c.essence << " " << c.coins;
}

}  // namespace
