// The two monster kinds on the real scene view: humanoid monsters drawn as
// players from their row (parts, name lines, profession, pace, no voice of
// their appearance, parts gone under the hiding setting), and where the
// titles of monsters and players stand: the model's height row, else just
// over the drawn model's head (grown with the body's scale), else the hit
// box or the fixed height.
#include <gtest/gtest.h>

#include "qvgame/scene/components/ActorStatesComponent.h"
#include "qvgame/scene/components/MoveComponent.h"
#include "qvgame/scene/components/RenderObjectsComponent.h"
#include "qvgame/scene/components/render_objects/TitleRo.h"
#include "qvgame/scene/components/render_objects/base/SplitModelAnimationRo.h"
#include "qvgame/scene/model/consts/BattleConsts.h"
#include "qvgame/scene/model/consts/ObjectConsts.h"
#include "qvgame/scene/model/vo/PlayerVo.h"
#include "qvgame/scene/model/consts/RenderObjectConsts.h"
#include "qvgame/scene/scene_objects/PlayerSo.h"
#include "qvgame/scene/scene_objects/playerMonsterSo.h"
#include "qvgame/scene/view/SceneViewFixture.h"

namespace {

using core::Value;
namespace Parts = RenderObjectConsts::Parts;

class SceneMonsterKindsTest : public SceneViewHudTest {
 protected:
  void moreTables() override {
    // Frame records without pictures: offsets and head heights.
    writeTable("ModelFrameData",
               "{ [500101] = { offsetX = 0, offsetY = 10 }, [100101] = { offsetX = 0, offsetY = 10, head = 78 },"
               " [3201] = { head = 90 }, [3202] = { head = 50 }, [3203] = { head = 50 },"
               " [4101] = { offsetX = 4, offsetY = 12, head = 80 }, [110101] = { offsetX = 0 }, [30001] = { offsetX = 0 },"
               " [40002] = { offsetX = 0 }, [41002] = { offsetX = 0 }, [2010101] = { offsetX = 0 },"
               " [600101] = { head = 70 } }");
    writeTable("HorseRoleData", "{ [40002] = { appearance = 40002, man_roleID = 2010101, woman_roleID = 2010101,"
               " wing_X = 0, wing_Y = 20, horse_Y = 30, up_look = 41002 } }");
    writeTable("modelHeightDate", "{ [3201] = { height = 150 } }");
    writeTable("MonsterTypeData",
               "{ [3101] = { id = 3101, look = 3201, level = 40, radius = 1, type = 3, name = \"有行高\" },"
               " [3102] = { id = 3102, look = 3202, level = 40, radius = 1, type = 3, name = \"有头高\" },"
               " [3103] = { id = 3103, look = 3203, level = 40, radius = 1, type = 2, name = \"精英\" },"
               " [3104] = { id = 3104, look = 3299, level = 40, radius = 1, type = 3, name = \"无记录\" },"
               " [3105] = { id = 3105, look = 3205, level = 20, radius = 1, type = 1, name = \"山贼\" },"
               " [3106] = { id = 3106, look = 3205, level = 20, radius = 1, type = 1, name = \"刀客\" } }");
    writeTable("HumanoidMonsterData",
               "{ [3105] = { monster_id = 3105, name = \"山贼头\", weapon_look = 110101, clothes_look = 4101,"
               " wings_look = 30001, camp = 2, guild_name = \"黑风寨\", title = 0, job = 0 },"
               " [3106] = { monster_id = 3106, name = \"刀客\", clothes_look = 4101, camp = 1 } }");
  }
  void add(int64_t id, int64_t type, int gx, int gy) {
    model->addMonster(Value::table({{"role_id", id}, {"monster_type", type}, {"pos_x", gx}, {"pos_y", gy}}));
  }
  scene::MonsterSo& monster(int64_t id) const { return dynamic_cast<scene::MonsterSo&>(*view->getActor(id)); }
  long long partModel(int64_t id, int part) const {
    auto* ro = view->getActor(id)->getRo()->getPartsAs<scene::SplitModelAnimationRo>(part);
    return ro ? ro->getRealConfigId() : 0;
  }
};

TEST_F(SceneMonsterKindsTest, MonsterTitlesStandOnTheHeightRowElseOverTheHeadElseOnTheHitBox) {
  struct Case {
    int64_t type;
    double offset;
    const char* why;
  };
  const double over = scene::BaseSo::kOverHead;
  const Case cases[] = {
      {3101, 150, "the model's height row wins"},
      {3102, 50 + over, "just over the head"},
      {3103, 50 * 1.3 + over, "an elite stands taller by its body scale"},
      {3104, BattleConsts::DEFAULT_MODEL_BOUNDINGBOX_HEIGHT, "no head known: the hit box's height"},
  };
  int64_t id = 201;
  for (const Case& c : cases) {
    add(id, c.type, 12 + static_cast<int>(id - 201), 12);
    ++id;
  }
  step(8);
  id = 201;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    ASSERT_TRUE(drawn(id));
    scene::TitleRo* t = monster(id).title();
    ASSERT_NE(t, nullptr);
    EXPECT_DOUBLE_EQ(t->getOffset().second, c.offset);
    ++id;
  }
  // The elite's body and shadow take its scale.
  auto* body = monster(203).getRo()->getParts(Parts::Body);
  ASSERT_NE(body, nullptr);
  EXPECT_FLOAT_EQ(body->getNode()->getScaleY(), 1.3f);
}

