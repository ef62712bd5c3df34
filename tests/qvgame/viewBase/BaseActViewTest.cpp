// The activity bases: a family window with a left tab list whose pages get
// the family's data through the activity manager, and an activity page with
// its layout variants, award tiles and claim button.
#include "qvgame/viewBase/BaseActView.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

#include "app/GameMode.h"
#include "config/ItemData.h"
#include "core/UI.h"
#include "core/UIDefine.h"
#include "core/net/Network.h"
#include "platform/kj/CNetWork.h"
#include "platform/qv/WidgetManager.h"
#include "qvgame/ActManager/ActFamily.h"
#include "qvgame/ActManager/ActManagerController.h"
#include "qvgame/ActManager/constData/ActManagerConsts.h"
#include "qvgame/ModuleDefine.h"
#include "qvgame/mvc/BaseController.h"
#include "qvgame/mvc/Globals.h"
#include "support/HeadlessHost.h"
#include "tools/gameserver/GameServer.h"

namespace {

// An activity type of the test's own, untimed unless the test's table says so.
constexpr int kActType = 19003;

class ActCtrl : public game::BaseController {
  CLIENT_CLASS(ActCtrl, game::BaseController, "qvgame.actbasetest.ActCtrl")
};

// The family: tab 2 is closed; every asked tab gets its data at once.
class TestFamily : public game::BaseController, public game::ActFamily {
  CLIENT_CLASS(TestFamily, game::BaseController, "qvgame.actbasetest.TestFamily")
 public:
  void updateTheMoudelData(std::optional<int> tab) override {
    const int t = tab.value_or(game::ActManagerController::instance()->getCurSelectIndex(kActType));
    asked.push_back(t);
    game::ActManagerController::instance()->updateTheChildView(
        kActType, t,
        core::Value::table({{"configData", core::Value("cfg" + std::to_string(t))}, {"moudleData", core::Value(t * 10)}}));
  }
  bool check_need_close(int tab) override { return tab != 2; }
  bool check_red_dot(int) override { return false; }
  std::vector<int> asked;
};

int g_labelTaps = 0;
std::vector<int> g_changes;

class TestActWin : public game::BaseActView {
  CLIENT_CLASS(TestActWin, game::BaseActView, "qvgame.actbasetest.TestActWin")
 public:
  static void declareClassValues(core::ClassValues& v) {
    v.set("UI_FILENAME", "ui/BaseActView.ui");
    v.set("TITLE_NAME", "开服活动");
    game::PageConfig rows(3);
    rows[0].tilte = "累计充值";
    rows[0].uiName = "ActPageA";
    rows[0].red_dot = 901;
    rows[1].tilte = "act_tab_rank.png";
    rows[1].uiName = "ActPageB";
    rows[2].tilte = "每日礼包";
    rows[2].uiName = "ActPageA";  // shares the first tab's page
    v.setTyped("PAGECONFIG", rows);
  }
  // Features run the base's construction again from their own, then set their type.
  void ctor(const game::ViewOptions& o) {
    BaseActView::ctor(o);
    actType = kActType;
  }
  void active(const game::ViewArgs& a) override {
    BaseActView::active(a);
    initView();
    initView();  // a second build keeps one tab and one binding per row
  }
  void deactive() override { BaseActView::deactive(); }
  void onLabelClicked() override { ++g_labelTaps; }
  void onChangePage(int index) override { g_changes.push_back(index); }
};
CLIENT_REGISTER_VIEW("qvgame.actbasetest.TestActWin", TestActWin);

class TestActPage : public game::BaseActView2 {
  CLIENT_CLASS(TestActPage, game::BaseActView2, "qvgame.actbasetest.TestActPage")
 public:
  static void declareClassValues(core::ClassValues& v) {
    v.set("UI_FILENAME", "ui/actPageTest.ui");
    v.setTyped("EVENT_BINDINGS", game::ViewBindings{{"btnClaim", bind(&TestActPage::onClaim)}});
  }
  void active(const game::ViewArgs& a) override {
    BaseActView2::active(a);
    viewType = 3;
    initView();
  }
  void deactive() override { BaseActView2::deactive(); }
  // Some pages run the base's destruction again from their own.
  void dtor() { BaseActView2::dtor(); }
  void _updateViewInfo(int type, const core::Value& record) override {
    BaseActView2::_updateViewInfo(type, record);
    ++updates;
  }
  void onClaim(const qv::EventArgs& a) { req_get_award(a); }
  int updates = 0;
};
CLIENT_REGISTER_VIEW("qvgame.actbasetest.TestActPage", TestActPage);

class BaseActViewTest : public testhost::HeadlessTest {
 protected:
  void SetUp() override {
    g_labelTaps = 0;
    g_changes.clear();
    qv::WidgetManager::getSingleton().addSearchPath(CLIENT_RES_DIR);
    game = core::create<GameMode>();
    game->init();
    ctrl = core::create<ActCtrl>(0);
    game::Globals::instance().publish("ActCtrl", ctrl);
    mgr = core::create<game::ActManagerController>(game::ModuleId::ActManager);
    mgr->init();
    auto& list = core::UIDefine::instance().UI_LIST;
    auto row = [](const char* cls, std::optional<int> order) {
      core::UIRow r;
      r.filename = cls;
      r.ctrl = "ActCtrl";
      r.order = order;
      return r;
    };
    list["TestActWin"] = row("qvgame.actbasetest.TestActWin", core::UI_ORDER_FRAME);
    list["ActPageA"] = row("qvgame.actbasetest.TestActPage", std::nullopt);
    list["ActPageB"] = row("qvgame.actbasetest.TestActPage", std::nullopt);
    auto& reg = game::ActManagerConsts::ACT_REGESTER_TAB()[kActType];
    reg.tabs = {core::Value::table({{"uiName", "ActPageA"}}), core::Value::table({{"uiName", "ActPageB"}}),
                core::Value::table({{"uiName", "ActPageA"}})};
    reg.family = "TestFamily";
    reg.claimEvent = 77;
    reg.openCheck = "checkOpen";
    family = core::create<TestFamily>(0);
    game::Globals::instance().publish("TestFamily", family);
  }
  TestActPage* page(const std::string& name) {
    return dynamic_cast<TestActPage*>(core::UI::instance().getOpenedUI2(name));
  }
  bool shown(const std::string& name) { return core::UI::instance().isOpened(name); }
  std::shared_ptr<TestActWin> openWin() {
    return std::dynamic_pointer_cast<TestActWin>(core::UI::instance().open("TestActWin"));
  }

