// The server picker, headless: tabs by blocks of 50 servers (newest first),
// the quick buttons, the servers-with-roles tab, the state marks, greyed
// servers under maintenance, and a choice reaching the login screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/settings/Config.h"
#include "core/UI.h"
#include "core/managers/TimerManager.h"
#include "core/sdk/FakeBridge.h"
#include "core/sdk/Sdk.h"
#include "core/sdk/SdkInfo.h"
#include "platform/qv/RichText.h"
#include "platform/qv/ScrollView.h"
#include "platform/qv/WidgetManager.h"
#include "qvgame/global/model/GameData.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "qvgame/login/LoginController.h"
#include "qvgame/login/view/LoginView.h"
#include "qvgame/login/view/loginServerListView.h"
#include "support/HeadlessHost.h"

using core::Value;
using GameConsts::STATUS_MAINTAIN;
using GameConsts::STATUS_SMOOTH;
using game::GameData;
using game::LoginController;
using game::loginServerListView;

namespace {

// Layout faults of a widget tree at the design size: a widget outside its
// parent, a text wider or taller than its widget, or two texts of one parent
// on top of each other. Rows inside lists are checked against their row.
struct Box {
  // Left, bottom, right and top edges in the parent's coordinates.
  float x0, y0, x1, y1;
  // The comparisons are strict, so boxes that merely touch do not overlap: for 0 to 10 and 10 to
  // 20 the test 10 < 10 fails.
  bool overlaps(const Box& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
};
// The position is that of the anchor point, so the anchor's share of the size is taken off to find
// the near edge. Position 100 with anchor 0.5 and width 40 gives 80 to 120. Scale and rotation are
// not considered.
Box boxOf(const qv::Widget* w) {
  const engine::Vec2 p = w->getPosition(), a = w->getAnchorPoint();
  const engine::Size s = w->getContentSize();
  return {p.x - a.x * s.width, p.y - a.y * s.height, p.x + (1 - a.x) * s.width, p.y + (1 - a.y) * s.height};
}
// An empty label draws nothing, so it can neither be too wide nor cover another text.
bool carriesText(const qv::Widget* w) {
  return dynamic_cast<const qv::Label*>(w) != nullptr && !w->getText().empty();
}
// Walks the tree depth first and appends a line for each fault to out, which is not cleared here.
// Hidden children are dropped together with everything below them. The root itself is examined
// whether or not it is visible.
void layoutFaults(const qv::Widget* w, std::vector<std::string>& out) {
  const engine::Size size = w->getContentSize();
  if (carriesText(w) && !dynamic_cast<const qv::RichText*>(w)) {
    // The width is an estimate from the text and the font size, and the height check takes the
    // text as a single line. RichText is left out of both.
    const float need = qv::estimateTextWidth(w->getText(), w->getFontSize());
    if (need > size.width || w->getFontSize() > size.height)
      out.push_back(w->getPath() + ": text \"" + w->getText() + "\" does not fit");
  }
  std::vector<const qv::Widget*> kids;
  for (const qv::Widget* c : w->getChildWidgets())
    if (c->isVisible()) kids.push_back(c);
  // Rows of a scrolling list may lie beyond its visible area, so the bounds and overlap checks are
  // skipped for its direct children. The recursion still checks what is inside each row against
  // that row.
  const bool list = dynamic_cast<const qv::ScrollView*>(w) != nullptr;
  for (const qv::Widget* c : kids) {
    if (!list) {
      // Half a unit of slack absorbs rounding: an edge at -0.3 passes, one at -0.6 is a fault.
      const Box b = boxOf(c);
      if (b.x0 < -0.5f || b.y0 < -0.5f || b.x1 > size.width + 0.5f || b.y1 > size.height + 0.5f)
        out.push_back(c->getPath() + ": outside " + w->getPath());
    }
    layoutFaults(c, out);
  }
  // Starting j after i compares each pair once and never a widget with itself.
  for (size_t i = 0; i < kids.size(); ++i)
    for (size_t j = i + 1; j < kids.size(); ++j)
      if (!list && carriesText(kids[i]) && carriesText(kids[j]) && boxOf(kids[i]).overlaps(boxOf(kids[j])))
        out.push_back(kids[i]->getPath() + " overlaps " + kids[j]->getPath());
}

// Fixture that writes the server list straight into the GameData singleton and then opens the
// picker over it. The usual order is servers() or serversWithIds(), then myServerList and
// serverId, then openPicker(). The helpers that fill the list clear myServerList too, so roles set
// before them would be lost.
class ServerListViewTest : public testhost::HeadlessTest {
 protected:
  // The resource path and the screen bindings must be in place before a test opens a screen by
  // name. Channel "0" is the default that tests may replace.
  void SetUp() override {
    qv::WidgetManager::getSingleton().addSearchPath(CLIENT_RES_DIR);
    Config::instance().set("channel", Value("0"));
    game::bindLoginScreens();
  }
  // Closes the picker before the login screen under it, then runs a few frames so the closed views
  // can finish going. The bridge is dropped last, so that one set by a test does not reach the
  // next.
  void TearDown() override {
    for (const char* name : {"loginServerListView", "LoginView"}) core::UI::instance().close(name);
    frames(3);
    core::sdk::setBridge(nullptr);
  }

