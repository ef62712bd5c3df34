// The open-server race names a stove level by its stage in the stove type its
// page races on, the jade pendant's included, for every stage a level reaches.
#include <gtest/gtest.h>

#include <filesystem>

#include "core/managers/ConfigManager.h"
#include "core/managers/TableFixture.h"
#include "qvgame/OpenServerAct/view/OpenServerRace.h"

namespace {

class RaceStageNamesTest : public TableFixture {
 protected:
  void SetUp() override {
    TableFixture::SetUp();
    ConfigManager::setTableRoot(std::filesystem::path(CLIENT_RES_DIR) / "config");
  }
};

TEST_F(RaceStageNamesTest, EachStovePageNamesTheStageOfItsLevel) {
  const struct {
    int page;
    int64_t level;
    const char* name;
  } cases[] = {
      {6, 1, "初阶玉佩"}, {6, 35, "玄阶玉佩"}, {6, 100, "至尊玉佩"}, {6, 250, "至尊玉佩"},  // the jade pendant, type 5
      {4, 0, "初阶神符"}, {7, 61, "圣阶血玉"}, {9, 95, "至尊龙魂"}, {5, 20, "凡阶守护"},
      {1, 50, ""},  // the level race names no stage
  };
  for (const auto& c : cases) EXPECT_EQ(game::OpenServerRace::levelName(c.page, c.level), c.name) << c.page << "/" << c.level;
}

}  // namespace
