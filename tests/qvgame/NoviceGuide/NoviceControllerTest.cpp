// The new-player guide's step guides on the spirit stove's window: a page
// opening starts its guide with the arrow on the guided button; a page that
// takes over the guide cancels the close timer the first page's guided tap
// left; the guided tap closes the window after the delay, and closing the
// window marks every page it created as done. Also the announcements and the
// arrow's frame.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>

#include "app/GameMode.h"
#include "core/UI.h"
#include "core/sdk/SdkUtil.h"
#include "core/uiutil/Badges.h"
#include "platform/qv/WidgetManager.h"
#include "qvgame/ModuleDefine.h"
#include "qvgame/NoviceGuide/NoviceController.h"
#include "qvgame/NoviceGuide/view/GuideViews.h"
#include "qvgame/global/model/GameData.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/hud/HudHooks.h"
#include "qvgame/hud/model/constData/HudDefine.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "qvgame/chengzhangbd/view/chengzhangbaodian.h"
#include "qvgame/shenlu/view/ShenluViews.h"
#include "support/HeadlessHost.h"

namespace {

using core::Value;
using game::NoviceController;

class NoviceControllerTest : public testhost::HeadlessTest {
 protected:
  void SetUp() override {
    qv::WidgetManager::getSingleton().addSearchPath(CLIENT_RES_DIR);
    game = core::create<GameMode>();
    game->init();
    game->initController(game::ModuleId::NoviceGuide);
    game->initController(game::ModuleId::ShenLu);
    game::MainPlayData::instance().setAttr("level", Value(20));
    ctrl = NoviceController::instance();
  }
  void wait(double seconds) {
    for (double t = 0; t < seconds; t += 0.05) host.tick(0.05);
  }
  game::ShenluBaseView* stove() {
    return dynamic_cast<game::ShenluBaseView*>(core::UI::instance().getOpenedUI("ShenluBaseView"));
  }
  game::guidearrowview* arrow() {
    return dynamic_cast<game::guidearrowview*>(core::UI::instance().getOpenedUI("guidearrowview"));
  }
  std::shared_ptr<GameMode> game;
  NoviceController* ctrl = nullptr;
};

TEST_F(NoviceControllerTest, AGuideThatTakesOverCancelsTheStepTimersOfTheOneItReplaced) {
  ASSERT_NE(ctrl, nullptr);
  core::UI::instance().open("ShenluBaseView");
  wait(0.1);
  ASSERT_NE(stove(), nullptr);
  ASSERT_TRUE(ctrl->guiding());
  EXPECT_EQ(ctrl->currentRecord()->id, 201);
  ASSERT_NE(arrow(), nullptr) << "no arrow on the first page's guided button";
  qv::Widget* act = core::UI::instance().getOpenedUI("ShenluView")->widget("act_btn");
  EXPECT_EQ(arrow()->target(), act);

  // The guided tap on page 1 leaves a close timer; page 2 takes over before it fires.
  NoviceController::clickByHand(2);
  EXPECT_EQ(ctrl->pendingTimers(), 1u);
  EXPECT_EQ(arrow(), nullptr) << "a record without step 2 closes the arrow";
  stove()->selectPage(2);
  wait(0.1);
  EXPECT_EQ(ctrl->currentRecord()->id, 202);
  EXPECT_EQ(ctrl->pendingTimers(), 0u) << "the replaced guide's timer is still pending";
  wait(game::NoviceConst::ClickTime2 - game::NoviceConst::ClickTime1 + 1);
  ASSERT_NE(stove(), nullptr) << "the old guide's timer closed the window under the new guide";
  EXPECT_TRUE(ctrl->guiding());

  // The new guide's own tap closes the window after the delay; both pages are done.
  NoviceController::clickByHand(2);
  wait(game::NoviceConst::ClickTime2 - game::NoviceConst::ClickTime1 - 0.5);
  EXPECT_NE(stove(), nullptr) << "closed before the delay";
  wait(1);
  EXPECT_EQ(stove(), nullptr);
  EXPECT_FALSE(ctrl->guiding());
  EXPECT_TRUE(NoviceController::hasGuide(201));
  EXPECT_TRUE(NoviceController::hasGuide(202));
  EXPECT_FALSE(NoviceController::hasGuide(203));

  // A done guide starts nothing when its page opens again.
  core::UI::instance().open("ShenluBaseView", nullptr, {Value(2)});
  wait(0.1);
  EXPECT_FALSE(ctrl->guiding());
  EXPECT_EQ(arrow(), nullptr);
}

// The pet window's guide points at the first activation on the window's
// shown page; the guided tap closes the window after the delay and the
// pet's guide is done.
TEST_F(NoviceControllerTest, ThePetWindowsArrowFindsTheActivationOnItsShownPage) {
  game->initController(game::ModuleId::Pet);
  core::UI::instance().open("petBaseView");
  wait(0.1);
  ASSERT_TRUE(ctrl->guiding());
  EXPECT_EQ(ctrl->currentRecord()->id, 300);
  core::View* page = core::UI::instance().getOpenedUI("PetView");
  ASSERT_NE(page, nullptr);
  qv::Widget* act = page->widget("pet_act");
  ASSERT_NE(act, nullptr);
  ASSERT_NE(arrow(), nullptr) << "the arrow did not find the page's activation";
  EXPECT_EQ(arrow()->target(), act);
  host.tapAt(act->getWorldCenter());
  EXPECT_EQ(arrow(), nullptr);
  wait(game::NoviceConst::ClickTime2 - game::NoviceConst::ClickTime1 + 0.5);
  EXPECT_FALSE(core::UI::instance().isOpened("petBaseView")) << "the guided window stayed";
  EXPECT_FALSE(ctrl->guiding());
  EXPECT_TRUE(NoviceController::hasGuide(300));
  // Opened again, the window shows no arrow.
  core::UI::instance().open("petBaseView");
  wait(0.1);
  EXPECT_FALSE(ctrl->guiding());
  EXPECT_EQ(arrow(), nullptr);
}

// The growth guide's automatic guide: the arrow on the second goal's tab; two
// seconds later the window turns to that goal and the arrow moves to its first
// way; closing the window marks it done, whatever step it stood at.
TEST_F(NoviceControllerTest, TheGrowthGuidesOwnStepsTurnToTheSecondGoalAndItsFirstWay) {
  game->initController(game::ModuleId::chengzhangbd);
  game::MainPlayData::instance().setAttr("level", Value(40));
  core::UI::instance().open("chengzhangbaodian");
  wait(0.05);
  auto* growth = dynamic_cast<game::chengzhangbaodian*>(core::UI::instance().getOpenedUI("chengzhangbaodian"));
  ASSERT_NE(growth, nullptr);
  ASSERT_TRUE(ctrl->guiding());
  EXPECT_EQ(ctrl->currentRecord()->id, 2400);
  ASSERT_NE(arrow(), nullptr);
  EXPECT_EQ(arrow()->target(), growth->ui()->getChild("page2"));
  EXPECT_EQ(growth->currentPage(), 1);
  wait(1.5);
  EXPECT_EQ(growth->currentPage(), 1) << "turned before its time";
  wait(1);
  EXPECT_EQ(growth->currentPage(), 2);
  ASSERT_NE(arrow(), nullptr);
  EXPECT_EQ(arrow()->target(), growth->ui()->getChild("way1")) << "the arrow stayed on the tab";
  EXPECT_EQ(ctrl->pendingTimers(), 0u);
  growth->close();
  wait(0.05);
  EXPECT_FALSE(ctrl->guiding());
  EXPECT_EQ(arrow(), nullptr);
  EXPECT_TRUE(NoviceController::hasGuide(2400));
  // A method the window lacks is not called; a page number out of range turns nothing.
  core::UI::instance().open("chengzhangbaodian");
  wait(0.05);
  growth = dynamic_cast<game::chengzhangbaodian*>(core::UI::instance().getOpenedUI("chengzhangbaodian"));
  ASSERT_NE(growth, nullptr);
  EXPECT_FALSE(ctrl->guiding()) << "a done guide ran again";
  for (const char* f : {"choosePage", "choosePage99", "choosePage2x", "close"}) growth->guideCall(f);
  EXPECT_EQ(growth->currentPage(), 1);
  growth->guideCall("choosePage3");
  EXPECT_EQ(growth->currentPage(), 3);
}

// A forced window that the relogin's reset destroys follows no link and
// writes no flag, so the next login's check raises it again; closed in the
// session, it still leads into its feature.
TEST_F(NoviceControllerTest, AForcedWindowClosedByTheSessionsResetLeadsNowhere) {
  auto& me = game::MainPlayData::instance();
  const bool wasIn = me.isInScene;
  me.isInScene = false;
  core::UI::instance().open("guide_force_open");
  wait(0.05);
  ASSERT_TRUE(core::UI::instance().isOpened("guide_force_open"));
  core::UI::instance().close("guide_force_open");
  wait(0.05);
  EXPECT_FALSE(core::UI::instance().isOpened("ShenluBaseView")) << "the link was followed into a torn-down session";
  EXPECT_FALSE(NoviceController::hasGuide(202));
  me.isInScene = true;
  core::UI::instance().open("guide_force_open");
  wait(0.05);
  core::UI::instance().close("guide_force_open");
  wait(0.05);
  EXPECT_TRUE(core::UI::instance().isOpened("ShenluBaseView")) << "closed in the session, the window led nowhere";
  me.isInScene = wasIn;
}

TEST_F(NoviceControllerTest, ClickThreeEndsTheGuideAndKeepsTheWindow) {
  core::UI::instance().open("ShenluBaseView");
  wait(0.1);
  ASSERT_TRUE(ctrl->guiding());
  NoviceController::clickByHand(3);
  EXPECT_FALSE(ctrl->guiding());
  EXPECT_EQ(arrow(), nullptr);
  EXPECT_TRUE(NoviceController::hasGuide(201));
  wait(6);
  EXPECT_NE(stove(), nullptr) << "the third step closed the window";
  // With no current guide a guided tap changes nothing.
  NoviceController::clickByHand(2);
  EXPECT_EQ(ctrl->pendingTimers(), 0u);
}

TEST_F(NoviceControllerTest, ATargetPointedAtTwiceKeepsItsFrame) {
  core::UI::instance().open("guidearrowview");
  ASSERT_NE(arrow(), nullptr);
  qv::Widget* a = host.root()->createChild("targetA", "Button");
  qv::Widget* b = host.root()->createChild("targetB", "Button");
  a->setSize(100, 40);
  b->setSize(100, 40);
  auto framed = [](qv::Widget* w) { qv::Widget* f = w->getChild("flashimg"); return f && f->isVisible(); };
  arrow()->point({a, true, 0, 0, 2});
  EXPECT_TRUE(framed(a));
  EXPECT_EQ(arrow()->shownArrow(), 2);
  arrow()->point({a, true, 0, 0, 2});
  EXPECT_TRUE(framed(a)) << "pointing at the same target twice lost its frame";
  arrow()->point({b, true, 0, 0, 1});
  EXPECT_FALSE(framed(a));
  EXPECT_TRUE(framed(b));
  // Five taps on the covers close the arrow.
  for (int i = 0; i < 5; ++i) host.tapAt(core::UI::instance().getOpenedUI("guidearrowview")->widget("left")->getWorldCenter());
  EXPECT_EQ(arrow(), nullptr);
}

TEST_F(NoviceControllerTest, TheNextFeatureIsAnnouncedByLevelOrRebirth) {
  game::MainPlayData::instance().setAttr("level", Value(8));
  auto n = NoviceController::getCanNoticeSys();
  ASSERT_TRUE(n.has_value());
  EXPECT_FALSE(n->isZs);
  EXPECT_EQ(n->left_level, 2);
  EXPECT_EQ(n->info.get("id").asInt(), 1);
  game::MainPlayData::instance().setAttr("level", Value(3));
  EXPECT_FALSE(NoviceController::getCanNoticeSys().has_value()) << "announced below its level";
  // At the open level the forced row is pending until its feature's flag is set.
  game::MainPlayData::instance().setAttr("level", Value(10));
  EXPECT_EQ(NoviceController::getForceNoticeSys().get("id").asInt(), 1);
  game::MainPlayData::instance().setLocalModuleInfo(GameConsts::MODULE_TYPE::MODULE_TYPE_GUIDE_TAG, 202, Value(1));
  // Then the pet's forced row (the pet opens at level 1) until the pet's own guide is done.
  EXPECT_EQ(NoviceController::getForceNoticeSys().get("id").asInt(), game::NoviceConst::kPetRow);
  game::MainPlayData::instance().setLocalModuleInfo(GameConsts::MODULE_TYPE::MODULE_TYPE_GUIDE_TAG, 300, Value(1));
  EXPECT_FALSE(NoviceController::getForceNoticeSys().isTable());
  EXPECT_EQ(NoviceController::linkFeature("@use,3,202,2"), 202);
  EXPECT_EQ(NoviceController::linkFeature("nonsense"), 0);
}

}  // namespace

