// The shop, the prayers, offline hang-up and treasure digging in the client
// booted as main boots it, against the stand-in game server: the shop's
// jump link opens it, a book is bought at the server's
// price, the mystery page is bought whole at the totals it showed, the
// prayer window prays at both altars, the hang-up window starts, stops and
// claims, and a treasure map is used, walked to and dug.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/ClientBootFixture.h"
#include "app/RoadCapture.h"
#include "config/ItemData.h"
#include "core/UI.h"
#include "core/base/EventBus.h"
#include "core/utils/Color.h"
#include "platform/qv/LayoutCheck.h"
#include "qvgame/DigTreasure/DigTreasureController.h"
#include "qvgame/DigTreasure/view/digTreasureView.h"
#include "qvgame/bag/BagController.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "qvgame/hook/HookController.h"
#include "qvgame/global/TransportUtil.h"
#include "qvgame/lianzhi/lianzhiController.h"
#include "qvgame/mall/MallController.h"
#include "qvgame/mall/view/MallBaseView.h"
#include "qvgame/mall/view/MallViews.h"
#include "qvgame/AI/AIController.h"
#include "qvgame/MRFL/view/MeiRiFanLiView.h"
#include "qvgame/fuli/view/fuliViews.h"
#include "qvgame/praymoney/praymoneyController.h"
#include "qvgame/praymoney/view/praylucky.h"
#include "qvgame/tip/TipController.h"
#include "tools/gameserver/Bag.h"
#include "tools/gameserver/Dig.h"
#include "tools/gameserver/HangUp.h"
#include "tools/gameserver/ItemShop.h"
#include "tools/gameserver/Mall.h"
#include "tools/gameserver/MysteryShop.h"
#include "tools/gameserver/Prayers.h"
#include "tools/gameserver/Welfare.h"

