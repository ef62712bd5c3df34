// The red-packet pool in the client booted as main boots it, against the
// stand-in game server's pool, records and scripted players: a packet is
// sent from the bag, the main screen's tip opens the window, a scripted
// player grabs, the player grabs, and the lines show each record.
#include <gtest/gtest.h>

#include <ctime>

#include "app/ClientBootFixture.h"
#include "core/utils/Calendar.h"
#include "platform/qv/ScrollView.h"
#include "platform/qv/WidgetManager.h"
#include "qvgame/Record/RecordController.h"
#include "qvgame/bag/BagController.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "qvgame/redpaper/redpaperController.h"
#include "qvgame/redpaper/view/redpaperview.h"
#include "qvgame/tip/TipController.h"
#include "tools/gameserver/Bag.h"
#include "tools/gameserver/Bots.h"
#include "tools/gameserver/ItemShop.h"
#include "tools/gameserver/Records.h"
#include "tools/gameserver/RedPackets.h"

namespace {

namespace PT = GameConsts::PACKAGE_TYPE;
namespace MT = GameConsts::MODULE_TYPE;
constexpr int64_t kBot = 900000001;

class RedPacketRoadTest : public apptest::ClientBootFixture {
 protected:
  RedPacketRoadTest() : ClientBootFixture("redacc", {0, "<font color='#ff0000'>红</font>", 11, 60, 1}) {}
  void SetUp() override {
    ClientBootFixture::SetUp();
    server.withWorld([](gameserver::World& w) { gameserver::Bots::populate(w); });
    packet = bag.put(roadRole, PT::PACKAGE_TYPE_NORMAL, 1, gameserver::RedPackets::kItem, 1);
    gameserver::ModuleRecord deposit;
    const core::calendar::Fields f = core::calendar::localFields(static_cast<double>(stepper.nowMs()) / 1000.0);
    // Today's record: the client reads a deposit record of another day as empty.
    deposit.ints = {{0, f.year * 10000LL + f.month * 100 + f.day}, {1, 100}, {2, 100}, {4, 100}};
    server.setModule(roadRole, MT::MODULE_TYPE_DEPOSIT, deposit);
    red.setVip(roadRole, 2);
  }
  bool shows(game::redpaperview* v, const std::string& part) {
    for (const std::string& l : v->lines())
      if (l.find(part) != std::string::npos) return true;
    return false;
  }
  gameserver::Bag bag{server};
  gameserver::ItemShop shop{bag};
  gameserver::Records records{server};
  gameserver::RedPackets red{server, bag, shop, records};
  int64_t packet = 0;
};

TEST_F(RedPacketRoadTest, APacketIsSentAScriptedPlayerGrabsAndTheRecordsShowIt) {
  ASSERT_NO_FATAL_FAILURE(bootIntoWorld());
  auto* bagCtrl = game::BagController::instance();
  ASSERT_TRUE(until([&] { return bagCtrl->getItemCount(gameserver::RedPackets::kItem) == 1; }));
  bagCtrl->useItem(bagCtrl->getItemDataByItemId(packet));
  ASSERT_TRUE(until([&] { return red.pool() == gameserver::RedPackets::kPacketIngots; }, 5)) << "the packet was not sent";
  ASSERT_TRUE(until([&] { return mainTip(16) != nullptr; }, 5)) << "no red-packet tip on the main screen";
  qv::Widget* icon = mainTip(16);
  host.tapAt(icon->convertToWorldSpace(engine::Vec2(icon->getWidth() / 2, icon->getHeight() / 2)));
  ASSERT_TRUE(until([&] { return opened("redpaperview"); }, 3));
  auto* view = dynamic_cast<game::redpaperview*>(core::UI::instance().getOpenedUI("redpaperview"));
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(host.get("s_pool").getText(), "100");
  EXPECT_TRUE(view->lines().empty()) << "the records stood in at once";
  ASSERT_TRUE(until([&] { return shows(view, "发了"); }, 3));
  EXPECT_TRUE(shows(view, "&lt;font")) << "a name is shown as text, not markup";
  ASSERT_TRUE(red.botGrabs(kBot).has_value());
  ASSERT_TRUE(until([&] { return shows(view, "云游客</font>抢到了"); }, 3)) << "the scripted grab is not listed";
  // The pool's count is a message of its own: it may land a frame after the record line.
  EXPECT_TRUE(until([&] { return host.get("s_pool").getText() == "90"; }, 3)) << host.get("s_pool").getText();
  // The player's own grab: the first one wins the sure amount.
  ASSERT_TRUE(host.click("btn_qiang"));
  ASSERT_TRUE(until([&] { return shop.money(roadRole, gameserver::Purse::kIngots) == gameserver::RedPackets::kFirstGrab; }, 5))
      << "the grab was not made";
  ASSERT_TRUE(until([&] { return game::redpaperController::instance()->getMoudelData(2, true) == 1; }, 3));
  EXPECT_TRUE(until([&] { return !host.get("s_cd").getText().empty(); }, 3)) << "the cool-down shows";
  EXPECT_EQ(game::RecordController::instance()->getRecordInfo(GameConsts::RECORD_TYPE::RECORD_TYPE_TAKE_RED).size(), 2u);
  // The ranking's rewards: the first place's texts and the attributes it grants.
  ASSERT_TRUE(host.click("redpaperview/btn_attr"));
  ASSERT_TRUE(until([&] { return opened("redpaperattrview"); }, 3)) << "no reward detail";
  EXPECT_EQ(host.get("redpaperattrview/s_place").getText(), "红包榜第一名");
  auto* rows = dynamic_cast<qv::ListView*>(host.find("redpaperattrview/s_attrList"));
  ASSERT_NE(rows, nullptr);
  ASSERT_FALSE(rows->getItems().empty()) << "no attribute listed";
  EXPECT_NE(rows->getItems().front()->getChild("text")->getText().find("  "), std::string::npos);
  // Without a title effect the close button moves down over the filled
  // list; a tap at its centre still closes the window.
  qv::Widget* close = host.find("redpaperattrview/closeBtn");
  ASSERT_NE(close, nullptr);
  EXPECT_EQ(qv::WidgetManager::getSingleton().hitWidget(close->getWorldCenter()), close);
  host.tapAt(close->getWorldCenter());
  EXPECT_TRUE(until([&] { return !opened("redpaperattrview"); }, 3)) << "the close button did not close the detail";
}

// No grab and no recharge today: the grab button offers the first-kind
// recharge with the first grab's amount, the grab's effect plays, and
// nothing is asked of the server.
TEST_F(RedPacketRoadTest, AFirstGrabWithoutTodaysRechargeOffersTheRechargeAndAsksNothing) {
  server.setModule(roadRole, MT::MODULE_TYPE_DEPOSIT, gameserver::ModuleRecord{});
  ASSERT_NO_FATAL_FAILURE(bootIntoWorld());
  core::UI::instance().open("redpaperview");
  ASSERT_TRUE(until([&] { return opened("redpaperview"); }, 3));
  auto& tips = game::TipController::instance();
  ASSERT_TRUE(host.click("redpaperview/btn_qiang"));
  ASSERT_TRUE(until([&] { return opened("redpapertips"); }, 3)) << "no recharge offer";
  EXPECT_EQ(host.get("redpapertips/s_title").getPicture(), "r_title_pic_1.png");
  EXPECT_FALSE(host.get("redpapertips/s_rmb").isVisible());
  bool played = false;
  for (const auto& e : tips.effects()) played = played || e.id == 99897;
  EXPECT_TRUE(played) << "the grab's effect did not play";
  until([] { return false; }, 0.3);
  EXPECT_EQ(server.count("takeRedPacket"), 0u);
}

}  // namespace
