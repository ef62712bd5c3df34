// The castle siege in the client booted as main boots it: a GM starts the
// war, the castle window's go button takes the player into the royal city,
// where the siege panel leads him to the statue (which falls to the
// automatic fight), to the palace gate, where the palace's teleporter lets him
// in once he has the ingots, and to the throne, which his
// guild takes; a second try is refused by the panel itself. When the war
// ends the panel closes by itself, and the castle window shows
// the player's guild as the royal guild and him as the city lord.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/ClientBootFixture.h"
#include "qvgame/scene/view/SceneView.h"
#include "qvgame/scene/scene_objects/MainPlayerSo.h"
#include "qvgame/scene/components/render_objects/TitleRo.h"
#include "config/AttributeConsts.h"
#include "qvgame/AI/AIController.h"
#include "qvgame/fuben/FubenController.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/guild/GuildController.h"
#include "qvgame/hud/HudController.h"
#include "qvgame/global/TransportUtil.h"
#include "qvgame/scene/SceneController.h"
#include "qvgame/scene/SceneViewPort.h"
#include "qvgame/shacheng/shachengController.h"
#include "qvgame/shacheng/view/mainShaChengPanel.h"
#include "qvgame/tip/TipController.h"
#include "tools/gameserver/Bag.h"
#include "tools/gameserver/Gm.h"
#include "tools/gameserver/Guilds.h"
#include "tools/gameserver/ItemShop.h"
#include "tools/gameserver/Purse.h"
#include "tools/gameserver/Records.h"
#include "tools/gameserver/Siege.h"
#include "tools/gameserver/World.h"

namespace {

using core::Value;
using gameserver::Siege;
namespace SK = game::shachengConst;

class SiegeRoadTest : public apptest::ClientBootFixture {
 protected:
  SiegeRoadTest() : ClientBootFixture("siegeacc", {0, "攻城者", 11, 80, 1}) {}
  void SetUp() override {
    ClientBootFixture::SetUp();
    siege.useGuilds(guilds);
    siege.ingotsOf = [this](int64_t roleId) { return gameserver::Purse(shop).ingots(roleId); };
    siege.payIngots = [this](gameserver::FeatureContext& ctx, int64_t n) {
      gameserver::Purse purse(shop);
      purse.setIngots(ctx.world, ctx.roleId, purse.ingots(ctx.roleId) - n);
    };
    gm = gameserver::Gm::install(server);
    gm->grant(roadRole);
    siege.installGmCommand(gm);
  }
  // Boots and founds a guild.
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
    core::UI::instance().close("GuildViewBase");
    if (opened("showSkillAndEquipTip")) core::UI::instance().close("showSkillAndEquipTip");
  }
  int64_t mapOfRole() { return server.placeOf(roadRole) ? server.placeOf(roadRole)->mapId : 0; }
  int64_t curMap() {
    auto* scene = game::SceneController::instance();
    return scene ? scene->getCurSceneId() : 0;
  }
  game::mainShaChengPanel* panel() {
    auto* fb = game::fubenController::instance();
    return fb ? dynamic_cast<game::mainShaChengPanel*>(fb->currentPanel()) : nullptr;
  }
  std::string button() { return host.get("mainShaChengPanel/txt_btn").getText(); }
  bool tipped(const std::string& text) {
    const auto t = game::TipController::instance().tips();
    return std::find(t.begin(), t.end(), text) != t.end();
  }
  void gmSays(const std::string& words) {
    core::Network::instance().sendMsg("talk", {Value(int64_t{gameserver::Gm::kChannel}), Value(""), Value(words), Value(int64_t{0})});
  }

  gameserver::Bag bag{server};
  gameserver::Guilds guilds{server, bag};
  gameserver::ItemShop shop{bag};
  gameserver::Records records{server};
  Siege siege{server, records};
  std::shared_ptr<gameserver::Gm> gm;
  game::GuildController* guild = nullptr;
};

