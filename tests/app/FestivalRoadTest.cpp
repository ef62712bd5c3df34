// The holiday events in the client booted as main boots it, against the
// stand-in: a level-50 player sees no holiday button until a GM starts two
// events, then one button each with the event's picture, a third event's
// button taking an always-shown entry's place in the full row until it ends; slot 1's window
// lists its modules as tabs: the login gift is claimed into the bag, an
// exchange is made until its limit, a reminder is unticked, a recharge lets
// a daily tier be claimed, and the boss tab teleports the player to the
// holiday boss's map. Slot 2's window sells a pack at the server's price and
// its spending pays a tier; a recharge redraws the prices and a purse too
// small is refused by the server, nothing taken. The holiday boss has its
// notice on the main screen, which leads into the boss tab. A holiday item
// leads into its event's window while the event runs. When the GM ends event
// 1, its open window closes, its boss notice goes and one holiday button is
// left, with event 2's picture; event 2 then shows the exchange it shares with
// event 1 in its own plain skin, and the holiday item is used up. Every window,
// page and pop-up is drawn above the main screen, without markup or picture
// names as text. The stand-in saw each request.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>

#include "app/ClientBootFixture.h"
#include "app/GameMode.h"
#include "app/GameScene.h"
#include "app/HolidayDrawnCheck.h"
#include "app/WindowCrawler.h"
#include "core/GameHost.h"
#include "core/RedDot/RedDotManager.h"
#include "core/UI.h"
#include "platform/qv/ScrollView.h"
#include "platform/qv/Widgets.h"
#include "qvgame/Festival/FestivalController.h"
#include "qvgame/Festival/model/FestivalModel.h"
#include "qvgame/Festival/view/FestivalViews.h"
#include "qvgame/bag/BagController.h"
#include "qvgame/global/model/GameData.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "qvgame/hud/HudController.h"
#include "qvgame/global/TransportUtil.h"
#include "qvgame/hud/model/constData/HudDefine.h"
#include "qvgame/hud/view/HudMapView.h"
#include "qvgame/scene/SceneController.h"
#include "qvgame/tip/TipController.h"
#include "tools/gameserver/Bag.h"
#include "tools/gameserver/Festival.h"
#include "tools/gameserver/Gm.h"
#include "tools/gameserver/ItemShop.h"
#include "tools/gameserver/Recharge.h"

