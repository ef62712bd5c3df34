// The welfare hall's find-back in the client booted as main boots it,
// against the stand-in game server: the hall's button opens the hall, its
// find-back tab lists the activities with runs left, a way button opens the
// small window, which finds back the chosen runs with one request per press;
// the list follows the server's record, and the last run found back drops
// the tab. The hall's strip scrolls to its update notice, whose reward is
// taken once.
#include <gtest/gtest.h>

#include "app/ClientBootFixture.h"
#include "platform/qv/LayoutCheck.h"
#include "platform/qv/RichText.h"
#include "platform/qv/ScrollView.h"
#include "core/base/EventBus.h"
#include "core/utils/Color.h"
#include "core/sdk/SdkInfo.h"
#include "qvgame/SuperStar/SuperStarController.h"
#include "qvgame/fuli/fuliController.h"
#include "qvgame/fuli/view/fuliViews.h"
#include "qvgame/global/model/GameData.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "qvgame/hud/model/constData/HudDefine.h"
#include "tools/gameserver/Bag.h"
#include "tools/gameserver/FindBack.h"
#include "tools/gameserver/ItemShop.h"
#include "tools/gameserver/Purse.h"
#include "tools/gameserver/Welfare.h"

namespace {

namespace MT = GameConsts::MODULE_TYPE;

class WelfareRoadTest : public apptest::ClientBootFixture {
 protected:
  WelfareRoadTest() : ClientBootFixture("fuliacc", {0, "福利客", 11, 60, 1}) {}
  explicit WelfareRoadTest(gameserver::Role role) : ClientBootFixture("fuliacc", std::move(role)) {}
  qv::Widget* menuButton(int id) {
    auto* list = dynamic_cast<qv::ListView*>(host.find("list1"));
    if (!list) return nullptr;
    for (int i : list->getVisibleIndices())
      if (qv::Widget* item = list->getVisitItem(i); item && item->isVisible() && item->getIntParam("id") == id) return item;
    for (qv::Widget* item : list->getItems())
      if (item->isVisible() && item->getIntParam("id") == id) return item;
    return nullptr;
  }
  // The open notice page shows its text and rewards; its claim goes out once
  // and the server's record turns the button into the claimed mark.
  void claimNotice(const std::string& heading, const std::string& request) {
    auto* text = dynamic_cast<qv::RichText*>(host.find("fuli_noticeView/content"));
    ASSERT_NE(text, nullptr);
    EXPECT_NE(text->getPlainText().find(heading), std::string::npos);
    ASSERT_TRUE(host.get("fuli_noticeView/btn_get").isVisible());
    EXPECT_FALSE(host.get("fuli_noticeView/s_hasget").isVisible());
    EXPECT_NE(host.find("fuli_noticeView/award1"), nullptr) << "no reward tiles";
    ASSERT_TRUE(host.click("fuli_noticeView/btn_get"));
    ASSERT_TRUE(until([&] { return host.get("fuli_noticeView/s_hasget").isVisible(); }, 10)) << "no claimed mark";
    EXPECT_FALSE(host.get("fuli_noticeView/btn_get").isVisible()) << "the claim button came back";
    EXPECT_EQ(server.count(request), 1u);
  }
  void tap(qv::Widget* w) { host.tapAt(w->convertToWorldSpace(engine::Vec2(w->getWidth() / 2, w->getHeight() / 2))); }
  // The main screen's welfare button opens the hall.
  void openHall(game::fuliBaseView*& hall) {
    if (opened("showSkillAndEquipTip")) core::UI::instance().close("showSkillAndEquipTip");
    ASSERT_TRUE(until([&] { return menuButton(game::HudDefine::MOUDLE_MRFL) != nullptr; }, 10)) << "no welfare button";
    tap(menuButton(game::HudDefine::MOUDLE_MRFL));
    ASSERT_TRUE(until([&] { return opened("fuliBaseView"); }, 10));
    hall = dynamic_cast<game::fuliBaseView*>(core::UI::instance().getOpenedUI("fuliBaseView"));
    ASSERT_NE(hall, nullptr);
  }
  int64_t left(int64_t type) {
    auto rec = server.module(roadRole, MT::MODULE_TYPE_FIND_RESOURCE_CTL);
    return rec && rec->ints.count(type) ? rec->ints.at(type) : 0;
  }
  int64_t coins() {
    int64_t c = 0;
    server.withWorld([&](gameserver::World& w) { c = gameserver::Purse::coins(w, roadRole); });
    return c;
  }
  size_t asked() const { return server.received("find_resource").size(); }
  std::vector<int64_t> listed() {
    auto* page = dynamic_cast<game::fuli_findbackView*>(core::UI::instance().getOpenedUI("fuli_findbackView"));
    return page ? page->listedTypes() : std::vector<int64_t>{};
  }
  // A way button of a listed activity, then the small window's find-back.
  void findBack(int64_t type, int taps) {
    const std::string tile = "fuli_findbackView/res" + std::to_string(type);
    ASSERT_TRUE(host.click(tile + "/btn1"));
    ASSERT_TRUE(until([&] { return opened("fuli_ressamllView"); }, 10));
    expectOnScreen({"fuli_ressamllView"});
    for (int i = 0; i < taps; ++i) ASSERT_TRUE(host.click("fuli_ressamllView/btn_sub"));
    const size_t before = asked();
    ASSERT_TRUE(host.click("fuli_ressamllView/btn2"));
    ASSERT_TRUE(until([&] { return !opened("fuli_ressamllView") && !host.find("fuli_ressamllView"); }, 10));
    ASSERT_TRUE(until([&] { return asked() > before; }, 10));
    EXPECT_EQ(asked(), before + 1) << "one press, one request";
  }
  gameserver::Bag bag{server};
  gameserver::ItemShop shop{bag};
  gameserver::FindBack findBackServer{server, bag, shop};
};

TEST_F(WelfareRoadTest, TheFindBackTabListsTheRunsLeftFindsThemBackAndLeavesWithTheLastRun) {
  ASSERT_NO_FATAL_FAILURE(bootIntoWorld());
  auto* fuli = game::fuliController::instance();
  ASSERT_NE(fuli, nullptr);
  // The server counted yesterday's runs of the activities a level-60 role is
  // offered: ten experience tasks, two experience dungeons, three escorts,
  // ten official tasks and five sky-book tasks.
  ASSERT_EQ(left(1), 10);
  ASSERT_EQ(left(2), 2);
  ASSERT_EQ(left(14), 3);
  ASSERT_EQ(left(17), 0) << "the dragon-soul dungeon asks a reincarnation";
  server.withWorld([&](gameserver::World& w) { gameserver::Purse::setCoins(w, roadRole, 100'000'000); });
  ASSERT_TRUE(until([&] { return game::MainPlayData::instance().getMoney() >= 100'000'000; }, 10));
  ASSERT_TRUE(until([&] { return fuli->check_findBack(); }, 10))
      << "the find-back badge is off with runs left";

  game::fuliBaseView* hall = nullptr;
  ASSERT_NO_FATAL_FAILURE(openHall(hall));
  qv::Widget* tab = hall->entry(game::fuliConst::ENTRY_FINDBACK);
  ASSERT_NE(tab, nullptr) << "no find-back entry with runs left";
  EXPECT_EQ(tab->getChild("lab1")->getText(), "资源找回");
  tap(tab);
  ASSERT_TRUE(until([&] { return opened("fuli_findbackView"); }, 10));
  expectOnScreen({"fuliBaseView"});
  ASSERT_TRUE(until([&] { return listed() == std::vector<int64_t>{1, 2, 14, 23, 24}; }, 10));
  EXPECT_EQ(host.get("fuli_findbackView/res14/left_cnt").getText(), "剩余次数：3");
  EXPECT_FALSE(fuli->check_findBack()) << "the page was opened: its badge is out until the next login";
  // With the hall open, a main-screen page request changes nothing; the
  // fifteen-day opener takes the open hall to its login page.
  fuli->selectPageView(game::fuliConst::ENTRY_NOTICE_HF);
  host.tick(0.1);
  EXPECT_EQ(hall->curSelcetIndex(), game::fuliConst::ENTRY_FINDBACK);
  fuli->openFuliSevenDay(1);
  ASSERT_TRUE(until([&] { return opened("fuli_servenDayView"); }, 10));
  EXPECT_EQ(hall->curSelcetIndex(), game::fuliConst::ENTRY_SEVENDAY);
  tap(tab);
  ASSERT_TRUE(until([&] { return opened("fuli_findbackView"); }, 10));

  // The small window opens at the runs left; one escort of the three is found back with coins.
  ASSERT_TRUE(host.click("fuli_findbackView/res14/btn1"));
  ASSERT_TRUE(until([&] { return opened("fuli_ressamllView"); }, 10));
  EXPECT_EQ(host.get("fuli_ressamllView/s_find_num").getText(), "3");
  ASSERT_TRUE(host.click("fuli_ressamllView/btn_add"));
  EXPECT_EQ(host.get("fuli_ressamllView/s_find_num").getText(), "3") << "more runs than are left";
  ASSERT_TRUE(host.click("fuli_ressamllView/btn_1"));
  ASSERT_TRUE(until([&] { return !opened("fuli_ressamllView") && !host.find("fuli_ressamllView"); }, 10));
  EXPECT_EQ(asked(), 0u) << "cancel sent a request";
  ASSERT_NO_FATAL_FAILURE(findBack(14, 2));
  ASSERT_TRUE(until([&] { return left(14) == 2; }, 10));
  EXPECT_EQ(coins(), 100'000'000 - 600'000) << "one escort at 600000 coins";
  ASSERT_TRUE(until([&] { return host.get("fuli_findbackView/res14/left_cnt").getText() == "剩余次数：2"; }, 10));

  // The rest, activity by activity: each leaves the list with its last run.
  ASSERT_NO_FATAL_FAILURE(findBack(1, 0));
  ASSERT_TRUE(until([&] { return listed() == std::vector<int64_t>{2, 14, 23, 24}; }, 10));
  ASSERT_NO_FATAL_FAILURE(findBack(2, 0));
  ASSERT_NO_FATAL_FAILURE(findBack(14, 0));
  ASSERT_NO_FATAL_FAILURE(findBack(23, 0));
  ASSERT_TRUE(until([&] { return listed() == std::vector<int64_t>{24}; }, 10));
  EXPECT_TRUE(opened("fuli_findbackView"));
  ASSERT_NO_FATAL_FAILURE(findBack(24, 0));
  EXPECT_EQ(left(24), 0);
  // The last run found back drops the tab, closes the page and selects the first entry.
  ASSERT_TRUE(until([&] { return !opened("fuli_findbackView"); }, 10)) << "the emptied page stayed";
  EXPECT_EQ(hall->entry(game::fuliConst::ENTRY_FINDBACK), nullptr) << "the emptied entry stayed";
  EXPECT_EQ(hall->curSelcetIndex(), hall->saveItemIndex().front()) << "the first entry was not selected";
  EXPECT_NE(hall->curSelcetIndex(), game::fuliConst::ENTRY_FINDBACK);
  // Ten and three runs at 600000, two at 2600000, ten at 600000, five at 1000000.
  EXPECT_EQ(coins(), 100'000'000 - 13 * 600'000 - 2 * 2'600'000 - 10 * 600'000 - 5 * 1'000'000);
}

class WelfareNoticeRoadTest : public WelfareRoadTest {
 protected:
  gameserver::Welfare welfare{server, bag, shop};
};

TEST_F(WelfareNoticeRoadTest, TheStripScrollsToTheUpdateNoticeWhoseRewardIsTakenOnce) {
  ASSERT_NO_FATAL_FAILURE(bootIntoWorld());
  auto* fuli = game::fuliController::instance();
  ASSERT_NE(fuli, nullptr);
  // The server opened before the spring update: the update's reward waits.
  ASSERT_TRUE(until([&] { return fuli->check_notice(); }, 10)) << "no update-notice badge";
  ASSERT_TRUE(until([&] { return panelButton(2000) && panelButton(2000)->isVisible(); }, 10)) << "no update-gift button";

  game::fuliBaseView* hall = nullptr;
  ASSERT_NO_FATAL_FAILURE(openHall(hall));
  // Six entries: the fifteen days, sign-in, online, find-back, codes and the notice, one more than the strip shows.
  qv::Widget* tab = hall->entry(game::fuliConst::ENTRY_NOTICE);
  ASSERT_NE(tab, nullptr) << "no notice entry";
  EXPECT_EQ(tab->getChild("lab1")->getText(), "公 告");
  EXPECT_EQ(hall->saveItemIndex(), (std::vector<int>{1, 2, 3, 4, 5, 6})) << "a server never merged lists no merge notice";
  // The merge notice asked for there leaves the hall on its first entry.
  EXPECT_FALSE(hall->selectPage(game::fuliConst::ENTRY_NOTICE_HF));
  EXPECT_EQ(hall->curSelcetIndex(), 1);
  EXPECT_FALSE(opened("fuli_noticeView_hf"));
  EXPECT_FALSE(hall->tabInView(game::fuliConst::ENTRY_NOTICE)) << "six entries fit the strip";
  EXPECT_TRUE(until([&] { return tab->getChild("rednode")->getChild("red_dot") != nullptr; }, 10)) << "the notice's entry shows no badge";
  EXPECT_TRUE(hall->tabInView(1));
  expectOnScreen({"fuliBaseView"});
  // The player drags the strip up to the notice's tab.
  ASSERT_TRUE(host.drag("fuliBaseView/s_listView", 0, 300));
  ASSERT_TRUE(until([&] { return hall->tabInView(game::fuliConst::ENTRY_NOTICE); }, 10)) << "the strip did not scroll";
  expectOnScreen({"fuliBaseView"});
  tap(tab);
  ASSERT_TRUE(until([&] { return opened("fuli_noticeView"); }, 10));
  EXPECT_EQ(hall->curSelcetIndex(), game::fuliConst::ENTRY_NOTICE);
  expectOnScreen({"fuliBaseView"});
  ASSERT_NO_FATAL_FAILURE(claimNotice("春季版本更新公告", "take_placard"));
  EXPECT_EQ(bag.countOf(roadRole, 3190002), 2);
  EXPECT_EQ(bag.countOf(roadRole, 5042001), 5);
  EXPECT_FALSE(fuli->check_notice()) << "the badge stayed after the claim";
  EXPECT_TRUE(until([&] { return tab->getChild("red_dot") == nullptr; }, 10)) << "the tab's badge stayed after the claim";
  EXPECT_TRUE(until([&] { return !panelButton(2000)->isVisible(); }, 10)) << "the update-gift button stayed after the claim";
}

// The star envoy in the town opens the reward-code page of the player's
// channel; an empty code sends nothing, the channel's code word is taken once.
TEST_F(WelfareNoticeRoadTest, TheStarEnvoyTakesTheCodeWordOnce) {
  ASSERT_NO_FATAL_FAILURE(bootIntoWorld());
  // A build of channel 0, whose row names two items and an account to follow.
  const core::Value savedInfo = core::sdk::SdkInfo::getUserSdkInfo();
  core::sdk::SdkInfo::setUserSdkInfo(core::Value::table({{"channel", int64_t{0}}}));
  struct Restore {
    core::Value info;
    ~Restore() { core::sdk::SdkInfo::setUserSdkInfo(info); }
  } restore{savedInfo};
  ASSERT_TRUE(game::SuperStarController::checkRewardState());
  if (opened("showSkillAndEquipTip")) core::UI::instance().close("showSkillAndEquipTip");
  ASSERT_TRUE(server.placeRole(roadRole, 7, 14));
  core::EventBus::instance().dispatchEvent(core::Event::NPCClicked, core::Value(int64_t{10333}));
  ASSERT_TRUE(until([&] { return opened("TavikReward"); }, 10)) << "the envoy opened no page";
  expectOnScreen({"TavikReward"});
  EXPECT_TRUE(host.get("TavikReward/item1").isVisible());
  EXPECT_TRUE(host.get("TavikReward/item2").isVisible());
  EXPECT_FALSE(host.get("TavikReward/item3").isVisible()) << "the row names two items";
  EXPECT_EQ(host.get("TavikReward/item2/count").getText(), "2") << "a count given as text";
  EXPECT_TRUE(host.get("TavikReward/gzhPanel").isVisible());
  EXPECT_EQ(host.get("TavikReward/nameLab").getText(), "星使小助手");

  ASSERT_TRUE(host.click("TavikReward/getBtn"));
  host.tick(0.1);
  EXPECT_EQ(server.count("activity_code"), 0u) << "an empty code was sent";
  ASSERT_TRUE(host.type("TavikReward/inputBox", "XINGSHI2026"));
  ASSERT_TRUE(host.click("TavikReward/getBtn"));
  ASSERT_TRUE(until([&] { return !game::SuperStarController::checkRewardState(); }, 10)) << "the reward was not taken";
  EXPECT_TRUE(opened("TavikReward")) << "the page stays open";
  EXPECT_EQ(bag.countOf(roadRole, 3190005), 1);
  EXPECT_EQ(bag.countOf(roadRole, 5042001), 2);
  // The same code word again: the server refuses, nothing more is given.
  ASSERT_TRUE(host.click("TavikReward/getBtn"));
  ASSERT_TRUE(until([&] { return server.count("activity_code") == 2; }, 10));
  host.tick(0.2);
  EXPECT_EQ(bag.countOf(roadRole, 5042001), 2);
  auto rec = server.module(roadRole, MT::MODULE_TYPE_TAKE_ACTIVE_CODE);
  ASSERT_TRUE(rec.has_value());
  EXPECT_EQ(rec->ints.at(3), 1);
}

// A role made the day before the server's merge: the main screen's
// merge-notice button opens the hall on the merge notice, whose reward is
// taken once for that merge.
class WelfareMergeRoadTest : public WelfareRoadTest {
 protected:
  static constexpr int64_t kMergeDate = 20261101;
  static constexpr int64_t kCreated = 1'793'419'200;  // 2026-10-31 12:00 UTC+8, the day before the merge
  WelfareMergeRoadTest() : WelfareRoadTest({0, "合服客", 11, 60, 1, kCreated}) {}
  void SetUp() override {
    WelfareRoadTest::SetUp();
    server.setMergeDate(kMergeDate);
    gameserver::ModuleRecord merges;
    merges.ints[1] = 1;
    server.setSystemData(GameConsts::SYSTEM_TYPE::SYSTEMDATA_TYPE_MERGE_CONUT, merges);
  }
  gameserver::Welfare welfare{server, bag, shop};
};

TEST_F(WelfareMergeRoadTest, TheMergeNoticeButtonOpensTheNoticeWhoseRewardIsTakenOnceAMerge) {
  ASSERT_NO_FATAL_FAILURE(bootIntoWorld());
  auto* fuli = game::fuliController::instance();
  ASSERT_NE(fuli, nullptr);
  ASSERT_TRUE(until([&] { return game::MainPlayData::instance().attr("createroletime").asInt() == kCreated; }, 10))
      << "the role's creation time never arrived";
  ASSERT_TRUE(until([&] { return fuli->check_hf_notice(); }, 10)) << "no merge-notice badge";
  ASSERT_TRUE(until([&] { return game::GameData::instance().getServerMergetCnt() == 1; }, 10)) << "no merge count";
  if (opened("showSkillAndEquipTip")) core::UI::instance().close("showSkillAndEquipTip");
  ASSERT_TRUE(until([&] { return menuButton(game::HudDefine::MOUDLE_HFGG) != nullptr; }, 10)) << "no merge-notice button";
  tap(menuButton(game::HudDefine::MOUDLE_HFGG));
  ASSERT_TRUE(until([&] { return opened("fuli_noticeView_hf"); }, 10)) << "the button opened no merge notice";
  auto* hall = dynamic_cast<game::fuliBaseView*>(core::UI::instance().getOpenedUI("fuliBaseView"));
  ASSERT_NE(hall, nullptr);
  EXPECT_EQ(hall->curSelcetIndex(), game::fuliConst::ENTRY_NOTICE_HF);
  // The first entry's page was made first and waits hidden behind the notice.
  core::View* first = core::UI::instance().getOpenedUI(game::fuliBaseView::menueTab()[hall->saveItemIndex().front() - 1].uiName);
  ASSERT_NE(first, nullptr) << "the first entry's page was not made first";
  EXPECT_FALSE(first->ui()->isVisible());
  for (int i : hall->saveItemIndex())
    EXPECT_EQ(hall->entry(i)->getChild("lab1")->getTextColour(),
              i == game::fuliConst::ENTRY_NOTICE_HF ? core::Color::COLOR_BTN1_N : core::Color::COLOR_BTN1_S)
        << "entry " << i;
  EXPECT_TRUE(hall->tabInView(game::fuliConst::ENTRY_NOTICE_HF)) << "the strip hides the chosen tab";
  EXPECT_EQ(hall->entry(game::fuliConst::ENTRY_NOTICE_HF)->getChild("lab1")->getText(), "合服公告");
  EXPECT_TRUE(hall->entry(game::fuliConst::ENTRY_NOTICE_HF)->getChild("select")->isVisible());
  EXPECT_FALSE(hall->entry(game::fuliConst::ENTRY_NOTICE_HF)->getChild("normal")->isVisible());
  expectOnScreen({"fuliBaseView"});
  ASSERT_NO_FATAL_FAILURE(claimNotice("合服公告", "take_merge_placard"));
  EXPECT_EQ(bag.countOf(roadRole, 3190002), 2);
  EXPECT_EQ(bag.countOf(roadRole, 4190003), 1);
  auto version = server.module(roadRole, MT::MODULE_TYPE_VERSION);
  ASSERT_TRUE(version.has_value());
  EXPECT_EQ(version->ints.at(2), kMergeDate);
  EXPECT_FALSE(fuli->check_hf_notice()) << "the badge stayed after the claim";
}

}  // namespace
