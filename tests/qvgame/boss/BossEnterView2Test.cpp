// The gated boss entry window's rules: each NPC's gate, the cost's refusal
// kept only when the gate sets none, and a free VIP level waiving the cost
// and every gate.
#include <gtest/gtest.h>

#include "qvgame/boss/view/bossEnterView2.h"

namespace {

using game::bossEnterView2;
using V = bossEnterView2;

// Every case starts from this input and goes through V::judge, which takes all it needs from the
// Input and returns a verdict of code, text and line. The starting values are generous: level 85
// against 80 asked, one item held of one asked, merge day 3, spirit total 100. A case then spoils
// or adds just the fields it is about, so a refusal can be traced to them.
bossEnterView2::Input base(int64_t npc) {
  bossEnterView2::Input in;
  in.npcId = npc;
  in.terms.reqLevel = 80;
  in.terms.item = 5190002;
  in.terms.count = 1;
  in.level = 85;
  in.held = 1;
  in.costName = "令";
  in.mergeDay = 3;
  in.spiritTotal = 100;
  return in;
}

TEST(BossEnterView2Test, EachNpcGateRefusesAsItsRowSays) {
  struct Case {
    const char* what;
    bossEnterView2::Input in;
    int code;
    std::string text;
  };
  // The input is taken by value and changed through the lambda's reference, so each row gets its
  // own altered copy and no case leaks into the next.
  auto with = [](bossEnterView2::Input in, auto change) {
    change(in);
    return in;
  };
  // A verdict refuses in one of two ways: by a code with empty text, or by text under kNone. kNone
  // with empty text means entry is granted, which is what the waiver rows expect. Limits are tried
  // close by: 499 diamonds of 500, a spirit total of 59 where 60 is asked. A required level of
  // 2000 is refused in reincarnation words, one of 80 in level words.
  const Case cases[] = {
      {"level NPC: VIP short", with(base(10224), [](auto& i) { i.reqVip = 3; }), V::kVipForLevelNpc, ""},
      {"level NPC: level short", with(base(10224), [](auto& i) { i.level = 70; }), V::kNone, "等级不足80"},
      {"level NPC: VIP comes first", with(base(10224), [](auto& i) { i.level = 70; i.reqVip = 1; }), V::kVipForLevelNpc, ""},
      {"red moon: too few unbound diamonds", with(base(10222), [](auto& i) { i.gold = 500; i.diamonds = 499; }),
       V::kDiamonds, ""},
      {"red moon 3 before a merge", with(base(42601), [](auto& i) { i.gold = 500; i.diamonds = 900; i.mergeDay = 0; }),
       V::kNone, "合服后开启赤月3层"},
      {"dragon land before a merge", with(base(10228), [](auto& i) { i.mergeDay = 0; }), V::kNone, "合服后开启神龙禁地"},
      {"a map's VIP level", with(base(10500), [](auto& i) { i.reqVip = 2; i.vip = 1; }), V::kVip, ""},
      {"spirit injection", with(base(25101), [](auto& i) { i.spiritTotal = 59; }), V::kNone, "注灵总等级达到60级才能进入"},
      {"spirit injection reached", with(base(25001), [](auto& i) { i.spiritTotal = 30; }), V::kNone, ""},
      {"reincarnation short", with(base(10500), [](auto& i) { i.terms.reqLevel = 2000; i.rebirths = 1; }), V::kNone,
       "转生等级不足"},
      {"item short, gate met: the cost refuses", with(base(10500), [](auto& i) { i.held = 0; }), V::kNone, "令不足"},
      {"item short, gate refuses: the gate's", with(base(10500), [](auto& i) { i.held = 0; i.level = 10; }), V::kNone,
       "等级不足"},
      {"free VIP waives the cost", with(base(10500), [](auto& i) { i.held = 0; i.terms.freeVip = 2; i.vip = 2; }), V::kNone,
       ""},
      {"free VIP waives the merge gate", with(base(10228), [](auto& i) { i.terms.freeVip = 2; i.vip = 5; i.mergeDay = 0; }),
       V::kNone, ""},
      {"free VIP waives the level and the cost", with(base(10500), [](auto& i) { i.held = 0; i.level = 10; i.terms.freeVip = 2; i.vip = 2; }),
       V::kNone, ""},
      {"free VIP waives a VIP gate", with(base(10500), [](auto& i) { i.reqVip = 6; i.terms.freeVip = 2; i.vip = 2; }),
       V::kNone, ""},
      {"free VIP not reached waives nothing", with(base(10228), [](auto& i) { i.terms.freeVip = 6; i.vip = 5; i.mergeDay = 0; }),
       V::kNone, "合服后开启神龙禁地"},
      {"red moon 3 before a merge, diamonds short: the merge's refusal",
       with(base(42601), [](auto& i) { i.gold = 500; i.diamonds = 100; i.mergeDay = 0; }), V::kNone, "合服后开启赤月3层"},
      {"red moon 3 before a merge, free VIP", with(base(42601), [](auto& i) { i.gold = 500; i.mergeDay = 0; i.terms.freeVip = 2; i.vip = 2; }),
       V::kNone, ""},
      {"free VIP waives the red moon's diamonds",
       with(base(10223), [](auto& i) { i.gold = 500; i.terms.freeVip = 2; i.vip = 2; }), V::kNone, ""},
  };
  for (const Case& c : cases) {
    const V::Verdict v = V::judge(c.in);
    EXPECT_EQ(v.code, c.code) << c.what;
    // Code and text are both compared, since a gate that answers by code must not leave the cost's
    // text beside it.
    EXPECT_EQ(v.text, c.text) << c.what;
  }
}

TEST(BossEnterView2Test, TheLinesShowTheNpcsTerms) {
  auto in = base(10222);
  in.gold = 500;
  in.diamonds = 120;
  // Here diamonds is what the player holds and gold is what the NPC asks, so 120 and 500 give
  // "120/500".
  EXPECT_NE(V::judge(in).line.find("120/500"), std::string::npos) << "the unbound diamonds counted, the ones taken";
  EXPECT_TRUE(V::judge(base(10317)).keepLine);
  auto freeRow = base(10500);
  freeRow.terms.freeVip = 4;
  // Below the free VIP level the line only announces it, with a bracket after the word for free.
  EXPECT_NE(V::judge(freeRow).line.find("(VIP4免费)"), std::string::npos) << V::judge(freeRow).line;
  freeRow.vip = 4;
  // At VIP 4 the entry is free. The closing font tag is part of the search because the earlier
  // wording also contains the word for free, but followed by a bracket.
  EXPECT_NE(V::judge(freeRow).line.find("免费</font>"), std::string::npos) << V::judge(freeRow).line;
  auto noCost = base(10500);
  noCost.terms.item = 0;
  noCost.terms.count = 0;
  noCost.terms.times = 3;
  // With no item asked the line counts entries instead: three allowed, and the remaining number
  // left at its default, hence "0/3".
  EXPECT_NE(V::judge(noCost).line.find("剩余次数：0/3"), std::string::npos) << V::judge(noCost).line;
}

}  // namespace