  // Servers 1..n in a scrambled order, each "S<id>" and smooth unless listed.
  void servers(int n, const std::vector<int64_t>& maintained = {}) {
    std::vector<int64_t> ids;
    for (int i = 1; i <= n; ++i) ids.push_back(i);
    std::rotate(ids.begin(), ids.begin() + n / 3, ids.end());
    serversWithIds(ids, maintained);
  }
  // The road's server list emptied.
  static void clearServers() {
    auto& gd = GameData::instance();
    gd.serverList.clear();
    gd.serverListIndex.clear();
    gd.myServerList.clear();
    gd.serverGroupList.clear();
  }
  // Keeps the ids in the given order in serverListIndex, which lets a test choose the unsorted
  // input. Ids found in maintained get the maintenance state.
  void serversWithIds(const std::vector<int64_t>& ids, const std::vector<int64_t>& maintained = {}) {
    auto& s = GameData::instance();
    clearServers();
    for (int64_t id : ids) {
      bool down = std::find(maintained.begin(), maintained.end(), id) != maintained.end();
      s.serverList[id] = Value::table({{"sid", id}, {"name", "S" + std::to_string(id)},
                                       {"state", down ? STATUS_MAINTAIN : STATUS_SMOOTH}});
      s.serverListIndex.push_back(id);
    }
  }
  // The login screen at its server stage, as the road leaves it before the picker.
  game::LoginView* openLogin() {
    core::UI::instance().open("LoginView", nullptr, {Value(1)});
    auto* v = dynamic_cast<game::LoginView*>(core::UI::instance().getOpenedUI("LoginView"));
    if (v) v->changesSatge(2);
    return v;
  }
  // The picker as the login screen's server button opens it.
  loginServerListView* openPicker() {
    LoginController::instance().showServerList();
    host.tick();
    return picker();
  }
  // Looks the view up afresh on each call. Null after a tap is how the tests see that a choice
  // closed the picker.
  loginServerListView* picker() {
    return dynamic_cast<loginServerListView*>(core::UI::instance().getOpenedUI("loginServerListView"));
  }
  // Throws when the list is missing, so callers can use the reference without a check and a wrong
  // name ends the test with a message.
  qv::ListView& list(loginServerListView* v, const char* name) {
    auto* l = dynamic_cast<qv::ListView*>(v->widget(name));
    if (!l) throw std::runtime_error(std::string("no list ") + name);
    return *l;
  }
  // Row i (from 0) of a list, scrolled into view.
  qv::Widget* row(qv::ListView& l, int i) {
    l.jumpToIndex(i);
    return l.getVisitItem(i);
  }
  static std::string text(qv::Widget* w, const char* child) {
    qv::Widget* c = w ? w->getChild(child) : nullptr;
    return c ? c->getText() : "<none>";
  }
  static std::string picture(qv::Widget* w, const char* child) {
    qv::Widget* c = w ? w->getChild(child) : nullptr;
    return c ? c->getPicture() : "<none>";
  }
  // A missing widget or a missing mark counts as not shown.
  static bool markShown(qv::Widget* w) {
    qv::Widget* c = w ? w->getChild("select") : nullptr;
    return c && c->isVisible();
  }
  // Frames of the director and of the game's scheduler (closed views go on it).
  void frames(int n) {
    // Frames are counted at 60 per second, so 3 frames are 0.05 seconds.
    host.step(n / 60.0);
  }
  // Sends a touch at the widget's centre on the screen, so whatever lies on top gets it first. A
  // null widget fails the test, but the assertion returns from this helper only and the caller
  // carries on.
  void tap(qv::Widget* w) {
    ASSERT_NE(w, nullptr);
    host.tapAt(w->getWorldCenter());
    host.tick();
  }
};

TEST_F(ServerListViewTest, TabsCoverBlocksOfFiftyNewestFirst) {
  struct Case {
    int servers;
    std::string channel;
    std::vector<std::pair<int, std::string>> labels;  // tab (from 1) and its label
    int firstPageRows;
  };
  Config::instance().set("ServerGroupName1", Value("新区"));
  // Labels name the whole block even when it is not full: 120 servers give 101-150 with 20 rows.
  // On channels 8, 9 and 18 the newest blocks are renumbered from 1. With 1500 servers 1451-1500
  // reads 51-100, and 1351-1400 keeps its numbers. With 700 servers on channel 18, 651-700 reads
  // 51-100 and 551-600 keeps its numbers.
  const Case cases[] = {
      {120, "0", {{1, "101-150区"}, {2, "51-100区"}, {3, "1-50区"}}, 20},
      {100, "0", {{1, "51-100区"}, {2, "1-50区"}}, 50},
      {50, "0", {{1, "1-50区"}}, 50},
      {1500, "9", {{1, "屠龙51-100"}, {3, "双线1351-1400"}}, 50},
      {1500, "8", {{2, "屠龙1-50"}}, 50},
      {700, "18", {{1, "新区51-100"}, {2, "新区1-50"}, {3, "双线551-600"}}, 50},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.servers) + " servers, channel " + c.channel);
    // The labels depend on the channel, so it is set before the picker is opened and filled.
    Config::instance().set("channel", Value(c.channel));
    servers(c.servers);
    // Outside typed-account builds the road fetches the web list first, so
    // the picker is filled directly here.
    core::UI::instance().open("loginServerListView");
    loginServerListView* v = picker();
    ASSERT_NE(v, nullptr);
    v->updateList(Value::table());
    // Adding 49 rounds up: 120 servers give 169 / 50 = 3 tabs, and 50 give 99 / 50 = 1.
    EXPECT_EQ(v->tabCount(), (c.servers + 49) / 50);
    EXPECT_EQ(list(v, "s_leftList").getItemCount(), v->tabCount());
    for (const auto& [tab, label] : c.labels) EXPECT_EQ(text(row(list(v, "s_leftList"), tab - 1), "name"), label);
    EXPECT_EQ(v->currentPage(), 1);
    EXPECT_EQ(list(v, "s_rightList").getItemCount(), c.firstPageRows);
    // Closing and running two frames gives the next case a new picker instead of the one just
    // filled.
    core::UI::instance().close("loginServerListView");
    frames(2);
  }
}

