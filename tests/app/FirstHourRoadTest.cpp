// A new player's first hour in the client booted as main boots it, against
// the stand-in game server and web back end: a new account reads the login
// bulletin, looks at the server list, makes a role of each profession and
// enters the world at level 1. There the pet's forced opening comes up once,
// leads after three seconds into the pet window whose arrow stands on "激活";
// the tap activates the pet, the window closes by itself, the pet's guide
// flag is written back, and the quest run goes on. While the role levels up
// on the main quest no guide window comes back, and after a relogin neither
// the opening nor the pet window's guide shows again. (The first-day
// blessing, which needs the stand-in's opening-week events, is looked at in
// tools/first-hour.sh's run of the main command.)
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "app/ClientBootFixture.h"
#include "core/base/EventBus.h"
#include "platform/qv/RichText.h"
#include "qvgame/AI/AIController.h"
#include "qvgame/AI/constData/AIConst.h"
#include "qvgame/NoviceGuide/NoviceController.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "qvgame/hud/HudController.h"
#include "tools/gameserver/Combat.h"
#include "tools/webserver/WebServer.h"

namespace {

using core::Value;
constexpr int64_t kPetGuide = 300;
// The guide windows a new player may meet; each is counted as it opens.
const char* const kGuideWindows[] = {"guide_force_pet", "guide_force_open", "guide_bubble_tip", "petBaseView",
                                     "guidearrowview"};

class FirstHourRoadTest : public apptest::ClientBootFixture, public ::testing::WithParamInterface<int> {
 protected:
  // The fixture's role stays with an account of its own: the client comes
  // as a new account, which the stand-in has never seen.
  FirstHourRoadTest() : ClientBootFixture("firsthour-other", {0, "旁人", 11, 1, 1}) {}
  void SetUp() override {
    ClientBootFixture::SetUp();
    auto* ud = engine::UserDefault::getInstance();
    ud->setStringForKey("account", "firsthour");
    ud->flush();
    core::EventBus::instance().addEventListener(core::Event::UIOpen, core::HandlerKey::token(&opens_),
                                                [this](const Value& v) { ++opens_[v.get("name").toText()]; });
  }
  void TearDown() override {
    core::EventBus::instance().removeEventListener(core::Event::UIOpen, core::HandlerKey::token(&opens_));
    ClientBootFixture::TearDown();
  }
  int opens(const std::string& name) const {
    auto it = opens_.find(name);
    return it == opens_.end() ? 0 : it->second;
  }
  bool guideDoneOnServer(int64_t id) {
    const auto rec = server.module(role_, GameConsts::MODULE_TYPE::MODULE_TYPE_GUIDE_TAG);
    return rec && rec->ints.count(id) && rec->ints.at(id) != 0;
  }
  // Every widget named in the path lies inside the other's box.
  static bool inside(const qv::Widget* inner, const qv::Widget* outer) {
    const engine::Rect a = inner->getWorldRect(), b = outer->getWorldRect();
    return a.getMinX() >= b.getMinX() && a.getMaxX() <= b.getMaxX() && a.getMaxY() <= b.getMaxY();
  }

  // One level's experience for the role, as the server grants it.
  void levelUp() {
    server.withWorld([&](gameserver::World& w) {
      for (auto& [connection, p] : w.players())
        if (p.roleId == role_)
          for (const int64_t at = p.level; p.level == at;) gameserver::Combat::addExperience(w, p, 50);
    });
  }

