// The guild's activities in the client booted as main boots it: the boss
// page's first boss is fought in the guild boss map and the damage ranking
// shows the player's blow; a guild red packet is sent and grabbed from the
// welfare tab; a weapon goes into the guild warehouse and comes out again;
// a guild skill is learnt; and from the guild war page the castle window's
// worship page worships the city lord inside a worship window.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/ClientBootFixture.h"
#include "config/AttributeConsts.h"
#include "config/TaskDungeonBossData.h"
#include "core/UI.h"
#include "config/ActivityHallData.h"
#include "core/utils/Common.h"
#include "core/utils/Time.h"
#include "platform/engine/Director.h"
#include "platform/qv/ScrollView.h"
#include "qvgame/AI/AIController.h"
#include "qvgame/global/model/GameData.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "qvgame/guild/GuildController.h"
#include "qvgame/guild/constData/GuildConst.h"
#include "qvgame/guild/view/GuildActivityViews.h"
#include "qvgame/global/TransportUtil.h"
#include "qvgame/mvc/BaseView.h"
#include "qvgame/shacheng/shachengController.h"
#include "qvgame/shacheng/view/shachengViews.h"
#include "qvgame/tip/TipController.h"
#include "tools/gameserver/Bag.h"
#include "tools/gameserver/Bots.h"
#include "tools/gameserver/GuildActivities.h"
#include "tools/gameserver/Inspect.h"
#include "tools/gameserver/Guilds.h"
#include "tools/gameserver/ItemShop.h"
#include "tools/gameserver/Records.h"
#include "tools/gameserver/Siege.h"
#include "tools/gameserver/World.h"

namespace {

using core::Value;
namespace PT = GameConsts::PACKAGE_TYPE;
constexpr int64_t kSword = 1101061;

class GuildActivitiesRoadTest : public apptest::ClientBootFixture {
 protected:
  GuildActivitiesRoadTest() : ClientBootFixture("guildactacc", {0, "<b>帮众</b>", 11, 80, 1}) {}
  void SetUp() override {
    ClientBootFixture::SetUp();
    sword = bag.put(roadRole, PT::PACKAGE_TYPE_NORMAL, 20, kSword, 1);
  }
  // Boots, founds a guild and earns the contribution of a full day's donation.
  void bootWithGuild() {
    ASSERT_NO_FATAL_FAILURE(bootIntoWorld());
    guild = game::GuildController::instance();
    ASSERT_NE(guild, nullptr);
    ASSERT_TRUE(until([&] { return guild->getUserGuildInfo().received; }, 3));
    server.withWorld([&](gameserver::World& w) {
      if (auto* p = w.mutablePlayerByRole(roadRole)) p->money = 3000000;
    });
    server.push("role_attribute", {Value(roadRole), Value(int64_t{AttributeConsts::_ROLEATTRIB_MONEY}), Value(int64_t{3000000})});
    server.push("role_attribute", {Value(roadRole), Value(int64_t{AttributeConsts::_ROLEATTRIB_VIP_LEVEL}), Value(int64_t{1})});
    ASSERT_TRUE(until([&] { return game::MainPlayData::instance().getVip() == 1; }, 3));
    core::Network::instance().sendMsg("create_guild", {Value("聚义厅")});
    ASSERT_TRUE(until([&] { return guild->getBaseInfo() != nullptr; }, 5));
    core::Network::instance().sendMsg("guild_donate", {Value(int64_t{1000000}), Value(int64_t{0})});
    ASSERT_TRUE(until([&] { return guild->getUserGuildDonateNum() == 100; }, 5));
    core::UI::instance().close("GuildViewBase");
  }
  qv::Widget* row(const std::string& list, int index) {
    auto* rows = dynamic_cast<qv::ListView*>(host.find(list));
    return rows ? rows->getVisitItem(index) : nullptr;
  }
  void tap(qv::Widget* w) { host.tapAt(w->convertToWorldSpace(engine::Vec2(w->getWidth() / 2, w->getHeight() / 2))); }
  bool tipped(const std::string& text) {
    const auto t = game::TipController::instance().tips();
    return std::find(t.begin(), t.end(), text) != t.end();
  }
  int64_t guildId() const { return guild->getUserGuildID(); }
  // A tab button of an open tab window, tapped.
  bool tab(const std::string& window, int i) {
    auto* view = dynamic_cast<game::BaseView*>(core::UI::instance().getOpenedUI(window));
    qv::Widget* b = view ? view->widget("pageRBtn" + std::to_string(i)) : nullptr;
    if (!b) return false;
    tap(b);
    return true;
  }

