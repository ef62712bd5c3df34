// The recharge gift page: its claim opens only when the recharge reaches the
// need and the gift is not yet claimed, the claimed picture shows once
// claimed, and its two title effects show once however often it redraws.
// The prize preview page fills only the tiles its row has prizes for.
#include <gtest/gtest.h>

#include "core/UI.h"
#include "core/base/Value.h"
#include "platform/qv/Widget.h"
#include "qvgame/ActPages/view/ActTypeHFHL.h"
#include "support/HeadlessHost.h"

namespace {

using core::Value;
using game::ActTypeBX;
using game::ActTypeHFHL;

// The result is an array holding one row, the shape the page takes as its configData. The need is
// wrapped in an array of its own, and the single prize is one piece of item 3010001, the id the
// state test expects back as the gift.
Value giftRow(int64_t need) {
  return Value::array({Value::table({{"module_type_id", Value(int64_t{1})},
                                     {"condition_value", Value::array({Value(need)})},
                                     {"prize_item", Value::array({Value(int64_t{3010001})})},
                                     {"prize_num", Value::array({Value(int64_t{1})})}})});
}
// An empty optional leaves its key out altogether, so a case can tell a missing field from a
// stored 0.
Value record(int64_t need, std::optional<int64_t> claimed, std::optional<int64_t> recharge) {
  Value r = Value::table({{"configData", giftRow(need)}});
  if (claimed) r.set("moudleData", Value(*claimed));
  if (recharge) r.set("rechargeNum", Value(*recharge));
  return r;
}

// The need is 500 in each case and is inclusive: 499 keeps the claim closed, 500 opens it. A
// claimed flag of 1 wins over the recharge, so 800 stays closed and 0 still reads as claimed.
TEST(RechargeGiftPage, TheClaimOpensAtTheNeedUntilClaimed) {
  const struct {
    std::optional<int64_t> claimed, recharge;
    bool open, isClaimed;
  } cases[] = {
      {0, 499, false, false}, {0, 500, true, false}, {0, 800, true, false},
      {1, 800, false, true},  {1, 0, false, true},
      {std::nullopt, std::nullopt, false, false},  // absent fields read 0
      {std::nullopt, 500, true, false},
  };
  for (const auto& c : cases) {
    const Value r = record(500, c.claimed, c.recharge);
    // The row and the flag go in separately, then the whole record again, as the recharge is read
    // from it.
    const auto s = ActTypeHFHL::stateOf(r.get("configData"), r.get("moudleData"), r);
    // The -1 only marks an absent field in the failure message; stateOf never receives it.
    EXPECT_EQ(s.open, c.open) << c.claimed.value_or(-1) << " " << c.recharge.value_or(-1);
    EXPECT_EQ(s.claimed, c.isClaimed);
    EXPECT_EQ(s.need, 500);
    EXPECT_EQ(s.gift, 3010001);
  }
  EXPECT_EQ(ActTypeHFHL::progressText(120, 500), "(120/500)");
}

class RechargeGiftPageHost : public testhost::HeadlessTest {};

TEST_F(RechargeGiftPageHost, ThePageShowsItsStateAndItsEffectsOncePerOpening) {
  auto page = std::dynamic_pointer_cast<ActTypeHFHL>(core::UI::instance().open("ActTypeHFHL"));
  ASSERT_TRUE(page);
  // Both pointers are fetched once and used after each later redraw, so updateViewInfo has to
  // change these widgets in place, not rebuild them.
  qv::Widget* btn = page->widget("btn_lq");
  qv::Widget* lab = page->widget("btn_lab");
  ASSERT_TRUE(btn && lab);
  EXPECT_EQ(btn->getIntParam("module_index"), 1);
  page->updateViewInfo(0, record(500, 0, 100));
  EXPECT_FALSE(btn->isEnabled()) << "below the need";
  EXPECT_EQ(page->widget("lab_des")->getText(), "(100/500)");
  EXPECT_EQ(page->widget("label_cond")->getText(), "500");
  // The baseline is counted after the first update, so whatever opening and that update added is
  // already in it. The two redraws that follow may add nothing.
  const size_t children = page->widget("item_view")->getChildrenCount();
  page->updateViewInfo(0, record(500, 0, 600));
  EXPECT_TRUE(btn->isEnabled());
  EXPECT_TRUE(lab->isEnabled());
  // The recharge stays at 600, above the need, so only the claimed flag can close the button here.
  page->updateViewInfo(0, record(500, 1, 600));
  EXPECT_FALSE(btn->isEnabled()) << "claimed";
  EXPECT_EQ(lab->getPicture(), "ylingqujiangli.png");
  EXPECT_EQ(page->effectsShown(), 2);
  EXPECT_EQ(page->widget("item_view")->getChildrenCount(), children) << "the effects were added again";
  core::UI::instance().close("ActTypeHFHL");
}

// Tile names count from 1, and five prizes are handed over. Tile 5 therefore holds 3010005, and a
// tile after it must read item type 0.
TEST_F(RechargeGiftPageHost, ThePreviewFillsOnlyTheTilesWithPrizes) {
  auto page = std::dynamic_pointer_cast<ActTypeBX>(core::UI::instance().open("ActTypeBX"));
  ASSERT_TRUE(page);
  Value items = Value::array(), counts = Value::array();
  for (int i = 1; i <= 5; ++i) {
    items.push(Value(int64_t{3010000 + i}));
    counts.push(Value(int64_t{i}));
  }
  page->updateViewInfo(0, Value::table({{"configData", Value::array({Value::table({{"prize_item", items}, {"prize_num", counts}})})}}));
  for (int i = 1; i <= ActTypeBX::kTiles; ++i)
    EXPECT_EQ(page->widget("item_" + std::to_string(i))->getIntParam("item_type"), i <= 5 ? 3010000 + i : 0) << i;
  core::UI::instance().close("ActTypeBX");
}

}  // namespace
