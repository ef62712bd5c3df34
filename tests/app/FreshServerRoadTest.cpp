// The fresh server's events in the client booted as main boots it, against
// the stand-in: on the opening day the sky blessing offers itself and gives
// its gift after a recharge; the open-server button opens its window; the
// window sells a value gift and pays a level-race row; the recharge button
// leads to the daily recharge once the first gift is taken,
// and a reached tier is claimed (its badge goes); the limited privilege is
// bought for all; the race window opens on today's gifts, sells a pack and
// pays a level-race row (a sold-out row is refused); the open-server window's
// gift pack is bought, its big gift claimed after a recharge and its special
// offer shown; the closed beta's level gift is claimed (its row greys)
// and a sold-out power-race row is refused. On day 8 the open-server button
// is gone, the week-activities button opens the second week's window, the
// surprise feedback is claimed after a recharge and closes, a super-value
// gift and a group-purchase pack of the second week are bought, its
// growth feedback refuses a track before its day and a daily goal is claimed.
#include <filesystem>

#include <gtest/gtest.h>

#include "app/ClientBootFixture.h"
#include "app/WindowCrawler.h"
#include "core/RedDot/RedDotManager.h"
#include "qvgame/NeiCeAct/NeiCeController.h"
#include "qvgame/bag/BagController.h"
#include "qvgame/NeiCeAct/view/NeiCeViewBase.h"
#include "qvgame/OpenServerAct/OpenServerActController.h"
#include "qvgame/OpenServerAct/view/MeiRiChongZhi.h"
#include "qvgame/OpenServerAct/view/OpenServerWindows.h"
#include "qvgame/OpenServerAct/view/OpenServerRace.h"
#include "qvgame/ActPages/view/ActPagesGifts.h"
#include "qvgame/ActPages/view/ActPagesCompetition.h"
#include "qvgame/ActPages/view/ActPagesLadder.h"
#include "qvgame/OpenServerAct/constData/OpenServerActConst.h"
#include "qvgame/global/model/GameData.h"
#include "qvgame/SecondWeekAct/SecondWeekActController.h"
#include "qvgame/chongzhi/chongzhiController.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "qvgame/hud/model/constData/HudDefine.h"
#include "qvgame/tip/TipController.h"
#include "qvgame/viewBase/BaseActView.h"
#include "tools/gameserver/Bag.h"
#include "tools/gameserver/FreshServerEvents.h"
#include "tools/gameserver/ItemShop.h"
#include "tools/gameserver/Mounts.h"
#include "tools/gameserver/Privileges.h"
#include "tools/gameserver/Ranks.h"
#include "tools/gameserver/Recharge.h"
#include "tools/gameserver/ServerCalendar.h"

