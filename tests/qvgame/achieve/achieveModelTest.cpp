// The achievements' model: the flags of a requirement type set each entry's
// state, the claimable list holds exactly the entries in state 0 (an id whose
// state left 0 leaves it), chapters sort by state, and the medal check stops
// at the top level and at an unfinished chapter.
#include <gtest/gtest.h>

#include <cstdint>

#include "app/GameMode.h"
#include "core/UI.h"
#include "core/managers/ModelManager.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/viewBase/BaseBigView.h"
#include "platform/qv/WidgetManager.h"
#include "qvgame/ModuleDefine.h"
#include "qvgame/achieve/achieveController.h"
#include "qvgame/achieve/model/achieveModel.h"
#include "qvgame/achieve/view/achieveViews.h"
#include "support/HeadlessHost.h"

namespace {

using core::Value;
using game::achieveModel;

Value row(int64_t id, int64_t type, int64_t need, const char* chapter = "第一章") {
  return Value::table({{"id", Value(id)}, {"chapter_name", Value(chapter)}, {"desc", Value("desc")}, {"req_type", Value(type)},
                       {"req_sub_type", Value(int64_t{0})}, {"req_condtion", Value(need)}, {"special_times", Value(int64_t{0})},
                       {"award_score", Value(int64_t{10})}});
}

class achieveModelTest : public testhost::HeadlessTest {
 protected:
  void SetUp() override {
    model.build(Value::array({Value::array({row(17001, 17, 10), row(17002, 17, 100), row(17003, 17, 1000)}),
                              Value::array({row(10001, 10, 10, "第二章")})}));
  }
  int64_t state(int64_t id) { return model.entry(id)->is_have_done; }
  std::vector<int64_t> claimable() {
    std::vector<int64_t> out;
    for (const auto& c : model.claimable()) out.push_back(c.id);
    return out;
  }
  achieveModel model;
};

TEST_F(achieveModelTest, FlagsSetStatesFromBitOneAndBitZeroChangesNothing) {
  // finished bits 0, 1, 2; claimed bit 1.
  model.achievement_info(17, {0b111}, {0b010}, {0, 42});
  EXPECT_EQ(state(17001), 2);
  EXPECT_EQ(state(17002), 0);
  EXPECT_EQ(state(17003), 1);
  EXPECT_EQ(claimable(), std::vector<int64_t>{17002});
  EXPECT_EQ(model.serverCount(17, 0), 42);
  // The chapter sorts claimable first, then unfinished, then claimed.
  const auto& chapter = model.chapters()[0];
  EXPECT_EQ(chapter[0].id(), 17002);
  EXPECT_EQ(chapter[1].id(), 17003);
  EXPECT_EQ(chapter[2].id(), 17001);
}

// One word of flags names places 1 to 32: place 32 reads a flag past the
// word, which is clear, so an entry there taken earlier is unfinished again.
TEST_F(achieveModelTest, TheLastPlaceOfTheWordsSentReadsAClearFlag) {
  achieveModel m;
  m.build(Value::array({Value::array({row(17031, 17, 10), row(17032, 17, 10)})}));
  ASSERT_TRUE(m.achieve_take_info(17032));
  ASSERT_EQ(m.entry(17032)->is_have_done, 0);
  m.achievement_info(17, {int64_t{1} << 31}, {0}, {});
  EXPECT_EQ(m.entry(17031)->is_have_done, 0) << "bit 31 finished place 31";
  EXPECT_EQ(m.entry(17032)->is_have_done, 1) << "place 32 was read as unfinished";
}

// A type no achievement id can be made of (negative, or past what an id holds) names none.
TEST_F(achieveModelTest, ATypePastWhatAnIdHoldsChangesNothing) {
  for (int64_t type : {int64_t{-1}, INT64_MAX, INT64_MAX / 1000}) {
    EXPECT_FALSE(model.achievement_info(type, {0b111}, {0b010}, {0, 42})) << type;
    EXPECT_TRUE(claimable().empty()) << type;
  }
}

// A type sent again with the claim set takes the id out of the claimable list.
TEST_F(achieveModelTest, AnIdWhoseStateLeftClaimableLeavesTheList) {
  model.achievement_info(17, {0b110}, {0}, {});
  EXPECT_EQ(claimable(), (std::vector<int64_t>{17001, 17002}));
  model.achievement_info(17, {0b110}, {0b110}, {});
  EXPECT_TRUE(claimable().empty()) << "a claimed id stayed claimable";
  model.achievement_info(17, {0b110}, {0}, {});
  model.achievement_info(17, {0}, {0}, {});
  EXPECT_TRUE(claimable().empty()) << "an unfinished id stayed claimable";
}

TEST_F(achieveModelTest, TakeTwiceListsOnceAndAwardedEmptiesTheList) {
  model.achieve_take_info(10001);
  model.achieve_take_info(10001);
  model.achieve_take_info(17001);
  ASSERT_EQ(model.claimable().size(), 2u);
  EXPECT_EQ(model.claimable().front().chapter, 1) << "the list is sorted by chapter";
  model.achievement_awared(17001);
  model.achievement_awared(10001);
  EXPECT_TRUE(model.claimable().empty());
  EXPECT_FALSE(model.achieve_take_info(99001)) << "an id not configured is ignored";
  EXPECT_TRUE(model.chapterFinished(2));
  EXPECT_FALSE(model.chapterFinished(1));
  EXPECT_TRUE(model.chapterFinished(7)) << "a chapter beyond the last counts as finished";
}

TEST(achieveViewTest, TheProgressLineShowsTheNeedThousandthsAndItsColour) {
  game::AchieveEntry e;
  e.configData = Value::table({{"desc", Value("总装备等级达到5")}, {"req_type", Value(int64_t{16})},
                               {"req_condtion", Value(int64_t{5000})}, {"special_times", Value(int64_t{0})}});
  EXPECT_EQ(game::achieveView::progressLine(e, 3000), "总装备等级达到5<font color='#e00101'>(3/5)</font>");
  e.configData.set("req_type", Value(int64_t{10}));
  e.configData.set("special_times", Value(int64_t{3}));
  e.configData.set("req_condtion", Value(int64_t{10}));
  EXPECT_EQ(game::achieveView::progressLine(e, 7), "总装备等级达到5<font color='#06c300'>(3/3)</font>");
  e.finished = 1;
  EXPECT_EQ(game::achieveView::progressLine(e, 0), "总装备等级达到5<font color='#06c300'>(3/3)</font>");
  EXPECT_EQ(game::medalView::litStars(0), 0);
  EXPECT_EQ(game::medalView::litStars(10), 10);
  EXPECT_EQ(game::medalView::litStars(13), 3);
}

class achieveControllerTest : public testhost::HeadlessTest {
 protected:
  void SetUp() override {
    qv::WidgetManager::getSingleton().addSearchPath(CLIENT_RES_DIR);
    game = core::create<GameMode>();
    game->init();
    game->initController(game::ModuleId::achieve);
    ctrl = game::achieveController::instance();
  }
  std::shared_ptr<GameMode> game;
  game::achieveController* ctrl = nullptr;
};

// The shipped medals: level 1 costs 10 points and no chapter, level 2 needs chapter 1.
TEST_F(achieveControllerTest, TheMedalCheckWantsThePointsAndTheChapter) {
  ASSERT_NE(ctrl, nullptr);
  achieveModel& md = *ctrl->model();
  md.medal_info(9, 0);
  EXPECT_FALSE(ctrl->get_medal_check().has_value());
  md.medal_info(10, 0);
  EXPECT_EQ(ctrl->get_medal_check(), true);
  md.medal_info(500, 1);
  EXPECT_FALSE(ctrl->get_medal_check().has_value()) << "chapter 1 is not finished";
  for (const auto& e : md.chapters()[0]) md.achieve_take_info(e.id());
  EXPECT_EQ(ctrl->get_medal_check(), true);
  md.medal_info(500, 20);
  EXPECT_FALSE(ctrl->get_medal_check().has_value()) << "past the table's top";
  EXPECT_FALSE(ctrl->get_achieve_finish_access_by_id(99001).has_value());
  // A relogin rebuilds the entries and forgets the points.
  game::ModuleDefine::instance().leaveScene();
  core::ModelManager::instance().leaveScene();
  EXPECT_EQ(ctrl->get_achieve_score(), 0);
  EXPECT_FALSE(ctrl->get_achieve_check());
}

// The medal page's recharge button leaves the achievement window itself; a
// window open beside it stays.
TEST_F(achieveControllerTest, TheMedalPagesRechargeButtonClosesTheAchievementWindow) {
  game->initController(game::ModuleId::ShenLu);
  game::MainPlayData::instance().setAttr("level", core::Value(80));
  core::UI::instance().open("ShenluBaseView");
  core::UI::instance().open("achieveBaseView");
  host.tick(0.05);
  auto* window = dynamic_cast<game::BaseBigView*>(core::UI::instance().getOpenedUI("achieveBaseView"));
  ASSERT_NE(window, nullptr);
  ASSERT_TRUE(window->selectPage(2));
  host.tick(0.05);
  core::View* medal = core::UI::instance().getOpenedUI("medalView");
  ASSERT_NE(medal, nullptr);
  qv::Widget* recharge = medal->widget("addYBBtn");
  ASSERT_NE(recharge, nullptr);
  host.tapAt(recharge->getWorldCenter());
  host.tick(0.05);
  EXPECT_FALSE(core::UI::instance().isOpened("achieveBaseView")) << "the achievement window stayed under the recharge";
  EXPECT_TRUE(core::UI::instance().isOpened("ShenluBaseView")) << "another window was closed in its place";
}

}  // namespace