namespace {

namespace MT = GameConsts::MODULE_TYPE;
namespace PT = GameConsts::PACKAGE_TYPE;
constexpr int64_t kPrayerKeeper = 41500, kHangUpGuide = 41501;

class ShopRoadTest : public apptest::ClientBootFixture {
 protected:
  ShopRoadTest() : ClientBootFixture("shopacc", {0, "商客", 11, 60, 1}) {}
  void SetUp() override {
    ClientBootFixture::SetUp();
    shop.setMoney(roadRole, gameserver::Purse::kIngots, 5000);
    // Strong enough for the hang-up places (the first asks for 10000).
    bag.extraPower = [](int64_t) { return int64_t{20000}; };
    bag.put(roadRole, PT::PACKAGE_TYPE_NORMAL, 20, 5025101, 1);
    mystery.seed(7);
  }
  int64_t ingots() const { return shop.money(roadRole, gameserver::Purse::kIngots); }
  int64_t coins() {
    int64_t n = 0;
    server.withWorld([&](gameserver::World& w) { n = gameserver::Purse::coins(w, roadRole); });
    return n;
  }
  int64_t moduleKey(int64_t type, int64_t key) {
    auto rec = server.module(roadRole, type);
    return rec && rec->ints.count(key) ? rec->ints.at(key) : 0;
  }
  // A click past the wear offer that new goods may bring up.
  bool press(const std::string& path) {
    if (opened("showSkillAndEquipTip")) core::UI::instance().close("showSkillAndEquipTip");
    host.tick(0.02);
    return host.click(path);
  }
  // A feature's jump link, as the links of other windows and tips follow it.
  void openByLink(const std::string& link, const std::string& view) {
    if (opened("showSkillAndEquipTip")) core::UI::instance().close("showSkillAndEquipTip");
    game::TransportUtil::instance().split_event_by_str(link);
    ASSERT_TRUE(until([&] { return opened(view); }, 10)) << view << " did not open";
  }
  // Beside one of the town's NPCs, then a talk that opens its window.
  void talkTo(int64_t npc, int x, int y, const std::string& view) {
    if (opened("showSkillAndEquipTip")) core::UI::instance().close("showSkillAndEquipTip");
    ASSERT_TRUE(server.placeRole(roadRole, x, y));
    core::EventBus::instance().dispatchEvent(core::Event::NPCClicked, core::Value(npc));
    ASSERT_TRUE(until([&] { return opened(view); }, 10)) << "NPC " << npc << " opened no " << view;
  }
  void confirm() {
    auto& t = game::TipController::instance();
    ASSERT_TRUE(until([&] { return t.topConfirm() != 0; }, 10)) << "no confirmation";
    ASSERT_TRUE(t.press(t.topConfirm(), 1));
  }
  apptest::GeneratedArtFirst art_;  // the altars' effects play to their ends
  gameserver::Bag bag{server};
  gameserver::ItemShop shop{bag};
  gameserver::Mall mall{server, bag, shop};
  gameserver::MysteryShop mystery{server, bag, mall};
  gameserver::Prayers prayers{server, shop};
  gameserver::Welfare welfare{server, bag, shop};
  gameserver::HangUp hangUp{server, bag, shop};
  gameserver::TreasureDig dig{server, bag};
};

TEST_F(ShopRoadTest, ShopMysteryPagePrayersHangUpAndATreasureMap) {
  ASSERT_NO_FATAL_FAILURE(bootIntoWorld());
  auto& me = game::MainPlayData::instance();
  ASSERT_TRUE(until([&] { return me.getGold() >= 5000; }, 10)) << "the diamonds never arrived";

  // The shop opens on its mystery page: everything the player may buy, at the totals shown.
  ASSERT_NO_FATAL_FAILURE(openByLink("@use,3,1800,1", "newMallBaseView"));
  ASSERT_TRUE(until([&] { return opened("newMysteralStore"); }, 10));
  expectOnScreen({"newMallBaseView"});
  EXPECT_TRUE(until([&] { return opened("baseMoneyView"); }, 1)) << "the shop shows the money bar";
  ASSERT_TRUE(until([&] { return host.find("newMysteralStore/slot1") != nullptr; }, 10));
  server.withWorld([&](gameserver::World& w) { gameserver::Purse::setCoins(w, roadRole, 100000); });
  ASSERT_TRUE(until([&] { return me.getMoney() >= 100000; }, 10));
  auto* ctrl = game::MallController::instance();
  const auto totals = ctrl->mysteryTotals();
  const int64_t gold = totals.count(0) ? totals.at(0) : 0, coin = totals.count(3) ? totals.at(3) : 0;
  const int64_t before = ingots(), coinsBefore = coins();
  ASSERT_GT(gold + coin, 0);
  ASSERT_TRUE(press("newMysteralStore/s_btn_buy_all"));
  ASSERT_NO_FATAL_FAILURE(confirm());
  ASSERT_TRUE(until([&] { return game::MallController::hasBuyItem(1); }, 10)) << "buy-all was not carried out";
  EXPECT_EQ(before - ingots(), gold);
  EXPECT_EQ(coinsBefore - coins(), coin);
  ASSERT_TRUE(until([&] { return host.get("newMysteralStore/slot1/btn_buy").getText() == "已购买"; }, 10));
  // The preview lists what the mystery page may offer.
  ASSERT_TRUE(press("newMysteralStore/s_limit_item"));
  ASSERT_TRUE(until([&] { return opened("mallYuLanView"); }, 10)) << "the preview did not open";
  expectOnScreen({"mallYuLanView"});
  ASSERT_TRUE(press("mallYuLanView/closeBtn"));
  ASSERT_TRUE(until([&] { return !opened("mallYuLanView"); }, 10));
  // The book tab: the lucky charm (50 diamonds) is bought twice.
  ASSERT_TRUE(press("pageRBtn2"));
  ASSERT_TRUE(until([&] { return opened("newMallView"); }, 10));
  auto* page = dynamic_cast<game::newMallView*>(core::UI::instance().getOpenedUI("newMallView"));
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->curPage(), 2);
  expectOnScreen({"newMallBaseView"});
  const int64_t beforeBooks = ingots();
  ASSERT_TRUE(press("newMallView/row1/item_bg"));
  EXPECT_EQ(page->selectedRow(), 1);
  // The tile's icon shows the item's tips.
  auto& itemTips = game::TipController::instance();
  ASSERT_TRUE(press("newMallView/row1/icon"));
  ASSERT_TRUE(until([&] { return opened("TipItemView"); }, 10)) << "the icon showed no tips";
  EXPECT_TRUE(std::any_of(itemTips.shown().begin(), itemTips.shown().end(), [&](const auto& t) {
    return t.kind == game::TipKind::ItemTips && t.number == static_cast<double>(game::MallController::rowItem(page->itemConfig().front()));
  }));
  core::UI::instance().close("TipItemView");
  ASSERT_TRUE(until([&] { return !opened("TipItemView"); }, 10));
  ASSERT_TRUE(press("newMallView/s_btn_add"));
  EXPECT_EQ(page->buyNum(), 2);
  ASSERT_TRUE(press("newMallView/s_btn_buy"));
  ASSERT_TRUE(until([&] { return ingots() == beforeBooks - 100; }, 10)) << "the server did not charge its price";
  EXPECT_EQ(moduleKey(MT::MODULE_TYPE_USER_MALL_BUY_LIMIT, 201), 2);
  ASSERT_TRUE(until([&] { return game::MallController::getLimmitCount(201) == 2; }, 10));
  EXPECT_EQ(page->selectedRow(), 1) << "the selection left its row";
  EXPECT_NE(host.get("newMallView/row1/buy_cnt").getText().find("3/5"), std::string::npos);

