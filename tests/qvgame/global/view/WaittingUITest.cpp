/*
 * Opens waiting masks through WaittingUI's static calls, lets the fixture's frames and seconds
 * pass, and checks with find, the root's child count and UIManager what is left. A mask is looked
 * up by its packet id and ends either by removal or by its time-out. A removed mask must stay
 * silent, while an expired general one opens the TipsUI notice.
 */
#include "qvgame/global/view/WaittingUI.h"

#include "core/oldui/OldUiFixture.h"
#include "qvgame/global/view/TipsUI.h"

namespace {

using oldui::UIManager;

class OldWaittingTest : public oldui_test::OldUiTest {};

TEST_F(OldWaittingTest, OneMaskPerRequestCountedAndTakenDownOnAnswer) {
  WaittingUI* m = WaittingUI::create(5, 2);
  EXPECT_EQ(m->getParent(), root.get());
  EXPECT_EQ(m->getZOrder(), WaittingUI::Z_ORDER);
  EXPECT_EQ(m->getName(), "WaittingUI");
  ASSERT_TRUE(m->dim);
  EXPECT_EQ(m->dim->getName(), "TopWaitting");
  EXPECT_EQ(m->dim->getOpacity(), 100);
  EXPECT_EQ(m->dim->getContentSize().width, 1280);
  // A second create restarts the count at 1.
  WaittingUI* again = WaittingUI::create(5, 2);
  EXPECT_EQ(WaittingUI::find(5), again);
  EXPECT_EQ(again->counter, 1);
  WaittingUI::remove(6);  // another request's answer
  EXPECT_NE(WaittingUI::find(5), nullptr);
  WaittingUI::remove(5);
  EXPECT_EQ(WaittingUI::find(5), nullptr);
  // find answers null at once, but the child count is read only after two frames have passed.
  frames(2);
  EXPECT_EQ(root->node()->getChildrenCount(), 0u);
  seconds(3);  // no time-out of a mask that is gone
  EXPECT_EQ(UIManager::getOpenedUI("TipsUI"), nullptr);
}

TEST_F(OldWaittingTest, TimeOutAnnouncesItselfAndGoes) {
  WaittingUI* m = WaittingUI::create(9, 2);
  std::vector<core::Value> heard;
  // The list is captured by reference and its address keys the handler, so it must live as long as
  // the listener can fire.
  m->addEventListener(WaittingUI::Timeout, core::HandlerKey::token(&heard),
                      [&](const core::Value& e) { heard.push_back(e); });
  // 1.9 and then 2.1 seconds in total bracket the limit of 2 given to create.
  seconds(1.9);
  EXPECT_TRUE(heard.empty());
  seconds(0.2);
  ASSERT_EQ(heard.size(), 1u);
  EXPECT_EQ(heard[0].get("etype").asString(), "timeout");
  EXPECT_EQ(heard[0].get("packetId").asInt(), 9);
  EXPECT_EQ(WaittingUI::find(9), nullptr);
}

TEST_F(OldWaittingTest, GeneralWaitShowsTheNetworkNoticeAfterEightSeconds) {
  WaittingUI* m = WaittingUI::addWaittingUI();
  EXPECT_EQ(m->packetId, WaittingUI::GENERAL);
  seconds(7.9);
  EXPECT_EQ(UIManager::getOpenedUI("TipsUI"), nullptr);
  seconds(0.2);
  auto* box = dynamic_cast<TipsUI*>(UIManager::getOpenedUI("TipsUI"));
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->shownText(), "网络超时");
  EXPECT_TRUE(box->at("confirm").isVisible());
  EXPECT_EQ(WaittingUI::find(WaittingUI::GENERAL), nullptr);
}

TEST_F(OldWaittingTest, RemovalAndCleanupTakeMasksDown) {
  WaittingUI* general = WaittingUI::addWaittingUI(3);
  WaittingUI::removeWaittingUI(general);
  EXPECT_EQ(WaittingUI::find(WaittingUI::GENERAL), nullptr);
  WaittingUI::create(1);
  WaittingUI::create(2);
  WaittingUI::cleanup();
  EXPECT_EQ(WaittingUI::find(1), nullptr);
  EXPECT_EQ(WaittingUI::find(2), nullptr);
  // Nine seconds outlast the removed general mask's 3, so a surviving timer of it would have
  // opened the notice by now.
  seconds(9);
  EXPECT_EQ(UIManager::getOpenedUI("TipsUI"), nullptr);
}

}  // namespace
