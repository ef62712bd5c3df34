// What the server sends the martial souls alone: incubation lists replace
// each other and die with the reset, the player's own artifact levels merge
// while another player's are replaced whole, and the artifact record has one
// receiver that hands it to at most one reader.
#include "qvgame/WuHun/model/WuHunModel.h"

#include <gtest/gtest.h>

#include "core/base/Class.h"
#include "qvgame/ModuleDefine.h"
#include "qvgame/WuHun/WuHunController.h"

namespace {

TEST(WuHunModelTest, IncubationListsReplaceEachOtherAndTheResetEmptiesThem) {
  auto model = core::create<game::WuHunModel>();
  model->setPregnant({1, 3}, {4310501, 4310601}, {5000, 9000});
  ASSERT_TRUE(model->pregnant(3).has_value());
  EXPECT_EQ(model->pregnant(3)->item_type, 4310601);
  EXPECT_DOUBLE_EQ(model->pregnant(3)->endTime, 9000);
  EXPECT_FALSE(model->pregnant(2).has_value()) << "a slot not listed is empty";
  model->setPregnant({2}, {4310301}, {});
  EXPECT_FALSE(model->pregnant(1).has_value()) << "a new list replaces the old";
  EXPECT_DOUBLE_EQ(model->pregnant(2)->endTime, 0) << "an absent end reads 0";
  model->setPregnant({}, {}, {});
  EXPECT_TRUE(model->pregnantAll().empty());
  model->setPregnant({1}, {4310501}, {5000});
  model->mergeOwnArtifacts({{1, 3}});
  model->setOtherArtifacts(77, {{2, 4}});
  model->dtor();
  EXPECT_TRUE(model->pregnantAll().empty());
  EXPECT_EQ(model->ownArtifact(1), 0);
  EXPECT_FALSE(model->otherArtifacts(77).has_value());
}

TEST(WuHunModelTest, OwnArtifactsMergeAndAnotherPlayersAreReplacedWhole) {
  auto model = core::create<game::WuHunModel>();
  model->mergeOwnArtifacts({{1, 3}, {2, 1}});
  model->mergeOwnArtifacts({{2, 5}});
  EXPECT_EQ(model->ownArtifact(1), 3) << "an artifact not listed keeps its level";
  EXPECT_EQ(model->ownArtifact(2), 5);
  EXPECT_EQ(model->ownArtifact(4), 0);
  model->setOtherArtifacts(77, {{1, 2}, {3, 3}});
  model->setOtherArtifacts(77, {{3, 4}});
  EXPECT_EQ(*model->otherArtifacts(77), (std::map<int64_t, int64_t>{{3, 4}}));
}

struct Reader : game::ArtifactRecordReader {
  void artifactRecord(int64_t, const std::map<int64_t, int64_t>&) override {}
};

TEST(WuHunModelTest, TheArtifactRecordHasOneReceiverAndAtMostOneReader) {
  int receivers = 0;
  for (int id : game::ModuleDefine::instance().ids()) {
    const auto& protocol = game::ModuleDefine::instance().getModProtocol(id);
    if (protocol && std::count(protocol->begin(), protocol->end(), 266)) {
      ++receivers;
      EXPECT_EQ(game::ModuleDefine::instance().getCtrlName(id), "WuHunController");
    }
  }
  EXPECT_EQ(receivers, 1) << "the artifact record is bound by more than one module";
  Reader first, second;
  // A client booted earlier in this process left its production reader.
  game::WuHunController::setArtifactRecordReader(nullptr);
  game::WuHunController::setArtifactRecordReader(&first);
  game::WuHunController::setArtifactRecordReader(&first);
  EXPECT_THROW(game::WuHunController::setArtifactRecordReader(&second), std::logic_error);
  game::WuHunController::setArtifactRecordReader(nullptr);
  EXPECT_NO_THROW(game::WuHunController::setArtifactRecordReader(&second));
  game::WuHunController::setArtifactRecordReader(nullptr);
}

}  // namespace
