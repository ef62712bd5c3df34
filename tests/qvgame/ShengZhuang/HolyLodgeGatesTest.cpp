// The holy equipment's and the star lodges' gates as the bag asks them before
// wearing, against the stand-in's connection: a god-soul slot opens with the
// first divine power, a holy piece wants its whole god-soul set at its level,
// a star slot opens with its lodge's level; each refusal is the gate's tip
// and sends nothing. And the rules the pages read: stages, texts, merges.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "../../core/net/ConnectionFixture.h"
#include "core/UI.h"
#include "qvgame/ModuleDefine.h"
#include "qvgame/NoviceGuide/view/GuideViews.h"
#include "qvgame/ShengZhuang/ShengZhuangController.h"
#include "qvgame/XingXiu/XingXiuController.h"
#include "qvgame/bag/BagController.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "qvgame/tip/TipController.h"
#include "tests/qvgame/bag/OwnTables.h"

namespace {

using core::Value;
namespace PT = GameConsts::PACKAGE_TYPE;
namespace IT = GameConsts::ITEM_INFO_TYPE;
using game::ShengZhuangController;
using game::XingXiuController;

// In the star rows (92…, 91…) value packs the lodge and the level it must have: 1025 is lodge 1 at
// level 25, 1005 is lodge 1 at level 5. The tips and the accepted wears below follow from these
// numbers, so a change here changes the expected strings.
const char* kItems = R"(-- keys: id itemtype
{
  [10101010] = { itemtype = 10101010, name = "魂角", value = 1001 },
  [10102010] = { itemtype = 10102010, name = "魂鳞", value = 1001 },
  [10103010] = { itemtype = 10103010, name = "魂爪", value = 1001 },
  [10301010] = { itemtype = 10301010, name = "白虎魂角", value = 3001 },
  [11101010] = { itemtype = 11101010, name = "圣盔", value = 1001 },
  [11101030] = { itemtype = 11101030, name = "三阶圣盔", value = 1001 },
  [9201010] = { itemtype = 9201010, name = "星装一", value = 1001 },
  [9203010] = { itemtype = 9203010, name = "星装三", value = 1025 },
  [9203040] = { itemtype = 9203040, name = "四阶星装三", value = 1030 },
  [9203050] = { itemtype = 9203050, name = "五阶星装三", value = 1031 },
  [9101010] = { itemtype = 9101010, name = "星宫神装", value = 1005 },
}
)";

// Power 5 opens from level 21 of the other powers, which is stage 3, star 1. Its row is what the
// check_open_shenli(5) expectations rest on.
const char* kPowers = R"(-- keys: group type
{
  [1] = { { type = 1, level = 1, req_itemtype = 0, req_num = 0, attribute_id = 0, req_sl_type = 0, req_sl_level = 0 } },
  [5] = { { type = 5, level = 1, req_itemtype = 0, req_num = 0, attribute_id = 0, req_sl_type = 0, req_sl_level = 21 } },
}
)";