namespace {

// The teleport offer of a finished guide task counts down from five and is
// offered once a login.
TEST_F(NoviceControllerTest, TheTeleportOfferCountsDownAndIsOfferedOnce) {
  auto tally = [&] {
    auto* offer = dynamic_cast<game::tansporTaskView*>(core::UI::instance().getOpenedUI("tansporTaskView"));
    return offer;
  };
  game::MainPlayData::instance().isInScene = true;
  NoviceController::updataRenWu(100101, game::HudDefine::TASKSTATE_WANCHENG);
  EXPECT_EQ(tally(), nullptr) << "a task whose row does not offer it";
  NoviceController::updataRenWu(100103, game::HudDefine::TASKSTATE_ING);
  EXPECT_EQ(tally(), nullptr) << "an unfinished task";
  NoviceController::updataRenWu(100103, game::HudDefine::TASKSTATE_WANCHENG);
  ASSERT_NE(tally(), nullptr);
  EXPECT_EQ(host.get("tansporTaskView/timelab").getText(), "5秒");
  wait(2.05);
  EXPECT_EQ(host.get("tansporTaskView/timelab").getText(), "3秒");
  ASSERT_TRUE(host.click("tansporTaskView/btn_trans"));
  wait(0.1);
  EXPECT_EQ(tally(), nullptr);
  // Offered once a login.
  NoviceController::updataRenWu(100103, game::HudDefine::TASKSTATE_WANCHENG);
  EXPECT_EQ(tally(), nullptr) << "offered twice";
}

}  // namespace

