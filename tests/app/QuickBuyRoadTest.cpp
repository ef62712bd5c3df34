// Quick buys in the client booted as main boots it, against the stand-in game
// server: the hang-up window's "buy and use" and the role sheet's PK wash
// (through the quick-buy window) both name the item's quick-buy offer, and the
// server sells that offer's item at its own price into the bag.
#include <gtest/gtest.h>

#include "app/ClientBootFixture.h"
#include "core/UI.h"
#include "core/base/EventBus.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "qvgame/tip/TipController.h"
#include "tools/gameserver/Bag.h"
#include "tools/gameserver/HangUp.h"
#include "tools/gameserver/ItemShop.h"
#include "tools/gameserver/Mall.h"

namespace {

using core::Value;
namespace MT = GameConsts::MODULE_TYPE;
constexpr int64_t kHangUpGuide = 41501;
// The double-experience charm and the PK-wash potion, and the offers that sell them.
constexpr int64_t kCharm = 5042001, kCharmOffer = 5, kPkPotion = 5023017, kPkPotionOffer = 6;

class QuickBuyRoadTest : public apptest::ClientBootFixture {
 protected:
  QuickBuyRoadTest() : ClientBootFixture("quickbuyacc", {0, "快购", 11, 60, 1}) {}
  void SetUp() override {
    ClientBootFixture::SetUp();
    shop.setMoney(roadRole, gameserver::Purse::kIngots, 1000);
  }
  int64_t ingots() const { return shop.money(roadRole, gameserver::Purse::kIngots); }
  // The quick buys the server saw, as {offer, count}.
  std::vector<std::pair<int64_t, int64_t>> quickBuys() const {
    std::vector<std::pair<int64_t, int64_t>> out;
    for (const auto& r : server.received("quick_buy")) out.emplace_back(r.args.at(0).asInt(), r.args.at(1).asInt());
    return out;
  }
  void closeWearOffer() {
    if (opened("showSkillAndEquipTip")) core::UI::instance().close("showSkillAndEquipTip");
  }
  gameserver::Bag bag{server};
  gameserver::ItemShop shop{bag};
  gameserver::Mall mall{server, bag, shop};
  gameserver::HangUp hangUp{server, bag, shop};
};

TEST_F(QuickBuyRoadTest, TheHangUpCharmAndThePkPotionsAreBoughtByTheirOffers) {
  ASSERT_NO_FATAL_FAILURE(bootIntoWorld());
  ASSERT_TRUE(until([&] { return game::MainPlayData::instance().getGold() >= 1000; }, 10)) << "the diamonds never arrived";

  // The hang-up guide's window: no charm held, so its button buys one.
  closeWearOffer();
  ASSERT_TRUE(server.placeRole(roadRole, 32, 15));
  core::EventBus::instance().dispatchEvent(core::Event::NPCClicked, Value(kHangUpGuide));
  ASSERT_TRUE(until([&] { return opened("HookView"); }, 10)) << "the hang-up guide opened no window";
  expectOnScreen({"HookBaseView"});
  ASSERT_EQ(host.get("offlineHook/btnName").getText(), "购买并使用");
  EXPECT_EQ(host.get("offlineHook/title1").getPicture(), "ui/title/gj_jyjc.png");
  EXPECT_EQ(host.get("offlineHook/title2").getPicture(), "ui/title/gj_gjsy.png");
  closeWearOffer();
  ASSERT_TRUE(host.click("offlineHook/funcBtn"));
  ASSERT_TRUE(until([&] { return bag.countOf(roadRole, kCharm) == 1; }, 10)) << "the charm was not bought";
  EXPECT_EQ(quickBuys(), (std::vector<std::pair<int64_t, int64_t>>{{kCharmOffer, 1}})) << "the request names the offer";
  EXPECT_EQ(ingots(), 1000 - 20) << "the offer's price";
  ASSERT_TRUE(until([&] { return host.get("offlineHook/btnName").getText() == "使 用"; }, 10));
  core::UI::instance().close("HookBaseView");
  ASSERT_TRUE(until([&] { return !opened("HookBaseView"); }, 10));

  // The role sheet's PK wash offers three potions for 250 points in the quick-buy window.
  server.push("role_attribute", {Value(roadRole), Value(int64_t{15}), Value(int64_t{250})});
  ASSERT_TRUE(until([&] { return game::MainPlayData::instance().attr("pk").asInt() == 250; }, 10));
  closeWearOffer();
  ASSERT_TRUE(host.click("head_view/icon"));
  ASSERT_TRUE(until([&] { return opened("RoleView"); }, 10));
  ASSERT_TRUE(until([&] { return host.find("RoleView/getBtn") != nullptr; }, 10));
  ASSERT_TRUE(host.click("RoleView/getBtn"));
  ASSERT_TRUE(until([&] { return opened("TipBuyNumView"); }, 10)) << "no quick-buy window";
  expectOnScreen({"TipBuyNumView"});
  const auto* window = game::TipController::instance().numWindow();
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->item_type, kPkPotion);
  EXPECT_EQ(window->num, 3);
  EXPECT_EQ(window->onePrice, 20) << "the offer's price";
  ASSERT_TRUE(host.click("TipBuyNumView/btnOk"));
  ASSERT_TRUE(until([&] { return bag.countOf(roadRole, kPkPotion) == 3; }, 10)) << "the potions were not bought";
  EXPECT_EQ(quickBuys().back(), std::make_pair(kPkPotionOffer, int64_t{3})) << "the request names the offer";
  EXPECT_EQ(ingots(), 1000 - 20 - 3 * 20);
  auto rec = server.module(roadRole, MT::MODULE_TYPE_QUICK_NUY_LIMIT);
  ASSERT_TRUE(rec);
  EXPECT_EQ(rec->ints.at(kPkPotion), 3) << "today's quick buys of the potion";
}

}  // namespace