namespace {

using core::Value;
namespace MT = GameConsts::MODULE_TYPE;
namespace HD = game::HudDefine;
constexpr int64_t kFirework = 5022005, kGift = 3190002, kExchanged = 4190001, kTierPrize = 3190001;
constexpr int64_t kHolidayItem = 3190006;  // event 1's item: its use leads to the exchange

class FestivalRoadTest : public apptest::ClientBootFixture {
 protected:
  FestivalRoadTest() : ClientBootFixture("festivalacc", {0, "节日客", 11, 50, 1}) {}
  void SetUp() override {
    ClientBootFixture::SetUp();
    gm = gameserver::Gm::install(server);
    gm->grant(roadRole);
    festival.installGmCommand(gm);
    festival.useRecharge(recharge);
    gm->addCommand("recharge", [this](gameserver::FeatureContext& ctx, const std::vector<std::string>& words) {
      recharge.gmCommand(ctx, words);
    });
    bag.put(roadRole, GameConsts::PACKAGE_TYPE::PACKAGE_TYPE_NORMAL, 1, kFirework, 60);
    bag.put(roadRole, GameConsts::PACKAGE_TYPE::PACKAGE_TYPE_NORMAL, 2, kHolidayItem, 1);
    shop.setMoney(roadRole, gameserver::Purse::kIngots, 1000);
  }
  void gmSays(const std::string& words) {
    core::Network::instance().sendMsg("talk", {Value(int64_t{gameserver::Gm::kChannel}), Value(""), Value(words), Value(int64_t{0})});
  }
  void waveAwayTheWearOffer() {
    if (opened("showSkillAndEquipTip")) core::UI::instance().close("showSkillAndEquipTip");
  }
  // The main screen's first-row button of a menu entry, or null.
  qv::Widget* menuButton(int id) {
    auto* list = dynamic_cast<qv::ListView*>(host.find("list1"));
    if (!list) return nullptr;
    for (int i : list->getVisibleIndices())
      if (qv::Widget* item = list->getVisitItem(i); item && item->isVisible() && item->getIntParam("id") == id) return item;
    for (qv::Widget* item : list->getItems())
      if (item->isVisible() && item->getIntParam("id") == id) return item;
    return nullptr;
  }
  void tap(qv::Widget* w) {
    ASSERT_NE(w, nullptr);
    waveAwayTheWearOffer();
    host.tapAt(w->convertToWorldSpace(engine::Vec2(w->getWidth() / 2, w->getHeight() / 2)));
  }
  game::HudMapButtons& mapButtons() {
    auto* hud = game::HudController::instance();
    auto* map = hud ? dynamic_cast<game::HudMapView*>(hud->subView("HudMapView")) : nullptr;
    EXPECT_NE(map, nullptr) << "no map corner";
    return map->buttons();
  }
  std::string slotsText() {
    std::string out;
    for (int s : mapButtons().slots()) out += std::to_string(s) + " ";
    return out;
  }
  // A tap on a slot's main-screen button.
  void openSlot(int slot) {
    waveAwayTheWearOffer();
    const int id = slot == 1 ? HD::MOUDLE_FESTIVAL_1 : slot == 2 ? HD::MOUDLE_FESTIVAL_2 : HD::MOUDLE_FESTIVAL_3;
    ASSERT_TRUE(until([&] { return menuButton(id) != nullptr; }, 5)) << "no button of slot " << slot << ": " << slotsText();
    tap(menuButton(id));
  }
  // The skin file a page was made from, and where its skin's root stands.
  std::string skinOf(const std::string& page) {
    core::View* v = core::UI::instance().getOpenedUI(page);
    return v && v->ui() ? v->ui()->getFileName() : "<none>";
  }
  // Whether a closed view's skin has left the screen (a closed view is unloaded a little later).
  bool skinGone(const std::string& file) {
    for (qv::Widget* c : host.root()->getChildWidgets())
      if (c->getName() == file) return false;
    return true;
  }
  engine::Vec2 rootAt(const std::string& page) {
    core::View* v = core::UI::instance().getOpenedUI(page);
    qv::Widget* root = v && v->ui() ? v->ui()->getSkinRoot() : nullptr;
    return root ? root->getPosition() : engine::Vec2(-1e6f, -1e6f);
  }
  game::FestivalView* window(const std::string& name) {
    return dynamic_cast<game::FestivalView*>(core::UI::instance().getOpenedUI(name));
  }
  std::vector<std::string> tabTitles(const std::string& name) {
    std::vector<std::string> out;
    if (auto* w = window(name))
      for (const auto& t : w->PAGECONFIG) out.push_back(t.title);
    return out;
  }
  void selectTab(const std::string& win, int n, const std::string& page) {
    ASSERT_NE(window(win), nullptr);
    qv::Widget* tab = window(win)->_m_node[n];
    ASSERT_NE(tab, nullptr) << win << " tab " << n;
    // A tab below the list's bottom is scrolled into view first, as a player drags it up.
    if (auto* list = dynamic_cast<qv::ListView*>(host.find(win == "FestivalView" ? "FestivalBaseView/s_left_list_view" : "FestivalBaseView/s_left_list_view")))
      if (n > 7) list->jumpToBottom();
    ASSERT_NO_FATAL_FAILURE(tap(tab));
    ASSERT_TRUE(until([&] { return core::UI::instance().getOpenedUI(page) && core::UI::instance().getOpenedUI(page)->isShow(); }, 5))
        << page << " did not show";
    expectDrawn(win, true);
    expectDrawn(page, false);
  }
  std::string text(const std::string& path) { return host.find(path) ? host.find(path)->getText() : "<none>"; }
  // A window or pop-up (with its own background) or a page inside a window, as drawn.
  void expectDrawn(const std::string& view, bool ownBackground) {
    for (const std::string& fault : apptest::drawnFaults(view, ownBackground)) ADD_FAILURE() << fault;
  }
  // The holiday boss's notice on the main screen's panel, or null.
  qv::Widget* bossNotice() {
    qv::Widget* panel = host.find("btnPanel");
    if (!panel) return nullptr;
    for (qv::Widget* b : panel->getChildWidgets())
      if (b->getIntParam("id") == HD::MOUDLE_BS_NOTICE_FESTIVAL) return b;
    return nullptr;
  }
  bool bossNoticeShown() { return bossNotice() && bossNotice()->isVisible(); }
  // The client's bag record of an item type (nil when not held).
  Value bagRecord(int64_t type) {
    auto* bagCtl = game::BagController::instance();
    if (!bagCtl) return Value();
    for (const auto& [grid, record] : bagCtl->getBagData())
      if (record.get("item_type").asInt() == type) return record;
    return Value();
  }
  bool tipShown(const std::string& tip) {
    for (const std::string& t : game::TipController::instance().floatingTips())
      if (t == tip) return true;
    for (const std::string& t : game::TipController::instance().tips())
      if (t == tip) return true;
    return false;
  }
  int64_t held(int64_t type) {
    auto* bagCtl = game::BagController::instance();
    return bagCtl ? bagCtl->getItemCount(type) : 0;
  }
  size_t claims(int64_t module) {
    size_t n = 0;
    for (const auto& r : server.received("executeHoliydayEvent")) n += r.args.at(1).asInt() == module;
    return n;
  }
  // Presses a button and waits until the stand-in saw the module's request.
  void claimWith(const std::string& path, int64_t module) {
    const size_t before = claims(module);
    ASSERT_NE(host.find(path), nullptr) << path;
    ASSERT_TRUE(host.click(path)) << path;
    ASSERT_TRUE(until([&] { return claims(module) > before; }, 5)) << "no claim of module " << module << " from " << path;
  }