namespace {

// A new main quest with a script text speaks it in the text tip, which empties
// five seconds after its last text and stays open, its bar hidden while it
// has nothing to say (no blank panel over the chat).
TEST_F(NoviceControllerTest, ANewMainQuestSpeaksItsTextForFiveSeconds) {
  core::EventBus::instance().dispatchEvent(core::Event::AddMainTask, Value::table({{"taskid", Value(int64_t{100101})}}));
  ASSERT_TRUE(core::UI::instance().isOpened("guide_text_tip"));
  EXPECT_EQ(host.get("guide_text_tip/s_guideTxt").getText(), "点击左侧任务栏，自动寻路前往营地守卫");
  EXPECT_TRUE(host.get("guide_text_tip/bar").isVisible());
  wait(3);
  NoviceController::showGuideTextTip("second");
  wait(3);
  EXPECT_EQ(host.get("guide_text_tip/s_guideTxt").getText(), "second") << "the second text lost its own five seconds";
  wait(2.5);
  EXPECT_EQ(host.get("guide_text_tip/s_guideTxt").getText(), "");
  EXPECT_FALSE(host.get("guide_text_tip/bar").isVisible()) << "an empty tip still shows its panel";
  EXPECT_TRUE(core::UI::instance().isOpened("guide_text_tip"));
  core::EventBus::instance().dispatchEvent(core::Event::AddMainTask, Value::table({{"taskid", Value(int64_t{100102})}}));
  EXPECT_EQ(host.get("guide_text_tip/s_guideTxt").getText(), "") << "a quest without a text spoke";
  EXPECT_FALSE(host.get("guide_text_tip/bar").isVisible());
  NoviceController::showGuideTextTip("third");
  EXPECT_TRUE(host.get("guide_text_tip/bar").isVisible()) << "a new text came without its panel";
}

}  // namespace