TEST_F(SiegeRoadTest, TheWarIsEnteredTheStatueFallsTheThroneIsTakenAndTheWinnerRules) {
  ASSERT_NO_FATAL_FAILURE(bootWithGuild());
  const int64_t ownGuild = guild->getUserGuildID();
  ASSERT_GT(ownGuild, 0);
  // A war of the table's own hours is ended first: this one is the GM's.
  if (siege.running()) siege.endNow();

  // Before the war the siege's teleport is refused.
  core::Network::instance().sendMsg("teleport_event", {Value(Siege::kTeleport)});
  ASSERT_TRUE(until([&] { return tipped("攻城战尚未开始"); }, 10));
  EXPECT_NE(mapOfRole(), Siege::kCityMap);

  gmSays("@siege 600");
  ASSERT_TRUE(until([&] { return siege.running(); }, 3));
  ASSERT_TRUE(until([&] { return game::fubenController::isCanEnterActivity(game::FubenConst::ACTIVITY_ShaCheng); }, 3))
      << "the castle's record names the war's start";

  // The castle window's go button: into the royal city, where the panel opens.
  game::TransportUtil::instance().split_event_by_str("@use,3,2300,1");
  ASSERT_TRUE(until([&] { return opened("shachengView"); }, 3));
  server.clearReceived();
  ASSERT_TRUE(host.click("shachengView/btn_go"));
  EXPECT_FALSE(opened("shachengBaseView")) << "the go button closes the whole window";
  ASSERT_TRUE(realTime([&] { return mapOfRole() == Siege::kCityMap && curMap() == Siege::kCityMap; }, 10));
  EXPECT_EQ(server.count("teleport_event"), 1u);
  ASSERT_TRUE(until([&] { return panel() != nullptr; }, 5)) << "no siege panel";
  ASSERT_TRUE(until([&] { return button().find("摧毁雕像") != std::string::npos; }, 5)) << button();

  // The statue: walked to and fought automatically until it falls.
  ASSERT_TRUE(host.click("mainShaChengPanel/txt_btn"));
  ASSERT_TRUE(realTime([&] { return panel() && panel()->statueDown(); }, 50)) << "the statue stands";
  ASSERT_TRUE(until([&] { return button().find("前往皇宫") != std::string::npos; }, 3)) << button();

  // To the palace gate, and in by the palace's teleporter, who asks his ingots.
  // The last blow's swing over, the player stands.
  ASSERT_TRUE(realTime([&] { return game::SceneController::instance()->view()->mainPlayerIsIdle(); }, 5));
  ASSERT_TRUE(host.click("mainShaChengPanel/txt_btn"));
  ASSERT_TRUE(realTime([&] {
    const auto at = server.placeOf(roadRole);
    return at && gameserver::World::distance({at->x, at->y}, Siege::kGateCell) <= 1 &&
           game::SceneController::instance()->view()->mainPlayerIsIdle();
  }, 30)) << "not at the gate";
  EXPECT_EQ(mapOfRole(), Siege::kCityMap) << "the gate itself takes nobody in";
  game::SceneController::instance()->playerGotoNpc(0, Siege::kPalaceNpc);
  ASSERT_TRUE(realTime([&] { return opened("npcShenYiView"); }, 20)) << "no window of the palace's teleporter";
  EXPECT_EQ(host.get("npcShenYiView/btn2").getText(), "进入皇宫");
  EXPECT_NE(host.get("npcShenYiView/cost2").getText().find("#ff0000"), std::string::npos)
      << "200 ingots are red without them: " << host.get("npcShenYiView/cost2").getText();
  expectOnScreen({"npcShenYiView"});
  ASSERT_TRUE(until([&] { return game::HudController::instance() && !game::HudController::instance()->model().getCurEvents().empty(); }, 10));
  ASSERT_TRUE(host.click("npcShenYiView/btn2"));
  ASSERT_TRUE(realTime([&] { return tipped("钻石不足"); }, 10)) << "the server lets nobody in for nothing";
  EXPECT_EQ(mapOfRole(), Siege::kCityMap);
  server.withWorld([&](gameserver::World& w) { gameserver::Purse(shop).handIngots(w, roadRole, 300); });
  ASSERT_TRUE(until([&] { return game::MainPlayData::instance().attr("gold").asNumber() == 300; }, 5));
  game::SceneController::instance()->playerGotoNpc(0, Siege::kPalaceNpc);
  ASSERT_TRUE(realTime([&] { return opened("npcShenYiView"); }, 20));
  EXPECT_EQ(host.get("npcShenYiView/cost2").getText().find("#ff0000"), std::string::npos) << "affordable now";
  ASSERT_TRUE(until([&] { return game::HudController::instance() && !game::HudController::instance()->model().getCurEvents().empty(); }, 10));
  ASSERT_TRUE(host.click("npcShenYiView/btn2"));
  ASSERT_TRUE(realTime([&] { return mapOfRole() == Siege::kPalaceMap && curMap() == Siege::kPalaceMap; }, 30))
      << "not in the palace";
  EXPECT_EQ(shop.money(roadRole, gameserver::Purse::kIngots), 100) << "the teleporter's price, once";
  ASSERT_TRUE(until([&] { return panel() && button().find("占领王座") != std::string::npos; }, 5)) << button();
  EXPECT_NE(button().find("#00ff00"), std::string::npos) << "nobody holds the throne yet";

  // The throne: walked to and taken by a gather.
  server.clearReceived();
  ASSERT_TRUE(host.click("mainShaChengPanel/txt_btn"));
  ASSERT_TRUE(realTime([&] { return siege.holder() == ownGuild; }, 30)) << "the throne is not taken";
  EXPECT_EQ(server.count("active_mapinteractive"), 1u) << "one press, one request";
  ASSERT_TRUE(until([&] { return host.get("mainShaChengPanel/s_bh_txt").getText() == "聚义厅"; }, 5));
  auto* castle = game::shachengController::instance();
  ASSERT_NE(castle, nullptr);
  EXPECT_EQ(castle->getTempGuild(), ownGuild);
  EXPECT_EQ(game::TipController::instance().effects().end(),
            std::find_if(game::TipController::instance().effects().begin(), game::TipController::instance().effects().end(),
                         [](const auto& e) { return e.id == 79994; }))
      << "the panel's way to the throne marks no own touch";

  // Held by the own guild: the panel refuses a second capture without asking the server.
  server.clearReceived();
  ASSERT_TRUE(host.click("mainShaChengPanel/txt_btn"));
  ASSERT_TRUE(realTime([&] { return tipped("本行会已占领王座"); }, 10));
  EXPECT_EQ(server.count("active_mapinteractive"), 0u);

  // The end: the panel closes by itself, asking nothing; the guild is the royal guild.
  server.clearReceived();
  siege.endNow();
  ASSERT_TRUE(realTime([&] { return !opened("mainShaChengPanel"); }, 15)) << "the panel did not close";
  EXPECT_EQ(server.count("leave_map"), 0u) << "the end is no request to leave";
  EXPECT_EQ(castle->getTempGuild(), 0) << "the holder goes with the panel";
  ASSERT_TRUE(until([&] { return game::shachengController::getSystemData(SK::Modul_Key_GuildId).first == ownGuild; }, 5));
  EXPECT_EQ(game::shachengController::getSystemData(SK::Modul_Key_HuiZhang).first, roadRole);
  EXPECT_TRUE(game::shachengController::isHzHuiZhang());
  EXPECT_EQ(siege.terms(), 1);
  ASSERT_TRUE(until([&] { return tipped("恭喜本行会成为皇族"); }, 3));
  // The player's guild line takes the royal prefix from the server's record of the castle.
  EXPECT_TRUE(until([&] {
    scene::MainPlayerSo* me = scene::SceneView::instance() ? scene::SceneView::instance()->getMainPlayer() : nullptr;
    qv::Widget* row = me && me->title() ? me->title()->getRow(scene::TitleRo::Guild) : nullptr;
    return row && row->getText().rfind("【皇族】", 0) == 0;
  }, 3)) << "no royal prefix on the guild line";
  game::TransportUtil::instance().split_event_by_str("@use,3,2300,1");
  ASSERT_TRUE(until([&] { return opened("shachengView"); }, 3));
  ASSERT_TRUE(until([&] { return host.get("shachengView/s_guild_name").getText() == "聚义厅"; }, 5));
  EXPECT_EQ(host.get("shachengView/s_lr_cnt").getText(), "1");
}

}  // namespace
