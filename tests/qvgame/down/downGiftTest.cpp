// The download gift against the stand-in game server: the world entry asks
// for the gift's record, a claim is granted once and refused after in words,
// also after a relogin; and the screen's claim rules.
#include <gtest/gtest.h>

#include "../../core/net/ConnectionFixture.h"
#include "core/UI.h"
#include "core/base/EventBus.h"
#include "core/net/ScriptInit.h"
#include "qvgame/ModuleDefine.h"
#include "qvgame/down/downController.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "tools/gameserver/Bag.h"
#include "tools/gameserver/DownloadGift.h"
#include "tools/gameserver/ItemShop.h"

namespace {

constexpr int64_t kGift = GameConsts::MODULE_TYPE::MODULE_TYPE_DOWNLOAD_GIFT;

class DownloadGiftTest : public nettest::ConnectionFixture {
 protected:
  void SetUp() override {
    ConnectionFixture::SetUp();
    ctrl = core::create<game::downController>(game::ModuleId::down);
    ctrl->init();
    game::downController::services().removeSysMenu = [this] { ++menuRemoved; };
  }
  void TearDown() override {
    ctrl.reset();
    ConnectionFixture::TearDown();
  }
  static size_t tipCount(const std::string& text) {
    const auto tips = game::TipController::instance().tips();
    return static_cast<size_t>(std::count(tips.begin(), tips.end(), text));
  }
  gameserver::Bag bag{home};
  gameserver::ItemShop shop{bag};
  gameserver::DownloadGift gift{home, bag, shop};
  std::shared_ptr<game::downController> ctrl;
  int menuRemoved = 0;
};

TEST_F(DownloadGiftTest, GrantedOnceAndRefusedAfterwardsEvenAcrossARelogin) {
  enterWorld();
  ctrl->onEnterGameEnd();  // no Wi-Fi here: nothing starts, the gift's record is asked for
  settle();
  EXPECT_FALSE(ctrl->getIsDown());
  EXPECT_EQ(home.count("query_module_info"), 1u);
  EXPECT_FALSE(ctrl->getHavaGet());

  core::Network::instance().sendMsg("take_download_gift");
  ASSERT_TRUE(pumpUntil([&] { return ctrl->getHavaGet(); }));
  EXPECT_EQ(menuRemoved, 1);
  EXPECT_EQ(home.module(roleId, kGift)->ints.at(1), 1);
  // The gift is its prize row's items in the bag.
  const core::Value items = gift.prize().get("prize_item"), counts = gift.prize().get("prize_num");
  ASSERT_GT(items.size(), 0u);
  for (size_t i = 1; i <= items.size(); ++i) {
    const int64_t type = items.get(static_cast<int64_t>(i)).asInt();
    if (type < 100) continue;  // a currency: the purse's
    EXPECT_EQ(bag.countOf(roleId, type), counts.get(static_cast<int64_t>(i)).asInt()) << type;
  }

  // The second claim is refused by the refusal's text (announced to the
  // client as the refused claim), never as a numbered failure.
  size_t refused = 0;
  core::EventBus::instance().addEventListener(core::Event::SystemFailed, core::HandlerKey::token(this),
                                              [&](const core::Value& e) {
                                                refused += e.get("msg_id").asInt() == *core::PacketID("take_download_gift") &&
                                                           e.get("error_no").asInt() == gameserver::DownloadGift::kAlreadyTaken;
                                              });
  const std::string code = std::to_string(*core::PacketID("take_download_gift")) + "系统错误" +
                           std::to_string(gameserver::DownloadGift::kAlreadyTaken);
  core::Network::instance().sendMsg("take_download_gift");
  ASSERT_TRUE(pumpUntil([&] { return refused == 1; }));
  EXPECT_EQ(tipCount(code), 0u);

  // A relogin forgets the state; the next world entry reads it from the server again.
  ctrl->dtor();
  EXPECT_FALSE(ctrl->getHavaGet());
  ctrl->onEnterGameEnd();
  ASSERT_TRUE(pumpUntil([&] { return ctrl->getHavaGet(); }));
  EXPECT_FALSE(ctrl->checkRed());
  core::Network::instance().sendMsg("take_download_gift");
  ASSERT_TRUE(pumpUntil([&] { return refused == 2; }));
  EXPECT_EQ(tipCount(code), 0u);
  core::EventBus::instance().removeEventListener(core::Event::SystemFailed, core::HandlerKey::token(this));
}

// A bag without room keeps the whole gift on the server for a later claim.
TEST_F(DownloadGiftTest, AFullBagKeepsTheGiftUntaken) {
  enterWorld();
  bag.setCapacity(roleId, 0);
  core::Network::instance().sendMsg("take_download_gift");
  settle();
  EXPECT_FALSE(ctrl->getHavaGet());
  const auto record = home.module(roleId, kGift);
  EXPECT_TRUE(!record || !record->ints.count(1) || record->ints.at(1) == 0) << "the gift was marked taken";
  bag.setCapacity(roleId, 40);
  core::Network::instance().sendMsg("take_download_gift");
  ASSERT_TRUE(pumpUntil([&] { return ctrl->getHavaGet(); }));
}

TEST_F(DownloadGiftTest, OnWifiEveryMapEntryStartsAgainAfterAPause) {
  game::downController::services().isWifiEnabled = [] { return true; };
  enterWorld();
  ctrl->onEnterGameEnd();
  EXPECT_TRUE(ctrl->getIsDown());
  ctrl->stopDown();
  EXPECT_FALSE(ctrl->getIsDown());
  ctrl->onEnterGameEnd();
  EXPECT_TRUE(ctrl->getIsDown()) << "a map change on Wi-Fi starts it again";
}

}  // namespace