namespace {

// The gameplay-preview pager turns to the page of the row it is given (a row
// that no page has leaves it on the first), turns page by page within its
// rows, and a page's go button closes it.
TEST_F(NoviceControllerTest, ThePreviewPagerOpensOnTheGivenRowsPage) {
  const std::vector<Value> rows = NoviceController::playingNoticeRows();
  ASSERT_GE(rows.size(), 3u);
  auto pager = [] { return dynamic_cast<game::guide_wanfa_notice2*>(core::UI::instance().getOpenedUI("guide_wanfa_notice2")); };
  core::UI::instance().open("guide_wanfa_notice2", nullptr, {rows[2]});
  wait(0.1);
  ASSERT_NE(pager(), nullptr);
  EXPECT_EQ(pager()->page(), 2);
  EXPECT_EQ(pager()->lastPage(), static_cast<int>(rows.size()) - 1);
  pager()->turn(1);
  EXPECT_EQ(pager()->page(), static_cast<int>(rows.size()) - 1) << "never beyond the last page";
  pager()->close();
  wait(0.1);

  Value unknown = Value::table();
  unknown.set("id", Value(999));
  core::UI::instance().open("guide_wanfa_notice2", nullptr, {unknown});
  wait(0.1);
  ASSERT_NE(pager(), nullptr);
  EXPECT_EQ(pager()->page(), 0);
  pager()->turn(-1);
  EXPECT_EQ(pager()->page(), 0) << "never below the first page";
  qv::Widget* item = pager()->widget("preview1");
  ASSERT_NE(item, nullptr);
  ASSERT_NE(item->getChild("btn_go"), nullptr);
  host.tapAt(item->getChild("btn_go")->getWorldCenter());
  wait(0.1);
  EXPECT_EQ(pager(), nullptr) << "the go button closes the pager";

  // Given nothing, it closes.
  core::UI::instance().open("guide_wanfa_notice2");
  wait(0.1);
  EXPECT_EQ(pager(), nullptr);
}

// The preview's corner button: "今日开启" on the day a gameplay is pushed,
// the announced one's opening day before, nothing once none is due.
TEST_F(NoviceControllerTest, ThePreviewButtonSaysWhenItsGameplayOpens) {
  auto& gd = game::GameData::instance();
  const int64_t savedDay = gd.openDay;
  game::MainPlayData::instance().setAttr("level", Value(60));
  const auto& captions = game::HudHooks::cornerCaptions();
  ASSERT_TRUE(captions.count(game::HudDefine::MOUDLE_SYS_PREVIEW));
  const auto caption = captions.at(game::HudDefine::MOUDLE_SYS_PREVIEW);
  struct Case {
    int64_t day;
    std::optional<std::string> text;
  };
  // The table announces a gameplay opening on day 2 and one on day 3.
  for (const Case& c : {Case{1, "明天开启"}, Case{2, "今日开启"}, Case{9, std::nullopt}}) {
    SCOPED_TRACE(c.day);
    gd.openDay = c.day;
    EXPECT_EQ(caption(), c.text);
  }
  gd.openDay = savedDay;
}

}  // namespace

