// Fight values of pieces and the comparison with the worn piece: which
// attribute sets a comparison weighs (the advance set of the piece's own
// level only, the star set) against the displayed fight (every advance level,
// no star), the paired-slot choice, and the small equipment queries.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "core/managers/TableFixture.h"
#include "qvgame/ModuleDefine.h"
#include "qvgame/bag/BagController.h"
#include "qvgame/global/model/constData/BagConst.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "qvgame/hud/HudController.h"
#include "qvgame/scene/SceneController.h"
#include "qvgame/scene/model/SceneModel.h"
#include "qvgame/scene/model/vo/MainPlayerVo.h"

namespace {

using core::Value;
using game::BagController;
namespace PT = GameConsts::PACKAGE_TYPE;
namespace IT = GameConsts::ITEM_INFO_TYPE;
namespace BC = game::BagConst;
// SetUp makes this the main player's id and rec() stamps it on its records, so the store files
// them as the player's own gear.
constexpr int64_t kMe = 7;

// Swords of slot 1 for the warrior, a mage's sword, rings of slot 7, shoes of
// slot 10 and a piece of slot 11. Each attribute set is worth its atk_max for
// the warrior (weight 10000 on atk_max alone).
constexpr int64_t kSword10 = 1001011, kSword20 = 1001021, kSword10b = 1001031, kSword30 = 1001051;
// Three pieces that must be refused or need a special slot state: the high sword needs level 80
// while the player is 50, the mage's sword has a base set of 20 but belongs to job 2, and the
// helmet is used where nothing is worn in its slot.
constexpr int64_t kHighSword = 1001041, kMageSword = 1001014, kHelmet = 1003011;
constexpr int64_t kRing10 = 1007011, kRing20 = 1007021, kRing10b = 1007031;
// The shoes and the slot 11 piece require levels 1000 and 2000, far above the player's 50. They
// are placed straight into the store, so no fitness check stands in the way.
constexpr int64_t kShoes = 1010011, kSlot11 = 1011011, kOfficialRing = 1807011;
constexpr int64_t kBase10 = 1040000010, kBase20 = 1040000020, kBase30 = 1040000030;
// The advance sets are worth 100, 200 and 300, so a sum shows which rows went into it: 10 + 300 =
// 310 for one level, 10 + 100 + 200 + 300 = 610 for all three.
constexpr int64_t kAdv1 = 1040000101, kAdv2 = 1040000102, kAdv3 = 1040000103;
// The star sets are worth 5 and 7, small enough to show in the last digit of a sum, as in 317 = 10
// + 300 + 7.
constexpr int64_t kStar1 = 1040000501, kStar2 = 1040000502;

// A record of the store's message: the extra data as its flat key/value list.
Value rec(int64_t pkg, int64_t grid, int64_t id, int64_t type, int64_t advance = 0, int64_t star = 0) {
  // Keys and values alternate in this list, so both must be pushed together. A level of 0 is left
  // out altogether, which makes "no level" and "level 0" the same input.
  Value data = Value::array();
  if (advance) {
    data.push(Value(BC::ITEM_FIELD_DATA_TYPE::ITEM_FIELD_DATA_MERGED_LEVEL));
    data.push(Value(advance));
  }
  if (star) {
    data.push(Value(BC::ITEM_FIELD_DATA_TYPE::ITEM_FIEDL_DATA_DEPUTY_LEVEL));
    data.push(Value(star));
  }
  return Value::table({{"type", Value(IT::ITEM_INFO_SYNCHRO)},
                       {"role_id", Value(kMe)},
                       {"package_type", Value(pkg)},
                       {"grid", Value(grid)},
                       {"item_id", Value(id)},
                       {"item_type", Value(type)},
                       {"flag", Value(0)},
                       {"data", data}});
}

// A record as a comparison receives it, its extra data already built.
Value piece(int64_t type, int64_t advance = 0, int64_t star = 0) {
  // Unlike rec(), this keys the map by field number directly and never passes through the store.
  // Zero levels are left out here too, and the type doubles as the item id because no real id is
  // needed.
  Value exdata = Value::table();
  if (advance) exdata.set(BC::ITEM_FIELD_DATA_TYPE::ITEM_FIELD_DATA_MERGED_LEVEL, Value(advance));
  if (star) exdata.set(BC::ITEM_FIELD_DATA_TYPE::ITEM_FIEDL_DATA_DEPUTY_LEVEL, Value(star));
  return Value::table({{"item_type", Value(type)}, {"item_id", Value(type)}, {"exdata", exdata}});
}

// The ids are sorted so that the expected lists do not depend on the order in which the controller
// walks the grids.
std::vector<int64_t> ids(const std::vector<Value>& list) {
  std::vector<int64_t> out;
  for (const Value& r : list) out.push_back(r.get("item_id").asInt());
  std::sort(out.begin(), out.end());
  return out;
}

// Builds a small set of tables and a level 50 warrior, then a HUD and a bag controller. Tests fill
// the store through wear() and hold(), which send the same kind of message the server would, and
// then question the controller. The scene stays null unless a test creates it.
class BagFightTest : public TableFixture {
 protected:
  void SetUp() override {
    TableFixture::SetUp();
    writeTable("ItemBaseData",
               "-- keys: record\n{ prof_require = 0, gender_require = 0, level_require = 0, name_color = 1, red_pot = 0, "
               "quick_use = 0, attribute_id = 0 }");
    // Types 1001999, 1003041 and 6001011 have no row here on purpose: tests use them as pieces
    // without configuration. Adding rows for them would change what those tests check.
    writeTable("ItemTypeData", R"(-- keys: id itemtype
{
  [1001011] = { itemtype = 1001011, name = "剑", prof_require = 1, attribute_id = 1040000010 },
  [1001021] = { itemtype = 1001021, name = "好剑", prof_require = 1, attribute_id = 1040000020 },
  [1001031] = { itemtype = 1001031, name = "同剑", prof_require = 1, attribute_id = 1040000010 },
  [1001041] = { itemtype = 1001041, name = "高剑", prof_require = 1, level_require = 80, attribute_id = 1040000010 },
  [1001051] = { itemtype = 1001051, name = "宝剑", prof_require = 1, attribute_id = 1040000030 },
  [1001014] = { itemtype = 1001014, name = "法剑", prof_require = 2, attribute_id = 1040000020 },
  [1003011] = { itemtype = 1003011, name = "头盔", prof_require = 1, attribute_id = 1040000010 },
  [1007011] = { itemtype = 1007011, name = "戒指", prof_require = 1, attribute_id = 1040000010 },
  [1007021] = { itemtype = 1007021, name = "好戒指", prof_require = 1, attribute_id = 1040000020 },
  [1007031] = { itemtype = 1007031, name = "同戒指", prof_require = 1, attribute_id = 1040000010 },
  [1010011] = { itemtype = 1010011, name = "靴", prof_require = 1, level_require = 1000, attribute_id = 1040000010 },
  [1011011] = { itemtype = 1011011, name = "饰", prof_require = 1, level_require = 2000, attribute_id = 1040000010 },
  [1807011] = { itemtype = 1807011, name = "官戒", prof_require = 0, attribute_id = 1040000010 },
  [5010001] = { itemtype = 5010001, name = "金创药" },
})");
    writeTable("AttributeBaseData", "-- keys: record\n{ id = 1, atk_min = 0, atk_max = 0, matk_max = 0, datk_max = 0 }");
    // With this weight a set is worth exactly its atk_max, so kBase10 gives a fight of 10 and
    // expected values can be added up by hand.
    writeTable("AttributeData0", "-- keys: id id\n{ [1] = { id = 1, atk_max = 10000 } }");
    writeTable("AttributeData104", R"(-- keys: id id
{
  [1040000010] = { id = 1040000010, atk_max = 10 },
  [1040000020] = { id = 1040000020, atk_max = 20 },
  [1040000030] = { id = 1040000030, atk_max = 30 },
  [1040000101] = { id = 1040000101, atk_max = 100 },
  [1040000102] = { id = 1040000102, atk_max = 200 },
  [1040000103] = { id = 1040000103, atk_max = 300 },
  [1040000501] = { id = 1040000501, atk_max = 5 },
  [1040000502] = { id = 1040000502, atk_max = 7 },
})");
    // Only kSword10 has advance rows, and only for levels 1 to 3. Level 4 or 11 of this sword, or
    // any level of kSword20, therefore finds no row.
    writeTable("EquipMergeData", R"(-- keys: group itemtype
{
  [1001011] = {
    { itemtype = 1001011, level = 1, attribute_id = 1040000101 },
    { itemtype = 1001011, level = 2, attribute_id = 1040000102 },
    { itemtype = 1001011, level = 3, attribute_id = 1040000103 },
  },
})");
    // Star rows are keyed by level below the item type. Only levels 1 and 2 of kSword10 exist, so
    // star 3 is the case of a star without a row.
    writeTable("deputyUplevelData", R"(-- keys: id id
{
  [1001011] = { [1] = { req_item = 1, req_num = 1, attribute_id = 1040000501 }, [2] = { req_item = 1, req_num = 1, attribute_id = 1040000502 } },
})");
    // The player data is a shared singleton, so each test sets the values it relies on again. Job
    // 1 matches the prof_require of the warrior's pieces, and level 50 lies below the high sword's
    // 80.
    auto& me = game::MainPlayData::instance();
    me.playerId = kMe;
    me.job = 1;
    me.sex = 1;
    me.setAttr("level", Value(50));
    me.setAttr("metemLevel", Value(0));
    hud = core::create<game::HudController>(game::ModuleId::Hud);
    hud->init();
    bag = core::create<BagController>(game::ModuleId::Bag);
    bag->init();
  }
  // Tears down in the reverse of the order of creation: scene, bag, HUD. The scene is checked
  // first because only the buff test creates one.
  void TearDown() override {
    if (scene) {
      scene->withdraw();
      scene.reset();
    }
    // Both controllers are withdrawn while both objects still exist, and only then released.
    bag->withdraw();
    hud->withdraw();
    bag.reset();
    hud.reset();
    TableFixture::TearDown();
  }
  // The item id is 300 + slot, so the weapon in slot 1 is 301 and the shoes in slot 10 are 310.
  // Expected ids and the deletion message rely on this. Wearing again in the same slot replaces
  // the piece under the same id.
  void wear(int64_t slot, int64_t type, int64_t advance = 0, int64_t star = 0) {
    store().synchro_item_info(rec(PT::PACKAGE_TYPE_EQUIP_NORMAL, slot, 300 + slot, type, advance, star));
  }
  void hold(int64_t pkg, int64_t grid, int64_t id, int64_t type) { store().synchro_item_info(rec(pkg, grid, id, type)); }
  game::BagModel& store() { return bag->model(); }

