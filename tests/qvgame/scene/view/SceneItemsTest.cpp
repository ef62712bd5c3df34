// The scene's items on the real scene view and model, against the stand-in
// server: ground drops (bounce, labels, pooled reuse, the flight into the
// player), gatherable objects (use by standing near or by a tap, countdown,
// gatherer label), map effects and traps, and boss corpse digging.
#include <gtest/gtest.h>

#include <cmath>

#include "core/UI.h"
#include "core/base/EventBus.h"
#include "core/uiutil/AwardFormats.h"
#include "platform/engine/Label.h"
#include "platform/engine/Node.h"
#include "platform/engine/Sprite.h"
#include "qvgame/AI/AIController.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "qvgame/global/model/GameData.h"
#include "qvgame/scene/SceneHelpersFixture.h"
#include "qvgame/scene/components/DirectionComponent.h"
#include "qvgame/scene/components/actor_states/ActorStates.h"
#include "qvgame/scene/model/consts/ObjectConsts.h"
#include "qvgame/scene/model/consts/StateConsts.h"
#include "qvgame/scene/model/vo/PlayerVo.h"
#include "qvgame/scene/components/render_objects/base/EffectAnimationRo.h"
#include "qvgame/scene/model/consts/SceneConsts.h"
#include "qvgame/scene/model/vo/InteractiveVo.h"
#include "qvgame/scene/model/vo/MonsterVo.h"
#include "qvgame/scene/model/vo/SceneTrapVo.h"
#include "qvgame/scene/scene_objects/DropSo.h"
#include "qvgame/scene/scene_objects/InteractiveSo.h"
#include "qvgame/scene/scene_objects/MainPlayerSo.h"
#include "qvgame/scene/scene_objects/MonsterSo.h"
#include "qvgame/scene/scene_objects/SceneEffectSo.h"
#include "qvgame/scene/view/SceneView.h"
#include "qvgame/wanfa/wanfaController.h"
#include "core/utils/Color.h"
#include "qvgame/scene/model/consts/BattleConsts.h"
#include "qvgame/tip/TipController.h"

