// The guild's smaller pages on a headless host: the recommendation offered
// once a login to a player of level 150 without a guild, the guilds it
// draws, the holy-set halo page, and the warehouse's fusion marker.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "app/GameMode.h"
#include "config/AttributeText.h"
#include "core/UI.h"
#include "core/base/EventBus.h"
#include "core/utils/Common.h"
#include "core/net/ScriptInit.h"
#include "platform/engine/Ref.h"
#include "platform/qv/WidgetManager.h"
#include "qvgame/ModuleDefine.h"
#include "qvgame/bag/BagController.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "qvgame/NoviceGuide/view/guide_recommend_guild.h"
#include "qvgame/global/model/constData/BagConst.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/guild/GuildController.h"
#include "qvgame/guild/view/GuildActivityViews.h"
#include "qvgame/guild/view/GuildSZHaloView.h"
#include "core/managers/ConfigManager.h"
#include "qvgame/guild/view/GuildViews.h"
#include "qvgame/global/model/GameData.h"
#include "qvgame/tip/TipController.h"
#include "support/HeadlessHost.h"

namespace {

using core::Value;

// Builds a server message as the handlers receive it, without a network. The name is looked up in
// the server-to-client table and the row and id come from there, so the name must stand in that
// table: the lookup's result is dereferenced unchecked. The values are positional and have to
// follow the order in which the handler reads them.
core::NetMessage message(const std::string& name, std::vector<Value> values) {
  auto& t = core::ScriptInit::instance().server2client();
  core::NetMessage m;
  m.row = t.row(*t.idOf(name));
  m.id = m.row->id;
  m.values = std::move(values);
  return m;
}
// Packs numbers into one array value, the form of a message column. An empty list gives an empty
// array, not a null value, so a handler still finds an array at that position.
Value ints(const std::vector<int64_t>& v) {
  Value a = Value::array();
  for (int64_t x : v) a.push(Value(x));
  return a;
}
Value texts(const std::vector<std::string>& v) {
  Value a = Value::array();
  for (const auto& x : v) a.push(Value(x));
  return a;
}

// Gives each test a new game mode with the guild controller running. The windows, the player data
// and the tips are reached through singletons, so a test sets the level, the guild and the open
// windows it depends on itself instead of counting on a start value.
class GuildPagesTest : public testhost::HeadlessTest {
 protected:
  void SetUp() override {
    // The resource folder is registered before the game mode starts, so that the windows opened
    // later can find their layouts.
    qv::WidgetManager::getSingleton().addSearchPath(CLIENT_RES_DIR);
    game = core::create<GameMode>();
    game->init();
    // The guild module alone is started here. Tests that also need the bag start that controller
    // themselves.
    game->initController(game::ModuleId::Guild);
    guild = game::GuildController::instance();
    // A fatal failure in SetUp keeps the test body from running, so the tests use this pointer
    // without checking it again. It is borrowed: the fixture never deletes it.
    ASSERT_NE(guild, nullptr);
  }
  void TearDown() override {
    // The game mode goes first and the pool is drained after it, so that objects its teardown
    // leaves to the pool are released before the next test begins.
    game.reset();
    engine::AutoreleasePool::instance().drain();
  }
  // The finder's list of `n` guilds with 10, 20, ... members.
  void guildList(size_t n) {
    // With n = 3 the ids are 1, 2, 3, the names g1, g2, g3 and the member counts 10, 20, 30, so
    // the guild with the highest id is also the largest. With n = 0 every column is empty.
    std::vector<int64_t> ids, zeros(n, 0), nums;
    std::vector<std::string> names;
    for (size_t i = 0; i < n; ++i) {
      ids.push_back(static_cast<int64_t>(i) + 1);
      names.push_back("g" + std::to_string(i + 1));
      nums.push_back(10 * (static_cast<int64_t>(i) + 1));
    }
    // The nine columns run in parallel: index i in each belongs to the same guild, so they must
    // have equal lengths. The member counts are the eighth column; the columns no test here looks
    // at are zeros.
    guild->guild_list(message("guild_list", {ints(ids), ints(zeros), texts(names), texts(names), ints(zeros),
                                             ints(zeros), ints(zeros), ints(nums), ints(zeros)}));
  }
  // Writes the level straight into the player data, with no level-up message, so a test can also
  // lower it again.
  static void level(int64_t l) { game::MainPlayData::instance().setAttr("level", Value(l)); }
  static bool recommended() { return core::UI::instance().isOpened("guide_recommend_guild"); }
  // The newest tip is the last of the list. Without tips the result is an empty string, so a
  // comparison with an expected text fails plainly instead of reading the back of an empty list.
  std::string lastTip() {
    auto t = game::TipController::instance().floatingTips();
    return t.empty() ? "" : t.back();
  }
  std::shared_ptr<GameMode> game;
  game::GuildController* guild = nullptr;
};

// The war page's time lines: the siege days of the hall (open day 4, merge
// day 6) name today's weekday for the siege and, when the flag capture's
// weekdays hold today, the hall's "not today" state for it; every other day
// reads the language table's texts.
TEST_F(GuildPagesTest, TheWarPagesTimeLinesFollowTheHallsSiegeDays) {
  using V = game::GuildFightView;
  // Both texts come from the language table and are required to be non-empty. Otherwise a missing
  // entry would make the rows below compare two empty strings and pass without proving anything.
  const std::string siege = core::Common::lang(146), flag = core::Common::lang(147);
  ASSERT_FALSE(siege.empty());
  ASSERT_FALSE(flag.empty());
  // The two shapes of the flag capture's weekday list: a single 0 stands for every day, while 2
  // and 5 name Tuesday and Friday.
  core::Value everyDay = core::Value::array(), tueFri = core::Value::array();
  everyDay.push(core::Value(int64_t{0}));
  tueFri.push(core::Value(int64_t{2}));
  tueFri.push(core::Value(int64_t{5}));
  struct Case {
    int64_t open, merge;
    int weekday;
    const core::Value* flagDays;
    std::string row1, row2;
  };
  // Open day 4 on a Wednesday (3) names that day for the siege, and as 3 is not in {2, 5} the flag
  // line keeps its table text. On a Friday (5) the flag line turns to "not today". Merge day 6
  // works the same way on a server long open. One day later, at open day 5 or merge day 7, both
  // lines read the table again, even on a Tuesday that the flag list holds.
  const Case cases[] = {
      {4, 0, 3, &tueFri, "周三20:00", flag},
      {4, 0, 5, &tueFri, "周五20:00", "今天不开启"},
      {20, 6, 6, &everyDay, "周六20:00", "今天不开启"},
      {20, 6, 3, &tueFri, "周三20:00", flag},
      {5, 0, 3, &everyDay, siege, flag},
      {20, 7, 2, &tueFri, siege, flag},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(V::timeText(1, c.open, c.merge, c.weekday, *c.flagDays), c.row1) << c.open << "/" << c.merge;
    EXPECT_EQ(V::timeText(2, c.open, c.merge, c.weekday, *c.flagDays), c.row2) << c.open << "/" << c.merge;
  }
}

// Plays two guild lists per login. The first one uses up the login's single weighing whether or
// not the window opens, and the second must then stay silent even if the player has reached level
// 150 in between.
TEST_F(GuildPagesTest, TheRecommendationIsWeighedAtTheFirstListOfALoginOnly) {
  struct Case {
    const char* what;
    int64_t firstLevel, secondLevel;
    size_t guilds;
    bool afterFirst;
  };
  // The first case is the telling one: 149 at the first list and 150 at the second. A check that
  // merely waited for the level would open the window at the second list.
  for (const Case c : {Case{"below 150 at the first list: never this login", 149, 150, 3, false},
                       Case{"150 at the first list", 150, 150, 3, true},
                       Case{"an empty list offers nothing", 150, 150, 0, false}}) {
    SCOPED_TRACE(c.what);
    // A window left over from an earlier case would make recommended() true without a new offer,
    // so it is closed before the login is replayed.
    core::UI::instance().close("guide_recommend_guild");
    // Puts the controller back to its state before the login. Without it the second case would
    // find the weighing already spent by the first and open nothing.
    guild->dtor();
    level(c.firstLevel);
    guildList(c.guilds);
    EXPECT_EQ(recommended(), c.afterFirst);
    // Holds in all three cases, including the two in which no window came up: a refusal counts as
    // weighed too.
    EXPECT_TRUE(guild->recommendWeighed());
    // Closed between the lists, so that the last check speaks of the second list and not of a
    // window the first one opened.
    core::UI::instance().close("guide_recommend_guild");
    level(c.secondLevel);
    guildList(c.guilds);
    EXPECT_FALSE(recommended()) << "the second list of a login offers nothing";
  }
}

// Level 150 and three guilds are exactly what opens the window in the test before. Membership is
// the one difference, so it must be what holds the offer back.
TEST_F(GuildPagesTest, AMemberOfAGuildIsRecommendedNone) {
  guild->dtor();
  // The first value is the own guild's id and the second the post; the ninth is the guild's name.
  // The rest stay at zero or empty.
  guild->user_guild_id(message("user_guild_id", {Value(int64_t{3}), Value(int64_t{0}), Value(int64_t{0}),
                                                 Value(int64_t{0}), Value(int64_t{0}), Value(int64_t{0}), ints({}),
                                                 ints({}), Value("青龙会"), Value(int64_t{0}), Value(int64_t{0}),
                                                 Value(int64_t{0})}));
  // Confirms that the membership was taken over before the list arrives. Without this the final
  // check could pass or fail for another reason.
  ASSERT_EQ(game::GuildController::getUserGuildID(), 3);
  level(150);
  guildList(3);
  EXPECT_FALSE(recommended());
}

// Calls the selection directly with a draw function of the test's own, which turns a random choice
// into a fixed one. The draw receives the number of guilds still to choose from and returns an
// index into them.
TEST_F(GuildPagesTest, TheRecommendationLeavesOutTheLargestOfThreeOrMore) {
  // Guild ids are the positions counted from 1, so rows({10, 20, 30}) makes guild 3 the one with
  // 30 members.
  auto rows = [](std::vector<int64_t> members) {
    std::vector<game::GuildFinderRow> out;
    for (size_t i = 0; i < members.size(); ++i) {
      game::GuildFinderRow r;
      r.guildid = static_cast<int64_t>(i) + 1;
      r.membernum = members[i];
      out.push_back(r);
    }
    return out;
  };
  auto ids = [](const std::vector<game::GuildFinderRow>& v) {
    std::vector<int64_t> out;
    for (const auto& r : v) out.push_back(r.guildid);
    return out;
  };
  // The two ends of the valid range: index 0 and index n - 1. Together they show that the order of
  // the result follows the draw once the largest guild is out.
  auto first = [](size_t) { return size_t{0}; };
  auto last = [](size_t n) { return n - 1; };
  EXPECT_TRUE(game::guide_recommend_guild::pick({}, first).empty());
  EXPECT_EQ(ids(game::guide_recommend_guild::pick(rows({5}), first)), (std::vector<int64_t>{1}));
  // Guild 2 has 9 members and guild 1 has 5, hence {2, 1}. With fewer than three guilds the
  // largest is kept, as leaving it out would offer too few.
  EXPECT_EQ(ids(game::guide_recommend_guild::pick(rows({5, 9}), first)), (std::vector<int64_t>{2, 1}))
      << "two guilds: both, largest first";
  // Guild 3 (30 members) is the largest of three and never drawn; the two others are.
  EXPECT_EQ(ids(game::guide_recommend_guild::pick(rows({10, 20, 30}), first)), (std::vector<int64_t>{2, 1}));
  // Without guild 3 the rest stands as 2, 1. The last index takes guild 1 first, then guild 2 is
  // all that remains, which gives {1, 2}.
  EXPECT_EQ(ids(game::guide_recommend_guild::pick(rows({10, 20, 30}), last)), (std::vector<int64_t>{1, 2}));
  // A draw past the end stays within the rest, and no guild comes twice.
  const auto drawn = ids(game::guide_recommend_guild::pick(rows({1, 50, 2, 3}), [](size_t n) { return n + 5; }));
  // Required before the elements are indexed: a shorter result would make drawn[0] and drawn[1]
  // read past its end.
  ASSERT_EQ(drawn.size(), 2u);
  EXPECT_NE(drawn[0], drawn[1]);
  EXPECT_EQ(std::count(drawn.begin(), drawn.end(), 2), 0) << "the largest is left out";
}

TEST_F(GuildPagesTest, TheRecommendationWindowNamesItsGuildsAsTextAndAsksLevel50ToApply) {
  guild->dtor();
  level(150);
  // The first name carries markup on purpose. A player picks such a name freely, so the window has
  // to show the tags as characters and not format by them.
  std::vector<std::string> names = {"<b>甲</b>", "乙"};
  // Two guilds with 9 and 3 members: both are offered, largest first, so it is known which item
  // holds which name although the test supplies no draw here.
  guild->guild_list(message("guild_list", {ints({1, 2}), ints({0, 0}), texts(names), texts(names), ints({0, 0}),
                                           ints({0, 0}), ints({0, 0}), ints({9, 3}), ints({0, 0})}));
  ASSERT_TRUE(recommended());
  EXPECT_EQ(host.get("guide_recommend_guild/s_item1/s_bp_name").getText(), "<b>甲</b>");
  EXPECT_EQ(host.get("guide_recommend_guild/s_item2/s_bp_name").getText(), "乙");
  // The level drops after the window has opened at 150. This is how the tap reaches its own check:
  // the level is read when the button is pressed, not remembered from the offer.
  level(49);
  ASSERT_TRUE(host.click("guide_recommend_guild/s_item1/btn_apply"));
  EXPECT_EQ(lastTip(), "等级不足50级");
  EXPECT_TRUE(recommended()) << "a refused tap keeps the window";
  ASSERT_TRUE(host.click("guide_recommend_guild/closeBtn"));
  EXPECT_FALSE(recommended());
}

TEST_F(GuildPagesTest, TheHolyHaloPageShowsLevelOneAndTheBonusWithoutMovementSpeed) {
  for (int64_t job : {1, 2, 4}) {
    SCOPED_TRACE(job);
    const auto rows = game::GuildSZHaloView::attrRows(job);
    ASSERT_FALSE(rows.empty()) << "every profession has its bonus";
    for (const auto& [name, value] : rows) {
      // rfind with start position 0 can match at index 0 alone, so this tests that the name begins
      // with the guild tag and its four spaces.
      EXPECT_EQ(name.rfind("<font color='#e8c816'>[行会]</font>    ", 0), 0u) << name;
      EXPECT_EQ(name.find("<br/>"), std::string::npos) << "one attribute a row";
      EXPECT_FALSE(value.empty());
    }
  }
  // A set that holds movement speed: the page never lists it.
  ConfigManager::AttrFormatParam names;
  names.noValue = Value("");
  // The unfiltered text is checked first for movement speed. If the set did not have that
  // attribute, its absence from the filtered text below would prove nothing about the hiding.
  const std::string whole = ConfigManager::getTheAttrFormatStr({1530010001}, names);
  ASSERT_NE(whole.find("移动速度"), std::string::npos) << whole;
  EXPECT_EQ(ConfigManager::getTheAttrHideFormatStr({1530010001}, "move_speed", names).text.find("移动速度"),
            std::string::npos);

  // The page's player data and the table lookup each have their own idea of the profession. Both
  // are set to 1 so that they agree when the window opens.
  game::MainPlayData::instance().job = 1;
  // The suit row is read for the player's profession, as the wiring tells the tables.
  ConfigManager::setProfessionSource([] { return 1; });
  core::UI::instance().open("GuildSZHaloView");
  ASSERT_TRUE(core::UI::instance().isOpened("GuildSZHaloView"));
  EXPECT_EQ(host.get("GuildSZHaloView/halo_level").getText(), "1级圣光");
  // The tap is accepted as a click but answered with a tip that asks for the full set; the shown
  // level is read again afterwards to prove that nothing moved.
  ASSERT_TRUE(host.click("GuildSZHaloView/actBtn"));
  EXPECT_EQ(lastTip(), "穿戴全套青龙圣装可激活");
  EXPECT_EQ(host.get("GuildSZHaloView/halo_level").getText(), "1级圣光") << "activating changes nothing";
  // The entering figure plays once and gives way to the standing one.
  EXPECT_EQ(host.get("GuildSZHaloView/effectNode").getChildrenCount(), 1u);
  // Time is moved by hand, two seconds being enough for the entering figure to end. The count
  // above has to be read before this step, and the standing figure is looked for after it.
  host.advance(2.0);
  EXPECT_EQ(host.get("GuildSZHaloView/effectNode").getChildrenCount(), 0u);
  EXPECT_GT(host.get("GuildSZHaloView/effect_show").getChildrenCount(), 0u);
  // The set's suit skill stands in its box with its name and what it does.
  EXPECT_TRUE(host.find("GuildSZHaloView/skillBG")->isVisible());
  // The text is searched for its parts and not compared whole, so the wording around the skill's
  // name and effect may change without breaking the test.
  const std::string skill = host.get("GuildSZHaloView/skillBG/skill_des").getText();
  EXPECT_NE(skill.find("青龙圣光"), std::string::npos) << skill;
  EXPECT_NE(skill.find("召唤青龙之灵"), std::string::npos) << skill;
  EXPECT_EQ(host.get("GuildSZHaloView/skillBG/skill_icon").getPicture(), "icon/magic/1_s.png");
  // The source is static and outlives the fixture, so it is taken out again; otherwise later tests
  // would read the tables for profession 1.
  ConfigManager::setProfessionSource(nullptr);
}

TEST_F(GuildPagesTest, TheFusionMarkerWantsAFusableTypeWornBelowTheTopLevel) {
  constexpr int64_t kFusable = 1101061, kOther = 1101064, kPlain = 1001051;
  // Makes a worn record. Without a merge level the extra data is left out altogether, which is a
  // different input from a stored level of 0, and both have to show the marker.
  auto worn = [](int64_t type, std::optional<int64_t> merged) {
    Value r = Value::table({{"item_type", Value(type)}});
    if (merged) {
      Value ex = Value::table();
      ex.set(game::BagConst::ITEM_FIELD_DATA_TYPE::ITEM_FIELD_DATA_MERGED_LEVEL, Value(*merged));
      r.set("exdata", ex);
    }
    return r;
  };
  struct Case {
    const char* what;
    int64_t type;
    std::vector<Value> worn;
    bool shown;
  };
  // Level 5 is the top: 4 still shows the marker and 5 does not. The worn piece must be of the
  // asked type itself, and the plain type worn at level 0 shows nothing, so the type decides as
  // well as the level. Of two pieces at 5 and 3, the one at 3 is enough.
  const Case cases[] = {
      {"worn at level 0", kFusable, {worn(kFusable, 0)}, true},
      {"worn at level 4", kFusable, {worn(kFusable, 4)}, true},
      {"worn without a merge level", kFusable, {worn(kFusable, std::nullopt)}, true},
      {"worn at the top level", kFusable, {worn(kFusable, 5)}, false},
      {"another type worn", kFusable, {worn(kOther, 0)}, false},
      {"nothing worn", kFusable, {}, false},
      {"a type without fusion", kPlain, {worn(kPlain, 0)}, false},
      {"one of two pieces below the top", kFusable, {worn(kFusable, 5), worn(kFusable, 3)}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(game::guild_warehouse::showsFusionMark(c.type, c.worn), c.shown);
  }
}

}  // namespace

namespace {

// The information page's notice area: an empty notice reads the welcome
// text; a running war against a guild of the list gives its countdown line
// at the smaller size, one against an unknown guild none; once the wars
// end the notice comes back.
TEST_F(GuildPagesTest, TheNoticeAreaShowsTheRunningWarsAndThenTheNoticeAgain) {
  // The own guild, without a notice set, which is what makes the page fall back to the welcome
  // text. The record goes directly into the model, past the message handler.
  game::GuildBaseInfo info;
  info.id = 1;
  info.name = "g1";
  info.level = 2;
  guild->model().guild_base_info(info);
  // The guild ranking names the other guilds.
  guild->model().guild_relation_list(message("guild_relation_list", {Value(int64_t{1}), Value(int64_t{1}), ints({1, 2}),
                                                                     ints({1, 2}), ints({2, 2}), texts({"g1", "g2"}),
                                                                     texts({"a", "b"}), ints({10, 10})}));
  // The countdown line needs the other guild's name, so the lookup is checked first. Guild 2 is
  // known from here on, while 99 stays unknown throughout the test.
  ASSERT_EQ(guild->getGuildNameById(2), "g2");
  // The window system keeps the page; the test borrows it, and the notice widget too, until the
  // close at the end. The cast also proves that the name opens this very page type.
  auto* page = dynamic_cast<game::GuildInfoView*>(core::UI::instance().open("GuildInfoView").get());
  ASSERT_NE(page, nullptr);
  qv::Widget* notice = page->widget("notice");
  ASSERT_NE(notice, nullptr);
  // Drawn by hand here and after each change to the wars, so every check sees the state just set
  // and does not depend on a timer.
  page->drawNotice();
  const std::string welcome = "欢迎大家加入行会！无兄弟，不游戏！进来的都是兄弟！团结一心，称霸全服！";
  EXPECT_EQ(notice->getText(), welcome);
  EXPECT_EQ(notice->getFontSize(), game::GuildInfoView::kNoticeFontSize);

  // Wars are stored by their end time, so the ends are set relative to the server clock: at + 100
  // is still running and at - 1 is over.
  const auto at = static_cast<int64_t>(game::GameData::instance().getCurServerTime());
  guild->model().saveXuanZhanList(99, at + 100);
  page->drawNotice();
  EXPECT_EQ(notice->getText(), welcome) << "a guild not in the list gives no line";
  // Guild 99's war is still running beside this one. The text must nevertheless be a single line
  // about g2: an unnamed guild adds neither a line nor a break.
  guild->model().saveXuanZhanList(2, at + 100);
  page->drawNotice();
  EXPECT_NE(notice->getText().find("距离与"), std::string::npos) << notice->getText();
  EXPECT_NE(notice->getText().find("g2"), std::string::npos);
  EXPECT_EQ(notice->getText().find("<br/>"), std::string::npos) << "one line";
  EXPECT_EQ(notice->getFontSize(), game::GuildInfoView::kWarFontSize);

  // Saving under the same guild id replaces its end time. Both wars are ended, the unnamed one
  // included, before the notice and its larger size are expected back.
  guild->model().saveXuanZhanList(2, at - 1);
  guild->model().saveXuanZhanList(99, at - 1);
  page->drawNotice();
  EXPECT_EQ(notice->getText(), welcome) << "the war's end brings the notice back";
  EXPECT_EQ(notice->getFontSize(), game::GuildInfoView::kNoticeFontSize);
  core::UI::instance().close("GuildInfoView");
}

// The grades a manager may pick: a row waits for its open day, and for its
// merge count (passed, or reached with the merge day).
TEST_F(GuildPagesTest, TheExchangeGradesOfferedFollowTheServersOpenAndMergeDays) {
  // Builds one grade with its three conditions. A 0 in a field sets no demand, so row(0, 0, 0) is
  // a grade for any server.
  auto row = [](int64_t openDay, int64_t mergeDay, int64_t mergeCnt) {
    Value r = Value::table();
    r.set("openDay", Value(openDay));
    r.set("mergeDay", Value(mergeDay));
    r.set("mergeCnt", Value(mergeCnt));
    return r;
  };
  // 1 always; 2 from open day 10; 3 once merged (or on day 5 of the first merge); 4 from the second merge.
  const std::vector<Value> rows = {row(0, 0, 0), row(10, 0, 0), row(0, 5, 1), row(0, 0, 2)};
  struct Case {
    const char* what;
    int64_t openDay, mergeDay, mergeCnt;
    std::vector<int> shown;
  };
  // The results are row positions counted from 1. In the first merge row 3 asks for merge day 5,
  // so day 4 withholds it and day 5 offers it. In the second merge the count 2 has passed its 1,
  // so merge day 0 does not matter; row 2 is missing there because open day 3 is below 10.
  const Case cases[] = {
      {"a new server", 1, 0, 0, {1}},
      {"open day 10", 10, 0, 0, {1, 2}},
      {"first merge, day 4", 10, 4, 1, {1, 2}},
      {"first merge, day 5", 10, 5, 1, {1, 2, 3}},
      {"second merge", 3, 0, 2, {1, 3, 4}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(game::guild_warehouse::offeredGrades(rows, c.openDay, c.mergeDay, c.mergeCnt), c.shown);
  }
  // The shipped grades are all offered on any server, merged or not.
  const auto shipped = game::GuildController::gradeRows();
  ASSERT_EQ(shipped.size(), 11u);
  // Open day 1 and merge day 0 are the least a server can have, so a shipped grade with any
  // waiting time would drop out of the count here.
  for (int64_t merges : {0, 1, 3})
    EXPECT_EQ(game::guild_warehouse::offeredGrades(shipped, 1, 0, merges).size(), shipped.size()) << merges;
}

TEST_F(GuildPagesTest, TheWarehouseFilterTextsFlipTheirBoxes) {
  core::UI::instance().open("guild_warehouse");
  ASSERT_TRUE(core::UI::instance().isOpened("guild_warehouse"));
  // Each entry packs two names: the first character is the number of the label, the rest is the
  // name of the box. "1s_kdh" therefore links autoBuyLab1 with s_kdh.
  for (const char* pair : {"1s_kdh", "2s_bzy"}) {
    SCOPED_TRACE(pair);
    // pair + 1 skips the digit. The cast gives null for a missing widget as well as for one that
    // is no checkbox, and the check below covers both.
    auto* box = dynamic_cast<qv::Checkbox*>(host.find(std::string("guild_warehouse/") + (pair + 1)));
    ASSERT_NE(box, nullptr);
    EXPECT_FALSE(box->isChecked()) << "off at opening";
    const std::string label = std::string("guild_warehouse/autoBuyLab") + pair[0];
    // The tap goes to the text beside the box, not to the box. Two taps are made, as a handler
    // that merely ticked the box would pass after the first.
    ASSERT_TRUE(host.click(label));
    EXPECT_TRUE(box->isChecked());
    ASSERT_TRUE(host.click(label));
    EXPECT_FALSE(box->isChecked());
  }
}

// The warehouse side redraws when the guild storage's full list ended, even
// when no single record changed on the way (a storage emptied wholesale).
TEST_F(GuildPagesTest, TheWarehouseSideRedrawsWhenTheGuildStoragesListEnds) {
  game->initController(game::ModuleId::Bag);
  game::BagController* bag = game::BagController::instance();
  ASSERT_NE(bag, nullptr);
  namespace PT = GameConsts::PACKAGE_TYPE;
  // One piece lies in the guild storage before the page opens, so the page starts with a list of
  // one and a later redraw can be told from none.
  bag->model().synchro_item_info(Value::table({{"type", Value(GameConsts::ITEM_INFO_TYPE::ITEM_INFO_ADD)},
                                               {"role_id", Value(int64_t{0})},
                                               {"package_type", Value(PT::PACKAGE_TYPE_GUILD_STORAGE)},
                                               {"grid", Value(int64_t{1})},
                                               {"item_id", Value(int64_t{301})},
                                               {"item_type", Value(int64_t{1001011})},
                                               {"flag", Value(int64_t{0})},
                                               {"data", Value::array()}}));
  core::UI::instance().open("guild_warehouse");
  auto* page = dynamic_cast<game::guild_warehouse*>(guild->getView("guild_warehouse"));
  ASSERT_NE(page, nullptr);
  ASSERT_EQ(page->warehouseList().size(), 1u);
  // Clears the storage's data while the page keeps the list it has already built, which is why the
  // count stays at 1 until the list's end is announced.
  bag->setGuildPackaToNil();
  EXPECT_EQ(page->warehouseList().size(), 1u) << "emptying alone tells the page nothing";
  // A full list of size 0: begin and end with no record between them. No item event can cause the
  // redraw, so it must come from the end.
  bag->model().package_size_begin(PT::PACKAGE_TYPE_GUILD_STORAGE, 0);
  bag->model().package_size_end(PT::PACKAGE_TYPE_GUILD_STORAGE);
  EXPECT_TRUE(page->warehouseList().empty());
}

// Joining from the finder: the finder closes, the tip names the guild as far
// as its base record is known (not yet, right after joining), and the guild
// window opens; a record that changes nothing switches no window.
TEST_F(GuildPagesTest, JoiningFromTheFinderOpensTheGuildWindow) {
  // The end of entering the game is announced before any guild record, so the join below arrives
  // during running play.
  core::EventBus::instance().dispatchEvent(core::Event::EnterGameEnd, Value());
  // Sends the own-guild record with a chosen guild and post and everything else fixed, so two
  // calls with equal arguments are identical messages.
  auto own = [&](int64_t guildid, int64_t post) {
    guild->user_guild_id(message("user_guild_id", {Value(guildid), Value(post), Value(int64_t{0}), Value(int64_t{0}),
                                                   Value(int64_t{0}), Value(int64_t{0}), ints({}), ints({}),
                                                   Value("青龙会"), Value(int64_t{0}), Value(int64_t{0}),
                                                   Value(int64_t{0})}));
  };
  // Starts from no guild, so that the later record is a real change from 0 to 3, and opens the
  // finder that the join has to close.
  own(0, 0);
  core::UI::instance().open("GuildListNoneGuild");
  ASSERT_TRUE(core::UI::instance().isOpened("GuildListNoneGuild"));
  own(3, 0);
  EXPECT_FALSE(core::UI::instance().isOpened("GuildListNoneGuild"));
  EXPECT_TRUE(core::UI::instance().isOpened("GuildViewBase"));
  EXPECT_EQ(lastTip(), "恭喜加入行会");
  // Closed before the same record is sent again; if it were still open, the last check could not
  // tell an old window from a newly opened one.
  core::UI::instance().close("GuildViewBase");
  own(3, 0);
  EXPECT_FALSE(core::UI::instance().isOpened("GuildViewBase")) << "nothing changed, no window";
}

// The bag's equipment that may go into the warehouse: none that may not be
// exchanged, by profession and then from the highest level.
TEST_F(GuildPagesTest, TheDonatableEquipmentIsOrderedByProfessionThenLevel) {
  game->initController(game::ModuleId::Bag);
  game::BagController* bag = game::BagController::instance();
  ASSERT_NE(bag, nullptr);
  struct Piece {
    int64_t grid, type, flag;
  };
  // Counted up before use, so the pieces get the ids 401 to 404. Distinct ids keep one record from
  // taking the place of another.
  int64_t id = 400;
  // The piece in grid 3 carries flag 1 and is the one that must be missing from the result. The
  // others lie in the bag in the order 1001014, 1001011, 1001051, the reverse of what is expected,
  // so a list left in grid order would fail.
  for (const Piece p : {Piece{1, 1001014, 0}, Piece{2, 1001011, 0}, Piece{3, 1002051, 1}, Piece{4, 1001051, 0}})
    bag->model().synchro_item_info(Value::table({{"type", Value(GameConsts::ITEM_INFO_TYPE::ITEM_INFO_ADD)},
                                                 {"role_id", Value(game::MainPlayData::instance().getPlayerId())},
                                                 {"package_type", Value(GameConsts::PACKAGE_TYPE::PACKAGE_TYPE_NORMAL)},
                                                 {"grid", Value(p.grid)},
                                                 {"item_id", Value(++id)},
                                                 {"item_type", Value(p.type)},
                                                 {"flag", Value(p.flag)},
                                                 {"data", Value::array()}}));
  std::vector<int64_t> types;
  for (const Value& r : guild->get_player_can_donate_equip()) types.push_back(r.get("item_type").asInt());
  EXPECT_EQ(types, (std::vector<int64_t>{1001051, 1001011, 1001014}));
}

}  // namespace