TEST_F(ServerListViewTest, PagesListTheirBlockAndOnlyTheTwoNewestAreMarkedNew) {
  servers(120);
  GameData::instance().serverId = 7;
  loginServerListView* v = openPicker();
  ASSERT_NE(v, nullptr);
  qv::ListView& rows = list(v, "s_rightList");
  struct Row {
    int page, index;
    std::string name, mark;
  };
  // Page 1 holds S120 down to S101, so index 19 is its last row. The final entry goes back to page
  // 1 to see that the new mark returns after the rows have shown other pages.
  const Row expected[] = {
      {1, 0, "S120", "login_state10.png"}, {1, 1, "S119", "login_state10.png"}, {1, 2, "S118", "login_state11.png"},
      {1, 19, "S101", "login_state11.png"}, {2, 0, "S100", "login_state11.png"}, {2, 49, "S51", "login_state11.png"},
      {3, 0, "S50", "login_state11.png"},  {3, 49, "S1", "login_state11.png"},  {1, 0, "S120", "login_state10.png"},
  };
  for (const Row& r : expected) {
    SCOPED_TRACE("page " + std::to_string(r.page) + " row " + std::to_string(r.index));
    // The tab is tapped only when the page changes, so entries on the same page read the rows as
    // they are.
    if (v->currentPage() != r.page) tap(row(list(v, "s_leftList"), r.page - 1));
    EXPECT_EQ(v->currentPage(), r.page);
    EXPECT_EQ(rows.getItemCount(), r.page == 1 ? 20 : 50);
    qv::Widget* w = row(rows, r.index);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(text(w, "serverName"), r.name);
    EXPECT_EQ(picture(w, "serverState"), r.mark);
    EXPECT_TRUE(w->getChild("serverState")->isVisible());
    EXPECT_EQ(picture(w, "serverState2"), "login_state1.png");
    EXPECT_TRUE(w->isEnabled());
  }
  // Only the current page's tab carries the mark.
  EXPECT_TRUE(markShown(row(list(v, "s_leftList"), 0)));
  EXPECT_FALSE(markShown(row(list(v, "s_leftList"), 1)));
  EXPECT_FALSE(markShown(v->widget("s_haveBtn")));

  // The quick buttons: the last server and the newest one, never marked new.
  EXPECT_EQ(text(v->widget("s_lastBtn"), "serverName"), "S7");
  EXPECT_EQ(picture(v->widget("s_lastBtn"), "serverState"), "login_state11.png");
  EXPECT_EQ(text(v->widget("s_tuijianBtn"), "serverName"), "S120");
  EXPECT_EQ(picture(v->widget("s_tuijianBtn"), "serverState"), "login_state11.png");
}

