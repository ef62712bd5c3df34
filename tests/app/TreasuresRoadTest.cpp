// The spirit stove, the artifacts' treasure draw, the treasure lottery, the
// experience jade and weapon luck in the client booted as main boots it,
// against the stand-in game server: the stove is raised from its jump link
// at the server's price, the artifact window's draw page draws once and ten
// times and announces the slots the server named, the lottery opens with a
// key and asks before diamonds stand in for keys, a full jade is cashed in
// from its main-screen icon, and the worn weapon is blessed once and then
// automatically up to the confirmation and on to the top.
#include <gtest/gtest.h>

#include "app/ClientBootFixture.h"
#include "app/WindowCrawler.h"
#include "core/RedDot/RedDotManager.h"
#include "platform/qv/LayoutCheck.h"
#include "platform/qv/NumberFont.h"
#include "platform/qv/Widgets.h"
#include "qvgame/GeneralTreasure/GeneralTreasureController.h"
#include "qvgame/global/model/GameData.h"
#include "qvgame/GeneralTreasure/view/GeneralTreasureViews.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "qvgame/global/TransportUtil.h"
#include "qvgame/hud/HudController.h"
#include "qvgame/lucky/view/LuckyView.h"
#include "qvgame/shenlu/ShenluController.h"
#include "qvgame/shenlu/view/ShenluViews.h"
#include "qvgame/shenqi/view/shenqiViews.h"
#include "qvgame/tip/TipController.h"
#include "tools/gameserver/Artifacts.h"
#include "tools/gameserver/Bag.h"
#include "tools/gameserver/ExpJade.h"
#include "tools/gameserver/ItemShop.h"
#include "tools/gameserver/ArtifactLevels.h"
#include "tools/gameserver/MartialSouls.h"
#include "tools/gameserver/Purse.h"
#include "tools/gameserver/Records.h"
#include "tools/gameserver/SpiritStove.h"
#include "tools/gameserver/TreasureLottery.h"
#include "tools/gameserver/WeaponLuck.h"

