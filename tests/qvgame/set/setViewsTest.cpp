// The settings window in the headless host: its tabs and side panel, the
// slider rows that store only once the finger lets go, the check rows, the
// pick-up page's selectors and the restore button.
#include "qvgame/set/view/setPageViews.h"
#include "qvgame/set/view/PlayerShowSetView.h"

#include <gtest/gtest.h>

#include "app/GameMode.h"
#include "core/UI.h"
#include "platform/qv/WidgetManager.h"
#include "qvgame/ModuleDefine.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/set/constData/setConst.h"
#include "qvgame/set/setController.h"
#include "qvgame/hud/TransportUtil.h"
#include "qvgame/tip/TipController.h"
#include "support/HeadlessHost.h"

namespace {

namespace S = game::setConst;

// Every test gets its own GameMode and settings controller. The tests write through that
// controller and read its values back, while clicks and touches reach the widgets through the
// headless host.
class SettingsViewTest : public testhost::HeadlessTest {
 protected:
  // The resource directory joins the search path before the game is initialised and any window
  // opens. Level 50 is high enough for the fourth tab, so a test that needs it hidden has to lower
  // the level itself.
  void SetUp() override {
    qv::WidgetManager::getSingleton().addSearchPath(CLIENT_RES_DIR);
    game = core::create<GameMode>();
    game->init();
    ctrl = core::create<game::setController>(game::ModuleId::set);
    ctrl->init();
    level(50);
  }
  // The two attributes count together as rebirth * 1000 + level, so (99, 19) gives 19099 and (0,
  // 20) gives 20000. Leaving out the rebirth also clears one set earlier.
  static void level(int64_t l, int64_t rebirth = 0) {
    auto& mp = game::MainPlayData::instance();
    mp.setAttr("level", core::Value(l));
    mp.setAttr("metemLevel", core::Value(rebirth));
  }
  // Runs one frame before returning, so callers read the window after its first tick. The pointer
  // is null when no settings window came up. It does not own the window, so it must not be used
  // after a close.
  game::setBaseView* open() {
    auto v = std::dynamic_pointer_cast<game::setBaseView>(core::UI::instance().open("setBaseView"));
    host.tick();
    return v.get();
  }
  bool opened(const std::string& name) { return core::UI::instance().isOpened(name); }
  std::shared_ptr<GameMode> game;
  std::shared_ptr<game::setController> ctrl;
};

TEST_F(SettingsViewTest, WindowOpensOnProtectionWithTheSidePanelAndClosesIt) {
  auto* win = open();
  ASSERT_TRUE(win);
  EXPECT_EQ(win->titleShown(), "设置");
  EXPECT_EQ(win->curSelcetIndex(), 1);
  EXPECT_TRUE(opened("setBaohuView"));
  EXPECT_TRUE(opened("setPublicView"));
  EXPECT_EQ(host.get("pageRBtn3").getText(), "挂\n机");
  EXPECT_TRUE(host.get("pageRBtn4").isVisible()) << "feature 2604 is open at level 50";
  ASSERT_TRUE(host.click("pageRBtn2"));
  EXPECT_TRUE(opened("setXiTongView"));
  EXPECT_TRUE(opened("setPublicView"));
  ASSERT_TRUE(host.click("btnClose"));
  // The window and its side panel get 0.1 s of host time to go away before the checks.
  host.advance(0.1);
  EXPECT_FALSE(opened("setBaseView"));
  EXPECT_FALSE(opened("setPublicView"));

  level(30);  // below the other page's feature
  open();
  EXPECT_FALSE(host.get("pageRBtn4").isVisible());
}

TEST_F(SettingsViewTest, DraggingASliderMovesItsLabelAndStoresOnRelease) {
  ctrl->setSetValue(S::BH_HP_VALUE, 60);
  open();
  EXPECT_EQ(host.get("setList/labDes").getText(), "生命低于60时使用药品");
  ASSERT_TRUE(host.touchBegin("setList/valueSlider"));
  // The drag goes left, towards smaller values. How far 150 units move the value is left open: the
  // test asks only for a result below 60 and builds the expected label from what was stored.
  host.touchMoveBy(-150, 0);
  // Time passes with the finger still down, so a store triggered by movement or by a timer would
  // show up in the check below.
  host.advance(0.25);
  const std::string dragged = host.get("setList/labDes").getText();
  EXPECT_NE(dragged, "生命低于60时使用药品") << "the label follows the finger";
  EXPECT_EQ(ctrl->getValueByKey(S::BH_HP_VALUE), 60) << "nothing stored while the touch lasts";
  host.touchEnd();
  host.tick();
  const int64_t stored = ctrl->getValueByKey(S::BH_HP_VALUE);
  EXPECT_LT(stored, 60);
  EXPECT_EQ(host.get("setList/labDes").getText(), "生命低于" + std::to_string(stored) + "时使用药品");
}

TEST_F(SettingsViewTest, TappingTheBoxOrTheLabelOfACheckRowStoresTheSame) {
  open();
  ASSERT_TRUE(host.click("pageRBtn2"));
  host.tick();
  struct Case {
    const char* path;
    int64_t expect;
  } cases[] = {{"midList/checkBtn", 1}, {"midList/clickNode", 0}, {"midList/clickNode", 1}, {"midList/checkBtn", 0}};
  for (const Case& c : cases) {
    ASSERT_TRUE(host.click(c.path)) << c.path;
    host.tick();
    EXPECT_EQ(ctrl->getValueByKey(S::XT_SHOW_ID + 1), c.expect) << c.path;
    EXPECT_EQ(host.as<qv::Checkbox>("midList/checkBtn").isChecked(), c.expect == 1);
  }
}

TEST_F(SettingsViewTest, PickUpSelectorsShowLevelsAndColoursAndRestoreRefreshesThem) {
  EXPECT_EQ(game::setShiQuView::levelText(3000), "3转");
  EXPECT_EQ(game::setShiQuView::levelText(60), "60级");
  // Stored before the window opens, so the page has to show these values when it is first built.
  ctrl->setSetValue(311, 3000);
  ctrl->setSetValue(312, 4);
  ctrl->setSetValue(S::CHECK_BTN_INDEX_TO_ID[0], 1);
  open();
  ASSERT_TRUE(host.click("pageRBtn3"));
  host.tick();
  EXPECT_EQ(host.get("levelBtn_1/level").getText(), "3转");
  EXPECT_EQ(host.get("levelBtn_2/level").getText(), "紫色");
  EXPECT_TRUE(host.as<qv::Checkbox>("checkBtn_1").isChecked());

  ASSERT_TRUE(host.click("levelBtn_1"));
  auto& tips = game::TipController::instance();
  ASSERT_TRUE(tips.selectWindow());
  EXPECT_EQ(tips.selectWindow()->showTab.size(), S::AUTO_SELECT_EQUIP_SHOW.size());
  // Options count from 1 and the value array from 0, so option 5 stores element 4, which reads as
  // level 60.
  ASSERT_TRUE(tips.chooseOption(5));
  EXPECT_EQ(ctrl->getValueByKey(311), S::AUTO_SELECT_EQUIP_VALUE[4]);
  EXPECT_EQ(host.get("levelBtn_1/level").getText(), "60级");

  ASSERT_TRUE(host.click("backSetBtn"));
  host.tick();
  // The expected text comes from the restored value itself, so a changed default level in the
  // table does not break this check.
  EXPECT_EQ(host.get("levelBtn_1/level").getText(), game::setShiQuView::levelText(ctrl->getValueByKey(311)));
  EXPECT_EQ(host.as<qv::Checkbox>("checkBtn_1").isChecked(), ctrl->getValueByKey(S::CHECK_BTN_INDEX_TO_ID[0]) == 1);
  EXPECT_TRUE(host.as<qv::Checkbox>("checkBtn_1").isChecked()) << "copper is picked up by default";
}

TEST_F(SettingsViewTest, PetSkinRowsOnlyFromCombinedLevelTwentyThousand) {
  struct Case {
    int64_t level, rebirth;
    bool shown;
  } cases[] = {{99, 19, false}, {0, 20, true}};
  // The pair sits on either side of the limit, 19099 just below and 20000 exactly on it. Closing
  // the window each round makes the next one open under the new level.
  for (const Case& c : cases) {
    level(c.level, c.rebirth);
    open();
    ASSERT_TRUE(host.click("pageRBtn4"));
    host.tick();
    EXPECT_EQ(host.get("petSkin").isVisible(), c.shown) << c.rebirth;
    core::UI::instance().close("setBaseView");
    host.advance(0.1);
  }
  level(0, 20);
  open();
  ASSERT_TRUE(host.click("pageRBtn4"));
  host.tick();
  ASSERT_TRUE(host.click("skinList/checkBtn"));
  EXPECT_EQ(ctrl->getValueByKey(S::PET_SKIN_SWALLOW_INDEX + 1), 1);
}

}  // namespace