  // The once-per-person elixir leaves the list once bought; the selection falls back to the first row.
  ASSERT_TRUE(press("newMallView/row2/item_bg"));
  ASSERT_TRUE(press("newMallView/s_btn_buy"));
  ASSERT_TRUE(until([&] { return ingots() == beforeBooks - 300; }, 10));
  ASSERT_TRUE(until([&] { return !game::mallRowPosition(page->itemConfig(), 2).has_value(); }, 10));
  EXPECT_EQ(page->selectedRow(), 1);
  EXPECT_EQ(page->buyNum(), 1);

  expectOnScreen({"newMallBaseView"});
  core::UI::instance().close("newMallBaseView");
  ASSERT_TRUE(until([&] { return !opened("newMallBaseView"); }, 10));
  EXPECT_TRUE(until([&] { return !opened("baseMoneyView"); }, 1)) << "the money bar goes with the shop";

  // Prayers: the town's prayer keeper opens the altars. The first two of a
  // day are free; the fifth is critical.
  ASSERT_NO_FATAL_FAILURE(talkTo(kPrayerKeeper, 32, 12, "praylucky"));
  expectOnScreen({"praylucky"});
  EXPECT_EQ(host.get("praylucky/title").getPicture(), "title/praylucky.png");
  EXPECT_EQ(host.get("praylucky/img_bg_left").getPicture(), "jpg/qf_1.png");
  EXPECT_EQ(host.get("praylucky/img_bg_right").getPicture(), "jpg/qf_2.png");
  ASSERT_TRUE(press("praylucky/btnpray_r_1"));
  ASSERT_TRUE(until([&] { return game::praymoneyController::getMoudelData(1) == 1; }, 10));
  ASSERT_TRUE(press("praylucky/btnpary_l_2"));
  ASSERT_TRUE(until([&] { return game::praymoneyController::getMoudelData(2) == 10; }, 10));
  EXPECT_GT(server.count("user_pray"), 1u);
  EXPECT_NE(host.get("praylucky/s_praycnt_l").getText().find("10/50"), std::string::npos);
  auto* prayWindow = dynamic_cast<game::praylucky*>(core::UI::instance().getOpenedUI("praylucky"));
  ASSERT_NE(prayWindow, nullptr);
  EXPECT_TRUE(until([&] { return prayWindow->pendingCriticals() > 0; }, 10)) << "the critical prayers were not marked";
  // The two critical hits of the ten prayers play one after the other, each to its end.
  EXPECT_TRUE(until([&] { return prayWindow->pendingCriticals() == 0 && !prayWindow->criticalPlaying(); }, 10))
      << "the critical effects did not play out";
  EXPECT_TRUE(until([&] { return prayWindow->prayEffectDone(2); }, 10)) << "the coin altar's effect never ended";
  // A player without VIP is invited once, after the second prayer at an altar; the invitation is waved away.
  auto& tips = game::TipController::instance();
  ASSERT_TRUE(until([&] { return tips.topConfirm() != 0; }, 10)) << "no VIP invitation";
  while (tips.topConfirm()) tips.closeConfirm(tips.topConfirm());
  EXPECT_EQ(moduleKey(MT::MODULE_TYPE_PRAYlUCKY, 1), 1);
  EXPECT_TRUE(until([&] { return game::praymoneyController::getTagModule_L(1) == 1; }, 10));
  // The ingot altar to its 50th prayer: four tens, then the nine left in one press.
  server.withWorld([&](gameserver::World& w) { gameserver::Purse(shop).handIngots(w, roadRole, 10000); });
  ASSERT_TRUE(until([&] { return me.getGold() >= 10000; }, 10));
  for (int64_t want : {11, 21, 31, 41, 50}) {
    ASSERT_TRUE(press("praylucky/btnpary_r_2"));
    ASSERT_TRUE(until([&] { return game::praymoneyController::getMoudelData(1) == want; }, 10)) << want;
    while (tips.topConfirm()) tips.closeConfirm(tips.topConfirm());
  }
  EXPECT_NE(host.get("praylucky/s_praycnt_r").getText().find("50/50"), std::string::npos);
  // One invitation for each altar that day, whatever the prayers after it.
  const auto& everShown = game::TipController::instance().shown();
  EXPECT_EQ(std::count_if(everShown.begin(), everShown.end(),
                          [](const auto& t) { return t.text.find("成为vip") != std::string::npos; }),
            2);
  EXPECT_NE(host.get("praylucky/s_praycnt_r").getText().find("#ff0000"), std::string::npos) << "50 of 50 shows red";
  EXPECT_FALSE(host.get("praylucky/btnpray_r_1").isEnabled());
  EXPECT_FALSE(host.get("praylucky/btnpary_r_2").isEnabled());
  EXPECT_FALSE(host.get("praylucky/s_ratebj_r").isVisible());
  EXPECT_FALSE(host.get("praylucky/s_right_bg").isVisible());
  EXPECT_TRUE(host.get("praylucky/btnpray_l_1").isEnabled()) << "the coin altar has prayers left";
  EXPECT_EQ(host.get("praylucky/leftlayer").getPicture(), "jpg/qf_bg.png");
  EXPECT_EQ(host.get("praylucky/rightlayer").getPicture(), "jpg/qf_bg.png");
  host.tick(0.02);
  apptest::roadCapture("praylucky");
  core::UI::instance().close("praylucky");
  ASSERT_TRUE(until([&] { return !opened("praylucky"); }, 10));
  // The daily rebate's window as a player who never recharged sees it: no
  // badge lit, so it opens on the VIP rebate.
  core::UI::instance().open("MeiRiFanLiBaseView");
  ASSERT_TRUE(until([&] { return opened("MeiRiFanLi"); }, 10));
  auto* rebate = dynamic_cast<game::MeiRiFanLiBaseView*>(core::UI::instance().getOpenedUI("MeiRiFanLiBaseView"));
  ASSERT_NE(rebate, nullptr);
  EXPECT_EQ(rebate->curSelcetIndex(), 2);
  EXPECT_EQ(host.get("MeiRiFanLi/img_des").getPicture(), "mrcz_zi2.png");
  expectOnScreen({"MeiRiFanLiBaseView", "MeiRiFanLi"});
  host.tick(0.02);
  apptest::roadCapture("MeiRiFanLi");
  core::UI::instance().close("MeiRiFanLiBaseView");
  ASSERT_TRUE(until([&] { return !opened("MeiRiFanLiBaseView"); }, 10));
  // The follow window and the welfare hall's gift-code page, as they draw.
  core::UI::instance().open("follow");
  ASSERT_TRUE(until([&] { return opened("follow"); }, 10));
  host.tick(0.02);
  apptest::roadCapture("follow");
  core::UI::instance().close("follow");
  game::TransportUtil::instance().split_event_by_str("@use,3,2000,5");
  ASSERT_TRUE(until([&] { return opened("fuli_activecodeView"); }, 10));
  host.tick(0.02);
  apptest::roadCapture("fuli_activecodeView");
  // The sign-in page: opened on a day not yet signed, it signs the player in
  // and shows the day's reward.
  ASSERT_TRUE(dynamic_cast<game::fuliBaseView*>(core::UI::instance().getOpenedUI("fuliBaseView"))->selectPage(2));
  ASSERT_TRUE(until([&] { return opened("fuli_signView") && opened("fuli_sign_tip"); }, 10)) << "no sign-in on opening";
  ASSERT_TRUE(until([&] { return host.get("fuli_signView/s_sign_times").getText() == "1"; }, 10)) << "the sign-in was not counted";
  EXPECT_EQ(host.get("fuli_signView/probg_3/num").getText(), "累计10次");
  EXPECT_TRUE(host.get("fuli_signView/day1/has_sign").isVisible());
  EXPECT_FALSE(host.get("fuli_signView/day2/has_sign").isVisible());
  host.tick(0.02);
  apptest::roadCapture("fuli_sign_tip");
  core::UI::instance().close("fuli_sign_tip");
  host.tick(0.02);
  apptest::roadCapture("fuli_signView");
  core::UI::instance().close("fuliBaseView");
  ASSERT_TRUE(until([&] { return !opened("fuliBaseView"); }, 10));

