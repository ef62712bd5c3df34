// Invite codes are handed out on the server's own counts: the server's day,
// the combined level and VIP level it keeps, and the role standing by the
// envoy; each role gets one code, the same one when it asks again.
#include <gtest/gtest.h>

#include "support/Probe.h"
#include "tools/gameserver/InviteCodes.h"
#include "tools/gameserver/Recharge.h"
#include "tools/gameserver/ServerCalendar.h"

namespace {

using core::Value;
using gameserver::InviteCodes;
Value L(int64_t v) { return Value(static_cast<long long>(v)); }

// The codes object reads vip and rebirths through callbacks into this fixture, so a test moves a
// role past or below a gate just by assigning those two fields. The defaults, 5 and 10, are the
// lowest values the tests see accepted.
class InviteCodesServerTest : public ::testing::Test {
 protected:
  void TearDown() override { server.stop(); }
  // The callbacks ignore the role id they are given, so alice and bob are always judged by the
  // same VIP level and rebirths.
  void SetUp() override {
    server.start();
    server.addRole("alice", {0, "alice", 11, 80, 1});
    server.addRole("bob", {0, "bob", 11, 80, 1});
    alice = server.roles("alice").at(0).id;
    bob = server.roles("bob").at(0).id;
    codes.vipOf = [this](int64_t) { return vip; };
    codes.rebirthsOf = [this](int64_t) { return rebirths; };
  }
  // Opens the server `days` days before today (today is its first day).
  void openDaysAgo(int days) {
    gameserver::ServerCalendar::Settings s;
    // For example, 3 gives "today-3", which makes today the server's fourth day.
    s.openDate = days == 0 ? "today" : "today-" + std::to_string(days);
    std::string error;
    ASSERT_TRUE(calendar.apply(s, error)) << error;
  }
  // Enters as `account` by the envoy (or far from it) and asks for a code.
  void ask(nettest::Probe& p, const std::string& account, int64_t role, bool byTheEnvoy = true) {
    ASSERT_NO_FATAL_FAILURE(p.enter(server, account, role));
    // The role is moved before the request goes out, since the server judges the distance from
    // where the role stands when asked.
    ASSERT_TRUE(server.placeRole(role, byTheEnvoy ? 36 : 20, byTheEnvoy ? 21 : 12));
    p.send("trigger_npc", {L(InviteCodes::kCodeNpc)});
  }
  int64_t systemMsg(nettest::Probe& p) {
    // Either message ends the wait, so a refusal and a grant are both noticed at once. The result
    // is the text's id for a refusal, 0 for a code and -1 when neither came. A probe that has
    // already seen one of them would answer from that old message, so each call needs a fresh
    // probe.
    if (!p.pumpUntil([&] { return p.seen("system_msg") > 0 || p.seen("request_invitecode_reslut") > 0; })) return -1;
    return p.seen("system_msg") ? p.await("system_msg").at(0).asInt() : 0;
  }
  gameserver::GameServer server;
  gameserver::ServerCalendar calendar{server};
  InviteCodes codes{server};
  int64_t alice = 0, bob = 0, vip = 5, rebirths = 10;
};

TEST_F(InviteCodesServerTest, ATakeIsRefusedWithTheServersTextBelowEachGate) {
  // The gates are the fourth day, ten rebirths, VIP 5 and standing by the envoy. Each row fails
  // one of them and meets the rest, so its text can be put down to that gate. The second and third
  // rows also show that a surplus elsewhere makes up for nothing.
  struct Case {
    const char* what;
    int openedDaysAgo;
    int64_t rebirths, vip;
    bool byTheEnvoy;
    int64_t text;
  } cases[] = {
      {"the server's third day", 2, 10, 5, true, InviteCodes::kMsgTooEarly},
      {"the first day, however strong", 0, 30, 9, true, InviteCodes::kMsgTooEarly},
      {"nine rebirths and level 80", 3, 9, 7, true, InviteCodes::kMsgTooWeak},
      {"VIP 4", 3, 10, 4, true, InviteCodes::kMsgTooWeak},
      {"far from the envoy", 3, 10, 5, false, InviteCodes::kMsgNotHere},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_NO_FATAL_FAILURE(openDaysAgo(c.openedDaysAgo));
    rebirths = c.rebirths;
    vip = c.vip;
    // A new probe per row starts with no messages seen, which systemMsg() relies on.
    nettest::Probe p;
    ASSERT_NO_FATAL_FAILURE(ask(p, "alice", alice, c.byTheEnvoy));
    EXPECT_EQ(systemMsg(p), c.text);
    EXPECT_EQ(p.seen("request_invitecode_reslut"), 0u);
    // Alice asks in every row, so a code kept after a refusal would also spoil the rows that
    // follow.
    EXPECT_EQ(codes.codeOf(alice), "");
  }
}

TEST_F(InviteCodesServerTest, EachRoleTakesOneCodeAndGetsItBackOnASecondAsk) {
  ASSERT_NO_FATAL_FAILURE(openDaysAgo(3));  // the fourth day
  nettest::Probe a;
  ASSERT_NO_FATAL_FAILURE(ask(a, "alice", alice));
  ASSERT_EQ(systemMsg(a), 0) << "the fourth day, ten rebirths and VIP 5 are enough";
  const std::string code = a.await("request_invitecode_reslut").at(0).asString();
  EXPECT_EQ(code.size(), 8u);
  EXPECT_EQ(codes.codeOf(alice), code);
  const auto rec = server.module(alice, InviteCodes::kRecord);
  // The record is dereferenced below, so the test has to stop here if there is none.
  ASSERT_TRUE(rec);
  EXPECT_EQ(rec->ints.at(0), 1) << "one code taken";
  EXPECT_EQ(rec->strs.at(1), code);

  // Sent directly and not through ask(), because alice has already entered and still stands by the
  // envoy.
  a.send("trigger_npc", {L(InviteCodes::kCodeNpc)});
  // The first reply is still counted, so the second ask is answered only once two have been seen.
  ASSERT_TRUE(a.pumpUntil([&] { return a.seen("request_invitecode_reslut") >= 2; }));
  EXPECT_EQ(a.await("request_invitecode_reslut", 2).at(0).asString(), code) << "a second ask hands the same code";
  // The count staying at 1 shows that the repeat was served from the record and not counted as a
  // new take.
  EXPECT_EQ(server.module(alice, InviteCodes::kRecord)->ints.at(0), 1);

  // Bob asks through his own probe while alice's is still open, and the code he gets is compared
  // with hers.
  nettest::Probe b;
  ASSERT_NO_FATAL_FAILURE(ask(b, "bob", bob));
  ASSERT_EQ(systemMsg(b), 0);
  EXPECT_NE(b.await("request_invitecode_reslut").at(0).asString(), code) << "another role gets a code of its own";
}

}  // namespace
