// The layers of windows a player opens, in the client booted as main boots
// it: the window opened last is drawn above the window it was opened from
// (one set a little above the others by its order too) and above the wear
// offer that stands on the main screen.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/ClientBootFixture.h"
#include "app/WindowCrawler.h"
#include "config/AttributeConsts.h"
#include "core/UI.h"
#include "qvgame/global/TransportUtil.h"
#include "qvgame/global/model/MainPlayData.h"

namespace {

class WindowLayersRoadTest : public apptest::ClientBootFixture {
 protected:
  WindowLayersRoadTest() : ClientBootFixture("layeracc", {0, "层叠者", 11, 99, 1}) {}
  // Whether a frame hides what lies under it is read from the generated art.
  apptest::GeneratedArtFirst art_;
  void follow(const std::string& link) {
    game::TransportUtil::instance().split_event_by_str(link);
    until([] { return false; }, 0.2);
  }
  // The faults of the frame as it stands, `window` just opened.
  std::vector<std::string> faultsOf(const std::string& window) {
    apptest::WindowOpeners openers;
    apptest::WindowCrawler crawler(host, openers);
    return crawler.faultsOf(window);
  }
  // The highest order the window or any page it holds is drawn at.
  static int topOrder(core::View* v) {
    int top = v->getOrder();
    for (core::View* c : v->childViews()) top = std::max(top, topOrder(c));
    return top;
  }
};

TEST_F(WindowLayersRoadTest, TheWindowOpenedLastIsDrawnAboveItsOpenerAndTheOffer) {
  ASSERT_NO_FATAL_FAILURE(bootIntoWorld());
  // Twenty-one rebirths open the legend equipment.
  server.push("role_attribute", {core::Value(roadRole), core::Value(int64_t{AttributeConsts::_ROLEATTRIB_METEM_LEVEL}),
                                 core::Value(int64_t{21})});
  ASSERT_TRUE(until([&] { return game::MainPlayData::instance().getmetemLevel() == 21; }, 10));
  ASSERT_TRUE(until([&] { return !opened("LoadingView"); }, 20));
  until([] { return false; }, 0.5);
  // The starting kit's offer stands on the main screen; a window opened
  // beside it covers its edge.
  ASSERT_TRUE(opened("showSkillAndEquipTip"));
  core::UI::instance().open("redpaperview");
  until([] { return false; }, 0.2);
  ASSERT_TRUE(opened("redpaperview"));
  EXPECT_EQ(faultsOf("redpaperview"), std::vector<std::string>{});
  core::UI::instance().close("redpaperview");
  // The legend window stands a little above the windows by its order; the
  // first charge its button opens comes above it all the same.
  follow("@use,3,3200");
  ASSERT_TRUE(opened("LegendEquipBaseView"));
  follow("@use,3,3300,1");
  ASSERT_TRUE(opened("firstCharge"));
  core::UI& ui = core::UI::instance();
  EXPECT_GT(ui.getOpenedUI("firstCharge")->getOrder(), topOrder(ui.getOpenedUI("LegendEquipBaseView")));
  for (const std::string& f : faultsOf("firstCharge"))
    EXPECT_EQ(f.find("is drawn over firstCharge"), std::string::npos) << f;
}

}  // namespace