namespace {

using core::Value;
using scene::DropSo;
using scene::SceneView;
using namespace SceneConsts::DROP_TYPE;

constexpr int64_t kBoss = 4001;

class SceneItemsTest : public SceneHelpers {
 protected:
  void SetUp() override {
    SceneHelpers::SetUp();
    writeTable("MonsterTypeData",
               "{ [3001] = { id = 3001, look = 3132, level = 10, radius = 1, type = 1, name = \"稻草人\" },"
               "  [4001] = { id = 4001, look = 3132, level = 30, radius = 1, type = 3, name = \"山魈王\", flag = 65536 } }");
    writeTable("InteractiveTypeData",
               "{ [9001] = { type = 5, name = \"墓碑\", range = 1, look = 1186 },"
               "  [9002] = { type = 1, name = \"宝箱\", range = 1, look = 1219 },"
               "  [9003] = { type = 8, name = \"经验泉\", range = 1, look = 20001 },"
               "  [2300001] = { type = 1, name = \"行会宝箱\", range = 1, look = 1219 },"
               "  [3000005] = { type = 3, name = \"矿点\", range = 1, look = 1219 } }");
    writeTable("TrapTypeData", "{ [5] = { look = 30005 } }");
    writeTable("ItemBaseData", "{ name = \"\", animation = 0, gender_require = 0, name_color = 1, level_require = 0, color_effect = 0 }");
    writeTable("ItemTypeData", "{ [2101001] = { itemtype = 2101001, name = \"药水\", name_color = 2 } }");
    model->leaveScene();
    world_ = engine::Node::create();
    world_->retain();
    SceneView::Env env;
    env.worldLayer = [this] { return world_; };
    env.scheduleOnEngine = false;
    env.showTip = [this](const std::string& t) { tips.push_back(t); };
    view_ = std::make_unique<SceneView>(env);
    model->setMainPlayerData(Value::table({{"role_id", kMe}, {"name", "阿青"}, {"look", 11}, {"pos_x", 3}, {"pos_y", 3}}));
    model->enterScene(1001, at(3, 3).x, at(3, 3).y);
    core::EventBus::instance().addEventListener(core::Event::ClientInteractiveClick, core::HandlerKey::token(this),
                                                          [this](const Value& id) { clicks.push_back(id.asInt()); });
    game::DropController::enterScene();
    clearSent();
  }
  void TearDown() override {
    core::EventBus::instance().removeEventListener(core::Event::ClientInteractiveClick, core::HandlerKey::token(this));
    model->leaveScene();
    view_.reset();
    world_->release();
    engine::AutoreleasePool::instance().drain();
    game::AIController::deleteBoss(900);
    SceneHelpers::TearDown();
  }
  void step(int n = 1) {
    for (int i = 0; i < n; ++i) {
      frame();
      view_->update(1.0 / 60);
    }
  }
  // A drop record as the scene announces it.
  std::shared_ptr<DropVo> drop(int64_t id, int type, int gx, int gy, int64_t droper = 0, int64_t count = 1,
                               bool fly = false, double delay = 0) {
    Value r = Value::table({{"mapitem_id", id}, {"itemtype", type == DT_ITEM ? 2101001 : 0}, {"pos_x", gx}, {"pos_y", gy}, {"type", type},
                            {"data", count}, {"idOwner", 0}, {"idDroper", droper}, {"ownerTimeout", 0}});
    if (fly) r.set("isfly", true);
    if (delay > 0) r.set("showDelay", delay);
    game::DropController::onAddDropsHandler(r);
    view_->addSceneDrop(game::DropController::getAllDropVo().at(id));
    return game::DropController::getAllDropVo().at(id);
  }
  DropSo& so(int64_t id) { return *view_->getDropSo(id); }
  void addMonster(int64_t id, int64_t type, int gx, int gy) {
    model->addMonster(Value::table({{"role_id", id}, {"monster_type", type}, {"pos_x", gx}, {"pos_y", gy}}));
  }
  void addInteractive(int64_t id, int64_t type, int gx, int gy, int64_t timeout = 0) {
    model->addInteractive(Value::table({{"mapinteractive_id", id}, {"type", type}, {"pos_x", gx}, {"pos_y", gy},
                                        {"timeout", timeout}}));
  }
  scene::MainPlayerSo& me() const { return *view_->getMainPlayer(); }
  // Puts the main player on a map point, its grid entry with it.
  void place(core::Point p) {
    auto vo = model->getMainPlayer();
    vo->setPosition(p.x, p.y);
    vo->setBlock(p.x, p.y);
  }
  static std::string lastTip() {
    auto t = game::TipController::instance().tips();
    return t.empty() ? std::string() : t.back();
  }
  static Value ended() { return Value::table({{"etype", static_cast<long long>(core::Event::Touch_ended)}}); }
  std::vector<int64_t> sentIds(const std::string& name) {
    std::vector<int64_t> out;
    for (const auto& r : sent(name)) out.push_back(r.args.empty() ? -1 : r.args[0].asInt());
    return out;
  }