  std::shared_ptr<game::HudController> hud;
  std::shared_ptr<BagController> bag;
  std::shared_ptr<game::SceneController> scene;
};

TEST_F(BagFightTest, AComparisonWeighsTheBaseSetTheAdvanceSetOfItsOwnLevelAndTheStarSet) {
  // The fight is the weight of the fresh piece, not the difference to the worn one. It is 0 when
  // there is nothing worn to compare with, even though the piece then counts as better, and 0 when
  // the player cannot wear it.
  struct Case {
    const char* what;
    Value fresh, worn;
    bool better;
    int64_t fight;
  };
  // Worked sums: advance 3 gives 10 + 300 = 310 against 20; advance 2 gives 10 + 200 = 210 against
  // 310; star 2 gives 10 + 7 = 17 against 10; advance 1 with star 1 gives 10 + 100 + 5 = 115
  // against 110. The mage's sword would win 20 to 10 if the job were not checked first.
  const std::vector<Case> cases = {
      {"a stronger base set", piece(kSword20), piece(kSword10), true, 20},
      {"equal fights are not better", piece(kSword10), piece(kSword10b), false, 10},
      {"advance 3 adds only the level-3 set", piece(kSword10, 3), piece(kSword20), true, 310},
      {"advance 2 against advance 3", piece(kSword10, 2), piece(kSword10, 3), false, 210},
      {"the worn piece's advance counts as well", piece(kSword20), piece(kSword10, 1), false, 20},
      {"advance beyond the highest level adds nothing", piece(kSword10, 11), piece(kSword10b), false, 10},
      {"a level without a row adds nothing", piece(kSword20, 2), piece(kSword20), false, 20},
      {"star 2 adds its star set", piece(kSword10, 0, 2), piece(kSword10b), true, 17},
      {"advance and star together", piece(kSword10, 1, 1), piece(kSword10, 1), true, 115},
      {"a star without a row adds set 0, worth 0", piece(kSword10, 0, 3), piece(kSword10b), false, 10},
      {"star 0 adds nothing", piece(kSword10, 0, 0), piece(kSword10b), false, 10},
      {"a record without extra data weighs its base set",
       Value::table({{"item_type", Value(kSword20)}}), piece(kSword10), true, 20},
      {"a worn piece without configuration weighs nothing", piece(kSword10), piece(1001999), true, 10},
      {"no worn piece", piece(kSword10), Value(), true, 0},
      {"a worn record with no fields is an empty slot", piece(kSword10), Value::table(), true, 0},
      {"a piece above the player's level", piece(kHighSword), Value(), false, 0},
      {"another job's piece", piece(kMageSword), piece(kSword10), false, 0},
      {"a piece without configuration", piece(1001999), Value(), false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto [better, fight] = bag->compareEquipAttack(c.fresh, c.worn);
    EXPECT_EQ(better, c.better);
    EXPECT_EQ(fight, c.fight);
  }
}

TEST_F(BagFightTest, TheDisplayedFightTakesEveryAdvanceLevelAndNoStar) {
  const Value p = piece(kSword10, 3, 2);
  // The displayed list runs from the base set up through each advance row and leaves the star out,
  // although this piece has star 2.
  EXPECT_EQ(BagController::getNomalEquipFightAttr(p), (std::vector<int64_t>{kBase10, kAdv1, kAdv2, kAdv3}));
  // The comparison list of the same piece skips levels 1 and 2 and appends the star set. Order
  // matters to this check: base, advance, star.
  EXPECT_EQ(BagController::compareFightAttr(p), (std::vector<int64_t>{kBase10, kAdv3, kStar2}));
  // 10 + 100 + 200 + 300 = 610, while the comparison sees 10 + 300 + 7 = 317 for the same piece.
  // The two numbers must not be mixed.
  EXPECT_EQ(BagController::pieceFight(p), 610);
  EXPECT_EQ(BagController::fightOfAttrIds(BagController::compareFightAttr(p)), 317);
  // At advance level 1 the two agree but for the star.
  EXPECT_EQ(BagController::pieceFight(piece(kSword10, 1)), 110);
  // kSword20 has no advance rows, so its level 2 adds nothing and the base set remains.
  EXPECT_EQ(BagController::getNomalEquipFightAttr(piece(kSword20, 2)), (std::vector<int64_t>{kBase20}));
  EXPECT_TRUE(BagController::getNomalEquipFightAttr(Value()).empty()) << "no record";
  // Whatever advance level the server names, the list holds the rows up to
  // it and no more, found without a step per level.
  struct Advance {
    int64_t level;
    std::vector<int64_t> ids;
  };
  // Levels above 3 give the same four sets as level 3, up to the largest integer, and negative
  // levels give the base set alone.
  for (const Advance& a : {Advance{2, {kBase10, kAdv1, kAdv2}}, Advance{4, {kBase10, kAdv1, kAdv2, kAdv3}},
                           Advance{int64_t(1) << 62, {kBase10, kAdv1, kAdv2, kAdv3}},
                           Advance{std::numeric_limits<int64_t>::max(), {kBase10, kAdv1, kAdv2, kAdv3}},
                           Advance{-3, {kBase10}}, Advance{std::numeric_limits<int64_t>::min(), {kBase10}}}) {
    EXPECT_EQ(BagController::getNomalEquipFightAttr(piece(kSword10, a.level)), a.ids) << "advance " << a.level;
  }
  EXPECT_EQ(BagController::pieceFight(piece(kSword10, int64_t(1) << 62)), 610);
  // A fusion level beyond the top one (a server's word) counts up to the top level only.
  EXPECT_EQ(BagController::getNomalEquipFightAttr(piece(kSword10, int64_t{1} << 40)),
            BagController::getNomalEquipFightAttr(piece(kSword10, BC::EQUIP_FUSION_MAX_LV)));

  // The two lookups report a missing row differently: the advance lookup returns nullopt, the star
  // lookup returns 0.
  struct Lookup {
    int64_t type, level;
    std::optional<int64_t> advance;
    int64_t star;
  };
  // Star level 0 reads row 1 and yields kStar1 here, yet a piece with star 0 gains nothing in the
  // comparison. The comparison therefore has to leave out the star lookup at star 0.
  for (const Lookup& l : {Lookup{kSword10, 2, kAdv2, kStar2}, Lookup{kSword10, 0, std::nullopt, kStar1},
                          Lookup{kSword10, 4, std::nullopt, 0}, Lookup{kSword20, 1, std::nullopt, 0}}) {
    SCOPED_TRACE(l.type * 10 + l.level);
    EXPECT_EQ(BagController::getItemJinJieAttrId(l.type, l.level), l.advance);
    EXPECT_EQ(BagController::getItemUpStarAttrId(l.type, l.level), l.star) << "star row max(level, 1)";
  }
}

TEST_F(BagFightTest, TheUpgradeMarkFollowsTheComparisonWithTheWornPiece) {
  wear(BC::POSITION_WEAPON, kSword10);
  EXPECT_EQ(bag->getChangeIconPath(kSword10b), "") << "equal fight: no mark";
  EXPECT_EQ(bag->getChangeIconPath(kSword10b, piece(kSword10b)), "");
  // The mark needs a strictly higher fight: 20 beats the worn 10, while the equal sword above gets
  // an empty path.
  EXPECT_EQ(bag->getChangeIconPath(kSword20), BC::BAG_ITEM_STATE_UP);
  // Passing the record brings in its extra data: 10 + 5 = 15 beats the worn 10, though the type
  // alone would only tie.
  EXPECT_EQ(bag->getChangeIconPath(kSword10, piece(kSword10, 0, 1)), BC::BAG_ITEM_STATE_UP) << "its star lifts it";
  EXPECT_TRUE(bag->isShowChangIcon(piece(kSword20)));
  EXPECT_FALSE(bag->isShowChangIcon(piece(kSword10b)));
  // The worn piece's own advance is weighed: a plain 20 no longer beats it.
  wear(BC::POSITION_WEAPON, kSword10, 1);
  // The worn sword now weighs 10 + 100 = 110.
  EXPECT_EQ(bag->getChangeIconPath(kSword20), "");
  // A piece the player cannot wear yet, its slot empty: fit comes first.
  EXPECT_EQ(bag->getChangeIconPath(kHelmet + 30), "") << "a helmet without configuration";
  // Empties the weapon slot the way the server does. The id 301 is the one wear() gave to slot 1.
  store().synchro_item_info(
      Value::table({{"type", Value(IT::ITEM_INFO_DEL)}, {"role_id", Value(kMe)}, {"package_type", Value(PT::PACKAGE_TYPE_EQUIP_NORMAL)},
                    {"grid", Value(BC::POSITION_WEAPON)}, {"item_id", Value(301)}, {"item_type", Value(kSword10)},
                    {"data", Value::array()}}));
  // Confirms the slot is empty, since the checks below are about a piece meeting an empty slot.
  EXPECT_FALSE(bag->getEquipTypeIdByPos(BC::POSITION_WEAPON).isTable());
  EXPECT_FALSE(bag->compareEquipAttack(piece(kHighSword), Value()).first);
  EXPECT_EQ(bag->getChangeIconPath(kHighSword), "");
  // The same piece has no upgrade mark but does have a state icon: the two queries answer
  // different questions, and a level 80 sword at level 50 shows as unusable.
  EXPECT_EQ(BagController::getItemStateIconPath(kHighSword), BC::BAG_ITEM_STATE_CANNOT_USE);
  EXPECT_FALSE(bag->isShowChangIcon(piece(kHighSword)));
  EXPECT_EQ(bag->getChangeIconPath(kSword10), BC::BAG_ITEM_STATE_UP) << "a fitting piece for the empty slot";
}

// The rules in order: an empty partner slot wins, even when both are empty; then an empty asked
// slot; then the slot with the weaker piece; and on equal fights the asked slot is kept.
TEST_F(BagFightTest, APieceOfAPairGoesToTheEmptyOrTheWeakerSlot) {
  struct Case {
    const char* what;
    std::optional<int64_t> left, right;
    int64_t asked, slot;
  };
  const std::vector<Case> cases = {
      {"both empty: the partner", std::nullopt, std::nullopt, BC::POSITION_RING_L, BC::POSITION_RING_R},
      {"both empty, right asked: the left", std::nullopt, std::nullopt, BC::POSITION_RING_R, BC::POSITION_RING_L},
      {"partner empty", kRing10, std::nullopt, BC::POSITION_RING_L, BC::POSITION_RING_R},
      {"asked slot empty", std::nullopt, kRing10, BC::POSITION_RING_L, BC::POSITION_RING_L},
      {"left weaker, left asked: the left is replaced", kRing10, kRing20, BC::POSITION_RING_L, BC::POSITION_RING_L},
      {"left weaker, right asked: the left is replaced", kRing10, kRing20, BC::POSITION_RING_R, BC::POSITION_RING_L},
      {"right weaker, left asked: the right is replaced", kRing20, kRing10, BC::POSITION_RING_L, BC::POSITION_RING_R},
      {"equal rings: the asked slot", kRing10, kRing10b, BC::POSITION_RING_L, BC::POSITION_RING_L},
      {"equal rings, right asked", kRing10, kRing10b, BC::POSITION_RING_R, BC::POSITION_RING_R},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Rings worn in the previous case would otherwise still fill a slot that this case expects
    // empty.
    store().reset();
    if (c.left) wear(BC::POSITION_RING_L, *c.left);
    if (c.right) wear(BC::POSITION_RING_R, *c.right);
    EXPECT_EQ(bag->getLowerZhanLiPos(c.asked), c.slot);
    // For an ordinary ring type the call with a type must agree with the one that knows only the
    // slot.
    EXPECT_EQ(bag->replaceLowerZhanLi(c.asked, kRing10), c.slot);
  }
  // Through the store's slot choice: with the left ring taken the right one is
  // asked for, so equal rings send the new ring to the right.
  store().reset();
  wear(BC::POSITION_RING_L, kRing10);
  wear(BC::POSITION_RING_R, kRing10b);
  EXPECT_EQ(bag->getEquipPos(kRing10), BC::POSITION_RING_R);
  store().reset();
  // With both slots empty the left is asked for, and the empty partner rule turns that into the
  // right.
  EXPECT_EQ(bag->getEquipPos(kRing10), BC::POSITION_RING_R) << "a first ring goes right";

  // Other pairs, slots outside a pair, and official gear by its place in a band.
  struct Slot {
    int64_t pos, type, slot;
  };
  // The store is empty here, so a paired slot always yields its partner and an unpaired one yields
  // itself. Slot 17 is paired with 18 only for an official type; with type 0 it stays 17.
  for (const Slot& s : {Slot{BC::POSITION_HAND_L, 0, BC::POSITION_HAND_R}, Slot{BC::POSITION_DEF_SHOULDER_L, 0, BC::POSITION_DEF_SHOULDER_R},
                        Slot{BC::POSITION_DEF_KNEE_R, 0, BC::POSITION_DEF_KNEE_L}, Slot{BC::POSITION_WEAPON, 0, BC::POSITION_WEAPON},
                        Slot{BC::POSITION_SHOES, 0, BC::POSITION_SHOES}, Slot{17, kOfficialRing, 18}, Slot{28, kOfficialRing, 27},
                        Slot{20, kOfficialRing, 20}, Slot{15, kOfficialRing, 16}, Slot{17, 0, 17}}) {
    // Item types have seven digits, so the slot stands in front of the type: slot 17 with
    // kOfficialRing reads 171807011.
    SCOPED_TRACE(s.pos * 10000000 + s.type);
    EXPECT_EQ(bag->replaceLowerZhanLi(s.pos, s.type), s.slot);
  }
}

TEST_F(BagFightTest, AttackAndFightOfItemTypes) {
  EXPECT_EQ(BagController::getEquipMaxAttack(kSword20), 20);
  EXPECT_EQ(BagController::getEquipMaxAttack(0), 0);
  EXPECT_EQ(BagController::getEquipFight(kSword20), 20);
  EXPECT_EQ(BagController::getEquipFight(1001999), 0) << "no configuration";
  // An empty type2 stands for nothing worn. That makes a fitting piece better, but does not help
  // one the player is too low for.
  struct Case {
    int64_t type1;
    std::optional<int64_t> type2;
    bool result;
  };
  // The mage's sword has the higher attack, 20 against 10, and still loses because the job is
  // wrong.
  for (const Case& c : {Case{kSword20, kSword10, true}, Case{kSword10, kSword10b, false}, Case{kSword10, kSword20, false},
                        Case{kSword10, std::nullopt, true}, Case{kHighSword, std::nullopt, false},
                        Case{kMageSword, kSword10, false}}) {
    SCOPED_TRACE(c.type1);
    EXPECT_EQ(BagController::compareAttack(c.type1, c.type2), c.result);
  }
  // The answer has three values: weapon, other equipment, and nullopt for a type that is not a
  // piece of equipment with configuration.
  struct Kind {
    int64_t type;
    BagController::Tri weapon;
  };
  for (const Kind& k : {Kind{kSword10, true}, Kind{kHelmet, false}, Kind{5010001, std::nullopt}, Kind{6001011, std::nullopt}}) {
    SCOPED_TRACE(k.type);
    EXPECT_EQ(BagController::isWepon(k.type), k.weapon);
  }
}

TEST_F(BagFightTest, PiecesByLevelAndByAttack) {
  wear(BC::POSITION_WEAPON, kSword20);
  wear(BC::POSITION_SHOES, kShoes);
  wear(11, kSlot11);
  hold(PT::PACKAGE_TYPE_NORMAL, 1, 101, kSword10);
  hold(PT::PACKAGE_TYPE_NORMAL, 2, 102, kSword10b);
  hold(PT::PACKAGE_TYPE_NORMAL, 3, 103, kHighSword);
  hold(PT::PACKAGE_TYPE_NORMAL, 4, 104, kSword30);   // out-attacks the worn sword
  hold(PT::PACKAGE_TYPE_NORMAL, 5, 105, kHelmet);    // nothing worn in its slot
  hold(PT::PACKAGE_TYPE_NORMAL, 6, 106, 5010001);    // no equipment
  hold(PT::PACKAGE_TYPE_NORMAL, 7, 107, kSword20);   // the same attack as the worn one
  // The list leaves out pieces the player would rather put on: 104 beats the worn sword 30 to 20,
  // and 105 has an empty slot waiting. An equal attack, as for 107, does not count as better, so
  // that piece stays in the list.
  EXPECT_EQ(ids(bag->getBagEquip_Hight_Level(0)), (std::vector<int64_t>{101, 102, 103, 107}));
  // The argument is a lower bound on the required level and includes the bound itself: pieces
  // requiring 0 pass at 0, and only the level 80 sword passes at 50.
  EXPECT_EQ(ids(bag->getBagEquip_Hight_Level(50)), (std::vector<int64_t>{103}));
  EXPECT_TRUE(bag->getBagEquip_Hight_Level(81).empty());

  EXPECT_EQ(ids(bag->getEquipDataByZslv(0)), (std::vector<int64_t>{301, 310})) << "slot 11 is beyond the shoes";
  // The shoes require exactly 1000, so the bound is inclusive. At 1001 nothing is left, as the
  // slot 11 piece with its 2000 is not looked at.
  EXPECT_EQ(ids(bag->getEquipDataByZslv(1000)), (std::vector<int64_t>{310}));
  EXPECT_TRUE(bag->getEquipDataByZslv(1001).empty());
  // The HUD's target tasks count the same worn pieces, and the suit slots'
  // pieces by the stage their type carries (in tenths).
  hold(PT::PACKAGE_TYPE_DOUBLEHIT_NORMAL, 1, 401, 1100050);  // stage 5
  hold(PT::PACKAGE_TYPE_DOUBLEHIT_NORMAL, 2, 402, 1100123);  // stage 12.3
  // Expected progress by row: both suit pieces reach stage 5, so 2; neither reaches 13, so 0; of
  // the worn pieces only the shoes require 1000, so 1; with 0 both the sword and the shoes count,
  // so 2.
  writeTable("TargetTaskData", "-- keys: list\n{ { type = 5, target_num = 5 }, { type = 5, target_num = 13 }, "
                               "{ type = 3, target_num = 1000 }, { type = 3, target_num = 0 } }");
  struct Target {
    int64_t done;  // the rows done: the next is the current one
    int64_t progress;
  };
  for (const Target& c : {Target{0, 2}, Target{1, 0}, Target{2, 1}, Target{3, 2}}) {
    SCOPED_TRACE(c.done);
    // Storing the number of finished rows moves the HUD on to the next row, so a value of 0
    // selects the first row.
    game::MainPlayData::instance().setLocalModuleInfo(GameConsts::MODULE_TYPE::MODULE_TYPE_TASK_TARGET, 0, Value(c.done));
    const auto target = hud->getTheTaskIsFinshedById();
    EXPECT_EQ(target.progress, c.progress);
    // The goal is a count of pieces and is the same for all four rows. The row's target_num is the
    // threshold a piece must reach, not the goal.
    EXPECT_EQ(target.goal, 10);
  }
}

// Both kinds of piece carry slot and level in their type digits: 7021005 is a stone of index 1 at
// level 5, and 6000209 a wing piece of slot 2 at level 9.
TEST_F(BagFightTest, SoulStonesAndWingPiecesOfAHigherLevel) {
  hold(PT::PACKAGE_TYPE_AMULET_STONE, 1, 201, 7021005);
  hold(PT::PACKAGE_TYPE_AMULET_STONE, 2, 202, 7021009);
  hold(PT::PACKAGE_TYPE_AMULET_STONE, 3, 203, 7022003);
  hold(PT::PACKAGE_TYPE_AMULET_STONE, 4, 204, 7022000);
  hold(PT::PACKAGE_TYPE_NORMAL, 5, 205, 7023007);  // a stone in the bag does not count
  struct Stone {
    int64_t index, id, level;
  };
  for (const Stone& s : {Stone{1, 202, 9}, Stone{2, 203, 3}, Stone{3, 0, 0}}) {
    SCOPED_TRACE(s.index);
    const auto [record, level] = bag->getMaxLevelItem(s.index);
    EXPECT_EQ(record.get("item_id").asInt(), s.id);
    // A missing stone is told by the nil record, because reading an id from it merely gives 0.
    EXPECT_EQ(record.isNil(), s.id == 0);
    EXPECT_EQ(level, s.level);
  }
  store().synchro_item_info(Value::table({{"type", Value(IT::ITEM_INFO_DEL)}, {"role_id", Value(kMe)},
                                          {"package_type", Value(PT::PACKAGE_TYPE_AMULET_STONE)}, {"grid", Value(3)},
                                          {"item_id", Value(203)}, {"item_type", Value(7022003)}, {"data", Value::array()}}));
  // With the level 3 stone deleted, the level 0 one is the best of index 2. The level alone cannot
  // tell this from having no stone, so callers have to look at the record.
  const auto [lowest, level] = bag->getMaxLevelItem(2);
  EXPECT_EQ(lowest.get("item_id").asInt(), 204) << "a level-0 stone is still a stone";
  EXPECT_EQ(level, 0);

  hold(PT::PACKAGE_TYPE_WING_EQUIP, 1, 401, 6000105);
  hold(PT::PACKAGE_TYPE_NORMAL, 11, 411, 6000103);  // below the worn level
  hold(PT::PACKAGE_TYPE_NORMAL, 12, 412, 6000105);  // the same level
  hold(PT::PACKAGE_TYPE_NORMAL, 13, 413, 6000209);  // slot 2, nothing worn there
  hold(PT::PACKAGE_TYPE_NORMAL, 14, 414, 1000199);  // slot 1 by the digits, but no sub-equipment
  // The worn piece is at level 5, and a candidate must be strictly higher: 3 and 5 are not enough.
  EXPECT_EQ(bag->getTheBestEquipByPos(1), std::nullopt);
  hold(PT::PACKAGE_TYPE_NORMAL, 15, 415, 6000108);
  // Level 8 beats 5, and what comes back is the item's id, not its type or grid.
  EXPECT_EQ(bag->getTheBestEquipByPos(1), std::optional<int64_t>(415));
  EXPECT_EQ(bag->getTheBestEquipByPos(2), std::optional<int64_t>(413)) << "an empty slot is level 0";
  EXPECT_EQ(bag->getTheBestEquipByPos(3), std::nullopt);
}

TEST_F(BagFightTest, TheExperienceBuffIsReadFromTheMainPlayer) {
  // The buff is reached through the scene and its main player, so each missing link must give a
  // plain "no buff".
  EXPECT_EQ(BagController::have_same_buff(), (std::pair<bool, double>{false, 0})) << "no scene yet";
  scene = core::create<game::SceneController>(game::ModuleId::Scene);
  scene->init();
  EXPECT_EQ(BagController::have_same_buff(), (std::pair<bool, double>{false, 0})) << "no main player yet";
  SceneModel* model = scene->model();
  ASSERT_NE(model, nullptr);
  // The main player has to be given to the model before its object is asked for below. The
  // assertions stop the test there instead of using a null pointer.
  model->setMainPlayerData(Value::table({{"id", Value(kMe)}}));
  auto vo = scene->getMainPlayerVo();
  ASSERT_NE(vo, nullptr);
  auto status = [](int id, int64_t power) {
    return Value::table({{"role_id", Value(kMe)}, {"status_id", Value(id)}, {"power", Value(power)},
                         {"timeout", Value(int64_t{4102444800000})}});
  };
  // A power of 90000 would read as 9 if the status id were ignored, so this catches a lookup that
  // takes just any status.
  vo->setStatusInfo(status(12, 90000));
  EXPECT_EQ(BagController::have_same_buff(), (std::pair<bool, double>{false, 0})) << "another status";
  // Status 79 is the one that counts, and its power is in ten-thousandths: 15000 gives 1.5.
  vo->setStatusInfo(status(79, 15000));
  EXPECT_EQ(BagController::have_same_buff(), (std::pair<bool, double>{true, 1.5}));
}

// The fixture sets up no forging data, so these checks cover the neutral answer of 0, also for
// item 301, which no piece holds here.
TEST_F(BagFightTest, StrengtheningIsReadFromTheForgingFeature) {
  EXPECT_EQ(BagController::getQiangHuaLevel(), 0);
  EXPECT_EQ(BagController::getEquipCountByQHLevel(5), 0) << "an empty list counts 0";
  EXPECT_EQ(BagController::getEquipQhLevel(301), 0);
}

}  // namespace
