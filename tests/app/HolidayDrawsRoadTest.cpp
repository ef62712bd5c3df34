// The holiday draws, boards and the returning players in the client booted
// as main boots it, against the stand-in. A GM starts the draws event and the
// returning players' event and recharges: the wheel spins and stops on the
// slot the server picked, its record list's top row reads "…抽到…"; task
// points are claimed and a wish made, then made again from its pop-up; the
// die rolls, the head walks from the server's cell and the cells passed grey;
// a jigsaw piece is lit and its prize pops up once; an egg is smashed; the
// spree asks before a refresh throws away a deal at or under half price; a
// lucky number is taken and the draw record opens; a candy is handed in and
// the score box claimed. Account A makes and copies its recall code; account
// B, marked returning by a GM, types it, gets the gift and its tabs, claims
// the return welfare (its tab is gone at the next opening) and has its
// dailies doubled; A's recalls page then shows B. The wheel's record list
// shows every stored record at its opening, other players' names as text; a
// wish result carrying ids outside the pool wishes again as many as it
// carried; a die number outside 1..6 moves nothing; a failed lucky draw has
// its day's row. Every window, page and pop-up is drawn above the main screen,
// on its background, without markup or picture names as text. The stand-in
// saw each request.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>

#include "app/ClientBootFixture.h"
#include "app/HolidayDrawnCheck.h"
#include "app/WindowCrawler.h"
#include "core/UI.h"
#include "platform/qv/ScrollView.h"
#include "platform/qv/Widgets.h"
#include "qvgame/Festival/FestivalController.h"
#include "qvgame/Festival/view/FestivalDrawViews.h"
#include "qvgame/Festival/view/FestivalReturnViews.h"
#include "qvgame/bag/BagController.h"
#include "qvgame/global/GlobalController.h"
#include "qvgame/global/model/GameData.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "qvgame/hud/TransportUtil.h"
#include "qvgame/hud/model/constData/HudDefine.h"
#include "qvgame/login/LoginController.h"
#include "qvgame/tip/TipController.h"
#include "tools/gameserver/Bag.h"
#include "tools/gameserver/Festival.h"
#include "tools/gameserver/FestivalDraws.h"
#include "tools/gameserver/Gm.h"
#include "tools/gameserver/ItemShop.h"
#include "tools/gameserver/Records.h"
#include "tools/gameserver/Recharge.h"

