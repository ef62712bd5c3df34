// The personal bosses in the client booted as main boots it: the boss
// window's personal page challenges the selected boss, the server takes the
// player to the personal-boss map, its panel lists the player's own bosses
// with their states, the panel's hunt and the automatic fight kill the boss,
// the hunt then looks for the next standing boss and, finding none on this
// map, shows its guide arrow, and the panel's exit leads back to the town
// with one request.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/ClientBootFixture.h"
#include "core/UI.h"
#include "platform/qv/WidgetManager.h"
#include "qvgame/boss/bossController.h"
#include "qvgame/boss/view/bossPages.h"
#include "qvgame/boss/view/bossViews.h"
#include "qvgame/fuben/FubenController.h"
#include "qvgame/fuben/view/mainMyBossPanel.h"
#include "tools/gameserver/Bag.h"
#include "tools/gameserver/BossMaps.h"
#include "tools/gameserver/Dungeons.h"

namespace {

constexpr int64_t kTown = 101, kPersonalMap = gameserver::Dungeons::kPersonalMap, kBoss = 9190101;

class DungeonPersonalBossRoadTest : public apptest::ClientBootFixture {
 protected:
  DungeonPersonalBossRoadTest() : ClientBootFixture("personalbossacc", {0, "独行者", 11, 85, 1}) {}
  gameserver::Bag bag{server};
  gameserver::Dungeons dungeons{server, bag};
  gameserver::BossMaps bossMaps{server, bag};

  int64_t mapOfRole() { return server.placeOf(roadRole) ? server.placeOf(roadRole)->mapId : 0; }
  int64_t curMap() {
    auto* scene = game::SceneController::instance();
    return scene ? scene->getCurSceneId() : 0;
  }
  game::bossBaseView* window() {
    return dynamic_cast<game::bossBaseView*>(core::UI::instance().getOpenedUI("bossView"));
  }
  bool tap(qv::Widget* w) {
    if (!w) return false;
    qv::Widget* hit = nullptr;
    auto reaches = [&] {
      hit = qv::WidgetManager::getSingleton().hitWidget(w->getWorldCenter());
      for (qv::Widget* h = hit; h; h = h->getParentWidget())
        if (h == w) return true;
      return false;
    };
    if (!until(reaches, 3)) {
      ADD_FAILURE() << "a tap on " << w->getName() << " reaches " << (hit ? hit->getName() : "nothing");
      return false;
    }
    host.tapAt(w->getWorldCenter());
    return true;
  }
  // The state line of a boss's tile (the list is ordered by state, so looked up by id).
  static std::string bossState(game::mainMyBossPanel* p, int64_t bossId) {
    for (size_t i = 0; p && i < p->rows().size(); ++i)
      if (p->rows()[i].bossId == bossId) return tileState(p, static_cast<int>(i) + 1);
    return {};
  }
  static std::string tileState(game::mainMyBossPanel* p, int i) {
    qv::Widget* t = p ? p->widget("boss" + std::to_string(i)) : nullptr;
    qv::Widget* s = t && t->isVisible() ? t->getChild("state") : nullptr;
    return s ? s->getText() : std::string();
  }
};

TEST_F(DungeonPersonalBossRoadTest, ChallengeTheOwnBossKillItSeeItKilledAndLeave) {
  ASSERT_NO_FATAL_FAILURE(bootIntoWorld());
  ASSERT_TRUE(until([&] { return host.find("bossBtn") != nullptr; }, 5));
  ASSERT_TRUE(host.click("bossBtn"));
  ASSERT_TRUE(until([&] { return window() != nullptr; }, 3));
  auto* win = window();
  ASSERT_TRUE(tap(win->pageBtns()[1]));
  auto* tabs = win->currentTabWindow();
  ASSERT_NE(tabs, nullptr);
  ASSERT_TRUE(tap(tabs->pageBtns()[2]));
  game::bossPageGR* page = nullptr;
  ASSERT_TRUE(until([&] {
    auto* v = dynamic_cast<game::bossPageGR*>(core::UI::instance().getOpenedUI("bossPageZS"));
    page = v && v->isShow() ? v : nullptr;
    return page != nullptr;
  }, 3));
  ASSERT_FALSE(page->entries().empty());
  EXPECT_EQ(page->entries()[0].bossId, kBoss);

  // Today's record names the bosses standing: the first is the target.
  ASSERT_TRUE(until([&] { return page->widget("gotoBtn")->isEnabled(); }, 5)) << "no boss stands";
  auto* personal = dynamic_cast<game::bossPageZS*>(page);
  ASSERT_NE(personal, nullptr);
  EXPECT_EQ(personal->target(), 1);
  EXPECT_EQ(page->selected(), 1) << "the details show the target";

  // One press, one request naming the boss; the server takes the player there.
  server.clearReceived();
  ASSERT_TRUE(tap(page->widget("gotoBtn")));
  ASSERT_TRUE(realTime([&] { return mapOfRole() == kPersonalMap && curMap() == kPersonalMap; }, 10))
      << "not on the personal-boss map";
  ASSERT_EQ(server.count("enter_personal_boss_map"), 1u);
  EXPECT_EQ(server.received("enter_personal_boss_map").at(0).args.at(0).asInt(), kBoss);

  // The panel lists the player's own boss, standing; the countdown runs unseen.
  auto* fb = game::fubenController::instance();
  ASSERT_TRUE(until([&] { return fb->currentPanel() != nullptr; }, 5)) << "no personal-boss panel";
  auto* panel = dynamic_cast<game::mainMyBossPanel*>(fb->currentPanel());
  ASSERT_NE(panel, nullptr);
  EXPECT_NE(bossState(panel, kBoss).find("已刷新"), std::string::npos) << bossState(panel, kBoss);
  EXPECT_EQ(panel->widget("timeTxt")->getText(), "");

  // The boss falls to the automatic fight; the day's record marks it killed.
  server.withWorld([&](gameserver::World& w) {
    for (auto& mo : w.mutableMap(static_cast<int>(kPersonalMap))->monsters) mo.hp = std::min<int64_t>(mo.hp, 200);
  });
  ASSERT_TRUE(realTime([&] { return game::bossController::getCanNotKillBossById(kBoss) == 1; }, 60))
      << "the boss was not killed";
  // A kill state carries no respawn time: the line reads as refreshed.
  EXPECT_TRUE(until([&] { return panel->rows().front().state == 1; }, 3));
  EXPECT_NE(bossState(panel, kBoss).find("已刷新"), std::string::npos) << bossState(panel, kBoss);
  // The hunt goes on to the next boss of the list that stands; this map has
  // no place for it, so the guide arrow points the way out.
  ASSERT_TRUE(panel->nextTarget().has_value());
  EXPECT_NE(*panel->nextTarget(), kBoss);
  EXPECT_TRUE(realTime([&] { return panel->guideArrowShown(); }, 20)) << "the hunt did not run";
  EXPECT_NE(panel->widget("jtBg")->getChild("arrowimg"), nullptr);

  // The exit leads back to the town with one request; the panel closes.
  server.clearReceived();
  ASSERT_TRUE(tap(panel->widget("exitBtn")));
  ASSERT_TRUE(realTime([&] { return mapOfRole() == kTown && curMap() == kTown; }, 10)) << "the way back";
  EXPECT_EQ(server.count("leave_map"), 1u);
  EXPECT_TRUE(until([&] { return fb->currentPanel() == nullptr; }, 3));
}

}  // namespace
