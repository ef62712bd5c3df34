#include "qvgame/scene/model/SceneModel.h"

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <string>
#include <map>
#include <random>
#include <set>
#include <utility>
#include <vector>

#include "config/WorldData.h"
#include "core/base/EventBus.h"
#include "qvgame/scene/SceneWorldFixture.h"
#include "qvgame/scene/model/consts/BattleConsts.h"
#include "qvgame/scene/model/consts/ObjectConsts.h"
#include "qvgame/scene/model/consts/SceneConsts.h"
#include "qvgame/scene/model/vo/ExitVo.h"
#include "qvgame/scene/model/vo/InteractiveVo.h"
#include "qvgame/scene/model/vo/MainPlayerVo.h"
#include "qvgame/scene/model/vo/MonsterVo.h"
#include "qvgame/scene/model/vo/NPCVo.h"
#include "qvgame/scene/model/vo/PlayerVo.h"
#include "qvgame/scene/model/vo/SceneTrapVo.h"
#include "qvgame/scene/model/vo/CarVo.h"
#include "qvgame/scene/model/vo/PetVo.h"
#include "qvgame/scene/model/vo/SceneEffectVo.h"
#include "qvgame/scene/model/vo/SceneInfoVo.h"
#include "qvgame/scene/subcontroller/ActorRecord.h"

namespace {

namespace SE = SceneConsts::Events;
using namespace ObjectConsts::ObjectType;

// What the model announced on itself: event and the object's id and kind.
struct Seen {
  core::EventId event;
  int64_t id;
  uint32_t kind;
  std::shared_ptr<ObjectVo> vo;
};

class SceneModelTest : public SceneWorld {
 protected:
  void SetUp() override {
    SceneWorld::SetUp();
    // Town 1001: players, monsters and NPCs block; three exits, two safe-zone
    // marks and one map effect. Field 1002: one bare exit record, nothing blocks.
    writeTable("MapData",
               "{ [1001] = { id = 1001, mapdoc = \"town\", type = 1, is_safe = 1, flag = 7, client_flag = 0 },"
               "  [1002] = { id = 1002, mapdoc = \"town\", type = 2, is_safe = 0, flag = 0 } }");
    writeTable("PortalData",
               "{ [1001] = { { posx = 1, posy = 1, name = \"东门\" }, { posx = 8, posy = 1, name = \"西门\" },"
               "             { posx = 5, posy = 4, name = \"北门\" } },"
               "  [1002] = { posx = 2, posy = 2, name = \"回城\" } }");
    writeTable("RegionData", "{ [1001] = { effect = 99001, effect_point = { 4, 2, 5, 2 } } }");
    writeTable("SceneEffectConfig", "{ [1001] = { { effect = 99002, effect_point = { { 7, 5 } } } } }");
    writeTable("MonsterTypeData",
               "{ [3001] = { id = 3001, look = 3132, level = 10, radius = 1, type = 1, name = \"稻草人\" },"
               "  [3003] = { id = 3003, look = 3200, level = 30, radius = 2, type = 3, name = \"石魔\" } }");
    writeTable("NpcData", "{ [10101] = { look = 5001, name = \"老兵\" }, [20001] = { look = 5002, look2 = 6001, name = \"铁匠\" } }");
    writeTable("InteractiveTypeData", "{ [1020001] = { id = 1020001, type = 3, range = 1, name = \"宝箱\" } }");
    drawMap("town", {"..........", "..........", "...4444...", "...4444...", "..........", ".........."});
    model->addEventListener(SE::EnterScene, core::HandlerKey::token(this), [this](const core::Value& v) {
      seen.push_back({SE::EnterScene, v.asInt(), 0, nullptr});
    });
    for (core::EventId e : {SE::InitMainPlayer, SE::AddMonster, SE::AddPet, SE::AddEntity, SE::RemoveEntity,
                            SE::DieMonster, SE::DieMonsterOtherType})
      model->addEventListener(e, core::HandlerKey::token(&seen), [this, e](const core::Value& v) {
        auto vo = v.as<ObjectVo>();
        seen.push_back({e, vo ? vo->getId() : -1, vo ? vo->getAoiType() : 0, vo});
      });
    model->addEventListener(SE::LeaveScene, core::HandlerKey::token(this),
                            [this] { seen.push_back({SE::LeaveScene, 0, 0, nullptr}); });
    core::EventBus::instance().addEventListener(core::Event::MapChange, core::HandlerKey::token(this),
                                                [this](const core::Value& v) { mapChanges.push_back(v); });
    game::MainPlayData::instance().mapId = 1001;
  }

  core::Value userInfo(int64_t id = 7, int gx = 0, int gy = 5) {
    return core::Value::table({{"role_id", id}, {"name", "阿青"}, {"look", 11}, {"pos_x", gx}, {"pos_y", gy}});
  }
  core::Value monster(int64_t id, int type, int gx, int gy) {
    return core::Value::table({{"role_id", id}, {"monster_type", type}, {"pos_x", gx}, {"pos_y", gy}});
  }
  core::Value player(int64_t id, int gx, int gy, const char* name = "路人") {
    return core::Value::table({{"role_id", id}, {"name", name}, {"look", 22}, {"pos_x", gx}, {"pos_y", gy}});
  }
  size_t count(core::EventId e, uint32_t kind = 0) const {
    size_t n = 0;
    for (const auto& s : seen) n += s.event == e && (kind == 0 || s.kind == kind);
    return n;
  }
  core::Point centre(int gx, int gy) const { return model->getSceneInfo()->getPixelByGrid(gx, gy); }
  void enterTown() {
    const core::Point p{24, 16};
    model->enterScene(1001, p.x, p.y);
  }

