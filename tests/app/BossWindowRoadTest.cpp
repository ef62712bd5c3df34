// The boss window in the client booted as main boots it: the main screen's
// boss button opens it, every side tab and inner tab shows its page, the
// field bosses' page takes the player to the boss's map, the automatic
// fight kills the boss, the list shows the respawn time from the server's
// stamp, and the panel's exit takes the player back to the town. A boss map
// entered by request costs what the server asks. On the guild boss map the
// panel shows the guild's next boss and its pass prizes, marks the boss
// killed when the guild's record says so, and its exit leads back.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

#include "app/ClientBootFixture.h"
#include "core/UI.h"
#include "core/utils/Time.h"
#include "qvgame/global/model/GameData.h"
#include "platform/qv/LayoutCheck.h"
#include "platform/qv/WidgetManager.h"
#include "qvgame/boss/bossController.h"
#include "qvgame/boss/view/bossMapPanels.h"
#include "qvgame/boss/view/bossNoticeSet.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "platform/qv/Widgets.h"
#include "qvgame/boss/view/bossPages.h"
#include "qvgame/boss/view/bossViews.h"
#include "config/AttributeConsts.h"
#include "qvgame/fuben/FubenController.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/guild/GuildController.h"
#include "qvgame/global/TransportUtil.h"
#include "qvgame/tip/TipController.h"
#include "tools/gameserver/Bag.h"
#include "tools/gameserver/BossMaps.h"
#include "tools/gameserver/Dungeons.h"
#include "tools/gameserver/GuildActivities.h"
#include "tools/gameserver/GuildBossMap.h"
#include "tools/gameserver/Guilds.h"
#include "tools/gameserver/ItemShop.h"

