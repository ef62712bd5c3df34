// The boss list page's rules: the level filter and its jump offset (one
// page serves several lists, so the offset follows the list it was fed),
// the states' texts, the entry costs (an unmet cost refuses the challenge
// and names what is missing; the cost line's colour follows it) and the
// entry condition's colour.
#include "qvgame/boss/view/bossPages.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "app/GameMode.h"
#include "core/UI.h"
#include "core/base/EventBus.h"
#include "config/ItemData.h"
#include "config/TaskDungeonBossData.h"
#include "core/managers/ConfigManager.h"
#include "core/managers/ResManager.h"
#include "core/UIUtil.h"
#include "qvgame/bag/BagController.h"
#include "core/RedDot/RedDotConfig.h"
#include "core/utils/Calendar.h"
#include "core/utils/Color.h"
#include "core/utils/Common.h"
#include "core/utils/Time.h"
#include "qvgame/ModuleDefine.h"
#include "core/uiutil/EffectShows.h"
#include "platform/native/AnimationNode.h"
#include "platform/native/FrameAnimationCache.h"
#include "platform/qv/Widgets.h"
#include "qvgame/boss/bossController.h"
#include "qvgame/boss/constData/bossConst.h"
#include "qvgame/boss/view/bossMapPanels.h"
#include "qvgame/boss/view/bossNoticeSet.h"
#include "qvgame/killer/killerController.h"
#include "core/net/NetMessage.h"
#include "core/net/ScriptInit.h"
#include "qvgame/tip/TipController.h"
#include "qvgame/global/model/GameData.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "support/HeadlessHost.h"

namespace {

class bossPagesTest : public testhost::HeadlessTest {
 protected:
  void SetUp() override {
    game = core::create<GameMode>();
    game->init();
    setPlayer(4, 85, 0);
    game::MainPlayData::instance().job = 1;
    game::GameData::instance().openDay = 12;
    game::bossController::clear();
  }
  static void setPlayer(int64_t rebirths, int64_t level, double coins) {
    auto& p = game::MainPlayData::instance();
    p.setAttr("metemLevel", core::Value(rebirths));
    p.setAttr("level", core::Value(level));
    p.setAttr("money", core::Value(coins));
    p.setAttr("moneyBind", core::Value(0));
    p.setAttr("mmlCount", core::Value(100));
  }
  game::bossPageGR* open(const char* name) {
    return dynamic_cast<game::bossPageGR*>(core::UI::instance().open(name).get());
  }
  static game::PageRow row(int conf) {
    game::PageRow r;
    r.uiName = "bossPageGR";
    r.conf = conf;
    return r;
  }
  std::shared_ptr<GameMode> game;
};

// List 200 on day 12 for a player of 4 reincarnations: its first map (bound
// 3000, open until day 8) is outgrown and its third is offered only until day
// 7; list 300's first map (bound 3000, open until day 10) is outgrown too,
// its second (6000) stays.
TEST_F(bossPagesTest, TheJumpOffsetFollowsTheListThePageWasFed) {
  auto* page = open("bossPageGR");
  ASSERT_NE(page, nullptr);
  struct Case {
    int list, startIndex;
    std::vector<int64_t> maps;
    int jump;
    int64_t selectedMap;
  };
  const Case cases[] = {
      {200, 2, {1902}, 2, 1902},
      {1000, 1, {1922}, 1, 1922},  // one page, another list: the offset is this list's
      {300, 2, {1915}, 2, 1915},
      {800, 0, {1905, 1905}, 2, 1905},  // no level filter: the jump is the position itself
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.list);
    page->changPageIndex(row(c.list));
    EXPECT_EQ(page->startIndex(), c.startIndex);
    std::vector<int64_t> maps;
    for (const auto& e : page->entries()) maps.push_back(e.mapId);
    EXPECT_EQ(maps, c.maps);
    EXPECT_EQ(page->selected(), 1);
    page->gotoPage(c.jump);
    ASSERT_GE(page->selected(), 1);
    EXPECT_EQ(page->entries()[static_cast<size_t>(page->selected() - 1)].mapId, c.selectedMap);
  }
  // Fed list 200 again after list 300, the offset is list 200's once more.
  page->changPageIndex(row(200));
  page->gotoPage(2);
  EXPECT_EQ(page->entries()[static_cast<size_t>(page->selected() - 1)].mapId, 1902);
  // Before the maps' last open day nothing is outgrown.
  game::GameData::instance().openDay = 5;
  page->changPageIndex(row(200));
  EXPECT_EQ(page->startIndex(), 1);
  EXPECT_EQ(page->entries().size(), 3u);
}

// Two cross lists name a caption picture under the title; the others hide it.
TEST_F(bossPagesTest, TheCaptionPictureFollowsTheList) {
  auto* page = open("bossPageGR");
  ASSERT_NE(page, nullptr);
  qv::Widget* caption = page->widget("kfdestImg");
  ASSERT_NE(caption, nullptr);
  const std::pair<int, const char*> cases[] = {
      {1200, "text_bossdlwgs.png"}, {200, nullptr}, {1500, "text_bosslxhmml.png"}, {1100, nullptr}};
  for (const auto& [list, picture] : cases) {
    SCOPED_TRACE(list);
    page->changPageIndex(row(list));
    EXPECT_EQ(caption->isVisible(), picture != nullptr);
    if (picture) EXPECT_EQ(caption->getPicture(), picture);
  }
}