TEST_F(ServerListViewTest, LastServerWithoutARecordFallsBackToTheNewest) {
  servers(3);
  // No record has the id 99, as the list ends at 3, so both quick buttons show S3.
  GameData::instance().serverId = 99;
  loginServerListView* v = openPicker();
  ASSERT_NE(v, nullptr);
  EXPECT_EQ(text(v->widget("s_lastBtn"), "serverName"), "S3");
  EXPECT_EQ(text(v->widget("s_tuijianBtn"), "serverName"), "S3");
}

TEST_F(ServerListViewTest, OrderComparesTheNumberWithinTheGroupOnly) {
  serversWithIds({3, 200005, 100007, 4});
  loginServerListView* v = openPicker();
  ASSERT_NE(v, nullptr);
  // Only the last five digits count: 100007 compares as 7 and 200005 as 5, giving 7, 5, 4, 3.
  // Comparing whole ids would put 200005 first.
  const std::vector<int64_t> order{100007, 200005, 4, 3};
  EXPECT_EQ(v->serverIds(), order);
  EXPECT_EQ(GameData::instance().serverListIndex, order) << "the road's list is sorted in place";
  qv::ListView& rows = list(v, "s_rightList");
  for (int i = 0; i < 4; ++i) EXPECT_EQ(text(row(rows, i), "serverName"), "S" + std::to_string(order[i]));
}

