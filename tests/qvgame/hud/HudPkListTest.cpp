// The PK list against a small scene: who may be listed under each PK mode,
// the attacker list's 10 s that lists even a team mate until it expires,
// the safe areas, the order of boss owners and attackers, and the limit of
// arrivals.
#include "qvgame/hud/HudPkList.h"

#include <gtest/gtest.h>

#include "core/base/EventBus.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "qvgame/scene/model/consts/ObjectConsts.h"
#include "qvgame/scene/model/vo/MainPlayerVo.h"
#include "qvgame/scene/model/vo/PlayerVo.h"
#include "qvgame/scene/model/vo/SceneInfoVo.h"
#include "tests/qvgame/scene/SceneWorldFixture.h"

namespace {

using core::Value;
using game::HudPkList;
namespace PK = GameConsts::PK_MODE;

// The tests run the PK list against a scene model filled by hand: SetUp writes the map tables,
// draws a grid of 12 by 4 cells, places main player 7 and enters map 1002. The PK mode sits in the
// shared MainPlayData, so a test sets it first and then asks for a fresh list with
// getPkListPlayer(true). Hits take the longer way: hit() calls CheckInPk on the main player, the
// AttackerUpdate event follows, and the listener hands the attacker's id to the list. Time passes
// only through pass().
class HudPkListTest : public SceneWorld {
 protected:
  void SetUp() override {
    SceneWorld::SetUp();
    writeTable("MapData", "{ [1002] = { id = 1002, mapdoc = \"field\", type = 2, is_safe = 0, flag = 0 } }");
    writeTable("PortalData", "{ }");
    writeTable("RegionData", "{ }");
    writeTable("SceneEffectConfig", "{ }");
    // A safe strip (mask 4) on row 1.
    drawMap("field", {"............", "4444........", "............", "............"});
    // The ids repeat those of the map row and of the main player's record below; checkCanPk(7) is
    // later expected to refuse him as the main player.
    game::MainPlayData::instance().mapId = 1002;
    game::MainPlayData::instance().playerId = 7;
    model->setMainPlayerData(Value::table({{"role_id", 7}, {"name", "我"}, {"look", 11}, {"pos_x", 8}, {"pos_y", 3}}));
    model->enterScene(1002, 0, 0);
    frame(3);
    // The callback reads the team set at each call, so a test may fill it after SetUp.
    list.sources.isTeamMember = [this](int64_t id) { return team.count(id) > 0; };
    list.setShown(true);
    // Every AttackerUpdate goes to the list, as the HUD controller passes it on.
    core::EventBus::instance().addEventListener(core::Event::AttackerUpdate, core::HandlerKey::token(this),
                                                [this](const Value& v) { list.AttackUpdate(v.asInt()); });
  }
  // MainPlayData is a singleton that outlives the test, so a mode left here would carry over into
  // the next one.
  void TearDown() override {
    game::MainPlayData::instance().pkMode = PK::PKSAFE_ALL;
    SceneWorld::TearDown();
  }
  std::shared_ptr<PlayerVo> add(int64_t id, int gx, int gy) {
    model->addPlayer(Value::table({{"role_id", id}, {"name", "路人"}, {"look", 22}, {"pos_x", gx}, {"pos_y", gy}}));
    return model->getPlayer(id);
  }
  // The attacker's value object is looked up by id, so add() must have run for him before.
  void hit(int64_t attacker) {
    auto main = model->getMainPlayer();
    main->CheckInPk(attacker, main.get(), model->getPlayer(attacker));
  }
  // Steps of half a second: pass(9.5) makes 19 updates. Only the main player is updated, which is
  // enough for the attacker entries to run out.
  void pass(double seconds) {
    auto main = model->getMainPlayer();
    for (double t = 0; t < seconds; t += 0.5) main->update(0.5);
  }
  HudPkList list;
  std::set<int64_t> team;
};

TEST_F(HudPkListTest, AnAttackerIsListedInEveryModeUntilHisEntryExpiresTenSecondsAfterHisLastHit) {
  game::MainPlayData::instance().pkMode = PK::PKSAFE_TEAM;
  add(21, 9, 3);
  team = {21};
  EXPECT_TRUE(list.getPkListPlayer(true).empty()) << "a team mate in team mode";
  hit(21);
  // No rebuild is asked for here: the hit's own event has brought him in, although the team rule
  // refused him just before.
  EXPECT_EQ(list.getPkListPlayer(), std::vector<int64_t>{21});
  EXPECT_TRUE(list.getOnePKState(21)->attack);
  pass(6);
  hit(21);  // a second hit starts his 10 s again
  // 15.5 s after the first hit but 9.5 s after the second, so he must still stand; the next second
  // brings it to 10.5 s and the entry is gone.
  pass(9.5);
  EXPECT_EQ(list.getPkListPlayer(), std::vector<int64_t>{21});
  pass(1);
  EXPECT_TRUE(list.getPkListPlayer().empty()) << "the expiry re-tests him";
  EXPECT_FALSE(list.getOnePKState(21)->attack);
}

TEST_F(HudPkListTest, WhoMayBeListedByModeStatusAndPlace) {
  auto yellow = add(31, 9, 2);
  // The mask is passed as a list of doubles, with the yellow-name bit set in its one word. That
  // bit alone sets player 31 apart from 32 in the good-and-evil mode.
  yellow->setStatusMask({static_cast<double>(1u << ObjectConsts::STATUS_TYPE::STATUS_YELLOWNAME)});
  add(32, 10, 2);
  add(33, 2, 1);  // stands in the safe strip
  struct Case {
    int mode;
    std::vector<int64_t> listed;
  };
  // Player 33 is in none of the expected lists, so his cell in the strip outweighs even the modes
  // that admit everybody else.
  const Case cases[] = {
      {PK::PKSAFE_GOOD_EVIL, {31}},
      {PK::PKSAFE_FREE, {31, 32}},
      {PK::PKSAFE_PEACE, {31, 32}},  // every other mode lets every player be listed
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    game::MainPlayData::instance().pkMode = c.mode;
    EXPECT_EQ(list.getPkListPlayer(true), c.listed);
  }
  EXPECT_FALSE(list.checkCanPk(7)) << "the main player";
  EXPECT_FALSE(list.checkCanPk(999)) << "no value object";
  // With the main player in a safe area the list is empty whatever the mode.
  model->getMainPlayer()->setPosition(model->getSceneInfo()->getPixelByGrid(1, 1).x,
                                      model->getSceneInfo()->getPixelByGrid(1, 1).y);
  // The free mode listed 31 and 32 in the loop above, so an empty list now can come only from
  // where the main player stands.
  game::MainPlayData::instance().pkMode = PK::PKSAFE_FREE;
  EXPECT_TRUE(list.getPkListPlayer(true).empty());
}

TEST_F(HudPkListTest, BossOwnersAndAttackersComeFirstAndArrivalsStopAtTwenty) {
  game::MainPlayData::instance().pkMode = PK::PKSAFE_FREE;
  add(41, 9, 0);
  add(42, 10, 0);
  add(43, 11, 0);
  list.onBelongerUpdate(9001, 43);
  hit(42);
  hit(43);
  list.resetPKList();
  EXPECT_EQ(list.getPkListPlayer().front(), 43);
  // Ownership is worth 100 on top of an attacker's 11, so 43 leads although both were hit by; the
  // boss's death below takes the 100 away and leaves 11.
  EXPECT_EQ(list.score(43), 111) << "an owner who also attacked";
  EXPECT_EQ(list.score(42), 11);
  EXPECT_EQ(list.getPkListPlayer()[1], 42);
  list.onBossDie(9001);
  EXPECT_EQ(list.score(43), 11);

  // Eighteen more players join the three above, 21 in all. The rebuild takes them without stopping
  // at the arrival limit, which bounds only onAddPlayerEntity.
  for (int64_t id = 100; id < 118; ++id) add(id, static_cast<int>(id % 12), 3);
  list.getPkListPlayer(true);
  ASSERT_GE(list.getPkListPlayer().size(), HudPkList::kArrivalLimit);
  const size_t before = list.getPkListPlayer().size();
  add(200, 5, 2);
  list.onAddPlayerEntity(200);
  EXPECT_EQ(list.getPkListPlayer().size(), before) << "not added by the arrival";
  EXPECT_FALSE(list.isListed(200));
  list.resetPKList();
  EXPECT_TRUE(list.isListed(200)) << "the next rebuild takes him in";
}

TEST_F(HudPkListTest, OnMapTwoHundredSevenAttackerEventsChangeNothing) {
  game::MainPlayData::instance().pkMode = PK::PKSAFE_PEACE;
  add(51, 9, 3);
  list.getPkListPlayer(true);
  // The mode changes without a rebuild, so 51 stands in the list only from the peace-mode build
  // before.
  game::MainPlayData::instance().pkMode = PK::PKSAFE_GOOD_EVIL;
  game::MainPlayData::instance().mapId = HudPkList::kNoPkMap;
  hit(51);
  EXPECT_TRUE(list.isListed(51)) << "the stale list stays until the next rebuild";
  list.AttackUpdate(51);
  EXPECT_TRUE(list.isListed(51));
}

}  // namespace
