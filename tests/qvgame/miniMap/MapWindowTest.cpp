// The map window in the headless host, at the design size and on a tall
// phone screen: the map page over the shipped town, its markers and stone
// buttons, a tap on the map handed to the walk rule; the teleport list's
// gates, shortcut links and the fifth button's opening day; the teleport
// tab hidden on a cross server and the window closed by a map change.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "app/ClientWiring.h"
#include "app/GameMode.h"
#include "core/UI.h"
#include "core/base/EventBus.h"
#include "core/managers/ConfigManager.h"
#include "platform/engine/Director.h"
#include "platform/qv/ScrollView.h"
#include "qvgame/ModuleDefine.h"
#include "qvgame/bag/BagController.h"
#include "qvgame/fuben/FubenController.h"
#include "qvgame/fuben/model/FubenModel.h"
#include "qvgame/global/model/GameData.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/miniMap/MiniMapController.h"
#include "qvgame/miniMap/view/ChuangSongView.h"
#include "qvgame/miniMap/view/MiniMapView.h"
#include "qvgame/miniMap/view/mapBaseView.h"
#include "qvgame/tip/TipController.h"
#include "support/HeadlessHost.h"

namespace {

class MapWindowTest : public testhost::HeadlessTest {
 protected:
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() / ("mapwindow-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir_);
    std::filesystem::copy(std::filesystem::path(CLIENT_RES_DIR) / "config", dir_,
                          std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
    std::string rows;
    // Rows 2001 to 2017: even rows need level 80, rows from 2010 reincarnation 3.
    for (int id = 2001; id <= 2017; ++id) {
      const int req = id >= 2010 ? 3000 : (id % 2 == 0 ? 80 : 1);
      rows += "[" + std::to_string(id) + "] = { id = " + std::to_string(id) + ", des = \"点" + std::to_string(id) +
              "\", level_req = " + std::to_string(req) + " },";
    }
    write("ActiveTeleport", rows);
    write("BottomData", "[103] = { bottom_id = 103, link_id = { 22013, 22014 } }");
    write("JumplinkData",
          "[22012] = { id = 22012, name = \"前往主城\", jump_id = \"@use,1,3\" },"
          "[22013] = { id = 22013, name = \"商城\", jump_id = \"@use,3,2100\" },"
          "[22014] = { id = 22014, name = \"活动\", jump_id = \"@use,3,2200\" }");
    previous_ = ConfigManager::tableRoot();
    ConfigManager::setTableRoot(dir_);
    for (const char* t : kTables) ConfigManager::dropModule(t);
    game = core::create<GameMode>();
    game->init();
    wiring::installProductionWiring(*game);
    game->initController(game::ModuleId::MiniMap);
    game->initController(game::ModuleId::Bag);
    ASSERT_NE(game::MiniMapController::instance(), nullptr);
    auto& p = game::MainPlayData::instance();
    p.mapId = 101;
    p.playerId = 7;
    setLevel(0, 79);
    game::GameData::instance().openDay = 6;
    game::GameData::instance().netServerId = 1;
    game::TipController::instance().clear();
  }
  void TearDown() override {
    core::UI::instance().close("mapBaseView");
    host.tick(0.1);
    game::GameData::instance().netServerId = 0;
    ConfigManager::setTableRoot(previous_);
    for (const char* t : kTables) ConfigManager::dropModule(t);
    std::filesystem::remove_all(dir_);
  }
  void write(const std::string& name, const std::string& rows) {
    std::ofstream(dir_ / (name + ".txt")) << "-- keys: id\n{ " << rows << " }\n";
  }
  static void setLevel(int64_t rebirth, int64_t level) {
    auto& p = game::MainPlayData::instance();
    p.setAttr("metemLevel", core::Value(rebirth));
    p.setAttr("level", core::Value(level));
  }
  std::shared_ptr<game::mapBaseView> open() {
    auto w = std::dynamic_pointer_cast<game::mapBaseView>(core::UI::instance().open("mapBaseView"));
    host.tick(0.1);
    return w;
  }
  game::BaseView* page(const char* name) {
    return dynamic_cast<game::BaseView*>(core::UI::instance().getOpenedUI(name));
  }
  std::vector<std::string> tips() { return game::TipController::instance().floatingTips(); }

  static constexpr const char* kTables[] = {"config/ActiveTeleport", "config/BottomData", "config/JumplinkData",
                                            "config/InteractiveTypeData", "config/InteractiveGeneratorData"};
  std::filesystem::path dir_, previous_;
  std::shared_ptr<GameMode> game;
};

TEST_F(MapWindowTest, TheMapPageFitsTheTownAndMarksItsNpcsAndExits) {
  for (auto size : {engine::Size(1280, 720), engine::Size(1560, 720)}) {
    engine::Director::getInstance()->setFrameSize(size);
    ASSERT_TRUE(open()) << size.width;
    auto* map = dynamic_cast<game::MiniMapView*>(page("MiniMapView"));
    ASSERT_NE(map, nullptr) << "the map page is the first tab";
    EXPECT_EQ(map->picturePath(), "ui/map/101.jpg");
    EXPECT_EQ(host.get("mapName").getText(), "青石镇");
    // The town is 40 x 30 cells of 48 x 32 pixels: wider than 1.479, it takes the panel's width.
    EXPECT_DOUBLE_EQ(map->layout().areaW, host.get("mapbg").getWidth());
    EXPECT_DOUBLE_EQ(map->layout().areaH, host.get("mapbg").getWidth() / 2);
    // The teleporter NPC's marker, at its cell and named in green.
    qv::Widget& npc = host.get("mapbg/npc10101");
    const core::Point at = map->CalculationPos(19, 12);
    EXPECT_FLOAT_EQ(npc.getPositionX(), static_cast<float>(at.x));
    EXPECT_EQ(host.get("mapbg/npc10101/name").getText(), "传送员");
    EXPECT_TRUE(host.find("mapbg/exit1")) << "the town's exit to the field";
    core::UI::instance().close("mapBaseView");
    host.tick(0.1);
  }
}

// Portal marks come from the map's generators in serial order up to the first
// gap, only for types of kind 4, named by the type; map 200 adds them only
// once its statue is down.
TEST_F(MapWindowTest, PortalMarksFollowTheGeneratorsUpToTheFirstGap) {
  write("InteractiveTypeData",
        "[9000001] = { id = 9000001, type = 4, range = 1, look = 99999, name = \"阵一\" },"
        "[9000002] = { id = 9000002, type = 1, range = 1, look = 6002001, name = \"宝箱\" },"
        "[9000003] = { id = 9000003, type = 4, range = 1, look = 99999, name = \"阵二\" }");
  std::string gens;
  auto gen = [&gens](int64_t id, int64_t type, int x) {
    gens += "[" + std::to_string(id) + "] = { id = " + std::to_string(id) + ", map_id = " + std::to_string(id / 1000) +
            ", interactive_type = " + std::to_string(type) + ", bound_x = " + std::to_string(x) + ", bound_y = 5 },";
  };
  gen(101001, 9000001, 3);
  gen(101002, 9000002, 4);
  gen(101003, 9000003, 5);
  gen(101005, 9000001, 6);  // after the gap at 004: never scanned
  gen(200001, 9000001, 7);
  write("InteractiveGeneratorData", gens);
  for (const char* t : {"config/InteractiveTypeData", "config/InteractiveGeneratorData"}) ConfigManager::dropModule(t);
  game->initController(game::ModuleId::FuBen);
  auto names = [this] {
    std::vector<std::string> out;
    for (int i = 1; qv::Widget* m = host.find("mapbg/exit" + std::to_string(i)); ++i)
      if (qv::Widget* n = m->getChild("name")) out.push_back(n->getText());
    return out;
  };
  auto count = [](const std::vector<std::string>& v, const std::string& s) { return std::count(v.begin(), v.end(), s); };
  ASSERT_TRUE(open());
  std::vector<std::string> town = names();
  EXPECT_EQ(count(town, "阵一"), 1) << "the generator after the gap is scanned";
  EXPECT_EQ(count(town, "阵二"), 1);
  EXPECT_EQ(count(town, "宝箱"), 0) << "a chest is no portal";
  core::UI::instance().close("mapBaseView");
  host.tick(0.1);

  // The palace: no mark while the statue stands, its portal once it is down.
  game::MainPlayData::instance().mapId = 200;
  ASSERT_TRUE(open());
  EXPECT_EQ(count(names(), "阵一"), 0) << "the statue still stands";
  core::UI::instance().close("mapBaseView");
  host.tick(0.1);
  auto* fuben = game::fubenController::instance();
  ASSERT_NE(fuben, nullptr);
  fuben->model().mergeMapParam(200, {4}, {1}, {}, {}, true);
  ASSERT_TRUE(open());
  EXPECT_EQ(count(names(), "阵一"), 1) << "the statue is down";
}

TEST_F(MapWindowTest, ATapOnTheMapAsksForTheCellUnderItShiftedAndTipsWhenUnreachable) {
  ASSERT_TRUE(open());
  auto* map = dynamic_cast<game::MiniMapView*>(page("MiniMapView"));
  ASSERT_NE(map, nullptr);
  const game::MiniMapLayout& l = map->layout();
  const core::Point corner = map->CalculationPos(10, 10), origin = l.areaOrigin();
  const engine::Vec2 local(static_cast<float>(corner.x - origin.x + l.areaW / 80),
                           static_cast<float>(corner.y - origin.y - l.areaH / 60));
  const engine::Vec2 world = host.get("mapSpr").convertToWorldSpace(local);
  // No main player stands in a map here: the production rule finds the cell unreachable.
  host.tapAt(world);
  ASSERT_EQ(tips().size(), 1u);
  EXPECT_EQ(tips()[0], "该点不可到达");
  // The cell asked for is the tapped one, two to the right and one up.
  auto& s = game::MiniMapController::scene();
  auto saved = s.isGridAttainable;
  std::vector<std::pair<int, int>> asked;
  s.isGridAttainable = [&](int, int gx, int gy) {
    asked.emplace_back(gx, gy);
    return false;
  };
  host.tapAt(world);
  s.isGridAttainable = saved;
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0], std::make_pair(12, 9));
}

