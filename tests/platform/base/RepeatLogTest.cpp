// Lines a peer can repeat: the first of a kind in each second (or the first
// few) is written, the rest of that second are one summary line with their count.
#include "platform/base/RepeatLog.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/base/Clock.h"

namespace {

using platform::log::Level;

// Time stands still unless a test advances the clock, so which lines fall into one second is exact
// and does not depend on the machine's speed.
struct RepeatLogTest : ::testing::Test {
  std::shared_ptr<platform::ManualClocks> clock = std::make_shared<platform::ManualClocks>();
  std::vector<std::string> lines;
  int capture = 0;
  void SetUp() override {
    platform::setClocks(clock);
    capture = platform::log::addCapture([this](Level, const std::string& l) { lines.push_back(l); });
  }
  void TearDown() override {
    // The capture holds a pointer to this fixture, so it has to go before the fixture does; the
    // clock service is shared by the process and is handed back too.
    platform::log::removeCapture(capture);
    platform::setClocks(nullptr);
  }
};

TEST_F(RepeatLogTest, RepeatsOfAKindBecomeOneLinePerSecondWithTheirCount) {
  platform::log::RepeatLog log;
  // All at one instant: message 0 is written and 1 to 999 are only counted. A different kind has
  // its own first line and is not held back by them.
  for (int i = 0; i < 1000; ++i) log.write(Level::Error, "refused", "refused message " + std::to_string(i));
  log.write(Level::Error, "other", "another kind");
  EXPECT_EQ(lines, (std::vector<std::string>{"refused message 0", "another kind"}));
  EXPECT_EQ(log.pending(), 999u);
  clock->advance(0.5);
  log.flush();
  EXPECT_EQ(lines.size(), 2u) << "the second is not over";
  // 1.1 seconds since the first line, so this flush closes the second; the one at 0.5 had to leave
  // the count standing.
  clock->advance(0.6);
  log.flush();
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[2], "refused: 999 more like it in the last second, the last: refused message 999");
  EXPECT_EQ(log.pending(), 0u);
  // A quiet kind starts afresh; a new second's first line comes at once, its summary after it.
  log.write(Level::Error, "refused", "again");
  log.write(Level::Error, "refused", "again 2");
  clock->advance(1.1);
  // No flush this time: the write itself finds the old second over, puts out the summary owed for
  // "again 2" and then its own line as the first of a new second.
  log.write(Level::Error, "refused", "later");
  EXPECT_EQ(lines, (std::vector<std::string>{"refused message 0", "another kind",
                                             "refused: 999 more like it in the last second, the last: refused message 999",
                                             "again", "refused: 1 more like it in the last second, the last: again 2",
                                             "later"}));
}

TEST_F(RepeatLogTest, ALogMadeForAFewFirstLinesWritesThatManyOfAKindEachSecond) {
  // Three first lines per kind: of ten pages 0 to 2 are written and 3 to 9 make the summary's 7.
  platform::log::RepeatLog log(3);
  for (int i = 0; i < 10; ++i) log.write(Level::Error, "refused", "page " + std::to_string(i));
  log.write(Level::Error, "other", "other 0");
  EXPECT_EQ(lines, (std::vector<std::string>{"page 0", "page 1", "page 2", "other 0"}));
  clock->advance(1.1);
  // Page 10 brings out the old summary ahead of itself; 11 and 12 fill the new second's allowance,
  // and 13 stays pending.
  for (int i = 10; i < 14; ++i) log.write(Level::Error, "refused", "page " + std::to_string(i));
  EXPECT_EQ(lines, (std::vector<std::string>{"page 0", "page 1", "page 2", "other 0",
                                             "refused: 7 more like it in the last second, the last: page 9",
                                             "page 10", "page 11", "page 12"}));
  EXPECT_EQ(log.pending(), 1u);
}