// Runs the bag, holy and lodge controllers together on one connection, because the bag's wear call
// is what asks the gates of the other two. Levels and items stay in place for the length of a
// test, so a later case sees what an earlier one set.
class HolyLodgeGatesTest : public nettest::ConnectionFixture {
 protected:
  // Order matters: the tables are in use before the base fixture and the controllers start, and
  // the controllers are initialised before the world is entered. Job and level are set after
  // settle(), so nothing that arrives on entering can overwrite them.
  void SetUp() override {
    tables_.write("ItemBaseData", "-- keys: record\n{ prof_require = 0, gender_require = 0, level_require = 0, name_color = 1, "
                                  "red_pot = 0, value = 0 }\n");
    tables_.write("ItemTypeData", kItems);
    tables_.write("SLPowerData", kPowers);
    tables_.write("function_open", "-- keys: id\n{ }\n");
    tables_.write("EquipmentRecyclingData", "-- keys: id item_type\n{ }\n");
    tables_.write("ItemUpgradeData", "-- keys: id\n{ }\n");
    tables_.write("ItemFormulaData", "-- keys: id id\n{ }\n");
    tables_.write("AttributeData104", "-- keys: id id\n{ }\n");
    // A single band, levels 40 to 59, costing 1000 coins and 500 experience. The exchange test
    // sits on its edges: level 60, 999 coins and 499 experience are each refused.
    tables_.write("StarsExchangeData", "-- keys: list\n{ { id = 1, min_level = 40, max_level = 59, req_money = 1000, "
                                       "req_exp = 500, add_stars_exp = 50 } }\n");
    // Only lodge 1 has a row, and only for level 1, so lodge 1 at level 1 and the others at 0
    // already count as fully raised.
    tables_.write("StarsData", "-- keys: group type\n{ [1] = { { type = 1, level = 1, req_zs_lv = 0, req_exp = 10, "
                               "attribute_id = 0 } } }\n");
    tables_.use();
    ConnectionFixture::SetUp();
    bag = core::create<game::BagController>(game::ModuleId::Bag);
    bag->init();
    holy = core::create<ShengZhuangController>(game::ModuleId::ShengZhuang);
    holy->init();
    lodges = core::create<XingXiuController>(game::ModuleId::XingXiu);
    lodges->init();
    enterWorld();
    settle();
    auto& me = game::MainPlayData::instance();
    me.job = 1;
    me.setAttr("level", Value(50));
  }
  void TearDown() override {
    // All three withdraw while all three still exist; only then are they released, in the reverse
    // of their creation, and the connection goes last.
    for (game::BaseController* c : {static_cast<game::BaseController*>(lodges.get()), static_cast<game::BaseController*>(holy.get()),
                                    static_cast<game::BaseController*>(bag.get())})
      c->withdraw();
    lodges.reset();
    holy.reset();
    bag.reset();
    ConnectionFixture::TearDown();
  }
  // Feeds an item-added message straight into the bag's model, without a round trip. Each call
  // takes a fresh item id, and the returned record lets the caller wear the piece and recognise
  // its id later.
  Value put(int64_t package, int64_t grid, int64_t type) {
    Value r = Value::table({{"type", Value(IT::ITEM_INFO_ADD)},
                            {"role_id", Value(roleId)},
                            {"package_type", Value(package)},
                            {"grid", Value(grid)},
                            {"item_id", Value(++nextId)},
                            {"item_type", Value(type)},
                            {"flag", Value(0)},
                            {"data", Value::array()}});
    bag->model().synchro_item_info(r);
    return r;
  }
  // Sends the player's own lodge message with one type in it. Own messages replace the levels, so
  // every other lodge reads 0 afterwards.
  void lodge(int64_t type, int64_t level) { lodges->setXingXiuData(game::MainPlayData::instance().getPlayerId(), {type}, {level}); }
  // What wearing a bag piece did: the wear_equip it sent ("ID" for its item id), or the last tip.
  std::string wear(int64_t type) {
    // Earlier messages and tips are dropped first, so the result belongs to this piece alone.
    home.clearReceived();
    game::TipController::instance().clear();
    // The grid is computed before put() raises nextId: the first call, at 900, uses grid 30 and
    // item id 901. Grids cycle through 30 to 38.
    const Value r = put(PT::PACKAGE_TYPE_NORMAL, 30 + (nextId % 9), type);
    bag->equipPutOn(r);
    settle();
    auto sent = home.received("wear_equip");
    if (!sent.empty()) {
      std::string s = "wear_equip";
      // Item ids start at 901, far above the package and slot numbers, so only the id argument
      // turns into "ID". The expected text then holds whatever id the piece got.
      for (const Value& a : sent.back().args)
        s += " " + (a.asInt() == r.get("item_id").asInt() ? std::string("ID") : std::to_string(a.asInt()));
      return s;
    }
    auto tips = game::TipController::instance().tips();
    // "nothing" keeps a silent refusal apart from one that shows a tip.
    return tips.empty() ? std::string("nothing") : "tip " + tips.back();
  }