  std::vector<Seen> seen;
  std::vector<core::Value> mapChanges;
};

// The main player's record that arrives before any map is held back until the
// first entry; entering then registers and announces it, makes the fixed
// effects at once and the exits one per frame (the last queued first), and
// reports the map change on the next frame.
TEST_F(SceneModelTest, EnteringAMapRegistersTheMainPlayerAndBuildsTheMapsObjects) {
  model->setMainPlayerData(userInfo());
  ASSERT_TRUE(model->getMainPlayer());
  EXPECT_FALSE(model->getMainPlayer()->isRegisterToAoi());
  EXPECT_EQ(count(SE::InitMainPlayer), 0u);

  enterTown();
  EXPECT_EQ(model->getCurSceneId(), 1001);
  ASSERT_EQ(count(SE::InitMainPlayer), 1u);
  EXPECT_EQ(seen.front().event, SE::EnterScene);
  auto me = model->getMainPlayer();
  EXPECT_TRUE(me->isRegisterToAoi());
  EXPECT_EQ(me->getAoiType(), MainPlayer);
  EXPECT_EQ(model->getObjectByAoiID(me->getAoiObjID()), me);
  EXPECT_EQ(model->getPlayer(7), me);
  EXPECT_EQ(model->getActor(7), me);
  EXPECT_EQ(me->getPosition(), (core::Point{24, 16}));  // the entry position

  // Two safe-zone marks and one map effect, at once, on their cells.
  ASSERT_EQ(count(SE::AddEntity, SceneEffect), 3u);
  std::vector<std::pair<int64_t, core::Point>> effects;
  for (const auto& s : seen)
    if (s.kind == SceneEffect)
      effects.push_back({std::static_pointer_cast<SceneEffectVo>(s.vo)->getEffectID(), s.vo->getPosition()});
  EXPECT_EQ(effects[0], std::make_pair(int64_t(99001), centre(4, 2)));
  EXPECT_EQ(effects[1], std::make_pair(int64_t(99001), centre(5, 2)));
  EXPECT_EQ(effects[2], std::make_pair(int64_t(99002), centre(7, 5)));

  // Exits: none yet, then one per frame, the third first.
  EXPECT_EQ(model->pendingCreations(), 3u);
  EXPECT_EQ(count(SE::AddEntity, Exit), 0u);
  EXPECT_TRUE(mapChanges.empty());
  frame();
  ASSERT_EQ(count(SE::AddEntity, Exit), 1u);
  EXPECT_EQ(std::static_pointer_cast<ExitVo>(seen.back().vo)->getName(), "北门");
  EXPECT_EQ(seen.back().vo->getPosition(), centre(5, 4));
  frame();
  EXPECT_EQ(count(SE::AddEntity, Exit), 2u);
  ASSERT_EQ(mapChanges.size(), 1u);
  EXPECT_EQ(mapChanges[0].get("oldMapId").asInt(), 0);
  EXPECT_EQ(mapChanges[0].get("oldMapType").asInt(), 0);
  EXPECT_EQ(mapChanges[0].get("mapId").asInt(), 1001);
  EXPECT_EQ(mapChanges[0].get("mapType").asInt(), 1);
  frame(3);
  EXPECT_EQ(count(SE::AddEntity, Exit), 3u);
  EXPECT_EQ(model->getAllExits().size(), 3u);
  EXPECT_EQ(std::static_pointer_cast<ExitVo>(model->getAllExits().at(1))->getName(), "东门");
  EXPECT_EQ(mapChanges.size(), 1u);
}

// Leaving one frame after entering drops the exits not yet made; the main
// player's record survives the leave, torn down but not destroyed, and the
// next map registers the same record again. A map whose exit row is one bare
// record gets exactly one exit, number 1.
TEST_F(SceneModelTest, LeavingRightAfterEnteringDropsThePendingExits) {
  model->setMainPlayerData(userInfo());
  enterTown();
  frame();
  ASSERT_EQ(count(SE::AddEntity, Exit), 1u);
  auto me = model->getMainPlayer();
  const size_t before = seen.size();
  model->leaveScene();
  EXPECT_EQ(seen[before].event, SE::LeaveScene);
  EXPECT_EQ(model->pendingCreations(), 0u);
  EXPECT_TRUE(model->getAllEntity().empty());
  EXPECT_TRUE(model->getAllExits().empty());
  EXPECT_FALSE(cc::AoiGridManager::getInstance()->isInitialized());
  // The record between maps: kept, unregistered, still usable.
  ASSERT_EQ(model->getMainPlayer(), me);
  EXPECT_FALSE(me->isDestroyed());
  EXPECT_FALSE(me->isRegisterToAoi());
  EXPECT_EQ(me->getAoiType(), MainPlayer);
  frame(5);
  EXPECT_EQ(count(SE::AddEntity, Exit), 1u);

  model->enterScene(1002, 96, 96);
  EXPECT_EQ(model->getMainPlayer(), me);
  EXPECT_TRUE(me->isRegisterToAoi());
  EXPECT_EQ(count(SE::InitMainPlayer), 2u);
  frame(4);
  ASSERT_EQ(model->getAllExits().size(), 1u);
  EXPECT_EQ(std::static_pointer_cast<ExitVo>(model->getAllExits().at(1))->getName(), "回城");
  ASSERT_EQ(mapChanges.size(), 2u);
  EXPECT_EQ(mapChanges[1].get("oldMapId").asInt(), 1001);
  EXPECT_EQ(mapChanges[1].get("oldMapType").asInt(), 1);
  EXPECT_EQ(mapChanges[1].get("mapType").asInt(), 2);

  // Back to the login screen: now the record is gone.
  model->reset();
  EXPECT_FALSE(model->getMainPlayer());
  EXPECT_TRUE(me->isDestroyed());
  EXPECT_EQ(model->getCurSceneId(), 0);
}

// A later record of the main player on the same map takes its earlier
// registration out of the grid before registering again, so the grid never
// holds two main players.
TEST_F(SceneModelTest, ARefilledMainPlayerIsRegisteredOnce) {
  model->setMainPlayerData(userInfo());
  enterTown();
  auto me = model->getMainPlayer();
  const cc::AoiId first = me->getAoiObjID();
  model->setMainPlayerData(userInfo(7, 3, 4));
  EXPECT_NE(me->getAoiObjID(), first);
  EXPECT_FALSE(cc::AoiGridManager::getInstance()->hasObj(first));
  EXPECT_FALSE(model->getObjectByAoiID(first));
  EXPECT_EQ(model->getObjectByAoiID(me->getAoiObjID()), me);
  EXPECT_EQ(count(SE::RemoveEntity, MainPlayer), 1u);
  EXPECT_EQ(count(SE::InitMainPlayer), 2u);
  EXPECT_EQ(me->getPosition(), centre(3, 4));
}

// Second messages for objects already present, and removals by kind.
TEST_F(SceneModelTest, RepeatedAddsRenameMoveOrReplaceAndRemovalsAnnounceFirst) {
  model->setMainPlayerData(userInfo());
  enterTown();
  std::vector<int64_t> busRemovals;
  core::EventBus::instance().addEventListener(core::Event::RemoveEntity, core::HandlerKey::token(&busRemovals),
                                              [&](const core::Value& v) {
                                                busRemovals.push_back(v.asInt());
                                                // The model's own announcement came first.
                                                EXPECT_EQ(seen.back().event, SE::RemoveEntity);
                                              });

  model->addPlayer(player(21, 2, 2));
  model->addPlayer(player(21, 2, 2, "改名"));
  EXPECT_EQ(count(SE::AddEntity, Player), 1u);
  EXPECT_EQ(model->getPlayer(21)->name, "改名");

  core::Value pet = core::Value::table({{"role_id", 31}, {"owner_id", 21}, {"level", 1}, {"pos_x", 1}, {"pos_y", 1}});
  model->addPet(pet);
  model->addPet(core::Value::table({{"role_id", 31}, {"owner_id", 21}, {"level", 2}, {"pos_x", 6}, {"pos_y", 1}}));
  EXPECT_EQ(count(SE::AddPet), 1u);
  EXPECT_EQ(model->getPet(31)->getServerPosition(), centre(6, 1));
  EXPECT_EQ(model->getPet2(21), model->getPet(31));

  core::Value chest = core::Value::table({{"mapinteractive_id", 5}, {"type", 1020001}, {"pos_x", 8}, {"pos_y", 4}});
  model->addInteractive(chest);
  auto firstChest = model->getInteractiveVo(5);
  model->addInteractive(chest);
  EXPECT_EQ(count(SE::AddEntity, Interactive), 2u);
  EXPECT_EQ(count(SE::RemoveEntity, Interactive), 1u);
  EXPECT_TRUE(firstChest->isDestroyed());
  EXPECT_NE(model->getInteractiveVo(5), firstChest);

  core::Value cart = core::Value::table({{"role_id", 41}, {"owner_id", 21}, {"pos_x", 1}, {"pos_y", 0}});
  model->addCar(cart);
  model->addCar(core::Value::table({{"role_id", 42}, {"owner_id", 21}, {"pos_x", 1}, {"pos_y", 0}}));
  EXPECT_EQ(count(SE::AddEntity, Car), 1u);
  model->removeEntity(41);
  EXPECT_FALSE(model->getCarVo(21));

  model->removeEntity(21);
  EXPECT_EQ(busRemovals, std::vector<int64_t>{21});
  EXPECT_FALSE(model->getPlayer(21));
  EXPECT_FALSE(model->getActor(21));
  model->removeEntity(31);
  EXPECT_FALSE(model->getPet2(21));

  // An NPC is keyed by its configuration id and blocks its cell here.
  model->initNPC(core::Value::table({{"role_id", 20001}, {"npc_type", 20001}, {"pos_x", 9}, {"pos_y", 5}}));
  EXPECT_EQ(model->getNpc(20001)->getName(), "铁匠");
  EXPECT_FALSE(model->getSceneInfo()->isPixelAttainable(centre(9, 5).x, centre(9, 5).y));
  model->removeEntity(20001);
  EXPECT_TRUE(model->getSceneInfo()->isPixelAttainable(centre(9, 5).x, centre(9, 5).y));
}

// Players walking about the town (where they block), several on one cell, in
// and out of the safe cells, leaving and coming back: the path data blocks
// exactly the cells someone stands on outside the safe cells, a cell's player
// mark follows the last arrival or departure there, and leaving the map gives
// every cell its own value back.
TEST_F(SceneModelTest, WalkingPlayersBlockWhereTheyStandAndLeaveNothingBehind) {
  enterTown();
  const cc::MapData& grid = *model->getSceneInfo()->getMapFindpathData();
  const int w = grid.width(), h = grid.height();
  std::vector<int> original;
  for (int gy = 0; gy < h; ++gy)
    for (int gx = 0; gx < w; ++gx) original.push_back(grid.getData(gx, gy));
  std::map<int64_t, std::pair<int, int>> standing;  // player -> cell
  std::vector<bool> marked(size_t(w * h), false);
  auto mark = [&](std::pair<int, int> at, bool on) { marked[size_t(at.second * w + at.first)] = on; };
  std::mt19937 rng(5);
  for (int step = 0; step < 600; ++step) {
    const int64_t id = 100 + int64_t(rng() % 8);
    const int gx = int(rng() % unsigned(w)), gy = int(rng() % unsigned(h));
    if (!standing.count(id)) {
      model->addPlayer(player(id, gx, gy));
      standing[id] = {gx, gy};
    } else if (rng() % 4 == 0) {
      model->removeEntity(id);
      mark(standing[id], false);
      standing.erase(id);
    } else {
      model->getActor(id)->setBlock(centre(gx, gy).x, centre(gx, gy).y);
      mark(standing[id], false);
      standing[id] = {gx, gy};
    }
    if (standing.count(id)) mark({gx, gy}, true);
    for (int cy = 0; cy < h; ++cy)
      for (int cx = 0; cx < w; ++cx) {
        bool someone = false;
        for (const auto& [who, at] : standing) someone = someone || at == std::make_pair(cx, cy);
        const int own = original[size_t(cy * w + cx)];
        ASSERT_EQ(grid.getData(cx, cy), someone && own != 4 ? 0 : own) << cx << "," << cy << " step " << step;
        ASSERT_EQ(model->isPlayerBlock(centre(cx, cy).x, centre(cx, cy).y), bool(marked[size_t(cy * w + cx)]))
            << step;
      }
  }
  model->leaveScene();
  for (int gy = 0; gy < h; ++gy)
    for (int gx = 0; gx < w; ++gx) EXPECT_EQ(grid.getData(gx, gy), original[size_t(gy * w + gx)]);
  // Back on the map, the ground is free and new marks count from nothing.
  enterTown();
  model->addPlayer(player(100, 1, 1));
  model->addPlayer(player(101, 1, 1));
  model->removeEntity(100);
  EXPECT_FALSE(grid.isTileCanWalk(1, 1));
  model->removeEntity(101);
  EXPECT_TRUE(grid.isTileCanWalk(1, 1));
}

// Players leaving with nobody listening, and with a listener on the bus that
// removes another player (or the same one again) meanwhile: each removal
// leaves the player in no registry, off the grid and unblocked, destroys and
// frees it, and keeps the order of those left.
TEST_F(SceneModelTest, RemovalsHeardOrNotLeaveEveryRegistryWhole) {
  model->setMainPlayerData(userInfo());
  enterTown();
  model->removeEventListener(SE::RemoveEntity, core::HandlerKey::token(&seen));
  auto* grid = cc::AoiGridManager::getInstance();
  const size_t objects = grid->objectCount();
  auto ids = [](const auto& registry) {
    std::vector<int64_t> out;
    for (const auto& [id, vo] : registry) out.push_back(vo->getId());
    return out;
  };
  for (int64_t id = 81; id <= 85; ++id) model->addPlayer(player(id, int(id - 80), 5));
  seen.clear();
  auto gone = [&](int64_t id, const std::weak_ptr<ObjectVo>& was, cc::AoiId aoi) {
    EXPECT_FALSE(model->getActor(id)) << id;
    EXPECT_FALSE(model->getPlayer(id)) << id;
    EXPECT_FALSE(model->getObjectByAoiID(aoi)) << id;
    EXPECT_FALSE(grid->hasObj(aoi)) << id;
    EXPECT_TRUE(was.expired()) << id;
  };

  // Nobody hears it.
  std::weak_ptr<ObjectVo> quiet = model->getActor(82);
  const cc::AoiId quietAoi = model->getActor(82)->getAoiObjID();
  EXPECT_FALSE(model->getSceneInfo()->isPixelAttainable(centre(2, 5).x, centre(2, 5).y));
  model->removeEntity(82);
  gone(82, quiet, quietAoi);
  EXPECT_TRUE(model->getSceneInfo()->isPixelAttainable(centre(2, 5).x, centre(2, 5).y));
  EXPECT_EQ(ids(model->getAllPlayers()), (std::vector<int64_t>{7, 81, 85, 83, 84}));

  // Its bus listener removes another player, then the same one again.
  std::vector<int64_t> heard;
  bool again = false;
  core::EventBus::instance().addEventListener(core::Event::RemoveEntity, core::HandlerKey::token(&heard),
                                              [&](const core::Value& v) {
                                                heard.push_back(v.asInt());
                                                if (v.asInt() == 81) model->removeEntity(84);
                                                if (v.asInt() == 83 && !again) {
                                                  again = true;
                                                  model->removeEntity(83);
                                                }
                                              });
  std::weak_ptr<ObjectVo> first = model->getActor(81), other = model->getActor(84), twice = model->getActor(83);
  const cc::AoiId firstAoi = model->getActor(81)->getAoiObjID(), otherAoi = model->getActor(84)->getAoiObjID(),
                  twiceAoi = model->getActor(83)->getAoiObjID();
  model->removeEntity(81);
  gone(81, first, firstAoi);
  gone(84, other, otherAoi);
  EXPECT_EQ(ids(model->getAllPlayers()), (std::vector<int64_t>{7, 83, 85}));
  model->removeEntity(83);
  gone(83, twice, twiceAoi);
  EXPECT_EQ(heard, (std::vector<int64_t>{81, 84, 83, 83}));
  EXPECT_EQ(ids(model->getAllPlayers()), (std::vector<int64_t>{7, 85}));
  EXPECT_TRUE(model->getActor(85));
  EXPECT_EQ(model->getObjectByAoiID(model->getActor(85)->getAoiObjID()), model->getActor(85));
  EXPECT_EQ(grid->objectCount(), objects + 1);
  core::EventBus::instance().removeEventListener(core::Event::RemoveEntity, core::HandlerKey::token(&heard));
}

// A player added under an NPC's actor id (or an NPC under a player's) takes
// the id in view while the other stays in its own registry. Heard or not, the
// removal of the id takes out and destroys only the one in view: the one it
// displaced lives on, filed and handed out, and a reference kept outside
// keeps the removed one alive, destroyed and held by nothing else.
TEST_F(SceneModelTest, ARemovalUnderAnIdTwoKindsShareTakesOnlyTheActorInView) {
  model->setMainPlayerData(userInfo());
  enterTown();
  model->removeEventListener(SE::RemoveEntity, core::HandlerKey::token(&seen));
  auto npc = [](int64_t id, int gx) {
    return core::Value::table({{"role_id", id}, {"npc_type", 20001}, {"pos_x", gx}, {"pos_y", 4}});
  };
  auto npcOf = [&](int64_t id) -> std::shared_ptr<ObjectVo> {
    return model->getAllNpcs().count(id) ? model->getAllNpcs().at(id) : nullptr;
  };
  std::vector<int64_t> heard;
  for (const bool hear : {false, true}) {
    if (hear)
      model->addEventListener(SE::RemoveEntity, core::HandlerKey::token(&heard),
                              [&](const core::Value& v) { heard.push_back(v.as<ObjectVo>()->getId()); });
    for (const bool npcFirst : {true, false}) {
      SCOPED_TRACE(std::string(hear ? "heard, " : "unheard, ") + (npcFirst ? "a player over an NPC" : "an NPC over a player"));
      const int64_t id = 60 + 2 * int64_t(hear) + int64_t(npcFirst);
      const int gx = int(id - 59);
      std::shared_ptr<ObjectVo> under, over;
      if (npcFirst) {
        model->initNPC(npc(id, gx));
        under = npcOf(id);
        model->addPlayer(player(id, gx, 5));
        over = model->getPlayer(id);
      } else {
        model->addPlayer(player(id, gx, 5));
        under = model->getPlayer(id);
        model->initNPC(npc(id, gx));
        over = npcOf(id);
      }
      ASSERT_TRUE(under && over);
      ASSERT_NE(under, over);
      ASSERT_EQ(model->getActor(id), over);
      const std::weak_ptr<ObjectVo> underWas = under;
      under.reset();
      heard.clear();
      seen.clear();  // the add announcements' copies

      model->removeEntity(id);
      EXPECT_EQ(heard, hear ? std::vector<int64_t>{id} : std::vector<int64_t>{});
      EXPECT_FALSE(model->getActor(id));
      EXPECT_TRUE(over->isDestroyed());
      EXPECT_EQ(over.use_count(), 1);
      for (const auto& [aoi, vo] : model->getAllEntity()) EXPECT_NE(vo, over.get()) << aoi;
      const std::shared_ptr<ObjectVo> still = underWas.lock();
      ASSERT_TRUE(still);
      EXPECT_FALSE(still->isDestroyed());
      EXPECT_EQ(npcFirst ? npcOf(id) : std::shared_ptr<ObjectVo>(model->getPlayer(id)), still);
      EXPECT_FALSE(npcFirst ? std::shared_ptr<ObjectVo>(model->getPlayer(id)) : npcOf(id));
      EXPECT_EQ(model->getObjectByAoiID(still->getAoiObjID()), still);
    }
  }
  model->removeEventListener(SE::RemoveEntity, core::HandlerKey::token(&heard));
}

// Every object in the grid, of every kind, is handed out by AOI id as its
// owner holds it, and goes from the grid's registry with its owner: also an
// actor that left the grid before its removal, and an NPC whose actor id a
// monster took meanwhile (it stays filed until the map is left).
TEST_F(SceneModelTest, EveryObjectInTheGridIsHandedOutByItsOwnerAndNoneOutlivesIt) {
  model->setMainPlayerData(userInfo());
  enterTown();
  frame(5);
  model->addPlayer(player(81, 1, 5));
  model->addPlayer(player(82, 2, 5));
  model->addMonster(monster(91, 3001, 3, 5));
  model->addInteractive(core::Value::table({{"mapinteractive_id", 5}, {"type", 1020001}, {"pos_x", 8}, {"pos_y", 4}}));
  model->initNPC(core::Value::table({{"role_id", 95}, {"npc_type", 20001}, {"pos_x", 9}, {"pos_y", 5}}));
  const std::shared_ptr<NPCVo> npc = model->getNpc(20001);
  ASSERT_TRUE(npc);
  model->addMonster(monster(95, 3001, 6, 5));
  ASSERT_TRUE(model->getMonster(95));
  const std::weak_ptr<ObjectVo> npcWas = npc;

  auto expectOwnersHandedOut = [&] {
    std::set<uint32_t> kinds;
    for (const auto& [aoi, vo] : model->getAllEntity()) {
      EXPECT_TRUE(vo && !vo->isDestroyed()) << aoi;
      if (!vo) continue;
      EXPECT_EQ(vo->getAoiObjID(), aoi);
      const std::shared_ptr<ObjectVo> owned = model->getObjectByAoiID(aoi);
      EXPECT_EQ(owned.get(), vo) << aoi;
      EXPECT_GE(owned.use_count(), 2) << aoi;  // the owner's and this one
      kinds.insert(vo->getAoiType());
    }
    return kinds;
  };
  EXPECT_EQ(expectOwnersHandedOut(),
            (std::set<uint32_t>{MainPlayer, Player, Monster, Npc, Exit, SceneEffect, Interactive}));

  // Out of the grid before its removal: the removal still takes it out of
  // the grid's registry.
  const size_t filed = model->getAllEntity().size();
  model->getActor(82)->destroy();
  model->removeEntity(82);
  EXPECT_FALSE(model->getActor(82));
  EXPECT_EQ(model->getAllEntity().size(), filed - 1);
  for (const auto& [aoi, vo] : model->getAllEntity()) EXPECT_NE(vo->getId(), 82) << aoi;
  expectOwnersHandedOut();

  const std::weak_ptr<ObjectVo> chest = model->getInteractiveVo(5);
  model->removeEntity(95);
  model->removeInteractive(5);
  seen.clear();  // the announcements' copies
  EXPECT_TRUE(chest.expired());
  EXPECT_EQ(model->getAllEntity().size(), filed - 3);
  EXPECT_EQ(model->getObjectByAoiID(npc->getAoiObjID()), npc);
  expectOwnersHandedOut();

  model->leaveScene();
  EXPECT_TRUE(model->getAllEntity().empty());
  EXPECT_TRUE(npc->isDestroyed());
}

// Listeners of a monster's announcement that change the model meanwhile: one
// that removes the monster leaves it in no registry and off the grid; one
// that adds many more (so that the registries grow) leaves each of them, and
// the one announced, held once under its own id.
TEST_F(SceneModelTest, ListenersOfAnAddThatChangeTheModelMeanwhileLeaveItWhole) {
  model->setMainPlayerData(userInfo());
  enterTown();
  auto* grid = cc::AoiGridManager::getInstance();
  const size_t objects = grid->objectCount(), entries = model->getAllEntity().size();
  constexpr int64_t kFirst = 1000, kMore = 600;
  int listener = 0;
  model->addEventListener(SE::AddMonster, core::HandlerKey::token(&listener), [&](const core::Value& v) {
    const int64_t id = v.as<ObjectVo>()->getId();
    if (id == 61) model->removeEntity(61);
    if (id == 62)
      for (int64_t more = kFirst; more < kFirst + kMore; ++more) model->addMonster(monster(more, 3001, 1, 1));
  });

  model->addMonster(monster(61, 3001, 2, 2));
  EXPECT_FALSE(model->getMonster(61));
  EXPECT_FALSE(model->getActor(61));
  EXPECT_EQ(model->getAllEntity().size(), entries);
  EXPECT_EQ(grid->objectCount(), objects);

  model->addMonster(monster(62, 3003, 3, 2));
  ASSERT_TRUE(model->getMonster(62));
  EXPECT_EQ(model->getMonster(62)->getConfigID(), 3003);
  EXPECT_EQ(model->getActor(62), model->getMonster(62));
  for (int64_t id = kFirst; id < kFirst + kMore; ++id) {
    ASSERT_TRUE(model->getMonster(id)) << id;
    EXPECT_EQ(model->getMonster(id)->getId(), id);
    EXPECT_EQ(model->getActor(id), model->getMonster(id));
  }
  EXPECT_EQ(model->getAllMonsters().size(), size_t(kMore + 1));
  EXPECT_EQ(model->getAllEntity().size(), entries + size_t(kMore + 1));
  EXPECT_EQ(grid->objectCount(), objects + size_t(kMore + 1));
  for (int64_t id : {int64_t(62), kFirst, kFirst + kMore - 1}) {
    const auto vo = model->getMonster(id);
    EXPECT_EQ(model->getObjectByAoiID(vo->getAoiObjID()), vo) << id;
  }
}

// What the server sends wrong is logged or ignored and leaves nothing behind.
TEST_F(SceneModelTest, BadServerInputIsDroppedWithoutHalfRegisteredObjects) {
  // Before any map: nothing can be registered.
  model->addMonster(monster(50, 3001, 1, 1));
  EXPECT_FALSE(model->getMonster(50));
  EXPECT_TRUE(logged("no map entered"));

  model->setMainPlayerData(userInfo());
  enterTown();
  auto* grid = cc::AoiGridManager::getInstance();
  const size_t objects = grid->objectCount(), entries = model->getAllEntity().size();

  model->addMonster(monster(51, 9999, 1, 1));  // no monster row
  EXPECT_TRUE(logged("Can not find monster . id : 9999"));
  model->addInteractive(core::Value::table({{"mapinteractive_id", 6}, {"type", 777}, {"pos_x", 1}, {"pos_y", 1}}));
  EXPECT_TRUE(logged("interactive type 777 has no row"));
  EXPECT_EQ(grid->objectCount(), objects);
  EXPECT_EQ(model->getAllEntity().size(), entries);
  EXPECT_FALSE(model->getMonster(51));
  EXPECT_FALSE(model->getInteractiveVo(6));

  int statusAnnouncements = 0;
  core::EventBus::instance().addEventListener(core::Event::AddStatus, core::HandlerKey::token(&statusAnnouncements),
                                              [&] { ++statusAnnouncements; });
  model->removeEntity(12345);
  model->removeInteractive(12345);
  model->status_info(core::Value::table({{"role_id", 12345}, {"status_id", 5}, {"timeout", 1}}));
  model->status_mask(12345, {1});
  model->kick_back(12345, 0, 1, 1);
  model->updateActorProperty(core::Value::table({{"role_id", 12345}, {"type", 3}, {"value", 9}}));
  EXPECT_EQ(statusAnnouncements, 0);
  EXPECT_EQ(grid->objectCount(), objects);
  EXPECT_EQ(model->getAllEntity().size(), entries);

  // An attribute type that names no field.
  model->addMonster(monster(52, 3001, 1, 1));
  model->updateActorProperty(core::Value::table({{"role_id", 52}, {"type", 77}, {"value", 9}}));
  EXPECT_TRUE(logged("没有定义这个属性 请检测77"));
  EXPECT_TRUE(model->getMonster(52)->field("77").isNil());
}

// A monster is made when the table gives its type a row, whatever form the
// type comes in, and keeps the row of its type's number: the first time its
// type is met as well as when the row was met just before (a second monster
// of the type); a type without a row makes nothing.
TEST_F(SceneModelTest, AMonsterTakesTheRowOfItsTypeInEveryFormFirstAndAgain) {
  model->setMainPlayerData(userInfo());
  enterTown();
  const core::Value nil;
  const std::vector<core::Value> types = {core::Value(int64_t(3001)), core::Value(3003.0), core::Value("3001"),
                                          core::Value(int64_t(9999)), nil, core::Value(int64_t(3003))};
  int64_t id = 100;
  for (size_t t = 0; t < types.size(); ++t) {
    const core::Value row = ConfigManager::getMonster(types[t]);
    for (int again = 0; again < 2; ++again, ++id) {
      core::Value record = core::Value::table({{"role_id", id}, {"pos_x", int(id % 10)}, {"pos_y", 0}});
      if (!types[t].isNil()) record.asTable()->rawset("monster_type", types[t]);
      model->addMonster(record);
      const auto m = model->getMonster(id);
      ASSERT_EQ(bool(m), row.isTable()) << "type " << types[t].toText() << " again " << again;
      if (!m) continue;
      // The row the monster keeps is that of its type's number, which a
      // number type names as well (an absent type passes the check on the
      // whole table and keeps no row).
      const core::Value own = ConfigManager::getMonster(core::Value(m->configId));
      EXPECT_EQ(m->configData.describe(), own.describe()) << "type " << types[t].toText() << " again " << again;
      if (types[t].isNumber()) EXPECT_EQ(own.describe(), row.describe()) << "type " << types[t].toText();
      EXPECT_EQ(m->getVolume().value_or(-1), own.get("radius").asNumber() * BattleConsts::GRID_LENGTH);
      model->removeEntity(id);
    }
  }
}

// The queries ask the grid with their fixed shape, mask and volume: what they
// find, and what they do not (the main player for the nearest player, a dead
// monster that the model still holds).
TEST_F(SceneModelTest, RangeAndTargetQueriesAnswerFromTheGrid) {
  model->setMainPlayerData(userInfo());
  model->enterScene(1002, 0, 0);  // nothing blocks here
  auto me = model->getMainPlayer();
  me->setBlock(centre(4, 4).x, centre(4, 4).y);
  model->addPlayer(player(21, 6, 4));
  model->addMonster(monster(51, 3001, 5, 4));
  model->addMonster(monster(52, 3001, 3, 3));
  model->addMonster(monster(53, 3003, 9, 0));
  auto idOf = [&](int64_t actor) { return model->getActor(actor)->getAoiObjID(); };
  using Ids = std::vector<cc::AoiId>;
  auto sorted = [](Ids v) {
    std::sort(v.begin(), v.end());
    return v;
  };

  // Automatic play's 3 x 3 cells around the main player.
  const core::Point c = centre(4, 4);
  const double w = 3 * 48, h = 3 * 32;
  EXPECT_EQ(sorted(model->getMonsterInRange(c.x - w / 2, c.y - h / 2, w, h)), sorted({idOf(51), idOf(52)}));
  EXPECT_EQ(sorted(model->getPlayerInRange(c.x - w / 2, c.y - h / 2, w, h)), sorted({me->getAoiObjID()}));
  EXPECT_EQ(sorted(model->getObjectInRange(c.x - w / 2, c.y - h / 2, w * 2, h, Monster + Player)),
            sorted({idOf(51), idOf(52), idOf(21)}));
  EXPECT_TRUE(model->getTrapInRect(0, 0, 480, 192).empty());

  EXPECT_EQ(model->getNearestMonsterId(c.x, c.y, 200), idOf(51));
  EXPECT_EQ(model->getNearestPlayer(c.x, c.y, 1), 0);  // only the main player stands there
  EXPECT_EQ(model->getNearestPlayer(c.x, c.y, 200), idOf(21));
  EXPECT_EQ(model->getNearestDrop(c.x, c.y, 500), 0);

  // A circle of one cell: the neighbour's body (16 px) reaches into it.
  EXPECT_EQ(sorted(model->getSkillTargetsInCircle(c.x, c.y, 40)), sorted({idOf(51)}));
  EXPECT_EQ(sorted(model->getSkillTargetsInCircle(c.x, c.y, 100)), sorted({idOf(51), idOf(52), idOf(21)}));
  EXPECT_EQ(model->getTargetsPlayerInCircle(c.x, c.y, 100), Ids{idOf(21)});
  // Facing right along the row: the sector and the skewed rectangle hold the
  // neighbours on the row, not the monster a row lower.
  EXPECT_EQ(sorted(model->getSkillTargetsInSector(c.x, c.y, c.x + 100, c.y, 60)), sorted({idOf(51), idOf(21)}));
  EXPECT_EQ(model->getMonsterTargetsInSector(c.x, c.y, c.x + 100, c.y, 60), Ids{idOf(51)});
  EXPECT_EQ(sorted(model->getSkillTargetsInSkewRect(c.x, c.y, c.x + 100, c.y, 20)), sorted({idOf(51), idOf(21)}));

  // A dead monster leaves the grid (its displayed object does that) but stays in the model.
  auto dead = model->getMonster(51);
  dead->setHp(0);
  dead->dieRemoveFromAoi();
  EXPECT_EQ(model->getMonster(51), dead);
  EXPECT_EQ(sorted(model->getMonsterInRange(c.x - w / 2, c.y - h / 2, w, h)), sorted({idOf(52)}));
  EXPECT_EQ(model->getNearestMonsterId(c.x, c.y, 60), idOf(52));
  EXPECT_FALSE(model->getMonsterByConfigId(3003) == nullptr);
  model->removeEntity(51);  // its second removal from the grid does nothing
  EXPECT_FALSE(model->getMonster(51));
}

// Attribute, status and position updates reach the actor's value object; the
// main player's attributes reach the main player data also before its record.
TEST_F(SceneModelTest, PropertyStatusAndPositionUpdatesReachTheActor) {
  auto& me = game::MainPlayData::instance();
  me.playerId = 7;
  std::vector<int64_t> dataUpdates;
  core::EventBus::instance().addEventListener(core::Event::PlayerDataUpdate, core::HandlerKey::token(&dataUpdates),
                                              [&](const core::Value& v) { dataUpdates.push_back(v.get("key").asInt()); });
  model->updateActorPropertyList(core::Value::table(
      {{"role_id", 7}, {"type", core::Value::array({1, 3})}, {"value", core::Value::array({12, 90})}}));
  EXPECT_EQ(dataUpdates, (std::vector<int64_t>{1, 3}));
  EXPECT_EQ(me.getLevel(), 12);
  model->setMainPlayerData(userInfo());
  model->updateActorProperty(core::Value::table({{"role_id", 7}, {"type", 1}, {"value", 13}}));
  EXPECT_EQ(model->getMainPlayer()->getLevel(), 13);
  EXPECT_EQ(me.getLevel(), 13);
  EXPECT_EQ(dataUpdates.size(), 3u);

  enterTown();
  model->addMonster(monster(51, 3001, 1, 1));
  auto m = model->getMonster(51);
  model->updateActorPropertyList(core::Value::table(
      {{"role_id", 51}, {"type", core::Value::array({4, 3})}, {"value", core::Value::array({500, 320})}}));
  EXPECT_EQ(m->getMaxHp(), 500);
  EXPECT_EQ(m->getHp(), 320);

  std::vector<std::shared_ptr<StatusVo>> added;
  core::EventBus::instance().addEventListener(core::Event::AddStatus, core::HandlerKey::token(&added),
                                              [&](const core::Value& v) { added.push_back(v.as<StatusVo>()); });
  model->status_info(core::Value::table({{"role_id", 51}, {"status_id", 11}, {"power", 100}, {"timeout", 1e12}}));
  ASSERT_EQ(added.size(), 1u);
  EXPECT_EQ(added[0], m->getStatusInfo(11));

  int flagEvents = 0;
  m->addEventListener(ObjectConsts::Events::NameColorChange, core::HandlerKey::token(&flagEvents), [&] { ++flagEvents; });
  model->status_mask(51, {double(1u << 4)});
  model->status_mask(51, {double(1u << 4)});  // the same words again
  EXPECT_EQ(flagEvents, 1);

  model->kick_back(51, 0, 6, 3);
  EXPECT_EQ(m->getPosition(), centre(6, 3));

  // A monster registered as a breakable thing dies as another kind and,
  // removed by the server, leaves every registry.
  core::Value thing = monster(52, 3001, 2, 1);
  thing.set("aoiType", int64_t(Trap));
  model->addMonster(thing);
  ASSERT_TRUE(model->getMonster(52));
  EXPECT_EQ(model->getMonster(52)->getAoiType(), Trap);
  EXPECT_TRUE(model->getMonster(52)->isMonsterOtherType());
  model->removeEntity(52);
  EXPECT_FALSE(model->getMonster(52));
  EXPECT_FALSE(model->getActor(52));

  model->dieMonster(51);
  EXPECT_EQ(count(SE::DieMonster), 1u);
  EXPECT_FALSE(model->getMonster(51));
  EXPECT_TRUE(m->isDestroyed());
}

}  // namespace

