// The task panel's team page as a player finds it from the main screen: the
// fight view's switch hides the panel and its way back shows it again; the
// team page opens the team window on its nearby-teams page, drawn inside the
// window, and each of the window's tabs shows its page; a team formed from
// the page shows the player's own row, whose tap opens the member menu; a
// waiting invitation lights the team tab's badge.
#include <gtest/gtest.h>

#include "app/ClientBootFixture.h"
#include "core/UI.h"
#include "core/net/Network.h"
#include "platform/qv/WidgetManager.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/team/TeamController.h"
#include "qvgame/team/constData/TeamConsts.h"
#include "qvgame/team/view/TeamBaseView.h"

namespace {

class TaskPanelTeamRoadTest : public apptest::ClientBootFixture {
 protected:
  TaskPanelTeamRoadTest() : ClientBootFixture("teampanelacc", {0, "队长甲", 40, 99, 1}) {}
  bool panelShown() {
    core::View* v = core::UI::instance().getOpenedUI("HudTaskView");
    return v && v->isShow();
  }
};

TEST_F(TaskPanelTeamRoadTest, TheFightViewHidesThePanelAndItsTeamPageLeadsToTheTeamWindowAndTheMemberMenu) {
  ASSERT_NO_FATAL_FAILURE(bootIntoWorld());
  ASSERT_TRUE(until([&] { return panelShown(); }));

  // The fight view and back: the panel returns with its buttons.
  ASSERT_TRUE(host.click("blood"));
  ASSERT_TRUE(until([&] { return !panelShown(); }, 1));
  ASSERT_TRUE(host.click("release_blood"));
  ASSERT_TRUE(until([&] { return panelShown(); }, 1)) << "the normal view shows the task panel again";
  ASSERT_TRUE(host.find("btn2_renwu") && host.find("btn2_renwu")->isVisible());

  // The team page's first row: the team window on its nearby-teams page,
  // the page inside the window's page area.
  ASSERT_TRUE(host.click("btn2_renwu"));
  ASSERT_TRUE(until([&] { return host.find("team_nearby") && host.find("team_nearby")->isVisible(); }, 1));
  ASSERT_TRUE(host.click("team_nearby"));
  ASSERT_TRUE(until([&] { return opened("TeamBaseView") && opened("NearbyTeam"); }, 2));
  const engine::Size screen = qv::WidgetManager::getSingleton().getScreenSize();
  qv::Widget& area = host.get("teamBaseView/pageNode");
  for (const char* name : {"nearbyTeam/btn_frush", "nearbyTeam/list"}) {
    qv::Widget& w = host.get(name);
    const engine::Vec2 lo = w.convertToWorldSpace(engine::Vec2(0, 0));
    const engine::Vec2 hi = w.convertToWorldSpace(engine::Vec2(w.getWidth(), w.getHeight()));
    const engine::Vec2 areaLo = area.convertToWorldSpace(engine::Vec2(0, 0));
    const engine::Vec2 areaHi = area.convertToWorldSpace(engine::Vec2(area.getWidth(), area.getHeight()));
    EXPECT_TRUE(lo.x >= areaLo.x && lo.y >= areaLo.y && hi.x <= areaHi.x && hi.y <= areaHi.y) << name << " lies in the page area";
    EXPECT_LE(hi.x, screen.width) << name;
  }
  // Each tab of the window shows its page, as a finger taps it.
  for (int page : {1, 3, 4, 5, 2}) {
    const std::string ui = game::TeamBaseView::pageUiName(page);
    ASSERT_TRUE(host.click("page" + std::to_string(page))) << ui;
    EXPECT_TRUE(until([&] {
      core::View* v = core::UI::instance().getOpenedUI(ui);
      return v && v->isShow();
    }, 1)) << "the tab of " << ui << " shows no page";
  }
  core::UI::instance().close("TeamBaseView");

  // A team formed from the page: the player's own row opens the member menu.
  ASSERT_TRUE(host.click("team_create"));
  ASSERT_TRUE(until([&] { return server.count("team_create") == 1; }, 2));
  auto* team = game::TeamController::instance();
  ASSERT_TRUE(until([&] { return team && team->getTeamId().value_or(0) != 0; }, 3));
  const std::string own = "team_member" + std::to_string(game::MainPlayData::instance().playerId);
  ASSERT_TRUE(until([&] { return host.find(own) && host.find(own)->isVisible(); }, 1));
  ASSERT_TRUE(host.click(own));
  EXPECT_TRUE(until([&] { return opened("HudTeamSamllView"); }, 1));
}

}  // namespace

namespace {

// An invitation waiting raises the chat strip's team tip; its tap opens the
// team window on the requests page, not on the player's own team.
TEST_F(TaskPanelTeamRoadTest, TheTeamRequestTipOpensTheTeamWindowOnItsRequestsPage) {
  ASSERT_NO_FATAL_FAILURE(bootIntoWorld());
  ASSERT_EQ(mainTip(8), nullptr);
  {
    qv::Widget* tab = host.find("btn2_renwu");
    ASSERT_NE(tab, nullptr);
    qv::Widget* dot = tab->getChild("red_dot");
    EXPECT_TRUE(!dot || !dot->isVisible()) << "a badge before any request";
  }
  // Invitations wait for an answer in the manual join mode.
  core::Network::instance().sendMsg("team_mode_set", {core::Value(int64_t{game::TeamConsts::ModeManual})});
  ASSERT_TRUE(until([&] { return game::TeamController::instance()->getTeamMode() == game::TeamConsts::ModeManual; }, 3));
  server.push("team_invite", {core::Value(int64_t{900010}), core::Value(int64_t{1}), core::Value("路人乙"),
                              core::Value(int64_t{45}), core::Value(int64_t{7001})});
  ASSERT_TRUE(until([&] { return mainTip(8) != nullptr; }, 3)) << "the invitation raised no team tip";
  // The task panel's team tab carries the badge of the waiting invitation.
  ASSERT_TRUE(until([&] {
    qv::Widget* tab = host.find("btn2_renwu");
    qv::Widget* dot = tab ? tab->getChild("red_dot") : nullptr;
    return dot && dot->isVisible();
  }, 3)) << "the team tab shows no badge for the invitation";
  host.tapAt(mainTip(8)->getWorldCenter());
  ASSERT_TRUE(until([&] { return opened("TeamBaseView"); }, 2));
  auto* window = dynamic_cast<game::TeamBaseView*>(core::UI::instance().getOpenedUI("TeamBaseView"));
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(until([&] { return window->currentPage() == game::TeamConsts::ViewPage::MakeTeamApplyPage; }, 2))
      << "the window shows page " << window->currentPage();
}

}  // namespace
