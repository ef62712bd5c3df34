// The developer script's name sweep on small name tables, with the lines it
// sends read back by the stand-in game server.
#include "qvgame/DebugScript.h"

#include <gtest/gtest.h>

#include "qvgame/scene/SceneHelpersFixture.h"

namespace {

class NameSweepTest : public SceneHelpers {
 protected:
  void names(const std::string& manAdjectives, const std::string& manNouns, const std::string& womanAdjectives,
             const std::string& womanNouns) {
    writeTable("AdjectivenamelistManData", manAdjectives);
    writeTable("HotspotnamelistManData", manNouns);
    writeTable("AdjectivenamelistWomanData", womanAdjectives);
    writeTable("HotspotnamelistWomanData", womanNouns);
  }
  std::vector<std::string> lines() {
    std::vector<std::string> out;
    for (const auto& r : sent("talk")) out.push_back(r.args[2].toText());
    return out;
  }
};

// Three men's adjectives ending in the same character, two nouns: the first
// adjective takes both nouns, from the first, the second one noun, the third
// none; the women's list follows.
TEST_F(NameSweepTest, EveryNounIsPairedFromTheFirstAndTheSweepStopsAtTheLastRow) {
  names("{ [1] = { id = 1, adjectivenamelist_man = \"狂刀\" }, [2] = { id = 2, adjectivenamelist_man = \"飞刀\" },"
        "  [3] = { id = 3, adjectivenamelist_man = \"小刀\" } }",
        "{ [1] = { id = 1, hotspotnamelist_man = \"甲\" }, [2] = { id = 2, hotspotnamelist_man = \"乙\" } }",
        "{ [1] = { id = 1, adjectivenamelist_woman = \"花\" } }",
        "{ [1] = { id = 1, hotspotnamelist_woman = \"丙\" } }");
  game::NameSweep sweep;
  std::vector<std::string> sentNames;
  int ticks = 0;
  while (!sweep.ended() && ticks < 50) {
    ++ticks;
    if (auto n = sweep.tick()) sentNames.push_back(*n);
  }
  EXPECT_EQ(sentNames, (std::vector<std::string>{"狂刀甲", "狂刀乙", "飞刀甲", "花丙"}));
  EXPECT_EQ(ticks, 10) << "one step a tick, sending or not";
  EXPECT_EQ(lines(), (std::vector<std::string>{"autoName,2,0,0,狂刀甲", "autoName,2,0,1,狂刀乙", "autoName,2,1,0,飞刀甲",
                                               "autoName,3,0,0,花丙"}));
  for (const auto& r : sent("talk")) EXPECT_EQ(r.args[3].asInt(), 0);
}

TEST_F(NameSweepTest, WithEmptyAdjectiveTablesTheTimedSweepSendsNothingAndEndsAfterTwoTicks) {
  names("{}", "{ [1] = { id = 1, hotspotnamelist_man = \"甲\" } }", "{}", "{}");
  game::DebugScript::autosaybb();
  EXPECT_EQ(game::DebugScript::runningSweeps(), 1);
  frame(31);  // one tick (0.5 s)
  EXPECT_EQ(game::DebugScript::runningSweeps(), 1);
  frame(30);  // the second
  EXPECT_EQ(game::DebugScript::runningSweeps(), 0);
  EXPECT_TRUE(lines().empty());
}

TEST_F(NameSweepTest, TheTimedSweepSendsAtMostOneLineEveryHalfSecond) {
  names("{ [1] = { id = 1, adjectivenamelist_man = \"狂刀\" } }",
        "{ [1] = { id = 1, hotspotnamelist_man = \"甲\" }, [2] = { id = 2, hotspotnamelist_man = \"乙\" } }", "{}", "{}");
  game::DebugScript::autosaybb();
  frame(31);
  EXPECT_EQ(lines().size(), 1u);
  frame(30);
  EXPECT_EQ(lines().size(), 2u);
  frame(5 * 60);
  EXPECT_EQ(lines().size(), 2u);
  EXPECT_EQ(game::DebugScript::runningSweeps(), 0);
  for (const auto& l : lines()) EXPECT_EQ(l.rfind("autoName", 0), 0u);
}

}  // namespace
