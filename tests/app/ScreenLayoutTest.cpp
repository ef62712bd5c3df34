// The windows a player reads, in the client booted as main boots it, on the
// design's screen, on tall phones' screens and on a 4:3 tablet's: what can be
// touched lies on the screen and not over one another.
#include <gtest/gtest.h>

#include "app/ClientBootFixture.h"
#include "platform/engine/Director.h"
#include "platform/qv/LayoutCheck.h"

namespace {

struct Screen {
  const char* name;
  engine::Size size;  // in design points: the window's proportions
};
void PrintTo(const Screen& s, std::ostream* os) { *os << s.name; }

class ScreenLayoutTest : public apptest::ClientBootFixture, public ::testing::WithParamInterface<Screen> {
 protected:
  ScreenLayoutTest() : ClientBootFixture("layoutacc", {0, "量尺", 11, 60, 1}) {}

  void SetUp() override {
    ClientBootFixture::SetUp();
    // As the desktop back end does for a window of these proportions.
    engine::Director::getInstance()->setWinSize(GetParam().size);
  }

  // The faults of what shows: the whole screen, or one window.
  void expectSound(const std::string& what, const qv::Widget* window) {
    SCOPED_TRACE(what);
    ASSERT_NE(window, nullptr);
    for (const std::string& fault : qv::layoutFaults(*window, qv::WidgetManager::getSingleton().getScreenSize()))
      ADD_FAILURE() << fault;
  }
  // A window with the pages it shows in holders of their own.
  void expectWindowSound(const std::string& view) {
    SCOPED_TRACE(view);
    core::View* v = core::UI::instance().getOpenedUI(view);
    ASSERT_NE(v, nullptr);
    std::vector<const qv::Widget*> holders;
    std::vector<core::View*> views{v};
    while (!views.empty()) {
      core::View* at = views.back();
      views.pop_back();
      if (at->ui() && at->ui()->isVisible()) holders.push_back(at->ui());
      for (core::View* c : at->childViews()) views.push_back(c);
    }
    for (const std::string& fault : qv::layoutFaults(holders, qv::WidgetManager::getSingleton().getScreenSize()))
      ADD_FAILURE() << fault;
  }
  qv::Widget* screen() { return host.root(); }
};

TEST_P(ScreenLayoutTest, EveryWindowVisitedFitsTheScreen) {
  ASSERT_NO_FATAL_FAILURE(bootIntoWorld([&](const std::string& at) { expectSound(at, screen()); }));
  EXPECT_EQ(qv::WidgetManager::getSingleton().getScreenSize(), GetParam().size) << "the screen follows the window";
  until([] { return false; }, 0.5);  // the main screen settles
  // The main screen with its skill bar and task tracker, then with its system menu.
  expectSound("main screen", screen());
  ASSERT_TRUE(host.click("change_menu"));
  until([] { return false; }, 0.4);
  expectSound("system menu", screen());
  // The settings from the menu, the bag from its button, the map window from the map corner.
  ASSERT_TRUE(host.click("sysBtn6"));
  ASSERT_TRUE(until([&] { return opened("setBaseView"); }, 3));
  until([] { return false; }, 0.3);
  expectWindowSound("setBaseView");
  core::UI::instance().close("setBaseView");
  ASSERT_TRUE(until([&] { return !opened("setBaseView"); }, 2));
  ASSERT_TRUE(host.click("change_menu"));
  until([] { return false; }, 0.4);
  ASSERT_TRUE(host.click("bagBtn"));
  ASSERT_TRUE(until([&] { return opened("bagBaseView"); }, 3));
  until([] { return false; }, 0.3);
  expectWindowSound("bagBaseView");
  core::UI::instance().close("bagBaseView");
  ASSERT_TRUE(until([&] { return !opened("bagBaseView"); }, 2));
  ASSERT_TRUE(host.click("click_expand"));
  ASSERT_TRUE(until([&] { return opened("mapBaseView"); }, 3));
  until([] { return false; }, 0.3);
  expectWindowSound("mapBaseView");
}

INSTANTIATE_TEST_SUITE_P(Screens, ScreenLayoutTest,
                         ::testing::Values(Screen{"design", {1280, 720}}, Screen{"phone2340x1080", {1560, 720}},
                                           Screen{"phone2400x1080", {1600, 720}},
                                           Screen{"tablet2048x1536", {1280, 960}}),
                         [](const ::testing::TestParamInfo<Screen>& i) { return std::string(i.param.name); });

}  // namespace