  // Offline hang-up, from the town's hang-up guide: start, stop, claim; the
  // tips come with the server's payout.
  ASSERT_NO_FATAL_FAILURE(talkTo(kHangUpGuide, 32, 15, "HookBaseView"));
  ASSERT_TRUE(until([&] { return opened("HookView"); }, 10));
  expectOnScreen({"HookBaseView"});
  EXPECT_EQ(host.get("offlineHook/hookBtn").getText(), "开始挂机");
  // No double-experience charm held: the panel buys one, then opens the quick use for it.
  EXPECT_EQ(host.get("offlineHook/btnName").getText(), "购买并使用");
  ASSERT_TRUE(press("offlineHook/funcBtn"));
  ASSERT_TRUE(until([&] { return host.get("offlineHook/btnName").getText() == "使 用"; }, 10)) << "the charm was not bought";
  EXPECT_EQ(moduleKey(MT::MODULE_TYPE_USER_MALL_BUY_LIMIT, 5042001), 1);
  ASSERT_TRUE(press("offlineHook/funcBtn"));
  ASSERT_TRUE(until([&] { return opened("QuickUse"); }, 10));
  EXPECT_EQ(host.get("quickUse/item1/countTxt").getText(), "1个");
  const size_t uses = server.count("use_item");
  ASSERT_TRUE(press("quickUse/item1/btn"));
  ASSERT_TRUE(until([&] { return server.count("use_item") > uses; }, 10)) << "the charm was not used";
  core::UI::instance().close("QuickUse");
  // A teleport while the page shows switches automatic play off.
  game::AIController::setAIState(game::AI_STATA_NONE + 1);  // any automatic play
  core::EventBus::instance().dispatchEvent(core::Event::MainPlayerTeleport, core::Value());
  EXPECT_TRUE(game::AIController::isNoAI());
  // Below the first place's 10000 the page refuses and sends nothing.
  auto& player = game::MainPlayData::instance();
  const core::Value power = player.attr("fight");
  player.setAttr("fight", core::Value(int64_t{9999}));
  ASSERT_TRUE(press("offlineHook/hookBtn"));
  const auto shownTips = game::TipController::instance().tips();
  EXPECT_NE(std::find(shownTips.begin(), shownTips.end(), "战力不足,不能挂机"), shownTips.end());
  EXPECT_EQ(server.count("start_offline_onhook"), 0u);
  player.setAttr("fight", power);
  ASSERT_TRUE(press("offlineHook/hookBtn"));
  if (until([&] { return game::TipController::instance().topConfirm() != 0; }, 1)) {
    ASSERT_NO_FATAL_FAILURE(confirm());
  }
  ASSERT_TRUE(until([&] { return host.get("offlineHook/hookBtn").getText() == "停止挂机"; }, 10)) << "the hang-up did not start (" << server.count("start_offline_onhook") << " asked, power "
      << game::MainPlayData::instance().getFight() << ")";
  EXPECT_GT(moduleKey(MT::MODULE_TYPE_OFFLINE_ONHOOK, 1), 0);
  auto* hookModel = dynamic_cast<game::HookModel*>(game::HookController::instance()->getModel());
  ASSERT_NE(hookModel, nullptr) << "the feature's model was not made";
  EXPECT_TRUE(hookModel->isOffline()) << "the page decoded the record into the feature's model";
  ASSERT_TRUE(press("offlineHook/hookBtn"));
  ASSERT_TRUE(until([&] { return host.get("offlineHook/hookBtn").getText() == "领取奖励"; }, 10));
  const int64_t coinsBeforeClaim = coins();
  ASSERT_TRUE(press("offlineHook/hookBtn"));
  ASSERT_TRUE(until([&] { return !opened("HookBaseView"); }, 10));
  ASSERT_TRUE(until([&] { return coins() > coinsBeforeClaim; }, 10)) << "the hang-up was not paid";
  EXPECT_FALSE(server.module(roadRole, MT::MODULE_TYPE_OFFLINE_ONHOOK)->ints.count(2));