  engine::Node* world_ = nullptr;
  std::unique_ptr<SceneView> view_;
  std::vector<std::string> tips;
  std::vector<int64_t> clicks;
};

// --- ground drops ---

// A drop from an actor in view falls from 76 px, bouncing on 0, 35, 0, 15, 0,
// and grows and fades in over 0.166 s; an old drop shows at once, also on an
// object taken from the pool in the middle of a bounce.
TEST_F(SceneItemsTest, AFreshDropBouncesAndFadesInAnOldOneShowsAtOnce) {
  addMonster(300, 3001, 5, 3);
  drop(1, DT_COPPER, 4, 3, /*droper*/ 300);
  DropSo& d = so(1);
  ASSERT_TRUE(d.isBouncing());
  EXPECT_EQ(d.bounceHeight(), DropSo::kBounceStart);
  EXPECT_EQ(d.getRo()->getOpacity(), 0);
  EXPECT_FALSE(d.bodyEffect()->isVisible()) << "the shine waits for the landing";
  std::vector<double> turns;
  double last = d.bounceHeight();
  bool falling = true;
  for (int f = 0; f < 600 && d.isBouncing(); ++f) {
    frame();
    const double h = d.bounceHeight();
    if ((falling && h > last) || (!falling && h < last)) {
      turns.push_back(last);
      falling = !falling;
    }
    last = h;
    if (f == 4) { EXPECT_LT(d.getRo()->getOpacity(), 255); }
    if (f == 12) {
      EXPECT_EQ(d.getRo()->getOpacity(), 255) << "faded in after 0.166 s";
      EXPECT_FLOAT_EQ(d.getRo()->getScale(), DropSo::kBodyScale);
      EXPECT_FLOAT_EQ(d.nameLabel()->getScale(), 1.f);
    }
  }
  EXPECT_FALSE(d.isBouncing());
  EXPECT_EQ(turns, (std::vector<double>{0, 35, 0, 15}));
  EXPECT_EQ(d.bounceHeight(), 0);
  EXPECT_TRUE(d.bodyEffect()->isVisible());

  // Reused while bouncing: the next drop, from nobody in view, shows at full size at once.
  drop(2, DT_COPPER, 6, 3, 300);
  DropSo* first = &so(2);
  frame(3);
  ASSERT_TRUE(first->isBouncing());
  view_->removeSceneDrop(2);
  EXPECT_TRUE(first->isnil());
  drop(3, DT_COPPER, 7, 3, /*droper*/ 0);
  ASSERT_EQ(&so(3), first) << "the pool hands the object back";
  EXPECT_FALSE(first->isBouncing());
  EXPECT_EQ(first->getRo()->getOpacity(), 255);
  EXPECT_FLOAT_EQ(first->getRo()->getScale(), DropSo::kBodyScale);
  EXPECT_EQ(first->getRo()->getPosition().y, static_cast<float>(at(7, 3).y));
  frame(60);
  EXPECT_EQ(first->getRo()->getPosition().y, static_cast<float>(at(7, 3).y)) << "the old bounce moves nothing";
}

// Labels by kind, and a reused object keeps its shine when the id stays and
// loses it when the next drop has none.
TEST_F(SceneItemsTest, LabelsByKindAndTheShineKeptAcrossReuseWhileItsIdStays) {
  // The name of a label id as the award table gives it (the drop's own without one).
  auto award = [](int64_t labelId, const char* own) {
    try {
      return core::AwardFormats::getAwardName(core::Award{.type = labelId}).first;
    } catch (const std::exception&) {
      return std::string(own);
    }
  };
  struct Case {
    int type;
    int64_t count;
    std::string label;
    int64_t effect;  // 0: none
  };
  const Case cases[] = {
      {DT_GOLD, 5, "5" + award(5, "元宝"), 99882},  // ingots: the count first
      {DT_YUANBAO, 5, award(0, "钻石"), 99882},
      {DT_COPPER, 300, award(1, "金币"), 99894},  // the name alone
      {DT_ITEM, 1, award(2101001, "药水"), 0},      // an item without icon or shine
  };
  scene::EffectAnimationRo* shine = nullptr;
  int64_t lastEffect = -1;
  int64_t id = 10;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    view_->removeSceneDrop(id);
    drop(++id, c.type, 4, 4, 0, c.count);
    DropSo& d = so(id);
    EXPECT_EQ(d.nameLabel()->getString(), c.label);
    if (c.effect == 0) {
      EXPECT_EQ(d.bodyEffect(), nullptr);
    } else {
      ASSERT_NE(d.bodyEffect(), nullptr);
      EXPECT_EQ(d.bodyEffect()->getEffectId(), c.effect);
      if (c.effect == lastEffect) { EXPECT_EQ(d.bodyEffect(), shine) << "the same id keeps the effect"; }
      shine = d.bodyEffect();
    }
    lastEffect = c.effect;
  }
  EXPECT_EQ(so(id).iconName(), "");
}