TEST_F(ServerListViewTest, ChoosingAServerClosesThePickerAndShowsItOnTheLoginScreen) {
  servers(60);
  GameData::instance().serverId = 12;
  struct Case {
    std::string what;
    int page, index;  // index -1: the last-server button, -2: the recommended one
    int64_t chosen;
  };
  // With 60 servers page 1 runs from 60 to 51, so index 2 is 58. Page 2 runs from 50 to 1, so
  // index 10 is 40.
  const Case cases[] = {
      {"first page row", 1, 2, 58}, {"second page row", 2, 10, 40}, {"last server", 1, -1, 12},
      {"recommended", 1, -2, 60},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    game::LoginView* login = openLogin();
    ASSERT_NE(login, nullptr);
    loginServerListView* v = openPicker();
    ASSERT_NE(v, nullptr);
    EXPECT_TRUE(login->widget("serverListBg")->isVisible()) << "the backdrop shows behind the picker";
    if (c.page != 1) tap(row(list(v, "s_leftList"), c.page - 1));
    // Looked up after the page switch, since the same list widget shows the rows of whichever page
    // is current.
    qv::Widget* target = c.index == -1   ? v->widget("s_lastBtn")
                         : c.index == -2 ? v->widget("s_tuijianBtn")
                                         : row(list(v, "s_rightList"), c.index);
    tap(target);
    EXPECT_EQ(picker(), nullptr) << "the picker closes";
    EXPECT_EQ(GameData::instance().curServerId, c.chosen);
    EXPECT_EQ(login->widget("serverName")->getText(), "S" + std::to_string(c.chosen));
    EXPECT_EQ(GameData::instance().serverInfo.get("sid").asInt(), c.chosen);
    // The backdrop goes a few frames after the picker closes, not in the same call.
    frames(3);
    EXPECT_FALSE(login->widget("serverListBg")->isVisible()) << "the backdrop goes with the picker";
  }
}

TEST_F(ServerListViewTest, ServersUnderMaintenanceAreGreyedAndCannotBeChosen) {
  // Web-list entries: status "0" is maintenance whatever the load state says.
  auto& s = GameData::instance();
  clearServers();
  const std::pair<int64_t, std::string> entries[] = {
      {1, R"({"srv_name":"一服","status":"1","style_status":"2"})"},
      {2, R"({"srv_name":"二服","status":"0","style_status":"1"})"},
      {3, R"({"srv_name":"三服","status":"1","style_status":"1"})"},
  };
  for (const auto& [id, json] : entries) {
    // These records are JSON text as the web list delivers them, unlike the tables
    // serversWithIds() makes, so the picker has to cope with both forms.
    s.serverList[id] = Value(json);
    s.serverListIndex.push_back(id);
  }
  s.myServerList = {2, 1};
  GameData::instance().serverId = 2;
  // Differs from server 2, which is tapped below, so an accepted tap would show as a change of
  // this value.
  GameData::instance().curServerId = 1;
  loginServerListView* v = openPicker();
  ASSERT_NE(v, nullptr);
  struct Expect {
    std::string what;
    std::string name, mark, state;
    bool enabled;
  };
  // Greyed and disabled must go together, so one expected flag checks both. The trace names the
  // row in any failure.
  auto check = [&](qv::Widget* w, const Expect& e) {
    SCOPED_TRACE(e.what);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(text(w, "serverName"), e.name);
    EXPECT_EQ(picture(w, "serverState"), e.mark);
    EXPECT_EQ(picture(w, "serverState2"), e.state);
    EXPECT_EQ(w->isEnabled(), e.enabled);
    EXPECT_EQ(w->isGrey(), !e.enabled);
  };
  qv::ListView& rows = list(v, "s_rightList");
  check(row(rows, 0), {"newest", "三服", "login_state10.png", "login_state2.png", true});
  // Server 2 is among the two newest, yet it carries the maintenance mark and not the new one:
  // maintenance wins.
  check(row(rows, 1), {"second newest, down", "二服", "login_state14.png", "login_state4.png", false});
  check(row(rows, 2), {"oldest, full", "一服", "login_state11.png", "login_state3.png", true});
  check(v->widget("s_lastBtn"), {"last server, down", "二服", "login_state14.png", "login_state4.png", false});

  // Neither the row nor the quick button chooses it.
  tap(row(rows, 1));
  tap(v->widget("s_lastBtn"));
  EXPECT_EQ(picker(), v);
  EXPECT_EQ(GameData::instance().curServerId, 1);

  // The servers-with-roles tab greys it too.
  tap(v->widget("s_haveBtn"));
  // Page 0 stands for the servers-with-roles tab; the blocks start at 1.
  EXPECT_EQ(v->currentPage(), 0);
  check(row(rows, 0), {"with roles, down", "二服", "login_state14.png", "login_state4.png", false});
  check(row(rows, 1), {"with roles", "一服", "login_state11.png", "login_state3.png", true});
}