  std::shared_ptr<GameMode> game;
  std::shared_ptr<ActCtrl> ctrl;
  std::shared_ptr<game::ActManagerController> mgr;
  std::shared_ptr<TestFamily> family;
};

TEST_F(BaseActViewTest, TabsOpenTheirPagesAndTheFamilysDataReachOnlyOpenTabs) {
  auto win = openWin();
  ASSERT_TRUE(win);
  EXPECT_EQ(win->titleShown(), "开服活动");
  ASSERT_EQ(win->_m_node.size(), 3u);
  for (auto& [i, tab] : win->_m_node) EXPECT_EQ(tab->handlerCount("Clicked"), 1) << i;
  // Labels: a text, or a title picture for a ".png" label; the badge id rides on the tab.
  EXPECT_EQ(win->_m_node[1]->getChild("lab_title")->getText(), "累计充值");
  EXPECT_EQ(win->_m_node[1]->getIntParam("red_dot"), 901);
  EXPECT_TRUE(win->_m_node[2]->getChild("img_title")->isVisible());
  EXPECT_EQ(win->_m_node[2]->getChild("img_title")->getPicture(), "act_tab_rank.png");
  EXPECT_FALSE(win->_m_node[2]->getChild("lab_title")->isVisible());
  // The tabs stack downwards in row order.
  EXPECT_GT(win->_m_node[1]->getPositionY(), win->_m_node[2]->getPositionY());

  // The first tab is selected and its page got the family's data.
  EXPECT_EQ(win->_page_index, 1);
  ASSERT_NE(page("ActPageA"), nullptr);
  EXPECT_EQ(page("ActPageA")->getParent(), win.get());
  EXPECT_EQ(page("ActPageA")->actType, kActType);
  EXPECT_EQ(page("ActPageA")->configData.asString(), "cfg1");
  // An activity type the table does not know is untimed: open for ever.
  EXPECT_TRUE(win->is_open);
  EXPECT_EQ(win->act_time->getText(), "<font color='#00ff00'>永久</font>");
  EXPECT_TRUE(win->_m_node[1]->getChild("img_sel")->isVisible());

  // A tab its family closed: its page opens (and, being on screen, is refreshed).
  ASSERT_TRUE(host.click("tab2"));
  EXPECT_EQ(win->_page_index, 2);
  EXPECT_EQ(mgr->getCurMoudleIndex(), 0) << "an activity type without a stage record has no module ids";
  EXPECT_EQ(mgr->getSelectedTab(kActType), 2);
  ASSERT_NE(page("ActPageB"), nullptr);
  EXPECT_TRUE(shown("ActPageB"));
  EXPECT_FALSE(shown("ActPageA"));
  EXPECT_EQ(page("ActPageB")->updates, 1);
  EXPECT_FALSE(win->_m_node[1]->getChild("img_sel")->isVisible());
  EXPECT_TRUE(win->_m_node[2]->getChild("img_sel")->isVisible());

  // The third tab shares the first tab's page: no second view, fresh data.
  TestActPage* a = page("ActPageA");
  ASSERT_TRUE(host.click("tab3"));
  EXPECT_EQ(page("ActPageA"), a);
  EXPECT_TRUE(shown("ActPageA"));
  EXPECT_FALSE(shown("ActPageB"));
  EXPECT_EQ(a->configData.asString(), "cfg3");
  EXPECT_FALSE(mgr->getActIsOpen(kActType, 2)) << "closed by its family and its page not on screen";
  EXPECT_EQ(family->asked, (std::vector<int>{1, 1, 2, 3}));  // the second build selected tab 1 again
  EXPECT_EQ(g_changes.back(), 3);
  EXPECT_FALSE(win->selectPage(4));
  EXPECT_EQ(win->_page_index, 3);
  // The shared page shows its window's selected tab only: a record of the other tab it
  // serves, or of another activity type whose tab names it, does not reach it.
  const int before = a->updates;
  mgr->updateTheChildView(kActType, 1, core::Value("cfg1 again"));
  EXPECT_EQ(a->updates, before);
  EXPECT_EQ(a->configData.asString(), "cfg3");
  auto& other = game::ActManagerConsts::ACT_REGESTER_TAB()[kActType + 1];
  other = game::ActManagerConsts::ACT_REGESTER_TAB()[kActType];
  mgr->updateTheChildView(kActType + 1, 3, core::Value("another window's"));
  EXPECT_EQ(a->updates, before);
  EXPECT_EQ(a->actType, kActType) << "a claim from the page goes under its own window's event";
  game::ActManagerConsts::ACT_REGESTER_TAB().erase(kActType + 1);
  mgr->updateTheChildView(kActType, 3, core::Value("cfg3 again"));
  EXPECT_EQ(a->updates, before + 1);

  // The pages close with the window.
  core::UI::instance().close("TestActWin");
  EXPECT_EQ(core::UI::instance().getOpenedUI2("ActPageA"), nullptr);
  EXPECT_EQ(core::UI::instance().getOpenedUI2("ActPageB"), nullptr);
  host.run(3);
}

// A page that closes itself is freed after its timer; the next tab change
// must not reach for it, and its tab opens a new page.
TEST_F(BaseActViewTest, APageThatClosesItselfOpensAgainAtItsNextSelection) {
  auto win = openWin();
  ASSERT_TRUE(win);
  ASSERT_NE(page("ActPageA"), nullptr);
  core::UI::instance().close("ActPageA");
  host.advance(0.05);
  ASSERT_EQ(page("ActPageA"), nullptr);
  ASSERT_TRUE(host.click("tab2"));  // hides the previous tab's page: it must not be touched
  EXPECT_TRUE(shown("ActPageB"));
  ASSERT_TRUE(host.click("tab1"));
  ASSERT_NE(page("ActPageA"), nullptr) << "the closed page is opened again";
  EXPECT_TRUE(shown("ActPageA"));
  EXPECT_FALSE(shown("ActPageB"));
  core::UI::instance().close("TestActWin");
  host.run(3);
}

TEST_F(BaseActViewTest, FrameLabelsLayoutVariantsAndPictures) {
  auto win = openWin();
  ASSERT_TRUE(win);
  win->set_activity_info(1, "<font color='#00ff00'>活动说明</font>");
  win->set_activity_info(2, "<font color='#ffff00' underline='true'>前往充值</font>");
  win->set_activity_info(3, "ignored");
  EXPECT_EQ(host.get("lab_info1").getText(), "<font color='#00ff00'>活动说明</font>");
  ASSERT_TRUE(host.click("lab_info2"));
  EXPECT_EQ(g_labelTaps, 1);

  struct Case {
    int viewType;
    std::vector<std::string> pictures;
  };
  const Case cases[] = {{2, {"ui/jpg/Act_DJDL.jpg", "act_kuang.png"}}, {3, {"ui/jpg/a_kfhd_ht_1.jpg"}}, {1, {}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.viewType);
    win->setViewType(c.viewType);
    win->setBasePic(c.pictures);
    for (int t = 1; t <= 4; ++t) EXPECT_EQ(win->widget("con_type" + std::to_string(t))->isVisible(), t == c.viewType);
    qv::Widget* con = win->widget("con_type" + std::to_string(c.viewType));
    for (size_t i = 0; i < c.pictures.size(); ++i)
      EXPECT_EQ(con->getChild("img_pic" + std::to_string(i + 1))->getPicture(), c.pictures[i]);
  }
  win->setBasePic(std::string("ui/jpg/one.jpg"));
  EXPECT_EQ(win->widget("con_type1")->getChild("img_pic1")->getPicture(), "ui/jpg/one.jpg");
  win->setTopDesVisible(false);
  EXPECT_FALSE(host.get("con_top_des").isVisible());
  win->setTopDesVisible(true);
  EXPECT_TRUE(host.get("con_top_des").isVisible());
  core::UI::instance().close("TestActWin");
  host.run(3);
}

TEST_F(BaseActViewTest, APageLaysOutItsVariantDrawsAwardsAndClaimsByModuleIndex) {
  gameserver::GameServer server;
  server.start();
  KJ::CNetWork sock;
  auto& net = core::Network::instance();
  net.setSocket(&sock);
  net.init();
  net.connect("127.0.0.1", server.port());
  auto pumpUntil = [&](const std::function<bool()>& pred) {
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (std::chrono::steady_clock::now() < end) {
      sock.poll();
      if (pred()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return pred();
  };
  ASSERT_TRUE(pumpUntil([&] { return sock.getConnected(); }));

  auto win = openWin();
  ASSERT_TRUE(win);
  TestActPage* p = page("ActPageA");
  ASSERT_NE(p, nullptr);
  // Variant 3 of the page's own skin; a number that is no panel changes nothing.
  EXPECT_TRUE(p->widget("con_type3")->isVisible());
  EXPECT_FALSE(p->widget("con_type1")->isVisible());
  for (int notAPanel : {0, 5, -1}) {
    p->setViewType(notAPanel);
    EXPECT_EQ(p->viewType, 3) << notAPanel;
    EXPECT_TRUE(p->widget("con_type3")->isVisible()) << notAPanel;
  }
  p->setViewType(1);
  EXPECT_TRUE(p->widget("con_type1")->isVisible());
  EXPECT_FALSE(p->widget("con_type3")->isVisible());
  p->setViewType(3);
  // A record without rows or server state leaves empty lists, not the last record's.
  p->updateViewInfo(kActType, core::Value::table());
  EXPECT_TRUE(p->configData.isTable() && p->configData.size() == 0);
  EXPECT_TRUE(p->moudleData.isTable() && p->moudleData.size() == 0);
  p->set_activity_time("<font color='#00ff00'>剩余3天2时1分结束</font>");
  EXPECT_EQ(p->widget("lab_act_time")->getText(), "<font color='#00ff00'>剩余3天2时1分结束</font>");
  ASSERT_NE(p->lab_time, nullptr);
  ASSERT_NE(p->act_des, nullptr);

  qv::Widget* tile = p->widget("item1");
  p->set_item_view(tile, 1101061, 5, false);
  EXPECT_EQ(tile->getIntParam("item_type"), 1101061);
  EXPECT_EQ(tile->getChild("count")->getText(), "5");
  EXPECT_FALSE(tile->getChild("name")->isVisible());
  p->set_item_view(tile, 1101061, 1, false);
  EXPECT_EQ(tile->getChild("count")->getText(), "");
  // Named, the tile's label holds the name itself, coloured by the item's quality (not markup it would show).
  p->set_item_view(tile, 1101061, 1, true);
  EXPECT_TRUE(tile->getChild("name")->isVisible());
  EXPECT_FALSE(tile->getChild("name")->getText().empty());
  EXPECT_EQ(tile->getChild("name")->getText(), ConfigManager::getItemName(core::Value(int64_t{1101061})));

  // The claim button names its reward by module index; the claim carries
  // the family's event id and the manager's current module index.
  ASSERT_TRUE(host.click("btnClaim"));
  ASSERT_TRUE(pumpUntil([&] { return !server.received("executeSpecialEvent").empty(); }));
  auto got = server.received("executeSpecialEvent").front();
  EXPECT_EQ(got.args.at(0).asInt(), 77);
  EXPECT_EQ(got.args.at(1).asInt(), 0);
  EXPECT_EQ(got.args.at(2).asInt(), 3);
  EXPECT_EQ(got.args.at(3).asString(), "");

  core::UI::instance().close("TestActWin");
  host.run(3);
  net.disconnect();
  net.setSocket(nullptr);
  server.stop();
}

}  // namespace