// Drops on one cell and on neighbouring cells: after a frame every name label
// stays centred over its own drop and none covers another, as drawn; a lone
// drop's label keeps its place 15 px above it, and a pile that thins out lets
// its labels settle back down.
TEST_F(SceneItemsTest, LabelsOfDropsLyingTogetherNeverCoverEachOther) {
  struct Spot {
    int type, gx, gy;
  };
  struct Case {
    const char* name;
    std::vector<Spot> spots;
    bool fell;  // from a monster in view: they bounce first
  };
  const Case cases[] = {
      {"three on one cell", {{DT_ITEM, 4, 4}, {DT_COPPER, 4, 4}, {DT_ITEM, 4, 4}}, false},
      {"a row of cells", {{DT_ITEM, 3, 4}, {DT_COPPER, 4, 4}, {DT_ITEM, 5, 4}, {DT_GOLD, 6, 4}}, false},
      {"a column of cells", {{DT_ITEM, 4, 3}, {DT_COPPER, 4, 4}, {DT_ITEM, 4, 5}}, false},
      {"a block around the player",
       {{DT_ITEM, 3, 3}, {DT_COPPER, 4, 3}, {DT_ITEM, 3, 4}, {DT_COPPER, 4, 4}, {DT_ITEM, 3, 3}, {DT_COPPER, 4, 4}},
       false},
      {"a monster's loot on one cell", {{DT_ITEM, 5, 5}, {DT_COPPER, 5, 5}, {DT_ITEM, 6, 5}}, true},
  };
  auto box = [this](int64_t id) { return so(id).nameLabel()->getBoundingBox(); };
  auto covers = [](const engine::Rect& a, const engine::Rect& b) {
    constexpr float e = 0.01f;
    return a.getMinX() + e < b.getMaxX() && b.getMinX() + e < a.getMaxX() && a.getMinY() + e < b.getMaxY() &&
           b.getMinY() + e < a.getMaxY();
  };
  addMonster(300, 3001, 7, 7);
  int64_t id = 100;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A drop far off, there before the pile: its label must not move.
    const int64_t lone = ++id;
    drop(lone, DT_COPPER, 20, 20);
    std::vector<int64_t> ids;
    for (const Spot& s : c.spots) {
      drop(++id, s.type, s.gx, s.gy, c.fell ? 300 : 0);
      ids.push_back(id);
    }
    step();
    if (c.fell) {
      ASSERT_TRUE(so(ids.front()).isBouncing());
      for (int f = 0; f < 600 && so(ids.front()).isBouncing(); ++f) step();
      ASSERT_FALSE(so(ids.front()).isBouncing());
    }
    for (size_t i = 0; i < ids.size(); ++i) {
      const engine::Rect a = box(ids[i]);
      ASSERT_GT(a.size.width, 0);
      ASSERT_GT(a.size.height, 0);
      EXPECT_FLOAT_EQ(a.getMidX(), static_cast<float>(so(ids[i]).getPosition().x)) << "over its own drop";
      EXPECT_GE(a.getMinY(), so(ids[i]).getPosition().y + DropSo::kLabelRise - 0.01) << "never below its place";
      for (size_t j = i + 1; j < ids.size(); ++j)
        EXPECT_FALSE(covers(a, box(ids[j]))) << "labels of drops " << ids[i] << " and " << ids[j] << " overlap";
    }
    EXPECT_FLOAT_EQ(box(lone).getMinY(), static_cast<float>(so(lone).getPosition().y + DropSo::kLabelRise));

    // Picked up one by one: the last one left sits in its own place again.
    for (size_t i = 0; i + 1 < ids.size(); ++i) view_->removeSceneDrop(ids[i]);
    step();
    EXPECT_FLOAT_EQ(box(ids.back()).getMinY(), static_cast<float>(so(ids.back()).getPosition().y + DropSo::kLabelRise));
    EXPECT_EQ(so(ids.back()).labelLift(), 0);
    view_->removeSceneDrop(ids.back());
    view_->removeSceneDrop(lone);
  }
}

// The approach speeds up near the player; far away it keeps a floor, so that
// a drop that starts more than 1000 px off still arrives.
TEST(DropSoFlight, ApproachFactorRampsNearAndKeepsAFloorFarAway) {
  struct Case {
    double d, factor;
  };
  const Case cases[] = {{100, 1.0}, {550, 0.25}, {5, std::pow(995.0 / 900, 2)}, {1000, DropSo::kMinApproachFactor},
                        {1500, DropSo::kMinApproachFactor}, {900, DropSo::kMinApproachFactor}};
  for (const Case& c : cases) EXPECT_NEAR(DropSo::approachFactor(c.d), c.factor, 1e-9) << c.d;
}

TEST_F(SceneItemsTest, AFlyingDropRecoilsThenArrivesAboveThePlayerFromNearAndFar) {
  const core::Point home = me().getPosition();
  int64_t id = 40;
  for (double away : {200.0, 900.0, 1500.0, 3000.0}) {
    SCOPED_TRACE(away);
    // The player stands `away` px left of the drop's cell, 45 px below its level.
    const core::Point cell = at(4, 3);
    place({cell.x - away, cell.y - DropSo::kAnchorRise});
    std::shared_ptr<DropVo> vo = drop(++id, DT_COPPER, 4, 3, 0, 1, /*fly*/ true);
    DropSo& d = so(id);
    ASSERT_TRUE(d.isFlying());
    const core::Point anchor{cell.x - away, cell.y};
    double farthest = away;
    for (int frames = 0; frames < 60 * 60 && d.isFlying(); ++frames) {
      frame();
      farthest = std::max(farthest, std::hypot(vo->getPosition().x - anchor.x, vo->getPosition().y - anchor.y));
    }
    EXPECT_FALSE(d.isFlying()) << "arrived within a minute";
    EXPECT_GT(farthest, away) << "it first recoils";
    EXPECT_LE(farthest, away + 50.001);
    EXPECT_LE(std::hypot(vo->getPosition().x - anchor.x, vo->getPosition().y - anchor.y), DropSo::kArriveWithin + 1e-6);
    EXPECT_FALSE(d.getRo()->isVisible()) << "it vanishes into the player";
  }
  place(home);
}

