// The god domain in the client booted as main boots it: the god-domain page
// of the cross-server hub takes a player of three reincarnations across, the
// domain's usher in the main city leads onto the domain, whose panel lists
// the domain's bosses with their refresh states. A boss without a marker is
// not walked to (a tip says so); a tap on the domain's own boss walks to its
// marker and fights it, and its fall turns its line to "未刷新".
#include <gtest/gtest.h>

#include <chrono>

#include "app/ClientBootFixture.h"
#include "config/AttributeConsts.h"
#include "core/UI.h"
#include "core/base/EventBus.h"
#include "platform/qv/LayoutCheck.h"
#include "platform/qv/RichText.h"
#include "platform/qv/WidgetManager.h"
#include "qvgame/AI/AIController.h"
#include "qvgame/AI/constData/AIConst.h"
#include "qvgame/fuben/FubenController.h"
#include "qvgame/fuben/view/mainShenYuTrace.h"
#include "qvgame/global/model/GameData.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/scene/SceneController.h"
#include "qvgame/tip/TipController.h"
#include "qvgame/viewBase/BaseBigView.h"
#include "tools/gameserver/CrossServer.h"
#include "tools/gameserver/GodDomain.h"

namespace {

using core::Value;
using gameserver::GodDomain;

// Runs two servers beside the client: the base's home server and a cross server that holds the god
// domain. Checks read the cross server's record of the role as well as the client's own state,
// since the two can change at different moments.
class GodDomainRoadTest : public apptest::ClientBootFixture {
 protected:
  GodDomainRoadTest() : ClientBootFixture("godacc", {0, "神域客", 11, 80, 1}) {}
  // Static because it supplies the initializer of the cross member, and so depends on no fixture
  // state.
  static gameserver::GameServer::Options crossOptions() {
    gameserver::GameServer::Options o;
    o.serverId = 10001;
    o.mapTemplateId = 36002;
    return o;
  }
  void SetUp() override {
    ClientBootFixture::SetUp();
    // The cross server is started before the home server is linked to it. Both rebirth hooks
    // answer 3 for every role, so the hub and the domain agree on the player's reincarnations.
    cross.start();
    server.linkCross(cross);
    group.rebirthsOf = [](int64_t) { return int64_t{3}; };
    god.rebirthsOf = group.rebirthsOf;
  }
  void TearDown() override {
    ClientBootFixture::TearDown();
    cross.stop();
  }
  // True means only that a tap was sent to the widget's centre; callers wait for the effect
  // themselves. A null widget gives false, so a failed lookup ends in a failed assertion and not a
  // crash.
  bool tap(qv::Widget* w) {
    if (!w) return false;
    host.tapAt(w->convertToWorldSpace(engine::Vec2(w->getWidth() / 2, w->getHeight() / 2)));
    return true;
  }
  // A fatal assertion in here leaves only this helper, so callers wrap it in
  // ASSERT_NO_FATAL_FAILURE to stop the test too.
  void tapTab(const std::string& windowName, int index, const std::string& page) {
    auto* w = dynamic_cast<game::BaseBigView*>(core::UI::instance().getOpenedUI(windowName));
    ASSERT_TRUE(w) << windowName;
    auto& btns = w->pageBtns();
    // The count comes first so that indexing never adds an empty entry for a missing tab.
    ASSERT_TRUE(btns.count(index) && btns[index]->isVisible()) << windowName << " has no tab " << index;
    ASSERT_TRUE(tap(btns[index]));
    ASSERT_TRUE(until([&] { return opened(page); }, 10)) << page;
  }
  // The map the client believes it is on, or 0 while there is no scene controller.
  int curMap() {
    auto* scene = game::SceneController::instance();
    return scene ? scene->getCurSceneId() : 0;
  }
  // The cross server's view of the role; empty when that server has no place for it, so waits test
  // it before reading a field.
  std::optional<gameserver::GameServer::WorldPlace> across() { return cross.placeOf(roadRole); }
  // Null also when the current panel is of another type, which lets a wait poll it while maps
  // change.
  game::mainShenYuTrace* panel() {
    auto* fb = game::fubenController::instance();
    return fb ? dynamic_cast<game::mainShenYuTrace*>(fb->currentPanel()) : nullptr;
  }
  std::string text(const std::string& path) {
    qv::Widget* w = host.find(path);
    return w ? w->getText() : std::string("<none>");
  }

