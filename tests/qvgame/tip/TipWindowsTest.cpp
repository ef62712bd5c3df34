// The tip service's item, reward, quantity and selection windows, its gain
// effects and its result panels, through their views as a player taps them.
#include <gtest/gtest.h>

#include "qvgame/global/model/constData/BagConst.h"

#include "core/managers/ConfigManager.h"

#include "app/GameMode.h"
#include "core/UI.h"
#include "platform/qv/WidgetManager.h"
#include "qvgame/ModuleDefine.h"
#include "qvgame/mvc/Globals.h"
#include "qvgame/tip/TipController.h"
#include "support/HeadlessHost.h"
#include "TipFixture.h"

using game::TipController;

namespace {

class TipWindowsTest : public tiptest::TipServiceTest {
 protected:
  // Asks about a widget that must exist: buttons a window does not need are hidden, not removed,
  // so their paths still resolve.
  bool visible(const std::string& path) { return host.get(path).isVisibleInTree(); }
};

TEST_F(TipWindowsTest, TheServiceIsTheRegistrysTipControllerAndShowsItsDialogs) {
  EXPECT_TRUE(game::Globals::instance().has("TipController"));
  EXPECT_TRUE(tips().isDialogViewEnabled());
  tips().showConfirm("提示", "是否退出游戏？", "确定", "取消", nullptr, nullptr);
  EXPECT_TRUE(isOpen("TipDialogView"));
}

// Checks the service's button list and the drawn buttons against each other. A single button takes
// the right-hand place, so btnRight is "出 售" in both cases that have buttons, and btnLeft appears
// only with two.
TEST_F(TipWindowsTest, ItemTipButtonsFollowTheRecordAndClosePressed) {
  struct Case {
    const char* name;
    bool showOneBtn, hideboth;
    std::vector<std::string> buttons;
  } cases[] = {
      {"both", false, false, {"使  用", "出 售"}},
      {"only the second", true, false, {"出 售"}},
      {"none", false, true, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> ran;
    TipController::ItemTip item;
    item.item_type = 1101061;
    item.btnName1 = "使  用";
    item.btnFunc1 = [&] { ran.push_back("use"); };
    item.btnName2 = "出 售";
    item.btnFunc2 = [&] { ran.push_back("sell"); };
    item.showOneBtn = c.showOneBtn;
    item.hideboth = c.hideboth;
    tips().showItemCommTips(item);
    ASSERT_TRUE(isOpen("TipItemView"));
    std::vector<std::string> shown;
    // Read before the click, since pressing a button closes the tip and itemTipWindow() then
    // returns null.
    for (const auto& b : tips().itemTipWindow()->buttons) shown.push_back(b.text);
    EXPECT_EQ(shown, c.buttons);
    EXPECT_EQ(visible("TipItemView/btnLeft"), c.buttons.size() == 2);
    EXPECT_EQ(visible("TipItemView/btnRight"), !c.buttons.empty());
    if (c.buttons.empty()) {
      // With no buttons the close button is the way out, and neither callback may run.
      ASSERT_TRUE(host.click("TipItemView/btnClose"));
      EXPECT_TRUE(ran.empty());
    } else {
      EXPECT_EQ(host.get("TipItemView/btnRight").getText(), "出 售");
      ASSERT_TRUE(host.click("TipItemView/btnRight"));
      EXPECT_EQ(ran, std::vector<std::string>{"sell"});
    }
    EXPECT_EQ(tips().itemTipWindow(), nullptr);
    EXPECT_FALSE(isOpen("TipItemView"));
    host.advance(0.05);
  }
}

// The record brings only an item type, so both captions and the right callback come from the
// options. Their star level becomes a line of the tip's text.
TEST_F(TipWindowsTest, OptionButtonsStandInWhereTheRecordHasNone) {
  bool stored = false;
  TipController::ItemTip item;
  item.item_type = 1101061;
  TipController::ItemTipOptions options;
  options.leftBtnTxt = "获取";
  options.rightBtnTxt = "存 入";
  options.rightCallBack = [&] { stored = true; };
  options.starLv = 3;
  tips().showItemCommTips(item, options);
  const auto* w = tips().itemTipWindow();
  ASSERT_NE(w, nullptr);
  ASSERT_EQ(w->buttons.size(), 2u);
  EXPECT_EQ(w->buttons[0].text, "获取");
  EXPECT_NE(std::find(w->lines.begin(), w->lines.end(), "星级：3"), w->lines.end());
  // Buttons are numbered from 1: with two of them 3 is refused, and 2 is buttons[1], whose
  // callback sets the flag.
  EXPECT_FALSE(tips().pressItemTip(3));
  EXPECT_TRUE(tips().pressItemTip(2));
  EXPECT_TRUE(stored);
}

// A bag record's tip shows that very item's levels; the options' win.
TEST_F(TipWindowsTest, ABagRecordsTipShowsItsOwnLevels) {
  namespace F = game::BagConst::ITEM_FIELD_DATA_TYPE;
  TipController::ItemTip item;
  item.item_type = 1101061;
  // The levels sit in the record's exdata under numbered fields: merged level 4 and star level 2
  // each become a line of the tip.
  item.itemData = core::Value::table({{"item_type", core::Value(1101061)},
                                      {"exdata", core::Value::table({{F::ITEM_FIELD_DATA_MERGED_LEVEL, core::Value(4)},
                                                                     {F::ITEM_FIELD_DATA_WUHUN_STAR_LEVEL, core::Value(2)}})}});
  tips().showItemCommTips(item);
  const auto* w = tips().itemTipWindow();
  ASSERT_NE(w, nullptr);
  // Captures w by reference, so after w is fetched again below the same check reads the new
  // window's lines.
  auto has = [&](const char* line) { return std::find(w->lines.begin(), w->lines.end(), line) != w->lines.end(); };
  EXPECT_TRUE(has("进阶等级：4"));
  EXPECT_TRUE(has("星级：2"));
  TipController::ItemTipOptions options;
  // Given together with the record's 4, the option's 6 replaces it; two level lines side by side
  // would be wrong.
  options.jjlv = 6;
  tips().showItemCommTips(item, options);
  w = tips().itemTipWindow();
  EXPECT_TRUE(has("进阶等级：6"));
  EXPECT_FALSE(has("进阶等级：4"));
}

// Options count from 1 in both the button names and the callback: btn3 is showTab[2], "二阶", and
// hands back 3.
TEST_F(TipWindowsTest, ChoosingTheThirdOfFiveOptionsCallsBackWithThree) {
  auto* anchor = &host.get("");
  std::vector<int> chosen;
  TipController::SelectTip r;
  r.parent = anchor;
  r.offx = 50;
  r.offy = 70;
  r.showTab = {"全部", "一阶", "二阶", "三阶", "四阶"};
  r.callFunc = [&](int i) { chosen.push_back(i); };
  tips().showGlobalSelectTip(r);
  ASSERT_TRUE(isOpen("TipSelectView"));
  EXPECT_EQ(host.get("TipSelectView/btn3").getText(), "二阶");
  ASSERT_TRUE(host.click("TipSelectView/btn3"));
  EXPECT_EQ(chosen, std::vector<int>{3});
  EXPECT_FALSE(isOpen("TipSelectView"));
  EXPECT_FALSE(tips().chooseOption(1)) << "closed: nothing more is chosen";
}

// The count opens at the least allowed, 2. Five presses on plus go to 3 and 4 and then stay there,
// so the total reads 4 × 20 = 80 and the callback receives 4.
TEST_F(TipWindowsTest, QuantityStaysInRangeAndTheConfirmingButtonBuysThatMany) {
  std::vector<int> bought;
  TipController::BuyItemTip r;
  r.itemTypeId = 4020301;
  r.onePrice = 20;
  r.buyMinNum = 2;
  r.buyMaxNum = 4;
  r.okTxt = "购买使用";
  r.callback = [&](int n) { bought.push_back(n); };
  tips().showBuyItemTips(r);
  ASSERT_TRUE(isOpen("TipBuyNumView"));
  EXPECT_EQ(host.get("TipBuyNumView/lblNum").getText(), "2");
  EXPECT_FALSE(host.get("TipBuyNumView/btnMinus").isEnabled()) << "already the least";
  for (int i = 0; i < 5; ++i) host.click("TipBuyNumView/btnPlus");
  EXPECT_EQ(host.get("TipBuyNumView/lblNum").getText(), "4");
  EXPECT_EQ(host.get("TipBuyNumView/rtDesc").getText(), "总价：80");
  EXPECT_EQ(host.get("TipBuyNumView/btnOk").getText(), "购买使用");
  ASSERT_TRUE(host.click("TipBuyNumView/btnOk"));
  EXPECT_EQ(bought, std::vector<int>{4});
  EXPECT_FALSE(isOpen("TipBuyNumView"));

  // Cancelling buys nothing.
  host.advance(0.05);
  // The same request is opened again; bought must still hold just the first purchase after the
  // cancel.
  tips().showBuyItemTips(r);
  ASSERT_TRUE(host.click("TipBuyNumView/btnCancel"));
  EXPECT_EQ(bought, std::vector<int>{4});
}

// The quick-buy window of an item prices it at its quick-buy offer (4010002: offer 3, 50 each; the item itself
// has no diamond price) and hands the item and the count to the purchase.
TEST_F(TipWindowsTest, TheQuickBuyWindowShowsTheOffersPriceAndBuysTheCountChosen) {
  std::vector<std::pair<int64_t, int>> bought;
  // The purchase is a callback set on the service, so the test records the order instead of
  // sending one. It receives the item's own type, not the offer's number, and the total shown is 2
  // × 50 = 100.
  tips().quickBuy = [&](int64_t itemType, int n) { bought.emplace_back(itemType, n); };
  tips().showQuickBuyTips(4010002, 2);
  ASSERT_TRUE(isOpen("TipBuyNumView"));
  EXPECT_EQ(host.get("TipBuyNumView/lblNum").getText(), "2");
  EXPECT_EQ(host.get("TipBuyNumView/rtDesc").getText(), "总价：100");
  ASSERT_TRUE(host.click("TipBuyNumView/btnOk"));
  EXPECT_EQ(bought, (std::vector<std::pair<int64_t, int>>{{4010002, 2}}));
  EXPECT_FALSE(isOpen("TipBuyNumView"));
}

TEST_F(TipWindowsTest, ExtraUsesFillTheCallersTextAndStacksSplitLeavingOne) {
  tips().vipLevel = [] { return 3; };
  TipController::VipBuyCnt v;
  v.req_money = 50;
  // The placeholders are filled in order with a quoted colour, the cost, the count, the VIP level
  // and the daily limit. For a count of 2 that gives 2 × 50 = 100, then 2, then 3 from vipLevel,
  // and 4, which matches curBuy 1 plus buyMaxNum 3. dest2 follows on a new line.
  v.dest1 = "确定花费<font color=%s>%d元宝</font>购买<font color='#00ff00'>%d</font>次<br/>VIP%d每日可购买：%s";
  v.dest2 = "下级VIP每日可购买次数:5";
  v.curBuy = 1;
  v.buyMaxNum = 3;
  tips().showVipBuyCnt(v);
  tips().setNum(2);
  EXPECT_EQ(tips().numWindow()->describe(2),
            "确定花费<font color='#ffff00'>100元宝</font>购买<font color='#00ff00'>2</font>次<br/>VIP3每日可购买：4"
            "<br/>下级VIP每日可购买次数:5");
  tips().closeNum();

  std::vector<int> split;
  tips().splitItem = [&](const core::Value&, int n) { split.push_back(n); };
  core::Value stack = core::Value::table();
  stack.set("item_type", 4020301);
  stack.set("num", 5);
  tips().showChaiFenView(stack);
  // setNum returns the count it really set: 99 is cut to 4 for a stack of 5. Confirming then
  // passes that 4 to splitItem.
  EXPECT_EQ(tips().setNum(99), 4) << "at least one stays in the stack";
  ASSERT_TRUE(tips().confirmNum());
  EXPECT_EQ(split, std::vector<int>{4});
}

// The first part opens the window for a second currency without closing it in between, so the
// later call must replace the name and title.
TEST_F(TipWindowsTest, WaysToGetNameWhatIsShort) {
  struct Case {
    int64_t id;
    const char* name;
  } cases[] = {{1, "金币"}, {0, "元宝"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    tips().showTipsGetItem(c.id);
    ASSERT_TRUE(isOpen("TipGetWayView"));
    EXPECT_EQ(tips().getWayWindow()->name, c.name);
    EXPECT_EQ(host.get("TipGetWayView/lblTitle").getText(), std::string(c.name) + " 获取途径");
  }
  int recharged = 0, after = 0;
  tips().openRecharge = [&] { ++recharged; };
  TipController::TipJump jump;
  tips().showTipsGetItem(0);
  // For id 0 the first way leads to the recharge callback, and following it also closes the
  // window.
  ASSERT_TRUE(host.click("TipGetWayView/btn1"));
  EXPECT_EQ(recharged, 1);
  host.advance(0.05);
  EXPECT_FALSE(isOpen("TipGetWayView"));

  // A jump list shows its row's links by name; following one runs the caller's own step after it.
  jump.id = 104;
  jump.callFunc = [&] { ++after; };
  tips().showTipJumpView(jump);
  // The expected links are read from the same tables the window uses, so a change of the data does
  // not break the test. List positions start at 1, as the buttons do: the first link id names
  // btn1.
  const core::Value links = ConfigManager::getConfig("BottomData", core::Value(int64_t{104})).get("link_id");
  ASSERT_TRUE(links.isTable());
  ASSERT_EQ(tips().getWayWindow()->ways.size(), links.size());
  EXPECT_EQ(host.get("TipGetWayView/btn1").getText(),
            ConfigManager::getConfig("JumplinkData", links.get(int64_t{1})).get("name").toText());
  ASSERT_TRUE(host.click("TipGetWayView/btn1"));
  EXPECT_EQ(after, 1) << "the caller closes its own window after the entry";
  // Still one from the earlier click: following this link did not open the recharge.
  EXPECT_EQ(recharged, 1);
}

TEST_F(TipWindowsTest, ABoxShowsOneTilePerEntry) {
  tips().showBoxAwards({{4020301, 2}, {1, 150000}, {1101061, 1}}, "首通奖励");
  ASSERT_TRUE(isOpen("TipBoxAwardsView"));
  EXPECT_EQ(host.get("TipBoxAwardsView/lblTitle").getText(), "首通奖励");
  // Tiles follow the order of the entries, counted from 1. Amounts are shortened in units of 万,
  // ten thousand, so 150000 reads "15万".
  EXPECT_EQ(host.get("TipBoxAwardsView/tile2/num").getText(), "15万");
  EXPECT_NO_THROW(host.get("TipBoxAwardsView/tile3"));
  ASSERT_TRUE(host.click("TipBoxAwardsView/btnClose"));
  EXPECT_FALSE(isOpen("TipBoxAwardsView"));
}

// The left button answers 1, the right one 2, and running out of time answers 1 as well. A panel
// closed by the service answers nothing at all.
TEST_F(TipWindowsTest, ResultPanelAnswersWithTheButtonsNumberOrLeavesWhenTimeIsUp) {
  std::vector<int> done;
  auto onDone = [&](int n) { done.push_back(n); };
  tips().showFbGetTipsA2({{7, 120000}, {4020301, 3}}, onDone, 6, "离开", "继续");
  ASSERT_TRUE(isOpen("TipFbResultView"));
  EXPECT_TRUE(visible("TipFbResultView/btnLeft"));
  ASSERT_TRUE(host.click("TipFbResultView/btnRight"));
  EXPECT_EQ(done, std::vector<int>{2});
  EXPECT_FALSE(isOpen("TipFbResultView"));

  tips().showFbGetTipsA2({{7, 10}}, onDone, 6, "离开", "下一层");
  host.advance(3);
  // rfind with position 0 tests only the start of the text: 3 of the 6 seconds are left, whatever
  // words follow the number.
  EXPECT_EQ(host.get("TipFbResultView/lblTime").getText().rfind("3秒", 0), 0u);
  host.advance(3.5);
  EXPECT_EQ(done, (std::vector<int>{2, 1})) << "time up: leaving";

  tips().showFbGetTipsA2({}, onDone, 10, "", "领取奖励");
  // An empty left caption takes that button away, and pressing number 1 through the service is
  // then refused too.
  EXPECT_FALSE(visible("TipFbResultView/btnLeft"));
  EXPECT_FALSE(tips().pressFbResult(1));
  tips().closeFbGetTipsA();
  EXPECT_FALSE(isOpen("TipFbResultView"));
  tips().closeFbGetTipsA();  // none open: nothing happens
  // Passes the closed panel's limit of 10 s, so a countdown left running would add a third answer.
  host.advance(11);
  EXPECT_EQ(done.size(), 2u) << "a closed panel does not answer";

  TipController::FbGetTips waves;
  waves.num = 35;
  waves.exp = 250000;
  waves.count = 7;
  tips().showFbGetTips(waves);
  EXPECT_EQ(host.get("TipFbResultView/rtStats").getText(), "击杀怪物：35<br/>获得经验：25万<br/>到达波数：7");
}

// Times are matched exactly, not by the nearest step below: 3 gives Lv.2 and 10 gives Lv.4, yet 7
// between them falls back to Lv.1, as does 41 beyond the last case listed.
TEST_F(TipWindowsTest, TheRevengeNoticeShowsTheLevelOfTheKillTimeAndThePower) {
  struct Case {
    double killTime;
    const char* level;
  } cases[] = {{2, "Lv.1"}, {3, "Lv.2"}, {10, "Lv.4"}, {40, "Lv.9"}, {7, "Lv.1"}, {41, "Lv.1"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.killTime);
    tips().showTipBuffFC(c.killTime);
    ASSERT_TRUE(isOpen("tipBuffFC"));
    EXPECT_EQ(host.get("tipBuffFC/lblLevel").getText(), c.level);
    EXPECT_FALSE(visible("tipBuffFC/lblPower1")) << "no status, no power";
    host.advance(0.05);
  }
  // The power is optional, and its labels stay hidden until there is a value. It is divided by
  // 10000 and shown with two decimals: 12345 becomes 1.23%.
  tips().revengePower = [] { return std::optional<double>(12345); };
  tips().showTipBuffFC(25);
  EXPECT_EQ(host.get("tipBuffFC/lblLevel").getText(), "Lv.7");
  EXPECT_EQ(host.get("tipBuffFC/lblPower1").getText(), "1.23%");
  EXPECT_EQ(host.get("tipBuffFC/lblPower2").getText(), "1.23%");
  ASSERT_TRUE(host.click("tipBuffFC/btnClose"));
  EXPECT_FALSE(isOpen("tipBuffFC"));
}

// Amounts of 0 and -5 create no effect and do not even open the window. The three real ones are
// kept in call order, an award as "+300" and a picture with a count as "x20".
TEST_F(TipWindowsTest, GainEffectsPlayForAWhileAndOnlyForGains) {
  tips().showUserItemEffectByAward_type(1, 0);
  tips().showUserItemEffectByAward_type(1, -5);
  EXPECT_TRUE(tips().effects().empty());
  EXPECT_FALSE(isOpen("TipEffectView"));

  tips().showUserItemEffectByAward_type(0, 300);
  tips().showEffect(79994);
  tips()._showUserItemEffect(core::Value("jifen.png"), 20);
  ASSERT_EQ(tips().effects().size(), 3u);
  EXPECT_EQ(tips().effects()[0].kind, "award");
  EXPECT_FALSE(tips().effects()[0].picture.empty());
  EXPECT_EQ(tips().effects()[0].text, "+300");
  EXPECT_EQ(tips().effects()[2].text, "x20");
  ASSERT_TRUE(isOpen("TipEffectView"));
  host.tick();
  // Widgets count from 1 and the list from 0, so effect2 is effects()[1], the one started by
  // showEffect.
  EXPECT_EQ(host.get("TipEffectView/effect2/anim").getTypeName(), std::string("SpriteWidget"));
  host.advance(TipController::kEffectSeconds + 0.2);
  EXPECT_TRUE(tips().effects().empty());
  EXPECT_FALSE(isOpen("TipEffectView"));
}

}  // namespace
