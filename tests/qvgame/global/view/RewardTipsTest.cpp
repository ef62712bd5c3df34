/*
 * Opens the reward window with small made-up groups and reads back its controls, the guide records
 * and the window manager's state. The size of the group decides the layout: up to four entries
 * fill fixed slots, more go to a list, and an empty group opens nothing. The confirm button comes
 * after a delay and is registered with the guide at that point, so tests that touch it must first
 * let the fixture's clock run. Touching it closes the window and takes the guide steps back. The
 * ten-draw window is a bare substitute, which also serves as the parent in the test for child
 * windows.
 */
#include "qvgame/global/view/RewardTips.h"

#include "qvgame/global/guide/GuideDefine.h"
#include "qvgame/global/guide/GuideManager.h"
#include "core/oldui/OldUiFixture.h"

namespace {

using oldui::Control;
using oldui::UIManager;

// A stand-in for the shop's ten-draw window with the controls the reward window hides.
OLDUI_REGISTER_WINDOW("ShopTenUI", RewardTips::SHOP_TEN_PATH, [](const std::vector<core::Value>& args) -> oldui::ControlPtr {
  oldui::SkinNode s;
  s.name = "ShopTenUI";
  s.width = 1280;
  s.height = 720;
  // The names must match those the tests look up. The last, rewards, is there as the control that
  // has to stay visible.
  for (const char* n : {"jbbicon1", "jbbicon2", "oncemore", "tenmore", "onceCost", "tenCost", "rewards"}) {
    oldui::SkinNode c;
    c.name = n;
    c.width = 10;
    c.height = 10;
    s.children.push_back(c);
  }
  auto w = Control::create(s);
  EXPECT_EQ(args.size(), 3u);
  // The size is tested again because EXPECT_EQ goes on after a failure, and args[2] would then be
  // out of range. An ASSERT can't stand here, since it returns without a value and this function
  // has to return a control.
  if (args.size() == 3) { EXPECT_EQ(args[2].asString(), "common"); }
  return w;
});

// Entries count from 1 and just the first has a title: group(2) gives {1001, 10, "首充奖励"} and
// {1002, 20, ""}. The tests work out the expected ids and amounts from the same formula.
RewardGroup group(int n) {
  RewardGroup g;
  for (int i = 1; i <= n; ++i) g.push_back(RewardEntry{1000 + i, i * 10, i == 1 ? "首充奖励" : ""});
  return g;
}

class OldRewardTipsTest : public oldui_test::OldUiTest {};

TEST_F(OldRewardTipsTest, UpToFourEntriesFillTheSlotsCentred) {
  RewardTips* w = RewardTips::show(group(2));
  ASSERT_NE(w, nullptr);
  // The heading comes from the title of the first entry, the one title in the group.
  EXPECT_EQ(w->at("fjfj").getString(), "首充奖励");
  EXPECT_EQ(w->at("wcmz").getString(), "获得物品");
  EXPECT_FALSE(w->at("gezi").isVisible());
  for (int i = 1; i <= 2; ++i) {
    Control& slot = w->at("dj" + std::to_string(i));
    EXPECT_TRUE(slot.isVisible());
    EXPECT_EQ(slot.at("sl").getString(), std::to_string(i * 10));
    ASSERT_TRUE(slot.at("herobg").commonGrid);
    EXPECT_EQ(slot.at("herobg").commonGrid->itemType(), 1000 + i);
    EXPECT_EQ(slot.at("herobg").commonGrid->style(), "tips");
    // Both used slots move by the same 86 from their skin place, so the distance between them
    // stays as the skin has it.
    EXPECT_EQ(slot.getPositionX(), slot.getSkin().x + 86);
  }
  for (int i = 3; i <= 4; ++i) EXPECT_FALSE(w->at("dj" + std::to_string(i)).isVisible());
}

TEST_F(OldRewardTipsTest, MoreThanFourEntriesGoToTheHorizontalList) {
  RewardTips* w = RewardTips::show(group(6));
  auto& list = w->as<oldui::List>("gezi");
  EXPECT_TRUE(list.isVisible());
  EXPECT_FALSE(list.isBgVisible());
  EXPECT_EQ(list.getDirection(), oldui::List::UI_LIST_HORIZONTAL);
  ASSERT_EQ(list.getItemNum(), 6);
  for (int i = 1; i <= 6; ++i) {
    // List items are numbered from 1, like the entries, so item i must hold id 1000 + i.
    Control& grid = list.getItemByNum(i)->at("gezi1");
    EXPECT_EQ(grid.at("headBG").commonGrid->itemType(), 1000 + i);
    EXPECT_EQ(grid.at("sl").getString(), std::to_string(i * 10));
  }
  EXPECT_GT(list.getItemByNum(2)->getPositionX(), list.getItemByNum(1)->getPositionX());
  for (int i = 1; i <= 4; ++i) EXPECT_FALSE(w->at("dj" + std::to_string(i)).isVisible());
  // An empty group gives null even while the window for six entries is still open, so callers have
  // to check the result.
  EXPECT_EQ(RewardTips::show({}), nullptr);
}

TEST_F(OldRewardTipsTest, ConfirmAppearsAfterAMomentAsTheGuidesTarget) {
  RewardTips* w = RewardTips::show(group(1));
  Control& confirm = w->at("confirm");
  GuideManager& guide = GuideManager::instance();
  // The button is hidden at 0.3 s and shown at 0.4 s, so the delay ends between the two. The guide
  // has no record before that and so can't point at a hidden button.
  seconds(0.3);
  EXPECT_FALSE(confirm.isVisible());
  EXPECT_EQ(guide.component(GuideDefine::GUIDE_TASK, 3), nullptr);
  seconds(0.1);
  EXPECT_TRUE(confirm.isVisible());
  // One button is the target of three guide steps, and of these the task step alone carries a
  // click function.
  struct Spot {
    int group, step;
  } spots[] = {{GuideDefine::GUIDE_TASK, 3}, {GuideDefine::GUIDE_SIGN_IN, 3}, {GuideDefine::GUIDE_ACHIEVE, 5}};
  for (const Spot& s : spots) {
    const GuideRecord* r = guide.component(s.group, s.step);
    ASSERT_NE(r, nullptr) << s.group;
    EXPECT_EQ(r->component, &confirm);
    EXPECT_EQ(r->filterUI, "RewardTips");
    EXPECT_DOUBLE_EQ(r->delayTime, 0.3);
    EXPECT_EQ(static_cast<bool>(r->clickFun), s.group == GuideDefine::GUIDE_TASK);
  }
  EXPECT_FLOAT_EQ(confirm.getAnchorPoint().x, 0.5);
  // Half a second later the button must have reached its full size, whatever scale it had while
  // appearing.
  seconds(0.5);
  EXPECT_FLOAT_EQ(confirm.getScale(), 1.0f);
}

TEST_F(OldRewardTipsTest, TouchingConfirmRemovesTheWindowAndItsGuideSteps) {
  RewardTips* w = RewardTips::show(group(3));
  // The wait takes the test past the moment confirm appears; before that there is no visible
  // button to tap.
  seconds(0.5);
  tap(w->at("confirm"));
  EXPECT_EQ(UIManager::getOpenedUI("RewardTips"), nullptr);
  using P = std::pair<int, int>;
  // The vectors are compared in order, so the steps must also be withdrawn in the order achieve,
  // task, sign-in.
  EXPECT_EQ(GuideManager::instance().removedMasks(),
            (std::vector<P>{P(GuideDefine::GUIDE_ACHIEVE, 5), P(GuideDefine::GUIDE_TASK, 3), P(GuideDefine::GUIDE_SIGN_IN, 3)}));
  EXPECT_EQ(GuideManager::instance().component(GuideDefine::GUIDE_TASK, 3), nullptr);
  EXPECT_EQ(GuideManager::instance().component(GuideDefine::GUIDE_ACHIEVE, 5), nullptr);
  frames(2);  // the window is freed after the frame
}

TEST_F(OldRewardTipsTest, OpensAsAChildOfTheCurrentWindow) {
  // The ten-draw window has to be open first, since show attaches the reward window to whichever
  // window is current.
  Control* top = RewardTips::showTen(core::Value::array());
  RewardTips* child = RewardTips::show(group(2));
  ASSERT_NE(child, nullptr);
  EXPECT_EQ(child->getParent(), top);
  EXPECT_NE(UIManager::maskOf("RewardTips"), nullptr);
  // Closing the window beneath takes it along.
  UIManager::closeUI("ShopTenUI");
  EXPECT_EQ(UIManager::getOpenedUI("RewardTips"), nullptr);
}

TEST_F(OldRewardTipsTest, TenDrawWindowHidesItsBuyControls) {
  // The value must be set before the window opens; the window's y then has to equal it.
  core::Stage::instance().uiBottom = 12;
  Control* w = RewardTips::showTen(core::Value::array({core::Value(1)}));
  ASSERT_NE(w, nullptr);
  for (const char* n : {"jbbicon1", "jbbicon2", "oncemore", "tenmore", "onceCost", "tenCost"})
    EXPECT_FALSE(w->at(n).isVisible()) << n;
  EXPECT_TRUE(w->at("rewards").isVisible());
  EXPECT_EQ(w->getPositionY(), 12);
}

}  // namespace
