// The rules of the mount's and the wing's skill books and deputy stars over
// small tables and a bag: which book may replace a socketed one, the badges
// (the combine badge counts copies, not stacks), the removal text with its
// cost and the copies it returns, the star-able pieces in their order and the
// refusal of a star (the material's shortage wins over the level; the badge
// asks the level too, so it never promises a star the button refuses).
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

#include "core/managers/TableFixture.h"
#include "qvgame/ModuleDefine.h"
#include "qvgame/bag/BagController.h"
#include "qvgame/global/model/constData/BagConst.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "qvgame/hud/HudController.h"
#include "qvgame/wing/WingController.h"
#include "qvgame/ride/rideController.h"
#include "qvgame/tip/TipController.h"
#include "qvgame/tip/XinFaTip.h"
#include "support/CapturedLog.h"

namespace {

using core::Value;
namespace PT = GameConsts::PACKAGE_TYPE;
namespace IT = GameConsts::ITEM_INFO_TYPE;
namespace BC = game::BagConst;
// The own player's id. It goes into MainPlayData and is also the owner given to the bag items and
// to the books that socket() stores.
constexpr int64_t kMe = 7;
// Mount books: kind 1 at qualities 4 and 5, kind 2 at 4, kind 3 at 6; a wing book of kind 1.
constexpr int64_t kSwift4 = 5101010, kSwift5 = 5101011, kShield4 = 5101020, kThunder6 = 5101030, kWingSwift4 = 5102010;
// The material that every row of the star table below asks for.
constexpr int64_t kMaterial = 4080117;

// Runs the real bag, ride and HUD controllers over tables small enough to work out by hand. Each
// test sets its state through hold() and socket(), which write to the models the way a server
// record would, and then asks the ride controller.
class RideBooksStarsTest : public TableFixture {
 protected:
  void SetUp() override {
    TableFixture::SetUp();
    writeTable("ItemBaseData", "-- keys: record\n{ prof_require = 0, gender_require = 0, level_require = 0, name_color = 1 }");
    writeTable("ItemTypeData", R"(-- keys: id itemtype
{
  [5101010] = { itemtype = 5101010, name = "疾风诀", name_color = 4 },
  [5101011] = { itemtype = 5101011, name = "疾风诀·真", name_color = 5 },
  [5101020] = { itemtype = 5101020, name = "坚甲诀", name_color = 4 },
  [5101030] = { itemtype = 5101030, name = "奔雷诀", name_color = 6 },
  [5102010] = { itemtype = 5102010, name = "流云诀", name_color = 4 },
  [4080117] = { itemtype = 4080117, name = "星辰石" },
  [6111010] = { itemtype = 6111010, name = "骑饰一" },
  [6113010] = { itemtype = 6113010, name = "骑饰三" },
  [6012010] = { itemtype = 6012010, name = "翼饰二" },
})");
    // The four mount books get ten rows each in group 1. Level n costs n copies and is worth 100 *
    // n power, so the sums in the tests are easy to check: four levels cost 1 + 2 + 3 + 4 = 10
    // copies.
    std::string books = "-- keys: group\n{\n  [1] = {\n";
    for (int64_t t : {kSwift4, kSwift5, kShield4, kThunder6})
      for (int64_t lv = 1; lv <= 10; ++lv)
        books += "    { item_type = " + std::to_string(t) + ", prof = 1, level = " + std::to_string(lv) +
                 ", magic_type = 81011, req_num = " + std::to_string(lv) + ", combat_power = " + std::to_string(100 * lv) + " },\n";
    // The wing's group holds a single book with a single level.
    books += "  },\n  [2] = {\n    { item_type = 5102010, prof = 1, level = 1, magic_type = 82011, req_num = 1, combat_power = 100 },\n  },\n}";
    writeTable("HWMagicData", books);
    // The mount books share magic type 81011, so the tests find the same effect text for whichever
    // of them they look at.
    writeTable("MagicTypeData", R"(-- keys: group id
{
  [81011] = { { id = 81011, level = 1, name = "疾风", spc_desc = "移动速度提升" } },
  [82011] = { { id = 82011, level = 1, name = "流云", spc_desc = "闪避提升" } },
})");
    writeTable("HWMagicUnlockData", R"(-- keys: group type
{
  [1] = { { type = 1, pos = 1, req_level = 0 }, { type = 1, pos = 2, req_level = 0 }, { type = 1, pos = 3, req_level = 99 } },
  [2] = { { type = 2, pos = 1, req_level = 0 } },
})");
    std::string stars = "-- keys: group itemtype\n{\n";
    for (int64_t t : {6111010, 6113010, 6012010}) {
      stars += "  [" + std::to_string(t) + "] = {\n";
      // Star s costs s of the material. Levels differ at two stars only: star 2 wants 3050 and
      // star 3 wants 95, which bring out the two forms of the level refusal, while the other stars
      // want level 1.
      for (int64_t s = 1; s <= 10; ++s)
        stars += "    { itemtype = " + std::to_string(t) + ", star = " + std::to_string(s) + ", req_item = 4080117, req_num = " +
                 std::to_string(s) + ", req_level = " + std::to_string(s == 2 ? 3050 : s == 3 ? 95 : 1) + " },\n";
      stars += "  },\n";
    }
    writeTable("deputyUplevelData", stars + "}");
    auto& me = game::MainPlayData::instance();
    me.playerId = kMe;
    me.job = 1;
    me.jobValue = Value(1);
    // Level 80 is enough for the stars that want level 1 and too low for 95 and 3050, so one
    // player covers both outcomes.
    me.setAttr("level", Value(80));
    me.setAttr("metemLevel", Value(0));
    // A thousand ingots pay exactly for the cheaper removal in the price test and fall short of
    // the dearer one.
    me.setAttr("gold", Value(1000));
    hud = core::create<game::HudController>(game::ModuleId::Hud);
    hud->init();
    bag = core::create<game::BagController>(game::ModuleId::Bag);
    bag->init();
    ride = core::create<game::rideController>(game::ModuleId::ride);
    ride->init();
  }
  void TearDown() override {
    // Withdrawn in the reverse order of their creation, and before any of the three is released.
    // The tables are taken down last.
    ride->withdraw();
    bag->withdraw();
    hud->withdraw();
    ride.reset();
    bag.reset();
    hud.reset();
    TableFixture::TearDown();
  }
  // A stack in a package, `count` copies (or extra data: the stars of a piece).
  void hold(int64_t pkg, int64_t grid, int64_t type, int64_t count = 1, int64_t stars = 0,
            int64_t kind = IT::ITEM_INFO_SYNCHRO) {
    // The extra data is a flat list of key and value pairs. A count of 1 and zero stars are
    // expressed by leaving their pair out.
    Value data = Value::array();
    if (count > 1) {
      data.push(Value(BC::ITEM_FIELD_DATA_TYPE::ITEM_FIELD_DATA_PILE_NUM));
      data.push(Value(count));
    }
    if (stars > 0) {
      data.push(Value(BC::ITEM_FIELD_DATA_TYPE::ITEM_FIEDL_DATA_DEPUTY_LEVEL));
      data.push(Value(stars));
    }
    // The item id is made from package and grid, so it stays unique while grids are below 100.
    // Calling hold() again for the same grid therefore updates that stack and adds no second one.
    bag->model().synchro_item_info(Value::table({{"type", Value(kind)},
                                                 {"role_id", Value(kMe)},
                                                 {"package_type", Value(pkg)},
                                                 {"grid", Value(grid)},
                                                 {"item_id", Value(pkg * 100 + grid)},
                                                 {"item_type", Value(type)},
                                                 {"flag", Value(0)},
                                                 {"data", data}}));
  }
  // Slots are filled in the order given, counting from 1: the first pair goes to slot 1, the
  // second to slot 2. A slot that is not listed stays out of the record.
  void socket(int64_t type, std::vector<std::pair<int64_t, int64_t>> slots) {
    Value poss = Value::array(), items = Value::array(), levels = Value::array();
    int64_t pos = 0;
    for (const auto& [item, level] : slots) {
      poss.push(Value(++pos));
      items.push(Value(item));
      levels.push(Value(level));
    }
    // The uid in the record says whose books these are, and the second argument is the own
    // player's id. The two are equal here; tests about other players call the model directly.
    ride->model().hw_magic_info(
        Value::table({{"uid", Value(kMe)}, {"type", Value(type)}, {"poss", poss}, {"item_types", items}, {"levels", levels}}), kMe);
  }
  // Runs the timers for 2.5 seconds in five steps, so that work put off after a change in the bag
  // is done before a test looks at badges or dialogs. A test that skipped it could read the state
  // from before the change.
  void settle() {
    for (int i = 0; i < 5; ++i) core::TimerManager::instance().update(0.5);
  }

