// The guild in the client booted as main boots it: the system menu's guild
// entry opens the finder, the player founds a guild, admits a scripted
// player's application, makes him an elder, donates, edits the notice (the
// guild chat shows it as text) and declares war on another guild, whose
// success is told when the server answers.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>

#include "app/ClientBootFixture.h"
#include "config/AttributeConsts.h"
#include "core/utils/Common.h"
#include "platform/qv/ScrollView.h"
#include "platform/qv/Widgets.h"
#include "qvgame/Record/RecordController.h"
#include "qvgame/chat/ChatController.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "qvgame/global/model/GameData.h"
#include "qvgame/global/TransportUtil.h"
#include "qvgame/guild/GuildController.h"
#include "qvgame/guild/constData/GuildConst.h"
#include "qvgame/guild/view/GuildViews.h"
#include "qvgame/mvc/BaseView.h"
#include "qvgame/tip/TipController.h"
#include "tools/gameserver/Bag.h"
#include "tools/gameserver/Guilds.h"
#include "tools/gameserver/Records.h"
#include "tools/gameserver/World.h"

namespace {

using core::Value;

class GuildRoadTest : public apptest::ClientBootFixture {
 protected:
  GuildRoadTest() : ClientBootFixture("guildacc", {0, "盟主行者", 11, 80, 1}) {}
  void SetUp() override {
    ClientBootFixture::SetUp();
    bag = std::make_unique<gameserver::Bag>(server);
    guilds = std::make_unique<gameserver::Guilds>(server, *bag);
  }
  void TearDown() override {
    ClientBootFixture::TearDown();
    guilds.reset();
    bag.reset();
  }
  // The role's coins and VIP level, told to its client.
  void fund(int64_t coins, int64_t vip) {
    server.withWorld([&](gameserver::World& w) {
      if (auto* p = w.mutablePlayerByRole(roadRole)) p->money = coins;
    });
    server.push("role_attribute", {Value(roadRole), Value(int64_t{AttributeConsts::_ROLEATTRIB_MONEY}), Value(coins)});
    server.push("role_attribute", {Value(roadRole), Value(int64_t{AttributeConsts::_ROLEATTRIB_VIP_LEVEL}), Value(vip)});
  }
  bool tipped(const std::string& text) {
    const auto t = game::TipController::instance().tips();
    return std::find(t.begin(), t.end(), text) != t.end();
  }
  // The row of a list whose child `field` shows `text`.
  qv::Widget* rowWith(const std::string& list, const std::string& field, const std::string& text) {
    auto* rows = dynamic_cast<qv::ListView*>(host.find(list));
    if (!rows) return nullptr;
    for (int i = 0; i < rows->getItemCount(); ++i)
      if (qv::Widget* r = rows->getVisitItem(i); r && r->isVisible() && r->getChild(field) &&
                                                 r->getChild(field)->getText() == text)
        return r;
    return nullptr;
  }
  void tap(qv::Widget* w) { host.tapAt(w->convertToWorldSpace(engine::Vec2(w->getWidth() / 2, w->getHeight() / 2))); }
  // A page of the guild window's information tab, by its strip's button.
  bool infoPage(int i) {
    auto* group = dynamic_cast<game::BaseView*>(core::UI::instance().getOpenedUI("GuildInfoBaseView"));
    qv::Widget* b = group ? group->widget("pageRBtn" + std::to_string(i)) : nullptr;
    if (!b) return false;
    tap(b);
    return true;
  }
  std::unique_ptr<gameserver::Bag> bag;
  std::unique_ptr<gameserver::Guilds> guilds;
};

TEST_F(GuildRoadTest, FoundAdmitPromoteDonateNoticeAndDeclareWar) {
  ASSERT_NO_FATAL_FAILURE(bootIntoWorld());
  auto* guild = game::GuildController::instance();
  ASSERT_NE(guild, nullptr);
  ASSERT_TRUE(until([&] { return guild->getUserGuildInfo().received; }, 3)) << "the server tells the guild at entry";
  EXPECT_EQ(server.count("queryGuildBossData"), 0u) << "no guild, no guild bosses to ask about";
  fund(2000000, 1);
  ASSERT_TRUE(until([&] { return game::MainPlayData::instance().getVip() == 1; }, 3));

  // The system menu's guild entry: no guild yet, so the finder.
  ASSERT_TRUE(until([&] { return opened("hudrSystem"); }));
  ASSERT_TRUE(host.click("change_menu"));
  until([] { return false; }, 0.4);
  ASSERT_TRUE(host.click("sysBtn4"));
  ASSERT_TRUE(until([&] { return opened("GuildListNoneGuild"); }, 3));
  ASSERT_TRUE(until([&] { return rowWith("GuildListNoneGuild/guildList", "name", "青龙会") != nullptr; }, 3));

  // Founding.
  ASSERT_TRUE(host.click("GuildListNoneGuild/createBtn"));
  ASSERT_TRUE(until([&] { return opened("GuildCreateView"); }, 2));
  host.get("GuildCreateView/edit").setText("铁血盟");
  ASSERT_TRUE(host.click("GuildCreateView/createBtn"));
  ASSERT_TRUE(until([&] { return opened("GuildViewBase") && !opened("GuildListNoneGuild"); }, 3))
      << "the finder gives way to the guild window";
  const auto mine = guilds->guildNamed("铁血盟");
  ASSERT_TRUE(mine.has_value());
  EXPECT_EQ(guild->getUserGuildID(), mine->id);
  EXPECT_EQ(game::GuildController::get_user_pos_in_guild(), game::GuildConst::GUILD_POST::GUILD_POST_LEADER);
  EXPECT_TRUE(tipped("恭喜你成为铁血盟会长") || tipped("恭喜你成为会长"));

  // A scripted player applies; the leader accepts him in the applications window.
  const int64_t applicant = guilds->scriptedApply(mine->id, "路人甲", 5000);
  ASSERT_TRUE(until([&] { return opened("GuildInfoView"); }, 3));
  ASSERT_TRUE(host.click("GuildInfoView/btn_ck"));
  ASSERT_TRUE(until([&] { return opened("GuildApplyView"); }, 2));
  // The row is tapped once it is drawn. The list redraws when the server's page arrives, which can lose a
  // tap made just before: only then, when no acceptance reached the server a while after the tap, is it
  // tapped again (a request still on its way must not be doubled by a second tap).
  long lastTap = -1000000;
  ASSERT_TRUE(until([&] {
    const long now = stepper.frames();
    if (server.count("agree_join_guild") == 0 && now - lastTap > static_cast<long>(3 / kFrame))
      if (qv::Widget* r = rowWith("GuildApplyView/applyList", "name", "路人甲")) {
        tap(r->getChild("option2"));
        lastTap = now;
      }
    return guild->isGuildMember(applicant);
  }, 15)) << "admitted when the server says so";
  EXPECT_EQ(server.count("agree_join_guild"), 1u);
  EXPECT_EQ(guilds->guildOf(applicant), mine->id);
  // Automatic admission from 80000 on (the server's fifth day): one request when typing ends, not one a key.
  game::GameData::instance().openDay = 5;
  auto* autoBox = dynamic_cast<qv::Checkbox*>(host.find("GuildApplyView/autoCheck"));
  ASSERT_NE(autoBox, nullptr);
  if (!autoBox->isChecked()) {
    const size_t before = server.count("guild_set_join_combat");
    ASSERT_TRUE(host.click("GuildApplyView/autoCheck"));
    ASSERT_TRUE(until([&] { return server.count("guild_set_join_combat") == before + 1; }, 3)) << "ticking sends";
  }
  const size_t sets = server.count("guild_set_join_combat");
  host.get("GuildApplyView/fightLimit").setText("");
  ASSERT_TRUE(host.type("GuildApplyView/fightLimit", "80000"));
  ASSERT_TRUE(until([&] { return server.count("guild_set_join_combat") > sets; }, 3));
  EXPECT_EQ(server.received("guild_set_join_combat").at(sets).args.at(0).asInt(), 80000);
  ASSERT_TRUE(until([&] { return guild->model().get_guild_set().combat == 80000; }, 3)) << "the server keeps it";
  EXPECT_EQ(server.count("guild_set_join_combat"), sets + 1);
  const auto& guildLines = game::ChatController::instance().channelLines(game::ChatConst::TXTATR_GUILD);
  EXPECT_TRUE(std::find(guildLines.begin(), guildLines.end(), "欢迎路人甲进入帮会") != guildLines.end());
  server.clearReceived();
  core::UI::instance().close("GuildApplyView");
  ASSERT_TRUE(until([&] { return !opened("GuildApplyView"); }, 2));
  EXPECT_EQ(server.count("guild_set_join_combat"), 0u) << "an untouched threshold is not sent again";

  // His post: the members page, his row, the post selector.
  ASSERT_TRUE(infoPage(2));
  ASSERT_TRUE(until([&] {
    if (qv::Widget* r = rowWith("GuildMemberView/memberList", "name", "路人甲")) tap(r);
    return host.get("GuildMemberView/s_select_stage").isVisible();
  }, 5));
  core::UI::instance().close("playMenu");
  EXPECT_EQ(host.get("GuildMemberView/s_select_stage").getText(), "会员") << "the selector reads his post";
  ASSERT_TRUE(host.click("GuildMemberView/s_select_stage"));
  ASSERT_TRUE(game::TipController::instance().chooseOption(3));  // post 2, the elder
  ASSERT_TRUE(until([&] { return guild->model().member(applicant) && guild->model().member(applicant)->post == 2; }, 3));
  // An officer wears the badge of his post; the leader's row wears the leader's.
  ASSERT_TRUE(until([&] {
    qv::Widget* r = rowWith("GuildMemberView/memberList", "name", "路人甲");
    qv::Widget* badge = r ? r->getChild("guildJob") : nullptr;
    return badge && badge->isVisible() && badge->getPicture() == "a_leader_2.png";
  }, 3)) << "no elder's badge";
  EXPECT_EQ(host.get("GuildMemberView/s_select_stage").getText(), "长老");
  // The filter's words flip its box as the box itself does, and the label counts who is online.
  auto* onlineBox = dynamic_cast<qv::Checkbox*>(host.find("GuildMemberView/showonlineBtn"));
  ASSERT_NE(onlineBox, nullptr);
  ASSERT_FALSE(onlineBox->isChecked());
  ASSERT_TRUE(host.click("GuildMemberView/onlyShowOnlie"));
  EXPECT_TRUE(onlineBox->isChecked());
  EXPECT_TRUE(guild->model().getOnlyShowOnlie());
  EXPECT_EQ(host.get("GuildMemberView/onlyShowOnlie").getText().rfind("仅显示在线会员(", 0), 0u)
      << host.get("GuildMemberView/onlyShowOnlie").getText();
  ASSERT_TRUE(host.click("GuildMemberView/onlyShowOnlie"));
  EXPECT_FALSE(onlineBox->isChecked());
  EXPECT_EQ(host.get("GuildMemberView/onlyShowOnlie").getText(), "仅显示在线会员");

  // A donation of 5 units.
  ASSERT_TRUE(infoPage(1));
  ASSERT_TRUE(host.click("GuildInfoView/btn_jx"));
  ASSERT_TRUE(until([&] { return opened("guildDonateTip"); }, 2));
  host.get("guildDonateTip/inputNum").setText("");
  ASSERT_TRUE(host.type("guildDonateTip/inputNum", "5"));
  ASSERT_TRUE(host.click("guildDonateTip/btnJX"));
  ASSERT_TRUE(until([&] { return guild->getBaseInfo() && guild->getBaseInfo()->money == 50000; }, 3))
      << "the guild's funds come from the donation";
  EXPECT_EQ(guild->getUserGuildDonateNum(), 5);
  core::UI::instance().close("guildDonateTip");

  // The notice: the guild must be of level 4; the text reaches the guild chat as text.
  guilds->setLevel(mine->id, 4);
  ASSERT_TRUE(until([&] { return guild->getGuildLevel() == 4; }, 3));
  ASSERT_TRUE(host.click("GuildInfoView/editBtn"));
  ASSERT_TRUE(until([&] { return opened("guildNoticeTip"); }, 2));
  const std::string notice = "<font color='#ff0000'>今晚集合</font>";
  host.get("guildNoticeTip/myInput").setText(notice);
  ASSERT_TRUE(host.click("guildNoticeTip/btnSure"));
  ASSERT_TRUE(until([&] { return guild->getBaseInfo()->notice == notice; }, 3));
  EXPECT_EQ(guildLines.back(), notice);
  const auto& list = game::ChatController::instance().listLines(game::ChatConst::TXTATR_GUILD);
  ASSERT_FALSE(list.empty());
  EXPECT_NE(list.back().text.find("&lt;font"), std::string::npos) << list.back().text;
  EXPECT_NE(host.get("GuildInfoView/notice").getText().find("&lt;font"), std::string::npos);

  // The log page: a box's caption flips the box and the filter with it.
  ASSERT_TRUE(infoPage(4));
  ASSERT_TRUE(until([&] { return opened("GuildMessageView"); }, 3));
  auto* storeBox = dynamic_cast<qv::Checkbox*>(host.find("GuildMessageView/msgcbbtn1"));
  ASSERT_NE(storeBox, nullptr);
  EXPECT_TRUE(storeBox->isChecked());
  ASSERT_TRUE(host.click("GuildMessageView/lab_btn1"));
  EXPECT_FALSE(storeBox->isChecked());
  EXPECT_FALSE(guild->model().getHistoryCKShow());
  ASSERT_TRUE(host.click("GuildMessageView/lab_btn1"));
  EXPECT_TRUE(guild->model().getHistoryCKShow());

  // War on 青龙会 from the guild list (a merged server; the leader of a level-4 guild with funds).
  game::GameData::instance().mergeDay = 5;
  guilds->setFunds(mine->id, 200000);
  ASSERT_TRUE(until([&] { return guild->getBaseInfo()->money == 200000; }, 3));
  ASSERT_TRUE(infoPage(3));
  ASSERT_TRUE(until([&] {
    if (qv::Widget* r = rowWith("GuildListView/guildList", "name", "青龙会")) tap(r->getChild("btnXZ"));
    return opened("GuildXuanZhanView");
  }, 5));
  ASSERT_TRUE(host.click("GuildXuanZhanView/btnFight"));
  EXPECT_FALSE(tipped("宣战成功")) << "not before the server answers";
  ASSERT_TRUE(until([&] { return guild->getXuanZhanList(1).has_value(); }, 3));
  EXPECT_TRUE(tipped("宣战成功"));
  EXPECT_EQ(guilds->guild(mine->id)->xzNum, 1);
  EXPECT_EQ(guilds->guild(mine->id)->money, 200000 - gameserver::Guilds::kWarCost);
}

// Expelling acts on the member tapped, whatever re-sorting the list goes
// through, and asks first, naming him.
TEST_F(GuildRoadTest, ExpelAsksFirstAndActsOnTheTappedMember) {
  ASSERT_NO_FATAL_FAILURE(bootIntoWorld());
  auto* guild = game::GuildController::instance();
  ASSERT_TRUE(until([&] { return guild->getUserGuildInfo().received; }, 3));
  fund(500000, 1);
  core::Network::instance().sendMsg("create_guild", {Value("守望盟")});
  ASSERT_TRUE(until([&] { return guild->getUserGuildID() > 0; }, 3));
  const int64_t id = guild->getUserGuildID();
  core::Network::instance().sendMsg("guild_set_join_combat", {Value(int64_t{0})});
  ASSERT_TRUE(until([&] { return guilds->guild(id)->joinCombat == 0; }, 3));
  const int64_t first = guilds->scriptedApply(id, "甲一", 100), second = guilds->scriptedApply(id, "乙二", 100);
  ASSERT_TRUE(until([&] { return guild->isGuildMember(first) && guild->isGuildMember(second); }, 3))
      << "admitted at once by the guild's threshold";
  game::TransportUtil::instance().split_event_by_str("@use,3,1300,2");
  ASSERT_TRUE(until([&] { return opened("GuildMemberView"); }, 3));
  ASSERT_TRUE(until([&] {
    if (qv::Widget* r = rowWith("GuildMemberView/memberList", "name", "乙二")) tap(r);
    auto* page = dynamic_cast<game::GuildMemberView*>(guild->getView("GuildMemberView"));
    return page && page->selected() == second;
  }, 5));
  core::UI::instance().close("playMenu");
  // The list re-sorts under the selection: the other goes online.
  guilds->setOffline(id, first, 0);
  ASSERT_TRUE(until([&] { return guild->model().member(first)->status == 0; }, 3));
  ASSERT_TRUE(host.get("GuildMemberView/tichuBtn").isVisible());
  server.clearReceived();
  ASSERT_TRUE(host.click("GuildMemberView/tichuBtn"));
  ASSERT_TRUE(until([&] { return opened("TipDialogView"); }, 3));
  EXPECT_EQ(server.count("kickout_guild"), 0u) << "nothing before the confirmation";
  const bool right = host.get("TipDialogView/btnRight").getText() == "确定";
  ASSERT_TRUE(host.click(right ? "TipDialogView/btnRight" : "TipDialogView/btnLeft"));
  ASSERT_TRUE(until([&] { return !guild->isGuildMember(second); }, 3));
  EXPECT_TRUE(guild->isGuildMember(first));
  EXPECT_EQ(guilds->guildOf(second), 0);
}

// The leader levels the guild up and switches its halo on from the
// information page; the funds are the guild's, the halo the server's status.
TEST_F(GuildRoadTest, LevelUpAndHaloFromTheInformationPage) {
  ASSERT_NO_FATAL_FAILURE(bootIntoWorld());
  auto* guild = game::GuildController::instance();
  ASSERT_TRUE(until([&] { return guild->getUserGuildInfo().received; }, 3));
  fund(500000, 1);
  core::Network::instance().sendMsg("create_guild", {Value("光明顶")});
  ASSERT_TRUE(until([&] { return guild->getBaseInfo() != nullptr; }, 3));
  const int64_t id = guild->getUserGuildID();
  guilds->setFunds(id, 1000000);
  ASSERT_TRUE(until([&] { return guild->getBaseInfo()->money == 1000000; }, 3));
  game::TransportUtil::instance().split_event_by_str("@use,3,1300,1");
  ASSERT_TRUE(until([&] { return opened("GuildInfoView"); }, 3));
  ASSERT_TRUE(host.click("GuildInfoView/btn_up"));
  ASSERT_TRUE(until([&] { return opened("guildUpLevelTip"); }, 2));
  ASSERT_TRUE(host.click("guildUpLevelTip/btnSure"));
  ASSERT_TRUE(until([&] { return guild->getGuildLevel() == 2; }, 3));
  EXPECT_TRUE(tipped("恭喜行会升级，距离称霸大陆更进一步！"));
  EXPECT_EQ(guilds->guild(id)->money, 1000000 - 846300) << "the second level's funds are spent";
  core::UI::instance().close("guildUpLevelTip");
  ASSERT_TRUE(host.click("GuildInfoView/btnHalo"));
  ASSERT_TRUE(until([&] { return opened("GuildHaloTip"); }, 2));
  // The second level's halo: its attack, its cost in funds, ten minutes.
  EXPECT_EQ(host.get("GuildHaloTip/level").getText(), "Lv.2");
  EXPECT_NE(host.get("GuildHaloTip/labAttr").getText().find("攻击+<font color=\"#00ff00\">203</font>"), std::string::npos)
      << host.get("GuildHaloTip/labAttr").getText();
  EXPECT_NE(host.get("GuildHaloTip/labCost").getText().find("24000"), std::string::npos);
  EXPECT_NE(host.get("GuildHaloTip/labRetainTime").getText().find("600秒"), std::string::npos);
  ASSERT_TRUE(host.click("GuildHaloTip/btnJH"));
  ASSERT_TRUE(until([&] { return game::GuildHaloTip::haloLeft() > 0; }, 3)) << "the halo is the server's status";
  EXPECT_TRUE(until([&] { return host.get("GuildHaloTip/btnJH/lab").getText() == "已激活"; }, 2));
  ASSERT_TRUE(host.click("GuildHaloTip/btnJH"));
  until([] { return false; }, 0.3);
  EXPECT_EQ(server.count("guild_active_halo"), 1u) << "a running halo is not bought twice";
  core::UI::instance().close("GuildHaloTip");

  // At the top level the upgrade tip weighs the funds against the last
  // level's cost, and sends nothing either way.
  guilds->setLevel(id, 10);
  guilds->setFunds(id, 1000);
  ASSERT_TRUE(until([&] { return guild->getGuildLevel() == 10 && guild->getBaseInfo()->money == 1000; }, 3));
  if (opened("GuildInfoView"))
    EXPECT_TRUE(until([&] { return host.get("GuildInfoView/btn_up").getText() == "已满级"; }, 2));
  server.clearReceived();
  core::UI::instance().open("guildUpLevelTip");
  ASSERT_TRUE(until([&] { return opened("guildUpLevelTip"); }, 2));
  ASSERT_TRUE(host.click("guildUpLevelTip/btnSure"));
  EXPECT_TRUE(until([&] { return tipped("行会资金不足，无法升级"); }, 2));
  guilds->setFunds(id, 60000000);
  ASSERT_TRUE(until([&] { return guild->getBaseInfo()->money == 60000000; }, 3));
  ASSERT_TRUE(host.click("guildUpLevelTip/btnSure"));
  EXPECT_TRUE(until([&] { return tipped("行会已达到最高等级"); }, 2));
  EXPECT_EQ(server.count("guild_uplevel"), 0u);
  core::UI::instance().close("guildUpLevelTip");

  // The leader's renaming names the card it takes.
  core::UI::instance().open("GuildRenameView");
  ASSERT_TRUE(until([&] { return opened("GuildRenameView"); }, 2));
  EXPECT_EQ(host.get("roleRenameView/title").getText(), "修改行会名");
  EXPECT_TRUE(host.find("roleRenameView/rlab1")->isVisible());
  EXPECT_NE(host.get("roleRenameView/rlab1").getText().find("行会改名卡"), std::string::npos);
}

// The server refuses what the post may not do, with its own messages.
TEST_F(GuildRoadTest, TheServerChecksPostsAndMoney) {
  ASSERT_NO_FATAL_FAILURE(bootIntoWorld());
  auto* guild = game::GuildController::instance();
  ASSERT_TRUE(until([&] { return guild->getUserGuildInfo().received; }, 3));
  fund(50000, 1);
  core::Network::instance().sendMsg("create_guild", {Value("穷人帮")});
  ASSERT_TRUE(until([&] { return tipped("金币不足，无法创建行会"); }, 3));
  fund(500000, 1);
  core::Network::instance().sendMsg("create_guild", {Value("<b>x</b>")});
  ASSERT_TRUE(until([&] { return tipped("行会名字需要2到8个字"); }, 3));
  core::Network::instance().sendMsg("apply_guild", {Value(int64_t{1})});
  ASSERT_TRUE(until([&] { return guilds->guild(1)->applicants.size() == 1; }, 3));
  // A player of no guild may not expel.
  core::Network::instance().sendMsg("kickout_guild", {Value(int64_t{900000003})});
  ASSERT_TRUE(until([&] { return tipped("行会不存在"); }, 3));
  core::Network::instance().sendMsg("cancel_apply_guild", {Value(int64_t{1})});
  ASSERT_TRUE(until([&] { return guilds->guild(1)->applicants.empty(); }, 3));
  core::Network::instance().sendMsg("create_guild", {Value("正经帮")});
  ASSERT_TRUE(until([&] { return guild->getUserGuildID() > 0; }, 3));
  core::Network::instance().sendMsg("guild_donate", {Value(int64_t{12345}), Value(int64_t{0})});
  ASSERT_TRUE(until([&] { return tipped("捐献金额不合法"); }, 3));
  core::Network::instance().sendMsg("guild_donate", {Value(int64_t{990000}), Value(int64_t{0})});
  ASSERT_TRUE(until([&] { return tipped("金币不足"); }, 3)) << "the role's own coins pay";
  core::Network::instance().sendMsg("guild_set_bulletin", {Value("第一条")});
  ASSERT_TRUE(until([&] { return guild->getBaseInfo() && guild->getBaseInfo()->notice == "第一条"; }, 3));
  core::Network::instance().sendMsg("guild_set_bulletin", {Value("第二条")});
  ASSERT_TRUE(until([&] { return tipped("修改行会公告间隔5分钟"); }, 3)) << "the notice's time gate";
  core::Network::instance().sendMsg("guild_make_hostile", {Value(int64_t{1})});
  ASSERT_TRUE(until([&] { return tipped("行会等级达到2级才可发起宣战"); }, 3));
}

// A player of level 150 without a guild is offered guilds at login, joins
// one from the offer, sees the leader's title on the leader's guild lines
// only, finds the holy-set halo page in the information tab, and on leaving
// forgets the guild's red-packet records.
class GuildRecommendRoadTest : public apptest::ClientBootFixture {
 protected:
  GuildRecommendRoadTest() : ClientBootFixture("guildrecacc", {0, "游侠客", 11, 150, 1}) {}
  void SetUp() override {
    ClientBootFixture::SetUp();
    bag = std::make_unique<gameserver::Bag>(server);
    guilds = std::make_unique<gameserver::Guilds>(server, *bag);
    records = std::make_unique<gameserver::Records>(server);
    // Both starting guilds take applicants in at once.
    guilds->setJoinCombat(1, 0);
    guilds->setJoinCombat(2, 0);
  }
  void TearDown() override {
    ClientBootFixture::TearDown();
    records.reset();
    guilds.reset();
    bag.reset();
  }
  void tap(qv::Widget* w) { host.tapAt(w->convertToWorldSpace(engine::Vec2(w->getWidth() / 2, w->getHeight() / 2))); }
  std::string lastGuildLine() {
    const auto& list = game::ChatController::instance().listLines(game::ChatConst::TXTATR_GUILD);
    return list.empty() ? std::string() : list.back().text;
  }
  bool tipped(const std::string& text) {
    const auto t = game::TipController::instance().tips();
    return std::find(t.begin(), t.end(), text) != t.end();
  }
  std::unique_ptr<gameserver::Bag> bag;
  std::unique_ptr<gameserver::Guilds> guilds;
  std::unique_ptr<gameserver::Records> records;
};

TEST_F(GuildRecommendRoadTest, JoinFromTheOfferHearTheLeaderSeeTheHaloPageAndLeave) {
  ASSERT_NO_FATAL_FAILURE(bootIntoWorld());
  auto* guild = game::GuildController::instance();
  ASSERT_NE(guild, nullptr);
  ASSERT_TRUE(until([&] { return opened("guide_recommend_guild"); }, 5)) << "the first guild list of the login";
  // The slot naming 青龙会 applies to it.
  std::string slot;
  for (const char* s : {"guide_recommend_guild/s_item1", "guide_recommend_guild/s_item2"})
    if (host.find(s) && host.get(s).isVisible() && host.get(std::string(s) + "/s_bp_name").getText() == "青龙会") slot = s;
  ASSERT_FALSE(slot.empty());
  ASSERT_TRUE(host.click(slot + "/btn_apply"));
  ASSERT_TRUE(until([&] { return guild->getUserGuildID() == 1; }, 5)) << "admitted by the guild's threshold";
  EXPECT_FALSE(opened("guide_recommend_guild"));
  EXPECT_EQ(server.count("apply_guild"), 1u);
  EXPECT_EQ(guilds->guildOf(roadRole), 1);

  // The leader's guild line carries the leader's title; an elite's does not.
  const std::string title = game::ChatConst::CHAT_TITLE_STR().at(game::ChatConst::TITLE_GUILD_LEADER);
  ASSERT_TRUE(until([&] { return guild->isLeader(900000001); }, 5)) << "the member list names the leader";
  guilds->memberSays(1, 900000001, "今晚攻城");
  ASSERT_TRUE(until([&] { return lastGuildLine().find("今晚攻城") != std::string::npos; }, 5));
  EXPECT_NE(lastGuildLine().find(title), std::string::npos) << lastGuildLine();
  guilds->memberSays(1, 900000003, "收到");
  ASSERT_TRUE(until([&] { return lastGuildLine().find("收到") != std::string::npos; }, 5));
  EXPECT_EQ(lastGuildLine().find(title), std::string::npos) << lastGuildLine();

  // The information tab's fifth page: the holy-set halo.
  game::TransportUtil::instance().split_event_by_str("@use,3,1300,1");
  ASSERT_TRUE(until([&] { return opened("GuildInfoView"); }, 3));
  // A member's page: no applications, so the donation stands midway to their place; the help names the page's text.
  EXPECT_FALSE(host.get("GuildInfoView/btn_ck").isVisible());
  EXPECT_FLOAT_EQ(host.get("GuildInfoView/btn_jx").getPosition().x,
                  (220.0f + host.get("GuildInfoView/btn_ck").getPosition().x) / 2);
  auto& tipCtrl = game::TipController::instance();
  const size_t dialogs = tipCtrl.openDialogs().size();
  ASSERT_TRUE(host.click("GuildInfoView/btn_help"));
  ASSERT_EQ(tipCtrl.openDialogs().size(), dialogs + 1);
  EXPECT_EQ(tipCtrl.dialog(tipCtrl.openDialogs().back())->text, core::Common::lang(game::GuildInfoView::kHelpText));
  tipCtrl.closeConfirm(tipCtrl.openDialogs().back());
  ASSERT_TRUE(host.click("GuildInfoView/btn_show_expand"));
  ASSERT_TRUE(until([&] { return opened("GuildMemberView"); }, 3)) << "the members page";
  auto* group = dynamic_cast<game::BaseView*>(core::UI::instance().getOpenedUI("GuildInfoBaseView"));
  ASSERT_NE(group, nullptr);
  qv::Widget* fifth = group->widget("pageRBtn5");
  ASSERT_NE(fifth, nullptr);
  tap(fifth);
  ASSERT_TRUE(until([&] { return opened("GuildSZHaloView"); }, 3));
  EXPECT_EQ(host.get("GuildSZHaloView/halo_level").getText(), "1级圣光");
  auto* attrs = dynamic_cast<qv::ListView*>(host.find("GuildSZHaloView/attr_list"));
  ASSERT_NE(attrs, nullptr);
  EXPECT_GT(attrs->getItemCount(), 0);
  ASSERT_TRUE(host.click("GuildSZHaloView/actBtn"));
  EXPECT_TRUE(tipped("穿戴全套青龙圣装可激活"));

  // A guild red packet's record, then leaving: the guild's records go with the guild.
  namespace RT = GameConsts::RECORD_TYPE;
  server.withWorld([&](gameserver::World& w) {
    records->add(w, {RT::RECORD_TYPE_SEND_GUILD_RED, "云游客", {888}});
  });
  auto* rec = game::RecordController::instance();
  ASSERT_NE(rec, nullptr);
  ASSERT_TRUE(until([&] { return !rec->getRecordInfo(RT::RECORD_TYPE_SEND_GUILD_RED).empty(); }, 3));
  qv::Widget* second = group->widget("pageRBtn2");
  ASSERT_NE(second, nullptr);
  tap(second);
  ASSERT_TRUE(until([&] { return opened("GuildMemberView"); }, 3));
  ASSERT_TRUE(host.click("GuildMemberView/jiesanBtn"));
  ASSERT_TRUE(until([&] { return opened("TipDialogView"); }, 3));
  const bool right = host.get("TipDialogView/btnRight").getText() == "确定";
  ASSERT_TRUE(host.click(right ? "TipDialogView/btnRight" : "TipDialogView/btnLeft"));
  ASSERT_TRUE(until([&] { return guild->getUserGuildID() == 0; }, 5));
  EXPECT_EQ(guilds->guildOf(roadRole), 0);
  EXPECT_TRUE(rec->getRecordInfo(RT::RECORD_TYPE_SEND_GUILD_RED).empty());
  EXPECT_FALSE(opened("GuildViewBase")) << "the guild window goes with the guild";
}

}  // namespace