namespace {

// The pet page's settings link opens the window on its fourth tab; the first
// tab when the link names none.
TEST_F(SettingsViewTest, ALinkOpensTheTabItNames) {
  // The last field, 4, names the tab. The link opens the window itself, so it is looked up
  // afterwards instead of going through open().
  game::TransportUtil::instance().split_event_by_str("@use,3,2604,4");
  host.tick();
  auto* win = dynamic_cast<game::setBaseView*>(core::UI::instance().getOpenedUI("setBaseView"));
  ASSERT_TRUE(win) << "the link opened no settings window";
  EXPECT_EQ(win->curSelcetIndex(), 4);
  EXPECT_TRUE(opened("setOtherView"));
  // The linked window must be gone first, so that the next opening, which names no tab, starts
  // afresh on the first.
  core::UI::instance().close("setBaseView");
  host.advance(0.1);
  EXPECT_EQ(open()->curSelcetIndex(), 1);
}

}  // namespace

namespace {

// The footprint page offers a dragon seal only once its tier reaches the
// tier its kind needs (3 for every kind); a seal of a kind the table lacks
// never lights one.
TEST_F(SettingsViewTest, ADragonSealLightsItsFootprintFromItsKindsTier) {
  struct Case {
    int64_t itemType;
    bool active;
    const char* what;
  };
  // Kinds 6 and 0 are tried at tier 9, well above the needed 3, so only the missing row can turn
  // them down. Tiers 2 and 3 of kind 1 mark the exact limit.
  const Case cases[] = {
      {1701021, false, "kind 1 at tier 2"},
      {1701031, true, "kind 1 at tier 3"},
      {1705091, true, "kind 5 above its tier"},
      {1706091, false, "kind 6 has no footprint row"},
      {1700091, false, "kind 0 has no footprint row"},
  };
  for (const Case& c : cases) EXPECT_EQ(game::PlayerShowSetView::footprintActive(c.itemType), c.active) << c.what;
}

}  // namespace