// A drop flying after its own delay waits; removed before it takes off, it
// never flies, and a later drop bound to the same object is not moved by it.
TEST_F(SceneItemsTest, ADelayedFlightWaitsAndDiesWithItsDrop) {
  drop(70, DT_COPPER, 5, 3, 0, 1, true, /*delay*/ 1);
  DropSo* d = &so(70);
  EXPECT_TRUE(d->flightPending());
  frame(50);
  EXPECT_FALSE(d->isFlying());
  frame(20);
  EXPECT_TRUE(d->isFlying()) << "after one second";

  drop(71, DT_COPPER, 6, 3, 0, 1, true, 1);
  DropSo* e = &so(71);
  view_->removeSceneDrop(71);
  drop(72, DT_COPPER, 8, 3);
  ASSERT_EQ(&so(72), e);
  const core::Point rest = so(72).getPosition();
  frame(90);
  EXPECT_FALSE(e->isFlying());
  EXPECT_EQ(so(72).getPosition(), rest);
  EXPECT_EQ(DropSo::flyDelayTime(408), 1);
  EXPECT_EQ(DropSo::flyDelayTime(1001), 0);
}

// Leaving the map returns every shown drop to the pool, hidden.
TEST_F(SceneItemsTest, LeavingTheMapPoolsEveryDrop) {
  drop(80, DT_COPPER, 4, 4);
  drop(81, DT_GOLD, 5, 4, 0, 2);
  const size_t pooled = game::DropController::pooledObjects();
  DropSo* a = &so(80);
  model->leaveScene();
  EXPECT_EQ(view_->dropCount(), 0u);
  EXPECT_EQ(game::DropController::pooledObjects(), pooled + 2);
  EXPECT_TRUE(a->isnil());
  EXPECT_FALSE(a->getRo()->isVisible());
}

// --- gatherable objects ---

TEST_F(SceneItemsTest, ATombstoneCountsDownAndStopsAtZero) {
  const double now = game::GameData::instance().getCurServerTime();
  addInteractive(1, 9001, 5, 3, static_cast<int64_t>(now) + 3);
  step(3);
  scene::InteractiveSo* t = view_->getInteractiveSo(1);
  ASSERT_TRUE(t && t->getRo());
  ASSERT_TRUE(t->timeLeft());
  EXPECT_NE(t->nameLabelNode()->getString(), "墓碑");
  EXPECT_EQ(t->nameLabelNode()->getString().substr(0, 6), "00:00:");
  step(60 * 5);
  EXPECT_EQ(t->nameLabelNode()->getString(), "00:00:00");
  EXPECT_FLOAT_EQ(t->nameLabelNode()->getPositionY(), 210.f) << "the tall tombstone's name height";
}

// Standing near an approach-kind object for 0.4 s uses it once; leaving
// within 0.4 s uses nothing.
TEST_F(SceneItemsTest, StandingNearAnApproachObjectUsesItOnce) {
  addInteractive(2, 9003, 9, 3);
  step(3);
  scene::InteractiveSo* spring = view_->getInteractiveSo(2);
  ASSERT_TRUE(spring);
  place(at(9, 4));
  step(12);
  EXPECT_GT(spring->dwellLeft(), 0);
  place(at(3, 3));
  step(30);
  EXPECT_TRUE(sentIds("active_mapinteractive").empty());

  place(at(9, 4));
  step(40);
  EXPECT_EQ(sentIds("active_mapinteractive"), std::vector<int64_t>{2});
  step(60);
  EXPECT_EQ(sentIds("active_mapinteractive").size(), 1u) << "once while it stays";
  // A tap on an approach kind does nothing.
  spring->onTouch(ended());
  EXPECT_EQ(sentIds("active_mapinteractive").size(), 1u);
}