// The personal bosses' page targets the first boss that is met and stands:
// killed and respawning ones are passed over; with none standing the
// challenge is disabled; a tapped row chooses nothing.
TEST_F(bossPagesTest, ThePersonalBossPageTargetsTheFirstStandingBoss) {
  auto* page = dynamic_cast<game::bossPageZS*>(core::UI::instance().open("bossPageZS").get());
  ASSERT_NE(page, nullptr);
  game::PageRow r = row(100);
  r.uiName = "bossPageZS";
  page->changPageIndex(r);
  const auto& entries = page->entries();
  ASSERT_GE(entries.size(), 2u);
  for (const auto& e : entries) ASSERT_TRUE(game::bossConst::getNeedLevelOf(e.mapId, e.bossId).met) << e.bossId;
  struct Case {
    const char* what;
    std::vector<int64_t> states;
    int target;
  };
  const int64_t later = game::bossController::now() + 600;
  const Case cases[] = {
      {"the first killed", {1, 0}, 2},
      {"the first respawning", {later, 0}, 2},
      {"both standing", {0, 0}, 1},
      {"none standing", {1, later}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (size_t i = 0; i < c.states.size(); ++i) game::bossController::setBossState(entries[i].bossId, c.states[i]);
    core::EventBus::instance().dispatchEvent(core::Event::Battle_BossFrush, core::Value());
    EXPECT_EQ(page->target(), c.target);
    EXPECT_EQ(page->widget("gotoBtn")->isEnabled(), c.target > 0);
    if (c.target > 0) EXPECT_EQ(page->selected(), c.target) << "the details show the target";
  }
  // The awards preview the second boss of the list, whichever is the target.
  const core::Value drops = ConfigManager::getDropShowData(core::Value(static_cast<long long>(entries[1].bossId))).get("drop_show_item");
  ASSERT_GT(drops.size(), 0u);
  page->changPageIndex(r);
  for (const std::vector<int64_t>& states : {std::vector<int64_t>{0, 0}, std::vector<int64_t>{1, 0}}) {
    for (size_t i = 0; i < states.size(); ++i) game::bossController::setBossState(entries[i].bossId, states[i]);
    core::EventBus::instance().dispatchEvent(core::Event::Battle_BossFrush, core::Value());
    for (int k = 1; k <= 6 && static_cast<size_t>(k) <= drops.size(); ++k) {
      SCOPED_TRACE(k);
      int64_t type = drops.get(static_cast<int64_t>(k)).asInt();
      if (ConfigManager::getItemData(core::Value(static_cast<long long>(type))).get("prof_require").asInt() != 0)
        type = game::BagController::getMainPlayerEquip(type);
      EXPECT_EQ(page->widget("item" + std::to_string(k))->getChild("icon")->getPicture(), core::UIUtil::getItemIcon(type))
          << "target " << page->target();
    }
  }
  // A tapped row chooses nothing.
  game::bossController::setBossState(entries[0].bossId, 0);
  core::EventBus::instance().dispatchEvent(core::Event::Battle_BossFrush, core::Value());
  qv::Widget* second = page->widget("entry2");
  ASSERT_NE(second, nullptr);
  host.tapAt(second->convertToWorldSpace(engine::Vec2(second->getWidth() / 2, second->getHeight() / 2)));
  EXPECT_EQ(page->selected(), 1);
  EXPECT_EQ(page->widget("s_dest")->getText(), core::Common::lang(170));
  // Each row carries its boss's head; no boss of the table asks a card or a plan.
  for (size_t i = 0; i < entries.size() && i < 8; ++i) {
    qv::Widget* w = page->widget("entry" + std::to_string(i + 1));
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->getChild("head")->getPicture(), game::bossPageZZ::headPicture(entries[i].bossId));
    EXPECT_FALSE(w->getChild("tag")->isVisible());
  }
  // Below a boss's condition its head greys and the condition reads in red.
  setPlayer(0, 1, 0);
  ASSERT_FALSE(game::bossConst::getNeedLevelOf(entries[0].mapId, entries[0].bossId).met);
  core::EventBus::instance().dispatchEvent(core::Event::Battle_BossFrush, core::Value());
  qv::Widget* first = page->widget("entry1");
  EXPECT_FALSE(first->getChild("head")->isEnabled());
  EXPECT_NE(first->getChild("time")->getText().find("<font color='#ff0000'>"), std::string::npos) << first->getChild("time")->getText();
  EXPECT_NE(first->getChild("time")->getText().find("开启"), std::string::npos);
  core::UI::instance().close("bossPageZS");
}

// A boss asking a card shows the card's tag; one asking a plan only, the
// plan's (after the two cards'); one asking neither, none.
// The god domain's map follows the cross-server merge count: the listed
// place nearest below it, across gaps; the first place before any merge.
TEST(bossShenYuMap, TheMapIsTheListedPlaceNearestBelowTheMergeCount) {
  core::Value three = core::Value::table();
  core::Value gaps = core::Value::table();
  for (int64_t i = 1; i <= 3; ++i) three.set(core::Key(i), core::Value(static_cast<long long>(1130 + i)));
  gaps.set(core::Key(int64_t{1}), core::Value(1131));
  gaps.set(core::Key(int64_t{4}), core::Value(1134));
  struct Case {
    const core::Value* list;
    int64_t mergeCount, map;
  };
  for (const Case& c : {Case{&three, 5, 1133}, Case{&three, 2, 1132}, Case{&three, 0, 1131}, Case{&gaps, 3, 1131},
                        Case{&gaps, 4, 1134}, Case{&gaps, INT64_MAX, 1134}}) {
    SCOPED_TRACE(c.mergeCount);
    EXPECT_EQ(game::bossController::shenYuMapFor(*c.list, c.mergeCount), c.map);
  }
  EXPECT_EQ(game::bossController::shenYuMapFor(core::Value::table(), 3), 0) << "an empty list names no map";
}