namespace {

namespace MT = GameConsts::MODULE_TYPE;
namespace ST = GameConsts::SYSTEM_TYPE;
namespace HD = game::HudDefine;
constexpr int64_t kDayMs = 24LL * 3600 * 1000;

class FreshServerRoadTest : public apptest::ClientBootFixture {
 protected:
  FreshServerRoadTest() : ClientBootFixture("freshacc", {0, "开服客", 11, 60, 1}) {}
  void SetUp() override {
    ClientBootFixture::SetUp();
    // The rankings the level and power competitions show, from the stand-in's players and bots.
    gameserver::Ranks::install(server);
    privileges.boughtAll = [this](gameserver::FeatureContext& ctx) { events.boughtAll(ctx); };
    // The growth race's mount track counts the mount's level, as the server wires it.
    events.growthOf = [this](int64_t role, int track) -> std::optional<int64_t> {
      const auto r = mounts.record(role);
      if (track != 2 || !r) return std::nullopt;
      return r->horseLevel;
    };
    mounts.setHorse(roadRole, 5);
    // The race's wing page ranks a wing level of 25 for the road's role, as the wings would tell.
    events.rankValueOf = [this](int64_t role, int page) -> std::optional<int64_t> {
      if (role != roadRole || page != 3) return std::nullopt;
      return int64_t{25};
    };
  }
  // The calendar stands on server day `day` (1: opened today) at noon (UTC+8).
  void onServerDay(int64_t day) {
    gameserver::ServerCalendar::Settings s;
    s.openDate = day == 1 ? "today" : "today-" + std::to_string(day - 1);
    s.clock = std::to_string(gameserver::ServerCalendar::dateOf(server.clockMillis())) + "120000";
    std::string error;
    ASSERT_TRUE(calendar.apply(s, error)) << error;
  }
  // A main-screen button of the first row, or of the panel, by its entry id.
  qv::Widget* menuButton(int id) {
    if (auto* list = dynamic_cast<qv::ListView*>(host.find("list1"))) {
      for (int i : list->getVisibleIndices())
        if (qv::Widget* item = list->getVisitItem(i); item && item->isVisible() && item->getIntParam("id") == id) return item;
      for (qv::Widget* item : list->getItems())
        if (item->isVisible() && item->getIntParam("id") == id) return item;
    }
    if (qv::Widget* panel = host.find("btnPanel"))
      for (qv::Widget* b : panel->getChildWidgets())
        if (b->isVisible() && b->getIntParam("id") == id) return b;
    return nullptr;
  }
  std::string shownEntries() {
    std::string out;
    if (auto* list = dynamic_cast<qv::ListView*>(host.find("list1")))
      for (int i : list->getVisibleIndices())
        if (qv::Widget* item = list->getVisitItem(i)) out += std::to_string(item->getIntParam("id")) + (item->isVisible() ? "+ " : "- ");
    if (qv::Widget* panel = host.find("btnPanel"))
      for (qv::Widget* b : panel->getChildWidgets()) out += "p" + std::to_string(b->getIntParam("id")) + (b->isVisible() ? "+ " : "- ");
    return out;
  }
  void tap(qv::Widget* w) { host.tapAt(w->convertToWorldSpace(engine::Vec2(w->getWidth() / 2, w->getHeight() / 2))); }
  // Opens the panel of further buttons when the entry stands there, then taps the entry.
  void tapEntry(int id) {
    if (!menuButton(id) && host.find("menu")) host.click("menu");
    qv::Widget* b = nullptr;
    ASSERT_TRUE(until([&] { return (b = menuButton(id)) != nullptr; }, 10))
        << "no main-screen button " << id << " day " << game::GameData::instance().getServerStartDay() << " shown "
        << shownEntries();
    tap(b);
  }
  void waveAwayOffers() {
    for (const char* v : {"showSkillAndEquipTip", "tianShenCiFu"})
      if (opened(v)) core::UI::instance().close(v);
  }
  // A tap, once the wear offers that prizes bring are waved away.
  bool press(const std::string& path) {
    if (opened("showSkillAndEquipTip")) core::UI::instance().close("showSkillAndEquipTip");
    return host.click(path);
  }
  bool visible(const std::string& path) {
    qv::Widget* w = host.find(path);
    return w && w->isVisible();
  }
  std::string text(const std::string& path) { return host.find(path) ? host.find(path)->getText() : "<none>"; }
  bool badge(int id) {
    const auto* row = core::RedDotManager::instance().row(id);
    return row && row->result;
  }
  bool saw(const std::string& name, int64_t first) {
    for (const auto& r : server.received(name))
      if (!r.args.empty() && r.args[0].asInt() == first) return true;
    return false;
  }
  gameserver::Bag bag{server};
  gameserver::ItemShop shop{bag};
  gameserver::Purse purse{shop};
  gameserver::Recharge recharge{server, bag, shop};
  gameserver::Privileges privileges{server, recharge, shop};
  gameserver::ServerCalendar calendar{server};
  gameserver::ActivityModules modules{server, calendar};
  gameserver::FreshServerEvents events{server, modules, bag, shop};
  gameserver::Mounts mounts{server, bag};
};

TEST_F(FreshServerRoadTest, TheOpeningWeeksBlessingDailyRechargePrivilegeAndClosedBeta) {
  ASSERT_NO_FATAL_FAILURE(onServerDay(1));
  // Another player took the power race's only pack of its first row.
  gameserver::ModuleRecord packs;
  packs.ints[0] = 1;
  server.setSystemData(ST::SYSTEMDATA_TYPE_BETA_TEST_BAT_CTL, packs);
  // And the level race's only pack of its first row.
  gameserver::ModuleRecord levelPacks;
  levelPacks.ints[1] = 1;
  server.setSystemData(game::OpenServerActConst::RELEASE_TYPE_TAB[1], levelPacks);
  ASSERT_NO_FATAL_FAILURE(bootIntoWorld());

  // The sky blessing offers itself on the opening day: go recharge first.
  ASSERT_TRUE(until([&] { return opened("tianShenCiFu"); }, 10))
      << "the blessing did not offer itself: start " << game::tianShenCiFu::blessingStart() << " now "
      << game::GameData::instance().getCurServerTime() << " day " << game::GameData::instance().getServerStartDay()
      << " stage " << game::OpenServerActController::instance()->getTheShowStage().value_or(0);
  EXPECT_TRUE(visible("tianShenCiFu/btn_jump"));
  EXPECT_FALSE(visible("tianShenCiFu/btn_jump2"));
  ASSERT_TRUE(recharge.credit(roadRole, "o1", 2, 30));
  ASSERT_TRUE(until([&] { return visible("tianShenCiFu/btn_jump2"); }, 10)) << "no claim after the recharge";
  const int64_t boxes = bag.countOf(roadRole, 3190001);
  ASSERT_TRUE(press("tianShenCiFu/btn_jump2"));
  ASSERT_TRUE(until([&] { return !opened("tianShenCiFu") && bag.countOf(roadRole, 3190001) == boxes + 1; }, 10));
  EXPECT_EQ(server.count("take_tscf_prize"), 1u);
  waveAwayOffers();

  // The first-recharge feedback: its rewards, then twice the 30 yuan counted for VIP (60: VIP 1).
  ASSERT_NO_FATAL_FAILURE(tapEntry(HD::MOUDLE_SFFK));
  ASSERT_TRUE(until([&] { return opened("ShouFuFanKui"); }, 10)) << "the first-recharge feedback did not open";
  EXPECT_TRUE(visible("ShouFuFanKui/img_view_1"));
  ASSERT_TRUE(press("ShouFuFanKui/item_base_2"));
  ASSERT_TRUE(until([&] { return visible("ShouFuFanKui/img_view_2"); }, 10));
  EXPECT_NE(text("ShouFuFanKui/img_view_2/lab_value").find("VIP1"), std::string::npos) << text("ShouFuFanKui/img_view_2/lab_value");
  core::UI::instance().close("ShouFuFanKui");

  // The open-server button opens the event's window.
  ASSERT_NO_FATAL_FAILURE(tapEntry(HD::MOUDLE_KFHD));
  ASSERT_TRUE(until([&] { return opened("OpenServerActView"); }, 10)) << "the open-server window did not open";
  until([] { return false; }, 0.5);  // its first page comes with the event's data
  for (const std::string& f : apptest::composedFaults(host, "OpenServerActView")) ADD_FAILURE() << f;
  auto* window = dynamic_cast<game::BaseActView*>(core::UI::instance().getOpenedUI("OpenServerActView"));
  ASSERT_NE(window, nullptr);
  // The value gifts: the first offer of each group is the one to buy.
  ASSERT_TRUE(window->_m_node.count(3));
  waveAwayOffers();
  tap(window->_m_node[3]);
  ASSERT_TRUE(until([&] { return opened("ActTypeCZLB") && text("ActTypeCZLB/row_1/btn_lq/lab") == "购 买"; }, 10))
      << "the value gifts did not show";
  EXPECT_TRUE(host.find("ActTypeCZLB/row_1/btn_lq")->isEnabled());
  EXPECT_FALSE(host.find("ActTypeCZLB/row_2/btn_lq")->isEnabled());
  EXPECT_TRUE(host.find("ActTypeCZLB/row_5/btn_lq")->isEnabled());
  const int64_t gifts = bag.countOf(roadRole, 3190001);
  ASSERT_TRUE(press("ActTypeCZLB/row_1/btn_lq"));
  ASSERT_TRUE(until([&] { return text("ActTypeCZLB/row_1/btn_lq/lab") == "已购买" && host.find("ActTypeCZLB/row_2/btn_lq")->isEnabled(); }, 10))
      << "the next offer did not unlock";
  EXPECT_TRUE(saw("executeSpecialEvent", gameserver::FreshServerEvents::kOpenServerEvent));
  EXPECT_EQ(bag.countOf(roadRole, 3190001), gifts + 1) << "the offer's prize";
  // The level ranking: the player's place among the stand-in's players, and a reached goal row claimed.
  ASSERT_TRUE(window->_m_node.count(4));
  waveAwayOffers();
  tap(window->_m_node[4]);
  ASSERT_TRUE(until([&] { return opened("ActTypeJJPM") && text("ActTypeJJPM/row_1/btn_lq/lab") == "领取奖励"; }, 10))
      << "the level ranking did not show";
  EXPECT_TRUE(host.find("ActTypeJJPM/row_1/btn_lq")->isEnabled());
  EXPECT_FALSE(host.find("ActTypeJJPM/row_7/btn_lq")->isEnabled()) << "level 60 does not reach 2000";
  ASSERT_TRUE(until([&] { return text("ActTypeJJPM/myRank").rfind("未入榜", 0) != 0 && !text("ActTypeJJPM/myRank").empty(); }, 10))
      << "the player's place: " << text("ActTypeJJPM/myRank");
  EXPECT_EQ(text("ActTypeJJPM/lab_condition"), "入榜条件:0转");
  EXPECT_NE(text("ActTypeJJPM/rank_1/name"), "");
  waveAwayOffers();
  ASSERT_TRUE(press("ActTypeJJPM/row_1/btn_lq"));
  ASSERT_TRUE(until([&] {
    auto rec = server.module(roadRole, MT::MODULE_TYPE_START_SERVER);
    return rec && rec->ints.count(gameserver::FreshServerEvents::kLevelRace) && rec->ints.at(gameserver::FreshServerEvents::kLevelRace) == 1;
  }, 10)) << "the level ranking's row was not paid";
  // The claimed row sorts last and reads claimed.
  ASSERT_TRUE(until([&] { return text("ActTypeJJPM/row_7/btn_lq/lab") == "已领取"; }, 10));
  // The power tab shares the page: its own rows, title and entry condition.
  waveAwayOffers();
  tap(window->_m_node[5]);
  ASSERT_TRUE(until([&] { return host.find("ActTypeJJPM/desImg")->getPicture() == "ui/jpg/a_jjpm_name_2.png"; }, 10));
  EXPECT_EQ(text("ActTypeJJPM/lab_condition"), "入榜条件:100战力");
  EXPECT_NE(text("ActTypeJJPM/row_1/label_des").find("战力达到100"), std::string::npos) << text("ActTypeJJPM/row_1/label_des");
  // The growth race: the mount at level 5 reaches the mount track's first goal (level 2);
  // the pet track's rows stay out of reach.
  ASSERT_TRUE(window->_m_node.count(6));
  waveAwayOffers();
  tap(window->_m_node[6]);
  ASSERT_TRUE(until([&] { return opened("ActTypeKFJJ") && text("ActTypeKFJJ/type_1/name") == "宠物竞技"; }, 10))
      << "the growth race did not show";
  EXPECT_FALSE(host.find("ActTypeKFJJ/row_1/btn_lq")->isEnabled()) << "the pet track is out of reach";
  ASSERT_TRUE(press("ActTypeKFJJ/type_2"));
  ASSERT_TRUE(until([&] {
    qv::Widget* b = host.find("ActTypeKFJJ/row_1/btn_lq");
    return b && b->isEnabled() && text("ActTypeKFJJ/row_1/btn_lq/lab") == "领取奖励";
  }, 10)) << "the growth race did not show the mount's reached row";
  const int64_t mountPrize = bag.countOf(roadRole, 4190003);
  waveAwayOffers();
  ASSERT_TRUE(press("ActTypeKFJJ/row_1/btn_lq"));
  ASSERT_TRUE(until([&] { return text("ActTypeKFJJ/row_2/btn_lq/lab") == "已领取"; }, 10)) << "the growth row was not paid";
  const auto claims = server.received("take_server_start_compition_prize");
  ASSERT_FALSE(claims.empty());
  const auto& claim = claims.back();
  ASSERT_EQ(claim.args.size(), 2u);
  EXPECT_EQ(claim.args[0].asInt(), 2) << "the mount track";
  EXPECT_EQ(claim.args[1].asInt(), 1) << "its first row, not its place in the list";
  EXPECT_EQ(bag.countOf(roadRole, 4190003), mountPrize + 1);
  core::UI::instance().close("OpenServerActView");

  // The first-recharge gift first; then the recharge button leads to the daily recharge.
  auto* state = game::chongzhiController::instance();
  ASSERT_TRUE(press("shouchongIcon"));
  ASSERT_TRUE(until([&] { return opened("firstCharge"); }, 10));
  ASSERT_TRUE(until([&] { auto* l = host.find("firstCharge/btn_charge/btnName"); return l && l->getPicture() == "sc_txt5.png"; }, 10));
  // Each gift's count stands inside its item cell, over the icon's lower part.
  for (int i = 1; i <= 5; ++i) {
    const std::string cell = "firstCharge/items/item" + std::to_string(i);
    if (!host.get(cell).isVisible() || host.get(cell + "/count").getText().empty()) continue;
    const engine::Rect icon = host.get(cell + "/icon").getWorldRect(), count = host.get(cell + "/count").getWorldRect();
    EXPECT_TRUE(icon.containsPoint(engine::Vec2(count.getMidX(), count.getMidY())) && count.getMinY() >= icon.getMinY())
        << cell << "'s count " << host.get(cell + "/count").getText() << " stands outside its cell";
  }
  ASSERT_TRUE(press("firstCharge/btn_charge"));
  ASSERT_TRUE(until([&] { return state->hasGetAll_hl() && !opened("firstCharge"); }, 10));
  ASSERT_TRUE(until([&] { return state->getChongZhiState() == game::chongzhiConst::STATE_DAILY; }, 10));
  waveAwayOffers();
  auto* family = game::OpenServerActController::instance();
  EXPECT_TRUE(family->check_mrcz(1)) << "tier 1's badge";
  ASSERT_TRUE(press("shouchongIcon"));
  ASSERT_TRUE(until([&] { return opened("MeiRiChongZhi"); }, 10)) << "the daily recharge did not open";
  auto* daily = dynamic_cast<game::MeiRiChongZhi*>(core::UI::instance().getOpenedUI("MeiRiChongZhi"));
  ASSERT_NE(daily, nullptr);
  EXPECT_EQ(daily->selected(), 1);
  EXPECT_EQ(host.find("MeiRiChongZhi/btn_lab")->getPicture(), "sc_txt5.png");
  const int64_t potions = bag.countOf(roadRole, 5010001);
  ASSERT_TRUE(press("MeiRiChongZhi/btn_jump"));
  ASSERT_TRUE(until([&] { return saw("take_daily_charge", 1) && daily->selected() == 2; }, 10))
      << "the claim moved the selection on";
  EXPECT_FALSE(family->check_mrcz(1)) << "tier 1's badge went";
  EXPECT_EQ(bag.countOf(roadRole, 5010001), potions + 5);
  // The arrows move the selection with the shipped three tiers; each arrow is
  // open only on the other scroll page, wherever the selection stands.
  auto arrows = [&] { return std::pair{host.find("MeiRiChongZhi/btn_left")->isEnabled(), host.find("MeiRiChongZhi/btn_right")->isEnabled()}; };
  EXPECT_EQ(arrows(), (std::pair{false, true})) << "page 0 after opening";
  ASSERT_TRUE(press("MeiRiChongZhi/btn_right"));
  EXPECT_EQ(daily->selected(), 3);
  EXPECT_EQ(daily->page(), 1);
  EXPECT_EQ(arrows(), (std::pair{true, false}));
  EXPECT_EQ(host.find("MeiRiChongZhi/tier_3")->getPicture(), "btn_select2_s.png");
  EXPECT_EQ(host.find("MeiRiChongZhi/tier_2")->getPicture(), "btn_select2_n.png");
  ASSERT_TRUE(press("MeiRiChongZhi/btn_left"));
  EXPECT_EQ(daily->selected(), 2);
  EXPECT_EQ(arrows(), (std::pair{false, true}));
  // Picking tier 1 by hand moves no page: the arrows stay as they were.
  ASSERT_TRUE(press("MeiRiChongZhi/tier_1"));
  EXPECT_EQ(daily->selected(), 1);
  EXPECT_EQ(daily->page(), 0);
  EXPECT_EQ(arrows(), (std::pair{false, true}));
  core::UI::instance().close("MeiRiChongZhi");

  // The limited privilege: buy every privilege, then its refund counts down.
  server.withWorld([&](gameserver::World& w) { purse.setIngots(w, roadRole, 20000); });
  ASSERT_TRUE(until([&] { return game::MainPlayData::instance().getGold() >= 20000; }, 10));
  ASSERT_NO_FATAL_FAILURE(tapEntry(HD::MOUDLE_XSTQ));
  ASSERT_TRUE(until([&] { return opened("XianShiTeQuan"); }, 10));
  EXPECT_EQ(text("XianShiTeQuan/tq_release_time"), "购买三天后返还");
  ASSERT_TRUE(press("XianShiTeQuan/tq_active"));
  auto& tips = game::TipController::instance();
  ASSERT_TRUE(until([&] { return tips.topConfirm() != 0; }, 10)) << "no confirmation";
  ASSERT_TRUE(tips.press(tips.topConfirm(), 1));
  ASSERT_TRUE(until([&] { return text("XianShiTeQuan/tq_release_time").rfind("返还时间:", 0) == 0; }, 10));
  EXPECT_EQ(server.count("quick_buy_privilege"), 1u);
  EXPECT_FALSE(host.find("XianShiTeQuan/tq_active")->isEnabled());
  core::UI::instance().close("XianShiTeQuan");

  // The race window opens on today's gifts: buying the first pack moves its group to the next.
  ASSERT_NO_FATAL_FAILURE(tapEntry(HD::MOUDLE_KFJS));
  ASSERT_TRUE(until([&] { return opened("OpenServerRace"); }, 10)) << "the race window did not open";
  auto* race = dynamic_cast<game::OpenServerRace*>(core::UI::instance().getOpenedUI("OpenServerRace"));
  ASSERT_NE(race, nullptr);
  EXPECT_EQ(race->currentPage(), 10);
  // The level page's badge: rows the player reaches wait; the dragon-ball page's stove has no level.
  EXPECT_TRUE(until([&] { return badge(851); }, 10)) << "the level page's badge";
  EXPECT_FALSE(badge(859));
  ASSERT_TRUE(until([&] { return text("OpenServerRace/gift_1/btn_lq/btn_lab") == "购买"; }, 10)) << "no gift pack shown";
  EXPECT_EQ(text("OpenServerRace/gift_1/lab_xj"), "10");
  EXPECT_EQ(text("OpenServerRace/gift_2/lab_yj"), "原价30");
  const double ingotsBefore = game::MainPlayData::instance().getGold();
  const int64_t giftPacks = bag.countOf(roadRole, 3190001);
  ASSERT_TRUE(press("OpenServerRace/gift_1/btn_lq"));
  ASSERT_TRUE(until([&] { return text("OpenServerRace/gift_1/lab_xj") == "20"; }, 10)) << "the group did not move to its next pack";
  EXPECT_TRUE(saw("executeSpecialEvent", game::OpenServerActConst::MOUDLE_TYPE_ID_RACE));
  EXPECT_EQ(bag.countOf(roadRole, 3190001), giftPacks + 1);
  EXPECT_TRUE(until([&] { return game::MainPlayData::instance().getGold() == ingotsBefore - 10; }, 10)) << "the pack's price";
  // The level race: the whole server took row 1's only pack, so it is refused without a request;
  // row 2 is paid and its remaining packs drop.
  ASSERT_TRUE(race->_m_node.count(2));
  waveAwayOffers();
  tap(race->_m_node[2]);
  ASSERT_TRUE(until([&] { return race->currentPage() == 1 && text("OpenServerRace/race_2/btn_lq/btn_lab") == "领取奖励"; }, 10))
      << "the level race did not show";
  EXPECT_NE(text("OpenServerRace/lab_info1").find("我的等级:60"), std::string::npos) << text("OpenServerRace/lab_info1");
  ASSERT_TRUE(until([&] { return text("OpenServerRace/race_1/lab_release").find("(奖励剩余0/1)") != std::string::npos; }, 10))
      << text("OpenServerRace/race_1/lab_release");
  const size_t raceSent = server.count("executeSpecialEvent");
  tips.clear();
  ASSERT_TRUE(press("OpenServerRace/race_1/btn_lq"));
  ASSERT_TRUE(until([&] {
    for (const auto& s : tips.shown())
      if (s.text == "礼包已被领完") return true;
    return false;
  }, 5)) << "the sold-out race row was not refused";
  EXPECT_EQ(server.count("executeSpecialEvent"), raceSent) << "a sold-out row sends nothing";
  ASSERT_TRUE(press("OpenServerRace/race_2/btn_lq"));
  // Claimed, the row sorts last and reads claimed with one pack fewer for the server.
  ASSERT_TRUE(until([&] {
    return text("OpenServerRace/race_3/btn_lq/btn_lab") == "已领取" &&
           text("OpenServerRace/race_3/lab_release").find("(奖励剩余19/20)") != std::string::npos;
  }, 10)) << "the race row was not paid: " << text("OpenServerRace/race_3/lab_release");
  EXPECT_FALSE(host.find("OpenServerRace/race_3/btn_lq")->isEnabled());
  // The wing page ranks the opening day: its first place is the road's role, its countdown runs
  // to midnight; the dragon-ball page's day has not come.
  waveAwayOffers();
  tap(race->_m_node[4]);
  ASSERT_TRUE(until([&] { return race->currentPage() == 3 && text("OpenServerRace/playName") == "开服客"; }, 10))
      << "the ranking's first place: " << text("OpenServerRace/playName");
  EXPECT_TRUE(visible("OpenServerRace/stage_list_3"));
  EXPECT_FALSE(visible("OpenServerRace/stage_list_1"));
  EXPECT_NE(text("OpenServerRace/rankTime2").find("时"), std::string::npos) << text("OpenServerRace/rankTime2");
  EXPECT_NE(text("OpenServerRace/rankNeed").find("入榜条件"), std::string::npos);
  tap(race->_m_node[10]);
  ASSERT_TRUE(until([&] { return race->currentPage() == 9; }, 10));
  EXPECT_NE(text("OpenServerRace/rankTime2").find("已结束"), std::string::npos) << text("OpenServerRace/rankTime2");
  EXPECT_EQ(text("OpenServerRace/playName"), "虚位以待");
  core::UI::instance().close("OpenServerRace");

  // The open-server window's gift packs: pack 1 is bought once, and the page moves on to pack 2.
  ASSERT_NO_FATAL_FAILURE(tapEntry(HD::MOUDLE_KFHD));
  ASSERT_TRUE(until([&] { return opened("OpenServerActView"); }, 10));
  window = dynamic_cast<game::BaseActView*>(core::UI::instance().getOpenedUI("OpenServerActView"));
  ASSERT_NE(window, nullptr);
  waveAwayOffers();
  tap(window->_m_node[2]);
  ASSERT_TRUE(until([&] { return opened("ActTypeKFLB") && text("ActTypeKFLB/kfth_lq/lab") == "马上购买"; }, 10))
      << "the gift packs did not show";
  auto* packsPage = dynamic_cast<game::ActTypeKFLB*>(core::UI::instance().getOpenedUI("ActTypeKFLB"));
  ASSERT_NE(packsPage, nullptr);
  EXPECT_EQ(packsPage->selected(), 1);
  EXPECT_EQ(text("ActTypeKFLB/label_cost"), "100");
  const int64_t packItems = bag.countOf(roadRole, 4190001);
  ASSERT_TRUE(press("ActTypeKFLB/kfth_lq"));
  ASSERT_TRUE(until([&] { return packsPage->selected() == 2 && packsPage->bought(1); }, 10)) << "the pack was not sold";
  EXPECT_EQ(bag.countOf(roadRole, 4190001), packItems + 1);
  EXPECT_EQ(text("ActTypeKFLB/label_cost"), "200");
  EXPECT_TRUE(host.find("ActTypeKFLB/part_1")->isGrey()) << "a bought pack greys in the strip";
  // The big gift waits for 98 yuan in all: below it (30 so far) the button leads to recharging.
  waveAwayOffers();
  tap(window->_m_node[8]);
  ASSERT_TRUE(until([&] { return opened("ActTypeKFDL") && text("ActTypeKFDL/btnGet/lab") == "前往充值"; }, 10))
      << "the big gift did not show: " << text("ActTypeKFDL/btnGet/lab");
  // The gift stands worn: its suit's look is a body the art generator draws (a weapon's look or
  // none would leave the figure empty).
  {
    const int64_t suit = game::BagController::getLegendEquipLookByID(game::ActTypeKFDL::kWornSuit);
    const std::string sheet = std::string(CLIENT_BINARY_DIR) + "/art/model/" + std::to_string(suit) + "/" +
                              std::to_string(suit) + "01.csprite";
    EXPECT_TRUE(std::filesystem::exists(sheet)) << "the big gift's suit has no drawn body: " << sheet;
    EXPECT_EQ(suit / 100000, 20) << "the big gift's suit wears look " << suit << ", which is no body";
    EXPECT_EQ(text("ActTypeKFDL/awardList/award_1/name"), "三阶神甲") << "the big gift's first prize is its suit";
  }
  ASSERT_TRUE(press("ActTypeKFDL/btnGet"));
  ASSERT_TRUE(until([&] { return opened("tequanCzPage"); }, 10)) << "the way to recharging did not open the recharge page";
  core::UI::instance().close("tequanBaseView");
  ASSERT_TRUE(recharge.credit(roadRole, "o2", 3, 98));
  ASSERT_TRUE(until([&] { return text("ActTypeKFDL/btnGet/lab") == "可领取"; }, 10)) << text("ActTypeKFDL/label_show");
  EXPECT_EQ(text("ActTypeKFDL/label_show"), "128/98");
  const int64_t bigGift = bag.countOf(roadRole, 4190003);
  ASSERT_TRUE(press("ActTypeKFDL/btnGet"));
  ASSERT_TRUE(until([&] { return text("ActTypeKFDL/btnGet/lab") == "已领取"; }, 10)) << "the big gift was not paid";
  EXPECT_EQ(bag.countOf(roadRole, 4190003), bigGift + 1);
  // The best gifts by the whole recharge (128 yuan): the first is reached, the second and
  // the fashion set (in ten-thousands of yuan) are not; the first is paid once.
  ASSERT_TRUE(window->_m_node.count(15));
  waveAwayOffers();
  tap(window->_m_node[15]);
  ASSERT_TRUE(until([&] { return opened("ActTypeJPHL") && text("ActTypeJPHL/item_base_1/label_cond") == "100"; }, 10))
      << "the best gifts did not show";
  EXPECT_EQ(text("ActTypeJPHL/item_base_2/label_cond"), "300");
  EXPECT_EQ(text("ActTypeJPHL/item_base_3/label_cond"), "2");
  EXPECT_EQ(text("ActTypeJPHL/item_base_1/lab_des"), "<font align='center' color='#09c300'>(128/100)</font>");
  EXPECT_EQ(text("ActTypeJPHL/item_base_2/lab_des"), "<font align='center' color='#e00000'>(128/300)</font>");
  EXPECT_EQ(text("ActTypeJPHL/item_base_1/lab_name"), "灵石");
  EXPECT_NE(text("ActTypeJPHL/item_base_3/skillDest").find("圣光礼服</font><font color='#ff00ff'>专属技能"), std::string::npos);
  EXPECT_TRUE(host.find("ActTypeJPHL/item_base_1/btn_lq")->isEnabled());
  EXPECT_FALSE(host.find("ActTypeJPHL/item_base_2/btn_lq")->isEnabled());
  EXPECT_TRUE(host.find("ActTypeJPHL/item_base_3/btn_lq")->isGrey());
  const int64_t stones = bag.countOf(roadRole, 4190004);
  ASSERT_TRUE(press("ActTypeJPHL/item_base_1/btn_lq"));
  ASSERT_TRUE(until([&] { return host.find("ActTypeJPHL/item_base_1/btn_lq/btn_lab")->getPicture() == "ylingqujiangli.png"; }, 10))
      << "the best gift was not paid";
  EXPECT_EQ(bag.countOf(roadRole, 4190004), stones + 10);
  EXPECT_FALSE(host.find("ActTypeJPHL/item_base_1/btn_lq")->isEnabled());
  EXPECT_TRUE(host.find("ActTypeJPHL/item_base_1/btn_lq/btn_lab")->isGrey());
  // The special offer shows its two offers and leads to the shop.
  waveAwayOffers();
  tap(window->_m_node[1]);
  ASSERT_TRUE(until([&] { return opened("ActTypeKFTH") && text("ActTypeKFTH/rightBG/old_price").find("1888") != std::string::npos; }, 10))
      << text("ActTypeKFTH/rightBG/old_price");
  // Each offer names its skill.
  EXPECT_NE(text("ActTypeKFTH/leftBG/lab_des").find("圣光礼服"), std::string::npos) << text("ActTypeKFTH/leftBG/lab_des");
  EXPECT_NE(text("ActTypeKFTH/rightBG/lab_des").find("神兵之怒"), std::string::npos) << text("ActTypeKFTH/rightBG/lab_des");
  core::UI::instance().close("OpenServerActView");

  // The closed beta: the level gift's row greys once claimed; a sold-out race row is refused.
  ASSERT_NO_FATAL_FAILURE(tapEntry(HD::MOUDLE_NEICE));
  ASSERT_TRUE(until([&] { return opened("NeiCeViewBase"); }, 10));
  ASSERT_TRUE(press("NeiCeViewBase/tab_6"));
  ASSERT_TRUE(until([&] { return visible("NeiCeViewBase/row_1") && host.find("NeiCeViewBase/row_1/btn_lq")->isEnabled(); }, 10));
  ASSERT_TRUE(press("NeiCeViewBase/row_1/btn_lq"));
  ASSERT_TRUE(until([&] { return saw("executeSpecialEvent", game::NeiCeConst::MOUDLE_TYPE_ID); }, 10));
  // The claimed row sorts last and greys.
  auto* beta = dynamic_cast<game::NeiCeViewBase*>(core::UI::instance().getOpenedUI("NeiCeViewBase"));
  ASSERT_NE(beta, nullptr);
  const size_t n = beta->rows().size();
  ASSERT_TRUE(until([&] {
    const std::string last = "NeiCeViewBase/row_" + std::to_string(n);
    return text(last + "/btn_lq/btn_lab") == "已领取" && host.find(last + "/btn_lq")->isGrey();
  }, 10)) << "the claimed row did not grey";
  const size_t sent = server.count("executeSpecialEvent");
  ASSERT_TRUE(press("NeiCeViewBase/tab_7"));
  ASSERT_TRUE(until([&] { return text("NeiCeViewBase/row_1/lab_release") == "0/1"; }, 10));
  tips.clear();
  ASSERT_TRUE(press("NeiCeViewBase/row_1/btn_lq"));
  ASSERT_TRUE(until([&] {
    for (const auto& s : tips.shown())
      if (s.text == "礼包已被领完") return true;
    return false;
  }, 5)) << "the sold-out row was not refused";
  EXPECT_EQ(server.count("executeSpecialEvent"), sent) << "a sold-out row sends nothing";
  // The tab taken and the tab left wear their colours; the siege's rewards are shown without a button.
  EXPECT_EQ(host.find("NeiCeViewBase/tab_7/lab_title")->getTextColour(), *qv::ColourValue::fromHex("#d6bb5f"));
  EXPECT_EQ(host.find("NeiCeViewBase/tab_6/lab_title")->getTextColour(), *qv::ColourValue::fromHex("#b9b68e"));
  ASSERT_TRUE(press("NeiCeViewBase/tab_3"));
  ASSERT_TRUE(until([&] { return visible("NeiCeViewBase/siege_1") && text("NeiCeViewBase/siege_1/lab_title") == "首战沙城"; }, 10));
  EXPECT_FALSE(visible("NeiCeViewBase/siege_1/btn_lq"));
}

TEST_F(FreshServerRoadTest, OnDayEightTheWeekActivitiesAndTheSurpriseFeedbackTakeOver) {
  ASSERT_NO_FATAL_FAILURE(onServerDay(8));
  ASSERT_NO_FATAL_FAILURE(bootIntoWorld());
  waveAwayOffers();
  ASSERT_NO_FATAL_FAILURE(tapEntry(HD::MOUDLE_CZHD));
  ASSERT_TRUE(until([&] { return opened("SecondWeekActView"); }, 10)) << "the week activities did not open";
  EXPECT_EQ(menuButton(HD::MOUDLE_KFHD), nullptr) << "the open-server button stays after the week";
  core::UI::instance().close("SecondWeekActView");

  // The surprise feedback: go recharge, then claim; the window closes with the offer.
  ASSERT_NO_FATAL_FAILURE(tapEntry(HD::MOUDLE_JXFK));
  ASSERT_TRUE(until([&] { return opened("ActTypeJXFK") && text("ActTypeJXFK/des") == "0/6"; }, 10)) << "no offer drawn";
  EXPECT_EQ(text("ActTypeJXFK/lab"), "前往充值");
  ASSERT_TRUE(press("ActTypeJXFK/btnGet"));
  ASSERT_TRUE(until([&] { return opened("tequanCzPage"); }, 10)) << "the way to recharging did not open the recharge page";
  core::UI::instance().close("tequanBaseView");
  ASSERT_TRUE(recharge.credit(roadRole, "o1", 2, 30));
  ASSERT_TRUE(until([&] { return text("ActTypeJXFK/lab") == "领取奖励"; }, 10));
  const int64_t boxes = bag.countOf(roadRole, 3190001);
  EXPECT_TRUE(game::SecondWeekActController::instance()->checkJXFKIsCanLQ());
  ASSERT_TRUE(press("ActTypeJXFK/btnGet"));
  ASSERT_TRUE(until([&] { return !opened("ActTypeJXFK"); }, 10)) << "the window stayed after its claim";
  EXPECT_TRUE(saw("executeSpecialEvent", gameserver::FreshServerEvents::kSurpriseEvent));
  EXPECT_EQ(bag.countOf(roadRole, 3190001), boxes + 1);

  // The second week's super-value gifts: the first offer of group 1 is bought and the next unlocks.
  waveAwayOffers();
  ASSERT_NO_FATAL_FAILURE(tapEntry(HD::MOUDLE_CZHD));
  ASSERT_TRUE(until([&] { return opened("SecondWeekActView"); }, 10));
  auto* week = dynamic_cast<game::BaseActView*>(core::UI::instance().getOpenedUI("SecondWeekActView"));
  ASSERT_NE(week, nullptr);
  ASSERT_TRUE(week->_m_node.count(5));
  waveAwayOffers();
  tap(week->_m_node[5]);
  ASSERT_TRUE(until([&] { return opened("ActTypeCZLB") && text("ActTypeCZLB/row_1/btn_lq/lab") == "购 买"; }, 10))
      << "the super-value gifts did not show";
  ASSERT_TRUE(press("ActTypeCZLB/row_1/btn_lq"));
  ASSERT_TRUE(until([&] {
    auto rec = server.module(roadRole, MT::MODULE_TYPE_NEXT_WEEK_EVENT);
    return rec && rec->ints.count(4) && rec->ints.at(4) == 1 && host.find("ActTypeCZLB/row_2/btn_lq")->isEnabled();
  }, 10)) << "the second week's offer was not sold";
  EXPECT_TRUE(saw("executeSpecialEvent", gameserver::FreshServerEvents::kSecondWeekEvent));

  // The group purchase shares the gift-pack page with the week's own pictures: pack 1 is bought once.
  server.withWorld([&](gameserver::World& w) { purse.setIngots(w, roadRole, 5000); });
  ASSERT_TRUE(until([&] { return game::MainPlayData::instance().getGold() >= 5000; }, 10));
  // Its tab's badge row (52103, behind the week's level gate) asks the family, which holds a
  // pack within the ingots unseen.
  EXPECT_TRUE(until([&] { return game::SecondWeekActController::instance()->check_red_dot(3); }, 10));
  const auto* tabBadge = core::RedDotManager::instance().row(52103);
  ASSERT_NE(tabBadge, nullptr);
  EXPECT_EQ(tabBadge->cfg.checkfunc, "check_second_week_3");
  EXPECT_EQ(week->pageConfig().size() >= 13 ? week->pageConfig()[12].red_dot : 0, 52113) << "the lucky recharge's tab";
  waveAwayOffers();
  tap(week->_m_node[3]);
  ASSERT_TRUE(until([&] { return opened("ActTypeKFLB") && text("ActTypeKFLB/kfth_lq/lab") == "马上购买"; }, 10))
      << "the group purchase did not show";
  EXPECT_EQ(host.find("ActTypeKFLB/part_1/pic")->getPicture(), "a_czlb_1.png");
  EXPECT_EQ(host.find("ActTypeKFLB/boxImg")->getPicture(), "ui/shengwu/a_sw_1_6.png") << "pack 1 shows its picture";
  ASSERT_TRUE(press("ActTypeKFLB/kfth_lq"));
  ASSERT_TRUE(until([&] {
    auto rec = server.module(roadRole, MT::MODULE_TYPE_NEXT_WEEK_EVENT);
    return rec && rec->ints.count(3) && rec->ints.at(3) == 1 && host.find("ActTypeKFLB/part_1")->isGrey();
  }, 10)) << "the group purchase was not sold";

  // The growth feedback: the week's own tracks; a track that opens on day 9 is refused with its day.
  waveAwayOffers();
  tap(week->_m_node[4]);
  ASSERT_TRUE(until([&] { return opened("ActTypeKFJJ") && text("ActTypeKFJJ/type_1/name") == "练功房"; }, 10))
      << "the growth feedback did not show";
  EXPECT_TRUE(visible("ActTypeKFJJ/row_1")) << "track 1's row";
  auto& tips = game::TipController::instance();
  tips.clear();
  ASSERT_TRUE(press("ActTypeKFJJ/type_3"));
  ASSERT_TRUE(until([&] {
    for (const auto& s : tips.shown())
      if (s.text == "转职开服第9天开启") return true;
    return false;
  }, 5)) << "the locked track was not refused";
  EXPECT_EQ(dynamic_cast<game::ActTypeKFJJ*>(core::UI::instance().getOpenedUI("ActTypeKFJJ"))->selected(), 1);

  // The daily goals of the week's first day: today's 30 yuan reach the recharge goal, which is
  // claimed (index 3 for row 3); the kill goal leads to killing.
  waveAwayOffers();
  tap(week->_m_node[6]);
  ASSERT_TRUE(until([&] { return opened("ActTypeCZHL") && text("ActTypeCZHL/lab_title") == "第一天"; }, 10))
      << "the daily goals did not show: " << text("ActTypeCZHL/lab_title");
  EXPECT_EQ(text("ActTypeCZHL/row_1/btn_lab"), "前往击杀");
  ASSERT_TRUE(until([&] { return text("ActTypeCZHL/row_3/btn_lab") == "可领取"; }, 10)) << text("ActTypeCZHL/row_3/label_des");
  const int64_t goalPrize = bag.countOf(roadRole, 4190003);
  ASSERT_TRUE(press("ActTypeCZHL/row_3/btn_lq"));
  ASSERT_TRUE(until([&] { return text("ActTypeCZHL/row_3/btn_lab") == "已领取"; }, 10)) << "the goal was not paid";
  EXPECT_FALSE(host.find("ActTypeCZHL/row_3/btn_lq")->isEnabled());
  EXPECT_EQ(bag.countOf(roadRole, 4190003), goalPrize + 1);
  const auto goals = server.received("executeSpecialEvent");
  ASSERT_FALSE(goals.empty());
  EXPECT_EQ(goals.back().args[1].asInt(), 6) << "the daily goals' module";
  EXPECT_EQ(goals.back().args[2].asInt(), 3) << "goal 3";
}

}  // namespace
