// The special rings in the client booted as main boots it, against the
// stand-in game server: the rings' levels arrive at login, the legend
// window's ring container leads to the rings' page, whose upgrade is paid by
// the server from the bag; the success shows only on the server's answer,
// and with the material short the button sends nothing.
#include <gtest/gtest.h>

#include "app/ClientBootFixture.h"
#include "core/RedDot/RedDotManager.h"
#include "platform/qv/LayoutCheck.h"
#include "qvgame/bag/BagController.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "qvgame/tejie/TeJieController.h"
#include "qvgame/tejie/view/TeJieView.h"
#include "tools/gameserver/Bag.h"
#include "tools/gameserver/SpecialRings.h"

namespace {

namespace PT = GameConsts::PACKAGE_TYPE;
constexpr int64_t kEssence = 4130001;

class SpecialRingsRoadTest : public apptest::ClientBootFixture {
 protected:
  SpecialRingsRoadTest() : ClientBootFixture("ringsroad", {0, "戒灵者", 11, 60, 1}) {}
  void SetUp() override {
    ClientBootFixture::SetUp();
    rings.setLevel(roadRole, 2, 10);
    rings.setLevel(roadRole, 7, 10);
    bag.put(roadRole, PT::PACKAGE_TYPE_NORMAL, 20, kEssence, 3);
  }
  void clickAndWait(const std::string& widget, const std::string& window) {
    ASSERT_TRUE(host.click(widget)) << widget;
    ASSERT_TRUE(until([&] { return opened(window); }, 10)) << window;
  }
  void tapTab(const std::string& window, int tab, const std::string& page) {
    core::View* v = core::UI::instance().getOpenedUI(window);
    ASSERT_NE(v, nullptr) << window;
    qv::Widget* button = v->ui()->getChild("pageRBtn" + std::to_string(tab));
    ASSERT_NE(button, nullptr);
    host.tapAt(button->getWorldCenter());
    ASSERT_TRUE(until([&] { return opened(page); }, 10)) << page;
  }
  std::string text(const std::string& path) { return host.get(path).getText(); }
  bool badge(int64_t id) {
    const auto* row = core::RedDotManager::instance().row(id);
    return row && row->result;
  }
  gameserver::Bag bag{server};
  gameserver::SpecialRings rings{server, bag};
};

TEST_F(SpecialRingsRoadTest, TheRingsPageRaisesRingsAtTheServersPrice) {
  ASSERT_NO_FATAL_FAILURE(bootIntoWorld());
  auto* tejie = game::TeJieController::instance();
  ASSERT_NE(tejie, nullptr);
  ASSERT_TRUE(until([&] { return tejie->levelOf(2) == 10 && tejie->levelOf(7) == 10; }, 10)) << "the login message";
  EXPECT_FALSE(tejie->checkIsActive(1));
  EXPECT_FALSE(tejie->checkRed(7)) << "ring 7 at its cap";
  ASSERT_TRUE(until([&] { return game::BagController::countInBag(kEssence) == 3; }, 10));
  if (until([&] { return opened("showSkillAndEquipTip"); }, 1)) core::UI::instance().close("showSkillAndEquipTip");

  // The portrait, the character window's legend button, the ring container, its rings' tab.
  ASSERT_NO_FATAL_FAILURE(clickAndWait("head_view/icon", "RoleView"));
  ASSERT_NO_FATAL_FAILURE(clickAndWait("RoleView/btn_shenzhuang", "LegendEquipBaseView"));
  ASSERT_NO_FATAL_FAILURE(tapTab("LegendEquipBaseView", 3, "LegendTeJieBaseView"));
  ASSERT_TRUE(until([&] { return opened("LegendTeJieView"); }, 10));
  ASSERT_NO_FATAL_FAILURE(tapTab("LegendTeJieBaseView", 2, "TeJieView"));
  auto* page = dynamic_cast<game::TeJieView*>(core::UI::instance().getOpenedUI("TeJieView"));
  ASSERT_NE(page, nullptr);
  {
    std::vector<const qv::Widget*> shown;
    for (const char* name : {"LegendEquipBaseView", "LegendTeJieBaseView", "TeJieView"})
      shown.push_back(core::UI::instance().getOpenedUI(name)->ui());
    for (const std::string& fault : qv::layoutFaults(shown, qv::WidgetManager::getSingleton().getScreenSize()))
      ADD_FAILURE() << fault;
  }
  EXPECT_EQ(page->selected(), 1) << "the first ring the bag pays for";
  ASSERT_TRUE(until([&] { return badge(46501) && badge(46502); }, 10)) << "rings 1 and 2 are payable";
  EXPECT_NE(text("TeJieView/ringName").find("未激活"), std::string::npos) << text("TeJieView/ringName");
  EXPECT_NE(text("TeJieView/ring_2").find("10级"), std::string::npos) << text("TeJieView/ring_2");

  // Activation: one essence; the success waits for the server's answer.
  const size_t asked = server.count("up_specialring_level");
  ASSERT_TRUE(host.click("TeJieView/btn_up"));
  ASSERT_TRUE(until([&] { return tejie->levelOf(1) == 1; }, 10)) << "ring 1 was not raised";
  EXPECT_EQ(rings.levels(roadRole).at(1), 1);
  EXPECT_EQ(bag.countOf(roadRole, kEssence), 2);
  EXPECT_EQ(server.count("up_specialring_level"), asked + 1);
  ASSERT_TRUE(until([&] { return page->successes() == 1; }, 10));
  ASSERT_TRUE(until([&] { return text("TeJieView/ringName").find("1/100级") != std::string::npos; }, 10));
  EXPECT_NE(text("TeJieView/magic").find("麻痹"), std::string::npos) << text("TeJieView/magic");

  // Ring 2 at level 10: level 11 asks two, and the bag holds two.
  ASSERT_TRUE(host.click("TeJieView/ring_2"));
  ASSERT_TRUE(until([&] { return page->selected() == 2; }, 10));
  ASSERT_TRUE(until([&] { return text("TeJieView/needLab").find("2/2") != std::string::npos; }, 10)) << text("TeJieView/needLab");
  ASSERT_TRUE(host.click("TeJieView/btn_up"));
  ASSERT_TRUE(until([&] { return tejie->levelOf(2) == 11; }, 10));
  ASSERT_TRUE(until([&] { return game::BagController::countInBag(kEssence) == 0; }, 10));
  EXPECT_EQ(tejie->levelOf(1), 1) << "an upgrade's answer names one ring and leaves the others";
  ASSERT_TRUE(until([&] { return page->successes() == 2; }, 10));

  // Nothing left: the page says so and sends nothing.
  ASSERT_TRUE(until([&] { return page->refusal() == "材料不足"; }, 10));
  const size_t before = server.count("up_specialring_level");
  ASSERT_TRUE(host.click("TeJieView/btn_up"));
  host.tick(0.1);
  EXPECT_EQ(server.count("up_specialring_level"), before) << "a short bag still went to the server";
  EXPECT_EQ(page->successes(), 2);
  ASSERT_TRUE(until([&] { return !badge(46501) && !badge(46502); }, 10)) << "the badges stay lit with nothing to pay";

  // Ring 7 at its cap shows the full mark in place of the button.
  ASSERT_TRUE(host.click("TeJieView/ring_7"));
  ASSERT_TRUE(until([&] { return host.find("TeJieView/s_fullLv")->isVisible(); }, 10));
  EXPECT_FALSE(host.find("TeJieView/btn_up")->isVisible());
}

}  // namespace