TEST_F(ServerListViewTest, ServersWithRolesTabListsAtMostFifty) {
  servers(80);
  auto& mine = GameData::instance().myServerList;
  for (int64_t id = 80; id >= 26; --id) mine.push_back(id);  // 55 servers, the newest among them
  loginServerListView* v = openPicker();
  ASSERT_NE(v, nullptr);
  // Records the rows being added to the list, which later tells a rebuilt list from an untouched
  // one.
  auto adds = host.record(v->widget("s_rightList"), "ItemAdd");
  tap(v->widget("s_haveBtn"));
  EXPECT_EQ(v->currentPage(), 0);
  EXPECT_TRUE(markShown(v->widget("s_haveBtn")));
  EXPECT_FALSE(markShown(row(list(v, "s_leftList"), 0)));
  qv::ListView& rows = list(v, "s_rightList");
  EXPECT_EQ(rows.getItemCount(), 50);
  EXPECT_EQ(text(row(rows, 0), "serverName"), "S80");
  EXPECT_EQ(picture(row(rows, 0), "serverState"), "login_state11.png") << "no new mark off the first page";
  // The 55 entries are cut to the first 50, so the last row is 80 - 49 = 31.
  EXPECT_EQ(text(row(rows, 49), "serverName"), "S31");

  // The tab that is already selected changes nothing.
  rows.jumpToTop();
  // Cleared after the jump to the top, so rows added by that scroll are not taken for a rebuild
  // caused by the tap.
  adds->clear();
  tap(v->widget("s_haveBtn"));
  EXPECT_TRUE(adds->empty());
  EXPECT_EQ(v->currentPage(), 0);

  // Back to the first block.
  tap(row(list(v, "s_leftList"), 0));
  EXPECT_EQ(v->currentPage(), 1);
  EXPECT_FALSE(markShown(v->widget("s_haveBtn")));
  // The newest block of 80 servers is 51 to 80, which makes 30 rows.
  EXPECT_EQ(rows.getItemCount(), 30);
}

TEST_F(ServerListViewTest, NoServersGiveNoTabsAndNoRows) {
  serversWithIds({});
  loginServerListView* v = openPicker();
  ASSERT_NE(v, nullptr);
  EXPECT_EQ(list(v, "s_leftList").getItemCount(), 0);
  EXPECT_EQ(list(v, "s_rightList").getItemCount(), 0);
  // With no newest server to fall back to, the last-server button stays blank.
  EXPECT_EQ(text(v->widget("s_lastBtn"), "serverName"), "");
}

TEST_F(ServerListViewTest, RowsWithoutARecordShowNothingEvenWhenReused) {
  servers(10);
  auto& mine = GameData::instance().myServerList;
  // The unknown id sits between two real ones, so its row has to be blank while its neighbours are
  // filled.
  mine = {10, 555, 9};  // 555 has no record
  loginServerListView* v = openPicker();
  ASSERT_NE(v, nullptr);
  tap(v->widget("s_haveBtn"));
  qv::ListView& rows = list(v, "s_rightList");
  EXPECT_EQ(text(row(rows, 0), "serverName"), "S10");
  qv::Widget* empty = row(rows, 1);
  ASSERT_NE(empty, nullptr);
  EXPECT_EQ(text(empty, "serverName"), "");
  // A filled row carries an "index" parameter; its absence shows that nothing from an earlier use
  // of the row is left to choose.
  EXPECT_FALSE(empty->hasParam("index"));
  tap(empty);
  EXPECT_EQ(picker(), v) << "an empty row chooses nothing";
}