  // Declaration order matters: group and god are built from cross, so it must be constructed
  // before them and destroyed after them.
  gameserver::GameServer cross{crossOptions()};
  gameserver::CrossServer group{server, cross};
  GodDomain god{cross};
};

TEST_F(GodDomainRoadTest, TheDomainsPanelListsItsBossesAndATapWalksToTheMarkedOneAndFightsIt) {
  server.setMergeDate(20261101);
  ASSERT_NO_FATAL_FAILURE(bootIntoWorld());
  // The server hooks do not tell the client its reincarnations; this push does, and the wait below
  // confirms its arrival before the hub is used.
  server.push("role_attribute", {Value(roadRole), Value(int64_t{AttributeConsts::_ROLEATTRIB_METEM_LEVEL}), Value(int64_t{3})});
  ASSERT_TRUE(until([&] { return game::MainPlayData::instance().getmetemLevel() == 3; }, 10));
  if (opened("showSkillAndEquipTip")) core::UI::instance().close("showSkillAndEquipTip");
  ASSERT_TRUE(until([&] { return game::GameData::instance().getServerMergetDay() > 0; }, 10));

  // Across through the hub's god-domain page.
  qv::Widget* hubButton = nullptr;
  // The condition stores the button as it polls, so after the wait the pointer is set. Its own
  // visible flag can be on while a parent is hidden, in which case the menu has to be opened
  // first.
  ASSERT_TRUE(until([&] { return (hubButton = panelButton(8300)) != nullptr && hubButton->isVisible(); }, 10));
  if (!hubButton->isVisibleInTree()) {
    ASSERT_TRUE(host.click("menu"));
  }
  ASSERT_TRUE(until([&] { return hubButton->isVisibleInTree(); }, 10));
  ASSERT_TRUE(tap(hubButton));
  ASSERT_TRUE(until([&] { return opened("kuafuView"); }, 10)) << "the hub did not open";
  ASSERT_NO_FATAL_FAILURE(tapTab("kuafuBaseView", 2, "bossBaseKF"));
  ASSERT_NO_FATAL_FAILURE(tapTab("bossBaseKF", 4, "bossPageShenYu"));
  ASSERT_TRUE(host.click("bossPageShenYu/gotoBtn"));
  ASSERT_TRUE(realTime([&] { return game::GameData::instance().isKuaFu() && curMap() == GodDomain::kCityMap; }, 20))
      << "not across";

  // The usher's window leads onto the domain.
  ASSERT_TRUE(realTime([&] { return across() && across()->mapId == GodDomain::kCityMap; }, 10));
  // The role is put on its cell directly and the usher's click is sent over the bus, so no walk
  // through the city is involved.
  ASSERT_TRUE(cross.placeRole(roadRole, 37, 24));
  core::EventBus::instance().dispatchEvent(core::Event::NPCClicked, Value(GodDomain::kUsher));
  ASSERT_TRUE(until([&] { return host.find("activeEnter/enterBtn") && host.find("activeEnter/enterBtn")->isEnabled(); }, 10))
      << "the usher offered nothing";
  ASSERT_TRUE(host.click("activeEnter/enterBtn"));
  // Both sides must agree: the server has moved the role and the client has loaded the map.
  ASSERT_TRUE(realTime([&] { return across() && across()->mapId == GodDomain::kMap && curMap() == GodDomain::kMap; }, 10))
      << "not on the god domain";
  ASSERT_TRUE(until([&] { return panel() != nullptr; }, 10)) << "the domain opened no panel";
  game::mainShenYuTrace* p = panel();
  ASSERT_EQ(p->rows().size(), 2u) << "the first page of the domain";
  EXPECT_EQ(text("mainShenYuTrace/mapName"), "深渊魔窟");
  EXPECT_TRUE(host.find("mainShenYuTrace/first_layer")->isVisible()) << "the domain's map shows the whole list";
  EXPECT_FALSE(host.find("mainShenYuTrace/other_layer")->isVisible());
  EXPECT_FALSE(host.find("mainShenYuTrace/timeTxt")->isVisible());
  EXPECT_NE(text("mainShenYuTrace/cell1").find("未刷新"), std::string::npos) << "never reported: " << text("mainShenYuTrace/cell1");
  // The first line reads "未刷新" with no report at all, but "已刷新" needs the boss's state from the
  // server, hence a wait here and none above.
  ASSERT_TRUE(until([&] { return text("mainShenYuTrace/cell2").find("已刷新") != std::string::npos; }, 10))
      << "the standing boss: " << text("mainShenYuTrace/cell2");
  EXPECT_NE(text("mainShenYuTrace/cell2").find("幽林花妖(125级)"), std::string::npos) << text("mainShenYuTrace/cell2");
  for (const std::string& fault : qv::layoutFaults(*p->ui(), qv::WidgetManager::getSingleton().getScreenSize()))
    ADD_FAILURE() << "mainShenYuTrace: " << fault;

  // The first page's other boss has no marker: no walk, a tip.
  game::AIController::setAIState(game::AI_STATA_NONE);
  // Whatever the arrival started has settled: no step for two seconds of the road's frames.
  int64_t steps = across()->steps;
  // Every change of the step count restarts the measure, so the wait ends only after an unbroken
  // two seconds of frames. With a frame of 0.05 s that would be more than 40 frames.
  long lastStep = stepper.frames();
  ASSERT_TRUE(realTime([&] {
    if (across()->steps != steps) {
      steps = across()->steps;
      lastStep = stepper.frames();
    }
    return stepper.frames() - lastStep > static_cast<long>(2 / kFrame);
  }, 20)) << "the player never stood still";
  ASSERT_NO_FATAL_FAILURE(tapLink("mainShenYuTrace/cell1", "1"));
  EXPECT_TRUE(until([&] {
    for (const std::string& t : game::TipController::instance().floatingTips())
      if (t == game::mainShenYuTrace::kNoMarker) return true;
    return false;
  }, 10)) << "no word for a boss without a marker";
  const auto before = *across();
  // Here the wait is expected to run out: the count must stay at the settled value for the whole
  // second. Without the settling above, a leftover step would look like a walk.
  EXPECT_FALSE(realTime([&] { return across()->steps != steps; }, 1)) << "a walk toward a boss without a marker: from "
      << before.x << "," << before.y << " to " << across()->x << "," << across()->y << " AI " << game::AIController::aiState();

  // The domain's boss: walked to and fought; its fall is told and drawn.
  cross.withWorld([&](gameserver::World& w) {
    // One hit point left means that the first damaging blow fells the boss, so the time allowed
    // goes mainly to the walk.
    for (auto& mo : w.mutableMap(GodDomain::kMap)->monsters)
      if (mo.monsterType == GodDomain::kBoss) mo.hp = 1;
  });
  ASSERT_NO_FATAL_FAILURE(tapLink("mainShenYuTrace/cell2", "2"));
  ASSERT_TRUE(realTime([&] { return !god.bossStands(); }, 60)) << "the boss was not walked to and fought";
  // The larger of the two axis distances counts: 3 and 4 cells away passes, 5 and 0 does not. It
  // shows that the player really came to the marker.
  EXPECT_LE(std::max(std::abs(across()->x - GodDomain::kBossCell.x), std::abs(across()->y - GodDomain::kBossCell.y)), 4);
  // The server already knows of the fall; the client's line changes only once the news reaches it,
  // so this waits again.
  ASSERT_TRUE(until([&] { return text("mainShenYuTrace/cell2").find("未刷新") != std::string::npos; }, 10))
      << text("mainShenYuTrace/cell2");
}

}  // namespace
