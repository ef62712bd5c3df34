// The field in the client booted as main boots it, against the stand-in
// game server: the map window's monster dots follow the monsters as they
// walk; the bandits are drawn as players; names stand over the heads of the
// drawn figures; a boss's hit box follows the frame its body shows.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <set>
#include <thread>

#include "app/ClientBootFixture.h"
#include "core/UI.h"
#include "platform/qv/RichText.h"
#include "platform/engine/FileUtils.h"
#include "core/net/Network.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/miniMap/MiniMapController.h"
#include "qvgame/miniMap/view/MiniMapView.h"
#include "qvgame/scene/MapUtil.h"
#include "qvgame/scene/SceneController.h"
#include "qvgame/scene/model/SceneModel.h"
#include "qvgame/scene/model/vo/MainPlayerVo.h"
#include "qvgame/scene/model/vo/MonsterVo.h"
#include "qvgame/scene/components/RenderObjectsComponent.h"
#include "qvgame/scene/components/render_objects/TitleRo.h"
#include "qvgame/scene/components/render_objects/base/SplitModelAnimationRo.h"
#include "qvgame/scene/model/consts/RenderObjectConsts.h"
#include "qvgame/scene/model/consts/StateConsts.h"
#include "qvgame/scene/scene_objects/MainPlayerSo.h"
#include "qvgame/scene/scene_objects/playerMonsterSo.h"
#include "qvgame/scene/view/SceneView.h"
#include "tools/gameserver/World.h"

namespace {

class WorldFieldRoadTest : public apptest::ClientBootFixture {
 protected:
  WorldFieldRoadTest() : ClientBootFixture("fieldacc", {0, "游侠", 11, 30, 1}) {}

  apptest::GeneratedArtFirst art_;  // the figures load their parts

  // Into the world, then through the teleporter's row to the field.
  void enterField(int64_t teleportId, const std::function<void()>& beforeTeleport = {}) {
    ASSERT_NO_FATAL_FAILURE(bootIntoWorld());
    if (beforeTeleport) beforeTeleport();
    ASSERT_NO_FATAL_FAILURE(teleportToField(teleportId));
  }