// The forbidden-land boss stands again on the weekly schedule's next moment:
// the first row from today on still ahead, else the first row next week; a
// standing boss has no refresh time.
TEST(bossXueYuTime, TheNextRefreshIsTheSchedulesNextMomentAhead) {
  const core::Value rows = core::Value::table(
      {{core::Key(int64_t{1}), core::Value::table({{"wDay", core::Value(3)}, {"gen_time", core::Value("20:00")}})},
       {core::Key(int64_t{2}), core::Value::table({{"wDay", core::Value(6)}, {"gen_time", core::Value("08:30")}})}});
  constexpr int64_t day0 = 1'000'000'000 / 86400 * 86400, hour = 3600, day = 86400;
  struct Case {
    int weekday;
    int64_t now, want;
    const char* why;
  } cases[] = {
      {1, day0 + 10 * hour, day0 + 2 * day + 20 * hour, "Monday: Wednesday's"},
      {3, day0 + 19 * hour, day0 + 20 * hour, "Wednesday before the hour: today's"},
      {3, day0 + 20 * hour, day0 + 3 * day + 8 * hour + 30 * 60, "at the hour it is past: Saturday's"},
      {6, day0 + 9 * hour, day0 + 4 * day + 20 * hour, "Saturday after the last: next Wednesday"},
      {7, day0, day0 + 3 * day + 20 * hour, "Sunday: next Wednesday"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    EXPECT_EQ(game::bossController::nextRefresh(rows, c.now, c.weekday, day0), c.want);
  }
  EXPECT_EQ(game::bossController::nextRefresh(core::Value::table(), day0, 1, day0), 0) << "no schedule";
  game::bossController::setBossState(4242, 0);
  EXPECT_EQ(game::bossController::getXueYuBossTime(4242), 0) << "standing";
  game::bossController::clear();
}

TEST(bossPageZSTags, TheTagNamesTheCardElseThePlan) {
  EXPECT_EQ(game::bossPageZS::tagPicture(0, 0), "");
  EXPECT_EQ(game::bossPageZS::tagPicture(1, 0), "boss_tag1.png");
  EXPECT_EQ(game::bossPageZS::tagPicture(2, 3), "boss_tag2.png");
  EXPECT_EQ(game::bossPageZS::tagPicture(0, 1), "boss_tag3.png");
  EXPECT_EQ(game::bossPageZS::tagPicture(0, 3), "boss_tag5.png");
}

// The dragon hill's list: the challenge remembers the chosen map for the
// list's NPC, whose entry window then preselects it.
TEST_F(bossPagesTest, TheDragonHillListsChallengeRemembersTheMapForItsNpc) {
  auto* page = open("bossPageGR");
  ASSERT_NE(page, nullptr);
  page->changPageIndex(row(2000));
  ASSERT_FALSE(page->entries().empty());
  const auto e = page->entries()[0];
  ASSERT_TRUE(game::bossConst::getNeedLevelOf(e.mapId, e.bossId).met);
  ASSERT_GT(e.npcId, 0);
  game::bossController::setBossEnter(e.npcId, 0);
  page->challenge();
  EXPECT_EQ(game::bossController::getBossEnter(e.npcId), e.mapId);
  core::UI::instance().close("bossPageGR");
}

TEST_F(bossPagesTest, StateTextsFromTheServersStamps) {
  const int64_t now = 1000;
  struct Case {
    int64_t state;
    const char* shown;
    bool ready;
  } cases[] = {{0, "已刷新", true},        {1, "已击杀", false},   {2, "未刷新", false},
               {now + 90, "00:01:30", false}, {now - 1, "已刷新", true}};
  for (const Case& c : cases) {
    bool ready = !c.ready;
    EXPECT_NE(game::bossPageGR::stateText(c.state, now, &ready).find(c.shown), std::string::npos) << c.state;
    EXPECT_EQ(ready, c.ready) << c.state;
  }
  // The forbidden-land boss stands again weekly: its time left counts days.
  const int64_t at = static_cast<int64_t>(game::GameData::instance().getServerTime());
  struct Weekly {
    int64_t state;
    const char* shown;
  } weekly[] = {{at + 26 * 3600, "01天02时00分00秒"}, {at + 3600, "01时00分00秒"}, {0, "已刷新"}, {at - 1, "已刷新"}};
  for (const Weekly& w : weekly)
    EXPECT_NE(game::bossBasePageJD::weeklyText(w.state, at).find(w.shown), std::string::npos)
        << w.state - at << ": " << game::bossBasePageJD::weeklyText(w.state, at);
  // Its description is its row's text, or text 181 for a row without one.
  auto* jd = dynamic_cast<game::bossBasePageJD*>(open("bossBasePageJD"));
  ASSERT_NE(jd, nullptr);
  game::PageRow r = row(1400);
  for (int64_t text : {183, 0}) {
    r.lang = static_cast<int>(text);
    jd->changPageIndex(r);
    EXPECT_EQ(jd->widget("s_dest")->getText(), core::Common::lang(text ? text : 181)) << text;
  }
  EXPECT_FALSE(jd->widget("s_dest")->getText().empty());
}

// List 200's second map asks 2 tokens and 50000 coins: the line colours what
// is short; the temple floors' cost check refuses with why, the list page's
// challenge leaves it to the server.
TEST_F(bossPagesTest, AnUnmetCostColoursItsLineAndOnlyTheFloorsCheckRefuses) {
  auto* page = open("bossPageGR");
  ASSERT_NE(page, nullptr);
  struct Case {
    const char* what;
    int64_t tokens;
    double coins;
    bool enterable;
    const char* tip;
  } cases[] = {
      {"both met", 100, 60000, true, nullptr},
      {"too few tokens", 1, 60000, false, "灭魔令不足"},
      {"too few coins", 100, 100, false, "金币不足"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    setPlayer(4, 85, c.coins);
    game::MainPlayData::instance().setAttr("mmlCount", core::Value(c.tokens));
    page->changPageIndex(row(200));
    page->select(1);
    ASSERT_EQ(page->entries()[0].mapId, 1902);
    const std::string line = page->widget("needValue")->getText();
    EXPECT_NE(line.find(c.tokens >= 2 ? "#00ff00" : "#ff0000"), std::string::npos) << line;
    EXPECT_EQ(page->costMet(page->entries()[0]), c.enterable);
    if (c.tip) {
      EXPECT_TRUE(host.hasLog(c.tip));
    }
  }
  // The list page's own challenge asks no cost: the server judges it.
  setPlayer(4, 85, 100);
  game::MainPlayData::instance().setAttr("mmlCount", core::Value(int64_t{1}));
  page->changPageIndex(row(200));
  page->select(1);
  const size_t tipsBefore = game::TipController::instance().tips().size();
  page->challenge();
  EXPECT_EQ(game::TipController::instance().tips().size(), tipsBefore) << "no refusal of the page's own";
  // A coin-and-item cost is affordable only when both are held.
  const core::Value both = core::Value::table(
      {{"req_itemtype", core::Value(5190002)}, {"req_itemtype_num", core::Value(1)}, {"req_money", core::Value(10)}});
  EXPECT_FALSE(game::bossConst::getNeedItem(both, [](int64_t) { return 0; }, 100).enough);
  EXPECT_FALSE(game::bossConst::getNeedItem(both, [](int64_t) { return 1; }, 5).enough);
  EXPECT_TRUE(game::bossConst::getNeedItem(both, [](int64_t) { return 1; }, 10).enough);
  EXPECT_TRUE(game::bossConst::getNeedItem(both, [](int64_t) { return 0; }, 0, 200, 100).enough) << "waived";
}

// The dragon-hill lists check the map's entry item alone: short of it, its
// tips open and the challenge stops; a map without one passes, coins or not.
TEST_F(bossPagesTest, TheDragonHillCheckStopsOnlyForAMissingEntryItem) {
  auto* page = open("bossPageGR");
  ASSERT_NE(page, nullptr);
  setPlayer(4, 85, 100);
  game::bossPageGR::Entry itemMap;
  itemMap.mapId = 1926;  // two of item 5022005
  EXPECT_FALSE(page->entryItemHeld(itemMap));
  ASSERT_NE(game::TipController::instance().itemTipWindow(), nullptr);
  EXPECT_EQ(game::TipController::instance().itemTipWindow()->item_type, 5022005);
  game::bossPageGR::Entry coinMap;
  coinMap.mapId = 1902;  // coins and tokens, no item
  EXPECT_TRUE(page->entryItemHeld(coinMap));
}

// The temple floors: a floor whose condition fails stays selectable and its
// challenge tells why, sending nothing.
TEST_F(bossPagesTest, ATempleFloorsChallengeTellsWhyItIsRefused) {
  auto* page = open("bossPageSD");
  ASSERT_NE(page, nullptr);
  setPlayer(0, 85, 0);
  page->changPageIndex(row(500));
  ASSERT_FALSE(page->entries().empty());
  ASSERT_EQ(page->entries()[0].mapId, 1917);
  page->select(1);
  page->challenge();
  EXPECT_TRUE(host.hasLog("VIP等级不足，无法进入"));
  EXPECT_TRUE(core::UI::instance().isOpened("bossPageSD")) << "nothing entered";
  page->changPageIndex(row(400));
  ASSERT_EQ(page->entries()[0].mapId, 1906);
  page->select(1);
  page->challenge();
  EXPECT_TRUE(host.hasLog("等级需求："));
  // A floating tip is plain text: the level it asks for, without colour tags.
  const auto& shown = game::TipController::instance().shown();
  ASSERT_FALSE(shown.empty());
  EXPECT_EQ(shown.back().text.rfind("等级需求：", 0), 0u);
  EXPECT_EQ(shown.back().text.find('<'), std::string::npos) << shown.back().text;
}

TEST_F(bossPagesTest, TheVipTextShowsTheVipCheckWhileMetNeedsTheLevelToo) {
  const core::Value vipMap = core::Value::table(
      {{"type", core::Value(4)}, {"req_level", core::Value(80)}, {"min_condition", core::Value(3)}});
  struct Case {
    int64_t level, vip;
    bool met, green;
  } cases[] = {{85, 3, true, true}, {85, 2, false, false}, {70, 3, false, true}};
  for (const Case& c : cases) {
    const auto need = game::bossConst::getNeedLevel(vipMap, c.level, c.vip);
    EXPECT_EQ(need.met, c.met) << c.level << " " << c.vip;
    EXPECT_EQ(need.plain, "vip3");
    EXPECT_NE(need.coloured.find(c.green ? "#00ff00" : "#ff0000"), std::string::npos) << c.level << " " << c.vip;
  }
  EXPECT_EQ(game::bossConst::levelText(3000), "3转");
  EXPECT_EQ(game::bossConst::levelText(80), "80级");
}

// A figure in a window is the model's standing frames facing the viewer,
// as the model's frame row gives them; a second figure replaces the first.
TEST_F(bossPagesTest, AModelInAWidgetIsItsStandingFigure) {
  auto& frames = ResManager::sources().getFrame;
  const auto saved = frames;
  frames = [](int64_t id) {
    if (id != 5001005) return core::Value();
    // Up first, down last: a window shows the figure's face, not its back.
    core::Value stand = core::Value::table({{"dir_1", core::Value::array({core::Value(1), core::Value(4)})},
                                            {"dir_5", core::Value::array({core::Value(17), core::Value(20)})},
                                            {"delay", core::Value(0.2)}});
    return core::Value::table({{"scale", core::Value(100)}, {"frame", core::Value::table({{"stand", stand}})}});
  };
  auto* holder = qv::Widget::create("holder");
  holder->setSize(200, 200);
  EXPECT_NE(core::EffectShows::addModelInWidget(holder, 5001005), nullptr);
  engine::Node* shown = core::EffectShows::addModelInWidget(holder, 5001005, 0, -60);
  ASSERT_NE(shown, nullptr);
  auto* anim = dynamic_cast<AnimationNode*>(shown);
  ASSERT_TRUE(anim && anim->getAnimationSet());
  EXPECT_EQ(anim->getAnimationSet()->getRecipe().ranges, (std::vector<int>{17, 20})) << "the figure faces the viewer";
  int figures = 0;
  for (engine::Node* c : holder->getChildren()) figures += c->getName() == "model";
  EXPECT_EQ(figures, 1);
  EXPECT_EQ(core::EffectShows::addModelInWidget(holder, 424242), nullptr) << "a model without frames";
  frames = saved;
  holder->destroy();
}

// The experience-boss, rune-boss and cursed-land tabs' badges: each lights
// only while its own record leaves the player something to do.
TEST_F(bossPagesTest, TheBossTabsBadgesFollowTheirRecords) {
  if (!game::bossController::instance()) game->initController(game::ModuleId::boss);
  auto badge = [](const char* name) {
    const core::RedDotPredicate p = core::CheckFunction::find(name);
    return p ? p().value_or(false) : false;
  };
  auto& player = game::MainPlayData::instance();
  constexpr int kExp = GameConsts::MODULE_TYPE::MODULE_TYPE_EXP_BOSS;
  const int64_t now = game::bossController::now();
  struct Case {
    const char* what;
    int64_t used, waitUntil, tokens;
    bool lit;
  } cases[] = {
      {"challenges left, no wait, tokens", 1, 0, 5, true},
      {"the day's three used", 3, 0, 5, false},
      {"still waiting after the last", 0, now + 60, 5, false},
      {"no token for the map", 0, 0, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    player.setLocalModuleInfo(kExp, 1, core::Value(c.used));
    player.setLocalModuleInfo(kExp, 3, core::Value(c.waitUntil));
    player.setAttr("mmlCount", core::Value(c.tokens));
    EXPECT_EQ(badge("check_boss_exp"), c.lit);
  }

  // The rune boss: one entry a day; the ring dungeon's day record carries the day of its entry.
  constexpr int kRing = GameConsts::MODULE_TYPE::MODULE_TYPE_SPECIAL_RING_FB;
  const core::calendar::Fields f = core::calendar::fieldsAtOffset(static_cast<double>(game::bossController::now()), 8 * 3600);
  const int64_t today = f.year * 10000LL + f.month * 100 + f.day;
  ASSERT_TRUE(core::Time::IsSameDate2(today));
  player.setLocalModuleInfo(kRing, 0, core::Value(int64_t{20000101}));
  EXPECT_EQ(game::bossPageRing::entriesLeft(), 1);
  EXPECT_TRUE(badge("check_boss_rune"));
  player.setLocalModuleInfo(kRing, 0, core::Value(today));
  EXPECT_EQ(game::bossPageRing::entriesLeft(), 0);
  EXPECT_FALSE(badge("check_boss_rune"));

  // The rune page: the boss, the rings it offers and the entry left; with
  // none left the challenge says so and goes nowhere.
  player.setLocalModuleInfo(kRing, 0, core::Value(int64_t{20000101}));
  auto* ring = dynamic_cast<game::bossPageRing*>(core::UI::instance().open("bossPageRing").get());
  ASSERT_NE(ring, nullptr);
  EXPECT_NE(ring->widget("needLevel")->getText().find("剩余次数：<font color='#00ff00'>1"), std::string::npos)
      << ring->widget("needLevel")->getText();
  EXPECT_FALSE(ring->widget("bossName")->getText().empty());
  for (int k = 1; k <= game::bossPageGR::kDrops; ++k)
    EXPECT_EQ(ring->widget("item" + std::to_string(k))->getChild("icon")->isVisible(), k <= 3) << k;
  EXPECT_FALSE(ring->widget("entry1")->isVisible());
  core::UI::instance().close("bossPageRing");
  player.setLocalModuleInfo(kRing, 0, core::Value(today));
  ring = dynamic_cast<game::bossPageRing*>(core::UI::instance().open("bossPageRing").get());
  ASSERT_NE(ring, nullptr);
  EXPECT_NE(ring->widget("needLevel")->getText().find("#ff0000'>0"), std::string::npos);
  ring->challenge();
  EXPECT_TRUE(host.hasLog("次数不足"));
  core::UI::instance().close("bossPageRing");

  // The cursed land: a full curse keeps the badge off whatever stands.
  player.setLocalModuleInfo(GameConsts::MODULE_TYPE::MODULE_TYPE_BIND_MAP_BOSS, 1, core::Value(100));
  EXPECT_FALSE(badge("check_boss_cursed"));
}

// An entry item's cost line links to where the item is got: tapping the
// link opens those tips for the item's jump row; a link without one opens
// nothing. A map asking tokens shows no link.
TEST_F(bossPagesTest, TheCostLinesLinkOpensWhereTheItemIsGot) {
  auto* page = open("bossPageGR");
  ASSERT_NE(page, nullptr);
  setPlayer(0, 85, 0);  // no reincarnation: the list's maps are not outgrown
  page->changPageIndex(row(2300));
  ASSERT_FALSE(page->entries().empty());
  ASSERT_EQ(page->entries()[0].mapId, 1926);
  page->select(1);
  const std::string line = page->widget("needValue")->getText();
  EXPECT_NE(line.find("获取途径"), std::string::npos) << line;
  EXPECT_NE(line.find("value=5022005"), std::string::npos) << line;
  auto& tips = game::TipController::instance();
  tips.closeGetWay();
  struct Case {
    const char* value;
    int64_t jump;  // 0: nothing opens
  } cases[] = {{"5022005", 104}, {"4190001", 0}, {"", 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    tips.closeGetWay();
    page->onCostLink(c.value);
    if (c.jump) {
      ASSERT_NE(tips.getWayWindow(), nullptr);
      EXPECT_EQ(tips.getWayWindow()->id, c.jump);
    } else {
      EXPECT_EQ(tips.getWayWindow(), nullptr);
    }
  }
  page->changPageIndex(row(200));
  page->select(1);
  EXPECT_EQ(page->widget("needValue")->getText().find("获取途径"), std::string::npos) << "a token cost has no link";
}

// The notice settings tick the bosses whose pop-up is on and list each boss once.
TEST_F(bossPagesTest, TheNoticeSettingsTickTheBossesWhosePopUpIsOn) {
  const std::vector<int64_t> bosses = game::bossNoticeSet::bossesOf(800);
  ASSERT_FALSE(bosses.empty());
  for (size_t i = 0; i < bosses.size(); ++i)
    for (size_t j = i + 1; j < bosses.size(); ++j) EXPECT_NE(bosses[i], bosses[j]);
  game::MainPlayData::instance().setLocalModuleInfo(GameConsts::MODULE_TYPE::MODULE_TYPE_BOSS_NOTICE, bosses[0],
                                                    core::Value(1));
  EXPECT_FALSE(game::bossNoticeSet::noticeOn(bosses[0]));
  game::bossController::showSetBoss(800);
  auto* win = dynamic_cast<game::bossNoticeSet*>(core::UI::instance().getOpenedUI("bossNoticeSet"));
  ASSERT_NE(win, nullptr);
  auto* first = dynamic_cast<qv::Checkbox*>(win->widget("row1")->getChild("cb"));
  ASSERT_NE(first, nullptr);
  EXPECT_FALSE(first->isChecked()) << "a muted boss";
  if (bosses.size() > 1) {
    EXPECT_TRUE(dynamic_cast<qv::Checkbox*>(win->widget("row2")->getChild("cb"))->isChecked());
  }
  EXPECT_FALSE(win->widget("row" + std::to_string(bosses.size() + 1))->isVisible());
  core::UI::instance().close("bossNoticeSet");
}

}  // namespace

namespace {

// The field list's map asks for level 80: below it the entry's name and level
// are grey and its time names the condition; reached, they take the entry's
// own colours again and the time turns to the boss's state.
TEST_F(bossPagesTest, AnEntryNotYetOpenIsGreyAndTakesItsColoursBackOnceOpen) {
  auto* page = open("bossPageGR");
  ASSERT_NE(page, nullptr);
  qv::Widget* entry = page->widget("entry1");
  ASSERT_NE(entry, nullptr);
  const qv::ColourValue skinName = entry->getChild("name")->getTextColour();
  const qv::ColourValue skinLevel = entry->getChild("level")->getTextColour();
  const qv::ColourValue grey = qv::ColourValue::fromBytes(0x88, 0x88, 0x88);
  ASSERT_NE(skinName.toHex(), grey.toHex()) << "the skin's own colour is not grey";
  struct Case {
    int64_t level;
    bool open;
  } cases[] = {{50, false}, {85, true}, {50, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    setPlayer(0, c.level, 0);
    page->changPageIndex(row(game::bossConst::LIST_FIELD));
    ASSERT_FALSE(page->entries().empty());
    EXPECT_EQ(entry->getChild("name")->getTextColour().toHex(), c.open ? skinName.toHex() : grey.toHex());
    EXPECT_EQ(entry->getChild("level")->getTextColour().toHex(), c.open ? skinLevel.toHex() : grey.toHex());
    const std::string time = entry->getChild("time")->getText();
    EXPECT_EQ(time.find("开启") != std::string::npos, !c.open) << time;
    EXPECT_EQ(page->widget("gotoBtn")->isEnabled(), c.open);
  }
}

}  // namespace

// The temple: one entry a floor, its bosses by hundred levels with how many
// stand; the floor first selected is the highest the player's measure
// reaches (reincarnations, the VIP level in the VIP temple); the notice
// settings list the selected floor's bosses.
TEST_F(bossPagesTest, ATempleShowsItsFloorsByBandAndOpensOnTheFloorThePlayerReaches) {
  struct Rule {
    std::vector<int64_t> conditions;
    int64_t measure;
    int floor;
  } rules[] = {{{0, 2, 4, 6, 8}, 4, 3}, {{5, 6}, 1, 1}, {{0, 2}, 9, 2}, {{0, 2, 4}, 2, 2}};
  for (const Rule& r : rules) EXPECT_EQ(game::bossPageSD::defaultFloor(r.conditions, r.measure), r.floor) << r.measure;

  auto* page = dynamic_cast<game::bossPageSD*>(open("bossPageSD"));
  ASSERT_NE(page, nullptr);
  struct Case {
    int list;
    int64_t rebirths, vip, openDay;
    size_t floors;
    int selected;
  } cases[] = {
      {400, 4, 0, 12, 6, 4},  // 1-6转 floors: the fifth asks for more than 4转
      {400, 4, 0, 3, 3, 3},   // floors 4-6 not yet open on day 3
      {400, 0, 0, 12, 6, 1},
      {500, 0, 3, 12, 3, 2},  // VIP 3 reaches the second floor (VIP 3), not the third (VIP 5)
  };
  for (const Case& c : cases) {
    setPlayer(c.rebirths, 85, 0);
    game::MainPlayData::instance().setAttr("vipLevel", core::Value(c.vip));
    game::GameData::instance().openDay = c.openDay;
    page->changPageIndex(row(c.list));
    EXPECT_EQ(page->entries().size(), c.floors) << c.list << " day " << c.openDay;
    EXPECT_EQ(page->selected(), c.selected) << c.list << " " << c.rebirths << " " << c.vip;
  }
  // The ice-fire temple's first floor opens on day 3: before, the page says so
  // rather than standing empty.
  game::GameData::instance().openDay = 1;
  page->changPageIndex(row(900));
  EXPECT_TRUE(page->entries().empty());
  EXPECT_TRUE(page->widget("needLevel")->isVisible());
  EXPECT_EQ(page->widget("needLevel")->getText(), "开服第3天开放");
  EXPECT_FALSE(page->widget("bossName")->isVisible());
  game::GameData::instance().openDay = 12;
  page->changPageIndex(row(900));
  EXPECT_FALSE(page->entries().empty());
  EXPECT_NE(page->widget("needLevel")->getText(), "开服第3天开放");
  // The VIP temple's third floor holds two bosses of levels 110 and 120: one band.
  game::bossController::setBossState(9190563, 0);
  game::bossController::setBossState(9190564, 1);
  page->changPageIndex(row(500));
  ASSERT_EQ(page->floorBosses().size(), 3u);
  const auto bands = game::bossPageSD::bandsOf(page->floorBosses()[2]);
  ASSERT_EQ(bands.size(), 1u);
  EXPECT_EQ(bands[0].start, 100);
  EXPECT_EQ(bands[0].bosses, 2);
  EXPECT_EQ(bands[0].ready, 1);
  const std::string line = page->widget("entry3")->getChild("time")->getText();
  EXPECT_NE(line.find("100级boss(1)"), std::string::npos) << line;
  EXPECT_NE(line.find("#00ff00"), std::string::npos) << "a band with a boss standing is green: " << line;
  // With both down the band reads 0 in grey, not in the red of a refusal.
  game::bossController::setBossState(9190564, 2);
  game::bossController::setBossState(9190563, 2);
  page->changPageIndex(row(500));
  const std::string down = page->widget("entry3")->getChild("time")->getText();
  EXPECT_NE(down.find("100级boss(0)"), std::string::npos) << down;
  EXPECT_NE(down.find("#a0a0a0"), std::string::npos) << down;
  EXPECT_EQ(down.find("#ff0000"), std::string::npos) << down;
  // Every temple floor's boss shows what it drops on the six award tiles.
  for (int list : {400, 500, 900}) {
    page->changPageIndex(row(list));
    for (int floor = 1; floor <= static_cast<int>(page->entries().size()); ++floor) {
      page->select(floor);
      for (int k = 1; k <= 6; ++k)
        EXPECT_FALSE(page->widget("item" + std::to_string(k))->getChild("icon")->getPicture().empty())
            << list << " floor " << floor << " tile " << k;
    }
  }
  page->changPageIndex(row(500));
  EXPECT_EQ(page->widget("entry3")->getChild("name")->getText(), "金殿三层");
  EXPECT_EQ(page->widget("entry3")->getChild("title")->getPicture(), "ceng_boos3.png");
  page->select(3);
  ASSERT_TRUE(host.click("notice_set_text"));
  auto* set = dynamic_cast<game::bossNoticeSet*>(core::UI::instance().getOpenedUI("bossNoticeSet"));
  ASSERT_NE(set, nullptr) << "the notice settings open";
  EXPECT_EQ(set->bosses(), (std::vector<int64_t>{9190563, 9190564})) << "the floor's bosses, not the temple's none";
}

// The cursed land shows one floor at a time: the arrows turn the floors and
// stop at the ends; the header asks for the floor's kill-god stage (its
// level's tens, rounded up) in green once reached; today's curse fills the
// bar at 100 and, full, refuses the challenge.
TEST_F(bossPagesTest, TheCursedLandTurnsItsFloorsAndJudgesTheFloorInView) {
  EXPECT_EQ(game::bossPageZZ::stageOf(621), 1);  // 10
  EXPECT_EQ(game::bossPageZZ::stageOf(622), 4);  // 31
  struct Refusal {
    int64_t map, killGod, curse;
    const char* why;
  } refusals[] = {{621, 20, 40, ""},
                  {622, 20, 40, "杀神等级不足"},
                  {622, 20, 120, "杀神等级不足"},  // the stage is told first
                  {621, 20, 100, "今日诅咒值过高，请明天再来"}};
  for (const Refusal& r : refusals) EXPECT_EQ(game::bossPageZZ::refusal(r.map, r.killGod, r.curse), r.why) << r.map;

  auto* page = dynamic_cast<game::bossPageZZ*>(open("bossPageZZ"));
  ASSERT_NE(page, nullptr);
  auto& player = game::MainPlayData::instance();
  player.job = 2;
  player.setLocalModuleInfo(GameConsts::MODULE_TYPE::MODULE_TYPE_BIND_MAP_BOSS, 1, core::Value(40));
  page->changPageIndex(row(1700));
  // The awards: the first floor's first boss's, a profession's item as the
  // player's own profession wears it, whichever floor is in view.
  const auto award = [&](int k) { return page->widget("item" + std::to_string(k))->getChild("icon")->getPicture(); };
  const std::string firstFloorsAward = core::UIUtil::getItemIcon(1001054);
  EXPECT_EQ(award(1), firstFloorsAward);
  EXPECT_EQ(award(2), core::UIUtil::getItemIcon(4010002));
  ASSERT_EQ(page->floors().size(), 2u) << "floors 1701 and 1702";
  EXPECT_EQ(page->floor(), 1);
  ASSERT_EQ(page->entries().size(), 1u);
  EXPECT_EQ(page->entries()[0].mapId, 621);
  EXPECT_TRUE(page->widget("entry1")->isVisible());
  for (int cell = 2; cell <= game::bossPageZZ::kFloorBosses; ++cell)
    EXPECT_FALSE(page->widget("entry" + std::to_string(cell))->isVisible()) << "a floor of one boss hides cell " << cell;
  const auto header = [&] { return page->widget("s_need")->getText(); };
  EXPECT_NE(header().find("杀神需求："), std::string::npos);
  EXPECT_NE(header().find("1阶"), std::string::npos) << header();
  EXPECT_NE(header().find("#ff0000"), std::string::npos) << "no kill-god level is below floor 1's: " << header();
  EXPECT_EQ(page->widget("s_proValue")->getText(), "40/100");
  EXPECT_FALSE(page->widget("leftBtn")->isEnabled());

  page->turnTo(page->floor() + 1);
  EXPECT_EQ(page->floor(), 2);
  EXPECT_EQ(page->entries()[0].mapId, 622);
  EXPECT_NE(header().find("4阶"), std::string::npos) << header();
  EXPECT_EQ(page->widget("s_mapNameImg")->getPicture(), "zz_ceng_boss2.png");
  EXPECT_EQ(award(1), firstFloorsAward) << "the awards stay the first floor's";
  // Below the floor's stage the time text says when it opens, in red.
  const std::string opens = page->widget("entry1")->getChild("time")->getText();
  EXPECT_NE(opens.find("开启"), std::string::npos) << opens;
  EXPECT_NE(opens.find("#ff0000"), std::string::npos) << opens;
  // A boss without a head number shows head 102's picture, greyed below the floor's stage.
  qv::Widget* head = page->widget("entry1")->getChild("head");
  EXPECT_EQ(head->getPicture(), "ui/bossHead/1_2_head.png");
  EXPECT_FALSE(head->isEnabled());
  page->turnTo(page->floor() + 1);
  EXPECT_EQ(page->floor(), 2) << "the last floor stays";
  EXPECT_FALSE(page->widget("rightBtn")->isEnabled());
  page->challenge();
  EXPECT_TRUE(host.hasLog("杀神等级不足"));
  EXPECT_TRUE(core::UI::instance().isOpened("bossPageZZ")) << "nothing entered";

  player.setLocalModuleInfo(GameConsts::MODULE_TYPE::MODULE_TYPE_BIND_MAP_BOSS, 1, core::Value(120));
  page->changPageIndex(row(1700));
  EXPECT_EQ(page->floor(), 2) << "a feeding keeps the floor in view";
  EXPECT_EQ(award(1), firstFloorsAward) << "fed on floor 2, the awards are the first floor's";
  EXPECT_EQ(page->widget("s_proValue")->getText(), "120/100");
  EXPECT_DOUBLE_EQ(dynamic_cast<qv::ProgressBar*>(page->widget("s_pro"))->getPercent(), 100.0);
}

// A finger drawn across the cursed land's grid turns one floor a stroke,
// leftwards to the next and rightwards back, from the grid or from a tile,
// within the floors there are; a short or upright stroke turns none.
TEST_F(bossPagesTest, TheCursedLandsGridTurnsAFloorASwipe) {
  auto* page = dynamic_cast<game::bossPageZZ*>(open("bossPageZZ"));
  ASSERT_NE(page, nullptr);
  page->changPageIndex(row(1700));
  ASSERT_EQ(page->floors().size(), 2u);
  ASSERT_EQ(page->floor(), 1);
  struct Stroke {
    const char* what;
    const char* from;
    float dx, dy;
    int floor;
  } strokes[] = {{"too short", "bossList", -40, 0, 1},
                 {"upright", "bossList", -80, -200, 1},
                 {"leftwards", "bossList", -300, 0, 2},
                 {"past the last floor", "bossList", -300, 0, 2},
                 {"rightwards from a tile", "entry1", 300, 20, 1},
                 {"before the first floor", "entry1", 300, 0, 1}};
  for (const Stroke& s : strokes) {
    ASSERT_TRUE(host.drag(s.from, s.dx, s.dy)) << s.what;
    EXPECT_EQ(page->floor(), s.floor) << s.what;
    EXPECT_EQ(page->widget("s_mapNameImg")->getPicture(), "zz_ceng_boss" + std::to_string(s.floor) + ".png") << s.what;
    EXPECT_EQ(page->entries().front().mapId, s.floor == 1 ? 621 : 622) << s.what;
  }
}

// The temple's floors slide side by side, three in view: the floor chosen
// comes into view after the one before it, and the arrows slide a floor's
// width at a time, never before the first floor nor past the last three.
TEST_F(bossPagesTest, TheTemplesFloorStripSlidesAFloorAtATimeWithinItsEnds) {
  auto* page = dynamic_cast<game::bossPageSD*>(open("bossPageSD"));
  ASSERT_NE(page, nullptr);
  constexpr float w = game::bossPageSD::kFloorWidth;
  setPlayer(4, 85, 0);
  page->changPageIndex(row(400));
  ASSERT_EQ(page->entries().size(), 6u);
  ASSERT_EQ(page->selected(), 4);
  EXPECT_FLOAT_EQ(page->stripOffset(), 2 * w) << "floor 3 first in view, before the chosen floor 4";
  struct Step {
    const char* what;
    int slide;
    float offset;
  } steps[] = {{"forward to the last three", 1, 3 * w},
               {"not past the last three", 1, 3 * w},
               {"back a floor", -1, 2 * w},
               {"back to the start", -3, 0},
               {"not before the first floor", -1, 0}};
  for (const Step& s : steps) {
    page->slide(s.slide);
    EXPECT_FLOAT_EQ(page->stripOffset(), s.offset) << s.what;
  }
  ASSERT_TRUE(host.click("rightBtn"));
  EXPECT_FLOAT_EQ(page->stripOffset(), w) << "the right arrow slides one floor";
  ASSERT_TRUE(host.click("leftBtn"));
  EXPECT_FLOAT_EQ(page->stripOffset(), 0) << "the left arrow slides one back";
  page->gotoPage(6);
  EXPECT_EQ(page->selected(), 6);
  EXPECT_FLOAT_EQ(page->stripOffset(), 3 * w) << "a jump to the last floor shows the last three";
  // Three floors of the VIP temple fill the view: nothing slides.
  game::MainPlayData::instance().setAttr("vipLevel", core::Value(int64_t{3}));
  page->changPageIndex(row(500));
  ASSERT_EQ(page->entries().size(), 3u);
  page->slide(1);
  EXPECT_FLOAT_EQ(page->stripOffset(), 0);
  EXPECT_FALSE(page->widget("entry4")->isVisible());
}

// The cursed land's challenge opens once a boss drawn standing on a floor
// the player may enter, and stays open on a floor he may not, where the
// challenge names the kill-god stage; new states close it until the next
// drawing of a floor's last boss.
TEST_F(bossPagesTest, TheCursedLandsChallengeOpensOnceAReachableBossStands) {
  auto* page = dynamic_cast<game::bossPageZZ*>(open("bossPageZZ"));
  ASSERT_NE(page, nullptr);
  if (!game::killerController::instance()) game->initController(game::ModuleId::killer);
  auto* killer = game::killerController::instance();
  ASSERT_NE(killer, nullptr);
  // The kill-god level as the server tells it.
  auto killGod = [&](int64_t level) {
    auto& table = core::ScriptInit::instance().server2client();
    core::NetMessage m;
    m.row = table.row(*table.idOf("kill_god_info"));
    m.id = m.row->id;
    for (const auto& f : m.row->fields) m.values.push_back(f.name == "level" ? core::Value(level) : core::Value(int64_t{0}));
    killer->kill_god_info(m);
    ASSERT_EQ(game::killerController::get_kill_god_Level(), level);
  };
  qv::Widget* go = page->widget("gotoBtn");
  game::bossController::setBossState(9191701, 0);
  page->changPageIndex(row(1700));
  EXPECT_FALSE(go->isEnabled()) << "a standing boss on a floor out of reach opens nothing";
  killGod(20);  // floor 1 asks 10, floor 2 asks 31
  page->changPageIndex(row(1700));
  EXPECT_TRUE(go->isEnabled()) << "floor 1's boss stands";
  page->turnTo(2);
  EXPECT_TRUE(go->isEnabled()) << "the boss of floor 1 keeps it open";
  EXPECT_NE(page->widget("s_need")->getText().find("#ff0000"), std::string::npos);
  page->challenge();
  EXPECT_TRUE(host.hasLog("杀神等级不足"));
  core::EventBus::instance().dispatchEvent(core::Event::Battle_BossFrush, core::Value());
  page->turnTo(2);
  page->turnTo(1);
  EXPECT_TRUE(go->isEnabled()) << "drawn again, floor 1's boss stands";
  game::bossController::setBossState(9191701, 1);
  page->changPageIndex(row(1700));
  EXPECT_FALSE(go->isEnabled()) << "killed, no boss stands";
  killGod(0);
}

// The recommended bosses: one button a temple; a temple's maps with their
// standing bosses, those ready first, then those with none standing, then
// those above the player (even with a boss standing); only a ready map
// takes a tap; the figure is the last boss of the last map.
TEST_F(bossPagesTest, TheRecommendedBossesListATemplesReadyMapsFirstAndOnlyThoseTakeATap) {
  const auto groups = game::bossBasePageTJ::groups();
  ASSERT_EQ(groups.size(), 3u);
  EXPECT_EQ(groups[1].front().typeName, "玛雅神殿");
  for (int64_t boss : {9190401, 9190406}) game::bossController::setBossState(boss, 0);
  for (int64_t boss : {9190402, 9190403, 9190404, 9190405}) game::bossController::setBossState(boss, 1);
  setPlayer(4, 85, 0);  // 4085: the fifth and sixth floors (5转, 6转) are above him
  auto* page = dynamic_cast<game::bossBasePageTJ*>(open("bossBasePageTJ"));
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->group(), 1);
  page->selectBtn(2);
  EXPECT_EQ(page->group(), 2);
  ASSERT_EQ(page->maps().size(), 6u);
  const int expectedKeys[] = {1, 2, 2, 2, 3, 3};
  const int64_t expectedMaps[] = {1906, 1907, 1908, 1909, 1910, 1911};
  for (size_t i = 0; i < 6; ++i) {
    EXPECT_EQ(page->maps()[i].row.mapId, expectedMaps[i]) << i;
    EXPECT_EQ(page->maps()[i].key, expectedKeys[i]) << i;
  }
  EXPECT_EQ(page->maps()[5].ready, 1) << "above the player, with its boss standing";
  EXPECT_EQ(page->bossShown(), 9190406);
  EXPECT_EQ(page->widget("entry1")->getChild("name")->getText(), "古神殿一层(1)");
  EXPECT_TRUE(page->widget("entry1")->isEnabled());
  EXPECT_FALSE(page->widget("entry2")->isEnabled());
  EXPECT_FALSE(page->widget("entry6")->isEnabled());
  EXPECT_EQ(page->widget("group2")->getTextColour(), core::Color::COLOR_BTN1_N);
  EXPECT_EQ(page->widget("group1")->getTextColour(), core::Color::COLOR_BTN1_S);
  EXPECT_EQ(page->widget("group2")->getText(), "玛雅神殿");
  // The map's place in the boss pages: list 400, its first floor.
  EXPECT_EQ(game::bossConst::linkOfIndex(page->maps()[0].row.suoyinId),
            (std::pair<std::string, int64_t>{"@use,3,2202,2", 1}));
}