  std::shared_ptr<game::BagController> bag;
  std::shared_ptr<ShengZhuangController> holy;
  std::shared_ptr<XingXiuController> lodges;
  OwnTables tables_{"holy_gates"};
  int64_t nextId = 900;
};

// The cases share state and must run in this order. The empty setups lean on it: the incomplete
// set has to be tried before the next case fills it, and the level-3 piece is refused because that
// level-1 set is still worn. Slot 3 needs power level 11, read as stage 2, star 1, so 10 is
// refused and 11 passes.
TEST_F(HolyLodgeGatesTest, WearingWaitsForDivinePowerTheGodSoulSetAndTheLodgeLevel) {
  struct Case {
    const char* what;
    std::function<void()> setup;
    int64_t type;
    std::string expected;
  } cases[] = {
      {"god-soul slot 3 below its divine power", [&] { holy->applyPowerLevels({1}, {10}); }, 10103010, "tip 青龙之力2阶1星开放"},
      {"god-soul slot 3 at its divine power", [&] { holy->applyPowerLevels({1}, {11}); }, 10103010, "wear_equip 24 3 ID"},
      {"a god-soul set not open yet", [] {}, 10301010, "tip 敬请期待"},
      {"a holy piece beside an incomplete god-soul set", [] {}, 11101010, "tip 青龙神魂全套1阶可以穿戴"},
      {"a holy piece beside the full set", [&] {
         // One level-1 piece for each of the eight slots: slot 1 gives 10101010, slot 3 gives
         // 10103010, slot 8 gives 10108010.
         for (int64_t slot = 1; slot <= 8; ++slot) put(PT::PACKAGE_TYPE_SH_QL, slot, 10101010 + (slot - 1) * 1000);
       }, 11101010, "wear_equip 28 1 ID"},
      {"a level-3 holy piece beside a level-1 set", [] {}, 11101030, "tip 青龙神魂全套3阶可以穿戴"},
      {"a star slot one level short", [&] { lodge(1, 24); }, 9203010, "tip 东方青龙星宿不足3阶5星"},
      {"a star slot at its level", [&] { lodge(1, 25); }, 9203010, "wear_equip 23 3 ID"},
      {"the god slot short of its level", [&] { lodge(1, 4); }, 9101010, "tip 东方青龙星宿不足1阶5星"},
      {"the god slot at its level", [&] { lodge(1, 5); }, 9101010, "wear_equip 22 1 ID"},
  };
  for (const Case& c : cases) {
    c.setup();
    EXPECT_EQ(wear(c.type), c.expected) << c.what;
  }
}

TEST_F(HolyLodgeGatesTest, LevelsReadAsStagesAndStarsAndTheGatesNameTheirNeed) {
  // A stage has ten stars counted from 1, so level 10 is stage 1, star 10, and 11 starts stage 2.
  // Level 0 has neither stage nor star. Both controllers must agree on this.
  const std::pair<int64_t, std::pair<int64_t, int64_t>> levels[] = {
      {0, {0, 0}}, {1, {1, 1}}, {10, {1, 10}}, {11, {2, 1}}, {20, {2, 10}}};
  for (const auto& [level, want] : levels) {
    EXPECT_EQ(ShengZhuangController::get_sl_format_level(level), want) << level;
    const auto [l, stage, star] = XingXiuController::getXingXiuLv2(level);
    EXPECT_EQ(std::make_pair(stage, star), want) << level;
  }
  // The fifth type wants each of the four at stage 3: the first short one names them all.
  holy->applyPowerLevels({1, 2, 3, 4}, {30, 21, 20, 25});
  // Only type 3 is short: 20 is still stage 2, star 10. One more level, 21, makes it stage 3 and
  // opens the fifth type.
  EXPECT_EQ(ShengZhuangController::check_open_shenli(5).second, "四象之力达到3阶解锁");
  holy->applyPowerLevels({1, 2, 3, 4}, {30, 21, 21, 25});
  EXPECT_TRUE(ShengZhuangController::check_open_shenli(5).first);
  // The slot gate's text with the line break the page's lock asks for.
  holy->applyPowerLevels({1}, {10});
  EXPECT_EQ(ShengZhuangController::check_open_shenhun(1, 3, true).second, "青龙之力<br/>2阶1星开放");
  // A message that leaves a type out makes it read 0.
  holy->applyPowerLevels({2}, {7});
  EXPECT_EQ(ShengZhuangController::get_sl_level(1), 0);
  EXPECT_EQ(ShengZhuangController::get_sl_level(2), 7);
}

