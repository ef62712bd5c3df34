// The treasure-hunt stage pages: which stage row the claim panel offers for
// the hunts made and the stages claimed, what its button does there, and the
// pages drawn from the records and counts they are handed.
#include <gtest/gtest.h>

#include <string>

#include "core/UI.h"
#include "core/base/Value.h"
#include "platform/qv/Widget.h"
#include "qvgame/ActManager/constData/ActManagerConsts.h"
#include "qvgame/ActPages/view/ActTypeCZXB.h"
#include "qvgame/global/model/GameData.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "support/HeadlessHost.h"

namespace {

using core::Value;
using game::HuntStages::Button;
namespace MT = GameConsts::MODULE_TYPE;
namespace AC = game::ActManagerConsts;

// n rows; row k is stage k - 3 (from row 4), with threshold 10 * k and prize 3190000 + k.
Value rows(int n) {
  // Each number grows with k, so a value found on a widget tells which row it came from: 600 or
  // 3190006 can only be row 6. The other three prizes are the same in each row.
  Value out = Value::array();
  for (int64_t k = 1; k <= n; ++k)
    out.push(Value::table({{"module_type_id", Value(k)},
                           {"condition_value", Value::array({Value(10 * k)})},
                           {"value", Value(100 * k)},
                           {"prize_item", Value::array({Value(3190000 + k), Value(int64_t{4190001}), Value(int64_t{4190003}), Value(int64_t{4190004})})},
                           {"prize_num", Value::array({Value(int64_t{1}), Value(int64_t{2}), Value(int64_t{3}), Value(int64_t{4})})}}));
  return out;
}

// The offered row is the claimed count plus 4, held to the last row: 2 claimed gives row 6, whose
// need is 60, so 59 hunts say Go and 60 say Claim. With 7 claimed the sum is 11, past the ten
// rows, so row 10 shows as done. Hunts below row 4's need of 40 come first and give row 4 even
// with 5 claimed.
TEST(TreasureHuntStagePanel, OffersTheNextStageAndItsButton) {
  const struct {
    int64_t hunts, claimed;
    int row;
    Button button;
  } cases[] = {
      {39, 0, 4, Button::Go},       // below row 4's threshold: row 4 whatever was claimed
      {39, 5, 4, Button::Go},
      {40, 0, 4, Button::Claim},
      {60, 2, 6, Button::Claim},    // row 6 reached
      {59, 2, 6, Button::Go},       // row 6 not reached
      {100, 7, 10, Button::Claimed},  // every stage claimed: the last row, done
      {100, 30, 10, Button::Claimed},  // a count beyond the rows stays on the last
      {0, -3, 4, Button::Go},
  };
  const Value ten = rows(10);
  for (const auto& c : cases) {
    const auto p = game::HuntStages::stagePanel(ten, c.hunts, c.claimed);
    EXPECT_EQ(p.row, c.row) << c.hunts << "/" << c.claimed;
    EXPECT_EQ(p.button, c.button) << c.hunts << "/" << c.claimed;
    EXPECT_EQ(p.need, 10 * c.row);
    EXPECT_EQ(p.moduleIndex, 1) << "the server picks the stage";
  }
  EXPECT_EQ(game::HuntStages::stagePanel(rows(3), 100, 0).row, 0) << "fewer than four rows: no panel";
  // An empty config yields no button at all, which differs from Go.
  EXPECT_EQ(game::HuntStages::stagePanel(Value(), 100, 0).button, Button::None);
}

// dailyPanel takes the claimed count before the hunts, the reverse of stagePanel. Its row is
// claimed plus 3 and its index is the row minus 2, so 2 claimed gives row 5 and index 3. Both are
// held to the last row. The hunts are weighed before the finished state: with 6 claimed, 79 hunts
// against a need of 80 still say Go.
TEST(TreasureHuntStagePanel, TheDailyStageClaimsByItsPlaceFromRowThree) {
  const struct {
    int64_t claimed, hunts;
    int row;
    Button button;
    int64_t index;
  } cases[] = {
      {0, 30, 3, Button::Claim, 1}, {0, 29, 3, Button::Go, 1}, {2, 50, 5, Button::Claim, 3},
      {6, 80, 8, Button::Claimed, 6},  // N - 2 claimed: the last row, done
      {9, 80, 8, Button::Claimed, 6},  {6, 79, 8, Button::Go, 6},
  };
  const Value eight = rows(8);
  for (const auto& c : cases) {
    const auto p = game::HuntStages::dailyPanel(eight, c.claimed, c.hunts);
    EXPECT_EQ(p.row, c.row) << c.claimed << "/" << c.hunts;
    EXPECT_EQ(p.button, c.button) << c.claimed << "/" << c.hunts;
    EXPECT_EQ(p.moduleIndex, c.index);
  }
  EXPECT_EQ(game::HuntStages::dailyPanel(rows(2), 0, 100).row, 0);
}

// Counting starts at the lowest bit and stops at the first gap: 0b1011 gives 2, the bit above the
// gap being ignored, and 0b10 gives 0. The count ends at 32, even for -1 with all 64 bits set.
TEST(TreasureHuntStagePanel, StagesClaimedInOrderAreTheUnbrokenRunOfFlags) {
  const struct {
    int64_t flags, claimed;
  } cases[] = {{0, 0}, {1, 1}, {0b111, 3}, {0b1011, 2}, {0b10, 0}, {0xffffffffLL, 32}, {-1, 32}};
  for (const auto& c : cases) EXPECT_EQ(game::HuntStages::claimedInOrder(c.flags), c.claimed) << c.flags;
}

// The end time comes first, then the current time, both in seconds. The 5 spare seconds are
// dropped, and an end already 40 seconds past reads as zeros, not as negative parts.
TEST(TreasureHuntStagePanel, TheCountdownNeverRunsBelowZero) {
  EXPECT_EQ(game::HuntStages::remainText(2 * 86400 + 3 * 3600 + 4 * 60 + 5, 0), "<font color='#00ff00'>剩余2天3时4分结束</font>");
  EXPECT_EQ(game::HuntStages::remainText(10, 50), "<font color='#00ff00'>剩余0天0时0分结束</font>");
}

// The pages here read the server day and the hunt records from game-wide singletons, which outlive
// a single test.
class TreasureHuntStagePagesHost : public testhost::HeadlessTest {
 protected:
  // Both values are put back so that a later test does not start with this one's day or hunt
  // counts.
  void TearDown() override {
    game::GameData::instance().openDay = 0;
    game::MainPlayData::instance().setLocalModuleInfo(MT::MODULE_TYPE_DAILY_TARGET_RANK, std::nullopt, Value::table());
  }
  // A missing widget gives a marker instead of an empty string. Without it, a check that expects
  // empty text would pass on a widget that does not exist.
  static std::string text(game::BaseView& v, const char* name) {
    qv::Widget* w = v.widget(name);
    return w ? w->getText() : "<none>";
  }
  static std::string buttonText(game::BaseView& v) {
    qv::Widget* b = v.widget("btn_jump");
    qv::Widget* l = b ? b->getChild("lab1") : nullptr;
    return l ? l->getText() : "<none>";
  }
};

// This page takes its counts from the player's module record, not from the table it is handed:
// entry 3 holds the hunts and entry 2 the stages claimed. Both must therefore be set before
// updateViewInfo, which is called again after each change.
TEST_F(TreasureHuntStagePagesHost, TheDailyGoalsStagePageReadsItsStageRecordAndServerDay) {
  auto page = std::dynamic_pointer_cast<game::ActTypeCZXB>(core::UI::instance().open("ActTypeCZXB"));
  ASSERT_TRUE(page);
  auto& me = game::MainPlayData::instance();
  me.setLocalModuleInfo(MT::MODULE_TYPE_DAILY_TARGET_RANK, 3, Value(int64_t{65}));
  me.setLocalModuleInfo(MT::MODULE_TYPE_DAILY_TARGET_RANK, 2, Value(int64_t{2}));
  // Server day 12: no daily-goal stage, so the preview is left as it was.
  game::GameData::instance().openDay = 12;
  // With 2 stages claimed the panel offers row 6, and 65 hunts reach its need of 60, so the button
  // claims. The preview depends on the server day alone and stays empty, showing that the two
  // halves are drawn independently.
  page->updateViewInfo(AC::MRMB_ACT_TYPE, Value::table({{"configData", rows(10)}}));
  EXPECT_EQ(page->widget("item_1")->getIntParam("item_type"), 0);
  EXPECT_EQ(text(*page, "zl_num"), "");
  EXPECT_EQ(page->panel().row, 6);
  EXPECT_EQ(text(*page, "label_des"), "60");
  EXPECT_NE(text(*page, "label_des2").find("(65/60)"), std::string::npos);
  EXPECT_EQ(text(*page, "label_value"), "600");
  EXPECT_EQ(page->widget("xb_item_1")->getIntParam("item_type"), 3190006);
  EXPECT_EQ(buttonText(*page), "领取奖励");
  EXPECT_EQ(page->widget("btn_jump")->getIntParam("module_index"), 1);
  EXPECT_TRUE(page->widget("btn_jump")->isEnabled());
  // Day 10 is the first stage: stage 1's preview and the first stage view.
  game::GameData::instance().openDay = 10;
  // With 7 claimed the panel is held to row 10, whose need of 100 is above the 65 hunts. The
  // button thus says go hunting although each stage is claimed; only after the hunts reach 100
  // does it turn to claimed.
  me.setLocalModuleInfo(MT::MODULE_TYPE_DAILY_TARGET_RANK, 2, Value(int64_t{7}));
  page->updateViewInfo(AC::MRMB_ACT_TYPE, Value::table({{"configData", rows(10)}}));
  EXPECT_EQ(page->widget("item_1")->getIntParam("item_type"), 3190001);
  EXPECT_EQ(text(*page, "zl_num"), "10");
  EXPECT_TRUE(page->widget("xb_view_2")->isVisible());
  EXPECT_FALSE(page->widget("xb_view_1")->isVisible());
  EXPECT_FALSE(page->widget("item_skill")->isVisible()) << "the skill shows on stage 2 only";
  EXPECT_EQ(buttonText(*page), "前往寻宝") << "row 10 needs 100 hunts";
  me.setLocalModuleInfo(MT::MODULE_TYPE_DAILY_TARGET_RANK, 3, Value(int64_t{100}));
  page->updateViewInfo(AC::MRMB_ACT_TYPE, Value::table({{"configData", rows(10)}}));
  EXPECT_EQ(buttonText(*page), "已领取");
  EXPECT_FALSE(page->widget("btn_jump")->isEnabled());
  core::UI::instance().close("ActTypeCZXB");
}

// Here the counts come in the handed table, xbTime as the hunts and moudleData as the stages
// claimed. Only label_des is capped at 500; the progress text keeps the full 620 against row 3's
// need of 30.
TEST_F(TreasureHuntStagePagesHost, TheDailyStagePageShowsAtMostFiveHundredHunts) {
  auto page = std::dynamic_pointer_cast<game::ActTypeCZXBHF>(core::UI::instance().open("ActTypeCZXBHF"));
  ASSERT_TRUE(page);
  page->updateViewInfo(0, Value::table({{"configData", rows(8)}, {"moudleData", Value(int64_t{0})}, {"xbTime", Value(int64_t{620})}}));
  EXPECT_EQ(text(*page, "label_des"), "500");
  EXPECT_NE(text(*page, "label_des2").find("(620/30)"), std::string::npos);
  EXPECT_EQ(page->widget("btn_jump")->getIntParam("module_index"), 1);
  EXPECT_EQ(page->widget("xb_item_4")->getIntParam("item_type"), 4190004);
  // A row has four prizes, so tile 5 is where the second preview begins.
  EXPECT_EQ(page->widget("item_5")->getIntParam("item_type"), 3190002) << "preview 2 is row 2";
  EXPECT_EQ(text(*page, "oldprice"), "300");
  // Eight rows hold six daily stages, so 6 claimed with 620 hunts is the finished state on row 8.
  page->updateViewInfo(0, Value::table({{"configData", rows(8)}, {"moudleData", Value(int64_t{6})}, {"xbTime", Value(int64_t{620})}}));
  EXPECT_EQ(page->panel().row, 8);
  EXPECT_EQ(buttonText(*page), "已领取");
  // Leaving the key out brings the panel back from row 8 to row 3, which 620 hunts reach.
  page->updateViewInfo(0, Value::table({{"configData", rows(8)}, {"xbTime", Value(int64_t{620})}}));
  EXPECT_EQ(buttonText(*page), "领取奖励") << "absent claims read 0";
  // Fewer rows than a stage needs: the panel stays as it was.
  page->updateViewInfo(0, Value::table({{"configData", rows(2)}, {"xbTime", Value(int64_t{620})}}));
  // The button text is left from the update before, while the panel value itself is already reset
  // to row 0. Seeing the old text therefore does not mean a stage is on offer.
  EXPECT_EQ(buttonText(*page), "领取奖励");
  EXPECT_EQ(page->panel().row, 0);
  core::UI::instance().close("ActTypeCZXBHF");
}

// Activity type 0 has no source of hunt counts on this page, so only the preview and the figure
// are drawn. The panel's widgets keep what the layout gave them.
TEST_F(TreasureHuntStagePagesHost, TheFixedPreviewPageKeepsAnUnknownActivitysPanel) {
  auto page = std::dynamic_pointer_cast<game::ActTypeCZXBLJ>(core::UI::instance().open("ActTypeCZXBLJ"));
  ASSERT_TRUE(page);
  page->updateViewInfo(0, Value::table({{"configData", rows(6)}}));
  EXPECT_EQ(page->widget("item_1")->getIntParam("item_type"), 3190003) << "the fixed preview is row 3";
  // The picture depends on the player's sex, so the expected name is built from the same singleton
  // instead of a fixed number.
  EXPECT_EQ(page->widget("img_body")->getPicture(), "ui/lianji/" + std::to_string(11100500 + game::MainPlayData::instance().sex) + ".png");
  EXPECT_EQ(page->panel().row, 0) << "no hunt counts for this activity";
  EXPECT_EQ(buttonText(*page), "前往寻宝") << "the layout's own";
  core::UI::instance().close("ActTypeCZXBLJ");
}

}  // namespace