// A tap uses a chest in range at once and from afar after a walk; the
// client's own mine spot is answered by the mining panel, not the server,
// and only once a waiting mining reward has been claimed.
TEST_F(SceneItemsTest, ATapUsesInRangeOrAfterAWalk) {
  addInteractive(3, 9002, 4, 3);
  addInteractive(4, 9002, 10, 6);
  addInteractive(5, 3000005, 3, 4);
  scene::InteractiveSo* near = view_->getInteractiveSo(3);
  ASSERT_TRUE(near);
  near->onTouch(ended());
  EXPECT_TRUE(sentIds("active_mapinteractive").empty()) << "not drawn yet";
  step(5);
  near->onTouch(ended());
  EXPECT_EQ(sentIds("active_mapinteractive"), std::vector<int64_t>{3});

  view_->getInteractiveSo(4)->onTouch(ended());
  EXPECT_EQ(sentIds("active_mapinteractive").size(), 1u);
  EXPECT_TRUE(me().isPathMoving());
  step(60 * 10);
  EXPECT_EQ(sentIds("active_mapinteractive"), (std::vector<int64_t>{3, 4}));
  const core::GridPos g = model->getSceneInfo()->getGridByPixel(me().getPosition().x, me().getPosition().y);
  EXPECT_LE(std::abs(g.x - 10), 1);
  EXPECT_LE(std::abs(g.y - 6), 1);

  clearSent();
  view_->getInteractiveSo(5)->onTouch(ended());
  step(60 * 5);
  EXPECT_TRUE(sentIds("active_mapinteractive").empty());
  EXPECT_EQ(clicks, std::vector<int64_t>{5});

  // A mining run whose reward waits: the claim comes first, the panel hears nothing.
  constexpr int64_t kMine = GameConsts::MODULE_TYPE::MODULE_TYPE_MINE_INFO;
  game::MainPlayData::instance().setLocalModuleInfo(kMine, game::wanfaController::kMineEndKey, Value(1));
  ASSERT_TRUE(game::wanfaController::judgeCanGetWaKuang());
  writeTable("MinerTypeData", "{}");  // the claim window's miner kinds: none here
  view_->getInteractiveSo(5)->onTouch(ended());
  step(60 * 5);
  EXPECT_EQ(clicks, std::vector<int64_t>{5});
  EXPECT_EQ(lastTip(), "请先领取奖励");
  EXPECT_TRUE(core::UI::instance().isOpened("wkAwardView"));
  EXPECT_TRUE(sentIds("active_mapinteractive").empty());
  core::UI::instance().close("wkAwardView");
  game::MainPlayData::instance().setModuleInfoToNil(kMine);
}

// Features refuse uses of their objects: a player carrying a gathering chest
// may not open another; in the ring dungeon a chest opens its box-reward
// window wherever the player stands, and nothing is asked of the server.
TEST_F(SceneItemsTest, FeaturesRefuseTheUsesTheirObjectsDoNotAllow) {
  addInteractive(7, 2300001, 4, 3);
  step(5);
  scene::InteractiveSo* chest = view_->getInteractiveSo(7);
  ASSERT_TRUE(chest);
  chest->onTouch(ended());
  EXPECT_EQ(sentIds("active_mapinteractive"), std::vector<int64_t>{7}) << "without a chest carried it opens";
  clearSent();
  model->getMainPlayer()->setStatusInfo(Value::table({{"role_id", kMe}, {"status_id", 5102}, {"timeout", 0}}));
  chest->onTouch(ended());
  EXPECT_TRUE(sentIds("active_mapinteractive").empty());
  EXPECT_EQ(lastTip(), "你已经有一个宝箱了");

  clearSent();
  addInteractive(8, 9002, 10, 6);
  step(5);
  ASSERT_TRUE(view_->getInteractiveSo(8));
  writeTable("TeJieData", "{}");  // the box-reward window's rewards: none here
  const int64_t mapBefore = game::MainPlayData::instance().mapId;
  game::MainPlayData::instance().mapId = 1981;
  view_->getInteractiveSo(8)->onTouch(ended());
  step(60);
  game::MainPlayData::instance().mapId = mapBefore;
  EXPECT_TRUE(core::UI::instance().isOpened("ringBoxAward"));
  EXPECT_FALSE(me().isPathMoving()) << "no walk to the chest";
  EXPECT_TRUE(sentIds("active_mapinteractive").empty());
  core::UI::instance().close("ringBoxAward");
}