TEST_F(RepeatLogTest, KindsBeyondTheLimitShareOneAndLinesBelowTheLevelCostNothing) {
  platform::log::RepeatLog log;
  // Each name is new. The first kMaxKinds get a line each; the other kMaxKinds count as one kind,
  // which writes its first line and holds the rest. With a limit of 4, 8 writes would give 5 lines
  // and 3 pending.
  for (size_t i = 0; i < 2 * platform::log::RepeatLog::kMaxKinds; ++i)
    log.write(Level::Debug, "kind " + std::to_string(i), "line " + std::to_string(i));
  EXPECT_EQ(lines.size(), platform::log::RepeatLog::kMaxKinds + 1) << "the later kinds share one";
  lines.clear();
  platform::log::setLevel(Level::Info);
  // Had this line been counted, it would have joined the shared kind and raised the pending count
  // by one.
  log.write(Level::Debug, "quiet", "not written");
  // The level belongs to the whole process, so it is put back for the tests that follow.
  platform::log::setLevel(Level::Debug);
  EXPECT_TRUE(lines.empty());
  EXPECT_EQ(log.pending(), platform::log::RepeatLog::kMaxKinds - 1);
}

// A kind worded only when written says what the worded log says, for the
// same lines at the same times, and words nothing for the lines it counts.
TEST_F(RepeatLogTest, AKindWordedOnlyWhenWrittenWritesTheLinesOfTheWordedLog) {
  // The steps cover flushes inside a second, after it and with nothing owed, and end on a flush
  // that leaves no count behind.
  struct Step {
    int lines;       // lines of the kind, numbered on from the last
    double advance;  // seconds, then
    bool flush;
  } steps[] = {{1, 0, false},   {500, 0.5, true}, {3, 0.6, false}, {0, 0, true}, {2, 1.5, true},
               {0, 0, true},    {1, 0.2, false},  {4, 0.9, true},  {1, 0, false}, {7, 2.0, false},
               {0, 0, true}};
  for (size_t first : {size_t{1}, size_t{3}}) {
    // A fresh clock gives both rounds the same times from the same start.
    clock = std::make_shared<platform::ManualClocks>();
    platform::setClocks(clock);
    std::vector<std::string> worded, facts;
    int words = 0;
    {
      platform::log::RepeatLog log(first);
      platform::log::WordedRepeats<int> counted(
          Level::Error, "refused",
          [&words](const int& n, std::string& out) {
            // Counts how often wording is asked for, to be compared with the lines written.
            ++words;
            out += "refused frame " + std::to_string(n);
          },
          first);
      int n = 0;
      for (const Step& s : steps) {
        for (int i = 0; i < s.lines; ++i, ++n) {
          // Both logs write to the one capture, so it is emptied before each call and what arrives
          // belongs to that call alone.
          lines.clear();
          log.write(Level::Error, "refused", "refused frame " + std::to_string(n));
          worded.insert(worded.end(), lines.begin(), lines.end());
          lines.clear();
          counted.write(n);
          facts.insert(facts.end(), lines.begin(), lines.end());
        }
        clock->advance(s.advance);
        if (s.flush) {
          lines.clear();
          log.flush();
          worded.insert(worded.end(), lines.begin(), lines.end());
          lines.clear();
          counted.flush();
          facts.insert(facts.end(), lines.begin(), lines.end());
        }
        // Compared after each step, so a count that drifts shows up even where no line is written.
        EXPECT_EQ(counted.pending(), log.pending()) << first << " first lines";
      }
    }
    EXPECT_EQ(facts, worded) << first << " first lines";
    // A summary words just its last line. With one first line, the steps give 4 first lines and 4
    // summaries: 8 wordings for 519 writes.
    EXPECT_EQ(words, static_cast<int>(facts.size())) << "a line counted is worded only when written";
    // Equal lists would also come from two logs that write nothing or hold nothing back; the
    // bounds rule out both.
    EXPECT_GT(facts.size(), 6u);
    EXPECT_LT(facts.size(), 30u);
  }
  // Below the level a kind counts nothing.
  platform::log::WordedRepeats<int> quiet(Level::Debug, "quiet", [](const int&, std::string& out) { out += "q"; });
  lines.clear();
  platform::log::setLevel(Level::Info);
  for (int i = 0; i < 5; ++i) quiet.write(i);
  platform::log::setLevel(Level::Debug);
  EXPECT_TRUE(lines.empty());
  // Nothing is owed later either: lines refused by the level leave no count that a summary could
  // report once the level is lowered again.
  EXPECT_EQ(quiet.pending(), 0u);
}

}  // namespace
