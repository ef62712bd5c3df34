// The download screen in the headless host: progress text and bar, the
// start and pause button, and the two claim thresholds.
#include "qvgame/down/view/downView.h"

#include <gtest/gtest.h>

#include "app/GameMode.h"
#include "core/UI.h"
#include "platform/qv/WidgetManager.h"
#include "qvgame/ModuleDefine.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "qvgame/tip/TipController.h"
#include "support/HeadlessHost.h"

namespace {

// Drives the download window through a headless host: a test puts sizes into the controller's
// model, opens the window, taps widgets by name and reads back their text, visibility and the
// newest tip. The controller outlives the windows, so state such as a claimed gift carries over
// from one opening to the next within a test. Sizes have to be in the model before the window
// opens, or be followed by a call that redraws it.
class DownViewTest : public testhost::HeadlessTest {
 protected:
  void SetUp() override {
    qv::WidgetManager::getSingleton().addSearchPath(CLIENT_RES_DIR);
    game = core::create<GameMode>();
    game->init();
    ctrl = core::create<game::downController>(game::ModuleId::down);
    ctrl->init();
  }
  // A model of `totalMb` with `doneMb` of it present.
  void sizes(double totalMb, double doneMb) {
    // The two byte fields are cut to whole bytes while count stays in megabytes, so reading the
    // done size back can be off by a fraction of a byte.
    auto& m = ctrl->model();
    m.countbyte = static_cast<int64_t>(totalMb * GameConsts::MB_SIZE);
    m.count = totalMb;
    m.downSize = static_cast<int64_t>(doneMb * GameConsts::MB_SIZE);
    ctrl->isInit = true;
  }
  // The raw pointer stays usable only while the UI keeps the window open, because the local shared
  // pointer ends here. It is null when the window is missing or of another type.
  game::downView* open() {
    auto v = std::dynamic_pointer_cast<game::downView>(core::UI::instance().open("downView"));
    host.tick();
    return v.get();
  }
  std::string lastTip() {
    auto t = game::TipController::instance().tips();
    return t.empty() ? "" : t.back();
  }
  std::shared_ptr<GameMode> game;
  std::shared_ptr<game::downController> ctrl;
};

TEST_F(DownViewTest, ProgressAndTheStartPauseButton) {
  sizes(200, 12.35);
  ASSERT_TRUE(open());
  EXPECT_EQ(host.get("s_proValue").getText(), "12.35MB/200.00MB");
  EXPECT_NEAR(host.as<qv::ProgressBar>("s_pbar").getValue(), 12.35, 0.01);
  EXPECT_FALSE(host.get("s_pbar").getPicture().empty()) << "the bar shows no track under its fill";
  EXPECT_EQ(host.get("s_downLab").getText(), "开始下载");
  EXPECT_FALSE(host.get("s_getBtn").isVisible());
  ASSERT_TRUE(host.click("s_downBtn"));
  EXPECT_TRUE(ctrl->getIsDown());
  EXPECT_EQ(host.get("s_downLab").getText(), "暂停下载");
  ASSERT_TRUE(host.click("s_downBtn"));
  EXPECT_FALSE(ctrl->getIsDown());
  EXPECT_EQ(host.get("s_downLab").getText(), "开始下载");
}

// The gift's panel behind its items is no button: a tap on it is taken
// without an answer, and the claim and download buttons over it still answer.
TEST_F(DownViewTest, TheGiftPanelIsNoButton) {
  sizes(200, 12.35);
  ASSERT_TRUE(open());
  qv::Widget& panel = host.get("itemBase");
  EXPECT_TRUE(panel.isVisible());
  EXPECT_FALSE(panel.isEnabled());
  // The number of tips is compared, not the last text, so a repeated message would be noticed too.
  const size_t tips = game::TipController::instance().tips().size();
  const engine::Rect r = panel.getWorldRect();
  host.tapAt(engine::Vec2(r.getMinX() + 4, r.getMinY() + 4));
  EXPECT_EQ(game::TipController::instance().tips().size(), tips);
  ASSERT_TRUE(host.click("s_downBtn"));
  EXPECT_TRUE(ctrl->getIsDown());
}

TEST_F(DownViewTest, ClaimThresholdsAndTheGiftTakenOnce) {
  // Of 200 MB, 150 shows neither sign, 199.95 shows the claim button without the red mark, and
  // only the full 200 gives both.
  struct Case {
    double done;
    bool claimShown, red;
  } cases[] = {{150, false, false}, {199.95, true, false}, {200, true, true}};
  for (const Case& c : cases) {
    sizes(200, c.done);
    ASSERT_TRUE(open());
    EXPECT_EQ(host.get("s_getBtn").isVisible(), c.claimShown) << c.done;
    EXPECT_EQ(ctrl->checkRed(), c.red) << c.done;
    core::UI::instance().close("downView");
    host.advance(0.1);
  }
  sizes(200, 150);
  auto* v = open();
  ASSERT_TRUE(v);
  // The handler is called directly, since the button is hidden at 150 of 200 MB and could not be
  // tapped.
  v->onGetBtn({});
  EXPECT_EQ(lastTip(), "下载完成可领取奖励");

  sizes(200, 199.95);
  ctrl->updateSize("unknown/path");  // a path it never lacked changes nothing, and redraws
  ASSERT_TRUE(host.get("s_getBtn").isVisible());
  ctrl->updateGetState(core::Value::table({{"type", core::Value(GameConsts::MODULE_TYPE::MODULE_TYPE_DOWNLOAD_GIFT)},
                                            {"IntValues", core::Value::table({{1, core::Value(1)}})}}));
  EXPECT_EQ(lastTip(), "领取成功");
  host.advance(0.1);
  EXPECT_FALSE(core::UI::instance().isOpened("downView"));
  // The model still holds 199.95 MB, so the button shows again, but its click now answers with the
  // already-claimed text.
  ASSERT_TRUE(open());
  ASSERT_TRUE(host.click("s_getBtn"));
  EXPECT_EQ(lastTip(), "已领取过奖励");
}

}  // namespace
