// The rules of the luxury wheel, today's goals and the boss gifts that need no
// running client: the wheel's turn and the slot a record newly won, the goals'
// progress text and flags, and which boss the gift page selects first.
#include <gtest/gtest.h>

#include <cmath>

#include "core/base/Value.h"
#include "qvgame/CrossServerAct/view/ActTypeBSSL.h"
#include "qvgame/JinRiMuBiao/view/ActTypeHHZP.h"
#include "qvgame/JinRiMuBiao/view/ActTypeJRMB.h"
#include "platform/engine/Ref.h"
#include "platform/qv/RichText.h"

namespace {

using core::Value;

TEST(GoalAndBossPagesRules, TheLuxuryWheelTurnsAtLeastOnceAndRestsOnTheSlot) {
  const struct {
    double have;
    int64_t slot;
  } cases[] = {{0, 3}, {270, 3}, {90, 1}, {359, 6}, {-90, 2}, {720 + 30, 5}};
  for (const auto& c : cases) {
    const double turn = game::ActTypeHHZP::turnDegrees(c.have, c.slot);
    double rest = std::fmod(c.have + turn, 360.0);
    if (rest < 0) rest += 360;
    EXPECT_NEAR(rest, std::fmod(60.0 * c.slot - 90 + 360, 360.0), 1e-9) << c.have << " -> " << c.slot;
    EXPECT_GE(turn, 270.0) << "the arrow turns most of a lap at least";
  }
}

TEST(GoalAndBossPagesRules, TheWonSlotIsTheFirstWhoseKeyChanged) {
  const Value none = Value::table(), one = Value::table({{3, Value(int64_t{1})}});
  const Value two = Value::table({{3, Value(int64_t{1})}, {5, Value(int64_t{1})}});
  EXPECT_EQ(game::ActTypeHHZP::wonSlot(none, one), 3);
  EXPECT_EQ(game::ActTypeHHZP::wonSlot(one, two), 5);
  EXPECT_EQ(game::ActTypeHHZP::wonSlot(two, two), 0);
  // The same slot won again counts up.
  EXPECT_EQ(game::ActTypeHHZP::wonSlot(one, Value::table({{3, Value(int64_t{2})}})), 3);
  EXPECT_EQ(game::ActTypeHHZP::wonSlot(Value(), Value::table({{7, Value(int64_t{1})}})), 0) << "six slots only";
}

TEST(GoalAndBossPagesRules, AWinnersNameIsTextAndTheItemItsLink) {
  const Value entry = Value::table({{"user_name", Value("<font color='red'>x</font>")},
                                    {"data", Value::array({Value(int64_t{3190001})})}});
  const std::string line = game::ActTypeHHZP::winnerLine(entry);
  EXPECT_EQ(line.find("<font color='red'>x"), std::string::npos) << line;
  EXPECT_NE(line.find("value =3190001"), std::string::npos) << line;
}

TEST(GoalAndBossPagesRules, TodaysGoalsProgressReadsInTenThousandsFromTenThousand) {
  EXPECT_EQ(game::ActTypeJRMB::progressText(12345, 25000), "(1万/2万)");
  EXPECT_EQ(game::ActTypeJRMB::progressText(999, 5000), "(999/5000)");
  EXPECT_EQ(game::ActTypeJRMB::progressText(0, 0), "(0/0)");
  EXPECT_EQ(game::ActTypeJRMB::progressText(10000, 10000), "(1万/1万)");
  EXPECT_TRUE(game::ActTypeJRMB::claimedFlag(0b1, 1));
  EXPECT_FALSE(game::ActTypeJRMB::claimedFlag(0b1, 2));
  EXPECT_TRUE(game::ActTypeJRMB::claimedFlag(0x100, 9)) << "flag 9 the completion prize";
}

TEST(GoalAndBossPagesRules, TheBossGiftsSelectAKilledUnclaimedBossFirst) {
  auto row = [](int64_t boss) { return Value::table({{"condition_value", Value::array({Value(boss)})}}); };
  const Value rows = Value::array({row(11), row(12), row(13)});
  // A claimed (both kill and name), B not killed, C killed and not claimed.
  Value rec = Value::table({{"IntValues", Value::table({{0, Value(int64_t{20260101})}, {11, Value(int64_t{1})}, {13, Value(int64_t{2})}})},
                            {"StrValues", Value::table({{11, Value("甲")}})}});
  EXPECT_EQ(game::ActTypeBSSL::bossState(rec, 11), 2);
  EXPECT_EQ(game::ActTypeBSSL::bossState(rec, 12), 0);
  EXPECT_EQ(game::ActTypeBSSL::bossState(rec, 13), 1);
  EXPECT_EQ(game::ActTypeBSSL::bossState(rec, 0), 0) << "key 0 is the record's day";
  EXPECT_EQ(game::ActTypeBSSL::firstSelection(rows, rec), 3);
  // None to claim: the first boss not killed; every boss claimed: row 1; no record: row 1.
  rec.get("StrValues").set(13, Value("乙"));
  EXPECT_EQ(game::ActTypeBSSL::firstSelection(rows, rec), 2);
  const Value all = Value::table({{"IntValues", Value::table({{11, Value(int64_t{1})}, {12, Value(int64_t{1})}, {13, Value(int64_t{1})}})},
                                  {"StrValues", Value::table({{11, Value("a")}, {12, Value("b")}, {13, Value("c")}})}});
  EXPECT_EQ(game::ActTypeBSSL::firstSelection(rows, all), 1);
  EXPECT_EQ(game::ActTypeBSSL::firstSelection(rows, Value()), 1);
}

// A goal's label takes its text's width: the left column keeps its left edge, the
// right column its right edge, and a longer text after a shorter one is laid out
// at the layout's full width again, not wrapped in the shorter label.
TEST(GoalAndBossPagesRules, AGoalsLabelIsSizedToItsTextKeepingItsOuterEdge) {
  for (const bool right : {false, true}) {
    qv::RichText* label = qv::RichText::create("target_txt");
    label->setFontSize(15);
    label->setSize(190, 40);
    label->setPosition(180, 50);
    label->setText("<font color='#00ff00'>击杀</font><font color='#ff0000'>(0/5)</font>");
    game::ActTypeJRMB::fitToText(label, right);
    const float shortWidth = label->getWidth();
    EXPECT_LT(shortWidth, 190.0f) << right;
    EXPECT_EQ(shortWidth, std::ceil(label->getTextWidth())) << right;
    EXPECT_EQ(label->getLineCount(), 1) << right;
    // The layout's edges with its anchor: left 180 - ax * 190, right that plus 190.
    const float ax = label->getAnchorPoint().x, left = 180.0f - ax * 190.0f;
    auto leftEdge = [&] { return label->getPosition().x - ax * label->getWidth(); };
    if (right) EXPECT_FLOAT_EQ(leftEdge() + shortWidth, left + 190.0f);
    else EXPECT_FLOAT_EQ(leftEdge(), left);
    label->setText("<font color='#00ff00'>累计登录游戏天数达到</font><font color='#ff0000'>(0/5)</font>");
    game::ActTypeJRMB::fitToText(label, right);
    EXPECT_GT(label->getWidth(), shortWidth) << "measured at the full width again";
    EXPECT_EQ(label->getLineCount(), 1) << right;
    if (right) EXPECT_FLOAT_EQ(leftEdge() + label->getWidth(), left + 190.0f);
    else EXPECT_FLOAT_EQ(leftEdge(), left);
  }
  // The labels were made the engine's way, handed to the release pool.
  engine::AutoreleasePool::instance().drain();
}

}  // namespace