TEST_F(ServerListViewTest, OpeningReportsTheSceneToTheChannel) {
  auto bridge = std::make_shared<core::sdk::FakeBridge>(core::sdk::Platform::Android);
  core::sdk::setBridge(bridge);
  // The channel SDK that wants the report.
  const Value oldInfo = core::sdk::SdkInfo::getUserSdkInfo();
  core::sdk::SdkInfo::setUserSdkInfo(Value::table({{"channel", "8"}}));
  servers(2);
  loginServerListView* v = openPicker();
  // Put back before the first assertion, because a failed one leaves the test at once and would
  // pass the changed channel on to later tests.
  core::sdk::SdkInfo::setUserSdkInfo(oldInfo);
  ASSERT_NE(v, nullptr);
  auto calls = bridge->callsOf("notifyOther");
  ASSERT_EQ(calls.size(), 1u);
  ASSERT_FALSE(calls[0].args.empty());
  // The argument is JSON text, so the field is searched for in it and the other fields are free to
  // vary.
  EXPECT_NE(calls[0].args[0].toText().find("\"sceneId\":1"), std::string::npos) << calls[0].args[0].toText();
}

TEST_F(ServerListViewTest, TapsBesideThePanelDoNotReachTheLoginScreen) {
  servers(5);
  // Opened before the picker, so that the picker lies on top of it.
  game::LoginView* login = openLogin();
  ASSERT_NE(login, nullptr);
  loginServerListView* v = openPicker();
  ASSERT_NE(v, nullptr);
  // The notice button of the login screen lies outside the picker's panel.
  qv::Widget* notice = login->widget("gonggaoBtn");
  ASSERT_NE(notice, nullptr);
  // Recording starts before the tap, and an empty record proves the button got no click. The last
  // check adds that a tap beside the panel does not close the picker either.
  auto clicks = host.record(notice, "Clicked");
  host.tapAt(notice->getWorldCenter());
  frames(1);
  EXPECT_TRUE(clicks->empty());
  EXPECT_EQ(picker(), v);
}

TEST_F(ServerListViewTest, FilledPickerAndBulletinFitTheDesignScreen) {
  // The widest labels the picker shows: four-digit blocks and long names.
  std::vector<int64_t> ids;
  for (int64_t id = 1; id <= 1500; ++id) ids.push_back(id);
  serversWithIds(ids);
  auto& s = GameData::instance();
  // Replaces the plain record of the newest server with a long name. As 1500 is also the last
  // server and the one with roles, the name appears on both quick buttons and on both tabs.
  s.serverList[1500] = Value::table({{"sid", 1500}, {"name", "烈焰龙城一千五百区"}, {"state", STATUS_SMOOTH}});
  s.myServerList = {1500};
  GameData::instance().serverId = 1500;
  loginServerListView* v = openPicker();
  ASSERT_NE(v, nullptr);
  std::vector<std::string> faults;
  layoutFaults(v->ui(), faults);
  // The first tab was measured above; switching and measuring again adds the servers-with-roles
  // tab to the same list of faults.
  tap(v->widget("s_haveBtn"));
  layoutFaults(v->ui(), faults);
  for (const auto& f : faults) ADD_FAILURE() << f;

  // The bulletin skin as it ships, with its failure text shown.
  qv::UIWidget* notice = host.loadSkin("ui/loginNoticeView.ui");
  ASSERT_NE(notice, nullptr);
  notice->getChild("s_rlabBase")->setText("获取公告失败(404)");
  // The picker's faults have been reported already and would otherwise be reported a second time
  // with the bulletin's.
  faults.clear();
  layoutFaults(notice, faults);
  for (const auto& f : faults) ADD_FAILURE() << f;
}

}  // namespace
