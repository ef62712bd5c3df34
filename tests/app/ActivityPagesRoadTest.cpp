// The activity pages of the open-server and week windows in the client booted
// as main boots it, against the stand-in, page by page, each reached by tapping
// its window's button and its tab. In the opening week (day 4) the national
// boss is killed beside the player and both its rewards are claimed, the siege
// page names the first king, a paid order makes the recharge-day ladder's and
// the cumulative recharge's first rows claimable and they are claimed, the
// spending ranking shows the player unranked, the seven-day recharge's first
// day is claimed, and the limited privilege is refused while short of its
// price and then bought for all. On day 8 (with bots) the daily race names the
// bots and draws the leader's figure from that player's inspection only, the
// treasure-hunt gifts pay a reached tier, the dice board walks the marker by
// the stand-in's throw and the bag gains the cells' prizes, the lucky
// continuous recharge's tier is claimed (the tier rises and flashes) and its
// points claim a score reward, the showcase lays out its prizes, and the
// crystal compass's selector lands on the slot the stand-in took until the
// crystals run out. On day 15 the gift packs are bought until "已售罄", the
// recharge-day ladder pays a row after a recharge, and the daily gift is
// claimed once. The stand-in saw each request.
#include <gtest/gtest.h>

#include "app/ClientBootFixture.h"
#include "core/UI.h"
#include "qvgame/ActManager/ActManagerController.h"
#include "qvgame/ActManager/constData/ActManagerConsts.h"
#include "qvgame/ActPages/constData/ActPagesConst.h"
#include "qvgame/ActPages/view/ActPages.h"
#include "qvgame/AI/AIController.h"
#include "qvgame/global/model/GameData.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/global/model/SystemData.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "qvgame/hud/model/constData/HudDefine.h"
#include "qvgame/scene/SceneController.h"
#include "qvgame/tip/TipController.h"
#include "qvgame/viewBase/BaseActView.h"
#include "tools/gameserver/ActivityPages.h"
#include "tools/gameserver/Bag.h"
#include "tools/gameserver/Bots.h"
#include "tools/gameserver/FreshServerEvents.h"
#include "tools/gameserver/Inspect.h"
#include "tools/gameserver/ItemShop.h"
#include "tools/gameserver/Privileges.h"
#include "tools/gameserver/Ranks.h"
#include "tools/gameserver/Recharge.h"
#include "tools/gameserver/ServerCalendar.h"

namespace {

namespace MT = GameConsts::MODULE_TYPE;
namespace ST = GameConsts::SYSTEM_TYPE;
namespace HD = game::HudDefine;
using gameserver::ActivityPages;

class ActivityPagesRoadTest : public apptest::ClientBootFixture {
 protected:
  ActivityPagesRoadTest() : ClientBootFixture("pagesacc", {0, "活动客", 11, 60, 1}) {}
  void SetUp() override {
    ClientBootFixture::SetUp();
    privileges.boughtAll = [this](gameserver::FeatureContext& ctx) { events.boughtAll(ctx); };
    // The spending ranking ranks the opening week's spending the pages count.
    gameserver::Ranks::install(server, {{ActivityPages::kSpendingRank, [this](int64_t id) { return pages.lockedSpent(id); }}});
  }
  void onServerDay(int64_t day) {
    gameserver::ServerCalendar::Settings s;
    s.openDate = day == 1 ? "today" : "today-" + std::to_string(day - 1);
    s.clock = std::to_string(gameserver::ServerCalendar::dateOf(server.clockMillis())) + "120000";
    std::string error;
    ASSERT_TRUE(calendar.apply(s, error)) << error;
  }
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
  void tap(qv::Widget* w) { host.tapAt(w->convertToWorldSpace(engine::Vec2(w->getWidth() / 2, w->getHeight() / 2))); }
  void tapEntry(int id) {
    if (!menuButton(id) && host.find("menu")) host.click("menu");
    qv::Widget* b = nullptr;
    ASSERT_TRUE(until([&] { return (b = menuButton(id)) != nullptr; }, 10)) << "no main-screen button " << id;
    tap(b);
  }
  // The wear offers that prizes bring come one after another: all are waved away.
  void waveAwayOffers() {
    for (int n = 0; n < 20; ++n) {
      bool any = false;
      for (const char* v : {"showSkillAndEquipTip", "tianShenCiFu"})
        if (opened(v)) {
          core::UI::instance().close(v);
          any = true;
        }
      if (!any) return;
      until([] { return false; }, 0.05);
    }
  }
  bool press(const std::string& path) {
    waveAwayOffers();
    return host.click(path);
  }
  std::string text(const std::string& path) { return host.find(path) ? host.find(path)->getText() : "<none>"; }
  bool enabled(const std::string& path) { return host.find(path) && host.find(path)->isEnabled(); }
  // The executeSpecialEvent requests the stand-in saw with this event and module.
  size_t sawClaims(int64_t event, int64_t module) {
    size_t n = 0;
    for (const auto& r : server.received("executeSpecialEvent"))
      if (r.args.size() >= 2 && r.args[0].asInt() == event && r.args[1].asInt() == module) ++n;
    return n;
  }
  // Opens a window from its main-screen button and selects a tab; the tab's page is then open.
  game::BaseActView* openTab(int entry, const char* window, int tab, const char* page) {
    if (!opened(window)) {
      tapEntry(entry);
      if (!until([&] { return opened(window); }, 10)) return nullptr;
    }
    auto* w = dynamic_cast<game::BaseActView*>(core::UI::instance().getOpenedUI(window));
    EXPECT_TRUE(w && w->_m_node.count(tab)) << window << " has no tab " << tab;
    if (!w || !w->_m_node.count(tab)) return nullptr;
    waveAwayOffers();
    tap(w->_m_node[tab]);
    const bool shown = until([&] { return opened(page); }, 10);
    EXPECT_TRUE(shown) << page << " did not open from tab " << tab;
    return shown ? w : nullptr;
  }
  template <class P>
  P* page(const char* name) {
    return dynamic_cast<P*>(core::UI::instance().getOpenedUI(name));
  }
  int64_t ingots() {
    int64_t n = 0;
    server.withWorld([&](gameserver::World&) { n = purse.ingots(roadRole); });
    return n;
  }

