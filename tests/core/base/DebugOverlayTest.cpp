// The error overlay of debug builds, reached through the global error handler
// with the hook the wiring installs.
#include "core/base/DebugOverlay.h"

#include <gtest/gtest.h>

#include "core/base/ErrorHandler.h"
#include "core/settings/Config.h"
#include "platform/engine/Director.h"
#include "platform/qv/ScrollView.h"
#include "platform/qv/WidgetManager.h"
#include "support/HeadlessHost.h"

namespace {

// Each test starts with the handler installed, the overlay hook set and Debug on, so a call to
// __G__TRACKBACK__ is enough to bring up the panel.
class DebugOverlayTest : public testhost::HeadlessTest {
 protected:
  void SetUp() override {
    core::installGlobalErrorHandler();
    core::ErrorReporter::instance().setOverlayHook([](const std::string& t) { core::DebugOverlay::show(t); });
    Config::instance().set("Debug", true);
  }
  static int panels() {
    int n = 0;
    for (qv::Widget* w : qv::WidgetManager::getSingleton().getRootWidget()->getChildWidgets())
      if (w->getName() == core::DebugOverlay::kPanelName && !w->isDestroyed()) ++n;
    return n;
  }
};

TEST_F(DebugOverlayTest, AnErrorShowsOnePanelOverTheScreenUntilItsCloseLabelIsTapped) {
  core::__G__TRACKBACK__("first failure", "stack traceback:\n\tsomewhere");
  qv::Widget* panel = core::DebugOverlay::panel();
  ASSERT_NE(panel, nullptr);
  const engine::Size screen = engine::Director::getInstance()->getVisibleSize();
  EXPECT_EQ(panel->getOrder(), 9999);
  EXPECT_FLOAT_EQ(panel->getContentSize().width, screen.width);
  EXPECT_FLOAT_EQ(panel->getContentSize().height, screen.height);
  EXPECT_TRUE(panel->isMaskEnabled());
  EXPECT_NEAR(panel->getMaskColour().a, 128 / 255.0f, 1e-4);

  auto* scroll = dynamic_cast<qv::ScrollView*>(panel->getChild("debugScroll"));
  ASSERT_NE(scroll, nullptr);
  EXPECT_TRUE(scroll->isClippingEnabled());
  qv::Widget* text = scroll->getChild("debugText");
  ASSERT_NE(text, nullptr);
  // The shown text is the handler's own errorText, framed by one line break before and two after.
  EXPECT_EQ(text->getText(), "\n" + core::errorText("first failure", "stack traceback:\n\tsomewhere") + "\n\n");
  EXPECT_EQ(text->getFontSize(), 30);
  // Even a text this short gets an inner container at least as tall as the screen.
  EXPECT_GE(scroll->getInnerContainerSize().height, screen.height);

  qv::Widget* close = panel->getChild("debugClose");
  ASSERT_NE(close, nullptr);
  EXPECT_EQ(close->getText(), "关闭");
  EXPECT_EQ(close->getFontSize(), 48);

  // A later error while the panel is shown adds none (it is still logged and reported).
  core::__G__TRACKBACK__("second failure", "tb");
  EXPECT_EQ(panels(), 1);
  // The text still belongs to the first failure, so a later error neither adds a panel nor
  // rewrites the one on screen.
  EXPECT_NE(core::DebugOverlay::panel()->getChild("debugText")->getText().find("first failure"), std::string::npos);

  ASSERT_TRUE(host.click("debugLayout/debugClose"));
  // The panel count is taken one tick after the tap.
  host.tick();
  EXPECT_EQ(panels(), 0);

  core::__G__TRACKBACK__("third failure", "tb");
  // Closing must leave the overlay ready for use again: the next error gets a panel with its own
  // text, not the first one's.
  ASSERT_NE(core::DebugOverlay::panel(), nullptr);
  EXPECT_NE(core::DebugOverlay::panel()->getChild("debugText")->getText().find("third failure"), std::string::npos);
}

TEST_F(DebugOverlayTest, WithoutDebugAnErrorIsOnlyLogged) {
  // This undoes the Debug setting of SetUp while the handler and the hook stay in place, so the
  // flag alone decides that no panel appears.
  Config::instance().set("Debug", false);
  core::__G__TRACKBACK__("quiet failure", "tb");
  EXPECT_EQ(core::DebugOverlay::panel(), nullptr);
}

}  // namespace
