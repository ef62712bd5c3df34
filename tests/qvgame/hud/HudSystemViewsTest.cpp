// The small views of the main screen headless: the system menu (its rows by
// the feature gate, their order, the slide, the taps), the scene-UI layer
// (independent clones, clearing, following the map at the scene's scale) and
// the start screen of a new character (it holds the automatic task run back
// until its button starts it).
#include <gtest/gtest.h>

#include "app/GameMode.h"
#include "core/UI.h"
#include "core/base/EventBus.h"
#include "platform/engine/Ref.h"
#include "platform/qv/WidgetManager.h"
#include "qvgame/AI/AIController.h"
#include "qvgame/ModuleDefine.h"
#include "qvgame/global/model/GameData.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/hud/HudController.h"
#include "qvgame/hud/view/SceneUIRootView.h"
#include "qvgame/hud/view/hudrSystem.h"
#include "qvgame/hud/view/startGame.h"
#include "support/HeadlessHost.h"

namespace {

using core::Value;
using game::HudController;
using game::hudrSystem;

// The fixture works on process-wide singletons (game data, AI state, HUD services), so whatever a
// test sets there must be put back in TearDown or by the test itself, or it leaks into the next
// one.
class HudSystemViewsTest : public testhost::HeadlessTest {
 protected:
  void SetUp() override {
    qv::WidgetManager::getSingleton().addSearchPath(CLIENT_RES_DIR);
    game = core::create<GameMode>();
    game->init();
    game->initController(game::ModuleId::Bag);
    game->initController(game::ModuleId::Hud);
    hud = HudController::instance();
    game::GameData::instance().netServerId = 1;
    game::AIController::setAIState(game::AI_STATA_NONE);
    // Records the requested task id in the AI data, where a test can read it back under "task_id";
    // the entry is written on each call, whatever the id.
    HudController::services().aiRunTask = [](int64_t id) {
      game::AIController::setAIState(game::AI_STATA_TASK, Value::table({{"task_id", Value(id)}}));
    };
  }
  // The services and AI state outlive the fixture, so they are reset by hand. The pool is drained
  // after the game is released, so that anything autoreleased on the way down goes too.
  void TearDown() override {
    HudController::services().sceneScale = nullptr;
    HudController::services().aiRunTask = nullptr;
    game::AIController::setAIState(game::AI_STATA_NONE);
    game::GameData::instance().netServerId = 0;
    qv::WidgetManager::getSingleton().setScreenSize(engine::Size(1280, 720));
    game.reset();
    engine::AutoreleasePool::instance().drain();
  }
  // The level is set before the event, so views opened by it already see the right level.
  void enterAt(int64_t level) {
    game::MainPlayData::instance().setAttr("level", Value(level));
    core::EventBus::instance().dispatchEvent(core::Event::EnterGameEndUI, Value::table({{"isRelogin", false}}));
    host.tick();
  }
  // Looked up afresh on each call, so no pointer goes stale when the menu is closed and reopened.
  // Null when the window is not open, hence the ASSERT_NE that precedes its use in the tests.
  hudrSystem* menu() { return dynamic_cast<hudrSystem*>(core::UI::instance().getOpenedUI("hudrSystem")); }
  // Per row: the ids of its buttons from right to left, with their places.
  struct Place {
    int id;
    float x, y;
    // Compares the floats exactly, so an expected place has to match to the last bit.
    bool operator==(const Place&) const = default;
  };
  // Copies the rows into plain values that EXPECT_EQ can compare. An empty row is kept as an empty
  // vector, so indices match those of rows(). The menu must be open.
  std::vector<std::vector<Place>> places() {
    std::vector<std::vector<Place>> out;
    for (const auto& row : menu()->rows()) {
      out.emplace_back();
      for (const auto& p : row) out.back().push_back({p.id, p.item->getPosition().x, p.item->getPosition().y});
    }
    return out;
  }
  std::shared_ptr<GameMode> game;
  HudController* hud = nullptr;
};

TEST_F(HudSystemViewsTest, TheSystemMenuPlacesOpenFeaturesByRowTheLargestSortKeyRightmost) {
  enterAt(60);
  ASSERT_NE(menu(), nullptr) << "opened with the main screen";
  using Row = std::vector<Place>;
  // Columns are 83 apart and rows 80: the third row runs from 622 down to 622 - 7 * 83 = 41. The
  // fourth row starts three columns in, at 622 - 3 * 83 = 373.
  EXPECT_EQ(places(),
            (std::vector<Row>{Row{{4, 622, 45}, {2, 539, 45}, {1, 456, 45}},
                              Row{{7, 622, 125}, {6, 539, 125}, {5, 456, 125}},
                              Row{{8, 622, 205}, {9, 539, 205}, {11, 456, 205}, {12, 373, 205}, {13, 290, 205},
                                  {17, 207, 205}, {18, 124, 205}, {19, 41, 205}},
                              Row{{20, 373, 285}, {21, 290, 285}}}))
      << "the leaderboard opens at 75; the skill entry, which has no window, is not placed";
  // A menu wider than the design keeps to the right edge of the screen.
  const engine::Rect r = menu()->rows()[0][0].item->getWorldRect();
  // The first entry of a row is its rightmost; the half pixel allows for rounding.
  EXPECT_LE(r.origin.x + r.size.width, 1280.5f);
  EXPECT_GE(r.origin.y, 0);
}

TEST_F(HudSystemViewsTest, OnlyRowsThatChangedAreLaidOutAgainAndTheGuildSkipsTheLevel) {
  enterAt(40);
  ASSERT_NE(menu(), nullptr);
  using Row = std::vector<Place>;
  // A closed entry leaves no gap: without 18, entry 19 moves right from 41 to 124, and without 20,
  // entry 21 takes 373.
  EXPECT_EQ(places(), (std::vector<Row>{Row{{4, 622, 45}, {2, 539, 45}, {1, 456, 45}},
                                        Row{{7, 622, 125}},
                                        Row{{8, 622, 205}, {9, 539, 205}, {11, 456, 205}, {12, 373, 205}, {13, 290, 205},
                                            {17, 207, 205}, {19, 124, 205}},
                                        Row{{21, 373, 285}}}))
      << "the guild (level 50) shows at 40: its entry leaves the level out; the download screen, the pet and the "
         "mount open at level 1, friends and mail at 40; the dress-up window and the auction house have no gate";
  // Opening the menu has already laid rows out, so only the difference from this count is
  // meaningful.
  const int before = menu()->layoutCount();
  menu()->checkOpen();
  EXPECT_EQ(menu()->layoutCount(), before) << "nothing changed";
  game::MainPlayData::instance().setAttr("level", Value(50));
  menu()->checkOpen();
  EXPECT_EQ(menu()->layoutCount(), before + 3)
      << "only the second row (the forge opens at 50), the third (the dragon seals open at 50) and the fourth (the "
         "official rank) changed";
  // Entry 6 is still closed at 50, so 5 stands directly beside 7; at 60 it is pushed on to 456.
  EXPECT_EQ(places()[1], (Row{{7, 622, 125}, {5, 539, 125}}));
  // Entry 18 now stands before it, which pushes 19 from 124 back to 41.
  EXPECT_EQ(places()[2].back(), (Place{19, 41, 205}));
}

// The equipment collection's entry is listed only while its feature tells
// the HUD it is shown, whatever the feature gate says.
TEST_F(HudSystemViewsTest, TheCollectionsEntryStandsOnlyWhileTheHudIsToldItIsShown) {
  enterAt(150);
  ASSERT_NE(menu(), nullptr);
  auto listed = [&] {
    for (const auto& row : menu()->rows())
      for (const auto& p : row)
        if (p.id == 22) return true;
    return false;
  };
  EXPECT_FALSE(listed()) << "listed before the feature said it is shown";
  // The second true shows that hiding can be undone. Neither checkOpen() nor a tick comes in
  // between, so the call itself must update the rows.
  for (bool visible : {true, false, true}) {
    hud->setTJIsVisible(visible);
    EXPECT_EQ(listed(), visible) << "told " << visible;
  }
  // The loop ends with the entry shown, and TearDown does not reset this flag.
  hud->setTJIsVisible(false);
}

TEST_F(HudSystemViewsTest, ShowingSlidesTheMenuUpOnceAndHidingIsImmediate) {
  enterAt(60);
  ASSERT_NE(menu(), nullptr);
  qv::Widget* panel = menu()->widget("wt1");
  EXPECT_FALSE(panel->isVisible()) << "the skill bar is chosen at the start";
  hud->changeSystem(false);
  EXPECT_TRUE(panel->isVisible());
  // Read before any time passes, this is the start of the slide: one menu height short of the
  // final place.
  EXPECT_FLOAT_EQ(panel->getPosition().y, hudrSystem::kShownY - hudrSystem::kHeight);
  host.advance(0.1);
  const float halfway = panel->getPosition().y;
  EXPECT_GT(halfway, hudrSystem::kShownY - hudrSystem::kHeight);
  menu()->setShowState(true);
  EXPECT_FLOAT_EQ(panel->getPosition().y, halfway) << "a second show does not slide again";
  // With the 0.1 s above this makes 0.3 s, by which time the slide must have ended.
  host.advance(0.2);
  EXPECT_FLOAT_EQ(panel->getPosition().x, hudrSystem::kShownX);
  EXPECT_FLOAT_EQ(panel->getPosition().y, hudrSystem::kShownY);
  hud->changeSystem(true);
  EXPECT_FALSE(panel->isVisible());
}

TEST_F(HudSystemViewsTest, ATapOpensTheEntrysWindowThroughTheGate) {
  enterAt(60);
  ASSERT_NE(menu(), nullptr);
  hud->changeSystem(false);
  // Lets the slide finish, so the tap lands on an entry at rest.
  host.advance(0.3);
  qv::Widget* bag = nullptr;
  for (const auto& p : menu()->rows()[0])
    if (p.id == 2) bag = p.item;
  ASSERT_NE(bag, nullptr);
  EXPECT_EQ(bag->getChild("name"), nullptr) << "the copy drops the template's caption";
  ASSERT_TRUE(host.click(bag->getName()));
  host.tick();
  EXPECT_TRUE(core::UI::instance().isOpened("bagBaseView"));
  core::UI::instance().close("bagBaseView");
  host.tick(0.1);
}

TEST_F(HudSystemViewsTest, SceneWidgetsAreIndependentClonesClearedTogetherAndFollowTheMapAtTheSceneScale) {
  HudController::SceneUI a = hud->createSceneUI("sayBase");
  HudController::SceneUI b = hud->createSceneUI("sayBase");
  ASSERT_TRUE(a && b);
  EXPECT_NE(a.ui, b.ui);
  a.ui->setPosition(40, 0);
  EXPECT_FLOAT_EQ(b.ui->getPosition().x, 0) << "independent copies";
  // An unknown template yields an empty result and is not counted, so the count below stays at 2.
  EXPECT_FALSE(hud->createSceneUI("noSuchTemplate"));
  EXPECT_EQ(hud->sceneUICount(), 2u);
  // These references keep the memory alive past the clearing; without them isDestroyed() would be
  // asked of freed widgets.
  engine::RefPtr<qv::Widget> keepA(a.ui), keepB(b.ui);
  hud->clearSceneUI();
  EXPECT_EQ(hud->sceneUICount(), 0u);
  EXPECT_TRUE(keepA->isDestroyed());
  EXPECT_TRUE(keepB->isDestroyed());
  hud->removeSceneUI(keepA.get());  // a widget no longer there changes nothing
  hud->removeSceneUI(nullptr);

  HudController::services().sceneScale = [] { return 1.5; };
  // The map position is multiplied by the scene scale: 100 * 1.5 = 150 and 50 * 1.5 = 75.
  hud->setRootUIPosition(100, 50);
  auto* root = dynamic_cast<game::SceneUIRootView*>(core::UI::instance().getOpenedUI("sceneUIRoot"));
  ASSERT_NE(root, nullptr);
  qv::Widget* skin = root->ui()->getSkinRoot();
  EXPECT_FLOAT_EQ(skin->getPosition().x, 150);
  EXPECT_FLOAT_EQ(skin->getPosition().y, 75);
}

TEST_F(HudSystemViewsTest, TheStartScreenHoldsTheTaskRunBackUntilItsButtonStartsIt) {
  struct Case {
    bool mainTask;
  };
  for (const Case c : {Case{false}, Case{true}}) {
    SCOPED_TRACE(c.mainTask);
    // On the second pass the main screen is still open from the first; it is closed so that
    // entering the game starts afresh.
    if (core::UI::instance().isOpened("HudMainNew")) {
      core::UI::instance().close("HudMainNew");
      host.tick(0.1);
    }
    // Ordinary methods that reset state, not destructors: both objects are used again below.
    hud->model().dtor();
    hud->dtor();
    // The first pass ends in the task state, which would fail the check for no run further down.
    game::AIController::setAIState(game::AI_STATA_NONE);
    enterAt(1);
    ASSERT_TRUE(core::UI::instance().isOpened("startGame")) << "a level-1 character sees the start screen";
    if (c.mainTask) {
      game::TaskRecord r;
      r.taskid = 100101;
      hud->model().setTaskData(r);
      ASSERT_EQ(hud->getMainTaskId(), 100101);
    }
    // Called directly, in place of a task update. The id passed here must not survive: without a
    // main-line task the later run has none, although 100101 was asked for.
    hud->model().hooks.aiRunTask(100101);
    EXPECT_EQ(game::AIController::aiState(), game::AI_STATA_NONE) << "no run of its own while the screen stands";
    ASSERT_TRUE(host.click("s_startBtn"));
    host.tick(0.1);
    EXPECT_FALSE(core::UI::instance().isOpened("startGame"));
    EXPECT_EQ(game::AIController::aiState(), game::AI_STATA_TASK);
    // The service from SetUp always writes an id, so a nil one means the button started the run by
    // another way.
    const Value id = game::AIController::aiData().get("task_id");
    if (c.mainTask)
      EXPECT_EQ(id.asInt(), 100101);
    else
      EXPECT_TRUE(id.isNil()) << "no main-line task: the run has no task id";
  }
}

}  // namespace