  std::map<std::string, int> opens_;
  int64_t role_ = 0;
};

TEST_P(FirstHourRoadTest, ANewRoleTakesThePetGuideOnceAndTheQuestRunGoesOn) {
  const int head = GetParam();
  configure();
  entry::main();
  ASSERT_TRUE(until([&] { return opened("LoginView"); }));

  // The bulletin stands inside its frame.
  ASSERT_TRUE(until([&] { return opened("loginNoticeView"); }, 5));
  auto* bulletin = dynamic_cast<qv::RichText*>(host.find("loginNoticeView/s_rlabBase"));
  ASSERT_TRUE(until([&] { return bulletin && bulletin->getText() == webserver::WebServer::kDefaultNotice; }, 10))
      << "the bulletin never came";
  EXPECT_TRUE(inside(bulletin, host.find("loginNoticeView/s_list")));
  EXPECT_GT(bulletin->getWorldRect().getMinX(), host.find("loginNoticeView/s_list")->getWorldRect().getMinX())
      << "the bulletin's text touches its frame's edge";
  ASSERT_TRUE(host.click("loginNoticeView/closeBtn2"));

  // The server list, then the new account's role of this profession.
  ASSERT_TRUE(host.click("selectServer"));
  ASSERT_TRUE(until([&] { return opened("loginServerListView"); })) << "the server list did not open";
  core::UI::instance().close("loginServerListView");
  ASSERT_TRUE(host.click("startBtn"));
  ASSERT_TRUE(until([&] { return opened("LoginCreateRoleNew"); })) << "a new account is offered no role creation";
  ASSERT_TRUE(host.click("head" + std::to_string(head)));
  ASSERT_TRUE(host.click("enterBtn"));
  ASSERT_TRUE(until([&] { return opened("HudMainNew") && game::MainPlayData::instance().getAllLevel() > 0; }, 20));
  ASSERT_EQ(server.roles("firsthour").size(), 1u);
  role_ = server.roles("firsthour").at(0).id;
  EXPECT_EQ(game::MainPlayData::instance().getLevel(), 1) << "a new role starts at level 1";
  // Heads 1, 3, 5: the three professions, whose wire numbers are 1, 2 and 4.
  EXPECT_EQ(game::MainPlayData::instance().job, head == 5 ? 4 : (head + 1) / 2);

  // The pet's opening, then its window with the arrow on the activation.
  ASSERT_TRUE(until([&] { return opened("guide_force_pet"); }, 10)) << "the pet's opening never came";
  ASSERT_TRUE(until([&] { return opened("petBaseView") && opened("guidearrowview"); }, 10))
      << "the opening did not lead into the pet window";
  EXPECT_FALSE(opened("guide_force_pet"));
  // The role levels up while it stands in the pet window (the quest run's
  // kills do that at level 1): the opening does not come up over it again.
  for (int i = 0; i < 3; ++i) {
    const int64_t before = game::MainPlayData::instance().getLevel();
    ASSERT_NO_FATAL_FAILURE(levelUp());
    ASSERT_TRUE(until([&] { return game::MainPlayData::instance().getLevel() > before; })) << "no level-up arrived";
    until([] { return false; }, 4);
  }
  EXPECT_EQ(opens("guide_force_pet"), 1) << "the pet's opening came up again over its window";
  EXPECT_TRUE(opened("petBaseView") && opened("guidearrowview"));
  qv::Widget* act = host.find("pet_act");
  ASSERT_NE(act, nullptr);
  ASSERT_TRUE(act->isVisible());
  ASSERT_TRUE(host.click("pet_act"));
  EXPECT_TRUE(until([&] { return guideDoneOnServer(kPetGuide); }, 10)) << "the pet's guide flag was not written back";
  EXPECT_TRUE(until([&] { return !opened("petBaseView") && !opened("guidearrowview"); }, 10))
      << "the pet window stayed after its guide";
  EXPECT_TRUE(until([&] { return game::AIController::getAIStata() == game::AI_STATA_TASK; }, 10))
      << "the quest run did not go on";

  // The quest run goes on for a while: the role levels up, no guide window comes back.
  until([] { return false; }, 120);
  for (const char* name : kGuideWindows) EXPECT_LE(opens(name), 1) << name << " opened " << opens(name) << " times";
  EXPECT_FALSE(opened("guide_force_pet") || opened("petBaseView"));

  // After a relogin the pet's opening and guide stay done.
  // The settings' way back to the login.
  ASSERT_NE(core::UI::instance().open("setBaseView"), nullptr);
  ASSERT_TRUE(until([&] { return host.find("backLoginBtn") != nullptr; }));
  ASSERT_TRUE(host.click("backLoginBtn"));
  ASSERT_TRUE(until([&] { return opened("LoginView") || opened("LoginSelectRole"); }));
  if (!opened("LoginSelectRole")) {
    if (until([&] { return opened("loginNoticeView"); }, 2)) ASSERT_TRUE(host.click("loginNoticeView/closeBtn2"));
    ASSERT_TRUE(host.click("startBtn"));
  }
  ASSERT_TRUE(until([&] { return opened("LoginSelectRole"); }));
  ASSERT_TRUE(host.click("startbtn"));
  ASSERT_TRUE(until([&] { return opened("HudMainNew") && game::NoviceController::instance()->initialised(); }, 20));
  until([] { return false; }, 10);
  EXPECT_EQ(opens("guide_force_pet"), 1) << "the pet's opening came back after the relogin";
  EXPECT_EQ(opens("petBaseView"), 1);
}

INSTANTIATE_TEST_SUITE_P(EachProfession, FirstHourRoadTest, ::testing::Values(1, 3, 5),
                         [](const ::testing::TestParamInfo<int>& i) { return "head" + std::to_string(i.param); });

}  // namespace
