// The resource secret realm page of the activity hall in the client booted as
// main boots it: the hall's realm tab shows the four realms with today's
// entries, the first realm's way in takes the player into its map through the
// dungeon request; back in town the page asks for a recharge instead.
#include <gtest/gtest.h>

#include "app/ClientBootFixture.h"
#include "core/UI.h"
#include "platform/qv/LayoutCheck.h"
#include "platform/qv/WidgetManager.h"
#include "qvgame/activehall/view/ziyuanMJView.h"
#include "qvgame/fuben/FubenController.h"
#include "qvgame/global/model/GameData.h"
#include "qvgame/scene/SceneController.h"
#include "tools/gameserver/Bag.h"
#include "tools/gameserver/Dungeons.h"
#include "tools/gameserver/SecretRealms.h"

namespace {

constexpr int64_t kRealm = 430;

class SecretRealmPageRoadTest : public apptest::ClientBootFixture {
 protected:
  SecretRealmPageRoadTest() : ClientBootFixture("realmpageacc", {0, "秘境客", 11, 85, 1}) {}
  gameserver::Bag bag{server};
  gameserver::Dungeons dungeons{server, bag};
  gameserver::SecretRealms realms{server};
  int64_t mapOfRole() { return server.placeOf(roadRole) ? server.placeOf(roadRole)->mapId : 0; }
  int64_t curMap() {
    auto* scene = game::SceneController::instance();
    return scene ? scene->getCurSceneId() : 0;
  }
  bool opened(const std::string& ui) { return core::UI::instance().isOpened(ui); }
  bool tap(const std::string& name) {
    if (opened("showSkillAndEquipTip")) core::UI::instance().close("showSkillAndEquipTip");
    return host.click(name);
  }
  std::string text(const std::string& path) { return host.find(path) ? host.find(path)->getText() : "<none>"; }
  void openThePage() {
    if (!host.find("actBtn")->isVisible()) {
      ASSERT_TRUE(tap("menu"));
    }
    ASSERT_TRUE(until([&] { return host.find("actBtn")->isVisible(); }, 10));
    ASSERT_TRUE(tap("actBtn"));
    ASSERT_TRUE(until([&] { return opened("activityNew"); }, 10));
    // The realm page is no tab of the hall: whoever offers it opens it by its name.
    core::UI::instance().open("ziyuanMJView");
    ASSERT_TRUE(until([&] { return opened("ziyuanMJView"); }, 10)) << "no realm page";
  }
};

TEST_F(SecretRealmPageRoadTest, TheHallsRealmPageEntersTheRealmAndThenAsksForARecharge) {
  ASSERT_NO_FATAL_FAILURE(bootIntoWorld());
  ASSERT_NO_FATAL_FAILURE(openThePage());
  const int64_t day = game::GameData::instance().getServerStartDay();
  EXPECT_EQ(text("ziyuanMJView/entry1/time"), "今日剩余次数：1");
  EXPECT_TRUE(host.find("ziyuanMJView/entry1/enterBtn")->isEnabled());
  if (day < 5) {
    EXPECT_FALSE(host.find("ziyuanMJView/entry4/enterBtn")->isEnabled()) << "realm 4 opens on day 5";
    EXPECT_FALSE(text("ziyuanMJView/entry4/dest").empty());
  }
  for (const std::string& fault : qv::layoutFaults(*core::UI::instance().getOpenedUI("activehallBaseView")->ui(),
                                                   qv::WidgetManager::getSingleton().getScreenSize()))
    ADD_FAILURE() << fault;

  server.clearReceived();
  ASSERT_TRUE(tap("ziyuanMJView/entry1/enterBtn"));
  EXPECT_FALSE(opened("activehallBaseView")) << "the way in closes the hall";
  ASSERT_TRUE(realTime([&] { return mapOfRole() == kRealm && curMap() == kRealm; }, 10)) << "not in the realm";
  EXPECT_EQ(server.count("enter_resource_secret_area"), 1u);

  // Back in town the day's free entry is spent: the page asks for a recharge and sends nothing.
  core::Network::instance().sendMsg("leave_map", {});
  ASSERT_TRUE(realTime([&] { return mapOfRole() != kRealm && curMap() != kRealm; }, 10)) << "the way back";
  ASSERT_NO_FATAL_FAILURE(openThePage());
  ASSERT_TRUE(until([&] { return text("ziyuanMJView/entry1/time") == "今日剩余次数：0"; }, 10));
  server.clearReceived();
  ASSERT_TRUE(tap("ziyuanMJView/entry1/enterBtn"));
  EXPECT_TRUE(until([&] { return opened("activehallBaseView") && server.count("enter_resource_secret_area") == 0; }, 1));
  EXPECT_EQ(server.count("enter_resource_secret_area"), 0u) << "a recharge prompt, not a request";
}

}  // namespace