  gameserver::Bag bag{server};
  gameserver::Guilds guilds{server, bag};
  gameserver::ItemShop shop{bag};
  gameserver::Records records{server};
  gameserver::GuildActivities activities{server, guilds, bag, shop};
  gameserver::Siege siege{server, records};
  gameserver::Inspect inspect{server, bag};
  game::GuildController* guild = nullptr;
  int64_t sword = 0;
};

TEST_F(GuildActivitiesRoadTest, TheFirstBossIsFoughtInItsMapAndTheRankingShowsTheBlow) {
  ASSERT_NO_FATAL_FAILURE(bootWithGuild());
  // The guild boss link: the activities tab's boss page.
  game::TransportUtil::instance().split_event_by_str("@use,3,1302,1");
  ASSERT_TRUE(until([&] { return opened("GuildBossActView"); }, 3));
  ASSERT_TRUE(until([&] { return guild->getGuildBossData(1) != nullptr; }, 3)) << "the page asks for its bosses";
  EXPECT_EQ(host.get("GuildBossActView/labKillCount").getText(), "0/20");
  ASSERT_TRUE(host.click("GuildBossActView/boss1/img_bg"));
  ASSERT_TRUE(until([&] { return opened("GuildBossDetail"); }, 3));
  EXPECT_EQ(host.get("GuildBossDetail/monsterBase/level").getText(), "1");
  ASSERT_TRUE(host.click("GuildBossDetail/btnFight"));
  auto* scene = game::SceneController::instance();
  ASSERT_TRUE(realTime([&] { return scene->getCurSceneId() == gameserver::GuildActivities::kBossMap; }, 10))
      << "the fight takes the player into the boss map";
  EXPECT_FALSE(opened("GuildViewBase"));
  EXPECT_EQ(game::GuildController::getBossFightsLeft(), game::GuildConst::GUILD_FIGHT_BOSS_TIMES - 1);

  // Automatic play strikes the boss standing beside the entry.
  auto* dispatcher = engine::Director::getInstance()->getEventDispatcher();
  dispatcher->handleKey(engine::KeyCode::KEY_F6, true);
  dispatcher->handleKey(engine::KeyCode::KEY_F6, false);
  ASSERT_TRUE(realTime([&] {
    const auto ranked = guild->getBossRankSortData(1);
    return !ranked.empty() && ranked[0].first == roadRole && ranked[0].second > 0;
  }, 30)) << "the server counted no damage of the player";
  dispatcher->handleKey(engine::KeyCode::KEY_F6, true);
  dispatcher->handleKey(engine::KeyCode::KEY_F6, false);
  const auto boss = activities.boss(guildId(), 1);
  ASSERT_TRUE(boss.has_value());
  EXPECT_GT(boss->damage, 0);
  EXPECT_EQ(boss->killTime, 0) << "one fight does not fell it";

  // The ranking, from the boss's detail.
  game::TransportUtil::instance().split_event_by_str("@use,3,1302,1");
  ASSERT_TRUE(until([&] { return opened("GuildBossActView"); }, 3));
  ASSERT_TRUE(host.click("GuildBossActView/boss1/img_bg"));
  ASSERT_TRUE(until([&] { return opened("GuildBossDetail"); }, 3));
  ASSERT_TRUE(until([&] { return host.get("GuildBossDetail/rankList/row1/name").getText() == "<b>帮众</b>"; }, 3));
  ASSERT_TRUE(host.click("GuildBossDetail/btnCK"));
  ASSERT_TRUE(until([&] { return opened("GuildBossRankView"); }, 3));
  ASSERT_TRUE(until([&] { return host.get("GuildBossRankView/myPanel/rank").getText() == "1"; }, 3));
  EXPECT_EQ(host.get("GuildBossRankView/myPanel/damage").getText(), std::to_string(activities.boss(guildId(), 1)->damage));
}

// The boss list pages by swipes as by its arrows: seven bosses a page, the
// eighth tile empty, a page's tiles built as it comes near and forgotten
// when it goes.
TEST_F(GuildActivitiesRoadTest, TheBossListTurnsItsPagesBySwipesAndArrows) {
  ASSERT_NO_FATAL_FAILURE(bootWithGuild());
  game::TransportUtil::instance().split_event_by_str("@use,3,1302,1");
  ASSERT_TRUE(until([&] { return opened("GuildBossActView"); }, 3));
  auto* page = dynamic_cast<game::GuildBossActView*>(core::UI::instance().getOpenedUI("GuildBossActView"));
  ASSERT_NE(page, nullptr);
  auto& list = host.as<qv::GridView>("GuildBossActView/bossList");
  ASSERT_EQ(page->pages(), 3);
  EXPECT_EQ(page->page(), 1) << "the next boss to fight is the first";
  EXPECT_EQ(list.getCurPageIndex(), 0);
  EXPECT_FALSE(host.get("GuildBossActView/leftBtn").isVisible());
  EXPECT_TRUE(host.get("GuildBossActView/rightBtn").isVisible());
  EXPECT_EQ(host.get("GuildBossActView/boss7/level").getText(), "7");
  ASSERT_TRUE(until([&] { return guild->getGuildBossData(7) != nullptr; }, 3)) << "each tile asks for its boss";
  // A swipe to the left turns to the second page: bosses 8 to 14.
  ASSERT_TRUE(host.drag("GuildBossActView/bossList", -400, 0));
  ASSERT_TRUE(until([&] { return page->page() == 2; }, 3)) << "the swipe turned no page";
  EXPECT_EQ(list.getCurPageIndex(), 1);
  EXPECT_TRUE(host.get("GuildBossActView/leftBtn").isVisible());
  ASSERT_NE(page->tileOf(8), nullptr);
  EXPECT_TRUE(page->tileOf(8)->isVisible());
  EXPECT_EQ(host.get("GuildBossActView/boss8/level").getText(), "8");
  ASSERT_TRUE(until([&] { return guild->getGuildBossData(14) != nullptr; }, 3));
  // The right arrow turns to the last page, six bosses; the first page's
  // tiles went with it.
  ASSERT_TRUE(host.click("GuildBossActView/rightBtn"));
  EXPECT_EQ(page->page(), 3);
  ASSERT_TRUE(until([&] { return list.getCurPageIndex() == 2; }, 3));
  EXPECT_FALSE(host.get("GuildBossActView/rightBtn").isVisible());
  EXPECT_EQ(page->tileOf(1), nullptr) << "a page out of reach keeps no tiles";
  ASSERT_NE(page->tileOf(20), nullptr);
  EXPECT_EQ(host.get("GuildBossActView/boss20/level").getText(), "20");
  EXPECT_EQ(page->tileOf(21), nullptr) << "the repeat of the last boss has no tile";
  // A swipe to the right goes back one page; a tile still opens its boss.
  ASSERT_TRUE(host.drag("GuildBossActView/bossList", 400, 0));
  ASSERT_TRUE(until([&] { return page->page() == 2 && !list.isAutoScrolling(); }, 3));
  ASSERT_TRUE(host.click("GuildBossActView/boss9/img_bg"));
  ASSERT_TRUE(until([&] { return opened("GuildBossDetail"); }, 3));
  EXPECT_EQ(host.get("GuildBossDetail/monsterBase/level").getText(), "9");
}

// A boss felled after the player joined: its detail claims the pass prize
// once, and the claimed bit turns the button into "已领取".
TEST_F(GuildActivitiesRoadTest, AFelledBossesPassPrizeIsClaimedOnce) {
  ASSERT_NO_FATAL_FAILURE(bootWithGuild());
  // A scripted member fells the first boss, a moment after the player joined.
  const int64_t later = server.clockMillis() + 5000;
  server.withWorld([&](gameserver::World& w) { activities.lockedDamage(w, guildId(), 1, 900000001, 2000000, later); });
  const int64_t before = bag.countOf(roadRole, 4190004);
  game::TransportUtil::instance().split_event_by_str("@use,3,1302,1");
  ASSERT_TRUE(until([&] { return opened("GuildBossActView") && guild->getCurKillBoss() == 1; }, 3));
  ASSERT_TRUE(until([&] { return host.get("GuildBossActView/labKillCount").getText() == "1/20"; }, 3));
  EXPECT_EQ(guild->getLQState(1), game::kPrizeClaimable);
  ASSERT_TRUE(host.click("GuildBossActView/boss1/img_bg"));
  ASSERT_TRUE(until([&] { return opened("GuildBossDetail"); }, 3));
  EXPECT_EQ(host.get("GuildBossDetail/btnFight/lab").getText(), "领取奖励");
  // The pass prize stands as a tile per award of the boss's row.
  auto* awards = dynamic_cast<qv::ListView*>(host.find("GuildBossDetail/monsterBase/awardList"));
  ASSERT_NE(awards, nullptr);
  ASSERT_EQ(awards->getItems().size(), 3u);
  EXPECT_EQ(awards->getItems().front()->getChild("count")->getText(), "x1");
  EXPECT_EQ(awards->getItems().at(1)->getChild("count")->getText(), "x2");
  ASSERT_TRUE(host.click("GuildBossDetail/btnFight"));
  ASSERT_TRUE(until([&] { return guild->getLQState(1) == game::kPrizeClaimed; }, 5)) << "the server set the bit";
  EXPECT_EQ(host.get("GuildBossDetail/btnFight/lab").getText(), "已领取");
  EXPECT_EQ(bag.countOf(roadRole, 4190004), before + 1) << "the pass prize's items";
  EXPECT_TRUE(opened("GuildBossDetail")) << "claiming is not a fight";
  core::Network::instance().sendMsg("takeGuildBossPassPrize", {Value(int64_t{1})});
  ASSERT_TRUE(until([&] { return tipped("奖励已领取"); }, 3)) << "the server pays once";
  EXPECT_EQ(bag.countOf(roadRole, 4190004), before + 1);
}

TEST_F(GuildActivitiesRoadTest, ARedPacketIsSentAndGrabbedTheWarehouseTakesAWeaponAndASkillIsLearnt) {
  // A sword of the same kind is worn, not yet fused to the top: the warehouse marks the kind.
  bag.put(roadRole, PT::PACKAGE_TYPE_EQUIP_NORMAL, 1, kSword, 1);
  ASSERT_NO_FATAL_FAILURE(bootWithGuild());
  shop.setMoney(roadRole, gameserver::Purse::kIngots, 800);
  server.push("role_attribute", {Value(roadRole), Value(int64_t{AttributeConsts::_ROLEATTRIB_GOLD}), Value(int64_t{800})});
  ASSERT_TRUE(until([&] { return game::MainPlayData::instance().getGold() == 800; }, 3));

  // The welfare tab: a packet of 500 ingots in one share, then the grab.
  game::TransportUtil::instance().split_event_by_str("@use,3,1300,1");
  ASSERT_TRUE(until([&] { return opened("GuildViewBase"); }, 3));
  ASSERT_TRUE(tab("GuildViewBase", 5));
  ASSERT_TRUE(until([&] { return opened("guild_redpaper"); }, 3));
  host.get("guild_redpaper/s_goldnum").setText("");
  ASSERT_TRUE(host.type("guild_redpaper/s_goldnum", "500"));
  host.get("guild_redpaper/s_sendnum").setText("");
  ASSERT_TRUE(host.type("guild_redpaper/s_sendnum", "1"));
  ASSERT_TRUE(host.click("guild_redpaper/s_sendBtn"));
  ASSERT_TRUE(until([&] { return guild->getMinRedpaperId().has_value(); }, 5)) << "the server's packet arrives";
  EXPECT_EQ(shop.money(roadRole, gameserver::Purse::kIngots), 300);
  ASSERT_TRUE(until([&] { return host.get("guild_redpaper/s_sendlab2").getText() == "剩余元宝：500"; }, 3));
  EXPECT_NE(host.get("guild_redpaper/s_sendlab1").getText().find("&lt;b&gt;"), std::string::npos)
      << "the sender's name is text";
  const size_t effects = host.get("guild_redpaper/left").getChildrenCount();
  ASSERT_TRUE(host.click("guild_redpaper/s_qiangBtn"));
  EXPECT_EQ(host.get("guild_redpaper/left").getChildrenCount(), effects + 1) << "the grab effect on its own node";
  ASSERT_TRUE(until([&] { return shop.money(roadRole, gameserver::Purse::kIngots) == 800; }, 5))
      << "the only share is the whole packet";
  ASSERT_TRUE(until([&] { return !guild->getMinRedpaperId().has_value(); }, 3)) << "a grabbed packet leaves the store";
  auto* list = dynamic_cast<qv::ListView*>(host.find("guild_redpaper/s_listview"));
  ASSERT_NE(list, nullptr);
  ASSERT_TRUE(until([&] { return list->getItems().size() == 2; }, 3));
  EXPECT_EQ(list->getItems().front()->getChild("lab")->getText(), "&lt;b&gt;帮众&lt;/b&gt;抢到了500元宝");

  // The warehouse tab: two taps put the sword in; two on its warehouse cell take it out again.
  ASSERT_TRUE(tab("GuildViewBase", 4));
  ASSERT_TRUE(until([&] { return opened("guild_warehouse"); }, 3));
  ASSERT_TRUE(until([&] { return row("guild_warehouse/s_my_bag_list", 0) != nullptr; }, 3));
  qv::Widget* cell = row("guild_warehouse/s_my_bag_list", 0)->getChild("cell1");
  ASSERT_TRUE(cell->getChild("icon")->isVisible()) << "the sword is offered";
  EXPECT_TRUE(cell->getChild("is_krh")->isVisible()) << "the worn sword may still be fused";
  EXPECT_FALSE(row("guild_warehouse/s_my_bag_list", 0)->getChild("cell2")->getChild("is_krh")->isVisible());
  tap(cell);
  tap(cell);
  ASSERT_TRUE(until([&] { return activities.storage(guildId()).size() == 1; }, 5)) << "two taps put it in";
  ASSERT_TRUE(until([&] { return guild->getUserStorageSrc() == 20; }, 3)) << "the item's points";
  EXPECT_EQ(host.get("guild_warehouse/s_my_storageScr").getText(), "20");
  ASSERT_TRUE(until([&] {
    qv::Widget* r = row("guild_warehouse/s_warehouse_list", 0);
    return r && r->getChild("cell1")->getChild("icon")->isVisible();
  }, 3)) << "the warehouse side shows it";
  qv::Widget* stored = row("guild_warehouse/s_warehouse_list", 0)->getChild("cell1");
  EXPECT_TRUE(stored->getChild("is_krh")->isVisible());
  tap(stored);
  tap(stored);
  ASSERT_TRUE(until([&] { return activities.storage(guildId()).empty(); }, 5)) << "two taps take it out";
  ASSERT_TRUE(until([&] { return bag.countOf(roadRole, kSword) == 1 && guild->getUserStorageSrc() == 0; }, 3));

  // The skills tab: the first skill's first level for its contribution.
  ASSERT_TRUE(tab("GuildViewBase", 3));
  ASSERT_TRUE(until([&] { return opened("guild_skill"); }, 3));
  ASSERT_TRUE(until([&] { return row("guild_skill/s_guild_skill_list", 0) != nullptr; }, 3));
  EXPECT_EQ(row("guild_skill/s_guild_skill_list", 0)->getChild("skill_level")->getText(), "l0");
  // The first level of life costs 860: the day's donation is short of it.
  EXPECT_NE(row("guild_skill/s_guild_skill_list", 0)->getChild("cost_donate")->getText().find("消耗贡献:<font color='#ff0000'>860</font>"), std::string::npos)
      << row("guild_skill/s_guild_skill_list", 0)->getChild("cost_donate")->getText();
  EXPECT_EQ(row("guild_skill/s_guild_skill_list", 0)->getChild("skill_icon")->getPicture(), "icon/magic/smqh.png");
  tap(row("guild_skill/s_guild_skill_list", 0)->getChild("btn_level_up"));
  EXPECT_TRUE(tipped("当前贡献度不足"));
  server.clearReceived();
  until([] { return false; }, 0.2);
  EXPECT_EQ(server.count("guild_skill_uplevel"), 0u) << "refused in the client";
  guilds.setOffer(guildId(), roadRole, 860);
  ASSERT_TRUE(until([&] { return guild->getUserGuildDonateNum() == 860; }, 5));
  tap(row("guild_skill/s_guild_skill_list", 0)->getChild("btn_level_up"));
  ASSERT_TRUE(until([&] { return guild->get_skill_level(1) == 1; }, 5)) << "the server raised the skill";
  EXPECT_EQ(guild->getUserGuildDonateNum(), 0) << "the table's price was paid";
  ASSERT_TRUE(until([&] { return row("guild_skill/s_guild_skill_list", 0)->getChild("skill_level")->getText() == "l1"; }, 3));
}

TEST_F(GuildActivitiesRoadTest, TheWarPageLeadsToTheCastleWhoseLordIsWorshippedOnceAWindow) {
  ASSERT_NO_FATAL_FAILURE(bootWithGuild());
  // The server's own players, the city lord among them, as the running stand-in has them.
  server.withWorld([](gameserver::World& w) { gameserver::Bots::populate(w); });
  // Half past noon today on the server's clock, told to the client by its heartbeat.
  const double midnight = static_cast<double>(core::Time::getZoreTime(game::GameData::instance().getCurServerTime()));
  server.setClockMillis(static_cast<int64_t>(midnight + 12.5 * 3600) * 1000);
  core::Network::instance().sendMsg("heart_beat", {Value(int64_t{20})});
  ASSERT_TRUE(until([&] { return game::shachengController::judgeMoBaiState() == 1; }, 5));

  // The guild bounty's tracker row leads to the bounty page of the guild window's activities tab.
  const std::string bounty = ConfigManager::getTask(Value(int64_t{1400000})).get("link").toText();
  EXPECT_EQ(ConfigManager::getTask(Value(int64_t{1400000})).get("name").toText(), "行会赏金");
  game::TransportUtil::instance().split_event_by_str(bounty);
  ASSERT_TRUE(until([&] { return opened("GuildViewBase") && opened("GuildActBaseView") && opened("RewardTask"); }, 3))
      << bounty;
  core::UI::instance().close("GuildViewBase");
  ASSERT_TRUE(until([&] { return !opened("GuildViewBase"); }, 2));

  game::TransportUtil::instance().split_event_by_str("@use,3,1302,2");
  ASSERT_TRUE(until([&] { return opened("GuildFightView"); }, 3));
  // Names, prizes and days come from the activity hall's record.
  EXPECT_EQ(host.get("GuildFightView/row1/name").getText(), "攻城战");
  EXPECT_EQ(host.get("GuildFightView/row2/name").getText(), "行会夺旗");
  const Value siegeRecord = ConfigManager::getActDataByLivenId(1, 8);
  qv::Widget* strip = host.find("GuildFightView/row1/act_award_bg");
  ASSERT_NE(strip, nullptr);
  ASSERT_EQ(strip->getChildWidgets().size(), siegeRecord.get("prize_item").size()) << "one tile per prize";
  for (qv::Widget* tile : strip->getChildWidgets()) EXPECT_TRUE(tile->isVisible());
  const bool siegeDay = game::GameData::instance().getServerStartDay() == 4 || game::GameData::instance().getServerMergetDay() == 6;
  if (!siegeDay) {
    EXPECT_EQ(host.get("GuildFightView/row1/labTime/lab").getText(), core::Common::lang(146));
    EXPECT_EQ(host.get("GuildFightView/row2/labTime/lab").getText(), core::Common::lang(147));
  }
  ASSERT_TRUE(host.click("GuildFightView/row1/s_btn_enter"));
  ASSERT_TRUE(until([&] { return opened("shachengBaseView") && opened("shachengView"); }, 3));
  EXPECT_FALSE(opened("GuildViewBase")) << "the guild window makes way";
  EXPECT_EQ(host.get("shachengView/s_guild_name").getText(), "青龙会");
  EXPECT_EQ(game::shachengController::getSystemData(game::shachengConst::Modul_Key_HuiZhang).first, 900000001);
  // The lord's statue stands in his own figure once his inspection is back; his gear is kept while the page is open.
  ASSERT_TRUE(until([&] { return host.get("shachengView/name_1").getText() == "云游客"; }, 5));
  EXPECT_EQ(game::shachengController::hzEquips.count(900000001), 1u);
  EXPECT_NE(host.get("shachengView/s_role_1").getIntParam("body"), 1402042) << "still the default figure";

  // The awards: the lord's single weapon shows no count, a member's pair shows its count.
  ASSERT_TRUE(tab("shachengBaseView", 3));
  ASSERT_TRUE(until([&] { return opened("shachengAward"); }, 3));
  EXPECT_EQ(host.get("shachengAward/cz_aitem_1/num").getText(), "");
  EXPECT_EQ(host.get("shachengAward/cz_aitem_2/num").getText(), "5");
  EXPECT_EQ(host.get("shachengAward/mb_aitem2/num").getText(), "2");
  EXPECT_EQ(host.get("shachengAward/cy_aitem1/num").getText(), "1");

  ASSERT_TRUE(tab("shachengBaseView", 4));
  ASSERT_TRUE(until([&] { return opened("shachengMoBai"); }, 3));
  EXPECT_EQ(host.get("shachengMoBai/s_name").getText(), "云游客");
  EXPECT_EQ(host.get("shachengMoBai/s_rule").getText(), core::Common::lang(game::shachengMoBai::kRulesText));
  EXPECT_FALSE(host.get("shachengMoBai/s_rule").getText().empty());
  ASSERT_TRUE(game::shachengController::isCanMoBai());
  ASSERT_TRUE(host.click("shachengMoBai/btn_mb"));
  ASSERT_TRUE(until([&] { return siege.worships() == 1; }, 5));
  ASSERT_TRUE(until([&] { return !game::shachengController::isCanMoBai(); }, 3)) << "the act's time arrived";
  auto* log = dynamic_cast<qv::ListView*>(host.find("shachengMoBai/s_record_list"));
  ASSERT_NE(log, nullptr);
  ASSERT_TRUE(until([&] { return log->getItems().size() == 1; }, 3));
  const std::string line = log->getItems().front()->getChild("des")->getText();
  EXPECT_NE(line.find("&lt;b&gt;帮众&lt;/b&gt;"), std::string::npos) << line;
  EXPECT_NE(line.find("膜拜城主时"), std::string::npos) << line;
  ASSERT_TRUE(until([&] { return host.get("shachengMoBai/pro_bg/percent_dz").getText() == "100%"; }, 3));
  EXPECT_EQ(host.get("shachengMoBai/pro_bg/percent_bs").getText(), "0%");
  // Once a window: the server refuses a second act in it.
  core::Network::instance().sendMsg("castellan_worship", {Value(int64_t{2})});
  ASSERT_TRUE(until([&] { return tipped("本时段已膜拜过城主"); }, 3));
  EXPECT_EQ(siege.despisals(), 0);
}

}  // namespace