TEST_F(MapWindowTest, StoneButtonsFollowTheBagCounts) {
  ASSERT_TRUE(open());
  EXPECT_EQ(host.get("csItem").getText(), "回城石(0)");
  EXPECT_FALSE(host.get("chuansong").isEnabled()) << "no stone: nothing to use";
  // Three return stones arrive in the bag; its count change redraws the buttons.
  auto& store = game::BagController::instance()->model();
  store.synchro_item_info(core::Value::table({{"type", core::Value(GameConsts::ITEM_INFO_TYPE::ITEM_INFO_ADD)},
                                              {"role_id", core::Value(7)},
                                              {"package_type", core::Value(GameConsts::PACKAGE_TYPE::PACKAGE_TYPE_NORMAL)},
                                              {"grid", core::Value(1)},
                                              {"item_id", core::Value(101)},
                                              {"item_type", core::Value(game::MiniMapView::kReturnStone)},
                                              {"flag", core::Value(0)},
                                              {"data", core::Value::array({core::Value(1), core::Value(3)})}}));
  host.advance(0.2);
  EXPECT_EQ(host.get("csItem").getText(), "回城石(3)");
  EXPECT_TRUE(host.get("chuansong").isEnabled());
  EXPECT_FALSE(host.get("suiji").isEnabled());
}

