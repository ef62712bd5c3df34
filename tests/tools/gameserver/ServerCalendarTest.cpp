// The stand-in's calendar (dates, merge count, cross-server start and clock,
// set by the program's options or "@calendar", days turning at midnight
// UTC+8) and its activity-module service (executeSpecialEvent dispatched by
// event id, with the server's refusals).
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "support/Probe.h"
#include "tools/gameserver/ActivityModules.h"
#include "tools/gameserver/Gm.h"
#include "tools/gameserver/ServerCalendar.h"

namespace {

using core::Value;
using gameserver::ServerCalendar;
// int64_t is long on some platforms and long long on others; the cast hands Value the same integer
// type on both.
Value L(int64_t v) { return Value(static_cast<long long>(v)); }
// 2026-03-15 12:00 UTC+8.
constexpr int64_t kNoon = 1773547200000;

TEST(ServerCalendarDates, DaysTurnAtMidnightUtc8AndDatesReadRelativeToToday) {
  EXPECT_EQ(ServerCalendar::dateOf(kNoon), 20260315);
  // Noon less twelve hours is 00:00 in UTC+8 and already belongs to the 15th; one millisecond
  // earlier is still the 14th.
  EXPECT_EQ(ServerCalendar::dateOf(kNoon - 12 * 3600 * 1000), 20260315) << "midnight itself";
  EXPECT_EQ(ServerCalendar::dateOf(kNoon - 12 * 3600 * 1000 - 1), 20260314);
  EXPECT_EQ(ServerCalendar::secondsOfDay(kNoon), 12 * 3600);
  // The date itself counts as day 1, so the 13th seen from the 15th is day 3. A date still to come
  // and the date 0 both give 0.
  EXPECT_EQ(ServerCalendar::dayOf(20260315, kNoon), 1);
  EXPECT_EQ(ServerCalendar::dayOf(20260313, kNoon), 3);
  EXPECT_EQ(ServerCalendar::dayOf(20260316, kNoon), 0) << "before the date";
  EXPECT_EQ(ServerCalendar::dayOf(0, kNoon), 0);
  EXPECT_EQ(ServerCalendar::readDate("today", kNoon), 20260315);
  EXPECT_EQ(ServerCalendar::readDate("today-2", kNoon), 20260313);
  // The offset carries over the month's end: March 15 plus 20 days is March 35, which is April 4.
  EXPECT_EQ(ServerCalendar::readDate("today+20", kNoon), 20260404);
  EXPECT_EQ(ServerCalendar::readDate("0", kNoon), 0);
  // Refused are a word that is not "today", an offset without its sign, month 13, February 30 and
  // a date cut short. An empty result marks them, because 0 is itself a valid reading.
  for (const char* bad : {"", "tomorrow", "today2", "20261301", "20260230", "2026"})
    EXPECT_FALSE(ServerCalendar::readDate(bad, kNoon).has_value()) << bad;
}

TEST(ServerCalendarOptions, TheProgramsOptionsAreTakenOrRefusedWithAMessage) {
  const char* argv[] = {"gameserver", "--open-date", "today-2", "--merge-count", "x", "--cross-date", "--port"};
  ServerCalendar::Settings s;
  std::string error;
  int i = 1;
  // The index starts on the option's name and is left on its value, so a caller's loop that adds
  // one lands on the next option.
  ASSERT_TRUE(ServerCalendar::parseOption(7, const_cast<char**>(argv), i, s, error));
  EXPECT_EQ(i, 2);
  EXPECT_EQ(s.openDate, "today-2");
  EXPECT_TRUE(error.empty());
  i = 3;
  // True only means that the option belongs to the calendar. A bad value shows in the error text
  // alone, so a caller has to look at both.
  ASSERT_TRUE(ServerCalendar::parseOption(7, const_cast<char**>(argv), i, s, error));
  EXPECT_EQ(error, "--merge-count wants a whole number");
  error.clear();
  i = 6;
  EXPECT_FALSE(ServerCalendar::parseOption(7, const_cast<char**>(argv), i, s, error)) << "not the calendar's";
  // The option is the last argument here, so its value would lie past argc; that has to end in a
  // message and not in a read beyond the array.
  const char* last[] = {"gameserver", "--cross-date"};
  i = 1;
  ASSERT_TRUE(ServerCalendar::parseOption(2, const_cast<char**>(last), i, s, error));
  EXPECT_EQ(error, "--cross-date wants a value");
  EXPECT_NE(ServerCalendar::optionsHelp().find("--merge-date"), std::string::npos);
}

// A clock started on another day opens the server on that day unless an
// opening date is given; later settings without a clock keep the date.
TEST(ServerCalendarOpening, AServerWhoseClockStartsOnAnotherDayOpenedOnThatDay) {
  struct Case {
    const char* what;
    std::optional<std::string> clock, openDate, mergeDate;
    int64_t open;
  };
  // A relative date is read against the clock given beside it: with the clock on December 31,
  // "today-2" is December 29 and not March 13. Clock texts are year, month, day, hour, minute and
  // second in UTC+8, so 235959 still falls on the 31st.
  const Case cases[] = {
      {"no clock: the real day", std::nullopt, std::nullopt, std::nullopt, 20260315},
      {"the clock alone: its day", "20261231120000", std::nullopt, std::nullopt, 20261231},
      {"the clock just before midnight UTC+8", "20261231235959", std::nullopt, std::nullopt, 20261231},
      {"the clock on an earlier day", "20180616100000", std::nullopt, std::nullopt, 20180616},
      {"an opening date relative to the moved clock", "20261231120000", "today-2", std::nullopt, 20261229},
      {"an opening date of its own", "20261231120000", "20260101", std::nullopt, 20260101},
      {"a merge date beside the clock", "20261231120000", std::nullopt, "today", 20261231},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case gets its own server and calendar, so no opening date is carried over from the case
    // before.
    gameserver::GameServer server;
    // The server's clock is pinned first; otherwise the case without a clock would expect the date
    // of the machine running the test.
    server.setClockMillis(kNoon);
    ServerCalendar calendar(server);
    ServerCalendar::Settings s;
    s.clock = c.clock;
    s.openDate = c.openDate;
    s.mergeDate = c.mergeDate;
    std::string error;
    ASSERT_TRUE(calendar.apply(s, error)) << error;
    EXPECT_EQ(calendar.openDate(), c.open);
    EXPECT_EQ(server.startDate(), c.open);
    // A later setting that moves no clock keeps the opening date.
    ServerCalendar::Settings later;
    later.crossDate = "today";
    ASSERT_TRUE(calendar.apply(later, error)) << error;
    EXPECT_EQ(calendar.openDate(), c.open);
  }
}

class ServerCalendarTest : public ::testing::Test {
 protected:
  // The clock is set before the calendar is built, so a test that applies no settings finds the
  // server opened on 20260315. The modules take the calendar by reference and are declared after
  // it, so they are destroyed before it.
  void SetUp() override {
    server.setClockMillis(kNoon);
    calendarPtr = std::make_unique<ServerCalendar>(server);
    modulesPtr = std::make_unique<gameserver::ActivityModules>(server, *calendarPtr);
    server.start();
    server.addRole("alice", {0, "alice", 11, 60, 1});
    alice = server.roles("alice").at(0).id;
  }
  void TearDown() override { server.stop(); }
  // Gives the newest message of that name, or null when none has come. The pointer leads into the
  // probe's own list, so read it before pumping again.
  const core::NetMessage* last(const std::string& name) const {
    const core::NetMessage* out = nullptr;
    for (const auto& g : p.got)
      if (g.name() == name) out = &g;
    return out;
  }
  // Messages stay in the list once received. To wait for a new one, take the count before sending
  // and pump until it has grown.
  size_t count(const std::string& name) const {
    size_t n = 0;
    for (const auto& g : p.got) n += g.name() == name;
    return n;
  }
  void gm(const std::string& words) {
    p.send("talk", {L(gameserver::Gm::kChannel), Value(""), Value(words), L(0)});
  }
  gameserver::GameServer server;
  std::unique_ptr<ServerCalendar> calendarPtr;
  std::unique_ptr<gameserver::ActivityModules> modulesPtr;
  nettest::Probe p;
  int64_t alice = 0;
};

TEST_F(ServerCalendarTest, TheCalendarIsAServerOpenedTodayUntilItsOptionsOrTheGmMoveIt) {
  EXPECT_EQ(server.startDate(), 20260315);
  EXPECT_EQ(calendarPtr->mergeCount(), 0);
  ServerCalendar::Settings s;
  s.openDate = "today-9";
  s.mergeDate = "today-2";
  std::string error;
  ASSERT_TRUE(calendarPtr->apply(s, error)) << error;
  // Nine days before March 15 is March 6, and counting that day as 1 makes the 15th day 10. The
  // merge on the 13th is on its day 3 in the same way.
  EXPECT_EQ(server.startDate(), 20260306);
  EXPECT_EQ(server.mergeDate(), 20260313);
  EXPECT_EQ(calendarPtr->mergeCount(), 1) << "a merge date brings one merge";
  EXPECT_EQ(calendarPtr->openDay(kNoon), 10);
  EXPECT_EQ(calendarPtr->mergeDay(kNoon), 3);
  // Emptied so that the cross-server date is the only setting that can make the next apply fail.
  s = {};
  s.crossDate = "yesterday";
  EXPECT_FALSE(calendarPtr->apply(s, error));
  EXPECT_NE(error.find("--cross-date"), std::string::npos);

  // The client learns it at world entry.
  ASSERT_NO_FATAL_FAILURE(p.enter(server, "alice", alice));
  ASSERT_TRUE(p.pumpUntil([&] { return last("server_date") && count("systemdata_info") >= 2; }));
  EXPECT_EQ(last("server_date")->get("start_date").asInt(), 20260306);
  EXPECT_EQ(last("server_date")->get("merge_date").asInt(), 20260313);

}

TEST_F(ServerCalendarTest, TheGmCommandMovesTheCalendarAndTheClockAndPushesThem) {
  auto g = gameserver::Gm::install(server);
  calendarPtr->installGmCommand(g);
  ASSERT_NO_FATAL_FAILURE(p.enter(server, "alice", alice));
  ASSERT_TRUE(p.pumpUntil([&] { return last("server_date") != nullptr; }));
  // Only a GM may move it.
  gm("@calendar open today-2");
  ASSERT_TRUE(p.pumpUntil([&] { return count("system_failed") > 0; }));
  EXPECT_EQ(server.startDate(), 20260315);
  g->grant(alice);
  // Taken after login, so the server_date pushed at world entry cannot pass for the command's
  // answer. The clock command further down waits for one more than this, since the merge has
  // pushed its own.
  const size_t dates = count("server_date");
  gm("@calendar merge today 2");
  ASSERT_TRUE(p.pumpUntil([&] { return count("server_date") > dates; }));
  EXPECT_EQ(last("server_date")->get("merge_date").asInt(), 20260315);
  EXPECT_EQ(calendarPtr->mergeCount(), 2);
  gm("@calendar clock 20260317213000");
  ASSERT_TRUE(p.pumpUntil([&] { return count("server_date") > dates + 1; }));
  // From noon on the 15th to 21:30 on the 17th is two days, nine hours and thirty minutes.
  EXPECT_EQ(server.clockMillis(), kNoon + (2 * 86400 + 9 * 3600 + 1800) * 1000LL);
  EXPECT_EQ(server.startDate(), 20260315) << "a moved clock keeps the opening date";
  EXPECT_EQ(calendarPtr->mergeDay(server.clockMillis()), 3);
  // An unreadable date is answered with the usage message and leaves the opening date as it was.
  gm("@calendar open someday");
  ASSERT_TRUE(p.pumpUntil([&] {
    const core::NetMessage* m = last("system_msg");
    return m && m->values.at(0).asInt() == ServerCalendar::kMsgUsage;
  }));
  EXPECT_EQ(server.startDate(), 20260315);
}

// A GM let go while one of its commands runs on the server's thread goes once
// the command is done, and the server goes on answering (it used to go on that
// thread, under the lock its own handler had to take to come off: the server
// stopped for good).
TEST_F(ServerCalendarTest, AGmLetGoWhileItsCommandRunsGoesAndTheServerGoesOn) {
  auto g = gameserver::Gm::install(server);
  // Set on the server's thread and read on the test's, hence atomic.
  std::atomic<bool> running{false};
  std::promise<void> letGo;
  // A shared future can be copied into the handler, which a plain one cannot.
  std::shared_future<void> gone = letGo.get_future().share();
  g->addCommand("hold", [&running, gone](gameserver::FeatureContext& ctx, const std::vector<std::string>&) {
    running = true;
    // The wait is bounded, so a test that fails before the release does not hold the server's
    // thread for good.
    gone.wait_for(std::chrono::seconds(10));
    ctx.send("system_msg", {L(1), Value::array()});
  });
  ASSERT_NO_FATAL_FAILURE(p.enter(server, "alice", alice));
  g->grant(alice);
  gm("@hold on");
  ASSERT_TRUE(p.pumpUntil([&] { return running.load(); }));
  std::weak_ptr<gameserver::Gm> watch = g;
  // Dropped on a thread of its own, because letting go may wait for the running command, and that
  // command ends only when this test releases it.
  std::thread dropper([&] { g.reset(); });
  // The weak pointer expires once the last owner lets go, even while the destructor still runs, so
  // this shows that the command itself owns no share. A failure must not return here: destroying
  // an unjoined thread ends the program.
  EXPECT_TRUE(p.pumpUntil([&] { return watch.expired(); })) << "the running command kept the GM";
  // Release first, then join; the other way round the join could sit out the command's whole wait.
  letGo.set_value();
  dropper.join();
  const size_t beats = count("heart_beat");
  p.send("heart_beat", {L(0)});
  EXPECT_TRUE(p.pumpUntil([&] { return count("heart_beat") > beats; }));
}

TEST_F(ServerCalendarTest, DayChangesRunAtMidnightUtc8) {
  std::atomic<int> changes{0};
  calendarPtr->onDayChange([&](gameserver::World&, int64_t) { ++changes; });
  server.setClockMillis(kNoon + 11 * 3600 * 1000);  // 23:00
  // A short wait for something that must not happen: at 23:00 the day has not turned yet.
  ASSERT_FALSE(server.waitUntil([&] { return changes > 0; }, 0.3));
  server.setClockMillis(kNoon + 12 * 3600 * 1000);  // midnight
  EXPECT_TRUE(server.waitUntil([&] { return changes == 1; }, 5));
}

TEST_F(ServerCalendarTest, ClaimsReachTheirEventsHandlerOrAreRefused) {
  std::vector<std::tuple<int64_t, int64_t, std::string>> seen;
  // The handler keeps its claims as bits in value 1 of module record 4242: a set bit is refused, a
  // clear one is set and the record sent. The claim's own module id, 7 below, is only noted.
  modulesPtr->registerEvent(900, [&](gameserver::ActivityModules::Claim& c) {
    seen.emplace_back(c.moduleId, c.index, c.text);
    auto& rec = gameserver::ActivityModules::record(c.ctx, 4242);
    if (gameserver::ActivityModules::bit(rec.ints[1], c.index))
      return gameserver::ActivityModules::refuse(c, gameserver::ActivityModules::kMsgTaken);
    rec.ints[1] = gameserver::ActivityModules::withBit(rec.ints[1], c.index);
    gameserver::ActivityModules::sendRecord(c.ctx, 4242);
  });
  // An event has one handler; a second registration throws instead of replacing the first.
  EXPECT_THROW(modulesPtr->registerEvent(900, [](gameserver::ActivityModules::Claim&) {}), std::logic_error);
  EXPECT_TRUE(modulesPtr->hasEvent(900));
  ASSERT_NO_FATAL_FAILURE(p.enter(server, "alice", alice));
  // Sends one claim and returns 0 when a module record answers, the message's number when it is
  // refused, or -1 when neither comes in time.
  auto said = [&](int64_t event, int64_t index) {
    // The heartbeat's answer comes after every earlier push (the login's
    // records), so none of them is read as this claim's.
    const size_t beats = count("heart_beat");
    p.send("heart_beat", {L(0)});
    p.pumpUntil([&] { return count("heart_beat") > beats; });
    const size_t msgs = count("system_msg"), infos = count("module_info");
    p.send("executeSpecialEvent", {L(event), L(7), L(index), Value("x")});
    int64_t out = -1;
    p.pumpUntil([&] {
      if (count("module_info") > infos) return out = 0, true;
      if (count("system_msg") > msgs) return out = last("system_msg")->values.at(0).asInt(), true;
      return false;
    });
    return out;
  };
  EXPECT_EQ(said(901, 1), gameserver::ActivityModules::kMsgNoEvent);
  EXPECT_EQ(said(900, 3), 0);
  EXPECT_EQ(said(900, 3), gameserver::ActivityModules::kMsgTaken) << "a repeated claim";
  // Two calls, not three: the claim for event 901 never reached this handler, while the repeated
  // one did and was refused inside it.
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0], std::make_tuple(int64_t{7}, int64_t{3}, std::string("x")));
  // Bits count from index 1, so index 3 is stored as 4.
  EXPECT_EQ(server.module(alice, 4242)->ints.at(1), 4);
}

}  // namespace