namespace {

constexpr int64_t kTown = 101, kBossMap = 1905, kBoss = 9190801;

class BossWindowRoadTest : public apptest::ClientBootFixture {
 protected:
  BossWindowRoadTest() : ClientBootFixture("bossacc", {0, "猎首", 11, 85, 1}) {}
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
  game::bossPageGR* page(const std::string& name) {
    auto* v = dynamic_cast<game::bossPageGR*>(core::UI::instance().getOpenedUI(name));
    return v && v->isShow() ? v : nullptr;
  }
  // A tap on the widget as a finger gives it: what lies on top there takes it.
  bool tap(qv::Widget* w) {
    if (!w) return false;
    qv::Widget* hit = nullptr;
    auto reaches = [&] {
      hit = qv::WidgetManager::getSingleton().hitWidget(w->getWorldCenter());
      for (qv::Widget* h = hit; h; h = h->getParentWidget())
        if (h == w) return true;
      return false;
    };
    // A window still settling (opening, a page coming in) takes no touch yet.
    if (!until(reaches, 3)) {
      ADD_FAILURE() << "a tap on " << w->getName() << " reaches " << (hit ? hit->getName() : "nothing");
      return false;
    }
    host.tapAt(w->getWorldCenter());
    return true;
  }
  // The seconds of the first "hh:mm:ss" in a text, -1 without one.
  static int64_t secondsShown(const std::string& text) {
    int h = 0, m = 0, sec = 0;
    const size_t at = text.find(':');
    if (at < 2 || std::sscanf(text.c_str() + at - 2, "%d:%d:%d", &h, &m, &sec) != 3) return -1;
    return h * 3600 + m * 60 + sec;
  }
  static std::string entryTime(game::bossPageGR* p, int i) {
    qv::Widget* e = p ? p->widget("entry" + std::to_string(i)) : nullptr;
    qv::Widget* t = e ? e->getChild("time") : nullptr;
    return t ? t->getText() : std::string();
  }
  // A side tab, then an inner tab of its window, as a player taps them.
  void tapTabs(int side, int inner) {
    auto* win = window();
    ASSERT_NE(win, nullptr);
    ASSERT_TRUE(win->pageBtns().count(side)) << "side tab " << side;
    ASSERT_TRUE(tap(win->pageBtns()[side])) << "side tab " << side;
    auto* tabs = win->currentTabWindow();
    ASSERT_NE(tabs, nullptr) << "side tab " << side;
    ASSERT_TRUE(tabs->pageBtns().count(inner)) << side << "/" << inner;
    ASSERT_TRUE(tap(tabs->pageBtns()[inner])) << side << "/" << inner;
  }
};

TEST_F(BossWindowRoadTest, OpenSwitchEveryTabEnterTheFieldBossMapKillTheBossAndLeave) {
  ASSERT_NO_FATAL_FAILURE(bootIntoWorld());
  ASSERT_TRUE(until([&] { return host.find("bossBtn") != nullptr; }, 5));
  ASSERT_TRUE(host.click("bossBtn"));
  ASSERT_TRUE(until([&] { return window() != nullptr; }, 3)) << "the boss button opened no window";

  // Every side tab and every inner tab offered shows a page.
  const struct {
    int side, inner;
    const char* page;
  } tabs[] = {{1, 1, "bossBasePageTJ"}, {1, 2, "bossPageZS"}, {1, 3, "bossPageGR"}, {1, 4, "bossPageGR"},
              {1, 6, "bossPageJY"},     {2, 1, "bossPageSD"}, {2, 2, "bossPageSD"}, {2, 3, "bossPageSD"},
              {4, 1, "bossPageGR"},     {4, 2, "bossBasePageJD"}, {3, 1, "bossPageGR"}};
  for (const auto& t : tabs) {
    ASSERT_NO_FATAL_FAILURE(tapTabs(t.side, t.inner));
    EXPECT_TRUE(until([&] { return page(t.page) != nullptr; }, 2)) << t.side << "/" << t.inner << " " << t.page;
  }
  EXPECT_FALSE(window()->pageBtns()[5]->isVisible()) << "a server never merged has no merged-servers tab";
  for (const std::string& fault :
       qv::layoutFaults(*window()->ui(), qv::WidgetManager::getSingleton().getScreenSize()))
    ADD_FAILURE() << fault;

  // The field bosses: the boss stands; the challenge teleports beside it.
  game::bossPageGR* field = page("bossPageGR");
  ASSERT_NE(field, nullptr);
  ASSERT_EQ(field->list(), 800);
  ASSERT_FALSE(field->entries().empty());
  EXPECT_EQ(field->entries()[0].bossId, kBoss);
  ASSERT_TRUE(until([&] { return entryTime(field, 1).find("已刷新") != std::string::npos; }, 5)) << entryTime(field, 1);
  // The boss falls quickly.
  server.withWorld([&](gameserver::World& w) {
    for (auto& mo : w.mutableMap(kBossMap)->monsters)
      if (mo.monsterType == kBoss) mo.hp = 200;
  });
  server.clearReceived();
  ASSERT_TRUE(tap(field->widget("gotoBtn")));
  EXPECT_FALSE(opened("bossView")) << "the challenge closes the window";
  ASSERT_TRUE(realTime([&] { return mapOfRole() == kBossMap && curMap() == kBossMap; }, 10)) << "not on the boss map";
  EXPECT_EQ(server.count("teleport_event"), 1u) << "one press, one request";
  EXPECT_EQ(server.count("enter_boss_map"), 0u);

  // The boss map's panel: the boss, its state and the stay's countdown.
  auto* fb = game::fubenController::instance();
  ASSERT_TRUE(until([&] { return fb->currentPanel() != nullptr; }, 5)) << "no boss panel";
  auto* panel = dynamic_cast<game::mainKFBossPanel*>(fb->currentPanel());
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->bossId(), kBoss);
  EXPECT_EQ(panel->widget("owner")->getText(), "公共") << "no map has a server slot";
  // The stay's countdown runs unseen.
  EXPECT_TRUE(until([&] { return panel->countdownLeft() > 0; }, 5));
  EXPECT_EQ(panel->timeText(), "");