  // A drawn monster of a configuration, once its body's Stand action has loaded.
  scene::MonsterSo* loadedMonster(int64_t configId, double seconds = 10) {
    scene::MonsterSo* found = nullptr;
    realTime([&] {
      auto* view = scene::SceneView::instance();
      for (const auto& [id, vo] : game::SceneController::instance()->model()->getAllMonsters()) {
        auto* so = dynamic_cast<scene::MonsterSo*>(view->getActor(id));
        if (!so || vo->isDie() || so->monster().getConfigID() != configId || !so->getRo()) continue;
        auto* body = so->getRo()->getPartsAs<scene::SplitModelAnimationRo>(RenderObjectConsts::Parts::Body);
        if (body && body->getCurrentFrame()) found = so;
      }
      return found != nullptr;
    }, seconds);
    return found;
  }
  static double headOf(long long model) { return *scene::BaseSo::headHeight(model) + scene::BaseSo::kOverHead; }
};

// The map window opened from the main screen's map corner: a monster that
// walks up to the player carries its dot along, to the cell it stands on.
TEST_F(WorldFieldRoadTest, TheMapWindowsMonsterDotsFollowTheWalkingMonsters) {
  ASSERT_NO_FATAL_FAILURE(enterField(2003));
  auto* scene = game::SceneController::instance();
  // Opened twice, as a player does: the page of the second opening is the one the dots go to.
  for (int i = 0; i < 2; ++i) {
    ASSERT_TRUE(until([&] { return opened("HudMainNew"); }));
    ASSERT_TRUE(host.click("click_expand"));
    ASSERT_TRUE(until([&] { return opened("MiniMapView"); }, 3)) << "the map corner opened no map page";
    if (i == 0) {
      core::UI::instance().close("mapBaseView");
      host.tick(0.02);
    }
  }
  auto* page = dynamic_cast<game::MiniMapView*>(core::UI::instance().getOpenedUI("MiniMapView"));
  ASSERT_NE(page, nullptr);
  // The names of the field's markers (its exits and bosses stand at the
  // map's edges too) read within the map.
  if (qv::Widget* bg = page->panel()) {
    const engine::Vec2 low = bg->convertToWorldSpace(engine::Vec2(0, 0));
    const engine::Vec2 high = bg->convertToWorldSpace(engine::Vec2(bg->getSize().width, bg->getSize().height));
    int names = 0;
    for (qv::Widget* marker : bg->getChildWidgets()) {
      auto* label = dynamic_cast<qv::Widget*>(marker->getChildByName("name"));
      if (!label || !label->isVisible() || label->getText().empty()) continue;
      ++names;
      const float w = qv::estimateTextWidth(label->getText(), label->getFontSize());
      const float cx = marker->convertToWorldSpace(engine::Vec2(label->getPositionX(), label->getPositionY())).x;
      EXPECT_GE(cx - w / 2, low.x - 0.5f) << label->getText() << " spills out at the left";
      EXPECT_LE(cx + w / 2, high.x + 0.5f) << label->getText() << " spills out at the right";
    }
    EXPECT_GT(names, 0);
  }
  // Every monster in view starts where it stands.
  std::map<int64_t, core::Point> start;
  for (const auto& [id, vo] : scene->model()->getAllMonsters()) start[id] = vo->getPosition();
  ASSERT_FALSE(start.empty());
  const auto dot = [&](int64_t id) { return host.find("mapbg/monster" + std::to_string(id)); };
  const auto dotAtItsCell = [&](int64_t id) {
    auto vo = scene->model()->getAllMonsters().count(id) ? scene->model()->getAllMonsters().at(id) : nullptr;
    qv::Widget* d = dot(id);
    if (!vo || !d) return false;
    const core::Point p = vo->getServerPosition();
    const core::GridPos c = page->layout().cellOfPixel(p.x, p.y);
    const core::Point want = page->CalculationPos(c.x, c.y);
    return std::abs(d->getPositionX() - want.x) < 0.5 && std::abs(d->getPositionY() - want.y) < 0.5;
  };
  for (const auto& [id, at] : start) EXPECT_TRUE(dotAtItsCell(id)) << "monster " << id;
  // One of them is sent home to a cell four steps off, and walks there.
  int64_t walker = 0;
  server.withWorld([&](gameserver::World& w) {
    const gameserver::World::Map* m = w.map(102);
    for (const auto& [id, at] : start) {
      gameserver::World::Monster* mo = w.monster(102, id);
      if (!mo || !mo->alive || mo->targetRole) continue;
      for (int dx : {4, -4}) {
        const gameserver::World::Cell home{mo->cell.x + dx, mo->cell.y};
        if (!m->walkable(home)) continue;
        mo->home = home;
        mo->returning = true;
        walker = id;
        return;
      }
    }
  });
  ASSERT_NE(walker, 0) << "no monster could be sent walking";
  auto vo = scene->model()->getAllMonsters().at(walker);
  ASSERT_TRUE(realTime([&] {
    const core::Point p = vo->getPosition();
    return std::hypot(p.x - start.at(walker).x, p.y - start.at(walker).y) > 100;
  }, 10)) << "the monster never walked";
  const core::Point walkerDot{dot(walker)->getPositionX(), dot(walker)->getPositionY()};
  // Its dot left the starting cell and stands where the monster stands once it rests.
  const core::Point s = start.at(walker);
  const core::GridPos c0 = page->layout().cellOfPixel(s.x, s.y);
  const core::Point first = page->CalculationPos(c0.x, c0.y);
  EXPECT_GT(std::hypot(walkerDot.x - first.x, walkerDot.y - first.y), 0.5) << "the dot never moved";
  core::Point last = vo->getPosition();
  ASSERT_TRUE(realTime([&] {
    const core::Point now = vo->getPosition();
    const bool rests = now == last;
    last = now;
    return rests && dotAtItsCell(walker);
  }, 10)) << "the dot lags behind its monster";
  // A monster that comes into view while the page is open gets a dot of its own at its cell.
  int64_t newcomer = 0;
  server.withWorld([&](gameserver::World& w) {
    const gameserver::World::Map* m = w.map(102);
    for (const auto& [id, at] : start) {
      const gameserver::World::Monster* mo = w.monster(102, id);
      if (!mo) continue;
      for (int dx : {1, -1, 2, -2})
        for (int dy : {0, 1, -1}) {
          const gameserver::World::Cell cell{mo->cell.x + dx, mo->cell.y + dy};
          if (!m->walkable(cell)) continue;
          newcomer = w.placeStayingMonster(102, mo->monsterType, cell);
          if (newcomer != 0) return;
        }
    }
  });
  ASSERT_NE(newcomer, 0) << "no cell beside a monster in view took a new one";
  EXPECT_TRUE(realTime([&] { return dotAtItsCell(newcomer); }, 10)) << "the newcomer has no dot at its cell";
}

// A walk ordered on the map page is drawn on it: every second point from the
// one walked to, the goal's point as the goal; the points passed lose their
// marks as the player goes, and the marks left stay once he stands.
TEST_F(WorldFieldRoadTest, TheMapPageDrawsTheWalkAndDropsThePointsPassed) {
  ASSERT_NO_FATAL_FAILURE(enterField(2003));
  ASSERT_TRUE(until([&] { return opened("HudMainNew"); }));
  // The field's own windows come and go on arrival (the map window among them).
  realTime([] { return false; }, 2);
  ASSERT_TRUE(host.click("click_expand"));
  ASSERT_TRUE(until([&] { return opened("MiniMapView"); }, 3)) << "the map corner opened no map page";
  auto* page = dynamic_cast<game::MiniMapView*>(core::UI::instance().getOpenedUI("MiniMapView"));
  ASSERT_NE(page, nullptr);
  auto* me = scene::SceneView::instance()->getMainPlayer();
  ASSERT_NE(me, nullptr);
  const int mapId = static_cast<int>(game::SceneController::instance()->getCurMapId());
  const core::Point here = me->getPosition();
  const std::optional<core::GridPos> from = MapUtil::getGridByPixel(mapId, here.x, here.y);
  ASSERT_TRUE(from);
  std::optional<core::GridPos> goal;
  for (int dx : {14, -14, 10, -10})
    for (int dy : {0, 4, -4, 8, -8})
      if (!goal && MapUtil::isGridAttainable(mapId, from->x + dx, from->y + dy)) goal = core::GridPos{from->x + dx, from->y + dy};
  ASSERT_TRUE(goal) << "no cell far enough to walk to";
  EXPECT_EQ(page->pathMarkerCount(), 0u);
  game::MiniMapController::instance()->onClickMiniMap(goal->x, goal->y);
  ASSERT_TRUE(realTime([&] { return me->isPathMoving() && page->pathMarkerCount() > 0; }, 5)) << "the walk is not drawn";
  const size_t points = me->currentPath().size();
  const size_t first = page->pathMarkerCount();
  EXPECT_LE(first, (points + 1) / 2) << "every second point is marked";
  size_t last = 0;
  for (size_t i = 0; i < points; ++i)
    if (page->hasPathMarker(i)) last = i;
  EXPECT_GE(last + 2, points) << "the goal is marked";
  EXPECT_EQ(host.get("mapbg/path" + std::to_string(last)).getPicture(), "ui/other/minimap_tpos.png");
  if (first > 1)
    EXPECT_TRUE(realTime([&] { return page->pathMarkerCount() < first; }, 10)) << "a point passed keeps its mark";
  ASSERT_TRUE(realTime([&] { return !me->isPathMoving(); }, 20)) << "the player never arrived";
  // Standing, the marks left stay as they are; the page going takes them.
  const size_t left = page->pathMarkerCount();
  realTime([] { return false; }, 1);
  EXPECT_EQ(page->pathMarkerCount(), left);
  core::UI::instance().close("mapBaseView");
  ASSERT_TRUE(until([&] { return !opened("MiniMapView"); }));
  EXPECT_EQ(host.find("mapbg/path" + std::to_string(last)), nullptr);
}

// The player carried off across the field: the monsters left behind leave
// the scene (its records, its drawn figures and the map page's dots), and
// those the server shows again come back, drawn and dotted, when the player
// returns.
TEST_F(WorldFieldRoadTest, MonstersLeftBehindLeaveTheSceneAndComeBackWithThePlayer) {
  ASSERT_NO_FATAL_FAILURE(enterField(2003));
  auto* scene = game::SceneController::instance();
  // The field's entry announces the change of map the frame after, and the
  // map page closes on it: the page is opened once that frame has passed.
  host.tick(0.02);
  ASSERT_TRUE(until([&] { return opened("HudMainNew"); }));
  ASSERT_TRUE(host.click("click_expand"));
  ASSERT_TRUE(until([&] { return opened("MiniMapView"); }, 3)) << "the map corner opened no map page";
  const auto dot = [&](int64_t id) { return host.find("mapbg/monster" + std::to_string(id)); };
  const auto inScene = [&](int64_t id) {
    return scene->model()->getAllMonsters().count(id) && scene->model()->getActor(id) &&
           scene::SceneView::instance()->getActor(id) && dot(id);
  };
  const auto goneFromScene = [&](int64_t id) {
    return !scene->model()->getAllMonsters().count(id) && !scene->model()->getActor(id) &&
           !scene::SceneView::instance()->getActor(id) && !dot(id);
  };
  std::set<int64_t> seen;
  ASSERT_TRUE(until([&] {
    for (const auto& [id, vo] : scene->model()->getAllMonsters())
      if (inScene(id)) seen.insert(id);
    return !seen.empty();
  })) << "no monster in view at the field's entry";
  const int64_t me = game::MainPlayData::instance().playerId;
  gameserver::World::Cell home{}, far{};
  server.withWorld([&](gameserver::World& w) {
    const gameserver::World::Player* p = w.playerByRole(me);
    ASSERT_NE(p, nullptr);
    home = p->cell;
    const gameserver::World::Map* m = w.map(p->mapId);
    int best = -1;
    for (int x = 0; x < m->width; ++x)
      for (int y = 0; y < m->height; ++y) {
        const int d = std::max(std::abs(x - home.x), std::abs(y - home.y));
        if (d > best && m->walkable({x, y})) {
          best = d;
          far = {x, y};
        }
      }
    ASSERT_GT(best, 2 * gameserver::World::kSightCells) << "the field has no cell out of sight of the entry";
    ASSERT_TRUE(w.place(me, far));
  });
  EXPECT_TRUE(realTime([&] {
    for (int64_t id : seen)
      if (!goneFromScene(id)) return false;
    return true;
  }, 10)) << "a monster left behind stayed in the scene";
  // Back home: those of them the server shows the player again come back.
  server.withWorld([&](gameserver::World& w) { ASSERT_TRUE(w.place(me, home)); });
  std::set<int64_t> shown;
  EXPECT_TRUE(realTime([&] {
    shown.clear();
    server.withWorld([&](gameserver::World& w) {
      for (int64_t id : w.playerByRole(me)->seenActors)
        if (seen.count(id)) shown.insert(id);
    });
    if (shown.empty()) return false;
    for (int64_t id : shown)
      if (!inScene(id)) return false;
    return true;
  }, 10)) << "the monsters shown again did not come back into the scene (" << shown.size() << " shown)";
}

}  // namespace