namespace {

using Piece = game::guideLianJiEquip::Piece;

// The combo offer wears at most one piece a slot: the best piece above the
// stage worn there, within the combo level; pieces stay in bag order.
TEST(ComboOfferPieces, OnePieceASlotTheBestAboveTheWornStage) {
  const std::map<int64_t, int64_t> slotOfType = {{1110030, 1}, {1110050, 1}, {1110040, 1}, {1120020, 2}, {1130090, 3}};
  auto slotOf = [&](int64_t t) { return slotOfType.at(t); };
  auto worn = [](int64_t slot) { return slot == 2 ? 3.0 : 0.0; };
  const std::vector<Piece> bag = {
      {11, 1110030, 3, 0}, {12, 1110050, 5, 0}, {13, 1110040, 4, 0},  // three for slot 1: only stage 5
      {14, 1120020, 2, 0},                                              // slot 2 wears stage 3 already
      {15, 1130090, 9, 7},                                              // needs combo level 7
  };
  struct Case {
    int64_t comboLevel;
    std::vector<int64_t> grids;
  } cases[] = {{0, {12}}, {7, {12, 15}}};
  for (const Case& c : cases) {
    std::vector<int64_t> grids;
    for (const Piece& p : game::guideLianJiEquip::betterPieces(bag, c.comboLevel, slotOf, worn)) grids.push_back(p.grid);
    EXPECT_EQ(grids, c.grids) << "combo level " << c.comboLevel;
  }
  EXPECT_DOUBLE_EQ(game::guideLianJiEquip::stageOf(1130050), 5.0);
  Value cfg = Value::table();
  cfg.set("level_require", Value(7000123));
  EXPECT_EQ(game::guideLianJiEquip::requiredLevelOf(cfg), 7);
}

TEST_F(NoviceControllerTest, TheComboOfferClosesAfterFiveSecondsAndTellsWhetherItWears) {
  auto offer = [] { return dynamic_cast<game::guideLianJiEquip*>(core::UI::instance().getOpenedUI("guideLianJiEquip")); };
  Value item = Value::table();
  item.set("item_type", Value(1110050));
  core::UI::instance().open("guideLianJiEquip", nullptr, {item});
  wait(0.1);
  ASSERT_NE(offer(), nullptr);
  // Without a combo level the piece's requirement decides the label.
  const std::string label = host.get("guideLianJiEquip/s_btn_trans/lab3").getText();
  EXPECT_EQ(label, offer()->wears() ? "装 备" : "领 取");
  wait(4.8);
  EXPECT_NE(offer(), nullptr);
  wait(0.3);
  EXPECT_EQ(offer(), nullptr) << "shown five seconds at most";
  // Given nothing, it closes.
  core::UI::instance().open("guideLianJiEquip");
  wait(0.1);
  EXPECT_EQ(offer(), nullptr);
}

}  // namespace