  // A treasure map: used from the bag, the site is walked to and dug.
  auto* bagCtrl = game::BagController::instance();
  ASSERT_TRUE(until([&] { return bagCtrl->getItemCount(5025101) == 1; }, 10));
  bagCtrl->useItem(bagCtrl->getItemDataByTypeId(5025101).front());
  ASSERT_TRUE(until([&] { return opened("digTreasureView"); }, 10)) << "the digging window did not open";
  expectOnScreen({"digTreasureView"});
  auto* digView = dynamic_cast<game::digTreasureView*>(core::UI::instance().getOpenedUI("digTreasureView"));
  ASSERT_NE(digView, nullptr);
  EXPECT_EQ(digView->level(), 1);
  ASSERT_TRUE(press("digTreasureView/btn_go"));
  const bool dug = realTime([&] { return digView->digging(); }, 20);
  if (!dug)
    for (const auto& l : host.logLines()) std::fprintf(stderr, "LOG %s\n", l.text.c_str());
  ASSERT_TRUE(dug) << "the dig did not start (" << server.count("start_grub_treasure") << " asked, "
      << server.count("fly_to_treasure_map") << " flights; site " << moduleKey(MT::MODULE_TYPE_TREASURE_MAP_INFO, 1) << " at "
      << moduleKey(MT::MODULE_TYPE_TREASURE_MAP_INFO, 11) << ", player on " << server.placeOf(roadRole)->mapId << " at "
      << server.placeOf(roadRole)->x << "," << server.placeOf(roadRole)->y << ")";
  ASSERT_TRUE(realTime([&] { return !opened("digTreasureView"); }, 20)) << "the dig did not end";
  EXPECT_TRUE(until([&] { return bagCtrl->getItemCount(5025101) == 0; }, 10)) << "the map was not used up";
  EXPECT_EQ(moduleKey(MT::MODULE_TYPE_TREASURE_MAP_INFO, 10), 1);
  EXPECT_EQ(game::DigTreasureController::getDigTimeToday(), 1);
}