namespace {

namespace Parts = RenderObjectConsts::Parts;

long long modelOf(scene::BaseSo& so, int part) {
  auto* ro = so.getRo()->getPartsAs<scene::SplitModelAnimationRo>(part);
  return ro ? ro->getRealConfigId() : 0;
}

// The bandits of the wolf valley are drawn as players from their humanoid
// row: clothes, weapon and wings, their name with their hold's line under a
// hostile colour, standing over the head of the figure, and a hit box from
// the loaded figure; the main player's name stands over its own head.
TEST_F(WorldFieldRoadTest, BanditsAreDrawnAsPlayersAndNamesStandOverTheHeads) {
  ASSERT_NO_FATAL_FAILURE(enterField(2003));
  scene::MonsterSo* found = loadedMonster(1020104);
  ASSERT_NE(found, nullptr) << "no bandit was drawn";
  auto* bandit = dynamic_cast<scene::playerMonsterSo*>(found);
  ASSERT_NE(bandit, nullptr) << "a humanoid monster is drawn by the humanoid kind";
  EXPECT_EQ(modelOf(*bandit, Parts::Body), 2010051) << "the bandit stands in the dress its look names";
  EXPECT_EQ(modelOf(*bandit, Parts::Weapon), 110101);
  EXPECT_EQ(modelOf(*bandit, Parts::WingLeft), 30001);
  EXPECT_EQ(bandit->getJob(), 1);
  scene::TitleRo* t = bandit->title();
  ASSERT_NE(t, nullptr) << "a small humanoid monster still shows its name";
  EXPECT_EQ(t->getRow(scene::TitleRo::Name)->getText(), "山贼");
  ASSERT_NE(t->getRow(scene::TitleRo::Guild), nullptr);
  EXPECT_EQ(t->getRow(scene::TitleRo::Guild)->getText(), "黑风寨");
  const qv::ColourValue hostile = qv::ColourValue::fromBytes(255, 20, 43);
  EXPECT_EQ(t->getRow(scene::TitleRo::Name)->getColour(), hostile);
  EXPECT_DOUBLE_EQ(t->getOffset().second, headOf(100101));
  // The hit box is the figure's Stand box grown by 6 each way.
  auto* body = bandit->getRo()->getPartsAs<scene::SplitModelAnimationRo>(Parts::Body);
  const AnimationData* stand = body->getAnimationByActionAndDir(StateConsts::Actions::Stand, StateConsts::Directions::Down);
  ASSERT_NE(stand, nullptr);
  EXPECT_FLOAT_EQ(bandit->getRo()->getCheckRect().size.width, stand->boundingBox.size.width + 6);
  EXPECT_FLOAT_EQ(bandit->getRo()->getCheckRect().size.height, stand->boundingBox.size.height + 6);

  // The main player's name sits over its figure's head, not at the fixed height.
  scene::MainPlayerSo* me = scene::SceneView::instance()->getMainPlayer();
  ASSERT_TRUE(me && me->title());
  const long long myBody = modelOf(*me, Parts::Body);
  ASSERT_GT(myBody, 0);
  EXPECT_DOUBLE_EQ(me->title()->getOffset().second, headOf(myBody));
  EXPECT_LT(me->title()->getOffset().second, scene::PlayerSo::kTitleY);
  // Once the standing figure has loaded, the player is touched where it is
  // drawn: its Stand box grown by 6 each way, not the default box.
  auto* mine = me->getRo()->getPartsAs<scene::SplitModelAnimationRo>(Parts::Body);
  ASSERT_NE(mine, nullptr);
  const AnimationData* myStand = mine->getAnimationByActionAndDir(StateConsts::Actions::Stand, StateConsts::Directions::Down);
  ASSERT_TRUE(myStand && myStand->boundingBox.size.width > 0);
  ASSERT_TRUE(until([&] { return me->getRo()->getCheckRect().size.width == myStand->boundingBox.size.width + 6; }, 3))
      << me->getRo()->getCheckRect().size.width;
  EXPECT_FLOAT_EQ(me->getRo()->getCheckRect().size.height, myStand->boundingBox.size.height + 6);
}

// A boss next to the player: its hit box is the frame its body shows, taken
// again on every frame as the animation runs.
TEST_F(WorldFieldRoadTest, ABossHitBoxFollowsTheFrameItsBodyShows) {
  // Three cells from where the teleport puts the player.
  int64_t bossId = 0;
  ASSERT_NO_FATAL_FAILURE(enterField(2003, [&] {
    server.withWorld([&](gameserver::World& w) { bossId = w.placeStayingMonster(102, 1020301, {15, 18}); });
  }));
  ASSERT_NE(bossId, 0);
  scene::MonsterSo* boss = loadedMonster(1020301);
  ASSERT_NE(boss, nullptr) << "the boss was not drawn";
  auto* body = boss->getRo()->getPartsAs<scene::SplitModelAnimationRo>(Parts::Body);
  // The box the current frame gives, mirrored with the body.
  const auto frameBox = [&] {
    const auto f = body->getCurrentFrame();
    if (!f) return engine::Rect();
    const double rw = f->rect.size.width, rh = f->rect.size.height;
    double x = f->offset.x + (f->original.width - rw) / 2 - f->original.width / 2;
    const double y = f->offset.y + (f->original.height - rh) / 2 - f->original.height / 2;
    if (body->getFlipScale() < 0) x = -(rw + x);
    return engine::Rect(static_cast<float>(x), static_cast<float>(y), static_cast<float>(rw), static_cast<float>(rh));
  };
  for (int i = 0; i < 30; ++i) {
    host.tick(0.05);
    const engine::Rect want = frameBox(), got = boss->getRo()->getCheckRect();
    ASSERT_FLOAT_EQ(got.origin.x, want.origin.x) << "frame " << i;
    ASSERT_FLOAT_EQ(got.origin.y, want.origin.y) << "frame " << i;
    ASSERT_FLOAT_EQ(got.size.width, want.size.width) << "frame " << i;
    ASSERT_FLOAT_EQ(got.size.height, want.size.height) << "frame " << i;
  }
  // A boss stands at its own scale: 1 for this one, so its name is just over its head.
  ASSERT_NE(boss->title(), nullptr);
  EXPECT_DOUBLE_EQ(boss->title()->getOffset().second, headOf(modelOf(*boss, Parts::Body)));
}

// The main screen's fight badge with the generated pictures: its number
// stands inside the head panel, beside its banner, clear of the player's name.
TEST_F(WorldFieldRoadTest, TheFightBadgeShowsItsNumberInTheHeadPanel) {
  ASSERT_NO_FATAL_FAILURE(bootIntoWorld());
  ASSERT_TRUE(until([&] { return host.find("head_fight") && host.find("head_fight")->getChild("_fightValue"); }));
  qv::Widget* badge = host.find("head_fight");
  qv::Widget* backing = badge->getChild("_fightBg");
  ASSERT_NE(backing, nullptr);
  ASSERT_GT(backing->getWorldRect().size.width, 0) << "the backing takes its picture's size";
  const engine::Rect head = host.find("head_view")->getWorldRect();
  const engine::Rect name = host.find("nameRLab_player")->getWorldRect();
  const engine::Vec2 at = badge->getChild("_fightValue")->getWorldRect().origin;
  EXPECT_TRUE(head.containsPoint(at)) << "the number at " << at.x << ", " << at.y << " lies outside the head panel at "
                                      << head.origin.x << ", " << head.origin.y << " " << head.size.width << "x" << head.size.height;
  EXPECT_LT(at.y + 10, name.getMinY()) << "the number runs into the name";
}

}  // namespace