namespace {

namespace MT = GameConsts::MODULE_TYPE;
namespace PT = GameConsts::PACKAGE_TYPE;

class TreasuresRoadTest : public apptest::ClientBootFixture {
 protected:
  TreasuresRoadTest() : ClientBootFixture("treasureacc", {0, "寻宝人", 11, 100, 1}) {}
  void SetUp() override {
    ClientBootFixture::SetUp();
    gameserver::SpiritStove::Record r;
    r.essence[1] = 100;
    stove.setRecord(roadRole, r);
    shop.setMoney(roadRole, gameserver::Purse::kIngots, 5000);
    bag.put(roadRole, PT::PACKAGE_TYPE_NORMAL, 10, 5021004, 11);  // artifact keys
    bag.put(roadRole, PT::PACKAGE_TYPE_NORMAL, 11, 5021103, 1);   // one key of the running lottery
    bag.put(roadRole, PT::PACKAGE_TYPE_NORMAL, 12, 5022001, 20);  // blessing oil
    jadeId = bag.put(roadRole, PT::PACKAGE_TYPE_NORMAL, 13, 5043004, 1);
    bag.shape(roadRole, PT::PACKAGE_TYPE_NORMAL, jadeId, [](gameserver::Bag::Item& it) { it.data[10] = 3000000; });
    bag.put(roadRole, PT::PACKAGE_TYPE_EQUIP_NORMAL, 1, 1001011, 1);
  }
  void openByLink(const std::string& link, const std::string& view) {
    if (opened("showSkillAndEquipTip")) core::UI::instance().close("showSkillAndEquipTip");
    game::TransportUtil::instance().split_event_by_str(link);
    ASSERT_TRUE(until([&] { return opened(view); }, 10)) << view << " did not open";
  }
  bool press(const std::string& path) {
    if (opened("showSkillAndEquipTip")) core::UI::instance().close("showSkillAndEquipTip");
    host.tick(0.02);
    return host.click(path);
  }
  int64_t moduleKey(int64_t type, int64_t key) {
    auto rec = server.module(roadRole, type);
    return rec && rec->ints.count(key) ? rec->ints.at(key) : 0;
  }
  int64_t weaponLuck() {
    const auto worn = bag.package(roadRole, PT::PACKAGE_TYPE_EQUIP_NORMAL);
    auto it = worn.find(1);
    return it == worn.end() || !it->second.data.count(12) ? 0 : it->second.data.at(12);
  }
  gameserver::Bag bag{server};
  gameserver::ItemShop shop{bag};
  gameserver::ArtifactLevels artifactLevels;
  gameserver::MartialSouls souls{server, bag, artifactLevels};
  gameserver::Records records{server};
  gameserver::SpiritStove stove{server, bag};
  gameserver::Artifacts artifacts{server, bag, shop, records, artifactLevels};
  gameserver::TreasureLottery lottery{server, bag, shop};
  gameserver::ExpJade jade{server, bag};
  gameserver::WeaponLuck luck{server, bag, shop};
  int64_t jadeId = 0;
};

TEST_F(TreasuresRoadTest, StoveDrawLotteryJadeAndBlessing) {
  ASSERT_NO_FATAL_FAILURE(bootIntoWorld());
  auto& ui = core::UI::instance();
  auto& tips = game::TipController::instance();

  // The spirit stove: the first level at the server's price, its success heard from the server.
  ASSERT_NO_FATAL_FAILURE(openByLink("@use,3,201,1", "ShenluBaseView"));
  ASSERT_TRUE(until([&] { return opened("ShenluView"); }, 10));
  auto* stovePage = dynamic_cast<game::ShenluView*>(ui.getOpenedUI("ShenluView"));
  ASSERT_NE(stovePage, nullptr);
  expectOnScreen({"ShenluBaseView"});
  const bool guided = host.find("ShenluView/guide_layer") && host.find("ShenluView/guide_layer")->isVisible();
  ASSERT_TRUE(press(guided ? "ShenluView/act_btn" : "ShenluView/upLevelBtn"));
  ASSERT_TRUE(until([&] { return stove.record(roadRole).levels[1] == 1; }, 10)) << "the stove was not raised";
  EXPECT_EQ(stove.record(roadRole).essence[1], 90) << "the server charges its own row";
  auto* shenlu = game::ShenluController::instance();
  ASSERT_TRUE(until([&] { return shenlu->getShenLuData(1) && shenlu->getShenLuData(1)->level == 1; }, 10));
  EXPECT_EQ(shenlu->getShenLuData(1)->curLevel, 1);
  EXPECT_NE(host.get("ShenluView/curJieName").getText().find("一星"), std::string::npos) << host.get("ShenluView/curJieName").getText();
  // Level 2 asks 2000 coins; without them the press opens nothing at the server.
  ASSERT_TRUE(until([&] { return host.find("ShenluView/upLevelBtn")->isVisible(); }, 10));
  const size_t asked = server.count("up_spiritstove_level");
  ASSERT_TRUE(press("ShenluView/upLevelBtn"));
  host.tick(0.1);
  EXPECT_EQ(server.count("up_spiritstove_level"), asked) << "a short purse still went to the server";
  tips.closeGetWay();
  if (opened("tipGetWayView")) ui.close("tipGetWayView");
  server.withWorld([&](gameserver::World& w) { gameserver::Purse::setCoins(w, roadRole, 5000); });
  ASSERT_TRUE(until([&] { return game::MainPlayData::instance().getMoney() >= 5000; }, 10));
  stovePage->refresh();
  ASSERT_TRUE(press("ShenluView/upLevelBtn"));
  ASSERT_TRUE(until([&] { return shenlu->getShenLuData(1) && shenlu->getShenLuData(1)->level == 2; }, 10));
  EXPECT_EQ(stove.record(roadRole).essence[1], 70);
  ui.close("ShenluBaseView");
  ASSERT_TRUE(until([&] { return !opened("ShenluBaseView"); }, 10));

  // The character window's first stove cell shows the stove's tip; its button leads back to the stove window.
  ASSERT_TRUE(press("head_view/icon"));
  ASSERT_TRUE(until([&] { return opened("RoleView"); }, 10));
  ASSERT_TRUE(until([&] { return host.find("RoleView/treasure_3/icon") && host.find("RoleView/treasure_3/icon")->isVisible(); }, 10));
  ASSERT_TRUE(press("RoleView/treasure_3"));
  ASSERT_TRUE(until([&] { return opened("TipItemView"); }, 10)) << "no stove tip";
  ASSERT_NE(tips.itemTipWindow(), nullptr);
  EXPECT_NE(tips.itemTipWindow()->name.find("·2星"), std::string::npos) << tips.itemTipWindow()->name;
  ASSERT_EQ(tips.itemTipWindow()->buttons.size(), 1u);
  ASSERT_TRUE(tips.pressItemTip(1));
  ASSERT_TRUE(until([&] { return opened("ShenluBaseView"); }, 10)) << "the tip's button leads to the stove window";
  ui.close("ShenluBaseView");
  ui.close("RoleBaseView");
  ASSERT_TRUE(until([&] { return !opened("ShenluBaseView") && !opened("RoleBaseView"); }, 10));

  // The artifact treasure draw: every draw updates the record once with its slot; the page announces those slots only.
  std::vector<int64_t> slots = {4, 1, 2, 3, 5, 6, 7, 8, 9, 10, 11};
  size_t next = 0;
  artifacts.nextSlot = [&] { return slots[next++ % slots.size()]; };
  ASSERT_NO_FATAL_FAILURE(openByLink("@use,3,7200,1", "ShenqiBaseView"));
  ASSERT_TRUE(until([&] { return opened("shenqiView"); }, 10));
  expectOnScreen({"ShenqiBaseView"});
  ASSERT_TRUE(press("pageRBtn2"));
  ASSERT_TRUE(until([&] { return opened("shenqiBZview"); }, 10));
  auto* draw = dynamic_cast<game::shenqiBZview*>(ui.getOpenedUI("shenqiBZview"));
  ASSERT_NE(draw, nullptr);
  expectOnScreen({"ShenqiBaseView"});
  {
    // The draw buttons, the price, the key count and the draw count stand
    // inside the prize ring, clear of every slot.
    auto overlap = [](const engine::Rect& a, const engine::Rect& b) {
      return a.getMinX() < b.getMaxX() && b.getMinX() < a.getMaxX() && a.getMinY() < b.getMaxY() && b.getMinY() < a.getMaxY();
    };
    const engine::Rect top = host.get("shenqiBZview/ring/slot1").getWorldRect();
    const engine::Rect bottom = host.get("shenqiBZview/ring/slot11").getWorldRect();
    for (const char* name : {"oneBtn", "moreBtn", "priceLab", "s_have", "cjtimes_cap", "cjtimes"}) {
      SCOPED_TRACE(name);
      const engine::Rect r = host.get(std::string("shenqiBZview/") + name).getWorldRect();
      EXPECT_GE(r.getMinX(), top.getMaxX());
      EXPECT_LE(r.getMaxX(), bottom.getMinX());
      EXPECT_GE(r.getMinY(), bottom.getMaxY());
      EXPECT_LE(r.getMaxY(), top.getMinY());
      for (int i = 1; i <= 20; ++i)
        EXPECT_FALSE(overlap(r, host.get("shenqiBZview/ring/slot" + std::to_string(i)).getWorldRect())) << "slot " << i;
    }
  }
  ASSERT_TRUE(press("shenqiBZview/oneBtn"));
  ASSERT_TRUE(until([&] { return draw->announced().size() == 1; }, 10)) << "the single draw was not shown";
  EXPECT_EQ(draw->announced()[0], 4120002) << "slot 4 of the ring";
  EXPECT_EQ(draw->position(), 4);
  ASSERT_TRUE(until([&] { return !draw->collector().locked(); }, 10));
  ASSERT_TRUE(press("shenqiBZview/moreBtn"));
  ASSERT_TRUE(until([&] { return draw->announced().size() == 11; }, 10)) << "the ten draws were not shown";
  const std::vector<int64_t> ring = {4120001, 4100101, 5010001, 4120002, 4100102, 5010002, 4120003, 4100103, 5010001, 4120004, 4100104};
  for (size_t i = 1; i < 11; ++i) EXPECT_EQ(draw->announced()[i], ring[static_cast<size_t>(slots[i] - 1)]) << "draw " << i;
  EXPECT_EQ(moduleKey(MT::MODULE_TYPE_ARTIFACT_GAMBING, 1), 11);
  EXPECT_EQ(bag.countOf(roadRole, 5021004), 0);
  ASSERT_TRUE(until([&] { return !draw->recordTexts().empty(); }, 10));
  EXPECT_NE(draw->recordTexts().front().find("寻宝人"), std::string::npos);
  ui.close("ShenqiBaseView");
  ASSERT_TRUE(until([&] { return !opened("ShenqiBaseView"); }, 10));

  // The treasure lottery: one opening with the key held; ten without keys ask before diamonds stand in.
  lottery.nextPosition = [](int64_t) { return int64_t{3}; };
  // Its main-screen button, badged while a key waits in the bag.
  qv::Widget* lotteryButton = nullptr;
  ASSERT_TRUE(until([&] { return (lotteryButton = panelButton(10700)) != nullptr && lotteryButton->isVisible(); }, 10))
      << "no lottery button on the main screen";
  // It wears the open lottery's picture.
  {
    const auto type = game::GeneralTreasureController::getOpenTypeByDay();
    ASSERT_TRUE(type.has_value()) << "no lottery open on the road's server";
    const char* icons[] = {"baozang_qisha.png", "baozang_pojun.png", "baozang_tanlang.png"};
    ASSERT_GE(*type, 1);
    ASSERT_LE(*type, 3);
    EXPECT_EQ(lotteryButton->getPicture(), icons[*type - 1]);
  }
  ASSERT_TRUE(until([&] {
    const auto* badge = core::RedDotManager::instance().row(46510);
    return badge && badge->result;
  }, 10)) << "the lottery button carries no badge with a key held";
  if (opened("showSkillAndEquipTip")) ui.close("showSkillAndEquipTip");
  host.tapAt(lotteryButton->convertToWorldSpace(engine::Vec2(lotteryButton->getWidth() / 2, lotteryButton->getHeight() / 2)));
  ASSERT_TRUE(until([&] { return opened("GeneralTreasure"); }, 10)) << "the button opened no lottery";
  expectOnScreen({"GeneralTreasure"});
  // The storage button opens the treasure-hunt storage; the exchange button
  // the star-fate window on its exchange tab.
  ASSERT_TRUE(press("GeneralTreasure/btnCK"));
  EXPECT_TRUE(until([&] { return opened("baozangCangKuView"); }, 3)) << "the storage button opened no storage";
  ui.close("baozangCangKuView");
  ASSERT_TRUE(press("GeneralTreasure/btnDH"));
  EXPECT_TRUE(until([&] { return opened("XingMingExchange"); }, 3)) << "the exchange button opened no exchange";
  ui.close("LegendTotemBaseView");
  until([] { return false; }, 0.1);
  ASSERT_TRUE(opened("GeneralTreasure"));
  // A year after the opening the lottery of day 31 on runs without an end: no countdown.
  ASSERT_GT(game::GameData::instance().getServerStartDay(), 31);
  until([] { return false; }, 1.1);
  EXPECT_FALSE(host.get("GeneralTreasure/labTimeDes").isVisible())
      << host.get("GeneralTreasure/labTimeDes/time").getText();
  // Each stage slot's bar shows its track while the count is short of it,
  // and each button's key count stands clear under its button.
  for (int i = 1; i <= 4; ++i) {
    const qv::Widget& bar = host.get("GeneralTreasure/probg_" + std::to_string(i) + "/pro");
    EXPECT_FALSE(bar.getPicture().empty()) << "stage " << i << " shows no bar";
  }
  for (int i = 1; i <= 3; ++i) {
    const std::string button = "GeneralTreasure/bzBtn_" + std::to_string(i);
    const engine::Rect b = host.get(button).getWorldRect(), d = host.get(button + "/btnDes").getWorldRect();
    EXPECT_LT(d.getMaxY(), b.getMinY()) << button << "'s key count touches its button";
  }
  auto* lotteryCtrl = game::GeneralTreasureController::instance();
  ASSERT_NE(lotteryCtrl, nullptr);
  EXPECT_FALSE(lotteryCtrl->getTheAutoBuyIsChecked()) << "automatic buying starts off";
  ASSERT_TRUE(press("GeneralTreasure/bzBtn_1"));
  {
    // The won item flies as a copy of the glow to its cell of the show list; the pop-up waits for it.
    auto* window = dynamic_cast<game::GeneralTreasure*>(ui.getOpenedUI("GeneralTreasure"));
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(until([&] { return window->flying() > 0; }, 10)) << "nothing flew";
    EXPECT_FALSE(opened("GeneralTreasureGetTip")) << "the pop-up opened before the item arrived";
    ASSERT_NE(host.find("GeneralTreasure/effect1"), nullptr);
    EXPECT_TRUE(host.get("GeneralTreasure/effect1").isVisible());
    EXPECT_EQ(host.get("GeneralTreasure/effect1").getLocalZOrder(), 1000);
    ASSERT_TRUE(until([&] { return window->flying() == 0; }, 10));
    EXPECT_EQ(host.find("GeneralTreasure/effect1"), nullptr) << "the copy stays after its arrival";
  }
  ASSERT_TRUE(until([&] { return opened("GeneralTreasureGetTip"); }, 10)) << "no award pop-up";
  auto* award = dynamic_cast<game::GeneralTreasureGetTip*>(ui.getOpenedUI("GeneralTreasureGetTip"));
  ASSERT_NE(award, nullptr);
  ASSERT_TRUE(until([&] { return award->shownItems() == std::vector<int64_t>{5010001}; }, 10)) << "the server's draw is shown";
  EXPECT_EQ(moduleKey(MT::MODULE_TYPE_GENERAL_TREASURE, 1), 1);
  ui.close("GeneralTreasureGetTip");
  ASSERT_TRUE(until([&] { return !opened("GeneralTreasureGetTip") && !lotteryCtrl->inFlight(); }, 10));
  const size_t openings = server.count("artifact_gambing");
  const int64_t before = shop.money(roadRole, gameserver::Purse::kIngots);
  ASSERT_TRUE(until([&] { return host.find("GeneralTreasure/bzBtn_2")->isEnabled(); }, 10));
  ASSERT_TRUE(press("GeneralTreasure/bzBtn_2"));
  ASSERT_TRUE(until([&] { return tips.topConfirm() != 0; }, 10)) << "no question before diamonds are spent";
  EXPECT_EQ(server.count("artifact_gambing"), openings) << "an opening went out before the player agreed";
  ASSERT_TRUE(tips.press(tips.topConfirm(), 1));
  ASSERT_TRUE(until([&] { return moduleKey(MT::MODULE_TYPE_GENERAL_TREASURE, 1) == 11; }, 10));
  EXPECT_EQ(before - shop.money(roadRole, gameserver::Purse::kIngots), 500) << "ten keys at the server's price";
  EXPECT_TRUE(lotteryCtrl->getTheAutoBuyIsChecked());
  ASSERT_TRUE(until([&] { return award && opened("GeneralTreasureGetTip"); }, 10));
  award = dynamic_cast<game::GeneralTreasureGetTip*>(ui.getOpenedUI("GeneralTreasureGetTip"));
  ASSERT_TRUE(until([&] { return award->shownItems().size() == 10; }, 10));
  // The pop-up of ten draws is composed as the player sees it.
  for (const std::string& fault : apptest::composedFaults(host, "GeneralTreasureGetTip")) ADD_FAILURE() << fault;
  {
    // The price and the key count read as one line: "<diamond> 500 (" then "0/10)开启10次".
    const engine::Rect price = host.get("GeneralTreasureGetTip/labPrice").getWorldRect();
    const engine::Rect keys = host.get("GeneralTreasureGetTip/labItem").getWorldRect();
    EXPECT_NEAR(price.getMidY(), keys.getMidY(), 2) << "the price and the key count stand on two lines";
    EXPECT_NEAR(price.getMaxX(), keys.getMinX(), 2) << "the key count does not follow the price";
  }
  ui.close("GeneralTreasureGetTip");
  ui.close("GeneralTreasure");
  ASSERT_TRUE(until([&] { return !opened("GeneralTreasure"); }, 10));
  EXPECT_TRUE(lotteryCtrl->getTheAutoBuyIsChecked()) << "automatic buying stays as the player left it";
  // Opened again, the box shows it on; the player turns it off, and closing and opening the window keeps it off.
  auto reopen = [&] {
    if (opened("showSkillAndEquipTip")) ui.close("showSkillAndEquipTip");
    host.tapAt(lotteryButton->convertToWorldSpace(engine::Vec2(lotteryButton->getWidth() / 2, lotteryButton->getHeight() / 2)));
    ASSERT_TRUE(until([&] { return opened("GeneralTreasure"); }, 10)) << "the button opened no lottery";
  };
  auto autoBox = [&] { return dynamic_cast<qv::Checkbox*>(host.find("GeneralTreasure/autoCheck")); };
  ASSERT_NO_FATAL_FAILURE(reopen());
  ASSERT_NE(autoBox(), nullptr);
  EXPECT_TRUE(autoBox()->isChecked());
  ASSERT_TRUE(press("GeneralTreasure/autoCheck"));
  EXPECT_FALSE(lotteryCtrl->getTheAutoBuyIsChecked()) << "the box did not turn automatic buying off";
  ui.close("GeneralTreasure");
  ASSERT_TRUE(until([&] { return !opened("GeneralTreasure"); }, 10));
  EXPECT_FALSE(lotteryCtrl->getTheAutoBuyIsChecked()) << "closing the window turned automatic buying back on";
  ASSERT_NO_FATAL_FAILURE(reopen());
  EXPECT_FALSE(autoBox()->isChecked()) << "the box reads on after the player turned it off";
  ui.close("GeneralTreasure");
  ASSERT_TRUE(until([&] { return !opened("GeneralTreasure"); }, 10));

  // The experience jade: its main-screen icon opens the window; cashing in gives the stored experience.
  ASSERT_TRUE(until([&] { return mainTip(10) != nullptr; }, 10)) << "no jade icon on the main screen";
  qv::Widget* icon = mainTip(10);
  host.tapAt(icon->convertToWorldSpace(engine::Vec2(icon->getWidth() / 2, icon->getHeight() / 2)));
  ASSERT_TRUE(until([&] { return opened("JinYanYuView"); }, 10));
  expectOnScreen({"JinYanYuView"});
  // The amount stands in the large-amount font, whose "w" is drawn as 万.
  {
    auto* amount = dynamic_cast<qv::Label*>(&host.get("JinYanYuView/exp_num"));
    ASSERT_NE(amount, nullptr);
    EXPECT_EQ(qv::numberFontReading(amount->getFontName(), amount->getText()), "300万");
  }
  ASSERT_TRUE(press("JinYanYuView/btn_get"));
  ASSERT_TRUE(until([&] { return moduleKey(MT::MODULE_TYPE_EXP_ITME, 2) == 1; }, 10)) << "the jade was not cashed in";
  EXPECT_FALSE(bag.itemOf(roadRole, PT::PACKAGE_TYPE_NORMAL, jadeId).has_value());
  // The record's day stands at key 0, where the experience pool reads it as
  // today; key 1 is the pool's experience, never the day.
  EXPECT_EQ(moduleKey(MT::MODULE_TYPE_EXP_ITME, 1), 0);
  ASSERT_TRUE(until([&] { return game::HudController::instance()->getExpPoolExp(0) != 0; }, 10))
      << "the pool does not take the record's day for today";
  EXPECT_EQ(game::HudController::instance()->getExpPoolExp(0), moduleKey(MT::MODULE_TYPE_EXP_ITME, 0));
  ASSERT_TRUE(until([&] { return !opened("JinYanYuView"); }, 10)) << "the window stays with nothing to cash in";

  // Weapon luck: one blessing, then automatic blessing stops at 6 and asks, and goes on to 9 once confirmed.
  luck.roll = [](int64_t) { return true; };
  ui.open("LuckyView");
  ASSERT_TRUE(until([&] { return opened("LuckyView"); }, 10));
  expectOnScreen({"LuckyView"});
  auto* bless = dynamic_cast<game::LuckyView*>(ui.getOpenedUI("LuckyView"));
  ASSERT_NE(bless, nullptr);
  ASSERT_TRUE(press("LuckyView/btn1"));
  ASSERT_TRUE(until([&] { return bless->luck() == 1; }, 10));
  ASSERT_TRUE(press("LuckyView/btn_auto"));
  ASSERT_TRUE(until([&] { return tips.topConfirm() != 0; }, 20)) << "automatic blessing did not ask at the threshold";
  EXPECT_EQ(weaponLuck(), 6);
  EXPECT_EQ(luck.blessings(), 6) << "a blessing went past the threshold without the player's leave";
  EXPECT_FALSE(bless->autoOn());
  ASSERT_TRUE(tips.press(tips.topConfirm(), 1));
  ASSERT_TRUE(until([&] { return bless->luck() == 9 && !bless->autoOn(); }, 20));
  host.tick(1.0);
  EXPECT_EQ(luck.blessings(), 9) << "no blessing is asked at the top";
  EXPECT_EQ(host.get("LuckyView/lucky_value").getText(), "+9");
  ui.close("LuckyView");
}

}  // namespace
