// The timed activities in the client booted as main boots it: the main
// screen's activity button opens the hall; the limited-time page takes the
// player into the world boss the stand-in has opened; the automatic fight
// scores, the panel and the live rank window show the ranking, an
// inspiration is bought; the end
// brings the final ranking and the way back; the liveness the entry earned
// opens the first chest, which the daily page claims. The guild's events
// are joined the same way by a guild's founder: each shows its panel on its
// map, the gathering scores for the player and the guild, and dissolving the
// guild inside the secret realm takes the player out.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/ActivityHours.h"
#include "app/ClientBootFixture.h"
#include "config/ActivityHallData.h"
#include "config/WorldData.h"
#include "core/managers/ConfigManager.h"
#include "core/uiutil/AwardFormats.h"
#include "core/utils/Calendar.h"
#include "core/utils/Common.h"
#include "qvgame/activehall/constData/activehallConst.h"
#include "qvgame/activehall/view/activehallViews.h"
#include "qvgame/AI/AIController.h"
#include "qvgame/AI/constData/AIConst.h"
#include "qvgame/activity/view/ActivityRankViews.h"
#include "qvgame/activity/view/guildEventPanels.h"
#include "qvgame/activity/view/templePanels.h"
#include "qvgame/activity/view/shangguPanels.h"
#include "qvgame/activity/view/mainSWMYPanel.h"
#include "qvgame/boss/bossController.h"
#include "qvgame/activity/view/timedActivityPanels.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "qvgame/scene/model/consts/StateConsts.h"
#include "platform/qv/LayoutCheck.h"
#include "platform/qv/RichMarkup.h"
#include "platform/qv/RichText.h"
#include "platform/qv/ScrollView.h"
#include "platform/qv/WidgetManager.h"
#include "qvgame/activity/view/mainBossPanel.h"
#include "qvgame/bag/BagController.h"
#include "qvgame/fuben/FubenController.h"
#include "config/AttributeConsts.h"
#include "qvgame/global/model/GameData.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/global/TransportUtil.h"
#include "qvgame/guild/GuildController.h"
#include "qvgame/hud/HudController.h"
#include "qvgame/hud/view/HudMainTaskView.h"
#include "qvgame/scene/model/vo/MainPlayerVo.h"
#include "qvgame/scene/MapUtil.h"
#include "qvgame/scene/components/render_objects/TitleRo.h"
#include "qvgame/scene/scene_objects/InteractiveSo.h"
#include "qvgame/scene/scene_objects/MainPlayerSo.h"
#include "qvgame/scene/view/SceneView.h"
#include "qvgame/tip/TipController.h"
#include "tools/gameserver/Activities.h"
#include "tools/gameserver/Bag.h"
#include "tools/gameserver/Battlefield.h"
#include "tools/gameserver/DemonRealm.h"
#include "tools/gameserver/Guilds.h"
#include "tools/gameserver/HolySpirits.h"
#include "tools/gameserver/Ranks.h"

namespace {

using core::Value;
using gameserver::Activities;
constexpr int64_t kTown = 101;
constexpr int64_t kChestItem = 4190002;  // the first liveness chest

class ActivityRoadTest : public apptest::ClientBootFixture {
 protected:
  ActivityRoadTest() : ClientBootFixture("activityacc", {0, "勇士", 11, 80, 1}) {}
  void SetUp() override {
    ClientBootFixture::SetUp();
    acts.useGuilds(guilds);
    acts.useSpirits(spirits);
    gameserver::Ranks::install(
        server, {{Activities::kWorldBossRank, [this](int64_t id) { return acts.lockedScore(id); }},
                 {Activities::kGatherRank, [this](int64_t id) { return acts.lockedScoreIn(Activities::kGatherRow, id); }},
                 {Activities::kFlagRank, [this](int64_t id) { return acts.lockedScoreIn(Activities::kFlagRow, id); }},
                 {Activities::kNightRank, [this](int64_t id) { return acts.lockedScoreIn(Activities::kNightRow, id); }},
                 {Activities::kChampionRank,
                  [this](int64_t id) { return acts.lockedScoreIn(Activities::kChampionRow, id); }}});
  }
  gameserver::Bag bag{server};
  gameserver::Guilds guilds{server, bag};
  Activities acts{server, bag};
  gameserver::HolySpirits spirits{server};
  gameserver::Battlefield battle{server};
  gameserver::DemonRealm realm{server, bag};