TEST_F(MapWindowTest, TheTeleportListGatesEachEntryByLevelOrReincarnation) {
  struct Case {
    int64_t rebirth, level, row;
    game::ChuangSongView::Refusal refusal;
  } cases[] = {
      {0, 79, 2002, game::ChuangSongView::Level},  {0, 80, 2002, game::ChuangSongView::None},
      {0, 1, 2001, game::ChuangSongView::None},    {2, 999, 2010, game::ChuangSongView::Reincarnation},
      {3, 1, 2010, game::ChuangSongView::None},
  };
  for (const Case& c : cases) {
    setLevel(c.rebirth, c.level);
    EXPECT_EQ(game::ChuangSongView::refusalOf(c.row), c.refusal) << c.row << " at " << c.rebirth << "/" << c.level;
  }
}

TEST_F(MapWindowTest, TheTeleportTabFillsItsButtonsAndListAndRefusesGatedTaps) {
  ASSERT_TRUE(open());
  ASSERT_TRUE(host.click("pageRBtn2"));
  host.tick(0.1);
  ASSERT_NE(page("ChuangSongView"), nullptr);
  // Two links in the table: the other four buttons go to the main town.
  EXPECT_EQ(host.get("uiBtn1").getText(), "商城");
  EXPECT_EQ(host.get("uiBtn2").getText(), "活动");
  for (const char* b : {"uiBtn3", "uiBtn6"}) EXPECT_EQ(host.get(b).getText(), "前往主城") << b;
  EXPECT_EQ(host.get("mapBtn1").getText(), "点2001");
  EXPECT_FALSE(host.get("mapBtn5").isVisible()) << "before the seventh server day";
  // Row 2006 is both the sixth button and the list's first row.
  EXPECT_EQ(host.get("mapBtn6").getText(), "点2006");
  EXPECT_EQ(host.get("mapBtn6").getIntParam("teleport"), 2006);
  auto* list = dynamic_cast<qv::ListView*>(&host.get("mapList"));
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->getItemCount(), 12);
  ASSERT_NE(list->getVisitItem(0), nullptr);
  EXPECT_EQ(list->getVisitItem(0)->getIntParam("teleport"), 2006);

  // A gated entry (level 80 at 79) only tips.
  ASSERT_TRUE(host.click("mapBtn2"));
  ASSERT_EQ(tips().size(), 1u);
  EXPECT_EQ(tips()[0], "等级不足");
  EXPECT_NE(core::UI::instance().getOpenedUI("mapBaseView"), nullptr);
  // An open entry sends the teleport and closes the window.
  ASSERT_TRUE(host.click("mapBtn1"));
  host.tick(0.1);
  EXPECT_EQ(core::UI::instance().getOpenedUI("mapBaseView"), nullptr);
}