TEST_F(SceneItemsTest, TheGathererLabelFollowsWhoGathers) {
  addInteractive(6, 9002, 4, 3);
  step(3);
  scene::InteractiveSo* chest = view_->getInteractiveSo(6);
  ASSERT_TRUE(chest && chest->playerLabelNode());
  EXPECT_EQ(chest->playerLabelNode()->getString(), "");
  // The name in the first camp colour (the portals' too), the gatherer in the second.
  const auto colourOf = [](const char* text) {
    const qv::ColourValue c = core::Color::parseStr(text);
    return engine::Color4B(uint8_t(c.r * 255 + 0.5f), uint8_t(c.g * 255 + 0.5f), uint8_t(c.b * 255 + 0.5f), 255);
  };
  EXPECT_EQ(chest->nameLabelNode()->getTextColor(), colourOf(BattleConsts::CAMP_COLOR1));
  EXPECT_EQ(chest->playerLabelNode()->getTextColor(), colourOf(BattleConsts::CAMP_COLOR2));
  auto vo = model->getInteractiveVo(6);
  vo->add_flag(31, "路人");
  view_->interactiveFlagChanged(6);
  EXPECT_EQ(chest->playerLabelNode()->getString(), "路人采集中");
  vo->remove_falg(31, "路人");
  view_->interactiveFlagChanged(6);
  EXPECT_EQ(chest->playerLabelNode()->getString(), "");
}

// --- map effects and traps ---

TEST_F(SceneItemsTest, MapEffectsRedrawWhenTheyComeBackTrapsKeepTheirs) {
  model->addTrap(Value::table({{"role_id", 9100}, {"owner_id", 31}, {"type", 5}, {"pos_x", 5}, {"pos_y", 3}}));
  step(3);
  ASSERT_EQ(model->getAllTrap().count(9100), 1u);
  auto* trap = dynamic_cast<scene::SceneTrapSo*>(view_->getSoByAoiid(model->getAllTrap().at(9100)->getAoiObjID()));
  ASSERT_TRUE(trap);
  ASSERT_TRUE(trap->effect());
  EXPECT_EQ(trap->effect()->getEffectId(), 30005);
  scene::EffectAnimationRo* first = trap->effect();
  EXPECT_FALSE(trap->createAll(view_->layers())) << "a second draw makes no second effect";
  EXPECT_EQ(trap->effect(), first);
  EXPECT_EQ(trap->effect()->getParent(), view_->layers().back);
  trap->destroyRenderObject();
  EXPECT_EQ(trap->effect(), nullptr);
  trap->destroyRenderObject();  // nothing drawn: nothing to do
  EXPECT_TRUE(trap->createAll(view_->layers()));
}

// --- boss corpse digging ---

// A diggable boss that dies before it is drawn is on automatic play's list
// at once and gets its dig mark when it is drawn; an ordinary monster gets neither.
TEST_F(SceneItemsTest, ABossDeadBeforeItIsDrawnGetsItsMarkWhenDrawn) {
  addMonster(900, kBoss, 6, 3);
  addMonster(901, 3001, 7, 3);
  for (int64_t id : {900, 901}) {
    auto* so = dynamic_cast<scene::MonsterSo*>(view_->getActor(id));
    ASSERT_TRUE(so && !so->getRo());
    std::dynamic_pointer_cast<MonsterVo>(model->getActor(id))->setHp(0);
    so->doDied();
    EXPECT_FALSE(so->hasDigMark());
  }
  EXPECT_EQ(game::AIController::bossList().count(900), 1u);
  EXPECT_EQ(game::AIController::bossList().count(901), 0u);
  step(5);
  EXPECT_TRUE(dynamic_cast<scene::MonsterSo*>(view_->getActor(900))->hasDigMark());
  EXPECT_FALSE(dynamic_cast<scene::MonsterSo*>(view_->getActor(901))->hasDigMark());
  // The object's end takes the corpse off the list.
  model->removeEntity(900);
  step(4);
  EXPECT_EQ(game::AIController::bossList().count(900), 0u);
}