  // The automatic fight kills it; the server's respawn stamp reaches the panel.
  ASSERT_TRUE(realTime([&] { return game::bossController::getCanNotKillBossById(kBoss) > 2; }, 60))
      << "the boss was not killed";
  const int64_t stamp = game::bossController::getCanNotKillBossById(kBoss);
  EXPECT_TRUE(until([&] { return panel->stateShown().find(':') != std::string::npos; }, 3)) << panel->stateShown();

  // The list shows the respawn time from the server's stamp.
  ASSERT_TRUE(host.click("bossBtn"));
  ASSERT_TRUE(until([&] { return window() != nullptr; }, 3));
  ASSERT_NO_FATAL_FAILURE(tapTabs(3, 1));
  ASSERT_TRUE(until([&] { return page("bossPageGR") != nullptr; }, 2));
  field = page("bossPageGR");
  ASSERT_TRUE(until([&] { return entryTime(field, 1).find(':') != std::string::npos; }, 3)) << entryTime(field, 1);
  const int64_t left = stamp - static_cast<int64_t>(game::GameData::instance().getServerTime());
  EXPECT_LE(std::abs(secondsShown(entryTime(field, 1)) - left), 2) << entryTime(field, 1) << " vs " << left;
  core::UI::instance().close("bossView");

  // The panel's exit leads back to the town, with one request.
  server.clearReceived();
  ASSERT_TRUE(tap(panel->widget("exitBtn")));
  ASSERT_TRUE(realTime([&] { return mapOfRole() == kTown && curMap() == kTown; }, 10)) << "the way back";
  EXPECT_EQ(server.count("leave_map"), 1u);
  EXPECT_TRUE(until([&] { return fb->currentPanel() == nullptr; }, 3));
}

// The merged servers' cursed land: on a floor whose kill-god level the
// player lacks no boss counts as standing, so the challenge stays shut and
// sends nothing; the list names the kill-god stage the floor opens at, and
// the server refuses the entry with the same words.
TEST_F(BossWindowRoadTest, ACursedFloorAboveTheKillGodLevelRefusesTheChallengeWithItsText) {
  server.setMergeDate(20261101);
  // Two reincarnations meet the floor's level: only the kill-god level is short.
  bossMaps.rebirthsOf = [](int64_t) { return int64_t{2}; };
  ASSERT_NO_FATAL_FAILURE(bootIntoWorld());
  server.push("role_attribute",
              {core::Value(roadRole), core::Value(int64_t{AttributeConsts::_ROLEATTRIB_METEM_LEVEL}), core::Value(int64_t{2})});
  ASSERT_TRUE(until([&] { return game::MainPlayData::instance().getmetemLevel() == 2; }, 10));
  ASSERT_TRUE(until([&] { return game::GameData::instance().getServerMergetDay() > 0; }, 5)) << "no merge day";
  ASSERT_TRUE(until([&] { return host.find("bossBtn") != nullptr; }, 5));
  ASSERT_TRUE(host.click("bossBtn"));
  ASSERT_TRUE(until([&] { return window() != nullptr && window()->pageBtns()[5]->isVisible(); }, 3))
      << "no merged-servers tab";
  ASSERT_NO_FATAL_FAILURE(tapTabs(5, 2));
  ASSERT_TRUE(until([&] { return page("bossPageZZ") != nullptr; }, 2)) << "no cursed-land page";
  game::bossPageGR* cursed = page("bossPageZZ");
  ASSERT_EQ(cursed->list(), 1700);
  ASSERT_FALSE(cursed->entries().empty());
  EXPECT_NE(entryTime(cursed, 1).find("杀神1阶开启"), std::string::npos) << entryTime(cursed, 1);
  for (const std::string& fault : qv::layoutFaults(*core::UI::instance().getOpenedUI("bossView")->ui(),
                                                   qv::WidgetManager::getSingleton().getScreenSize()))
    ADD_FAILURE() << fault;
  server.clearReceived();
  EXPECT_FALSE(cursed->widget("gotoBtn")->isEnabled()) << "no boss within reach stands";
  host.tapAt(cursed->widget("gotoBtn")->getWorldCenter());
  until([] { return false; }, 0.3);
  EXPECT_TRUE(opened("bossView")) << "a shut challenge keeps the window";
  EXPECT_EQ(server.count("enter_boss_map"), 0u);
  EXPECT_EQ(mapOfRole(), kTown);

  // The same entry asked past the page: the server judges the kill-god level
  // too, refuses with the same words and the player stays in the town.
  const size_t before = game::TipController::instance().tips().size();
  game::bossController::enterBossMap(cursed->entries().front().mapId);
  ASSERT_TRUE(until([&] { return server.count("enter_boss_map") == 1; }, 5));
  ASSERT_TRUE(until([&] { return game::TipController::instance().tips().size() > before; }, 5)) << "no refusal shown";
  EXPECT_EQ(game::TipController::instance().tips().back(), "杀神等级不足");
  EXPECT_EQ(mapOfRole(), kTown);
  EXPECT_EQ(curMap(), kTown);
}