TEST_F(MapWindowTest, TheFifthButtonOpensOnTheSeventhDay) {
  game::GameData::instance().openDay = 7;
  ASSERT_TRUE(open());
  ASSERT_TRUE(host.click("pageRBtn2"));
  host.tick(0.1);
  EXPECT_TRUE(host.get("mapBtn5").isVisible());
}

TEST_F(MapWindowTest, ACrossServerHidesTheTeleportTabAndAMapChangeClosesTheWindow) {
  game::GameData::instance().netServerId = 20001;
  ASSERT_TRUE(open());
  EXPECT_FALSE(host.get("pageRBtn2").isVisible());
  core::EventBus::instance().dispatchEvent(core::Event::MapChange, core::Value());
  host.tick(0.1);
  EXPECT_EQ(core::UI::instance().getOpenedUI("mapBaseView"), nullptr);
}

// The holiday map's bosses come from the boss module's row of the running
// step and open day: each entry that names a monster, at its cell, with the
// monster's name; an entry without a monster type or with an unknown one is
// left out, and a step or day without entries shows none.
TEST_F(MapWindowTest, TheHolidayMapsBossesAreTheEntriesOfTheStepAndDay) {
  using core::Value;
  const auto entry = [](int64_t type, int64_t x, int64_t y) {
    return Value::table({{"monster_type", Value(type)}, {"px", Value(x)}, {"py", Value(y)}});
  };
  const Value day2 = Value::array({entry(1020101, 5, 6), entry(0, 1, 1), entry(424242, 2, 2), entry(1020102, 7, 8)});
  const Value row = Value::table({{"req", Value::table({{core::Key(int64_t(1)), Value::table({{core::Key(int64_t(2)), day2}})}})}});
  const auto bosses = game::MiniMapView::holidayBosses(row, 1, 2);
  ASSERT_EQ(bosses.size(), 2u);
  EXPECT_EQ(bosses[0].monsterId, 1020101);
  EXPECT_EQ(bosses[0].x, 5);
  EXPECT_EQ(bosses[0].y, 6);
  EXPECT_EQ(bosses[0].name, "野狼");
  EXPECT_EQ(bosses[1].monsterId, 1020102);
  EXPECT_TRUE(game::MiniMapView::holidayBosses(row, 1, 3).empty());
  EXPECT_TRUE(game::MiniMapView::holidayBosses(row, 2, 2).empty());
  EXPECT_TRUE(game::MiniMapView::holidayBosses(Value(), 1, 2).empty());
}