TEST_F(SceneMonsterKindsTest, HumanoidMonstersAreDrawnFromTheirRowAndWalkAtThePlayersPace) {
  add(301, 3105, 13, 12);
  add(302, 3106, 15, 12);
  add(303, 3104, 11, 12);
  step(8);
  ASSERT_TRUE(drawn(301) && drawn(302) && drawn(303));
  auto* bandit = dynamic_cast<scene::playerMonsterSo*>(&monster(301));
  auto* swordsman = dynamic_cast<scene::playerMonsterSo*>(&monster(302));
  ASSERT_TRUE(bandit && swordsman);
  EXPECT_EQ(dynamic_cast<scene::playerMonsterSo*>(&monster(303)), nullptr) << "without a row, the plain kind";
  // Clothes (offset by their record), weapon and wings; none where the row has none.
  EXPECT_EQ(partModel(301, Parts::Body), 4101);
  EXPECT_EQ(view->getActor(301)->getRo()->getParts(Parts::Body)->getOffset(), std::make_pair(4.0, 12.0));
  EXPECT_EQ(partModel(301, Parts::Weapon), 110101);
  EXPECT_EQ(partModel(301, Parts::WingLeft), 30001);
  EXPECT_EQ(view->getActor(301)->getRo()->getParts(Parts::WingLeft)->getPosition(), std::make_pair(4.0, 12.0));
  EXPECT_EQ(view->getActor(302)->getRo()->getParts(Parts::Weapon), nullptr);
  EXPECT_EQ(view->getActor(302)->getRo()->getParts(Parts::WingLeft), nullptr);
  // A stored profession 0 stays 0; without one, 1.
  EXPECT_EQ(bandit->getJob(), 0);
  EXPECT_EQ(swordsman->getJob(), 1);
  EXPECT_FALSE(bandit->getIsRideUp());
  // The row's name, over the clothes' head; the hit box set off by the record.
  scene::TitleRo* t = bandit->title();
  ASSERT_NE(t, nullptr) << "a small humanoid monster shows its row's name";
  EXPECT_EQ(t->getRow(scene::TitleRo::Name)->getText(), "山贼头");
  EXPECT_DOUBLE_EQ(t->getOffset().second, 80 + scene::BaseSo::kOverHead);
  const engine::Rect box = bandit->getRo()->getCheckRect();
  EXPECT_FLOAT_EQ(box.origin.x, static_cast<float>(-BattleConsts::DEFAULT_MODEL_BOUNDINGBOX_WIDTH / 2 + 4));
  EXPECT_FLOAT_EQ(box.origin.y, 12.f);
  // Humanoids never play the voice of their appearance.
  EXPECT_DOUBLE_EQ(scene::MonsterSo::voiceLeft(3205, scene::MonsterSo::Appear), 0);

  // A step of a humanoid takes the players' fast pace whatever was asked; the plain kind keeps it.
  const core::Point next = centre(14, 11);
  ASSERT_TRUE(bandit->doMove(next, {}, 0.6));
  EXPECT_DOUBLE_EQ(bandit->moveControl->getSpeed(), BattleConsts::ROLE_FAST_MOVE_SPEED);
  auto& plain = monster(303);
  ASSERT_TRUE(plain.doMove(centre(11, 11), {}, 0.6));
  EXPECT_DOUBLE_EQ(plain.moveControl->getSpeed(), 0.6);

  // The hiding setting takes clothes, shadow, weapon and wings; the name stays.
  bandit->setShowState(true);
  for (int part : {Parts::Body, Parts::Shadow, Parts::Weapon, Parts::WingLeft})
    EXPECT_EQ(bandit->getRo()->getParts(part), nullptr) << part;
  EXPECT_NE(bandit->title(), nullptr);
  bandit->setShowState(false);
  EXPECT_EQ(partModel(301, Parts::Body), 4101);
  EXPECT_EQ(partModel(301, Parts::Weapon), 110101);
}

TEST_F(SceneMonsterKindsTest, APlayersTitleStandsOverItsBodysHeadAndRisesWhenMounted) {
  addPlayer(31, 12, 12);
  addNpc(41, 14, 12);
  step(40);
  auto* p = dynamic_cast<scene::PlayerSo*>(view->getActor(31));
  ASSERT_TRUE(p && p->title());
  ASSERT_EQ(partModel(31, Parts::Body), 100101);
  const double onFoot = 78 + scene::BaseSo::kOverHead;
  EXPECT_DOUBLE_EQ(p->title()->getOffset().second, onFoot);
  // Mounted, it rises as far as the fixed heights rise; back on foot, down again.
  auto vo = model->getPlayer(31);
  vo->editDetails().ride = 40002;
  vo->dispatchEvent(ObjectConsts::Events::RideChange);
  ASSERT_TRUE(p->getRideState());
  EXPECT_DOUBLE_EQ(p->title()->getOffset().second, onFoot + scene::PlayerSo::kTitleRideY - scene::PlayerSo::kTitleY);
  p->doAttack(0, 0, p->getPosition());
  ASSERT_FALSE(p->getRideState());
  EXPECT_DOUBLE_EQ(p->title()->getOffset().second, onFoot);
  // An NPC's name line stands over its figure's head too.
  ASSERT_TRUE(drawn(41));
  EXPECT_DOUBLE_EQ(view->getActor(41)->nameHeight(), 70 + scene::BaseSo::kOverHead);
}

}  // namespace
