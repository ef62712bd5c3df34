// The stand-in's team summons and sky book refuse what a real server
// refuses: an order without a team, answers to summons that are not the
// role's or have lapsed, a multiple not offered, too few fragments, a day's
// runs used up.
#include <gtest/gtest.h>

#include "qvgame/global/model/constData/GameConsts.h"
#include "support/Probe.h"
#include "tools/gameserver/Bag.h"
#include "tools/gameserver/DailyTasks.h"
#include "tools/gameserver/Refusal.h"
#include "tools/gameserver/SkyBook.h"
#include "tools/gameserver/Summons.h"
#include "tools/gameserver/Teams.h"

namespace {

using core::Value;
using gameserver::Refusal;
namespace PT = GameConsts::PACKAGE_TYPE;
// int64_t is long on some platforms and long long on others; the cast hands Value the same type on
// each.
Value L(int64_t v) { return Value(static_cast<long long>(v)); }

class SummonsSkyBookTest : public ::testing::Test {
 protected:
  // The server thread stops before the features it calls are destroyed.
  void TearDown() override { server.stop(); }
  void SetUp() override {
    // The clock is set before the server starts, so the times expected below follow exactly from
    // kNow.
    server.setClockMillis(kNow);
    server.start();
    for (const char* a : {"alice", "bob", "carol"}) server.addRole(a, {0, a, 11, 30, 1});
    alice = server.roles("alice").at(0).id;
    bob = server.roles("bob").at(0).id;
    carol = server.roles("carol").at(0).id;
  }
  // The error number of the n-th refusal a probe got, 0 when none came.
  static int64_t refusal(nettest::Probe& p, size_t n = 1) {
    return p.refusal(n);
  }
  // Milliseconds; the timeout a summons carries is in seconds, hence the division by 1000 where
  // the two are compared.
  static constexpr int64_t kNow = 1'767'225'600'000;
  // Declared before the features because they are built with a reference to it; members are
  // destroyed in reverse order, so it also outlives them.
  gameserver::GameServer server;
  gameserver::Bag bag{server};
  gameserver::Summons summons{server, bag};
  gameserver::SkyBook skyBook{server, bag};
  int64_t alice = 0, bob = 0, carol = 0;
};

TEST_F(SummonsSkyBookTest, SummonsAreAnsweredOnlyByTheirRoleAndOnlyInTime) {
  // A stack of two: the refused use takes none, and the two accepted calls take one each.
  const int64_t order = bag.put(alice, PT::PACKAGE_TYPE_NORMAL, 1, gameserver::Summons::kTeamOrder, 2);
  nettest::Probe a, b, c;
  ASSERT_NO_FATAL_FAILURE(a.enter(server, "alice", alice));
  ASSERT_NO_FATAL_FAILURE(b.enter(server, "bob", bob));
  ASSERT_NO_FATAL_FAILURE(c.enter(server, "carol", carol));
  a.send("use_item", {L(order), L(0), L(0)});
  EXPECT_EQ(refusal(a), gameserver::errorNo(Refusal::NoTeamToCall));
  EXPECT_EQ(bag.holder(alice)->packages.at(PT::PACKAGE_TYPE_NORMAL).at(1).count, 2) << "a refused order stays";

  a.send("team_create", {});
  // The team must exist before its id is read for bob's application, and bob must be in it before
  // alice calls. Their messages travel over separate connections, so only these waits fix the
  // order.
  ASSERT_TRUE(a.pumpUntil([&] { return server.teams().teamOf(alice).has_value(); }));
  b.send("apply_join_team", {L(server.teams().teamOf(alice)->id), L(bob)});
  ASSERT_TRUE(b.pumpUntil([&] { return server.teams().teamOf(bob).has_value(); }));
  a.send("use_item", {L(order), L(0), L(0)});
  const core::NetMessage call = b.await("callmember_info");
  EXPECT_EQ(call.get("username")[1].asString(), "alice");
  EXPECT_EQ(call.get("timeout")[1].asInt(), kNow / 1000 + gameserver::Summons::kLifeSeconds);
  const int64_t id = call.get("id")[1].asInt();
  EXPECT_EQ(bag.holder(alice)->packages.at(PT::PACKAGE_TYPE_NORMAL).at(1).count, 1) << "one order used up";

  c.send("respon_call", {L(id)});
  EXPECT_EQ(refusal(c), gameserver::errorNo(Refusal::NoSuchSummons)) << "not carol's summons";
  // Refusals are counted per probe: this is bob's first, the lapsed answer his second and the
  // repeated refuse_call his third.
  b.send("respon_call", {L(id + 100)});
  EXPECT_EQ(refusal(b), gameserver::errorNo(Refusal::NoSuchSummons));
  // One second past the end, so the check does not depend on whether the last second still counts.
  server.setClockMillis(kNow + (gameserver::Summons::kLifeSeconds + 1) * 1000);
  b.send("respon_call", {L(id)});
  EXPECT_EQ(refusal(b, 2), gameserver::errorNo(Refusal::SummonsLapsed));
  EXPECT_EQ(b.await("delcall_record").get("id").asInt(), id) << "a lapsed summons is gone too";
  EXPECT_EQ(summons.waitingFor(bob), 0u);

  server.setClockMillis(kNow);
  a.send("use_item", {L(order), L(0), L(0)});
  const int64_t second = b.await("callmember_info", 2).get("id")[1].asInt();
  // refuse_call takes a list of ids, unlike respon_call, which takes a single one.
  b.send("refuse_call", {Value::array({L(second)})});
  EXPECT_EQ(b.await("delcall_record", 2).get("id").asInt(), second);
  b.send("refuse_call", {Value::array({L(second)})});
  EXPECT_EQ(refusal(b, 3), gameserver::errorNo(Refusal::NoSuchSummons)) << "refused once only";
}

TEST_F(SummonsSkyBookTest, TheSkyBookTakesItsFragmentsAndKeepsTheDaysRuns) {
  bag.put(alice, PT::PACKAGE_TYPE_NORMAL, 1, gameserver::SkyBook::kFragment, 6);
  nettest::Probe a;
  ASSERT_NO_FATAL_FAILURE(a.enter(server, "alice", alice));
  // The rows run in order on one stack, so each starts from the fragments the row before left. A
  // single run takes 4: the third row goes from 6 to 2, and the fourth is then short.
  struct Case {
    int64_t multiple;
    Refusal refused;
    int64_t fragmentsLeft;
  } cases[] = {
      {3, Refusal::BadCount, 6},
      {2, Refusal::TooFewMaterials, 6},  // 8 needed
      {1, Refusal::None, 2},
      {1, Refusal::TooFewMaterials, 2},
  };
  // Moves on only with refused rows: the fourth row expects refusal 3, and the check after the
  // loop refusal 4.
  size_t refusals = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.multiple);
    a.send("commit_sky_book", {L(c.multiple)});
    if (c.refused != Refusal::None) {
      EXPECT_EQ(refusal(a, ++refusals), gameserver::errorNo(c.refused));
    } else {
      // An accepted run is seen by key 1 appearing in the record. The key stays afterwards, so a
      // second accepted row would need another condition to wait for.
      ASSERT_TRUE(a.pumpUntil([&] { return server.module(alice, gameserver::SkyBook::kRecord)->ints.count(1) > 0; }));
    }
    EXPECT_EQ(bag.holder(alice)->packages.at(PT::PACKAGE_TYPE_NORMAL).at(1).count, c.fragmentsLeft);
  }
  EXPECT_EQ(server.module(alice, gameserver::SkyBook::kRecord)->ints.at(1), 1);

  // The day's runs used up: refused whatever the fragments.
  gameserver::ModuleRecord spent;
  // Key 0 holds the day and key 1 its runs; the day is taken from the server's clock time, so the
  // runs count as today's.
  spent.ints = {{0, gameserver::DailyTasks::dayOf(kNow)}, {1, gameserver::SkyBook::kRunsPerDay}};
  server.setModule(alice, gameserver::SkyBook::kRecord, spent);
  // With the 2 left over this makes 12 fragments, enough for a single run, so a shortage cannot be
  // the reason for the refusal.
  bag.put(alice, PT::PACKAGE_TYPE_NORMAL, 2, gameserver::SkyBook::kFragment, 10);
  a.send("commit_sky_book", {L(1)});
  EXPECT_EQ(refusal(a, ++refusals), gameserver::errorNo(Refusal::NoAttemptsLeft));
}

}  // namespace