// The activation notice: only a rise to exactly level 1 after the first
// message of the login announces a power, the last such type when several do.
TEST_F(HolyLodgeGatesTest, APowerAnnouncesItsFirstActivationOnly) {
  using Msg = std::pair<std::vector<int64_t>, std::vector<int64_t>>;
  // Each case is one login's run of messages. In the left-out case, type 1 goes from 1 to 0 by its
  // absence and then back to 1, which counts as a new rise. With two activated at once, types 2
  // and 3 both rise from 0 and the notice names 3.
  const struct {
    const char* what;
    std::vector<Msg> messages;
    int64_t notice;  // 0: none
  } cases[] = {
      {"the login's first message", {{{1}, {1}}}, 0},
      {"a rise to 1", {{{1}, {0}}, {{1}, {1}}}, 1},
      {"a rise past 1", {{{1}, {1}}, {{1}, {2}}}, 0},
      {"a type left out and sent again", {{{1}, {1}}, {{2}, {0}}, {{1}, {1}}}, 1},
      {"two activated at once", {{{1, 2}, {0, 0}}, {{2, 3}, {1, 1}}}, 3},
      {"an unchanged level", {{{1}, {1}}, {{1}, {1}}}, 0},
  };
  auto& ui = core::UI::instance();
  for (const auto& c : cases) {
    // Starts a new login on the same object. Without it the last case would fail: the case before
    // leaves type 1 at 0, so its first message would count as a rise to 1.
    holy->dtor();
    // A notice left open by the previous case would be read as this one's.
    ui.close("guide_force_active");
    for (const auto& [types, levels] : c.messages) holy->applyPowerLevels(types, levels);
    auto* open = dynamic_cast<game::guide_force_active*>(ui.getOpenedUI("guide_force_active"));
    EXPECT_EQ(open ? open->type() : 0, c.notice) << c.what;
  }
  ui.close("guide_force_active");
}

TEST_F(HolyLodgeGatesTest, OwnLodgeLevelsAreReplacedAndAnotherPlayersMerge) {
  // Any id but the player's own counts as another player, and the two follow different rules for a
  // type that a message leaves out.
  const int64_t me = game::MainPlayData::instance().getPlayerId(), other = me + 1;
  lodges->setXingXiuData(me, {1, 2}, {21, 30});
  lodges->setXingXiuData(me, {2}, {31});
  EXPECT_EQ(XingXiuController::getXingXiuLevel(1), 0) << "left out of the own message";
  EXPECT_EQ(XingXiuController::getXingXiuLevel(2), 31);
  lodges->setXingXiuData(other, {1, 2}, {5, 6});
  lodges->setXingXiuData(other, {2}, {9});
  EXPECT_EQ(XingXiuController::getXingXiuPlayerData(other, 1), 5) << "another player's left-out type keeps its level";
  EXPECT_EQ(XingXiuController::getXingXiuPlayerData(other, 2), 9);
  EXPECT_EQ(XingXiuController::getXingXiuLevel(2), 31);
  // Lock texts, and the upgrade's test of stages rather than levels.
  EXPECT_EQ(XingXiuController::getLockStr(3), "3阶5星");
  EXPECT_EQ(XingXiuController::getLockStr(1), "1阶");
  lodge(1, 21);
  // Composing compares stages, so level 21 satisfies a piece whose value asks for level 30.
  // Wearing compares levels: 24 is refused for 25, though both are stage 3.
  EXPECT_TRUE(XingXiuController::isReachComposeLv(9203040)) << "level 21 is stage 3, as level 30 is";
  EXPECT_FALSE(XingXiuController::isReachComposeLv(9203050)) << "level 31 is stage 4";
}

