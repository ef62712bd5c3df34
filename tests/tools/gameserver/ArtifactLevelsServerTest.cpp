// The artifact levels have one keeper on the stand-in: the martial souls'
// artifact row and the artifact window raise the same level, so each
// artifact_info the server sends carries the level the other raised, and a
// raise in one starts from the level the other left.
#include <gtest/gtest.h>

#include "qvgame/global/model/constData/GameConsts.h"
#include "support/Probe.h"
#include "tools/gameserver/ArtifactLevels.h"
#include "tools/gameserver/Artifacts.h"
#include "tools/gameserver/Bag.h"
#include "tools/gameserver/ItemShop.h"
#include "tools/gameserver/MartialSouls.h"
#include "tools/gameserver/Records.h"
#include "tools/gameserver/Refusal.h"

namespace {

using core::Value;
using gameserver::Refusal;
using gameserver::errorNo;
namespace PT = GameConsts::PACKAGE_TYPE;
Value L(int64_t v) { return Value(static_cast<long long>(v)); }
constexpr int64_t kMaterial = 4100101;

class ArtifactLevelsServerTest : public ::testing::Test {
 protected:
  void TearDown() override { server.stop(); }
  void SetUp() override {
    server.start();
    server.addRole("alice", {0, "alice", 11, 80, 1});
    alice = server.roles("alice").at(0).id;
  }
  // The levels of the last artifact_info about the role: type -> level.
  std::map<int64_t, int64_t> lastInfo() {
    const core::NetMessage m = probe.await("artifact_info", probe.seen("artifact_info"));
    std::map<int64_t, int64_t> out;
    const auto types = m.intList("types"), levels = m.intList("levels");
    for (size_t i = 0; i < types.size() && i < levels.size(); ++i) out[types[i]] = levels[i];
    return out;
  }
  bool raisedTo(int64_t level) {
    return probe.pumpUntil([&] { return artifactLevels.level(alice, 1) == level && probe.seen("artifact_info") > infos; }, 10);
  }
  gameserver::GameServer server;
  gameserver::Bag bag{server};
  gameserver::ItemShop shop{bag};
  gameserver::Records records{server};
  gameserver::ArtifactLevels artifactLevels;
  gameserver::MartialSouls souls{server, bag, artifactLevels};
  gameserver::Artifacts artifacts{server, bag, shop, records, artifactLevels};
  nettest::Probe probe;
  int64_t alice = 0;
  size_t infos = 0;
};

TEST_F(ArtifactLevelsServerTest, BothFeaturesRaiseOneLevelAndEveryRecordCarriesIt) {
  gameserver::MartialSouls::Record r;
  r.level = 100;  // the soul level the artifact rows ask
  souls.setRecord(alice, r);
  artifactLevels.set(alice, 2, 4);
  bag.put(alice, PT::PACKAGE_TYPE_NORMAL, 1, kMaterial, 50);
  ASSERT_NO_FATAL_FAILURE(probe.enter(server, "alice", alice));
  ASSERT_TRUE(probe.pumpUntil([&] { return probe.seen("artifact_info") >= 2; })) << "both features report the levels at entry";
  EXPECT_EQ(lastInfo(), (std::map<int64_t, int64_t>{{2, 4}}));

  // The soul window activates artifact 1; the artifact window raises it from there.
  infos = probe.seen("artifact_info");
  probe.send("up_artifact_level", {L(1)});
  ASSERT_TRUE(raisedTo(1));
  EXPECT_EQ(lastInfo(), (std::map<int64_t, int64_t>{{1, 1}, {2, 4}}));
  infos = probe.seen("artifact_info");
  probe.send("artifact_up", {L(1), L(1)});
  ASSERT_TRUE(raisedTo(2)) << "the artifact window did not start from the soul window's level";
  EXPECT_EQ(lastInfo(), (std::map<int64_t, int64_t>{{1, 2}, {2, 4}}));
  // And back: the soul window's next raise starts from 2 and pays the third row (2 pieces).
  infos = probe.seen("artifact_info");
  probe.send("up_artifact_level", {L(1)});
  ASSERT_TRUE(raisedTo(3)) << "the soul window raised its own old level";
  EXPECT_EQ(lastInfo(), (std::map<int64_t, int64_t>{{1, 3}, {2, 4}}));
  EXPECT_EQ(bag.countOf(alice, kMaterial), 50 - 1 - 2 - 2) << "the soul window's rows cost 1, then 2 at the third";
}

TEST_F(ArtifactLevelsServerTest, TypesOutsideTheStoreAreRefused) {
  EXPECT_FALSE(artifactLevels.set(alice, 0, 1));
  EXPECT_FALSE(artifactLevels.set(alice, gameserver::ArtifactLevels::kMaxType + 1, 1));
  EXPECT_FALSE(artifactLevels.set(alice, 1, -1));
  bag.put(alice, PT::PACKAGE_TYPE_NORMAL, 1, kMaterial, 5);
  ASSERT_NO_FATAL_FAILURE(probe.enter(server, "alice", alice));
  probe.send("artifact_up", {L(1000000), L(1)});
  EXPECT_EQ(probe.refusal(1), errorNo(Refusal::ArtifactTrackTop));
  EXPECT_TRUE(artifactLevels.levels(alice).empty()) << "a refused type made a record";
  EXPECT_EQ(bag.countOf(alice, kMaterial), 5);
}

}  // namespace
