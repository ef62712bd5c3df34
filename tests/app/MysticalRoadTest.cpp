// Mystical boxes in the client booted as main boots it, against the
// stand-in game server: a box in its last ten minutes shows the chat strip's
// box icon, whose tap opens the box window on the box that expires first;
// the window keeps its box while others come and go, claims that box, then
// shows the next; a recharge box without today's recharge asks for one and
// sends nothing.
#include <gtest/gtest.h>

#include <chrono>

#include "app/ClientBootFixture.h"
#include "platform/qv/LayoutCheck.h"
#include "platform/qv/Widgets.h"
#include "qvgame/global/model/constData/BagConst.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "qvgame/mystical/mysticalController.h"
#include "qvgame/mystical/view/mystical_box.h"
#include "qvgame/tip/TipController.h"
#include "tools/gameserver/Bag.h"
#include "tools/gameserver/Gm.h"
#include "tools/gameserver/ItemShop.h"
#include "tools/gameserver/Mall.h"
#include "tools/gameserver/MysticalBox.h"
#include "tools/gameserver/MysticalStore.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/mystical/view/mystical_store.h"
#include "core/base/EventBus.h"

namespace {

namespace PT = GameConsts::PACKAGE_TYPE;
namespace FD = game::BagConst::ITEM_FIELD_DATA_TYPE;
using core::Value;


class MysticalRoadTest : public apptest::ClientBootFixture {
 protected:
  MysticalRoadTest() : ClientBootFixture("boxacc", {0, "宝箱客", 11, 60, 1}) {}
  void SetUp() override {
    ClientBootFixture::SetUp();
    gm = gameserver::Gm::install(server);
    gm->grant(roadRole);
    boxes.installGmCommand(gm);
    // The plain box has eight minutes left, the daily-recharge box fifty, on the server's clock.
    const int64_t now = server.clockMillis() / 1000;
    plain = putBox(20, 3030011, now + 480, 1);
    daily = putBox(21, 3030014, now + 3000, 1);
  }
  int64_t putBox(int64_t grid, int64_t type, int64_t expiry, int64_t awardType) {
    const int64_t id = bag.put(roadRole, PT::PACKAGE_TYPE_NORMAL, grid, type, 1);
    bag.shape(roadRole, PT::PACKAGE_TYPE_NORMAL, id, [&](gameserver::Bag::Item& item) {
      item.data[FD::ITEM_FIELD_DATA_EXPIRE_TIME] = expiry;
      item.data[FD::ITEM_FIELD_DATA_SECRET_BOX] = awardType;
    });
    return id;
  }
  qv::Widget* boxIcon() {
    auto* list = dynamic_cast<qv::ListView*>(host.find("tipsList"));
    if (!list) return nullptr;
    for (qv::Widget* w : list->getItems())
      if (w->isVisible() && w->getIntParam("id") == 12) return w;
    return nullptr;
  }
  void tap(qv::Widget* w) { host.tapAt(w->convertToWorldSpace(engine::Vec2(w->getWidth() / 2, w->getHeight() / 2))); }
  game::mystical_box* window() {
    return dynamic_cast<game::mystical_box*>(core::UI::instance().getOpenedUI("mystical_box"));
  }
  gameserver::Bag bag{server};
  gameserver::ItemShop shop{bag};
  gameserver::MysticalBox boxes{server, bag, shop};
  gameserver::Mall mall{server, bag, shop};  // tells the diamonds at entry
  gameserver::MysticalStore store{server, bag, shop};
  std::shared_ptr<gameserver::Gm> gm;
  int64_t plain = 0, daily = 0;
};

TEST_F(MysticalRoadTest, TheIconOpensTheFirstToExpireWhichIsClaimedByIdThenTheNextIsShown) {
  ASSERT_NO_FATAL_FAILURE(bootIntoWorld());
  if (opened("showSkillAndEquipTip")) core::UI::instance().close("showSkillAndEquipTip");
  ASSERT_TRUE(until([&] { return boxIcon() != nullptr; }, 10)) << "no box icon in a box's last ten minutes";
  tap(boxIcon());
  ASSERT_TRUE(until([&] { return window() != nullptr; }, 10)) << "the icon opened no box window";
  expectOnScreen({"mystical_box"});
  EXPECT_EQ(window()->shownItemId(), plain) << "not the box that expires first";
  EXPECT_TRUE(host.get("mystical_box/num_layre1").isVisible());
  EXPECT_FALSE(host.get("mystical_box/num_layre4").isVisible());
  // The award row of the box's award type on the server's day.
  const core::Value row =
      boxes.award(3030011, 1, gameserver::GameServer::dayOfDate(server.startDate(), server.clockMillis()));
  ASSERT_TRUE(row.isTable());
  const int64_t item = row.get("item").get(int64_t{1}).asInt(), count = row.get("num").get(int64_t{1}).asInt();
  EXPECT_EQ(host.get("mystical_box/num_layre1/money1").getText(), std::to_string(row.get("prize").asInt()));
  ASSERT_NE(host.find("mystical_box/award1"), nullptr) << "no award tiles";
  EXPECT_EQ(host.get("mystical_box/award1/count").getText(), std::to_string(count));
  EXPECT_EQ(host.get("mystical_box/s_dis_time").getText().substr(0, 4), "00:0") << "less than ten minutes left";

  // A new box that expires even sooner arrives: the window keeps its box.
  core::Network::instance().sendMsg("talk", {Value(int64_t{gameserver::Gm::kChannel}), Value(""),
                                             Value("@mysticalbox 1 300"), Value(int64_t{0})});
  ASSERT_TRUE(until([&] { return bag.countOf(roadRole, 3030011) == 2; }, 10));
  ASSERT_TRUE(until([&] { return game::mysticalController::boxes().size() == 3; }, 10));
  host.tick(0.3);
  EXPECT_EQ(window()->shownItemId(), plain) << "the window changed its box on a bag change";

  // The claim opens that very box.
  const int64_t held = bag.countOf(roadRole, item);
  ASSERT_TRUE(host.click("mystical_box/btn_award"));
  ASSERT_TRUE(until([&] { return server.count("use_item") == 1; }, 10));
  EXPECT_EQ(server.received("use_item").at(0).args.at(0).asInt(), plain);
  ASSERT_TRUE(until([&] { return bag.countOf(roadRole, item) == held + count; }, 10)) << "the award was not paid";
  // The box gone, the window shows the one expiring first now: the new box.
  ASSERT_TRUE(until([&] { return window() && window()->shownItemId() != plain; }, 10));
  EXPECT_NE(window()->shownItemId(), daily);
  EXPECT_EQ(bag.countOf(roadRole, 3030011), 1);
}

TEST_F(MysticalRoadTest, ADailyRechargeBoxWithoutTodaysRechargeAsksForOneAndSendsNothing) {
  ASSERT_NO_FATAL_FAILURE(bootIntoWorld());
  if (opened("showSkillAndEquipTip")) core::UI::instance().close("showSkillAndEquipTip");
  ASSERT_TRUE(until([&] { return boxIcon() != nullptr; }, 10));
  // The plain box claimed, the daily box is the one left.
  tap(boxIcon());
  ASSERT_TRUE(until([&] { return window() != nullptr; }, 10));
  ASSERT_TRUE(host.click("mystical_box/btn_award"));
  ASSERT_TRUE(until([&] { return window() && window()->shownItemId() == daily; }, 10));
  EXPECT_TRUE(host.get("mystical_box/num_layre4").isVisible());
  EXPECT_EQ(host.get("mystical_box/num_layre4/money2").getText(), "600") << "today's recharge still wanted";
  expectOnScreen({"mystical_box"});
  auto& tips = game::TipController::instance();
  const size_t before = server.count("use_item");
  ASSERT_TRUE(host.click("mystical_box/btn_award"));
  ASSERT_TRUE(until([&] { return tips.topConfirm() != 0; }, 10)) << "no recharge prompt";
  host.tick(0.2);
  EXPECT_EQ(server.count("use_item"), before) << "a box was opened without its recharge";
  EXPECT_TRUE(opened("mystical_box"));
  EXPECT_EQ(bag.countOf(roadRole, 3030014), 1);
}

// The town's mystic merchant opens the mystical store: a slot is bought at
// the price its cell shows, and a redraw while a bargain is left asks first
// and then costs 200 diamonds (no recharge today, no free redraw).
TEST_F(MysticalRoadTest, TheMerchantsStoreSellsAtTheShownPriceAndARedrawLeavingABargainAsksFirst) {
  store.seed(2);  // discounts 70, 80, 90 and 30
  shop.setMoney(roadRole, gameserver::Purse::kIngots, 5000);
  ASSERT_NO_FATAL_FAILURE(bootIntoWorld());
  auto& me = game::MainPlayData::instance();
  ASSERT_TRUE(until([&] { return me.attr("gold").asInt() >= 5000; }, 10)) << "the diamonds never arrived";
  if (opened("showSkillAndEquipTip")) core::UI::instance().close("showSkillAndEquipTip");
  ASSERT_TRUE(server.placeRole(roadRole, 32, 21));
  core::EventBus::instance().dispatchEvent(core::Event::NPCClicked, core::Value(int64_t{47000}));
  ASSERT_TRUE(until([&] { return opened("mystical_store"); }, 10)) << "the merchant opened no store";
  expectOnScreen({"mystical_store"});
  auto* page = dynamic_cast<game::mystical_store*>(core::UI::instance().getOpenedUI("mystical_store"));
  ASSERT_NE(page, nullptr);
  ASSERT_TRUE(until([&] { return host.find("mystical_store/slot1") && host.get("mystical_store/slot1").isVisible(); }, 10));
  EXPECT_EQ(host.get("mystical_store/leftcnt").getText(), "0");
  EXPECT_EQ(host.get("mystical_store/s_gold_num").getText(), "5000");
  int64_t slot = 1;
  while (slot <= 4 && host.get("mystical_store/slot" + std::to_string(slot) + "/item/unsell_tag").isVisible()) ++slot;
  ASSERT_LE(slot, 4);
  const std::string cell = "mystical_store/slot" + std::to_string(slot);
  const int64_t price = page->shownPrice(slot);
  ASSERT_GT(price, 0);
  EXPECT_EQ(host.get(cell + "/price").getText(), std::to_string(price));
  ASSERT_TRUE(host.click(cell + "/btn_buy"));
  ASSERT_TRUE(until([&] { return shop.money(roadRole, gameserver::Purse::kIngots) == 5000 - price; }, 10))
      << "not charged the price shown";
  ASSERT_TRUE(until([&] { return host.get(cell + "/btn_buy").getText() == "已购买"; }, 10));
  ASSERT_TRUE(until([&] { return host.get("mystical_store/s_gold_num").getText() == std::to_string(5000 - price); }, 10));

  auto& tips = game::TipController::instance();
  ASSERT_TRUE(host.click("mystical_store/btn_frush"));
  ASSERT_TRUE(until([&] { return tips.topConfirm() != 0; }, 10)) << "a bargain left, no question";
  EXPECT_EQ(server.count("mystical_store_flush"), 0u);
  ASSERT_TRUE(tips.press(tips.topConfirm(), 1));
  ASSERT_TRUE(until([&] { return shop.money(roadRole, gameserver::Purse::kIngots) == 5000 - price - 200; }, 10));
  EXPECT_EQ(server.count("mystical_store_flush"), 1u);
  ASSERT_TRUE(until([&] { return host.get(cell + "/btn_buy").getText() == "购买"; }, 10)) << "the redraw was not shown";
}

}  // namespace
