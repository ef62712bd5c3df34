// The guild windows' own rules: what a post may do to another, the notice
// editor's gate, the admission threshold of the applications window and the
// typed donation amount.
#include <gtest/gtest.h>

#include "qvgame/guild/constData/GuildConst.h"
#include "qvgame/guild/constData/GuildRules.h"

namespace {

namespace R = game::GuildRules;
namespace P = game::GuildConst::GUILD_POST;
constexpr int64_t kOff = game::GuildConst::JOIN_COMBAT_OFF;

TEST(GuildRulesTest, PostsAreTheServersNumbersAndEachPostActsOnlyBelowItself) {
  EXPECT_EQ(P::GUILD_POST_MEMBER, 0);
  EXPECT_EQ(P::GUILD_POST_ELITE, 1);
  EXPECT_EQ(P::GUILD_POST_ELDER, 2);
  EXPECT_EQ(P::GUILD_POST_VICE_LEADER, 3);
  EXPECT_EQ(P::GUILD_POST_LEADER, 4);
  EXPECT_EQ(game::GuildConst::postName(0), "会员");
  EXPECT_EQ(game::GuildConst::postName(4), "会长");
  EXPECT_EQ(game::GuildConst::postName(5), "");

  struct Case {
    int64_t mine, target;
    bool expel, change;
  };
  for (const Case c : {Case{4, 3, true, true}, Case{3, 3, false, false}, Case{3, 1, true, true},
                       Case{2, 0, false, true}, Case{1, 0, false, true}, Case{0, 0, false, false},
                       Case{3, 4, false, false}}) {
    EXPECT_EQ(R::canExpel(c.mine, c.target), c.expel) << c.mine << " on " << c.target;
    EXPECT_EQ(R::canChangePost(c.mine, c.target), c.change) << c.mine << " on " << c.target;
  }
  EXPECT_EQ(R::postChoices(3), (std::vector<int64_t>{0, 1, 2}));
  EXPECT_EQ(R::postChoices(4), (std::vector<int64_t>{0, 1, 2, 3})) << "the leadership is handed over, never given";
  EXPECT_TRUE(R::postChoices(0).empty());
  // The leader hands over to another member only, never to the own row.
  EXPECT_TRUE(R::canTransfer(4, 7, 8));
  EXPECT_FALSE(R::canTransfer(4, 7, 7));
  EXPECT_FALSE(R::canTransfer(3, 7, 8));
}

TEST(GuildRulesTest, TheNoticeGateAsksForTheOpenDayTheLevelAndTheInterval) {
  EXPECT_EQ(R::noticeRefusal(2, 5, 1000, 0), "开服第3天才能修改公告") << "even in a guild of level 4 or more";
  EXPECT_EQ(R::noticeRefusal(3, 3, 1000, 0), "4级行会才能修改公告");
  EXPECT_EQ(R::noticeRefusal(3, 4, 999, 1000), "修改行会公告间隔5分钟");
  EXPECT_EQ(R::noticeRefusal(3, 4, 1000, 1000), "");
}

TEST(GuildRulesTest, TheAdmissionThresholdSwitchedOffStaysOffWhenTheWindowCloses) {
  R::JoinThreshold t;
  t.load(40000);
  EXPECT_TRUE(t.boxTicked());
  EXPECT_EQ(t.fieldValue(), 40000);
  EXPECT_EQ(t.close(), std::nullopt) << "an untouched window sends nothing";
  // Clearing the box turns admission off; closing afterwards keeps it off.
  EXPECT_EQ(t.toggle(false, 10), kOff);
  EXPECT_EQ(t.fieldValue(), 0);
  EXPECT_EQ(t.close(), std::nullopt);

  // Off in the setting: the box is cleared, ticking sends 0 (no minimum).
  R::JoinThreshold off;
  off.load(kOff);
  EXPECT_FALSE(off.boxTicked());
  EXPECT_EQ(off.toggle(true, 10), 0);

  // Entries: with the box ticked a number is sent; cleared, the off value.
  R::JoinThreshold e;
  e.load(0);
  EXPECT_EQ(e.entry("80000", 10), 80000);
  e.toggle(false, 10);
  EXPECT_EQ(e.entry("80000", 10), kOff);
  EXPECT_EQ(e.entry("0", 10), std::nullopt);
  EXPECT_EQ(e.entry("-5", 10), std::nullopt);
  EXPECT_EQ(e.entry("abc", 10), std::nullopt);
  // Before the third day of the server no minimum is set.
  R::JoinThreshold early;
  early.load(0);
  std::string why;
  EXPECT_EQ(early.entry("50000", 2, &why), std::nullopt);
  EXPECT_EQ(why, "开服第3天开放");
  EXPECT_EQ(early.fieldValue(), 0);
}

TEST(GuildRulesTest, TypedDonationsAreWholeNumbersWithinTheAllowanceWithoutOverflow) {
  EXPECT_EQ(R::allowanceUnits(0), game::GuildConst::DAY_DONATE_LIMIT_NUM / 10000);
  EXPECT_EQ(R::allowanceUnits(game::GuildConst::DAY_DONATE_LIMIT_NUM - 5000), 0) << "a part unit is not offered";
  EXPECT_EQ(R::donationUnits("7", 100), 7);
  EXPECT_EQ(R::donationUnits("999999999999", 100), 100);
  EXPECT_EQ(R::donationUnits("99999999999999999999999", 100), 100) << "a long digit string is clamped, not wrapped";
  EXPECT_EQ(R::donationUnits("1.5", 100), std::nullopt);
  EXPECT_EQ(R::donationUnits("-3", 100), std::nullopt);
  EXPECT_EQ(R::donationUnits("", 100), std::nullopt);
}

TEST(GuildRulesTest, RenameRefusalsInOrder) {
  EXPECT_EQ(R::renameRefusal(false, "新名", "旧名", 1), "您不是行会会长");
  EXPECT_EQ(R::renameRefusal(true, "", "旧名", 1), "请输入新名字");
  EXPECT_EQ(R::renameRefusal(true, "新", "旧名", 1), "名字最少2个字");
  EXPECT_EQ(R::renameRefusal(true, "一二三四五六七八九", "旧名", 1), "名字最多8个字");
  EXPECT_EQ(R::renameRefusal(true, "旧名", "旧名", 1), "与当前名字相同");
  EXPECT_EQ(R::renameRefusal(true, "新名", "旧名", 0), "道具不足");
  EXPECT_EQ(R::renameRefusal(true, "新名", "旧名", 1), "");
}

}  // namespace