  gameserver::Bag bag{server};
  gameserver::ItemShop shop{bag};
  gameserver::Recharge recharge{server, bag, shop};
  gameserver::Festival festival{server, bag, shop};
  std::shared_ptr<gameserver::Gm> gm;
};

TEST_F(FestivalRoadTest, TwoEventsShowTheirButtonsWindowsPagesAndEndWithTheirEvent) {
  ASSERT_NO_FATAL_FAILURE(bootIntoWorld());
  auto* festivalCtl = game::FestivalController::instance();
  ASSERT_NE(festivalCtl, nullptr);
  // No event runs: no holiday button, whatever the level.
  ASSERT_TRUE(until([&] { return host.find("list1") != nullptr; }, 5));
  EXPECT_EQ(menuButton(HD::MOUDLE_FESTIVAL_1), nullptr);
  EXPECT_EQ(menuButton(HD::MOUDLE_FESTIVAL_2), nullptr);
  EXPECT_FALSE(bossNoticeShown()) << "no holiday boss without an event";
  EXPECT_EQ(festivalCtl->get_module_jump_str(2), "") << "a module of no running event has no link to a window";
  game::TransportUtil::instance().split_event_by_str("@use,3,13300,2");
  EXPECT_TRUE(!window("FestivalView") || window("FestivalView")->PAGECONFIG.empty());
  EXPECT_TRUE(until([&] { return !opened("FestivalView"); }, 1)) << "a link to a slot without an event left its window open";

  auto& corner = game::HudMapView::services();
  ASSERT_TRUE(corner.predicate && corner.featurePicture);
  EXPECT_FALSE(corner.predicate("checkFestival1"));
  gmSays("@festival 1 3600");
  gmSays("@festival 2 3600");
  // The main screen's rule for the holiday entries: open while the slot's event runs, with its picture.
  ASSERT_TRUE(until([&] { return corner.predicate("checkFestival1") && corner.predicate("checkFestival2"); }, 10))
      << "the events did not reach the client";
  EXPECT_FALSE(corner.predicate("checkFestival3")) << "no third event";
  EXPECT_EQ(corner.featurePicture(HD::MOUDLE_FESTIVAL_1).value_or(""), "icon/main/fest_spring.png");
  EXPECT_EQ(corner.featurePicture(HD::MOUDLE_FESTIVAL_2).value_or(""), "icon/main/fest_lantern.png");
  EXPECT_FALSE(corner.featurePicture(HD::MOUDLE_FESTIVAL_3).has_value());
  // The first row is full of always-shown entries at level 50: the two holiday buttons take
  // their places, each with its event's picture.
  ASSERT_TRUE(until([&] { return menuButton(HD::MOUDLE_FESTIVAL_1) && menuButton(HD::MOUDLE_FESTIVAL_2); }, 10))
      << "the holiday buttons are not on the main screen: " << slotsText();
  EXPECT_EQ(menuButton(HD::MOUDLE_FESTIVAL_1)->getPicture(), "icon/main/fest_spring.png");
  EXPECT_EQ(menuButton(HD::MOUDLE_FESTIVAL_2)->getPicture(), "icon/main/fest_lantern.png");
  EXPECT_EQ(menuButton(HD::MOUDLE_FESTIVAL_3), nullptr);
  EXPECT_EQ(festivalCtl->get_module_jump_str(2), "@use,3,13300,2");
  game::TransportUtil::instance().split_event_by_str("@use,3,13500,1");
  EXPECT_TRUE(!window("FestivalView3") || window("FestivalView3")->PAGECONFIG.empty());
  EXPECT_TRUE(until([&] { return !opened("FestivalView3"); }, 1)) << "slot 3 holds no event: its link left a window open";

  // The holiday boss's notice: on the main screen while its bosses stand, with the boss module's
  // picture and badge; a tap follows the module's link into slot 1's boss tab.
  ASSERT_TRUE(until([&] { return bossNoticeShown(); }, 10)) << "no holiday boss notice";
  EXPECT_EQ(bossNotice()->getPicture(), "icon/main/fest_boss.png");
  EXPECT_TRUE(until([] {
    const core::RedDotManager::Row* row = core::RedDotManager::instance().row(13390);
    return row && row->result;
  }, 10)) << "no badge on the holiday boss notice";
  tap(bossNotice());
  ASSERT_TRUE(until([&] { return window("FestivalView") && opened("FestivalType09") && core::UI::instance().getOpenedUI("FestivalType09")->isShow(); }, 5))
      << "the notice did not lead to the boss tab";
  expectDrawn("FestivalView", true);
  expectDrawn("FestivalType09", false);
  core::UI::instance().close("FestivalView");
  ASSERT_TRUE(until([&] { return !opened("FestivalView"); }, 5));

  // Event 1's holiday item while the event runs: the bag leads into its window's exchange and
  // sends no use; a use sent all the same is refused by the server and the item stays.
  const size_t uses = server.count("use_item");
  ASSERT_TRUE(bagRecord(kHolidayItem).isTable()) << "the holiday item is not in the bag";
  game::BagController::instance()->useItem(bagRecord(kHolidayItem));
  ASSERT_TRUE(until([&] { return window("FestivalView") && opened("FestivalType02") && core::UI::instance().getOpenedUI("FestivalType02")->isShow(); }, 5))
      << "the item did not lead to its event's exchange";
  EXPECT_EQ(server.count("use_item"), uses) << "a running event's item is not used from the bag";
  core::UI::instance().close("FestivalView");
  core::Network::instance().sendMsg("use_item", {bagRecord(kHolidayItem).get("item_id"), Value(int64_t{1}), Value(int64_t{0})});
  ASSERT_TRUE(until([&] { return server.count("use_item") == uses + 1; }, 5));
  EXPECT_TRUE(until([&] { return tipShown("活动期间请在活动界面使用"); }, 5)) << "the refusal was not shown";
  EXPECT_EQ(bag.countOf(roadRole, kHolidayItem), 1) << "a refused use takes nothing";

  // The row is full now; a third event's button takes the place of the always-shown entry of
  // the highest id, which comes back when that event ends.
  const std::array<int, game::HudMapButtons::kSlotCount> full = mapButtons().slots();
  ASSERT_EQ(std::count(full.begin(), full.end(), game::HudMapButtons::kEmptySlot), 0) << slotsText();
  const int lastAlwaysShown = full[4] - game::HudMapButtons::kEmptySlot;
  ASSERT_LT(lastAlwaysShown, HD::MOUDLE_FESTIVAL_1) << slotsText();
  gmSays("@festival 3 3600");
  ASSERT_TRUE(until([&] { return menuButton(HD::MOUDLE_FESTIVAL_3) != nullptr; }, 10)) << "no third button: " << slotsText();
  EXPECT_EQ(menuButton(lastAlwaysShown), nullptr) << slotsText();
  EXPECT_NE(menuButton(HD::MOUDLE_FESTIVAL_1), nullptr);
  EXPECT_NE(menuButton(HD::MOUDLE_FESTIVAL_2), nullptr);
  gmSays("@festival 3 0");
  ASSERT_TRUE(until([&] { return menuButton(HD::MOUDLE_FESTIVAL_3) == nullptr && menuButton(lastAlwaysShown) != nullptr; }, 10))
      << "the place did not come back: " << slotsText();
  EXPECT_EQ(mapButtons().slots(), full);

  // Slot 1: its window with the event's open modules as tabs.
  ASSERT_NO_FATAL_FAILURE(openSlot(1));
  ASSERT_TRUE(until([&] { return window("FestivalView") != nullptr; }, 5)) << "slot 1's window did not open";
  EXPECT_EQ(tabTitles("FestivalView"), (std::vector<std::string>{"登录有礼", "道具兑换", "每日充值", "节日首领", "活跃有礼", "击杀有礼", "特惠礼包", "连续充值", "月饼兑换"}));
  ASSERT_TRUE(until([&] { return opened("FestivalType01"); }, 5));
  expectOnScreen({"FestivalView", "FestivalType01"});
  expectDrawn("FestivalView", true);
  expectDrawn("FestivalType01", false);
  // Inside the window the page frame's own close button stays hidden: the window's closes both.
  ASSERT_NE(host.find("FestivalType01/baseUI/closeBtn"), nullptr);
  EXPECT_FALSE(host.find("FestivalType01/baseUI/closeBtn")->isVisible());
  // The page stands at event 1's offset (10, -6) in design points, scaled by the root scene's
  // scale: on a screen scaled by 1.5 it moves a half of the offset further.
  ASSERT_TRUE(Game() && Game()->Scene);
  const double desktopScale = Game()->Scene->scale;
  EXPECT_DOUBLE_EQ(core::GameHost::current().sceneScale(), desktopScale);
  const engine::Vec2 atDesktop = rootAt("FestivalType01");
  core::UI::instance().close("FestivalView");
  ASSERT_TRUE(until([&] { return !opened("FestivalView") && skinGone("ui/FestivalType01.ui"); }, 10));
  Game()->Scene->scale = desktopScale * 1.5;
  ASSERT_NO_FATAL_FAILURE(openSlot(1));
  ASSERT_TRUE(until([&] { return opened("FestivalType01"); }, 5));
  const engine::Vec2 atPhone = rootAt("FestivalType01");
  Game()->Scene->scale = desktopScale;
  EXPECT_NEAR(atPhone.x - atDesktop.x, 10 * desktopScale * 0.5, 0.01) << "the offset is not scaled";
  EXPECT_NEAR(atPhone.y - atDesktop.y, -6 * desktopScale * 0.5, 0.01);
  core::UI::instance().close("FestivalView");
  ASSERT_TRUE(until([&] { return !opened("FestivalView") && skinGone("ui/FestivalType01.ui"); }, 10));
  ASSERT_NO_FATAL_FAILURE(openSlot(1));
  ASSERT_TRUE(until([&] { return opened("FestivalType01"); }, 5));
  EXPECT_NEAR(rootAt("FestivalType01").x, atDesktop.x, 0.01) << "a page made again stands where it stood";
  EXPECT_TRUE(until([&] { return festivalCtl->get_act_module_red(1, 1); }, 5)) << "the login gift's badge";

  // The login gift: the button claims it, the bag gains it, the button reads claimed.
  ASSERT_TRUE(until([&] { return text("FestivalType01/btn_get") == "领取奖励"; }, 5));
  ASSERT_NO_FATAL_FAILURE(claimWith("FestivalType01/btn_get", 1));
  ASSERT_TRUE(until([&] { return held(kGift) == 1 && text("FestivalType01/btn_get") == "已领取"; }, 5))
      << text("FestivalType01/btn_get");
  EXPECT_FALSE(festivalCtl->get_act_module_red(1, 1));

  // The exchange: offer 1 until its daily limit of five.
  ASSERT_NO_FATAL_FAILURE(selectTab("FestivalView", 2, "FestivalType02"));
  EXPECT_FALSE(opened("FestivalType01") && core::UI::instance().getOpenedUI("FestivalType01")->isShow());
  ASSERT_TRUE(until([&] { return host.find("FestivalType02/row1/btn_buy") != nullptr; }, 5));
  EXPECT_EQ(skinOf("FestivalType02"), "ui/FestivalType02_2.ui") << "event 1's exchange row asks for the variant skin";
  qv::Widget* firstRow = host.find("FestivalType02/row1");
  for (int i = 1; i <= 5; ++i) {
    ASSERT_NO_FATAL_FAILURE(claimWith("FestivalType02/row1/btn_buy", 2));
    ASSERT_TRUE(until([&] { return held(kExchanged) == i; }, 5)) << "exchange " << i;
  }
  ASSERT_TRUE(until([&] { return !host.find("FestivalType02/row1/btn_buy")->isEnabled(); }, 5)) << "the limit greys the offer";
  EXPECT_NE(text("FestivalType02/row1/limit").find("0/5"), std::string::npos) << text("FestivalType02/row1/limit");
  EXPECT_EQ(host.find("FestivalType02/row1"), firstRow) << "the offers' rows are refilled where they stand, not made anew";
  EXPECT_EQ(held(kFirework), 10);
  EXPECT_TRUE(until([&] { return text("FestivalType02/s_cur_num") == "10"; }, 5)) << text("FestivalType02/s_cur_num");
  // Offer 2's reminder unticked: the server keeps the client's tick record.
  ASSERT_TRUE(host.click("FestivalType02/row2/tick_area"));
  ASSERT_TRUE(until([&] { return server.count("set_module_data") > 0; }, 5));
  ASSERT_TRUE(until([&] {
    for (const auto& r : server.received("set_module_data"))
      if (r.args.at(0).asInt() == MT::MODULE_TYPE_FESIVAL_2_SET) return true;
    return false;
  }, 5)) << "the reminder was not written";
  ASSERT_TRUE(until([&] { return !festivalCtl->getModule2ClientData(2); }, 5)) << "the untick did not come back";
  ASSERT_TRUE(until([&] {
    auto* box = dynamic_cast<qv::Checkbox*>(host.find("FestivalType02/row2/tick"));
    return box && !box->isChecked();
  }, 5));

  // A recharge of 30 yuan; the daily tiers are claimed.
  ASSERT_NO_FATAL_FAILURE(selectTab("FestivalView", 3, "FestivalType05"));
  ASSERT_TRUE(until([&] { return text("FestivalType05/row1/btn") == "前往充值"; }, 5)) << text("FestivalType05/row1/btn");
  gmSays("@recharge 2");
  ASSERT_TRUE(until([&] { return game::FestivalController::getDayChargeRMB() == 30; }, 5)) << "the recharge did not come";
  ASSERT_TRUE(until([&] { return text("FestivalType05/row1/btn") == "领取奖励"; }, 5));
  ASSERT_NO_FATAL_FAILURE(claimWith("FestivalType05/row1/btn", 5));
  ASSERT_TRUE(until([&] { return held(kTierPrize) == 1; }, 5));
  // The claimed tier moves to the end: the first row is tier 2 now.
  ASSERT_TRUE(until([&] { return host.find("FestivalType05/row1/btn") && host.find("FestivalType05/row1/btn")->getIntParam("module_index") == 2; }, 5));
  EXPECT_EQ(text("FestivalType05/row2/btn"), "已领取");

  // The liveness gifts: today's recharge reaches goal 1, claimed; the kills' goals wait greyed.
  ASSERT_NO_FATAL_FAILURE(selectTab("FestivalView", 5, "FestivalType04"));
  ASSERT_TRUE(until([&] { return text("FestivalType04/row1/btn") == "可领取"; }, 5)) << text("FestivalType04/row1/btn");
  EXPECT_EQ(text("FestivalType04/day_title"), "第一天");
  // Goal 1's progress is today's recharge as it stands, not a reached mark of 1.
  const int64_t recharged = game::MainPlayData::instance().getModuleData(MT::MODULE_TYPE_DEPOSIT).get(int64_t{2}).asInt();
  EXPECT_GT(recharged, 1);
  EXPECT_NE(text("FestivalType04/row1/desc").find("(" + std::to_string(recharged) + "/1)"), std::string::npos)
      << text("FestivalType04/row1/desc");
  const int64_t fireworks = held(kFirework);
  ASSERT_NO_FATAL_FAILURE(claimWith("FestivalType04/row1/btn", 4));
  ASSERT_TRUE(until([&] { return held(kFirework) == fireworks + 10 && text("FestivalType04/row1/btn") == "已领取"; }, 5));
  ASSERT_NO_FATAL_FAILURE(selectTab("FestivalView", 6, "FestivalType06"));
  ASSERT_TRUE(until([&] { return host.find("FestivalType06/row1/btn") != nullptr; }, 5));
  EXPECT_FALSE(host.find("FestivalType06/row1/btn")->isEnabled()) << "no boss killed yet";
  EXPECT_NE(text("FestivalType06/row1/desc").find("击杀节日首领1只"), std::string::npos) << text("FestivalType06/row1/desc");

  // The discount shelves: the first pack of shelf 1 at 60 against its worth of 200.
  ASSERT_NO_FATAL_FAILURE(selectTab("FestivalView", 7, "FestivalType07"));
  ASSERT_TRUE(until([&] { return text("FestivalType07/row1/goldpic_2/value") == "60"; }, 5));
  EXPECT_EQ(text("FestivalType07/row1/goldpic_1/value"), "200");
  EXPECT_EQ(text("FestivalType07/row1/saleBG/sale_txt"), "3.0");
  const int64_t before = shop.money(roadRole, gameserver::Purse::kIngots);
  ASSERT_NO_FATAL_FAILURE(claimWith("FestivalType07/row1/btn", 7));
  ASSERT_TRUE(until([&] { return shop.money(roadRole, gameserver::Purse::kIngots) == before - 60; }, 5));
  ASSERT_TRUE(until([&] { return text("FestivalType07/row1/goldpic_2/value") == "200"; }, 5)) << "the next pack of the chain";

  // The continuous recharge counted the event's recharge: the daily tier is claimed, the days goal waits.
  ASSERT_NO_FATAL_FAILURE(selectTab("FestivalView", 8, "FestivalType10"));
  ASSERT_TRUE(until([&] { return text("FestivalType10/s_recharge") == "今日累计充值：30元"; }, 5)) << text("FestivalType10/s_recharge");
  ASSERT_TRUE(until([&] { return text("FestivalType10/row1/btn") == "领取奖励"; }, 5));
  EXPECT_EQ(text("FestivalType10/crow1/progress"), "（1/2）");
  // The 98-yuan goal's six rewards, each on its own tile.
  ASSERT_NE(host.find("FestivalType10/row3"), nullptr);
  for (int j = 1; j <= 6; ++j) {
    qv::Widget* tile = host.find("FestivalType10/row3/item" + std::to_string(j));
    ASSERT_NE(tile, nullptr) << "no tile " << j;
    EXPECT_TRUE(tile->isVisible()) << "tile " << j;
  }
  expectOnScreen({"FestivalView", "FestivalType10"});
  const int64_t fireworksNow = held(kFirework);
  ASSERT_NO_FATAL_FAILURE(claimWith("FestivalType10/row1/btn", 10));
  ASSERT_TRUE(until([&] { return held(kFirework) == fireworksNow + 5; }, 5));
  const size_t tens = claims(10);
  ASSERT_TRUE(host.click("FestivalType10/crow1/icon_tile/icon"));
  EXPECT_EQ(claims(10), tens) << "a continuous goal below its days sends no claim";
  EXPECT_TRUE(until([&] { return opened("TipItemView"); }, 3)) << "it shows the reward's tip";
  core::UI::instance().close("TipItemView");
  // The server counts a second day and says continuous goal 1 is claimed: a press sends no claim.
  server.withWorld([&](gameserver::World&) {
    gameserver::ModuleRecord& days = server.lockedModule(roadRole, MT::MODULE_TYPE_FESTIVAL_10);
    days.ints[11] = 2;
    days.ints[20] = 0b1;
    server.lockedSendModule(roadRole, MT::MODULE_TYPE_FESTIVAL_10);
  });
  ASSERT_TRUE(until([&] { return text("FestivalType10/crow1/progress") == "（2/2）" && festivalCtl->festival10_state2(1); }, 5))
      << text("FestivalType10/crow1/progress");
  ASSERT_TRUE(host.click("FestivalType10/crow1/icon_tile/icon"));
  EXPECT_FALSE(until([&] { return claims(10) > tens; }, 1)) << "a claimed continuous goal sent a claim";
  EXPECT_FALSE(opened("TipItemView"));

  // The moon-cake exchange: fireworks and the login gift's potions make a product, three a day.
  ASSERT_NO_FATAL_FAILURE(selectTab("FestivalView", 9, "FestivalType08"));
  ASSERT_TRUE(until([&] { return host.find("FestivalType08/row1/btn_buy") != nullptr; }, 5));
  EXPECT_EQ(text("FestivalType08/row1/daily"), "(每日3/3)");
  EXPECT_EQ(text("FestivalType08/row1/have2"), "(5/2)");
  ASSERT_NO_FATAL_FAILURE(claimWith("FestivalType08/row1/btn_buy", 8));
  ASSERT_TRUE(until([&] { return held(4190004) == 1 && text("FestivalType08/row1/daily") == "(每日2/3)"; }, 5))
      << text("FestivalType08/row1/daily");
  EXPECT_TRUE(until([&] { return text("FestivalType08/row1/have2") == "(3/2)"; }, 5)) << "the materials shown follow the bag";

  // The boss tab: the bosses stand, the button teleports to their map and closes the windows.
  ASSERT_NO_FATAL_FAILURE(selectTab("FestivalView", 4, "FestivalType09"));
  ASSERT_TRUE(until([&] { return text("FestivalType09/btn_go") == "前往击杀"; }, 5)) << text("FestivalType09/btn_go");
  auto* scene = game::SceneController::instance();
  const int town = scene->getCurSceneId();
  ASSERT_TRUE(host.click("FestivalType09/btn_go"));
  ASSERT_TRUE(until([&] { return !opened("FestivalView"); }, 5)) << "the boss button leaves the windows";
  ASSERT_TRUE(realTime([&] { return scene->getCurSceneId() != town && server.placeOf(roadRole) && server.placeOf(roadRole)->mapId == gameserver::Festival::kBossMap; }, 10))
      << "no teleport to the holiday boss's map";

  // Slot 2: the pack at the server's price (200 at 80 %, less the 30-yuan tier's 10: 140).
  ASSERT_NO_FATAL_FAILURE(openSlot(2));
  ASSERT_TRUE(until([&] { return window("FestivalView2") != nullptr && opened("FestivalType12"); }, 5));
  EXPECT_EQ(tabTitles("FestivalView2"), (std::vector<std::string>{"折扣商店", "累计消费"}));
  ASSERT_TRUE(until([&] { return text("FestivalType12/row1/goldpic_2/value") == "140"; }, 5))
      << text("FestivalType12/row1/goldpic_2/value");
  EXPECT_EQ(text("FestivalType12/row1/goldpic_1/value"), "200");
  EXPECT_EQ(text("FestivalType12/row1/saleBG/sale_txt"), "7.0");
  expectOnScreen({"FestivalView2", "FestivalType12"});
  const int64_t ingots = shop.money(roadRole, gameserver::Purse::kIngots);
  const double shown = game::MainPlayData::instance().getGold();
  ASSERT_NO_FATAL_FAILURE(claimWith("FestivalType12/row1/btn_lq", 12));
  ASSERT_TRUE(until([&] { return shop.money(roadRole, gameserver::Purse::kIngots) == ingots - 140; }, 5))
      << "the server takes its own price";
  EXPECT_TRUE(until([&] { return game::MainPlayData::instance().getGold() == shown - 140; }, 5)) << "the ingots shown fall";
  // A recharge of 68 yuan while the page is open: today's 98 reach the second tier, the prices
  // are drawn again (200 at 80 %, less 20: 120).
  gmSays("@recharge 71");
  ASSERT_TRUE(until([&] { return text("FestivalType12/row1/goldpic_2/value") == "120"; }, 5))
      << "the prices did not follow the recharge: " << text("FestivalType12/row1/goldpic_2/value");
  // A second pack with a purse of 100: the server refuses, its words are shown, nothing is taken.
  shop.setMoney(roadRole, gameserver::Purse::kIngots, 100);
  ASSERT_TRUE(until([&] { return held(4190003) == 1; }, 5)) << "the first pack did not reach the bag";
  const int64_t packs = held(4190003);
  ASSERT_NO_FATAL_FAILURE(claimWith("FestivalType12/row1/btn_lq", 12));
  EXPECT_TRUE(until([&] { return tipShown("钻石不足"); }, 5)) << "the refusal was not shown";
  EXPECT_EQ(shop.money(roadRole, gameserver::Purse::kIngots), 100);
  EXPECT_EQ(held(4190003), packs);
  EXPECT_EQ(bag.countOf(roadRole, 4190003), packs);
  // The spending pays the first tier.
  ASSERT_NO_FATAL_FAILURE(selectTab("FestivalView2", 2, "FestivalType27"));
  ASSERT_TRUE(until([&] { return text("FestivalType27/s_spend") == "累计消费：200元"; }, 5)) << text("FestivalType27/s_spend");
  ASSERT_NO_FATAL_FAILURE(claimWith("FestivalType27/row1/btn", 27));
  ASSERT_TRUE(until([&] { return held(kTierPrize) == 3; }, 5));
  core::UI::instance().close("FestivalView2");

  // Event 1 ends while its window is open: the window closes and one button is left, event 2's.
  ASSERT_NO_FATAL_FAILURE(openSlot(1));
  ASSERT_TRUE(until([&] { return window("FestivalView") != nullptr; }, 5));
  gmSays("@festival 1 0");
  ASSERT_TRUE(until([&] { return !opened("FestivalView"); }, 8)) << "the ended event's window stayed";
  ASSERT_TRUE(until([&] { return !corner.predicate("checkFestival2"); }, 5)) << "the second entry stayed";
  EXPECT_TRUE(corner.predicate("checkFestival1"));
  ASSERT_TRUE(until([&] { return menuButton(HD::MOUDLE_FESTIVAL_2) == nullptr; }, 5)) << "the second button stayed";
  ASSERT_NE(menuButton(HD::MOUDLE_FESTIVAL_1), nullptr);
  EXPECT_TRUE(until([&] { return menuButton(HD::MOUDLE_FESTIVAL_1)->getPicture() == "icon/main/fest_lantern.png"; }, 5))
      << "the one button left shows event 2's picture";
  EXPECT_EQ(corner.featurePicture(HD::MOUDLE_FESTIVAL_1).value_or(""), "icon/main/fest_lantern.png");
  EXPECT_EQ(festivalCtl->get_act_type_by_index(1), 2);
  EXPECT_TRUE(until([&] { return !bossNoticeShown(); }, 5)) << "the ended event's boss notice stayed";
  // Event 2 now owns the exchange it shares with event 1 and shows it in its own plain skin.
  ASSERT_NO_FATAL_FAILURE(openSlot(1));
  ASSERT_TRUE(until([&] { return window("FestivalView") != nullptr; }, 5));
  EXPECT_EQ(tabTitles("FestivalView"), (std::vector<std::string>{"折扣商店", "累计消费", "灯会兑换"}));
  ASSERT_NO_FATAL_FAILURE(selectTab("FestivalView", 3, "FestivalType02"));
  EXPECT_EQ(skinOf("FestivalType02"), "ui/FestivalType02.ui") << "the skin is chosen at each opening";
  ASSERT_TRUE(until([&] { return host.find("FestivalType02/row1/btn_buy") != nullptr; }, 5));
  EXPECT_EQ(host.find("FestivalType02/row2"), nullptr) << "event 2's exchange has one offer";
  core::UI::instance().close("FestivalView");
  // A holiday item of the ended event is used up from the bag now.
  EXPECT_EQ(game::FestivalController::check_use_item_out_time("@use,3,13300,1", kFirework), std::optional<bool>(true));
  EXPECT_EQ(game::FestivalController::check_use_item_out_time("@use,3,9600,1", kFirework), std::nullopt);
  const size_t usesNow = server.count("use_item");
  ASSERT_TRUE(bagRecord(kHolidayItem).isTable());
  game::BagController::instance()->useItem(bagRecord(kHolidayItem));
  ASSERT_TRUE(until([&] { return server.count("use_item") == usesNow + 1; }, 5)) << "the bag did not use the item";
  EXPECT_TRUE(until([&] { return bag.countOf(roadRole, kHolidayItem) == 0 && held(kHolidayItem) == 0; }, 5)) << "the item was not used up";
  EXPECT_FALSE(opened("FestivalView"));
}

// Each page of the holiday windows, as the player taps through their tabs
// while the three events run, is composed as a reader sees it: framed, one
// page at a time, its texts in their boxes, nothing over it.
TEST_F(FestivalRoadTest, EveryPageOfEveryHolidayWindowIsComposed) {
  apptest::GeneratedArtFirst art;  // whether a frame hides what lies under it is read from the art
  ASSERT_NO_FATAL_FAILURE(bootIntoWorld());
  ASSERT_TRUE(until([&] { return !opened("LoadingView"); }, 20));
  for (int slot = 1; slot <= 3; ++slot) gmSays("@festival " + std::to_string(slot) + " 3600");
  // The events start now: their start is an edge the controller acts on a few
  // seconds later by closing every holiday window. The pages are tapped after
  // it, once the next edge looked for is the events' end.
  auto* festivalCtl = game::FestivalController::instance();
  ASSERT_NE(festivalCtl, nullptr);
  const auto announced = static_cast<int64_t>(game::GameData::instance().getCurServerTime());
  ASSERT_TRUE(until([&] { return festivalCtl->checkTimeAt().value_or(0) > announced + 60; }, 15))
      << "the events' start was never acted on";
  const char* windows[] = {"FestivalView", "FestivalView2", "FestivalView3"};
  for (int slot = 1; slot <= 3; ++slot) {
    const std::string win = windows[slot - 1];
    SCOPED_TRACE(win);
    ASSERT_NO_FATAL_FAILURE(openSlot(slot));
    ASSERT_TRUE(until([&] { return window(win) != nullptr && !window(win)->PAGECONFIG.empty(); }, 5));
    const std::vector<game::FestivalController::Tab> tabs = window(win)->PAGECONFIG;
    for (size_t n = 1; n <= tabs.size(); ++n) {
      SCOPED_TRACE(tabs[n - 1].title);
      // The seventh tab stands half below the list's bottom: dragged up first.
      if (auto* list = dynamic_cast<qv::ListView*>(host.find("FestivalBaseView/s_left_list_view")); list && n >= 7)
        list->jumpToBottom();
      ASSERT_NO_FATAL_FAILURE(selectTab(win, static_cast<int>(n), tabs[n - 1].uiName));
      until([] { return false; }, 0.3);  // the page's module data arrives
      apptest::WindowOpeners openers;
      apptest::WindowCrawler crawler(host, openers);
      for (const std::string& f : crawler.faultsOf(win)) ADD_FAILURE() << f;
      // The page's own frame keeps clear of the window's close button.
      qv::Widget* close = host.find("FestivalBaseView/closeBtn");
      qv::Widget* frame = host.find(tabs[n - 1].uiName + "/baseUI/common_bg");
      if (close && frame && frame->isVisible() && !frame->getPicture().empty())
        EXPECT_FALSE(close->getWorldRect().intersectsRect(frame->getWorldRect())) << "the page's frame touches the close button";
      // The puzzle page's reward list stays in its right-hand panel.
      if (qv::Widget* list = host.find(tabs[n - 1].uiName + "/stage_list"), *panel = host.find(tabs[n - 1].uiName + "/bg_2");
          list && panel && tabs[n - 1].uiName == "FestivalType17") {
        const engine::Rect l = list->getWorldRect(), p = panel->getWorldRect();
        EXPECT_TRUE(l.getMinX() >= p.getMinX() && l.getMaxX() <= p.getMaxX() && l.getMinY() >= p.getMinY() &&
                    l.getMaxY() <= p.getMaxY())
            << "the reward list runs out of its panel";
      }
    }
    core::UI::instance().close(win);
    ASSERT_TRUE(until([&] { return !opened(win); }, 5));
  }
}

}  // namespace
