// The totem collection's advance rule and badges, and the star-fate slot,
// edible-piece, best-piece and suit-quality rules.
#include <gtest/gtest.h>

#include "core/base/Value.h"
#include "qvgame/LegendTotem/TotemRules.h"

namespace {

using core::Value;
namespace TR = game::TotemRules;

// Builds a catalogue row with just the two fields the cases need. The id is the key a card's level
// has in the records, and itemtype is the key its own totem has in the bag counts.
Value card(int64_t id, int64_t own) { return Value::table({{"id", Value(id)}, {"itemtype", Value(own)}}); }
// One row per level in order, so the place in the list is the level. With {1, 1, 4} a card at
// level 2 looks at the third row and needs 4.
Value levels(std::initializer_list<int64_t> needs) {
  Value list = Value::array();
  for (int64_t n : needs) list.push(Value::table({{"req_num", Value(n)}}));
  return list;
}

TEST(TotemRulesTest, WhatADonationAdvances) {
  const Value c = card(101, 4100101);
  const Value lv = levels({1, 1, 4});
  // Records map a card id to its level and counts map an item type to the number held. A card
  // missing from the records is treated like one at level 0.
  struct Case {
    const char* what;
    TR::Records records;
    TR::Counts counts;
    bool advances;
  } cases[] = {
      {"not activated, own item held", {}, {{4100101, 1}}, true},
      {"not activated, only universal totems", {}, {{4100901, 9}}, false},
      {"level 0 counts as not activated", {{101, 0}}, {{4100101, 1}}, true},
      {"next level needs 4: 1 own and 3 universal", {{101, 2}}, {{4100101, 1}, {4100901, 3}}, true},
      {"universal totems of another type do not count", {{101, 2}}, {{4100101, 1}, {4100902, 3}}, false},
      {"at the last level never", {{101, 3}}, {{4100101, 99}}, false},
  };
  // The last argument picks the universal totem that may fill in: for type 1 the cases accept
  // 4100901 and refuse 4100902. At level 2 the need is 4, met by 1 own plus 3 universal.
  // Activation is stricter, as 9 universal totems without the card's own item give no result.
  for (const Case& k : cases) EXPECT_EQ(TR::advance(c, lv, k.records, k.counts, 1).has_value(), k.advances) << k.what;
}

TEST(TotemRulesTest, BadgesPerTypeAndCardsWithoutATypeRow) {
  Value catalogue = Value::array();
  Value type1 = Value::array(), type2 = Value::array();
  type1.push(card(101, 4100101));
  type1.push(card(102, 4100102));
  type2.push(card(201, 4100201));
  catalogue.push(type1);
  catalogue.push(type2);
  // Gives the same two-level ladder whatever type is asked for, so the badges below differ by the
  // items held alone.
  const auto levelsOf = [](int64_t) { return levels({1, 2}); };
  const TR::Badges b = TR::badges(catalogue, levelsOf, {}, {{4100102, 1}, {4100301, 5}});
  // Card 102 has its own item in the bag and can be activated. Card 101 has none, so it stays out
  // although it shares the type.
  EXPECT_EQ(b.cards, (std::set<int64_t>{102}));
  EXPECT_TRUE(b.types.at(1));
  // at() throws on a missing key, so type 2 has to be stored with false. Type 3 must have no entry
  // at all, despite the 5 items held.
  EXPECT_FALSE(b.types.at(2));
  EXPECT_EQ(b.types.count(3), 0u) << "a type the catalogue lacks never enters the badges";
}

TEST(TotemRulesTest, ASlotOpensAtItsTowerFloor) {
  const Value slot7 = Value::table({{"open_level", Value(int64_t{80})}});
  // The floor comes back in both answers, so a caller can name the needed floor while the slot is
  // still closed.
  EXPECT_EQ(TR::slotOpen(slot7, 79), std::make_pair(false, int64_t{80}));
  EXPECT_EQ(TR::slotOpen(slot7, 80), std::make_pair(true, int64_t{80}));
  EXPECT_FALSE(TR::slotOpen(Value(), 999).first) << "a slot the table lacks never opens";
  EXPECT_EQ(TR::slotOf(7012001), 1);
  EXPECT_EQ(TR::slotOf(7043001), 4);
}

TEST(TotemRulesTest, OnlyPiecesNoBetterThanTheWornOneAreEdible) {
  // Worn pieces are keyed by slot. Against the worn quality 4, pieces 2 (quality 3) and 3 (an
  // equal 4) may be eaten and piece 4 (quality 5) is kept. Piece 5 is kept in spite of its low
  // quality 2, because its slot has nothing to compare with.
  const std::map<int64_t, TR::Piece> worn = {{1, {1, 7012001, 4, 1}}};
  const std::vector<TR::Piece> bag = {{2, 7012002, 3, 1}, {3, 7012003, 4, 1}, {4, 7012004, 5, 1}, {5, 7022001, 2, 1}};
  std::vector<int64_t> ids;
  for (const TR::Piece& p : TR::edible(bag, worn)) ids.push_back(p.id);
  EXPECT_EQ(ids, (std::vector<int64_t>{2, 3})) << "a better piece and a piece of an empty slot are kept";
  // The one-click wear takes the best quality, not the highest item type.
  const std::vector<TR::Piece> spare = {{6, 7013009, 3, 1}, {7, 7013001, 6, 1}};
  // Piece 6 has the larger item type but quality 3, so piece 7 with quality 6 wins. Both belong to
  // slot 1, which leaves slot 2 without a candidate.
  EXPECT_EQ(TR::bestFor(1, spare)->id, 7);
  EXPECT_FALSE(TR::bestFor(2, spare).has_value());
}

TEST(TotemRulesTest, TheSuitQualityIsTheOneAllSixReach) {
  // counts[q] is the number of pieces at quality q or better, so the single 6 counts for 6 but not
  // for 7. The active quality is the highest one with a count of six.
  auto [active, counts] = TR::suitQuality({7, 7, 7, 7, 7, 6});
  EXPECT_EQ(active, 6);
  EXPECT_EQ(counts[6], 6);
  EXPECT_EQ(counts[7], 5);
  std::tie(active, counts) = TR::suitQuality({7, 7, 7, 7, 7});
  // Five pieces cannot complete any quality, so the result falls back to 2, the lowest step, and
  // its count shows how far the suit is.
  EXPECT_EQ(active, 2);
  EXPECT_EQ(counts[2], 5);
  EXPECT_EQ(TR::suitQuality({7, 7, 7, 7, 7, 7}).first, 7);
}

// The stage-suit tip: the upper block is the quality in force (green count
// when six reach it, grey lines otherwise), the lower the next quality, left
// out with no suit in force and at the top.
TEST(TotemRulesTest, TheSuitTipShowsTheQualityInForceAndTheNextOne) {
  // The lower field packs three expectations split by '|': the quality name, the count markup and
  // the attribute lines.
  const struct {
    std::vector<int64_t> worn;
    const char* upperQuality;
    const char* upperCount;
    const char* upperLines;
    const char* lower;  // "" for none
  } cases[] = {
      {{7, 7, 7, 7, 7, 6}, "神话", "#00ff00'>6<", "step5 #a48258 #00ff00", "至尊|#ff0000'>5<|step6 #737374 #6C6C6C"},
      {{7, 7, 7, 7, 7}, "优秀", "#ff0000'>5<", "step1 #737374 #737374", ""},
      {{7, 7, 7, 7, 7, 7}, "至尊", "#00ff00'>6<", "step6 #a48258 #00ff00", ""},
      {{}, "优秀", "#ff0000'>0<", "step1 #737374 #737374", ""},
  };
  // Echoes its arguments, so nameValue reveals the step and the two colours suitTip passed. The
  // step runs one below the quality here: quality 6 asks for step5 and quality 7 for step6.
  const TR::SuitLines lines = [](int64_t step, const std::string& n, const std::string& v) {
    return "step" + std::to_string(step) + " " + n + " " + v;
  };
  for (const auto& c : cases) {
    const Value tip = TR::suitTip(2, c.worn, lines);
    SCOPED_TRACE(c.upperQuality);
    EXPECT_EQ(tip.get("win_title").toText(), "星命套装");
    const std::string title = tip.get(1).get("titleValue").toText();
    // rfind with position 0 can match at the very start alone, which makes this a prefix test.
    EXPECT_EQ(title.rfind("破军所有星命品质达到", 0), 0u) << title;
    EXPECT_NE(title.find(c.upperQuality), std::string::npos) << title;
    EXPECT_NE(title.find(c.upperCount), std::string::npos) << title;
    EXPECT_EQ(tip.get(1).get("nameValue").toText(), c.upperLines);
    const std::string lower = c.lower;
    // The second block must be a table exactly when a lower text is expected. This is an ASSERT
    // because the lines below read that block.
    ASSERT_EQ(tip.get(2).isTable(), !lower.empty());
    if (lower.empty()) continue;
    const std::string lowerTitle = tip.get(2).get("titleValue").toText();
    // Cuts at the first and last bar, so the middle part runs from a + 1 for b - a - 1 bytes.
    const size_t a = lower.find('|'), b = lower.rfind('|');
    EXPECT_NE(lowerTitle.find(lower.substr(0, a)), std::string::npos) << lowerTitle;
    EXPECT_NE(lowerTitle.find(lower.substr(a + 1, b - a - 1)), std::string::npos) << lowerTitle;
    EXPECT_EQ(tip.get(2).get("nameValue").toText(), lower.substr(b + 1));
  }
}

// A piece's decomposition gives its targets and, for each level above 1, what
// reaching it cost, in the items its own targets name.
TEST(TotemRulesTest, DecomposeYieldAddsTheLevelCostsOfTheItemsThePieceYields) {
  // The two arrays run in parallel. The second target, item 40 with count 0, is there to prove
  // that an empty target adds no key.
  auto recycle = [](int64_t type, int64_t count) {
    return Value::table({{"target_itemtype", Value::array({Value(type), Value(int64_t{40})})},
                         {"target_num", Value::array({Value(count), Value(int64_t{0})})}});
  };
  Value rows = Value::array();
  for (int64_t cost : {0, 500, 800})
    rows.push(Value::table({{"req_item", Value(int64_t{20})}, {"req_num", Value(cost)}}));
  struct Case {
    int64_t yields, level, expected20;
    bool has20;
  };
  // At level 3 a piece yielding item 20 returns 100 + 500 + 800 = 1400, and at level 1 just its
  // 100. A piece yielding item 30 gets none of the level costs, as they were paid in item 20.
  const Case cases[] = {{20, 3, 1400, true}, {20, 1, 100, true}, {30, 3, 0, false}};
  for (const Case& c : cases) {
    std::map<int64_t, int64_t> sum;
    TR::addDecomposeYield(sum, recycle(c.yields, 100), rows, c.level);
    // Presence is tested before sum[20] is read, since operator[] would insert the missing key.
    EXPECT_EQ(sum.count(20) == 1, c.has20) << c.yields << " at level " << c.level;
    if (c.has20) EXPECT_EQ(sum[20], c.expected20) << "level " << c.level;
    EXPECT_EQ(sum.count(40), 0u) << "a target of 0 is no yield";
  }
  // Another piece's targets do not bring this piece's level costs back.
  std::map<int64_t, int64_t> sum;
  TR::addDecomposeYield(sum, recycle(20, 100), rows, 1);
  // The map already holds item 20 from the first call. Costs must be matched against this piece's
  // own targets and not the map's keys, or item 20 would grow to 1400.
  TR::addDecomposeYield(sum, recycle(30, 100), rows, 3);
  EXPECT_EQ(sum[20], 100);
  EXPECT_EQ(sum[30], 100);
}

}  // namespace