  int64_t mapOfRole() { return server.placeOf(roadRole) ? server.placeOf(roadRole)->mapId : 0; }
  int64_t curMap() {
    auto* scene = game::SceneController::instance();
    return scene ? scene->getCurSceneId() : 0;
  }
  // The world boss's hours in the client's table put around the present
  // moment, as a server whose table holds these hours has them.
  void worldBossHoursAroundNow() { hoursAroundNow(Activities::kWorldBossRow); }
  void hoursAroundNow(int64_t rowId) { apptest::activityHoursAroundNow(rowId); }
  // Taps on the hall's buttons: the starting kit's wear offer, which floats
  // over every window for the first seconds, is put away first.
  bool tap(const std::string& name) {
    if (opened("showSkillAndEquipTip")) core::UI::instance().close("showSkillAndEquipTip");
    return host.click(name);
  }
  game::activityNewLimit* limitPage() {
    return dynamic_cast<game::activityNewLimit*>(core::UI::instance().getOpenedUI("activityNewLimit"));
  }
  // The limited-time page's row of the world boss, from 1; 0 when not shown.
  int bossRow() { return rowOf(Activities::kWorldBossRow); }
  int rowOf(int64_t id) {
    auto* page = limitPage();
    if (!page) return 0;
    for (size_t i = 0; i < page->rows().size(); ++i)
      if (page->rows()[i].id == id) return static_cast<int>(i) + 1;
    return 0;
  }
  // The hall's limited-time page, its row of the activity, and its way in.
  void joinFromTheHall(int64_t rowId, int64_t map) {
    if (!host.find("actBtn")->isVisible()) {
      ASSERT_TRUE(tap("menu"));
    }
    ASSERT_TRUE(until([&] { return host.find("actBtn")->isVisible(); }, 10));
    ASSERT_TRUE(tap("actBtn"));
    ASSERT_TRUE(until([&] { return opened("activityNew"); }, 10));
    ASSERT_TRUE(tap("pageRBtn2"));
    ASSERT_TRUE(until([&] { return rowOf(rowId) > 0; }, 10)) << "no row " << rowId;
    const std::string row = "activityNewLimit/row" + std::to_string(rowOf(rowId));
    EXPECT_EQ(host.find(row + "/state")->getText(), "已开始");
    ASSERT_NO_FATAL_FAILURE(chooseRow(rowId));
    ASSERT_TRUE(tap("activityNewLimit/gotoBtn"));
    ASSERT_TRUE(realTime([&] { return mapOfRole() == map && curMap() == map; }, 10)) << "not on map " << map << " teleports " << server.count("teleport_event") << " at " << mapOfRole() << " tips "
      << (game::TipController::instance().tips().empty() ? "" : game::TipController::instance().tips().back());
  }
  // Taps the activity's line on the limited-time page until it is the chosen one
  // (the lines follow the sort each second).
  void chooseRow(int64_t rowId) {
    ASSERT_TRUE(until([&] {
      if (limitPage()->selectedId() == rowId) return true;
      if (rowOf(rowId) > 0) tap("activityNewLimit/row" + std::to_string(rowOf(rowId)));
      return limitPage()->selectedId() == rowId;
    }, 10)) << "row " << rowId << " not chosen";
  }
  std::string text(const std::string& path) { return host.find(path) ? host.find(path)->getText() : "<none>"; }
  // A rich text's words without its tags.
  std::string plain(const std::string& path) { return qv::richMarkupPlainText(text(path)); }
  bool visible(const std::string& path) { return host.find(path) && host.find(path)->isVisible(); }
  // The window of a character the player walked to, and its offer taken.
  void chooseInDialogue() {
    ASSERT_TRUE(realTime([&] { return opened("activeEnter"); }, 30)) << "the character's window never opened";
    ASSERT_TRUE(until([&] { return host.find("activeEnter/enterBtn") && host.find("activeEnter/enterBtn")->isEnabled(); }, 10));
    ASSERT_TRUE(tap("activeEnter/enterBtn"));
  }
  // The main player's cell on the current map.
  std::optional<core::GridPos> ownCell() {
    auto* scene = game::SceneController::instance();
    const auto pos = scene ? scene->getMainPlayerPosition() : std::nullopt;
    return pos ? MapUtil::getGridByPixel(curMap(), pos->x, pos->y) : std::nullopt;
  }
  bool tipShown(const std::string& t) {
    const auto tips = game::TipController::instance().tips();
    return std::find(tips.begin(), tips.end(), t) != tips.end();
  }
  // An activity of the stand-in opened now (its hours in the client's table around now), joined from the hall.
  void openAndJoin(int64_t rowId, int64_t map) {
    hoursAroundNow(rowId);
    ASSERT_TRUE(acts.openNow(rowId, 600));
    ASSERT_NO_FATAL_FAILURE(joinFromTheHall(rowId, map));
  }
  // Founds a guild with the coins and the VIP level it asks for.
  void foundGuild() {
    server.withWorld([&](gameserver::World& w) {
      if (auto* p = w.mutablePlayerByRole(roadRole)) p->money = 3000000;
    });
    server.push("role_attribute", {Value(roadRole), Value(int64_t{AttributeConsts::_ROLEATTRIB_MONEY}), Value(int64_t{3000000})});
    server.push("role_attribute", {Value(roadRole), Value(int64_t{AttributeConsts::_ROLEATTRIB_VIP_LEVEL}), Value(int64_t{1})});
    ASSERT_TRUE(until([&] { return game::MainPlayData::instance().getVip() == 1; }, 10));
    core::Network::instance().sendMsg("create_guild", {Value("聚义厅")});
    auto* guild = game::GuildController::instance();
    ASSERT_TRUE(until([&] { return guild->getBaseInfo() != nullptr; }, 10));
    ASSERT_TRUE(until([&] { return game::GuildController::getUserGuildID() > 0; }, 10));
  }
};

TEST_F(ActivityRoadTest, HallJoinScoreRankingsEndAndTheLivenessChest) {
  ASSERT_NO_FATAL_FAILURE(bootIntoWorld());
  worldBossHoursAroundNow();
  ASSERT_TRUE(acts.openNow(Activities::kWorldBossRow, 600));

  // The main screen's activity button opens the hall on its daily page.
  qv::Widget* act = host.find("actBtn");
  ASSERT_NE(act, nullptr);
  if (!act->isVisible()) {
    ASSERT_TRUE(tap("menu"));
  }
  ASSERT_TRUE(until([&] { return host.find("actBtn")->isVisible(); }, 10));
  ASSERT_TRUE(tap("actBtn"));
  ASSERT_TRUE(until([&] { return opened("activehallBaseView"); }, 10)) << "no hall";
  ASSERT_TRUE(until([&] { return opened("activityNew"); }, 10)) << "no daily page";
  ASSERT_NE(host.find("activityNew/item7"), nullptr);
  EXPECT_EQ(host.find("activityNew/item7")->getIntParam("index"), 7) << "the seventh chest claims tier 7";

  // The limited-time page: the world boss runs; its way in takes the player there.
  ASSERT_TRUE(tap("pageRBtn2"));
  ASSERT_TRUE(until([&] { return bossRow() > 0; }, 10));
  // Every timed row the hall lists for this role has its line, more than the page holds; the list scrolls to the last.
  const size_t tableRows = ConfigManager::getActivityShowData(game::activehallConst::Activity_Type_Limit).size();
  ASSERT_GT(tableRows, 6u);
  ASSERT_EQ(limitPage()->rows().size(), tableRows);
  for (size_t i = 1; i <= tableRows; ++i) {
    const std::string line = "activityNewLimit/row" + std::to_string(i);
    ASSERT_NE(host.find(line), nullptr) << line;
    EXPECT_TRUE(host.find(line)->isVisible()) << line;
    EXPECT_EQ(text(line + "/name"), limitPage()->rows()[i - 1].name) << line;
  }
  auto* list = dynamic_cast<qv::ScrollView*>(host.find("activityNewLimit/rowList"));
  ASSERT_NE(list, nullptr);
  EXPECT_GT(list->getMaxOffset(), 0.f) << "the rows beyond the page are reached by scrolling";
  EXPECT_FLOAT_EQ(list->getScrollOffset(), 0.f) << "the running rows come first, at the top";
  for (const std::string& fault :
       qv::layoutFaults(*core::UI::instance().getOpenedUI("activehallBaseView")->ui(), qv::WidgetManager::getSingleton().getScreenSize()))
    ADD_FAILURE() << fault;
  const std::string row = "activityNewLimit/row" + std::to_string(bossRow());
  EXPECT_EQ(host.find(row + "/state")->getText(), "已开始");
  // Chosen, its prizes show as item tiles in the detail, drawn as the items' icons.
  ASSERT_NO_FATAL_FAILURE(chooseRow(Activities::kWorldBossRow));
  EXPECT_TRUE(host.find("activityNewLimit/pic_6/award1")->isVisible());
  EXPECT_TRUE(host.find("activityNewLimit/pic_6/award2")->isVisible());
  const int64_t firstPrize =
      ConfigManager::getActivityShowDataById(Activities::kWorldBossRow, 1).get("prize_item").get(int64_t{1}).asInt();
  EXPECT_EQ(host.find("activityNewLimit/pic_6/award1/icon")->getPicture(), core::AwardFormats::getItemIcon(firstPrize));
  EXPECT_FALSE(host.find("activityNewLimit/pic_6/award1/icon")->getPicture().empty());
  server.clearReceived();
  ASSERT_TRUE(tap("activityNewLimit/gotoBtn"));
  EXPECT_FALSE(opened("activehallBaseView")) << "the way in closes the hall";
  ASSERT_TRUE(realTime([&] { return mapOfRole() == Activities::kWorldBossMap && curMap() == Activities::kWorldBossMap; },
                       10))
      << "not on the world boss's map";
  EXPECT_EQ(server.count("teleport_event"), 1u) << "one press, one request";

  // The panel under the task panel; the automatic fight scores.
  auto* fb = game::fubenController::instance();
  ASSERT_TRUE(until([&] { return fb->currentPanel() != nullptr; }, 10)) << "no world boss panel";
  auto* panel = dynamic_cast<game::mainBossPanel*>(fb->currentPanel());
  ASSERT_NE(panel, nullptr);
  // The boss counter the map sends, the inspirations' prices, the first place's two rewards.
  ASSERT_TRUE(until([&] { return host.find("mainBossPanel/bossNum")->getText() == std::to_string(panel->counter()); }, 5))
      << host.find("mainBossPanel/bossNum")->getText();
  EXPECT_EQ(host.find("mainBossPanel/wt3/lab_jb")->getText(), std::to_string(Activities::kInspireCoins));
  EXPECT_EQ(host.find("mainBossPanel/wt3/lab_yb")->getText(), std::to_string(Activities::kInspireIngots));
  for (const char* tile : {"mainBossPanel/item1", "mainBossPanel/item2"}) {
    ASSERT_TRUE(host.find(tile)->isVisible()) << tile;
    EXPECT_FALSE(host.find(std::string(tile) + "/icon")->getPicture().empty()) << tile;
  }
  EXPECT_EQ(host.find("mainBossPanel/item1/count")->getText(), "x3");
  ASSERT_TRUE(realTime([&] { return panel->score() >= Activities::kScorePerKill; }, 60)) << "nothing scored";
  EXPECT_EQ(panel->score(), acts.score(roadRole));
  ASSERT_TRUE(until([&] { return host.find("mainBossPanel/s_myHeart")->getText().find("(第1名)") != std::string::npos; }, 10))
      << host.find("mainBossPanel/s_myHeart")->getText();
  // The field marks its first places beside their names: the player leads.
  ASSERT_TRUE(until([&] {
    auto* sv = scene::SceneView::instance();
    auto* me = sv ? sv->getMainPlayer() : nullptr;
    scene::TitleRo* t = me ? me->title() : nullptr;
    qv::Widget* mark = t ? t->getRankTag() : nullptr;
    return mark && mark->isVisible() && mark->getPicture() == "title_rank_1.png";
  }, 10)) << "no place mark beside the leader's name";

  // An inspiration for coins: the server takes its price.
  server.withWorld([&](gameserver::World& w) {
    if (auto* p = w.mutablePlayerByRole(roadRole)) p->money = Activities::kInspireCoins + 1000;
  });
  ASSERT_TRUE(tap("mainBossPanel/ybBtn"));
  ASSERT_TRUE(until([&] { return host.find("mainBossPanel/valueyb")->getText() == "5b"; }, 10));
  int64_t coins = -1;
  server.withWorld([&](gameserver::World& w) { coins = w.playerByRole(roadRole)->money; });
  // The fight's copper drops keep coming in beside the price taken.
  EXPECT_GE(coins, 1000);
  EXPECT_LT(coins, Activities::kInspireCoins);

  // The live rank window lists the player.
  ASSERT_TRUE(tap("mainBossPanel/rankBtn"));
  ASSERT_TRUE(until([&] { return opened("mainActivityRank"); }, 10));
  auto* live = dynamic_cast<game::mainActivityRank*>(core::UI::instance().getOpenedUI("mainActivityRank"));
  ASSERT_NE(live, nullptr);
  EXPECT_EQ(host.find("mainActivityRank/lblTitle")->getText(), "velkarnBOSS排行榜");
  ASSERT_TRUE(until([&] { return live->ownPlace() == 1 && !live->shown().empty(); }, 10));
  EXPECT_EQ(live->shown().front().id, roadRole);

  // The end: the final ranking, then the way back to the town.
  acts.endNow(Activities::kWorldBossRow);
  ASSERT_TRUE(until([&] { return opened("fubenRankView"); }, 20)) << "no end-of-activity ranking";
  EXPECT_FALSE(opened("mainActivityRank"));
  auto* final = dynamic_cast<game::fubenRankView*>(core::UI::instance().getOpenedUI("fubenRankView"));
  ASSERT_NE(final, nullptr);
  EXPECT_TRUE(until([&] { return final->ownPlace() == 1; }, 10));
  EXPECT_FALSE(host.find("fubenRankView/reward1")->getText().empty()) << "the first place's reward";
  for (const std::string& fault : qv::layoutFaults(*final->ui(), qv::WidgetManager::getSingleton().getScreenSize()))
    ADD_FAILURE() << fault;
  // The reward's tile shows its icon; a tap on it opens the item's tip.
  ASSERT_TRUE(host.find("fubenRankView/s_item1")->isVisible());
  EXPECT_FALSE(host.find("fubenRankView/s_item1")->getPicture().empty());
  ASSERT_TRUE(tap("fubenRankView/s_item1"));
  EXPECT_TRUE(until([&] { return opened("TipItemView"); }, 5)) << "no tip of the reward";
  core::UI::instance().close("TipItemView");
  ASSERT_TRUE(tap("fubenRankView/btnClose"));
  ASSERT_TRUE(realTime([&] { return mapOfRole() == kTown && curMap() == kTown; }, 15)) << "not moved back";
  EXPECT_TRUE(until([&] { return fb->currentPanel() == nullptr; }, 10));
  // The town marks no ranking: the place mark stayed on the field.
  EXPECT_TRUE(until([&] {
    auto* sv = scene::SceneView::instance();
    auto* me = sv ? sv->getMainPlayer() : nullptr;
    scene::TitleRo* t = me ? me->title() : nullptr;
    return t && (!t->getRankTag() || !t->getRankTag()->isVisible());
  }, 5)) << "the field's place mark followed the player into the town";

  // The entry earned liveness: the first chest is claimed on the daily page.
  auto* bagCtrl = game::BagController::instance();
  const int64_t before = bagCtrl->getItemCount(kChestItem);
  ASSERT_TRUE(tap("actBtn"));
  ASSERT_TRUE(until([&] { return opened("activityNew"); }, 10));
  ASSERT_TRUE(until([&] { return host.find("activityNew/s_curValue")->getText() == "20"; }, 10));
  server.clearReceived();
  ASSERT_TRUE(tap("activityNew/item1"));
  ASSERT_TRUE(until([&] { return bagCtrl->getItemCount(kChestItem) == before + 1; }, 10)) << "the chest's item";
  ASSERT_TRUE(until([&] { return host.find("activityNew/item1/get")->isVisible(); }, 10));
  EXPECT_EQ(server.count("take_active_prize"), 1u);
  // A second press is refused by the client: the chest is claimed.
  ASSERT_TRUE(tap("activityNew/item1"));
  until([] { return false; }, 0.2);
  EXPECT_EQ(server.count("take_active_prize"), 1u);
  EXPECT_EQ(server.module(roadRole, Activities::kLiveness)->ints.at(Activities::kPointsKey + 1), 1);
}

TEST_F(ActivityRoadTest, TheGuildEventsShowTheirPanelsAndTheRealmIsLeftWithTheGuild) {
  ASSERT_NO_FATAL_FAILURE(bootIntoWorld());
  ASSERT_NO_FATAL_FAILURE(foundGuild());
  auto* fb = game::fubenController::instance();

  // The gathering: each kill is a chest, the player's and the guild's points.
  ASSERT_NO_FATAL_FAILURE(openAndJoin(Activities::kGatherRow, Activities::kGatherMap));
  ASSERT_TRUE(until([&] { return dynamic_cast<game::mainBPCJPanel*>(fb->currentPanel()) != nullptr; }, 5));
  game::AIController::setAIState(game::AI_STATA_KILLLMONSTER);
  ASSERT_TRUE(realTime([&] { return host.find("mainBPCJPanel/s_name1")->getText().rfind("聚义厅 ", 0) == 0; }, 60))
      << "the guild's place line: " << host.find("mainBPCJPanel/s_name1")->getText();
  ASSERT_TRUE(until([&] { return host.find("mainBPCJPanel/s_name4")->getText().find("(第1名)") != std::string::npos; }, 5))
      << host.find("mainBPCJPanel/s_name4")->getText();
  game::AIController::setAIState(game::AI_STATA_NONE);
  EXPECT_GE(acts.score(roadRole), 0);
  ASSERT_TRUE(tap("mainBPCJPanel/lookMoreBtn"));
  ASSERT_TRUE(until([&] { return opened("mainActivityRank"); }, 3));
  core::UI::instance().close("mainActivityRank");
  ASSERT_TRUE(tap("mainBPCJPanel/exitBtn"));
  ASSERT_TRUE(realTime([&] { return mapOfRole() == kTown && curMap() == kTown; }, 10)) << "not out of the gathering";
  EXPECT_TRUE(until([&] { return fb->currentPanel() == nullptr; }, 3));

  // The flag capture: nobody holds a flag yet, the guild has no place.
  ASSERT_NO_FATAL_FAILURE(openAndJoin(Activities::kFlagRow, Activities::kFlagMap));
  ASSERT_TRUE(until([&] { return dynamic_cast<game::mainBPDQPanel*>(fb->currentPanel()) != nullptr; }, 5));
  ASSERT_TRUE(until([&] { return host.find("mainBPDQPanel/s_guild_rank")->getText() == "(未上榜)"; }, 5));
  EXPECT_EQ(host.find("mainBPDQPanel/s_flag_1")->getText(), "");
  EXPECT_EQ(host.find("mainBPDQPanel/s_btn_go_1")->getText(), "前往");
  ASSERT_TRUE(tap("mainBPDQPanel/exitBtn"));
  ASSERT_TRUE(realTime([&] { return mapOfRole() == kTown && curMap() == kTown; }, 10)) << "not out of the flag capture";
  // The guild window's war page takes the player there again, and makes way.
  server.clearReceived();
  game::TransportUtil::instance().split_event_by_str("@use,3,1302,2");
  ASSERT_TRUE(until([&] { return opened("GuildFightView"); }, 3));
  ASSERT_TRUE(tap("GuildFightView/row2/s_btn_enter"));
  ASSERT_TRUE(realTime([&] { return mapOfRole() == Activities::kFlagMap && curMap() == Activities::kFlagMap; }, 10))
      << "the war page's button did not lead to the flag capture";
  EXPECT_EQ(server.count("enter_guild_ctf"), 1u);
  EXPECT_EQ(server.count("teleport_event"), 0u);
  EXPECT_FALSE(opened("GuildViewBase"));
  ASSERT_TRUE(until([&] { return dynamic_cast<game::mainBPDQPanel*>(fb->currentPanel()) != nullptr; }, 5));
  ASSERT_TRUE(tap("mainBPDQPanel/exitBtn"));
  ASSERT_TRUE(realTime([&] { return mapOfRole() == kTown && curMap() == kTown; }, 10)) << "not out of the flag capture";

  // The secret realm at the guild's level; dissolving the guild there takes the player out, with one request.
  ASSERT_NO_FATAL_FAILURE(openAndJoin(Activities::kRealmRow, Activities::kRealmMap));
  ASSERT_TRUE(until([&] { return dynamic_cast<game::mainBPMJPanel*>(fb->currentPanel()) != nullptr; }, 5));
  ASSERT_TRUE(until([&] { return host.find("mainBPMJPanel/s_cur_num")->getText() == "1/10"; }, 5));
  EXPECT_EQ(host.find("mainBPMJPanel/s_mj_level")->getText(), "1");
  EXPECT_TRUE(host.find("mainBPMJPanel/icon")->isGrey()) << "nothing to claim yet";
  server.clearReceived();
  core::Network::instance().sendMsg("guild_dissolve", {});
  ASSERT_TRUE(realTime([&] { return mapOfRole() == kTown && curMap() == kTown; }, 10)) << "not out of the realm";
  EXPECT_EQ(server.count("leave_map"), 1u);
}

// The sun temple and the holy-spirit war, open to every player: each panel on its map, fed by the stand-in.
TEST_F(ActivityRoadTest, TheTempleAndTheHolySpiritWarShowTheirPanels) {
  ASSERT_NO_FATAL_FAILURE(bootIntoWorld());
  auto* fb = game::fubenController::instance();
  ASSERT_NO_FATAL_FAILURE(openAndJoin(Activities::kTempleRow, Activities::kTempleMap));
  ASSERT_TRUE(until([&] { return dynamic_cast<game::mainZhuRiPanel*>(fb->currentPanel()) != nullptr; }, 5));
  ASSERT_TRUE(until([&] { return host.find("mainZhuRiPanel/monsterNum/num")->getText() == "1/6"; }, 5));
  game::AIController::setAIState(game::AI_STATA_KILLLMONSTER);
  ASSERT_TRUE(realTime([&] { return host.find("mainZhuRiPanel/monsterRelease/num")->getText() == "11/12"; }, 60))
      << "a boss of the first wave down: " << host.find("mainZhuRiPanel/monsterRelease/num")->getText();
  game::AIController::setAIState(game::AI_STATA_NONE);
  ASSERT_TRUE(tap("mainZhuRiPanel/exitBtn"));
  ASSERT_TRUE(realTime([&] { return mapOfRole() == kTown && curMap() == kTown; }, 10)) << "not out of the temple";

  ASSERT_NO_FATAL_FAILURE(openAndJoin(Activities::kSpiritRow, Activities::kSpiritMap));
  ASSERT_TRUE(until([&] { return dynamic_cast<game::mainShengLingPanel*>(fb->currentPanel()) != nullptr; }, 5));
  auto* spirit = dynamic_cast<game::mainShengLingPanel*>(fb->currentPanel());
  ASSERT_TRUE(until([&] { return spirit->secondsLeft() > 600; }, 5)) << "the claim phase follows the fight";
  game::AIController::setAIState(game::AI_STATA_KILLLMONSTER);
  ASSERT_TRUE(realTime([&] { return host.find("mainShengLingPanel/s_name4")->getText() != "0"; }, 60)) << "no points";
  EXPECT_EQ(host.find("mainShengLingPanel/s_name5")->getText(), "第1名");
  game::AIController::setAIState(game::AI_STATA_NONE);
  EXPECT_TRUE(until([&] { return host.find("mainShengLingPanel/s_lz_bg")->isVisible(); }, 5)) << "the streak";
  auto serverPoints = [&] {
    int64_t points = 0;
    server.withWorld([&](gameserver::World&) { points = acts.lockedScoreIn(Activities::kSpiritRow, roadRole); });
    return points;
  };
  EXPECT_TRUE(until([&] { return host.find("mainShengLingPanel/s_name4")->getText() == std::to_string(serverPoints()); }, 5))
      << "the server's points " << serverPoints();
}

// The gathering: each kill is a chest the player carries; the hand-in button
// walks him to the hand-in character, whose window takes the chests for
// more points to him and his guild.
TEST_F(ActivityRoadTest, TheGatheringsHandInButtonLeadsToItsCharacterWhoTakesTheChests) {
  ASSERT_NO_FATAL_FAILURE(bootIntoWorld());
  ASSERT_NO_FATAL_FAILURE(foundGuild());
  auto* fb = game::fubenController::instance();
  ASSERT_NO_FATAL_FAILURE(openAndJoin(Activities::kGatherRow, Activities::kGatherMap));
  ASSERT_TRUE(until([&] { return dynamic_cast<game::mainBPCJPanel*>(fb->currentPanel()) != nullptr; }, 10));
  ASSERT_TRUE(game::mainBPCJPanel::handInOf(Activities::kGatherMap).has_value()) << "the map's hand-in row";
  auto* scene = game::SceneController::instance();
  auto gatherScore = [&] {
    int64_t points = 0;
    server.withWorld([&](gameserver::World&) { points = acts.lockedScoreIn(Activities::kGatherRow, roadRole); });
    return points;
  };
  // The fight gives a chest to carry.
  game::AIController::setAIState(game::AI_STATA_KILLLMONSTER);
  ASSERT_TRUE(realTime([&] {
    auto me = scene->getMainPlayerVo();
    return me && me->getStatusInfo(static_cast<int>(Activities::kChestStatus)) != nullptr;
  }, 60)) << "no chest carried";
  // The carrier shows the chest marker over his head until he hands the chests in.
  auto boxShown = [&] {
    scene::MainPlayerSo* me = scene::SceneView::instance() ? scene::SceneView::instance()->getMainPlayer() : nullptr;
    qv::Widget* row = me && me->title() ? me->title()->getRow(scene::TitleRo::Box) : nullptr;
    return row && row->isVisible();
  };
  EXPECT_TRUE(until(boxShown, 3)) << "no chest marker over the carrier";
  game::AIController::setAIState(game::AI_STATA_NONE);
  ASSERT_TRUE(realTime([&] { return scene->view()->mainPlayerIsIdle(); }, 10)) << "still fighting";
  const int64_t before = gatherScore();
  server.clearReceived();
  ASSERT_TRUE(tap("mainBPCJPanel/auto_rec"));
  ASSERT_TRUE(realTime([&] { return opened("npcShenYiView"); }, 30))
      << "never reached the hand-in character: " << server.count("trigger_npc") << " talks, moving "
      << scene->view()->mainPlayerIsMoving() << " client at " << scene->getMainPlayerVo()->getPosition().x << ","
      << scene->getMainPlayerVo()->getPosition().y << " npc pixel "
      << MapUtil::getPixelByGrid(230, 20, 4).value_or(core::Point{}).x << ","
      << MapUtil::getPixelByGrid(230, 20, 4).value_or(core::Point{}).y << " server at "
      << (server.placeOf(roadRole) ? server.placeOf(roadRole)->x : -1) << ","
      << (server.placeOf(roadRole) ? server.placeOf(roadRole)->y : -1);
  bool talked = false;
  for (const auto& r : server.received("trigger_npc"))
    talked = talked || (!r.args.empty() && r.args[0].asInt() == Activities::kHandInNpc);
  EXPECT_TRUE(talked);
  ASSERT_TRUE(until([&] { return host.find("npcShenYiView/group3/btnRecover") && host.find("npcShenYiView/group3/btnRecover")->isVisible(); }, 10));
  ASSERT_TRUE(tap("npcShenYiView/group3/btnRecover"));
  ASSERT_TRUE(until([&] { return gatherScore() >= before + Activities::kScorePerKill; }, 10))
      << "the chests not taken: " << before << " -> " << gatherScore() << " events " << server.count("task_event")
      << " offers " << game::HudController::instance()->model().getCurEvents().size() << " window "
      << opened("npcShenYiView") << " tip "
      << (game::TipController::instance().tips().empty() ? "" : game::TipController::instance().tips().back());
  EXPECT_EQ(mapOfRole(), Activities::kGatherMap);
  EXPECT_TRUE(until([&] { return !boxShown(); }, 3)) << "the chest marker outlived the hand-in";
  ASSERT_TRUE(until([&] { return host.find("mainBPCJPanel/s_name4")->getText().rfind(std::to_string(gatherScore()), 0) == 0; }, 10))
      << host.find("mainBPCJPanel/s_name4")->getText();
  // Handed in: a second hand-in is refused by the server.
  core::Network::instance().sendMsg("trigger_npc", {Value(Activities::kHandInNpc)});
  until([] { return false; }, 0.3);
  core::Network::instance().sendMsg("task_event", {Value(int64_t{1})});
  EXPECT_TRUE(until([&] { return tipShown("您暂时没有宝箱可提交"); }, 10));
}

// The temple's bosses give their killer a rare item to hold: it shows over the
// player's head with its countdown and becomes his at the end of the hold.
TEST_F(ActivityRoadTest, TheTemplesPickUpsShowOverTheHolderAndEndInTheBag) {
  ASSERT_NO_FATAL_FAILURE(bootIntoWorld());
  auto* fb = game::fubenController::instance();
  ASSERT_NO_FATAL_FAILURE(openAndJoin(Activities::kTempleRow, Activities::kTempleMap));
  ASSERT_TRUE(until([&] { return dynamic_cast<game::mainZhuRiPanel*>(fb->currentPanel()) != nullptr; }, 10));
  auto* temple = dynamic_cast<game::mainZhuRiPanel*>(fb->currentPanel());
  auto* scene = game::SceneController::instance();
  game::AIController::setAIState(game::AI_STATA_KILLLMONSTER);
  ASSERT_TRUE(realTime([&] { return temple->pickUps().count(roadRole) && temple->pickUps().at(roadRole).size() > 0; },
                       60))
      << "no pick-up record for the killer";
  game::AIController::setAIState(game::AI_STATA_NONE);
  const int64_t prize = ConfigManager::getActivityShowDataById(11, 1).get("prize_item").get(int64_t{1}).asInt();
  ASSERT_TRUE(until([&] {
    auto me = scene->getMainPlayerVo();
    return me && me->getZRSDAwardData().size() >= 1;
  }, 10)) << "nothing over the player's head";
  EXPECT_EQ(scene->getMainPlayerVo()->getZRSDAwardData().get(int64_t{1}).get("itemType").asInt(), prize);
  EXPECT_GT(scene->getMainPlayerVo()->getZRSDAwardData().get(int64_t{1}).get("time").asInt(), 0);

  // The hold ends: the item is the player's and the row over the head goes.
  auto* bagCtrl = game::BagController::instance();
  const int64_t before = bagCtrl->getItemCount(prize);
  server.setClockMillis(server.clockMillis() + Activities::kHoldMs * 2);
  ASSERT_TRUE(until([&] { return scene->getMainPlayerVo()->getZRSDAwardData().size() == 0; }, 10)) << "still held";
  EXPECT_TRUE(until([&] { return bagCtrl->getItemCount(prize) > before; }, 10)) << "the held item not given";
}

// The holy-spirit war's claim phase: the spirits carry the names of the
// players of their places, the claim button leads the first place to his
// spirit, whose dialogue claims it; the button goes once it has its owner,
// and a second claim is refused.
TEST_F(ActivityRoadTest, TheHolySpiritsAreNamedAndClaimedAfterTheWar) {
  ASSERT_NO_FATAL_FAILURE(bootIntoWorld());
  auto* fb = game::fubenController::instance();
  auto* scene = game::SceneController::instance();
  ASSERT_NO_FATAL_FAILURE(openAndJoin(Activities::kSpiritRow, Activities::kSpiritMap));
  ASSERT_TRUE(until([&] { return dynamic_cast<game::mainShengLingPanel*>(fb->currentPanel()) != nullptr; }, 10));
  auto* spirit = dynamic_cast<game::mainShengLingPanel*>(fb->currentPanel());
  game::AIController::setAIState(game::AI_STATA_KILLLMONSTER);
  ASSERT_TRUE(realTime([&] { return spirit->ownPlace() == 1; }, 60)) << "no place";
  game::AIController::setAIState(game::AI_STATA_NONE);
  const std::string plain = ConfigManager::getConfig("NpcData", Value(int64_t{98001})).get("name").toText();
  ASSERT_TRUE(until([&] { return scene->npcShownName(98001) == plain; }, 10)) << "the spirit not drawn";
  EXPECT_FALSE(host.find("mainShengLingPanel/getBtn")->isVisible()) << "no claim during the fight";

  // The fight ends: the claim phase.
  acts.endNow(Activities::kSpiritRow);
  const std::string me = game::MainPlayData::instance().playerName.toText();
  ASSERT_TRUE(until([&] { return scene->npcShownName(98001) == plain + "(" + me + ")"; }, 10))
      << scene->npcShownName(98001);
  const std::string second = ConfigManager::getConfig("NpcData", Value(int64_t{98002})).get("name").toText();
  EXPECT_EQ(scene->npcShownName(98002), second) << "no second place, no new name";
  ASSERT_TRUE(until([&] { return host.find("mainShengLingPanel/getBtn")->isVisible(); }, 10));
  EXPECT_TRUE(until([&] { return spirit->secondsLeft() <= game::mainShengLingPanel::kClaimPhase; }, 10));
  EXPECT_EQ(mapOfRole(), Activities::kSpiritMap) << "the claim phase keeps the players";

  // The claim: the walk to the first spirit, its dialogue, its claim.
  ASSERT_TRUE(tap("mainShengLingPanel/getBtn"));
  ASSERT_TRUE(realTime([&] { return opened("shenglingGet"); }, 30)) << "the spirit's dialogue never opened";
  EXPECT_EQ(host.get("shenglingGet/s_name").getPicture(), "hero_title_name_1.png") << "the first spirit's title";
  ASSERT_TRUE(tap("shenglingGet/getBtn1"));
  ASSERT_TRUE(until([&] { return spirits.holders().count(1) && spirits.holders().at(1).roleId == roadRole; }, 10))
      << "the server gave no spirit";
  EXPECT_TRUE(until([&] { return !host.find("mainShengLingPanel/getBtn")->isVisible(); }, 10))
      << "the claim button stays after the claim";

  // The spirit is taken: a second claim is refused with its text.
  core::Network::instance().sendMsg("trigger_npc", {Value(int64_t{98001})});
  ASSERT_TRUE(until([&] { return server.count("trigger_npc") >= 2; }, 10));
  until([] { return false; }, 0.3);
  core::Network::instance().sendMsg("task_event", {Value(int64_t{1})});
  EXPECT_TRUE(until([&] {
    const auto t = game::TipController::instance().tips();
    return std::find(t.begin(), t.end(), "此圣灵已被领取") != t.end();
  }, 10));
  for (int n = 2; n <= 6; ++n) EXPECT_NE(spirits.holders().count(n) ? spirits.holders().at(n).roleId : 0, roadRole);
}

// The ancient battlefield: the first floor's points against the way up, the
// guide's refusal below 500 and the way up above it; the floor boss's link
// and its kill; the hub's beasts and the portal to one; the beast's floor,
// its kill and its return count, which the hub shows too.
TEST_F(ActivityRoadTest, TheAncientBattlefieldIsClimbedWithPointsAndItsBeastsCountDown) {
  using gameserver::Battlefield;
  ASSERT_NO_FATAL_FAILURE(bootIntoWorld());
  auto* fb = game::fubenController::instance();
  hoursAroundNow(Battlefield::kRow);
  ASSERT_TRUE(battle.openNow(900));
  ASSERT_NO_FATAL_FAILURE(joinFromTheHall(Battlefield::kRow, Battlefield::kFirstFloor));
  ASSERT_TRUE(until([&] { return dynamic_cast<game::mainShangguZC*>(fb->currentPanel()) != nullptr; }, 10));
  ASSERT_TRUE(until([&] { return text("mainShangguZC/jifen") == "0/500"; }, 10)) << text("mainShangguZC/jifen");
  EXPECT_NE(text("mainShangguZC/desc").find(core::Common::lang(game::shangguFloors::kDescText)), std::string::npos);
  const Value boss1 = game::shangguFloors::bossOf(Battlefield::kFirstFloor);
  const std::string bossName = ConfigManager::getMonster(boss1.get("monsterId")).get("name").toText();
  EXPECT_NE(text("mainShangguZC/boss1").find(bossName), std::string::npos) << text("mainShangguZC/boss1");
  EXPECT_EQ(text("mainShangguZC/boss1").find("已击杀"), std::string::npos);
  for (const std::string& fault : qv::layoutFaults(*fb->currentPanel()->ui(), qv::WidgetManager::getSingleton().getScreenSize()))
    ADD_FAILURE() << fault;

  // Below 500 points the guide refuses the way up.
  ASSERT_TRUE(tap("mainShangguZC/nextBtn"));
  ASSERT_NO_FATAL_FAILURE(chooseInDialogue());
  ASSERT_TRUE(until([&] { return tipShown("本层积分不足500，无法前往下一层"); }, 10));
  EXPECT_EQ(mapOfRole(), Battlefield::kFirstFloor);
  if (opened("activeEnter")) core::UI::instance().close("activeEnter");

  // The boss's link walks to it and fights: its kill shows on the line.
  ASSERT_NO_FATAL_FAILURE(tapLink("mainShangguZC/boss1", std::to_string(boss1.get("monsterId").asInt())));
  ASSERT_TRUE(realTime([&] { return text("mainShangguZC/boss1").find("已击杀") != std::string::npos; }, 90))
      << "the boss never fell: " << text("mainShangguZC/boss1");
  auto* floor = dynamic_cast<game::mainShangguZC*>(fb->currentPanel());
  ASSERT_NE(floor, nullptr);
  EXPECT_TRUE(floor->bossDead());

  // The floor's monsters give the rest of the points.
  game::AIController::setAIState(game::AI_STATA_KILLLMONSTER);
  ASSERT_TRUE(realTime([&] { return battle.points(roadRole, Battlefield::kFirstFloor) >= Battlefield::kPointsUp; }, 120))
      << "points " << battle.points(roadRole, Battlefield::kFirstFloor);
  game::AIController::setAIState(game::AI_STATA_NONE);
  ASSERT_TRUE(until([&] { return floor->points() >= Battlefield::kPointsUp; }, 10));
  EXPECT_EQ(text("mainShangguZC/jifen"), std::to_string(floor->points()) + "/500");
  ASSERT_TRUE(tap("mainShangguZC/nextBtn"));
  ASSERT_NO_FATAL_FAILURE(chooseInDialogue());
  ASSERT_TRUE(realTime([&] { return mapOfRole() == Battlefield::kFirstFloor + 1 && curMap() == Battlefield::kFirstFloor + 1; }, 15))
      << "not on the second floor";
  ASSERT_TRUE(until([&] { return text("mainShangguZC/jifen") == "0/500"; }, 10)) << "the second floor's own points";
  EXPECT_NE(text("mainShangguZC/boss1").find(
                ConfigManager::getMonster(game::shangguFloors::bossOf(Battlefield::kFirstFloor + 1).get("monsterId"))
                    .get("name")
                    .toText()),
            std::string::npos);

  // The hub (the climb to it stands in for the floors between): four beasts, all standing.
  ASSERT_TRUE(battle.moveTo(roadRole, Battlefield::kHub));
  ASSERT_TRUE(realTime([&] { return curMap() == Battlefield::kHub; }, 15));
  ASSERT_TRUE(until([&] { return dynamic_cast<game::mainShangguZC2*>(fb->currentPanel()) != nullptr; }, 10));
  for (int i = 1; i <= 4; ++i)
    ASSERT_TRUE(until([&] { return text("mainShangguZC2/boss" + std::to_string(i)).find("(已刷新)") != std::string::npos; }, 10))
        << i << ": " << text("mainShangguZC2/boss" + std::to_string(i));
  for (const std::string& fault : qv::layoutFaults(*fb->currentPanel()->ui(), qv::WidgetManager::getSingleton().getScreenSize()))
    ADD_FAILURE() << fault;

  // The first beast's link leads to its portal, which takes the player there.
  ASSERT_NO_FATAL_FAILURE(tapLink("mainShangguZC2/boss1", std::to_string(Battlefield::kFirstBeast)));
  ASSERT_NO_FATAL_FAILURE(chooseInDialogue());
  ASSERT_TRUE(realTime([&] { return curMap() == Battlefield::kFirstBeast; }, 15)) << "not on the beast's map";
  ASSERT_TRUE(until([&] { return dynamic_cast<game::mainShangguZC3*>(fb->currentPanel()) != nullptr; }, 10));
  auto* beast = dynamic_cast<game::mainShangguZC3*>(fb->currentPanel());
  EXPECT_FALSE(beast->widget("boss2")->isVisible()) << "one beast a floor";
  ASSERT_TRUE(until([&] { return beast->widget("boss1")->getText().find("(已刷新)") != std::string::npos; }, 10));
  const Value beastRow = game::shangguFloors::bossOf(Battlefield::kFirstBeast);
  // The beast floor wears the hub's skin, whose root keeps the skin's name.
  ASSERT_NO_FATAL_FAILURE(tapLink("mainShangguZC2/boss1", std::to_string(Battlefield::kFirstBeast)));
  ASSERT_TRUE(realTime([&] { return beast->bossDead(); }, 90)) << "the beast never fell";
  EXPECT_NE(beast->widget("boss1")->getText().find("(已击杀)"), std::string::npos);
  ASSERT_TRUE(until([&] { return beast->widget("refreshTxt")->getText().find("刷新时间：") != std::string::npos; }, 10));
  const int64_t relive = ConfigManager::getMonster(beastRow.get("monsterId")).get("relive_secs").asInt();
  EXPECT_LE(beast->pending().value_or(0), relive);
  EXPECT_GT(beast->pending().value_or(0), relive - 30);
  game::AIController::setAIState(game::AI_STATA_NONE);

  // Back on the hub: the beast's line shows its kill and the count to its return.
  ASSERT_TRUE(battle.moveTo(roadRole, Battlefield::kHub));
  ASSERT_TRUE(realTime([&] { return curMap() == Battlefield::kHub; }, 15));
  ASSERT_TRUE(until([&] { return dynamic_cast<game::mainShangguZC2*>(fb->currentPanel()) != nullptr; }, 10));
  auto* hub = dynamic_cast<game::mainShangguZC2*>(fb->currentPanel());
  ASSERT_TRUE(until([&] { return text("mainShangguZC2/boss1").find("(已击杀)") != std::string::npos; }, 10))
      << text("mainShangguZC2/boss1");
  EXPECT_NE(text("mainShangguZC2/boss2").find("(已刷新)"), std::string::npos);
  EXPECT_TRUE(hub->pending(Battlefield::kFirstBeast).has_value());
  EXPECT_TRUE(hub->ticking());
  EXPECT_NE(text("mainShangguZC2/refreshTxt").find("刷新时间："), std::string::npos);
}

// The stand-in refuses a way in while the activity is closed and a chest not reached.
TEST_F(ActivityRoadTest, ClosedActivityAndUnreachedChestAreRefused) {
  // The server's clock stands at 08:00 of today, outside the world boss's hours.
  server.setClockMillis(apptest::eightOClockOf(server.clockMillis()));
  ASSERT_NO_FATAL_FAILURE(bootIntoWorld());
  ASSERT_FALSE(acts.isOpen(Activities::kWorldBossRow));
  server.clearReceived();
  core::Network::instance().sendMsg("teleport_event", {Value(Activities::kWorldBossTeleport)});
  core::Network::instance().sendMsg("take_active_prize", {Value(int64_t{2})});
  ASSERT_TRUE(until([&] { return server.count("take_active_prize") == 1; }, 5));
  until([] { return false; }, 0.5);
  EXPECT_NE(mapOfRole(), Activities::kWorldBossMap);
  // The guild's events take guild members only.
  ASSERT_TRUE(acts.openNow(Activities::kRealmRow, 600));
  core::Network::instance().sendMsg("teleport_event", {Value(Activities::kRealmMap)});
  ASSERT_TRUE(until([&] {
    const auto t = game::TipController::instance().tips();
    return std::find(t.begin(), t.end(), "加入行会后才能参加行会活动") != t.end();
  }, 5));
  EXPECT_NE(mapOfRole(), Activities::kRealmMap);
  // The flag capture asked for by name while it is closed: refused, and no code on the screen.
  ASSERT_FALSE(acts.isOpen(Activities::kFlagRow));
  server.clearReceived();
  core::Network::instance().sendMsg("enter_guild_ctf", {});
  ASSERT_TRUE(until([&] { return server.count("enter_guild_ctf") == 1; }, 5));
  until([] { return false; }, 0.5);
  EXPECT_NE(mapOfRole(), Activities::kFlagMap);
  for (const std::string& t : game::TipController::instance().tips()) EXPECT_EQ(t.find("系统错误"), std::string::npos) << t;
  const auto rec = server.module(roadRole, Activities::kLiveness);
  EXPECT_TRUE(!rec || rec->ints.count(Activities::kPointsKey + 2) == 0 || rec->ints.at(Activities::kPointsKey + 2) == 0);
}

}  // namespace

