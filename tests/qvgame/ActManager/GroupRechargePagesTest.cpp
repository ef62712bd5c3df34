// The consecutive-recharge group page in a headless host: an update reloads
// the chosen group's rows where the player had scrolled them, a group switch
// starts its rows from the top, and the chosen group survives updates.
#include <gtest/gtest.h>

#include "core/UI.h"
#include "core/base/Value.h"
#include "platform/qv/ScrollView.h"
#include "qvgame/ActManager/view/ActTypeHFLC.h"
#include "support/HeadlessHost.h"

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
  core::UI::instance().close("ActTypeHFLC2");
}

}  // namespace