namespace {

class SceneModelReloginTest : public SceneModelTest {};

// The reset at relogin leaves the map and starts over: no map, no main
// player, and a per-frame update that still makes the next map's exits.
TEST_F(SceneModelReloginTest, TheReloginResetStartsOverWithAFreshUpdate) {
  model->setMainPlayerData(userInfo());
  enterTown();
  frame(5);
  auto before = model->getMainPlayer();
  model->dtor();
  EXPECT_FALSE(model->getMainPlayer());
  EXPECT_EQ(model->getCurSceneId(), 0);
  EXPECT_TRUE(model->getAllEntity().empty());
  EXPECT_FALSE(before->isDestroyed());  // dropped, not torn down twice
  model->setMainPlayerData(userInfo(8));
  enterTown();
  EXPECT_NE(model->getMainPlayer(), before);
  frame(5);
  EXPECT_EQ(model->getAllExits().size(), 3u);
  EXPECT_EQ(model->getOldSceneId(), 1001);
}

}  // namespace

// An actor made from its message's fields read in place is the actor made
// from the message's record: the same object, announcements and refusals,
// for every kind the fields path takes (absent fields, unknown rows, a cell
// off the map, the main player's own id, a known player renamed).
TEST_F(SceneModelTest, ActorsMadeFromTheMessagesFieldsAreThoseMadeFromItsRecord) {
  auto rowOf = [](int64_t id, const char* name, std::initializer_list<const char*> names) {
    core::ProtoRow r;
    r.id = id;
    r.name = name;
    for (const char* n : names) {
      core::FieldDesc f;
      f.name = n;
      r.fields.push_back(f);
    }
    return r;
  };
  model->setMainPlayerData(userInfo());
  enterTown();
  const core::ProtoRow role =
      rowOf(205, "role_info", {"role_id", "name", "look", "pos_x", "pos_y", "direction", "guild_id", "guild_name"});
  const core::ProtoRow monsterRow =
      rowOf(206, "monster_info", {"role_id", "monster_type", "pos_x", "pos_y", "direction", "aoiType"});
  const core::ProtoRow npcRow = rowOf(207, "npc_info", {"role_id", "npc_type", "pos_x", "pos_y", "direction", "isUIModel"});
  using V = core::Value;
  const V nil;
  struct Case {
    const core::ProtoRow* row;
    std::vector<V> values;
  };
  const std::vector<Case> cases = {
      {&role, {V(int64_t(21)), V("路人"), V(int64_t(23)), V(int64_t(2)), V(int64_t(2)), V(int64_t(3)), V(int64_t(5)), V("青帮")}},
      {&role, {V(int64_t(22)), nil, nil, V(int64_t(8)), V(int64_t(5)), nil, nil, nil}},
      {&role, {V(int64_t(23)), V("远方"), V(int64_t(11)), V(int64_t(99)), V(int64_t(1)), V(int64_t(0)), V(int64_t(0)), V("")}},
      {&role, {V(int64_t(7)), V("冒名"), V(int64_t(11)), V(int64_t(1)), V(int64_t(1)), V(int64_t(0)), V(int64_t(0)), V("")}},
      {&monsterRow, {V(int64_t(51)), V(int64_t(3001)), V(int64_t(1)), V(int64_t(4)), V(int64_t(6)), nil}},
      {&monsterRow, {V(int64_t(52)), V(int64_t(3003)), V(int64_t(9)), V(int64_t(5)), nil, V(int64_t(Trap))}},
      {&monsterRow, {V(int64_t(53)), V(int64_t(9999)), V(int64_t(1)), V(int64_t(1)), nil, nil}},
      {&monsterRow, {V(int64_t(54)), V(int64_t(3001)), V(int64_t(1)), nil, nil, nil}},
      {&npcRow, {V(int64_t(61)), V(int64_t(20001)), V(int64_t(7)), V(int64_t(1)), V(int64_t(2)), nil}},
      {&npcRow, {V(int64_t(62)), V(int64_t(424242)), V(int64_t(6)), V(int64_t(4)), nil, V(true)}},
  };
  auto readings = [&](int64_t id) {
    std::string out;
    auto add = [&](const auto&... parts) { ((out += core::Value(parts).toText() + ","), ...); };
    if (auto p = model->getPlayer(id)) {
      add(p->getId(), int64_t(p->getAoiType()), p->posX, p->posY, p->sposx, p->sposy, p->dir, p->isUIModel, p->name,
          *p->getGuildId(), p->getPlainGuildName(), p->server_id, p->look, p->sex, p->job);
    }
    if (auto m = model->getMonster(id)) {
      add(m->getId(), int64_t(m->getAoiType()), m->posX, m->posY, m->sposx, m->sposy, m->dir, m->configId, m->getName(),
          m->getVolume().value_or(-1), m->speed);
    }
    if (const std::shared_ptr<ObjectVo> o = model->getActor(id)) {
      add(o->getId(), int64_t(o->getAoiType()), o->posX, o->posY, o->getServerPosition().x, o->getServerPosition().y,
          o->isUIModel);
      if (auto npc = std::dynamic_pointer_cast<NPCVo>(o)) add(npc->configId, npc->getName(), npc->getModelId());
    }
    return out;
  };
  auto* grid = cc::AoiGridManager::getInstance();
  for (size_t c = 0; c < cases.size(); ++c) {
    core::NetMessage m;
    m.row = cases[c].row;
    m.id = m.row->id;
    m.values = cases[c].values;
    const int64_t id = m.values[0].asInt();
    std::string made[2];
    size_t announced[2], objects[2];
    for (int viaFields = 0; viaFields < 2; ++viaFields) {
      const size_t before = seen.size();
      auto add = [&](auto&& data) {
        if (m.row == &role) model->addPlayer(data);
        else if (m.row == &monsterRow) model->addMonster(data);
        else model->initNPC(data);
      };
      if (viaFields) {
        ASSERT_TRUE(scene::withActorFields(m, add)) << "case " << c;
      } else {
        add(m.record());
      }
      made[viaFields] = readings(id);
      announced[viaFields] = seen.size() - before;
      objects[viaFields] = grid->objectCount();
      if (id != 7) model->removeEntity(id);
    }
    EXPECT_EQ(made[0], made[1]) << "case " << c;
    // The plain cases are made at all (each path then made the same object).
    if (c == 0 || c == 1 || c == 4 || c == 5 || c == 8) {
      EXPECT_FALSE(made[1].empty()) << "case " << c;
    }
    if (c == 2 || c == 6) {
      EXPECT_TRUE(made[1].empty()) << "case " << c;
    }
    EXPECT_EQ(announced[0], announced[1]) << "case " << c;
    EXPECT_EQ(objects[0], objects[1]) << "case " << c;
  }
  // A known player's message renames it, by either path.
  model->addPlayer(player(24, 3, 3, "旧名"));
  core::NetMessage rename;
  rename.row = &role;
  rename.id = role.id;
  rename.values = {V(int64_t(24)), V("新名"), V(int64_t(23)), V(int64_t(3)), V(int64_t(3)), nil, nil, nil};
  ASSERT_TRUE(scene::withActorFields(rename, [&](const RecordKeys::KnownFields& f) { model->addPlayer(f); }));
  EXPECT_EQ(model->getPlayer(24)->name, "新名");
}

