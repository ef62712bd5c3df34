// The merge lucky wheel in a headless host: every milestone row the family
// hands is a row of the list, drawn with its state, and a row's button
// claims by the row it stands on now.
#include <gtest/gtest.h>

#include "core/UI.h"
#include "core/base/Value.h"
#include "platform/qv/ScrollView.h"
#include "qvgame/ActPages/view/ActTypeXYLP.h"
#include "support/HeadlessHost.h"
#include "support/ScreenCapture.h"

namespace {

using core::Value;
using game::ActTypeXYLP;

Value milestone(int64_t id, int64_t need) {
  return Value::table({{"module_type_id", Value(id)},
                       {"condition_value", Value::array({Value(need)})},
                       {"prize_item", Value::array({Value(int64_t{3010001})})},
                       {"prize_num", Value::array({Value(int64_t{2})})}});
}

class LuckyWheelPage : public testhost::HeadlessTest {};

TEST_F(LuckyWheelPage, EveryMilestoneRowIsAListRowWithItsState) {
  auto page = std::dynamic_pointer_cast<ActTypeXYLP>(core::UI::instance().open("ActTypeXYLP"));
  ASSERT_TRUE(page);
  Value wheel = Value::table({{"prize_item", Value::array()}, {"prize_num", Value::array()}});
  for (int i = 1; i <= ActTypeXYLP::kSlots; ++i) {
    wheel.get("prize_item").push(Value(int64_t{3010000 + i}));
    wheel.get("prize_num").push(Value(int64_t{1}));
  }
  // Seven milestones (more than the panel shows at once): 1, 2, 4, ... spins; the first claimed.
  Value rows = Value::array();
  const int64_t needs[] = {1, 2, 4, 6, 8, 10, 12};
  for (int64_t k = 0; k < 7; ++k) rows.push(milestone(k + 2, needs[k]));
  Value flags = Value::array({Value(int64_t{1})});
  page->updateViewInfo(0, Value::table({{"zpData", wheel}, {"configData", rows}, {"lqStateTab", flags},
                                        {"usedNum", Value(int64_t{5})}, {"rechargeValue", Value(int64_t{260})}}));
  EXPECT_EQ(page->milestoneRows(), 7) << "a row per milestone, not the panel's five";
  auto* list = dynamic_cast<qv::ListView*>(page->widget("awardList"));
  ASSERT_NE(list, nullptr);
  qv::Widget* first = page->widget("row_1");
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->getChild("btn")->getChild("lab")->getText(), "已领取");
  qv::Widget* third = page->widget("row_3");
  ASSERT_NE(third, nullptr);
  EXPECT_EQ(third->getChild("btn")->getChild("lab")->getText(), "领取") << "4 spins of 5 used: claimable";
  EXPECT_TRUE(third->getChild("red")->isVisible());
  EXPECT_NE(third->getChild("pro")->getText().find("4/4"), std::string::npos) << third->getChild("pro")->getText();
  EXPECT_NE(page->widget("numLab")->getText().find("0次"), std::string::npos) << "260 yuan give 5 spins, 5 used";
  // The last row is reached by scrolling and drawn on arrival.
  list->jumpToBottom();
  list->refreshItems();
  qv::Widget* last = page->widget("row_7");
  ASSERT_NE(last, nullptr) << "the seventh milestone is never drawn";
  EXPECT_NE(last->getChild("pro")->getText().find("5/12"), std::string::npos) << last->getChild("pro")->getText();
  list->jumpToTop();
  list->refreshItems();
  page->widget("timeDesc")->setText("<font color='#00ff00'>剩余1天2时3分结束</font>");
  host.tick(0.1);
  EXPECT_TRUE(testhost::captureScreen("ActTypeXYLP"));
  core::UI::instance().close("ActTypeXYLP");
}

}  // namespace