class SceneDigTest : public SceneItemsTest {
 protected:
  void SetUp() override {
    SceneItemsTest::SetUp();
    addMonster(900, kBoss, 6, 3);
    step(3);
    boss = dynamic_cast<scene::MonsterSo*>(view_->getActor(900));
    ASSERT_TRUE(boss && boss->getRo());
    auto vo = std::dynamic_pointer_cast<MonsterVo>(model->getActor(900));
    vo->setHp(0);
    boss->doDied();
  }
  void TearDown() override {
    game::MainPlayData::instance().setModuleInfoToNil(GameConsts::MODULE_TYPE::MODULE_TYPE_GRUB_MONSTER);
    SceneItemsTest::TearDown();
  }
  void setDigsUsed(int64_t n) {
    game::MainPlayData::instance().setLocalModuleInfo(GameConsts::MODULE_TYPE::MODULE_TYPE_GRUB_MONSTER, 1,
                                                      Value(static_cast<long long>(n)));
  }
  scene::MonsterSo* boss = nullptr;
};

TEST_F(SceneDigTest, ADeadDiggableBossOffersItsCorpseUntilDug) {
  EXPECT_TRUE(boss->hasDigMark());
  EXPECT_EQ(game::AIController::bossList().count(900), 1u);
  boss->doDied();  // a second death handling adds nothing but the list entry
  EXPECT_TRUE(boss->hasDigMark());

  model->getMonster(900)->setHavaWa();
  EXPECT_FALSE(boss->hasDigMark());
  clearSent();
  boss->doWaJue();
  EXPECT_EQ(lastTip(), "你已经挖过该BOOS");
  EXPECT_TRUE(sentIds("grub").empty());
}

// The server's digging status makes the main player dig: its flag comes first
// (nothing yet: no record names a corpse), then its record, which puts the
// player in the digging state with the digging tool, turned to the corpse;
// the flag's end stands it again with its own weapon.
TEST_F(SceneDigTest, TheDiggingStatusDigsWithTheToolUntilItEnds) {
  constexpr int kGrub = ObjectConsts::STATUS_TYPE::STATUS_BUFF_GRUB;
  place(at(4, 3));
  step(3);
  auto* vo = dynamic_cast<PlayerVo*>(&me().vo());
  ASSERT_TRUE(vo);
  const int64_t weapon = vo->getWeapon();
  ASSERT_NE(weapon, scene::WaJueState::kDiggingTool);
  ASSERT_TRUE(me().getRo()) << "the main player is drawn";
  model->status_mask(kMe, {static_cast<double>(int64_t{1} << kGrub)});
  EXPECT_NE(me().getStatesConsts(), StateConsts::States::WaJue) << "no record names the corpse yet";
  const int64_t end = game::GameData::instance().getServerMillisecond() + 5000;
  model->status_info(Value::table({{"role_id", kMe}, {"status_id", kGrub}, {"level", 1}, {"owner_id", kMe},
                                   {"seconds", 5}, {"state", 900}, {"timeout", end}}));
  EXPECT_EQ(me().getStatesConsts(), StateConsts::States::WaJue);
  EXPECT_EQ(vo->getWeapon(), scene::WaJueState::kDiggingTool);
  EXPECT_EQ(me().dirState->getDir(), StateConsts::Directions::Right) << "turned to the corpse two cells right";
  step(10);
  model->status_mask(kMe, {0});
  EXPECT_EQ(me().getStatesConsts(), StateConsts::States::Idle);
  EXPECT_EQ(vo->getWeapon(), weapon) << "the own weapon is back";
}

TEST_F(SceneDigTest, DigsAreSentInReachAfterAWalkAndRefusedWhenUsedUpOrDone) {
  struct Case {
    const char* what;
    int64_t used;
    int standX;  // the main player's cell column (the corpse stands at 6, 3)
    bool sentAtOnce;
    bool sentAfterWalk;
    const char* tip;
  };
  const Case cases[] = {
      {"two cells off, 19 used", 19, 4, true, true, nullptr},
      {"three cells off walks first", 0, 3, false, true, nullptr},
      {"20 used", 20, 4, false, false, "今日挖掘次数已用完，提升vip获得更多次数"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    clearSent();
    game::AIController::addBoss(900);
    setDigsUsed(c.used);
    place(at(c.standX, 3));
    game::TipController::instance().clear();
    boss->doWaJue();
    EXPECT_EQ(!sentIds("grub").empty(), c.sentAtOnce);
    step(60 * 5);
    EXPECT_EQ(sentIds("grub"), c.sentAfterWalk ? std::vector<int64_t>{900} : std::vector<int64_t>{});
    if (c.tip) {
      EXPECT_EQ(lastTip(), c.tip);
      EXPECT_EQ(game::AIController::bossList().count(900), 0u) << "the corpse leaves automatic play's list";
      EXPECT_TRUE(boss->hasDigMark()) << "the mark stays";
    }
  }
}

}  // namespace