// A player's record is read alike whatever its table looks like: fields of
// its own, fields it reads from its defaults, a sealed record, one with more
// fields than a record's layout is kept for. Each is admitted or refused by
// its id and cell, and makes the player a plain record of the same fields
// makes.
TEST_F(SceneModelTest, PlayersFromRecordsOfEveryShapeAreThoseOfAPlainRecord) {
  model->setMainPlayerData(userInfo());
  enterTown();
  using V = core::Value;
  struct Fields {
    int64_t id;
    int gx, gy;
  };
  // The shapes a record of these fields takes.
  auto plain = [](const Fields& f) {
    return V::table({{"role_id", f.id}, {"name", "路人"}, {"look", 23}, {"pos_x", f.gx}, {"pos_y", f.gy}, {"guild_id", 4}});
  };
  auto withDefaults = [](const Fields& f) {
    core::TableRef t = core::Table::make();
    t->rawset("name", V("路人"));
    t->rawset("pos_y", V(static_cast<long long>(f.gy)));
    t->setFallback(V::table({{"role_id", f.id}, {"look", 23}, {"pos_x", f.gx}, {"guild_id", 4}}).asTable());
    return V(t);
  };
  auto sealed = [](const Fields& f) {
    core::TableRef t = core::Table::make();
    t->rawset("pos_x", V(static_cast<long long>(f.gx)));
    t->rawset("look", V(23LL));
    t->seal(V::table({{"role_id", f.id}, {"name", "路人"}, {"pos_y", f.gy}, {"guild_id", 4}}).asTable());
    return V(t);
  };
  auto crowded = [](const Fields& f) {
    core::TableRef t = core::Table::make();
    for (int i = 0; i < 40; ++i) t->rawset("f" + std::to_string(i), V(static_cast<long long>(i)));
    t->rawset("guild_id", V(4LL));
    t->rawset("pos_y", V(static_cast<long long>(f.gy)));
    t->rawset("name", V("路人"));
    t->rawset("role_id", V(static_cast<long long>(f.id)));
    t->rawset("look", V(23LL));
    t->rawset("pos_x", V(static_cast<long long>(f.gx)));
    return V(t);
  };
  const std::vector<std::pair<const char*, std::function<V(const Fields&)>>> shapes = {
      {"plain", plain}, {"defaults", withDefaults}, {"sealed", sealed}, {"crowded", crowded}};
  struct Case {
    Fields fields;
    bool made;
  };
  const Case cases[] = {
      {{31, 2, 3}, true},
      {{32, 9, 5}, true},
      {{33, 99, 1}, false},  // off the map
      {{34, 1, -1}, false},  // off the map
  };
  auto readings = [&](int64_t id) {
    std::string out;
    if (auto p = model->getPlayer(id))
      for (const V& part : {V(p->getId()), V(int64_t(p->getAoiType())), V(p->posX), V(p->posY), V(int64_t(p->sposx)),
                            V(int64_t(p->sposy)), V(p->name), V(*p->getGuildId()), V(p->look), V(p->sex)})
        out += part.toText() + ",";
    return out;
  };
  auto* grid = cc::AoiGridManager::getInstance();
  for (const Case& c : cases) {
    const size_t objects = grid->objectCount();
    model->addPlayer(plain(c.fields));
    const std::string expected = readings(c.fields.id);
    EXPECT_EQ(!expected.empty(), c.made) << "id " << c.fields.id;
    model->removeEntity(c.fields.id);
    for (const auto& [what, shape] : shapes) {
      SCOPED_TRACE(std::string(what) + " record of id " + std::to_string(c.fields.id));
      const size_t before = seen.size();
      model->addPlayer(shape(c.fields));
      EXPECT_EQ(readings(c.fields.id), expected);
      EXPECT_EQ(seen.size() - before, c.made ? 1u : 0u);
      EXPECT_EQ(grid->objectCount(), objects + (c.made ? 1 : 0));
      model->removeEntity(c.fields.id);
    }
  }
}