// The recommended bosses: the player of four reincarnations chooses the
// Maya temple, whose first floor's boss stands; its tap opens the temple's
// own tab on that floor.
TEST_F(BossWindowRoadTest, ARecommendedTempleMapLeadsToItsFloorOnTheTemplesTab) {
  bossMaps.rebirthsOf = [](int64_t) { return int64_t{4}; };
  ASSERT_NO_FATAL_FAILURE(bootIntoWorld());
  server.push("role_attribute",
              {core::Value(roadRole), core::Value(int64_t{AttributeConsts::_ROLEATTRIB_METEM_LEVEL}), core::Value(int64_t{4})});
  ASSERT_TRUE(until([&] { return game::MainPlayData::instance().getmetemLevel() == 4; }, 10));
  ASSERT_TRUE(until([&] { return host.find("bossBtn") != nullptr; }, 5));
  ASSERT_TRUE(host.click("bossBtn"));
  ASSERT_TRUE(until([&] { return window() != nullptr; }, 3));
  ASSERT_NO_FATAL_FAILURE(tapTabs(1, 1));
  ASSERT_TRUE(until([&] { return page("bossBasePageTJ") != nullptr; }, 2)) << "no recommended page";
  auto* tj = dynamic_cast<game::bossBasePageTJ*>(page("bossBasePageTJ"));
  ASSERT_NE(tj, nullptr);
  ASSERT_TRUE(tap(tj->widget("group2")));
  ASSERT_EQ(tj->group(), 2);
  ASSERT_FALSE(tj->maps().empty());
  EXPECT_EQ(tj->maps()[0].row.mapId, 1906) << "the first floor, ready, comes first";
  ASSERT_TRUE(until([&] {
    tj->selectBtn(2);  // the states the server told since are counted on the choice
    return tj->maps()[0].key == 1;
  }, 5)) << "the first floor's boss does not stand";
  ASSERT_TRUE(tap(tj->widget("entry1")));
  ASSERT_TRUE(until([&] { return page("bossPageSD") != nullptr; }, 3)) << "the temple's tab did not open";
  game::bossPageGR* temple = page("bossPageSD");
  EXPECT_EQ(temple->list(), 400);
  EXPECT_EQ(temple->selected(), 1) << "the recommended floor is chosen";
  // Each floor in the frame of its place; the chosen one carries the marker.
  EXPECT_EQ(temple->widget("entry1")->getPicture(), "kaung_boss1.png");
  EXPECT_TRUE(temple->widget("entry1")->getChild("select")->isVisible());
  if (temple->widget("entry2")->isVisible()) {
    EXPECT_EQ(temple->widget("entry2")->getPicture(), "kaung_boss2.png");
    EXPECT_FALSE(temple->widget("entry2")->getChild("select")->isVisible());
  }
}