// The town's general merchant opens the older shop: its one tab sells the
// book page at the rows' own prices through the quantity popup.
TEST_F(ShopRoadTest, TheMerchantsOlderShopSellsAtTheRowsPriceThroughTheQuantityPopup) {
  ASSERT_NO_FATAL_FAILURE(bootIntoWorld());
  auto& me = game::MainPlayData::instance();
  ASSERT_TRUE(until([&] { return me.getGold() >= 5000; }, 10)) << "the diamonds never arrived";
  ASSERT_NO_FATAL_FAILURE(talkTo(47002, 35, 18, "MallBaseView"));
  ASSERT_TRUE(until([&] { return opened("MallDetialView"); }, 10));
  expectOnScreen({"MallBaseView"});
  auto* page = dynamic_cast<game::MallDetialView*>(core::UI::instance().getOpenedUI("MallDetialView"));
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->shownPage(), game::MallBaseConst::ShownPage);
  const auto rows = game::MallController::instance()->getPageItemData(game::MallBaseConst::ShownPage);
  ASSERT_FALSE(rows.empty());
  const int64_t unit = rows[0].get("price_nums").asInt();
  ASSERT_TRUE(until([&] { return host.find("MallDetialView/tile1") != nullptr; }, 10));
  EXPECT_EQ(host.get("MallDetialView/tile1/res_num").getText(), std::to_string(unit)) << "not the row's price";
  EXPECT_TRUE(host.get("MallDetialView/page0").isVisible());
  EXPECT_TRUE(host.get("MallDetialView/select0").isVisible());
  EXPECT_FALSE(host.get("MallDetialView/page1").isVisible()) << "one grid page of rows";
  const int64_t before = ingots();
  ASSERT_TRUE(press("MallDetialView/tile1/btn_buy"));
  ASSERT_TRUE(until([&] { return opened("TipBuyNumView"); }, 10)) << "no quantity popup";
  ASSERT_TRUE(host.click("TipBuyNumView/btnPlus"));
  ASSERT_TRUE(host.click("TipBuyNumView/btnOk"));
  ASSERT_TRUE(until([&] { return ingots() == before - 2 * unit; }, 10)) << "not charged the row's price twice";
  ASSERT_EQ(server.received("buy_mall_item").size(), 1u);
  EXPECT_EQ(server.received("buy_mall_item").at(0).args.at(2).asInt(), 2);
}