namespace {

using core::Value;
namespace HD = game::HudDefine;
constexpr int64_t kCandy = 5022101;

class HolidayDrawsRoadTest : public apptest::ClientBootFixture {
 protected:
  HolidayDrawsRoadTest() : ClientBootFixture("recalleracc", {0, "召回者", 11, 50, 1}) {}
  void SetUp() override {
    ClientBootFixture::SetUp();
    server.addRole("returneracc", {0, "回归客", 21, 50, 1});
    returner = server.roles("returneracc").at(0).id;
    gm = gameserver::Gm::install(server);
    gm->grant(roadRole);
    gm->grant(returner);
    festival.installGmCommand(gm);
    festival.useRecharge(recharge);
    draws.installGmCommand(gm);
    draws.useRecharge(recharge);
    gm->addCommand("recharge", [this](gameserver::FeatureContext& ctx, const std::vector<std::string>& words) {
      recharge.gmCommand(ctx, words);
    });
    bag.put(roadRole, GameConsts::PACKAGE_TYPE::PACKAGE_TYPE_NORMAL, 1, kCandy, 3);
    shop.setMoney(roadRole, gameserver::Purse::kIngots, 1000);
  }
  void gmSays(const std::string& words) {
    core::Network::instance().sendMsg("talk", {Value(int64_t{gameserver::Gm::kChannel}), Value(""), Value(words), Value(int64_t{0})});
  }
  void waveAway() {
    for (const char* v : {"showSkillAndEquipTip", "TipItemView"})
      if (opened(v)) core::UI::instance().close(v);
  }
  void openSlot(int slot) {
    waveAway();
    const int id = slot == 1 ? HD::MOUDLE_FESTIVAL_1 : HD::MOUDLE_FESTIVAL_2;
    for (const auto& e : HD::RightTopMenu_ONE())
      if (e.id == id) {
        game::TransportUtil::instance().split_event_by_str(e.link);
        return;
      }
    FAIL() << "no entry of slot " << slot;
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
  int tabOf(const std::string& win, const std::string& title) {
    const auto titles = tabTitles(win);
    auto it = std::find(titles.begin(), titles.end(), title);
    return it == titles.end() ? 0 : static_cast<int>(it - titles.begin()) + 1;
  }
  void selectTab(const std::string& win, const std::string& title, const std::string& page) {
    waveAway();
    const int n = tabOf(win, title);
    ASSERT_GT(n, 0) << win << " has no tab " << title;
    ASSERT_TRUE(window(win)->selectPage(n));
    ASSERT_TRUE(until([&] { return core::UI::instance().getOpenedUI(page) && core::UI::instance().getOpenedUI(page)->isShow(); }, 5))
        << page << " did not show";
    expectOnScreen({win.c_str(), page.c_str()});
    expectDrawn(win, true);
    expectDrawn(page, false);
  }
  void expectDrawn(const std::string& view, bool ownBackground) {
    for (const std::string& fault : apptest::drawnFaults(view, ownBackground)) ADD_FAILURE() << fault;
  }
  // Two widgets' rectangles on the screen overlap.
  static bool overlap(const qv::Widget* a, const qv::Widget* b) {
    auto rect = [](const qv::Widget* w) {
      const engine::Vec2 lo = w->convertToWorldSpace(engine::Vec2(0, 0));
      const engine::Vec2 hi = w->convertToWorldSpace(engine::Vec2(w->getWidth(), w->getHeight()));
      return std::array<float, 4>{std::min(lo.x, hi.x), std::min(lo.y, hi.y), std::max(lo.x, hi.x), std::max(lo.y, hi.y)};
    };
    const auto r = rect(a), q = rect(b);
    return r[0] < q[2] && q[0] < r[2] && r[1] < q[3] && q[1] < r[3];
  }
  // The text of the wheel's top record row.
  std::string topRecord() {
    auto* list = dynamic_cast<qv::ListView*>(host.find("FestivalType11/s_recordlist"));
    if (!list || list->getItems().empty()) return "<none>";
    qv::Widget* t = list->getItems().front()->getChild("text");
    return t ? t->getText() : "<none>";
  }
  size_t listRows(const std::string& path) {
    auto* list = dynamic_cast<qv::ListView*>(host.find(path));
    return list ? list->getItems().size() : 0;
  }
  template <class T>
  T* page(const std::string& name) {
    return dynamic_cast<T*>(core::UI::instance().getOpenedUI(name));
  }
  std::string text(const std::string& path) { return host.find(path) ? host.find(path)->getText() : "<none>"; }
  size_t claims(int64_t module, int64_t index = -1) {
    size_t n = 0;
    for (const auto& r : server.received("executeHoliydayEvent"))
      n += r.args.at(1).asInt() == module && (index < 0 || r.args.at(2).asInt() == index);
    return n;
  }
  void claimWith(const std::string& path, int64_t module) {
    const size_t before = claims(module);
    ASSERT_NE(host.find(path), nullptr) << path;
    waveAway();
    ASSERT_TRUE(host.click(path)) << path;
    ASSERT_TRUE(until([&] { return claims(module) > before; }, 5)) << "no claim of module " << module << " from " << path;
  }
  bool tipShown(const std::string& tip) {
    const auto tips = game::TipController::instance().tips();
    return std::find(tips.begin(), tips.end(), tip) != tips.end();
  }
  // Back to the login, then into the world with another account.
  void reloginAs(const std::string& account) {
    core::Network::instance().disconnect();
    game::GlobalController::instance().relogin();
    engine::UserDefault::getInstance()->setStringForKey("account", account);
    game::GlobalController::instance().openLoginView(0);
    ASSERT_TRUE(until([&] { return opened("LoginView"); }));
    if (until([&] { return opened("loginNoticeView"); }, 2)) {
      ASSERT_TRUE(host.click("loginNoticeView/closeBtn2"));
    }
    ASSERT_TRUE(host.click("startBtn"));
    ASSERT_TRUE(until([&] { return opened("LoginSelectRole"); }));
    ASSERT_TRUE(host.click("startbtn"));
    ASSERT_TRUE(until([&] { return game::LoginController::instance().getIsInScene(); }));
    ASSERT_TRUE(until([&] { return opened("HudMainNew") && game::MainPlayData::instance().getAllLevel() > 0; }));
    ASSERT_TRUE(until([&] { return game::FestivalController::instance() && game::FestivalController::instance()->is_open_by_index(2); }, 10));
  }

  gameserver::Bag bag{server};
  gameserver::ItemShop shop{bag};
  gameserver::Recharge recharge{server, bag, shop};
  gameserver::Records records{server};
  gameserver::Festival festival{server, bag, shop};
  gameserver::FestivalDraws draws{server, bag, shop, festival, records};
  std::shared_ptr<gameserver::Gm> gm;
  int64_t returner = 0;
};

TEST_F(HolidayDrawsRoadTest, DrawsBoardsAndARecallBetweenTwoAccounts) {
  ASSERT_NO_FATAL_FAILURE(bootIntoWorld());
  auto* fc = game::FestivalController::instance();
  ASSERT_NE(fc, nullptr);
  gmSays("@festival 3 86400");
  gmSays("@festival 4 86400");
  ASSERT_TRUE(until([&] { return fc->is_open_by_index(1) && fc->is_open_by_index(2); }, 10)) << "the events did not reach the client";
  // The events' starts are edges the controller re-checks within 5 s (closing the windows): let them pass.
  ASSERT_TRUE(until([&] {
    const auto next = fc->checkTimeAt();
    return next && *next > game::GameData::instance().getCurServerTime() + 60;
  }, 10)) << "the start edges were not re-checked";
  gmSays("@recharge 2");  // 30 yuan
  ASSERT_TRUE(until([&] { return game::FestivalController::getDayChargeRMB() == 30 && fc->festival11_data() == 5; }, 10))
      << "the recharge did not count for the wheel";

  // The badges follow the server's counts: draws, rolls, chances, hammers and today's number are there.
  ASSERT_TRUE(until([&] { return fc->get_red(11) && fc->get_red(14) && fc->get_red(17) && fc->get_red(25) && fc->get_red(29); }, 5));
  EXPECT_FALSE(fc->get_red(18)) << "the code's badge is a returning player's";
  EXPECT_FALSE(fc->get_red(20)) << "no returning rows for a player who is not returning";
  // Twenty draws of other players stored before the wheel opens, the newest by a name that holds markup.
  server.withWorld([&](gameserver::World& w) {
    for (int i = 1; i <= 20; ++i)
      records.add(w, {GameConsts::RECORD_TYPE::RECORD_TYPE_QUOQING,
                      i == 20 ? "甲<font color='#ff0000'>乙</font>" : "路人" + std::to_string(i), {3190001, 1}});
  });
  ASSERT_TRUE(until([&] { return fc->get_xunBaoRecord(GameConsts::RECORD_TYPE::RECORD_TYPE_QUOQING).size() == 20; }, 5))
      << "the records did not reach the client";
  ASSERT_NO_FATAL_FAILURE(openSlot(1));
  ASSERT_TRUE(until([&] { return window("FestivalView") && opened("FestivalType11"); }, 5));
  EXPECT_EQ(tabTitles("FestivalView"), (std::vector<std::string>{"聚宝盆", "许愿池", "骰子寻宝", "节日寻宝", "拼图有礼", "惊喜砸蛋",
                                                                 "疯狂抢购", "寻宝排行", "幸运数字", "糖果危机", "幸运转盘"}));
  expectOnScreen({"FestivalView", "FestivalType11"});
  expectDrawn("FestivalView", true);
  expectDrawn("FestivalType11", false);
  // The opening shows every stored record, not only the fifteen a live record keeps.
  ASSERT_TRUE(until([&] { return page<game::FestivalType11>("FestivalType11")->recordRows() == 20; }, 5))
      << page<game::FestivalType11>("FestivalType11")->recordRows() << " rows";
  const std::string newest = topRecord();
  EXPECT_EQ(newest.find("<font color='#ff0000'>乙"), std::string::npos) << "another player's name was read as markup: " << newest;
  EXPECT_NE(newest.find("乙"), std::string::npos) << newest;

  // The wheel: the server picks slot 3; the arrow turns to it on the frame clock and rests at 90°.
  draws.setChance([](int64_t) { return 2; });
  auto* wheel = page<game::FestivalType11>("FestivalType11");
  ASSERT_NE(wheel, nullptr);
  ASSERT_TRUE(until([&] { return text("FestivalType11/numLab").find("5次") != std::string::npos; }, 5)) << text("FestivalType11/numLab");
  ASSERT_NO_FATAL_FAILURE(claimWith("FestivalType11/btnStart", 11));
  EXPECT_FALSE(host.find("FestivalType11/btnStart")->isEnabled()) << "the button waits for the spin";
  ASSERT_TRUE(until([&] { return wheel->currentSlot() == 3 && wheel->spinning(); }, 5)) << "no result reached the wheel";
  ASSERT_TRUE(until([&] { return !wheel->spinning(); }, 5)) << "the arrow never stopped";
  EXPECT_FLOAT_EQ(wheel->arrowRotation(), 90.f);
  EXPECT_TRUE(host.find("FestivalType11/btnStart")->isEnabled());
  ASSERT_TRUE(until([&] { return wheel->recordRows() >= 1; }, 5)) << "no record row";
  EXPECT_NE(topRecord().find("召回者</font><font color='#cdcdb0'>抽到"), std::string::npos) << topRecord();
  EXPECT_TRUE(until([&] { return bag.countOf(roadRole, 3190005) == 3; }, 5)) << "slot 3's prize";
  EXPECT_EQ(wheel->recordRows(), 20u) << "a live record keeps the list as long as it was above fifteen";
  // A result naming a slot the wheel does not have turns nothing.
  server.push("guoqing_jvbao_result", {Value(int64_t{99})});
  EXPECT_FALSE(until([&] { return wheel->spinning(); }, 1)) << "the wheel spun for a slot it does not have";
  EXPECT_EQ(wheel->currentSlot(), 3);
  EXPECT_FLOAT_EQ(wheel->arrowRotation(), 90.f);

  // The wishing pool: both tasks' first stages, then a wish and a wish again from the pop-up.
  ASSERT_NO_FATAL_FAILURE(selectTab("FestivalView", "许愿池", "FestivalType13"));
  ASSERT_TRUE(until([&] { return text("FestivalType13/row1/enterBtn") == "领取"; }, 5)) << text("FestivalType13/row1/enterBtn");
  for (int k = 1; k <= 2; ++k) {
    const size_t before = server.count("x999000013_takeWishTaskPoint");
    ASSERT_TRUE(host.click("FestivalType13/row1/enterBtn"));
    ASSERT_TRUE(until([&] { return server.count("x999000013_takeWishTaskPoint") > before; }, 5));
    ASSERT_TRUE(until([&] { return fc->festival13_data(101) == (k == 1 ? 10 : 30) || fc->festival13_data(101) == (k == 1 ? 20 : 30); }, 5));
  }
  ASSERT_TRUE(until([&] { return fc->festival13_data(101) == 30; }, 5)) << fc->festival13_data(101);
  ASSERT_NO_FATAL_FAILURE(claimWith("FestivalType13/btn_1", 13));
  ASSERT_TRUE(until([&] { return opened("FestivalType13GetTip"); }, 5)) << "no blessings pop-up";
  auto* blessings = page<game::FestivalType13GetTip>("FestivalType13GetTip");
  ASSERT_TRUE(until([&] { return blessings->shown().size() == 1; }, 5));
  EXPECT_EQ(text("FestivalType13GetTip/btnContinue"), "许愿1次");
  ASSERT_NO_FATAL_FAILURE(claimWith("FestivalType13GetTip/btnContinue", 13));
  EXPECT_EQ(claims(13, 1), 2u) << "the pop-up wishes the same kind again";
  ASSERT_TRUE(until([&] { return fc->festival13_data(101) == 10; }, 5));
  expectDrawn("FestivalType13GetTip", true);
  // A result of ten wishes, one of them an id the pool does not have: nine tiles, and wishing
  // again is ten wishes, priced as ten (90 points, more than the 10 held): nothing is sent.
  {
    Value ids = Value::array();
    for (int64_t id : {1, 2, 3, 4, 5, 6, 7, 8, 1, 99}) ids.push(Value(id));
    server.push("whish_treasure_reslut", {ids});
  }
  ASSERT_TRUE(until([&] { return blessings->shown().size() == 9; }, 5)) << blessings->shown().size();
  EXPECT_EQ(blessings->wishes(), 10);
  EXPECT_EQ(text("FestivalType13GetTip/btnContinue"), "许愿10次");
  const size_t wishes = claims(13);
  ASSERT_TRUE(host.click("FestivalType13GetTip/btnContinue"));
  EXPECT_TRUE(tipShown("许愿点数不足"));
  EXPECT_EQ(claims(13), wishes) << "ten wishes were priced as one";
  core::UI::instance().close("FestivalType13GetTip");

  // The dice: the server rolls 4; the head walks cells 1 to 4 from the server's cell and they grey.
  draws.setChance([](int64_t) { return 3; });
  ASSERT_NO_FATAL_FAILURE(selectTab("FestivalView", "骰子寻宝", "FestivalType14"));
  auto* dice = page<game::FestivalType14>("FestivalType14");
  ASSERT_TRUE(until([&] { return fc->festival14_leftTimes().first == 15; }, 5)) << fc->festival14_leftTimes().first;
  ASSERT_NO_FATAL_FAILURE(claimWith("FestivalType14/btnStart", 14));
  ASSERT_TRUE(until([&] { return dice->walked().size() == 4 && !dice->moving() && !dice->rolling(); }, 10))
      << "the walk never ended: " << dice->walked().size() << " cells, rolling " << dice->rolling() << ", moving " << dice->moving();
  EXPECT_EQ(dice->walked(), (std::vector<int64_t>{1, 2, 3, 4}));
  EXPECT_EQ(dice->headPosition(), 4);
  for (int c = 1; c <= 4; ++c) EXPECT_TRUE(host.find("FestivalType14/cell" + std::to_string(c) + "/icon")->isGrey()) << "cell " << c;
  EXPECT_FALSE(host.find("FestivalType14/cell6/icon")->isGrey());
  // A number no die shows moves nothing.
  server.push("shaizi_treasure_number", {Value(int64_t{9})});
  EXPECT_FALSE(until([&] { return dice->rolling() || dice->moving(); }, 1)) << "a nine started a roll";
  EXPECT_EQ(dice->headPosition(), 4);

  // The jigsaw: piece 1 lit with the server's prize; the pop-up shows it once.
  draws.setChance([](int64_t) { return 0; });
  ASSERT_NO_FATAL_FAILURE(selectTab("FestivalView", "拼图有礼", "FestivalType17"));
  ASSERT_TRUE(until([&] { return text("FestivalType17/lab_times") == "5"; }, 5)) << text("FestivalType17/lab_times");
  ASSERT_NO_FATAL_FAILURE(claimWith("FestivalType17/item_1", 17));
  ASSERT_TRUE(until([&] { return opened("FestivalType17GetTip"); }, 5)) << "no prize pop-up";
  auto* prize = page<game::FestivalType17GetTip>("FestivalType17GetTip");
  EXPECT_EQ(prize->shownItem(), 3190001);
  EXPECT_EQ(prize->shows(), 1);
  expectDrawn("FestivalType17GetTip", true);

  // The eggs: floor 1 (the bottom row) egg 1 with one of its five hammers.
  core::UI::instance().close("FestivalType17GetTip");
  ASSERT_NO_FATAL_FAILURE(selectTab("FestivalView", "惊喜砸蛋", "FestivalType25"));
  ASSERT_TRUE(until([&] { return text("FestivalType25/row3/hammer_num") == "5"; }, 5)) << text("FestivalType25/row3/hammer_num");
  // The page is composed in its window's frame as the player sees it.
  for (const std::string& fault : apptest::composedFaults(host, "FestivalView")) ADD_FAILURE() << fault;
  // The help button stands clear of the floors' panels; each floor's eggs
  // stand clear of its top prize, six eggs on the bottom floor too.
  for (int r = 1; r <= 3; ++r)
    EXPECT_FALSE(overlap(host.find("FestivalType25/btn_help"), host.find("FestivalType25/row" + std::to_string(r) + "/row_bg")))
        << "the help button lies across floor row " << r;
  for (int r = 1; r <= 3; ++r)
    for (int e = 1; e <= 6; ++e) {
      const std::string row = "FestivalType25/row" + std::to_string(r);
      qv::Widget* egg = host.find(row + "/egg" + std::to_string(e));
      if (!egg || !egg->isVisible()) continue;
      EXPECT_FALSE(overlap(egg, host.find(row + "/top_tile/icon"))) << row << " egg " << e << " lies under the top prize";
    }
  ASSERT_NO_FATAL_FAILURE(claimWith("FestivalType25/row3/egg1", 25));
  ASSERT_TRUE(until([&] { return text("FestivalType25/row3/hammer_num") == "4" && fc->festivalData(25, 11) > 0; }, 5));

  // The spree: slot 1 at 3.5 asks first; the confirmed refresh costs 20 ingots.
  ASSERT_NO_FATAL_FAILURE(selectTab("FestivalView", "疯狂抢购", "FestivalType26"));
  ASSERT_TRUE(until([&] { return text("FestivalType26/row1/sale/sale_txt") == "3.5"; }, 5)) << text("FestivalType26/row1/sale/sale_txt");
  auto& tips = game::TipController::instance();
  const size_t refreshes = claims(26, 2);
  ASSERT_TRUE(host.click("FestivalType26/btn_refresh"));
  ASSERT_TRUE(until([&] { return tips.topConfirm() != 0; }, 5)) << "no confirmation";
  EXPECT_EQ(tips.dialog(tips.topConfirm())->text, "当前还有超值商品未购买,确定刷新吗？");
  EXPECT_EQ(claims(26, 2), refreshes) << "nothing is sent before the answer";
  const int64_t ingots = shop.money(roadRole, gameserver::Purse::kIngots);
  ASSERT_TRUE(tips.press(tips.topConfirm(), 1));
  ASSERT_TRUE(until([&] { return claims(26, 2) == refreshes + 1; }, 5));
  ASSERT_TRUE(until([&] { return shop.money(roadRole, gameserver::Purse::kIngots) == ingots - 20; }, 5));
  ASSERT_TRUE(until([&] { return text("FestivalType26/refresh_left") == "4"; }, 5)) << text("FestivalType26/refresh_left");
  // Down to none left (each refresh confirmed where a deal stands at or under half price).
  for (int k = 1; k <= 4; ++k) {
    const size_t before = claims(26, 2);
    ASSERT_TRUE(host.click("FestivalType26/btn_refresh")) << "refresh " << k;
    ASSERT_TRUE(until([&] { return tips.topConfirm() != 0 || claims(26, 2) > before; }, 5)) << "refresh " << k;
    if (tips.topConfirm() != 0) ASSERT_TRUE(tips.press(tips.topConfirm(), 1));
    ASSERT_TRUE(until([&] { return claims(26, 2) == before + 1; }, 5)) << "refresh " << k;
    ASSERT_TRUE(until([&] { return text("FestivalType26/refresh_left") == std::to_string(4 - k); }, 5)) << text("FestivalType26/refresh_left");
  }
  // With none left a press sends nothing: the button is greyed, or it says why.
  const size_t spent = claims(26, 2);
  if (host.find("FestivalType26/btn_refresh")->isEnabled()) {
    ASSERT_TRUE(host.click("FestivalType26/btn_refresh"));
    EXPECT_TRUE(tipShown("刷新次数不足"));
  }
  EXPECT_EQ(tips.topConfirm(), 0) << "no confirmation for a refresh that cannot be made";
  EXPECT_EQ(claims(26, 2), spent) << "a refresh was sent with none left";

  // The treasure-hunt link page leads on; the ranking counts the server's hunts and pays the participation.
  ASSERT_NO_FATAL_FAILURE(selectTab("FestivalView", "节日寻宝", "FestivalType15"));
  EXPECT_EQ(text("FestivalType15/btnJump"), "前往寻宝");
  ASSERT_NO_FATAL_FAILURE(selectTab("FestivalView", "寻宝排行", "FestivalType28"));
  ASSERT_TRUE(until([&] { return text("FestivalType28/row3/btn") == "前往寻宝"; }, 5)) << text("FestivalType28/row3/btn");
  EXPECT_NE(text("FestivalType28/my_rank").find("未入榜"), std::string::npos);
  gmSays("@festhunt 10");
  ASSERT_TRUE(until([&] { return text("FestivalType28/row3/btn") == "领取奖励"; }, 5)) << text("FestivalType28/row3/btn");
  ASSERT_TRUE(until([&] { return text("FestivalType28/top_name") == "召回者"; }, 5)) << text("FestivalType28/top_name");
  EXPECT_NE(text("FestivalType28/my_rank").find(">1<"), std::string::npos) << text("FestivalType28/my_rank");
  ASSERT_NO_FATAL_FAILURE(claimWith("FestivalType28/row3/btn", 28));
  ASSERT_TRUE(until([&] { return text("FestivalType28/row3/btn") == "已领取"; }, 5));

  // The lucky number: the first-recharge row's number, then the draw record.
  ASSERT_NO_FATAL_FAILURE(selectTab("FestivalView", "幸运数字", "FestivalType29"));
  ASSERT_TRUE(until([&] { return host.find("FestivalType29/row1/btn") && host.find("FestivalType29/row1/btn")->isVisible(); }, 5))
      << text("FestivalType29/cond") << " / " << text("FestivalType29/row1/cond") << " / " << text("FestivalType29/lucky_num");
  ASSERT_NO_FATAL_FAILURE(claimWith("FestivalType29/row1/btn", 29));
  ASSERT_TRUE(until([&] { return fc->festivalData(29, 1) > 0 && host.find("FestivalType29/row1/num_box")->isVisible(); }, 5));
  EXPECT_NE(text("FestivalType29/row1/num_box/text").find(std::to_string(fc->festivalData(29, 1))), std::string::npos);
  EXPECT_EQ(text("FestivalType29/prize_count"), "1/1");
  // The day's labels stand clear of the grand prize's tile.
  for (const char* label : {"FestivalType29/winner", "FestivalType29/lucky_num", "FestivalType29/cond", "FestivalType29/reached"})
    EXPECT_FALSE(overlap(host.find(label), host.find("FestivalType29/big_tile"))) << label << " lies over the grand prize";
  ASSERT_TRUE(host.click("FestivalType29/btn_link"));
  ASSERT_TRUE(until([&] { return opened("FestivalType29Record"); }, 5)) << "no draw record";
  expectDrawn("FestivalType29Record", true);
  EXPECT_EQ(listRows("FestivalType29Record/s_list"), 0u) << "the first day has no row before its draw";
  core::UI::instance().close("FestivalType29Record");
  // Today's draw fails (too few numbers on the server): its row is there at once, and says why.
  constexpr int64_t kLucky = GameConsts::SYSTEM_TYPE::SYSTEMDATA_TYPE_LUCKY_DOUBLE_ELEVEN_11;
  server.withWorld([&](gameserver::World&) {
    server.lockedSetSystemInt(kLucky, 1, 0);
    server.lockedPushSystemData(kLucky);
  });
  ASSERT_TRUE(until([&] { return game::FestivalController::get_rank_code(1) == std::optional<int64_t>(0); }, 5));
  ASSERT_TRUE(until([&] { return text("FestivalType29/lucky_num") == "未达成开奖条件"; }, 5)) << text("FestivalType29/lucky_num");
  ASSERT_TRUE(host.click("FestivalType29/btn_link"));
  ASSERT_TRUE(until([&] { return opened("FestivalType29Record"); }, 5));
  ASSERT_EQ(listRows("FestivalType29Record/s_list"), 1u) << "the failed day has no row";
  EXPECT_NE(text("FestivalType29Record/s_list/row1/lab1").find("未达成开奖条件"), std::string::npos)
      << text("FestivalType29Record/s_list/row1/lab1");
  EXPECT_NE(text("FestivalType29Record/s_list/row1/lab2").find("无"), std::string::npos);
  core::UI::instance().close("FestivalType29Record");

  // The candies: two handed in reach the box's score; the box is claimed.
  ASSERT_NO_FATAL_FAILURE(selectTab("FestivalView", "糖果危机", "FestivalType30"));
  for (int k = 1; k <= 2; ++k) {
    ASSERT_NO_FATAL_FAILURE(claimWith("FestivalType30/btnGet", 30));
    ASSERT_TRUE(until([&] { return fc->festivalData(30, 2) == 10 * k; }, 5));
  }
  EXPECT_EQ(bag.countOf(roadRole, kCandy), 1);
  EXPECT_EQ(claims(30, kCandy), 2u);
  ASSERT_TRUE(until([&] { return text("FestivalType30/bar_lab") == "20/20"; }, 5)) << text("FestivalType30/bar_lab");
  const int64_t boxPrizes = bag.countOf(roadRole, 3190005);
  ASSERT_NO_FATAL_FAILURE(claimWith("FestivalType30/awardBox", 30));
  ASSERT_TRUE(until([&] { return !host.find("FestivalType30/awardBox")->isEnabled(); }, 5));
  EXPECT_EQ(bag.countOf(roadRole, 3190005), boxPrizes + 1);

  // The prize wheel: the server's prize 4 at key 101; the arrow turns 360 − 0 + 210 and the mark follows.
  draws.setChance([](int64_t) { return 3; });
  ASSERT_NO_FATAL_FAILURE(selectTab("FestivalView", "幸运转盘", "FestivalType03"));
  auto* prizeWheel = page<game::FestivalType03>("FestivalType03");
  ASSERT_TRUE(until([&] { return text("FestivalType03/numLab") == "5"; }, 5)) << text("FestivalType03/numLab");
  ASSERT_NO_FATAL_FAILURE(claimWith("FestivalType03/btnStart", 3));
  ASSERT_TRUE(until([&] { return prizeWheel->position() == 4 && prizeWheel->spinning(); }, 5));
  EXPECT_FALSE(host.find("FestivalType03/layout6/slot4/won")->isVisible()) << "the mark waits for the arrow";
  ASSERT_TRUE(until([&] { return !prizeWheel->spinning(); }, 5));
  EXPECT_NEAR(host.find("FestivalType03/arrow")->getRotation(), 570.f, 0.5f);
  ASSERT_TRUE(until([&] { return host.find("FestivalType03/layout6/slot4/won")->isVisible(); }, 3)) << "no won mark";
  EXPECT_EQ(text("FestivalType03/numLab"), "4");

  // A recharge after the lighting changes the jigsaw's chances only: no prize pops up again.
  ASSERT_NO_FATAL_FAILURE(selectTab("FestivalView", "拼图有礼", "FestivalType17"));
  gmSays("@recharge 2");
  ASSERT_TRUE(until([&] { return fc->festivalData(17, 100) == 9; }, 5));
  ASSERT_TRUE(until([&] { return text("FestivalType17/lab_times") == "6"; }, 5)) << text("FestivalType17/lab_times");
  EXPECT_FALSE(opened("FestivalType17GetTip")) << "the prize was announced again";
  core::UI::instance().close("FestivalView");

  // Account A's recall code: made, then copied.
  ASSERT_NO_FATAL_FAILURE(openSlot(2));
  ASSERT_TRUE(until([&] { return window("FestivalView2") && opened("FestivalType18"); }, 5));
  EXPECT_EQ(tabTitles("FestivalView2"), (std::vector<std::string>{"召回令", "我的召回"})) << "A is no returning player";
  EXPECT_EQ(text("FestivalType18/s_input"), "您不符合回归条件");
  EXPECT_EQ(game::FestivalController::get_task_double(), 1);
  ASSERT_NO_FATAL_FAILURE(claimWith("FestivalType18/btn_code", 18));
  ASSERT_TRUE(until([&] { return text("FestivalType18/btn_code") == "复制"; }, 5));
  const std::string code = text("FestivalType18/lab_code");
  ASSERT_FALSE(code.empty());
  ASSERT_TRUE(host.click("FestivalType18/btn_code"));
  EXPECT_TRUE(tipShown("复制成功"));
  EXPECT_EQ(claims(18), 1u) << "copying sends nothing";
  gmSays("@returning " + std::to_string(returner));
  ASSERT_TRUE(until([&] {
    const auto r = server.module(returner, GameConsts::MODULE_TYPE::MODULE_TYPE_FESTIVAL_18);
    return r && r->ints.count(1) && r->ints.at(1) == 1;
  }, 5)) << "B was not marked returning";
  core::UI::instance().close("FestivalView2");

  // Account B, returning: the code typed gets the gift; the returning tabs are there.
  ASSERT_NO_FATAL_FAILURE(reloginAs("returneracc"));
  ASSERT_TRUE(until([&] { return fc->is_call_back_player(); }, 5)) << "B's record never said returning";
  EXPECT_TRUE(until([&] { return fc->get_red(18) && fc->get_red(19) && fc->get_red(20); }, 5))
      << "the code, the welfare and the first login day wait for a returning player";
  ASSERT_NO_FATAL_FAILURE(openSlot(2));
  ASSERT_TRUE(until([&] { return window("FestivalView2") && opened("FestivalType18"); }, 5));
  EXPECT_EQ(tabTitles("FestivalView2"),
            (std::vector<std::string>{"召回令", "回归福利", "回归登录", "超值返利", "双倍日常", "双倍红包", "我的召回"}));
  EXPECT_EQ(game::FestivalController::get_task_double(), 2) << "the double dailies run for a returning player";
  // The daily tasks' panel shows its double marker while the module is open.
  core::UI::instance().open("HudExpTask");
  ASSERT_TRUE(until([&] { return opened("HudExpTask"); }, 5));
  EXPECT_TRUE(host.find("HudExpTask/tips_double") && host.find("HudExpTask/tips_double")->isVisible());
  core::UI::instance().close("HudExpTask");
  ASSERT_TRUE(until([&] { return text("FestivalType18/s_input") == "填写邀请码领取回归奖励"; }, 5)) << text("FestivalType18/s_input");
  ASSERT_TRUE(host.click("FestivalType18/btn_code"));
  EXPECT_TRUE(tipShown("回归玩家请先领取回归惊喜"));
  host.find("FestivalType18/s_input")->setText(code);
  const size_t typed = server.count("take_back_gift");
  ASSERT_TRUE(host.click("FestivalType18/btn_action"));
  ASSERT_TRUE(until([&] { return server.count("take_back_gift") == typed + 1; }, 5));
  ASSERT_EQ(server.received("take_back_gift").back().args.at(0).asString(), code);
  ASSERT_TRUE(until([&] { return bag.countOf(returner, 3190002) == 1 && fc->festivalData(18, 3) == 1; }, 5)) << "no return gift";
  ASSERT_TRUE(until([&] { return host.find("FestivalType18/item_base2_1/get")->isVisible(); }, 5));
  EXPECT_FALSE(host.find("FestivalType18/btn_action")->isEnabled());
  // The return welfare once; at the next opening its tab is gone.
  ASSERT_NO_FATAL_FAILURE(selectTab("FestivalView2", "回归福利", "FestivalType19"));
  ASSERT_TRUE(until([&] { return text("FestivalType19/btn_lq") == "领取奖励"; }, 5));
  ASSERT_NO_FATAL_FAILURE(claimWith("FestivalType19/btn_lq", 19));
  ASSERT_TRUE(until([&] { return text("FestivalType19/btn_lq") == "已领取"; }, 5));
  EXPECT_FALSE(fc->is_module_open(19)) << "the welfare closes for good once claimed";
  // The first login day's gift; the rebate leads to the recharge below its amount; the doubled rewards' pages.
  ASSERT_NO_FATAL_FAILURE(selectTab("FestivalView2", "回归登录", "FestivalType20"));
  ASSERT_TRUE(until([&] { return text("FestivalType20/row1/btn") == "领取奖励"; }, 5)) << text("FestivalType20/row1/btn");
  EXPECT_FALSE(host.find("FestivalType20/row2/btn")->isVisible()) << "day 2 is not reached";
  EXPECT_EQ(text("FestivalType20/row2/label_des"), "第2天登录");
  ASSERT_NO_FATAL_FAILURE(claimWith("FestivalType20/row1/btn", 20));
  ASSERT_TRUE(until([&] { return fc->festivalData(20, 1) == 0b10; }, 5)) << "row 1 is bit 2";
  ASSERT_NO_FATAL_FAILURE(selectTab("FestivalView2", "超值返利", "FestivalType21"));
  ASSERT_TRUE(until([&] { return text("FestivalType21/row1/btn") == "前往充值"; }, 5)) << text("FestivalType21/row1/btn");
  EXPECT_EQ(text("FestivalType21/rcNum"), "累计充值：0元");
  ASSERT_NO_FATAL_FAILURE(selectTab("FestivalView2", "双倍日常", "FestivalType22"));
  EXPECT_NE(host.find("FestivalType22/row1/btn"), nullptr);
  ASSERT_NO_FATAL_FAILURE(selectTab("FestivalView2", "双倍红包", "FestivalType23"));
  core::UI::instance().close("FestivalView2");
  ASSERT_NO_FATAL_FAILURE(openSlot(2));
  ASSERT_TRUE(until([&] { return window("FestivalView2") != nullptr; }, 5));
  EXPECT_EQ(tabOf("FestivalView2", "回归福利"), 0) << "the claimed welfare keeps its tab";
  EXPECT_GT(tabOf("FestivalView2", "回归登录"), 0);
  core::UI::instance().close("FestivalView2");

  // Account A's recalls: one of five, B by name.
  ASSERT_NO_FATAL_FAILURE(reloginAs("recalleracc"));
  ASSERT_NO_FATAL_FAILURE(openSlot(2));
  ASSERT_TRUE(until([&] { return window("FestivalView2") != nullptr; }, 5));
  const size_t queries = server.count("query_call_info");
  ASSERT_NO_FATAL_FAILURE(selectTab("FestivalView2", "我的召回", "FestivalType24"));
  ASSERT_TRUE(until([&] { return server.count("query_call_info") > queries; }, 5));
  ASSERT_TRUE(until([&] { return text("FestivalType24/lab_names") == "回归客"; }, 5)) << text("FestivalType24/lab_names");
  EXPECT_NE(text("FestivalType24/lab_count").find("1/5"), std::string::npos) << text("FestivalType24/lab_count");
  ASSERT_TRUE(until([&] { return text("FestivalType24/row1/btn") == "领取奖励" && host.find("FestivalType24/row1/btn")->isEnabled(); }, 5));
  ASSERT_NO_FATAL_FAILURE(claimWith("FestivalType24/row1/btn", 24));
  ASSERT_TRUE(until([&] { return bag.countOf(roadRole, 3190001) >= 1 && fc->festivalData(24, 1) == 1; }, 5));
}

}  // namespace