namespace {

void markLocally(int64_t guideId) {
  game::MainPlayData::instance().setLocalModuleInfo(GameConsts::MODULE_TYPE::MODULE_TYPE_GUIDE_TAG, guideId, Value(int64_t{1}));
}

// An opening is raised until its feature is done. When its link leads into
// a window that takes up the feature's guide, the opening stays away while
// that guide runs (a level-up there raises nothing over it); when the link's
// window has no guide of the feature, following the link finishes it.
TEST_F(NoviceControllerTest, AnOpeningStaysAwayWhileItsGuideRunsAndIsFinishedWhereNoGuideTakesIt) {
  auto& ui = core::UI::instance();
  auto& me = game::MainPlayData::instance();
  const bool wasIn = me.isInScene;
  me.isInScene = true;
  markLocally(300);  // the pet's opening is behind the role
  // The spirit stove's forced opening (row 1) leads into its guided page.
  ui.open("ShenluBaseView", nullptr, {Value(2)});
  wait(0.1);
  ASSERT_TRUE(NoviceController::guidingFeature(202)) << "the stove's page took up no guide";
  NoviceController::showForceNoticeView();
  wait(0.1);
  EXPECT_FALSE(ui.isOpened("guide_force_open")) << "the opening came up over its own guide";
  ui.close("ShenluBaseView");
  wait(0.1);
  EXPECT_TRUE(NoviceController::hasGuide(202)) << "closing the guided page left the stove undone";

  // The achievements' soft opening (row 2): its link leads where no guide of
  // the feature runs, so the tap on the bubble finishes it.
  game::MainPlayData::instance().setAttr("level", Value(45));
  NoviceController::checkSysWeakBuble();
  wait(0.1);
  ASSERT_TRUE(ui.isOpened("guide_bubble_tip"));
  ASSERT_TRUE(host.click("guide_bubble_tip/bg"));
  wait(NoviceController::kGuideTakeUpSeconds + 0.1);
  EXPECT_TRUE(NoviceController::hasGuide(701)) << "the bubble's feature was left undone";
  NoviceController::checkSysWeakBuble();
  wait(0.1);
  EXPECT_FALSE(ui.isOpened("guide_bubble_tip")) << "the bubble came back after its tap";
  me.isInScene = wasIn;
}

}  // namespace