namespace {

// The city-lord's blade: the player stands in the field's safe camp at its
// entry (multiplier 1), scores merit by fighting, and walks onto the centre
// cell of the five (multiplier 5). The passion night battle: the camps'
// re-match countdown and the two drawn statuses at entry, the place and score
// of the fight, and the streak banner every third kill.
TEST_F(ActivityRoadTest, TheBladeAndTheNightBattleShowTheirFields) {
  ASSERT_NO_FATAL_FAILURE(bootIntoWorld());
  auto* fb = game::fubenController::instance();
  ASSERT_NO_FATAL_FAILURE(openAndJoin(Activities::kBladeRow, Activities::kBladeMap));
  ASSERT_TRUE(until([&] { return dynamic_cast<game::mainCZZRPanel*>(fb->currentPanel()) != nullptr; }, 10));
  EXPECT_EQ(text("mainCZZRPanel/mapName"), "城主之刃");
  ASSERT_TRUE(realTime([&] { return text("mainCZZRPanel/timeTxt").find("剩余时间") != std::string::npos; }, 10));
  ASSERT_TRUE(realTime([&] { return text("mainCZZRPanel/multiple") == "1"; }, 10)) << "the entry is in the safe camp";
  for (const std::string& fault : qv::layoutFaults(*fb->currentPanel()->ui(), qv::WidgetManager::getSingleton().getScreenSize()))
    ADD_FAILURE() << fault;
  game::AIController::setAIState(game::AI_STATA_KILLLMONSTER);
  ASSERT_TRUE(realTime([&] { return text("mainCZZRPanel/meritNum") != "0"; }, 60)) << "no merit";
  game::AIController::setAIState(game::AI_STATA_NONE);
  int64_t merit = 0;
  server.withWorld([&](gameserver::World&) { merit = acts.lockedScoreIn(Activities::kBladeRow, roadRole); });
  EXPECT_TRUE(until([&] { return text("mainCZZRPanel/meritNum") == std::to_string(merit); }, 5)) << "the server's merit " << merit;
  EXPECT_NE(text("mainCZZRPanel/expNum"), "0");
  auto* scene = game::SceneController::instance();
  const auto centre = MapUtil::getPixelByGrid(static_cast<int>(Activities::kBladeMap), 36, 35);
  ASSERT_TRUE(centre);
  ASSERT_TRUE(realTime([&] {
    if (!scene->getMainPlayerIsMoving() && !(ownCell() && ownCell()->x == 36 && ownCell()->y == 35))
      scene->mainPlayerMoveTo(static_cast<int>(Activities::kBladeMap), centre->x, centre->y, nullptr);
    return text("mainCZZRPanel/multiple") == "5";
  }, 60)) << "at " << (ownCell() ? ownCell()->x * 100 + ownCell()->y : -1) << " shows " << text("mainCZZRPanel/multiple");
  ASSERT_TRUE(tap("mainCZZRPanel/exitBtn"));
  ASSERT_TRUE(realTime([&] { return mapOfRole() == kTown && curMap() == kTown; }, 10)) << "not out of the field";

  ASSERT_NO_FATAL_FAILURE(openAndJoin(Activities::kNightRow, Activities::kNightMap));
  ASSERT_TRUE(until([&] { return dynamic_cast<game::mainJQYZPanel*>(fb->currentPanel()) != nullptr; }, 10));
  auto* night = dynamic_cast<game::mainJQYZPanel*>(fb->currentPanel());
  EXPECT_EQ(text("mainJQYZPanel/myName"), "勇士");
  ASSERT_TRUE(until([&] { return tipShown("获得状态：金刚护体、神速"); }, 10)) << "the drawn statuses";
  EXPECT_TRUE(host.find("mainJQYZPanel/countBox")->isVisible());
  ASSERT_TRUE(realTime([&] { return tipShown("阵营已重新匹配"); }, 10)) << "the re-match countdown";
  EXPECT_FALSE(host.find("mainJQYZPanel/countBox")->isVisible());
  game::AIController::setAIState(game::AI_STATA_KILLLMONSTER);
  ASSERT_TRUE(realTime([&] { return host.find("mainJQYZPanel/banner")->isVisible(); }, 90)) << "no streak announced";
  EXPECT_EQ(text("mainJQYZPanel/bannerName"), "勇士");
  game::AIController::setAIState(game::AI_STATA_NONE);
  EXPECT_EQ(text("mainJQYZPanel/name1"), "勇士");
  EXPECT_EQ(text("mainJQYZPanel/myPlace"), "1名");
  ASSERT_TRUE(realTime([&] { return !night->bannerRunning(); }, 10)) << "the banner never hid";
  EXPECT_FALSE(host.find("mainJQYZPanel/banner")->isVisible());
  // Leaving with most of the time left shows no final ranking.
  ASSERT_TRUE(tap("mainJQYZPanel/exitBtn"));
  ASSERT_TRUE(realTime([&] { return mapOfRole() == kTown && curMap() == kTown; }, 10));
  EXPECT_FALSE(opened("fubenRankView"));
}

// The skill chests: a silver chest touched in the field is walked to and
// gathered, and the field's counts follow; the diamond carnival counts its
// first wave and its go-to spot walks the player there to fight.
TEST_F(ActivityRoadTest, TheChestsAreGatheredAndTheCarnivalCountsItsWaves) {
  ASSERT_NO_FATAL_FAILURE(bootIntoWorld());
  auto* fb = game::fubenController::instance();
  ASSERT_NO_FATAL_FAILURE(openAndJoin(Activities::kChestRow, Activities::kChestMap));
  ASSERT_TRUE(until([&] { return dynamic_cast<game::mainJNBXPanel*>(fb->currentPanel()) != nullptr; }, 10));
  ASSERT_TRUE(until([&] { return text("mainJNBXPanel/totalNum") == "0/10"; }, 10)) << text("mainJNBXPanel/totalNum");
  EXPECT_EQ(text("mainJNBXPanel/silverLeft"), "3");
  EXPECT_EQ(text("mainJNBXPanel/goldLeft"), "2");
  std::vector<int64_t> chests;
  server.withWorld([&](gameserver::World&) { chests = acts.lockedChests(); });
  ASSERT_EQ(chests.size(), 11u);
  const int64_t silver = chests[6];
  auto* view = scene::SceneView::instance();
  ASSERT_TRUE(until([&] { return view && view->getInteractiveSo(silver) != nullptr; }, 10)) << "the chest is not in the scene";
  // The chest takes a touch once it is drawn.
  ASSERT_TRUE(until([&] {
    scene::InteractiveSo* so = view->getInteractiveSo(silver);
    if (!so || !so->onTouch(Value::table({{"etype", Value(static_cast<long long>(core::Event::Touch_began))}}))) return false;
    so->onTouch(Value::table({{"etype", Value(static_cast<long long>(core::Event::Touch_ended))}}));
    return true;
  }, 10)) << "the chest took no touch";
  ASSERT_TRUE(realTime([&] { return text("mainJNBXPanel/totalNum") == "1/10"; }, 30))
      << "not gathered (" << server.count("active_mapinteractive") << " asked) at "
      << (ownCell() ? ownCell()->x * 100 + ownCell()->y : -1) << " tips "
      << (game::TipController::instance().tips().empty() ? "" : game::TipController::instance().tips().back());
  EXPECT_EQ(text("mainJNBXPanel/gradeNum"), "青铜*0+白银*1+黄金*0");
  EXPECT_EQ(text("mainJNBXPanel/silverLeft"), "2");
  EXPECT_FALSE(game::fubenController::isFullBaoXiang());
  // Nine more make ten: the eleventh chest is refused in the client, and nothing is asked.
  auto touchChest = [&](int64_t id) {
    return until([&] {
      scene::InteractiveSo* so = view->getInteractiveSo(id);
      if (!so || !so->onTouch(Value::table({{"etype", Value(static_cast<long long>(core::Event::Touch_began))}}))) return false;
      so->onTouch(Value::table({{"etype", Value(static_cast<long long>(core::Event::Touch_ended))}}));
      return true;
    }, 10);
  };
  int gathered = 1;
  for (size_t k : {0, 1, 2, 3, 4, 5, 7, 8, 9}) {
    ASSERT_TRUE(touchChest(chests[k])) << "chest " << k << " took no touch";
    ++gathered;
    ASSERT_TRUE(realTime([&] { return text("mainJNBXPanel/totalNum") == std::to_string(gathered) + "/10"; }, 30))
        << "chest " << k << " not gathered: " << text("mainJNBXPanel/totalNum");
  }
  EXPECT_EQ(text("mainJNBXPanel/gradeNum"), "青铜*6+白银*3+黄金*1");
  EXPECT_EQ(text("mainJNBXPanel/goldLeft"), "1");
  EXPECT_TRUE(game::fubenController::isFullBaoXiang());
  const size_t asked = server.count("active_mapinteractive");
  ASSERT_TRUE(touchChest(chests[10]));
  ASSERT_TRUE(realTime([&] { return tipShown("可采集宝箱已达上限"); }, 30)) << "the cap said nothing";
  EXPECT_EQ(server.count("active_mapinteractive"), asked);
  ASSERT_TRUE(tap("mainJNBXPanel/exitBtn"));
  ASSERT_TRUE(realTime([&] { return mapOfRole() == kTown && curMap() == kTown; }, 10));

  ASSERT_NO_FATAL_FAILURE(openAndJoin(Activities::kCarnivalRow, Activities::kCarnivalMap));
  ASSERT_TRUE(until([&] { return dynamic_cast<game::mainYBJLHPanel*>(fb->currentPanel()) != nullptr; }, 10));
  ASSERT_TRUE(until([&] { return text("mainYBJLHPanel/waveNum") == "1/10"; }, 10)) << text("mainYBJLHPanel/waveNum");
  EXPECT_EQ(text("mainYBJLHPanel/killNum"), "0/33");
  game::AIController::setAIState(game::AI_STATA_KILLLMONSTER);
  ASSERT_TRUE(realTime([&] { return text("mainYBJLHPanel/killNum") != "0/33"; }, 60)) << "no kill counted";
  game::AIController::setAIState(game::AI_STATA_NONE);
  ASSERT_TRUE(tap("mainYBJLHPanel/goBtn1"));
  ASSERT_TRUE(realTime([&] {
    const auto c = ownCell();
    return c && std::abs(c->x - 9) <= 2 && std::abs(c->y - 41) <= 2;
  }, 60)) << "not at the first spot: " << (ownCell() ? ownCell()->x * 100 + ownCell()->y : -1);
  EXPECT_TRUE(until([&] { return game::AIController::aiState() == game::AI_STATA_KILLLMONSTER; }, 10))
      << "no fight at the spot";
  game::AIController::setAIState(game::AI_STATA_NONE);
}

// The world championship: the fight's score and first place, the full list
// behind "more", the final ranking when its end moves the player out, and
// the result window naming the overlord.
TEST_F(ActivityRoadTest, TheChampionshipRanksItsFightersAndNamesTheOverlord) {
  ASSERT_NO_FATAL_FAILURE(bootIntoWorld());
  auto* fb = game::fubenController::instance();
  ASSERT_NO_FATAL_FAILURE(openAndJoin(Activities::kChampionRow, Activities::kChampionMap));
  ASSERT_TRUE(until([&] { return dynamic_cast<game::mainTXZBPanel*>(fb->currentPanel()) != nullptr; }, 10));
  game::AIController::setAIState(game::AI_STATA_KILLLMONSTER);
  ASSERT_TRUE(realTime([&] { return text("mainTXZBPanel/myScore") != "0"; }, 60)) << "no score";
  game::AIController::setAIState(game::AI_STATA_NONE);
  ASSERT_TRUE(until([&] { return text("mainTXZBPanel/name1") == "勇士"; }, 10)) << text("mainTXZBPanel/name1");
  ASSERT_TRUE(tap("mainTXZBPanel/moreBtn"));
  ASSERT_TRUE(until([&] { return opened("mainActivityRank"); }, 10));
  EXPECT_EQ(text("mainActivityRank/lblTitle"), "天下争霸排行榜");
  acts.endNow(Activities::kChampionRow);
  ASSERT_TRUE(realTime([&] { return mapOfRole() == kTown && curMap() == kTown; }, 30)) << "the end moved nobody out";
  ASSERT_TRUE(until([&] { return opened("fubenRankView"); }, 10)) << "no final ranking";
  EXPECT_FALSE(opened("mainActivityRank"));
  core::UI::instance().close("fubenRankView");
  game::fubenController::showTXZBResultView();
  ASSERT_TRUE(until([&] { return opened("mainTXZBResultView"); }, 10));
  EXPECT_EQ(text("mainTXZBResultView/overlordName"), "勇士");
  EXPECT_NE(text("mainTXZBResultView/rewardNum"), "0");
  ASSERT_TRUE(tap("mainTXZBResultView/closeBtn"));
  EXPECT_TRUE(until([&] { return !opened("mainTXZBResultView"); }, 10));
}

}  // namespace

