// The personal-boss panel's state lines and order: only a respawn stamp
// counts down (every other state reads as refreshed), and the list puts the
// soonest first.
#include <gtest/gtest.h>

#include "qvgame/fuben/view/mainMyBossPanel.h"

namespace {

using game::mainMyBossPanel;
constexpr int64_t kNow = 1'767'225'600;

TEST(PersonalBossPanelTest, TheStateLineOfEachKindOfState) {
  const struct {
    int64_t state;
    const char* shown;
  } cases[] = {
      {0, "已刷新"},           // standing
      {1, "已刷新"},           // a kill state carries no respawn time
      {2, "已刷新"},           // never reported
      {kNow + 90, "00:01:30"},  // respawns in 90 s
      {kNow - 5, "已刷新"},     // a stamp gone by
  };
  for (const auto& c : cases)
    EXPECT_NE(mainMyBossPanel::stateText(c.state, kNow).find(c.shown), std::string::npos)
        << c.state << ": " << mainMyBossPanel::stateText(c.state, kNow);
}

TEST(PersonalBossPanelTest, SortedBySecondsLeftSoonestFirst) {
  std::vector<mainMyBossPanel::Row> rows = {{11, 1}, {12, kNow + 300}, {13, 0}, {14, kNow + 60}, {15, 2}};
  mainMyBossPanel::sortRows(rows, kNow);
  std::vector<int64_t> ids;
  for (const auto& r : rows) ids.push_back(r.bossId);
  EXPECT_EQ(ids, (std::vector<int64_t>{11, 13, 15, 14, 12}));
}

}  // namespace