// The field list's notice settings: one boss's pop-up is switched off and
// the server keeps the choice; the settings drawn again show it.
TEST_F(BossWindowRoadTest, TheNoticeSettingsAreKeptByTheServer) {
  ASSERT_NO_FATAL_FAILURE(bootIntoWorld());
  ASSERT_TRUE(until([&] { return host.find("bossBtn") != nullptr; }, 5));
  ASSERT_TRUE(host.click("bossBtn"));
  ASSERT_TRUE(until([&] { return window() != nullptr; }, 3));
  ASSERT_NO_FATAL_FAILURE(tapTabs(3, 1));
  ASSERT_TRUE(until([&] { return page("bossPageGR") != nullptr; }, 2));
  ASSERT_TRUE(tap(page("bossPageGR")->widget("notice_set_text")));
  ASSERT_TRUE(until([&] { return opened("bossNoticeSet"); }, 3)) << "no notice settings";
  auto* set = dynamic_cast<game::bossNoticeSet*>(core::UI::instance().getOpenedUI("bossNoticeSet"));
  ASSERT_NE(set, nullptr);
  ASSERT_FALSE(set->bosses().empty());
  const int64_t boss = set->bosses()[0];
  for (const std::string& fault : qv::layoutFaults(*set->ui(), qv::WidgetManager::getSingleton().getScreenSize()))
    ADD_FAILURE() << fault;
  auto* box = dynamic_cast<qv::Checkbox*>(set->widget("row1")->getChild("cb"));
  ASSERT_NE(box, nullptr);
  EXPECT_TRUE(box->isChecked()) << "pop-ups start on";
  ASSERT_TRUE(tap(box));
  EXPECT_FALSE(box->isChecked());
  server.clearReceived();
  ASSERT_TRUE(tap(set->widget("btnOk")));
  ASSERT_TRUE(until([&] {
    const auto rec = server.module(roadRole, GameConsts::MODULE_TYPE::MODULE_TYPE_BOSS_NOTICE);
    return rec && rec->ints.count(boss) && rec->ints.at(boss) == 1;
  }, 5)) << "the server kept no choice";
  size_t writes = 0;
  for (const auto& m : server.received("set_module_data"))
    writes += !m.args.empty() && m.args[0].asInt() == GameConsts::MODULE_TYPE::MODULE_TYPE_BOSS_NOTICE;
  EXPECT_EQ(writes, 1u) << "one press, one request";
  EXPECT_FALSE(opened("bossNoticeSet"));
  ASSERT_TRUE(until([&] { return !game::bossNoticeSet::noticeOn(boss); }, 3));
  ASSERT_TRUE(tap(page("bossPageGR")->widget("notice_set_text")));
  ASSERT_TRUE(until([&] { return opened("bossNoticeSet"); }, 3));
  set = dynamic_cast<game::bossNoticeSet*>(core::UI::instance().getOpenedUI("bossNoticeSet"));
  EXPECT_FALSE(dynamic_cast<qv::Checkbox*>(set->widget("row1")->getChild("cb"))->isChecked());
}

class GuildBossPanelRoadTest : public apptest::ClientBootFixture {
 protected:
  GuildBossPanelRoadTest() : ClientBootFixture("gbosspanelacc", {0, "守关人", 11, 80, 1}) {}
  gameserver::Bag bag{server};
  gameserver::Guilds guilds{server, bag};
  gameserver::ItemShop shop{bag};
  gameserver::GuildActivities activities{server, guilds, bag, shop};
  gameserver::GuildBossMap guildBossMap{server};

  int64_t mapOfRole() { return server.placeOf(roadRole) ? server.placeOf(roadRole)->mapId : 0; }
  int64_t curMap() {
    auto* scene = game::SceneController::instance();
    return scene ? scene->getCurSceneId() : 0;
  }
};