  gameserver::Bag bag{server};
  gameserver::ItemShop shop{bag};
  gameserver::Purse purse{shop};
  gameserver::Recharge recharge{server, bag, shop};
  gameserver::Privileges privileges{server, recharge, shop};
  gameserver::ServerCalendar calendar{server};
  gameserver::ActivityModules modules{server, calendar};
  gameserver::FreshServerEvents events{server, modules, bag, shop};
  gameserver::ActivityPages pages{server, modules, events, recharge, bag, shop};
  gameserver::Inspect inspect{server, bag};
};

TEST_F(ActivityPagesRoadTest, TheOpeningWeeksBossSiegeLadderAndPrivilege) {
  ASSERT_NO_FATAL_FAILURE(onServerDay(4));
  gameserver::ModuleRecord siege;
  siege.strs[10] = "沙城霸主";
  server.setSystemData(5011, siege);
  ASSERT_NO_FATAL_FAILURE(bootIntoWorld());
  waveAwayOffers();

  // The national boss: before the kill its button leads to the bosses.
  ASSERT_NE(openTab(HD::MOUDLE_KFHD, "OpenServerActView", 9, "ActTypeQMBS"), nullptr) << "the national boss page did not open";
  ASSERT_TRUE(until([&] { return text("ActTypeQMBS/btn_lq/lab") == "前往击杀"; }, 10)) << text("ActTypeQMBS/btn_lq/lab");
  EXPECT_EQ(text("ActTypeQMBS/first_lq/lab"), "未达成");
  EXPECT_FALSE(enabled("ActTypeQMBS/first_lq"));
  EXPECT_EQ(text("ActTypeQMBS/boss_1/name"), "山魈王");
  core::UI::instance().close("OpenServerActView");

  // Killed beside the player: the kill reward and, as the server's first kill, the first-kill reward.
  constexpr int64_t kBossType = 1020301;
  int64_t boss = 0;
  server.withWorld([&](gameserver::World& w) {
    const gameserver::World::Player* p = w.playerByRole(roadRole);
    if (!p) return;
    for (int dx = -2; dx <= 2 && !boss; ++dx)
      for (int dy = -2; dy <= 2 && !boss; ++dy)
        if (dx || dy) boss = w.placeStayingMonster(p->mapId, kBossType, {p->cell.x + dx, p->cell.y + dy});
    for (auto& mo : w.mutableMap(p->mapId)->monsters)
      if (mo.actorId == boss) mo.hp = 40;
  });
  ASSERT_NE(boss, 0) << "no cell for the boss beside the player";
  ASSERT_TRUE(until([&] { return game::SceneController::instance()->getActorVo(boss) != nullptr; }, 10)) << "the boss is not in view";
  game::AIController::setAIState(game::AI_STATA_KILLLMONSTER);
  ASSERT_TRUE(realTime([&] {
    auto rec = server.module(roadRole, MT::MODULE_TYPE_BOSS_TARGET);
    return rec && rec->ints.count(1) && rec->ints.at(1) > 0;
  }, 60)) << "the kill did not count for the boss";
  game::AIController::setAIState(game::AI_STATA_NONE);
  ASSERT_NE(openTab(HD::MOUDLE_KFHD, "OpenServerActView", 9, "ActTypeQMBS"), nullptr);
  ASSERT_TRUE(until([&] { return text("ActTypeQMBS/btn_lq/lab") == "领取奖励" && text("ActTypeQMBS/first_lq/lab") == "领取奖励"; }, 10))
      << text("ActTypeQMBS/btn_lq/lab") << " / " << text("ActTypeQMBS/first_lq/lab");
  const int64_t boxes = bag.countOf(roadRole, 3190001), firsts = bag.countOf(roadRole, 4190003);
  ASSERT_TRUE(press("ActTypeQMBS/btn_lq"));
  ASSERT_TRUE(until([&] { return text("ActTypeQMBS/btn_lq/lab") == "已领取"; }, 10)) << "the kill reward was not claimed";
  EXPECT_FALSE(enabled("ActTypeQMBS/btn_lq"));
  EXPECT_EQ(bag.countOf(roadRole, 3190001), boxes + 1);
  ASSERT_TRUE(press("ActTypeQMBS/first_lq"));
  ASSERT_TRUE(until([&] {
    auto rec = server.module(roadRole, MT::MODULE_TYPE_BOSS_TARGET);
    return rec && rec->ints.count(101) && rec->ints.at(101) == 1;
  }, 10)) << "the first-kill reward was not claimed";
  // Both rewards taken, the boss sorts last; its head shows both claimed.
  auto* bosses = page<game::ActTypeQMBS>("ActTypeQMBS");
  ASSERT_NE(bosses, nullptr);
  // The frame's constructor ran once: one countdown a second, not two.
  EXPECT_EQ(bosses->timerCount(), 1u);
  int head = 0;
  ASSERT_TRUE(until([&] {
    for (int i = 1; i <= static_cast<int>(bosses->configData.size()); ++i)
      if (bosses->configData.get(int64_t{i}).get("module_type_id").asInt() == 1) head = i;
    return head == 3;
  }, 10)) << "the claimed boss did not sort last";
  // The heads fit the row: it does not scroll, both arrows grey.
  EXPECT_TRUE(host.find("ActTypeQMBS/btn_left")->isGrey());
  EXPECT_TRUE(host.find("ActTypeQMBS/btn_right")->isGrey());
  ASSERT_TRUE(press("ActTypeQMBS/boss_3"));
  ASSERT_TRUE(until([&] { return text("ActTypeQMBS/first_lq/lab") == "已领取" && text("ActTypeQMBS/btn_lq/lab") == "已领取"; }, 10));
  EXPECT_FALSE(enabled("ActTypeQMBS/first_lq"));
  EXPECT_EQ(bag.countOf(roadRole, 4190003), firsts + 1);
  EXPECT_EQ(sawClaims(gameserver::FreshServerEvents::kOpenServerEvent, 7), 1u) << "the kill claim names the tab's module";
  EXPECT_EQ(sawClaims(gameserver::FreshServerEvents::kOpenServerEvent, 8), 1u) << "the first-kill claim names module 8";

  // The siege names its first king, as the castle's record (sent by the siege) holds it.
  server.withWorld([&](gameserver::World&) { server.lockedPushSystemData(5011); });
  ASSERT_TRUE(until([&] { return game::SystemData::instance().getSystemInfo(5011).isTable(); }, 10));
  ASSERT_NE(openTab(HD::MOUDLE_KFHD, "OpenServerActView", 10, "ActTypeSCZB"), nullptr);
  ASSERT_TRUE(until([&] { return text("ActTypeSCZB/lab_guild_name") == "沙城霸主"; }, 10)) << text("ActTypeSCZB/lab_guild_name");
  // Its decoration plays on the page's base at 1.3 times its size.
  {
    qv::Widget* base = host.find("ActTypeSCZB/view_base");
    ASSERT_NE(base, nullptr);
    size_t scaled = 0;
    for (engine::Node* n : base->getChildren())
      if (!dynamic_cast<qv::Widget*>(n) && n->getScale() == 1.3f) ++scaled;
    EXPECT_EQ(scaled, 1u) << "the siege's decoration is not at 1.3";
  }

  // The ladder of recharge days: a paid order makes the one-day row claimable.
  ASSERT_NE(openTab(HD::MOUDLE_KFHD, "OpenServerActView", 7, "ActTypeLCHL"), nullptr);
  auto rowOf = [&](int64_t id) -> std::string {
    auto* p = page<game::ActTypeLCHL>("ActTypeLCHL");
    for (int i = 1; p && i <= static_cast<int>(p->configData.size()); ++i)
      if (p->configData.get(int64_t{i}).get("module_type_id").asInt() == id) return "ActTypeLCHL/stage_list/row_" + std::to_string(i);
    return "";
  };
  ASSERT_TRUE(until([&] { return !rowOf(1).empty() && text(rowOf(1) + "/btn_lq/btn_lab") == "领取奖励"; }, 10));
  EXPECT_FALSE(enabled(rowOf(1) + "/btn_lq")) << "no recharge yet";
  ASSERT_TRUE(recharge.credit(roadRole, "o1", 2, 30));
  ASSERT_TRUE(until([&] { return enabled(rowOf(1) + "/btn_lq"); }, 10)) << "the paid order did not reach the ladder";
  EXPECT_FALSE(enabled(rowOf(2) + "/btn_lq")) << "two days are not reached";
  const int64_t ladderPrize = bag.countOf(roadRole, 3190001);
  ASSERT_TRUE(press(rowOf(1) + "/btn_lq"));
  ASSERT_TRUE(until([&] { return text(rowOf(1) + "/btn_lq/btn_lab") == "已领取"; }, 10)) << "the ladder row was not claimed: sent " << sawClaims(gameserver::FreshServerEvents::kOpenServerEvent, 5) << " bits "
      << server.module(roadRole, MT::MODULE_TYPE_START_SERVER)->ints[6] << " row " << rowOf(1) << " "
      << text(rowOf(1) + "/btn_lq/btn_lab") << " popup " << opened("showSkillAndEquipTip") << " got " << [&] {
           std::string o;
           for (const auto& r : server.received("executeSpecialEvent"))
             for (const auto& a : r.args) o += a.toText() + ",";
           return o;
         }();
  EXPECT_EQ(bag.countOf(roadRole, 3190001), ladderPrize + 1);
  EXPECT_EQ(sawClaims(gameserver::FreshServerEvents::kOpenServerEvent, 5), 1u);

  // The cumulative recharge in cents: the 30 yuan reach the 6- and 30-yuan rows, not the 98-yuan one.
  ASSERT_NE(openTab(HD::MOUDLE_KFHD, "OpenServerActView", 13, "ActTypeLJCZ"), nullptr);
  ASSERT_TRUE(until([&] { return enabled("ActTypeLJCZ/row_1/btn_lq") && enabled("ActTypeLJCZ/row_2/btn_lq"); }, 10));
  EXPECT_FALSE(enabled("ActTypeLJCZ/row_3/btn_lq"));
  EXPECT_EQ(text("ActTypeLJCZ/row_3/lab_des"), "累计充值98元");
  EXPECT_NE(text("ActTypeLJCZ/row_2/lab_release").find("(30/30)"), std::string::npos) << text("ActTypeLJCZ/row_2/lab_release");
  ASSERT_TRUE(press("ActTypeLJCZ/row_1/btn_lq"));
  ASSERT_TRUE(until([&] { return text("ActTypeLJCZ/row_6/btn_lq/btn_lab") == "已领取"; }, 10)) << "the claimed row did not sort last";
  EXPECT_EQ(sawClaims(gameserver::FreshServerEvents::kOpenServerEvent, 13), 1u);

  // The spending ranking: nobody has spent yet.
  ASSERT_NE(openTab(HD::MOUDLE_KFHD, "OpenServerActView", 14, "ActTypeXFPM"), nullptr);
  ASSERT_TRUE(until([&] { return text("ActTypeXFPM/rank") == "尚未入榜"; }, 10)) << text("ActTypeXFPM/rank");
  EXPECT_EQ(text("ActTypeXFPM/item_1/condition"), "(第1名)");
  EXPECT_EQ(text("ActTypeXFPM/level"), "0");

  // The seven-day recharge: the one day with a recharge makes day 1 claimable; then day 2 is in view.
  ASSERT_NE(openTab(HD::MOUDLE_KFHD, "OpenServerActView", 12, "ActTypeLCFB"), nullptr);
  ASSERT_TRUE(until([&] { return text("ActTypeLCFB/s_dayLab") == "已经累计充值：1天" && enabled("ActTypeLCFB/btn_jump"); }, 10))
      << text("ActTypeLCFB/s_dayLab");
  ASSERT_TRUE(press("ActTypeLCFB/btn_jump"));
  auto* seven = page<game::ActTypeLCFB>("ActTypeLCFB");
  ASSERT_TRUE(until([&] { return seven && seven->selected() == 2; }, 10)) << "the claim did not move on to day 2";
  EXPECT_FALSE(enabled("ActTypeLCFB/btn_jump")) << "one day does not reach day 2";
  EXPECT_EQ(sawClaims(gameserver::FreshServerEvents::kOpenServerEvent, 12), 1u);
  ASSERT_TRUE(press("ActTypeLCFB/rb1"));
  EXPECT_EQ(text("ActTypeLCFB/btn_jump/btnName"), "已领取");

  // The limited privilege: checked against its price, confirmed, bought.
  ASSERT_NE(openTab(HD::MOUDLE_KFHD, "OpenServerActView", 11, "ActTypeXSTQ"), nullptr);
  ASSERT_TRUE(until([&] { return text("ActTypeXSTQ/tq_xj") == "18888"; }, 10)) << text("ActTypeXSTQ/tq_xj");
  auto& tips = game::TipController::instance();
  ASSERT_TRUE(press("ActTypeXSTQ/tq_active"));
  // Short of the price shown: the recharge prompt, not the purchase's confirmation.
  ASSERT_TRUE(until([&] { return tips.topConfirm() != 0; }, 10));
  ASSERT_NE(tips.dialog(tips.topConfirm()), nullptr);
  EXPECT_EQ(tips.dialog(tips.topConfirm())->text.find("全部特权"), std::string::npos) << "a purchase offered while short";
  tips.closeConfirm(tips.topConfirm());
  server.withWorld([&](gameserver::World& w) { purse.setIngots(w, roadRole, 20000); });
  ASSERT_TRUE(until([&] { return game::MainPlayData::instance().getGold() >= 20000; }, 10));
  ASSERT_TRUE(press("ActTypeXSTQ/tq_active"));
  ASSERT_TRUE(until([&] { return tips.topConfirm() != 0; }, 10)) << "no confirmation";
  EXPECT_NE(tips.dialog(tips.topConfirm())->text.find("全部特权"), std::string::npos);
  ASSERT_TRUE(tips.press(tips.topConfirm(), 1));
  ASSERT_TRUE(until([&] { return host.find("ActTypeXSTQ/tq_active/btn_lab")->getPicture() == "tq_yjh.png"; }, 10))
      << "the purchase did not show";
  EXPECT_FALSE(enabled("ActTypeXSTQ/tq_active"));
  EXPECT_EQ(server.count("quick_buy_privilege"), 1u);

  // The privilege's ingots were spending: the spending ranking now has the player first.
  ASSERT_NE(openTab(HD::MOUDLE_KFHD, "OpenServerActView", 14, "ActTypeXFPM"), nullptr);
  ASSERT_TRUE(until([&] { return text("ActTypeXFPM/rank") == "1"; }, 10)) << text("ActTypeXFPM/rank");
  EXPECT_EQ(text("ActTypeXFPM/level"), "18888");
  EXPECT_NE(text("ActTypeXFPM/item_1/rank_name").find("活动客"), std::string::npos) << text("ActTypeXFPM/item_1/rank_name");
}

TEST_F(ActivityPagesRoadTest, OnDayEightTheRaceTheDiceAndTheCompass) {
  ASSERT_NO_FATAL_FAILURE(onServerDay(8));
  server.withWorld([](gameserver::World& w) {
    gameserver::Bots::populate(w);
    // One of the bots leads the level race.
    for (auto& [c, p] : w.players())
      if (p.name == "青衫剑") p.level = 99;
  });
  ASSERT_NO_FATAL_FAILURE(bootIntoWorld());
  waveAwayOffers();

  // The race: the bots' names, the player's place, the leader's figure after one inspection.
  ASSERT_NE(openTab(HD::MOUDLE_CZHD, "SecondWeekActView", 14, "ActTypeMRJJ"), nullptr) << "the race did not open";
  ASSERT_TRUE(until([&] { return text("ActTypeMRJJ/item_1/rank_name") == "青衫剑"; }, 10)) << text("ActTypeMRJJ/item_1/rank_name");
  EXPECT_NE(text("ActTypeMRJJ/list_item/row_3/rank_name").find("<font color='#ffcd07'>"), std::string::npos);
  EXPECT_NE(text("ActTypeMRJJ/myRank").find("'#1fff00'>2<"), std::string::npos) << text("ActTypeMRJJ/myRank");
  auto* race = page<game::ActTypeMRJJ>("ActTypeMRJJ");
  ASSERT_NE(race, nullptr);
  ASSERT_TRUE(until([&] { return host.find("ActTypeMRJJ/cloth")->isVisible(); }, 10)) << "no first-place figure";
  size_t asked = 0;
  for (const auto& r : server.received("query_player_info"))
    if (r.args.size() >= 3 && r.args[0].asInt() == race->askedId() && r.args[2].asInt() == game::MeiRiMuBiaoConst::MRMB_REQU_TYPE) ++asked;
  EXPECT_EQ(asked, 1u) << "the leader is asked for once";

  // The treasure-hunt gifts: five hunts reach the first tier; its claim names the tier.
  server.withWorld([&](gameserver::World&) {
    server.lockedModule(roadRole, MT::MODULE_TYPE_NEXT_WEEK_EVENT).ints[1] = 5;
    server.lockedSendModule(roadRole, MT::MODULE_TYPE_NEXT_WEEK_EVENT);
  });
  ASSERT_NE(openTab(HD::MOUDLE_CZHD, "SecondWeekActView", 2, "ActTypeXBSL"), nullptr) << "the treasure-hunt gifts did not open";
  ASSERT_TRUE(until([&] { return enabled("ActTypeXBSL/row_1/btn_lq"); }, 10));
  EXPECT_FALSE(enabled("ActTypeXBSL/row_2/btn_lq")) << "ten hunts are not reached";
  ASSERT_TRUE(press("ActTypeXBSL/row_1/btn_lq"));
  ASSERT_TRUE(until([&] {
    auto rec = server.module(roadRole, MT::MODULE_TYPE_NEXT_WEEK_EVENT);
    return rec && rec->ints.count(2) && rec->ints.at(2) == 1;
  }, 10)) << "the tier was not paid";
  // The claimed tier sorts below the others and reads claimed.
  ASSERT_TRUE(until([&] { return text("ActTypeXBSL/row_3/btn_lq/lab") == "已领取"; }, 10));

  // The dice board: a recharge earns throws; the stand-in throws, the marker walks, the bag gains the cells.
  ASSERT_NE(openTab(HD::MOUDLE_CZHD, "SecondWeekActView", 16, "ActTypeTTFW"), nullptr) << "the dice board did not open";
  auto* dice = page<game::ActTypeTTFW>("ActTypeTTFW");
  ASSERT_NE(dice, nullptr);
  ASSERT_TRUE(until([&] { return dice->remembered() == 0; }, 10));
  auto& tips = game::TipController::instance();
  tips.clear();
  ASSERT_TRUE(press("ActTypeTTFW/btnStart"));
  ASSERT_TRUE(until([&] {
    for (const auto& s : tips.shown())
      if (s.text == "剩余次数不足") return true;
    return false;
  }, 5)) << "no throws and no tip";
  EXPECT_EQ(sawClaims(ActivityPages::kDiceEvent, ActivityPages::kDiceThrow), 0u) << "a throw without throws is not sent";
  server.withWorld([](gameserver::World& w) { w.setRoll([](int bound) { return bound == 6 ? 3 : 0; }); });  // the die shows 4 (other chances: the first)
  ASSERT_TRUE(recharge.credit(roadRole, "o8", 2, 30));
  ASSERT_TRUE(until([&] { return text("ActTypeTTFW/numLab").find(">5<") != std::string::npos; }, 10)) << text("ActTypeTTFW/numLab");
  const auto before = dice->awardOf(1);
  const int64_t had = bag.countOf(roadRole, before.first);
  ASSERT_TRUE(press("ActTypeTTFW/btnStart"));
  ASSERT_TRUE(until([&] { return dice->moving(); }, 10)) << "the marker did not start walking: sent " << sawClaims(ActivityPages::kDiceEvent, ActivityPages::kDiceThrow) << " at "
      << dice->remembered() << " rolling " << dice->rolling() << " server " << server.module(roadRole, MT::MODULE_TYPE_MERGE_THIRD_WEEK_RICH_MAN)->ints[1] << " tips " << [&] {
           std::string o;
           for (const auto& t : tips.shown()) o += t.text + "|";
           return o;
         }();
  ASSERT_TRUE(until([&] { return !dice->moving() && dice->remembered() == 4; }, 15)) << "the walk did not end on cell 4";
  EXPECT_EQ(dice->markerCell(), 5);
  EXPECT_GT(bag.countOf(roadRole, before.first), had) << "the bag gained nothing";
  EXPECT_EQ(sawClaims(ActivityPages::kDiceEvent, ActivityPages::kDiceThrow), 1u);

  // The lucky continuous recharge: today's 30 yuan reach the first tier; its claim raises the tier
  // (the flash plays once) and its points reach the first score reward.
  ASSERT_NE(openTab(HD::MOUDLE_CZHD, "SecondWeekActView", 13, "ActTypeXYLC"), nullptr) << "the lucky continuous recharge did not open";
  auto* lucky = page<game::ActTypeXYLC>("ActTypeXYLC");
  ASSERT_NE(lucky, nullptr);
  ASSERT_TRUE(until([&] { return text("ActTypeXYLC/getBtn/lab") == "领取奖励"; }, 10)) << text("ActTypeXYLC/getBtn/lab");
  EXPECT_FALSE(lucky->flashing()) << "the first fill plays no flash";
  ASSERT_TRUE(press("ActTypeXYLC/getBtn"));
  ASSERT_TRUE(until([&] { return lucky->drawnLevel() == 2; }, 10)) << "the tier did not rise";
  EXPECT_TRUE(lucky->flashing()) << "a new tier flashes";
  EXPECT_TRUE(until([&] { return !lucky->flashing() && !host.find("ActTypeXYLC/xylcImg")->isVisible(); }, 10))
      << "the flash never faded out";
  EXPECT_EQ(text("ActTypeXYLC/curLab"), "当前积分：50");
  ASSERT_TRUE(press("ActTypeXYLC/scoll/score_1"));
  ASSERT_TRUE(until([&] { return host.find("ActTypeXYLC/scoll/score_1/geted")->isVisible(); }, 10)) << "the score reward was not claimed";
  EXPECT_EQ(server.count("take_continue_charge_rebate"), 1u);
  EXPECT_EQ(server.count("take_continue_charge_scr_gift"), 1u);

  // The treasure-hunt showcase: five prizes, two above the centre line and three below.
  ASSERT_NE(openTab(HD::MOUDLE_CZHD, "SecondWeekActView", 17, "ActTypeTTXB"), nullptr) << "the showcase did not open";
  ASSERT_TRUE(until([&] { return page<game::ActTypeTTXB>("ActTypeTTXB")->arranged(); }, 10));
  EXPECT_GT(host.find("ActTypeTTXB/slotItem1")->getPositionY(), host.find("ActTypeTTXB/slotItem3")->getPositionY());
  EXPECT_EQ(host.find("ActTypeTTXB/slotItem3")->getPositionY(), host.find("ActTypeTTXB/slotItem5")->getPositionY());
  EXPECT_EQ(host.find("ActTypeTTXB/view_base")->getPicture(), "ui/jpg/a_ttxb_bg_1.png");

  // The compass: today's recharge tier gave crystals; the selector lands on the stand-in's slot.
  ASSERT_NE(openTab(HD::MOUDLE_CZHD, "SecondWeekActView", 15, "ActTypeMJLP"), nullptr) << "the compass did not open";
  auto* compass = page<game::ActTypeMJLP>("ActTypeMJLP");
  ASSERT_NE(compass, nullptr);
  ASSERT_TRUE(until([&] { return text("ActTypeMJLP/numLab") == "当前魔晶:30"; }, 10)) << text("ActTypeMJLP/numLab");
  server.withWorld([](gameserver::World& w) { w.setRoll([](int bound) { return std::min(6, bound - 1); }); });  // the seventh free slot
  ASSERT_TRUE(press("ActTypeMJLP/btnGetOne"));
  ASSERT_TRUE(until([&] { return compass->rolling(); }, 5));
  ASSERT_TRUE(until([&] { return !compass->rolling() && compass->selector() == 7; }, 15)) << "the selector stopped on " << compass->selector();
  EXPECT_TRUE(host.find("ActTypeMJLP/compass/iSlot7/get")->isVisible());
  EXPECT_EQ(text("ActTypeMJLP/numLab"), "当前魔晶:20");
  ASSERT_TRUE(press("ActTypeMJLP/btnGetOne"));
  ASSERT_TRUE(until([&] { return compass->selector() != 7 && !compass->rolling(); }, 15));
  ASSERT_TRUE(press("ActTypeMJLP/btnGetOne"));
  ASSERT_TRUE(until([&] { return text("ActTypeMJLP/numLab") == "当前魔晶:0" && !compass->rolling(); }, 15));
  tips.clear();
  ASSERT_TRUE(press("ActTypeMJLP/btnGetOne"));
  ASSERT_TRUE(until([&] {
    for (const auto& s : tips.shown())
      if (s.text == "魔晶数量不足") return true;
    return false;
  }, 5));
  EXPECT_EQ(sawClaims(ActivityPages::kCompassEvent, 6), 3u);
}

TEST_F(ActivityPagesRoadTest, OnDayFifteenThePacksSellOutAndTheDailyGiftIsClaimedOnce) {
  ASSERT_NO_FATAL_FAILURE(onServerDay(15));
  ASSERT_NO_FATAL_FAILURE(bootIntoWorld());
  waveAwayOffers();
  server.withWorld([&](gameserver::World& w) { purse.setIngots(w, roadRole, 5000); });

  // The packs of ladder 1: bought six times, then sold out.
  ASSERT_NE(openTab(HD::MOUDLE_CZHD, "SecondWeekActView", 10, "ActTypeMRLB"), nullptr) << "the gift packs did not open";
  const std::string buy = "ActTypeMRLB/stage_list/ladder_1/btn_lq";
  for (int n = 1; n <= 6; ++n) {
    ASSERT_TRUE(until([&] { return text(buy + "/lab") == "购买" && enabled(buy); }, 10)) << "pack " << n;
    ASSERT_TRUE(press(buy));
    ASSERT_TRUE(until([&] { return sawClaims(ActivityPages::kTwhdEvent, 10) == static_cast<size_t>(n); }, 10));
    ASSERT_TRUE(until([&] {
      auto rec = server.module(roadRole, MT::MODULE_TYPE_THIRD_WEEK_EVENT);
      return rec && rec->ints.count(101) && rec->ints.at(101) == n;
    }, 10)) << "pack " << n << " was not sold";
  }
  ASSERT_TRUE(until([&] { return text(buy + "/lab") == "已售罄"; }, 10)) << text(buy + "/lab");
  EXPECT_FALSE(enabled(buy));
  EXPECT_EQ(ingots(), 5000 - (6 + 18 + 30 + 68 + 98 + 128)) << "each pack at its own price";
  EXPECT_EQ(text("ActTypeMRLB/stage_list/ladder_2/btn_lq/lab"), "购买");

  // The week's ladder of recharge days: a paid order makes its first row claimable; the next leads to recharging.
  ASSERT_NE(openTab(HD::MOUDLE_CZHD, "SecondWeekActView", 8, "ActTypeMRCZ"), nullptr) << "the recharge-day ladder did not open";
  ASSERT_TRUE(until([&] { return text("ActTypeMRCZ/stage_list/row_1/btn_lq/btn_lab") == "前往充值"; }, 10));
  ASSERT_TRUE(recharge.credit(roadRole, "o15", 2, 30));
  ASSERT_TRUE(until([&] { return text("ActTypeMRCZ/stage_list/row_1/btn_lq/btn_lab") == "立即领取"; }, 10))
      << text("ActTypeMRCZ/stage_list/row_1/btn_lq/btn_lab");
  EXPECT_EQ(text("ActTypeMRCZ/rcNum"), "累计充值天数:1天");
  EXPECT_EQ(text("ActTypeMRCZ/stage_list/row_2/btn_lq/btn_lab"), "前往充值");
  ASSERT_TRUE(press("ActTypeMRCZ/stage_list/row_1/btn_lq"));
  ASSERT_TRUE(until([&] { return text("ActTypeMRCZ/stage_list/row_3/btn_lq/btn_lab") == "已领取"; }, 10)) << "the row was not claimed";
  EXPECT_FALSE(enabled("ActTypeMRCZ/stage_list/row_3/btn_lq"));
  EXPECT_EQ(sawClaims(ActivityPages::kTwhdEvent, 8), 1u);

  // The daily gift, once.
  ASSERT_NE(openTab(HD::MOUDLE_CZHD, "SecondWeekActView", 7, "ActTypeTTHL"), nullptr) << "the daily gift did not open";
  ASSERT_TRUE(until([&] { return text("ActTypeTTHL/btn_lq/lab") == "领取奖励" && enabled("ActTypeTTHL/btn_lq"); }, 10));
  const int64_t gifts = bag.countOf(roadRole, 3190001);
  ASSERT_TRUE(press("ActTypeTTHL/btn_lq"));
  ASSERT_TRUE(until([&] { return text("ActTypeTTHL/btn_lq/lab") == "已领取"; }, 10));
  EXPECT_FALSE(enabled("ActTypeTTHL/btn_lq"));
  EXPECT_EQ(bag.countOf(roadRole, 3190001), gifts + 1);
  ASSERT_TRUE(press("ActTypeTTHL/btn_lq"));
  EXPECT_EQ(sawClaims(ActivityPages::kTwhdEvent, 7), 1u) << "a claimed gift sends nothing";
}

}  // namespace