TEST_F(HolyLodgeGatesTest, YesterdaysExchangesCountNothingAndSurplusPiecesNeedAWornEqual) {
  // Key 0 holds the day of the count and key 1 the count itself. The count is at its maximum, so
  // the full allowance can only come from the old day being noticed.
  game::MainPlayData::instance().setLocalModuleInfo(GameConsts::MODULE_TYPE::MODULE_TYPE_STARS, 0, Value(int64_t{20000101}));
  game::MainPlayData::instance().setLocalModuleInfo(GameConsts::MODULE_TYPE::MODULE_TYPE_STARS, 1,
                                                   Value(game::XingXiuConst::DAY_MAX_EXCHANGE));
  EXPECT_EQ(XingXiuController::getLeftExchageCnt(), game::XingXiuConst::DAY_MAX_EXCHANGE);
  // A level-2 piece for a slot that holds a level-2 piece is surplus at the first threshold (2);
  // a piece for an empty slot never is, nor a god piece.
  put(PT::PACKAGE_TYPE_STARS, 1, 9201020);
  put(PT::PACKAGE_TYPE_NORMAL, 20, 9201020);
  put(PT::PACKAGE_TYPE_NORMAL, 21, 9205020);
  put(PT::PACKAGE_TYPE_NORMAL, 22, 9101010);
  // Fits the occupied slot 1, but its level 3 is above both the worn piece and the threshold, so
  // it is kept.
  put(PT::PACKAGE_TYPE_NORMAL, 23, 9201030);
  const auto surplus = XingXiuController::getCanRecycleItems();
  // Must stop the test on a mismatch, since the next line reads the first element.
  ASSERT_EQ(surplus.size(), 1u);
  EXPECT_EQ(surplus[0].get("item_type").asInt(), 9201020);
}

TEST_F(HolyLodgeGatesTest, TheExchangeRefusesInOrderAndChecksTheExperienceItCosts) {
  auto& me = game::MainPlayData::instance();
  auto stars = [&](int64_t count) {
    me.setLocalModuleInfo(GameConsts::MODULE_TYPE::MODULE_TYPE_STARS, 1, Value(count));
  };
  // Each refused case breaks one condition and meets the others, so its code points to that
  // condition. The allowed case sits on the limits: exactly 500 experience and one exchange left.
  struct Case {
    const char* what;
    int64_t level, money, exp, done;
    int code;
  } cases[] = {
      {"a level outside every band", 60, 5000, 900, 0, 3},
      {"no exchanges left today", 50, 5000, 900, game::XingXiuConst::DAY_MAX_EXCHANGE, 1},
      {"too few coins", 50, 999, 900, 0, 2},
      {"too little experience", 50, 5000, 499, 0, 4},
      {"allowed", 50, 5000, 500, game::XingXiuConst::DAY_MAX_EXCHANGE - 1, 0},
  };
  for (const Case& c : cases) {
    me.setAttr("level", Value(c.level));
    me.setAttr("money", Value(c.money));
    // With no bound coins the player has exactly the case's money, so 999 stays one short.
    me.setAttr("moneyBind", Value(int64_t{0}));
    me.setAttr("exp", Value(c.exp));
    stars(c.done);
    const XingXiuController::Translate t = XingXiuController::isCanTranslate();
    EXPECT_EQ(t.ok, c.code == 0) << c.what;
    EXPECT_EQ(t.code, c.code) << c.what;
  }
  // With every lodge at its last level the badge is off, though the exchange is allowed.
  EXPECT_TRUE(XingXiuController::checkExchageRed());
  // The player still stands as the allowed case left him, so only the lodge levels can turn the
  // badge off.
  lodges->setXingXiuData(me.getPlayerId(), {1, 2, 3, 4}, {1, 0, 0, 0});
  EXPECT_FALSE(XingXiuController::checkExchageRed());
}

}  // namespace
