// Two merge pages in a headless host. The consecutive-recharge group page: an
// update reloads the chosen group's rows where the player had scrolled them,
// a group switch starts its rows from the top, and the chosen group survives
// updates. The recharge wheel: its seven prizes with their names and won
// marks, and a hidden wheel places its arrow without a spin when shown again.
#include <gtest/gtest.h>

#include "core/UI.h"
#include "core/base/Value.h"
#include "platform/qv/ScrollView.h"
#include "qvgame/ActManager/view/ActTypeCZDZP.h"
#include "qvgame/ActManager/view/ActTypeHFLC.h"
#include "config/ItemData.h"
#include "support/HeadlessHost.h"
#include "support/ScreenCapture.h"

namespace {

using core::Value;
using game::ActTypeHFLC2;

// Four groups of seven days; group g's rows have ids 7(g-1)+1 .. 7g; `days` recharge days each.
Value record(int64_t days) {
  Value configs = Value::table(), tabs = Value::table(), recharge = Value::table(), shows = Value::table();
  for (int64_t g = 1; g <= 4; ++g) {
    Value rows = Value::array();
    for (int64_t d = 1; d <= 7; ++d)
      rows.push(Value::table({{"module_type_id", Value(7 * (g - 1) + d)},
                              {"prize_item", Value::array({Value(int64_t{3010001})})},
                              {"prize_num", Value::array({Value(int64_t{1})})}}));
    configs.set(g, rows);
    tabs.set(g, Value::table());
    recharge.set(g, Value(days));
    shows.set(g, Value::table({{"need", Value(100 * g)}}));
  }
  return Value::table({{"configs", configs}, {"getTabs", tabs}, {"rechargeDays", recharge}, {"showDatas", shows},
                       {"moudleData", Value::table()}});
}

class GroupRechargePage : public testhost::HeadlessTest {};

TEST_F(GroupRechargePage, UpdatesKeepTheGroupAndTheScrollAGroupSwitchStartsAtTheTop) {
  auto page = std::dynamic_pointer_cast<ActTypeHFLC2>(core::UI::instance().open("ActTypeHFLC2"));
  ASSERT_TRUE(page);
  page->updateViewInfo(0, record(3));
  auto* list = dynamic_cast<qv::ListView*>(page->widget("stage_list"));
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->getItems().size(), 7u);
  ASSERT_GT(list->getMaxOffset(), 0.f) << "seven rows should scroll";
  const float down = list->getMaxOffset() / 2;
  list->jumpToOffset(down);
  page->updateViewInfo(0, record(4));
  EXPECT_FLOAT_EQ(list->getScrollOffset(), down) << "an update threw the player back to the first row";
  EXPECT_EQ(list->getItems()[3]->getChild("btn_lq")->getText(), "领取奖励") << "the update's fourth day";

  page->selectPage(2);
  EXPECT_EQ(page->group(), 2);
  EXPECT_FLOAT_EQ(list->getScrollOffset(), 0.f) << "a new group starts at its first row";
  page->updateViewInfo(0, record(4));
  EXPECT_EQ(page->group(), 2) << "an update went back to group 1";
  EXPECT_NE(page->widget("rb2")->getChild("lab")->getText().find("#fddf98"), std::string::npos);
  host.tick(0.1);
  EXPECT_TRUE(testhost::captureScreen("ActTypeHFLC2"));
  core::UI::instance().close("ActTypeHFLC2");

  // The three-group page: the fourth tab hidden, today's recharge shown.
  auto three = std::dynamic_pointer_cast<game::ActTypeHFLC>(core::UI::instance().open("ActTypeHFLC"));
  ASSERT_TRUE(three);
  Value r = record(2);
  r.set("rechargeNum", Value(int64_t{66}));
  r.get("showDatas").get(int64_t{1}).set("item_type", Value(int64_t{1101061}));
  three->updateViewInfo(0, r);
  EXPECT_FALSE(three->widget("rb4")->isVisible());
  EXPECT_TRUE(three->widget("rb3")->isVisible());
  EXPECT_EQ(three->widget("rechargeLab")->getText(), "今日累计充值:66元");
  EXPECT_TRUE(three->widget("awardItem")->isVisible()) << "the group's showcase prize";
  three->widget("timeDesc")->setText("<font color='#00ff00'>剩余2天3时4分结束</font>");
  host.tick(0.1);
  EXPECT_TRUE(testhost::captureScreen("ActTypeHFLC"));
  core::UI::instance().close("ActTypeHFLC");
}

class RechargeWheelPage : public testhost::HeadlessTest {};

TEST_F(RechargeWheelPage, PrizesShowWithNamesAndMarksAndAHiddenWheelIsPlacedWithoutASpin) {
  auto page = std::dynamic_pointer_cast<game::ActTypeCZDZP>(core::UI::instance().open("ActTypeCZDZP"));
  ASSERT_TRUE(page);
  Value rows = Value::array(), tabs = Value::array();
  const int64_t prizes[] = {1101061, 5010001, 1101061, 5010001, 1101061, 5010001, 1101061};
  for (int64_t i = 0; i < 7; ++i) {
    rows.push(Value::table({{"prize_item", Value::array({Value(prizes[i])})}, {"prize_num", Value::array({Value(i + 1)})}}));
    tabs.push(Value(int64_t{i == 2 ? 1 : 0}));
  }
  auto record = [&](int64_t now) {
    return Value::table({{"configData", rows}, {"getTabs", tabs}, {"now_index", Value(now)}, {"leftCjCnt", Value(int64_t{2})},
                         {"todayCharge", Value(int64_t{98})}});
  };
  page->updateViewInfo(0, record(3));
  EXPECT_EQ(page->shownIndex(), 3) << "the first push places the arrow";
  EXPECT_FALSE(page->spinning());
  EXPECT_EQ(page->widget("rechargeLab")->getText(), "今日累计充值:98元");
  qv::Widget* slot3 = page->widget("aItem_3");
  EXPECT_TRUE(slot3->getChild("gettag")->isVisible());
  EXPECT_FALSE(page->widget("aItem_2")->getChild("gettag")->isVisible());
  const std::string name = slot3->getChild("tile")->getChild("name")->getText();
  EXPECT_EQ(name, ConfigManager::getItemName(Value(int64_t{1101061}))) << "the prize's name as it stands";
  EXPECT_FALSE(slot3->getChild("tile")->getChild("icon")->getPicture().empty()) << "the prize shows no picture";
  host.tick(0.1);
  EXPECT_TRUE(testhost::captureScreen("ActTypeCZDZP"));
  // Hidden (another tab chosen), the next push after it is shown places the arrow on the new slot at once.
  page->onHide();
  EXPECT_EQ(page->shownIndex(), -1);
  page->onShow();
  page->updateViewInfo(0, record(6));
  EXPECT_FALSE(page->spinning()) << "a wheel shown again spun to a slot drawn while it was hidden";
  EXPECT_NEAR(page->widget("s_arrow")->getRotation(), game::ActTypeCZDZP::slotAngle(6), 0.01);
  core::UI::instance().close("ActTypeCZDZP");
}

}  // namespace