// The player's walk on the map page: every second point from the one walked
// to now, the goal's point marked as the goal; a step on takes the mark of
// the point left behind, a new walk redraws them all, the marks stay when the
// walk ends, and leaving the page clears them.
TEST_F(MapWindowTest, ThePageMarksTheWalkAndDropsThePointsLeftBehind) {
  auto& s = game::MiniMapController::scene();
  const auto saved = s.mainPlayerPath;
  std::optional<game::MiniMapController::Scene::Walk> walk;
  s.mainPlayerPath = [&walk] { return walk; };
  const auto along = [](int n, double y) {
    std::vector<core::Point> points;
    for (int i = 0; i < n; ++i) points.push_back({48.0 * (5 + i) + 24, y});
    return points;
  };
  ASSERT_TRUE(open());
  auto* map = dynamic_cast<game::MiniMapView*>(page("MiniMapView"));
  ASSERT_NE(map, nullptr);
  const auto marked = [&] {
    std::vector<size_t> out;
    for (size_t i = 0; i < 10; ++i)
      if (map->hasPathMarker(i)) out.push_back(i);
    EXPECT_EQ(out.size(), map->pathMarkerCount());
    return out;
  };
  const auto picture = [&](size_t i) { return host.get("mapbg/path" + std::to_string(i)).getPicture(); };
  map->onUpdate(0);
  EXPECT_TRUE(marked().empty()) << "no walk";

  walk = game::MiniMapController::Scene::Walk{along(7, 320), 0};
  map->onUpdate(0);
  EXPECT_EQ(marked(), (std::vector<size_t>{0, 2, 4, 6}));
  EXPECT_EQ(picture(0), "ui/other/minimap_path.png");
  EXPECT_EQ(picture(4), "ui/other/minimap_path.png");
  EXPECT_EQ(picture(6), "ui/other/minimap_tpos.png");
  const core::GridPos c = map->layout().cellOfPixel(walk->points[2].x, walk->points[2].y);
  EXPECT_FLOAT_EQ(host.get("mapbg/path2").getPositionX(), static_cast<float>(map->CalculationPos(c.x, c.y).x));
  const struct {
    size_t index;
    std::vector<size_t> left;
  } steps[] = {{1, {2, 4, 6}}, {1, {2, 4, 6}}, {2, {2, 4, 6}}, {3, {4, 6}}, {4, {4, 6}}, {5, {6}}};
  for (const auto& step : steps) {
    SCOPED_TRACE(step.index);
    walk->index = step.index;
    map->onUpdate(0);
    EXPECT_EQ(marked(), step.left);
  }

  // A new walk of four points, drawn from its first point; the old marks go.
  walk = game::MiniMapController::Scene::Walk{along(4, 640), 0};
  map->onUpdate(0);
  EXPECT_EQ(marked(), (std::vector<size_t>{0, 2}));
  EXPECT_EQ(host.find("mapbg/path6"), nullptr);
  EXPECT_EQ(picture(2), "ui/other/minimap_tpos.png");
  walk.reset();
  map->onUpdate(0);
  EXPECT_EQ(marked(), (std::vector<size_t>{0, 2})) << "the marks stay once the walk ends";

  core::UI::instance().close("mapBaseView");
  host.tick(0.1);
  s.mainPlayerPath = saved;
  ASSERT_TRUE(open());
  map = dynamic_cast<game::MiniMapView*>(page("MiniMapView"));
  ASSERT_NE(map, nullptr);
  EXPECT_EQ(map->pathMarkerCount(), 0u);
  EXPECT_EQ(host.find("mapbg/path0"), nullptr);
}

}  // namespace