TEST_F(GuildBossPanelRoadTest, ThePanelFollowsTheGuildsBossAndItsExitLeadsBack) {
  using core::Value;
  ASSERT_NO_FATAL_FAILURE(bootIntoWorld());
  auto* guild = game::GuildController::instance();
  ASSERT_NE(guild, nullptr);
  ASSERT_TRUE(until([&] { return guild->getUserGuildInfo().received; }, 3));
  server.withWorld([&](gameserver::World& w) {
    if (auto* p = w.mutablePlayerByRole(roadRole)) p->money = 3000000;
  });
  server.push("role_attribute", {Value(roadRole), Value(int64_t{AttributeConsts::_ROLEATTRIB_MONEY}), Value(int64_t{3000000})});
  server.push("role_attribute", {Value(roadRole), Value(int64_t{AttributeConsts::_ROLEATTRIB_VIP_LEVEL}), Value(int64_t{1})});
  ASSERT_TRUE(until([&] { return game::MainPlayData::instance().getVip() == 1; }, 3));
  core::Network::instance().sendMsg("create_guild", {Value("守关堂")});
  ASSERT_TRUE(until([&] { return guild->getBaseInfo() != nullptr; }, 5));
  core::UI::instance().close("GuildViewBase");

  // The guild's boss page, the first boss's fight.
  game::TransportUtil::instance().split_event_by_str("@use,3,1302,1");
  ASSERT_TRUE(until([&] { return opened("GuildBossActView") && guild->getGuildBossData(1) != nullptr; }, 3));
  ASSERT_TRUE(host.click("GuildBossActView/boss1/img_bg"));
  ASSERT_TRUE(until([&] { return opened("GuildBossDetail"); }, 3));
  ASSERT_TRUE(host.click("GuildBossDetail/btnFight"));
  ASSERT_TRUE(realTime([&] { return curMap() == gameserver::GuildBossMap::kMap; }, 10)) << "not on the guild boss map";

  auto* fb = game::fubenController::instance();
  ASSERT_TRUE(until([&] { return fb->currentPanel() != nullptr; }, 5)) << "no panel on the guild boss map";
  auto* panel = dynamic_cast<game::mainGuildBossPanel*>(fb->currentPanel());
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->row(), 1);
  EXPECT_EQ(panel->bossId(), 9192001);
  EXPECT_NE(panel->widget("killLine")->getText().find("(0/1)"), std::string::npos) << panel->widget("killLine")->getText();
  EXPECT_TRUE(panel->widget("prize1")->isVisible());
  EXPECT_TRUE(panel->widget("prize3")->isVisible());
  for (const std::string& fault : qv::layoutFaults(*panel->ui(), qv::WidgetManager::getSingleton().getScreenSize()))
    ADD_FAILURE() << fault;

  // Another member fells the boss: the guild's record reaches the panel.
  const int64_t at = server.clockMillis();
  server.withWorld([&](gameserver::World& w) { activities.lockedDamage(w, guild->getUserGuildID(), 1, 900000001, 2000000, at); });
  ASSERT_TRUE(until([&] { return panel->killed(); }, 5)) << "the kill did not reach the panel";
  EXPECT_NE(panel->widget("killLine")->getText().find("(1/1)"), std::string::npos);
  EXPECT_NE(panel->widget("killLine")->getText().find("#00ff00"), std::string::npos);

  // The exit leads back with one request; the settlement shows what taking part gave.
  server.clearReceived();
  host.tapAt(panel->widget("exitBtn")->getWorldCenter());
  ASSERT_TRUE(realTime([&] { return mapOfRole() == kTown && curMap() == kTown; }, 10)) << "the way back";
  EXPECT_EQ(server.count("leave_map"), 1u);
  EXPECT_TRUE(until([&] { return fb->currentPanel() == nullptr; }, 3));
  const auto* settle = game::TipController::instance().fbResultWindow();
  ASSERT_NE(settle, nullptr) << "no settlement";
  EXPECT_FALSE(settle->entries.empty());
  EXPECT_EQ(server.count("leave_map"), 1u) << "the settlement sends nothing until it is answered";
  // "离开" away from the guild boss map asks nothing the server would refuse.
  server.clearReceived();
  settle->onDone(1);
  EXPECT_FALSE(until([&] { return server.count("leave_map") > 0; }, 1));
  // "继续" offers the next fight through the guild's boss page.
  ASSERT_TRUE(settle->onDone);
  const auto onDone = settle->onDone;
  server.clearReceived();
  onDone(2);
  EXPECT_TRUE(until([&] { return opened("GuildBossDetail"); }, 3)) << "no next fight offered";
  EXPECT_EQ(server.count("leave_map"), 0u);
}

}  // namespace