namespace {

// The demon realm: the first floor of the day lists its boss and the
// fireworks its way up asks; the boss falls to the fight; the guide takes the
// player up for the firework he holds, and the next floor asks for two,
// which the guide refuses; the envoy in the town leads in again.
TEST_F(ActivityRoadTest, TheDemonRealmIsClimbedWithFireworks) {
  using gameserver::DemonRealm;
  bag.put(roadRole, GameConsts::PACKAGE_TYPE::PACKAGE_TYPE_NORMAL, 30, DemonRealm::kFirework, 1);
  ASSERT_NO_FATAL_FAILURE(bootIntoWorld());
  auto* fb = game::fubenController::instance();
  hoursAroundNow(DemonRealm::kRow);
  ASSERT_TRUE(realm.openNow(600));
  const std::vector<int64_t> floors = realm.floors();
  ASSERT_GE(floors.size(), 2u);
  ASSERT_NO_FATAL_FAILURE(joinFromTheHall(DemonRealm::kRow, floors[0]));
  ASSERT_TRUE(until([&] { return dynamic_cast<game::mainSWMYPanel*>(fb->currentPanel()) != nullptr; }, 10))
      << "the floor opened no panel: the client's floors of the day differ from the server's";
  ASSERT_TRUE(until([&] { return visible("mainSWMYPanel/boss1") && !visible("mainSWMYPanel/boss1/killed"); }, 10))
      << "the floor's boss is not listed standing";
  EXPECT_EQ(text("mainSWMYPanel/fireCap"), "下一层焰火:");
  EXPECT_EQ(plain("mainSWMYPanel/fireTxt"), "1/1");
  // The floor's boss is worn down to its last blow (the road's hero is no match for it).
  const int64_t boss = realm.bossActor(floors[0]);
  ASSERT_NE(boss, 0);
  server.withWorld([&](gameserver::World& w) {
    if (auto* m = w.mutableMap(static_cast<int>(floors[0])))
      for (auto& mo : m->monsters)
        if (mo.actorId == boss) mo.hp = 1;
  });
  game::AIController::setAIState(game::AI_STATA_KILLLMONSTER);
  ASSERT_TRUE(realTime([&] { return visible("mainSWMYPanel/boss1/killed"); }, 120)) << "the floor's boss never fell";
  // The boss windows and the map window learn of its death from the panel.
  const auto* swmy = dynamic_cast<game::mainSWMYPanel*>(fb->currentPanel());
  ASSERT_TRUE(swmy && !swmy->bossOrder().empty());
  EXPECT_GT(game::bossController::getCanNotKillBossById(swmy->bossOrder().front()),
            static_cast<int64_t>(game::GameData::instance().getServerTime()) + 3600);
  game::AIController::setAIState(game::AI_STATA_NONE);
  ASSERT_TRUE(realTime([&] { return game::SceneController::instance()->getMainPlayerState() == StateConsts::States::Idle; }, 10))
      << "the fight never ended: " << game::SceneController::instance()->getMainPlayerState();
  ASSERT_TRUE(tap("mainSWMYPanel/nextBtn"));
  EXPECT_TRUE(realTime([&] { return opened("activeEnter"); }, 30))
      << server.count("trigger_npc") << " talks; at " << (ownCell() ? ownCell()->x * 100 + ownCell()->y : -1) << " alive "
      << (game::SceneController::instance()->getMainPlayerVo() && !game::SceneController::instance()->getMainPlayerVo()->isDead());
  // On a floor the guide's window asks the floor's fireworks, against those held.
  EXPECT_EQ(plain("activeEnter/s_need"), "消耗焰火：1/1");
  EXPECT_TRUE(visible("activeEnter/s_need"));
  ASSERT_NO_FATAL_FAILURE(chooseInDialogue());
  ASSERT_TRUE(realTime([&] { return mapOfRole() == floors[1] && curMap() == floors[1]; }, 30)) << "not on the second floor";
  EXPECT_EQ(bag.countOf(roadRole, DemonRealm::kFirework), 0) << "the way up took the firework";
  ASSERT_TRUE(until([&] { return plain("mainSWMYPanel/fireTxt") == "0/2"; }, 10)) << text("mainSWMYPanel/fireTxt");
  // Without fireworks the guide refuses with the refusal's text.
  if (opened("activeEnter")) core::UI::instance().close("activeEnter");
  ASSERT_TRUE(tap("mainSWMYPanel/nextBtn"));
  ASSERT_TRUE(realTime([&] { return opened("activeEnter"); }, 30));
  EXPECT_EQ(plain("activeEnter/s_need"), "消耗焰火：0/2");
  ASSERT_NO_FATAL_FAILURE(chooseInDialogue());
  ASSERT_TRUE(realTime([&] { return tipShown("焰火不足，无法登上下一层"); }, 30)) << "no refusal";
  EXPECT_EQ(mapOfRole(), floors[1]);

  // Out by the exit, and in again by the envoy in the town.
  if (opened("activeEnter")) core::UI::instance().close("activeEnter");
  ASSERT_TRUE(tap("mainSWMYPanel/exitBtn"));
  ASSERT_TRUE(realTime([&] { return mapOfRole() == kTown && curMap() == kTown; }, 10)) << "not out of the realm";
  ASSERT_TRUE(realTime([&] { return game::SceneController::instance()->getMainPlayerState() == StateConsts::States::Idle; }, 10));
  game::SceneController::instance()->playerGotoNpc(0, DemonRealm::kEnvoy);
  // Away from the floors the envoy shows the realm's prizes with their counts, and no cost.
  ASSERT_TRUE(realTime([&] { return opened("activeEnter"); }, 30));
  const Value prizes = game::fubenController::getSWMYConfig().get(core::Key(floors[0]));
  ASSERT_TRUE(prizes.isTable());
  for (size_t i = 1; i <= prizes.get("award").size(); ++i) {
    const std::string tile = "activeEnter/s_startItem_" + std::to_string(i);
    EXPECT_TRUE(visible(tile)) << tile;
    const int64_t n = prizes.get("amount").get(static_cast<int64_t>(i)).asInt();
    EXPECT_EQ(text(tile + "/count"), n > 1 ? std::to_string(n) : "") << tile;
  }
  EXPECT_FALSE(visible("activeEnter/s_startItem_" + std::to_string(prizes.get("award").size() + 1)));
  EXPECT_FALSE(visible("activeEnter/s_need"));
  EXPECT_EQ(text("activeEnter/s_dest1"), "神威魔域已开启，勇士可愿一探？");
  ASSERT_NO_FATAL_FAILURE(chooseInDialogue());
  ASSERT_TRUE(realTime([&] { return mapOfRole() == floors[0] && curMap() == floors[0]; }, 30)) << "the envoy led nowhere";
  EXPECT_TRUE(until([&] { return dynamic_cast<game::mainSWMYPanel*>(fb->currentPanel()) != nullptr; }, 10));
}

}  // namespace