  std::shared_ptr<game::HudController> hud;
  std::shared_ptr<game::BagController> bag;
  std::shared_ptr<game::rideController> ride;
};

TEST_F(RideBooksStarsTest, ABookReplacesOnlyAWorseOneOfItsKindOrGoesAnywhereWhenItsKindIsSocketedNowhere) {
  // Slots 1 and 2 hold quality 4 books of two different kinds, and slot 3 is empty. The cases
  // below are tried against this row without changing it.
  socket(1, {{kSwift4, 3}, {kShield4, 1}});
  struct Case {
    const char* what;
    int64_t pos, item;
    bool replace;
  } cases[] = {
      {"a better book of the slot's kind", 1, kSwift5, true},
      {"the same quality is no better", 1, kSwift4, false},
      {"a better book of a kind socketed elsewhere", 2, kSwift5, false},
      {"a kind socketed nowhere fits any occupied slot", 2, kThunder6, true},
      {"but not an empty slot", 3, kThunder6, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(ride->isCanReplace(c.pos, c.item), c.replace);
  }
  // The bag is still empty at this point, so a badge seen after the next step can come only from
  // the book added there.
  EXPECT_FALSE(ride->check_replace_red(1, 1));
  hold(PT::PACKAGE_TYPE_NORMAL, 1, kSwift5);
  settle();
  EXPECT_TRUE(ride->check_replace_red(1, 1)) << "a better book of slot 1's kind is in the bag";
  EXPECT_FALSE(ride->check_replace_red(2, 1));
  EXPECT_TRUE(ride->check_horse_wing_page(1));
  EXPECT_FALSE(ride->check_horse_wing_page(2)) << "the wing has no book and its bag none";
}

TEST_F(RideBooksStarsTest, ABetterBookGainedOffersTheReplacementOnTheMainScreen) {
  auto& tips = game::TipController::instance();
  socket(1, {{kSwift4, 2}});
  // Sent as an item gained, unlike the plain synchronisation hold() uses by default, because this
  // test is about the offer that follows a gain.
  hold(PT::PACKAGE_TYPE_NORMAL, 1, kShield4, 1, 0, IT::ITEM_INFO_ADD);
  settle();
  // A top dialog of 0 means that none is open. The offer is stricter than isCanReplace, which
  // would also let a book of an unsocketed kind into an occupied slot.
  EXPECT_EQ(tips.topConfirm(), 0) << "a book of another kind beats nothing socketed";
  hold(PT::PACKAGE_TYPE_NORMAL, 2, kSwift5, 1, 0, IT::ITEM_INFO_ADD);
  settle();
  const game::TipController::Confirm* offer = tips.dialog(tips.topConfirm());
  ASSERT_NE(offer, nullptr);
  EXPECT_EQ(offer->title, "更强心法");
  EXPECT_EQ(offer->first, "前往替换");
  // The dialog must name the book gained and not the one it would replace; the two names differ in
  // their ending.
  EXPECT_NE(offer->text.find("疾风诀·真"), std::string::npos);
  EXPECT_NE(offer->text.find("移动速度提升"), std::string::npos) << "the book's level-1 skill";
}

TEST_F(RideBooksStarsTest, TheCombineBadgeCountsCopiesOfOneQualityAcrossStacksAndTypes) {
  // The badge wants three copies of one quality. A stack of two is one short however the stacks
  // are counted.
  hold(PT::PACKAGE_TYPE_NORMAL, 1, kSwift4, 2);
  settle();
  EXPECT_FALSE(ride->check_xinfa_combine()) << "two copies";
  hold(PT::PACKAGE_TYPE_NORMAL, 2, kSwift5, 1);
  settle();
  EXPECT_FALSE(ride->check_xinfa_combine()) << "the third copy is of another quality";
  // Two mount copies and one wing copy, all of quality 4, make three.
  hold(PT::PACKAGE_TYPE_NORMAL, 3, kWingSwift4, 1);
  settle();
  EXPECT_TRUE(ride->check_xinfa_combine()) << "a wing book counts with the mount books";
  // The wing book is removed again so that the next check rests on the mount stack alone. The item
  // id has to be the one hold() made for grid 3.
  bag->model().synchro_item_info(Value::table({{"type", Value(IT::ITEM_INFO_DEL)},
                                               {"role_id", Value(kMe)},
                                               {"package_type", Value(int64_t{PT::PACKAGE_TYPE_NORMAL})},
                                               {"grid", Value(3)},
                                               {"item_id", Value(int64_t{PT::PACKAGE_TYPE_NORMAL * 100 + 3})},
                                               {"item_type", Value(kWingSwift4)},
                                               {"flag", Value(0)},
                                               {"data", Value::array()}}));
  // Grid 1 is written again with three copies in place of two.
  hold(PT::PACKAGE_TYPE_NORMAL, 1, kSwift4, 3);
  settle();
  EXPECT_TRUE(ride->check_xinfa_combine()) << "one stack of three is three books";
}

// The skill-book store keeps the own books, and the last books of a bounded
// number of other players: a new player past the bound takes the place of the
// one seen first. Kinds other than mount and wing, and slots outside the row,
// are not kept.
TEST_F(RideBooksStarsTest, TheBookStoreIsBoundedByKindsSlotsAndPlayers) {
  // A record with one book at level 2 in one slot, so that the calls below differ just in player,
  // kind and slot.
  auto books = [](int64_t uid, int64_t type, int64_t pos) {
    return Value::table({{"uid", Value(uid)}, {"type", Value(type)}, {"poss", Value::array({Value(pos)})},
                         {"item_types", Value::array({Value(kSwift4)})}, {"levels", Value::array({Value(2)})}});
  };
  auto& m = ride->model();
  CapturedLog log;
  // The neighbours of the two valid kinds, 1 and 2, and the largest number there is.
  for (int64_t kind : {int64_t{0}, int64_t{3}, std::numeric_limits<int64_t>::max()}) {
    EXPECT_FALSE(m.hw_magic_info(books(kMe, kind, 1), kMe)) << kind;
    EXPECT_TRUE(m.get_player_MagicInfo(kMe, kind).isNil()) << kind;
  }
  EXPECT_EQ(log.count("refused skill books of kind"), 3u);

  ASSERT_TRUE(m.hw_magic_info(books(kMe, 2, 6), kMe));
  // The record itself is accepted, as the line above requires, and only the slot is dropped: the
  // player has an entry for the wing, but an empty one.
  EXPECT_TRUE(m.get_xf_MagicInfo(2)->empty()) << "slot 6 is past the row";
  ASSERT_TRUE(m.hw_magic_info(books(kMe, 2, 5), kMe));
  // Slot 5 is the last one kept. The unlock table above lists just one wing slot, so the store
  // does not go by that table.
  EXPECT_EQ(m.get_xf_MagicInfo(2)->count(5), 1u);

  const int64_t firstOther = 1000;
  // Fills the store exactly to its bound. The own books are already in it and do not use up a
  // place, which is why nothing has been dropped afterwards.
  for (int64_t i = 0; i < static_cast<int64_t>(game::rideModel::kMaxPlayersKept); ++i)
    ASSERT_TRUE(m.hw_magic_info(books(firstOther + i, 1, 1), kMe));
  EXPECT_EQ(log.count("dropped the skill books"), 0u);
  ASSERT_TRUE(m.hw_magic_info(books(firstOther, 2, 1), kMe)) << "a kept player takes no new place";
  // One player more than the bound, with the largest id possible, so that the id's size plays no
  // part in who has to go.
  ASSERT_TRUE(m.hw_magic_info(books(std::numeric_limits<int64_t>::max(), 1, 1), kMe));
  EXPECT_EQ(log.count("dropped the skill books of player " + std::to_string(firstOther)), 1u);
  // This player had sent a record just before, so what counts is when a player was first seen and
  // not who was active last.
  EXPECT_TRUE(m.get_player_MagicInfo(firstOther, 1).isNil()) << "the first seen made room";
  EXPECT_FALSE(m.get_player_MagicInfo(firstOther + 1, 1).isNil());
  EXPECT_FALSE(m.get_player_MagicInfo(std::numeric_limits<int64_t>::max(), 1).isNil());
  EXPECT_FALSE(m.get_player_MagicInfo(kMe, 2).isNil()) << "the own books stay";
}

TEST_F(RideBooksStarsTest, TheRemovalTextNamesTheQualitysPriceAndTheCopiesItsLevelsCost) {
  socket(1, {{kThunder6, 4}, {kSwift5, 1}});
  // Adds up the copies of levels 1 to 4 in the book table.
  EXPECT_EQ(ride->getCanReturnNum(1, 1), 1 + 2 + 3 + 4);
  // A level past the book's rows returns what all of them cost, however high.
  for (int64_t level : {int64_t{11}, int64_t(1) << 62, std::numeric_limits<int64_t>::max()}) {
    socket(1, {{kThunder6, level}});
    // 55 is the sum of 1 to 10, the whole table. With a level near the top of the number range the
    // call must still come back at once, so the sum has to stop at the last row.
    EXPECT_EQ(ride->getCanReturnNum(1, 1), 55) << level;
  }
  // The loop left slot 1 at an extreme level and recorded no second book, so the starting row is
  // set up again.
  socket(1, {{kThunder6, 4}, {kSwift5, 1}});
  // The price goes by the book's quality: 5000 for quality 6 and 1000 for quality 5.
  EXPECT_EQ(ride->getCaiXieCost(1, 1), 5000);
  EXPECT_EQ(ride->getCaiXieCost(1, 2), 1000);
  const std::string removal = ride->getCaiXieTip(1, 1, false);
  // Red, because the player holds 1000 ingots and needs 5000. The replacement below costs exactly
  // 1000 and is shown in green.
  EXPECT_NE(removal.find("<font color=#ff0000>5000元宝</font>拆除心法"), std::string::npos) << removal;
  // The ten copies are the sum for level 4 worked out above.
  EXPECT_NE(removal.find("奔雷诀*10"), std::string::npos) << removal;
  const std::string replace = ride->getCaiXieTip(1, 2, true);
  EXPECT_NE(replace.find("<font color=#00ff00>1000元宝</font>替换心法"), std::string::npos) << "1000 ingots held";
  EXPECT_EQ(ride->getCaiXieTip(1, 3, false), "") << "an empty slot";
  // Level 4 gives 400 and level 1 gives 100; the view's power is the sum over the slots.
  EXPECT_EQ(ride->getXinFaViewFight(1), 400 + 100);
}

TEST_F(RideBooksStarsTest, StarPiecesComeMountFirstAndAStarIsRefusedByTopLevelThenMaterialOverLevel) {
  // Pieces are held at chosen stars so that each meets a different answer: this one fails on its
  // level, the next is at its top star, and the wing's can rise.
  hold(PT::PACKEGE_TYPE_HORSE_EQUIP, 1, 6111010, 1, 1);  // star 2 needs level 3050
  hold(PT::PACKEGE_TYPE_HORSE_EQUIP, 3, 6113010, 1, 10);
  hold(PT::PACKEGE_TYPE_HORSE_EQUIP, 5, 6111010);  // divine gear takes no stars here
  hold(PT::PACKAGE_TYPE_WING_EQUIP, 2, 6012010, 1, 0);
  // Two of the material pay for star 2 of the first piece as well as for star 1 of the wing piece,
  // so no refusal below is due to a shortage.
  hold(PT::PACKAGE_TYPE_NORMAL, 1, kMaterial, 2);
  settle();
  const auto list = ride->getCanUpStarEquip();
  // Four pieces are worn but three are listed. The one in grid 5 has the same item type as the
  // first, so the grid decides here and not the type.
  ASSERT_EQ(list.size(), 3u);
  EXPECT_EQ(std::make_pair(list[0].packageType, list[0].grid), std::make_pair(int64_t{PT::PACKEGE_TYPE_HORSE_EQUIP}, int64_t{1}));
  EXPECT_EQ(std::make_pair(list[1].packageType, list[1].grid), std::make_pair(int64_t{PT::PACKEGE_TYPE_HORSE_EQUIP}, int64_t{3}));
  EXPECT_EQ(std::make_pair(list[2].packageType, list[2].grid), std::make_pair(int64_t{PT::PACKAGE_TYPE_WING_EQUIP}, int64_t{2}));

  EXPECT_EQ(ride->starRefusal(list[0]), "3转可操作") << "level 80 against 3050";
  EXPECT_FALSE(ride->checkIsCanUp(&list[0])) << "the material is there but the level is not: no badge";
  EXPECT_EQ(ride->starRefusal(list[1]), "当前装备已满星");
  EXPECT_EQ(ride->starRefusal(list[2]), "");
  // The index counts from 1: the wing piece is list[2].
  EXPECT_EQ(ride->getFirstRedIndex(), 3) << "only the wing piece can take a star";
  EXPECT_TRUE(ride->checkUpdateStar());
  // The wing's gear slot badges: only slot 2's piece can rise; the mount's pieces are not the wing's.
  for (int64_t slot : {0, 1, 2, 3, 4, 5})
    EXPECT_EQ(game::WingController::check_wing_equip(slot), slot == 2) << "wing slot " << slot;

  // With one material left, the first piece lacks both the second copy and the level, which shows
  // which reason is given first.
  hold(PT::PACKAGE_TYPE_NORMAL, 1, kMaterial, 1);
  settle();
  EXPECT_EQ(ride->starRefusal(ride->getCanUpStarEquip()[0]), "星辰石不足") << "the shortage wins over the level";
  // The wing piece now stands at two stars. Star 3 costs three of the material and the next line
  // supplies exactly three, so the level is all that stands in its way.
  hold(PT::PACKAGE_TYPE_WING_EQUIP, 2, 6012010, 1, 2);  // star 3 needs level 95
  hold(PT::PACKAGE_TYPE_NORMAL, 1, kMaterial, 3);
  settle();
  EXPECT_EQ(ride->starRefusal(ride->getCanUpStarEquip()[2]), "95级可操作");
  EXPECT_FALSE(ride->checkUpdateStar());
  EXPECT_FALSE(game::WingController::check_wing_equip(2)) << "the wing piece's next star wants level 95";
  // With no piece to point at, the answer is 1 and not 0, so it does not tell whether a star is
  // possible; checkUpdateStar does.
  EXPECT_EQ(ride->getFirstRedIndex(), 1) << "no piece can: the first";
}

// The skill-book tip gives the level a player holds the book at and its
// skill there: the own books, another player's last record, or none.
TEST_F(RideBooksStarsTest, TheSkillBookTipGivesTheLevelTheBookIsHeldAt) {
  constexpr int64_t kOther = 99;
  socket(1, {{kSwift4, 3}});
  // The other player's record goes straight to the model with a uid unlike the own id, and with a
  // book the own player lacks, so a mix-up of the two owners would show in the cases.
  ride->model().hw_magic_info(Value::table({{"uid", Value(kOther)},
                                            {"type", Value(int64_t{1})},
                                            {"poss", Value::array({Value(int64_t{1})})},
                                            {"item_types", Value::array({Value(kShield4)})},
                                            {"levels", Value::array({Value(int64_t{7})})}}),
                              kMe);
  struct Case {
    const char* what;
    // A role of 0 stands for the own player, as does the own id.
    int64_t item, role;
    const char* level;
  } cases[] = {
      {"the own book", kSwift4, 0, "等级：3"},
      {"the own id is the own book", kSwift4, kMe, "等级：3"},
      {"another player's book", kShield4, kOther, "等级：7"},
      {"a book the own player does not hold", kShield4, 0, "未学习"},
      {"a book the other player does not hold", kSwift4, kOther, "未学习"},
  };
  auto& tips = game::TipController::instance();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    game::showXinFaSkillTip(c.item, c.role);
    const auto* tip = tips.itemTipWindow();
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(tip->item_type, c.item);
    EXPECT_TRUE(tip->buttons.empty());
    EXPECT_NE(std::find(tip->lines.begin(), tip->lines.end(), std::string(c.level)), tip->lines.end());
    // Checked for the unlearned cases too: the effect is shown even when the player has no level
    // in the book.
    EXPECT_NE(std::find(tip->lines.begin(), tip->lines.end(), std::string("移动速度提升")), tip->lines.end()) << "the skill's effect";
    // Closed after each case, so that the window examined next can only be the one just opened.
    tips.closeItemTip();
  }
  // A plain item tip of the same book adds nothing of the skill.
  tips.showItemTips(kSwift4);
  ASSERT_NE(tips.itemTipWindow(), nullptr);
  // A reference into the open tip, so the tip is closed only after the search.
  const auto& lines = tips.itemTipWindow()->lines;
  // The own player does hold this book at level 3, so the line is missing because of the kind of
  // tip and not for lack of a level.
  EXPECT_EQ(std::find(lines.begin(), lines.end(), std::string("等级：3")), lines.end());
  tips.closeItemTip();
}

// Raising a book asks the server only when the slot's book can rise; the
// page plays its effect on a request that went out.
TEST_F(RideBooksStarsTest, ABookIsRaisedOnlyWithItsCopiesBelowTheTop) {
  // Slot 1 can still rise, slot 2 stands at the table's last level, and slot 3 is empty.
  socket(1, {{kSwift4, 1}, {kShield4, 10}});
  EXPECT_FALSE(ride->upBook(1, 1)) << "no copy in the bag";
  EXPECT_FALSE(ride->upBook(1, 2)) << "at the top level";
  EXPECT_FALSE(ride->upBook(1, 3)) << "an empty slot";
  // Two copies are what level 2 costs in the book table, so the same call that failed above now
  // succeeds.
  hold(PT::PACKAGE_TYPE_NORMAL, 1, kSwift4, 2);
  settle();
  EXPECT_TRUE(ride->upBook(1, 1));
}

}  // namespace