// Experience refining from the town's refiner, in the server's second day:
// the refiner opens the offer, one refining is charged at the server's price.
class RefiningRoadTest : public apptest::ClientBootFixture {
 protected:
  static constexpr int64_t kSecondDay = 1'767'326'400'000;  // 2026-01-02 12:00 server time (opened on the 1st)
  RefiningRoadTest() : ClientBootFixture("lianzhiacc", {0, "炼客", 11, 68, 1}) {}
  void SetUp() override {
    server.setClockMillis(kSecondDay);
    ClientBootFixture::SetUp();
    shop.setMoney(roadRole, gameserver::Purse::kIngots, 5000);
    // Strong enough for the hang-up places (the first asks for 10000).
    bag.extraPower = [](int64_t) { return int64_t{20000}; };
  }
  apptest::GeneratedArtFirst art_;  // the altars' effects play to their ends
  gameserver::Bag bag{server};
  gameserver::ItemShop shop{bag};
  gameserver::Mall mall{server, bag, shop};  // tells the diamonds at entry
  gameserver::ExpRefining refining{server, bag, shop};
};

TEST_F(RefiningRoadTest, TheTownsRefinerOpensTheOfferAndOneRefiningIsCharged) {
  ASSERT_NO_FATAL_FAILURE(bootIntoWorld());
  auto& me = game::MainPlayData::instance();
  ASSERT_TRUE(until([&] { return me.getGold() >= 5000; }, 10)) << "the diamonds never arrived";
  if (opened("showSkillAndEquipTip")) core::UI::instance().close("showSkillAndEquipTip");
  ASSERT_TRUE(server.placeRole(roadRole, 32, 18));
  core::EventBus::instance().dispatchEvent(core::Event::NPCClicked, core::Value(int64_t{41502}));
  ASSERT_TRUE(until([&] { return opened("lianzhiexp"); }, 10)) << "the refiner opened no offer";
  std::vector<const qv::Widget*> shown{core::UI::instance().getOpenedUI("lianzhiexp")->ui()};
  for (const std::string& fault : qv::layoutFaults(shown, qv::WidgetManager::getSingleton().getScreenSize())) ADD_FAILURE() << fault;
  // The opening: the title swells away over the glow, then both rest at full size and opacity.
  qv::Widget& glow = host.get("lianzhiexp/effect");
  qv::Widget& title = host.get("lianzhiexp/title_exp");
  EXPECT_FALSE(title.isVisible()) << "the title shows before the glow has come up";
  ASSERT_TRUE(until([&] { return title.isVisible() && title.getScale() > 1.05f; }, 10)) << "the title never swelled";
  ASSERT_TRUE(until([&] {
    return glow.getScale() == 1.0f && glow.getOpacity() == 255 && title.getScale() == 1.0f && title.getOpacity() == 255;
  }, 10)) << "the opening did not come to rest";
  EXPECT_TRUE(glow.isVisible());
  // Its pictures: the title, the refined pill and the button's label of the day's first refining.
  EXPECT_EQ(host.get("lianzhiexp/title").getPicture(), "title/lianzhiexp.png");
  EXPECT_EQ(title.getPicture(), "icon/useItem/xiuwei.png");
  EXPECT_EQ(host.get("lianzhiexp/btn_lian/btn_img").getPicture(), "lz_btntxt_1.png");
  EXPECT_TRUE(host.get("lianzhiexp/btn_lian/flashimg").isVisible()) << "refinings are left: the button flashes";
  // The pack's pill names itself in its quality's colour and shows its tips when tapped.
  {
    const qv::ColourValue want = core::Color::COLOR_ITEM[ConfigManager::getItemColor(core::Value(4020101)).asInt()];
    const qv::ColourValue got = host.get("lianzhiexp/itembase/name").getTextColour();
    EXPECT_TRUE(got.r == want.r && got.g == want.g && got.b == want.b) << "the pill's name is not in its quality's colour";
  }
  // It sits on the tiles' plain backing, as every item tile does.
  EXPECT_EQ(host.get("lianzhiexp/itembase/itemnode/item_bg2").getPicture(), "item_a1.png");
  ASSERT_TRUE(host.click("lianzhiexp/itembase/itemnode/icon"));
  ASSERT_TRUE(until([&] { return game::TipController::instance().itemTipWindow() != nullptr; }, 5)) << "no item tips";
  game::TipController::instance().closeItemTip();
  ASSERT_TRUE(host.click("lianzhiexp/btn_lian"));
  ASSERT_TRUE(until([&] { return shop.money(roadRole, gameserver::Purse::kIngots) < 5000; }, 10)) << "the refining was not charged";
  EXPECT_EQ(server.count("user_buy_exp"), 1u);
  ASSERT_TRUE(until([&] { return game::lianzhiController::getMoudelData(game::lianzhiConst::ModuleKey_LZCnt, true) == 1; }, 10))
      << "the day's count did not move";
  EXPECT_TRUE(until([&] { return host.get("lianzhiexp/btn_lian/btn_img").getPicture() == "lz_btntxt_2.png"; }, 10))
      << "the button's label did not follow the count";
}

}  // namespace
