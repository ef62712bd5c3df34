// The feature gate and jump links against small rule and routing tables.
#include "qvgame/global/TransportUtil.h"

#include <gtest/gtest.h>

#include <fstream>

#include "app/ClientWiring.h"
#include "app/GameMode.h"
#include "core/UI.h"
#include "core/UIDefine.h"
#include "qvgame/mvc/BaseView.h"
#include "core/managers/ConfigManager.h"
#include "qvgame/global/model/GameData.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/tip/TipController.h"
#include "support/HeadlessHost.h"

namespace {

using game::TransportUtil;

// Records the page of each opening, so a test can tell both whether a window opened and on which
// page. The list is static: it outlives the window instances and can be read without holding one,
// which is why SetUp has to clear it before each test.
class LinkPage : public game::BaseView {
  CLIENT_CLASS(LinkPage, game::BaseView, "qvgame.transporttest.LinkPage")
 public:
  static void declareClassValues(core::ClassValues& v) { v.set("UI_FILENAME", "ui/viewTest.ui"); }
  // An opening without arguments is stored as -1, which keeps "no page given" apart from a real
  // page 1.
  void active(const game::ViewArgs& a) override {
    BaseView::active(a);
    opened.push_back(a.empty() ? -1 : a[0].asInt());
  }
  void deactive() override {}
  static inline std::vector<int64_t> opened;
};
CLIENT_REGISTER_VIEW("qvgame.transporttest.LinkPage", LinkPage);

class TransportUtilTest : public testhost::HeadlessTest {
 protected:
  void SetUp() override {
    // The process id keeps test processes that run side by side out of each other's tables. Tests
    // of one process reuse the name, so TearDown has to remove the directory.
    dir_ = std::filesystem::temp_directory_path() / ("transport-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir_);
    // The shipped tables, with the gate's two replaced by small ones.
    std::filesystem::copy(std::filesystem::path(CLIENT_RES_DIR) / "config", dir_,
                          std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
    // Levels here are combined ones, rebirth * 1000 + level: 2100 means rebirth 2 at level 100,
    // while 30 is plain level 30.
    write("function_open",
          "[2100] = { open_level = 30 }, [2200] = { open_level = 2100 }, [9400] = { open_level = 1, open_day = 3 },"
          "[9700] = { open_level = 1, open_day = 1, open_mergeday = 2 }, [10604] = { open_level = 1 },"
          "[10605] = { open_level = 1 }");
    // One row for each way of routing: a window with a default page, a group head without one, a
    // list of characters, a single character, and a window whose page the link cannot change.
    write("SysLinkData",
          "[2100] = { viewName = \"LinkPage\", page = 1 }, [10600] = { viewName = \"LinkPage\" },"
          "[2101] = { npc = { 10215, 10313 } }, [2102] = { npc = 44002 },"
          "[400] = { viewName = \"LinkPage\", page = 2, fixedPage = true }");
    previous_ = ConfigManager::tableRoot();
    // The root changes before the two modules are dropped, so that their next read comes from the
    // small tables and not from rows loaded earlier.
    ConfigManager::setTableRoot(dir_);
    for (const char* t : {"config/function_open", "config/SysLinkData"}) ConfigManager::dropModule(t);
    game = core::create<GameMode>();
    game->init();
    wiring::installProductionWiring(*game);  // the running client's seams
    // The key in UI_LIST is the viewName the routing rows use; filename is the name LinkPage was
    // registered under. Both have to match for a link to reach the class.
    core::UIRow r;
    r.filename = "qvgame.transporttest.LinkPage";
    r.order = core::UI_ORDER_FRAME;
    core::UIDefine::instance().UI_LIST["LinkPage"] = r;
    LinkPage::opened.clear();
    // Level 50 and server day 5 satisfy the rules of 2100 (level 30) and 9400 (day 3), so a test
    // that wants a closed feature has to lower them itself.
    setLevel(0, 50);
    game::GameData::instance().openDay = 5;
  }
  void TearDown() override {
    // The old root is back before the modules are dropped, so later tests load their rows from
    // there, and the directory goes last, when the root no longer points at it.
    ConfigManager::setTableRoot(previous_);
    for (const char* t : {"config/function_open", "config/SysLinkData"}) ConfigManager::dropModule(t);
    std::filesystem::remove_all(dir_);
  }
  // Overwrites the copied table of that name. The stream is a temporary, so the file is flushed
  // and closed by the end of the statement, before anything loads it.
  void write(const std::string& name, const std::string& rows) {
    std::ofstream(dir_ / (name + ".txt")) << "-- keys: id\n{ " << rows << " }\n";
  }
  static void setLevel(int64_t rebirth, int64_t level) {
    auto& p = game::MainPlayData::instance();
    p.setAttr("metemLevel", core::Value(rebirth));
    p.setAttr("level", core::Value(level));
  }
  TransportUtil& gate() { return TransportUtil::instance(); }
  size_t tipCount() { return game::TipController::instance().floatingTips().size(); }

  std::filesystem::path dir_, previous_;
  std::shared_ptr<GameMode> game;
};

// The word after the @ may be missing, fields may have spaces around them and a closing semicolon
// is tolerated. A missing @, a field that is not a number, a negative or overflowing number, or a
// fifth field refuses the whole link. An absent page stays empty and does not become 0.
TEST_F(TransportUtilTest, LinksAreReadStrictly) {
  struct Case {
    const char* text;
    bool ok;
    int64_t kind, id;
    std::optional<int64_t> page;
  } cases[] = {
      {"@use,3,2100,1", true, 3, 2100, 1},
      {"@,3,10605,4", true, 3, 10605, 4},
      {"@,3,10604, 2", true, 3, 10604, 2},
      {"@use,3,9600,1;", true, 3, 9600, 1},
      {"@use,1,3", true, 1, 3, std::nullopt},
      {" @use , 3 , 1300 ", true, 3, 1300, std::nullopt},
      {"", false, 0, 0, std::nullopt},
      {"@use", false, 0, 0, std::nullopt},
      {"use,3,2100,1", false, 0, 0, std::nullopt},
      {"@use,3,abc,1", false, 0, 0, std::nullopt},
      {"@use,3,2100,1,9", false, 0, 0, std::nullopt},
      {"@use,3,-5", false, 0, 0, std::nullopt},
      {"@use,3,99999999999999999999999", false, 0, 0, std::nullopt},
      {"@use,x,2100", false, 0, 0, std::nullopt},
      {"@use,3,2100,-1", false, 0, 0, std::nullopt},
  };
  for (const Case& c : cases) {
    auto link = TransportUtil::parseLink(c.text);
    // Has to be an ASSERT: the lines below dereference the link, which is only valid when it holds
    // a value.
    ASSERT_EQ(link.has_value(), c.ok) << c.text;
    if (!c.ok) continue;
    EXPECT_EQ(link->kind, c.kind) << c.text;
    EXPECT_EQ(link->id, c.id) << c.text;
    EXPECT_EQ(link->page, c.page) << c.text;
  }
  EXPECT_TRUE(host.hasLog("jump link refused"));
}

TEST_F(TransportUtilTest, CombinedLevelDecidesAndTheGateTipsOnlyWhenAsked) {
  // Rebirth 1 at level 999 combines to 1999, still short of 2100; with 2 and 100 below, the sum is
  // exactly 2100 and the feature opens.
  setLevel(1, 999);
  EXPECT_FALSE(gate().is_open_sys(core::Value(2200)));
  EXPECT_EQ(tipCount(), 0u);
  EXPECT_FALSE(gate().is_open_sys(core::Value(2200), true));
  EXPECT_EQ(tipCount(), 1u);
  // The text is built from the rule's 2100 and names only the rebirth, 2, not the level 100 that
  // is also needed.
  EXPECT_EQ(game::TipController::instance().floatingTips().back(), "功能2转开启");
  setLevel(2, 100);
  EXPECT_TRUE(gate().is_open_sys(core::Value(2200), true));
  EXPECT_EQ(gate().get_open_level_by_sysId(core::Value(2200)), 2100);
  EXPECT_EQ(gate().get_open_level_by_sysId(core::Value(4242)), 0);

  // Level 10 is under the 30 that 2100 asks for, so the third argument is the only reason the
  // second call passes.
  setLevel(0, 10);
  EXPECT_FALSE(gate().is_open_sys(core::Value("2100")));  // numeric text reads as its number
  EXPECT_TRUE(gate().is_open_sys(core::Value(2100), false, true));  // level skipped, day met
  EXPECT_TRUE(gate().is_open_sys(core::Value(0)));
  EXPECT_TRUE(gate().is_open_sys(core::Value(4242)));  // no rule: open
}

TEST_F(TransportUtilTest, ServerDayAndMergeDay) {
  game::GameData::instance().openDay = 2;
  EXPECT_FALSE(gate().is_open_sys(core::Value(9400)));
  EXPECT_FALSE(gate().is_open_sys_only_day(core::Value(9400)));
  // The required day itself already counts as open.
  game::GameData::instance().openDay = 3;
  EXPECT_TRUE(gate().is_open_sys(core::Value(9400)));
  // After a merge, the merge day counts instead.
  game::GameData::instance().mergeDay = 1;
  // The server day is still 3 and meets the rule's open_day of 1, so only open_mergeday = 2 can
  // close the feature here.
  EXPECT_FALSE(gate().is_open_sys(core::Value(9700)));
  game::GameData::instance().mergeDay = 2;
  EXPECT_TRUE(gate().is_open_sys(core::Value(9700)));
}

TEST_F(TransportUtilTest, KindThreeOpensTheRoutedWindowOnItsPage) {
  // The link's page 2 wins over page 1 of the route.
  gate().split_event_by_str("@use,3,2100,2");
  ASSERT_EQ(LinkPage::opened.size(), 1u);
  EXPECT_EQ(LinkPage::opened.back(), 2);
  core::UI::instance().close("LinkPage");
  host.advance(0.1);
  // The same jump from an already parsed link: kind, id, page.
  gate().open_sys_win({3, 2100, 2});
  EXPECT_EQ(LinkPage::opened.back(), 2);
  core::UI::instance().close("LinkPage");
  host.advance(0.1);
  // The group head's row serves 10605; the route's own page when the link has none.
  gate().split_event_by_str("@,3,10605");
  // 10605 has no row of its own and the row of 10600 names no page, so the window opens without
  // arguments.
  EXPECT_EQ(LinkPage::opened.back(), -1);
  core::UI::instance().close("LinkPage");
  host.advance(0.1);
  gate().split_event_by_str("@use,3,2100");
  EXPECT_EQ(LinkPage::opened.back(), 1);
  core::UI::instance().close("LinkPage");
  host.advance(0.1);
  // A feature that is one tab of another window opens that tab whatever page its link names.
  for (const char* link : {"@use,3,400,1", "@use,3,400,2", "@use,3,400"}) {
    SCOPED_TRACE(link);
    gate().split_event_by_str(link);
    EXPECT_EQ(LinkPage::opened.back(), 2);
    core::UI::instance().close("LinkPage");
    host.advance(0.1);
  }
}

// A feature served by a character's window walks the player to the character
// that the link's page names, and opens no window itself.
TEST_F(TransportUtilTest, ACharactersFeatureWalksToTheCharacterOfTheLinksPage) {
  std::vector<int64_t> walked;
  // Set after SetUp has installed the client's wiring, so the walk is recorded here instead of
  // being carried out.
  gate().walkToNpc = [&walked](int64_t npc) { walked.push_back(npc); };
  // The page counts from 1 into the npc list: page 2 of { 10215, 10313 } is 10313. No page, 0 or a
  // page past the end falls back to the first, and a single npc is used whatever the page.
  struct Case {
    const char* link;
    int64_t npc;
  } cases[] = {
      {"@use,3,2101,1", 10215}, {"@use,3,2101,2", 10313}, {"@use,3,2101", 10215},
      {"@use,3,2101,7", 10215}, {"@use,3,2101,0", 10215}, {"@use,3,2102,3", 44002},
  };
  for (const Case& c : cases) {
    walked.clear();
    gate().split_event_by_str(c.link);
    EXPECT_EQ(walked, std::vector<int64_t>{c.npc}) << c.link;
  }
  // 2101 has a row of its own, so it must not fall back to 2100, whose row would open LinkPage.
  EXPECT_TRUE(LinkPage::opened.empty()) << "the character's own feature is not its group head's window";
}

TEST_F(TransportUtilTest, ClosedUnknownAndOtherKindsOpenNothing) {
  setLevel(0, 5);
  gate().split_event_by_str("@use,3,2100,1");
  EXPECT_TRUE(LinkPage::opened.empty());
  EXPECT_EQ(tipCount(), 1u);
  // The level is raised again so that the next links are turned away for their own faults and not
  // by the gate.
  setLevel(0, 50);
  gate().split_event_by_str("@use,3,5555,1");  // no window serves it
  gate().split_event_by_str("@use,7,2100,1");
  gate().split_event_by_str("@use,3,2100,1,1");
  EXPECT_TRUE(LinkPage::opened.empty());
  std::vector<int64_t> teleports;
  gate().activityTeleport = [&teleports](int64_t id) { teleports.push_back(id); };
  // Kind 1 hands its id to the teleport seam and opens no window.
  gate().split_event_by_str("@use,1,3");
  EXPECT_EQ(teleports, std::vector<int64_t>{3});
}

// Every registered view tied to a feature opens only when the gate agrees.
TEST_F(TransportUtilTest, ViewManagerAsksTheGateForEveryFeatureView) {
  // Gives LinkPage a rule that is closed at level 1, so the loop has a refused window whatever the
  // other rows hold.
  core::UIDefine::instance().UI_LIST["LinkPage"].sys_id = 2100;
  for (auto& [name, row] : core::UIDefine::instance().UI_LIST) {
    if (!row.sys_id || *row.sys_id == 0) continue;
    setLevel(0, 1);
    // Some features are open even at level 1, so the gate is asked first and a refusal is expected
    // only where it says closed.
    const bool closedRule = !gate().is_open_sys(core::Value(int64_t{*row.sys_id}));
    auto shown = core::UI::instance().open(name);
    if (closedRule) { EXPECT_EQ(shown, nullptr) << name; }
    core::UI::instance().close(name);
    host.advance(0.1);
    setLevel(100, 999);
    game::GameData::instance().openDay = 999;
    // Opening the same window at a high level and a late day also shows that an earlier null came
    // from the gate and not from a view that cannot be built.
    EXPECT_NE(core::UI::instance().open(name), nullptr) << name;
    core::UI::instance().close(name);
    host.advance(0.1);
  }
}

}  // namespace
