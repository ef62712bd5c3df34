// The god equipment's controller over the worn package: the ten-piece set
// text (its tier, its status, the slot names by colour and the piece that
// holds it back), the weapon-or-clothes test, the hot-blood holdings and the
// suit skill text.
#include <gtest/gtest.h>

#include <map>

#include "app/ClientWiring.h"
#include "app/GameMode.h"
#include "core/UIUtil.h"
#include "core/net/MessageWatch.h"
#include "core/net/ScriptInit.h"
#include "qvgame/hud/HudController.h"
#include "qvgame/ModuleDefine.h"
#include "qvgame/ShenZhuang/ShenZhuangController.h"
#include "qvgame/ShenZhuang/constData/ShenZhuangConst.h"
#include "qvgame/bag/BagController.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "support/HeadlessHost.h"

namespace {

using core::Value;
namespace PT = GameConsts::PACKAGE_TYPE;
namespace IT = GameConsts::ITEM_INFO_TYPE;

// Runs the real controllers without a display. Tests change the worn package by sending items
// through the bag's model, then read what the god equipment's controller makes of it.
class ShenZhuangControllerTest : public testhost::HeadlessTest {
 protected:
  void SetUp() override {
    game = core::create<GameMode>();
    game->init();
    wiring::installProductionWiring(*game);
    // put() goes through the bag, and the skill bar test needs the HUD, so both are started along
    // with the controller under test.
    game->initController(game::ModuleId::Bag);
    game->initController(game::ModuleId::Hud);
    game->initController(game::ModuleId::ShenZhuang);
    // The same number as role_id in put(), so the items arrive as the main player's own.
    game::MainPlayData::instance().playerId = 7;
    ctrl = game::ShenZhuangController::instance();
    ASSERT_NE(ctrl, nullptr);
  }
  // Wears a piece of `tier` in every slot of `tiers` (a god piece: family digit 4, the tier its tens digit).
  void wear(const std::map<int64_t, int64_t>& tiers) {
    // Tier 8 gives type 1410080 and tier 2 gives 1410020. The slot does not enter into the type,
    // so pieces of one tier share one type in every slot.
    for (const auto& [slot, tier] : tiers) put(PT::PACKAGE_TYPE_EQUIP_NORMAL, slot, 1410000 + tier * 10);
  }
  // Adds an item the way a server message would. The item id is package times 100 plus grid, which
  // keeps ids distinct between places as long as grids stay below 100.
  void put(int64_t package, int64_t grid, int64_t type) {
    game::BagController::instance()->model().synchro_item_info(Value::table({{"type", Value(IT::ITEM_INFO_ADD)},
                                                                             {"role_id", Value(7)},
                                                                             {"package_type", Value(package)},
                                                                             {"grid", Value(grid)},
                                                                             {"item_id", Value(package * 100 + grid)},
                                                                             {"item_type", Value(type)},
                                                                             {"flag", Value(0)},
                                                                             {"data", Value::array({Value(1), Value(1)})}}));
    // Time moves on before put() returns, so what the item sets off within 0.3 seconds has
    // happened when the caller checks.
    host.tick(0.3);
  }
  // Fills slots 1 to `slots`; passing 9 leaves slot 10 empty, which is how a test gets an
  // incomplete set.
  static std::map<int64_t, int64_t> all(int64_t tier, int64_t slots = 10) {
    std::map<int64_t, int64_t> m;
    for (int64_t s = 1; s <= slots; ++s) m[s] = tier;
    return m;
  }
  std::shared_ptr<GameMode> game;
  // Borrowed from instance(), not owned by the fixture.
  game::ShenZhuangController* ctrl = nullptr;
};

TEST_F(ShenZhuangControllerTest, TenPiecesOfOneTierMakeTheSetAtTheStartingTier) {
  wear(all(8));
  // Called without a tier, it finds the set's tier from the worn pieces. Ten pieces of tier 8 are
  // all above the starting 6, so the result stays 6 and no piece is named as holding it back.
  const auto a = game::ShenZhuangController::getSZAttr();
  EXPECT_TRUE(a.complete);
  EXPECT_EQ(a.tier, 6) << "the set tier starts at 6 and only a lower piece lowers it";
  EXPECT_FALSE(a.heldBack.has_value());
  EXPECT_NE(a.text.find("穿戴10件六阶传说装备"), std::string::npos) << a.text;
  EXPECT_NE(a.text.find("(已激活)"), std::string::npos);
  EXPECT_NE(a.text.find("<font color='#09c300'>鞋子</font>"), std::string::npos);
}

TEST_F(ShenZhuangControllerTest, NinePiecesShowTheRedCountAndTheFirstTier) {
  wear(all(8, 9));
  const auto a = game::ShenZhuangController::getSZAttr();
  EXPECT_FALSE(a.complete);
  // An incomplete set does not use its pieces' tier: nine pieces of tier 8 still show tier 1 as
  // the goal.
  EXPECT_EQ(a.tier, 1);
  EXPECT_NE(a.text.find("穿戴10件一阶传说装备"), std::string::npos) << a.text;
  EXPECT_NE(a.text.find("<font color='#e00000'>(9/10)</font>"), std::string::npos) << a.text;
  EXPECT_NE(a.text.find("<font color='#09c300'>武器</font>"), std::string::npos);
  EXPECT_NE(a.text.find("<font color='#6C6C6C'>鞋子</font>"), std::string::npos) << "the empty slot is greyed";
  EXPECT_FALSE(a.heldBack.has_value()) << "an empty slot holds nothing back";
  // Five names a line.
  EXPECT_NE(a.text.find("护腕</font><br/> <font"), std::string::npos) << a.text;
}

TEST_F(ShenZhuangControllerTest, TheLowestPieceHoldsTheSetBackAndATierGivenCountsOnlyItsPieces) {
  auto tiers = all(8);
  // Slots 3 and 5 drop to tier 2, below the starting 6, so the complete set falls to tier 2.
  tiers[3] = 2;
  tiers[5] = 2;
  wear(tiers);
  auto a = game::ShenZhuangController::getSZAttr();
  EXPECT_TRUE(a.complete);
  EXPECT_EQ(a.tier, 2);
  ASSERT_TRUE(a.heldBack.has_value());
  EXPECT_EQ(*a.heldBack, 1410020) << "the first slot holding the lowest tier";
  // With a tier given, completeness means ten pieces of that tier. The two tier 2 pieces are worn
  // but not counted, so the count is 8 of 10 and a slot with the wrong tier is greyed like an
  // empty one.
  a = game::ShenZhuangController::getSZAttr(8);
  EXPECT_FALSE(a.complete) << "eight pieces of tier 8";
  EXPECT_NE(a.text.find("(8/10)"), std::string::npos) << a.text;
  EXPECT_NE(a.text.find("<font color='#6C6C6C'>头盔</font>"), std::string::npos);
  EXPECT_FALSE(a.heldBack.has_value()) << "a tier given names no piece";
}

TEST_F(ShenZhuangControllerTest, HoldingsAndTheWeaponOrClothesTest) {
  // The digit after the family digit 4 decides: 1 and 2 pass, 3 does not. The last digits play no
  // part in these cases.
  EXPECT_TRUE(game::ShenZhuangController::judge_is_swordOrCloth(1410000));
  EXPECT_TRUE(game::ShenZhuangController::judge_is_swordOrCloth(1420011));
  EXPECT_FALSE(game::ShenZhuangController::judge_is_swordOrCloth(1430010));
  // Nothing held reads as an empty optional, not as 0.
  EXPECT_FALSE(ctrl->getIsHaveRX().has_value());
  // This piece goes into the ordinary bag and is not worn; holding it is enough.
  put(PT::PACKAGE_TYPE_NORMAL, 1, game::ShenZhuangConst::STAGE_FIRST_RX_EQUIP_ID(1, 1));
  // The getter returns a stored answer, so the check has to run after the bag changes and before
  // it is read.
  ctrl->checkIsHaveRX();
  ASSERT_TRUE(ctrl->getIsHaveRX().has_value()) << "a hot-blood weapon in the bag is held";
  EXPECT_EQ(*ctrl->getIsHaveRX(), 1);
  EXPECT_FALSE(ctrl->check_red_dot(1)) << "a held hot-blood weapon takes the weapon's badge away";
}

// The ten-piece set's skill leaves the bar while the set is not complete.
TEST_F(ShenZhuangControllerTest, AnIncompleteTenPieceSetTakesItsSkillOffTheBar) {
  game::HudController* hud = game::HudController::instance();
  ASSERT_NE(hud, nullptr);
  // Puts the set's skill into slot 3 of the bar first, so that there is something to take away.
  hud->model().setCutDate(3, core::UIUtil::SKILL_BOX, game::ShenZhuangConst::RXWS_SKILL_ID);
  std::vector<std::vector<Value>> cuts;
  const int64_t shortCut = core::ScriptInit::instance().client2server().idOf("short_cut").value_or(-1);
  // The watcher sees each message sent, so it keeps only those with the short_cut id. It refers to
  // local variables and must be removed before they go out of scope.
  core::setSendWatcher([&](int64_t id, const std::vector<Value>& args) {
    if (id == shortCut) cuts.push_back(args);
  });
  // One worn piece leaves the set incomplete, and wearing it is what triggers the removal.
  put(PT::PACKAGE_TYPE_EQUIP_NORMAL, 1, game::ShenZhuangConst::STAGE_FIRST_RX_EQUIP_ID(1, 1));
  // Removed before the fatal check below, which could otherwise leave the test early with the
  // watcher still installed.
  core::setSendWatcher(nullptr);
  ASSERT_FALSE(cuts.empty()) << "the skill stays on the bar";
  // Argument 0 is the bar slot and argument 2 the skill, where 0 means none. The last message is
  // read because earlier ones may have been sent too.
  EXPECT_EQ(cuts.back().at(0).asInt(), 3);
  EXPECT_EQ(cuts.back().at(2).asInt(), 0) << "the slot is sent empty";
}

TEST_F(ShenZhuangControllerTest, TheSuitSkillTextEndsWithTheFixedSkill) {
  const std::string t = game::ShenZhuangController::geSZEquipExtraAttr(game::ShenZhuangConst::RX_SZ_SKILL_ID(2, 1));
  // rfind with position 0 can match only at the start, so this checks the prefix: the purple
  // colour tag, a line break and the opening bracket.
  EXPECT_EQ(t.rfind("<font color ='#9400D3'><br/>[", 0), 0u) << t;
  EXPECT_NE(t.find(game::ShenZhuangConst::SKILL_STR), std::string::npos);
}

}  // namespace
